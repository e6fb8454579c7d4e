#pragma once
// "LISTADO DE TRABAJADORES": for every worker that passes the filters a
// labelled block of 11 rows of his record (code, cédula, tax id, name,
// salary, left-handed, Venezuelan, dates, marital status, sex, position,
// bank and account, worker type, condition, department, phones, address,
// disability), a dash-dot rule in the 3-D light colour under it, two empty
// rows after blocks 1 to 3 of every four, then "Total Trabajadores ( n ) ".
//
// The worker's type, position and department are joined (a worker whose
// row of one of them is missing is left out), the bank read by sub-select.
// One statement for every block. A column without value gives an empty
// cell (0 for the salary). Locked at the end.
#include <QColor>
#include <QString>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

struct FiltroListadoDetallado {
    QString condicion;  // cond_laboral; empty: "(Todos)"
    QString desde;      // the codes as typed: a whole number bounds the
    QString hasta;      // range (both ends included), any other text not
    int sucursal = 0;
    int tipo_trabajador = 0;
    int dpto = 0;
    // 0 "Apellido", 1 "Nombre", 2 "Código", 3 "Cédula" (descending), 4
    // "Fecha Ingreso", 5 "Fecha Nacimiento".
    int orden = 0;
};

// The sheet of a window that just opened: no row, 9 columns.
void preparar_listado_detallado(Hoja& h);
Resultado<void> listado_detallado(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroListadoDetallado& f,
                                  const QColor& fondo);
