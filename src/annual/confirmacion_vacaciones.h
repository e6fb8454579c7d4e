#pragma once
// The vacation rows (trab_vacaciones) of the ticked workers of the
// collective vacation list: unconfirmed after every list build, so that the
// receipts show the figures before the vacation is taken; confirmed by
// "Convertir en Nómina", which also takes the worker out of the run list
// and puts him on vacation.
#include <QDate>
#include <QString>
#include <vector>

#include "annual/lista_vacaciones.h"
#include "bd/decimal.h"
#include "bd/resultado.h"
#include "payroll/conversion_nomina.h"

class Conexion;

// The window's values the rows take.
struct EntradaConfirmacion {
    QDate fecha_inicio;       // "Fecha inicio:"
    QDate regreso_colectivo;  // "Regreso Colectivo" (invalid: none)
    QDate sueldo_desde;       // the accumulated-salary range (invalid: none)
    QDate sueldo_hasta;
    Decimal dias_promedio;            // txtDias (0: the range's days)
    bool promediar = false;           // "Promediar asignaciones en base a días"
    bool solo_dia_adicional = false;  // "Solo día adicional"
    bool dias_a_la_fecha = false;     // "Calcular días adicionales a la fecha"
};

// tv_periodo, the vacation year: with "Solo día adicional" or "Calcular
// días adicionales a la fecha" the year before the start's and the start's
// ("2024-2025"); otherwise the hire year plus the vacations already
// confirmed, and the next one.
QString periodo_vacacion(const EntradaConfirmacion& e, int anio_ingreso, int disfrutadas);

// The salary figures of a row: tv_sueldo, tv_diario (unrounded) and tv_bono.
// `sueldo` is the listed salary, `adicional` his additional salary data,
// `total` and `sin_bonos` his integral salary of the range month by month
// with and without the benefit-flagged concepts (used with a range and
// without "Promediar").
struct SueldosConfirmacion {
    Decimal sueldo;
    Decimal diario;
    Decimal bono;
};
Resultado<SueldosConfirmacion> sueldos_confirmacion(const EntradaConfirmacion& e, const Decimal& sueldo,
                                                    const Decimal& adicional, const Decimal& total,
                                                    const Decimal& sin_bonos);

// One row per ticked worker of `filas`, his earlier unconfirmed rows deleted
// first; `confirmado` writes confirmed rows and also clears his run-list
// flag, puts him 'Vacaciones' and, with "Solo día adicional", his pending
// days to 0. One transaction on `c` (a savepoint of the caller's when one is
// open): all of it or nothing. The counts and salaries are read first for
// all ticked workers by set statements (the engine's look-ups, on the
// shared connection). Inside the transaction, before writing, a ticked
// worker whose vacation of that start date is confirmed already refuses the
// whole of it as a conflict: "Las vacaciones de <trabajador> desde
// DD/MM/YYYY ya fueron confirmadas; actualice la lista".
Resultado<void> confirmar_vacaciones(Conexion& c, const EntradaConfirmacion& e, const std::vector<FilaVacacion>& filas,
                                     bool confirmado);

// "Convertir en Nómina": the ticked rows confirmed, then every pre-payroll
// line of the process converted into payroll (convertir_en_nomina with the
// whole process), in one write transaction on `c`: a failure or refusal of
// either leaves neither. The conversion's lock on the process
// (tomar_corrida_conversion) comes before anything is written, so a second
// clerk reads the conversion's own refusals (another clerk converting; no
// line left once he has converted) and nothing of his is written; then the
// confirmation's re-read, then its rows. A failed confirmation says "Ha
// sucedido el siguiente error " and its description; the conversion's
// refusals (no process chosen, no line, another clerk converting) and
// failures say what it says.
Resultado<ResultadoConversion> convertir_vacaciones(Conexion& c, const EntradaConfirmacion& e,
                                                    const std::vector<FilaVacacion>& filas, int id_proceso);
