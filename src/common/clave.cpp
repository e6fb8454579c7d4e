/*
 * Checks an approval key by finding its user's name; a blank key, an unknown key and a user whose
 * name is blank all get the same refusal.
 */
#include "common/clave.h"

#include "common/catalogos.h"

QString aviso_clave_no_valida()
{
    return QStringLiteral("CLAVE NO VÁLIDA");
}

Resultado<QString> validar_clave_autorizacion(Conexion& c, const QString& clave)
{
    const QString k = clave.trimmed();
    QString nombre;
    if (!k.isEmpty()) {
        const auto leido = nombre_usuario_clave(c, k);
        if (!leido)
            return leido.error();
        nombre = leido->trimmed();
    }
    if (nombre.isEmpty())
        return Fallo::regla(aviso_clave_no_valida());
    return nombre;
}
