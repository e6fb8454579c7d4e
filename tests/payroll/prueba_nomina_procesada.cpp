// The corrections of a processed payroll run: the deletion behind its
// guards, the payment date, the observation, the month and year of the run
// and the worker by identity card.
#include <gtest/gtest.h>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/nomina_procesada.h"

namespace {

class CorreccionesNomina : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        trabajador(1, 1);
        trabajador(2, 2);
        concepto(1, QStringLiteral("A01"), 9001);
        concepto(1, QStringLiteral("D01"), 9002, deduccion);
        // Worker 1 of type 1, worker 2 of type 2, and another run of the
        // process that nothing here may touch.
        linea_procesada(1, 1, 9001, "100");
        linea_procesada(1, 1, 9002, "-10");
        linea_procesada(2, 2, 9001, "200");
        linea_procesada(1, 1, 9001, "300", "1", 1, QDate(2024, 1, 16), QDate(2024, 1, 31));
    }

    static CorridaProcesada corrida(int tipo = 0) { return CorridaProcesada{1, tipo, desde_prueba(), hasta_prueba()}; }

    int lineas_del_periodo() { return contar_lineas(QStringLiteral("fecha_inicio=?"), {desde_prueba()}); }
};

TEST_P(CorreccionesNomina, EliminaLaCorridaDelTipoOTodasConSuAuditoria)
{
    const auto uno = eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(2), QStringLiteral("NOMINA"),
                                               QStringLiteral("OBREROS"));
    ASSERT_TRUE(uno) << mensaje_de(uno);
    EXPECT_EQ(lineas_del_periodo(), 2);
    EXPECT_EQ(contar_lineas(QStringLiteral("id_nomina=2")), 0);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ta_accion from trab_auditoria order by ta_id desc")).toString(),
              QStringLiteral("Eliminó la nómina del proceso NOMINA nómina OBREROS de Fecha 01/01/2024 al 15/01/2024"));

    ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(0), QStringLiteral("NOMINA"),
                                          QStringLiteral("(Todos)")));
    EXPECT_EQ(lineas_del_periodo(), 0);
    // The next fortnight stays.
    EXPECT_EQ(contar_lineas(), 1);
}

TEST_P(CorreccionesNomina, LineasPagadasOContabilizadasImpidenEliminar)
{
    struct Caso {
        const char* cambio;
        int tipo;  // worker type of the deletion
        const char* motivo;
    };
    const Caso casos[] = {
        // A paid line of the other worker type still counts for "(Todos)".
        {"update trab_nomina set fecha_pago='2024-01-20' where id_trabajador=2 and fecha_inicio='2024-01-01'", 0,
         "Ya hay movimientos procesados en el banco, No se puede eliminar"},
        // A paid deduction alone: what counts is the line, not the pay.
        {"update trab_nomina set fecha_pago='2024-01-20' where id_concepto=9002", 1,
         "Ya hay movimientos procesados en el banco, No se puede eliminar"},
        // A journal entry behind a cash entry that is none.
        {"update trab_nomina set nro_asi=case when id_concepto=9001 then 'Contado ** Nomina' else '20240131-0001' end "
         "where id_trabajador=1",
         1, "Existen movimientos contabilizados no se puede eliminar"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cambio);
        ASSERT_TRUE(ejecutar_sql(c(), QString::fromLatin1(k.cambio)));
        const auto guarda = verificar_eliminacion_nomina(c(), corrida(k.tipo));
        ASSERT_FALSE(guarda);
        EXPECT_EQ(guarda.error().mensaje(), QString::fromUtf8(k.motivo));
        const auto r = eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(k.tipo), QStringLiteral("P"),
                                                 QStringLiteral("T"));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.motivo));
        EXPECT_EQ(lineas_del_periodo(), 3);
        ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("update trab_nomina set fecha_pago=null, nro_asi=null")));
    }
    // A line of another run paid does not stand in the way.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("update trab_nomina set fecha_pago='2024-02-05', "
                                                 "nro_asi='Contado' where fecha_inicio='2024-01-16'")));
    EXPECT_TRUE(verificar_eliminacion_nomina(c(), corrida(0)));
}

