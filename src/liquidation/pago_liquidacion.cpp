#include "liquidation/pago_liquidacion.h"

#include "treasury/verificaciones.h"

Resultado<QString> monto_pagado(Conexion& c, int id_trabajador, const Decimal& monto)
{
    return pago_duplicado(c, monto, id_trabajador);
}

Resultado<PagoLiquidacion> preparar_pago_liquidacion(Conexion& c, const QString& codigo,
                                                     const std::vector<LineaPago>& lineas)
{
    bool numero = false;
    const int id_trabajador = codigo.trimmed().toInt(&numero);
    if (!numero)
        return Fallo::regla(QStringLiteral("Debe seleccionar una trabajador"));
    const auto vistos = egresos_vistos(c);
    if (!vistos)
        return vistos.error();
    PagoLiquidacion p;
    p.solicitud.lado = LadoMovimiento::Egreso;
    p.solicitud.lineas = lineas;
    p.solicitud.al_registrar = pago_sin_repetir(*vistos, id_trabajador);
    for (const LineaPago& l : lineas)
        p.total += l.monto;
    const auto aviso = monto_pagado(c, id_trabajador, p.total);
    if (!aviso)
        return aviso.error();
    p.aviso = *aviso;
    return p;
}
