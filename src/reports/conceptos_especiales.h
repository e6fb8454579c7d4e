#pragma once
// Special concepts ("Conceptos Especiales"): chosen concepts of the
// processed payroll side by side, one column each, one row per worker and
// period start in the range, newest period first inside the chosen worker
// order; per worker a bold "Totales" row of "SUM(" formulas and an empty
// row. Row 6 (hidden) holds each column's concept id, row 7 the headings.
//
// The department and the worker choose the rows; the amounts are the
// worker's lines of the concept that start on the period's day, of every
// department and process (total_concepto). One statement reads the lines
// in the rows' order; each row's amounts are summed as they come.
#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

// The worker orders of the window's list, in its order.
enum OrdenConceptosEspeciales {
    ce_apellido = 0,
    ce_nombre = 1,
    ce_codigo = 2,
    ce_cedula = 3,  // descending
    ce_ingreso = 4,
    ce_nacimiento = 5,
};

struct ConceptoElegido {
    int id = 0;  // id_concepto_nomina
    QString descripcion;
};

struct FiltroConceptosEspeciales {
    QDate desde;  // period starts from this day
    QDate hasta;  // to this one, both whole
    int id_dpto = 0;
    int id_trabajador = 0;
    int orden = ce_apellido;
    std::vector<ConceptoElegido> conceptos;  // the columns, in order
};

// The concepts of the process by description (0: of every process).
Resultado<std::vector<ConceptoElegido>> conceptos_disponibles(Conexion& c, int id_proceso);

// The sum of the worker's lines of the concept that start on that day
// (lines of every process and department); 0 when there is none.
Resultado<Decimal> total_concepto(Conexion& c, int id_concepto, int id_trabajador, const QDate& inicio);

// The sheet as the window opens: the company heading titled "Conceptos
// Especiales", row 6 hidden, row 7 "Trabajador" and "Fecha", two columns.
void preparar_conceptos_especiales(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo);

// The report from the sheet's first seven rows. Without concepts it stops
// with "Debe especificar al menos un concepto" after the heading. A failure
// stops the build; the rows written stay.
Resultado<void> conceptos_especiales(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroConceptosEspeciales& f,
                                     const QColor& fondo);
