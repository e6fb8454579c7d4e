#pragma once
// A text dump of a database's schema: tables, their columns in order with
// type, nullability and default, and their keys. Tests compare it with a
// checked-in copy and between runs of the upgrade scripts. Fails when a
// statement of the catalogue fails.
#include <QString>

#include "bd/resultado.h"

class Conexion;

Resultado<QString> volcar_esquema(Conexion& c);