TEST_P(CorreccionesNomina, FechaDePagoSoloEnLasLineasSinPagarSalvoQueSePida)
{
    ASSERT_TRUE(
        ejecutar_sql(c(), QStringLiteral("update trab_nomina set fecha_pago='2024-01-18' where id_concepto=9002")));
    EXPECT_EQ(lineas_con_fecha_pago(c(), corrida(0)), 1);
    EXPECT_EQ(lineas_con_fecha_pago(c(), corrida(2)), 0);

    ASSERT_TRUE(fijar_fecha_pago(c(), corrida(0), QDate(2024, 1, 20), false));
    auto fecha_de = [&](int concepto, int trabajador) {
        Consulta q(c(), QStringLiteral("select fecha_pago from trab_nomina where id_concepto=? and id_trabajador=? "
                                       "and fecha_inicio=?"));
        EXPECT_TRUE(q.ejecutar({concepto, trabajador, desde_prueba()}) && q.siguiente());
        return q.fecha(0);
    };
    EXPECT_EQ(fecha_de(9002, 1), QDate(2024, 1, 18));
    EXPECT_EQ(fecha_de(9001, 1), QDate(2024, 1, 20));
    EXPECT_EQ(fecha_de(9001, 2), QDate(2024, 1, 20));
    EXPECT_EQ(contar_lineas(QStringLiteral("fecha_pago is null")), 1);  // the other fortnight

    ASSERT_TRUE(fijar_fecha_pago(c(), corrida(1), QDate(2024, 1, 22), true));
    EXPECT_EQ(fecha_de(9002, 1), QDate(2024, 1, 22));
    EXPECT_EQ(fecha_de(9001, 2), QDate(2024, 1, 20));
}

TEST_P(CorreccionesNomina, MesYAnioDeLaNomina)
{
    EXPECT_EQ(periodo_nomina(c(), corrida(0)), QStringLiteral("1/2024"));
    EXPECT_EQ(periodo_nomina(c(), CorridaProcesada{1, 0, QDate(2023, 1, 1), QDate(2023, 1, 15)}), QString());
    ASSERT_TRUE(cambiar_periodo_nomina(c(), corrida(1), MesNomina{2, 2024}));
    EXPECT_EQ(contar_lineas(QStringLiteral("periodo=2 and anio=2024")), 2);
    EXPECT_EQ(periodo_nomina(c(), corrida(1)), QStringLiteral("2/2024"));
    EXPECT_EQ(periodo_nomina(c(), corrida(2)), QStringLiteral("1/2024"));
}

TEST_P(CorreccionesNomina, ObservacionEnLasLineasDentroDelPeriodo)
{
    // The whole month: both fortnights, every worker type; an apostrophe
    // stays text.
    ASSERT_TRUE(guardar_observacion_nomina(c(), CorridaProcesada{1, 0, QDate(2024, 1, 1), QDate(2024, 1, 31)},
                                           QStringLiteral("Pago d'enero")));
    EXPECT_EQ(contar_lineas(QStringLiteral("comentario_02=?"), {QStringLiteral("Pago d'enero")}), 4);
    ASSERT_TRUE(guardar_observacion_nomina(c(), corrida(2), QStringLiteral("Obreros")));
    EXPECT_EQ(contar_lineas(QStringLiteral("comentario_02='Obreros'")), 1);
    // Another process has none of these lines.
    ASSERT_TRUE(guardar_observacion_nomina(c(), CorridaProcesada{2, 0, QDate(2024, 1, 1), QDate(2024, 1, 31)},
                                           QStringLiteral("Otro")));
    EXPECT_EQ(contar_lineas(QStringLiteral("comentario_02='Otro'")), 0);
}

