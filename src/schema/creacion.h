#pragma once
// The creation scripts of a new company database, run on the creation
// connection one statement at a time.
#include <QString>

#include "bd/resultado.h"

class Conexion;

struct [[nodiscard]] ResultadoScript {
    // Every statement ran, or the database's failure of the one that
    // stopped the script.
    Resultado<void> estado;
    int sentencia_fallida = 0;  // statement that stopped the script
    int ejecutadas = 0;
};

// Lays the base schema: the tables in their fixed order. The first failing
// statement stops the script and is reported; the tables made before it stay.
ResultadoScript crear_tablas(Conexion& c);
