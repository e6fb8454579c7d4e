#pragma once
// The extension point of the rooms below that this room fills: the saved
// ledger months that counted a run of processed payroll
// (payroll/prestaciones_corrida.h: meses_libro_corrida), which the run's
// deletion names and deletes with it, or is refused by while a payment
// stands on one, and the lock those payments take (tomar_pagos_libro),
// which the deletion takes first.

// Installs it. The program calls it at start; the benefits and liquidation
// tests call it in their set-up.
void registrar_consultas_benefits();
