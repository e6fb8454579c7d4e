// The corrections of a processed payroll run: the deletion behind its
// guards, the payment date, the observation, the month and year of the run
// and the worker by identity card.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "bd/consulta.h"
#include "common/listas.h"
#include "common/periodos.h"
#include "common/sesion.h"
#include "payroll/ajuste_conceptos.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/conversion_nomina.h"
#include "payroll/importacion_nomina.h"
#include "payroll/liquidaciones_corrida.h"
#include "payroll/nomina_procesada.h"
#include "payroll/periodos_nomina.h"
#include "support/resultados.h"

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

    // The run deleted as the window deletes it: what its question names.
    Resultado<void> eliminar(int tipo, const char* proceso, const char* nomina)
    {
        return eliminar_como_la_ventana(c(), contexto_de(sesion()), corrida(tipo), QString::fromUtf8(proceso),
                                        QString::fromUtf8(nomina));
    }
};

TEST_P(CorreccionesNomina, EliminaLaCorridaDelTipoOTodasConSuAuditoria)
{
    const auto uno = eliminar(2, "NOMINA", "OBREROS");
    ASSERT_TRUE(uno) << mensaje_de(uno);
    EXPECT_EQ(lineas_del_periodo(), 2);
    EXPECT_EQ(contar_lineas(QStringLiteral("id_nomina=2")), 0);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ta_accion from trab_auditoria order by ta_id desc")).toString(),
              QStringLiteral("Eliminó la nómina del proceso NOMINA nómina OBREROS de Fecha 01/01/2024 al 15/01/2024"));

    ASSERT_TRUE(eliminar(0, "NOMINA", "(Todos)"));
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
        qint64 movimiento;  // the one the refusal carries
    };
    const Caso casos[] = {
        // A paid line of the other worker type still counts for "(Todos)";
        // a payment date marked without a movement is named by its date.
        {"update trab_nomina set fecha_pago='2024-01-20' where id_trabajador=2 and fecha_inicio='2024-01-01'", 0,
         "Ya hay movimientos procesados en el banco, No se puede eliminar: sus líneas tienen fecha de pago del "
         "20/01/2024 («Fecha Pago»).",
         0},
        // A paid deduction alone: what counts is the line, not the pay. The
        // movements that paid it are named with the road.
        {"update trab_nomina set fecha_pago='2024-01-20', id_mov=case when id_trabajador=1 then 55 else 56 end "
         "where id_concepto=9002 or id_trabajador=2",
         0,
         "Ya hay movimientos procesados en el banco, No se puede eliminar: la pagaron los movimientos 55 y 56. "
         "Anule primero esos pagos («Anular» en cada movimiento), que dejan sus líneas sin pagar, y elimínela "
         "después.",
         55},
        {"update trab_nomina set fecha_pago='2024-01-20', id_mov=55 where id_concepto=9002", 1,
         "Ya hay movimientos procesados en el banco, No se puede eliminar: la pagó el movimiento 55. Anule primero "
         "ese pago («Anular» en el movimiento), que deja sus líneas sin pagar, y elimínela después.",
         55},
        // A journal entry behind a cash entry that is none.
        {"update trab_nomina set nro_asi=case when id_concepto=9001 then 'Contado ** Nomina' else '20240131-0001' end "
         "where id_trabajador=1",
         1, "Existen movimientos contabilizados no se puede eliminar", 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cambio);
        ASSERT_TRUE(ejecutar_sql(c(), QString::fromLatin1(k.cambio)));
        const auto guarda =
            verificar_eliminacion_nomina(c(), corrida(k.tipo), QStringLiteral("P"), QStringLiteral("T"));
        ASSERT_FALSE(guarda);
        EXPECT_EQ(guarda.error().mensaje(), QString::fromUtf8(k.motivo));
        EXPECT_EQ(guarda.error().id_movimiento(), k.movimiento);
        const auto r = eliminar(k.tipo, "P", "T");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.motivo));
        EXPECT_EQ(lineas_del_periodo(), 3);
        ASSERT_TRUE(
            ejecutar_sql(c(), QStringLiteral("update trab_nomina set fecha_pago=null, nro_asi=null, id_mov=null")));
    }
    // A line of another run paid does not stand in the way.
    ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("update trab_nomina set fecha_pago='2024-02-05', "
                                                 "nro_asi='Contado' where fecha_inicio='2024-01-16'")));
    EXPECT_TRUE(verificar_eliminacion_nomina(c(), corrida(0), QStringLiteral("P"), QStringLiteral("T")));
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
    // What changes between the question and the deletion, and the workers
    // the refusal names: nothing is deleted.
    const struct {
        const char* cambio;
        const char* rechazo;
    } casos[] = {
        // An employer contribution's amount: no net changes.
        {"update trab_nomina set monto=4673.15 where id_concepto=22",
         "La nómina cambió desde la pregunta: cambiaron las líneas de Marta Pérez (1)."},
        // Tomás's instalment made Julio's: the same count.
        {"update trab_nomina set id_trabajador=2 where id_concepto=20",
         "La nómina cambió desde la pregunta: cambiaron las líneas de Julio Rojas (2) y Tomás Díaz (3)."},
        // A line converted for Julio since the question.
        {"insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
         "cantidad, monto, periodo, anio) values (1, 1, 2, 20, '2024-01-01', '2024-01-15', 1, -100, 1, 2024)",
         "La nómina cambió desde la pregunta (tenía 8 líneas y ahora tiene 9): cambiaron las líneas de Julio Rojas "
         "(2)."},
        // Julio liquidated since: the question did not name him so.
        {"update trabajador set cond_laboral='Liquidado', fecha_egr='2024-01-10' where id_trabajador=2",
         "Desde la pregunta se liquidó (o dejó de estar liquidado) Julio Rojas (2)."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cambio);
        const auto resumen = resumen_eliminacion_nomina(c(), corrida(0));
        ASSERT_TRUE(resumen) << mensaje_de(resumen);
        ASSERT_EQ(resumen->lineas, 8);
        sql(QString::fromLatin1(k.cambio));
        const int lineas = contar_lineas();
        const auto r = eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(0), QStringLiteral("EMPLEADOS"),
                                                 QStringLiteral("(Todos)"), *resumen);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
        EXPECT_EQ(r.error().mensaje(),
                  QString::fromUtf8(k.rechazo) +
                      QStringLiteral(" No se eliminó nada; vea la hoja de nuevo y elimínela otra vez."));
        EXPECT_EQ(contar_lineas(), lineas);
        sql(QStringLiteral("delete from trab_nomina where monto=-100"));
        sql(QStringLiteral("update trab_nomina set id_trabajador=3 where id_concepto=20"));
        sql(QStringLiteral("update trabajador set cond_laboral='Activo', fecha_egr=null"));
    }

    const auto de_nuevo = resumen_eliminacion_nomina(c(), corrida(0));
    ASSERT_TRUE(de_nuevo);
    ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(0), QStringLiteral("EMPLEADOS"),
                                          QStringLiteral("(Todos)"), *de_nuevo));
    // Every worker's lines of the run went; the next fortnight stays.
    EXPECT_EQ(contar_lineas(), 1);
    EXPECT_EQ(contar_lineas(QStringLiteral("fecha_inicio=?"), {QDate(2024, 1, 16)}), 1);
}

