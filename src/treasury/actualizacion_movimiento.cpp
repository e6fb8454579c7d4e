#include "treasury/actualizacion_movimiento.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "masters/estado_movimiento.h"
#include "treasury/cargos.h"
#include "treasury/columnas_movimiento.h"
#include "treasury/correlativos.h"
#include "treasury/movimiento_guardado.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"

namespace {

const QString modulo_auditoria = QStringLiteral("Movimientos");
const QString sin_guardar = QStringLiteral(" No se guardó nada.");

// The movement on the other side of the transfer, 0 for none.
Resultado<qint64> movimiento_enlazado(Conexion& c, const ModeloMovimiento& m)
{
    Consulta q(c, m.es_ingreso() ? QStringLiteral("select id_mov_be from enc_cxc where id_mov=?")
                                 : QStringLiteral("select id_mov_bi from enc_cxp where id_mov=?"));
    if (!q.ejecutar({m.mov_actual}))
        return q.fallo();
    return q.siguiente() && !q.es_nulo(0) ? q.entero(0) : 0;
}

// The checks before anything is written: the refusal, or the linked
// movement's id (0: none).
Resultado<qint64> rechazo_actualizacion(Conexion& c, const ModeloMovimiento& m)
{
    // Its lines could not be read: replacing them would lose them.
    if (m.fallo_lectura)
        return *m.fallo_lectura;
    if (auto a = rechazo_anulado(m, sin_guardar); !a)
        return a.error();
    const auto cierre = fecha_despues_cierre(c, QDateTime(m.fecha, QTime(0, 0)));
    if (!cierre)
        return cierre.error();
    if (!cierre->despues)
        return Fallo::regla(QStringLiteral("No se Puede(n) incluir Registro(s) o Modificar menores a la Fecha ") +
                            fecha_visible(cierre->fecha_ultimo_cierre.date()));
    if (m.codigo_beneficiario.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un beneficiario"));
    if (auto v = verificar_pagado(c, Pagado{m.tipo_beneficiario, m.codigo_beneficiario}); !v)
        return v.error();
    const auto enlazado = movimiento_enlazado(c, m);
    if (!enlazado || *enlazado == 0)
        return enlazado;
    ClaveAsiento clave;
    clave.documento = m.es_ingreso() ? DocumentoAsiento::Egreso : DocumentoAsiento::Ingreso;
    clave.clave2 = QString::number(*enlazado);
    const auto contabilizado = numero_asiento(c, clave);
    if (!contabilizado)
        return contabilizado.error();
    if (*contabilizado)
        return Fallo::regla(QStringLiteral("El movimiento asociado al egreso ya fue contabilizado"));
    // Its one line takes the total; several could not all take it.
    Consulta lineas(c, m.es_ingreso() ? QStringLiteral("select count(*) from ren_cxp where id_mov=?")
                                      : QStringLiteral("select count(*) from ren_cxc where id_mov=?"));
    if (!lineas.ejecutar({*enlazado}))
        return lineas.fallo();
    if (lineas.siguiente() && lineas.entero(0) > 1)
        return Fallo::regla(
            QStringLiteral("El movimiento asociado tiene varias líneas: no puede llevarse al total "
                           "de este movimiento"));
    return enlazado;
}

// The header's columns an update writes.
ColumnasMovimiento columnas_actualizacion(const Conexion& c, const ModeloMovimiento& m, const QString& comprobante)
{
    const int verdadero = c.dialecto().valor_verdadero;
    ColumnasMovimiento columnas = columnas_pagado(Pagado{m.tipo_beneficiario, m.codigo_beneficiario});
    if (!m.es_ingreso())
        columnas.emplace_back(QStringLiteral("comp_egr"), texto_movimiento(comprobante));
    const ColumnasMovimiento resto{
        {QStringLiteral("concepto"), texto_movimiento(m.concepto)},
        {QStringLiteral("observacion"), texto_movimiento(m.concepto_movimiento)},
        {QStringLiteral("beneficiario"), texto_movimiento(m.nombre_beneficiario)},
        {QStringLiteral("tipo_mov"), texto_movimiento(m.forma_pago)},
        {QStringLiteral("nro_mov"), texto_movimiento(m.numero)},
        {QStringLiteral("fecha"), m.fecha},
        {QStringLiteral("diferido"), m.diferido ? verdadero : 0},
        {QStringLiteral("recargo"), m.recargo ? verdadero : 0},
        {QStringLiteral("id_benef2"), entero_movimiento(m.beneficiario_codigo)},
        {QStringLiteral("beneficiario2"), texto_movimiento(m.beneficiario_descripcion)},
        {QStringLiteral("id_obr"), m.id_obra},
    };
    columnas.insert(columnas.end(), resto.begin(), resto.end());
    return columnas;
}

// The header's statement, matched only while the movement is not accounted:
// whether it matched.
Resultado<bool> actualizar_encabezado(Conexion& c, const ModeloMovimiento& m, const QString& comprobante)
{
    const AsignacionesMovimiento a = asignaciones_movimiento(columnas_actualizacion(c, m, comprobante), m.mov_actual);
    Consulta q(c, QStringLiteral("update %1 set %2 where id_mov=? and (nro_asi is null or rtrim(ltrim(nro_asi))='')")
                      .arg(m.es_ingreso() ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp"), a.texto));
    if (!q.ejecutar(a.valores))
        return q.fallo();
    return q.filas_afectadas() > 0;
}

// The tax movement of an expense, when a rate applies and the user wants it.
void impuesto_transacciones(Conexion& c, const ModeloMovimiento& m, const QString& usuario,
                            const TasaTransaccionesMovimiento& tasa, const PreguntasActualizacion& preguntas)
{
    if (m.es_ingreso() || tasa.tasa.signo() <= 0 || m.forma_pago == QLatin1String("TF"))
        return;
    if (!preguntas.confirmar || !preguntas.confirmar(QStringLiteral("¿Confirma Generar IGTF al movimiento?")))
        return;
    if (!aplica_impuesto_transacciones(tasa.tasa, tasa.desde, m.fecha))
        return;
    ImpuestoTransacciones impuesto;
    impuesto.cuenta = m.banco;
    impuesto.concepto = QStringLiteral("Impuesto a las Grandes Transacciones Financieras ") + m.forma_pago +
                        QLatin1Char(' ') + m.numero + QLatin1Char(' ') + m.nombre_beneficiario +
                        QStringLiteral(" monto ") + formatear_monto(m.total());
    impuesto.fecha = m.fecha;
    impuesto.numero = m.numero;
    impuesto.base = m.total();
    impuesto.tasa = tasa.tasa;
    impuesto.padre = m.mov_actual;
    impuesto.pagado = Pagado{m.tipo_beneficiario, m.codigo_beneficiario};
    impuesto.beneficiario = m.nombre_beneficiario;
    impuesto.diferido = m.diferido ? c.dialecto().valor_verdadero : 0;
    impuesto.usuario = usuario;
    // A failure is told; the update stands without the tax.
    if (const auto r = registrar_igtf(c, impuesto); !r && preguntas.avisar)
        preguntas.avisar(r.error());
}

// What the model changes of the money the stored movement moved (its
// account, date, form, lines), as the refusal says it; empty when nothing. Its lines are matched by what they
// pay, not by position (cambio_de_lineas).
QString cambio_de_dinero(const ModeloMovimiento& guardado, const ModeloMovimiento& m)
{
    if (m.banco.trimmed() != guardado.banco.trimmed())
        return QStringLiteral("su cuenta pasaría de %1 a %2").arg(guardado.banco.trimmed(), m.banco.trimmed());
    if (m.fecha != guardado.fecha)
        return QStringLiteral("su fecha pasaría del %1 al %2")
            .arg(fecha_visible(guardado.fecha), fecha_visible(m.fecha));
    // A cheque that became a transfer would be paid again by the bank's file.
    if (m.forma_pago.trimmed() != guardado.forma_pago.trimmed())
        return QStringLiteral("su forma de pago pasaría de %1 a %2")
            .arg(o_ninguno(guardado.forma_pago), o_ninguno(m.forma_pago));
    return cambio_de_lineas(guardado.lineas, m.lineas);
}

// A payment keeps what it paid: the model against the movement as stored
// (`guardado`).
Resultado<void> cambio_pagado(Conexion& c, const ModeloMovimiento& m, const ModeloMovimiento& guardado)
{
    if (m.es_ingreso() || m.mov_actual <= 0 || !guardado.encontrado)
        return {};
    const auto pagado = lo_pagado_por_egreso(c, m.mov_actual);
    if (!pagado)
        return pagado.error();
    if (pagado->isEmpty())
        return {};
    const QString cambio = cambio_de_dinero(guardado, m);
    if (cambio.isEmpty())
        return {};
    return Fallo::regla(QStringLiteral("No se puede actualizar el egreso ") + m.texto_id() + QStringLiteral(": pagó ") +
                        *pagado + QStringLiteral(", y un pago guarda lo que pagó; con este cambio ") + cambio +
                        QStringLiteral(". Para cambiarlo, anúlelo con «Anular» y pague de nuevo; el concepto, el "
                                       "comprobante, el beneficiario y las descripciones de las líneas sí pueden "
                                       "cambiarse sin anularlo. No se guardó nada."));
}

// Whether two numbers are the same cheque: the same whole number
// ("00000701" is 701), else the same text.
bool mismo_cheque(const QString& a, const QString& b)
{
    const qint64 x = entero_movimiento(a);
    const qint64 y = entero_movimiento(b);
    if (x > 0 || y > 0)
        return x == y;
    return a.trimmed() == b.trimmed();
}

// Another standing cheque expense of the account (`propio` apart) that
// carries the number, as the clerk finds it: "egreso Id Movimiento 7 del
// 10/05/2024, beneficiario ANA"; empty when none does.
Resultado<QString> otro_cheque(Conexion& c, const QString& cuenta, const QString& numero, qint64 propio)
{
    const qint64 valor = entero_movimiento(numero);
    const QString buscado = valor > 0 ? QString::number(valor) : numero.trimmed();
    Consulta q(c, QStringLiteral("select id_mov, nro_mov, fecha, beneficiario, status from enc_cxp where banco=? and "
                                 "tipo_mov='CH' and id_mov<>? and nro_mov like ? order by id_mov"));
    if (!q.ejecutar({cuenta, propio, QLatin1Char('%') + buscado + QLatin1Char('%')}))
        return q.fallo();
    while (q.siguiente())
        if (!movimiento_anulado(q.texto(4)) && mismo_cheque(q.texto(1), numero))
            return QStringLiteral("egreso Id Movimiento ") + q.texto(0) + QStringLiteral(" del ") +
                   fecha_visible(q.fecha(2)) + QStringLiteral(", beneficiario ") + o_ninguno(q.texto(3));
    return QString();
}

// A cheque expense whose number changes (or an expense that becomes a
// cheque) takes only a number no other standing cheque of its account
// carries: refused by rule naming that cheque.
Resultado<void> rechazo_cheque_repetido(Conexion& c, const ModeloMovimiento& m, const ModeloMovimiento& guardado)
{
    if (m.es_ingreso() || m.forma_pago != QLatin1String("CH"))
        return {};
    if (guardado.forma_pago == QLatin1String("CH") && mismo_cheque(m.numero, guardado.numero))
        return {};
    const auto otro = otro_cheque(c, m.banco, m.numero, m.mov_actual);
    if (!otro)
        return otro.error();
    if (otro->isEmpty())
        return {};
    return Fallo::regla(QStringLiteral("El cheque número ") + m.numero.trimmed() + QStringLiteral(" de la cuenta ") +
                        m.banco.trimmed() + QStringLiteral(" ya es el del ") + *otro +
                        QStringLiteral(": dos cheques no llevan el mismo número. No se guardó nada."));
}

// The cheque number the expense leaves (another number, or no cheque any
// more) goes back to its account's cheque book as unused, unless another
// standing cheque of the account carries it.
Resultado<void> liberar_cheque_anterior(Conexion& c, const ModeloMovimiento& m, const ModeloMovimiento& guardado)
{
    if (m.es_ingreso() || guardado.forma_pago != QLatin1String("CH") || entero_movimiento(guardado.numero) <= 0)
        return {};
    if (m.forma_pago == QLatin1String("CH") && mismo_cheque(m.numero, guardado.numero))
        return {};
    const auto otro = otro_cheque(c, guardado.banco, guardado.numero, m.mov_actual);
    if (!otro)
        return otro.error();
    if (!otro->isEmpty())
        return {};
    Consulta q(c, QStringLiteral("update cb_nro_cheques set usado=0 where numero=? and id_cb=?"));
    if (!q.ejecutar({entero_movimiento(guardado.numero), texto_movimiento(guardado.banco)}))
        return q.fallo();
    return {};
}

}  // namespace

Resultado<bool> guarda_lo_pagado(Conexion& c, const ModeloMovimiento& m)
{
    if (m.es_ingreso() || !m.registrado || m.mov_actual <= 0 || !m.encontrado)
        return false;
    const auto pagado = lo_pagado_por_egreso(c, m.mov_actual);
    if (!pagado)
        return pagado.error();
    return !pagado->isEmpty();
}

Resultado<void> verificar_cambio_pagado(Conexion& c, const ModeloMovimiento& m)
{
    if (m.es_ingreso() || m.mov_actual <= 0)
        return {};
    // Compared with the movement as stored now, not as this model read it.
    const auto guardado = movimiento_guardado(c, m);
    if (!guardado)
        return guardado.error();
    return cambio_pagado(c, m, *guardado);
}

Resultado<void> actualizar_movimiento(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                      const TasaTransaccionesMovimiento& impuesto,
                                      const PreguntasActualizacion& preguntas)
{
    const auto revisado = rechazo_actualizacion(c, m);
    if (!revisado)
        return revisado.error();
    // A payment keeps what it paid: said before any question or write.
    if (auto v = verificar_cambio_pagado(c, m); !v)
        return v;
    // Nothing changed since it was read, and no tax to offer: nothing to
    // write, no audit row.
    const bool ofrece_impuesto = !m.es_ingreso() && impuesto.tasa.signo() > 0 && m.forma_pago != QLatin1String("TF");
    if (movimiento_sin_cambios(m) && !ofrece_impuesto)
        return {};
    const qint64 enlazado = *revisado;
    const auto lineas = lineas_modelo(c, m, true);
    if (!lineas)
        return lineas.error();
    if (auto v = verificar_columnas_movimiento(c, m.lado, columnas_actualizacion(c, m, m.comprobante), *lineas); !v)
        return v;
    // The linked transfer's side takes the new total as its amount.
    if (enlazado != 0 && !m.lineas.empty())
        if (auto v = verificar_monto(c, m.es_ingreso() ? QStringLiteral("ren_cxp") : QStringLiteral("ren_cxc"),
                                     QStringLiteral("monto"), QStringLiteral("Total"), m.total());
            !v)
            return v;

    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // Under the lock every payer takes, the movement as stored now, its
    // rows held: changed since this model read it (annulled and paid again
    // by another clerk, say), refused as a conflict; then what the expense
    // paid asked again.
    if (!m.es_ingreso())
        if (auto b = bloquear_numeracion(c); !b)
            return b.error();
    const auto guardado = releer_sin_cambios(c, m, QStringLiteral(": no se guardó nada."));
    if (!guardado)
        return guardado.error();
    if (auto v = cambio_pagado(c, m, *guardado); !v)
        return v;
    if (auto v = rechazo_cheque_repetido(c, m, *guardado); !v)
        return v;
    const bool ingreso = m.es_ingreso();
    const bool cheque = m.forma_pago == QLatin1String("CH");
    QString comprobante = m.comprobante;
    if (!ingreso && cheque && comprobante.trimmed().isEmpty()) {
        const auto nuevo = tomar_comprobante(c, QStringLiteral("compegr"));
        if (!nuevo)
            return nuevo.error();
        comprobante = *nuevo;
    }
    const auto encontrado = actualizar_encabezado(c, m, comprobante);
    if (!encontrado)
        return encontrado.error();
    if (!*encontrado)
        return Fallo::regla(QStringLiteral("Movimiento contabilizado no puede ser modificado"));
    if (cheque) {
        // The cheque of the expense side's account: an income's is its
        // transfer's other account, if any.
        Consulta marca(c, QStringLiteral("update cb_nro_cheques set usado=? where numero=? and id_cb=?"));
        if (!marca.ejecutar({c.dialecto().valor_verdadero, entero_movimiento(m.numero),
                             texto_movimiento(ingreso ? m.banco_otro : m.banco)}))
            return marca.fallo();
    }
    if (auto r = liberar_cheque_anterior(c, m, *guardado); !r)
        return r;
    Consulta borrar(c, ingreso ? QStringLiteral("delete from ren_cxc where id_mov=?")
                               : QStringLiteral("delete from ren_cxp where id_mov=?"));
    if (!borrar.ejecutar({m.mov_actual}))
        return borrar.fallo();
    if (auto e = escribir_lineas(c, m.lado, m.mov_actual, *lineas); !e)
        return e;
    if (enlazado != 0 && !m.lineas.empty()) {
        Consulta total(c, ingreso ? QStringLiteral("update ren_cxp set monto=? where id_mov=?")
                                  : QStringLiteral("update ren_cxc set monto=? where id_mov=?"));
        if (!total.ejecutar({m.total(), enlazado}))
            return total.fallo();
    }
    impuesto_transacciones(c, m, contexto.usuario, impuesto, preguntas);
    registrar_auditoria(c, contexto,
                        QStringLiteral("Actualizó documento ") + m.forma_pago + QLatin1Char(' ') + m.numero +
                            QStringLiteral(" beneficiario ") + m.nombre_beneficiario,
                        modulo_auditoria);
    // The rows as written, which a correction or update after it starts
    // from.
    const auto escrito = movimiento_guardado(c, m);
    if (!escrito)
        return escrito.error();
    if (auto r = t.confirmar(); !r)
        return r;
    m.comprobante = comprobante;
    fijar_leido(m);
    fijar_guardado(m, *escrito);
    return {};
}
