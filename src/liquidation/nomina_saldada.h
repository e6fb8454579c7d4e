#pragma once
// The processed payroll a liquidation settles. A run converted for the
// worker that paid him (or is to pay him) days after his egress is left as
// it stands, with its payment and every other worker's lines: his
// liquidation takes those days back, one deduction line per run ("Días
// pagados después del egreso: NÓMINA QUINCENAL del 01/12/2026 al
// 15/12/2026, 5 días"), the days at his daily salary as the sheet shows it.
// The line keeps the run it settles (process, two days, days, and his net
// of it as the sheet read it) in a hidden column of the sheet, and the run
// stored with the liquidation, so that a reopened liquidation settles what
// it settled, and its save and its payment check again, under the
// conversion's lock, that each run it settles still pays him those days as
// it did and that no other run pays him days after the egress.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "payroll/liquidaciones_corrida.h"
#include "payroll/tras_egreso.h"

// A run the liquidation settles: its process, its two days, the days it
// paid him after the egress and its line's description; drawn by the
// sheet, his net of it then (a run calculated again since pays another).
struct NominaSaldada {
    int id_proceso = 0;
    QDate desde;
    QDate hasta;
    int dias = 0;
    QString descripcion;
    std::optional<Decimal> neto;  // none: read back from a saved liquidation
};

// The settlement of `corrida` (nomina_tras_egreso): "Días pagados después
// del egreso: <process> del DD/MM/YYYY al DD/MM/YYYY, 5 días" ("1 día").
NominaSaldada saldar_nomina(const CorridaTrasEgreso& corrida);

// What the sheet's hidden column holds on a settlement line, and that text
// read back with the line's description (none: no settlement line).
QString clave_nomina_saldada(const NominaSaldada& n);
std::optional<NominaSaldada> leer_clave_nomina_saldada(const QString& clave, const QString& descripcion);

// Of `corridas`, the runs none of `saldadas` settles (the same process and
// two days, paying the same days after the egress, and his net the sheet's
// when it knows it).
std::vector<CorridaTrasEgreso> nominas_sin_saldar(const std::vector<CorridaTrasEgreso>& corridas,
                                                  const std::vector<NominaSaldada>& saldadas);

// Why the save and the payment are refused when a run the liquidation
// settles no longer stands as it settled it, each named with what changed
// since the sheet was built: "La nómina EMPLEADOS del 01/07/2025 al
// 15/07/2025 ya no le paga días después del egreso (se eliminó o se calculó
// de nuevo hasta su egreso después de hacer la hoja) y la liquidación le
// descuenta 5", "... le paga ahora 2 días después del egreso y la
// liquidación le descuenta 5", "... se calculó de nuevo después de hacer la
// hoja: su neto era 1.500,00 y ahora es 3.000,00"; then ": pulse Ver para
// calcular de nuevo la liquidación y guárdela."; empty when each settled
// run is among `corridas` (nomina_tras_egreso) as it was settled.
QString texto_saldadas_sin_nomina(const std::vector<NominaSaldada>& saldadas,
                                  const std::vector<CorridaTrasEgreso>& corridas);

// The liquidations that settle the run for those workers (the reading of
// payroll/liquidaciones_corrida.h that registrar_consultas_liquidation
// installs): a saved one with a settlement line of that process and those
// two days (ren_npr, ren_nde, ren_nha), with the standing expense that
// paid it; and a standing payment of a worker's liquidation, saved or not,
// whose egress the run pays days after (nomina_tras_egreso): his payment
// was refused unless it settled every such run, and he is paid no run
// converted since. A payment of an employment before his current hire
// settles none of his runs. By worker, then egress. `bajo_bloqueo`: under
// the conversion's lock on them, the liquidations read as committed now.
Resultado<std::vector<LiquidacionCorrida>> liquidaciones_que_saldan(Conexion& c, const TrabajadoresDeCorrida& corrida,
                                                                    bool bajo_bloqueo);
