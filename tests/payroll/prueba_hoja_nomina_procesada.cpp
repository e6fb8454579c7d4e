// The vertical sheet of a processed payroll run.
#include <gtest/gtest.h>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/hoja_nomina_procesada.h"

namespace {

// Fixture for the vertical sheet: preparar() stores a fixed run, hacer() reads it through a filter
// and writes the sheet, and fila_con() and contar_en() find rows by their text, so tests need not
// fix absolute row numbers.
class HojaVerticalProcesada : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        // Two workers with the same name: a block each all the same.
        trabajador(1, 1);
        trabajador(2, 1);
        trabajador(3, 2);
        // Both Anas lose their address here and worker 2 gets one back in the next statement,
        // which leaves worker 1 as the one without e-mail for the filter cases.
        sql(QStringLiteral("update trabajador set nombre='ANA', apellido='PEREZ', email='' where id_trabajador<3"));
        sql(QStringLiteral("update trabajador set email='ana@correo.com' where id_trabajador=2"));
        sql(QStringLiteral(
            "update trabajador set email='z@correo.com', apellido='ZAPATA', cedula='500' where id_trabajador=3"));
        concepto(1, QStringLiteral("A01"), 9001, 0, 1);
        concepto(1, QStringLiteral("A02"), 9003, 0, 2);
        concepto(1, QStringLiteral("D01"), 9002, deduccion, 1);
        concepto(1, QStringLiteral("E01"), 9004, aportes, 3);
        concepto(1, QStringLiteral("C01"), 9005, cantidad, 4);
        // Lines stored out of order: the sheet puts them by kind and
        // priority.
        linea_procesada(1, 1, 9002, "-10");
        // Quantity -2 and work 7. Together with worker 3's line below, this is what the filter by
        // work finds: 100+70 = 170.
        linea_procesada(1, 1, 9003, "100", "-2", 1, desde_prueba(), hasta_prueba(), 7);
        linea_procesada(1, 1, 9001, "500", "0");
        linea_procesada(1, 1, 9004, "25");
        linea_procesada(1, 1, 9005, "8");  // a quantity, never shown
        linea_procesada(2, 1, 9001, "50");
        linea_procesada(2, 1, 9002, "-80");
        linea_procesada(3, 2, 9001, "70", "1", 1, desde_prueba(), hasta_prueba(), 7);
        // Worker 1 alone gets notes, so the run's observation depends on whether the last line
        // read is his.
        sql(
            QStringLiteral("update trab_nomina set comentario_02='Nota de la nómina', observacion='Obs de Ana' "
                           "where id_trabajador=1"));
    }

    // Process 1 over the whole test period, with no further restriction; tests narrow the copy
    // they get.
    FiltroNominaProcesada filtro() const
    {
        FiltroNominaProcesada f;
        f.id_proceso = 1;
        f.desde = desde_prueba();
        f.hasta = hasta_prueba();
        return f;
    }

    // The sheet of the filter, with its outcome.
    HojaVertical hacer(Hoja& h, const FiltroNominaProcesada& f, const QString& titulo = QStringLiteral("(Todos)"))
    {
        const auto lineas = leer_lineas_procesadas(c(), f);
        // The check cannot be an ASSERT, which needs a function returning void. After a failed
        // read the test is marked as failed and the sheet is still written, from an empty list.
        EXPECT_TRUE(lineas) << mensaje_de(lineas);
        return escribir_hoja_vertical(c(), contexto_de(sesion()), h, f, titulo,
                                      lineas.valor_o(std::vector<LineaProcesada>()), QColor());
    }

    // The first row whose column holds the text; 0 when none does.
    static int fila_con(const Hoja& h, int col, const QString& texto)
    {
        for (int f = 1; f <= h.filas(); ++f)
            if (h.texto(col, f) == texto)
                return f;
        // Rows count from 1, so 0 cannot be mistaken for a match.
        return 0;
    }

    static int contar_en(const Hoja& h, int col, const QString& texto)
    {
        int n = 0;
        for (int f = 1; f <= h.filas(); ++f)
            n += h.texto(col, f) == texto;
        return n;
    }
};

