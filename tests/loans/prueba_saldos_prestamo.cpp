// The loan and advance balance reports: which workers and lines each filter
// brings, the running balance of every block against its totals row, the
// sheet of a worker, of an empty report and of the summary, the titles and
// the two lists (both kinds; the workbook recomputed by LibreOffice on the
// desktop kind).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "common/formato.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "loans/apoyo_saldos_prestamo.h"
#include "loans/saldos_prestamo.h"
#include "support/herramientas.h"
#include "support/resultados.h"

namespace {

// The rows from 7 down, their first cells (six) as shown, joined by "|".
QStringList filas_reporte(const Hoja& h, int columnas = 6)
{
    // An empty cell still takes its place in the join, so a blank row of six columns reads "|||||"
    // and the expected lists must include it.
    QStringList r;
    for (int f = 7; f <= h.filas(); ++f) {
        QStringList celdas;
        // Cells are addressed column first, then row, both counted from 1.
        for (int c = 1; c <= columnas; ++c)
            celdas << h.texto(c, f);
        r << celdas.join(QLatin1Char('|'));
    }
    return r;
}

// "worker: amount amount ..." of each worker of the report.
QStringList trabajadores(const ReporteSaldos& r)
{
    // Workers and amounts keep the order of the report and nothing is sorted here, so comparing
    // the result also checks the order. Amounts have a point and two decimals, as in "7: 900.00
    // -300.00".
    QStringList t;
    for (const TrabajadorSaldo& x : r.trabajadores) {
        QStringList montos;
        for (const LineaSaldo& l : x.lineas)
            montos << l.monto.texto_sql(2);
        t << QString::number(x.id_trabajador) + QStringLiteral(": ") + montos.join(QLatin1Char(' '));
    }
    return t;
}

// Every worker block of a detailed sheet: each line's balance is the one
// before plus its amount, the last one equals column 6 of the block's totals
// row, and the general totals add up the blocks.
void verificar_saldos(const Hoja& h)
{
    // The amounts lent and repaid add up over the whole sheet, while the balance starts again at
    // each block.
    Decimal prestado, abonado, saldo;
    bool en_bloque = false;
    // Column 2 labels are looked at before the block flag, so a totals row is never read as a
    // line. A failed ASSERT leaves this helper but not the test that called it.
    for (int f = 7; f <= h.filas(); ++f) {
        const QString etiqueta = h.texto(2, f);
        if (h.texto(1, f) == QLatin1String("Id")) {
            en_bloque = true;
            // Starting from zero means a report with a start date must not bring in an earlier
            // balance: the first line's balance has to be its own amount.
            saldo = Decimal();
        } else if (etiqueta == QLatin1String("Total Trabajador:")) {
            ASSERT_TRUE(en_bloque) << f;
            EXPECT_EQ(*texto_a_numero(h.texto(6, f)), saldo) << f;
            prestado += *texto_a_numero(h.texto(4, f));
            abonado += *texto_a_numero(h.texto(5, f));
            // Closing the block here keeps the blank row and the next worker's name row from being
            // read as amounts.
            en_bloque = false;
        } else if (etiqueta == QLatin1String("Total General:")) {
            EXPECT_FALSE(en_bloque);
            EXPECT_EQ(*texto_a_numero(h.texto(4, f)), prestado);
            EXPECT_EQ(*texto_a_numero(h.texto(5, f)), abonado);
            // Repayments are stored negative, so the balance is a sum and not a difference: 950 +
            // (-320) = 630.
            EXPECT_EQ(*texto_a_numero(h.texto(6, f)), prestado + abonado);
        } else if (en_bloque) {
            const Decimal p = *h.decimal(4, f, 2);
            const Decimal a = *h.decimal(5, f, 2);
            // A line is either a loan or a repayment, so at least one of its two amounts is zero
            // and adding both gives its signed amount.
            EXPECT_TRUE(p.es_cero() || a.es_cero()) << f;
            saldo += p + a;
            EXPECT_EQ(*h.decimal(6, f, 2), saldo) << f;
        }
    }
}

}  // namespace

