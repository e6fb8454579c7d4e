// The INCES declaration: the contribution base in both forms, the summary
// and detailed builds with their totals and contributions, the fees and
// liquidation rows, the exclusion of a concept and the fees listing.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "apoyo_inces.h"
#include "bd/conexion.h"
#include "common/empresa.h"
#include "hoja/hoja.h"
#include "statutory/inces.h"
#include "support/herramientas.h"
#include "support/resultados.h"

namespace {

// Passed to every build as the current day, so results do not depend on when the tests run; a
// month with no payroll returns it as both ends of its span.
const QDate hoy(2026, 1, 15);

// The first row whose column 1 reads `texto` (trimmed), 0 when none.
int fila_de(const Hoja& h, const QString& texto)
{
    // Rows count from 1, which leaves 0 free to mean that no row matched; trimming both sides lets
    // indented concept names match as well.
    for (int f = 1; f <= h.filas(); ++f)
        if (h.texto(1, f).trimmed() == texto.trimmed())
            return f;
    return 0;
}

// Reads one row's amounts at two decimals. The default columns 2 to 5 are the quarter's three
// months and the total; the detailed build also reads column 6, the concept id. A cell that yields
// no decimal becomes -999999, so it can never pass for an expected zero.
std::vector<Decimal> montos(const Hoja& h, int fila, int desde = 2, int hasta = 5)
{
    std::vector<Decimal> r;
    for (int col = desde; col <= hasta; ++col)
        r.push_back(h.decimal(col, fila, 2).value_or(Decimal(-999999)));
    return r;
}

// April to June 2025, with the other options left at their defaults. The tests rely on those
// defaults: summary build, profit sharing and liquidations included.
OpcionesInces segundo_trimestre()
{
    OpcionesInces o;
    o.trimestre = 2;
    o.anio = QStringLiteral("2025");
    return o;
}

}  // namespace

class Inces : public PruebaInces {
protected:
    // Builds without a progress callback and hands back the result, so a test can check either the
    // success or the refusal message.
    Resultado<void> construir(Hoja& h, const OpcionesInces& o)
    {
        return construir_inces(c(), DatosEmpresa(), h, o, Qt::white, {}, hoy);
    }
};
TAZVEL_AMBOS_TIPOS(Inces);

