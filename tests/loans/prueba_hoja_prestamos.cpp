// The loans pre-payroll sheet: its rows and columns, the manual values it
// stores and deletes (of its process only) and the double-click hand-over.
#include <gtest/gtest.h>

#include "definitions/valores_manuales.h"
#include "common/sesion.h"
#include "loans/apoyo_hoja_prestamos.h"

namespace {

// The suite runs on both kinds of database; where they store a number differently, a test asks
// es_servidor() and expects a result for each.
TAZVEL_AMBOS_TIPOS(HojaPrestamosPrueba);

TEST_P(HojaPrestamosPrueba, FilasActivasYUnaColumnaPorConceptoManual)
{
    const HojaPrestamos h = hoja();
    // The other tests rely on this order: position 0 of montos is CREDITO VEHICULO and position 1
    // is PRESTAMO D'ANGELO, whose apostrophe also has to survive being saved.
    ASSERT_EQ(h.columnas.size(), 2u);
    EXPECT_EQ(h.columnas[0].titulo, "CREDITO VEHICULO");
    EXPECT_EQ(h.columnas[1].titulo, "PRESTAMO D'ANGELO");
    ASSERT_EQ(h.filas.size(), 2u);
    EXPECT_EQ(h.filas[0].id_trabajador, 7);
    EXPECT_EQ(h.filas[0].nombre, "Nombre7 Apellido7");
    EXPECT_EQ(h.filas[1].id_trabajador, 8);
    EXPECT_EQ(h.filas[0].montos, std::vector<Decimal>({0_d, 0_d}));  // the other process's 55 is not read
    // Process 0 gives no columns, yet both workers are still listed.
    EXPECT_TRUE(hoja(0).columnas.empty());
    EXPECT_EQ(hoja(0).filas.size(), 2u);
}

TEST_P(HojaPrestamosPrueba, GuardarDosVecesYEliminarSoloDelProceso)
{
    HojaPrestamos h = hoja();
    h.filas[0].montos = {1500.25_d, 300_d};
    h.filas[1].montos = {0_d, 12.5_d};
    ASSERT_TRUE(guardar_hoja_prestamos(c(), contexto_de(sesion()), 30, h, QStringLiteral("Actualizó")));
    // Saving the same sheet again replaces its values instead of adding rows: the list below holds
    // four of process 30, two workers by two concepts. A zero is stored too, as worker 8's 0.00.
    ASSERT_TRUE(guardar_hoja_prestamos(c(), contexto_de(sesion()), 30, h));
    EXPECT_EQ(valor_unico(c(), "select ta_accion from trab_auditoria order by ta_id desc").toString(), "Actualizó");
    EXPECT_EQ(valores(), QStringList({"7|CRE|20|CREDITO VEHICULO|55.00|902", "7|CRE|30|CREDITO VEHICULO|1500.25|900",
                                      "7|PER|30|PRESTAMO D'ANGELO|300.00|901", "8|CRE|30|CREDITO VEHICULO|0.00|900",
                                      "8|PER|30|PRESTAMO D'ANGELO|12.50|901"}));
    EXPECT_EQ(hoja().filas[0].montos, h.filas[0].montos);

    // Both workers are named, but the deletion stays within process 30: worker 7's 55.00 of
    // process 20 remains.
    ASSERT_TRUE(eliminar_valores_manuales(c(), contexto_de(sesion()), 30, {7, 8}, QStringLiteral("Eliminó")));
    EXPECT_EQ(valores(), QStringList({"7|CRE|20|CREDITO VEHICULO|55.00|902"}));
}

TEST_P(HojaPrestamosPrueba, UnValorQueNoSeGuardaAlCentimoNoDejaNada)
{
    if (es_servidor())  // a database whose manual values are still single precision
        sql("alter table trab_valor_manual modify valor float(15,5)");
    HojaPrestamos h = hoja();
    h.filas[0].montos = {*Decimal::de_texto(u"12.345,67"), 1_d};
    // The single-precision value nearest to 12.345,67 is 12345.669921875, which still rounds to
    // the cent typed.
    ASSERT_TRUE(guardar_hoja_prestamos(c(), contexto_de(sesion()), 30, h));
    EXPECT_EQ(hoja().filas[0].montos[0], 12345.67_d);

    // Near 1.234.567,89 single-precision values lie 0,125 apart: the nearest is 1234567.875, which
    // rounds to ,88 and loses a cent. Row 0 gets new amounts that would fit, to show that the
    // refusal undoes them as well.
    h.filas[0].montos = {2_d, 3_d};
    h.filas[1].montos = {*Decimal::de_texto(u"1.234.567,89"), 4_d};
    const auto r = guardar_hoja_prestamos(c(), contexto_de(sesion()), 30, h);
    if (es_servidor()) {
        EXPECT_FALSE(r);
        // Worker 7 keeps the amounts of the earlier save, not 2 and 3: the sheet is stored whole
        // or not at all.
        EXPECT_EQ(hoja().filas[0].montos, std::vector<Decimal>({12345.67_d, 1_d}));
        EXPECT_EQ(hoja().filas[1].montos, std::vector<Decimal>({0_d, 0_d}));
    } else {
        EXPECT_TRUE(r) << mensaje_de(r);
        EXPECT_EQ(hoja().filas[1].montos[0], 1234567.89_d);
    }
}

TEST_P(HojaPrestamosPrueba, MontosQueLasColumnasGuardan)
{
    // Manual values are double(15,5) once the database is up to date; the
    // sheet's own largest is 9.999.999.999,99.
    const struct {
        Decimal monto;
        const char* rechazo;  // empty: stored
    } casos[] = {
        {9999999999.99_d, ""},
        {10000000000_d, "El campo CREDITO VEHICULO de Nombre8 Apellido8 admite hasta 9.999.999.999,99999"},
        {12.000001_d, "El campo CREDITO VEHICULO de Nombre8 Apellido8 admite 5 decimales"},
        {-1_d, "El campo CREDITO VEHICULO de Nombre8 Apellido8 «-1» no puede ser negativo"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.monto.texto_sql().toStdString());
        HojaPrestamos h = hoja();
        h.filas[1].montos = {k.monto, 4_d};
        const auto r = guardar_hoja_prestamos(c(), contexto_de(sesion()), 30, h);
        if (*k.rechazo) {
            EXPECT_EQ(mensaje_de(r), QString::fromUtf8(k.rechazo));
            // Refusing worker 8's amount also keeps out worker 7's row and the valid 4 beside it.
            EXPECT_EQ(valores(), QStringList({"7|CRE|20|CREDITO VEHICULO|55.00|902"}));
            continue;
        }
        ASSERT_TRUE(r) << mensaje_de(r);
        Consulta q(c(),
                   "select valor from trab_valor_manual where id_trabajador=8 and id_concepto='CRE' and "
                   "id_tipo_nomina=30");
        ASSERT_TRUE(q.ejecutar() && q.siguiente());
        EXPECT_EQ(q.decimal(0, 5), k.monto);
        // The accepted case removes its rows, because the refused ones after it expect to find the
        // row of process 20 alone.
        ASSERT_TRUE(eliminar_valores_manuales(c(), contexto_de(sesion()), 30, {7, 8}, QString()));
    }
}

TEST_P(HojaPrestamosPrueba, DobleClicEntregaLaSeleccion)
{
    HojaPrestamos h = hoja();
    // The amount is set in memory and not saved: the hand-over takes it from the sheet it is
    // given, while the loan concept is looked up in the database.
    h.filas[1].montos = {2500_d, 0_d};
    const QDate fecha(2025, 3, 10);
    const auto s = seleccion_prestamo(c(), 30, fecha, h, 1, 0);
    ASSERT_TRUE(s) << mensaje_de(s);
    ASSERT_TRUE(s->has_value());
    EXPECT_EQ((*s)->id_trabajador, 8);
    EXPECT_EQ((*s)->monto, 2500_d);
    EXPECT_EQ((*s)->concepto, "CREDITO VEHICULO");
    EXPECT_EQ((*s)->id_proceso, 30);
    EXPECT_EQ((*s)->fecha, fecha);
    // The loan concept of that description (case as the server compares).
    sql("update trab_conceptos set descripcion='CREDITO VEHICULO' where id_concepto_nomina=900");
    EXPECT_EQ((*seleccion_prestamo(c(), 30, fecha, h, 1, 0))->id_prestamo, "900");

    // Column 1 of that row holds 0, which counts as no amount.
    EXPECT_EQ(mensaje_de(seleccion_prestamo(c(), 30, fecha, h, 1, 1)), "Debe especificar un monto");
    // A position outside the cells is no error: the call succeeds with no selection. With two rows
    // and two columns, 2 is the first index past the end.
    for (const auto& [fila, columna] : {std::pair{-1, 0}, {0, -1}, {0, 2}, {2, 0}}) {
        const auto fuera = seleccion_prestamo(c(), 30, fecha, h, fila, columna);
        ASSERT_TRUE(fuera);
        EXPECT_FALSE(fuera->has_value());
    }
}

}  // namespace
