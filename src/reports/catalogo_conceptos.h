#pragma once
// "Listado de Conceptos": the concepts of every payroll process (or of the
// one chosen), a block per process in id order: its title, the headings
// on the 3-D light colour, its concepts by priority, an empty row. Eight
// columns: code, description, kind, "Valor Manual" ("Si"/"No"), movement
// type, the concept id (always hidden: what a double-click reads), the
// liability account and its name in the chart (both filled always, shown
// only with the accounts). Rows 1 to 5 stay in view, 1 to 7 for one
// process; the sheet is locked. Two statements whatever the number of
// processes: the processes, and every concept of them with its account's
// name.
#include <QColor>
#include <QString>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

struct FiltroCatalogo {
    int id_proceso = 0;    // 0: every process
    QString tipo;          // "Asignación", "Deducción"; empty: both
    QString movimiento;    // "Cantidad", "Monto", "Total"; empty: any
    bool cuentas = false;  // "Incluir Cuentas Contables"
};

constexpr int columnas_catalogo = 8;
constexpr int col_id_catalogo = 6;

Resultado<void> catalogo_conceptos(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroCatalogo& f,
                                   const QColor& fondo);
// The concept id of a concept row; 0 on any other row.
int concepto_de_fila(const Hoja& h, int fila);
