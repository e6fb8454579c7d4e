#pragma once
// The creation scripts of a new company database, run on the creation
// connection one statement at a time.
#include <QString>

class Conexion;

struct ResultadoScript {
    bool ok = true;
    int sentencia_fallida = 0;  // statement that stopped the script
    QString error;              // the database's description of that failure
    int ejecutadas = 0;
};

// Lays the base schema: the tables in their fixed order. The first failing
// statement stops the script and is reported; the tables made before it stay.
ResultadoScript crear_tablas(Conexion& c);
