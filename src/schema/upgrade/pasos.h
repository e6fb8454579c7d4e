#pragma once
// Upgrade steps held as data (the *.pasos files of this folder, format in
// FORMATO.md) and their reader.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "schema/esquema.h"

enum class TipoPaso {
    Sentencia,   // one statement as written (server dialect)
    Agregar,     // ALTER TABLE ... ADD of one or more columns
    Crear,       // CREATE TABLE
    Indice,      // ALTER TABLE ... ADD INDEX
    Disparador,  // guarded step: trigger steps, then follow-ups
    Consulta,    // the inner steps run when the query gives no row or fails
    Bucle,       // the inner steps run for every row of the query
    Llamada,     // a step done by the program's code
};

struct Paso {
    TipoPaso tipo = TipoPaso::Sentencia;
    QString origen;  // "file:line", for reports
    QString sql;     // Sentencia: the statement; Consulta, Bucle: the query
    // Desktop form of a Sentencia: empty = the same text; "-" = none.
    QString sql_escritorio;
    QString tabla;                  // Agregar, Indice
    std::vector<Columna> columnas;  // Agregar
    Tabla nueva;                    // Crear
    Llave indice;                   // Indice
    std::vector<Paso> disparo;      // Disparador: the trigger steps
    std::vector<Paso> cuerpo;       // Disparador: follow-ups; Consulta, Bucle: inner steps
    QString llamada;                // Llamada: its name
    QStringList argumentos;
};

// Reads a step file; refused with every line it cannot read
// ("origen:line: text", one a line).
Resultado<std::vector<Paso>> leer_pasos(const QString& texto, const QString& origen);
// A step file compiled into the program (":/schema/upgrade/<nombre>.pasos").
const std::vector<Paso>& pasos_de(const QString& nombre);
