#pragma once
// Additional concepts: the flag `adicional` of a concept (-1 marked, 0 not).
// It belongs to the concept, whatever its process: the social-benefit
// salary of a month adds the posted amounts of every marked concept.
// Special concepts (aportes) are not offered for marking.
#include <vector>

#include "bd/resultado.h"
#include "definitions/bases_legales.h"

class Conexion;

// The unmarked concepts (flag 0) that are not special, of the process (0:
// of every process), by description.
Resultado<std::vector<ConceptoBase>> conceptos_no_adicionales(Conexion& c, int id_proceso);

// The marked concepts (flag -1) of every process, by description.
Resultado<std::vector<ConceptoBase>> conceptos_adicionales(Conexion& c);

// Marks the concepts given (or removes the mark), all in one transaction.
Resultado<void> marcar_adicionales(Conexion& c, const std::vector<int>& conceptos, bool adicional);
