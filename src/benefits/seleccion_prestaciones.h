#pragma once
// The workers a benefit window works on, and what the ledger windows hand
// to the payment and trust windows of this room.
//
// A selection is kept as values (worker type, condition, worker, branch,
// directors left out) and turned into a bound condition on
// trab_tipo_empleado joined with trabajador: every window that lists the
// workers and every set read of their data uses the same condition.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>
#include <set>

// The worker filter of a benefit window.
struct SeleccionTrabajadoresPrestaciones {
    std::optional<int> id_nomina;      // worker type; none: every type but 0
    QString condicion;                 // "Activo", "Reposo", ...; empty: 'Activo', 'Vacaciones' and 'Reposo'
    std::optional<int> id_trabajador;  // one worker
    std::optional<int> id_sucursal;    // classification of code 4 (cla_id)
    bool sin_directivos = false;       // leave out the directors (trabajador.directivo)
};

// The filter as SQL: `condicion` starts with " where " and reads the
// tables trab_tipo_empleado and trabajador by their names; `valores` are
// its bound values in order.
struct FiltroTrabajadoresPrestaciones {
    QString condicion;
    QVariantList valores;
};
FiltroTrabajadoresPrestaciones filtro_trabajadores_prestaciones(const SeleccionTrabajadoresPrestaciones& s);

// " from trab_tipo_empleado inner join trabajador on ...": the tables the
// filter reads.
QString desde_trabajadores_prestaciones();

// The ids of the selected workers as a subquery (the filter's values bound
// in order), for the engine's set reads.
QString ids_trabajadores_prestaciones(const FiltroTrabajadoresPrestaciones& f);

// Worker ids bound one by one in an "in (...)": its marks ("?,?,?") and
// their values in order.
struct IdsEnlazados {
    QString marcas;
    QVariantList valores;
};
IdsEnlazados ids_enlazados(const std::set<int>& ids);

// "MM/YYYY" as the first day of that month; an invalid date for any other text.
QDate mes_de_texto(const QString& texto);

// "Procesar" of the dates frame of a ledger window to the payment of
// benefits ("FrmPagPres"): the workers and the start and end months as
// "MM/YYYY".
struct SeleccionPagoPrestaciones {
    SeleccionTrabajadoresPrestaciones trabajadores;
    QString desde;
    QString hasta;
};

// "Procesar" of the trust frame of a ledger window to the trust deposits
// ("FrmFideicomiso"): the start and end months as "MM/YYYY", and the
// positions chosen in the branch and worker-type lists (both windows fill
// them alike; -1 when none is chosen, as the fixed-salary ledger hands).
struct SeleccionFideicomiso {
    QString desde;
    QString hasta;
    int indice_sucursal = -1;
    int indice_nomina = -1;
};

// "Reporte" of the trust frame of the ledger window to the trust summary
// ("FrmResFide"): the worker type, branch and process chosen there (0 when
// none) and the first days of the start and end months.
struct SeleccionResumenFideicomiso {
    int id_nomina = 0;
    int id_sucursal = 0;
    int id_proceso = 0;
    QDate desde;
    QDate hasta;
};
