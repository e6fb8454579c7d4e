#include "bd/dialecto.h"

#include <QDate>

Dialecto Dialecto::servidor()
{
    Dialecto d;
    d.formato_fecha_sql = QStringLiteral("YYYY-MM-DD");
    d.delimitador_fecha = QStringLiteral("'");
    d.formato_fecha = QStringLiteral("YYYY-MM-DD");
    d.sql_top = QString();
    d.sql_limit = QStringLiteral("Limit 1");
    d.concat_inicio = QStringLiteral("Concat(");
    d.concat_separador = QStringLiteral(",' ',");
    d.concat_fin = QStringLiteral(")");
    d.sql_if = QStringLiteral("IF");
    d.sql_funcion_formato = QStringLiteral("Date_Format");
    // '%Y/%m': the calendar year. '%x' would be the ISO week-year and file
    // the first days of January under the year before.
    d.sql_mascara_mes = QStringLiteral("'%Y/%m'");
    d.valor_verdadero = -1;
    return d;
}

Dialecto Dialecto::escritorio()
{
    // The desktop file is SQLite: ISO dates between apostrophes compare and
    // sort as text, and IF, Concat and Date_Format are registered functions.
    Dialecto d = servidor();
    return d;
}

Dialecto Dialecto::de(TipoBase tipo)
{
    return tipo == TipoBase::Servidor ? servidor() : escritorio();
}

QString Dialecto::literal_fecha(const QDate& fecha) const
{
    return delimitador_fecha + formatear_fecha(fecha, formato_fecha_sql) + delimitador_fecha;
}

QString Dialecto::primera_fila(const QString& resto) const
{
    QString s = QStringLiteral("Select ");
    if (!sql_top.isEmpty())
        s += sql_top + QLatin1Char(' ');
    s += resto;
    if (!sql_limit.isEmpty())
        s += QLatin1Char(' ') + sql_limit;
    return s;
}

QString Dialecto::concatenar(const QString& a, const QString& b) const
{
    return concat_inicio + a + concat_separador + b + concat_fin;
}

QString formato_qt(const QString& formato)
{
    QString f = formato;
    f.replace(QLatin1String("YYYY"), QLatin1String("yyyy"));
    f.replace(QLatin1String("DD"), QLatin1String("dd"));
    // "HH:MM" means hours and minutes; "MM" alone (or next to a date
    // separator) means the month.
    f.replace(QLatin1String("HH:MM"), QLatin1String("HH:mm"));
    f.replace(QLatin1String(":SS"), QLatin1String(":ss"));
    return f;
}

QString formatear_fecha(const QDate& fecha, const QString& formato)
{
    return fecha.toString(formato_qt(formato));
}
