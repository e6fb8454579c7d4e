// The worker listing and the general listing on the reports' fixture, on
// both kinds: groups and their rows, the columns that hide, the title, ages,
// the hires, salary changes and leavers of a period.
#include <QColor>
#include <QRegularExpression>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/apoyo_reportes.h"
#include "reports/listado_general.h"
#include "reports/listado_trabajadores.h"

// Runs two personnel reports over the same altered workers and compares the sheets they build.
// listado drives the worker listing and returns rows from 7 on, below its six heading rows;
// general drives the general listing and returns them from 6 on. Both write to the shared sheet h,
// so checks on widths, frozen rows or single cells must follow the call they refer to. activos and
// febrero give base filters, which the tests then narrow, and cambio adds salary history for the
// variations.
class ListadosPersonal : public PruebaReportes {
protected:
    // Positions 901 "Analista" (María, Rosa) and 902 "Operador" (Pedro);
    // María a woman born 30/06/1985 with cédula 14111222, Pedro a man, Rosa
    // on vacation without sex, Luis retired on 15/02/2024.
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("insert into trab_cargos (id_cargo, descripcion) values (901,'Analista'),(902,'Operador')");
        // The cédula is stored without dots. The worker listing prints it as 14.111.222, the
        // general listing as 14111222.
        sql("update trabajador set tipocargo=901, sexo='F', fecha_nac=?, cedula='14111222', sueldo=2400, "
            "nro_cb='0102-55', direccion='Av. Sucre' where id_trabajador=3",
            {QDate(1985, 6, 30)});
        sql("update trabajador set tipocargo=902, sexo='M', sueldo=1200 where id_trabajador=4");
        sql("update trabajador set tipocargo=901, cond_laboral='Vacaciones', sueldo=900 where id_trabajador=5");
        sql("update trabajador set cond_laboral='Retirado', fecha_egr=? where id_trabajador=6", {QDate(2024, 2, 15)});
    }
    QStringList listado(const FiltroListadoTrabajadores& f)
    {
        const auto r = listado_trabajadores(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 7);
    }
    // hoy is fixed so that ages do not depend on the day the tests run. On 30/06/2025 María, born
    // 30/06/1985, turns exactly 40.
    FiltroListadoTrabajadores activos() const
    {
        FiltroListadoTrabajadores f;
        f.condicion = QStringLiteral("Activo");
        f.hoy = QDate(2025, 6, 30);
        return f;
    }
    QStringList general(const FiltroGeneral& f)
    {
        const auto r = listado_general(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 6);
    }
    // The number in listado picks the report. opcion only has to be something other than the
    // "(Seleccione)" that goes with the refusal tested below.
    static FiltroGeneral febrero(int listado)
    {
        FiltroGeneral f;
        f.listado = listado;
        f.opcion = QStringLiteral("X");
        f.desde = desde();
        f.hasta = hasta();
        return f;
    }
    // The previous salary comes before the current one here, while the sheet prints the current
    // one first. An empty var marks a change of the salary itself; a code such as "BONO1" marks
    // one of that bonus.
    void cambio(int trabajador, const QDate& fecha, int anterior, int actual, const char* var = "")
    {
        sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_sdo_act, ths_var) values (?,?,?,?,?)",
            {trabajador, fecha, anterior, actual, QString::fromLatin1(var)});
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(ListadosPersonal);

TEST_P(ListadosPersonal, TrabajadoresActivosPorTipo)
{
    // Pedro on vacation too: his type keeps its block.
    sql("update trabajador set cond_laboral='Vacaciones' where id_trabajador=4");
    // The "Activo" condition also lets in workers on vacation, so Pedro and Rosa stay and only the
    // retired Luis is left out.
    const QStringList filas = listado(activos());
    const QString encabezados =
        "Cédula|Nombre|Fecha Ingreso|Fecha Egreso|Status|Sueldo|Cargo|Cuenta Principal|"
        "Cuenta Fideicomiso|Fecha Nacto.|Edad|Dirección";
    // Each group carries its title, its own column headings and its count. A missing birth date
    // prints "No tiene" with age 0.00.
    EXPECT_EQ(filas, QStringList({
                         "Empleados|||||||||||",
                         encabezados,
                         "14.111.222|Rojas María|06/01/2020||Activo|2400.00|Analista|0102-55||30/06/1985|40.00|"
                         "Av. Sucre",
                         "5.007|Toro Rosa|06/01/2020||Vacaciones|900.00|Analista|||No tiene|0.00|",
                         "||||Total Trabajadores:||2.00|||||",
                         "Obreros|||||||||||",
                         encabezados,
                         "4.007|Silva Pedro|06/01/2020||Vacaciones|1200.00|Operador|||No tiene|0.00|",
                         "||||Total Trabajadores:||1.00|||||",
                     }));
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE TRABAJADORES ");
    EXPECT_EQ(h.columnas(), 12);
    // Hidden means width 0, not absent: column 12 still holds María's "Av. Sucre" and the sheet
    // keeps its 12 columns. Column 4, the leaving date, hides under the "Activo" condition.
    EXPECT_EQ(h.ancho_columna(4), 0);
    EXPECT_EQ(h.ancho_columna(12), 0);
    EXPECT_GT(h.ancho_columna(7), 0);
    // Row 11 is the total of the first block (7 + 4) and row 12 the title "Obreros" of the next.
    EXPECT_TRUE(h.ver(7, 11).negrita);
    EXPECT_TRUE(h.ver(5, 12).bloqueada);
    // The company has no logo: column 9 of the heading stays empty.
    EXPECT_TRUE(h.ver(9, 1).imagen().isNull());
}

