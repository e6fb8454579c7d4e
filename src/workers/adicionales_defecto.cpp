#include "workers/adicionales_defecto.h"

namespace {

// clang-format off
// True: valor_1 0; false: NULL. The texts stand as the set-up writes them
// (the two blanks of AADQ).
constexpr AdicionalDefecto adicionales[] = {
    {"AACS", "COMPRA CAJA DE SARDINA", true},
    {"AADQ", "ANTICIPO  DE QUINCENA", false},
    {"AAMC", "MONTO CUOTA SINDICAL", false},
    {"AAPV", "ASIGNACION POR VEHICULO", false},
    {"ABAC", "BONO ASIGNACION POR CARGOS", false},
    {"ABDT", "BONO TRANSPORTE", true},
    {"ABPQ", "PAGAR BONO PRIMERA QUINCENA", false},
    {"ABVE", "BONO VISITA", false},
    {"ACOUT", "CANTIDAD HIJOS UTILES ESCOLARES", false},
    {"ADBMA", "MONTO BONO ALIMENTACION", false},
    {"ANADL", "NO APLICAR DEDUCCIONES DE LEY", false},
    {"ANBA", "BONO ESPECIAL", false},
    {"ANPB", "BONO MENSUAL CESTA TICKET", false},
    {"ANP_BDA", "NO PAGAR BONO DE ALIMENTACIÓN", true},
    {"ANU_DDU", "DIAS DE UTILIDADES", true},
    {"AOVP", "VENTA DE PRODUCTOS", false},
};
// clang-format on

}  // namespace

std::span<const AdicionalDefecto> adicionales_defecto()
{
    return adicionales;
}
