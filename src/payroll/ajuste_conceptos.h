#pragma once
// The adjustment of one worker's computed concepts in one run: his "Total"
// lines whose amount is not 0, each with its note, quantity and amount as
// the user may correct them, and his observation. The lines are the
// pre-payroll's (trab_pre_nomina) or the processed payroll's (trab_nomina).
//
// A processed line that carries a payment date has been paid: it is shown
// but its note, quantity and amount stay as they are, and a save that
// would change them is refused whole, naming the movement that paid it.
// The save of processed lines takes first the lock every payment of
// payroll lines takes (treasury's bloquear_numeracion), and reads each
// line locked, as committed, on the server: a payment commits wholly
// before it or refuses the lines it changed (payroll/marcas_pago.h).
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

struct SeleccionAjuste {
    bool procesada = false;  // trab_nomina; else trab_pre_nomina
    int id_proceso = 0;
    int id_trabajador = 0;
    QDate desde;  // the run's two days
    QDate hasta;
    bool aportes = false;  // employer contributions shown too
};

struct LineaAjuste {
    int id = 0;  // id_principal or id_pre_nomina
    QString descripcion;
    QString nota;  // comentario_01
    Decimal cantidad;
    Decimal monto;  // signed as stored: deductions negative
    bool pagada = false;
};

struct ConceptosAjuste {
    std::vector<LineaAjuste> lineas;
    QString observacion;  // of the last line read
};

// The worker's lines of the run (every worker type), by concept kind and
// priority.
Resultado<ConceptosAjuste> leer_conceptos_ajuste(Conexion& c, const SeleccionAjuste& s);

// Writes every line back exactly as given (the amount's sign included) and
// the observation on every line of the worker in the run, in one
// transaction; nothing at all when `lineas` is empty. Refused whole when a
// line is not the worker's line of the run any more, when a paid line was
// changed ("La línea del concepto SUELDO ya fue pagada por el movimiento
// 12 y no puede modificarse; ...", carrying the movement), or when a quantity or amount is not a valid number or more
// than its column holds ("El campo Total de <concepto> admite hasta ..."), and, for processed lines, when a quantity or
// amount changes while a liquidation settles the worker's run (exigir_corrida_sin_liquidar of
// payroll/liquidaciones_corrida.h, under the conversion's lock on him); a
// failed statement gives its description after "Ha sucedido el siguiente
// error ". Processed lines change his loans' balance: under the same lock,
// his loans' instalments to come are kept at it (antes_de_lineas_prestamo,
// payroll/cuotas_conversion.h), and a line that takes a loan's balance
// below 0 refuses the save ("No se puede guardar el ajuste: descontaría
// más de lo que se debe de un préstamo: ..."). Answers what that did to
// his plans ("" when nothing).
Resultado<QString> guardar_ajuste_conceptos(Conexion& c, const SeleccionAjuste& s,
                                            const std::vector<LineaAjuste>& lineas, const QString& observacion);
