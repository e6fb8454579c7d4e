#pragma once
// The periods a payroll window offers for a process: its calendar periods,
// then its pre-payroll or processed-payroll periods, as period entries
// (entrada_periodo, common/periodos.h).
#include "bd/resultado.h"

class Conexion;
class QDate;
class ControlLista;

// Modes and sources of cargar_periodos.
enum ModoPeriodos {
    periodos_abiertos = 0,    // open calendar periods, oldest first
    periodos_procesados = 1,  // processed calendar and payroll periods, newest 20
};
enum FuentePeriodos {
    fuente_pre_nomina = 0,  // pre-payroll periods
    fuente_nomina = 1,      // processed-payroll periods
    fuente_ninguna = 2,     // no second source
};

// Empties the combo and fills it with the periods of the process; selects no
// entry.
//  - mode 1: the calendar periods already processed together with every
//    period of the processed payroll, each once, newest first, at most 20;
//    any other mode: the open calendar periods, oldest first.
//  - When the calendar gives nothing, the source: 0 the pre-payroll periods
//    (nothing more when it has none), 1 the processed-payroll periods, any
//    other value none; a worker id above 0 restricts the source to his lines.
//  - Last, when still nothing was listed and the source is not 0: every
//    processed-payroll period of the process, newest first.
// Returns its failure (the control is not told); when the first query fails
// the combo keeps its entries.
Resultado<void> cargar_periodos(Conexion& c, int id_proceso, ControlLista& combo, int modo, int fuente,
                                int id_trabajador = 0);

// Marks the calendar period of the process that starts on `desde`
// processed (a conversion) or open again (a deletion), whatever time of the
// day its stored date carries; answers how many periods it marked (0: the
// process keeps no such period).
Resultado<int> marcar_periodo_calendario(Conexion& c, int id_proceso, const QDate& desde, bool procesado);
