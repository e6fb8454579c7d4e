#include "treasury/anulacion_movimiento.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/permisos.h"
#include "masters/estado_movimiento.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"

namespace {

enum class Operacion { Anular, Eliminar };

const QString aviso_no_registrado = QStringLiteral("El movimiento no está registrado");

bool es_ingreso(LadoMovimiento lado)
{
    return lado == LadoMovimiento::Ingreso;
}

LadoMovimiento otro_lado(LadoMovimiento lado)
{
    return es_ingreso(lado) ? LadoMovimiento::Egreso : LadoMovimiento::Ingreso;
}

QString encabezado(LadoMovimiento lado)
{
    return es_ingreso(lado) ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp");
}

QString renglones(LadoMovimiento lado)
{
    return es_ingreso(lado) ? QStringLiteral("ren_cxc") : QStringLiteral("ren_cxp");
}

// What the operations read of the header: its status, its journal entry
// and the linked movement of the other kind (0 for none).
struct EstadoMovimiento {
    bool existe = false;
    bool anulado = false;
    bool contabilizado = false;
    qint64 enlazado = 0;
};

Resultado<EstadoMovimiento> leer_estado(Conexion& c, LadoMovimiento lado, qint64 id)
{
    const QString enlace = es_ingreso(lado) ? QStringLiteral("id_mov_be") : QStringLiteral("id_mov_bi");
    Consulta q(c, QStringLiteral("select status, nro_asi, %1 from %2 where id_mov=?").arg(enlace, encabezado(lado)));
    if (!q.ejecutar({id}))
        return q.fallo();
    EstadoMovimiento e;
    if (!q.siguiente())
        return e;
    e.existe = true;
    e.anulado = movimiento_anulado(q.texto(0));
    e.contabilizado = asiento_contabilizado(q.valor(1));
    e.enlazado = q.es_nulo(2) ? 0 : q.entero(2);
    return e;
}

ClaseMovimiento clase(LadoMovimiento lado)
{
    return es_ingreso(lado) ? ClaseMovimiento::Ingreso : ClaseMovimiento::Egreso;
}

Resultado<bool> contabilizado(Conexion& c, LadoMovimiento lado, qint64 id)
{
    ClaveAsiento clave;
    clave.documento = es_ingreso(lado) ? DocumentoAsiento::Ingreso : DocumentoAsiento::Egreso;
    clave.clave2 = QString::number(id);
    return numero_asiento(c, clave);
}

QString aviso_contabilizado(Operacion op)
{
    return op == Operacion::Anular ? QStringLiteral("No se puede anular un movimiento ya contabilizado")
                                   : QStringLiteral("No se puede eliminar un movimiento ya contabilizado");
}

QString sentencia_auditoria(Operacion op, const MovimientoAnulable& m)
{
    const QString clase_texto = es_ingreso(m.lado) ? QStringLiteral("ingreso") : QStringLiteral("egreso");
    const bool anular = op == Operacion::Anular;
    return (anular ? QStringLiteral("Anuló") : QStringLiteral("Eliminó")) + QStringLiteral(" movimiento de ") +
           clase_texto + QStringLiteral(" del banco ") + m.texto_cuenta + QStringLiteral(" de fecha ") +
           fecha_visible(m.fecha) + QStringLiteral(" beneficiario ") + m.beneficiario +
           (anular ? QStringLiteral("  nro movimiento ") : QStringLiteral(" nro movimiento ")) +
           QString::number(m.id_mov);
}

QString pregunta_enlazado(Operacion op, LadoMovimiento lado)
{
    if (op == Operacion::Anular)
        return es_ingreso(lado) ? QStringLiteral("¿Tiene movimientos de egreso asociados desea Anularlos?")
                                : QStringLiteral("¿Tiene movimientos de ingresos asociados desea Anularlos?");
    return es_ingreso(lado) ? QStringLiteral("¿Tiene movimientos de egreso asociados desea eliminarlos?")
                            : QStringLiteral("¿Tiene movimientos de ingreso asociados desea eliminarlos?");
}

// Runs the statements in order; the first failure stops them.
Resultado<void> en_orden(Conexion& c, std::initializer_list<std::pair<QString, QVariantList>> sentencias)
{
    for (const auto& [sql, valores] : sentencias) {
        Consulta q(c, sql);
        if (!q.ejecutar(valores))
            return q.fallo();
    }
    return {};
}

// Annuls (status and lines at 0) or deletes (lines, then header) one movement.
Resultado<void> quitar(Conexion& c, Operacion op, LadoMovimiento lado, qint64 id)
{
    if (op == Operacion::Anular)
        return en_orden(
            c, {{QStringLiteral("update %1 set status=? where id_mov=?").arg(encabezado(lado)),
                 {estado_movimiento_anulado, id}},
                {QStringLiteral("update %1 set monto=0, preferencial=0 where id_mov=?").arg(renglones(lado)), {id}}});
    return en_orden(c, {{QStringLiteral("delete from %1 where id_mov=?").arg(renglones(lado)), {id}},
                        {QStringLiteral("delete from %1 where id_mov=?").arg(encabezado(lado)), {id}}});
}

// What an expense paid: the things paid once (a liquidation, trust deposits,
// ...) with what the rooms above release for them, its payroll lines,
// commitment instalments and tax movement.
Resultado<void> liberar_pagos_egreso(Conexion& c, qint64 id)
{
    if (auto r = liberar_pagos_unicos(c, id); !r)
        return r;
    return en_orden(c, {{QStringLiteral("update trab_nomina set id_mov=Null, fecha_pago=Null where id_mov=?"), {id}},
                        {QStringLiteral("update ren_compromiso set ren_pago=Null where ren_pago=?"), {id}},
                        {QStringLiteral("delete from ren_cxp where id_mov in (select id_mov from enc_cxp where "
                                        "tipo_mov='TF' and id_igtf=?)"),
                         {id}},
                        {QStringLiteral("delete from enc_cxp where tipo_mov='TF' and id_igtf=?"), {id}}});
}

// The writes, in one transaction.
Resultado<void> escribir(Conexion& c, const Contexto& contexto, Operacion op, const MovimientoAnulable& m,
                         bool con_enlazado, qint64 enlazado)
{
    Transaccion t(c, ModoTransaccion::Escritura,
                  {op == Operacion::Anular ? AccionSentencia::Anular : AccionSentencia::Eliminar, encabezado(m.lado)});
    if (!t.iniciada())
        return t.fallo();
    // What was checked still holds once the writer's lock is taken.
    const auto estado = leer_estado(c, m.lado, m.id_mov);
    if (!estado)
        return estado.error();
    if (!estado->existe || (op == Operacion::Anular && estado->anulado))
        return Fallo::conflicto(estado->existe ? QStringLiteral("El movimiento ya está anulado") : aviso_no_registrado);
    if (estado->contabilizado)
        return Fallo::conflicto(aviso_contabilizado(op));
    // An annulled movement released what it paid when it was annulled.
    const bool liberar = !estado->anulado;
    const bool ingreso = es_ingreso(m.lado);
    if (liberar) {
        if (auto r = ingreso ? reversar_cxc_movimiento(c, m.id_mov) : reversar_cxp_movimiento(c, m.id_mov); !r)
            return r;
    }
    if (auto r = quitar(c, op, m.lado, m.id_mov); !r)
        return r;
    if (liberar && !ingreso) {
        if (auto r = liberar_pagos_egreso(c, m.id_mov); !r)
            return r;
    }
    if (con_enlazado) {
        if (auto r = quitar(c, op, otro_lado(m.lado), enlazado); !r)
            return r;
    }
    registrar_auditoria(c, contexto, sentencia_auditoria(op, m), QStringLiteral("Movimientos"));
    return t.confirmar();
}

bool responder(const std::function<bool(const QString&)>& pregunta, const QString& texto)
{
    return pregunta && pregunta(texto);
}

Resultado<DesenlaceAnulacion> ejecutar_operacion(Conexion& c, const Contexto& contexto, Operacion op,
                                                 const MovimientoAnulable& m, const PreguntasAnulacion& preguntas)
{
    if (m.id_mov <= 0)
        return Fallo::regla(aviso_no_registrado);
    const auto puede = puede_anular_movimientos(c, contexto);
    if (!puede)
        return puede.error();
    if (!*puede)
        return Fallo::regla(aviso_sin_permiso());
    const auto cierre = validar_cierre(c, m.fecha);
    if (!cierre)
        return cierre.error();
    if (!cierre->isEmpty())
        return Fallo::regla(*cierre);
    if (auto mes = rechazo_mes_cerrado(c, m.fecha); !mes)
        return mes.error();
    const auto conciliado = fecha_conciliacion(c, m.id_mov, clase(m.lado));
    if (!conciliado)
        return conciliado.error();
    if (*conciliado && !responder(preguntas.confirmar, aviso_movimiento_conciliado))
        return DesenlaceAnulacion::Desistido;
    const auto asentado = contabilizado(c, m.lado, m.id_mov);
    if (!asentado)
        return asentado.error();
    if (*asentado)
        return Fallo::regla(aviso_contabilizado(op));
    const auto estado = leer_estado(c, m.lado, m.id_mov);
    if (!estado)
        return estado.error();
    if (!estado->existe)
        return Fallo::regla(aviso_no_registrado);
    if (estado->enlazado > 0) {
        const auto enlazado_asentado = contabilizado(c, otro_lado(m.lado), estado->enlazado);
        if (!enlazado_asentado)
            return enlazado_asentado.error();
        if (*enlazado_asentado)
            return Fallo::regla(aviso_asociado_contabilizado);
    }
    if (op == Operacion::Anular && estado->anulado)
        return Fallo::regla(QStringLiteral("El movimiento ya está anulado"));

    if (!responder(preguntas.confirmar, op == Operacion::Anular ? QStringLiteral("¿Desea Anular el Registro?")
                                                                : QStringLiteral("¿Desea eliminar el Registro?")))
        return DesenlaceAnulacion::NoConfirmado;
    const bool con_enlazado =
        estado->enlazado > 0 && responder(preguntas.confirmar_enlazado, pregunta_enlazado(op, m.lado));
    if (auto r = escribir(c, contexto, op, m, con_enlazado, estado->enlazado); !r)
        return r.error();
    return DesenlaceAnulacion::Hecho;
}

}  // namespace

