#pragma once
// The processed payroll a liquidation settles. A run converted for the
// worker that paid him (or is to pay him) days after his egress is left as
// it stands, with its payment and every other worker's lines: his
// liquidation takes those days back, one deduction line per run ("Días
// pagados después del egreso: NÓMINA QUINCENAL del 01/12/2026 al
// 15/12/2026, 5 días"), the days at his daily salary as the sheet shows it.
// The line keeps the run it settles (process, two days, days) in a hidden
// column of the sheet and stored with the liquidation, so that a reopened
// liquidation settles what it settled, its save names the runs it does not
// settle, and its payment checks again, under the conversion's lock, that
// each run it settles still pays him those days.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/resultado.h"
#include "payroll/liquidaciones_corrida.h"
#include "payroll/tras_egreso.h"

// A run the liquidation settles: its process, its two days, the days it
// paid him after the egress and its line's description.
struct NominaSaldada {
    int id_proceso = 0;
    QDate desde;
    QDate hasta;
    int dias = 0;
    QString descripcion;
};

// The settlement of `corrida` (nomina_tras_egreso): "Días pagados después
// del egreso: <process> del DD/MM/YYYY al DD/MM/YYYY, 5 días" ("1 día").
NominaSaldada saldar_nomina(const CorridaTrasEgreso& corrida);

// What the sheet's hidden column holds on a settlement line, and that text
// read back with the line's description (none: no settlement line).
QString clave_nomina_saldada(const NominaSaldada& n);
std::optional<NominaSaldada> leer_clave_nomina_saldada(const QString& clave, const QString& descripcion);

// Of `corridas`, the runs none of `saldadas` settles (the same process and
// two days, paying the same days after the egress).
std::vector<CorridaTrasEgreso> nominas_sin_saldar(const std::vector<CorridaTrasEgreso>& corridas,
                                                  const std::vector<NominaSaldada>& saldadas);

// Why the payment is refused when a run the liquidation settles no longer
// pays him those days (deleted, or calculated again to the egress, since
// the sheet was built): "La liquidación descuenta «<line>», pero esa nómina
// ya no le paga esos días después de su egreso ...: pulse Ver para
// calcularla de nuevo y guárdela."; empty when each settled run is among
// `corridas` (nomina_tras_egreso) as it was settled.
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
