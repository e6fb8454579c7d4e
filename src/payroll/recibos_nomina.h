#pragma once
// The pay receipts of a processed payroll run, laid out on a report sheet:
// one receipt block per worker with the company heading, the worker's data,
// his "Total" lines whose amount is not 0 (no employer contribution), the
// totals, the amount to be paid in words, the observation and the signature
// box. Two forms share the block:
// - the receipts on the grid (FormaRecibos::Hoja): each worker's receipt
//   twice on a page (original and copy), or two workers to a page; the
//   worker's loan balance and social-benefit totals on request;
// - the printed receipts (FormaRecibos::Impresos): one worker to a page,
//   the salary from his history and, when asked, his integral salary of a
//   month.
//
// Everything is read first (leer_recibos); only a complete read is laid
// out (escribir_recibos), so a failure never leaves a partial receipt.
//
//     auto r = leer_recibos(c, seleccion, forma, opciones);
//     if (!r) mostrar_error(r.error()); else escribir_recibos(h, *r, formato);
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "payroll/hoja_nomina_procesada.h"

class Conexion;
class Hoja;

// Which receipts: what the processed-payroll window hands over.
struct SeleccionRecibos {
    int modo = 1;  // 1 the run's workers (only id_trabajador when not 0), 2 the one worker id_trabajador
    int id_proceso = 0;
    int id_nomina = 0;  // worker type of the run; 0: every type
    QDate desde;
    QDate hasta;
    int id_trabajador = 0;
    int id_dpto = 0;      // 0: every department
    int id_sucursal = 0;  // 0: every branch (printed receipts only)
    int filtro_web = 0;   // 1 only workers with an e-mail address, 2 only those without
};

enum class FormaRecibos {
    Hoja,      // on the grid: the department is the worker's own, no branch filter
    Impresos,  // printed: the line's branch and (mode 1) the line's department
};

// What is read besides the lines.
struct OpcionesLectura {
    bool saldo_prestamo = false;  // the worker's loan balance at the period's start
    bool prestaciones = false;    // his social-benefit totals at the period's start
    // Printed receipts, mode 1: the month whose posted integral salary each
    // worker's receipt carries (invalid: none).
    QDate mes_integral;
};

// One line of a receipt.
struct LineaRecibo : LineaProcesada {
    QDate fecha_inicio;
    QDate fecha_fin;
    QDate fecha_vcto;     // the worker's contract end
    QString tipo_nomina;  // the process's description
    Decimal porc_islr;    // the line's income-tax percentage
    Decimal unitario;     // the amount over the quantity
    int prioridad = 0;    // the concept's
};

// A worker's receipt: his lines (assignments first, each kind by concept
// priority, then by unit amount) and the figures around them.
struct ReciboTrabajador {
    std::vector<LineaRecibo> lineas;
    // The salary line: the salary shown, the divisor of the daily wage and
    // the salary that decides "Sueldo Mensual:" (above 0) or "Sueldo
    // Quincenal:".
    Decimal sueldo_mostrado;
    int divisor = 30;
    Decimal sueldo_trabajador;
    Decimal saldo_prestamo;
    Decimal prestaciones;  // accumulated benefits (guarantee)
    Decimal anticipos;     // advances against them
    std::optional<Decimal> sueldo_integral;
};

// The receipts of the selection, one per worker in the order of their ids;
// the failure when anything cannot be read.
Resultado<std::vector<ReciboTrabajador>> leer_recibos(Conexion& c, const SeleccionRecibos& s, FormaRecibos forma,
                                                      const OpcionesLectura& opciones);

// The sum of the worker's processed amounts of loan concepts on lines
// starting on or before `fecha`.
Resultado<Decimal> saldo_prestamo_fecha(Conexion& c, int id_trabajador, const QDate& fecha);

// How the receipts are laid out.
struct FormatoRecibos {
    QString rif;
    QString razon_social;
    QString direccion;
    // Grid receipts: the copy under each receipt, or two workers to a page.
    bool copia = true;
    bool dos_por_hoja = false;
    // Printed receipts: each worker on a page of his own.
    bool pagina_por_trabajador = false;
    bool cesta_tickets = false;
    bool mostrar_saldo_prestamo = false;
    bool mostrar_prestaciones = false;
    // The title beside the company (empty: none), the one above the company
    // (empty: none) and the declaration under the signature box (empty:
    // none).
    QString titulo = QStringLiteral("RECIBO DE PAGO DE NÓMINA");
    double tamano_titulo = 12;
    QString titulo_superior;
    QString declaracion = QStringLiteral(
        "Declaro haber recibido conforme el pago correspondiente al período y conceptos arriba indicados");
};

// The title and declaration of the printed receipts of a profit-sharing run
// of the period ending on `hasta`.
void formato_utilidades(FormatoRecibos& f, const QDate& hasta);
// Food-ticket receipts: their title, their legal text in the concept area
// in place of the salary line, and no declaration ("." on the grid).
void formato_cesta_tickets(FormatoRecibos& f, FormaRecibos forma);

// Lays the receipts out on a new sheet of 8 columns (7 and 8 hidden, the
// worker id and the line's id_principal of each line); the rows written end
// at the last receipt's closing row. A receipt whose lines do not fit the
// ten rows of its concept area grows to hold them. No receipt: an empty
// sheet.
void escribir_recibos(Hoja& h, const std::vector<ReciboTrabajador>& recibos, const FormatoRecibos& f);

// Rows of a receipt block when its lines fit the concept area.
constexpr int filas_recibo = 28;
