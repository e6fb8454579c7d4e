#pragma once
// The vacation book ("Libro de Registro de Vacaciones Art. 235 LOT"): one
// row per vacation period whose first day falls in a month of a year, with
// the worker, his position, hire date and whole years of service at the
// start, the monthly and daily salary, the legal, additional and bonus
// days, the rest days and holidays inside the period, the dates, the days
// and amount to pay and a blank for the signature.
//
// The sheet has 19 columns: the company heading in rows 2 to 4, the column
// headings in rows 6 to 10 (grey, boxed column by column), the periods from
// row 11. The daily salary of a period without one (tv_diario 0), the two
// day totals and the amount are formulas of their row ("F11/30",
// "SUM(H11:L11)", "Q11*G11"), which the sheet computes and the exported
// workbook keeps. The periods are read by one statement for the month.
#include <QColor>
#include <QString>

#include "bd/resultado.h"

class Conexion;
class Hoja;
struct Contexto;

constexpr int columnas_libro_vacaciones = 19;
constexpr int primera_fila_libro_vacaciones = 11;

// The book's filters as the window holds them.
struct FiltroLibroVacaciones {
    int mes = 0;         // 1..12; 0: "(Seleccione)", no rows
    QString nombre_mes;  // the month's text, for the title
    QString anio;        // the year as typed
};

// "Libro de Registro de Vacaciones Art. 235 LOT " + month + " / " + year.
QString titulo_libro_vacaciones(const QString& nombre_mes, const QString& anio);

// The sheet cut back to its ten heading rows: the design (columns, widths,
// headings) and the company heading with the title of the filters.
void preparar_libro_vacaciones(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroLibroVacaciones& f,
                               const QColor& fondo_ventana);

// Builds the book: the heading rows, one row per period of the month in
// order of the first day and the name, and the sheet locked. A year that is
// no whole number is refused ("El año debe ser un número entero") with
// nothing read; the statement's failure leaves the heading rows.
Resultado<void> construir_libro_vacaciones(Conexion& c, const Contexto& contexto, Hoja& h,
                                           const FiltroLibroVacaciones& f, const QColor& fondo_ventana);
