#pragma once
// The trust summary ("Resumen Fideicomiso") of a range of months: what each
// active worker earned and was credited in the benefit ledger, with the
// daily salary and the vacation-bonus and profit-sharing aliquots worked
// out from the month's payroll. "Resumido" writes one row per deposit (a
// month of the range whose ledger row credits days and a guarantee, an
// opening balance apart) under its own month; "Detallado" a block per
// worker with one row per month and a totals row. A deposit's "Salario
// Base p/Prest." is the integral daily salary that valued it, as the
// ledger holds it (its guarantee over its days), not one worked out again
// from a payroll that may not be what the table read; other months show
// the one worked out. Both end in totals with SUM formulas over columns 6
// to 13.
//
// Workers (active, on vacation or on leave; no directors; hired by the end
// of the last month), their ledgers, posted integral salary, agreements and
// the rate table are read by a fixed number of set statements whatever the
// number of workers.
#include <QColor>
#include <QDate>
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct DatosEmpresa;
class Hoja;

constexpr int columnas_resumen_fideicomiso = 13;
constexpr int primera_fila_resumen_fideicomiso = 8;

// "Ordenar Por:" in the order of its list; "Nombre" orders by surname as
// "Apellido" does, "Fecha Egreso" by worker id.
enum class OrdenResumenFideicomiso { Apellido, Nombre, Cedula, FechaIngreso, FechaEgreso };

struct FiltroResumenFideicomiso {
    QDate desde;          // the first month (any day of it)
    QDate hasta;          // the last month
    int id_nomina = 0;    // worker type; 0 every type
    QString nomina;       // its text, for the heading
    int id_sucursal = 0;  // branch (classification of code 4); 0 every branch
    QString sucursal;     // its text, for the heading
    int id_proceso = 0;   // the process whose lines count as salary in "Resumido"; 0 every process
    OrdenResumenFideicomiso orden = OrdenResumenFideicomiso::Apellido;
    bool detallado = false;
    int dia_primer_anio = 1;  // the vacation bonus's added day (setting "prBono")
};

// The figures of one row from the month's earned salary and bonuses: the
// daily salary w = (earned + bonuses) / 30, the profit-sharing aliquot
// w × `factor_utilidad` (a share of the year), the vacation-bonus aliquot
// w × (bonus days + added day + years) / 360 and their sum, the integral
// daily salary. Quotients and products keep six places.
struct CifrasFideicomiso {
    Decimal diario;
    Decimal alicuota_bono;
    Decimal alicuota_utilidad;
    Decimal integral;
};
CifrasFideicomiso cifras_fideicomiso(const Decimal& devengado, const Decimal& bonos, const Decimal& factor_utilidad,
                                     int dias_bono);

// Columns 5 to 7 titles in rows 5 to 7, as the window's grid is designed.
void titulos_resumen_fideicomiso(Hoja& h);

// The heading's title: "Fideicomiso desde " dd/mm/yyyy " Al " dd/mm/yyyy and
// the worker type and branch when chosen.
QString titulo_resumen_fideicomiso(const FiltroResumenFideicomiso& f);

// Builds the summary: the sheet cut to the heading (rows 1 to 7), then the
// layout chosen. A first month after the last one is refused with nothing
// written, and so is a summary with no row to show ("Resumido": no deposit
// stored in the range; "Detallado": no worker), saying so: no totals row
// over nothing. A month of the rate table whose figures a row would take
// (each deposit's in "Resumido", every month of the range in "Detallado")
// is refused before any row when the table lacks it, holds a
// figure below 0, or gives a profit-sharing factor of 0 that no agreement
// replaces while the company grants profit-sharing days (RevisionTasas);
// where it grants none, the "Alicuota Utilidad" heading bears a note
// saying why it may be 0,00. A failure leaves the rows written before it.
Resultado<void> resumen_fideicomiso(Conexion& c, const DatosEmpresa& empresa, const FiltroResumenFideicomiso& f,
                                    Hoja& h, const QColor& fondo_ventana);
