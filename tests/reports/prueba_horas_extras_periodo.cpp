// Overtime by period: blocks by worker, entries by date and shift, the
// totals, the filters and the statements the report sends.
#include <gtest/gtest.h>

#include "apoyo_personal.h"
#include "bd/conexion.h"
#include "common/sesion.h"
#include "reports/horas_extras_periodo.h"
#include "support/resultados.h"

// Checks the overtime-by-period report by building its sheet from known entries and comparing the
// rows as text. preparar loads the base data first, since the entries belong to workers 4 and 5
// that the base supplies, and febrero gives the filter the tests vary. The report fills the Hoja
// passed to it, so a test that calls it repeatedly reads the state the latest call left. One test
// compares the connection's statement counter before and after.
class HorasExtrasPeriodo : public PruebaPersonal {
protected:
    void preparar() override
    {
        PruebaPersonal::preparar();
        // The night entry (1) goes in before the day entry (0) of the same date. The expected rows
        // show Diurna first, so the order must come from the report and not from insertion.
        hora_extra(4, QDate(2024, 2, 5), 1, "2");
        hora_extra(4, QDate(2024, 2, 5), 0, "1.5");
        hora_extra(5, QDate(2024, 2, 6), 0, "4", "Inventario");
        // These 9 hours would turn the general total of 7.50 into 16.50 if the lower bound let
        // them in.
        hora_extra(5, QDate(2024, 1, 31), 0, "9");  // outside the range
    }
    // An empty code and type 0 leave the report unfiltered. The code stays text because the report
    // itself parses and refuses it.
    static FiltroHorasExtras febrero(const QString& codigo = QString(), int id_nomina = 0)
    {
        return {id_nomina, codigo, desde(), hasta()};
    }
};
TAZVEL_AMBOS_TIPOS(HorasExtrasPeriodo);

TEST_P(HorasExtrasPeriodo, BloquesPorTrabajadorYTotales)
{
    Hoja h;
    ASSERT_TRUE(horas_extras_periodo(c(), contexto_de(sesion()), h, febrero(), Qt::white));
    EXPECT_EQ(h.texto(1, 4), "Horas Extras Período 01/02/2024 Al 29/02/2024");
    EXPECT_EQ(h.filas_congeladas(), 5);
    // Rows are read from 6 on, cells joined by "|". General totals add the blocks: 1.50 + 4.00 =
    // 5.50 by day, 2.00 by night, 7.50 together.
    EXPECT_EQ(filas_hoja(h, 6), QStringList({
                                    "(4) 10222333 Silva Pedro|||",
                                    "Fecha|Tipo|Nota|Horas",
                                    "05/02/2024|Diurna||1.50",
                                    "05/02/2024|Nocturna||2.00",
                                    "||Total Horas Diurnas|1.50",
                                    "||Total Horas Nocturnas|2.00",
                                    "||Total Trabajador|3.50",
                                    "|||",
                                    "|||",
                                    "(5) 12345678 Toro Rosa|||",
                                    "Fecha|Tipo|Nota|Horas",
                                    "06/02/2024|Diurna|Inventario|4.00",
                                    "||Total Horas Diurnas|4.00",
                                    "||Total Horas Nocturnas|0.00",
                                    "||Total Trabajador|4.00",
                                    "|||",
                                    "|||",
                                    "||Total Horas Diurnas|5.50",
                                    "||Total Horas Nocturnas|2.00",
                                    "||Total General|7.50",
                                    "|||",
                                    "|||",
                                }));
    // Coordinates are column, then row. Row 6 is Pedro's title, row 8 his first entry and row 12
    // his "Total Trabajador".
    EXPECT_EQ(h.union_en(2, 6)->columnas, 3);
    EXPECT_TRUE(h.ver(1, 6).negrita);
    EXPECT_TRUE(h.ver(4, 12).negrita);
    EXPECT_FALSE(h.ver(4, 8).bloqueada);
    EXPECT_FALSE(h.ver(1, 6).bloqueada);
}

TEST_P(HorasExtrasPeriodo, FiltrosYUltimoDia)
{
    hora_extra(5, QDate(2024, 2, 29), 1, "1");
    Hoja h;
    // One worker: his block and no general totals; the last day counts.
    ASSERT_TRUE(horas_extras_periodo(c(), contexto_de(sesion()), h, febrero(QStringLiteral(" 5 ")), Qt::white));
    EXPECT_EQ(filas_hoja(h, 6),
              QStringList({"(5) 12345678 Toro Rosa|||", "Fecha|Tipo|Nota|Horas", "06/02/2024|Diurna|Inventario|4.00",
                           "29/02/2024|Nocturna||1.00", "||Total Horas Diurnas|4.00", "||Total Horas Nocturnas|1.00",
                           "||Total Trabajador|5.00", "|||", "|||"}));
    // The type leaves out a worker the box names.
    ASSERT_TRUE(horas_extras_periodo(c(), contexto_de(sesion()), h, febrero(QStringLiteral("4"), 1), Qt::white));
    // No matching worker is still a success: the call returns true and replaces the earlier block
    // with the heading alone.
    EXPECT_EQ(h.filas(), filas_encabezado_horas_extras);
    // A range without entries.
    ASSERT_TRUE(horas_extras_periodo(c(), contexto_de(sesion()), h,
                                     {0, QString(), QDate(2024, 3, 1), QDate(2024, 3, 31)}, Qt::white));
    EXPECT_EQ(h.filas(), filas_encabezado_horas_extras);
    // Fills the sheet again, because the empty range left only the heading and the refusals below
    // need a row 6 to find intact.
    ASSERT_TRUE(horas_extras_periodo(c(), contexto_de(sesion()), h, febrero(), Qt::white));
    // Each text begins with the valid code 4, so a parser that stopped at the first odd character
    // would list Pedro. Surrounding blanks, as in " 5 " above, are accepted.
    for (const char* codigo : {"4x", "4 or 1=1", "4.5"}) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(rechazo_de(horas_extras_periodo(c(), contexto_de(sesion()), h, febrero(QString::fromLatin1(codigo)),
                                                  Qt::white)),
                  "Debe especificar un trabajador");
        EXPECT_EQ(h.texto(1, 6), "(4) 10222333 Silva Pedro");  // the sheet as it was
    }
}

TEST_P(HorasExtrasPeriodo, DosSentenciasCualquieraLosTrabajadores)
{
    // Takes the difference of a running counter, so the inserts made between two calls do not
    // count.
    auto sentencias = [this] {
        Hoja h;
        const qint64 antes = c().sentencias();
        EXPECT_TRUE(horas_extras_periodo(c(), contexto_de(sesion()), h, febrero(), Qt::white));
        return c().sentencias() - antes;
    };
    const qint64 con_dos = sentencias();
    // Sixty more workers with two entries each: one query per worker would raise the count by at
    // least 60.
    for (int id = 100; id < 160; ++id) {
        persona(id, "N", "A", 1, 1, "");
        hora_extra(id, QDate(2024, 2, 7), 0, "1");
        hora_extra(id, QDate(2024, 2, 8), 1, "2");
    }
    EXPECT_EQ(sentencias(), con_dos);
}
