// The management payroll at a dollar rate on the reports' fixture ("Sueldo"
// counts for the integral salary, "Bono" and "Ahorro Patronal" do not), on
// both kinds: columns and groups, the worker rows and their formulas, the
// totals row, the three choices, the refusals, one statement.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "reports/apoyo_reportes.h"
#include "reports/nomina_gerencial.h"

// Builds the management payroll and checks its columns, its formulas and the values they yield.
// febrero makes a filter for the process "Mensual" with a choice of assignments, deductions or
// both and a dollar rate as text; construir runs the report into the shared sheet h and returns
// the error message, empty on success. fila and monto then read the sheet of the latest construir
// call. Columns depend on the concepts found, so the letters inside the formulas shift from one
// test to another.
class NominaGerencial : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        // Concept 20 is "Sueldo". The true value comes from the connection's dialect, so the same
        // update serves both kinds.
        sql("update trab_conceptos set sueldo_integral=? where id_concepto_nomina=20",
            {c().dialecto().valor_verdadero});
    }
    static FiltroGerencial febrero(MostrarGerencial mostrar = MostrarGerencial::Todos, const char* dolar = "40")
    {
        FiltroGerencial f;
        f.id_proceso = 2;
        f.proceso = QStringLiteral("Mensual");
        f.nomina = QStringLiteral("(Todos)");
        f.desde = desde();
        f.hasta = hasta();
        f.dolar = QString::fromUtf8(dolar);
        f.mostrar = mostrar;
        return f;
    }
    QString construir(const FiltroGerencial& f)
    {
        const auto r = nomina_gerencial(c(), contexto_de(sesion()), h, f, Qt::white);
        return r ? QString() : r.error().mensaje();
    }
    // Gives the formula where a cell has one and its text otherwise, so one expected row can check
    // fixed amounts and formulas together.
    QStringList fila(int r) const
    {
        QStringList t;
        for (int col = 1; col <= h.columnas(); ++col) {
            const QString formula = h.ver(col, r).formula();
            t << (formula.isEmpty() ? h.texto(col, r) : formula);
        }
        return t;
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(NominaGerencial);

TEST_P(NominaGerencial, TodosLosGruposYSusFormulas)
{
    ASSERT_EQ(construir(febrero()), "");
    EXPECT_EQ(h.texto(1, 4), "Período Desde 01/02/2024 Al 29/02/2024");
    // Two worker columns, three assignments and their total, one deduction and its total, the net
    // and its dollar value.
    ASSERT_EQ(h.columnas(), 10);
    // Eight heading rows, three workers and the totals row.
    ASSERT_EQ(h.filas(), 12);
    EXPECT_EQ(fila(8), QStringList({"Nro.", "Apellidos y Nombres", "Sueldo", "Bono", "Ahorro Patronal",
                                    "Total Asignación", "IVSS", "Total Deducción", "Total Cancelar", "BCV\r\n(40)"}));
    EXPECT_EQ(h.texto(2, 7), "Mensual / (Todos)");
    // Group titles over their columns: the non-salary assignments take the
    // "Total Asignación" column, one cell stands over the last three.
    const struct {
        int col;
        const char* titulo;
        int columnas;
    } grupos[] = {{3, "ASIGNACIONES", 1}, {4, "ASIGNACIONES NO SALARIALES", 3}, {7, "DEDUCCIONES", 1}};
    for (const auto& g : grupos) {
        EXPECT_EQ(h.texto(g.col, 7), QString::fromUtf8(g.titulo));
        // A title over a single column may have no merge at all, so a null pointer counts as width
        // 1.
        const UnionCeldas* u = h.union_en(g.col, 7);
        EXPECT_EQ(u ? u->columnas : 1, g.columnas) << g.titulo;
    }
    // ASSERT stops the test here if the merge is missing, before the next line dereferences it.
    ASSERT_TRUE(h.union_en(8, 7));
    EXPECT_EQ(h.union_en(8, 7)->columnas, 3);
    EXPECT_EQ(h.ver(9, 8).fondo, color_luz_3d());

    // Deductions are stored negative, so the net adds them: F9+H9 is 2400 - 80 = 2320, and 2320 /
    // 40 gives the 58.00 checked below.
    EXPECT_EQ(fila(9), QStringList({"1", "Rojas María", "2.000,00", "300,00", "100,00", "SUM(C9:E9)", "-80,00",
                                    "SUM(G9:G9)", "F9+H9", "I9/40"}));
    EXPECT_EQ(monto(h, 10, 9), "58.00");
    // Pedro has no "Bono": the cell stays empty.
    EXPECT_EQ(fila(10).mid(0, 5), QStringList({"2", "Silva Pedro", "1.200,00", "", ""}));
    EXPECT_EQ(h.texto(2, 11), "Toro Rosa");
    EXPECT_EQ(h.texto(2, 12), "Resumen Totales");
    // The sums cover exactly the worker rows 9 to 11, so the range must grow with the number of
    // workers.
    EXPECT_EQ(h.ver(3, 12).formula(), "SUM(C9:C11)");
    EXPECT_EQ(h.ver(10, 12).formula(), "SUM(J9:J11)");
    EXPECT_EQ(monto(h, 3, 12), "4100.00");
    EXPECT_EQ(monto(h, 9, 12), "4336.00");
    EXPECT_TRUE(h.fuente_celda(3, 12).bold());
}

TEST_P(NominaGerencial, AsignacionesDeduccionesYFechasSinCorrida)
{
    ASSERT_EQ(construir(febrero(MostrarGerencial::Asignaciones)), "");
    // Without deductions their columns disappear and the net is just the assignment total, F9,
    // with no second term.
    EXPECT_EQ(fila(8), QStringList({"Nro.", "Apellidos y Nombres", "Sueldo", "Bono", "Ahorro Patronal",
                                    "Total Asignación", "Total Cancelar", "BCV\r\n(40)"}));
    EXPECT_EQ(fila(9).mid(5), QStringList({"SUM(C9:E9)", "F9", "G9/40"}));
    EXPECT_EQ(monto(h, 7, 9), "2400.00");

    // A decimal comma is accepted. The heading repeats the rate as typed, "40,5", while the
    // formula needs a point, E9/40.5.
    ASSERT_EQ(construir(febrero(MostrarGerencial::Deducciones, "40,5")), "");
    EXPECT_EQ(fila(8), QStringList({"Nro.", "Apellidos y Nombres", "IVSS", "Total Deducción", "Total Cancelar",
                                    "BCV\r\n(40,5)"}));
    EXPECT_EQ(fila(9).mid(2), QStringList({"-80,00", "SUM(C9:C9)", "D9", "E9/40.5"}));

    // Dates that are not exactly a run: no concept, no worker, totals 0.
    FiltroGerencial f = febrero();
    // One day short of the run's end. The dates must match the run on both sides; a range lying
    // inside it finds nothing, and that is no error.
    f.hasta = QDate(2024, 2, 28);
    ASSERT_EQ(construir(f), "");
    EXPECT_EQ(fila(8), QStringList({"Nro.", "Apellidos y Nombres", "Total Asignación", "Total Deducción",
                                    "Total Cancelar", "BCV\r\n(40)"}));
    ASSERT_EQ(h.filas(), 9);
    // With no worker rows to sum, the totals are plain zeros and not formulas over an empty range.
    EXPECT_EQ(fila(9), QStringList({"", "Resumen Totales", "0,00", "0,00", "0,00", "0,00"}));

    // A worker type: only its lines.
    f = febrero();
    // The id selects the lines; the name only goes into the title cell, so both have to be set.
    f.id_nomina = 2;
    f.nomina = QStringLiteral("Obreros");
    ASSERT_EQ(construir(f), "");
    EXPECT_EQ(h.texto(2, 7), "Mensual / Obreros");
    EXPECT_EQ(h.texto(2, 9), "Silva Pedro");
    EXPECT_EQ(h.texto(2, 10), "Resumen Totales");
}

TEST_P(NominaGerencial, RechazosQueDejanElEncabezado)
{
    FiltroGerencial f = febrero();
    f.id_proceso = 0;
    EXPECT_EQ(construir(f), "Debe seleccionar un proceso de nómina");
    // The heading is written before the choices are checked, so a refusal leaves its six rows and
    // no table.
    EXPECT_EQ(h.filas(), 6);
    EXPECT_EQ(h.texto(1, 4), "Período Desde 01/02/2024 Al 29/02/2024");
    // Empty, zero in two spellings, a word, and a number with something after it: the rate must be
    // entirely numeric and not zero, as it becomes a divisor.
    for (const char* dolar : {"", "0", "cuarenta", "0,00", "40;1"}) {
        EXPECT_EQ(construir(febrero(MostrarGerencial::Todos, dolar)), "Debe especificar un monto del dólar") << dolar;
        EXPECT_EQ(h.filas(), 6);
        EXPECT_EQ(h.columnas(), 2);
    }
    // Blanks around the rate are trimmed, and a decimal point works as well as a comma.
    ASSERT_EQ(construir(febrero(MostrarGerencial::Todos, " 40.5 ")), "");
    EXPECT_EQ(h.ver(10, 9).formula(), "I9/40.5");
}

TEST_P(NominaGerencial, UnaSentenciaConPocosYConMuchos)
{
    auto sentencias = [&] {
        const qint64 antes = c().sentencias();
        EXPECT_EQ(construir(febrero()), "");
        return c().sentencias() - antes;
    };
    const qint64 con_pocos = sentencias();
    // Columns, workers and amounts all come from a single statement, so this fixes the number
    // itself and not just its independence from the number of workers.
    EXPECT_EQ(con_pocos, 1);
    for (int i = 100; i < 140; ++i) {
        persona(i, "N", "A", 1, 1, "EF");
        linea(i, 20, "10");
        linea(i, 22, "-1");
    }
    EXPECT_EQ(sentencias(), con_pocos);
    // Eight heading rows, 3 + 40 workers and the totals row: 52.
    EXPECT_EQ(h.filas(), 8 + 43 + 1);
}

TEST_P(NominaGerencial, HomonimosConceptosDelMismoNombreYDosTiposDeTrabajador)
{
    // Another María Rojas; a second concept also called "Bono"; a line of
    // María's "Bono" under the other worker type.
    persona(7, "María", "Rojas", 2, 2, "EF");
    linea(7, 20, "500");
    // Columns too go by concept id and not by name, so two headed "Bono" stand side by side, with
    // Pedro's 50 in the second.
    concepto_reporte(926, "BO2", "Bono", false, 3);
    linea(4, 926, "50");
    // The same worker and concept under type 2 must add to her existing row, 300 + 40 = 340, and
    // not open another one.
    sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
        "cantidad, monto, periodo, anio, dpto) values (2,2,3,21,?,?,1,40,2,2024,1)",
        {desde(), hasta()});
    ASSERT_EQ(construir(febrero(MostrarGerencial::Asignaciones)), "");
    EXPECT_EQ(fila(8), QStringList({"Nro.", "Apellidos y Nombres", "Sueldo", "Bono", "Bono", "Ahorro Patronal",
                                    "Total Asignación", "Total Cancelar", "BCV\r\n(40)"}));
    EXPECT_EQ(fila(9).mid(0, 6), QStringList({"1", "Rojas María", "2.000,00", "340,00", "", "100,00"}));
    EXPECT_EQ(fila(10).mid(0, 6), QStringList({"2", "Rojas María", "500,00", "", "", ""}));
    EXPECT_EQ(fila(11).mid(0, 6), QStringList({"3", "Silva Pedro", "1.200,00", "", "50,00", ""}));
}
