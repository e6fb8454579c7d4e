#pragma once
// The social-benefit table ("Cuadro de Prestaciones") of a range of months
// for the listed workers, laid out on a sheet of 18 columns: the company
// heading in rows 1 to 5 (frozen), then per worker a heading line, three
// lines of column headings, the opening row "Acumulados" with his ledger
// before the first month, one row per month (calcular_mes_prestacion) and
// the totals row "Totales :", two empty rows after it. Column 16 (hidden)
// holds the worker id in the month rows. The month rows stay beside the
// sheet in the run's result: what its save stores.
//
// The run decides the start of each worker's benefits, the months that
// credit days and how many, the additional days of service, the egress
// month and the month's salary and bonuses. It reads the workers, their
// ledgers, their posted payroll (integral salary, advances, interest paid),
// their salary histories (with "Sueldo Fijo" or the company's fixed-salary
// setting), agreements and the rate tables with a fixed number of set
// statements whatever the number of workers, answers the month row's
// services from them and lays the sheet out at the end.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bd/resultado.h"
#include "benefits/guardar_intereses.h"
#include "benefits/mes_prestacion.h"
#include "benefits/sueldo_desconocido.h"

class Conexion;
struct DatosEmpresa;
class Hoja;
class LibrosPrestaciones;
class PagosPrestaciones;

constexpr int columnas_cuadro_prestaciones = 18;
constexpr int col_periodo_prestacion = 1;
constexpr int col_dias_prestacion = 9;
constexpr int col_id_prestacion = 16;
constexpr int filas_encabezado_prestaciones = 5;

// The window's filters and options, and the company settings the run reads.
struct EntradaCuadroPrestaciones {
    int mes_desde = 1;  // "Desde:" month and year
    int anio_desde = 0;
    int mes_hasta = 1;  // "Hasta:" month and year
    int anio_hasta = 0;
    int id_proceso = 0;                   // "Proceso:"; 0 for "(Todos)"
    std::optional<int> id_nomina;         // worker type; none: every type
    QString condicion;                    // "Activo", "Reposo", ...; empty: "(Todos)"
    std::optional<int> id_sucursal;       // classification of code 4; none: all
    std::optional<int> id_trabajador;     // "Trabajador:"; none: all
    int meses_inicio = 2;                 // item data of the start-of-benefits list: 2, 3 or 4
    bool nuevo_reglamento = true;         // "Nuevo Reglamento"
    bool adicional_segundo_anio = false;  // "Día adicional a partir 2do año"
    bool adicional_mes_ingreso = false;   // "Día adicional (Mes Ingreso)"
    bool sin_primer_mes = false;          // "No considerar el primer mes"
    bool sueldo_fijo = false;             // "Sueldo Fijo"
    bool bono_primer_anio = true;         // "Considerar el primer año bono vacacional"
    bool promediar_trimestre = false;     // "Promediar Trimestre"
    MetodoInteres metodo_interes = MetodoInteres::SinSeleccion;
    QDate fecha_liquidacion;        // "Fecha:" of "Liquidar"; null when unchecked
    bool literal_c_sueldo = false;  // "Literal C Sueldo Trabajador"
    // The company's settings (empresa): the quarterly credit month (0 none),
    // the employer kind as stored (0 private, -1 government), fixed salaries.
    int mes_abono_empresa = 0;
    int gobierno = 0;
    bool sdo_fijo_empresa = false;
    QDate hoy = QDate::currentDate();  // the length of service in the headings runs to it
};

// What the run leaves besides the sheet.
struct CuadroPrestaciones {
    QString desde_texto;  // "MM/YYYY"
    QString hasta_texto;
    int trabajadores = 0;  // workers listed
    // The workers listed with months of unknown salary, in the order of the
    // table: months that credit days where the run takes the salary (his
    // salary history or the month's processed payroll) has none, shown at 0,
    // and months whose payroll the salary reads is not converted to their
    // end, whether or not they credit days, shown without salary and with
    // the spans missing. The table cannot be stored while one remains.
    std::vector<SueldoDesconocido> sin_sueldo;
    // What the window says after such a table: each worker, his months and
    // where his salary is recorded; empty when every month is known.
    QString aviso_sin_sueldo;
    // The runs that paid a worker past his egress, which his egress month
    // counts to the egress only (mes_parcial.h); what the window says after
    // the table and its save. Empty when none.
    QString aviso_tras_egreso;
    // The month rows of the table, worker by worker in its order, as
    // computed: what its save stores.
    std::vector<FilaPrestacion> filas;
    // What each worker's rows opened on: the save refuses when it changed.
    std::vector<AperturaLibro> aperturas;
    // What each worker's rows were read from, and the choices the table was
    // built with (none for a table put together by hand): the save builds
    // it again and refuses when the figures it would store differ.
    std::map<int, HuellaTrabajador> huellas;
    std::optional<EntradaCuadroPrestaciones> entrada;
};

