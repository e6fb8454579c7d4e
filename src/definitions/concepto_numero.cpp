/*
 * Reads a concept number out of typed text and fetches the description stored under such a number.
 */
#include "definitions/concepto_numero.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

std::optional<int> numero_concepto(const QString& texto)
{
    bool ok = false;
    // toInt also fails on a number too large for an int, so that gives nullopt too.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

Resultado<QString> descripcion_concepto(Conexion& c, int id)
{
    Consulta q(c, QStringLiteral("select descripcion from trab_conceptos where id_concepto_nomina=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    return q.siguiente() ? q.texto(0) : QString();
}
