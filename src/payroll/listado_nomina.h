#pragma once
// The totals listing of a processed payroll run, a list for signing: under
// the company heading, one row per worker and comment of the run's lines
// (comentario_02) with the worker's identity card, surname and name in
// capitals, his net pay and a signature line of 32 underscores. The net pay
// is the exact sum of his "Total" lines that are not employer contributions
// and not 0. No totals row.
//
//     OpcionesListado o; ...
//     const ListadoNomina r = listado_nomina(c, contexto, hoja, o);
#include <QColor>
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
class Hoja;
struct Contexto;

struct OpcionesListado {
    int id_proceso = 0;
    QString texto_proceso;  // its first 100 characters, trimmed, head the title
    int id_nomina = 0;      // worker type; 0 or below: every type
    QDate desde;
    QDate hasta;
    int id_dpto = 0;  // above 0: the workers of that department
    int id_obra = 0;  // above 0: the lines of that work
    QColor fondo_ventana = Qt::white;
};

struct [[nodiscard]] ListadoNomina {
    // Every line read, or why the lines could not be read (the rows written
    // so far stay on the sheet).
    Resultado<void> estado;
    int filas = 0;        // worker rows written
    QString observacion;  // comentario_02 of the last row (the payroll's observation)
};

// The signature line of a worker row.
QString linea_firma();

// Lays the listing out from row 1 of the sheet; the first 6 rows stay in
// view.
ListadoNomina listado_nomina(Conexion& c, const Contexto& contexto, Hoja& h, const OpcionesListado& o);