TEST_P(ListadosPersonal, ColumnasSegunFiltros)
{
    // With no condition the leaving date shows, and grouping by position hides the "Cargo" column,
    // whose text is already the group title.
    FiltroListadoTrabajadores f;
    f.hoy = QDate(2025, 6, 29);
    f.agrupar = agrupar_cargo;
    f.orden = ordenar_nombre;
    f.direccion = true;
    const QStringList filas = listado(f);
    EXPECT_GT(h.ancho_columna(4), 0);
    EXPECT_EQ(h.ancho_columna(7), 0);
    EXPECT_GT(h.ancho_columna(12), 0);
    // María is 39 the day before her birthday; Luis (no position) has no group.
    EXPECT_EQ(filas[2].section('|', 1, 1), "María Rojas");
    EXPECT_EQ(filas[2].section('|', 10, 10), "39.00");
    EXPECT_EQ(filas[0], "Analista|||||||||||");
    EXPECT_FALSE(filas.join('\n').contains("Vera"));
}

TEST_P(ListadosPersonal, SinSexoYSinCedula)
{
    // A Null cédula must give an empty first cell and keep the worker in the list, as the row for
    // Pedro shows.
    sql("update trabajador set cedula=null where id_trabajador=4");
    FiltroListadoTrabajadores f = activos();
    f.agrupar = agrupar_sexo;
    const QStringList filas = listado(f);
    // Rosa without sex: a group with an empty title, first.
    EXPECT_EQ(filas[0], "|||||||||||");
    EXPECT_EQ(filas[2].section('|', 1, 1), "Toro Rosa");
    EXPECT_TRUE(filas.contains("|Silva Pedro|06/01/2020||Activo|1200.00|Operador|||No tiene|0.00|"));
    // Three groups of one worker each: no sex, F and M.
    EXPECT_EQ(filas.filter("Total Trabajadores:").size(), 3);
}

TEST_P(ListadosPersonal, TituloYFiltrosDeLugar)
{
    sql("insert into clasificacion (cla_id, cla_des, cla_cod) values (906,'Libertador',6),(907,'Catedral',7)");
    sql("update trabajador set id_mun=906, id_par=907 where id_trabajador in (3,4)");
    // The filter carries each place twice: the ids choose the rows, the names only build the
    // title. Pedro shares the municipality and parish, so those two alone would not leave María by
    // herself.
    FiltroListadoTrabajadores f = activos();
    f.id_tipo = 1;
    f.id_sucursal = 4;
    f.sucursal = QStringLiteral("Centro");
    f.id_municipio = 906;
    f.municipio = QStringLiteral("Libertador");
    f.id_parroquia = 907;
    f.parroquia = QStringLiteral("Catedral");
    const QStringList filas = listado(f);
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE TRABAJADORES Centro Municipio Libertador / Parroquia Catedral");
    // Group title, column headings, María and the count.
    EXPECT_EQ(filas.size(), 4);
    EXPECT_EQ(filas[2].section('|', 1, 1), "Rojas María");
    // Nobody: the heading alone.
    f.id_tipo = 2;
    // No group means no column headings and no zero count either, unlike the general listing,
    // which still prints "Total General 0".
    EXPECT_EQ(listado(f), QStringList());
    EXPECT_EQ(h.filas(), 6);
}

TEST_P(ListadosPersonal, GeneralSinOpcion)
{
    FiltroGeneral f = febrero(listado_ninguno);
    f.opcion = QStringLiteral("(Seleccione)");
    // Called directly because general() would record the expected refusal as a test failure.
    const auto r = listado_general(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "Debe seleccionar una de las opciones");
    // The heading is already written when the option is refused, so five rows remain with the
    // title.
    EXPECT_EQ(h.texto(1, 4), "Listado de (Seleccione)");
    EXPECT_EQ(h.filas(), 5);
}

