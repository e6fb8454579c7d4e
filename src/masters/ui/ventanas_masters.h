#pragma once
// The company room's windows that others open by name: the company record
// ("FrmEmpresa"), the interest-rate table ("FrmTasaInt"), the shifts
// ("FrmTurno"), positions ("FrmCargo"), worker types ("Frm_tipo_empleado"),
// public holidays ("FrmDiasF") and the generic code-and-description editor
// ("FrmNac", on the table named in sesion().tabla_maestra), the days
// worked ("FrmDiastrab"), a worker's overtime entries ("FrmHoraExtra")
// and leave and absences ("FrmPermisos"), both for
// sesion().id_trabajador_actual, the period calendar of a process
// ("FrmCalendario") and its last-payroll marks ("FrmModCal"). main calls
// this before the main window opens.
void registrar_ventanas_masters();
