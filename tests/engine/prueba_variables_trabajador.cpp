// The worker variables and the attendance counters behind them: leaves,
// medical rest, overtime by payroll date, worked Sundays; the daily salary's
// fallbacks, the two currencies, and a whole run that writes them into the
// formulas.
#include <gtest/gtest.h>

#include <QHash>

#include "apoyo_prenomina.h"
#include "bd/conexion.h"
#include "engine/asistencia.h"
#include "engine/variables_trabajador.h"

namespace {

using VT = VariablesTrabajador;

class AsistenciaVariables : public PruebaPrenomina {
protected:
    void preparar() override
    {
        const char* columnas[] = {"sueldo", "diario", "sal_min", "nfaov", "tipoturno"};
        for (int i = 0; i < 5; ++i)
            indice_.insert(QLatin1String(columnas[i]), i);
        trabajador(7);
        trabajador(8);
    }

    void permiso(int trabajador, const QDate& desde, const QDate& hasta, const char* horas, int tipo,
                 const QDate& proceso = {})
    {
        sql(QStringLiteral("insert into trab_permisos (tp_trab,tp_desde,tp_hasta,tp_hora,tp_proceso,tp_tipo,tp_nota) "
                           "values (?,?,?,?,?,?,'')"),
            {trabajador, desde, hasta, *Decimal::de_sql(QString::fromLatin1(horas)),
             proceso.isValid() ? QVariant(proceso) : QVariant(), tipo});
    }

    void hora_extra(int trabajador, const QDate& dia, int turno, const QDate& nomina, const char* horas)
    {
        sql(QStringLiteral("insert into trab_the (id_trabajador,fecha_hora,turno,fecha_nomina,total_hora,nota) "
                           "values (?,?,?,?,?,'')"),
            {trabajador, dia, turno, nomina, *Decimal::de_sql(QString::fromLatin1(horas))});
    }

    void dia(int trabajador, const QDate& fecha, const QVariant& horas, const QVariant& tipo, int domingo)
    {
        sql(QStringLiteral("insert into trab_dias_trabajados (id_trabajador,fecha,th,ttv,domingo,feriado,descanso,"
                           "reposo,inasistente) values (?,?,?,?,?,0,0,0,0)"),
            {trabajador, QDateTime(fecha, QTime(0, 0)), horas, tipo, domingo});
    }

    AsistenciaTrabajadores cargar_asistencia(const QDate& desde, const QDate& hasta)
    {
        AsistenciaTrabajadores a;
        EXPECT_TRUE(a.cargar(QStringLiteral("select id_trabajador from trabajador where id_trabajador>?"), {0},
                             desde, hasta))
            << ultimo_error().toStdString();
        return a;
    }

    TrabajadorPrenomina obrero(int id, QVariant sueldo, QVariant diario)
    {
        TrabajadorPrenomina t;
        t.id = id;
        t.fecha_ing = QDate(2020, 1, 6);
        t.desde = p_.desde;
        t.hasta = p_.hasta;
        t.columnas = {sueldo, diario, QVariant(), QVariant(0), QVariant(3)};
        t.indice = &indice_;
        return t;
    }

    void cargar_familia(const Decimal& tasa, const Decimal& diario_vacacion = {})
    {
        p_ = corrida(20);
        p_.sueldo_diario = diario_vacacion;
        corrida_.parametros = &p_;
        corrida_.tasa = tasa;
        corrida_.sql_ids = QStringLiteral("select id_trabajador from trabajador");
        ASSERT_TRUE(familia_.cargar(corrida_)) << ultimo_error().toStdString();
    }

