/*
 * Records a new income in one write transaction: lock, checks, voucher, header, lines, then the
 * caller's action. It returns the new movement's id only after the commit, and any failure before
 * that leaves nothing written.
 */
#include "treasury/registro_ingreso.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "treasury/columnas_movimiento.h"
#include "treasury/correlativos.h"

Resultado<qint64> registrar_ingreso(Conexion& c, const ModeloMovimiento& m, const QString& usuario,
                                    const std::function<Resultado<void>(Conexion&, qint64)>& al_registrar)
{
    Transaccion t(c, ModoTransaccion::Escritura, operacion_registro(m));
    if (!t.iniciada())
        return t.fallo();
    if (auto b = bloquear_numeracion(c); !b)
        return b.error();
    // The lines' texts and amounts are checked before the first write.
    const auto lineas = lineas_modelo(c, m, false);
    if (!lineas)
        return lineas.error();
    if (auto v = verificar_columnas_movimiento(c, LadoMovimiento::Ingreso, {}, *lineas); !v)
        return v.error();
    // Every income takes a voucher, whatever its form of payment, where an expense takes one only
    // for a cheque.
    const auto comprobante = tomar_comprobante(c, QStringLiteral("comping"));
    if (!comprobante)
        return comprobante.error();
    MovimientoTesoreria mov;
    mov.lado = LadoMovimiento::Ingreso;
    mov.pagado = Pagado{m.tipo_beneficiario, m.codigo_beneficiario};
    mov.encabezado = encabezado_nuevo(c, m, usuario);
    // The empty values carry a column type so they are bound as typed nulls. An empty voucher is
    // stored as null, not as an empty text.
    mov.encabezado.insert(mov.encabezado.end(),
                          {{QStringLiteral("banco_mov"), QVariant(QMetaType(QMetaType::LongLong))},
                           {QStringLiteral("banco_egr"), texto_movimiento(m.banco_otro)},
                           {QStringLiteral("comp_ing"),
                            comprobante->isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(*comprobante)},
                           {QStringLiteral("nro_nc"), texto_movimiento(m.documento_numero)}});
    const auto id = escribir_movimiento(c, mov);
    if (!id)
        return id.error();
    // The lines are not put in `mov`, so they are written here, once, under the id just obtained.
    if (auto e = escribir_lineas(c, LadoMovimiento::Ingreso, *id, *lineas); !e)
        return e.error();
    // Runs after the lines, so the action finds the whole income in place; its refusal undoes it.
    if (al_registrar) {
        if (auto a = al_registrar(c, *id); !a) {
            if (a.error().mensaje().isEmpty())
                return Fallo(QStringLiteral("El cobro no pudo completarse"), a.error().tipo());
            return a.error();
        }
    }
    if (auto confirmada = t.confirmar(); !confirmada)
        return confirmada.error();
    return *id;
}
