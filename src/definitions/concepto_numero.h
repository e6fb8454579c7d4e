#pragma once
// A concept by its number (id_concepto_nomina), unique across the payroll
// processes: what the concept filters keep, the search dialog's concept
// kind answers and the formula report's range boxes hold.
#include <QString>
#include <optional>

#include "bd/resultado.h"

class Conexion;

// The number a box holds: a whole number, blanks around it allowed;
// nullopt for anything else (an empty box too).
std::optional<int> numero_concepto(const QString& texto);

// The description of the concept of that number: empty when there is no
// such concept or it has none.
Resultado<QString> descripcion_concepto(Conexion& c, int id);
