/*
 * Reads a worker's processed payrolls and their lines, and prepares the payment of what is unpaid
 * in the chosen ones. solicitud_pago_historial turns the unpaid rows into expense lines, keeps the
 * rows' ids and amounts apart, and refuses a payment that would come to nothing. No row is written
 * while the request is built: the marks wait in al_registrar, which the recording of the expense
 * runs later with the new movement's id. That action compares the kept ids and amounts with the
 * database first and marks afterwards.
 */
#include "payroll/historial_nomina.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "engine/cuenta_linea_nomina.h"
#include "engine/lectura.h"
#include "payroll/hoja_nomina_procesada.h"
#include "payroll/marcas_pago.h"
#include "treasury/movimientos.h"
#include "workers/nombres_trabajador.h"

Resultado<std::vector<NominaHistorial>> cargar_historial_nomina(Conexion& c, int id_trabajador)
{
    // A payroll has a row for each of the worker's concepts, so distinct folds them into one entry
    // by process and period.
    Consulta q(c,
               QStringLiteral("select distinct n.id_proceso, p.descripcion, n.fecha_inicio, n.fecha_fin "
                              "from trab_nomina n join trab_tipo_nomina p on p.id_tipo_nomina=n.id_proceso "
                              "where n.id_trabajador=? order by n.fecha_inicio desc, n.fecha_fin desc, n.id_proceso"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    std::vector<NominaHistorial> r;
    while (q.siguiente())
        r.push_back({static_cast<int>(q.entero(0)), q.texto(1), q.fecha(2), q.fecha(3)});
    return r;
}

Resultado<std::vector<LineaHistorial>> detalle_historial_nomina(Conexion& c, int id_trabajador,
                                                                const NominaHistorial& nomina)
{
    Consulta q(c, QStringLiteral("select k.descripcion, n.cantidad, n.monto from trab_nomina n "
                                 "join trab_conceptos k on k.id_concepto_nomina=n.id_concepto "
                                 "join trabajador w on w.id_trabajador=n.id_trabajador "
                                 "where n.id_trabajador=? and k.tipo_movimiento='Total' and n.monto<>0 and "
                                 "k.aportes=0 and n.id_proceso=? and n.fecha_inicio>=? and n.fecha_inicio<? and "
                                 "n.fecha_fin>=? and n.fecha_fin<? order by k.tipo_concepto, n.id_principal"));
    // Each date is matched as a half-open day, so a stored time of day does not lose the row: for
    // a payroll of 01/03 to 15/03 the start must fall from 01/03 to before 02/03, and the end from
    // 15/03 to before 16/03.
    if (!q.ejecutar({id_trabajador, nomina.id_proceso, nomina.desde, nomina.desde.addDays(1), nomina.hasta,
                     nomina.hasta.addDays(1)}))
        return q.fallo();
    std::vector<LineaHistorial> r;
    while (q.siguiente()) {
        const auto cantidad = leer_decimal(q, 1, decimales_monto);
        // An amount that cannot be read ends the detail with its error; no partial list is
        // returned.
        if (!cantidad)
            return cantidad.error();
        const auto monto = leer_decimal(q, 2, decimales_monto);
        if (!monto)
            return monto.error();
        // Half to even at two decimals: 100,25 for a quantity of 2 gives 50,125, shown as 50,12.
        // The amount itself is passed on as read.
        r.push_back(
            {q.texto(0), *cantidad, redondear(monto_unitario(*monto, *cantidad), 2, Redondeo::MitadPar), *monto});
    }
    return r;
}

namespace {

// The preset lines and the payroll lines they come from, with their
// amounts as read.
struct LineasHistorial {
    std::vector<LineaPago> lineas;
    // One entry per payroll row read, with the amount before rounding; lineas can be shorter,
    // since a row of 0,00 adds no preset line.
    std::vector<LineaListada> claves;
};

Resultado<LineasHistorial> leer_lineas_historial(Conexion& c, int id_trabajador,
                                                 const std::vector<NominaHistorial>& nominas)
{
    // prestacion is taken from the payroll type the concept belongs to, not from the process being
    // paid. The order by sorts within one payroll; across payrolls the loop below sets the order.
    Consulta q(c, QStringLiteral("select n.monto, k.descripcion, k.prestamo, k.anticipo, p.prestacion, k.cta_adic, "
                                 "k.cc_pasivo, w.cc_pre, w.cc_ant, w.cc_pso, n.id_principal from trab_nomina n "
                                 "join trabajador w on w.id_trabajador=n.id_trabajador "
                                 "join trab_conceptos k on k.id_concepto_nomina=n.id_concepto "
                                 "join trab_tipo_nomina p on p.id_tipo_nomina=k.id_tipo_nomina "
                                 "where k.tipo_movimiento='Total' and n.monto<>0 and n.id_proceso=? and k.aportes=0 "
                                 "and n.fecha_inicio>=? and n.fecha_fin<? and n.fecha_pago is null and "
                                 "n.id_liq is null and n.id_trabajador=? "
                                 "order by w.apellido, w.nombre, w.id_trabajador, w.cedula, k.prioridad"));
    LineasHistorial r;
    for (const NominaHistorial& nomina : nominas) {
        // The period is looser than in the detail: a row counts when its start and end lie within
        // the two days, both included. marcar_pago_historial must keep the same bounds, or rows
        // would be paid without being marked.
        if (!q.ejecutar({nomina.id_proceso, nomina.desde, nomina.hasta.addDays(1), id_trabajador}))
            return q.fallo();
        while (q.siguiente()) {
            const auto monto = leer_decimal(q, 0, decimales_monto);
            if (!monto)
                return monto.error();
            LineaCuentaNomina linea;
            linea.id_trabajador = id_trabajador;
            linea.prestamo = q.entero(2) != 0;
            linea.anticipo = q.entero(3) != 0;
            linea.prestacion = q.entero(4) != 0;
            linea.cta_adic = static_cast<int>(q.entero(5));
            linea.cc_pasivo = q.texto(6);
            linea.cc_pre = q.texto(7);
            linea.cc_ant = q.texto(8);
            linea.cc_pso = q.texto(9);
            const auto cuenta = cuenta_linea_nomina(c, linea, orden_cuenta_historial);
            if (!cuenta)
                return cuenta.error();
            // Recorded to the cent: a line of 0,00 pays nothing, and the
            // payroll line is marked with the rest all the same.
            static_cast<void>(anotar_linea_pago(r.lineas, {*cuenta, q.texto(1).trimmed(), *monto, {}, {}}));
            // Kept even when the line above was left out: a row of 0,004 pays nothing, yet it is
            // checked and marked with the rest.
            r.claves.push_back({q.entero(10), id_trabajador, *monto});
        }
    }
    return r;
}

}  // namespace

// Marks more rows than the payment lists: contribution concepts, other movement types and amounts
// of 0 get the movement too, so the payroll does not stay partly unpaid. Rows that already have a
// payment date keep the movement that paid them.
Resultado<void> marcar_pago_historial(Conexion& c, int id_trabajador, const std::vector<NominaHistorial>& nominas,
                                      qint64 id_mov, const QDate& dia)
{
    // A saved liquidation's loan repayments (id_liq) are the liquidation's.
    Consulta q(c, QStringLiteral("update trab_nomina set id_mov=?, fecha_pago=? where id_proceso=? and "
                                 "fecha_inicio>=? and fecha_fin<? and id_trabajador=? and fecha_pago is null and "
                                 "id_liq is null"));
    for (const NominaHistorial& nomina : nominas)
        if (!q.ejecutar({id_mov, dia, nomina.id_proceso, nomina.desde, nomina.hasta.addDays(1), id_trabajador}))
            return q.fallo();
    return {};
}

namespace {

// The payrolls ticked left nothing to pay and one was paid: refused naming
// the movement that paid it (marcas_pago.h's reading of a paid line), which
// the refusal carries.
Resultado<void> rechazo_historial_pagado(Conexion& c, int id_trabajador, const std::vector<NominaHistorial>& nominas)
{
    Consulta q(c, QStringLiteral("select id_mov, fecha_pago from trab_nomina where id_proceso=? and fecha_inicio>=? "
                                 "and fecha_fin<? and id_trabajador=? and fecha_pago is not null "
                                 "order by id_principal"));
    // The first payroll in the given order that has a paid row decides the message, and its row
    // with the lowest id_principal supplies the movement.
    for (const NominaHistorial& nomina : nominas) {
        if (!q.ejecutar({nomina.id_proceso, nomina.desde, nomina.hasta.addDays(1), id_trabajador}))
            return q.fallo();
        if (!q.siguiente())
            continue;
        // A missing, zero or negative id is read as 0, a date stamped without a movement; the
        // refusal then carries no movement to open or annul.
        const qint64 id_mov = q.es_nulo(0) ? 0 : std::max<qint64>(q.entero(0), 0);
        const QString nomina_pagada = QStringLiteral("La nómina ") + nomina.descripcion.trimmed() +
                                      QStringLiteral(" del ") + fecha_visible(nomina.desde) + QStringLiteral(" al ") +
                                      fecha_visible(nomina.hasta) + texto_pagada(id_mov, q.fecha(1));
        if (id_mov == 0)
            return Fallo::regla(nomina_pagada);
        return Fallo::regla(nomina_pagada + QStringLiteral(". Para pagarla de nuevo anule ese egreso con «Anular» "
                                                           "en la ventana del movimiento."))
            .con_movimiento(id_mov);
    }
    // No paid row either is not a refusal: the caller goes on and the check of the total decides.
    return {};
}

}  // namespace

Resultado<SolicitudMovimiento> solicitud_pago_historial(Conexion& c, int id_trabajador,
                                                        const std::vector<NominaHistorial>& nominas)
{
    auto lineas = leer_lineas_historial(c, id_trabajador, nominas);
    if (!lineas)
        return lineas.error();
    // Tested on the rows, not on the preset lines: when unpaid rows remain but round to 0,00, the
    // refusal comes from the total check below and not from here.
    if (lineas->claves.empty()) {
        if (auto r = rechazo_historial_pagado(c, id_trabajador, nominas); !r)
            return r.error();
    }
    SolicitudMovimiento s;
    s.lado = LadoMovimiento::Egreso;
    s.lineas = std::move(lineas->lineas);
    const auto nombre = nombre_completo_trabajador(c, id_trabajador);
    if (!nombre)
        return nombre.error();
    pagar_a_trabajador(s, id_trabajador, nombre->nombre);
    s.concepto = concepto_pago_individual;
    // Its failures say what the clerk pays; lines that leave 0 or below (his
    // loans over his pay, or payrolls whose lines are all 0) are no payment,
    // said before the window's question.
    s.operacion = {.accion = AccionSentencia::Pagar,
                   .tabla = QStringLiteral("trab_nomina"),
                   .clave = QStringLiteral("de ") + nombre->nombre,
                   .registro = QStringLiteral("la nómina")};
    // With no payroll ticked the request goes out without lines and without this check.
    if (!nominas.empty())
        if (auto r = verificar_total_egreso(total_lineas_pago(s.lineas), s.operacion); !r)
            return r.error();
    // Under the recording's numbering lock: the lines listed are still
    // unpaid and at the amounts listed (another clerk's payment or
    // adjustment, or this request read before it, refuses the whole
    // expense), then marked.
    s.al_registrar = [id_trabajador, nominas, claves = std::move(lineas->claves)](Conexion& conexion,
                                                                                  qint64 id_mov) -> Resultado<void> {
        // Runs after this function has returned, hence the copies in the capture. The check must
        // come before the marks: once marked, the rows would no longer read as unpaid.
        if (auto v = verificar_lineas_sin_pagar(
                conexion, claves, QStringLiteral("Pulse «Pagar» de nuevo para pagar lo que la nómina tiene ahora"));
            !v)
            return v;
        return marcar_pago_historial(conexion, id_trabajador, nominas, id_mov, QDate::currentDate());
    };
    return s;
}
