// The journal-entry writer, on both kinds.
#include "apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "treasury/asientos.h"

// Writes journal entries and reads the stored rows back with SQL. asiento_del_dia saves a header
// through guardar_asiento and returns its id, which renglon puts into a line for
// guardar_renglon_asiento, so the header comes first. The two accounts added in preparar are the
// ones the accepted lines post to, since a line on an account outside the chart is refused.
class DiarioContable : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sql("insert into plan_cuentas (codigo, descripcion) values ('2.1.05','PRESTACIONES POR PAGAR'),"
            "('6.1.01','GASTO DE PRESTACIONES')");
    }

    // Writes an entry of that date the way its callers do; its id.
    qint64 asiento_del_dia(const QDate& fecha)
    {
        // Both calls give the number before the one to use, so each is raised by one below. The
        // first entry gets id 1, which means this call gave 0 on an empty journal.
        const auto mayor = siguiente_asiento(c());
        const auto dia = siguiente_asiento_dia(c(), fecha);
        EXPECT_TRUE(mayor && dia);
        Asiento a;
        a.id = *mayor + 1;
        a.dia = *dia + 1;
        a.numero = numero_asiento(fecha, a.dia);
        a.descripcion = "ASIENTO DE PRESTACIONES SOCIALES";
        a.fecha = fecha;
        a.modulo = "Conceptos Especiales";
        const auto guardado = guardar_asiento(c(), a);
        EXPECT_TRUE(guardado) << guardado.error().mensaje().toStdString();
        return a.id;
    }

    static RenglonAsiento renglon(qint64 id, const QString& cuenta, const Decimal& debe, const Decimal& haber)
    {
        RenglonAsiento r;
        r.cuenta = cuenta;
        r.descripcion = "PRESTACIONES";
        r.documento = "PR 20240731";
        r.debe = debe;
        r.haber = haber;
        r.id_asiento = id;
        r.id_trabajador = 0;
        // The line's date is fixed and does not follow the header; it agrees with the document
        // text above and with the headers the line tests create.
        r.fecha = QDate(2024, 7, 31);
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(DiarioContable);

TEST_P(DiarioContable, NumerosDelAsientoYDelDia)
{
    const qint64 primero = asiento_del_dia(QDate(2024, 7, 31));
    EXPECT_EQ(primero, 1);
    EXPECT_EQ(fila_texto("select as_numero, as_dia_asi, as_cierre, as_modulo from enc_asiento where as_id=1"),
              "20240731-0001|1|0|Conceptos Especiales");
    // The id runs on across dates while the day's number starts again for each date. The second
    // entry, on 1 August, is id 2 but 0001; the third, back on 31 July, is id 3 and 0002.
    EXPECT_EQ(asiento_del_dia(QDate(2024, 8, 1)), 2);
    EXPECT_EQ(asiento_del_dia(QDate(2024, 7, 31)), 3);
    EXPECT_EQ(fila_texto("select as_numero, as_dia_asi from enc_asiento where as_id=2"), "20240801-0001|1");
    EXPECT_EQ(fila_texto("select as_numero, as_dia_asi from enc_asiento where as_id=3"), "20240731-0002|2");
    // The day's number is padded to four digits, not cut to them, so 10000 keeps its five.
    EXPECT_EQ(numero_asiento(QDate(2024, 7, 31), 10000), "20240731-10000");
}

TEST_P(DiarioContable, RenglonConNulosYTextosVacios)
{
    const qint64 id = asiento_del_dia(QDate(2024, 7, 31));
    RenglonAsiento r = renglon(id, "2.1.05", 0_d, 1250.5_d);
    // The apostrophe would end a quoted SQL literal early, so reading the name back whole shows
    // the text is stored unaltered.
    r.descripcion = "D'ANGELO";
    const auto guardado = guardar_renglon_asiento(c(), r);
    ASSERT_TRUE(guardado) << guardado.error().mensaje().toStdString();
    // The coalesce marks turn a null into N, which tells the unset cost centre, bank and payee
    // apart from the unset texts, read back as empty, and the unset ids, read back as 0.
    EXPECT_EQ(fila_texto("select das_tipo, das_codigo, das_codprov, coalesce(das_id_cc,'N'), "
                         "coalesce(das_cc_banco,'N'), coalesce(das_id_ben,'N'), das_id_trab, das_id_obr, "
                         "das_descripcion, das_id from ren_asiento"),
              "|||N|N|N|0|0|D'ANGELO|" + QString::number(id));
    EXPECT_EQ(importe("select das_haber from ren_asiento"), 1250.5_d);

    // The same line is saved a second time with the optional fields filled. The first row stays in
    // the table, so type J is what picks out the new one.
    r.id_cc = 3;
    r.cc_banco = "BANCO1";
    r.id_beneficiario = 7;
    r.tipo = "J";
    ASSERT_TRUE(guardar_renglon_asiento(c(), r));
    EXPECT_EQ(fila_texto("select das_tipo, das_id_cc, das_cc_banco, das_id_ben from ren_asiento where das_tipo='J'"),
              "J|3|BANCO1|7");
}

TEST_P(DiarioContable, MontosQueSuColumnaGuarda)
{
    // A worked-out debit or credit is stored as given or refused naming the
    // account, never clipped or rounded.
    const qint64 id = asiento_del_dia(QDate(2024, 7, 31));
    // The first case sits on both limits at once. The next two pass them by 0.00001, one above the
    // highest debit and one below the lowest credit, and the last has a sixth decimal.
    const struct {
        Decimal debe;
        Decimal haber;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {9999999999.99999_d, -999999999.99999_d, ""},
        {10000000000_d, 0_d, "El campo Debe (cuenta «6.1.01») admite hasta 9.999.999.999,99999"},
        {0_d, -1000000000_d, "El campo Haber (cuenta «6.1.01») admite desde -999.999.999,99999"},
        {0_d, 1.000001_d, "El campo Haber (cuenta «6.1.01») admite 5 decimales"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.rechazo);
        // Each case starts with no lines, so the amounts read back belong to its own row and a
        // refusal must leave a count of 0.
        sql("delete from ren_asiento");
        const auto r = guardar_renglon_asiento(c(), renglon(id, "6.1.01", k.debe, k.haber));
        if (*k.rechazo) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.rechazo));
            EXPECT_EQ(fila_texto("select count(*) from ren_asiento"), "0");
            continue;
        }
        ASSERT_TRUE(r) << r.error().mensaje().toStdString();
        EXPECT_EQ(importe("select das_debe from ren_asiento"), k.debe);
        EXPECT_EQ(importe("select das_haber from ren_asiento"), k.haber);
    }
}

