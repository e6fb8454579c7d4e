// A run of processed payroll deleted takes with it the saved ledger months
// of its workers that counted it: its question names them, they go in its
// transaction (a month with values entered by hand keeps them), and a
// benefits payment or a trust deposit standing on one of them refuses it,
// naming the payment and the road.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "bd/consulta.h"
#include "benefits/pago_prestaciones.h"
#include "common/sesion.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/nomina_procesada.h"
#include "support/a_la_vez.h"
#include "support/resultados.h"
#include "treasury/movimientos.h"
#include "treasury/pagos_unicos.h"

namespace prueba_meses_corrida {

constexpr int empleados = 1;
constexpr int sueldo_quincenal = 3;
constexpr int proceso_prestaciones = 30;
constexpr int concepto_prestaciones = 3001;

class MesesCorrida : public PruebaNominaProcesada {
protected:
    static CorridaProcesada corrida() { return {empleados, 0, QDate(2026, 12, 1), QDate(2026, 12, 15)}; }

    void preparar() override
    {
        for (int t = 1; t <= 3; ++t)
            trabajador(t, 1);
        laborar_corrida();
        // The next fortnight is another run.
        linea_nomina(1, empleados, sueldo_quincenal, QDate(2026, 12, 16), QDate(2026, 12, 31), 12, 2026, "1000");
        laborar_libro();
        proceso(proceso_prestaciones);
        sql("update trab_tipo_nomina set prestacion=? where id_tipo_nomina=?",
            {c().dialecto().valor_verdadero, proceso_prestaciones});
        concepto(proceso_prestaciones, QStringLiteral("PRE"), concepto_prestaciones, prestaciones);
    }

    // The fortnight's lines: 1000 to each of the three.
    void laborar_corrida()
    {
        for (int t = 1; t <= 3; ++t)
            linea_nomina(t, empleados, sueldo_quincenal, corrida().desde, corrida().hasta, 12, 2026, "1000");
    }

    // Worker 1's ledger from November; January with days entered by hand.
    // Worker 2's opening balance of January holds December.
    void laborar_libro()
    {
        mes(1, 11, 2026);
        mes(1, 12, 2026);
        mes(1, 1, 2027, false, "5");
        mes(1, 2, 2027);
        mes(2, 12, 2026);
        mes(2, 1, 2027, true);
        mes(2, 2, 2027);
    }

    // The benefits payment of worker 1's December.
    static SeleccionPagoPrestaciones diciembre_de_1()
    {
        SeleccionTrabajadoresPrestaciones t;
        t.id_trabajador = 1;
        return {t, QStringLiteral("12/2026"), QStringLiteral("12/2026")};
    }

    // A stored month of the worker's ledger: an opening balance, or days
    // entered by hand.
    void mes(int trabajador, int mes, int anio, bool saldo_inicial = false, const char* dias_a_mano = "-1")
    {
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
            "ti_prestamo, ti_int_mensual, ti_acum_prestaciones, ti_diaslc, ti_montolc, ti_diasm, ti_prestacionesm, "
            "ti_esi) values (?,?,?,5,100,0,1,500,0,0,?,-1,?)",
            {trabajador, mes, anio, *Decimal::de_sql(QString::fromLatin1(dias_a_mano)), saldo_inicial ? 1 : 0});
    }

