#pragma once
// The accounting report of a payroll ("Reporte Contable"): what the unpaid
// lines of a processed payroll (trab_nomina without fecha_pago) owe, against
// the ledger accounts the amounts belong to. Only lines of "Total" concepts
// with an amount other than 0 take part, in every period whose start and
// end both fall inside the date range.
//
// Two bodies:
//  - per line, when the process has a concept with an additional-account
//    kind (cta_adic > 0): one row per line that is no employer contribution,
//    its account by the payroll history's rules (engine/cuenta_linea_nomina:
//    loan, advance, social-benefit process, additional account, else the
//    concept's liability account), described by the worker's surname and
//    name;
//  - per account otherwise: the liability-account rows (each line, or the
//    sums per liability account and concept, or, for a company kept by cost
//    centre, the sums per budget item of the line, concept and worker type,
//    largest first), then the worker rows: the loans on the worker's cc_pre
//    and the advances on his cc_ant, or, in a social-benefit process, every
//    line on his cc_pso, summed per worker, account and concept.
// The grand total is every unpaid non-contribution "Total" line under the
// same process, worker type, dates and worker filter as the rows, summed
// exactly.
//
// It only reads. A failed read answers its statement's failure.
#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct DatosEmpresa;
class Hoja;

// The "Modalidad:" list: "(Todos)" (no condition), "TR" (the workers whose
// tipo_cb is "CA" or "CC"), "DP", "EF", "OT" (tipo_cb equal to the code).
const std::vector<QString>& modalidades_contables();

struct FiltrosContables {
    std::optional<int> id_proceso;  // none chosen: refused
    int id_nomina = 0;              // worker type; 0: every type
    int id_sucursal = 0;            // trabajador.cla_id; 0: every branch
    QString modalidad;              // a code of modalidades_contables(); empty or "(Todos)": every one
    QDate desde;
    QDate hasta;
    bool resumen = true;        // "Resumen"
    bool centro_costo = false;  // the company keeps its accounts by cost centre
};

struct FilaContable {
    QString cuenta;
    QString descripcion;
    Decimal monto;
};

struct ReporteContable {
    bool por_linea = false;  // the per-line body ran
    std::vector<FilaContable> filas;
    Decimal monto_total_general;
};

// The rows and the grand total. A missing process must be refused by the
// caller (construir_reporte_contable does).
Resultado<ReporteContable> leer_reporte_contable(Conexion& c, const FiltrosContables& f);

// "Reporte Contable Desde DD/MM/YYYY Al DD/MM/YYYY".
QString titulo_reporte_contable(const QDate& desde, const QDate& hasta);

// Lays the report on the sheet: the company heading (rows 1 to 5), the
// column titles in row 6 ("Cuenta Contable", "Descripción", "Total"), one
// row per result (column 2 the account, 3 the description, 4 the amount),
// "Total General:" and its amount, and locks every cell. Refused without a
// process ("Debe especificar un proceso para continuar"), the sheet left as
// it was; a failed read leaves the heading and titles, unlocked.
Resultado<void> construir_reporte_contable(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const FiltrosContables& f,
                                           const QColor& fondo_ventana);
