// The trust summary: "Resumido" (each deposit under its month with the
// base that valued it, the process chosen, who gets a row), "Detallado" (a block per
// worker, every month), the aliquots (rate table, company bonus days, the
// added day, years of service), the orders, who is never listed, the range
// refused, a month without rates refused, and the fixed number of
// statements.
#include <gtest/gtest.h>

#include "bd/conexion.h"
#include "engine/apoyo_tasas.h"
#include "benefits/resumen_fideicomiso.h"
#include "common/sesion.h"
#include "engine/apoyo_motor.h"
#include "hoja/filas_reporte.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "support/resultados.h"

// Named: the room's tests are built together.
namespace prueba_resumen_fideicomiso {

constexpr int proceso_sueldo = 21;
constexpr int proceso_otro = 22;
constexpr int sueldo = 2101;
constexpr int bono = 2102;
constexpr int otro = 2201;

class ResumenFideicomisoPrueba : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (40,'Empleado',0)");
        sql("update empresa set emp_bono_vac_ley=15");
        proceso(proceso_sueldo);
        proceso(proceso_otro);
        concepto(proceso_sueldo, "SUELDO", sueldo, sueldo_integral);
        concepto(proceso_sueldo, "BONO", bono, sueldo_integral | prestaciones);
        concepto(proceso_otro, "OTRO", otro, sueldo_integral);
        // 2025 with no share and no vacation-bonus days, but March: share
        // 0.25.
        anios_de_tasa(c(), 2025, 2025);
        sql("update trab_tasa_interes set tasa_porc=12,tasa_utilidad=0.25 where tasa_periodo=2025 and tasa_mes=3");
    }

    struct Empleado {
        int id;
        const char* nombre;
        const char* apellido;
        QDate ingreso;
        const char* condicion = "Activo";
        int directivo = 0;
    };
    void empleado(const Empleado& e)
    {
        sql("insert into trabajador (id_trabajador, cedula, venezolano, nombre, apellido, fecha_ing, cond_laboral, "
            "tipotrabajador, directivo, vendedor, instalador, cobrador, zurdo) values (?,?,'V',?,?,?,?,40,?,0,0,0,0)",
            {e.id, QString::number(1000 + e.id), QString::fromLatin1(e.nombre), QString::fromLatin1(e.apellido),
             e.ingreso, QString::fromLatin1(e.condicion), e.directivo});
    }

    void libro(int id, int mes, const char* dias, const char* garantia, const char* manual = "-1")
    {
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
            "ti_prestacionesm) values (?,?,2025,?,?,?)",
            {id, mes, *Decimal::de_sql(QString::fromLatin1(dias)), *Decimal::de_sql(QString::fromLatin1(garantia)),
             *Decimal::de_sql(QString::fromLatin1(manual))});
    }

    void linea(int id, int proceso, int concepto, int mes, const char* monto)
    {
        const QDate d(2025, mes, 1);
        linea_nomina(id, proceso, concepto, d, d.addMonths(1).addDays(-1), mes, 2025, monto);
    }

    // Ana: hired in November 2020, credited in January and March 2025 (not
    // in February), agreement interest 0.05 from 2024. Luis: hired in
    // February 2025, nothing credited. Three who are never listed.
    void personal()
    {
        empleado({1, "ANA", "ZAMORA", QDate(2020, 11, 15)});
        empleado({2, "LUIS", "ALVAREZ", QDate(2025, 2, 10)});
        empleado({3, "JUAN", "BRAVO", QDate(2019, 1, 1), "Liquidado"});
        empleado({4, "PEDRO", "CASAS", QDate(2019, 1, 1), "Activo", 1});
        empleado({5, "RAUL", "DIAZ", QDate(2025, 4, 1)});
        for (int id : {3, 4, 5})
            libro(id, 3, "15", "999");
        libro(1, 1, "15", "1500");
        libro(1, 2, "0", "0");
        libro(1, 3, "15", "1600");
        for (int mes : {1, 3}) {
            linea(1, proceso_sueldo, sueldo, mes, "2700");
            linea(1, proceso_sueldo, bono, mes, "300");
        }
        linea(1, proceso_sueldo, sueldo, 2, "5000");
        linea(1, proceso_otro, otro, 1, "600");
        linea(2, proceso_sueldo, sueldo, 1, "3600");
        sql("insert into trab_convenio (con_trab, con_fecha, con_int) values (1,?,0.05)", {QDate(2024, 1, 1)});
    }

    static FiltroResumenFideicomiso filtro(bool detallado, int proceso = proceso_sueldo)
    {
        FiltroResumenFideicomiso f;
        f.desde = QDate(2025, 1, 1);
        f.hasta = QDate(2025, 3, 1);
        f.id_proceso = proceso;
        f.detallado = detallado;
        return f;
    }

    void construir(const FiltroResumenFideicomiso& f)
    {
        const auto r = resumen_fideicomiso(c(), sesion().empresa, f, hoja_, Qt::white);
        ASSERT_TRUE(r) << mensaje_de(r);
    }

    std::vector<double> cifras(int fila) const
    {
        std::vector<double> r;
        for (int c = 6; c <= columnas_resumen_fideicomiso; ++c)
            r.push_back(hoja_.numero(c, fila));
        return r;
    }

    static void parecidas(const std::vector<double>& a, const std::vector<double>& b)
    {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(a[i], b[i], 0.0000005) << "columna " << i + 6;
    }

    Hoja hoja_;
};
TAZVEL_AMBOS_TIPOS(ResumenFideicomisoPrueba);