// A worker of the run liquidated since is named with his egress and what
// the run paid him (the pre-payroll of the period calculates him again to
// it). The run's calendar period, marked processed, stays so while another
// worker type's payroll of it stands, said so: the pre-payroll does not
// offer it; the last one deleted opens it again, and the pre-payroll
// offers it. The next fortnight's stays processed.
TEST_P(EliminacionNominaDelPrograma, LosLiquidadosSeNombranYElPeriodoSeAbre)
{
    sql("update trabajador set cond_laboral='Liquidado', fecha_egr=? where id_trabajador=1", {QDate(2024, 1, 10)});
    for (const auto& [desde, hasta] :
         {std::pair{desde_prueba(), hasta_prueba()}, std::pair{QDate(2024, 1, 16), QDate(2024, 1, 31)}})
        sql("insert into trab_proceso_calendario (id_proceso, fecha_desde, fecha_hasta, procesado, periodo, anio) "
            "values (?,?,?,?,1,2024)",
            {empleados, desde, hasta, c().dialecto().valor_verdadero});
    const auto resumen = leido(resumen_eliminacion_nomina(c(), corrida(1)));
    EXPECT_TRUE(resumen.periodo_procesado);
    const QString pregunta =
        pregunta_eliminacion_nomina(resumen, corrida(1), QStringLiteral("EMPLEADOS"), QStringLiteral("EMPLEADOS"));
    EXPECT_TRUE(pregunta.endsWith(QStringLiteral(
        "Marta Pérez (1): 4 líneas, neto 147.925,55\n"
        "Ya está liquidado, y esta nómina le pagó sus días hasta el egreso, que su liquidación no paga:\n"
        "Marta Pérez (1), egreso 10/01/2024, neto 147.925,55\n"
        "Al calcular de nuevo la pre-nómina de este período se calcula hasta su egreso; conviértala para que no "
        "pierda esos días.\n"
        "Su período del calendario sigue procesado, porque en él queda la nómina OPERATIVO: la Pre-Nómina no lo "
        "ofrece.\n"
        "¿Desea Eliminar la Nomina EMPLEADOS EMPLEADOS?")))
        << pregunta.toStdString();
    const auto ofrecidos = [this] {
        ListaEnMemoria periodos;
        EXPECT_TRUE(cargar_periodos(c(), empleados, periodos, periodos_abiertos, fuente_pre_nomina));
        return periodos.textos().filter(QStringLiteral("/01/2024"));
    };
    EXPECT_TRUE(ofrecidos().isEmpty());

    ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(1), QStringLiteral("EMPLEADOS"),
                                          QStringLiteral("EMPLEADOS"), resumen));
    EXPECT_TRUE(ofrecidos().isEmpty());
    // The other type's payroll, the last of the period: it opens it.
    const auto otro = leido(resumen_eliminacion_nomina(c(), corrida(2)));
    EXPECT_TRUE(otro.periodo_procesado);
    EXPECT_TRUE(otro.otras_nominas.isEmpty());
    EXPECT_TRUE(pregunta_eliminacion_nomina(otro, corrida(2), QStringLiteral("EMPLEADOS"), QStringLiteral("OPERATIVO"))
                    .contains(QStringLiteral(
                        "\nSu período del calendario deja de estar procesado: la Pre-Nómina lo ofrece de nuevo.\n")));
    // A vacation or profit-sharing run, which his liquidation pays, leaves
    // him out when run again: said so.
    sql("update trab_tipo_nomina set vacacion=? where id_tipo_nomina=?", {c().dialecto().valor_verdadero, empleados});
    sql("update trabajador set cond_laboral='Liquidado', fecha_egr=? where id_trabajador=3", {QDate(2024, 1, 10)});
    const auto vacaciones = leido(resumen_eliminacion_nomina(c(), corrida(2)));
    EXPECT_FALSE(vacaciones.ordinaria);
    EXPECT_TRUE(
        pregunta_eliminacion_nomina(vacaciones, corrida(2), QStringLiteral("EMPLEADOS"), QStringLiteral("OPERATIVA"))
            .contains(QStringLiteral("Liquidados desde entonces (esta nómina paga vacaciones o utilidades, que la "
                                     "liquidación paga: calculada de nuevo, los deja fuera):\nTomás Díaz (3), egreso "
                                     "10/01/2024, neto 70.002,50\n")));
    ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(2), QStringLiteral("EMPLEADOS"),
                                          QStringLiteral("OPERATIVO"), vacaciones));
    EXPECT_EQ(ofrecidos(), QStringList{entrada_periodo(desde_prueba(), hasta_prueba())});
}

