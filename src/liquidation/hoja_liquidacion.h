#pragma once
// The liquidation sheet's writers: the way the liquidation sheets (the
// calculation, the saved liquidation, the overdue vacations, the receipt
// declaration) draw on the window's grid. Rows are appended at the bottom;
// the columns have fixed roles:
//
//   1   a section heading, spanning columns 1 to 8
//   2   a line's description (2 to 4), a header caption, "Concepto" (2, 3)
//   5   days            6   salary (per day)          7   total
//   8   the name of the salary the line is paid with (tipos_salario)
//   9   the line's ledger account (text)
//   10  the line mark: 0 a computed line, -1 an other line (the user's
//       assignments and deductions), -2 an informative line (stored only
//       in the comparison of Article 142)
//   11  the run of processed payroll a line settles (nomina_saldada.h)
//   (columns 9 to 11 are hidden: neither shown nor printed)
//
// The line writer keeps the assignments total and the payment lines that
// the treasury payment dialog receives (one per counted line other than 0).
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <variant>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"

class Conexion;
class Hoja;

// The sheet's places, shared by its writers and by the save that reads the
// drawn sheet back.
namespace hoja_liq {
inline constexpr int col_titulo = 1;
inline constexpr int col_descripcion = 2;
inline constexpr int col_dias = 5;
inline constexpr int col_salario = 6;
inline constexpr int col_total = 7;
inline constexpr int col_tipo_salario = 8;
inline constexpr int col_cuenta = 9;
inline constexpr int col_marca = 10;
inline constexpr int col_nomina = 11;
// The heading rows above the first block, and the points of a block title.
inline constexpr int filas_encabezado = 5;
inline constexpr int tamano_titulo = 12;
// The calculation's places: the exact type's own.
inline constexpr int calculo = Decimal::escala;
}  // namespace hoja_liq

// A line of the liquidation's other assignments and deductions, typed by
// the user: its account, description, days and signed amount.
struct LineaLiquidacion {
    QString cuenta;
    QString descripcion;
    Decimal dias;
    Decimal monto;
};

// The header block about the worker (rows 7 to 15 under the company
// heading), which saving reads back: the name line as a section heading,
// then hire and egress dates, length of service and position, credited
// days, monthly, daily and integral salary, and the reason.
struct EncabezadoHojaLiquidacion {
    QString nombre;
    QDate ingreso;
    QDate egreso;
    QString cargo;
    Decimal dias_acreditados;
    Decimal sueldo;
    Decimal diario;
    // The integral salary; none: the row is written 0 and hidden.
    std::optional<Decimal> integral;
    QString motivo;
};

// An amount as a line shows it and pays it: in cents, halves away from zero
// (as "###,###.00" writes it). Every line's total is kept so, and so are the
// block totals and the net, the sums of the lines: a saved liquidation,
// which stores what the lines show, reopens with the same figures.
Decimal centimos(const Decimal& monto);

// The headings by which saving knows the block of a line: the deductions,
// the comparison of Article 142 and the overdue vacations (the start of
// each block's heading).
inline QString titulo_deducciones()
{
    return QStringLiteral("DEDUCCIONES");
}
inline QString titulo_comparativo()
{
    return QStringLiteral("COMPARATIVO DEL ART 142 LITERAL 'D'");
}
inline QString inicio_titulo_vencidas()
{
    return QStringLiteral("VACACIONES VENCIDAS ");
}
inline QString titulo_asignaciones()
{
    return QStringLiteral("CÁLCULOS PARA LA LIQUIDACIÓN DE RELACIÓN DE TRABAJO");
}
// The description of the deduction of the worker's loans (a computed line
// of the deductions: «Préstamos:» plus «Abonos a Préstamos:»), and of its
// payment line.
inline QString descripcion_prestamos()
{
    return QStringLiteral("Préstamos");
}
// The labels of the totals rows of the assignments and the deductions (an
// overdue-vacation block's too).
inline QString rotulo_total_asignaciones()
{
    return QStringLiteral("Total Asignaciones");
}
inline QString rotulo_total_deducciones()
{
    return QStringLiteral("Total Deducciones");
}

