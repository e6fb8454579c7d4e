// The salary-base worker variables of a run by its mode, on both kinds:
// the salary window, the sums weighted by the month's profit-sharing
// figure, the vacation and profit-sharing integral salaries.
#include "apoyo_prenomina.h"
#include "bd/conexion.h"
#include "engine/prenomina.h"
#include "engine/variables_salario.h"

namespace {

using VS = VariablesSalario;

class VariablesSalarioCorrida : public PruebaPrenomina {
protected:
    void preparar() override
    {
        trabajador(7);
        proceso(20);
        proceso(23);
        sql("update trab_tipo_nomina set utilidad=-1 where id_tipo_nomina=23");
        concepto(20, "SUELDO", 901, sueldo_integral);
        concepto(20, "OTRO", 904);
        concepto(23, "UTIL", 931);
        indice_vs_.insert(QStringLiteral("sueldo"), 0);
        indice_vs_.insert(QStringLiteral("dias_dctou"), 1);
        indice_vs_.insert(QStringLiteral("variable"), 2);
    }

    void tasa_vs(int anio, int mes, const char* utilidad)
    {
        sql("insert into trab_tasa_interes (tasa_periodo,tasa_mes,tasa_porc,tasa_utilidad,tasa_vacacion) "
            "values (?,?,0,?,0)",
            {anio, mes, *Decimal::de_sql(QString::fromLatin1(utilidad))});
    }

