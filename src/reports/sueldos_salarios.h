#pragma once
// "Sueldos y Salarios al <today>": the workers with their salary and, beside
// it, one column per additional datum flagged as salary (15 wide, its id in
// the hidden row 6), each worker's total as a formula over his amounts, and
// the totals row ("Total trabajadores (n)") with a sum formula per amount
// column. A worker without a value of a datum shows 0.
//
// Sheet: the company heading, row 6 hidden with the data ids, row 7 the
// headings ("ID", "Trabajador", "Sueldo", the data, "Total ") on the 3-D
// light colour, worker rows from 8, the totals row; locked at the end.
//
// Three statements whatever the number of workers and data: the data
// columns, the workers, and the values of all listed workers.
#include <QColor>
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

struct FiltroSueldos {
    int tipo_trabajador = 0;  // 0: "(Todos)"
    QString buscar;           // part of the first name or the surname
    bool liquidados = false;  // "Incluir Liquidados"
    int orden = 0;            // 0 "Apellido", 1 "Nombre", 2 "Código"
    int sucursal = 0;         // 0: "(Seleccione)"
    QDate hoy;
};

// The sheet of a window that just opened: 7 rows, 3 columns and the
// headings of row 7.
void preparar_sueldos(Hoja& h);
Resultado<void> sueldos_salarios(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroSueldos& f,
                                 const QColor& fondo);
