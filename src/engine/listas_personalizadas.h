#pragma once
// The three custom worker lists kept in trab_personalizado: the payroll's
// own list (the custom pre-payroll run, worker type -1), the collective
// vacation's and the loans'. A worker has one row whatever the lists he
// stands in; each list is a flag on it: `vacacion`, `prestamo`, and
// `personalizada` for the payroll's list, which also holds every row that
// carries no flag at all (as rows were written before that flag). The rows
// are written by payroll/lista_personalizada.h; this is how every reader
// tells them apart.
#include <QString>

// Which list (also what the list editor's opener hands it).
enum class ListaPersonalizada { Nomina = 0, Vacaciones = 1, Prestamos = 2 };

// The condition of a row of the list, for a where clause; `alias` is the
// table's alias in the statement ("" for none). The flags may be NULL on
// tables the upgrade gave them.
inline QString condicion_lista(ListaPersonalizada lista, const QString& alias = QString())
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    switch (lista) {
        case ListaPersonalizada::Vacaciones:
            return QStringLiteral("coalesce(%1vacacion,0)<>0").arg(a);
        case ListaPersonalizada::Prestamos:
            return QStringLiteral("coalesce(%1prestamo,0)<>0").arg(a);
        case ListaPersonalizada::Nomina:
            break;
    }
    return QStringLiteral("(coalesce(%1personalizada,0)<>0 or (coalesce(%1vacacion,0)=0 and coalesce(%1prestamo,0)=0))")
        .arg(a);
}
