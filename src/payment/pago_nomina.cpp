#include "payment/pago_nomina.h"

#include <algorithm>

#include "bd/conexion.h"
#include "common/permisos.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/verificaciones.h"

Resultado<void> rechazo_pago_nomina(Conexion& c, const PagoNomina& pago)
{
    if (!permiso_accion(permiso_modificar, menu_pago_nomina))
        return Fallo::regla(aviso_sin_permiso());
    if (pago.forma_pago.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe Seleccionar una forma de pago, para poder continuar"));
    if (pago.cuenta.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe Seleccionar un Banco o Caja, para poder continuar"));
    if (pago.filas.empty())
        return Fallo::regla(QStringLiteral("Debe visualizar un proceso."));
    if (std::none_of(pago.filas.begin(), pago.filas.end(), [](const FilaPago& f) { return f.marcada; }))
        return Fallo::regla(QStringLiteral("Debe seleccionar al menos un trabajador"));
    if (!pago.fecha.isValid())
        return Fallo::regla(QStringLiteral("Seleccione una fecha de pago"));
    const auto cierre = validar_cierre(c, pago.fecha);
    if (!cierre)
        return cierre.error();
    if (!cierre->isEmpty())
        return Fallo::regla(*cierre);
    if (pago.codigo_beneficiario.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe seleccionar un beneficiario"));
    return rechazo_mes_cerrado(c, pago.fecha);
}
