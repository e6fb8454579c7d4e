#pragma once
// How many vacation days and vacation-bonus days a worker is owed for his
// length of service: the legal days and legal bonus days (pro-rated in the
// first year), the additional days and additional bonus days (by the
// vacations he has already had, or by his years at a company that grants
// collective vacations, or by the public-employee table for an LEFP
// worker), and the days of enjoyment that the end date counts.
//
// The rule is a pure function of its inputs (derecho_vacaciones); the
// company's vacation settings and a worker's vacation count are read by the
// two look-ups beside it. Days are Decimal; a figure rounded to two
// decimals rounds a half to the even neighbour.
#include <QDate>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The company's vacation settings as the collective vacation window holds
// them between list builds.
struct EmpresaVacaciones {
    Decimal tope_dias = 15;  // emp_dias_vac_ley_tope: cap of the additional days
    Decimal tope_bono = 15;  // emp_bono_vac_ley_tope: cap of the additional bonus days
    Decimal dias_ley;        // emp_dias_vac_ley
    Decimal bono_ley;        // emp_bono_vac_ley
    Decimal contrato_1;      // emp_cont_1: collective-contract days counted into the enjoyment
    Decimal contrato_2;      // emp_cont_2: handed to the pre-payroll run only
};

// Reads the company's vacation settings into `e`: both caps start at 15
// and take the company's value when it has one; then the legal days, the
// legal bonus days and the two contract figures. Empty ones, and legal days
// at 0 (engine/vacaciones_prestamos.h's dia_ley: 0 is a figure nobody gave),
// stay as `e` held them and the reading answers a message naming every one
// (faltan_en_empresa), with its box on the company window and where that
// window is; the others are read. No company row leaves `e` with the caps of 15. The statement's
// failure when it fails.
Resultado<void> cargar_empresa_vac(Conexion& c, EmpresaVacaciones& e);

// Length of service: completed years, remaining months (0 to 11) and
// remaining days, as antiguedad_anios/_meses/_dias count them.
struct TiempoServicio {
    int anios = 0;
    int meses = 0;
    int dias = 0;
};
TiempoServicio tiempo_servicio(const QDate& ingreso, const QDate& hasta);

// The option boxes of the collective vacation window.
struct OpcionesDerecho {
    bool dias_a_la_fecha = false;     // "Calcular días adicionales a la fecha"
    bool bono_a_la_fecha = false;     // "Bono adicional a la fecha"
    bool anticipadas = false;         // "Vacaciones anticipadas"
    bool dia_segundo_anio = false;    // "Día adicional a partir 2do año"
    bool bono_segundo_anio = false;   // "Bono adicional a partir 2do año"
    bool solo_dia_adicional = false;  // "Solo día adicional"
    bool no_prorratear = false;       // "NO prorratear días de disfrute"
};

// What the rule takes for one worker.
struct EntradaDerecho {
    TiempoServicio servicio;  // from the hire date to the run's start
    // Year of the run's start less year of the hire ("Solo día adicional").
    int anios_calendario = 0;
    Decimal dias_ley;  // the company's legal days (dias_vacaciones_ley)
    Decimal bono_ley;  // the company's legal bonus days (bono_vacacional_ley)
    // trabajador.lefp as stored: the true value (-1) puts him on the
    // public-employee table of additional days; any value but 0 takes his
    // additional bonus away (and gives 15 legal days at a government
    // employer).
    int lefp = 0;
    Decimal dias_disfrutados;        // V: the days he already enjoyed (vac_dias of the run list)
    int vacaciones_no_cero = 0;      // periods whose confirmation mark is not 0
    int vacaciones_confirmadas = 0;  // contar_vacaciones
    Decimal tope_dias = 15;
    Decimal tope_bono = 15;
    bool colectivo = false;  // the company grants collective vacations
    bool gobierno = false;   // the employer is a government body
};

struct DerechoVacaciones {
    Decimal dias_ley;
    Decimal bono_ley;
    Decimal dias_adicionales;
    Decimal bono_adicional;
    Decimal dias_disfrute;  // the legal days the enjoyment period counts
};

// The five figures, the rule's steps in order (each works on the results
// of the ones before):
//  1-2. legal days L and bonus B; enjoyment L (L * months / 12 in the first
//       year);
//  3.   the base of the additional figures: the LEFP table by confirmed
//       vacations (0 up to 5, 3 up to 10, 6 up to 15, else 9); at a
//       collective company the years of service; otherwise the confirmed
//       vacations less V, and their number plus 1 (less 1 with the bonus
//       from the second year) for the bonus; "a la fecha" options count
//       years instead;
//  4.   the second-year options;
//  5.   the additional bonus at most 15 (unless "Solo día adicional");
//  6.   "NO prorratear": 15 enjoyment days;
//  7.   "Solo día adicional": only additional days, by calendar years less
//       2 less V (0 at least, 15 less V above 15), legal bonus B;
//  8.   no negative additional bonus;
//  9.   first year pro-rated (not with "NO prorratear" nor at a collective
//       company): legal figures by months (a half month counted as its
//       days over 30, more than 20 days as a whole month) over 12,
//       additional days over 12; the three rounded to two decimals;
//  10.  LEFP: no additional bonus; else rounded (not at a collective
//       company);
//  11.  the company's caps;
//  12.  government employer and LEFP: 15 legal days.
DerechoVacaciones derecho_vacaciones(const EntradaDerecho& e, const OpcionesDerecho& o);
