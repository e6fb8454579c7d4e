#pragma once
// The company schema held as data (the *.tablas files under base/) and its
// two renderings: the MariaDB statement and the SQLite one.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/dialecto.h"
#include "bd/resultado.h"

struct Columna {
    QString nombre;
    QString tipo;  // as declared: "int(10)", "varchar(15)", "double(15,5)", ...
    bool sin_signo = false;
    bool no_nulo = false;
    std::optional<QString> defecto;  // SQL literal ("0", "''", "'PENDIENTE'")
    bool auto_incremento = false;
    QString comentario;
};

enum class TipoLlave { Primaria, Indice, Unica };

struct Llave {
    TipoLlave tipo = TipoLlave::Indice;
    QString nombre;  // empty: unnamed (the server names it after its first column)
    QStringList columnas;
};

struct LlaveForanea {
    QString nombre;
    QStringList columnas;
    QString tabla_referida;
    QStringList columnas_referidas;
    QString al_borrar;      // "CASCADE", "SET NULL", ... or empty
    QString al_actualizar;  // idem
};

struct Tabla {
    int sentencia = 0;
    QString nombre;
    std::vector<Columna> columnas;
    std::vector<Llave> llaves;
    // Foreign keys declared in the CREATE TABLE statement itself.
    std::vector<LlaveForanea> foraneas;
    // Foreign keys the server adds afterwards with ALTER TABLE (the base
    // key script); SQLite cannot add a constraint to an existing table, so
    // the desktop rendering declares them inside CREATE TABLE.
    std::vector<LlaveForanea> foraneas_posteriores;
    bool sin_si_no_existe = false;  // CREATE TABLE without IF NOT EXISTS
    int auto_incremento_inicial = 0;
    bool sin_juego_caracteres = false;
    int repite = 0;  // statement that this one repeats word for word, 0 if none

    const Columna* columna(const QString& nombre) const;
};

// Reads table descriptions; refused with every line it cannot read
// ("file:line: text", one a line).
Resultado<std::vector<Tabla>> leer_tablas(const QString& texto, const QString& origen);
// Reads one line of a table block (column, key, foreign key or option) into
// the table; false when the line is none of those.
bool leer_linea_tabla(Tabla& t, const QString& linea);
// Reads the "on delete X" / "on update Y" clauses of a foreign key (any
// letter case) into it.
void leer_acciones(const QString& texto, LlaveForanea& f);
// Reads one column definition in MySQL syntax ("rif varchar(15) not null
// default ''"); nullopt when it cannot.
std::optional<Columna> leer_columna(const QString& definicion);

// The base schema: every statement of the creation script, in order.
const std::vector<Tabla>& tablas_base();
const Tabla* tabla_base(const QString& nombre);
// True when the columns are the table's primary key or one of its unique
// keys (in any order).
bool llave_unica(const Tabla& t, const QStringList& columnas);
// The same column names, in any order and letter case.
bool mismas_columnas(const QStringList& a, const QStringList& b);

// MariaDB: one CREATE TABLE statement.
QString sql_servidor(const Tabla& t);
// SQLite: CREATE TABLE, then CREATE INDEX statements and the first
// AUTOINCREMENT value when one is set. The foreign keys declared are those
// of `foraneas` and `foraneas_posteriores`, less the ones `omitir` names.
QStringList sql_escritorio(const Tabla& t, const QStringList& omitir = {});
QStringList sql_crear(const Tabla& t, TipoBase tipo);

// MariaDB column definition ("`rif` varchar(15) NOT NULL DEFAULT ''").
QString columna_servidor(const Columna& c);
// SQLite column definition with the type's affinity, NOCASE text and the
// server's implicit default for NOT NULL columns without one.
QString columna_escritorio(const Columna& c);
// The value the server gives a NOT NULL column left out of an insert.
QString defecto_implicito(const QString& tipo);