// The names of the salaries the lines are paid with, under "Tipo de
// Salario": each line with a salary says which one it is, so that a figure
// other than the header's "Salario Diario" is never left unexplained.
namespace tipos_salario {
// The monthly salary over 30: the header's "Salario Diario".
inline QString diario()
{
    return QStringLiteral("Salario Diario");
}
// The salary posted for that month over 30, when above the monthly
// salary's thirtieth.
inline QString diario_de(const QDate& mes)
{
    return QStringLiteral("Salario Diario de ") + mes.toString(QStringLiteral("MM/yyyy"));
}
// The daily salary with the vacation-bonus aliquot of the years of
// service: Salario Diario x (360 + 30 + years) / 360.
inline QString con_alicuota_bono()
{
    return QStringLiteral("Diario con Alíc. Bono");
}
// That daily salary with the bonus and profit-sharing aliquots
// ("Salario Integral en Liquidación").
inline QString integral()
{
    return QStringLiteral("Salario Integral");
}
// The integral salary posted in the three months before the egress, which
// a profit-sharing rate per day multiplies.
inline QString integral_trimestre()
{
    return QStringLiteral("Integral del Trimestre");
}
// The salary of the worker's confirmed vacation over 30.
inline QString de_vacaciones()
{
    return QStringLiteral("Salario de Vacaciones");
}
// The daily integral salary of the benefit ledger's Literal C: the
// integral salary posted for the month before the egress's, ...
inline QString integral_prestaciones()
{
    return QStringLiteral("Integral Prestaciones");
}
// ... or, nothing posted that month, the salary his history gives then ...
inline QString integral_historial(const QDate& mes)
{
    return QStringLiteral("Integral del Historial de ") + mes.toString(QStringLiteral("MM/yyyy"));
}
// ... or, "Literal C Sueldo Trabajador", his recorded salary.
inline QString integral_ficha()
{
    return QStringLiteral("Integral del Sueldo de Ficha");
}
// The guarantee of Literals A and B over its days: each month's days are
// valued at that month's average integral salary in the benefit ledger.
inline QString promedio_libro()
{
    return QStringLiteral("Promedio Integral del Libro");
}
// An amount per day: the company's food ticket, an other line's amount
// over its days.
inline QString por_dia()
{
    return QStringLiteral("Monto por Día");
}
}  // namespace tipos_salario

// The places a stored line keeps of its days and its salary (a
// profit-sharing rate per day has five).
constexpr int decimales_dias_liquidacion = 5;

// Line marks (column 10).
constexpr int marca_calculada = 0;
constexpr int marca_otra_linea = -1;
constexpr int marca_informativa = -2;

// The days of a line: none (column 5 stays empty), a number, or a text put
// in the cell as it is.
using DiasLinea = std::variant<std::monostate, Decimal, QString>;

class HojaLiquidacion {
public:
    // Writes on `hoja` (at least 11 columns are given to it, the account's,
    // the mark's and the settled run's hidden); the payment lines carry `centro_costo`, the
    // worker's cost centre (null: none).
    HojaLiquidacion(Hoja& hoja, QVariant centro_costo);

    // A section heading: a blank row, then the title, bold, left-aligned,
    // in `tamano` points over columns 1 to 8, light blue with a light-blue
    // outline.
    void encabezado_reporte(const QString& titulo, int tamano);
    // A header caption: `filas` rows more; the caption, bold, in `columna`
    // joined with the next `columnas` - 1 columns. The caller writes its
    // value on the same row (fila_actual()).
    void sub_titulo_reporte(const QString& texto, int columna, int columnas, int filas);
    // A column-title row after a blank row: the concept (columns 2 and 3),
    // days (5), salary (6), total (7) and salary's name (8) titles in bold,
    // the days, salary and total right-aligned, columns 1 to 8 on the 3-D
    // light background.
    void detalle_titulo_reporte(const QString& concepto, const QString& dias, const QString& total,
                                const QString& salario, const QString& tipo_salario = QString());
    // One line: the description in bold (columns 2 to 4), the days unless
    // none (a number with up to five decimals, at least two), the salary
    // only when above 0 with the name of that salary (tipos_salario), the
    // total in cents (centimos) always (0 and negative too), the account
    // and the mark. A counted line adds its total to the assignments total
    // and, when it is not 0, a payment line.
    void detalle_reporte(const QString& descripcion, const DiasLinea& dias, const Decimal& total, bool contar,
                         bool negrita, const Decimal& salario, const QString& cuenta, int marca,
                         const QString& tipo_salario = QString());
    // The header block, outlined from row 8 to the reason.
    void encabezado_liquidacion(const EncabezadoHojaLiquidacion& e, int tamano);
    // The comparison of the guarantee (Literals A and B: `dias`, `monto`)
    // with the years of service (`dias_lc` at the daily integral salary
    // `salario_lc`, named `tipo_lc`, `monto_lc`): two informative lines under
    // `cuenta`, the heading titled titulo_comparativo(), and the note of
    // which one pays (nota_art142). A figure at 0,00 says why in place of its
    // salary's name: no days credited (A and B), under six months of
    // service (C). Literal C's figures replace the
    // guarantee's when they are the greater.
    void comparativo_art142(Decimal& dias, Decimal& monto, int dias_lc, const Decimal& salario_lc,
                            const Decimal& monto_lc, const QString& tipo_lc, const QString& cuenta, int tamano);
    // Under the comparison's lines, which of them is paid as Literal D: the
    // greater, a tie keeping A and B. Not a line: saving passes over it.
    void nota_art142(const Decimal& monto_ab, const Decimal& monto_lc);
    // The comparison's heading and column titles (its lines follow).
    void abrir_comparativo(int tamano);
    // A block of lines begins: its section heading and its column titles
    // "Concepto", "Días", "Sueldo", "Total" and "Tipo de Salario".
    void abrir_bloque(const QString& titulo, int tamano);
    // A block of lines ends: the outline from row `primera` to the last
    // line, then its total under `rotulo` ("Total Asignaciones"), bold, not
    // counted, not stored.
    void cerrar_bloque(int primera, const QString& rotulo, const Decimal& total);
    // Where the overdue-vacation blocks, drawn above the assignments, enter
    // them: one line, "Vacaciones Vencidas (bloques de arriba)", with what
    // the blocks counted (their "Total Vacaciones"), so that the
    // assignments' total is the sum of the lines it stands under. Not
    // counted again, not stored, no payment line (the blocks' lines pay).
    // Nothing when no block was drawn.
    void linea_vacaciones_vencidas();
    // Why a line shows 0,00, in the salary's name column (col 8) of the
    // last line: "Sin días de utilidades", ...; the interest line's months
    // too. Stored with the line.
    void motivo_cero(const QString& motivo);
    // The net: the heading "TOTAL NETO A PAGAR Bs. <net>", and under it,
    // when the net is 0 or below, what the worker owes
    // (adeudo_liquidacion of the payment lines so far), bold, not a line:
    // saving passes over it. Answers that text (empty: a net above 0).
    QString neto_a_pagar(const Decimal& neto, int tamano);
    // One payment line (account, description, amount, the worker's cost
    // centre; no document).
    void agregar_linea_pago(const QString& cuenta, const QString& descripcion, const Decimal& monto);
    // A light-blue outline around columns 2 to 7 of rows `fila1` to `fila2`
    // (a block of lines, the header block).
    void contorno_lineas(int fila1, int fila2);
    // `n` rows more at the bottom; the new last row's number.
    int agregar_filas(int n);

