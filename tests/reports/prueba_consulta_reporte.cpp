// The report query composer on both kinds (first entries add nothing, a
// typed text with an apostrophe is a value, ranges take both end days, a
// date stored with a midnight time is found by a range and by an exact
// period), and a sample builder on the report sheet: its heading, frozen
// and locked rows, a failure on its third row, a Null surname.
#include <QColor>
#include <QDateTime>

#include "common/consulta_reporte.h"
#include "common/sesion.h"
#include "hoja/filas_reporte.h"
#include "hoja/impresion.h"
#include "reports/apoyo_reportes.h"

namespace {

// The ids a composed statement finds, in order.
QList<qint64> ids(const ConsultaReporte& q)
{
    // The statement and its values travel separately, so both must come from the same composer.
    Consulta r(conexion(), q.sql());
    EXPECT_TRUE(r.ejecutar(q.valores())) << r.error().toStdString() << "\n" << q.sql().toStdString();
    QList<qint64> v;
    while (r.siguiente())
        v << r.entero(0);
    return v;
}

// Each entry pairs an order choice with its columns. Choice 9 below has no entry and falls back to
// the first one, by surname and name.
const ClaveOrden ordenes[] = {{0, "apellido,nombre"}, {2, "id_trabajador desc"}};

// A sample builder: the workers of a type with their salary, a total row.
Resultado<void> listado_sueldos(Hoja& h, int tipo)
{
    preparar_hoja(h, 6, 3);
    encabezado_empresa(conexion(), sesion().empresa, h, QStringLiteral("Sueldos"), 3, QColor(Qt::white), false);
    encabezados_bloque(h, 1, {QStringLiteral("Código"), QStringLiteral("Apellido"), QStringLiteral("Sueldo")}, 3);
    // Row 7 holds the column headings, so freezing seven rows keeps them in view together with the
    // company heading.
    h.congelar(7, 0);
    ConsultaReporte q(QStringLiteral("select id_trabajador,apellido,sueldo from trabajador where 1=1"));
    // The order text has to come after the last condition, since the composer appends to the
    // statement in call order.
    q.igual(QStringLiteral("tipotrabajador"), tipo).texto(QStringLiteral(" order by id_trabajador"));
    Consulta r(conexion(), q.sql());
    // Starts as a success; a failure at either step below replaces it, and that alone stops the
    // loop and the total.
    Resultado<void> resultado;
    if (!r.ejecutar(q.valores()))
        resultado = r.fallo();
    // Taken before the first worker is added, so it is the row after the headings: 8. Three
    // workers then fill rows 8 to 10 and the total goes to row 11.
    const int primera = h.filas() + 1;
    while (resultado && r.siguiente()) {
        const auto sueldo = r.decimal(2, 2);
        if (!sueldo) {
            // Leaves the rows already written on the sheet and hands the reason to the caller.
            resultado = r.fallo();
            break;
        }
        // Adds the row with the code and the salary; the surname then goes into column 2 of that
        // same row, which is now h.filas().
        fila_montos(h, 1, QString::number(r.entero(0)), 3, {*sueldo}, false);
        h.celda(2, h.filas()).texto(r.texto(1));
    }
    // Skipped after a failure, so a partial list never ends in a sum that looks complete.
    if (resultado)
        fila_total(h, 2, QStringLiteral("Total"), 3, 3, primera, h.filas());
    // Runs after a failure too, which leaves a partial sheet locked as well.
    bloquear_hoja(h);
    return resultado;
}

}  // namespace

class ConsultaReportePrueba : public PruebaReportes {};
TAZVEL_AMBOS_TIPOS(ConsultaReportePrueba);

TEST_P(ConsultaReportePrueba, CondicionesYOrden)
{
    sql("update trabajador set apellido=? where id_trabajador=5", {QStringLiteral("D'Ambrosio")});
    // Keeps the cases to workers 3 to 6, the ids in the expected lists.
    const QString base = QStringLiteral("select id_trabajador from trabajador where id_trabajador>2");
    struct Caso {
        const char* nombre;
        std::function<void(ConsultaReporte&)> filtros;
        int orden;
        QList<qint64> esperados;
    };
    const Caso casos[] = {
        {"primeras entradas",
         [](ConsultaReporte& q) { q.igual("dpto", 0).igual("tipo_cb", QString()).contiene("apellido", ""); },
         0,
         {5, 3, 4, 6}},
        {"apóstrofo", [](ConsultaReporte& q) { q.contiene("apellido", "D'Amb"); }, 0, {5}},
        {"igual", [](ConsultaReporte& q) { q.igual("dpto", 1).igual("tipo_cb", QStringLiteral("CC")); }, 2, {3}},
        {"conjunto",
         [](ConsultaReporte& q) {
             // Order 2 is by descending id, hence 4 before 3.
             q.en("tipo_cb", {"CC", "CH"});
         },
         2,
         {4, 3}},
        {"fuera del conjunto",
         [](ConsultaReporte& q) {
             // The last argument turns the set into its complement: of workers 3 to 6, the case
             // above finds 4 and 3, this one 6 and 5.
             q.en("tipo_cb", {"CC", "CH"}, true);
         },
         2,
         {6, 5}},
        {"orden desconocido", [](ConsultaReporte& q) { q.igual("tipotrabajador", 1); }, 9, {5, 3, 6}},
    };
    for (const Caso& k : casos) {
        // Conditions accumulate in a composer, so each case starts from a new one.
        ConsultaReporte q(base);
        k.filtros(q);
        q.ordenar(ordenes, k.orden);
        EXPECT_EQ(ids(q), k.esperados) << k.nombre;
    }
}