class SaldosPrestamo : public PruebaSaldos {
protected:
    // The filters start from a fixed day, so the expected titles don't depend on when the tests
    // run. What isn't set keeps its default: workers with a zero balance and liquidated ones are
    // left out, repayments are included and the order is by surname.
    FiltrosSaldos filtros(TipoSaldos tipo = TipoSaldos::Prestamos)
    {
        FiltrosSaldos f;
        f.tipo = tipo;
        f.hoy = QDate(2025, 6, 10);
        return f;
    }
};
TAZVEL_AMBOS_TIPOS(SaldosPrestamo);

TEST_P(SaldosPrestamo, UnTrabajadorConSuSaldoCorrido)
{
    Hoja h;
    ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, filtros(), Qt::white)), "");
    EXPECT_EQ(h.texto(1, 4), "Préstamo a Trabajadores Al 10/06/2025");
    // Worker 8 ends at 0, 11 below 0, 9 is liquidated, 10 has nothing; on
    // 15/03 the loan comes before its repayment.
    EXPECT_EQ(filas_reporte(h), QStringList({
                                    "7 Apellido7 Nombre7|||||",
                                    "Id|Concepto|Fecha|Prestamo|Abono|Saldo",
                                    "900|CONCEPTO CRE|15/03/2025|900,00|0,00|900,00",
                                    "903|CONCEPTO ABO|15/03/2025|0,00|-300,00|600,00",
                                    "904|CONCEPTO PER|15/04/2025|50,00|0,00|650,00",
                                    "903|CONCEPTO ABO|30/04/2025|0,00|-20,00|630,00",
                                    "|Total Trabajador:||950,00|-320,00|630,00",
                                    "|||||",
                                    "|Total General:||950,00|-320,00|630,00",
                                    "|||||",
                                }));
    // Row 7 is the worker's name and row 8 the headings, so row 9 is his first line. It and the
    // blank closing row must both be locked.
    EXPECT_TRUE(h.ver(1, 9).bloqueada);
    EXPECT_TRUE(h.ver(6, h.filas()).bloqueada);
}

TEST_P(SaldosPrestamo, LosFiltrosEligenTrabajadoresYLineas)
{
    // Each case changes a fresh copy of the default filters, so it names just what differs.
    // Without repayments, worker 8 owes 100 and appears although his real balance is 0, while
    // worker 11, who has nothing but a repayment of 40, drops out.
    const struct {
        const char* caso;
        std::function<void(FiltrosSaldos&)> elegir;
        QStringList esperado;
    } casos[] = {
        {"todos con o sin saldo, por apellido",
         [](FiltrosSaldos& f) { f.con_saldo = false; },
         {"11: -40.00", "7: 900.00 -300.00 50.00 -20.00", "8: 100.00 -100.00"}},
        {"liquidados, por código",
         [](FiltrosSaldos& f) {
             f.con_saldo = false;
             f.incluir_liquidados = true;
             // By code the order is numeric, 7, 8, 9, 11. By surname it is that of text, where
             // "Apellido11" comes before "Apellido7".
             f.orden = OrdenSaldos::Codigo;
         },
         {"7: 900.00 -300.00 50.00 -20.00", "8: 100.00 -100.00", "9: 400.00", "11: -40.00"}},
        {"sin abonos: lo prestado",
         [](FiltrosSaldos& f) { f.incluir_abonos = false; },
         {"7: 900.00 50.00", "8: 100.00"}},
        {"un préstamo y los abonos que lo nombran",
         [](FiltrosSaldos& f) {
             f.con_saldo = false;
             // Worker 7 keeps the 900 and the 300 repaid on it. The loan of 50, the repayment of
             // 20 and worker 11's 40 don't belong to loan 900 and are gone.
             f.id_prestamo = 900;
         },
         {"7: 900.00 -300.00", "8: 100.00 -100.00"}},
        {"desde abril, sin arrastrar", [](FiltrosSaldos& f) { f.desde = QDate(2025, 4, 1); }, {"7: 50.00 -20.00"}},
        {"hasta marzo", [](FiltrosSaldos& f) { f.hasta = QDate(2025, 3, 31); }, {"7: 900.00 -300.00"}},
        {"un trabajador",
         [](FiltrosSaldos& f) {
             // Worker 8 has repaid all he was lent, so the default filter would leave him out even
             // when he is the one asked for.
             f.con_saldo = false;
             f.id_trabajador = 8;
         },
         {"8: 100.00 -100.00"}},
        {"un tipo de trabajador",
         [](FiltrosSaldos& f) {
             f.con_saldo = false;
             f.id_nomina = 2;
         },
         {"11: -40.00"}},
    };
    for (const auto& caso : casos) {
        // Names the case in a failure message, since the cases share the same checks.
        SCOPED_TRACE(caso.caso);
        FiltrosSaldos f = filtros();
        caso.elegir(f);
        EXPECT_EQ(trabajadores(leido(leer_saldos(c(), f))), caso.esperado);
        Hoja h;
        ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, f, Qt::white)), "");
        // In the case from April the line of 50 must show a balance of 50, not the 650 it has in
        // the full report, because the check starts each block at zero.
        verificar_saldos(h);
    }
}

