#pragma once
// The loan and advance balance reports: worker by worker, the processed
// payroll lines that lend money (amount above 0, column "Prestamo") and
// those that pay it back (below 0, column "Abono"), with a running balance,
// a totals row per worker and a general totals row.
//
//  - Loans ("Préstamo a Trabajadores"): the lines of every concept with the
//    loan flag; a chosen loan concept narrows them to its own lines and the
//    repayments whose id_prestamo names it.
//  - Advances ("Anticipos de Nóminas a Trabajadores"): the lines of the two
//    concepts of a custom advance report (loans/reportes_anticipo.h),
//    whatever their loan flag; "(Todos)" takes the concepts of every stored
//    report, and with none stored the report is empty.
//
// One statement reads the lines of every listed worker, ordered by worker,
// fecha_fin and amount (larger first, so a loan comes before a repayment of
// its date); they are grouped and summed exactly in memory. The report only
// reads.
#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class ControlLista;
class Hoja;
struct Contexto;

enum class TipoSaldos { Prestamos, Anticipos };
enum class OrdenSaldos { Apellido, Nombre, Codigo };

// The custom advance report chosen in the advances report's list.
struct AnticipoElegido {
    int id_pres = 0;
    int id_abon = 0;
    QString titulo;
};

struct FiltrosSaldos {
    TipoSaldos tipo = TipoSaldos::Prestamos;
    int id_nomina = 0;                        // worker type; 0: every type
    int id_prestamo = 0;                      // loans: the loan concept chosen; 0: "(Todos)"
    std::optional<AnticipoElegido> anticipo;  // advances: none is "(Todos)"
    OrdenSaldos orden = OrdenSaldos::Apellido;
    QDate desde;  // invalid: blank
    QDate hasta;  // invalid: blank
    QDate hoy = QDate::currentDate();
    std::optional<int> id_trabajador;  // one worker by code
    bool resumido = false;             // "Resumido": one row per worker
    bool incluir_liquidados = false;   // workers whose cond_laboral is "Liquidado" too
    bool incluir_abonos = true;        // repayment lines too (else only amounts above 0)
    bool con_saldo = true;             // only workers whose shown lines add up to more than 0
};

struct LineaSaldo {
    int id_concepto = 0;
    QString descripcion;
    QDate fecha_fin;
    Decimal monto;
    Decimal saldo;  // the worker's balance after this line
};

struct TrabajadorSaldo {
    int id_trabajador = 0;
    QString nombre;
    QString apellido;
    QString cedula;
    std::vector<LineaSaldo> lineas;
    Decimal prestado;  // the positive amounts
    Decimal abonado;   // the negative amounts (a negative number)
    Decimal saldo() const { return prestado + abonado; }
    // Loans: his balance of the loan chosen (of all his loans) that no
    // instalment still to come covers, today, whatever the period.
    Decimal sin_cuota;
};

struct ReporteSaldos {
    std::vector<TrabajadorSaldo> trabajadores;
    Decimal prestado;
    Decimal abonado;
    Decimal sin_cuota;
};

// The "Préstamo:" list of the loans report: "(Todos)" (chosen), then every
// loan concept of kind "Asignación" with a processed line, as its
// description, " / " and its process's, the concept's id as data.
void cargar_prestamos_reporte(Conexion& c, ControlLista& lista);
// The "Anticipo:" list of the advances report: "(Todos)" (chosen), then
// every stored custom advance report by title, in the database's order,
// its two concept ids as data (anticipo_de_dato reads them back).
void cargar_reportes_anticipo(Conexion& c, ControlLista& lista);
std::optional<AnticipoElegido> anticipo_de_dato(const QVariant& dato, const QString& titulo);

// The title of the sheet at opening, and of a report: "Préstamo a
// Trabajadores" (a chosen advance report's title and a blank; "(Todos)":
// "Anticipos de Nóminas a Trabajadores ") followed by the period: " Desde "
// and the start when given, " Al " and the end when given, or " Al " and
// today when neither is.
QString titulo_inicial_saldos(TipoSaldos tipo);
QString titulo_saldos(const FiltrosSaldos& f);

// The workers and their lines as the filters choose them.
Resultado<ReporteSaldos> leer_saldos(Conexion& c, const FiltrosSaldos& f);

// The sheet at opening: six columns (the loans report seven), the company
// heading with the opening title.
void preparar_saldos(Conexion& c, const Contexto& contexto, Hoja& h, TipoSaldos tipo, const QColor& fondo_ventana);

// The whole report on the sheet, from row 7, every cell locked at the end.
//
// Detailed: for each worker his heading (code, surname and name), the column
// titles "Id", "Concepto", "Fecha", "Prestamo", "Abono", "Saldo", one row per
// line (the three amounts as number cells) and "Total Trabajador:" with the
// amounts lent, repaid and their sum as "###,###.00" texts, then an empty
// row; last "Total General:" and an empty row.
//
// "Resumido": one title row ("Id", "Trabajador", "Cédula", "Prestamo",
// "Abono", "Saldo"), one row per worker (code, surname and name, cédula, the
// three amounts as number cells), then "Total General:" whose three cells
// are SUM formulas over the worker rows (0 without workers) and an empty
// row.
//
// The loans report has a seventh column, "Sin Cuota": the worker's
// sin_cuota in his totals row (his row in the summary) and their sum in
// "Total General:".
//
// A failed read leaves the heading rows, unlocked.
Resultado<void> construir_saldos(Conexion& c, const Contexto& contexto, Hoja& h, const FiltrosSaldos& f,
                                 const QColor& fondo_ventana);