    // A posted line of worker 7 over that whole month.
    void mes_vs(int concepto, int anio, int mes, const char* monto, int proceso = 20)
    {
        const QDate d(anio, mes, 1);
        linea_nomina(7, proceso, concepto, d, ultimo(d), mes, anio, monto);
    }
    static QDate ultimo(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

    // Worker 7's values in a run of those parameters, his row holding that
    // salary, days to deduct and worker-type flag.
    std::vector<std::optional<Decimal>> valores_vs(const ParametrosPrenomina& p, const QVariant& sueldo,
                                                   bool variable = false, const Decimal& dias_utilidad = 30_d,
                                                   bool falla = false)
    {
        TrabajadorPrenomina t;
        t.id = 7;
        t.fecha_ing = QDate(2020, 1, 6);
        t.desde = p.desde;
        t.hasta = p.hasta;
        t.columnas = {sueldo, QVariant(QStringLiteral("2.5")), QVariant(variable ? -1 : 0)};
        t.indice = &indice_vs_;
        trabajadores_vs_ = {t};
        CorridaPrenomina corrida;
        corrida.parametros = &p;
        corrida.trabajadores = &trabajadores_vs_;
        corrida.dias_utilidad = dias_utilidad;
        corrida.sql_ids = QStringLiteral("select id_trabajador from trabajador where id_trabajador=?");
        corrida.valores_ids = {7};
        VariablesSalario familia;
        const auto cargada = familia.cargar(c(), corrida);
        EXPECT_TRUE(cargada) << mensaje_de(cargada);
        std::vector<std::optional<Decimal>> v(static_cast<size_t>(familia.nombres().size()));
        const auto paso = familia.valores(trabajadores_vs_[0], v);
        if (falla)
            EXPECT_TRUE(fallo_con_mensaje(paso));
        else
            EXPECT_EQ(paso, PasoTrabajador::Calcular) << mensaje_de(paso);
        return v;
    }

    static ParametrosPrenomina corrida_vs(const QDate& desde, const QDate& hasta)
    {
        ParametrosPrenomina p;
        p.desde = desde;
        p.hasta = hasta;
        p.id_proceso = 20;
        return p;
    }

    QHash<QString, int> indice_vs_;
    std::vector<TrabajadorPrenomina> trabajadores_vs_;
};
TAZVEL_AMBOS_TIPOS(VariablesSalarioCorrida);

TEST_P(VariablesSalarioCorrida, CorridaNormal)
{
    ParametrosPrenomina p = corrida_vs({2024, 3, 1}, {2024, 3, 15});
    p.utilidad_desde = QDate(2024, 1, 1);
    p.utilidad_hasta = QDate(2024, 2, 29);
    // Nothing posted in the window: his salary.
    auto v = valores_vs(p, 3000);
    EXPECT_EQ(v[VS::TSueldoPro], 100_d);
    EXPECT_EQ(v[VS::TSueldoUti], 3000_d);
    EXPECT_EQ(v[VS::TSDOINTV], 0_d);
    EXPECT_EQ(v[VS::TSDOINTU], 0_d);
    EXPECT_EQ(v[VS::TDDU], 2.5_d);
    EXPECT_EQ(v[VS::TACUMPER], std::nullopt);  // outside profit sharing, left as written
    EXPECT_EQ(v[VS::TACUMUTI], std::nullopt);
    EXPECT_EQ(valores_vs(p, 3000, true)[VS::TSueldoPro], 3000_d);

    // 3000 and 3100 posted, figures 0.5 and 0.6: 6100 / 30 and 3360.
    mes_vs(901, 2024, 1, "3000");
    mes_vs(901, 2024, 2, "3100");
    mes_vs(904, 2024, 2, "999");  // not integral
    mes_vs(901, 2024, 3, "777");  // after the window
    tasa_vs(2024, 1, "0.5");
    tasa_vs(2024, 2, "0.6");
    v = valores_vs(p, 3000);
    EXPECT_EQ(v[VS::TSueldoPro], 203.333333_d);
    EXPECT_EQ(v[VS::TSueldoUti], 3360_d);
    EXPECT_EQ(valores_vs(p, 3000, true)[VS::TSueldoPro], 6100_d);

    // From the worker record: the figure of the month before the run's
    // (December of the year before for a January run).
    tasa_vs(2023, 12, "0.25");
    p = corrida_vs({2024, 1, 1}, {2024, 1, 15});
    p.sueldo_de_ficha = true;
    sql("update trabajador set sueldo=4000 where id_trabajador=7");
    v = valores_vs(p, 3000);
    EXPECT_EQ(v[VS::TSueldoPro], 133.333333_d);
    EXPECT_EQ(v[VS::TSueldoUti], 1000_d);

    valores_vs(p, QVariant(), false, 30_d, true);
}

TEST_P(VariablesSalarioCorrida, CorridaDeVacaciones)
{
    mes_vs(901, 2024, 1, "1000");
    mes_vs(901, 2024, 4, "2000");
    ParametrosPrenomina p = corrida_vs({2024, 5, 10}, {2024, 5, 24});
    p.vacaciones = true;
    p.sueldo_integral = 88.5_d;
    // April alone, or January to April for a variable salary.
    auto v = valores_vs(p, 3000);
    EXPECT_EQ(v[VS::TSueldoPro], dividir(2000_d, 30_d, 6));
    EXPECT_EQ(v[VS::TSDOINTV], 88.5_d);
    EXPECT_EQ(v[VS::TSDOINTU], 0_d);
    EXPECT_EQ(valores_vs(p, 3000, true)[VS::TSueldoPro], 3000_d);
}

TEST_P(VariablesSalarioCorrida, CorridaDeUtilidades)
{
    // A run from 15 January 2025: December's integral salary of 4500.
    const QDate diciembre(2024, 12, 1);
    linea_nomina(7, 20, 901, diciembre, QDate(2024, 12, 15), 12, 2024, "2000");
    linea_nomina(7, 20, 901, QDate(2024, 12, 16), QDate(2024, 12, 31), 12, 2024, "2500");
    mes_vs(901, 2024, 6, "1000");
    mes_vs(931, 2025, 1, "300", 23);
    linea_nomina(7, 23, 931, QDate(2025, 1, 2), QDate(2025, 1, 10), 1, 2025, "-40");
    mes_vs(931, 2024, 11, "999", 23);  // the year before
    tasa_vs(2024, 12, "0.5");
    ParametrosPrenomina p = corrida_vs({2025, 1, 15}, {2025, 1, 31});
    p.utilidades = true;
    p.utilidad_desde = QDate(2024, 1, 1);
    p.utilidad_hasta = QDate(2024, 12, 31);

    auto v = valores_vs(p, 3000, false, 60_d);
    // I = 4500 / 30 = 150; I + 60 / 365 x I.
    EXPECT_EQ(v[VS::TSDOINTU], 174.657534_d);
    EXPECT_EQ(v[VS::TSDOINTU]->redondeado(2), 174.66_d);
    EXPECT_EQ(v[VS::TSDOINTV], 0_d);
    EXPECT_EQ(v[VS::TACUMPER], 5500_d);   // the caller's window
    EXPECT_EQ(v[VS::TACUMUTI], 300_d);    // lines above 0 from 1 January
    EXPECT_EQ(v[VS::TSueldoPro], 150_d);  // December alone
    EXPECT_EQ(v[VS::TSueldoUti], 2250_d);
    EXPECT_EQ(valores_vs(p, 3000, false, 30_d)[VS::TSDOINTU]->redondeado(2), 162.33_d);

    // The integral salary handed in takes the place of both.
    p.sueldo_integral = 150_d;
    v = valores_vs(p, 3000, false, 60_d);
    EXPECT_EQ(v[VS::TSDOINTU], 150_d);
    EXPECT_EQ(v[VS::TSDOINTV], 150_d);
}

// A month of the window whose profit-sharing figure the rate table does not
// give (missing, below 0) leaves TSueldoUti without value, the others
// standing; a formula that names it is refused saying why and where to
// give the figure.
TEST_P(VariablesSalarioCorrida, SueldoUtiSinLaTasaDelMesNoVale)
{
    ParametrosPrenomina p = corrida_vs({2024, 3, 1}, {2024, 3, 15});
    p.utilidad_desde = QDate(2024, 1, 1);
    p.utilidad_hasta = QDate(2024, 2, 29);
    mes_vs(901, 2024, 1, "3000");
    mes_vs(901, 2024, 2, "3100");
    tasa_vs(2024, 1, "0.5");
    auto v = valores_vs(p, 3000);
    EXPECT_EQ(v[VS::TSueldoUti], std::nullopt);
    EXPECT_EQ(v[VS::TSueldoPro], 203.333333_d);
    tasa_vs(2024, 2, "-0.6");
    EXPECT_EQ(valores_vs(p, 3000)[VS::TSueldoUti], std::nullopt);

    sql("update trabajador set sueldo=3000,dias_dctou=5 where id_trabajador=7");
    concepto_formula(20, "SEG", 7503, 3, "TSueldoUti");
    p.id_proceso = 20;
    const ResultadoPrenomina r = correr(p, {std::make_shared<VariablesSalario>()});
    EXPECT_TRUE(mensaje_fallo(r).contains(
        "nombra TSueldoUti, que no tiene valor para el trabajador Apellido7 Nombre7. En la tabla de Tasa de "
        "Interés el factor de utilidad (\"Utilidad\") es -0,6 en 02/2024, que necesita TSueldoUti (el sueldo "
        "acumulado por utilidad)"))
        << mensaje_fallo(r).toStdString();
}

// In a run, the names reach the formulas.
TEST_P(VariablesSalarioCorrida, UnaCorridaLasEscribe)
{
    sql("update trabajador set sueldo=3000,dias_dctou=5 where id_trabajador=7");
    concepto_formula(20, "PRO", 7501, 1, "TSUELDOPRO");
    concepto_formula(20, "DDU", 7502, 2, "TDDU*2");
    concepto_formula(20, "SEG", 7503, 3, "TSueldoUti+TSDOINTV+TSDOINTU");
    const ResultadoPrenomina r = correr(corrida(20), {std::make_shared<VariablesSalario>()});
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(linea(7, 7501)->monto, 100_d);
    EXPECT_EQ(linea(7, 7502)->monto, 10_d);
    EXPECT_EQ(linea(7, 7503)->monto, 3000_d);
}

}  // namespace
