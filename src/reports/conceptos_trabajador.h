#pragma once
// "Conceptos Generados por Trabajador": what one concept, or the concepts of
// a saved filter, paid or deducted each worker in the processed payroll
// (trab_nomina) over the runs that start within two dates.
//
// Sheet of 6 columns under the company heading (from row 6, nothing
// frozen): per concept that has lines a heading (its description in column
// 1, bold, the row on the 3-D light colour), then
//  - detailed: every line with the worker ("id first-name surname") on the
//    first of the worker's block, the period's start in column 5 and the
//    amount in column 6; each block closed by "Total Empleado", an empty row
//    between blocks;
//  - summary: one row per worker with the sum of his lines;
// then "Total Concepto"; last "Total General". A concept with lines keeps
// its heading and its total also when they net 0, and the last block its
// "Total Empleado" when it sums 0.
//
// A saved filter wins over the chosen concept; its numbers are read with
// numeros_filtro (a text that is not comma-joined numbers is refused before
// the report reads anything). Two statements whatever the number of
// concepts and workers: the concepts, and every chosen concept's lines
// ordered by concept, then the worker order.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class ControlLista;
class Hoja;

struct FiltroConceptosTrabajador {
    int id_proceso = 0;
    int id_nomina = 0;    // the lines' worker type
    int id_concepto = 0;  // id_concepto_nomina of the chosen concept; 0: none
    int id_filtro = 0;    // the saved filter (tf_id); 0: "(Ninguno)"
    int id_dpto = 0;      // the lines' department
    QString dpto;         // its name, for the title
    QString condicion;    // "Activo" (also on vacation), "Retirado", "Vacaciones", "Liquidado"; empty: any
    int orden = 0;        // the index in ordenes_conceptos_trabajador()
    std::optional<int> id_trabajador;
    QDate desde;
    QDate hasta;
    bool resumido = false;  // "Ver Resumido"
};

// "Apellido", "Nombre", "Código", "Cédula" (highest first), "Fecha Ingreso",
// "Fecha Nacimiento".
QStringList ordenes_conceptos_trabajador();
// "(Todos)", "Activo", "Retirado", "Vacaciones", "Liquidado".
QStringList condiciones_conceptos_trabajador();

// The empty report of the window that opens: 5 rows, 6 columns and the
// heading "Conceptos por Trabajador ".
void preparar_conceptos_trabajador(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo);

// Refused with "Debe especificar un concepto" (the heading alone on the
// sheet) when neither a concept nor a saved filter is chosen.
Resultado<void> conceptos_por_trabajador(Conexion& c, const Contexto& contexto, Hoja& h,
                                         const FiltroConceptosTrabajador& f, const QColor& fondo);

// "(Seleccione)", then the concepts of the process by their number, or of
// every process (0) as the process's and the concept's descriptions joined
// with a blank, by process; their numbers as data.
void cargar_conceptos_proceso(Conexion& c, ControlLista& lista, int id_proceso);
// "(Seleccione)", then the concepts whose code (id_concepto) is `codigo`,
// the lowest process's first.
void cargar_concepto_codigo(Conexion& c, ControlLista& lista, const QString& codigo);
// "(Ninguno)", then every saved concept filter by id, its id as data.
void cargar_filtros_conceptos(Conexion& c, ControlLista& lista);