    ParametrosPrenomina p_;
    CorridaPrenomina corrida_;
    VariablesTrabajador familia_;
    QHash<QString, int> indice_;
};
TAZVEL_AMBOS_TIPOS(AsistenciaVariables);

const QDate marzo1(2024, 3, 1);
const QDate marzo15(2024, 3, 15);

TEST_P(AsistenciaVariables, PermisosYReposos)
{
    const int permiso_t = static_cast<int>(TipoPermiso::Permiso);
    const int reposo = static_cast<int>(TipoPermiso::Reposo);
    const int injustificada = static_cast<int>(TipoPermiso::FaltaInjustificada);
    permiso(7, QDate(2024, 3, 4), QDate(2024, 3, 4), "2.5", permiso_t);
    permiso(7, QDate(2024, 3, 6), QDate(2024, 3, 6), "3", permiso_t);
    permiso(7, QDate(2024, 3, 7), QDate(2024, 3, 8), "0", permiso_t);
    permiso(7, QDate(2024, 2, 20), QDate(2024, 2, 22), "0", permiso_t, QDate(2024, 3, 15));  // paid in this payroll
    permiso(7, QDate(2024, 3, 2), QDate(2024, 3, 3), "0", permiso_t, QDate(2024, 2, 29));    // paid before
    permiso(7, QDate(2024, 3, 14), QDate(2024, 3, 17), "0", injustificada);  // runs past the period
    permiso(7, QDate(2024, 3, 10), QDate(2024, 3, 10), "0", injustificada);
    permiso(8, QDate(2024, 3, 1), QDate(2024, 3, 15), "0", permiso_t);       // another worker's
    // Medical rest: one unassigned reaching into the period, one assigned.
    permiso(7, QDate(2024, 2, 27), QDate(2024, 3, 3), "0", reposo);
    permiso(7, QDate(2024, 1, 10), QDate(2024, 1, 19), "0", reposo, QDate(2024, 3, 15));
    permiso(7, QDate(2024, 3, 25), QDate(2024, 3, 31), "0", reposo);

    const auto a = cargar_asistencia(marzo1, QDate(2024, 3, 31));
    struct Caso {
        const char* que;
        Decimal obtenido;
        Decimal esperado;
    };
    const Caso casos[] = {
        {"horas de permiso", a.contar_permisos(7, marzo1, marzo15, true, TipoPermiso::Permiso), 5.5_d},
        {"días de permiso", a.contar_permisos(7, marzo1, marzo15, false, TipoPermiso::Permiso), 5_d},
        {"faltas: la que pasa del fin no cuenta",
         a.contar_permisos(7, marzo1, marzo15, false, TipoPermiso::FaltaInjustificada), 1_d},
        {"ninguna justificada", a.contar_permisos(7, marzo1, marzo15, false, TipoPermiso::FaltaJustificada), 0_d},
        {"reposo asignado", Decimal(a.dias_reposo_ley(7, marzo1, marzo15)), 10_d},
        {"reposo sin asignar en el periodo", Decimal(a.dias_reposo_continuo(7, marzo1, marzo15, false, false)), 3_d},
        {"reposo asignado, todos sus días", Decimal(a.dias_reposo_continuo(7, marzo1, marzo15, false, true)), 10_d},
        {"reposo hasta el 31", Decimal(a.dias_reposo_continuo(7, QDate(2024, 3, 16), QDate(2024, 3, 31), false, false)),
         7_d},
        {"reposo, mes de treinta",
         Decimal(a.dias_reposo_continuo(7, QDate(2024, 3, 16), QDate(2024, 3, 31), true, false)), 6_d},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(k.obtenido, k.esperado) << k.que;
}

TEST_P(AsistenciaVariables, HorasExtraYDiasTrabajados)
{
    hora_extra(7, QDate(2024, 3, 4), 0, QDate(2024, 3, 15), "2");
    hora_extra(7, QDate(2024, 3, 5), 0, QDate(2024, 3, 15), "1.5");
    hora_extra(7, QDate(2024, 3, 5), 1, QDate(2024, 3, 15), "3");
    hora_extra(7, QDate(2024, 3, 6), 0, QDate(2024, 3, 31), "4");  // paid in the next payroll
    sql("insert into trab_he (hora_extra_SD) values (6)");
    const int verdadero = c().dialecto().valor_verdadero;
    dia(7, QDate(2024, 3, 3), 8, "D", verdadero);
    dia(7, QDate(2024, 3, 10), 4, "D", verdadero);  // below the threshold
    dia(7, QDate(2024, 3, 17), 9, "D", 1);          // outside the period
    dia(7, QDate(2024, 3, 4), 8, "L", 0);
    dia(7, QDate(2024, 3, 5), 8, "LT", 0);
    dia(7, QDate(2024, 3, 15), QVariant(), QVariant(), 1);  // the last day, no hours
    dia(8, QDate(2024, 3, 3), 8, "D", 1);                   // written 1: counted too

    const auto a = cargar_asistencia(marzo1, marzo15);
    EXPECT_EQ(a.horas_extra_turno(7, marzo1, marzo15, 0), 3.5_d);
    EXPECT_EQ(a.horas_extra_turno(7, marzo1, marzo15, 1), 3_d);
    EXPECT_EQ(a.horas_extra_turno(9, marzo1, marzo15, 0), 0_d);
    EXPECT_EQ(a.domingos_trabajados(7, marzo1, marzo15), 1);
    EXPECT_EQ(a.domingos_trabajados(8, marzo1, marzo15), 1);
    EXPECT_EQ(a.contar_tipo_dia(7, marzo1, marzo15, QStringLiteral("L")), 1);
    EXPECT_EQ(a.contar_tipo_dia(7, marzo1, marzo15, QStringLiteral("D")), 2);
}

TEST_P(AsistenciaVariables, SueldoDiarioYMonedas)
{
    sql("update empresa set sdo_dig=2");
    cargar_familia(Decimal(1));
    auto v = familia_.calcular(obrero(7, 1000, 0));
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)[VT::TSUELDODIA], 33.33_d);
    EXPECT_EQ((*v)[VT::TSDOBS], 100_d * 10_d);  // no rate stored: 1
    EXPECT_EQ((*v)[VT::TSDODL], 1000_d);
    EXPECT_EQ((*v)[VT::TSUELDOMIN], 0_d);
    EXPECT_EQ((*v)[VT::TIDTE], 3_d);
    EXPECT_EQ((*familia_.calcular(obrero(7, 1000, QVariant())))[VT::TSUELDODIA], 33.33_d);
    EXPECT_EQ((*familia_.calcular(obrero(7, 1000, 40)))[VT::TSUELDODIA], 40_d);

