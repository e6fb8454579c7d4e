/*
 * Writes a new expense in one transaction, and supplies the checks and texts that come before it.
 * rechazo_grabar and falta_campo_obligatorio say why a movement may not go on, pregunta_egreso
 * words the confirmation, and registrar_egreso records and then audits. registrar_egreso does not
 * ask the rights, date and closing checks again, so its caller runs rechazo_grabar first. The
 * question and the recording both build their charges with cargos_movimiento, so the clerk
 * confirms the same charges that are then requested.
 */
#include "treasury/registro_egreso.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/permisos.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/cargos.h"
#include "treasury/columnas_movimiento.h"
#include "treasury/correlativos.h"
#include "treasury/verificaciones.h"

namespace {

// Each early return leaves before `confirmar`, so the transaction undoes whatever was written up
// to there. The caller gets a failure and no partial result.
Resultado<EgresoRegistrado> escribir_egreso(Conexion& c, const ModeloMovimiento& m, const QString& usuario,
                                            const std::function<Resultado<void>(Conexion&, qint64)>& al_registrar,
                                            const AvisoCargo& al_fallar_cargo)
{
    Transaccion t(c, ModoTransaccion::Escritura, operacion_registro(m));
    if (!t.iniciada())
        return t.fallo();
    // Taken before anything is numbered: the voucher and the movement's id are drawn under this
    // lock, and `al_registrar` may check under it that nobody else paid the same thing.
    if (auto b = bloquear_numeracion(c); !b)
        return b.error();
    // The lines' texts and amounts are checked before the first write.
    const auto lineas = lineas_modelo(c, m, false);
    if (!lineas)
        return lineas.error();
    if (auto v = verificar_columnas_movimiento(c, LadoMovimiento::Egreso, {}, *lineas); !v)
        return v.error();
    EgresoRegistrado r;
    // Only a cheque takes a voucher and marks its number as used in the account's cheque book.
    // With any other form `r.comprobante` stays empty, and no voucher number is spent.
    const bool cheque = m.forma_pago == QLatin1String("CH");
    if (cheque) {
        const auto comprobante = tomar_comprobante(c, QStringLiteral("compegr"));
        if (!comprobante)
            return comprobante.error();
        r.comprobante = *comprobante;
        Consulta marca(c, QStringLiteral("update cb_nro_cheques set usado=? where numero=? and id_cb=?"));
        if (!marca.ejecutar({c.dialecto().valor_verdadero, entero_movimiento(m.numero), m.banco}))
            return marca.fallo();
    }
    MovimientoTesoreria mov;
    mov.lado = LadoMovimiento::Egreso;
    mov.pagado = Pagado{m.tipo_beneficiario, m.codigo_beneficiario};
    mov.encabezado = encabezado_nuevo(c, m, usuario);
    // The columns only an expense has are added to the header that both sides share through
    // encabezado_nuevo.
    mov.encabezado.insert(mov.encabezado.end(), {{QStringLiteral("banco_ing"), texto_movimiento(m.banco_otro)},
                                                 {QStringLiteral("comp_egr"), texto_movimiento(r.comprobante)},
                                                 {QStringLiteral("nro_nc"), entero_movimiento(m.documento_numero)}});
    // Written with its lines: the writer refuses an expense of 0 or below.
    mov.lineas = *lineas;
    const auto id = escribir_movimiento(c, mov);
    if (!id)
        return id.error();
    // Set before the charges and the action, since both are given this id to link what they write
    // to the expense.
    r.id_mov = *id;
    // The charges of a transfer; each one that fails is told and left out.
    auto cargos = registrar_cargos(c, cargos_movimiento(m, usuario), r.id_mov, al_fallar_cargo);
    if (!cargos)
        return cargos.error();
    r.cargos = std::move(*cargos);
    // The action runs last but still before the commit, so its refusal also takes back the
    // expense, the voucher, the cheque mark and the charges. An empty message is replaced while
    // the failure's type is kept, so a caller can still tell a conflict from a refusal by rule.
    if (al_registrar) {
        if (auto a = al_registrar(c, r.id_mov); !a) {
            if (a.error().mensaje().isEmpty())
                return Fallo(QStringLiteral("El pago no pudo completarse"), a.error().tipo());
            return a.error();
        }
    }
    if (auto confirmada = t.confirmar(); !confirmada)
        return confirmada.error();
    return r;
}

}  // namespace

