#pragma once
// The concepts the profit-sharing window lets the clerk pick (FrmdConp):
// those that count for the integral salary, of movement type "Total", that
// appear with an amount in some processed payroll line; and the condition
// text the picked ones make.
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

struct ConceptoUtilidad {
    int id = 0;        // id_concepto_nomina
    QString concepto;  // its description, " / ", its process's description
};

// The concepts, by id, read by one statement.
Resultado<std::vector<ConceptoUtilidad>> conceptos_utilidad(Conexion& c);

// " and id_concepto_nomina in (" CRLF, each id followed by "," CRLF in the
// order given, then "-1)": a complete condition also when none is given
// (ids are positive, -1 matches none).
QString filtro_conceptos(const std::vector<int>& ids);
