/*
 * Builds the SQL fragments and worker texts that several listings share. The filter and the order
 * are appended to a statement the caller has begun, which must already hold a where condition,
 * since each filter starts with "and". The filter goes in before the order.
 */
#include "statutory/filtro_trabajadores.h"

#include "bd/textos.h"

void agregar_filtro_trabajadores(const FiltroTrabajadores& f, QString& sql, QVariantList& valores)
{
    // Text and value are added together, so placeholders and `valores` stay in step.
    if (f.id_nomina != 0) {
        sql += QStringLiteral(" and a.tipotrabajador=?");
        valores << f.id_nomina;
    }
    if (f.id_sucursal != 0) {
        sql += QStringLiteral(" and a.cla_id=?");
        valores << f.id_sucursal;
    }
}

QString orden_trabajadores(OrdenTrabajadores orden)
{
    switch (orden) {
        case OrdenTrabajadores::Nombre:
            return QStringLiteral(" order by a.nombre,a.id_trabajador");
        case OrdenTrabajadores::Codigo:
            return QStringLiteral(" order by a.id_trabajador");
        case OrdenTrabajadores::Cedula:
            return QStringLiteral(" order by a.cedula,a.id_trabajador");
        case OrdenTrabajadores::Apellido:
            break;
    }
    // Apellido leaves the switch to end here, as would a value outside the enum.
    return QStringLiteral(" order by a.apellido,a.id_trabajador");
}

namespace {
bool solo_digitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}
}  // namespace

QString cedula_nueve_digitos(const QString& cedula)
{
    const QString t = cedula.trimmed();
    if (!solo_digitos(t))
        return cedula;
    // Zeros are stripped first, so "0004567890" also ends as "004567890"; one digit stays, so
    // "000" becomes nine zeros.
    QString sin_ceros = t;
    while (sin_ceros.size() > 1 && sin_ceros.startsWith(QLatin1Char('0')))
        sin_ceros.remove(0, 1);
    return sin_ceros.rightJustified(digitos_cedula_ivss, QLatin1Char('0'));
}

QString pregunta_sin_cedula(const QStringList& trabajadores)
{
    const QString aviso = aviso_archivo_sin_cedula(trabajadores, QStringLiteral("el organismo"));
    return aviso.isEmpty() ? aviso : aviso + QStringLiteral("\n¿Desea generar el archivo sin ellos?");
}
