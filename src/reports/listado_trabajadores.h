#pragma once
// The worker listing ("LISTADO DE TRABAJADORES"): the workers of the
// filters in groups by worker type, position, department or sex, each
// group a title row (columns 1-11), the twelve headings, one row per worker
// and "Total Trabajadores:" with the count; the company logo in column 9
// over rows 1-4.
//
// "Activo" takes the workers on vacation in, for the groups as for the
// rows. Workers without sex make one group with an empty title. Groups
// come by id (by sex text), workers in the chosen order. Two statements
// whatever the number of groups.
#include <QColor>
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

enum AgrupacionTrabajadores {
    agrupar_tipo = 0,  // "Tipo Trabajador"
    agrupar_cargo = 1,
    agrupar_dpto = 2,
    agrupar_sexo = 3,
};

enum OrdenListado {
    ordenar_apellido = 0,  // the name reads surname first
    ordenar_nombre = 1,    // first name first
    ordenar_codigo = 2,
};

struct FiltroListadoTrabajadores {
    QString condicion;  // "Activo", "Retirado", "Vacaciones", "Liquidado"; empty: every one
    int agrupar = agrupar_tipo;
    int orden = ordenar_apellido;
    int id_tipo = 0;
    int id_sucursal = 0;
    QString sucursal;  // the descriptions, for the title
    int id_municipio = 0;
    QString municipio;
    int id_parroquia = 0;
    QString parroquia;
    bool direccion = false;  // "Incluir Dirección": column 12 shown
    QDate hoy;               // ages at this day
};

// The sheet as the window opens: the heading "LISTADO DE TRABAJADORES",
// six rows and nine columns.
void preparar_listado_trabajadores(Conexion& c, const Contexto& contexto, Hoja& h, const QColor& fondo);

// The listing from row 1, every cell locked. A failure stops the build;
// the rows written stay, locked.
Resultado<void> listado_trabajadores(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroListadoTrabajadores& f,
                                     const QColor& fondo);
