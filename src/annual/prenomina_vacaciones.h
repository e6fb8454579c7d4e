#pragma once
// The collective vacation window's operations on the database: the upkeep
// of the vacation run list (trab_personalizado rows whose vacacion is not
// 0), the vacation pre-payroll run ("Pre-Nómina") and its deletion.
//
// The run hands every ticked worker of the list to the payroll engine in
// one call (engine/prenomina.h), each with his own day figures, enjoyment
// dates, monthly (vacation integral) and daily salary; the engine is handed
// in as a function so that a caller may put another in its place. The
// salaries are read for all ticked workers at once by set statements. The
// run is one transaction: the engine's lines and the observations written
// on them stay together or not at all.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "annual/lista_vacaciones.h"
#include "bd/decimal.h"
#include "bd/resultado.h"
#include "engine/prenomina.h"

struct Contexto;

// The window's caption, which the audit sentences name.
inline const QString titulo_vacaciones_colectivas = QStringLiteral("Vacaciones Colectivas");

// A worker into the vacation run list (modo 1: his current data copied
// from trabajador, vacacion -1, on the row he has if he stands in another
// list) or out of it (modo 2: his vacacion flag cleared, the other lists
// keeping him, and his unconfirmed vacation rows deleted; his confirmed
// rows stay). Both through payroll/lista_personalizada.h.
Resultado<void> actualizar_lista_vacacion(Conexion& c, int id_trabajador, int modo);
// "Quitar Todos": the workers out of the run list at once, as modo 2 does
// for one; all of them or none.
Resultado<void> quitar_lista_vacacion(Conexion& c, const std::vector<int>& ids);

// Deletes every pre-payroll line of the process (of every worker type and
// date) and writes the audit row "Eliminó la Pre-Nómina <proceso> de la
// nómina <ventana> del período <inicio> al <inicio>" (the window's caption:
// the collective vacations' or the profit sharing's).
Resultado<void> eliminar_prenomina_vac(Conexion& c, const Contexto& contexto, int id_proceso, const QString& proceso,
                                       const QDate& fecha_inicio,
                                       const QString& ventana = titulo_vacaciones_colectivas);

// "<proceso> de la nómina <ventana> del período <inicio> al <inicio>", the
// end of the audit sentences of these windows' runs.
QString periodo_auditoria(const QString& proceso, const QDate& inicio, const QString& ventana);

// The run's inputs from the window.
struct EntradaPrenominaVac {
    int id_proceso = -1;      // "Proceso:" (-1: none chosen)
    QString proceso;          // its text
    QDate fecha_inicio;       // "Fecha inicio:"
    QDate regreso_colectivo;  // "Regreso Colectivo" (invalid: none)
    QDate sueldo_desde;       // the accumulated-salary range (invalid: none)
    QDate sueldo_hasta;
    Decimal dias_promedio;     // txtDias: the days the range's salary is averaged over (0: the range's days)
    bool promediar = false;    // "Promediar asignaciones en base a días"
    bool sueldo_base = false;  // "En función al sueldo base"
};

using MotorPrenomina = std::function<ResultadoPrenomina(const ParametrosPrenomina&, const OpcionesPrenomina&)>;

struct OpcionesPrenominaVac {
    MotorPrenomina motor;  // none given: calcular_prenomina
    std::function<bool(const QString& pregunta)> confirmar_recalculo;
    std::function<bool(const AvancePrenomina&)> avance;
};

// The guards of the run after the list was rebuilt, in order.
enum class GuardaPrenominaVac {
    Ninguna,
    SinProceso,       // "Debe Seleccionar un proceso para continuar"
    SinTrabajadores,  // the list is empty: the words name the window's button that fills it
    SinMarcados,      // "Debe seleccionar al menos un trabajador"
};
// The guard's words; an empty list sends the clerk to "Trabajadores" (the
// collective vacations) or to "Ver" (profit sharing, `utilidades`).
QString texto_guarda(GuardaPrenominaVac g, bool utilidades = false);

struct ResultadoPrenominaVac {
    GuardaPrenominaVac guarda = GuardaPrenominaVac::Ninguna;  // refused by it: nothing done
    // Completed, or why not (nothing of the run stays).
    Resultado<void> estado;
    ResultadoPrenomina motor;        // what the engine answered
    ParametrosPrenomina parametros;  // what it was handed
};

// A vacation or profit-sharing run that calculated workers and paid none of
// them (every line 0: a salary base of 0, a process without formulas) did
// nothing: refused with the shared words of an empty selection ("No hay
// trabajadores para procesar en la selección") and, on a second line,
// `razon`; the caller rolls the run back. Any other outcome passes.
Resultado<void> exigir_montos_corrida(const ResultadoPrenomina& motor, const QString& razon);

// The monthly and daily salary of a ticked worker: `sueldo` is the listed
// salary plus his additional salary data, `sueldo_rango` his integral
// salary of the range (posted concepts with "Promediar", month by month
// without); both used only when the range is given.
struct SueldosVacacion {
    Decimal mensual;
    Decimal diario;  // to 2 decimals, a half to the even digit
};
SueldosVacacion sueldos_vacacion(const EntradaPrenominaVac& e, const Decimal& sueldo, const Decimal& sueldov,
                                 const Decimal& sueldo_rango);

// The run over the ticked rows of the list. Guards first; a salary range
// that ends before it starts is refused before the engine runs. Then the
// engine (one call), the observation of each ticked worker written on his
// lines of the process, and the audit row "Procesó la Pre-Nómina ...". A
// run in which every worker with lines already was left out (answered No)
// still writes the observations and completes; one that paid none of the
// workers it calculated is refused (exigir_montos_corrida) and leaves
// nothing.
ResultadoPrenominaVac procesar_prenomina_vac(Conexion& c, const Contexto& contexto, const EntradaPrenominaVac& e,
                                             const std::vector<FilaVacacion>& filas,
                                             const OpcionesPrenominaVac& o = {});
