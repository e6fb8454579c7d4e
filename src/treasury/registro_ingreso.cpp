#include "treasury/registro_ingreso.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "treasury/columnas_movimiento.h"
#include "treasury/correlativos.h"

std::optional<qint64> registrar_ingreso(Conexion& c, const ModeloMovimiento& m, const QString& usuario,
                                        const std::function<bool(Conexion&, qint64)>& al_registrar)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada() || !bloquear_numeracion(c))
        return std::nullopt;
    const auto comprobante = tomar_comprobante(c, QStringLiteral("comping"));
    if (!comprobante)
        return std::nullopt;
    MovimientoTesoreria mov;
    mov.lado = LadoMovimiento::Ingreso;
    mov.pagado = Pagado{m.tipo_beneficiario, m.codigo_beneficiario};
    mov.encabezado = encabezado_nuevo(c, m, usuario);
    mov.encabezado.insert(
        mov.encabezado.end(),
        {{QStringLiteral("banco_mov"), QVariant(QMetaType(QMetaType::LongLong))},
         {QStringLiteral("banco_egr"), texto_movimiento(m.banco_otro)},
         {QStringLiteral("comp_ing"),
          comprobante->isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(*comprobante)},
         {QStringLiteral("nro_nc"), texto_movimiento(m.documento_numero)}});
    const auto id = escribir_movimiento(c, mov);
    if (!id)
        return std::nullopt;
    const auto lineas = lineas_modelo(c, m, false);
    if (!lineas || !escribir_lineas(c, LadoMovimiento::Ingreso, *id, *lineas))
        return std::nullopt;
    if (al_registrar && !al_registrar(c, *id)) {
        if (ultimo_error().isEmpty())
            ultimo_error() = QStringLiteral("El cobro no pudo completarse");
        return std::nullopt;
    }
    if (!t.confirmar())
        return std::nullopt;
    return *id;
}
