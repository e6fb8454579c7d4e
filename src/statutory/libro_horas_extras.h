#pragma once
// The statutory overtime book of a month: one line per worker and distinct
// entry date-time of trab_the in the month, with the daily salary, the day
// and night hours booked to that date's payroll, the day's notes, the
// hourly rates with their surcharges and the amount to pay.
//
//     OpcionesLibroHE o{2, "Febrero", "2024"};
//     construir_libro_horas_extras(c, hoja, o, fondo);
#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

#include "bd/conexion.h"
#include "bd/decimal.h"
#include "bd/resultado.h"

class Hoja;
struct DatosEmpresa;

struct OpcionesLibroHE {
    int mes = 0;         // 1 to 12; 0 "(Seleccione)", which finds nothing
    QString nombre_mes;  // as the month list shows it
    QString anio;        // as typed
};

struct LineaLibroHE {
    int id_trabajador = 0;
    QDate fecha;
    QString cedula;
    QString nombre;         // nombre, a blank, apellido
    Decimal diario;         // sueldo / 30
    Decimal diurnas;        // hours of shift 0 whose payroll date is `fecha`
    Decimal nocturnas;      // the same of shift 1
    QString notas;          // each non-blank note of the day after a blank
    Decimal tasa_diurna;    // diario / 8 × 1.5
    Decimal tasa_nocturna;  // tasa_diurna × 1.3
    Decimal total;          // nocturnas × tasa_nocturna + tasa_diurna × diurnas
};

constexpr int columnas_libro_he = 11;
constexpr int filas_encabezado_libro_he = 9;

// "Libro de Horas Extras Periodo " + month + " / " + year.
QString titulo_libro_horas_extras(const QString& nombre_mes, const QString& anio);
// The year as a whole number 1 to 9999; "Debe especificar un año" otherwise.
Resultado<int> anio_libro_horas_extras(const QString& anio);
// The lines of the month, ordered by date-time and worker. Four statements
// of the attendance load and two more, whatever the number of workers.
Resultado<std::vector<LineaLibroHE>> listar_libro_horas_extras(Conexion& c, const OpcionesLibroHE& o);
// The sheet cut back to its company heading and the grey headings of rows
// 6 to 9.
void preparar_libro_horas_extras(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo,
                                 const QColor& fondo);
// Checks the year, lays the heading with the period's title, then the
// lines (number cells unrounded). A refusal leaves the sheet as it was; a
// failing read leaves the heading rows.
Resultado<void> construir_libro_horas_extras(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                             const OpcionesLibroHE& o, const QColor& fondo);
