#pragma once
// The extension point of the rooms below that this room fills: what the
// conversion of a pre-payroll run does to the loan instalments it deducts
// (payroll/cuotas_conversion.h: revisar_cuotas_convertidas).

// Installs it. The program calls it at start; the loans tests call it in
// their set-up.
void registrar_consultas_loans();
