#pragma once
// The formula report ("Consulta de Formulas"): for each concept whose number
// (id_concepto_nomina) lies in a range, its description, code, formula and
// process, and "Usado en:", the concepts whose formulas name its code as a
// whole word (definitions/formulas.h), that is, where its result is used.
// The range is on the concept number, unique across the processes, so one
// range may hold concepts of several of them.
#include <QColor>
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct DatosEmpresa;
class Hoja;

struct ConceptoReporte {
    int id = 0;  // id_concepto_nomina
    QString codigo;
    QString descripcion;
    QString formula;
    QString proceso;   // the process's description
    QString usado_en;  // as usado_en() gives it
};

// The concepts from `desde` to `hasta` (each a box's text: a whole number
// sets that bound, anything else none), by number, with where each is used.
Resultado<std::vector<ConceptoReporte>> conceptos_reporte_formulas(Conexion& c, const QString& desde,
                                                                   const QString& hasta);

// The descriptions of the concepts of every process whose formula names the
// code, by number, each followed by ", "; empty when none does.
Resultado<QString> usado_en(Conexion& c, const QString& codigo);

// Lays the report on the sheet: the company heading with the title
// "Consulta de Formulas" in rows 1 to 5 (the area outside the cells in the
// window's colour), two columns 12 and 65 characters wide, then six rows
// per concept: its description as a title (bold, size 11, on the 3-D light
// colour), "Código:", "Formula:", "Proceso:" and "Usado en:" in bold with
// their values as wrapped text of up to 2000 characters (the row as tall as
// its text), and an empty row. The sheet is locked.
void escribir_reporte_formulas(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                               const std::vector<ConceptoReporte>& conceptos, const QColor& fondo_ventana);
