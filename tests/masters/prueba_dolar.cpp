// The dollar rate history on both kinds: adding closes the open rate and
// tasa_cambio reads the one valid on a date; a correction closes nothing;
// the rights of the "Dólar" item; a delete reopens nothing.
#include "apoyo_catalogos.h"
#include "common/empresa.h"
#include "common/permisos.h"
#include "masters/dolar.h"
#include "support/herramientas.h"

// Starts from an iva table without dollar rates, so the counts and ids read below come from the
// test's own saves.
class TasasDolar : public PruebaCatalogos {
protected:
    void preparar() override
    {
        PruebaCatalogos::preparar();
        ASSERT_TRUE(ejecutar_sql(c(), "delete from iva"));
        // A VAT rate shares the table and is never touched.
        ASSERT_TRUE(ejecutar_sql(c(), "insert into iva (id, tipoiva, fechad, valor) values (90,'G','2024-01-01',16)"));
    }
    // Row 90 has no fechah either, so without the tipoiva filter the count would be one too high.
    qint64 abiertas()
    {
        return valor_unico(c(), "select count(*) from iva where tipoiva='$' and fechah is null").toLongLong();
    }
};
TAZVEL_AMBOS_TIPOS(TasasDolar);

TEST_P(TasasDolar, AgregarCierraLaAbiertaYTasaCambioLaLee)
{
    // Id 0 asks for a new row, and the result carries the id it was given. The text after the
    // record is what the audit row quotes.
    Resultado<qint64> r = guardar_tasa_dolar(c(), ctx(), menu(), {0, QDate(2024, 7, 10), 41.2_d}, "41,20");
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    const qint64 primera = *r;
    EXPECT_EQ(abiertas(), 1);
    r = guardar_tasa_dolar(c(), ctx(), menu(), {0, QDate(2024, 7, 15), 41.85_d}, "41,85");
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    const qint64 segunda = *r;
    EXPECT_FALSE(valor_unico(c(), "select fechah from iva where id=?", {primera}).isNull());
    EXPECT_TRUE(valor_unico(c(), "select fechah from iva where id=?", {segunda}).isNull());
    EXPECT_TRUE(valor_unico(c(), "select fechah from iva where id=90").isNull());
    // No rate can be -1, so a read that fails cannot pass for one. 14 July falls before the second
    // rate's date, so the first is still found although it is now closed.
    EXPECT_EQ(tasa_cambio(c(), QDate(2024, 7, 15)).valor_o(Decimal(-1)), 41.85_d);
    EXPECT_EQ(tasa_cambio(c(), QDate(2024, 7, 14)).valor_o(Decimal(-1)), 41.2_d);
    EXPECT_EQ(auditorias("Registró el dólar con valor 41,85"), 1);

    // Newest date first.
    const auto tasas = listar_tasas_dolar(c());
    ASSERT_TRUE(tasas);
    ASSERT_EQ(tasas->size(), 2u);
    EXPECT_EQ(tasas->at(0).id, segunda);
    EXPECT_EQ(tasas->at(1).fecha, QDate(2024, 7, 10));
    EXPECT_EQ(formatear_tasa_dolar(tasas->at(0).valor), "41,8500");

    // A correction closes nothing and keeps the others' fechah.
    r = guardar_tasa_dolar(c(), ctx(), menu(), {primera, QDate(2024, 7, 9), 40.5_d}, "40,5");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(abiertas(), 1);
    EXPECT_EQ(tasa_cambio(c(), QDate(2024, 7, 9)).valor_o(Decimal(-1)), 40.5_d);
    EXPECT_EQ(auditorias("Modificó el dólar con valor 40,5"), 1);

    for (const Decimal& malo : {0_d, -3_d})
        EXPECT_EQ(guardar_tasa_dolar(c(), ctx(), menu(), {0, QDate(2024, 8, 1), malo}, "0").error().mensaje(),
                  "El monto debe ser mayor a cero");

    // Deleting the open rate opens none.
    ASSERT_TRUE(eliminar_tasa_dolar(c(), ctx(), menu(), {segunda, QDate(2024, 7, 15), 0}, "41,8500").ok());
    EXPECT_EQ(auditorias("Eliminó el dólar con valor 41,8500 de fecha 15/07/2024"), 1);
    EXPECT_EQ(abiertas(), 0);
    // Nothing picked: nothing done, nothing said.
    EXPECT_TRUE(eliminar_tasa_dolar(c(), ctx(), menu(), {0, QDate(), 0}, "").ok());
    EXPECT_EQ(auditorias("Eliminó el dólar con valor  de fecha "), 0);
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(TasasDolar, DerechosDelMenuDolar)
{
    // With these rights a rate can be added but not deleted; with -1 in all three places, further
    // down, adding is refused as well.
    derechos(0, -1, 0);
    ASSERT_TRUE(guardar_tasa_dolar(c(), ctx(), menu(), {0, QDate(2024, 7, 10), 41.2_d}, "41,2").ok());
    const qint64 id = valor_unico(c(), "select id from iva where tipoiva='$'").toLongLong();
    EXPECT_EQ(verificar_eliminacion_tasa_dolar(c(), ctx(), menu()).error().mensaje(), aviso_sin_permiso());
    // The delete checks the right itself, so a caller that skips the separate check is still
    // refused.
    EXPECT_EQ(eliminar_tasa_dolar(c(), ctx(), menu(), {id, QDate(2024, 7, 10), 0}, "41,2000").error().mensaje(),
              aviso_sin_permiso());
    derechos(-1, -1, -1);
    EXPECT_EQ(guardar_tasa_dolar(c(), ctx(), menu(), {0, QDate(2024, 7, 11), 42_d}, "42").error().mensaje(),
              aviso_sin_permiso());
    EXPECT_EQ(valor_unico(c(), "select count(*) from iva where tipoiva='$'").toLongLong(), 1);
}

// Fills iva by plain inserts that leave fechah out, so no save closes a rate in between and the
// lookup has to work from the starting dates.
class TasaCambio : public PruebaBD {
protected:
    void preparar() override { crear_tablas_prueba(c(), {"iva"}); }
};
TAZVEL_AMBOS_TIPOS(TasaCambio);

TEST_P(TasaCambio, ValidaEnLaFecha)
{
    struct Fila {
        int id;
        const char* tipo;
        const char* fecha;
        QVariant valor;
    } filas[] = {
        {1, "$", "2024-01-10 00:00:00", 35.5},      {2, "$", "2024-02-01 00:00:00", 36.25},
        {3, "$", "2024-02-01 00:00:00", 36.75},     {4, "A", "2024-03-01 00:00:00", 16.0},
        {5, "$", "2024-03-15 00:00:00", 1234.5678}, {6, "$", "2024-04-01 00:00:00", QVariant()},
    };
    for (const Fila& f : filas)
        ASSERT_TRUE(ejecutar_sql(c(), "insert into iva (Id, Tipoiva, fechad, valor) values (?,?,?,?)",
                                 {f.id, f.tipo, f.fecha, f.valor}));
    // 31 January still gives 35.5 from row 1. 1 February has two rows, and row 3, with the higher
    // Id, wins with 36.75. 20 March passes over row 4, which is not a "$" row. 2 April lands on
    // row 6, whose value is NULL, and gives 0 rather than going back to row 5.
    struct Caso {
        QDate fecha;
        Decimal esperado;
    } casos[] = {
        {QDate(2024, 1, 9), 0},       {QDate(2024, 1, 10), 35.5_d},      {QDate(2024, 1, 31), 35.5_d},
        {QDate(2024, 2, 1), 36.75_d}, {QDate(2024, 3, 20), 1234.5678_d}, {QDate(2024, 4, 2), 0},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(leido(tasa_cambio(c(), k.fecha)), k.esperado) << k.fecha.toString().toStdString();
    ASSERT_TRUE(ejecutar_sql(c(), "delete from iva where Id=6"));
    // This date lies before all the rows, yet it expects the newest rate where 9 January 2024 gave
    // 0: it asks for the latest rate, whatever its date.
    EXPECT_EQ(leido(tasa_cambio(c(), QDate(1900, 1, 1))), 1234.5678_d);
    // A tie at the fifth decimal goes up, although the double's times 10000
    // is 360005.49999999994.
    ASSERT_TRUE(
        ejecutar_sql(c(), "insert into iva (Id, Tipoiva, fechad, valor) values (7,'$','2024-05-01',?)", {36.00055_d}));
    EXPECT_EQ(leido(tasa_cambio(c(), QDate(2024, 5, 1))), 36.0006_d);
    ASSERT_TRUE(ejecutar_sql(c(), "delete from iva where Tipoiva='$'"));
    EXPECT_EQ(leido(tasa_cambio(c(), QDate(1900, 1, 1))), 0);
    EXPECT_TRUE(avisos_->mostrados.empty());
}
