#pragma once
// Small helpers the vacation operations share.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <vector>

namespace vacaciones {

// The worker's value of a set read; the empty value when he is missing.
template <typename T>
T de_mapa(const std::map<int, T>& m, int id)
{
    const auto i = m.find(id);
    return i == m.end() ? T() : i->second;
}

// Calendar-month boundaries from `desde` to `hasta` (0 inside one month).
inline int meses_entre(const QDate& desde, const QDate& hasta)
{
    return (hasta.year() - desde.year()) * 12 + hasta.month() - desde.month();
}

// The workers as a subquery of ids with its bound values.
struct IdsTrabajadores {
    QString sql;
    QVariantList valores;
};
inline IdsTrabajadores ids_trabajadores(const std::vector<int>& ids)
{
    IdsTrabajadores r;
    for (const int id : ids)
        r.valores << id;
    r.sql = QStringLiteral("select id_trabajador from trabajador where id_trabajador in (") +
            QStringList(static_cast<int>(ids.size()), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    return r;
}

}  // namespace vacaciones