// Without the benefits room's reading of the ledger months that counted the
// run, the deletion cannot tell them, and is refused before its question
// and as it deletes, nothing deleted, rather than leave months that count a
// run that is gone.
TEST_P(EliminacionNominaDelPrograma, SinLaLecturaDelLibroNoSeElimina)
{
    instalar_prestaciones_corrida({});
    const QString rechazo = QStringLiteral(
        "No se puede eliminar la nómina EMPLEADOS (Todos) del 01/01/2024 al 15/01/2024: este programa no puede leer "
        "el libro de prestaciones, y los meses guardados que la contaron quedarían contando una nómina que ya no "
        "existe");
    EXPECT_EQ(mensaje_de(verificar_eliminacion_nomina(c(), corrida(0), QStringLiteral("EMPLEADOS"),
                                                      QStringLiteral("(Todos)"))),
              rechazo);
    EXPECT_EQ(mensaje_de(eliminar_como_la_ventana(c(), contexto_de(sesion()), corrida(0), QStringLiteral("EMPLEADOS"),
                                                  QStringLiteral("(Todos)"))),
              rechazo);
    EXPECT_EQ(contar_lineas(), 9);
    instalar_libro_sin_meses();
}

// A line whose worker is no longer on file is named, counted and in the
// net, and goes with the others.
TEST_P(EliminacionNominaDelPrograma, NombraLaLineaDeUnTrabajadorQueYaNoExiste)
{
    llaves(false);
    linea_procesada(9, 1, sueldo_quincenal, "1000");
    llaves(true);
    const auto resumen = resumen_eliminacion_nomina(c(), corrida(0));
    ASSERT_TRUE(resumen) << mensaje_de(resumen);
    const QString pregunta =
        pregunta_eliminacion_nomina(*resumen, corrida(0), QStringLiteral("EMPLEADOS"), QStringLiteral("(Todos)"));
    EXPECT_TRUE(pregunta.contains(QStringLiteral("4 trabajadores, 9 líneas, neto 322.475,43.\n")))
        << pregunta.toStdString();
    EXPECT_TRUE(pregunta.contains(QStringLiteral("\ntrabajador que ya no existe (9): 1 línea, neto 1.000,00\n")))
        << pregunta.toStdString();
    ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(0), QStringLiteral("EMPLEADOS"),
                                          QStringLiteral("(Todos)"), *resumen));
    EXPECT_EQ(contar_lineas(), 1);
}

