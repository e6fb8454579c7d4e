#pragma once
// The company room's windows that others open by name: the company record
// ("FrmEmpresa"), the interest-rate table ("FrmTasaInt"), the shifts
// ("FrmTurno"), positions ("FrmCargo"), worker types ("Frm_tipo_empleado"),
// public holidays ("FrmDiasF"), the generic code-and-description editor
// ("FrmNac", on the table named in sesion().tabla_maestra), the days
// worked ("FrmDiastrab"), a worker's overtime entries ("FrmHoraExtra")
// and leave and absences ("FrmPermisos"), both for
// sesion().id_trabajador_actual, the period calendar of a process
// ("FrmCalendario", on the process its opener hands it in an
// EntregaCalendario when one does) and its last-payroll marks ("FrmModCal"), departments
// ("FrmDpto"), classifications ("FrmClasif"), kinships ("FrmParentesco"),
// works ("FrmObras", also the selection dialog's "Obras"), dollar rates
// ("FrmDolar") and branches ("FrmCampus"). main calls this before the main
// window opens.
void registrar_ventanas_masters();

// What a window hands the period calendar: the process it opens on (0:
// none, the calendar offers its own list).
struct EntregaCalendario {
    int id_proceso = 0;
};
