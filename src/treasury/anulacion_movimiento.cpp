#include "treasury/anulacion_movimiento.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/permisos.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/verificaciones.h"

namespace {

enum class Operacion { Anular, Eliminar };

const QString estado_anulado = QStringLiteral("ANULADO");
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

std::optional<EstadoMovimiento> leer_estado(Conexion& c, LadoMovimiento lado, qint64 id)
{
    const QString enlace = es_ingreso(lado) ? QStringLiteral("id_mov_be") : QStringLiteral("id_mov_bi");
    Consulta q(c, QStringLiteral("select status, nro_asi, %1 from %2 where id_mov=?").arg(enlace, encabezado(lado)));
    if (!q.ejecutar({id}))
        return std::nullopt;
    EstadoMovimiento e;
    if (!q.siguiente())
        return e;
    e.existe = true;
    e.anulado = q.texto(0).trimmed().compare(estado_anulado, Qt::CaseInsensitive) == 0;
    e.contabilizado = asiento_contabilizado(q.valor(1));
    e.enlazado = q.es_nulo(2) ? 0 : q.entero(2);
    return e;
}

ClaseMovimiento clase(LadoMovimiento lado)
{
    return es_ingreso(lado) ? ClaseMovimiento::Ingreso : ClaseMovimiento::Egreso;
}

std::optional<bool> contabilizado(Conexion& c, LadoMovimiento lado, qint64 id)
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

ResultadoAnulacion resultado(DesenlaceAnulacion d, const QString& mensaje = QString())
{
    return {d, mensaje};
}

ResultadoAnulacion fallo()
{
    return resultado(DesenlaceAnulacion::Fallido, ultimo_error());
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

// Annuls (status and lines at 0) or deletes (lines, then header) one movement.
bool quitar(Conexion& c, Operacion op, LadoMovimiento lado, qint64 id)
{
    if (op == Operacion::Anular)
        return ejecutar_sql(c, QStringLiteral("update %1 set status=? where id_mov=?").arg(encabezado(lado)),
                            {estado_anulado, id}) &&
               ejecutar_sql(c, QStringLiteral("update %1 set monto=0, preferencial=0 where id_mov=?").arg(renglones(lado)),
                            {id});
    return ejecutar_sql(c, QStringLiteral("delete from %1 where id_mov=?").arg(renglones(lado)), {id}) &&
           ejecutar_sql(c, QStringLiteral("delete from %1 where id_mov=?").arg(encabezado(lado)), {id});
}

// What an expense paid: its payroll lines, commitment instalments and tax
// movement.
bool liberar_pagos_egreso(Conexion& c, qint64 id)
{
    return ejecutar_sql(c, QStringLiteral("update trab_nomina set id_mov=Null, fecha_pago=Null where id_mov=?"), {id}) &&
           ejecutar_sql(c, QStringLiteral("update ren_compromiso set ren_pago=Null where ren_pago=?"), {id}) &&
           ejecutar_sql(c, QStringLiteral("delete from ren_cxp where id_mov in (select id_mov from enc_cxp where "
                                          "tipo_mov='TF' and id_igtf=?)"),
                        {id}) &&
           ejecutar_sql(c, QStringLiteral("delete from enc_cxp where tipo_mov='TF' and id_igtf=?"), {id});
}

// The writes, in one transaction: false on a failure (ultimo_error()).
bool escribir(Conexion& c, Operacion op, const MovimientoAnulable& m, bool con_enlazado, qint64 enlazado)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return false;
    // What was checked still holds once the writer's lock is taken.
    const auto estado = leer_estado(c, m.lado, m.id_mov);
    if (!estado)
        return false;
    if (!estado->existe || (op == Operacion::Anular && estado->anulado)) {
        ultimo_error() = estado->existe ? QStringLiteral("El movimiento ya está anulado") : aviso_no_registrado;
        return false;
    }
    if (estado->contabilizado) {
        ultimo_error() = aviso_contabilizado(op);
        return false;
    }
    // An annulled movement released what it paid when it was annulled.
    const bool liberar = !estado->anulado;
    const bool ingreso = es_ingreso(m.lado);
    if (liberar && !(ingreso ? reversar_cxc_movimiento(c, m.id_mov) : reversar_cxp_movimiento(c, m.id_mov)))
        return false;
    if (!quitar(c, op, m.lado, m.id_mov))
        return false;
    if (liberar && !ingreso && !liberar_pagos_egreso(c, m.id_mov))
        return false;
    if (con_enlazado && !quitar(c, op, otro_lado(m.lado), enlazado))
        return false;
    registrar_auditoria(sentencia_auditoria(op, m), QStringLiteral("Movimientos"));
    return t.confirmar().ok();
}

ResultadoAnulacion ejecutar_operacion(Conexion& c, Operacion op, const MovimientoAnulable& m)
{
    if (m.id_mov <= 0)
        return resultado(DesenlaceAnulacion::Rechazado, aviso_no_registrado);
    const int verdadero = c.dialecto().valor_verdadero;
    if (tiene_permiso(permiso_lectura, menu_movimientos) == verdadero ||
        tiene_permiso(permiso_eliminar, menu_movimientos) != verdadero)
        return resultado(DesenlaceAnulacion::Rechazado, aviso_sin_permiso());
    const auto cierre = validar_cierre(c, m.fecha);
    if (!cierre)
        return fallo();
    if (!cierre->isEmpty())
        return resultado(DesenlaceAnulacion::Rechazado, *cierre);
    const QString mes = rechazo_mes_cerrado(c, m.fecha);
    if (!mes.isEmpty())
        return resultado(DesenlaceAnulacion::Rechazado, mes);
    const auto conciliado = fecha_conciliacion(c, m.id_mov, clase(m.lado));
    if (!conciliado)
        return fallo();
    if (*conciliado && !preguntar(aviso_movimiento_conciliado))
        return resultado(DesenlaceAnulacion::Desistido);
    const auto asentado = contabilizado(c, m.lado, m.id_mov);
    if (!asentado)
        return fallo();
    if (*asentado)
        return resultado(DesenlaceAnulacion::Rechazado, aviso_contabilizado(op));
    const auto estado = leer_estado(c, m.lado, m.id_mov);
    if (!estado)
        return fallo();
    if (!estado->existe)
        return resultado(DesenlaceAnulacion::Rechazado, aviso_no_registrado);
    if (estado->enlazado > 0) {
        const auto enlazado_asentado = contabilizado(c, otro_lado(m.lado), estado->enlazado);
        if (!enlazado_asentado)
            return fallo();
        if (*enlazado_asentado)
            return resultado(DesenlaceAnulacion::Rechazado, aviso_asociado_contabilizado);
    }
    if (op == Operacion::Anular && estado->anulado)
        return resultado(DesenlaceAnulacion::Rechazado, QStringLiteral("El movimiento ya está anulado"));

    if (!preguntar(op == Operacion::Anular ? QStringLiteral("¿Desea Anular el Registro?")
                                           : QStringLiteral("¿Desea eliminar el Registro?")))
        return resultado(DesenlaceAnulacion::NoConfirmado);
    const bool con_enlazado = estado->enlazado > 0 &&
                              avisos().pregunta(QStringLiteral("Tazvel Manager"), pregunta_enlazado(op, m.lado));
    if (!escribir(c, op, m, con_enlazado, estado->enlazado))
        return fallo();
    return resultado(DesenlaceAnulacion::Hecho);
}

}  // namespace