TEST_P(HojaVerticalProcesada, BloquesLineasYTotales)
{
    Hoja h;
    const HojaVertical r = hacer(h, filtro());
    EXPECT_EQ(r.trabajadores, 3);
    EXPECT_EQ(h.texto(1, 4), QStringLiteral("Nómina (Todos) Procesada Desde el 01/01/2024 Al 15/01/2024"));
    EXPECT_EQ(contar_en(h, 1, QStringLiteral("Nombre:")), 3);

    // Ana's first block: assignments by priority, then the deduction.
    const int titulos = fila_con(h, 2, QStringLiteral("Concepto"));
    ASSERT_GT(titulos, 5);
    EXPECT_EQ(h.texto(3, titulos + 1), QStringLiteral("CONCEPTO A01"));
    EXPECT_EQ(h.texto(3, titulos + 2), QStringLiteral("CONCEPTO A02"));
    EXPECT_EQ(h.texto(3, titulos + 3), QStringLiteral("CONCEPTO D01"));
    EXPECT_EQ(h.texto(4, titulos + 4), QStringLiteral("Total Asignación"));
    // Quantity 0: the amount itself; quantity -2 and amount 100: -50.
    EXPECT_DOUBLE_EQ(h.numero(5, titulos + 1), 500);
    EXPECT_DOUBLE_EQ(h.numero(5, titulos + 2), -50);
    // The totals use the lines' full amounts, 500+100 = 600, not the -50 shown per unit. 600-10 =
    // 590 leaves out the 25 of E01 and the quantity of 8.
    EXPECT_DOUBLE_EQ(h.numero(6, titulos + 4), 600);
    EXPECT_DOUBLE_EQ(h.numero(6, titulos + 6), 590);
    // The worker behind every row of his block and the line behind each
    // concept row, hidden; the heading names none.
    EXPECT_EQ(trabajador_en_fila(h, titulos + 1, 7), 1);
    EXPECT_GT(trabajador_en_fila(h, titulos + 1, 8), 0);
    EXPECT_EQ(trabajador_en_fila(h, titulos, 7), 1);
    EXPECT_EQ(trabajador_en_fila(h, titulos + 6, 7), 1);
    EXPECT_EQ(trabajador_en_fila(h, titulos, 8), 0);
    EXPECT_EQ(trabajador_en_fila(h, 4, 7), 0);
    EXPECT_FALSE(h.columna_visible(7));
    // Her observation beside her totals.
    EXPECT_EQ(h.texto(1, titulos + 4), QStringLiteral("Obs de Ana"));
    ASSERT_TRUE(h.union_en(1, titulos + 6));
    // The merge found at the total to pay starts two rows higher, at the total of assignments, so
    // the observation spans the rows between.
    EXPECT_EQ(h.union_en(1, titulos + 6)->fila, titulos + 4);

    // The second Ana nets below 0: her "Total a Pagar" row turns yellow.
    const int general = fila_con(h, 4, QStringLiteral("Total General Asignación"));
    ASSERT_GT(general, 0);
    EXPECT_EQ(h.texto(1, general), QStringLiteral("Total Trabajadores (3)"));
    // Assignments 600+50+70 = 720, deductions -10-80 = -90, and 720-90 = 630.
    EXPECT_DOUBLE_EQ(h.numero(6, general), 720);
    EXPECT_DOUBLE_EQ(h.numero(6, general + 1), -90);
    EXPECT_DOUBLE_EQ(h.numero(6, general + 2), 630);
    EXPECT_EQ(fila_con(h, 4, QStringLiteral("Total General Aportes")), 0);
    int negativas = 0;
    for (int f = 1; f <= h.filas(); ++f)
        negativas += h.texto(4, f) == QStringLiteral("Total a Pagar") && h.ver(6, f).fondo == QColor(255, 255, 0);
    // The second Ana, with 50-80 = -30, is the one below 0.
    EXPECT_EQ(negativas, 1);
    EXPECT_EQ(r.observacion_nomina, QString());  // the last line is worker 3's
    EXPECT_TRUE(h.ver(3, titulos + 1).bloqueada);
    // The print values are shared outside the sheet: after writing, their current row stands just
    // past the last one.
    EXPECT_EQ(valores_impresion().fila_actual, h.filas() + 1);
}

