#pragma once
// "Cumpleañeros del Mes": the workers whose birthday (or, with
// `ingreso`, hire date) falls in a month, in groups by worker type,
// department or position, with the years they complete in a chosen year and
// the time left until the day comes this year ("** CUMPLIDOS **" once it
// has). Liquidated and retired workers, and those without a condition, are
// never listed. Two statements: the groups, and every row of them.
//
//     FiltroCumpleanos f;
//     f.mes = 3; f.nombre_mes = "Marzo"; f.anio = "2025"; f.hoy = QDate::currentDate();
//     cumpleaneros_del_mes(c, contexto, h, f, fondo);
#include <QColor>
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

enum class GrupoCumpleanos { TipoTrabajador = 0, Departamento = 1, Cargo = 2 };

// The entries of "Ordenar por:", in the order of the list.
enum class OrdenCumpleanos { Apellido = 0, Nombre, Cedula, FechaIngreso, MesIngreso, FechaNacimiento };

struct FiltroCumpleanos {
    int mes = 0;           // 1 to 12; 0 "(Todos)"
    QString nombre_mes;    // as the list shows it
    QString anio;          // as typed: the year of "Años"
    bool ingreso = false;  // "Fecha Ingreso": hire dates instead of birth dates
    bool foto = false;     // "Incluir Foto": a seventh column with the photo
    int id_nomina = 0;     // worker type; 0 all
    int id_dpto = 0;       // department; 0 all
    QString nombre_dpto;   // its description, for the title
    GrupoCumpleanos grupo = GrupoCumpleanos::TipoTrabajador;
    int orden = 0;  // OrdenCumpleanos
    QDate hoy;      // the day "Tiempo Restante" counts from
};

// Whole months and days from `desde` to `hasta`: "01 Mes(es) 15 Día(s)".
QString dias_meses(const QDate& desde, const QDate& hasta);
// The same month and day in `anio`; a 29 February falls on 1 March in a
// year without it.
QDate fecha_en_anio(const QDate& fecha, int anio);
// "LISTADO DE CUMPLEAÑEROS DEL MES " or "... POR AÑOS DE SERVICIO ", month,
// " / ", year, and " DPTO " + department when one is chosen.
QString titulo_cumpleanos(const FiltroCumpleanos& f);
// The columns of the empty window (no heading before the first "Ver").
void preparar_cumpleanos(Hoja& h);
// The listing: heading, then per group its title, headings, rows and count;
// every cell locked. A failure ends it keeping the rows written.
Resultado<void> cumpleaneros_del_mes(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroCumpleanos& f,
                                     const QColor& fondo);