// Both pregunta_egreso and escribir_egreso come here; a change to what is filled in changes the
// announced charges and the recorded ones together. The charges are dated, numbered and made out
// like the expense itself.
PagoConCargos cargos_movimiento(const ModeloMovimiento& m, const QString& usuario)
{
    PagoConCargos p;
    p.cargo.cuenta = m.banco;
    p.cargo.fecha = m.fecha;
    p.cargo.numero = m.numero;
    p.cargo.pagado = Pagado{m.tipo_beneficiario, m.codigo_beneficiario};
    p.cargo.beneficiario = m.nombre_beneficiario;
    p.cargo.usuario = usuario;
    p.forma_pago = m.forma_pago;
    p.total = m.total();
    p.recargo = m.recargo;
    // Number 123 and payee ANA RUIZ give "TR 123 ANA RUIZ".
    p.identidad = QStringLiteral("TR ") + m.numero + QLatin1Char(' ') + m.nombre_beneficiario;
    return p;
}

// Works on the SQL text of the amount, not on a floating number, so no digit is rounded. "-0.50"
// loses its last zero, then its sign, then the zero before the point, and comes back as "-.5".
QString numero_llano(const Decimal& valor)
{
    QString texto = valor.texto_sql();
    // Zeros are cut only after a point; without this test "100" would become "1". "20.00" is cut
    // to "20." and then loses the point as well.
    if (texto.contains(QLatin1Char('.'))) {
        while (texto.endsWith(QLatin1Char('0')))
            texto.chop(1);
        if (texto.endsWith(QLatin1Char('.')))
            texto.chop(1);
    }
    // The sign is set aside so that the test for "0." also matches negative amounts. A plain "0"
    // has no point left by now and keeps its digit: " 0".
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo)
        texto.remove(0, 1);
    if (texto.startsWith(QLatin1String("0.")))
        texto.remove(0, 1);
    return (negativo ? QStringLiteral("-") : QStringLiteral(" ")) + texto;
}

// The audit row is written after escribir_egreso has committed, so an expense that was rolled back
// leaves no "Registró" row.
Resultado<EgresoRegistrado> registrar_egreso(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m,
                                             const std::function<Resultado<void>(Conexion&, qint64)>& al_registrar,
                                             const AvisoCargo& al_fallar_cargo)
{
    auto r = escribir_egreso(c, m, contexto.usuario, al_registrar, al_fallar_cargo);
    if (r)
        registrar_auditoria(c, contexto,
                            QStringLiteral("Registró ") + m.titulo() + QStringLiteral("fecha ") +
                                fecha_visible(m.fecha) + QStringLiteral(" monto ") + m.texto_total(),
                            QStringLiteral("Movimientos"));
    return r;
}