TEST_P(ListadosPersonal, EgresosEIngresos)
{
    // Rosa left on the period's last day, without salary.
    sql("update trabajador set fecha_egr=?, sueldo=null where id_trabajador=5", {hasta()});
    sql("update trabajador set sueldo=1500 where id_trabajador=6");
    // Sorted by name and not by leaving date: Toro left after Vera but comes first.
    EXPECT_EQ(general(febrero(listado_egresos)), QStringList({
                                                     "Nombre|Cédula|Fecha Ing|Fecha Egr|Sueldo|",
                                                     "Toro Rosa|5007|06/01/2020|29/02/2024||",
                                                     "Vera Luis|6007|06/01/2020|15/02/2024|1500.00|",
                                                     "Total General 2|||||",
                                                     "|||||",
                                                 }));
    // This listing has no sixth heading, so that column closes. The next call must open it again
    // on the same sheet.
    EXPECT_EQ(h.ancho_columna(6), 0);
    EXPECT_GT(h.ancho_columna(5), 0);
    // One heading row serves the whole list and is frozen with the five above it. Grouped listings
    // repeat it inside each group and freeze only five.
    EXPECT_EQ(h.filas_congeladas(), 6);

    EXPECT_EQ(general(febrero(listado_ingresos)), QStringList({
                                                      "Nombre|Cédula|Fecha Ing|Fecha Nac|Sueldo Actual|Sueldo Anterior",
                                                      "Total General 0|||||",
                                                      "|||||",
                                                  }));
    EXPECT_GT(h.ancho_columna(5), 0);
    EXPECT_GT(h.ancho_columna(6), 0);
    // Hired on the first day: listed, the salary columns hide.
    FiltroGeneral enero = febrero(listado_ingresos);
    // A range of one day, both bounds inclusive. The four workers were hired on it, including
    // Luis, who has since retired.
    enero.desde = QDate(2020, 1, 6);
    enero.hasta = QDate(2020, 1, 6);
    // The heading row, four workers, the total and an empty row: 1 + 4 + 2 = 7.
    EXPECT_EQ(general(enero).size(), 1 + 4 + 2);
    EXPECT_EQ(h.ancho_columna(5), 0);
    EXPECT_EQ(h.ancho_columna(6), 0);
}

TEST_P(ListadosPersonal, VariacionesDeSueldo)
{
    // Two changes exactly on the first and last day of the period; both must be listed. Pedro's
    // bonus change and Rosa's of 1 March must not.
    cambio(3, desde(), 2000, 2200);
    cambio(3, hasta(), 2200, 2400);
    cambio(4, QDate(2024, 2, 10), 1000, 1200);
    cambio(4, QDate(2024, 2, 12), 50, 80, "BONO1");
    cambio(5, QDate(2024, 3, 1), 800, 900);
    const QStringList base = general(febrero(listado_variaciones));
    // Names ascend, but within a worker the latest change comes first: María's 29/02 stands above
    // her 01/02.
    EXPECT_EQ(base, QStringList({
                        "Nombre|Cédula|Fecha Ing|Fecha Var|Sueldo Act|Sueldo Ant",
                        "Rojas María|14111222|06/01/2020|29/02/2024|2400.00|2200.00",
                        "Rojas María|14111222|06/01/2020|01/02/2024|2200.00|2000.00",
                        "Silva Pedro|4007|06/01/2020|10/02/2024|1200.00|1000.00",
                        "Total General 3|||||",
                        "|||||",
                    }));
    FiltroGeneral f = febrero(listado_variaciones);
    // Naming a bonus replaces the salary changes with those of that code. Index 0 is the heading
    // row, so the change is at 1.
    f.bono = QStringLiteral("BONO1");
    EXPECT_EQ(general(f)[1], "Silva Pedro|4007|06/01/2020|12/02/2024|80.00|50.00");

    // By position, for María alone: Operador shows its heading and 0.
    f = febrero(listado_variaciones);
    f.agrupar = general_cargo;
    // The worker filter narrows the changes but not the groups, which is why Operador still
    // appears with a count of 0.
    f.id_trabajador = 3;
    const QStringList cargos = general(f);
    EXPECT_EQ(cargos[0], "Analista|||||");
    EXPECT_TRUE(cargos.contains("Total Analista 2|||||"));
    EXPECT_TRUE(cargos.contains("Total Operador 0|||||"));
    EXPECT_EQ(h.filas_congeladas(), 5);

    // By sex: Rosa's change (none in the period anyway) and sexless workers never group.
    cambio(5, QDate(2024, 2, 20), 900, 950);
    f.agrupar = general_sexo;
    // Back to 0, no worker filter; the value 3 set above would otherwise leave Pedro's change out
    // of "Total M 1".
    f.id_trabajador = 0;
    const QStringList sexos = general(f);
    // The pattern keeps just the total rows, so this also shows that a grouped listing adds no
    // "Total General".
    EXPECT_EQ(sexos.filter(QRegularExpression("^Total ")), QStringList({"Total F 2|||||", "Total M 1|||||"}));
}
