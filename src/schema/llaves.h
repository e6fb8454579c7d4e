#pragma once
// The foreign keys of the base schema (base/llaves.foraneas): on the server
// they are added by ALTER statements after the tables; SQLite cannot add a
// constraint to an existing table, so the desktop rendering declares them
// inside CREATE TABLE (see tablas_base()).
#include <QString>
#include <QStringList>
#include <vector>

#include "schema/esquema.h"

class Conexion;

struct SentenciaLlaves {
    int numero = 0;
    QString tabla;
    std::vector<LlaveForanea> llaves;  // the clauses of the one ALTER statement
};

// The key statements in their order.
const std::vector<SentenciaLlaves>& sentencias_llaves();
// "ALTER TABLE t ADD CONSTRAINT ... , ADD CONSTRAINT ..." for the server.
QString sql_llaves_servidor(const SentenciaLlaves& s);
// The statements whose constraints the server actually creates: a statement
// that reuses a constraint name already given fails as a whole.
std::vector<const SentenciaLlaves*> sentencias_llaves_efectivas();

struct ResultadoLlaves {
    int fallidas = 0;      // statements the database refused (passed over)
    int inesperadas = 0;   // of them, statements the server should have taken
    QStringList detalles;  // "statement N: error" of each unexpected failure
};
// Adds the keys on the server, passing over the statements that fail (those
// that reuse a constraint name fail by design). On the desktop kind the keys
// came with the tables: nothing to run.
ResultadoLlaves crear_llaves(Conexion& c);

// Reads the key file's text (tests and the loader); refused with the lines
// it cannot read ("n: line", one a line).
Resultado<std::vector<SentenciaLlaves>> leer_llaves(const QString& texto);
