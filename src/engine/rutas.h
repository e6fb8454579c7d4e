#pragma once
// Route pay: for workers paid by transport trips, what they earn from the
// trips paid within a period. The suite's route tables are read only: one
// row per trip (encruta) with its destination, kind of transport, vehicle,
// amount and percentage, the deduction lines of each trip (renruta, with a
// tariff flag) and the tariff of each destination and kind of transport
// (enctarifa, with its variable flag). The engine offers the pay to the
// formulas as the worker variable "TCTP".
//
// The look-ups answer the failure of a statement that fails; the caller
// shows it.
#include <QDate>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Dialecto;

// The sum of calcular_tarifa over the worker's active trips (rut_ina 0)
// paid from `desde` to `hasta`, both included, whose destination, kind of
// transport, vehicle and worker exist; trips with no payment date do not
// count. 0 when there is none. A failure on any trip fails the whole sum.
Resultado<Decimal> monto_rutas_trabajador(Conexion& cx, int id_trabajador, const QDate& desde, const QDate& hasta);

// The variable flag (tar_var) of the tariff of a destination and kind of
// transport; 0 when there is no tariff row or its flag is NULL.
Resultado<int> variable_tarifa(Conexion& cx, int destino, int transporte);

// The sum of the trip's deduction lines whose tariff flag (ren_tar) is
// `tarifa`: 0 for the plain lines, the true value for the tariff lines.
Resultado<Decimal> deducciones_ruta(Conexion& cx, int id_ruta, int tarifa);

// The pay of one trip of amount `monto` and percentage `porcentaje`, with
// the sums of its tariff lines and plain lines: with a variable tariff
// (`variable` the dialect's true value) plain + (monto x porcentaje / 100 + tariff),
// otherwise (monto - plain) x porcentaje / 100. Not rounded.
Decimal calcular_tarifa(const Dialecto& dialecto, int variable, const Decimal& monto, const Decimal& tarifa,
                        const Decimal& deducciones, const Decimal& porcentaje);
