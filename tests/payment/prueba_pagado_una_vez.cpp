// A processed payroll is paid once, by the payment and by the cheque run:
// paid, listed again it has nothing left to pay and is refused naming the
// movements that paid it, nothing written; the movements annulled, it is
// paid again, once; on both kinds.
#include "apoyo_pago_nomina.h"
#include "bd/conexion.h"
#include "payment/pago_nomina.h"
#include "support/herramientas.h"
#include "support/pagado_una_vez.h"
#include "support/resultados.h"
#include "treasury/anulacion_movimiento.h"

namespace {

class PagadoUnaVezNomina : public PruebaPagoNomina {
protected:
    void preparar() override
    {
        pago_de_prueba();
        derechos(0);
        fijar_derechos(c(), menu_movimientos);
        // Process 10's run, paid by the payment; process 11's, by cheques.
        linea(2, 9101, "100");
        linea(2, 9105, "-10.25");
        linea(1, 9101, "200");
        linea(1, 9111, "300", 11);
        linea(2, 9111, "150", 11);
    }

    // The run of the process listed by line, as the window lists it: with
    // nothing left to pay, what the window says of it.
    Resultado<PagoNomina> listado(int proceso, const QString& forma)
    {
        const ListadoPagos l = listar_pagos_trabajador(c(), opciones(proceso));
        if (!l.estado)
            return l.estado.error();
        if (l.filas.empty()) {
            const auto pagos = pagos_de_corrida(c(), opciones(proceso));
            if (!pagos)
                return pagos.error();
            return Fallo::regla(aviso_corrida_pagada(*pagos));
        }
        PagoNomina p;
        p.cuenta = QStringLiteral("BANCO1");
        p.texto_cuenta = QStringLiteral("UNO");
        p.forma_pago = forma;
        p.fecha = fecha;
        p.numero = QString::number(++numero_);
        p.codigo_beneficiario = QStringLiteral("7");
        p.beneficiario = QStringLiteral("CAJA NOMINA");
        p.corrida = opciones(proceso).corrida;
        p.texto_proceso = QStringLiteral("PROCESO %1").arg(proceso);
        p.texto_nomina = QStringLiteral("(Todos)");
        p.filas = l.filas;
        return p;
    }
    // What the window says of the paid run, naming the movement.
    QString pagada(int proceso, qint64 id_mov)
    {
        const QString aviso = aviso_corrida_pagada(leido(pagos_de_corrida(c(), opciones(proceso))));
        EXPECT_TRUE(
            aviso.contains(QStringLiteral("Id Movimiento ") + QString::number(id_mov) + QStringLiteral(" del ")))
            << aviso.toStdString();
        return aviso;
    }
    // Every standing expense annulled: the payment's movement, or the
    // run's cheques.
    void anular_egresos()
    {
        PreguntasAnulacion si;
        si.confirmar = [](const QString&) {
            return true;
        };
        Consulta q(c(), QStringLiteral("select id_mov from enc_cxp where coalesce(status,'')<>'ANULADO' "
                                       "order by id_mov"));
        ASSERT_TRUE(q.ejecutar());
        std::vector<qint64> ids;
        while (q.siguiente())
            ids.push_back(q.entero(0));
        for (const qint64 id : ids) {
            const auto r =
                anular_movimiento(c(), contexto_de(sesion()), {LadoMovimiento::Egreso, id, fecha, {}, {}}, si);
            ASSERT_TRUE(r) << mensaje_de(r).toStdString();
        }
    }
    qint64 escrito()
    {
        return valor_unico(c(), "select count(*) from enc_cxp").toLongLong() +
               valor_unico(c(), "select count(*) from trab_nomina where id_mov is not null").toLongLong();
    }

    const QDate fecha{2024, 1, 31};
    int numero_ = 0;
};
TAZVEL_AMBOS_TIPOS(PagadoUnaVezNomina);

TEST_P(PagadoUnaVezNomina, LaNominaSePagaUnaVez)
{
    const CaminoPago caminos[] = {
        {"pago de la nómina",
         [this]() -> Resultado<qint64> {
             const auto p = listado(10, QStringLiteral("TR"));
             if (!p)
                 return p.error();
             return procesar_pago(c(), *p);
         },
         [this](qint64 id) { return pagada(10, id); }, [this] { return escrito(); },
         [this](qint64) {
             anular_egresos();
         }},
        {"secuencia de cheques",
         [this]() -> Resultado<qint64> {
             const auto p = listado(11, QStringLiteral("CH"));
             if (!p)
                 return p.error();
             OpcionesSecuenciaCheques o;
             o.cheque_inicial = [this] {
                 return std::optional<QString>(QString::number(100 * ++numero_));
             };
             o.confirmar = [](const QString&) {
                 return true;
             };
             const auto r = pago_secuencia_cheques(c(), contexto_de(sesion()), *p, o);
             if (!r)
                 return r.error();
             EXPECT_EQ(r->cheques.size(), 2u);
             return r->cheques.front().id_mov;
         },
         [this](qint64 id) { return pagada(11, id); }, [this] { return escrito(); },
         [this](qint64) {
             anular_egresos();
         }},
    };
    for (const CaminoPago& k : caminos)
        probar_pagado_una_vez(k);
}

}  // namespace
