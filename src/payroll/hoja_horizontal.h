#pragma once
// The horizontal payroll sheets: one row per worker, one column per concept
// with an amount in the run, the worker's totals of assignments, deductions
// and net pay, and total rows written as SUM formulas, optionally broken
// down by department or branch. The same layout serves the pre-payroll run
// (trab_pre_nomina) and the processed payroll (trab_nomina).
//
//     OpcionesHojaHorizontal o;
//     o.origen = OrigenHoja::PreNomina;
//     o.proceso = 2; o.desde = ...; o.hasta = ...;
//     const auto r = hoja_horizontal(c, contexto, grid->hoja(), o);
//     if (!r) mostrar_informacion(r.error().mensaje());   // the sheet is untouched
//
// Rows 1 to 5 hold the company heading, row 6 (hidden) each concept
// column's code, row 7 the column headings. A concept column whose amounts
// count in the worker's totals has a black code cell; an informative one
// (quantities, special concepts) a white one, and its amounts are blue.
// Each amount goes into the column whose code it belongs to, so a worker
// who lacks a concept's line keeps the others in their columns. The data is
// read in one query per kind (concepts, workers, amounts, groups) and laid
// out from memory.
//
// A sheet without breakdown drops the concept and total columns whose
// grand total is 0 and puts "TOTAL ASIGNACIONES" after the assignments
// (before the first column whose grand total is negative); a broken-down
// sheet keeps every column. For a government employer the pre-payroll
// sheet ends with the signature block (payroll/firmas_hoja.h).
#include <QDate>
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;
class Hoja;
struct Contexto;

enum class OrigenHoja {
    PreNomina,  // the lines of the pre-payroll run
    Procesada,  // the posted payroll lines
};

enum class AgrupacionHoja { Ninguna = 0, Departamento = 1, Sucursal = 2 };

// The order combo's entries: "Apellido", "Nombre", "Código", "Cédula"
// (descending), "Fecha Ingreso".
enum class OrdenHoja { Apellido = 0, Nombre = 1, Codigo = 2, Cedula = 3, FechaIngreso = 4 };

// Which workers of the processed payroll by their e-mail address.
enum class FiltroCorreo { Todos = 0, ConCorreo = 1, SinCorreo = 2 };

struct OpcionesHojaHorizontal {
    OrigenHoja origen = OrigenHoja::PreNomina;
    int proceso = 0;  // trab_tipo_nomina.id_tipo_nomina
    // A worker type; 0 "(Todos)" and -1 "Personalizada": the lines of every type.
    int tipo_trabajador = 0;
    QString nombre_tipo;  // the worker-type entry's text, in the processed sheet's title
    QDate desde;
    QDate hasta;
    int sucursal = 0;  // 0: any branch
    // Processed payroll only (0: no filter).
    int dpto = 0;
    int obra = 0;
    FiltroCorreo correo = FiltroCorreo::Todos;
    AgrupacionHoja agrupar = AgrupacionHoja::Ninguna;
    OrdenHoja orden = OrdenHoja::Apellido;
    bool cantidades = false;  // "Incluir cantidades": concepts printed on the receipt
    bool especiales = false;  // "Ver conceptos especiales"
    bool cargos = false;      // "Incluir cargos" (pre-payroll): column 1 the national id, then the position
    bool gobierno = false;    // the company is a government employer
};

// What a sheet laid out leaves for its window.
struct ResultadoHojaHorizontal {
    // The run's observation (comentario_02 of the last line read), for the
    // window's "NOTA: " row.
    QString observacion;
    // The rows of the total rows written, in order.
    std::vector<int> filas_subtotal;
    int trabajadores = 0;     // workers of the selection
    int primera_columna = 0;  // first concept column
};

// Lays the sheet out on `h` (emptied first) from the database. Nothing is
// laid out, and the sheet stays as it was, when there is no concept or no
// worker ("No hay conceptos de Nómina en el período seleccionado", "No hay
// trabajadores para esta Nómina con el período seleccionado") or a query
// fails.
Resultado<ResultadoHojaHorizontal> hoja_horizontal(Conexion& c, const Contexto& contexto, Hoja& h,
                                                   const OpcionesHojaHorizontal& o);
