#pragma once
// The quarterly guarantee table ("Garantía de Literales A y B") of a range
// of months for the selected workers, on a sheet of 21 columns: the
// company heading in rows 1 to 5, then per worker the statement heading
// (encabezado_relacion: seven rows and two title rows), the opening row
// "Acumulados" when his ledger holds months before the first, one row per
// month (calcular_mes_fijo, column 21 hidden with the worker id), the totals row
// (fila_totales) and an empty row, and with "Literal C Sueldo Trabajador"
// the years-of-service comparison (cuadro_literal_c) with a page break on
// its last row.
//
// One build reads the workers, the rate table, the agreements, the
// ledger's manual values, the monthly posted salary by part, the advances
// and the salary histories with a fixed number of set statements whatever
// the number of workers, and works each month out in memory. Row 5 says how
// the interest is counted (texto_interes_garantia).
#include <QColor>
#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "benefits/garantia_mes.h"
#include "benefits/guardar_intereses.h"
#include "benefits/sueldo_desconocido.h"

class Conexion;
struct DatosEmpresa;
class Hoja;

constexpr int filas_encabezado_garantia = 5;

// "Ordenar por:" in the order of its list.
enum class OrdenGarantia { Apellido, Nombre, Codigo, Cedula, FechaIngreso };

// The window's filters and options.
struct EntradaGarantia {
    int mes_desde = 1;
    int anio_desde = 0;
    int mes_hasta = 1;
    int anio_hasta = 0;
    int id_proceso = 0;                // "Proceso:"; 0 for "(Todos)"
    QString condicion;                 // "Activo", "Reposo", ...; empty: "(Todos)", every worker
    std::optional<int> id_nomina;      // worker type; none: every type
    std::optional<int> id_trabajador;  // "Trabajador:" when it holds a whole number
    OrdenGarantia orden = OrdenGarantia::Apellido;
    OpcionesGarantia opciones;         // liquidation and interest dates
    bool literal_c = false;            // "Literal C Sueldo Trabajador"
    QDate hoy = QDate::currentDate();  // the service time runs to it without a liquidation date
};

// What a build leaves besides the sheet.
struct CuadroGarantia {
    int trabajadores = 0;
    // "Día adicional (Mes Ingreso)" as the last month computed set it
    // (ticked for the months after January 2016); none when no month was.
    std::optional<bool> dia_adicional;
    // The workers listed with months of unknown salary, in the order of the
    // table, none of them with an amount entered by hand (ti_prestacionesm
    // below 0, or no ledger row): months up to the worker's egress month
    // that credit days (columns 12 and 14) at a guarantee of 0, and months
    // whose payroll is not converted to their end, whether or not they
    // credit days (their spans missing named; their rows show no salary).
    // The table cannot be stored while one remains.
    std::vector<SueldoDesconocido> sin_sueldo;
    // What the window says after such a table: each worker, his months and
    // where this window takes a month's salary from; empty when none.
    QString aviso_sin_sueldo;
    // The runs that paid a worker past his egress, which his egress month
    // counts to the egress only (mes_parcial.h), each worker named; what the
    // window says after the table and after its save. Empty when none.
    QString aviso_tras_egreso;
    // "Tasa de interés a partir de" empty, with month rows: no month counts
    // interest, and what the window says of it after the table (its save
    // asks pregunta_sin_interes_garantia first).
    bool sin_interes = false;
    QString aviso_sin_interes;
    // The workers the filters select that the table leaves out because
    // their record names no position of the list, each named; empty when
    // none.
    QString aviso_sin_cargo;
    // The month rows, worker by worker in the order of the table, and each
    // worker's years-of-service comparison, as computed: what its save
    // stores.
    std::vector<FilaGarantia> filas;
    std::vector<LiteralCLibro> literal_c;
    // What each worker's rows opened on: the save refuses when it changed.
    std::vector<AperturaLibro> aperturas;
    // What each worker's rows were read from, and the choices the table was
    // built with (none for a table put together by hand): the save builds
    // it again and refuses when the figures it would store differ.
    std::map<int, HuellaTrabajador> huellas;
    std::optional<EntradaGarantia> entrada;

    // What the window says after the table: each of the notices above that
    // holds anything, in that order.
    QString aviso() const;
};

// The question of the save of a table without interest (sin_interes).
QString pregunta_sin_interes_garantia();

// How the table counts interest, as its sheet says under the title (row
// 5): "Intereses: saldo x tasa del mes x 30 / 365, desde 11/2026", or that
// it counts none without "Tasa de interés a partir de".
QString texto_interes_garantia(const OpcionesGarantia& o);

// The heading values of a worker's statement.
struct EncabezadoRelacion {
    QString nombre;  // surname, a blank, name
    QString cedula;
    QString ingreso;  // as the worker record gives it
    QString egreso;   // empty without one
    QString tiempo_servicio;
    QString cargo;
    Decimal sueldo;
};

