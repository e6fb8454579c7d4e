#pragma once
// Vacation and loan figures that the vacation, profit-sharing, benefit,
// settlement and loan windows share: a worker's confirmed vacations and
// the salary of one, the company's statutory vacation and bonus days, and
// the loans and advances granted and repaid through the processed payroll
// (trab_nomina), with the balance of one loan.
//
// A loan is a positive processed line of a loan concept (the loan id is
// that concept's id_concepto_nomina); a repayment is a negative line that
// carries the loan id in id_prestamo.
//
// Each answers the failure of its statement when it fails; the caller shows
// it. Nothing is written.
#include <QString>
#include <QVariantList>
#include <map>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The worker's confirmed vacation periods (tv_confirmado true); 0 when none.
Resultado<int> contar_vacaciones(Conexion& cx, int id_trabajador);

// A worker's vacation periods counted by their confirmation mark: those
// whose tv_confirmado is true (what contar_vacaciones counts) and those
// whose mark is anything but 0.
struct VacacionesContadas {
    int confirmadas = 0;
    int no_cero = 0;
};
// The counts of the workers whose ids the subquery `sql_ids` gives (its
// values bound in order), by worker, in one statement; a worker without
// periods is missing.
Resultado<std::map<int, VacacionesContadas>> contar_vacaciones(Conexion& cx, const QString& sql_ids,
                                                               const QVariantList& valores_ids);
// tv_sueldo of the worker's latest confirmed vacation period (the one that
// covers the newest year of service); 0 when none.
Resultado<Decimal> sueldo_vacaciones(Conexion& cx, int id_trabajador);

// The company's statutory vacation days (emp_dias_vac_ley) as a whole
// number, halves to the even one: 15 when the value is NULL, 0 when there
// is no company row.
Resultado<Decimal> dias_vacaciones_ley(Conexion& cx);
// The company's statutory vacation-bonus days (emp_bono_vac_ley) as a whole
// number, halves to the even one; 0 when NULL or there is no company row.
Resultado<Decimal> bono_vacacional_ley(Conexion& cx);

// Everything granted to the worker as advances (`anticipos`) or as loans:
// the sum of his positive processed lines of such concepts, over his whole
// processed payroll.
Resultado<Decimal> monto_prestamos(Conexion& cx, int id_trabajador, bool anticipos);
// Everything he repaid under loan or advance concepts: the sum of his
// negative processed lines of such concepts (a negative number).
Resultado<Decimal> monto_descuentos_prestamos(Conexion& cx, int id_trabajador);

// The balance of one loan of the worker: what was lent under the loan
// concept `id_prestamo` (its positive lines) plus every non-zero line that
// names it in id_prestamo (the repayments, negative). With `id_prestamo` 0,
// over all loans: the sum of his lines, positive and negative, of every
// loan concept. Only concepts with the loan flag and no employer
// contribution (aportes 0) count, and the balance is 0 when the worker has
// no non-zero line of such a concept (of that loan, when one is given).
Resultado<Decimal> totales_prestamo(Conexion& cx, int id_trabajador, int id_prestamo);
