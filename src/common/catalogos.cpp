#include "common/catalogos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

Resultado<QString> nombre_usuario_clave(Conexion& c, const QString& clave)
{
    // A blank key would find the users who have no key.
    if (clave.trimmed().isEmpty())
        return QString();
    Consulta q(c, QStringLiteral("select nombre from vendedores where id_clave=?"));
    if (!q.ejecutar({clave}))
        return q.fallo();
    return q.siguiente() ? q.valor(0).toString() : QString();
}
