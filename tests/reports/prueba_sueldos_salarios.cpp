// The salaries listing on both kinds: a column per salary-flagged datum,
// the row and column sums as formulas, the filters (liquidated workers,
// the name bound as a value) and the totals row without workers.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/sueldos_salarios.h"

// Gives salaries and additional data to the fixture's workers and checks the listing built from
// them. ver() draws it on the shared sheet h and returns the rows from 7, the headings; the
// formulas and the hidden row of codes are read from h afterwards. The filter carries its own
// date, so the title does not depend on the day the tests run.
class SueldosSalarios : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        // A liquidated worker whose surname has an apostrophe, to search by later.
        persona(7, "Ana", "D'Ambrosio", 2, 3, "");
        sql("update trabajador set cond_laboral='Liquidado' where id_trabajador=7");
        sql("update trabajador set sueldo=? where id_trabajador=3", {1000_d});
        sql("update trabajador set sueldo=? where id_trabajador=5", {900_d});
        sql("update trabajador set sueldo=? where id_trabajador=6", {700.5_d});
        dato(3, "BONO", "Bono Alimentación", 1, "100");
        dato(6, "BONO", "Bono Alimentación", 1, "50.25");
        // Not flagged as salary, so its 42 must appear neither as a column nor in María's sum.
        dato(3, "TALLA", "Talla", 0, "42");
    }
    void dato(int trabajador, const char* id, const char* descripcion, int sueldo, const char* valor)
    {
        // The flag is written with the dialect's own value for true, as the two kinds of database
        // may not store it alike.
        sql(QStringLiteral("insert into trab_datos_adicionales (id_trabajador, id_adicional, descripcion, tipo, "
                           "valor_1, valor_3, sueldo) values (?,?,?,1,?,0,?)"),
            {trabajador, QString::fromLatin1(id), QString::fromUtf8(descripcion),
             *Decimal::de_sql(QString::fromLatin1(valor)), sueldo ? c().dialecto().valor_verdadero : 0});
    }
    static FiltroSueldos empleados()
    {
        FiltroSueldos f;
        f.tipo_trabajador = 1;
        f.hoy = QDate(2024, 11, 7);
        return f;
    }
    QStringList ver(const FiltroSueldos& f)
    {
        const auto r = sueldos_salarios(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 7);
    }
    QString formula(int col, int fila) const { return h.ver(col, fila).formula(); }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(SueldosSalarios);

TEST_P(SueldosSalarios, ColumnasDeDatosYSumas)
{
    // Rosa has no bonus and shows 0.00. The last total agrees both ways: 2600.50 + 150.25 and 1100
    // + 900 + 750.75 are 2750.75.
    EXPECT_EQ(ver(empleados()), QStringList({
                                    "ID|Trabajador|Sueldo|Bono Alimentación|Total ",
                                    "3|Rojas María|1000.00|100.00|1100.00",
                                    "5|Toro Rosa|900.00|0.00|900.00",
                                    "6|Vera Luis|700.50|50.25|750.75",
                                    "Total trabajadores (3)||2600.50|150.25|2750.75",
                                }));
    EXPECT_EQ(h.texto(1, 4), "Sueldos y Salarios al 07/11/2024");
    EXPECT_EQ(h.texto(4, 6), "BONO");
    EXPECT_FALSE(h.fila_visible(6));
    // The row's sum runs from the salary to the last datum's column, so it grows and shrinks with
    // the number of data.
    EXPECT_EQ(formula(5, 8), "SUM(C8:D8)");
    EXPECT_EQ(formula(3, 11), "SUM(C8:C10)");
    EXPECT_EQ(formula(4, 11), "SUM(D8:D10)");
    EXPECT_EQ(formula(5, 11), "SUM(E8:E10)");
    EXPECT_TRUE(h.ver(5, 11).negrita);
    EXPECT_TRUE(h.ver(1, 11).bloqueada);

    // Without salary-flagged data: back to three columns and "Total ".
    sql("update trab_datos_adicionales set sueldo=0");
    EXPECT_EQ(ver(empleados()).mid(0, 2),
              QStringList({"ID|Trabajador|Sueldo|Total ", "3|Rojas María|1000.00|1000.00"}));
    EXPECT_EQ(formula(4, 8), "SUM(C8:C8)");
    // The same sheet had five columns before; the one left over must be gone, not just empty.
    EXPECT_EQ(h.columnas(), 4);
}

TEST_P(SueldosSalarios, FiltrosYSinTrabajadores)
{
    FiltroSueldos f;
    f.hoy = QDate(2024, 11, 7);
    // Matches in the middle of "Silva". The bonus column stays although Pedro has none, so the
    // columns do not depend on who is listed.
    f.buscar = QStringLiteral("ilv");
    EXPECT_EQ(ver(f).mid(1, 1), QStringList({"4|Silva Pedro|0.00|0.00|0.00"}));
    EXPECT_EQ(h.filas(), 9);
    f.buscar = QStringLiteral("D'Am");
    // The only match is liquidated and stays out by default, which leaves the headings and the
    // totals.
    EXPECT_EQ(ver(f),
              QStringList({"ID|Trabajador|Sueldo|Bono Alimentación|Total ", "Total trabajadores (0)||0.00|0.00|0.00"}));
    // With no workers the totals sit on row 8 itself, so there are no rows above to sum and the
    // cell holds a plain 0.
    EXPECT_TRUE(formula(3, 8).isEmpty());
    f.liquidados = true;
    EXPECT_EQ(ver(f).mid(1, 1), QStringList({"7|D'Ambrosio Ana|0.00|0.00|0.00"}));
}
