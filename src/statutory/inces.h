#pragma once
// The quarterly INCES (training institute) declaration: the contribution
// base of a payroll type in a month (base_inces), the professional fees and
// liquidation amounts of a month, the declaration sheet in its two builds
// (one row per payroll type, or one row per concept with "Detallados"),
// the exclusion of a concept from the base, and the professional-fees
// listing behind the declaration's fees row.
//
// The declaration reads per payroll type and month (the payroll span and
// the base, or in the detailed build the spans and the concept lines of the
// type), and per month the fees and the liquidation lines: never per worker
// or per line. Every amount is added exactly (Decimal); the sheet's total
// rows carry SUM formulas and the employer's contribution the product of
// the general total and its rate.
#include <QColor>
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Hoja;
struct DatosEmpresa;

// ---- The contribution base ----

// The base of a payroll type (`id_proceso`, the type's id as the payroll
// lines store it) in the month of `fecha`. The month's span is the earliest
// start and the latest end of the type's processed payroll lines of that
// month with a worker type (id_nomina not 0); with none, `hoy` at both ends.
// Every line of the type whose period lies wholly inside the span counts,
// whatever its month or worker type:
// - regular form (`sumado` 0): the nonzero amounts, with their sign, of the
//   type's own "Total" concepts that belong to the integral salary;
// - profit-sharing and vacation form (`sumado` not 0): the positive amounts
//   of any "Total" concept (the concept matched on its id alone);
// never a concept excluded from INCES (einces -1), and with `directivo` 0
// never a director's lines.
struct BaseInces {
    Decimal monto;
    QDate desde;  // the span found
    QDate hasta;
    qint64 segundos = 0;  // whole seconds the reading took
};
Resultado<BaseInces> base_inces(Conexion& c, const QDate& fecha, int id_proceso, int directivo, int sumado,
                                const QDate& hoy = QDate::currentDate());

// ---- The month amounts beside the payroll ----

// The liquidation lines a declaration row reads, by the start of their
// description.
enum class LineaLiquidacionInces { Vacaciones, BonoVacacional, Utilidades };
// The positive amounts of those liquidation lines of liquidations whose
// leaving date falls in the month, any worker.
Resultado<Decimal> total_liquidacion(Conexion& c, LineaLiquidacionInces linea, int mes, int anio);
// Price times quantity of every purchase line whose article is marked for
// INCES, over the purchase documents declared in the month.
Resultado<Decimal> total_honorarios(Conexion& c, int mes, int anio);

// ---- The declaration ----

struct OpcionesInces {
    int trimestre = 0;  // 1 to 4; 0 "(Seleccione)"
    QString anio;       // as typed
    bool incluir_directivos = false;
    bool detallados = false;
    bool incluir_utilidades = true;
    bool incluir_liquidados = true;
};

// "I Trimestre" ... "IV Trimestre"; empty for any other number.
QString texto_trimestre(int trimestre);
// The last day of the quarter in that year.
QDate fin_trimestre(int trimestre, int anio);

// One concept's row of the detailed build.
struct ConceptoInces {
    int id = 0;
    QString descripcion;
    std::array<Decimal, 3> montos;
};
// The concept rows of a payroll type over the three months of the year
// (`meses`): for each month the type's lines whose period lies inside that
// month's span (the earliest start and latest end of the type's lines of
// the month, `hoy` at both ends when there are none), by the base's rules
// for the form; a concept is listed when one of its month amounts is not 0
// (regular form) or above 0. Ordered by priority, then id.
Resultado<std::vector<ConceptoInces>> conceptos_nomina_inces(Conexion& c, int anio, const std::array<int, 3>& meses,
                                                             int id_tipo, bool directivos, int sumado,
                                                             const QDate& hoy = QDate::currentDate());

// The declaration on the sheet. The sheet is emptied first; with no quarter
// chosen it stays so and the build is refused with "Seleccione un trimestre
// para continuar", with a year that is no whole number with "Seleccione un
// año para continuar". `avance` is called after each month's base of the
// summary build with the seconds it took (the window shows them and lets
// pending events run). A failure stops the build, the rows written so far
// stay and the sheet is not locked.
Resultado<void> construir_inces(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const OpcionesInces& o,
                                const QColor& fondo, const std::function<void(qint64 segundos)>& avance = {},
                                const QDate& hoy = QDate::currentDate());

// The declaration's column of concept ids (hidden).
constexpr int columna_id_inces = 6;
// The label of the fees row, whose double-click opens the fees listing.
QString etiqueta_honorarios_inces();

// Marks the concept as excluded from INCES. True when it changed (false when
// it was excluded already or does not exist).
Resultado<bool> excluir_concepto_inces(Conexion& c, int id_concepto);

// ---- The professional-fees listing ----

// The purchase documents declared in the three months ending with the month
// of `hasta`: for each month a month row ("MM/YYYY" when it has documents),
// one row per document (type, number and supplier) with the sum of its
// INCES articles, and a total row when that sum is above 0; the sheet
// locked. A failure stops it; the rows written so far stay.
Resultado<void> reporte_honorarios(Conexion& c, Hoja& h, const QDate& hasta);
