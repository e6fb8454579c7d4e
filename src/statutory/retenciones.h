#pragma once
// The income-tax withholding summary: for a date range, each worker's
// income-tax base from the processed payroll (the signed sum of the lines
// of concepts flagged base_islr whose period lies wholly inside the range),
// the withholding percentage stored on those lines and the withholding,
// base × percentage / 100. A worker gives one row per percentage, and with
// `agrupado` one per payroll period and percentage (the period is not
// shown); a base that sums to 0 is not listed. One grouped statement reads
// every row, whatever the number of workers.
//
// The sheet: company heading in rows 1 to 5 ("RESUMEN DE ISLR Desde …
// Al …"), the five headings in row 6, a row per shown result from row 7,
// and the bold totals row "Total trabajadores (n)" with "SUM(E7:E<n>)".
#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Hoja;
struct DatosEmpresa;

// The orders of "Ordenar Por:", in the list's order.
enum class OrdenRetenciones { Apellido = 0, Nombre, Codigo, Cedula, FechaIngreso };

struct OpcionesRetenciones {
    QDate desde;
    QDate hasta;
    int id_proceso = 0;               // 0: every process
    int id_nomina = 0;                // worker type; 0: every one
    qint64 id_sucursal = 0;           // 0: every branch
    bool solo_con_retencion = false;  // "Solo Trabajadores con Retención"
    bool agrupado = false;            // "Agrupado por Periodo"
    OrdenRetenciones orden = OrdenRetenciones::Apellido;
};

struct FilaRetencion {
    int id_trabajador = 0;
    QString rif;
    QString nombre;  // apellido + " " + nombre
    Decimal total;   // the base
    Decimal porc;
    Decimal retencion;  // total × porc / 100, unrounded
};

// The rows to show: with `solo_con_retencion` those whose withholding is
// above 0; without it also those at 0 % (a negative base at a percentage
// is left out either way).
Resultado<std::vector<FilaRetencion>> listar_retenciones(Conexion& c, const OpcionesRetenciones& o);

constexpr int columnas_retenciones = 5;

// "RESUMEN DE ISLR", or with the range "RESUMEN DE ISLR Desde DD/MM/YYYY Al
// DD/MM/YYYY".
QString titulo_retenciones(const QDate& desde = QDate(), const QDate& hasta = QDate());
// The sheet cut back to its heading: rows 1 to 6, five columns.
void preparar_hoja_retenciones(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo,
                               const QColor& fondo);
// One worker row at the end of the sheet.
void agregar_fila_retencion(Hoja& h, const FilaRetencion& f);
// The bold totals row after the rows of `listados` workers.
void totalizar_retenciones(Hoja& h, int listados);
// The summary on the sheet. A failed read leaves the heading rows and no
// totals row.
Resultado<void> construir_retenciones(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const OpcionesRetenciones& o,
                                      const QColor& fondo);
