// Active and retired workers on both kinds: who is active at the end date
// or hired in the period, the leavers, the order, the integral salary of a
// month, the address column and the frozen rows.
#include <QColor>

#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/activos_egresados.h"
#include "reports/apoyo_reportes.h"

class ActivosEgresados : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("insert into trab_cargos (id_cargo, descripcion) values (71, 'Analista')");
        // María leaves on the period's last day; Luis was hired in it.
        sql("update trabajador set sueldo=?, direccion='Av. Bolívar', tipocargo=71 where id_trabajador=3", {1000_d});
        sql("update trabajador set fecha_egr=? where id_trabajador=3", {QDate(2024, 3, 31)});
        sql("update trabajador set sueldo=?, fecha_ing=? where id_trabajador=6", {800_d, QDate(2024, 3, 10)});
        sql("update trabajador set sueldo=? where id_trabajador in (4,5)", {500_d});
    }
    static FiltroActEgr marzo(CondicionActEgr c = CondicionActEgr::Todos)
    {
        FiltroActEgr f;
        f.desde = QDate(2024, 3, 1);
        f.hasta = QDate(2024, 3, 31);
        f.condicion = c;
        return f;
    }
    QStringList ver(const FiltroActEgr& f)
    {
        const auto r = reporte_activos_egresados(c(), contexto_de(sesion()), h, f, QColor(Qt::white));
        EXPECT_TRUE(r) << (r ? "" : r.error().mensaje().toStdString());
        return filas_hoja(h, 6);
    }
    Hoja h;
};
TAZVEL_AMBOS_TIPOS(ActivosEgresados);

TEST_P(ActivosEgresados, ActivosAntesQueEgresados)
{
    EXPECT_EQ(ver(marzo()), QStringList({
                                "Activos||||||",
                                "Trabajador|Cédula|Sueldo|Cargo|Fecha Ingreso|Fecha Egreso|Dirección",
                                "Silva Pedro|4007|500.00||06/01/2020||",
                                "Toro Rosa|5007|500.00||06/01/2020||",
                                "Vera Luis|6007|800.00||10/03/2024||",
                                "Total Trabajadores (3)||||||",
                                "Egresados||||||",
                                "Trabajador|Cédula|Sueldo|Cargo|Fecha Ingreso|Fecha Egreso|Dirección",
                                "Rojas María|3007|1000.00|Analista|06/01/2020|31/03/2024|Av. Bolívar",
                                "Total Trabajadores (1)||||||",
                            }));
    EXPECT_EQ(h.texto(1, 4), "Listado de Trabajadores ");
    EXPECT_EQ(h.filas_congeladas(), 5);
    EXPECT_EQ(h.ancho_columna(7), 0);
    EXPECT_TRUE(h.ver(1, h.filas()).bloqueada);

    // The start date does not touch the actives; ticked, the hires of the
    // period, leavers included; "Cedula" sorts by code.
    FiltroActEgr f = marzo(CondicionActEgr::Activos);
    f.desde = QDate(2024, 3, 20);
    f.orden = 2;
    EXPECT_EQ(ver(f).size(), 2 + 3 + 1);
    EXPECT_EQ(h.texto(1, 4), "Listado de Trabajadores Activos");
    EXPECT_EQ(h.filas_congeladas(), 7);
    EXPECT_EQ(h.texto(1, 8), "Silva Pedro");
    f.desde = QDate(2024, 3, 1);
    f.solo_periodo = true;
    f.direccion = true;
    EXPECT_EQ(ver(f).mid(2, 1), QStringList({"Vera Luis|6007|800.00||10/03/2024||"}));
    EXPECT_GT(h.ancho_columna(7), 0);
    // A list without workers writes nothing; none at all leaves the heading.
    f.desde = f.hasta = QDate(2019, 1, 1);
    f.condicion = CondicionActEgr::Todos;
    ver(f);
    EXPECT_EQ(h.filas(), 5);
}

TEST_P(ActivosEgresados, SueldoIntegralDelMes)
{
    proceso(30, true);
    concepto(2, "SINT", 940, sueldo_integral);
    concepto(30, "SESP", 941, sueldo_integral);
    linea_nomina(4, 2, 940, {2024, 3, 1}, {2024, 3, 31}, 3, 2024, "1500");
    linea_nomina(4, 30, 941, {2024, 2, 1}, {2024, 2, 29}, 2, 2024, "200");
    linea_nomina(5, 2, 940, {2024, 2, 1}, {2024, 2, 29}, 2, 2024, "900");  // another month
    FiltroActEgr f = marzo(CondicionActEgr::Activos);
    f.mes_integral = QDate(2024, 3, 1);
    const QStringList filas = ver(f);
    ASSERT_EQ(filas.size(), 6);
    EXPECT_EQ(filas[2], "Silva Pedro|4007|1700.00||06/01/2020||");
    EXPECT_EQ(filas[3], "Toro Rosa|5007|500.00||06/01/2020||");
}
