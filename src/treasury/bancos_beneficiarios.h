#pragma once
// The two short lists of the suite that treasury keeps: the banks and cash
// boxes (bancos: id_banco, descripcion) that bank accounts and workers'
// accounts name, and the payees (beneficiarios: benef_id, benef_descrip)
// that movements name. Both are kept alike: a new row takes the id the
// database gives it, a row is renamed or deleted by its id, and both import
// "code;description" lines on the shared import frame.
//
// The rights are those of the context's user on the menu code the caller gives: a read-only user
// changes nothing, `modificar` saves, `eliminar` deletes. Changes write
// their audit rows (module "Maestros").
#include <QString>
#include <vector>

#include "bd/resultado.h"
#include "common/importacion.h"

class Conexion;
struct Contexto;

enum class ListaTesoreria {
    Bancos,         // bancos, "Bancos/Cajas"
    Beneficiarios,  // beneficiarios, "Beneficiarios"
};

// The caption of the list's window and audit rows.
QString titulo_lista_tesoreria(ListaTesoreria lista);

struct FilaListaTesoreria {
    qint64 id = 0;
    QString descripcion;
};

// Every row, in the order the database gives them.
Resultado<std::vector<FilaListaTesoreria>> listar_lista_tesoreria(Conexion& c, ListaTesoreria lista);

// Saves a row: id 0 inserts the description and the database gives the id
// (handed back), audit "Registró <caption> <description>"; another id
// renames that row, "Modificó <caption> <description>" (a row no longer
// there is refused). An empty description is refused ("Los campos azules
// son obligatorios").
Resultado<qint64> guardar_lista_tesoreria(Conexion& c, const Contexto& contexto, ListaTesoreria lista, qint64 id,
                                          const QString& descripcion, const QString& codigo_menu);

// The right to delete on the menu code (refused without it).
Resultado<void> verificar_eliminacion_lista_tesoreria(Conexion& c, const Contexto& contexto,
                                                      const QString& codigo_menu);
// The question the window asks after that right and before a delete
// ("¿Desea eliminar el Banco?", "¿Desea eliminar el Beneficiario?"); id 0
// ("(Nuevo)") asks nothing.
QString pregunta_eliminar_lista_tesoreria(ListaTesoreria lista);

// Deletes a row (refused without the right), audit "Eliminó <caption>
// <description>". Id 0 ("(Nuevo)") does nothing.
Resultado<void> eliminar_lista_tesoreria(Conexion& c, const Contexto& contexto, ListaTesoreria lista, qint64 id,
                                         const QString& descripcion, const QString& codigo_menu);

// The import: a line's code is the row's id; an id already there takes the
// line's description, a new one is inserted with it. The payees' import
// may delete every payee first ("¿Desea eliminar los Beneficiarios?"); the
// banks' never deletes. "Proceso Realizado Con Éxito!!" once stored.
Importacion importacion_lista_tesoreria(ListaTesoreria lista);
