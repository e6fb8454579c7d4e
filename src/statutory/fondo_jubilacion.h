#pragma once
// The pension-fund file: the active workers (condition "Activo"; those on
// vacation are not listed) of a worker type or all, with their salary and
// the worker's and the employer's contribution at one percentage, on a
// sheet of six columns; and the file "ddmmyyyy.txt" of one line per worker,
// seven fields separated by "|". One statement reads the workers.
#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "statutory/filtro_trabajadores.h"

class Conexion;
class Hoja;
struct DatosEmpresa;

struct OpcionesFdj {
    QDate fecha;         // invalid: none chosen
    QString porcentaje;  // as typed
    int id_tipo = 0;     // 0: "(Todos)"
    enum class Orden { Cedula, Apellido, Nombre } orden = Orden::Cedula;
};

struct FilaFdj {
    QString cedula;  // the digits, as the files' rule reads them (workers/cedula_archivos.h)
    QString nombre;
    QString apellido;
    QDate fecha_ing;
    Decimal sueldo;
};

// The listed workers: by cédula descending (as stored text), by surname or
// by name. One whose cédula the files' rule refuses is left out and kept
// in `sin_cedula`.
Resultado<std::vector<FilaFdj>> listar_fdj(Conexion& c, const OpcionesFdj& o, SinCedula& sin_cedula);

// "Fondo de Jubilación y Pensión de Fecha " and the date "DD/MM/YYYY"
// (nothing after it without a date).
QString titulo_fdj(const QDate& fecha);
// The sheet cut back to the company heading with the title and an empty
// row 6 (6 rows: nothing shown yet).
void preparar_hoja_fdj(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo, const QColor& fondo);
// The listing: the heading, the title row 6, a row per worker (salary and
// the two contributions, percentage × salary / 100, unrounded) and the
// totals row with SUM formulas from row 6. A percentage that is no number
// is refused with "El porcentaje debe ser númerico" after the title row; a
// failure adds no totals row. It answers the workers left out for want of
// a cédula.
Resultado<QStringList> construir_fdj(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const OpcionesFdj& o,
                                     const QColor& fondo);

// The checks of "Generar", in their order: the first message that applies
// (the code without blanks empty, no date, nothing shown, a percentage that
// is no number), or nothing.
std::optional<QString> falta_fdj(const QString& codigo, const QDate& fecha, const Hoja& h, const QString& porcentaje);
// The file's line of a worker row: cédula (without the blanks around it),
// the date "DD/MM/YYYY", the name, the organisation code as typed and the
// three amounts as the sheet shows them.
QString linea_fdj(const Hoja& h, int fila, const QDate& fecha, const QString& codigo);
// "ddmmyyyy.txt".
QString archivo_fdj(const QDate& fecha);