    int fila_actual() const;
    // The grid written on, for what the writers above do not cover (the
    // receipt declaration's wrapped paragraph and signature rows).
    Hoja& hoja() { return hoja_; }
    const Decimal& total_asignaciones() const { return total_asignaciones_; }
    const std::vector<LineaPago>& lineas_pago() const { return lineas_pago_; }
    int num_lineas_pago() const { return static_cast<int>(lineas_pago_.size()); }

    // An overdue-vacation block was closed (totales_vacaciones_vencidas).
    void anotar_bloque_vencidas() { ++bloques_vencidas_; }

private:
    Hoja& hoja_;
    QVariant centro_costo_;
    Decimal total_asignaciones_;
    std::vector<LineaPago> lineas_pago_;
    int bloques_vencidas_ = 0;
};

// The description of linea_vacaciones_vencidas().
inline QString texto_linea_vencidas()
{
    return QStringLiteral("Vacaciones Vencidas (bloques de arriba)");
}

// What a liquidation whose net is 0 or below says in place of a payment:
// below 0, "El trabajador adeuda 7.139,86: los préstamos superan lo que se
// le paga"; at 0, "El neto de la liquidación es 0,00: los préstamos igualan
// lo que se le paga". What makes it, from its payment lines (their sum is
// the net): the loans ("Préstamos") when they alone reach what the positive
// lines pay, else the advances ("Anticipo de Prestaciones ..."), else both
// together ("los préstamos y anticipos"), else "las deducciones"; with
// nothing paid nor deducted, "El neto de la liquidación es 0,00: no hay
// nada que pagarle ni que descontarle". The net and the lines are judged
// and named in cents: -0,004 is a net of 0,00. Empty when the net is above
// 0,00.
QString adeudo_liquidacion(const Decimal& neto, const std::vector<LineaPago>& lineas);

// An amount over its days when these are above 0, else none (0).
Decimal salario_por_dia(const Decimal& monto, const Decimal& dias);
// An other line's unit value: its amount over its days.
Decimal salario_otra_linea(const LineaLiquidacion& l);

// The ledger account of a liquidation line by its kind: 1 fractional
// vacations, 2 vacation bonus, 3 profit sharing, 4 food tickets (these four
// go to the worker's additional account of the concept the company names in
// id_vac, id_bva, id_uti, id_ctt whenever that column holds a value, 0
// included), 5 social security, 6 forced unemployment, 7 FAOV, 8 INCES (the
// company's account). With no company row, or another kind, the worker's
// additional account numbered 0.
Resultado<QString> CuentaCbleLiq(Conexion& c, int id_trabajador, int tipo);

// The end of the worker's last regular payroll: the latest fecha_fin of his
// processed lines, loan, profit-sharing, food-ticket and benefit processes
// left out (vacation processes count); `hoy` when there is none.
Resultado<QDate> ultima_nomina_trabajador(Conexion& c, int id_trabajador, const QDate& hoy);
