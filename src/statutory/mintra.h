#pragma once
// The labour-ministry roster file: the workers who entered or left the
// company within a date range (both ends included, any condition, type or
// branch; a worker whose position does not exist is not listed), one sheet
// row of 13 columns each, and the file: the 13 titles of row 6 as its first
// line, then one line per worker, fields joined by ";", the salary in
// cents. One statement reads every listed worker with his position.
#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "statutory/filtro_trabajadores.h"

class Conexion;
class Hoja;
struct DatosEmpresa;

struct FilaMintra {
    int id_trabajador = 0;
    QString nombre;
    QString apellido;
    QString venezolano;  // "V" or "E" and
    QString cedula;      // the digits, as the files' rule reads them (workers/cedula_archivos.h)
    QDate fecha_nac;     // invalid: none recorded
    QString cargo;
    bool empleado = false;
    QDate fecha_ing;
    QDate fecha_egr;  // invalid: still employed
    Decimal sueldo;
    QString sexo;
};

// The listed workers, by id. One whose cédula the files' rule refuses is
// left out and kept in `sin_cedula`; a listed worker without name,
// surname, position description, date of entry or salary stops the
// listing, every such worker named ("El trabajador N no tiene …", one a
// line).
Resultado<std::vector<FilaMintra>> listar_mintra(Conexion& c, const QDate& desde, const QDate& hasta,
                                                 SinCedula& sin_cedula);

constexpr int columnas_mintra = 13;

// "Reporte Mintra período DD/MM/YYYY Al DD/MM/YYYY".
QString titulo_mintra(const QDate& desde, const QDate& hasta);
// The sheet cut back to its heading rows: the company heading with the
// title and the 13 titles in row 6.
void preparar_hoja_mintra(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo,
                          const QColor& fondo);
// The listing on the sheet: the heading, a row per worker, the totals row
// "Total trabajadores (n)", every cell locked; it answers the workers left
// out for want of a cédula. A failure leaves the heading rows.
Resultado<QStringList> construir_mintra(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QDate& desde,
                                        const QDate& hasta, const QColor& fondo);

// The line of a sheet row: its 13 cells as shown joined by ";", the salary
// through the cents rule (the title row gives the titles).
QString linea_mintra(const Hoja& h, int fila);
// "NominaMintra" + desde "ddmmyy" + "al" + hasta "ddmmyy" + ".txt".
QString archivo_mintra(const QDate& desde, const QDate& hasta);