TEST_P(ConsultaReportePrueba, FechasPorDia)
{
    // One line stored with a midnight time on both of its days.
    sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
        "cantidad, monto, periodo, anio) values (2, 1, 6, 20, ?, ?, 1, 10, 3, 2024)",
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 15), QTime(0, 0))});
    // Runs the same two dates either as a range that must contain the line's period or as the
    // exact start and end days.
    auto lineas = [&](const QDate& d, const QDate& h, bool exacto) {
        ConsultaReporte q(QStringLiteral("select distinct id_trabajador from trab_nomina where 1=1"));
        if (exacto)
            q.dia("fecha_inicio", d).dia("fecha_fin", h);
        else
            q.rango("fecha_inicio", "fecha_fin", d, h);
        q.texto(" order by id_trabajador");
        return ids(q);
    };
    EXPECT_EQ(lineas(desde(), hasta(), false), QList<qint64>({3, 4, 5}));  // both end days
    // The fixture's lines end on 29 February, so a range ending on the 28th finds none:
    // overlapping the range is not enough.
    EXPECT_EQ(lineas(desde(), hasta().addDays(-1), false), QList<qint64>());
    // The stored end is 15 March at 00:00, and the range's last day must still take it in.
    EXPECT_EQ(lineas({2024, 3, 1}, {2024, 3, 15}, false), QList<qint64>({6}));
    EXPECT_EQ(lineas({2024, 3, 1}, {2024, 3, 15}, true), QList<qint64>({6}));
    EXPECT_EQ(lineas(desde(), hasta(), true), QList<qint64>({3, 4, 5}));
    // An exact period needs both days to match; the line ends on the 15th, not the 14th.
    EXPECT_EQ(lineas({2024, 3, 1}, {2024, 3, 14}, true), QList<qint64>());
    // Invalid dates add no condition, so the lines of February and March are both found.
    EXPECT_EQ(lineas(QDate(), QDate(), false), QList<qint64>({3, 4, 5, 6}));
}

class ConstructorReporte : public PruebaReportes {};
TAZVEL_SOLO_ESCRITORIO(ConstructorReporte);

TEST_P(ConstructorReporte, EncabezadoFilasYTotal)
{
    sql("update trabajador set sueldo=100 where id_trabajador in (3,5)");
    sql("update trabajador set apellido=null where id_trabajador=5");
    // The blanks around the RIF and after the address are there to be trimmed: the heading joins
    // RIF and name with a single space.
    sesion().empresa.empresa_rif = QStringLiteral(" J-12345678-9 ");
    sesion().empresa.empresa_razon_social = QStringLiteral("Tazvel C.A.");
    sesion().empresa.empresa_direccion = QStringLiteral("Av. Bolívar ");
    Hoja h;
    ASSERT_TRUE(listado_sueldos(h, 1));
    EXPECT_EQ(h.texto(1, 2), "J-12345678-9 Tazvel C.A.");
    EXPECT_EQ(h.texto(1, 3), "Av. Bolívar");
    EXPECT_EQ(h.texto(1, 4), "Sueldos");
    EXPECT_TRUE(h.ver(1, 2).negrita);
    EXPECT_EQ(h.filas_congeladas(), 7);
    // Worker 4 is of another type and stays out. The total is 100 + 100 + 0 = 200, and the Null
    // surname of worker 5 gives an empty cell.
    EXPECT_EQ(filas_hoja(h, 7),
              QStringList({"Código|Apellido|Sueldo", "3|Rojas|100.00", "5||100.00", "6|Vera|0.00", "|Total|200.00"}));
    // The total must be held as a number as well as shown as text.
    EXPECT_EQ(h.ver(3, 11).valor.toDouble(), 200.0);
    EXPECT_EQ(h.ver(3, 11).tipo, TipoCelda::Numero);
    for (int f = 1; f <= h.filas(); ++f)
        EXPECT_TRUE(h.ver(2, f).bloqueada) << f;
}

TEST_P(ConstructorReporte, FalloEnLaTerceraFilaConservaLasAnteriores)
{
    // The desktop file keeps what it is given: a salary that is no number.
    sql("update trabajador set sueldo='no es número' where id_trabajador=6");
    Hoja h;
    const auto r = listado_sueldos(h, 1);
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    // Rows come by id, so worker 6 is the third and the two before it remain. No total row follows
    // them.
    EXPECT_EQ(filas_hoja(h, 8), QStringList({"3|Rojas|0.00", "5|Toro|0.00"}));
    EXPECT_TRUE(h.ver(1, 9).bloqueada);
}