    // Every stored month: "worker MM/YYYY days guarantee balance days-by-hand".
    QStringList libro()
    {
        Consulta q(c(), QStringLiteral("select ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
                                       "ti_acum_prestaciones, ti_diasm from trab_intereses "
                                       "order by ti_id_trabajador, ti_anio, ti_periodo"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1 %2/%3 %4 %5 %6 %7")
                     .arg(q.entero(0))
                     .arg(q.entero(1), 2, 10, QLatin1Char('0'))
                     .arg(q.entero(2))
                     .arg(q.decimal(3, 2)->texto(), q.decimal(4, 2)->texto(), q.decimal(5, 2)->texto(),
                          q.decimal(6, 2)->texto());
        return r;
    }
};
TAZVEL_AMBOS_TIPOS(MesesCorrida);

TEST_P(MesesCorrida, LaPreguntaLosNombraYSeVanConLaNomina)
{
    const auto resumen = leido(resumen_eliminacion_nomina(c(), corrida()));
    const QString meses = QStringLiteral(
        "Nombre1 Apellido1 (1): 12/2026, 01/2027 (guarda valores escritos a mano en «Días Adicionales», que se "
        "conservan) y 02/2027");
    EXPECT_EQ(resumen.meses_prestaciones, QStringList{meses});
    const QString pregunta =
        pregunta_eliminacion_nomina(resumen, corrida(), QStringLiteral("EMPLEADOS"), QStringLiteral("(Todos)"));
    EXPECT_TRUE(pregunta.endsWith(
        QStringLiteral(
            "Se eliminan también los meses guardados del libro de prestaciones que la contaron, que habrá que "
            "ver y guardar de nuevo en Prestaciones cuando la nómina se convierta otra vez:\n") +
        meses + QStringLiteral("\n¿Desea Eliminar la Nomina EMPLEADOS (Todos)?")))
        << pregunta.toStdString();

    ASSERT_TRUE(eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(), QStringLiteral("EMPLEADOS"),
                                          QStringLiteral("(Todos)"), resumen));
    // November stays; January keeps what was entered by hand, its figures
    // at 0; worker 2's months stand on his opening balance.
    EXPECT_EQ(libro(), (QStringList{"1 11/2026 5 100 500 -1", "1 01/2027 0 0 0 5", "2 12/2026 5 100 500 -1",
                                    "2 01/2027 5 100 500 -1", "2 02/2027 5 100 500 -1"}));
    EXPECT_EQ(contar_lineas(), 1);
}

// A month saved since the question is not deleted unnamed.
TEST_P(MesesCorrida, UnMesGuardadoDespuesDeLaPreguntaLaRechaza)
{
    const auto resumen = leido(resumen_eliminacion_nomina(c(), corrida()));
    mes(3, 12, 2026);
    const QStringList antes = libro();
    const auto r = eliminar_nomina_procesada(c(), contexto_de(sesion()), corrida(), QStringLiteral("EMPLEADOS"),
                                             QStringLiteral("(Todos)"), resumen);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().tipo(), TipoFallo::Cambio);
    EXPECT_TRUE(r.error().mensaje().contains(QStringLiteral("\nNombre3 Apellido3 (3): 12/2026\n")))
        << mensaje_de(r).toStdString();
    EXPECT_EQ(libro(), antes);
    EXPECT_EQ(contar_lineas(), 4);
}

