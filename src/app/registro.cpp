#include "app/registro.h"

#include "accounting/consultas_accounting.h"
#include "accounting/ui/ventanas_accounting.h"
#include "annual/ui/ventanas_annual.h"
#include "benefits/consultas_benefits.h"
#include "benefits/ui/ventanas_benefits.h"
#include "definitions/consultas_definitions.h"
#include "definitions/ui/ventanas_definitions.h"
#include "liquidation/consultas_liquidation.h"
#include "liquidation/ui/ventanas_liquidation.h"
#include "loans/consultas_loans.h"
#include "loans/ui/ventanas_loans.h"
#include "masters/consultas_masters.h"
#include "masters/ui/ventanas_masters.h"
#include "office/consultas_office.h"
#include "office/ui/ventanas_office.h"
#include "payment/ui/ventanas_payment.h"
#include "payroll/ui/ventanas_payroll.h"
#include "reports/ui/ventanas_reports.h"
#include "shell/ui/ventanas_shell.h"
#include "statutory/ui/ventanas_statutory.h"
#include "tools/ui/ventanas_tools.h"
#include "treasury/consultas_treasury.h"
#include "treasury/ui/ventanas_treasury.h"
#include "workers/consultas_workers.h"
#include "workers/ui/ventanas_workers.h"

// Every room's windows that others open by name (common/ui/ventanas.h), in
// the order of the rooms; a room adds its call here when its windows come
// (registrar_ventanas_workers(), ...). The main window enables a menu
// command when its window is registered.
void registrar_ventanas()
{
    registrar_ventanas_shell();
    registrar_ventanas_masters();
    registrar_ventanas_treasury();
    registrar_ventanas_workers();
    registrar_ventanas_definitions();
    registrar_ventanas_accounting();
    registrar_ventanas_payroll();
    registrar_ventanas_annual();
    registrar_ventanas_payment();
    registrar_ventanas_loans();
    registrar_ventanas_benefits();
    registrar_ventanas_liquidation();
    registrar_ventanas_statutory();
    registrar_ventanas_reports();
    registrar_ventanas_office();
    registrar_ventanas_tools();
}

// The look-ups each room registers with the rooms below it: the search
// kinds and selection modes of the shared dialogs (common/busqueda.h,
// common/seleccion.h) and the extension points they fill (the worker's name
// of masters/nombre_trabajador.h), each by the room that owns its tables.
void registrar_consultas()
{
    registrar_consultas_masters();
    registrar_consultas_treasury();
    registrar_consultas_workers();
    registrar_consultas_definitions();
    registrar_consultas_accounting();
    registrar_consultas_loans();
    registrar_consultas_benefits();
    registrar_consultas_liquidation();
    registrar_consultas_office();
}
