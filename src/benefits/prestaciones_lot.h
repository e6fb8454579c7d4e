#pragma once
// The report of the guarantee of social benefits by date range
// ("Prestaciones LOTTT"): for one month, or for the range of two dates,
// every worker with processed payroll lines, the integral salary earned in
// the range (T), the daily salary S = T / D over the D days of the range,
// the vacation-bonus days B (the company's legal days plus one a year of
// service, 30 at most), the bonus and profit-sharing aliquots, the base
// salary W and the guarantee G of 15 days of it, split into the part kept
// in the books and the part held in a bank trust (the worker's `convenio`).
// Each figure is shown to the cent as it is used: S, the aliquots of S,
// W their sum and G = 15 x W, what a clerk multiplies.
//
// A worker hired or leaving inside the range is valued as the benefit
// ledger values a month of part service (benefits/mes_parcial.h): T is what
// the payroll paid him for the days he served (a run that paid him past his
// egress counts to the egress only, its pay x those days / its days, named
// in a note on T) and S is T over the days of the range he served, counted
// as D is (a note on S says so), from the exact pay, rounded once.
// Everything comes from the processed payroll (trab_nomina), the worker
// record, the company's legal bonus days and the month's profit-sharing
// factor; nothing is stored. A worker whose payroll of the range is not
// converted to its months' end (or his egress; engine/nomina_convertida.h)
// shows the spans missing ("16/12/2026 - 31/12/2026 sin convertir") in
// "Total Devengado" in place of his figures, which the totals leave out.
//
// The sheet has 14 columns: the company heading in rows 2 to 4 (rows 1 to 5
// frozen), three heading lines in rows 6 to 8, one row per worker from row
// 9 (column 1 his id, the text a double-click reads), then the totals row
// with "SUM" formulas over the worker rows. The workers and what is read of
// them take a fixed number of statements whatever their number.
#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "benefits/mes_parcial.h"

class Conexion;
struct DatosEmpresa;
class Hoja;

constexpr int columnas_prestaciones_lot = 14;
constexpr int primera_fila_prestaciones_lot = 9;
// Days of the guarantee of every worker.
constexpr int dias_garantia_lot = 15;

// The window's filters.
struct EntradaPrestacionLot {
    int mes = 0;   // index of the month list: 0 "(seleccione)" (December of the year before), 1 to 12
    QString anio;  // the year box, as typed
    QDate desde;   // "Desde" and "Hasta"; invalid when empty
    QDate hasta;
    std::optional<int> id_nomina;  // worker type; none: "(Todos)"
    QString condicion;             // "Activo", ...; empty: "(Todos)"
    int orden = 0;                 // "Apellido", "Nombre", "Código", "Cédula", "Fecha Ingreso"
    bool bono_adicional = false;   // "Bono adicional a partir del 2do año"
};

// The range a run reports and how it takes the payroll lines.
struct RangoPrestacionLot {
    QDate desde;
    QDate hasta;
    bool por_periodo = true;  // by the lines' month (periodo, anio); otherwise by their dates
    int dias() const { return static_cast<int>(desde.daysTo(hasta)) + 1; }
};

// The month of the list in the year typed, or both dates when both are
// given; lines by period only when neither date is given. Refused when the
// year is no whole number, or the range ends before it starts.
Resultado<RangoPrestacionLot> rango_prestacion_lot(const EntradaPrestacionLot& e);

// The vacation-bonus days of a worker hired on `ingreso`: the legal days
// plus the whole years of service to the last day of the month of `hasta`
// (none before a year), one less with the additional-day option when there
// is any year, 30 at most.
int dias_bono_lot(int dias_ley, const QDate& ingreso, const QDate& hasta, bool bono_adicional);

// The days of the range the worker hired on `ingreso` served up to
// `egreso` (null: none), counted as the range's days are (the last less the
// first plus one); 0 when he served none of it.
int dias_servidos_lot(const RangoPrestacionLot& rango, const QDate& ingreso, const QDate& egreso);

// The figures of a worker's row from what he earned in the range.
struct CifrasPrestacionLot {
    Decimal devengado;          // T
    Decimal diario;             // S = T / D
    Decimal alicuota_bono;      // B / 360 x S
    Decimal alicuota_utilidad;  // S x F
    Decimal salario_base;       // W = S + both aliquots
    Decimal garantia;           // G = 15 W
};
// From T kept exact (mes_parcial.h) over `dias` days: T as it is shown
// (PagoServido::monto), S the exact quotient rounded once to the cent, each
// aliquot of S rounded once to the cent, W their sum and G 15 times W
// (halves to the even cent).
CifrasPrestacionLot cifras_prestacion_lot(const PagoServido& total, int dias, int dias_bono, const Decimal& factor);

// The sheet as the window opens: 14 columns cut to 8 rows, the widths and
// the fixed heading texts.
void preparar_prestaciones_lot(Hoja& h);

// Builds the report on the sheet emptied to its headings
// (preparar_prestaciones_lot). A year that is no number, or an end month
// whose profit-sharing factor the rate table does not give
// (engine/tasas.h's factor_utilidad_mes: the month missing, below 0, or 0
// while the company grants profit-sharing days), refuses it with no worker
// row; a factor of 0 the company's lack of such days makes right is said
// in a note on it. A later failure (a database
// error, a worker without hire date) stops it: the rows written stay,
// without the totals row, and the sheet stays unlocked. Answers the
// workers listed.
Resultado<int> reporte_prestaciones_lot(Conexion& c, const DatosEmpresa& empresa, const EntradaPrestacionLot& e,
                                        Hoja& h, const QColor& fondo_ventana);