TEST_P(SaldosPrestamo, SaldoSumadoExacto)
{
    // 0.1 + 0.2 - 0.3 is not quite 0 in binary: the worker's balance is
    // exactly 0 and "Trabajadores con Saldo" leaves him out.
    trabajador(12);
    // Two loans and one repayment, so the zero has to come out of adding three separate lines and
    // not from a single pair that cancels.
    linea(12, 900, {2025, 3, 15}, "0.1");
    linea(12, 904, {2025, 3, 15}, "0.2");
    abono(12, {2025, 3, 31}, "-0.3");
    FiltrosSaldos f = filtros();
    f.id_trabajador = 12;
    EXPECT_TRUE(leido(leer_saldos(c(), f)).trabajadores.empty());
    f.con_saldo = false;
    const ReporteSaldos r = leido(leer_saldos(c(), f));
    ASSERT_EQ(r.trabajadores.size(), 1u);
    EXPECT_TRUE(r.trabajadores[0].saldo().es_cero());
    // The running balance of the last line is checked apart from the worker's own balance: both
    // must be exactly zero.
    EXPECT_TRUE(r.trabajadores[0].lineas.back().saldo.es_cero());
}

TEST_P(SaldosPrestamo, AnticiposDeLosReportesGuardados)
{
    // No report stored: "(Todos)" gives an empty report with its totals.
    Hoja h;
    ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, filtros(TipoSaldos::Anticipos), Qt::white)),
              "");
    // Advance titles have two spaces before the period, loan titles one. The comparison is exact,
    // so both must stay as they are.
    EXPECT_EQ(h.texto(1, 4), "Anticipos de Nóminas a Trabajadores  Al 10/06/2025");
    EXPECT_EQ(filas_reporte(h), QStringList({"|Total General:||0,00|0,00|0,00", "|||||"}));

    // A report pairs concepts without the loan flag; another adds BON.
    sql("insert into trab_ant_per (id_pres,id_abon,des_reporte) values (801,802,'Vales'),(805,802,'Bonos')");
    FiltrosSaldos f = filtros(TipoSaldos::Anticipos);
    f.con_saldo = false;
    // The two stored reports share the repayment concept 802, yet its 50 must come once. The 30
    // belongs to concept 805, so it goes away below when the pair 801 and 802 is chosen.
    EXPECT_EQ(trabajadores(leido(leer_saldos(c(), f))), QStringList({"7: 200.00 -50.00 30.00"}));
    f.anticipo = AnticipoElegido{801, 802, QStringLiteral("Vales")};
    EXPECT_EQ(trabajadores(leido(leer_saldos(c(), f))), QStringList({"7: 200.00 -50.00"}));
    f.desde = QDate(2025, 5, 1);
    EXPECT_EQ(titulo_saldos(f), "Vales  Desde 01/05/2025");
    ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, f, Qt::white)), "");
    verificar_saldos(h);

    ListaEnMemoria l;
    cargar_reportes_anticipo(c(), l);
    EXPECT_EQ(l.indice(), 0);
    // An ASSERT, because the loop below reads positions 1 and 2.
    ASSERT_EQ(l.cantidad(), 3);
    EXPECT_EQ(l.texto(0), "(Todos)");
    for (int i = 1; i < 3; ++i) {
        // The pair is rebuilt from the item's data and its text. The check goes by the text, so it
        // doesn't depend on which report is listed first.
        const auto elegido = anticipo_de_dato(l.dato(i), l.texto(i));
        ASSERT_TRUE(elegido);
        EXPECT_EQ(elegido->id_pres, l.texto(i) == QLatin1String("Vales") ? 801 : 805);
        EXPECT_EQ(elegido->id_abon, 802);
    }
    EXPECT_FALSE(anticipo_de_dato(l.dato(0), l.texto(0)));
}