TEST_P(CorreccionesNomina, TrabajadorPorCedulaOPorCodigo)
{
    const auto t = trabajador_por_cedula(c(), QStringLiteral("2000"));
    ASSERT_TRUE(t && *t) << mensaje_de(t);
    EXPECT_EQ((*t)->id, 2);
    EXPECT_EQ((*t)->nombre, QStringLiteral("Nombre2 Apellido2"));
    // None is no failure.
    EXPECT_EQ(trabajador_por_cedula(c(), QStringLiteral("1' or '1'='1")), std::nullopt);
    const auto uno = trabajador_por_id(c(), 1);
    ASSERT_TRUE(uno && *uno) << mensaje_de(uno);
    EXPECT_EQ((*uno)->nombre, QStringLiteral("Nombre1 Apellido1"));
    EXPECT_EQ(trabajador_por_id(c(), 1000), std::nullopt);
}

TAZVEL_AMBOS_TIPOS(CorreccionesNomina);

// What "Eliminar" deletes, said before its question, on the company the
// program makes with its own process and concepts: every worker's lines of
// the run (of every worker type for "(Todos)"), their count and net pay
// (day counters and employer contributions counted as lines, not as pay);
// the deletion then removes those lines, or nothing when the run changed
// since the question.
class EliminacionNominaDelPrograma : public PruebaNominaProcesada {
protected:
    // The set-up's fortnightly process and concepts.
    static constexpr int empleados = 1;
    static constexpr int dias_laborados = 2;  // "Cantidad"
    static constexpr int sueldo_quincenal = 3;
    static constexpr int seguro_social = 14;
    static constexpr int abono_prestamo = 20;
    static constexpr int aporte_seguro_social = 22;

    void preparar() override
    {
        // Marta and Julio of type 1 (EMPLEADOS), Tomás of type 2.
        const char* nombres[][2] = {{"Marta", "Pérez"}, {"Julio", "Rojas"}, {"Tomás", "Díaz"}};
        for (int t = 1; t <= 3; ++t) {
            trabajador(t, t == 3 ? 2 : 1);
            sql("update trabajador set nombre=?, apellido=? where id_trabajador=?",
                {QString::fromUtf8(nombres[t - 1][0]), QString::fromUtf8(nombres[t - 1][1]), t});
        }
        linea_procesada(1, 1, dias_laborados, "15", "15");
        linea_procesada(1, 1, sueldo_quincenal, "150002.5");
        linea_procesada(1, 1, seguro_social, "-2076.95");
        linea_procesada(1, 1, aporte_seguro_social, "4673.14");
        linea_procesada(2, 1, sueldo_quincenal, "105001.25");
        linea_procesada(2, 1, seguro_social, "-1453.87");
        linea_procesada(3, 2, sueldo_quincenal, "75002.5");
        linea_procesada(3, 2, abono_prestamo, "-5000");
        // The next fortnight is another run.
        linea_procesada(1, 1, sueldo_quincenal, "150002.5", "1", empleados, QDate(2024, 1, 16), QDate(2024, 1, 31));
    }
    static CorridaProcesada corrida(int tipo)
    {
        return CorridaProcesada{empleados, tipo, desde_prueba(), hasta_prueba()};
    }
};
TAZVEL_AMBOS_TIPOS(EliminacionNominaDelPrograma);