ResultadoAnulacion anular_movimiento(Conexion& c, const MovimientoAnulable& m)
{
    return ejecutar_operacion(c, Operacion::Anular, m);
}

ResultadoAnulacion eliminar_movimiento(Conexion& c, const MovimientoAnulable& m)
{
    return ejecutar_operacion(c, Operacion::Eliminar, m);
}

bool reversar_cxp_movimiento(Conexion& c, qint64 id_mov)
{
    Consulta q(c, QStringLiteral("select distinct tipo_doc, numero, codprov from ren_cxp where id_mov=? and not "
                                 "tipo_doc is null and not numero is null"));
    if (!q.ejecutar({id_mov}))
        return false;
    Consulta pendiente(c, QStringLiteral("update enccompra set status='PENDIENTE' where tipo_doc=? and numero=? and "
                                         "codprov=?"));
    // A line without a supplier names the document of the empty code.
    while (q.siguiente())
        if (!pendiente.ejecutar({q.valor(0), q.valor(1), q.es_nulo(2) ? QStringLiteral("") : q.texto(2)}))
            return false;
    return true;
}

bool reversar_cxc_movimiento(Conexion& c, qint64 id_mov)
{
    Consulta q(c, QStringLiteral("select distinct tipo_doc, numero from ren_cxc where id_mov=? and not tipo_doc is "
                                 "null and not numero is null"));
    if (!q.ejecutar({id_mov}))
        return false;
    Consulta pendiente(c, QStringLiteral("update encventa set sta_pago='PENDIENTE' where tipo_doc=? and numero=?"));
    while (q.siguiente())
        if (!pendiente.ejecutar({q.valor(0), q.valor(1)}))
            return false;
    return true;
}
