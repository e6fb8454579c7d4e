#include "liquidation/pago_liquidacion.h"

#include "bd/consulta.h"
#include "treasury/verificaciones.h"

Resultado<QString> monto_pagado(Conexion& c, int id_trabajador, const Decimal& monto)
{
    return pago_duplicado(c, monto, id_trabajador);
}

Resultado<void> marcar_liquidado(Conexion& c, int id_trabajador, const QDate& egreso)
{
    Consulta q(c, QStringLiteral("update trabajador set cond_laboral='Liquidado', fecha_egr=? where id_trabajador=?"));
    if (!q.ejecutar({egreso, id_trabajador}))
        return q.fallo();
    if (q.filas_afectadas() < 1)
        return Fallo::regla(QStringLiteral("El trabajador %1 ya no existe").arg(id_trabajador));
    return {};
}

Resultado<PagoLiquidacion> preparar_pago_liquidacion(Conexion& c, const QString& codigo,
                                                     const std::vector<LineaPago>& lineas, const QDate& egreso)
{
    bool numero = false;
    const int id_trabajador = codigo.trimmed().toInt(&numero);
    if (!numero)
        return Fallo::regla(QStringLiteral("Debe seleccionar una trabajador"));
    if (lineas.empty())
        return Fallo::regla(
            QStringLiteral("No hay una liquidación que pagar: pulse Ver para calcularla, o abra una "
                           "liquidación guardada, antes de Liquidar"));
    if (!egreso.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar la fecha de egreso"));
    const auto vistos = egresos_vistos(c);
    if (!vistos)
        return vistos.error();
    PagoLiquidacion p;
    p.solicitud.lado = LadoMovimiento::Egreso;
    p.solicitud.lineas = lineas;
    p.solicitud.al_registrar = [sin_repetir = pago_sin_repetir(*vistos, id_trabajador), id_trabajador, egreso](
                                   Conexion& cx, qint64 id_mov) -> Resultado<void> {
        if (auto r = sin_repetir(cx, id_mov); !r)
            return r;
        return marcar_liquidado(cx, id_trabajador, egreso);
    };
    for (const LineaPago& l : lineas)
        p.total += l.monto;
    const auto aviso = monto_pagado(c, id_trabajador, p.total);
    if (!aviso)
        return aviso.error();
    p.aviso = *aviso;
    return p;
}
