#include "common/clave.h"

#include "common/catalogos.h"
#include "common/sesion.h"

void vaciar_clave_autorizacion()
{
    sesion().clave_autorizacion.clear();
}

void aceptar_clave_autorizacion(const QString& texto)
{
    sesion().clave_autorizacion = texto.trimmed();
}

QString aviso_clave_no_valida()
{
    return QStringLiteral("CLAVE NO VÁLIDA");
}

Resultado<QString> validar_clave_autorizacion()
{
    Sesion& s = sesion();
    const QString clave = s.clave_autorizacion.trimmed();
    // A failing look-up refuses the key as one of no user does.
    const QString nombre = clave.isEmpty() ? QString() : nombre_usuario_clave(clave).valor_o(QString()).trimmed();
    if (nombre.isEmpty())
        return Fallo::regla(aviso_clave_no_valida());
    s.clave_autorizacion = nombre;
    return nombre;
}
