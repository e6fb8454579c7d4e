#include "loans/consultas_loans.h"

#include "loans/cuotas_convertidas.h"
#include "loans/lineas_prestamo.h"
#include "payroll/cuotas_conversion.h"

void registrar_consultas_loans()
{
    instalar_cuotas_conversion(revisar_cuotas_convertidas);
    instalar_lineas_prestamo(revisar_lineas_prestamo);
}