// A liquidation of Julio's settles the run (the reading the liquidation
// room installs, here one that names it): every road that deletes or
// calculates again his lines of it refuses naming it, its payment and what
// to do first, and nothing changes.
TEST_P(EliminacionNominaDelPrograma, LoQueSaldaUnaLiquidacionNoSeEliminaNiSeCalculaDeNuevo)
{
    instalar_liquidaciones_corrida([](Conexion&, const TrabajadoresDeCorrida& k, bool) {
        std::vector<LiquidacionCorrida> r;
        if (k.id_proceso == empleados && k.desde == desde_prueba() && k.hasta == hasta_prueba() &&
            std::count(k.trabajadores.begin(), k.trabajadores.end(), 2) > 0)
            r.push_back(
                {2, QStringLiteral("Julio Rojas"), 5, QDate(2024, 1, 10),
                 QStringLiteral("Días pagados después del egreso: EMPLEADOS del 01/01/2024 al 15/01/2024, 5 días"), 12,
                 QStringLiteral("el egreso Id Movimiento 12 del 15/01/2024")});
        return Resultado<std::vector<LiquidacionCorrida>>(r);
    });
    const QString liquidacion = QStringLiteral(
        ": la liquidación nro 5 de Julio Rojas (2), egreso 10/01/2024, descuenta «Días pagados después del egreso: "
        "EMPLEADOS del 01/01/2024 al 15/01/2024, 5 días» y está pagada por el egreso Id Movimiento 12 del "
        "15/01/2024. Mientras esa liquidación exista, la nómina que descuenta no se elimina ni se calcula de nuevo: "
        "anule primero su pago con «Anular» en la ventana del movimiento y elimine después la liquidación de la "
        "lista de «Liquidación».");
    const int lineas = contar_lineas();
    // Every line as it stands: its id, worker, concept and amount.
    const auto nomina = [this] {
        Consulta q(c(), QStringLiteral("select id_principal, id_trabajador, id_concepto, monto from trab_nomina "
                                       "order by id_principal"));
        EXPECT_TRUE(q.ejecutar());
        QStringList filas;
        while (q.siguiente())
            filas << q.texto(0) + QLatin1Char(' ') + q.texto(1) + QLatin1Char(' ') + q.texto(2) + QLatin1Char(' ') +
                         q.decimal(3, 2).value_or(Decimal()).texto();
        return filas;
    };
    const QStringList antes = nomina();

    // "Eliminar": before the question and as it deletes.
    const QString eliminar = QStringLiteral(
                                 "No se puede eliminar la nómina EMPLEADOS (Todos) del 01/01/2024 al "
                                 "15/01/2024") +
                             liquidacion;
    const auto guarda =
        verificar_eliminacion_nomina(c(), corrida(0), QStringLiteral("EMPLEADOS"), QStringLiteral("(Todos)"));
    ASSERT_FALSE(guarda);
    EXPECT_EQ(guarda.error().mensaje(), eliminar);
    EXPECT_EQ(guarda.error().id_movimiento(), 12);
    const auto resumen = resumen_eliminacion_nomina(c(), corrida(0));
    ASSERT_TRUE(resumen);
    EXPECT_EQ(mensaje_de(eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(0), QStringLiteral("EMPLEADOS"),
                                                   QStringLiteral("(Todos)"), *resumen)),
              eliminar);
    // Tomás's type alone holds none of Julio's lines.
    EXPECT_TRUE(verificar_eliminacion_nomina(c(), corrida(2), QStringLiteral("EMPLEADOS"), QStringLiteral("OBREROS")));

    // His pre-payroll of the run calculated again and converted over it.
    sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,cantidad,"
        "monto,periodo,anio) values (?,1,2,?,?,?,1,105001.25,1,2024)",
        {empleados, sueldo_quincenal, desde_prueba(), hasta_prueba()});
    SeleccionPrenomina prenomina;
    prenomina.id_proceso = empleados;
    prenomina.desde = desde_prueba();
    prenomina.hasta = hasta_prueba();
    const QString convertir =
        QStringLiteral("No se puede convertir la pre-nómina de EMPLEADOS del 01/01/2024 al 15/01/2024") + liquidacion;
    EXPECT_EQ(mensaje_de(verificar_conversion(c(), prenomina)), convertir);
    EXPECT_EQ(mensaje_de(convertir_en_nomina(c(), prenomina, false, lineas)), convertir);

    // His processed lines adjusted: a new amount.
    SeleccionAjuste ajuste;
    ajuste.procesada = true;
    ajuste.id_proceso = empleados;
    ajuste.id_trabajador = 2;
    ajuste.desde = desde_prueba();
    ajuste.hasta = hasta_prueba();
    auto conceptos = leer_conceptos_ajuste(c(), ajuste);
    ASSERT_TRUE(conceptos && !conceptos->lineas.empty());
    conceptos->lineas.front().monto = 1_d;
    EXPECT_EQ(mensaje_de(guardar_ajuste_conceptos(c(), ajuste, conceptos->lineas, QString())),
              QStringLiteral("No se pueden cambiar las cantidades ni los montos de su nómina procesada del "
                             "01/01/2024 al 15/01/2024") +
                  liquidacion);

    // A file with a line of his into it: the whole file refused.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("nomina.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1;1;1;3;01/01/2024;15/01/2024;1;10.00;1;2024\n1;1;2;3;01/01/2024;15/01/2024;1;10.00;1;2024\n");
    f.close();
    const ResultadoImportacion importada =
        cargar_archivo_importacion(c(), importacion_nomina_procesada(c(), contexto_de(sesion())), ruta, false, false);
    ASSERT_FALSE(importada.estado);
    EXPECT_EQ(importada.estado.error().mensaje(),
              QStringLiteral("No se puede importar la línea 2 del archivo en la nómina del 01/01/2024 al 15/01/2024") +
                  liquidacion);

    // Whatever else would refuse them, the liquidation is named first: the
    // run paid, Julio "Liquidado" with his pre-payroll of it standing, his
    // paid line adjusted.
    sql("update trab_nomina set fecha_pago=? where id_trabajador=2", {hasta_prueba()});
    sql("update trabajador set cond_laboral='Liquidado', fecha_egr=? where id_trabajador=2", {QDate(2024, 1, 10)});
    EXPECT_EQ(mensaje_de(verificar_eliminacion_nomina(c(), corrida(0), QStringLiteral("EMPLEADOS"),
                                                      QStringLiteral("(Todos)"))),
              eliminar);
    EXPECT_EQ(mensaje_de(eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(0), QStringLiteral("EMPLEADOS"),
                                                   QStringLiteral("(Todos)"), *resumen)),
              eliminar);
    EXPECT_EQ(mensaje_de(verificar_conversion(c(), prenomina)), convertir);
    EXPECT_EQ(mensaje_de(convertir_en_nomina(c(), prenomina, false, lineas)), convertir);
    EXPECT_EQ(mensaje_de(guardar_ajuste_conceptos(c(), ajuste, conceptos->lineas, QString())),
              QStringLiteral("No se pueden cambiar las cantidades ni los montos de su nómina procesada del "
                             "01/01/2024 al 15/01/2024") +
                  liquidacion);

    EXPECT_EQ(nomina(), antes);
    instalar_liquidaciones_corrida({});
}