TEST_P(EliminacionNominaDelPrograma, LaPreguntaDiceLoQueSeElimina)
{
    const struct {
        int tipo;
        const char* nomina;
        const char* pregunta;
    } casos[] = {
        {0, "(Todos)",
         "Se eliminará la nómina EMPLEADOS (Todos) del 01/01/2024 al 15/01/2024 entera, de todos sus trabajadores y "
         "no solo de los que muestre la hoja: 3 trabajadores, 8 líneas, neto 321.475,43.\n"
         "Julio Rojas (2): 2 líneas, neto 103.547,38\n"
         "Marta Pérez (1): 4 líneas, neto 147.925,55\n"
         "Tomás Díaz (3): 2 líneas, neto 70.002,50\n"
         "¿Desea Eliminar la Nomina EMPLEADOS (Todos)?"},
        {1, "EMPLEADOS",
         "Se eliminará la nómina EMPLEADOS EMPLEADOS del 01/01/2024 al 15/01/2024 entera, de todos sus trabajadores "
         "y no solo de los que muestre la hoja: 2 trabajadores, 6 líneas, neto 251.472,93.\n"
         "Julio Rojas (2): 2 líneas, neto 103.547,38\n"
         "Marta Pérez (1): 4 líneas, neto 147.925,55\n"
         "¿Desea Eliminar la Nomina EMPLEADOS EMPLEADOS?"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        const auto resumen = resumen_eliminacion_nomina(c(), corrida(caso.tipo));
        ASSERT_TRUE(resumen) << mensaje_de(resumen);
        EXPECT_EQ(pregunta_eliminacion_nomina(*resumen, corrida(caso.tipo), QStringLiteral("EMPLEADOS"),
                                              QString::fromUtf8(caso.nomina)),
                  QString::fromUtf8(caso.pregunta));
    }
    // A period without lines: nothing.
    const auto vacio =
        resumen_eliminacion_nomina(c(), CorridaProcesada{empleados, 0, QDate(2024, 2, 1), QDate(2024, 2, 15)});
    ASSERT_TRUE(vacio);
    EXPECT_EQ(vacio->lineas, 0);
    EXPECT_TRUE(vacio->trabajadores.empty());
}

TEST_P(EliminacionNominaDelPrograma, EliminaLoQueDijoONada)
{
    const auto resumen = resumen_eliminacion_nomina(c(), corrida(0));
    ASSERT_TRUE(resumen) << mensaje_de(resumen);
    // A line converted since the question: refused, nothing deleted.
    linea_procesada(2, 1, abono_prestamo, "-100");
    const auto r = eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(0), QStringLiteral("EMPLEADOS"),
                                             QStringLiteral("(Todos)"), resumen->lineas);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Conflicto);
    EXPECT_EQ(r.error().mensaje(), QStringLiteral("La nómina cambió desde la pregunta: tenía 8 líneas y ahora tiene "
                                                  "9. No se eliminó nada; vea la hoja de nuevo y elimínela otra vez."));
    EXPECT_EQ(contar_lineas(), 10);

    const auto de_nuevo = resumen_eliminacion_nomina(c(), corrida(0));
    ASSERT_TRUE(de_nuevo);
    ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(0), QStringLiteral("EMPLEADOS"),
                                          QStringLiteral("(Todos)"), de_nuevo->lineas));
    // Every worker's lines of the run went; the next fortnight stays.
    EXPECT_EQ(contar_lineas(), 1);
    EXPECT_EQ(contar_lineas(QStringLiteral("fecha_inicio=?"), {QDate(2024, 1, 16)}), 1);
}

TEST(MesAnioNomina, LeeMesBarraAnio)
{
    const std::pair<const char*, std::optional<std::pair<int, int>>> casos[] = {
        {"2/2024", std::pair{2, 2024}}, {" 12/2023 ", std::pair{12, 2023}}, {"02/2024", std::pair{2, 2024}},
        {"13/2024", std::nullopt},      {"0/2024", std::nullopt},           {"2-2024", std::nullopt},
        {"2/24", std::nullopt},         {"febrero", std::nullopt},          {"", std::nullopt},
    };
    for (const auto& [texto, esperado] : casos) {
        const auto r = leer_mes_anio(QString::fromLatin1(texto));
        ASSERT_EQ(r.has_value(), esperado.has_value()) << texto;
        if (r) {
            EXPECT_EQ(r->mes, esperado->first) << texto;
            EXPECT_EQ(r->anio, esperado->second) << texto;
        }
    }
}

}  // namespace
