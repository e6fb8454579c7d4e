#pragma once
// The vertical sheet of a processed payroll run: one payslip-like block per
// worker (hoja/recibo.h) with his "Total" concept lines whose amount is not
// 0, his totals and his observation, then the general totals with the
// number of workers on the "Total General Asignación" row. Column 7 of
// every row of a worker's block holds his id, column 8 of a concept line
// the line's id_principal.
//
//     auto lineas = leer_lineas_procesadas(c, filtro);
//     if (lineas) escribir_hoja_vertical(c, contexto, h, filtro, titulo_nomina, *lineas, fondo);
#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Hoja;
struct Contexto;

// What the sheet shows of a run.
struct FiltroNominaProcesada {
    int id_proceso = 0;
    int id_nomina = 0;  // worker type; 0: every type
    QDate desde;
    QDate hasta;
    int id_trabajador = 0;  // 0: every worker
    int id_sucursal = 0;    // 0: no filter, as the three below
    int id_dpto = 0;
    int id_obra = 0;
    int filtro_web = 0;  // 1 only workers with an e-mail address, 2 only those without
    // Order of the workers: 0 surname, 1 name, 2 code, 3 identity card
    // (descending), 4 hire date; any other value by code.
    int orden = 0;
    bool aportes = false;  // special concepts shown too (grey, summed apart)
};

// One concept line of the run, with its worker's data.
struct LineaProcesada {
    int id_trabajador = 0;
    int id_principal = 0;
    QString nombre;
    QString apellido;
    QString cedula;
    QString cuenta;
    QString banco;
    QString departamento;
    QString cargo;
    Decimal sueldo;
    QDate fecha_ingreso;
    Decimal islr_trabajador;
    bool islr_concepto = false;
    bool aportes = false;
    QString codigo;       // trab_conceptos.id_concepto
    QString descripcion;  // trab_conceptos.descripcion
    QString tipo_concepto;
    Decimal cantidad;
    Decimal monto;
    QString comentario_01;
    QString comentario_02;
    QString observacion;
};

// The lines the sheet shows, each worker's together (in the chosen order,
// then by worker id, concept kind and priority).
Resultado<std::vector<LineaProcesada>> leer_lineas_procesadas(Conexion& c, const FiltroNominaProcesada& filtro);

// What the sheet leaves for its window.
struct HojaVertical {
    int trabajadores = 0;
    // comentario_02 of the last line written (the payroll's observation).
    QString observacion_nomina;
};

// Lays the sheet out from row 1 under the company heading "Nómina
// <titulo_nomina> Procesada Desde el <desde> Al <hasta>"; the sheet ends
// locked, valores_impresion().fila_actual on the row after the totals.
HojaVertical escribir_hoja_vertical(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroNominaProcesada& filtro,
                                    const QString& titulo_nomina, const std::vector<LineaProcesada>& lineas,
                                    const QColor& fondo_ventana);

// The unit amount of a line: the amount over the quantity, the amount
// itself when the quantity is 0.
Decimal monto_unitario(const Decimal& monto, const Decimal& cantidad);

// The payroll's note under a sheet: two more rows, the first with "NOTA: "
// and the observation in bold over 3 columns and 2 rows, its text on several
// lines; then one more row.
void agregar_nota_nomina(Hoja& h, const QString& observacion);

// The worker id a row of the sheet carries in that column (7 in the vertical
// sheets, 1 in the horizontal ones); 0 when the cell holds no positive whole
// number (headings, totals, notes).
int trabajador_en_fila(const Hoja& h, int fila, int columna);
