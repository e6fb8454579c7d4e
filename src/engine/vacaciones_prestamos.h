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
#include <QDate>
#include <QString>
#include <QVariantList>
#include <map>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Consulta;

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

// A figure of the company record a computation needs, as the clerk finds
// it: what it is, its box and the tab of the company window that holds it.
struct CampoEmpresa {
    const char* nombre;
    const char* campo;
    const char* pestana;
};
extern const CampoEmpresa campo_dias_ley;  // "Vacaciones por Ley:" (emp_dias_vac_ley)
extern const CampoEmpresa campo_bono_ley;  // "Bono Vacaciones por Ley:" (emp_bono_vac_ley)
extern const CampoEmpresa campo_utilidad;  // "Utilidad:" (emp_utilidad), "General" tab

// "Los datos de la empresa no indican <what>.\nLlene <boxes> en la pestaña
// <tab> ... de la ventana Empresa (Configuración → Empresa).": every figure
// named, then its boxes tab by tab, in the order given.
Fallo faltan_en_empresa(const std::vector<const CampoEmpresa*>& faltan);

// A legal day count of the company read from column `i` of `q`: none when
// it is unset or 0 (the law gives at least 15 vacation days, 15 bonus days
// and 30 profit-sharing days: 0 is a figure nobody gave). One that is no
// number (another program's text) is refused naming its box.
Resultado<std::optional<Decimal>> dia_ley(const Consulta& q, int i, const CampoEmpresa& campo);

// The company's legal days a year, read now from its record: vacation days,
// vacation-bonus days and profit-sharing days. One at 0 or unset refuses
// (faltan_en_empresa), every such field named; no company row refuses them
// all.
struct DiasLeyEmpresa {
    Decimal vacaciones;  // emp_dias_vac_ley
    Decimal bono;        // emp_bono_vac_ley
    Decimal utilidad;    // emp_utilidad
};
Resultado<DiasLeyEmpresa> dias_ley_empresa(Conexion& cx);

// The company's statutory vacation days (emp_dias_vac_ley) and
// vacation-bonus days (emp_bono_vac_ley), each as a whole number, halves to
// the even one; refused as dias_ley_empresa() refuses (0, unset, no row):
// never taken as 0.
Resultado<Decimal> dias_vacaciones_ley(Conexion& cx);
Resultado<Decimal> bono_vacacional_ley(Conexion& cx);

// Everything granted to the worker as advances (`anticipos`) or as loans:
// the sum of his positive processed lines of such concepts, over his whole
// processed payroll, or, with `despues_de`, over the lines booked in months
// (anio, periodo) after its month (those before it held by an opening
// balance).
Resultado<Decimal> monto_prestamos(Conexion& cx, int id_trabajador, bool anticipos, const QDate& despues_de = QDate());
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
