#pragma once
// The vacation and profit-sharing receipts of a run, laid out one below the
// other on a report sheet of 11 columns, each starting a printed page:
// the receipt heading (company, address, logo, title), the body (worker
// data, the vacation period, the run's lines split into assignments and
// deductions with their subtotals) and the footer of its kind (grand total,
// the amount in words, the acknowledgement and the signature blocks).
//
// Everything is read first, with a fixed number of set statements whatever
// the number of workers (the selection with each worker's position,
// department, bank and vacation row, every worker's lines, the process's
// profit-sharing flag and the company logo); a failed read draws no receipt.
//
//     EntradaRecibosVac e;  // the hand-over, the four options, the company
//     const auto r = e.seleccion.vacaciones() ? recibos_vacaciones(c, h, e) : recibos_utilidades(c, h, e);
//     if (!r) mostrar_error(r.error());
#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>
#include <vector>

#include "annual/base_utilidades.h"
#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/sesion.h"

class Conexion;
class Hoja;

// The receipt hand-over, as the opener leaves it in the session.
struct SeleccionRecibosVac {
    int modo_recibo = 1;               // 1 vacation receipts; any other value profit sharing
    bool es_nomina_procesada = false;  // trab_nomina, else trab_pre_nomina
    int id_proceso = 0;
    int id_nomina = 0;  // worker type of the run; 0 every type
    QDate desde;
    QDate hasta;
    int id_trabajador = 0;  // 0 every worker
    int id_dpto = 0;        // 0 or less every department
    bool vacaciones() const { return modo_recibo == 1; }
};

// The window's four options.
struct OpcionesRecibosVac {
    bool dias_disfrute = false;    // "Incluir días de disfrute"
    bool resumen = false;          // "Formato Resumen"
    bool anios_servicio = false;   // "Incluir años de servicios" (vacation receipts only)
    bool sueldo_integral = false;  // "Incluir sueldo integral" (profit-sharing receipts only)
};

struct EntradaRecibosVac {
    SeleccionRecibosVac seleccion;
    OpcionesRecibosVac opciones;
    // Tax id, name, fiscal address, town and government flag.
    DatosEmpresa empresa;
    // The window's background, for the area beyond the cells (invalid:
    // left as it is).
    QColor fondo;
    // Profit-sharing receipts take it as their start, end and return date.
    QDate hoy = QDate::currentDate();
};

// One receipt: a row of the selection.
struct FilaReciboVac {
    QString trabajador;  // surname, a blank, name
    QString cedula;      // as the record holds it
    QString identidad;   // "V-12345678": the record's nationality letter and cédula
    QDate fecha_ingreso;
    QString cargo;
    QString departamento;
    QString periodo;  // vacation period text, or the year of profit sharing
    QDate inicio;
    QDate fin;
    QDate regreso;
    int id_trabajador = 0;
    Decimal sueldo_promedio;  // the vacation salary less the bonus, when above 0
    Decimal sueldo_mensual;
    Decimal sueldo_diario;
    Decimal porc_islr;
    QString cuenta;  // "___________" when there is none
    QString banco;   // likewise
    Decimal bono;
};

// A line of the run as the receipt shows it.
struct LineaReciboVac {
    QString descripcion;
    Decimal cantidad;
    Decimal total;      // signed: deductions are negative
    bool islr = false;  // the concept is subject to withholding
    QString observacion;
    QString comentario;  // comentario_02
    int id_concepto = 0;
};

struct ReciboVac {
    FilaReciboVac fila;
    std::vector<LineaReciboVac> lineas;  // assignments first, each kind by priority
};

struct DatosRecibosVac {
    std::vector<ReciboVac> recibos;
    bool proceso_utilidad = false;  // the run's process has the profit-sharing flag
    // Profit-sharing receipts: the concept that pays and where the days
    // come from, which each receipt says beside them.
    std::optional<BaseUtilidades> base_utilidades;
    QImage logo;  // null: the company has none
};

// What the receipts of the hand-over need: vacation receipts one per
// vacation row starting on `desde` of a worker with lines in the run, in
// the database's order; profit-sharing receipts one per worker with lines
// in the period, by surname. Only lines of 'Total' concepts that are no
// employer contribution and whose amount is not 0 count.
Resultado<DatosRecibosVac> leer_recibos_vac(Conexion& c, const EntradaRecibosVac& e);

// The two builders: the sheet emptied to 0 rows and 11 columns, everything
// read, then each receipt's heading and body. A failed read leaves the
// sheet empty.
Resultado<void> recibos_vacaciones(Conexion& c, Hoja& h, const EntradaRecibosVac& e);
Resultado<void> recibos_utilidades(Conexion& c, Hoja& h, const EntradaRecibosVac& e);

// One receipt's heading below the sheet's last rows (two empty rows after a
// receipt, a page break before its opening row); the title spans
// `columnas` columns.
void encabezado_recibo(Hoja& h, const EntradaRecibosVac& e, const QImage& logo, const QString& titulo, int columnas);

// One receipt's body below the heading, ending with the footer of its kind.
// A profit-sharing receipt given `base` adds, below the salary rows,
// "Diario Pagado:" with the daily salary the paying concept's line pays on
// (its amount over its days, as the window's grid shows it) and whose
// formula it is, and "Días de Utilidades:" with the days (that line's
// quantity, else the first assignment's) and where they come from.
void detalle_recibo(Hoja& h, const EntradaRecibosVac& e, bool proceso_utilidad, const ReciboVac& r,
                    const BaseUtilidades* base = nullptr);

// A concept line: the description (with " (<rate>%)" when it is subject to
// withholding), the quantity, the amount per unit and the amount.
void detalles_vacaciones_trabajador(Hoja& h, const QString& concepto, const Decimal& dias, const Decimal& total,
                                    const Decimal& porc_islr, bool islr);

// A subtotal line and a blank row after it.
void sub_total(Hoja& h, const QString& titulo, const Decimal& dbltotal);

// The footers.
void pie_vacaciones_trabajador(Hoja& h, const EntradaRecibosVac& e, const Decimal& dbltotal, const QString& trabajador,
                               const QString& observacion, const QString& cedula, const QString& cuenta,
                               const QString& banco, const QString& periodo);
void pie_utilidades_trabajador(Hoja& h, const EntradaRecibosVac& e, const Decimal& dbltotal, const QString& trabajador,
                               const QString& strObs);

// Columns of the receipt sheet.
constexpr int columnas_recibo_vac = 11;