TEST_P(HojaVerticalProcesada, FiltrosYConceptosEspeciales)
{
    struct Caso {
        const char* nombre;
        std::function<void(FiltroNominaProcesada&)> cambio;
        int trabajadores;
        double asignaciones;
    };
    // The amounts are sums of assignments: 50+70 = 120 for the two workers with e-mail and 600 for
    // the one without. The last case ends the period on the 14th, a day before the lines' end
    // date, which leaves out the whole run.
    const Caso casos[] = {
        {"un tipo", [](FiltroNominaProcesada& f) { f.id_nomina = 2; }, 1, 70},
        {"un trabajador", [](FiltroNominaProcesada& f) { f.id_trabajador = 2; }, 1, 50},
        {"con correo", [](FiltroNominaProcesada& f) { f.filtro_web = 1; }, 2, 120},
        {"sin correo", [](FiltroNominaProcesada& f) { f.filtro_web = 2; }, 1, 600},
        // Only the lines of the works, and the totals of those alone.
        {"obra", [](FiltroNominaProcesada& f) { f.id_obra = 7; }, 2, 170},
        {"otro periodo", [](FiltroNominaProcesada& f) { f.hasta = QDate(2024, 1, 14); }, 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case starts from a new filter, so the changes do not add up.
        FiltroNominaProcesada f = filtro();
        k.cambio(f);
        Hoja h;
        EXPECT_EQ(hacer(h, f).trabajadores, k.trabajadores);
        const int general = fila_con(h, 4, QStringLiteral("Total General Asignación"));
        ASSERT_GT(general, 0);
        EXPECT_DOUBLE_EQ(h.numero(6, general), k.asignaciones);
        EXPECT_EQ(h.texto(1, general), QStringLiteral("Total Trabajadores (%1)").arg(k.trabajadores));
        // With no line: one set of worker totals at 0, no worker block.
        if (k.trabajadores == 0) {
            EXPECT_EQ(fila_con(h, 1, QStringLiteral("Nombre:")), 0);
            EXPECT_EQ(contar_en(h, 4, QStringLiteral("Total a Pagar")), 1);
        }
    }

    // Special concepts: grey, outside the pay, summed apart.
    FiltroNominaProcesada f = filtro();
    // Worker 1 is the one with an E01 line. With him alone in the filter the last line is his, and
    // his note becomes the run's observation.
    f.aportes = true;
    f.id_trabajador = 1;
    Hoja h;
    const HojaVertical r = hacer(h, f);
    EXPECT_EQ(r.observacion_nomina, QStringLiteral("Nota de la nómina"));
    const int especial = fila_con(h, 3, QStringLiteral("CONCEPTO E01"));
    ASSERT_GT(especial, 0);
    EXPECT_EQ(h.ver(3, especial).letra, color_texto_gris());
    const int aportes = fila_con(h, 4, QStringLiteral("Total Aportes"));
    ASSERT_GT(aportes, 0);
    EXPECT_DOUBLE_EQ(h.numero(6, aportes), 25);
    // The row above is the total to pay, still 590: the 25 gets its own total below it.
    EXPECT_DOUBLE_EQ(h.numero(6, aportes - 1), 590);
    const int general = fila_con(h, 4, QStringLiteral("Total General Aportes"));
    ASSERT_GT(general, 0);
    EXPECT_DOUBLE_EQ(h.numero(6, general), 25);
}

TEST_P(HojaVerticalProcesada, OrdenDeLosTrabajadores)
{
    struct Caso {
        int orden;
        std::vector<QString> nombres;
    };
    // Order 0 writes and sorts surname first, order 1 first name first. Order 3 keeps the latter
    // form but starts with worker 3, whose cédula preparar() sets to 500. The two Anas look alike
    // here, so their mutual order is not tested.
    const Caso casos[] = {
        {0, {QStringLiteral("PEREZ ANA"), QStringLiteral("PEREZ ANA"), QStringLiteral("ZAPATA Nombre3")}},
        {1, {QStringLiteral("ANA PEREZ"), QStringLiteral("ANA PEREZ"), QStringLiteral("Nombre3 ZAPATA")}},
        {3, {QStringLiteral("Nombre3 ZAPATA"), QStringLiteral("ANA PEREZ"), QStringLiteral("ANA PEREZ")}},
    };
    for (const Caso& k : casos) {
        FiltroNominaProcesada f = filtro();
        f.orden = k.orden;
        Hoja h;
        hacer(h, f);
        std::vector<QString> nombres;
        // Each block has one "Nombre:" label with the name beside it, so the list keeps one entry
        // per block, equal names included.
        for (int fila = 1; fila <= h.filas(); ++fila)
            if (h.texto(1, fila) == QStringLiteral("Nombre:"))
                nombres.push_back(h.texto(2, fila));
        EXPECT_EQ(nombres, k.nombres) << k.orden;
    }
}

TAZVEL_AMBOS_TIPOS(HojaVerticalProcesada);

// A plain TEST: these functions work on values and a sheet in memory and need no database.
TEST(NotaNominaProcesada, UnidadYNota)
{
    EXPECT_EQ(monto_unitario(100.0_d, -2.0_d), -50.0_d);
    // A quantity of 0 gives back the amount instead of dividing by it. Otherwise the sign follows
    // the division: 100 / -2 = -50, and 90 / 4 = 22.5.
    EXPECT_EQ(monto_unitario(100.0_d, 0.0_d), 100.0_d);
    EXPECT_EQ(monto_unitario(90.0_d, 4.0_d), 22.5_d);

    Hoja h;
    preparar_hoja(h, 5, 8);
    agregar_nota_nomina(h, QStringLiteral("Pagar el lunes"));
    EXPECT_EQ(h.filas(), 8);
    EXPECT_EQ(h.texto(1, 6), QStringLiteral("NOTA: Pagar el lunes"));
    EXPECT_TRUE(h.ver(1, 6).negrita);
    ASSERT_TRUE(h.union_en(3, 7));
    EXPECT_EQ(h.union_en(3, 7)->columnas, 3);
}

}  // namespace
