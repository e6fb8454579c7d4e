#pragma once
// The liquidation calculation sheet: for the worker, reason and egress date
// of the liquidation window and the values on its screen, every amount of
// the settlement laid out on the window's grid: the header block about the
// worker (rows 7 to 15, which saving reads back), the overdue vacations when
// asked for, the comparison of the guarantee (Literals A and B) with the
// years-of-service amount (Literal C), the assignments, the deductions, the
// net and the receipt declaration. It writes nothing to the database.
//
// The window's boxes come as their texts: the days columns show them as
// typed, and each is read as a number (decimal comma, thousands point) where
// the sheet needs its value. The descriptions are kept byte for byte,
// trailing blanks included: the saved sheet and the statutory files find
// the lines by them.
#include <QColor>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "liquidation/datos_liquidacion.h"
#include "liquidation/hoja_liquidacion.h"
#include "liquidation/nomina_saldada.h"

class Conexion;
class Hoja;
struct Contexto;

// What the sheet reads of the liquidation window.
struct EntradaHojaLiquidacion {
    int motivo = 0;        // cmbLiquidacion: 0 none chosen, 1 "Por Renuncia Trabajador"
    QString texto_motivo;  // its text, printed as "Motivo"
    QString codigo;        // txtcodigo
    QString nombre;        // txtNombre: the name line
    QDate ingreso;         // DTPIngreso
    QDate egreso;          // DtpEgreso
    // The boxes, as typed.
    QString sueldo;               // txtSueldo: the monthly salary M
    QString dias_vacaciones;      // txtDV
    QString dias_bono;            // txtDBV
    QString dias_utilidad;        // txtUtil: days H, or a per-day rate of at most 1
    QString dias_art80;           // txt80Lott
    QString dias_cesta;           // txtCT
    QString vacaciones_vencidas;  // txtvVenc: overdue periods
    QString anticipos;            // txtMant
    QString prestamos;            // txtMPres
    QString abonos;               // txtAbonos (negative)
    // The saved liquidation open in the window (0: a new one): what it
    // recorded of his loans is what this sheet deducts again, not part of
    // the balance it is checked against.
    int id_liquidacion = 0;
    bool indemnizacion = false;     // ChkInd: the Art. 92 line
    bool faov = true;               // ChkFaov: the FAOV deduction
    bool salario_integral = false;  // chkSB: the profit-sharing aliquot in the integral daily salary
    int mes_fiscal = 1;             // ChkEnero: first month of the fiscal year (0 none: January)
    // txtIntPres as the clerk typed it; none: the benefit interest still
    // owed as the ledger gives it (interes_por_pagar), read at each sheet.
    std::optional<QString> interes;
    // Whether the overdue vacations are drawn and paid with the
    // liquidation: the question (texto_pregunta_vencidas, No by default) is put to
    // `preguntar_vencidas` when pregunta_vacaciones_vencidas(), once
    // everything the sheet reads has been read, so that a refusal the sheet
    // can know comes before it; without it `incluir_vencidas` answers.
    std::function<bool(const QString&)> preguntar_vencidas;
    bool incluir_vencidas = false;
    // The window's values.
    QDate hoy;  // the day the sheet is drawn (payroll interest paid before it is owed no more); none: today
    Decimal sueldo_ficha;
    QDate fecha_ultima_nomina;  // end of his last regular payroll (today when none)
    Decimal dias_adicionales;
    int anios_servicio = 0;                      // the year part of the service the screen values computed
    QString cargo;                               // his position's description
    QString cuenta_prestaciones;                 // cc_pso
    QString cuenta_anticipos;                    // cc_ant
    QString cuenta_prestamos;                    // cc_pre
    std::vector<LineaLiquidacion> otras_lineas;  // the other assignments and deductions
    // The benefit ledger window's options that its Literal C comparison
    // takes (SistNPW/RegDsn "prBono", "prLit"), for a Literal C the ledger
    // does not hold.
    bool bono_primer_anio = true;
    bool literal_c_sueldo_trabajador = false;
    // The company's (its legal days a year are read by the sheet).
    Decimal empresa_monto_cesta;
    QString empresa_razon_social;
    QString empresa_ciudad;
};

// The three whole calendar months before the egress: to the egress when it
// is the last day of its month, else to the last day of the month before;
// from the first day of the month two months before that end.
struct PeriodoLiquidacion {
    QDate desde;
    QDate hasta;
};
PeriodoLiquidacion periodo_liquidacion(const QDate& egreso);

