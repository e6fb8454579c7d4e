#pragma once
// The extension points of the rooms below that this room fills: what the
// conversion of a pre-payroll run does to the loan instalments it deducts,
// and what every other road that writes processed lines does to their
// loans' plans (payroll/cuotas_conversion.h: revisar_cuotas_convertidas,
// revisar_lineas_prestamo).

// Installs it. The program calls it at start; the loans tests call it in
// their set-up.
void registrar_consultas_loans();
