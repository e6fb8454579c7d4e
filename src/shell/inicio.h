#pragma once
// The start window's core: the start-up word, the company lists it selects
// and the values the window keeps in the settings store.
//
// The start-up word is the whole argument text of the command line,
// compared exactly:
//   empty, "MySql"  the ODBC data sources whose names begin "PWS";
//   "PWSA"          the "PWS..." company folders of the data folder (the
//                   desktop kind);
//   "PWSM"          the databases of the server of login.txt (the server
//                   kind);
//   any other       no list and no log-on.
#include <QHash>
#include <QString>
#include <QStringList>

#include "bd/resultado.h"
#include "common/archivo_login.h"

enum class PalabraInicio { Vacia, MySql, Escritorio, Servidor, Otra };

PalabraInicio leer_palabra(const QString& texto);
// The word of this run (set once by the program from its arguments).
void fijar_palabra_inicio(const QString& texto);
PalabraInicio palabra_inicio();

// First row of every list: no company.
QString ninguna_empresa();  // "(Ninguno)"

struct [[nodiscard]] ListaEmpresas {
    // Why the list stopped short (the warning the start window shows); the
    // rows found before stay.
    Resultado<void> estado;
    // Rows as shown, "(Ninguno)" first; no rows at all for another word.
    QStringList filas;
    // Name to open for a row shown otherwise (server databases are shown in
    // capitals); a row not here opens by its own text.
    QHash<QString, QString> nombres;
    // The fields of login.txt and its full path (server list only).
    DatosLogin datos_login;
    QString ruta_login;

    QString nombre_real(const QString& fila) const { return nombres.value(fila, fila); }
};

// The data sources whose names begin "PWS" (letter case counts), in the
// driver manager's order.
ListaEmpresas lista_origenes();
// The sub-folders of `carpeta` whose names begin "PWS" (letter case
// counts), by name.
ListaEmpresas lista_carpetas(const QString& carpeta);
// The databases of the server of the login file: with a five-field line
// those whose names in capitals contain the fifth field in capitals, else
// those whose names in capitals begin "PWS"; shown in capitals. A missing
// file, too few fields (the reader's own text) or a failing server (its
// description followed by one blank) fail the list in its `estado`; the
// rows added so far stay.
ListaEmpresas lista_bases_servidor(const QString& ruta_login);
// The list of the word: data sources, company folders of `carpeta`, server
// databases of the login file of the data folder, or nothing.
ListaEmpresas lista_empresas(PalabraInicio palabra, const QString& carpeta);

// The row of the list that shows the company `nombre` just created (without
// the prefix): its folder or data source "PWS " + name, or its server
// database "PWS" + name in capitals; -1 when the list does not show it (a
// server company while the list is of folders, say).
int fila_empresa_nueva(const ListaEmpresas& lista, const QString& nombre);

// What the company box shows for the saved company: "(Ninguno)" when the
// saved text reads as a number, the text otherwise.
QString empresa_a_mostrar(const QString& guardada);

// The settings store of the log-on (application "SistFPW", section
// "RegDsn"): the last company ("Dsn", default "(Ninguno)"). The last login
// ("Usr") is read and written by login_guardado/guardar_login.
QString empresa_guardada();
void guardar_empresa(const QString& empresa);