// The advances line's description: "Anticipo de Prestaciones", and, when
// his opening balance holds advances, where they come from
// (origen_anticipos: "Anticipo de Prestaciones: 60.842,00 del saldo inicial
// de 10/2024 y 5.000,00 de nómina"); a figure typed in «Anticipos:» other
// than theirs (`anticipos`) says so and names theirs. Stored with the line,
// so a saved liquidation reopens naming them.
QString descripcion_anticipos(const AnticiposLiquidacion& a, const Decimal& anticipos);

// The line that takes off the profit sharing already paid for the fiscal
// year: "Utilidades pagadas en nómina UTILIDADES del 15/12/2026". The
// housing-fund and training-institute declarations find it by this start.
QString texto_utilidades_pagadas(const QString& nominas);

// The checks before the sheet, in this order.
enum class FaltaHojaLiquidacion {
    Ninguna,
    Motivo,      // "Debe seleccionar una forma de liquidación" (the focus goes to the reason)
    Trabajador,  // "Debe seleccionar una trabajador"
};
FaltaHojaLiquidacion falta_hoja_liquidacion(const EntradaHojaLiquidacion& e);
QString mensaje_falta(FaltaHojaLiquidacion falta);

// The window asks whether the overdue vacations are paid with the
// liquidation when the overdue periods, taken to a whole number (halves to
// even), are above 0. Their blocks add to the net, so the question says so:
// "El trabajador tiene vacaciones vencidas (1 período). ¿Desea incluirlas
// en la liquidación? Si responde No, no se le pagan en ella." Its Yes adds
// money to the liquidation, so Enter answers No.
bool pregunta_vacaciones_vencidas(const EntradaHojaLiquidacion& e);
QString texto_pregunta_vencidas(const EntradaHojaLiquidacion& e);

// What a sheet leaves besides the grid.
struct HojaCalculoLiquidacion {
    PeriodoLiquidacion periodo;
    // The sheet's quantities.
    int anios = 0;                 // Y: years of service
    Decimal diario_bono;           // D: M/30 + M/30 x (Y + 30)/360
    Decimal factor_bono;           // f: (legal bonus + additional days)/360, 6 places
    Decimal dias_utilidad;         // H
    Decimal diario_vacaciones;     // J
    Decimal diario_integral;       // K
    Decimal salario_fraccionadas;  // V, to the cent
    Decimal salario_utilidad;      // S, to the cent
    // The names the lines give V, S and K (tipos_salario): V is J, the
    // salary of the month before the period's end over 30 but never below
    // the header's "Salario Diario", when H is above 1, else D; S is D, or
    // the three months' integral salary when H is a rate; K is D to the
    // cent, or with the profit-sharing aliquot ("Salario Integral en
    // Liquidación").
    QString tipo_salario_fraccionadas;
    QString tipo_salario_utilidad;
    QString tipo_salario_integral;
    int lunes = 0;      // L: Mondays after the last regular payroll to the egress
    Decimal base_faov;  // N
    QDate egreso;       // the sheet's egress date
    // The company's legal vacation, vacation-bonus and profit-sharing days
    // the sheet took.
    Decimal dias_vac_ley;
    Decimal dias_bono_ley;
    Decimal dias_utilidad_ley;
    // The benefit ledger up to the egress; days and amount replaced by
    // Literal C's when that is the greater.
    Decimal acum_prest_dias;
    Decimal acum_prest_monto;
    // Literal C computed at the egress (literal_c_liquidacion): days,
    // amount, daily integral salary and the name of that salary.
    int prest_dias_lc = 0;
    Decimal prest_monto_lc;
    Decimal prest_salario_lc;
    QString tipo_salario_lc;
    // More confirmed vacation periods than whole years served: the year in
    // progress was taken, so its fraction is taken back (the twelfths not
    // earned, among the deductions) instead of paid.
    bool vacaciones_adelantadas = false;
    // Profit sharing already paid for the fiscal year of the egress by
    // profit-sharing payrolls (named as texto_utilidades_pagadas() does),
    // taken off the profit-sharing line up to its total; 0 when none.
    Decimal utilidades_pagadas;
    QString nominas_utilidades;
    // The interest line's figure: the one typed, else the ledger's.
    Decimal interes;
    // The overdue vacation periods it pays: one per block drawn; 0 when
    // none was drawn (the question answered No, or none overdue), whatever
    // «Vacaciones Vencidas:» holds.
    int vencidas_pagadas = 0;
    // The advances, loans and repayments as the boxes held them.
    Decimal anticipos;
    Decimal prestamos;
    Decimal abonos;
    Decimal total_asignaciones;
    Decimal total_deducciones;  // negative
    Decimal neto() const { return total_asignaciones + total_deducciones; }
    // A net of 0 or below: what the worker owes the company
    // (adeudo_liquidacion), said under the net; empty otherwise. Nothing is
    // paid then, and saving asks first (No by default).
    QString adeudo;
    // One per line that enters the net, with the amount by which it enters
    // it: their sum is the net.
    std::vector<LineaPago> lineas_pago;
    // His processed payroll past the egress (nomina_tras_egreso), each run
    // settled by a deduction line (nomina_saldada.h), for the payment.
    std::vector<NominaSaldada> nominas_saldadas;
    // Failures of the sheet's parts that did not stop it (the overdue
    // vacations, the net in words), for the window to show.
    std::vector<Fallo> avisos;
};