// Appends the seven heading rows and the two title rows.
void encabezado_relacion(Hoja& h, const EncabezadoRelacion& e);
// Appends the totals row of the month rows from `primera` to the last row
// ("sum(" formulas, column 20 over the last month only; 0 when there is no
// month row) and an empty row.
void fila_totales(Hoja& h, int primera);
// The years-of-service comparison: its last row as laid out, its days,
// the integral daily salary it takes and its amount.
struct ComparativoGarantia {
    int ultima_fila = 0;
    Decimal dias;  // "Días:"
    Decimal salario_integral;
    Decimal monto;  // "Monto:"
    // The spans of the last month's payroll not converted, whose salary is
    // then not known: the amount is 0 and the sheet leaves it empty.
    QString sin_convertir;
};
// The comparison at `liquidacion` of the worker hired on `ingreso`, on the
// integral salary of his last month row (`ultima`; 0 without one); refused
// without a liquidation date.
Resultado<ComparativoGarantia> comparativo_garantia(const QDate& ingreso, const QDate& liquidacion,
                                                    const FilaGarantia* ultima);
// Appends it: the title and an empty row (then the refusal without a
// liquidation date), "Tiempo de Servicio:", "Salario Integral:" (the spans
// missing when it is not known), "Días:", "Monto:" and the closing row.
Resultado<ComparativoGarantia> cuadro_literal_c(Hoja& h, const QDate& ingreso, const QDate& liquidacion,
                                                const FilaGarantia* ultima);

// The years of service the comparison counts at `liquidacion`: the whole
// years, plus one for a remaining six months or more (in the hire year,
// one for six months or more).
int anios_literal_c(const QDate& ingreso, const QDate& liquidacion);

// The first day of the month of the first ledger row of the worker with
// manual days above 0, the rows taken by month number and then year;
// `hoy` when there is none.
Resultado<QDate> ultima_modificacion(Conexion& c, int id_trabajador, const QDate& hoy = QDate::currentDate());

// The sheet as the window opens: 21 columns of 9.5, the 21st hidden.
void anchos_columnas_garantia(Hoja& h);

// Builds the table. A worker the filters select without a position of the
// list is left out and named (aviso_sin_cargo). Before any month row is
// laid out (the sheet holds the company heading alone) it is refused when
// a listed worker's egress date is before his hire date, when one of them
// has an opening balance in the first month or later
// (exigir_inicio_tras_saldo_inicial), or when a month his rows lay out is
// missing from the rate table, holds a figure below 0, or has a
// profit-sharing factor of 0 that no agreement replaces while the company
// grants profit-sharing days, or when a month he serves in from "Tasa de
// interés a partir de" has an interest rate of 0 (RevisionTasas). Where the
// company grants none, the "Alicuota Utilidad" heading bears a note saying
// why it may be 0,00. Each worker's column 20 goes on from his stored
// ledger before the first month, the opening balance included, shown as
// the row "Acumulados" (fila_acumulados) when it holds anything, and the
// first month's interest is worked on it; what it opened on is kept
// (aperturas). A worker's month rows end at his egress month. A later
// failure leaves the rows written so far, the sheet unlocked; a complete
// table is locked. Months of unknown salary do not stop the build: they
// are laid out on what there is and listed in the result.
Resultado<CuadroGarantia> verReporte(Conexion& c, const DatosEmpresa& empresa, const EntradaGarantia& e, Hoja& h,
                                     const QColor& fondo_ventana);

// What takes the figures of the table: its save, or the receipts "Imprimir"
// opens.
enum class UsoCuadroGarantia { Guardar, Imprimir };

// Refused while a month of unknown salary remains on the table, nothing
// done: each worker and his months named, in the words of the save's
// refusal, its first sentence saying what was not done. The months are
// found again from the table's rows (at 0, or not converted when built)
// and two set reads (the egress dates of those workers and their amounts
// entered by hand).
Resultado<void> exigir_sueldo_conocido_garantia(Conexion& c, const CuadroGarantia& cuadro, UsoCuadroGarantia uso);

// The refusals of the save the window asks before its question: a month of
// unknown salary, a month after the egress, on or before an opening balance
// loaded after the build, a ledger changed before the first month since, or
// figures a build at this moment gives otherwise (verificar_intereses: the
// table built again from its `entrada`, a month of unknown salary in it
// refused in these words).
Resultado<void> verificar_guardar_garantia(Conexion& c, const CuadroGarantia& cuadro);

// Stores the month rows of the table (`cuadro.filas`) in the ledger
// trab_intereses and the Literal C days and amount of each worker's
// comparison on all his ledger rows (guardar_intereses), after the table's
// own months of unknown salary, in one transaction that asks the rest of
// verificar_guardar_garantia's refusals again, the ledger locked first:
// nothing stored on a refusal or a failure. Answers the month rows stored.
Resultado<int> guardar_garantia(Conexion& c, const CuadroGarantia& cuadro);
