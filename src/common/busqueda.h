#pragma once
// The search dialog's rules (the window FrmBusAsi is in common/ui/busqueda_ventana.h).
//
// A window that needs a code from a lookup table opens the dialog with the
// kind and the starting text and takes the choice it answers (the dialog
// also copies them to the session for the windows that read them there).
// contar_busqueda lets a window take the code of a typed text at once when
// exactly one row matches.
//
// Kinds: 0 ledger accounts that take movements, 1 articles, 2 clients,
// 3 suppliers (code codprov), 4 petty-cash reports by number, 5
// beneficiaries, 6 financing plans, 7 contract parcels, 8 contracts, 9
// suppliers (code codigo), 10 workers, 11 ledger accounts linked to a cost
// centre, 12 payroll concepts, 14 the suite's users (code and name; the
// row's type is the letter of the user's key). The typed text goes in bound, inside
// '%' ... '%', so a quote in it is searched for like any other character.
#include <QString>
#include <QVariantList>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Dialecto;

struct FilaBusqueda {
    QString codigo;       // trimmed; the key of the row in the list
    QString descripcion;
    QString tipo;         // the row's type ("xx" for kinds without one)
};

// The statement of the kind for the typed text, with its values; false when
// the kind builds none (a kind outside 0 to 12 and 14, kinds 7, 8 and 9 with a
// blank text, kind 4 with a text that is not a number). Kind 10 leaves out
// the workers whose cond_laboral is "Liquidado" unless `todos_trabajadores`.
bool sentencia_busqueda(const Dialecto& d, int tipo, const QString& texto, bool todos_trabajadores, QString* sql,
                        QVariantList* valores);

// Every matching row, in the order returned, a row whose code is already
// listed skipped (for kind 14, whose letter and code are). A statement that fails gives an empty list, silently.
std::vector<FilaBusqueda> filas_busqueda(Conexion& c, int tipo, const QString& texto, bool todos_trabajadores);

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
// <first three letters>_id / _des, `por_nombre` the code or the name
// (articles: code, description, characteristic or bar code; `exacto`: equal
// rather than containing), none the code or the description (plan_cuentas)
// or the code, company name or client code (other tables). Inactive clients
// (and articles) are left out. Fails when a statement fails or a table or
// column name is not a plain name.
Resultado<QString> contar_busqueda(Conexion& c, const QString& tabla, const QString& campo, const QString& texto,
                                   bool por_nombre, bool por_prefijo, bool exacto);

// The typed text as the LIKE pattern the search binds: '%' + text + '%'
// (the text's own "%" and "_" match as wildcards).
QString patron_busqueda(const QString& texto);

// "Todos los Trabajadores", remembered per user in the settings store
// (application "SistNPW", section "RegPNO", key "vt"; unticked when none).
bool todos_los_trabajadores();
void guardar_todos_los_trabajadores(bool si);
