/*
 * Pairs each check of an imported field with a reading that uses the same parser, so text that
 * passes motivo_numero or motivo_entero is read by numero or entero to the value that was checked.
 * primer_motivo runs a list of checks and stops at the first message.
 */
#include "tools/campos_importados.h"

#include <QDate>

#include "bd/textos.h"
#include "common/formato.h"

namespace campos_importados {

QString motivo_numero(const LineaImportacion& l, int campo, const QString& nombre)
{
    if (!numero_escrito(l.campo(campo)))
        return QStringLiteral("El campo %1 %2 no es un número").arg(nombre, citar(l.campo(campo)));
    return QString();
}

QString motivo_entero(const LineaImportacion& l, int campo, const QString& nombre)
{
    if (!codigo_importado(l.campo(campo)))
        return QStringLiteral("El campo %1 %2 no es un número entero").arg(nombre, citar(l.campo(campo)));
    return QString();
}

QString motivo_fecha(const LineaImportacion& l, int campo, const QString& nombre)
{
    // Surrounding spaces are removed for the date test only; the message quotes the field as it
    // came.
    if (!leer_fecha_visible(l.campo(campo).trimmed()).isValid())
        return QStringLiteral("El campo %1 %2 no es una fecha (DD/MM/AAAA)").arg(nombre, citar(l.campo(campo)));
    return QString();
}

QString primer_motivo(const LineaImportacion& l, std::initializer_list<Verificacion> verificaciones)
{
    for (const Verificacion& v : verificaciones) {
        const QString nombre = QString::fromUtf8(v.nombre);
        // Any class other than 'e' or 'n' is checked as a date, so a new kind needs its own branch
        // here.
        const QString motivo = v.clase == 'e'   ? motivo_entero(l, v.campo, nombre)
                               : v.clase == 'n' ? motivo_numero(l, v.campo, nombre)
                                                : motivo_fecha(l, v.campo, nombre);
        if (!motivo.isEmpty())
            return motivo;
    }
    return QString();
}

Decimal numero(const LineaImportacion& l, int campo)
{
    return numero_escrito(l.campo(campo)).value_or(Decimal());
}

qint64 entero(const LineaImportacion& l, int campo)
{
    // The line's checks ran first; a field left unchecked (optional) that
    // does not read is 0.
    return codigo_importado(l.campo(campo)).valor_o(0);
}

}  // namespace campos_importados
