#pragma once
// The company room's windows that others open by name: the company record
// ("FrmEmpresa"), the interest-rate table ("FrmTasaInt"), the shifts
// ("FrmTurno"), positions ("FrmCargo"), worker types ("Frm_tipo_empleado"),
// public holidays ("FrmDiasF"), the generic code-and-description editor
// ("FrmNac", on the table named in sesion().tabla_maestra), departments
// ("FrmDpto"), classifications ("FrmClasif"), kinships ("FrmParentesco"),
// works ("FrmObras", also the selection dialog's "Obras"), dollar rates
// ("FrmDolar") and branches ("FrmCampus"). main calls this before the main
// window opens.
void registrar_ventanas_masters();
