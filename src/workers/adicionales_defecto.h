#pragma once
// The additional data items of the default payroll set-up (tools'
// variables_defecto.h), which its formulas read as variables: the set-up
// gives them to every worker on file, and a worker typed after it gets them
// (crear_adicionales) even when he is the first.
#include <span>

// An additional data item (tipo 1, numeric); valor_1 NULL when !con_valor.
struct AdicionalDefecto {
    const char* codigo;
    const char* descripcion;
    bool con_valor;  // valor_1 0
};

// The 16 items, in the set-up's order.
std::span<const AdicionalDefecto> adicionales_defecto();
