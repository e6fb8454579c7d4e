#pragma once
// Registers the office room's windows that others open by name
// (common/ui/ventanas.h): the agenda ("FrmAgenda") and the closing of an
// agenda date ("FrmCerrarAg", on the session's id_agenda_actual and
// parametro_formulario, as the desktop sets them), the custom documents
// ("FrmlstDoc" on sesion().id_trabajador_actual and fecha_hasta_actual,
// "FrmDocumentos" with the template id as its argument, "FrmVariables"),
// the machine catalogue ("FrmMaquinaria", also behind the selection
// window's "Maquinarias"), the maintenance requests ("FrmDetMtto" and
// "FrmSolMtto" with the request's number as its argument), and installs the
// merge of custom documents for the trust window. main calls this before
// the main window opens.
void registrar_ventanas_office();