Resultado<void> rechazo_grabar(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m)
{
    // A movement that could not be read is never written over.
    if (m.fallo_lectura)
        return *m.fallo_lectura;
    // Nor is one that was annulled, whatever it holds.
    if (auto a = rechazo_anulado(m, QStringLiteral(" No se guardó nada.")); !a)
        return a;
    const OperacionEnCurso grabando(c, operacion_registro(m));
    const int verdadero = c.dialecto().valor_verdadero;
    const auto lectura = tiene_permiso(c, contexto.tipo_codigo, permiso_lectura, menu_movimientos);
    if (!lectura)
        return lectura.error();
    // This right counts the other way round from the other two: holding it refuses, because it
    // limits the user to reading.
    if (*lectura == verdadero)
        return Fallo::regla(aviso_sin_permiso());
    const auto modificar = tiene_permiso(c, contexto.tipo_codigo, permiso_modificar, menu_movimientos);
    if (!modificar)
        return modificar.error();
    if (*modificar != verdadero)
        return Fallo::regla(aviso_sin_permiso());
    if (!m.fecha.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar una fecha del movimiento"));
    // One of the two accounts is enough; it refuses only when both are empty.
    if (m.banco.isEmpty() && m.banco_otro.isEmpty())
        return Fallo::regla(QStringLiteral("Debe Seleccionar un banco para continuar "));
    const auto cierre = validar_cierre(c, m.fecha);
    if (!cierre)
        return cierre.error();
    // validar_cierre answers with a text: empty lets the date through, anything else is the
    // refusal shown to the clerk. A query that failed was already returned above as its own error.
    if (!cierre->isEmpty())
        return Fallo::regla(*cierre);
    if (auto mes = rechazo_mes_cerrado(c, m.fecha); !mes)
        return mes;
    if (m.lineas.empty())
        return Fallo::regla(QStringLiteral("No hay registros que procesar"));
    // Each line to the cent, the one that is not named.
    if (auto v = verificar_montos_lineas(m); !v)
        return v;
    // An expense of 0 or below is never recorded: said before the question.
    if (!m.es_ingreso())
        if (auto v = verificar_total_egreso(m.total(), operacion_registro(m), m.nombre_beneficiario); !v)
            return v;
    if (auto v = verificar_pagado(c, Pagado{m.tipo_beneficiario, m.codigo_beneficiario}); !v)
        return v;
    // A recorded movement is updated under `modificar`, asked above; only
    // a new one needs `incluir`.
    if (m.mov_actual == 0) {
        const auto incluir = tiene_permiso(c, contexto.tipo_codigo, permiso_incluir, menu_movimientos);
        if (!incluir)
            return incluir.error();
        if (*incluir != verdadero)
            return Fallo::regla(aviso_sin_permiso());
    }
    return {};
}

// The order of the table decides which message appears when several fields are empty. A field
// holding only blanks counts as empty.
QString falta_campo_obligatorio(const ModeloMovimiento& m)
{
    const std::pair<QString, const char*> campos[] = {
        {m.concepto, "Debe especificar un concepto"},
        {m.forma_pago, "Debe especificar una forma de pago"},
        {m.numero, "Debe especificar un numero de movimiento"},
        {m.codigo_beneficiario, "Debe especificar un beneficiario"},
    };
    for (const auto& [valor, aviso] : campos)
        if (valor.trimmed().isEmpty())
            return QString::fromUtf8(aviso);
    return QString();
}

namespace {

// The lines the summary and the audit sentence share, after their heading.
QStringList partes_resumen(const ModeloMovimiento& m)
{
    // resumen_movimiento replaces the fourth of these by its position, so adding or moving a part
    // means changing that index too.
    return {QStringLiteral("Con forma de pago ") + m.forma_pago, QStringLiteral("Nro dep/cheque ") + m.numero,
            QStringLiteral("De Fecha ") + fecha_visible(m.fecha),
            QStringLiteral("Por un total de ") + numero_llano(m.total()),
            QStringLiteral("Por concepto de ") + m.concepto};
}

}  // namespace

QString resumen_movimiento(const ModeloMovimiento& m, const QString& nombre_cuenta, bool caja)
{
    // The clerk reads the account by its kind and name, and the total as
    // amounts show.
    QStringList lineas{QStringLiteral("¿Confirma el ") +
                       (m.es_ingreso() ? QStringLiteral("ingreso") : QStringLiteral("egreso")) +
                       (caja ? QStringLiteral(" de la caja ") : QStringLiteral(" del banco ")) +
                       (nombre_cuenta.trimmed().isEmpty() ? m.banco : nombre_cuenta.trimmed())};
    QStringList partes = partes_resumen(m);
    // For 257436.11 the question reads "257.436,11", while the audit sentence keeps numero_llano's
    // " 257436.11".
    partes[3] = QStringLiteral("Por un total de ") + formatear_monto(m.total());
    lineas << partes;
    return lineas.join(QLatin1Char('\r'));
}

Resultado<QString> pregunta_egreso(Conexion& c, const ModeloMovimiento& m, const QString& nombre_cuenta, bool caja)
{
    const QString resumen = resumen_movimiento(m, nombre_cuenta, caja);
    if (m.es_ingreso())
        return resumen;
    // The user is left empty because the charges are only announced here, not written. An income
    // has returned before this and announces none.
    const auto cargos = anuncio_cargos(c, cargos_movimiento(m, QString()));
    if (!cargos)
        return cargos.error();
    return cargos->isEmpty() ? resumen : resumen + QStringLiteral("\r\r") + *cargos;
}

// Joins the same parts with blanks into one sentence, where the question puts each on its own
// line.
QString auditoria_confirmacion(const ModeloMovimiento& m)
{
    const QString titulo =
        (m.es_ingreso() ? QStringLiteral("Ingreso a cuenta ") : QStringLiteral("Egreso de cuenta ")) + m.banco;
    return QStringLiteral("Registró ") + titulo + partes_resumen(m).join(QLatin1Char(' '));
}
