#pragma once
// The social-security (IVSS) papers: the salary-change file "formato.txt"
// (every worker in service with his previous and his new weekly salary)
// and the employer's monthly register of insured workers (every worker
// employed in the month, with his weekly contributions).
//
// Both read their workers with one statement and the salaries of all of
// them with one or two set statements (the salary history, the integral
// salaries), grouped in memory, whatever the number of workers.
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

// A monthly salary made weekly: with the classic method × 12 / 52, else
// / 30 × 7; exact to six places.
Decimal salario_semanal(const Decimal& mensual, bool clasico);

// ---- The salary-change file ----

struct OpcionesCambioIvss {
    QDate al;               // "Al:": the title, the rows' date, the history's reference date
    int id_nomina = 0;      // worker type; 0: "(Todos)"
    bool integral = false;  // "Sueldo Integral"
    QDate desde;            // the new integral salary's period
    QDate hasta;
    bool clasico = false;  // "Método Clásico"
};

// One listed worker, his salaries already weekly.
struct FilaCambioIvss {
    int id_trabajador = 0;
    QString nacionalidad;
    QString cedula;  // without points and commas, nine digits
    QString nombre;  // surname, a blank, name
    Decimal anterior;
    Decimal nuevo;
};

// The first and the last day of the month before that of `fecha`.
std::pair<QDate, QDate> mes_anterior_ivss(const QDate& fecha);

// The workers in service ("Activo" or "Vacaciones") of the worker type,
// ordered by id. Without "Sueldo Integral" the previous salary is the one
// the earliest change dated on or after "Al:" replaced (0 without such a
// change) and the new one the worker's sueldo; with it, the integral
// salary of the month before that of "Desde:" and that of "Desde:" to
// "Hasta:". A worker whose cédula the files' rule refuses (none, not a
// number, 100 or less, or more digits than the file's nine:
// workers/cedula_archivos.h) is left out and kept in `sin_cedula`.
Resultado<std::vector<FilaCambioIvss>> listar_cambio_ivss(Conexion& c, const OpcionesCambioIvss& o,
                                                          SinCedula& sin_cedula);

constexpr int columnas_cambio_ivss = 6;
// "Reporte Variación Sueldo Al DD/MM/YYYY"
QString titulo_cambio_ivss(const QDate& al);
// The sheet cut back to its heading rows: the titles and the company heading.
void preparar_hoja_cambio_ivss(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QDate& al, const QColor& fondo);
// The listing on the sheet: a row per worker (the weekly salaries as number
// cells, unrounded) and "Total Trabajadores (n)"; it answers the workers
// left out for want of a cédula (SinCedula). A failure leaves the heading
// rows.
Resultado<QStringList> construir_cambio_ivss(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                             const OpcionesCambioIvss& o, const QColor& fondo);
// The file's line of a worker row: six fields joined by ";", the weekly
// salaries rounded to cents half to even and written one way: two decimals
// after a comma, no thousands points ("700,00", "513,33").
QString linea_cambio_ivss(const Hoja& h, int fila);
// "formato.txt"
QString archivo_ivss();

// ---- The register of insured workers ----

struct OpcionesRegistroAsegurados {
    int mes = 0;         // 1..12; 0: "(Seleccione)"
    QString anio;        // as typed
    QString nombre_mes;  // for the title
    FiltroTrabajadores filtro;
    bool clasico = false;
};

// The month and the year as the listing takes them: refused with "Debe
// especificar un mes" or "Debe especificar un año" (a year that is no
// whole number from 1 to 9999).
Resultado<QDate> primer_dia_registro(const OpcionesRegistroAsegurados& o);

struct FilaRegistroAsegurados {
    int id_trabajador = 0;
    QString nombre;  // name, a blank, surname
    QString direccion;
    bool venezolano = false;
    QString nivss;
    QDate fecha_ing;
    Decimal mensual;
    QString cargo;
    Decimal ivss;     // weekly × 4 %
    Decimal lrpe;     // weekly × 0.5 %
    QDate fecha_egr;  // only when it falls in the month
};

// The workers hired by the month's last day who had not left before its
// first (whatever their condition), whose position exists, of the worker
// type and branch, in the chosen order. The monthly salary is the one the
// earliest change dated on or after the month's first day replaced, or the
// worker's sueldo when that is 0.
Resultado<std::vector<FilaRegistroAsegurados>> listar_registro_asegurados(Conexion& c,
                                                                          const OpcionesRegistroAsegurados& o);

constexpr int columnas_registro_asegurados = 13;
constexpr int filas_encabezado_registro = 8;
// "REGISTRO PATRONAL DE ASEGURADOS " and, for a listing, the month's name,
// a blank and the year as typed.
QString titulo_registro_asegurados(const OpcionesRegistroAsegurados* o);
// The sheet cut back to its 8 heading rows.
void preparar_hoja_registro(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const QString& titulo,
                            const QColor& fondo);
// Checks the month and year, then the listing: numbered rows in font size
// 8, locked, no totals row. A refusal or failure leaves the sheet as it was
// (a refusal) or at its heading rows (a failure).
Resultado<void> construir_registro_asegurados(Conexion& c, const DatosEmpresa& empresa, Hoja& h,
                                              const OpcionesRegistroAsegurados& o, const QColor& fondo);
