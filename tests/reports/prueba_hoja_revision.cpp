// The review sheet of a loans pre-payroll run on the reports' fixture, on
// both kinds: the receipt blocks, the totals, which lines belong to the run,
// and a worker without cédula.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/hoja_revision.h"

// Checks the review sheet of a pre-payroll run: a receipt block per worker, its totals, and the
// general totals in the last three rows. preparar() copies the fixture's payroll lines into the
// pre-payroll table, pre_linea() adds single lines to it, and ver() rebuilds the shared sheet h
// for process 2 and returns its rows from row 6. fila_con() then finds a block by its text, so
// tests need not fix row numbers that move with the line count. It has to be called after ver().
class HojaRevision : public PruebaReportes {
protected:
    // The fixture's lines as the run of process 2 starting 01/02/2024;
    // María earns 2400 and her "Bono" counts 2.
    void preparar() override
    {
        PruebaReportes::preparar();
        // Copying by id_principal keeps the lines in the order in which the fixture numbered them.
        sql("insert into trab_pre_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
            "cantidad, monto, periodo, anio) select id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, "
            "fecha_fin, cantidad, monto, periodo, anio from trab_nomina order by id_principal");
        // Gives a daily salary without remainder: 2400 / 30 = 80.
        sql("update trabajador set sueldo=2400 where id_trabajador=3");
        // Separates the unit amount from the total: 300 over a quantity of 2 shows 150.00 and
        // 300.00.
        sql("update trab_pre_nomina set cantidad=2 where id_trabajador=3 and id_concepto=21");
    }
    // The start is a QVariant so that a test can pass a plain date or a date with a time of day.
    void pre_linea(int trabajador, int concepto, const char* monto, const QVariant& inicio, int proceso = 2,
                   const char* cantidad = "1")
    {
        // The end day is hasta() whatever the start. The amount and quantity texts must be valid
        // numbers, because the parsed result is dereferenced unchecked.
        sql(QStringLiteral("insert into trab_pre_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, "
                           "fecha_inicio, fecha_fin, cantidad, monto) values (?,1,?,?,?,?,?,?)"),
            {proceso, trabajador, concepto, inicio, hasta(), *Decimal::de_sql(QString::fromLatin1(cantidad)),
             *Decimal::de_sql(QString::fromLatin1(monto))});
    }
    QStringList ver(const QDate& inicio = desde())
    {
        // Both dates of the filter are the run's start day. Lines ending on 29 February are still
        // found, so it is the start that ties a line to the run.
        const auto r = hoja_revision(c(), contexto_de(sesion()), h, {2, inicio, inicio}, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 6);
    }
    // The row whose column `col` reads the text; 0 when none.
    int fila_con(int col, const QString& texto) const
    {
        for (int f = 1; f <= h.filas(); ++f)
            if (h.texto(col, f) == texto)
                return f;
        return 0;
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(HojaRevision);

TEST_P(HojaRevision, BloquesDeRecibo)
{
    const QStringList filas = ver();
    EXPECT_EQ(fila_con(1, "Hoja de Revisión Desde el 01/02/2024 Al 01/02/2024"), 4);
    EXPECT_EQ(h.columnas(), 6);
    EXPECT_EQ(filas.mid(0, 12), QStringList({
                                    "Nombre:|Rojas María||Cargo:||",
                                    "Cédula:|3007||Dpto:|Administración|",
                                    "Sueldo Mensual:||2.400,00|Diario:|80,00|",
                                    "Cuenta:|||Banco:|Banco Caroní|",
                                    "|Concepto|Descripción|Cantidad|Monto|Total",
                                    "|Asignación|Sueldo|1.00|2000.00|2000.00",
                                    "|Asignación|Bono|2.00|150.00|300.00",
                                    "|Deducción|IVSS|1.00|-80.00|-80.00",
                                    "|||Total Asignación||2300.00",
                                    "|||Total Deducción||-80.00",
                                    "|||Total a Pagar||2220.00",
                                    "Nombre:|Silva Pedro||Cargo:||",
                                }));
    EXPECT_FALSE(filas.join(QLatin1Char('\n')).contains("Ahorro Patronal"));
    // The additions are 2300 for María, 1200 for Pedro and 900 for Rosa, 4400 in all; less the 164
    // deducted, 4236 is left to pay.
    EXPECT_EQ(filas.mid(filas.size() - 3), QStringList({
                                               "|||Total General Asignación||4400.00",
                                               "|||Total General Deducción||-164.00",
                                               "|||Total General a Pagar||4236.00",
                                           }));
    // Three blocks of 5 rows, 7 lines, three totals each, three general totals.
    EXPECT_EQ(filas.size(), 15 + 7 + 9 + 3);
    // Goes through the whole sheet, heading and blank cells included, and stops at the first
    // unlocked one.
    for (int f = 1; f <= h.filas(); ++f)
        for (int c = 1; c <= h.columnas(); ++c)
            ASSERT_TRUE(h.ver(c, f).bloqueada) << c << "," << f;
}

TEST_P(HojaRevision, NetoNegativoResaltado)
{
    // Takes Pedro's net below zero: 1200 earned, less the 48 already deducted and these 3000, is
    // -1848.
    pre_linea(4, 22, "-3000", desde());
    // A quantity of 0 shows the amount as the unit amount.
    sql("update trab_pre_nomina set cantidad=0 where id_trabajador=5 and id_concepto=20");
    ver();
    const int pedro = fila_con(2, "Silva Pedro");
    // His block, three lines and two totals above.
    const int neto = pedro + 4 + 3 + 3;
    // Confirms that the computed offset lands on the net row before its amount and colour are
    // read.
    ASSERT_EQ(h.texto(4, neto), "Total a Pagar");
    EXPECT_EQ(monto(h, 6, neto), "-1848.00");
    EXPECT_EQ(h.ver(6, neto).fondo, QColor(255, 255, 0));
    const int general = h.filas();
    ASSERT_EQ(h.texto(4, general), "Total General a Pagar");
    // The general net falls by the same 3000, from 4236 to 1236. It stays positive, so it must not
    // take the yellow of a negative net.
    EXPECT_EQ(monto(h, 6, general), "1236.00");
    EXPECT_NE(h.ver(6, general).fondo, QColor(255, 255, 0));
    // Five rows down from the name is the block's first line, after the four data rows and the
    // headings.
    const int rosa = fila_con(2, "Toro Rosa") + 5;
    EXPECT_EQ(filas_hoja(h, rosa).first(), "|Asignación|Sueldo|0.00|900.00|900.00");
}

TEST_P(HojaRevision, SoloLasLineasDeLaCorrida)
{
    // Another run of the process inside the month, another process, and a
    // line of the run stored with a time of day.
    pre_linea(6, 20, "700", QDate(2024, 2, 16));
    // Same start day as the run but process 3, so the process has to be compared as well as the
    // date.
    pre_linea(6, 21, "50", QDate(2024, 2, 1), 3);
    pre_linea(6, 20, "25", QDateTime(QDate(2024, 2, 1), QTime(10, 30)));
    const QStringList filas = ver();
    EXPECT_TRUE(filas.contains("|Asignación|Sueldo|1.00|25.00|25.00"));
    // Of the three added lines just the 25 counts: 4236 + 25 = 4261. It starts at 10:30, so the
    // start must be matched by day and not by exact time.
    EXPECT_EQ(filas.last(), "|||Total General a Pagar||4261.00");

    // The other run alone.
    const QStringList otra = ver(QDate(2024, 2, 16));
    EXPECT_EQ(fila_con(1, "Hoja de Revisión Desde el 16/02/2024 Al 16/02/2024"), 4);
    EXPECT_TRUE(otra.contains("Nombre:|Vera Luis||Cargo:||"));
    // The same data asked for by the other start day gives the 700 line and nothing of the first
    // run.
    EXPECT_EQ(otra.last(), "|||Total General a Pagar||700.00");
}

TEST_P(HojaRevision, SinLineasSoloTotales)
{
    // With no worker at all, one set of block totals is still written, at zero, before the general
    // ones.
    EXPECT_EQ(ver(QDate(2024, 3, 1)), QStringList({
                                          "|||Total Asignación||0.00",
                                          "|||Total Deducción||0.00",
                                          "|||Total a Pagar||0.00",
                                          "|||Total General Asignación||0.00",
                                          "|||Total General Deducción||0.00",
                                          "|||Total General a Pagar||0.00",
                                      }));
}

TEST_P(HojaRevision, TrabajadorSinCedulaConservaSuBloque)
{
    sql("update trabajador set cedula=null where id_trabajador=5");
    const QStringList filas = ver();
    const int rosa = fila_con(2, "Toro Rosa");
    // fila_con() returns 0 when the text is missing; without this stop the next check would read
    // row 1 of the heading.
    ASSERT_GT(rosa, 0);
    EXPECT_EQ(filas_hoja(h, rosa + 1).first(), "Cédula:|||Dpto:|Administración|");
    // Same total as with the cédula present: the Null empties one cell and drops no line.
    EXPECT_EQ(filas.last(), "|||Total General a Pagar||4236.00");
}