TEST_P(SaldosPrestamo, ListaDePrestamosConLineas)
{
    concepto(30, "NUE", 906, prestamo);  // a loan concept never granted
    ListaEnMemoria l;
    cargar_prestamos_reporte(c(), l);
    // Concept 906 has no lines and must be missing, although it is a loan concept like the other
    // two.
    EXPECT_EQ(l.textos(), QStringList({"(Todos)", "CONCEPTO CRE / PROCESO 30", "CONCEPTO PER / PROCESO 30"}));
    EXPECT_EQ(l.indice(), 0);
    EXPECT_EQ(l.dato(1).toInt(), 900);
    EXPECT_TRUE(l.fallos.empty());
}

TEST_P(SaldosPrestamo, ResumidoUnaFilaPorTrabajador)
{
    FiltrosSaldos f = filtros();
    f.con_saldo = false;
    f.resumido = true;
    Hoja h;
    ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, f, Qt::white)), "");
    // The general totals add the three workers: lent 0 + 950 + 100 = 1.050, repaid -40 - 320 - 100
    // = -460, which leaves 590.
    EXPECT_EQ(filas_reporte(h), QStringList({
                                    "Id|Trabajador|Cédula|Prestamo|Abono|Saldo",
                                    "11|Apellido11 Nombre11|11000|0,00|-40,00|-40,00",
                                    "7|Apellido7 Nombre7|7000|950,00|-320,00|630,00",
                                    "8|Apellido8 Nombre8|8000|100,00|-100,00|0,00",
                                    "|Total General:||1.050,00|-460,00|590,00",
                                    "|||||",
                                }));
    // The headings are in row 7 and the three workers in rows 8 to 10, so the totals fall in row
    // 11 and their formula covers exactly those workers.
    EXPECT_EQ(h.ver(4, 11).formula(), "SUM(D8:D10)");
    EXPECT_EQ(h.ver(6, 11).formula(), "SUM(F8:F10)");

    // No worker: the totals are 0 and no formula reaches the titles.
    f.id_trabajador = 99;
    // The same sheet is built again, and the rows expected below show that nothing of the earlier,
    // longer report may remain.
    ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, f, Qt::white)), "");
    EXPECT_EQ(filas_reporte(h),
              QStringList({"Id|Trabajador|Cédula|Prestamo|Abono|Saldo", "|Total General:||0,00|0,00|0,00", "|||||"}));
}

// The loans report's seventh column, "Sin Cuota": the part of the
// worker's balance no instalment still to come covers, today, in his totals
// row (his row in the summary) and in "Total General:". Worker 7 owes 630:
// an instalment of 600 is to come; one of 100 lies in the fortnight
// converted on 15/03/2025 and covers nothing.
TEST_P(SaldosPrestamo, SinCuotaMuestraElSaldoQueNingunaCuotaCubre)
{
    sql("insert into trab_dscto_prestamo (id_trabajador,id_concepto,fecha_dscto,id_proceso,monto,procesado,"
        "id_prestamo) values (7,'ABO','2025-07-15',20,600,0,900)");
    sql("insert into trab_dscto_prestamo (id_trabajador,id_concepto,fecha_dscto,id_proceso,monto,procesado,"
        "id_prestamo) values (7,'ABO','2025-03-10',20,100,0,900)");
    Hoja h;
    ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, filtros(), Qt::white)), "");
    // Seven columns are asked for here; the default of six would hide "Sin Cuota". Position 0 of
    // the list is row 7 of the sheet.
    const QStringList filas = filas_reporte(h, 7);
    EXPECT_EQ(filas.at(1), "Id|Concepto|Fecha|Prestamo|Abono|Saldo|Sin Cuota");
    // 630 owed less the 600 still to come leaves 30. Had the instalment of 100 counted too, the
    // 700 would have covered the whole balance.
    EXPECT_EQ(filas.at(6), "|Total Trabajador:||950,00|-320,00|630,00|30,00");
    EXPECT_EQ(filas.at(8), "|Total General:||950,00|-320,00|630,00|30,00");

    // Loan 900 alone: 600 lent less 300 repaid, covered by the 600 to come.
    FiltrosSaldos f = filtros();
    f.id_prestamo = 900;
    f.resumido = true;
    ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, f, Qt::white)), "");
    EXPECT_EQ(filas_reporte(h, 7).mid(0, 2), QStringList({"Id|Trabajador|Cédula|Prestamo|Abono|Saldo|Sin Cuota",
                                                          "7|Apellido7 Nombre7|7000|900,00|-300,00|600,00|0,00"}));
    // Worker 8 also had loan 900 but repaid it in full, so the balance filter leaves him out and
    // the sum covers the single row of worker 7.
    EXPECT_EQ(h.ver(7, 9).formula(), "SUM(G8:G8)");
    // Zero lifts the loan filter: the loan of 50 and the repayment of 20 come back, and the
    // uncovered part is 30 again.
    f.id_prestamo = 0;
    ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, f, Qt::white)), "");
    EXPECT_EQ(*h.decimal(7, 8, 2), 30_d);
}