TEST_P(Inces, BaseEnSusDosFormas)
{
    // Regular form, January 2024: the "Total" integral concept with a
    // negative line; "Monto", "Cantidad", outside the integral salary and
    // excluded concepts do not count.
    mes(91, 1, 911, 1, 2024, "1000");
    // January's regular base is 1000 - 100 = 900: the negative line subtracts, and the 50, 7, 300
    // and 400 below leave it unchanged.
    mes(91, 2, 911, 1, 2024, "-100");
    mes(91, 1, 912, 1, 2024, "50");
    mes(91, 1, 913, 1, 2024, "7");
    mes(91, 1, 914, 1, 2024, "300");
    mes(91, 1, 915, 1, 2024, "400");
    // February 2024: a director.
    mes(91, 1, 911, 2, 2024, "200");
    mes(91, 3, 911, 2, 2024, "500");
    // March 2024: the span comes from the lines of a worker type; every line
    // inside it counts, of worker type 0 or of another month too.
    linea(91, 1, 911, QDate(2024, 3, 1), QDate(2024, 3, 15), "100");
    linea(91, 1, 911, QDate(2024, 3, 16), QDate(2024, 3, 31), "100");
    linea(91, 2, 911, QDate(2024, 3, 5), QDate(2024, 3, 10), "10", 3, 0);
    linea(91, 2, 911, QDate(2024, 3, 20), QDate(2024, 3, 25), "5", 4);
    linea(91, 2, 911, QDate(2024, 3, 25), QDate(2024, 4, 5), "1000", 3, 0);  // outside the span
    // Profit-sharing form, January 2024: positive "Total" amounts of any
    // concept, matched on its id alone.
    mes(92, 1, 921, 1, 2024, "900");
    mes(92, 1, 914, 1, 2024, "50");
    mes(92, 2, 921, 1, 2024, "-30");
    mes(92, 1, 915, 1, 2024, "200");
    mes(92, 1, 912, 1, 2024, "10");
    // February 2024: a director's profit sharing.
    mes(92, 1, 921, 2, 2024, "100");
    mes(92, 3, 921, 2, 2024, "300");

    struct Caso {
        const char* nombre;
        QDate fecha;
        int proceso;
        int directivo;
        int sumado;
        Decimal monto;
        QDate desde;
        QDate hasta;
    } casos[] = {
        {"regular", {2024, 1, 1}, 91, 0, 0, 900_d, {2024, 1, 1}, {2024, 1, 31}},
        {"sin directivos", {2024, 2, 1}, 91, 0, 0, 200_d, {2024, 2, 1}, {2024, 2, 29}},
        {"con directivos", {2024, 2, 10}, 91, 1, 0, 700_d, {2024, 2, 1}, {2024, 2, 29}},
        {"lapso", {2024, 3, 1}, 91, 0, 0, 215_d, {2024, 3, 1}, {2024, 3, 31}},
        {"sin nomina", {2024, 6, 1}, 91, 0, 0, 0_d, hoy, hoy},
        {"utilidades", {2024, 1, 1}, 92, 0, -1, 950_d, {2024, 1, 1}, {2024, 1, 31}},
        {"utilidades sin directivos", {2024, 2, 1}, 92, 0, -1, 100_d, {2024, 2, 1}, {2024, 2, 29}},
        {"utilidades con directivos", {2024, 2, 1}, 92, 1, -1, 400_d, {2024, 2, 1}, {2024, 2, 29}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const auto b = base_inces(c(), k.fecha, k.proceso, k.directivo, k.sumado, hoy);
        ASSERT_TRUE(b) << mensaje_de(b).toStdString();
        EXPECT_EQ(b->monto, k.monto);
        EXPECT_EQ(b->desde, k.desde);
        EXPECT_EQ(b->hasta, k.hasta);
    }
}

TEST_P(Inces, ResumenDelSegundoTrimestre)
{
    // Both passes read the same data, so every difference between the two sheets comes from the
    // profit-sharing option alone.
    for (const bool utilidades : {true, false}) {
        SCOPED_TRACE(utilidades ? "con utilidades" : "sin utilidades");
        OpcionesInces o = segundo_trimestre();
        o.incluir_utilidades = utilidades;
        Hoja h;
        std::vector<qint64> avances;
        ASSERT_EQ(mensaje_de(construir_inces(
                      c(), DatosEmpresa(), h, o, Qt::white, [&avances](qint64 s) { avances.push_back(s); }, hoy)),
                  "");
        EXPECT_EQ(avances.size(), 6u);  // two types, three months
        EXPECT_EQ(h.texto(1, 4).trimmed(), "REPORTE II TRIMESTRE INCES 2025");
        EXPECT_EQ(QStringList({h.texto(1, 6), h.texto(2, 6), h.texto(3, 6), h.texto(4, 6), h.texto(5, 6)}),
                  QStringList({"Descripción", "Abril", "Mayo", "Junio", "Total"}));
        EXPECT_EQ(h.ancho_columna(columna_id_inces), 0);
        // Benefit, loan and ticket types never appear.
        EXPECT_EQ(h.texto(1, 7), "NOMINA REGULAR");
        EXPECT_EQ(montos(h, 7), std::vector<Decimal>({2000_d, 2100_d, 0_d, 4100_d}));
        EXPECT_EQ(h.texto(1, 8), "UTILIDADES 2025");
        // Leaving profit sharing out empties only the total column: April keeps its 900, but E8
        // becomes a plain 0 with no formula.
        EXPECT_EQ(montos(h, 8), std::vector<Decimal>({900_d, 0_d, 0_d, utilidades ? 900_d : 0_d}));
        EXPECT_EQ(h.ver(5, 8).formula().isEmpty(), !utilidades);
        EXPECT_EQ(h.texto(1, 9), "HONORARIOS PROFESIONALES");
        EXPECT_EQ(h.texto(1, 10), "LIQUIDACIÓN VACACIONES");
        EXPECT_EQ(h.texto(1, 11), "LIQUIDACIÓN BONO VACACIONAL");
        EXPECT_EQ(h.texto(1, 12), "Total General:");
        EXPECT_EQ(h.ver(5, 12).formula(), "SUM(E7:E11)");
        // The month cells still add the 900, so April shows 2900 in both passes. Only the last
        // cell changes, from 5000 to 4100, and it therefore need not equal the sum of the months
        // beside it.
        EXPECT_EQ(montos(h, 12), std::vector<Decimal>({2900_d, 2100_d, 0_d, utilidades ? 5000_d : 4100_d}));
        EXPECT_EQ(h.texto(1, 15), "Aporte Patronal");
        EXPECT_EQ(h.texto(2, 15), "2,0%");
        EXPECT_EQ(h.texto(1, 16), "Total a Pagar II Trimestre INCES 2025");
        EXPECT_EQ(h.ver(2, 16).formula(), "E12*B15");
        // The employer's 2% follows the general total: 5000 gives 100, 4100 gives 82.
        EXPECT_EQ(h.decimal(2, 16, 2), utilidades ? 100_d : 82_d);
        // The workers' block: a value, not a formula, on the type's profit sharing.
        EXPECT_EQ(h.texto(1, 19), "Aporte Trabajador");
        EXPECT_EQ(h.texto(2, 19), "0,5%");
        EXPECT_EQ(h.texto(1, 20), "Total a Pagar Trabajador II Trimestre INCES 2025");
        // 0.5% of the 900 of profit sharing is 4.5 in both passes, because the option changes the
        // general total and not the workers' base.
        EXPECT_EQ(h.decimal(2, 20, 2), 4.5_d);
        EXPECT_TRUE(h.ver(2, 20).formula().isEmpty());
        EXPECT_EQ(h.filas(), 22);
        EXPECT_TRUE(h.ver(1, 1).bloqueada);
        EXPECT_TRUE(h.ver(5, 22).bloqueada);
    }
}

TEST_P(Inces, SinTrimestreOAnioNoHayHoja)
{
    struct Caso {
        int trimestre;
        const char* anio;
        const char* mensaje;
    } casos[] = {
        {0, "2025", "Seleccione un trimestre para continuar"}, {2, "", "Seleccione un año para continuar"},
        {2, "20 25", "Seleccione un año para continuar"},      {2, "2025.5", "Seleccione un año para continuar"},
        {2, "2025;", "Seleccione un año para continuar"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.anio);
        OpcionesInces o = segundo_trimestre();
        o.trimestre = k.trimestre;
        o.anio = QString::fromLatin1(k.anio);
        Hoja h;
        EXPECT_EQ(rechazo_de(construir(h, o)), k.mensaje);
        // A refusal must leave the sheet without rows, not with a heading or a half-built report.
        EXPECT_EQ(h.filas(), 0);
        EXPECT_EQ(h.columnas(), 6);
    }
    // Blanks around a whole year are no fault.
    OpcionesInces o = segundo_trimestre();
    o.anio = QStringLiteral(" 2025 ");
    Hoja h;
    ASSERT_EQ(mensaje_de(construir(h, o)), "");
    EXPECT_EQ(h.texto(1, 4).trimmed(), "REPORTE II TRIMESTRE INCES 2025");
}

TEST_P(Inces, LiquidacionesYSusUtilidades)
{
    // Only the first three lines feed the declaration: 300, 200 and 400. The -50 of overdue
    // holidays and the -20 deduction must not lower them, which is why May's vacation figure stays
    // 300 and not 250.
    liquidacion(1, 1, QDate(2025, 5, 20),
                {{"Vacaciones Fraccionadas ART. 196 LOTTT ", "300"},
                 {"Bono Vacacional Fraccionados ", "200"},
                 {"Utilidades ART. 131 LOTTT", "400"},
                 {"Vacaciones Vencidas", "-50"},
                 {"Faov (1%)", "-20"}});
    liquidacion(2, 3, QDate(2025, 7, 1), {{"Utilidades ART. 131 LOTTT", "999"}});  // another quarter
    EXPECT_EQ(total_liquidacion(c(), LineaLiquidacionInces::Vacaciones, 5, 2025), 300_d);
    EXPECT_EQ(total_liquidacion(c(), LineaLiquidacionInces::Utilidades, 7, 2025), 999_d);
    // A liquidation pays its fraction less what the fiscal year's
    // profit-sharing payrolls paid already.
    liquidacion(
        3, 3, QDate(2025, 8, 1),
        {{"Utilidades ART. 131 LOTTT", "999"}, {"Utilidades pagadas en nómina UTILIDADES del 15/07/2025", "-600"}});
    // 999 - 600 = 399: the line for what was already paid is negative and is netted against the
    // fraction.
    EXPECT_EQ(total_liquidacion(c(), LineaLiquidacionInces::Utilidades, 8, 2025), 399_d);

    Hoja h;
    ASSERT_EQ(mensaje_de(construir(h, segundo_trimestre())), "");
    const int vacaciones = fila_de(h, QStringLiteral("LIQUIDACIÓN VACACIONES"));
    // Stops the test here if the row is absent, since the checks below address rows relative to
    // this one.
    ASSERT_GT(vacaciones, 0);
    EXPECT_EQ(montos(h, vacaciones), std::vector<Decimal>({0_d, 300_d, 0_d, 300_d}));
    EXPECT_EQ(montos(h, vacaciones + 1), std::vector<Decimal>({0_d, 200_d, 0_d, 200_d}));
    const int total = fila_de(h, QStringLiteral("Total General:"));
    EXPECT_EQ(total, vacaciones + 2);
    // 5000 from payroll plus 300 and 200 from the liquidation. Its 400 of profit sharing is left
    // out and shows up only in the workers' block.
    EXPECT_EQ(h.decimal(5, total, 2), 5500_d);
    // The liquidations' profit sharing below the workers' rate, out of the total.
    const int trabajador = fila_de(h, QStringLiteral("Aporte Trabajador"));
    EXPECT_EQ(fila_de(h, QStringLiteral("LIQUIDACIÓN UTILIDADES")), trabajador + 1);
    EXPECT_EQ(montos(h, trabajador + 1), std::vector<Decimal>({0_d, 400_d, 0_d, 400_d}));
    // The extra row pushes the amount down to two rows below the rate. The base is 900 + 400 =
    // 1300, and 0.5% of it is 6.5.
    EXPECT_EQ(h.decimal(2, trabajador + 2, 2), 6.5_d);

    // Without "Incluir Liquidados": no liquidation row, no liquidation profit sharing.
    OpcionesInces o = segundo_trimestre();
    o.incluir_liquidados = false;
    // Builds again on the sheet already filled above; the rows of the first build must be gone for
    // the searches below to return 0.
    ASSERT_EQ(mensaje_de(construir(h, o)), "");
    EXPECT_EQ(fila_de(h, QStringLiteral("LIQUIDACIÓN VACACIONES")), 0);
    EXPECT_EQ(fila_de(h, QStringLiteral("LIQUIDACIÓN UTILIDADES")), 0);
    EXPECT_EQ(h.decimal(2, fila_de(h, QStringLiteral("Aporte Trabajador")) + 1, 2), 4.5_d);
}

TEST_P(Inces, HonorariosDeLaDeclaracionYSuListado)
{
    articulo(QStringLiteral("HON"), true);
    proveedor(QStringLiteral("PROV1"));
    proveedor(QStringLiteral("PROV2"));
    articulo(QStringLiteral("ASE"), true);
    articulo(QStringLiteral("PAP"), false);
    // April: two suppliers' documents of the same type and number.
    compra("FC", "001", "PROV1", QDate(2025, 3, 28), QDate(2025, 4, 10));
    renglon("FC", "001", "PROV1", "HON", "HONORARIOS CONTADOR", "1", "100.50");
    // Same type and number as the previous document, so lines must be matched by supplier too.
    // April is 100.50 + 2 x 150 = 400.50; matching on type and number alone would count both lines
    // for each document and double it.
    compra("FC", "001", "PROV2", QDate(2025, 4, 2), QDate(2025, 4, 20));
    renglon("FC", "001", "PROV2", "HON", "HONORARIOS ABOGADO", "2", "150");
    // June: one document with two INCES articles and another article; one
    // document without INCES articles.
    compra("FC", "002", "PROV1", QDate(2025, 6, 1), QDate(2025, 6, 5));
    // 2 x 100 + 50 = 250. The listing gives the document a single row with that sum, and the 999
    // of the ordinary article stays out.
    renglon("FC", "002", "PROV1", "HON", "ASESORIA", "2", "100");
    renglon("FC", "002", "PROV1", "ASE", "AUDITORIA", "1", "50");
    renglon("FC", "002", "PROV1", "PAP", "PAPEL", "1", "999");
    compra("FC", "003", "PROV1", QDate(2025, 6, 1), QDate(2025, 6, 6));
    renglon("FC", "003", "PROV1", "PAP", "PAPEL", "3", "10");
    // Declared in July: another quarter.
    compra("FC", "004", "PROV1", QDate(2025, 6, 30), QDate(2025, 7, 1));
    renglon("FC", "004", "PROV1", "HON", "HONORARIOS", "1", "77");

    Hoja d;
    ASSERT_EQ(mensaje_de(construir(d, segundo_trimestre())), "");
    const int honorarios = fila_de(d, QStringLiteral("HONORARIOS PROFESIONALES"));
    EXPECT_EQ(montos(d, honorarios), std::vector<Decimal>({400.5_d, 0_d, 250_d, 650.5_d}));

    Hoja h;
    // The listing takes a closing date and covers the three months that end with it.
    ASSERT_EQ(mensaje_de(reporte_honorarios(c(), h, fin_trimestre(2, 2025))), "");
    const QStringList esperadas = {
        "Documento|Fecha Doc|Fecha Dec|Artículo|Total",
        "04/2025||||",
        "FC 001|28/03/2025|10/04/2025|HONORARIOS CONTADOR|100,50",
        "FC 001|02/04/2025|20/04/2025|HONORARIOS ABOGADO|300,00",
        "|||Total 04/2025|400,50",
        "||||",  // May: an empty month row, no total
        "06/2025||||",
        "FC 002|01/06/2025|05/06/2025|ASESORIA|250,00",
        "|||Total 06/2025|250,00",
    };
    QStringList filas;
    // Flattens each row into one string, so a single comparison checks text, number format, row
    // order and the absence of extra rows.
    for (int f = 1; f <= h.filas(); ++f) {
        QStringList celdas;
        for (int col = 1; col <= 5; ++col)
            celdas << h.texto(col, f);
        filas << celdas.join(QLatin1Char('|'));
    }
    EXPECT_EQ(filas, esperadas);
    // Each month's total is that month of the declaration's fees row.
    EXPECT_EQ(h.decimal(5, 5, 2), d.decimal(2, honorarios, 2));
    EXPECT_EQ(h.decimal(5, 9, 2), d.decimal(4, honorarios, 2));

    // After a fourth quarter: October to December.
    ASSERT_EQ(mensaje_de(reporte_honorarios(c(), h, fin_trimestre(4, 2025))), "");
    // The heading and three month rows without documents. The same sheet is reused, so this also
    // shows that the earlier listing was cleared.
    EXPECT_EQ(h.filas(), 4);
    EXPECT_EQ(fin_trimestre(4, 2025), QDate(2025, 12, 31));
    EXPECT_EQ(total_honorarios(c(), 7, 2025), 77_d);
}

TEST_P(Inces, DetalladoPorConcepto)
{
    // Brings May's regular amount from 2100 down to 2000.
    mes(91, 2, 911, 5, 2025, "-100");  // a negative amount, shown and subtracted
    mes(91, 1, 915, 4, 2025, "300");   // an excluded concept
    mes(91, 1, 914, 4, 2025, "50");    // outside the integral salary
    mes(92, 2, 921, 4, 2025, "-40");   // never enters a profit-sharing type
    OpcionesInces o = segundo_trimestre();
    o.detallados = true;
    Hoja h;
    ASSERT_EQ(mensaje_de(construir(h, o)), "");
    EXPECT_EQ(h.texto(1, 7), "NOMINA REGULAR");
    EXPECT_TRUE(h.ver(1, 7).negrita);
    EXPECT_EQ(h.texto(1, 8), QString(20, QLatin1Char(' ')) + "SUELDO");
    // Column 6 carries the concept id, 911 here; the type's total row below has 0 in its place.
    // The 300 and the 50 added to April do not appear, so it stays at 2000.
    EXPECT_EQ(montos(h, 8, 2, 6), std::vector<Decimal>({2000_d, 2000_d, 0_d, 4000_d, 911_d}));
    EXPECT_EQ(h.texto(1, 9), "TOTAL NOMINA REGULAR");
    EXPECT_EQ(montos(h, 9, 2, 6), std::vector<Decimal>({2000_d, 2000_d, 0_d, 4000_d, 0_d}));
    EXPECT_EQ(h.texto(1, 10), "UTILIDADES 2025");
    EXPECT_EQ(montos(h, 11, 2, 6), std::vector<Decimal>({900_d, 0_d, 0_d, 900_d, 921_d}));
    EXPECT_EQ(h.texto(1, 12), "TOTAL UTILIDADES 2025");
    EXPECT_EQ(h.texto(1, 13), "HONORARIOS PROFESIONALES");
    const int general = fila_de(h, QStringLiteral("TOTAL GENERAL:"));
    // Fees take row 13 and the two liquidation rows 14 and 15, so the general total falls on 16
    // and the employer's rate on 19, the cells its formula names.
    EXPECT_EQ(general, 16);
    EXPECT_EQ(montos(h, general), std::vector<Decimal>({2900_d, 2000_d, 0_d, 4900_d}));
    EXPECT_EQ(h.ver(2, general).formula(), "");
    EXPECT_EQ(h.texto(1, general + 3), "Aporte Patronal");
    EXPECT_EQ(h.ver(2, general + 4).formula(), "E16*B19");
    // 2% of 4900.
    EXPECT_EQ(h.decimal(2, general + 4, 2), 98_d);
    EXPECT_EQ(h.decimal(2, fila_de(h, QStringLiteral("Aporte Trabajador")) + 1, 2), 4.5_d);

    // Without profit sharing in the total: the type's rows keep their amounts.
    o.incluir_utilidades = false;
    ASSERT_EQ(mensaje_de(construir(h, o)), "");
    EXPECT_EQ(montos(h, 12), std::vector<Decimal>({900_d, 0_d, 0_d, 900_d}));
    // Unlike the summary, the detailed build drops profit sharing from the month cells as well:
    // April reads 2000 here, not 2900.
    EXPECT_EQ(montos(h, 16), std::vector<Decimal>({2000_d, 2000_d, 0_d, 4000_d}));
    EXPECT_EQ(h.decimal(2, 20, 2), 80_d);

    // An excluded concept leaves its type's heading and total.
    const auto cambio = excluir_concepto_inces(c(), 911);
    ASSERT_TRUE(cambio);
    EXPECT_TRUE(*cambio);
    EXPECT_EQ(excluir_concepto_inces(c(), 911), false);  // already excluded
    EXPECT_EQ(uno("select einces from trab_conceptos where id_concepto_nomina=911"), "-1");
    ASSERT_EQ(mensaje_de(construir(h, o)), "");
    EXPECT_EQ(h.texto(1, 7), "NOMINA REGULAR");
    EXPECT_EQ(h.texto(1, 8), "TOTAL NOMINA REGULAR");
    EXPECT_EQ(montos(h, 8), std::vector<Decimal>({0_d, 0_d, 0_d, 0_d}));
}

TEST_P(Inces, LasSentenciasNoCrecenConLosTrabajadores)
{
    // Returns how many SQL statements one build issues, as the difference in the connection's
    // counter. It uses EXPECT because a fatal ASSERT cannot be used in a lambda that returns a
    // value.
    auto sentencias = [this](bool detallados) {
        OpcionesInces o = segundo_trimestre();
        o.detallados = detallados;
        Hoja h;
        const qint64 antes = c().sentencias();
        EXPECT_EQ(mensaje_de(construir(h, o)), "");
        return c().sentencias() - antes;
    };
    // Both counts must be taken before the workers are added, as they are the reference for the
    // comparison at the end.
    const qint64 resumen = sentencias(false);
    const qint64 detalle = sentencias(true);
    // Adds 300 workers, each with a line in both payroll types. One query per worker would raise
    // the counts by hundreds, so equal counts show that the builds read them in sets.
    for (int id = 100; id < 400; ++id) {
        trabajador(id);
        mes(91, id, 911, 4, 2025, "10");
        mes(92, id, 921, 5, 2025, "1");
    }
    EXPECT_EQ(sentencias(false), resumen);
    EXPECT_EQ(sentencias(true), detalle);
}

class IncesLibro : public PruebaInces {};
TAZVEL_SOLO_ESCRITORIO(IncesLibro);

TEST_P(IncesLibro, LibreOfficeDaLosMismosTotales)
{
    REQUIERE_PROGRAMA("soffice", "libreoffice-calc");
    Hoja h;
    ASSERT_EQ(mensaje_de(construir_inces(c(), DatosEmpresa(), h, segundo_trimestre(), Qt::white, {}, hoy)), "");
    QTemporaryDir dir;
    // Reads the sheet back through LibreOffice as lines of comma-separated text, which checks the
    // totals with a second program and not only with the sheet's own reading.
    const auto leidas = filas_libreoffice(h, dir.path());
    ASSERT_TRUE(leidas) << mensaje_de(leidas).toStdString();
    const struct {
        int fila;
        int col;
        Decimal valor;
    } celdas[] = {{12, 2, 2900_d}, {12, 5, 5000_d}, {15, 2, 0.02_d}, {16, 2, 100_d}, {19, 2, 0.005_d}, {20, 2, 4.5_d}};
    for (const auto& k : celdas) {
        SCOPED_TRACE(k.fila);
        ASSERT_GE(leidas->size(), k.fila);
        // Sheet rows and columns count from 1, the lists from 0; the size checks come first so
        // that a short result fails the test instead of reading out of range.
        const QStringList valores = leidas->at(k.fila - 1).split(QLatin1Char(','));
        ASSERT_GE(valores.size(), k.col) << leidas->at(k.fila - 1).toStdString();
        // A percentage cell comes as a percentage ("2%").
        QString texto = valores.at(k.col - 1);
        const bool porcentaje = texto.endsWith(QLatin1Char('%'));
        if (porcentaje)
            texto.chop(1);
        const auto leido = Decimal::de_sql(texto, 3);
        ASSERT_TRUE(leido) << texto.toStdString();
        // "0.5%" is read as 0.5 and divided by 100 to give 0.005, which is why three decimals are
        // kept and not two.
        EXPECT_EQ(porcentaje ? dividir(*leido, 100_d, 3) : *leido, k.valor);
        EXPECT_EQ(h.decimal(k.col, k.fila, 3), k.valor);
    }
}