// Lays the sheet out on `h`. A refused check, a box that holds no number
// or a failing look-up ends it before anything is drawn, the grid cut back
// to its first 5 rows so that no earlier sheet stays to be saved or paid.
// Nothing it does not know is paid as 0: an egress before the hire, a
// monthly salary ("Sueldo Base:") of 0, the company's legal vacation, bonus
// or profit-sharing days at 0 or unset (dias_ley_empresa), advances above
// every advance he received or loans («Préstamos:» plus «Abonos a
// Préstamos:») above his payroll's loan balance (each named), a benefit ledger
// not stored up to the month of the egress or crediting days for nothing
// (prestaciones_para_liquidar), and a Literal C whose month's salary or
// rates nobody gave refuse it, naming what is missing.
// Otherwise the grid is rebuilt from its first 5 rows (company heading
// without title or logo) and locked.
//
// The comparison of Article 142 always sets the guarantee (Literals A and
// B) of the ledger against Literal C computed at the egress
// (literal_c_liquidacion), the latter with its daily integral salary and
// the name of its source, and says which one pays: the greater is paid as
// Literal D, a tie keeping A and B.
//
// Amounts and days are exact (Decimal); rounded where the sheet rounds:
// f to 6 places; every salary days multiply (V, S, K, the food ticket, the
// vacation salary) to the cent as shown, so that each such line is its days
// times the salary beside it; the social-security, forced-unemployment,
// FAOV and INCES deductions to 2 (halves to even); the interest and the
// fractional days of the deductions as "###,###.00" writes them (halves
// away from zero); and every line's total once, on its own amount, in cents
// as it shows (centimos), never on what the lines before it add up to, so
// that the block totals, the FAOV base and the net are sums of what the
// lines show and a saved liquidation reopens with the same figures. The
// boxes of money («Sueldo Base:», «Int. Prestaciones:» when typed,
// «Anticipos:», «Préstamos:», «Abonos a Préstamos:») hold cents: a third
// decimal refuses the sheet naming the box ("El campo Anticipos admite 2
// decimales"), never rounded. The days are number cells read from the
// boxes.
//
// K with the profit-sharing aliquot and H above 1 is D + D x f + D x the
// company's legal profit-sharing days / 360 (rounded to 2), as with H of 1
// or less. Every deduction pays the amount it takes off the net, under the
// sheet's description and account (advances, loans, social security,
// forced unemployment, FAOV and INCES under their payment descriptions):
// the payment lines add up to the net the worker signs for. The days his
// processed payroll paid him after the egress (nomina_tras_egreso) come off
// too, one line per run at the header's daily salary to the cent
// (nomina_saldada.h): no run or payment is undone. The advances
// are every one he received (anticipos_liquidacion, read at each sheet to
// name them: descripcion_anticipos), deducted once below Literal D, which
// compares the guarantee as deposited. A net of 0 or below is said under
// it (HojaLiquidacion::neto_a_pagar, `adeudo`).
Resultado<HojaCalculoLiquidacion> verReporte(Conexion& c, const Contexto& contexto, const EntradaHojaLiquidacion& e,
                                             Hoja& h, const QColor& fondo_ventana);