TEST(SaldosPrestamoTitulos, PeriodoDelTitulo)
{
    // A null date means no limit on that side. Today's date appears in the title only when both
    // limits are missing; with just a start date there is no "Al" part.
    const QDate hoy(2025, 6, 10), abril(2025, 4, 1), mayo(2025, 5, 31);
    const struct {
        QDate desde, hasta;
        const char* titulo;
    } casos[] = {
        {{}, {}, "Préstamo a Trabajadores Al 10/06/2025"},
        {abril, {}, "Préstamo a Trabajadores Desde 01/04/2025"},
        {{}, mayo, "Préstamo a Trabajadores Al 31/05/2025"},
        {abril, mayo, "Préstamo a Trabajadores Desde 01/04/2025 Al 31/05/2025"},
    };
    for (const auto& caso : casos) {
        FiltrosSaldos f;
        f.hoy = hoy;
        f.desde = caso.desde;
        f.hasta = caso.hasta;
        EXPECT_EQ(titulo_saldos(f), QString::fromUtf8(caso.titulo));
    }
    EXPECT_EQ(titulo_inicial_saldos(TipoSaldos::Prestamos), "Prestamo a Trabajadores");
    EXPECT_EQ(titulo_inicial_saldos(TipoSaldos::Anticipos), "Anticipos de Nóminas a Trabajadores");
}

// The summary's workbook recomputed by LibreOffice gives the general totals.
class SaldosPrestamoLibro : public SaldosPrestamo {};
// A suite of its own, because the kinds to run on are chosen per suite: within SaldosPrestamo the
// test would run on both.
TAZVEL_SOLO_ESCRITORIO(SaldosPrestamoLibro);

TEST_P(SaldosPrestamoLibro, LibreOfficeSumaLoMismo)
{
    REQUIERE_PROGRAMA("soffice", "libreoffice-calc-nogui");
    FiltrosSaldos f = filtros();
    f.con_saldo = false;
    f.incluir_liquidados = true;
    f.resumido = true;
    Hoja h;
    ASSERT_EQ(mensaje_de(construir_saldos(c(), contexto_de(sesion()), h, f, Qt::white)), "");
    const auto r = leido(leer_saldos(c(), f));
    // The sheet ends with a blank row, so the totals are in the one before it. The label is
    // checked next, so a change of layout stops the test here.
    const int total = h.filas() - 1;
    ASSERT_EQ(h.texto(2, total), "Total General:");
    QTemporaryDir dir;
    const auto leidas = filas_libreoffice(h, dir.path());
    ASSERT_TRUE(leidas) << mensaje_de(leidas);
    ASSERT_GE(leidas->size(), total);
    // The rows and cells read back count from 0 and those of the sheet from 1, hence the "- 1" in
    // both.
    const QStringList celdas = leidas->at(total - 1).split(',');
    ASSERT_GE(celdas.size(), 6) << leidas->at(total - 1).toStdString();
    const Decimal esperado[] = {r.prestado, r.abonado, r.prestado + r.abonado};
    // Columns 4 to 6 are lent, repaid and balance. What LibreOffice computes and the value the
    // sheet itself holds are both compared with the totals read from the database, so an error in
    // a formula and one in a stored value show up separately.
    for (int col = 4; col <= 6; ++col) {
        EXPECT_EQ(*Decimal::de_sql(celdas.at(col - 1), 2), esperado[col - 4]) << col;
        EXPECT_EQ(*h.decimal(col, total, 2), esperado[col - 4]) << col;
    }
}
