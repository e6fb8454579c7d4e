#pragma once
// Saving a benefit table into the ledger trab_intereses: one row per worker
// and month, keyed by ti_id_trabajador, ti_periodo and ti_anio. The ledger
// table (cuadro_prestaciones) and the quarterly guarantee table
// (cuadro_garantia) store through it, each by the columns of its sheet.
#include <QString>

#include "bd/resultado.h"

class Conexion;
class Hoja;

// Where a table keeps what is stored: the month row is one whose `id`
// column holds the worker id, its month in `periodo` as `formato_mes`.
// Column 0 means not stored.
struct ColumnasLibro {
    int periodo = 1;
    int id = 16;
    QString formato_mes = QStringLiteral("MM/yyyy");
    int dias = 9;                // ti_dias
    int prestaciones = 10;       // ti_prestaciones
    int prestamo = 11;           // ti_prestamo
    int interes = 14;            // ti_int_mensual
    int acumulado = 15;          // ti_acum_prestaciones
    int sueldo_integral = 0;     // ti_si
    bool vacia_es_cero = false;  // an empty cell stores 0 (else it refuses the save)
    // The years-of-service comparison's "Días:" and "Monto:" rows (value in
    // this column, label in column 1) after a worker's month rows set
    // ti_diaslc and ti_montolc on every ledger row of that worker.
    int literal_c = 0;
};

// Stores every month row of the table on `h` from row 6 on: the days as a
// whole number (halves away from zero) and the amounts at two decimals
// (halves to the even cent), as the sheet shows them. A month already in
// the ledger is updated in those columns alone (a row the update matches
// counts, changed or not; the manual columns are never touched); another
// is inserted. Everything runs in one transaction with one statement of
// each kind: a failure (a cell without a number, a statement refused)
// leaves the ledger as it was. Answers the month rows stored.
Resultado<int> guardar_intereses(Conexion& c, const Hoja& h, const ColumnasLibro& columnas = {});