    cargar_familia(4_d, 50_d);  // a vacation run's daily salary
    v = familia_.calcular(obrero(7, 1000, 40));
    EXPECT_EQ((*v)[VT::TSUELDODIA], 50_d);
    EXPECT_EQ((*v)[VT::TSDOBS], 4000_d);
    EXPECT_EQ((*v)[VT::TSDODL], 250_d);

    std::vector<std::optional<Decimal>> valores(familia_.nombres().size());
    EXPECT_EQ(familia_.valores(obrero(7, QVariant(), 40), valores), PasoTrabajador::Fallar);
    EXPECT_FALSE(ultimo_error().isEmpty());
}

// The engine's own providers put the worker's variables into a run.
TEST_P(AsistenciaVariables, UnaCorridaLosEscribe)
{
    proceso(20);
    sql("update trabajador set sueldo=3000,diario=0,nfaov=0 where id_trabajador in (7,8)");
    sql("update empresa set sdo_dig=2");
    hora_extra(7, QDate(2024, 3, 4), 0, QDate(2024, 3, 15), "2");
    permiso(8, QDate(2024, 3, 4), QDate(2024, 3, 5), "0", static_cast<int>(TipoPermiso::FaltaInjustificada));
    concepto_formula(20, QStringLiteral("HED"), 6101, 1, QStringLiteral("TSUELDODIA/8*1.5*THEDN"));
    concepto_formula(20, QStringLiteral("FALTA"), 6102, 2, QStringLiteral("TSUELDODIA*TDFI"), deduccion);
    const ResultadoPrenomina r = correr(corrida(20), familias_prenomina());
    ASSERT_TRUE(r.completada()) << r.mensaje.toStdString();
    EXPECT_EQ(linea(7, 6101)->monto, 37.5_d);
    EXPECT_EQ(linea(7, 6102)->monto, 0_d);
    EXPECT_EQ(linea(8, 6101)->monto, 0_d);
    EXPECT_EQ(linea(8, 6102)->monto, -200_d);
}

}  // namespace
