#pragma once
// Months whose salary a benefit table does not know: they credit days, but
// where the table takes the month's salary from there is none (the month is
// laid out at 0), or the month's payroll it reads is not converted to its
// end, whether or not they credit days (engine/nomina_convertida.h: the row
// shows the spans missing instead of the salary, and values nothing on
// it); the table cannot be stored. The ledger table
// ("Fideicomiso", cuadro_prestaciones.h) and the quarterly guarantee
// (cuadro_garantia.h) list them alike and name them in the same words.
#include <QDate>
#include <QList>
#include <QString>
#include <map>
#include <vector>

#include "bd/resultado.h"

// A worker with months of unknown salary.
struct SueldoDesconocido {
    int id_trabajador = 0;
    QString nombre;         // surname, a blank, name
    bool variable = false;  // his daily salary averages six months of processed payroll
    QList<QDate> meses;     // in order
    // The months whose payroll is not converted to its end (first days),
    // with the spans missing ("16/12/2026 - 31/12/2026 sin convertir").
    std::map<QDate, QString> sin_convertir;
};

// Adds `mes` to the last worker of `lista` when he is `id_trabajador`,
// else to a new worker at its end: the months of a table walked in order;
// `sin_convertir` the spans of its payroll missing, when that is why.
void anotar_sin_sueldo(std::vector<SueldoDesconocido>& lista, int id_trabajador, const QString& nombre,
                       const QDate& mes, const QString& sin_convertir = QString());

// One line per worker, "15 PEREZ JOSE: 05/2025, 12/2026 (16/12/2026 -
// 31/12/2026 sin convertir)"; twenty workers at most, then how many more.
QString lineas_sin_sueldo(const std::vector<SueldoDesconocido>& trabajadores);

// A month after the one the worker left in (`egreso` valid): no salary is
// due there, and the tables do not ask for it.
bool tras_egreso(const QDate& mes, const QDate& egreso);

// Where a worker's service time ends on a table: at `hasta` (the
// liquidation date, or today), or at his leaving date when that is earlier.
QDate fin_servicio(const QDate& hasta, const QDate& egreso);

// What every refusal that names months of unknown salary adds, for a
// company that started using the program when its workers had already
// earned benefits: those months are not valued from a salary here, their
// accrued figures go in once as the opening balance ("Saldo Inicial
// Prestaciones": where it is, what its file holds), and the benefits go on
// from the month after it.
QString texto_saldo_inicial();

// A whole message on months of unknown salary: `que` (what the table does
// with them), one line per worker, what to do with payroll not converted
// when a month is missing some, `donde` (where the table takes a month's
// salary from and what to do) and texto_saldo_inicial().
QString texto_sin_sueldo(const QString& que, const std::vector<SueldoDesconocido>& trabajadores, const QString& donde);

// What to do with a month whose payroll is not converted to its end.
QString texto_nomina_sin_convertir();

// The refusal of a table's save while such months remain, in those words.
Fallo rechazo_sin_sueldo(const std::vector<SueldoDesconocido>& trabajadores, const QString& donde);
