#pragma once
// The profit-sharing window's operations on the database: the workers'
// marks for the run (trabajador.remu), the profit-sharing pre-payroll run
// and the conversion of the process's pre-payroll into payroll. Its
// deletion is the collective vacations' (eliminar_prenomina_vac with this
// window's caption).
//
// The run hands every marked worker of the salary grid to the payroll
// engine in one call (engine/prenomina.h), each with the salary base of his
// row as his own integral salary (TSDOINTV, TSDOINTU): the variables are
// read once for all of them by set statements, and the run is one
// transaction (the engine's a savepoint of it). A worker who already has lines of the
// process on the payment date is asked about before it opens; No leaves
// him out with his lines kept.
#include <QDate>
#include <QString>
#include <vector>

#include "annual/prenomina_vacaciones.h"
#include "annual/sueldos_utilidades.h"
#include "bd/decimal.h"
#include "bd/resultado.h"
#include "payroll/conversion_nomina.h"

class Conexion;
class Hoja;
struct Contexto;

// The window's caption, which the audit sentences name.
inline const QString titulo_utilidades = QStringLiteral("Utilidades");

// The salary period the window opens on: the calendar month before
// `hoy`'s, first and last day (in January, December of the year before).
struct PeriodoSueldo {
    QDate desde;
    QDate hasta;
};
PeriodoSueldo mes_anterior_utilidades(const QDate& hoy);

// The workers marked (remu -1) or not (0) for the run, in one statement.
Resultado<void> marcar_utilidades(Conexion& c, const std::vector<int>& ids, bool marcada);

// A worker row of the grid as the run takes it.
struct FilaPrenominaUtil {
    int id_trabajador = 0;
    bool marcada = false;  // the grid's mark
    Decimal salario;       // the row's salary column (column 5 in the period grid)
};

// The worker rows of the grid built (never its totals row): their workers
// and salary bases from the figures of the build, their marks from the
// sheet's column 1 as the user left them.
std::vector<FilaPrenominaUtil> filas_prenomina_util(const SueldosUtilidades& sueldos, const Hoja& fpListado);

// The run's inputs from the window.
struct EntradaPrenominaUtil {
    int id_proceso = -1;  // "Proceso:" (-1: none chosen)
    QString proceso;      // its text
    QDate fecha_pago;     // "Fecha Pago:", the run's period start and end
    QDate sueldo_desde;   // "Sueldo Acumulado" (invalid: empty)
    QDate sueldo_hasta;
    QDate fecha_corte;  // "Fecha Corte:", the seniority reference (invalid: empty)
};

using OpcionesPrenominaUtil = OpcionesPrenominaVac;

// The run over the marked rows, on the company's connection `c` (the
// engine's). Guards first (no process; no worker row; no marked row: "Debe
// seleccionar al menos un trabajador"), then one engine call, a savepoint of
// the run's transaction: the payment date as the period, every type and
// branch (the window's type and branch filter only the grid),
// profit-sharing mode, the salary range and the cut-off date, each marked
// worker with his salary base. A run in which every worker with lines
// already was left out (answered No) completes; one that paid none of the
// workers it calculated (all lines 0: a salary range without salaries, a
// concept without formula) is refused with the shared "No hay trabajadores
// para procesar en la selección" and the reason (exigir_montos_corrida),
// and leaves nothing.
ResultadoPrenominaVac procesar_prenomina_util(Conexion& c, const EntradaPrenominaUtil& e,
                                              const std::vector<FilaPrenominaUtil>& filas,
                                              const OpcionesPrenominaUtil& o = {});

// "Convertir en Nómina": every pre-payroll line of the process converted
// into payroll (convertir_en_nomina over the whole process: the calendar
// period whose start is a line's start marked processed, the lines copied,
// the manual values of this process of the converted workers deleted, the
// lines deleted), then the audit row "Convirtió  en Nómina la Pre-Nómina
// <proceso> de la nómina Utilidades del período <pago> al <pago>". A
// failure leaves every table as it was and says "Ha sucedido el siguiente
// error " and its description; the refusals say what the conversion says.
Resultado<ResultadoConversion> convertir_utilidades(Conexion& c, const Contexto& contexto, int id_proceso,
                                                    const QString& proceso, const QDate& fecha_pago);
