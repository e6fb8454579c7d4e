#pragma once
// The search dialog's rules (the window FrmBusAsi is in common/ui/busqueda_ventana.h).
//
// A window that needs a code from a lookup table opens the dialog with the
// kind and the starting text and takes the choice it answers (the dialog
// also copies them to the session for the windows that read them there).
// contar_busqueda lets a window take the code of a typed text at once when
// exactly one row matches.
//
// The kinds are registered by the rooms that own their tables (each room's
// registrar_consultas_<room>(), called by the program at start): 0 ledger
// accounts that take movements, 4 petty-cash reports, 5 beneficiaries
// (treasury); 1 articles, 2 clients, 3 suppliers (code codprov), 6 financing
// plans, 7 contract parcels, 8 contracts, 9 suppliers (code codigo)
// (masters); 10 workers (workers); 11 ledger accounts linked to a cost centre
// (accounting); 12 payroll concepts (definitions). Kind 14, the suite's users
// (code and name; the row's type is the letter of the user's key), is this
// room's own. The typed text goes in bound, inside '%' ... '%', so a quote in
// it is searched for like any other character.
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Dialecto;

struct FilaBusqueda {
    QString codigo;  // trimmed; the key of the row in the list
    QString descripcion;
    QString tipo;  // the row's type ("xx" for kinds without one)
};

// What a kind builds for the typed text: its statement and values, false
// when it builds none for that text (the list is then empty).
using SentenciaTipoBusqueda = std::function<bool(const Dialecto& d, const QString& texto, bool todos_trabajadores,
                                                 QString* sql, QVariantList* valores)>;

// Registers (or replaces) a kind; the room that owns the kind's tables calls
// it from its registration. The statement gives the columns codigo,
// descripcion and tipo. `clave_con_tipo`: a row is told apart by its type and
// code (the users' letters: V-123 and J-123 are two), else by its code. An
// empty statement takes the kind out.
void registrar_tipo_busqueda(int tipo, SentenciaTipoBusqueda sentencia, bool clave_con_tipo = false);

// The statement of the kind for the typed text, with its values; false when
// the kind builds none (a kind not registered, or a text the kind takes no
// statement for). `todos_trabajadores` is the dialog's "Todos los
// Trabajadores" (the workers' kind lists the liquidated too).
bool sentencia_busqueda(const Dialecto& d, int tipo, const QString& texto, bool todos_trabajadores, QString* sql,
                        QVariantList* valores);

// Every matching row, in the order returned, a row whose key is already
// listed skipped. Fails with the statement's failure. A kind that no room
// registered lists nothing, on purpose: the windows of a room below a kind's
// owner open it in programs (tests) that do not carry that room; it is
// written to the log.
Resultado<std::vector<FilaBusqueda>> filas_busqueda(Conexion& c, int tipo, const QString& texto,
                                                    bool todos_trabajadores);

// The text an item shows: the description, or with "Ver Código" the code
// (a numeric one padded to eight digits, "00000042"), two blanks, "-", two
// blanks and the description.
QString texto_fila_busqueda(const FilaBusqueda& fila, bool ver_codigo);

// The choice a row makes: its code, trimmed, and its type.
struct EleccionBusqueda {
    QString codigo;
    QString tipo;
};
EleccionBusqueda elegir_fila_busqueda(const FilaBusqueda& fila);

// The code of the single row of `tabla` whose code column `campo` (or its
// description, name, ...) contains the text; empty when none or several
// match. The flags choose the condition: `por_prefijo` the columns
// <first three letters>_id (when the text is a number) / _des, `por_nombre`
// the code or `nombre`, none the code or `descripcion`. A table whose
// columns differ has its own condition, registered by its room
// (registrar_condicion_conteo). Fails when a statement fails or a table or
// column name is not a plain name.
Resultado<QString> contar_busqueda(Conexion& c, const QString& tabla, const QString& campo, const QString& texto,
                                   bool por_nombre, bool por_prefijo, bool exacto);

// A table's own condition for contar_busqueda: it gets the plain form's
// condition and values for the code column, the text and the flags, and
// replaces or extends them (names in it are the table's own, values bound).
using CondicionConteo = std::function<void(const QString& campo, const QString& texto, bool por_nombre,
                                           bool por_prefijo, bool exacto, QString* condicion, QVariantList* valores)>;
// An empty condition takes the table's own out.
void registrar_condicion_conteo(const QString& tabla, CondicionConteo condicion);

// Whether the text reads as a finite number (kind 4 and the prefix form).
bool es_numero_busqueda(const QString& texto);

// The typed text as the LIKE pattern the search binds: '%' + text + '%'
// (the text's own "%" and "_" match as wildcards).
QString patron_busqueda(const QString& texto);

// "Todos los Trabajadores", remembered per user in the settings store
// (application "SistNPW", section "RegPNO", key "vt"; unticked when none).
bool todos_los_trabajadores();
void guardar_todos_los_trabajadores(bool si);
