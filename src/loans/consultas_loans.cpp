/*
 * Hands the loan functions to payroll's installers by name; none of them is called here.
 */
#include "loans/consultas_loans.h"

#include "loans/cuotas_convertidas.h"
#include "loans/eliminacion_prestamos.h"
#include "loans/lineas_prestamo.h"
#include "payroll/cuotas_conversion.h"
#include "payroll/prestamos_corrida.h"

void registrar_consultas_loans()
{
    instalar_cuotas_conversion(revisar_cuotas_convertidas);
    instalar_lineas_prestamo(revisar_lineas_prestamo);
    // Both functions travel in one braced argument, so their order matters.
    instalar_prestamos_corrida({resumir_prestamos_corrida, revisar_prestamos_corrida});
}