TEST_P(DiarioContable, UnRenglonQueFallaNoDejaNadaTrasDeshacer)
{
    {
        // Nothing commits this transaction, so leaving the block undoes the header and the two
        // lines already accepted. The counts after the block must therefore run outside it.
        Transaccion t(c());
        const qint64 id = asiento_del_dia(QDate(2024, 7, 31));
        EXPECT_TRUE(guardar_renglon_asiento(c(), renglon(id, "6.1.01", 100_d, 0_d)));
        EXPECT_TRUE(guardar_renglon_asiento(c(), renglon(id, "2.1.05", 0_d, 100_d)));
        // An account the chart does not hold: named in the clerk's words.
        const auto fuera = guardar_renglon_asiento(c(), renglon(id, "9.9.99", 0_d, 1_d));
        ASSERT_FALSE(fuera);
        EXPECT_EQ(fuera.error().mensaje(), "La cuenta contable \"9.9.99\" no está en el plan de cuentas");
    }
    EXPECT_EQ(fila_texto("select count(*) from enc_asiento"), "0");
    EXPECT_EQ(fila_texto("select count(*) from ren_asiento"), "0");

    // A header whose id is taken fails before any line.
    asiento_del_dia(QDate(2024, 7, 31));
    // The undone entry freed its id, so the entry just written took 1 again, and this header
    // collides with it.
    Asiento repetido;
    repetido.id = 1;
    repetido.fecha = QDate(2024, 7, 31);
    EXPECT_FALSE(guardar_asiento(c(), repetido));
}