// The integral-salary rows the conversion wrote for the run go with it,
// said in its question: of its process, type (or every type), workers and
// period, whole or split over its two months by the distribution; those
// of another run, process or worker stay.
TEST_P(EliminacionNominaDelPrograma, SeEliminanSusLineasDeSueldoIntegral)
{
    const QDate fin_enero(2024, 1, 31);
    // A run over two months, of Marta alone.
    linea_procesada(1, 1, sueldo_quincenal, "150002.5", "1", empleados, QDate(2024, 1, 25), QDate(2024, 2, 7));
    const auto si = [this](int trabajador, int tipo, const QDate& desde, const QDate& hasta, int proceso = empleados) {
        sql("insert into trab_si (si_trab,si_proceso,si_nomina,si_concepto,si_desde,si_hasta,si_monto) "
            "values (?,?,?,?,?,?,100)",
            {trabajador, proceso, tipo, sueldo_quincenal, desde, hasta});
    };
    const auto filas_si = [this] {
        Consulta q(c(), QStringLiteral("select si_trab,si_proceso,si_desde,si_hasta from trab_si "
                                       "order by si_trab,si_proceso,si_desde,si_hasta"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(q.entero(0))
                     .arg(q.entero(1))
                     .arg(q.fecha(2).toString(Qt::ISODate), q.fecha(3).toString(Qt::ISODate));
        return r;
    };
    si(1, 1, desde_prueba(), hasta_prueba());
    si(2, 1, desde_prueba(), hasta_prueba());
    si(3, 2, desde_prueba(), hasta_prueba());
    si(1, 1, QDate(2024, 1, 16), fin_enero);      // the next fortnight
    si(1, 1, desde_prueba(), hasta_prueba(), 2);  // another process
    si(1, 1, QDate(2024, 1, 25), fin_enero);      // the two-month run, split
    si(1, 1, QDate(2024, 2, 1), QDate(2024, 2, 7));
    si(2, 1, QDate(2024, 1, 25), fin_enero);  // not a worker of it

    // Obreros (Tomás) alone, then the whole run: the question says how many.
    const struct {
        CorridaProcesada corrida;
        const char* nomina;
        const char* dice;
        QStringList quedan;
    } casos[] = {
        {corrida(2),
         "OBREROS",
         "Con ella se eliminan la línea de sueldo integral que su conversión guardó (ventana «Sueldo Integral»).\n",
         {"1 1 2024-01-01 2024-01-15", "1 1 2024-01-16 2024-01-31", "1 1 2024-01-25 2024-01-31",
          "1 1 2024-02-01 2024-02-07", "1 2 2024-01-01 2024-01-15", "2 1 2024-01-01 2024-01-15",
          "2 1 2024-01-25 2024-01-31"}},
        {corrida(0),
         "(Todos)",
         "Con ella se eliminan las 2 líneas de sueldo integral que su conversión guardó (ventana «Sueldo "
         "Integral»).\n",
         {"1 1 2024-01-16 2024-01-31", "1 1 2024-01-25 2024-01-31", "1 1 2024-02-01 2024-02-07",
          "1 2 2024-01-01 2024-01-15", "2 1 2024-01-25 2024-01-31"}},
        {{empleados, 0, QDate(2024, 1, 25), QDate(2024, 2, 7)},
         "(Todos)",
         "Con ella se eliminan las 2 líneas de sueldo integral que su conversión guardó (ventana «Sueldo "
         "Integral»).\n",
         {"1 1 2024-01-16 2024-01-31", "1 2 2024-01-01 2024-01-15", "2 1 2024-01-25 2024-01-31"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nomina);
        const auto resumen = resumen_eliminacion_nomina(c(), k.corrida);
        ASSERT_TRUE(resumen) << mensaje_de(resumen);
        const QString pregunta =
            pregunta_eliminacion_nomina(*resumen, k.corrida, QStringLiteral("EMPLEADOS"), QString::fromUtf8(k.nomina));
        EXPECT_TRUE(pregunta.contains(QString::fromUtf8(k.dice))) << pregunta.toStdString();
        ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), k.corrida, QStringLiteral("EMPLEADOS"),
                                              QString::fromUtf8(k.nomina), *resumen));
        EXPECT_EQ(filas_si(), k.quedan);
    }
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