// "Resumido" lists each deposit under its own month, at that month's
// payroll (the process chosen) and rates, with the integral daily salary
// that valued it as the ledger holds it: Ana's January and March (not
// February, which credited nothing), and Luis's March, valued where the
// summary finds no payroll of his (a fixed salary from his history).
TEST_P(ResumenFideicomisoPrueba, ResumidoCadaDepositoEnSuMes)
{
    personal();
    libro(2, 3, "15", "1800");
    construir(filtro(false));
    EXPECT_EQ(hoja_.texto(1, 4), "Fideicomiso desde 01/01/2025 Al 01/03/2025");
    EXPECT_EQ(hoja_.texto(9, 7), "Vacacion");
    EXPECT_EQ(hoja_.ver(13, 6).fondo, color_luz_3d());
    // By surname: Luis Alvarez, then Ana Zamora. w = 100; bonus aliquot
    // 100 × (15 + 1 + 4) / 360; profit sharing 100 × (share + 0.05); the
    // base, 1.500,00 and 1.600,00 over 15 days.
    ASSERT_EQ(hoja_.filas(), 11);
    const struct {
        const char* cedula;
        const char* nombre;
        const char* periodo;
        std::vector<double> cifras;
    } filas[] = {
        {"1002", "LUIS ALVAREZ", "03/2025", {0, 0, 0, 0, 0, 120, 15, 1800}},
        {"1001", "ANA ZAMORA", "01/2025", {2700, 300, 100, 5.555556, 5, 100, 15, 1500}},
        {"1001", "ANA ZAMORA", "03/2025", {2700, 300, 100, 5.555556, 30, 106.666667, 15, 1600}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hoja_.texto(1, 8 + i), filas[i].cedula);
        EXPECT_EQ(hoja_.texto(2, 8 + i), filas[i].nombre);
        EXPECT_EQ(hoja_.texto(5, 8 + i), filas[i].periodo);
        parecidas(cifras(8 + i), filas[i].cifras);
    }
    EXPECT_EQ(hoja_.texto(5, 11), "Totales:");
    EXPECT_TRUE(hoja_.ver(5, 11).negrita);
    for (int c = 6; c <= 13; ++c)
        EXPECT_EQ(hoja_.ver(c, 11).formula(), formula_suma(c, 8, 10)) << c;

    // Every process: January also counts process 22's 600. The added day
    // at 0 (setting "prBono") takes one day off the bonus aliquot; the base
    // stays what valued the deposit.
    FiltroResumenFideicomiso f = filtro(false, 0);
    f.dia_primer_anio = 0;
    construir(f);
    parecidas(cifras(9), {3300, 300, 120, 6.333333, 6, 100, 15, 1500});

    // The manual benefit amount adds to the earned salary of its month.
    sql("update trab_intereses set ti_prestacionesm=60 where ti_id_trabajador=1 and ti_periodo=3");
    construir(filtro(false));
    EXPECT_NEAR(hoja_.numero(6, 10), 2760, 0.0000005);
}

