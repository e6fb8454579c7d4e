#pragma once
// The liquidations that settle a run of processed payroll: a worker's
// liquidation takes back the days a run converted for him paid him after
// his egress, and leaves the run as it stands. While that liquidation
// stands the run is neither deleted nor calculated again for him (the
// deletion of the processed payroll, a conversion over it, the adjustment
// of his processed lines, an import into it): each refuses naming him, the
// liquidation, the movement that paid it and the road.
//
// The liquidation room above owns the liquidations and installs the
// reading (registrar_consultas_liquidation), which the program does at
// start; without one installed (a program without that room) no run is
// settled.
#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "bd/resultado.h"

class Conexion;

// A run of a process (its two days) and the workers whose lines of it are
// in question.
struct TrabajadoresDeCorrida {
    int id_proceso = 0;
    QDate desde;
    QDate hasta;
    std::vector<int> trabajadores;
};

// A liquidation that settles the run for one of its workers.
struct LiquidacionCorrida {
    int id_trabajador = 0;
    QString trabajador;      // "nombre apellido"
    int id_liquidacion = 0;  // its number; 0: paid without being saved
    QDate egreso;
    // Its settlement line as stored ("Días pagados después del egreso:
    // ..."); empty when it was not saved.
    QString descuento;
    qint64 id_mov = 0;  // the standing expense that paid it; 0: unpaid
    QString pago;       // that expense as the clerk finds it (nombre_egreso)
};

// The reading the room above installs: the liquidations that settle the
// run for those workers, by worker. `bajo_bloqueo`: asked under the
// conversion's lock on them (tomar_trabajadores_conversion), as stands
// committed now.
using LecturaLiquidacionesCorrida = std::function<Resultado<std::vector<LiquidacionCorrida>>(
    Conexion& c, const TrabajadoresDeCorrida& corrida, bool bajo_bloqueo)>;

// Installs the reading (an empty function uninstalls it).
void instalar_liquidaciones_corrida(LecturaLiquidacionesCorrida lectura);

// By the installed reading; none without one, or without workers.
Resultado<std::vector<LiquidacionCorrida>> liquidaciones_de_corrida(Conexion& c, const TrabajadoresDeCorrida& corrida,
                                                                    bool bajo_bloqueo = false);

// The refusal of `que` ("No se puede eliminar la nómina EMPLEADOS (Todos)
// del 01/12/2026 al 15/12/2026") while `liquidaciones` settle the run,
// naming each ("la liquidación nro 3 de Diana Pérez (7), egreso
// 10/12/2026, descuenta «...» y está pagada por el egreso Id Movimiento 12
// ..."), then the road: annul its payment with «Anular» in the movement
// window and delete the liquidation in «Liquidación» first. A rule; it
// carries the first payment's movement (Fallo::id_movimiento) for the
// window to offer it.
Fallo rechazo_liquidaciones_corrida(const QString& que, const std::vector<LiquidacionCorrida>& liquidaciones);

// Refused so when a liquidation settles the run for one of its workers.
Resultado<void> exigir_corrida_sin_liquidar(Conexion& c, const TrabajadoresDeCorrida& corrida, const QString& que,
                                            bool bajo_bloqueo = false);

// The lines an import writes into the processed payroll: `tomar`, inside
// the import's transaction before its first line, takes the conversion's
// lock on the workers the file writes (tomar_trabajadores_conversion of
// payroll/conversion_nomina.h, which a liquidation's payment and save take
// on theirs), so that of the import and a liquidation of one of them one
// sees what the other committed; the lines are noted as written
// (`anotar`: its line number, the run's process and days, the worker);
// `verificar`, after the last line, under that lock, refuses the whole
// file when a liquidation settles one of those runs for a worker of them
// ("No se puede importar la línea 4 del archivo en la nómina del
// 01/12/2026 al 15/12/2026: la liquidación nro 3 de ..."), asking once per
// run.
class CorridasImportadas {
public:
    static Resultado<void> tomar(Conexion& c, const std::vector<int>& trabajadores);
    void anotar(int linea, int id_proceso, const QDate& desde, const QDate& hasta, int id_trabajador);
    Resultado<void> verificar(Conexion& c) const;

private:
    // By run (process, days): each worker with the first line of his.
    std::map<std::tuple<int, QDate, QDate>, std::map<int, int>> corridas_;
};
