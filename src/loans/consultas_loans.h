#pragma once
// The extension points of the rooms below that this room fills: what the
// conversion of a pre-payroll run does to the loan instalments it deducts,
// what every other road that writes processed lines does to their loans'
// plans (payroll/cuotas_conversion.h: revisar_cuotas_convertidas,
// revisar_lineas_prestamo), and what the deletion of a processed run
// gives back to its workers' loans (payroll/prestamos_corrida.h:
// resumir_prestamos_corrida, revisar_prestamos_corrida).

// Installs it. The program calls it at start; the loans tests call it in
// their set-up.
void registrar_consultas_loans();
