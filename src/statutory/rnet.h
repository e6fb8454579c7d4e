#pragma once
// The national registry's (RNET) worker-data files, both named
// "nominaSucursal.csv" (each replaces the other's in a folder): the fixed
// data (illness, indigenous origin, disabilities, accident) and the
// variable labour data (contract, position, salary, working day, hours,
// family). Each lists the workers in service on an editable sheet whose
// cells are the working copy of the worker's RNET columns; storing writes
// those cells back to the worker records, one bound statement per row.
//
// The sheet: the company heading in rows 1 to 5, the column titles in row
// 6 (the file's first line), a row per worker, the totals row last; the
// worker's id in the last, hidden column.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

#include "bd/resultado.h"
#include "statutory/filtro_trabajadores.h"

class Conexion;
class Hoja;
struct DatosEmpresa;

struct OpcionesRnet {
    FiltroTrabajadores filtro;
    QDate corte;  // "Fecha Corte:": workers hired by it; the variable data's salary month
    QDate hoy;    // the title's date
    // Variable data: "Sueldo Integral", the average of the months from
    // `desde` to `hasta`.
    bool integral = false;
    QDate desde;
    QDate hasta;
};

// "Registro Nacional de Entidades de Trabajo al DD/MM/YYYY"
QString titulo_rnet(const QDate& hoy);
// "nominaSucursal.csv", the name of both files.
QString archivo_rnet();

// ---- Fixed data ----

constexpr int columnas_rnet_fijos = 12;
// The sheet cut back to its heading rows; column 12 hidden.
void preparar_hoja_rnet_fijos(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QDate& hoy, const QColor& fondo);
// The workers "Activo" or "Vacaciones" hired by the cut-off date, of the
// type and branch, in the chosen order; one whose cédula the files' rule
// refuses (none, not a number, or 100 or less: workers/cedula_archivos.h)
// is left out, and answered (SinCedula), the others' cédula written as its
// digits; one without nationality stops the listing at the heading rows,
// every such worker named. The nine fields in list cells ("S", "N"; a
// stored value outside the list shown as it stands) and a free-text cell
// (Discapotra); the cédula carries the worker's surname and name as its
// note.
Resultado<QStringList> construir_rnet_fijos(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const OpcionesRnet& o,
                                            const QColor& fondo);
// The line of a row (6: the titles): columns 1 to 11 joined by ";" as shown.
QString linea_rnet_fijos(const Hoja& h, int fila);

// ---- Variable labour data ----

constexpr int columnas_rnet_variables = 21;
// Refused with "Debe seleccionar la fecha desde y hasta" when "Sueldo
// Integral" lacks a date.
Resultado<void> verificar_opciones_rnet(const OpcionesRnet& o);
void preparar_hoja_rnet_variables(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QDate& hoy,
                                  const QColor& fondo);
// The workers as the fixed data lists them, also only those whose position
// exists. The salary: with "Sueldo Integral" the mean of the months from
// `desde` to `hasta` (one calendar month apart) that have an integral
// salary; when that is 0, the integral salary of the cut-off month (the
// salary history's salary in force at its last day and the month's bonus
// concepts) when above 0; otherwise the worker's sueldo. Read by set
// statements for all the workers.
Resultado<QStringList> construir_rnet_variables(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                                const OpcionesRnet& o, const QColor& fondo);
// The line of a row: columns 1 to 20 joined by ";", columns 13 to 16 as two
// digits at least (see dos_digitos).
QString linea_rnet_variables(const Hoja& h, int fila);
// A number as a whole number of two digits at least ("5" "05", "35" "35");
// an empty text "00"; any other text as it stands.
QString dos_digitos(const QString& texto);

// ---- Storing ----

enum class DatosRnet { Fijos, Variables };
// Stores the cells of every worker row (7 to the row before the totals row)
// in his record, row by row in one transaction, each value bound exactly as the cell shows it
// (the variable data's hours and family load as two digits, the union "N"
// as 0 and anything else as -1, the numbers read as numbers). A row that
// cannot be stored (a whole number or amount missing, a text longer than
// its column, a statement refused) stops there, naming the row; the rows
// before it stay stored.
Resultado<void> guardar_rnet(Conexion& c, const Hoja& h, DatosRnet datos);
