#include "common/clave.h"

#include "common/avisos.h"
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

QString validar_clave_autorizacion()
{
    Sesion& s = sesion();
    const QString clave = s.clave_autorizacion.trimmed();
    QString nombre;
    if (!clave.isEmpty()) {
        bool ok = true;
        nombre = nombre_usuario_clave(clave, &ok).trimmed();
        if (!ok)
            nombre.clear();
    }
    if (nombre.isEmpty()) {
        mostrar_error(QStringLiteral("CLAVE NO VÁLIDA"));
        return {};
    }
    s.clave_autorizacion = nombre;
    return nombre;
}