TEST_P(ResumenFideicomisoPrueba, DetalladoUnaFilaPorMes)
{
    personal();
    sql("update trab_intereses set ti_prestacionesm=60 where ti_id_trabajador=1 and ti_periodo=3");
    construir(filtro(true));
    // By surname: Luis Alvarez, then Ana Zamora; each a title row, three
    // months and the totals from the title row.
    ASSERT_EQ(hoja_.filas(), 7 + 2 * 5);
    EXPECT_EQ(hoja_.texto(1, 8), "V 1002 LUIS ALVAREZ Fecha Ingreso 10/02/2025");
    EXPECT_TRUE(hoja_.ver(1, 8).negrita);
    EXPECT_EQ(hoja_.texto(1, 13), "V 1001 ANA ZAMORA Fecha Ingreso 15/11/2020");
    // Luis: January comes before his hire date (0 years); nothing credited.
    EXPECT_EQ(hoja_.texto(5, 9), "01/2025");
    EXPECT_TRUE(hoja_.texto(1, 9).isEmpty());
    parecidas(cifras(9), {3600, 0, 120, 5.333333, 0, 125.333333, 0, 0});
    parecidas(cifras(10), {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(hoja_.texto(5, 12), "Totales:");
    EXPECT_EQ(hoja_.ver(13, 12).formula(), formula_suma(13, 8, 11));
    // Ana: every process, every month (February with 0 days), no manual
    // amount; the agreement alone in the months of share 0. A deposit's
    // base is what valued it (its guarantee over its days).
    parecidas(cifras(14), {3300, 300, 120, 6.666667, 6, 100, 15, 1500});
    parecidas(cifras(15), {5000, 0, 166.666667, 9.259259, 8.333333, 184.259259, 0, 0});
    parecidas(cifras(16), {2700, 300, 100, 5.555556, 30, 106.666667, 15, 1600});
    EXPECT_EQ(hoja_.ver(6, 17).formula(), formula_suma(6, 13, 16));
}

TEST_P(ResumenFideicomisoPrueba, OrdenesYRangoRechazado)
{
    empleado({1, "ANA", "ZAMORA", QDate(2020, 1, 1)});
    empleado({2, "BETO", "MENDEZ", QDate(2021, 1, 1)});
    empleado({3, "CARLA", "ARIAS", QDate(2019, 1, 1)});
    struct Caso {
        OrdenResumenFideicomiso orden;
        std::vector<const char*> nombres;
    } casos[] = {
        {OrdenResumenFideicomiso::Apellido, {"CARLA", "BETO", "ANA"}},
        {OrdenResumenFideicomiso::Nombre, {"CARLA", "BETO", "ANA"}},
        {OrdenResumenFideicomiso::FechaIngreso, {"CARLA", "ANA", "BETO"}},
        {OrdenResumenFideicomiso::FechaEgreso, {"ANA", "BETO", "CARLA"}},
    };
    for (const Caso& k : casos) {
        FiltroResumenFideicomiso f = filtro(true);
        f.hasta = f.desde;
        f.orden = k.orden;
        construir(f);
        ASSERT_EQ(hoja_.filas(), 7 + 3 * 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(hoja_.texto(1, 8 + 3 * i).contains(QLatin1String(k.nombres[i])))
                << static_cast<int>(k.orden) << " " << i;
    }
    // A first month after the last one: refused, the sheet as it was.
    FiltroResumenFideicomiso f = filtro(false);
    std::swap(f.desde, f.hasta);
    const auto r = resumen_fideicomiso(c(), sesion().empresa, f, hoja_, Qt::white);
    EXPECT_EQ(rechazo_de(r), "La fecha de inicio no puede ser mayor a la fecha final");
    EXPECT_EQ(hoja_.filas(), 16);
}

// A month the rate table lacks whose factor a row would take is refused,
// no row written: the last month in "Resumido", every month in
// "Detallado".
TEST_P(ResumenFideicomisoPrueba, UnMesSinTasaNoSeResume)
{
    personal();
    sql("delete from trab_tasa_interes where tasa_mes=2");
    construir(filtro(false));
    const QString falta = QStringLiteral(
        "La tabla de Tasa de Interés no tiene el mes %1, que necesita el resumen de "
        "fideicomiso");
    EXPECT_TRUE(rechazo_de(resumen_fideicomiso(c(), sesion().empresa, filtro(true), hoja_, Qt::white))
                    .startsWith(falta.arg(QStringLiteral("02/2025"))));
    EXPECT_EQ(hoja_.filas(), 7);
    sql("delete from trab_tasa_interes where tasa_mes=3");
    EXPECT_TRUE(rechazo_de(resumen_fideicomiso(c(), sesion().empresa, filtro(false), hoja_, Qt::white))
                    .startsWith(falta.arg(QStringLiteral("03/2025"))));
    EXPECT_EQ(hoja_.filas(), 7);
}

// With nothing to show the summary says so in words and draws no totals
// row over nothing: "Resumido" over months whose ledger holds no guarantee
// (an opening balance the month before), "Detallado" without workers.
TEST_P(ResumenFideicomisoPrueba, SinFilasLoDice)
{
    personal();
    libro(1, 10, "0", "9000");
    FiltroResumenFideicomiso f = filtro(false);
    f.desde = QDate(2025, 11, 1);
    f.hasta = QDate(2025, 12, 1);
    EXPECT_EQ(rechazo_de(resumen_fideicomiso(c(), sesion().empresa, f, hoja_, Qt::white)),
              "No hay trabajadores con garantía de prestaciones guardada en 11/2025 a 12/2025 con los filtros "
              "elegidos: el resumen de fideicomiso suma los meses guardados del libro de prestaciones. Calcule y "
              "guarde esos meses en Reportes → Prestaciones → Fideicomiso (o Garantía Literales A y B) y vuelva a "
              "ver el resumen.");
    EXPECT_EQ(hoja_.filas(), 7);
    f = filtro(true);
    f.id_nomina = 99;
    EXPECT_EQ(rechazo_de(resumen_fideicomiso(c(), sesion().empresa, f, hoja_, Qt::white)),
              "No hay trabajadores que resumir: ninguno activo, de vacaciones o de reposo (no directivo) ingresó "
              "hasta el 31/03/2025 con los filtros elegidos.");
    EXPECT_EQ(hoja_.filas(), 7);
}

// A profit-sharing factor of 0 while the company grants profit-sharing days
// refuses the months whose rows would take it; where the company grants
// none the aliquot's heading says why it may be 0,00.
TEST_P(ResumenFideicomisoPrueba, FactorCeroSoloSiLaEmpresaConcedeDias)
{
    personal();
    construir(filtro(true));
    EXPECT_TRUE(hoja_.ver(10, 6).nota().startsWith("La empresa no concede días de utilidades"));
    sql("update empresa set emp_utilidad=30");
    sql("delete from trab_convenio");
    EXPECT_TRUE(rechazo_de(resumen_fideicomiso(c(), sesion().empresa, filtro(true), hoja_, Qt::white))
                    .startsWith("El factor de utilidad de 01/2025 y 02/2025, que necesita el resumen de fideicomiso, "
                                "es 0"));
    EXPECT_EQ(hoja_.filas(), 7);
    // "Resumido": the months of its deposits alone (not February).
    EXPECT_TRUE(rechazo_de(resumen_fideicomiso(c(), sesion().empresa, filtro(false), hoja_, Qt::white))
                    .startsWith("El factor de utilidad de 01/2025, que necesita el resumen de fideicomiso, es 0"));
    sql("update trab_tasa_interes set tasa_utilidad=0.08333 where tasa_periodo=2025 and tasa_mes=1");
    construir(filtro(false));
    EXPECT_TRUE(hoja_.ver(10, 6).nota().isEmpty());
}

TEST_P(ResumenFideicomisoPrueba, SentenciasFijasPorTrabajadores)
{
    auto sentencias = [this](int trabajadores, bool detallado) {
        sql("delete from trab_nomina");
        sql("delete from trab_intereses");
        sql("delete from trabajador");
        for (int i = 1; i <= trabajadores; ++i) {
            empleado({i, "ANA", "APELLIDO", QDate(2020, 1, 1)});
            libro(i, 2, "15", "100");
            linea(i, proceso_sueldo, sueldo, 2, "3000");
        }
        const qint64 antes = c().sentencias();
        Hoja h;
        FiltroResumenFideicomiso f = filtro(detallado);
        EXPECT_TRUE(resumen_fideicomiso(c(), sesion().empresa, f, h, Qt::white));
        return c().sentencias() - antes;
    };
    for (bool detallado : {false, true})
        EXPECT_EQ(sentencias(2, detallado), sentencias(50, detallado)) << detallado;
}

}  // namespace prueba_resumen_fideicomiso
