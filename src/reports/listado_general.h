#pragma once
// The general listing ("Listado de ..."): the workers hired in a period,
// the salary changes recorded in it (the base salary or one bonus), or the
// workers who left in it; plain, with "Total General n", or in groups by
// worker type, position, department or sex, each with its own heading
// and "Total <group> n". Column 1 is 45 wide; a salary column the listing
// never fills (hires: 5 and 6, leavers: 6) is hidden from where it
// becomes empty for the rest of the listing. Every row joins the worker's
// type: a worker of no known type is not listed.
//
// Groups: hires and leavers by their description, salary changes by worker
// type's description, by position, department and sex in order of id (of
// sex text); workers without sex belong to no group. A grouped listing reads
// its rows in one statement.
#include <QColor>
#include <QDate>
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

enum ListadoGeneral {
    listado_ninguno = 0,  // "(Seleccione)"
    listado_ingresos = 1,
    listado_variaciones = 2,
    listado_egresos = 3,
};

enum AgrupacionGeneral {
    general_sin_grupo = 0,
    general_tipo = 1,
    general_cargo = 2,
    general_dpto = 3,
    general_sexo = 4,
};

enum OrdenGeneral {
    general_apellido = 0,
    general_nombre = 1,
    general_cedula = 2,
    general_ingreso = 3,
    general_egreso = 4,
};

struct FiltroGeneral {
    int listado = listado_ninguno;
    QString opcion;  // the listing's entry, for the title
    QDate desde;     // both whole days
    QDate hasta;
    int agrupar = general_sin_grupo;
    int orden = general_apellido;
    // Salary changes only: one worker (0: all), and the bonus whose
    // changes are listed (its id as ths_var holds it; empty: the base salary).
    int id_trabajador = 0;
    QString bono;
};

struct BonoListado {
    QString id;  // id_adicional, as trab_hist_sdo.ths_var holds it
    QString descripcion;
};

// The bonuses of the window's list: the distinct (id, description) of the
// workers' additional data of kind 1, by id.
Resultado<std::vector<BonoListado>> bonos_listado_general(Conexion& c);

// The listing from row 1 ("Listado de " + the entry; rows 1-5 frozen, and
// the headings too when not grouped). Without a listing it stops with "Debe
// seleccionar una de las opciones" after the heading. A failure stops the
// build; the rows written stay.
Resultado<void> listado_general(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroGeneral& f,
                                const QColor& fondo);
