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
// The modes are registered by the rooms that own their tables (each room's
// registrar_consultas_<room>(), called by the program at start): -1
// machinery (office); 0 cost centres (accounting); 2 stock of an article, 5
// bank accounts (treasury); 3 additional ledger accounts, 10 drivers, 11
// sellers (workers); 4 the caller's statement of components, 6 units, 9 open
// works, 14 locations of a warehouse, 15 warehouses (masters). This room's own:
// 7 price lists, 8 payment forms, 12 company databases, 13 cost types. A mode
// no room registered leaves the list empty (written to the log).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "bd/resultado.h"

class Conexion;
class ControlLista;
struct Dialecto;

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

// A mode's fill: fills the list for the request and preselects its value;
// a failing statement goes to the list (ControlLista::fallo).
using LlenadoSeleccion = std::function<AspectoSeleccion(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)>;

// Registers (or replaces) a mode; the room that owns its tables calls it from
// its registration. An empty fill takes the mode out.
void registrar_modo_seleccion(int modo, LlenadoSeleccion llenar);

// The fills' shared steps.
// "(Seleccione)" and the rows of a statement of two columns, id and text
// (llenar_combo).
void llenar_lista_seleccion(Conexion& c, ControlLista& lista, const QString& sql,
                            std::initializer_list<QVariant> valores = {});
// Selects the entry of the statement's first row's id (entries after the
// first); nothing changes when there is no row or no such entry.
void preseleccionar_seleccion(Conexion& c, ControlLista& lista, const QString& sql,
                              std::initializer_list<QVariant> valores);
// Whether the value reads as a number (a number, or a text that reads as one).
bool es_valor_numerico(const QVariant& v);
// Columns joined with a blank between them, in the dialect.
QString juntar_columnas(const Dialecto& d, const QStringList& columnas);
