#pragma once
// "Nóminas Procesadas": the processed payroll lines (trab_nomina) whose
// period starts within two dates as one sheet: a row per worker, a column
// per concept with non-zero lines, the worker's totals of assignments,
// deductions and net pay, and total rows of "SUM(" formulas; optionally in
// blocks per department or branch of the worker's record. Then what the
// sheet shown is paid with: its amounts as lines of a treasury expense.
//
// Rows 1 to 4 hold the company heading, row 6 (hidden) the code of each
// concept column, row 7 the headings ("TRABAJADOR" over columns 1 and 2,
// "Cédula" and "Fecha Ingreso" for a government employer), worker rows
// from row 8 with "(id) name surname" in column 1. A concept counts in the
// totals when its movement is "Total" and it is not special (its heading
// black); the others have a white heading and blue amounts. With a saved
// filter its concepts are the columns and every amount counts.
//
// Three statements for the sheet whatever the number of workers: the
// columns, the workers, and every worker's sums by concept code (a fourth
// for the groups of a grouped sheet).
#include <QColor>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "treasury/edicion_movimiento.h"

class Conexion;
struct Contexto;

class Hoja;

struct FiltroNominasProcesadas {
    int id_proceso = 0;  // 0 "(Todos)": the sums leave out lines of process 0
    int id_nomina = 0;   // the lines' worker type; 0 "(Todos)" as the process
    QDate desde;         // first and last period start, both included
    QDate hasta;
    std::optional<int> id_trabajador;
    int id_obra = 0;          // the lines' works; 0: any
    int orden = 0;            // the index in ordenes_nominas_procesadas()
    int agrupar = 0;          // 0 none, 1 department, 2 branch
    int id_filtro = 0;        // the saved concept filter (tf_id); 0: "(Ninguno)"
    bool cantidades = false;  // "Incluir Cantidades": the concepts on the receipt
    bool especiales = false;  // "Ver Conceptos Especiales"
    bool gobierno = false;    // the company is a government employer
};

// "Apellido", "Nombre", "Código", "Cédula" (highest first), "Fecha Ingreso".
QStringList ordenes_nominas_procesadas();
// "(Agrupado por)", "Departamento", "Sucursal".
QStringList agrupaciones_nominas_procesadas();

// The empty sheet of the window that opens: 5 rows, 6 columns and the
// heading "Nómina Procesada ".
void preparar_nominas_procesadas(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo);

// Builds the sheet; answers the concept numbers of the saved filter (empty
// without one), which the payment of the sheet takes. Refused with "No hay
// trabajadores para esta Nómina con el período seleccionado" (the sheet as
// it was) when no worker has lines in the selection.
Resultado<std::vector<int>> nominas_procesadas(Conexion& c, const Contexto& contexto, Hoja& h,
                                               const FiltroNominasProcesadas& f, const QColor& fondo);

// The worker of a row of the sheet: 0 for the headings' row 7 (every
// worker), the id of a worker row; none for any other row (titles, totals,
// empty rows).
std::optional<int> trabajador_de_fila(const Hoja& h, int fila);
// The concept code of a column (row 6); empty for the other columns.
QString concepto_de_columna(const Hoja& h, int col);

// The liability account of the first concept with that code; empty when it
// has none or no concept has the code.
Resultado<QString> cc_pasivo(Conexion& c, const QString& codigo);

enum class Liquidacion {
    Detallado = 1,  // one line per worker and concept cell of the sheet
    Resumido = 2,   // one line per liability account and concept description
};

// What the sheet's payment hands to the treasury.
struct PagoHoja {
    // Account, description, absolute amount as recorded (to the cent,
    // treasury's monto_egreso; a line of 0,00 left out).
    std::vector<LineaPago> lineas;
    Decimal total;      // the sum of the lines
    QString duplicado;  // pago_duplicado's text for the total
    // The request's action on recording: the same payment recorded
    // meanwhile by another clerk is refused (treasury's pago_sin_repetir),
    // as is a concept of a worker paid meanwhile; then what it paid is kept.
    std::function<Resultado<void>(Conexion&, qint64)> al_registrar;
    // What its recording's failures say the clerk was doing: paying "los
    // conceptos de la hoja de nóminas procesadas".
    OperacionEscritura operacion;
};

// The lines of the payment of the sheet `h`, shown by the last "Ver" with
// `f` (whose saved filter had the numbers `filtro`). Refused with "No hay
// informacion que visualizar" when the sheet has no more than its 7 heading
// rows; "Resumido" with "Debe visualizar la hoja con un filtro de
// conceptos" when the sheet was shown without a saved filter. "Detallado"
// takes the worker rows only (never a block's total); "Resumido" sums the
// lines of the filter's concepts over the period, by works too. Each
// worker's concept the lines pay (a cell; a worker's non-zero lines summed)
// is paid once over the sheet's period (treasury/pagos_unicos.h): one whose
// period overlaps a standing payment's refuses the payment, naming that
// movement and its date; annulling the movement frees it. A total of 0 or
// below is refused (verificar_total_egreso), before the duplicate question.
Resultado<PagoHoja> liquidar_hoja(Conexion& c, const Hoja& h, Liquidacion modo, const FiltroNominasProcesadas& f,
                                  const std::vector<int>& filtro);