// The month and year of an opening-balance row of the ledger (ti_esi true)
// of that worker, or of any worker when `id_trabajador` is 0 (the first
// row found); (0, 0) when there is none.
Resultado<std::pair<int, int>> saldo_inicial_prestaciones(Conexion& c, int id_trabajador);

// The opening row "Acumulados" of a worker's table that starts in the
// month of `mes`: his stored ledger before that month, the opening balance
// included (days, guarantee, advances and interest added up, less the
// interest paid through payroll before it; the balance, column 15, that of
// the latest such month, an opening balance's being its total less its
// advances plus its interest). Every table that runs the ledger from a
// start month carries it: its first month's interest is worked on that
// balance.
FilaPrestacion fila_acumulados(const LibrosPrestaciones& libros, const PagosPrestaciones& pagos, int id_trabajador,
                               const QDate& mes);

// The years of the monthly rate table (trab_tasa_interes), newest first:
// those the window offers.
Resultado<QList<int>> anios_tasa_interes(Conexion& c);

// What a benefit window says when the rate table holds no year, so that
// there is no start or end period to choose: "Registre los años en Tasa de
// Interés" and where.
QString aviso_sin_anios_tasa();

// What a benefit table's window says to a save with no complete table on
// screen (none built, or the last build failed).
QString aviso_sin_cuadro();

// The start of benefits of a worker hired on `ingreso`: after 1 May 2012
// `meses` later; in January or March 2012 six months later; before, July
// 2012 on the hire day.
QDate inicio_prestaciones(const QDate& ingreso, int meses);

// The months that credit days: the base month and every third after it
// under "Nuevo Reglamento" (the base the company's quarterly month, else
// the month of `inicio`), every month otherwise.
QList<int> meses_abono_prestaciones(bool nuevo_reglamento, int mes_abono_empresa, const QDate& inicio);

// The first days of the months a table lays out for the worker hired on
// `ingreso`: from `primera` (with `en_servicio`, from his hire month when
// later) to `ultima`, up to the month of `egreso` when it is valid: those
// whose rate-table figures his month rows turn into money. None for a
// worker without hire date (his row refuses him).
QList<QDate> meses_del_cuadro(const QDate& primera, const QDate& ultima, const QDate& ingreso, const QDate& egreso,
                              bool en_servicio);

// Column widths (the 16th hidden; the 18th keeps the default).
void anchos_columnas_prestaciones(Hoja& h);

// The sheet as the window opens: the widths and the company heading with
// the title "Cuadro de Prestaciones", cut to its 5 frozen rows.
void preparar_cuadro_prestaciones(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QColor& fondo_ventana);

// Builds the table. A worker's months end at the month of his egress,
// whatever his condition. An opening balance of a listed worker in or
// after the start month refuses the run with the sheet untouched
// (exigir_inicio_tras_saldo_inicial). A month of the rate table that a
// listed worker's rows lay out, or that the comparison with a liquidation
// date reads (the month before the date's), refuses it before any worker
// is laid out when the table lacks it, holds a figure below 0 in it, or
// gives a profit-sharing factor of 0 that neither his worker type nor an
// agreement replaces while the company grants profit-sharing days; so does
// an interest rate of 0 in a month he serves in when a method counts
// interest (RevisionTasas). Where the company grants
// none, each worker's "Alicuota Utilidades" heading bears a note saying
// why the aliquot may be 0,00. A failure while
// building leaves the workers laid out so far, the sheet unlocked; a
// complete table is locked. Months of unknown salary do not stop the run:
// they are laid out at 0 and listed in the result (sin_sueldo,
// aviso_sin_sueldo). With a liquidation date the table ends with the
// years-of-service comparison (comparativo_literal_c) of the last worker
// listed.
Resultado<CuadroPrestaciones> verReporte(Conexion& c, const DatosEmpresa& empresa, const EntradaCuadroPrestaciones& e,
                                         Hoja& h, const QColor& fondo_ventana);

// Stores the month rows the run computed (`cuadro.filas`) in the ledger
// (guardar_intereses, which refuses a table built before an opening
// balance of one of its workers was loaded, whose ledger before its first
// month changed since, or whose figures a run at this moment gives
// otherwise, the table run again from its `entrada`: verificar_intereses).
// Refused with nothing stored while a month of unknown salary remains, in
// the table or in the run again, naming each such worker, his months
// (those whose payroll is not converted with the spans missing) and where
// his salary is recorded.
Resultado<int> guardar_cuadro_prestaciones(Conexion& c, const CuadroPrestaciones& cuadro);
