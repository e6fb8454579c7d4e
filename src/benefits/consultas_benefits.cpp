/*
 * Plugs this room's two ledger functions into payroll's hook with one call.
 */
#include "benefits/consultas_benefits.h"

#include "benefits/meses_corrida.h"
#include "payroll/prestaciones_corrida.h"

void registrar_consultas_benefits()
{
    instalar_prestaciones_corrida({meses_libro_corrida, tomar_pagos_libro});
}