// A payment standing on a month that would go refuses the deletion, before
// its question and as it deletes, naming it and the road; nothing goes. One
// on a month that stays does not.
TEST_P(MesesCorrida, UnPagoSobreEsosMesesLaRechaza)
{
    const QString no_se_elimina = QStringLiteral(
        "No se puede eliminar la nómina EMPLEADOS (Todos) del 01/12/2026 al 15/12/2026: los meses guardados del "
        "libro de prestaciones que la contaron, que se eliminarían con ella, tienen pagos en pie: ");
    const QString despues =
        QStringLiteral("; después elimine la nómina, y cuando se convierta otra vez vea y guarde de nuevo esos meses.");
    // A trust deposit of worker 1's December, paid by a standing expense.
    MovimientoTesoreria m;
    m.encabezado = {{"banco", QStringLiteral("CAJA_PRINCIPAL")},
                    {"fecha", QDate(2027, 1, 5)},
                    {"tipo_mov", "EF"},
                    {"concepto", QStringLiteral("FIDEICOMISO")},
                    {"beneficiario", "X"}};
    m.lineas.push_back({{"descripcion", QStringLiteral("FIDEICOMISO")}, {"monto", 100_d}});
    const qint64 id_mov = leido(escribir_movimiento(c(), m));
    CosaPagada deposito;
    deposito.clase = pago_fideicomiso;
    deposito.id_trabajador = 1;
    deposito.desde = QDate(2026, 12, 1);
    deposito.hasta = QDate(2026, 12, 31);
    deposito.descripcion = QStringLiteral("los depósitos de fideicomiso de Apellido1 Nombre1 de 12/2026 a 12/2026");
    const struct {
        const char* caso;
        std::function<void()> pago;
        QString rechazo;  // empty: not refused
        qint64 movimiento;
    } casos[] = {
        {"depósito de fideicomiso", [&] { ASSERT_TRUE(registrar_pagos_unicos(c(), id_mov, {deposito})); },
         no_se_elimina +
             QStringLiteral("los depósitos de fideicomiso de Apellido1 Nombre1 de 12/2026 a 12/2026, "
                            "pagados por el egreso Id Movimiento %1 del 05/01/2027 de la cuenta "
                            "CAJA_PRINCIPAL - CAJA PRINCIPAL. Primero anule ese egreso con "
                            "«Anular» en la ventana del movimiento")
                 .arg(id_mov) +
             despues,
         id_mov},
        {"pago de prestaciones de enero",
         [&] {
             linea_nomina(1, proceso_prestaciones, concepto_prestaciones, QDate(2027, 1, 31), QDate(2027, 1, 31), 1,
                          2027, "300");
         },
         no_se_elimina +
             QStringLiteral("la nómina de prestaciones PROCESO 30 del 31/01/2027 que abona a Nombre1 "
                            "Apellido1 (1) el período 01/2027. Primero elimine esa nómina de "
                            "prestaciones en «Nómina Procesada» (si está pagada, anule antes su pago)") +
             despues,
         0},
        // Of November, before the months that go; of a worker whose months
        // stand on his opening balance.
        {"pagos que no tocan esos meses",
         [&] {
             linea_nomina(1, proceso_prestaciones, concepto_prestaciones, QDate(2026, 11, 30), QDate(2026, 11, 30), 11,
                          2026, "300");
             linea_nomina(2, proceso_prestaciones, concepto_prestaciones, QDate(2027, 2, 28), QDate(2027, 2, 28), 2,
                          2027, "300");
         },
         QString(), 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        k.pago();
        const QStringList antes = libro();
        const auto guarda =
            verificar_eliminacion_nomina(c(), corrida(), QStringLiteral("EMPLEADOS"), QStringLiteral("(Todos)"));
        if (k.rechazo.isEmpty()) {
            EXPECT_TRUE(guarda) << mensaje_de(guarda).toStdString();
            continue;
        }
        ASSERT_FALSE(guarda);
        EXPECT_EQ(guarda.error().mensaje(), k.rechazo);
        EXPECT_EQ(guarda.error().id_movimiento(), k.movimiento);
        EXPECT_EQ(mensaje_de(eliminar_como_la_ventana(c(), contexto_de(sesion()), corrida(),
                                                      QStringLiteral("EMPLEADOS"), QStringLiteral("(Todos)"))),
                  k.rechazo);
        EXPECT_EQ(libro(), antes);
        EXPECT_EQ(contar_lineas(QStringLiteral("id_proceso=?"), {empleados}), 4);
        sql("delete from trab_pago_unico");
        sql("delete from trab_nomina where id_proceso=?", {proceso_prestaciones});
    }
}

// A benefits payment of worker 1's December listed before the deletion,
// made after it: December is gone, the payment refused, nothing written.
TEST_P(MesesCorrida, UnPagoListadoAntesDeEliminarEncuentraElMesIdo)
{
    const auto lista = leido(listar_pago_prestaciones(c(), diciembre_de_1()));
    ASSERT_TRUE(eliminar_como_la_ventana(c(), contexto_de(sesion()), corrida(), QStringLiteral("EMPLEADOS"),
                                         QStringLiteral("(Todos)")));
    const auto pago = procesar_pago_prestaciones(c(), lista, proceso_prestaciones, QDate(2026, 12, 31));
    ASSERT_FALSE(pago);
    EXPECT_EQ(pago.error().tipo(), TipoFallo::Cambio);
    EXPECT_EQ(pago.error().mensaje(),
              QStringLiteral("El libro de prestaciones de Apellido1 Nombre1 cambió desde que se leyó la lista (se "
                             "eliminó un mes con la nómina que lo contó, o se guardó de nuevo): actualice la lista. "
                             "No se registró nada."));
    EXPECT_EQ(contar_lineas(QStringLiteral("id_proceso=?"), {proceso_prestaciones}), 0);
}

// On the server, where transactions do not wait for each other by
// themselves.
class MesesCorridaServidor : public MesesCorrida {};
TAZVEL_SOLO_SERVIDOR(MesesCorridaServidor);

// One clerk deletes the fortnight while another pays worker 1's benefits of
// December, its first month that goes, each on his connection, each the
// first in half the rounds: never a payment standing on a deleted month.
// The deletion takes the payment's lock before it reads the payments, so
// exactly one of them commits: the payment refused finding December gone,
// or the deletion refused naming the payment.
TEST_P(MesesCorridaServidor, EliminarYUnPagoDePrestacionesALaVez)
{
    const QStringList libro_inicial = libro();
    const Contexto contexto = contexto_de(sesion());
    constexpr int rondas = 48;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        SCOPED_TRACE(ronda);
        // The fortnight and the ledger as the set-up laid them.
        sql("delete from trab_nomina where id_proceso=? and fecha_inicio=?", {empleados, corrida().desde});
        laborar_corrida();
        sql("delete from trab_nomina where id_proceso=?", {proceso_prestaciones});
        sql("delete from trab_intereses");
        laborar_libro();
        ASSERT_EQ(libro(), libro_inicial);
        const auto lista = leido(listar_pago_prestaciones(c(), diciembre_de_1()));
        const auto resumen = leido(resumen_eliminacion_nomina(c(), corrida()));
        const bool elimina_primero = ronda % 2 == 0;
        const auto tarde = std::chrono::milliseconds(10 * ((ronda / 2) % 4));
        const auto [elimina, paga] = dos_a_la_vez(
            base_->parametros(),
            [&](Conexion& cx) {
                if (!elimina_primero)
                    std::this_thread::sleep_for(tarde);
                return eliminar_nomina_procesada(cx, contexto, corrida(), QStringLiteral("EMPLEADOS"),
                                                 QStringLiteral("(Todos)"), resumen);
            },
            [&](Conexion& cx) {
                if (elimina_primero)
                    std::this_thread::sleep_for(tarde);
                const auto r = procesar_pago_prestaciones(cx, lista, proceso_prestaciones, QDate(2026, 12, 31));
                return r ? Resultado<void>() : Resultado<void>(r.error());
            });
        ASSERT_NE(elimina.hecho, paga.hecho) << elimina.fallo.toStdString() << "\n" << paga.fallo.toStdString();
        const int pagadas = contar_lineas(QStringLiteral("id_proceso=?"), {proceso_prestaciones});
        if (elimina.hecho) {
            EXPECT_TRUE(paga.fallo.startsWith(QStringLiteral("El libro de prestaciones de Apellido1 Nombre1 cambió")))
                << paga.fallo.toStdString();
            EXPECT_EQ(pagadas, 0);
            EXPECT_FALSE(libro().contains(QStringLiteral("1 12/2026 5 100 500 -1")));
        } else {
            EXPECT_TRUE(elimina.fallo.contains(QStringLiteral("la nómina de prestaciones PROCESO 30 del 31/12/2026")))
                << elimina.fallo.toStdString();
            EXPECT_EQ(pagadas, 1);
            EXPECT_EQ(libro(), libro_inicial);
            EXPECT_EQ(contar_lineas(QStringLiteral("id_proceso=? and fecha_inicio=?"), {empleados, corrida().desde}),
                      3);
        }
    }
}

}  // namespace prueba_meses_corrida