Resultado<bool> puede_anular_movimientos(Conexion& c, const Contexto& contexto)
{
    const int verdadero = c.dialecto().valor_verdadero;
    const auto lectura = tiene_permiso(c, contexto.tipo_codigo, permiso_lectura, menu_movimientos);
    if (!lectura)
        return lectura.error();
    if (*lectura == verdadero)
        return false;
    const auto eliminar = tiene_permiso(c, contexto.tipo_codigo, permiso_eliminar, menu_movimientos);
    if (!eliminar)
        return eliminar.error();
    return *eliminar == verdadero;
}

Resultado<DesenlaceAnulacion> anular_movimiento(Conexion& c, const Contexto& contexto, const MovimientoAnulable& m,
                                                const PreguntasAnulacion& preguntas)
{
    return ejecutar_operacion(c, contexto, Operacion::Anular, m, preguntas);
}

Resultado<DesenlaceAnulacion> eliminar_movimiento(Conexion& c, const Contexto& contexto, const MovimientoAnulable& m,
                                                  const PreguntasAnulacion& preguntas)
{
    return ejecutar_operacion(c, contexto, Operacion::Eliminar, m, preguntas);
}

Resultado<void> reversar_cxp_movimiento(Conexion& c, qint64 id_mov)
{
    Consulta q(c, QStringLiteral("select distinct tipo_doc, numero, codprov from ren_cxp where id_mov=? and not "
                                 "tipo_doc is null and not numero is null"));
    if (!q.ejecutar({id_mov}))
        return q.fallo();
    Consulta pendiente(c, QStringLiteral("update enccompra set status='PENDIENTE' where tipo_doc=? and numero=? and "
                                         "codprov=?"));
    // A line without a supplier names the document of the empty code.
    while (q.siguiente())
        if (!pendiente.ejecutar({q.valor(0), q.valor(1), q.es_nulo(2) ? QStringLiteral("") : q.texto(2)}))
            return pendiente.fallo();
    return {};
}

Resultado<void> reversar_cxc_movimiento(Conexion& c, qint64 id_mov)
{
    Consulta q(c, QStringLiteral("select distinct tipo_doc, numero from ren_cxc where id_mov=? and not tipo_doc is "
                                 "null and not numero is null"));
    if (!q.ejecutar({id_mov}))
        return q.fallo();
    Consulta pendiente(c, QStringLiteral("update encventa set sta_pago='PENDIENTE' where tipo_doc=? and numero=?"));
    while (q.siguiente())
        if (!pendiente.ejecutar({q.valor(0), q.valor(1)}))
            return pendiente.fallo();
    return {};
}
