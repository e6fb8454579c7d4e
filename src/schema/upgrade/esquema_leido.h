#pragma once
// The schema of a server database as the upgrade runner sees it: read once
// per run (one query on information_schema) and kept current as the run's
// statements succeed. With it the runner passes over a step whose effect is
// already there (the table, column, named index or named foreign key
// exists; the table to drop is gone) without sending it, and counts it as
// the failure the server would give: an expected one, as in every second
// run.
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

struct EsquemaLeido {
    struct TablaLeida {
        QSet<QString> columnas;  // lower case
        QSet<QString> indices;   // lower case; the primary key is "primary"
    };
    // What is noted is there; what the server named by itself (an unnamed
    // index or foreign key made in this run) is not noted, and table and
    // constraint names are kept as written, so a name missing here (or
    // written in another case) only means that the statement must run.
    std::map<QString, TablaLeida> tablas;
    std::map<QString, QString> foraneas;  // constraint name -> table

    // The query that reads it (columns k, t, n: 'c' column, 'i' index,
    // 'f' foreign key of table t named n) and the reading of one of its rows.
    static QString consulta();
    void agregar(const QString& clase, const QString& tabla, const QString& nombre);
};

// What a statement (server dialect) does to the schema, when it is one of
// the forms the upgrade scripts use: CREATE TABLE, DROP TABLE, ALTER TABLE
// with ADD of columns, indexes, a primary key or foreign keys, CHANGE (a
// rename) and MODIFY; nullopt for any other statement.
struct CambioEsquema {
    enum class Tipo { Crear, Borrar, Alterar };
    Tipo tipo = Tipo::Alterar;
    QString tabla;
    bool condicional = false;                    // IF NOT EXISTS / IF EXISTS
    QStringList columnas;                        // added (Crear: those known of the new table)
    QStringList indices;                         // named indexes added ("primary" for the primary key)
    QStringList foraneas;                        // named foreign keys added (as written)
    QList<QPair<QString, QString>> renombradas;  // CHANGE old new
};
std::optional<CambioEsquema> leer_cambio(const QString& sql);

// Whether the effect of the statement is already in the schema, so that
// the server would refuse it as already done (the table or a column, named
// index or named foreign key it adds is there; the table it drops is gone).
// A CREATE TABLE IF NOT EXISTS of an existing table is done as well, but the
// server accepts it: `*aceptada` says so.
bool ya_hecho(const EsquemaLeido& e, const CambioEsquema& c, bool* aceptada);
// Notes the effect of a statement that succeeded.
void anotar_cambio(EsquemaLeido& e, const CambioEsquema& c);

// Splits at the commas that are outside parentheses and quotes.
QStringList partir_clausulas(const QString& texto);
