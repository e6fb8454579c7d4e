#pragma once
// The worker and family-member imports of the worker window, on the shared
// import frame (common/importacion): a semicolon file, an optional title
// line and delete of the table, one transaction, every value bound.
//
//     const ResultadoImportacion r = importar_archivo(importacion_trabajadores(), pedir);
#include <QDate>
#include <QString>

#include "common/importacion.h"

// Workers, 20 fields a line into trabajador. A code that is no number takes
// the largest id on file plus one (looked up anew for each line); a position
// of 0 is stored as 13; the nationality is its field's first letter ("V",
// "E"; any other refused naming the field), and the cédula its digits (a
// letter written before them is not the nationality).
// A line with other than 20 fields, a text longer than its column (or one
// the database cannot store), a salary or position that is no number, a
// salary of 0 or below ("El campo Sueldo «0» debe ser mayor que 0") or one
// its column cannot hold ("El campo Sueldo admite hasta 9.999.999.999,99999")
// refuses the whole file, naming the line.
Importacion importacion_trabajadores();

// Family members, 7 fields a line into autcliente. An age of 0 becomes the
// year of `hoy` minus the birth year; a kinship that is no number is
// stored as none. A line whose birth date or age cannot be read is left
// out and reported; the others go in. A line with other than 7 fields, or
// a card, name or sex its column cannot hold, refuses the whole file.
Importacion importacion_familiares(const QDate& hoy = QDate::currentDate());

// A date typed in a file: "DD/MM/YYYY" (also "D/M/YYYY") or "YYYY-MM-DD";
// an invalid date otherwise.
QDate fecha_importada(const QString& texto);
