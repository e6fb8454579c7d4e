#pragma once
// The company's works (obras: obr_id, obr_des, obr_obs, obr_fi, obr_ff,
// obr_cc, obr_mon): projects or sites a worker, a payroll line or an income
// movement is tied to; a work without an end date is open. What has been
// collected on a work is the total of the lines of the income movements
// tied to it.
//
// Saves and deletes follow the rights of the current menu item
// (permiso_accion: modificar for saves, eliminar for deletes).
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;
class ControlLista;

struct Obra {
    qint64 id = 0;  // 0: a new work, numbered by the database
    QString descripcion;
    QString ubicacion;
    QDate inicio;
    QDate fin;       // invalid: open
    int centro = 0;  // cost centre (cc_id); 0: none (NULL)
    Decimal monto;
    QString nombre_centro;  // read only: the centre's description
};

// Every work, or those of the cost centre when `centro` > 0, by id.
Resultado<std::vector<Obra>> listar_obras(Conexion& c, int centro = 0);

// The cost centres for the work's combo: "(Seleccione)" (id 0) first and
// selected, then each centre by description, or only the one of `centro`
// when it is > 0; entries carry their cc_id.
void cargar_centros_obra(Conexion& c, ControlLista& control, int centro = 0);

// The total of the lines (ren_cxc.monto) of the income movements tied to
// the work (enc_cxc.id_obr); 0 when there are none, and 0 when it cannot
// be read (written to the program's log): the window shows it only.
Decimal total_abonado_obra(Conexion& c, qint64 id);

// Saves the work being edited (nullopt: none, "No hay información que
// procesar"): the work of its id is updated, or, when no work has it, one
// is inserted with that id (0: numbered by the database). Refused without
// the right or with a blank description ("Debe especificar una descripción
// de la obra"). The rights are the context's user's on the menu item
// `menu`. Answers the work's id.
Resultado<qint64> guardar_obra(Conexion& c, const Contexto& contexto, const QString& menu,
                               const std::optional<Obra>& obra);

// The checks of a delete in their order: the right, then a work picked
// (id > 0; none: "No hay información que procesar"). The window asks
// "¿Confirma eliminar la información seleccionada?" after them and before
// the delete.
Resultado<void> verificar_eliminacion_obra(Conexion& c, const Contexto& contexto, const QString& menu, qint64 id);

// Deletes the work (refused as verificar_eliminacion_obra refuses).
// Workers, payroll lines and movements keep their reference.
Resultado<void> eliminar_obra(Conexion& c, const Contexto& contexto, const QString& menu, qint64 id);
