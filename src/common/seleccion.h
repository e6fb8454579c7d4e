#pragma once
// The selection dialog's rules (the window FrmvMaq is in common/ui/seleccion_ventana.h):
// a one-line picker whose list each mode fills in its own way.
//
// The caller opens the dialog with a PeticionSeleccion (the mode, the value
// to preselect and the mode's other inputs) and takes the value chosen: an
// invalid QVariant (null) when the first entry ("(Seleccione)",
// "(Ninguno)") was chosen, the row's id as text, an index for the fixed
// lists of modes 7, 8 and 13, the empty text when the list was empty.
//
// Modes: -1 machinery, 0 cost centres, 2 stock of an article, 3 additional
// ledger accounts, 4 the caller's statement, 5 bank accounts, 6 units, 7
// price lists, 8 payment forms, 9 open works, 10 drivers, 11 sellers, 12
// company databases, 13 cost types, 14 locations of a warehouse, 15
// warehouses; any other leaves the list empty.
#include <QDate>
#include <QString>
#include <QVariant>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class ControlLista;

// What the dialog lists and preselects.
struct PeticionSeleccion {
    int modo = 0;        // the mode (valor_verdadero also means -1)
    QVariant valor;      // the value to preselect; invalid: none
    QString sentencia;   // mode 4: the list's statement
    QString cuenta;      // mode 5: the bank account preselected
    QString articulo;    // mode 2: the article whose stock is shown
    QDate fecha;         // mode 2: the date of that stock
    int id_almacen = 0;  // mode 14: the warehouse whose locations are listed
    int campus = 0;      // mode 2: the user's branch (0: every branch)
};

// What the window shows in a mode: its caption, and the caption and state
// of the catalogue button.
struct AspectoSeleccion {
    QString titulo = QStringLiteral("Maquinarias");
    QString boton = QStringLiteral("Maquinarias");
    bool boton_habilitado = true;
    bool lista_habilitada = true;
};

// Fills the list for the request's mode and preselects its value. Entries
// of rows carry the row's id as their data. A failing statement goes to the
// list (ControlLista::fallo), which keeps what was added.
AspectoSeleccion cargar_seleccion(Conexion& c, ControlLista& lista, const PeticionSeleccion& peticion);

// "Aceptar": the value chosen from the selected entry in that mode.
QVariant aceptar_seleccion(const ControlLista& lista, int modo);

// Mode 12: "(Ninguno)" and the company databases. On the server kind, those
// of the server named in login.txt of the data folder (fields: server, as
// host or host:port, user, password, folder, and an optional database name;
// the last line counts): the one whose name equals the fifth field when the
// line has five fields, else those whose names begin with "PWS"; shown in
// upper case, the entry's data the name as the server has it. On the
// desktop kind, the company folders ("PWS ...") of the data folder. A
// missing login.txt fails with "No se ha encontrado el archivo " and its
// path; another failure with its description; each goes to the list, and
// the entries added so far stay. The kind is that of `c`.
void listar_bases_empresa(Conexion& c, ControlLista& lista);

// Mode 13: the fixed cost types, the first selected.
void llenar_tipos_costo(ControlLista& lista);

// Stock of an article at a date: the confirmed inventory movements up to
// that date (each line's quantity times its movement's kind, 1 in and -1
// out, lines joined to their header by id, warehouse and kind), filtered by
// warehouse, location, order and movement when above 0 (with a movement,
// the entries numbered before it and every other exit), by lot when not
// empty and by the user's branch `campus` when above 0. A lot "NULL" in any
// letter case counts as none and is emptied in the caller's variable.
// `cantidad` is a plain column of the movement lines, as "dmi.mid_cantidad";
// anything else is refused. Added exactly; 0 when there is none. Fails when
// the statement fails.
Resultado<Decimal> existencia_articulo(Conexion& c, const QString& articulo, const QDate& fecha, int almacen,
                                       int ubicacion, QString& lote, int orden, int movimiento, const QString& cantidad,
                                       int campus);
