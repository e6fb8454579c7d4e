#include "loans/consultas_loans.h"

#include "loans/cuotas_convertidas.h"
#include "payroll/cuotas_conversion.h"

void registrar_consultas_loans()
{
    instalar_cuotas_conversion(revisar_cuotas_convertidas);
}
