#include "common/clave.h"

#include "common/catalogos.h"

QString aviso_clave_no_valida()
{
    return QStringLiteral("CLAVE NO VÁLIDA");
}

Resultado<QString> validar_clave_autorizacion(Conexion& c, const QString& clave)
{
    const QString k = clave.trimmed();
    // A failing look-up refuses the key as one of no user does.
    const QString nombre = k.isEmpty() ? QString() : nombre_usuario_clave(c, k).valor_o(QString()).trimmed();
    if (nombre.isEmpty())
        return Fallo::regla(aviso_clave_no_valida());
    return nombre;
}
