#pragma once
// Payment of social benefits ("Pago de Prestaciones"): the benefits and the
// interest of a range of months that the ledger (trab_intereses) holds for
// the workers a ledger window chose, listed per worker, and paid as
// processed-payroll lines (trab_nomina) of a benefits process: one interest
// line and one benefit line per worker, unpaid, all in one transaction.
//
// The listing reads the workers, their ledgers and the interest already paid
// to them with a fixed number of set statements whatever their number; the
// payment reads the process's concepts and the dollar rate once and writes
// the lines through one insert prepared once.
#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "benefits/seleccion_prestaciones.h"

class Conexion;
struct DatosEmpresa;
class Hoja;

// A listed worker: what the line carries of him and his three amounts.
struct TrabajadorPagoPrestaciones {
    int id_trabajador = 0;
    QString nombre;  // surname, a blank, name
    int tipo = 0;    // tipotrabajador
    std::optional<int> dpto;
    Decimal islr;               // income-tax percentage
    int id_obr = 0;             // work
    std::optional<int> id_par;  // cost centre (centro_costo_trabajador's rule)
    Decimal prestaciones;       // ti_prestaciones of the months
    Decimal intereses;          // ti_int_mensual of the months
    // The interest of every month up to the end month, less the interest
    // paid as payroll before the end month (concepts that are no
    // contributions): what is owed.
    Decimal acumulado;
    // His stored months up to the end month as the list read them
    // (benefits/libro_visto.h): what his lines were built on.
    QByteArray libro;
};

struct ListadoPagoPrestaciones {
    QString desde_texto;                                   // "MM/YYYY"
    QDate desde;                                           // first day of the start month
    QDate hasta;                                           // first day of the end month
    std::vector<TrabajadorPagoPrestaciones> trabajadores;  // surname, name
    Decimal total_prestaciones;
    Decimal total_intereses;
    Decimal total_acumulado;
    // The highest payroll line key when the list was read: what its payment
    // has seen.
    qint64 lineas_vistas = 0;
};

// Lists the selected workers, every one of them also without ledger rows.
// Refuses "Seleccione el periodo inicial y el periodo final" when a month
// text is no "MM/YYYY".
Resultado<ListadoPagoPrestaciones> listar_pago_prestaciones(Conexion& c, const SeleccionPagoPrestaciones& s);

// The print sheet: 8 columns, the company heading titled "Reporte de
// Prestaciones Período " + the start month, the heading row ("Trabajador",
// "Prestación", "Intereses", "Acumulado", light 3D), one row per worker
// (name in column 1, the amounts in 6 to 8) and "Totales" with the totals.
void hoja_pago_prestaciones(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const ListadoPagoPrestaciones& l,
                            const QColor& fondo_ventana);

// What a payment wrote, and what it left out.
struct PagoPrestacionesProcesado {
    int lineas = 0;
    // Each worker with a line left out, "101 PEREZ ANA: intereses 0,00;
    // prestaciones 0,00", in the list's order.
    QStringList sin_linea;

    // What the window says after the payment: those workers under the
    // reason, or empty when none.
    QString aviso() const;
};

// The lock a benefits payment takes as it records, until the caller's
// transaction ends: on the server its process's row of trab_tipo_nomina
// (`for update`), or, without a process, the row of every benefits process
// (prestacion) shared, which the deletion of a run of processed payroll
// takes before it reads the payments on its ledger months; nothing on the
// desktop file, whose write transaction keeps writers apart.
Resultado<void> bloquear_pago_prestaciones(Conexion& c, std::optional<int> id_proceso);

// Writes the lines of every listed worker dated `fecha_pago` (period and
// year of the end month): the interest concept's line (the accumulated
// amount when the concept is no contribution, the months' interest
// otherwise), then the benefit concept's (the benefits). Each amount to
// the cent as the treasury's payments round (monto_egreso: 12,345 is
// 12,35); one of 0,00 or below in cents (0,004, -0,004) pays nothing: its
// line is left out and its worker named (sin_linea). A process with
// several concepts of a kind uses the last one by id. Refused with nothing
// written: no process ("Seleccione un proceso para continuar"), no date
// ("Seleccione una fecha de pago"), a process with neither an interest nor
// a benefit concept, no line above 0,00 (every worker named). Any failure
// leaves no line.
// Paid once: in its write transaction (on the server with the process's row
// locked, so two payments into one process wait for each other) it re-reads
// the process's lines of the end month written after the list was read;
// one of a listed worker (another clerk paid from a list of the same
// months) refuses the payment as a conflict naming him, with nothing
// written. Then, under the same lock, a listed worker already credited for
// a month of the list (non-zero lines of a benefits process booked to that
// month, of the kind this process writes: interest, or benefits) refuses
// it by rule, naming him, the month, the process and the date of those
// lines; deleting that payroll lets the months be paid again. Last, under
// the same lock, a listed worker whose stored months up to the end month
// are no longer those the list read (deleted with the run of processed
// payroll that counted them, saved again) refuses it as a conflict naming
// him, with nothing written: the payment never stands on a month that is
// gone.
Resultado<PagoPrestacionesProcesado> procesar_pago_prestaciones(Conexion& c, const ListadoPagoPrestaciones& l,
                                                                int id_proceso, const QDate& fecha_pago);
