#pragma once
// The company room's windows that others open by name: the company record
// ("FrmEmpresa"), the interest-rate table ("FrmTasaInt"), the shifts
// ("FrmTurno"), positions ("FrmCargo"), worker types ("Frm_tipo_empleado"),
// public holidays ("FrmDiasF"), the generic code-and-description editor
// ("FrmNac", on the TablaNombrada handed to it), the days
// worked ("FrmDiastrab"), a worker's overtime entries ("FrmHoraExtra")
// and leave and absences ("FrmPermisos"), both for the worker handed (an
// int), the period calendar of a process
// ("FrmCalendario", on the process its opener hands it in an
// EntregaCalendario when one does) and its last-payroll marks ("FrmModCal"), departments
// ("FrmDpto") and classifications ("FrmClasif"), both on a TablaNombrada,
// kinships ("FrmParentesco"),
// works ("FrmObras", also the selection dialog's "Obras"), dollar rates
// ("FrmDolar") and branches ("FrmCampus"). main calls this before the main
// window opens.
#include <QString>

void registrar_ventanas_masters();

// What an opener hands the editors of a named table ("FrmNac", "FrmDpto",
// "FrmClasif"): the table as the opener names it ("Marca", "dpto",
// "Clasificacion"), the class code a classification lists, and whether the
// window closes after each save.
struct TablaNombrada {
    QString tabla;
    QString clase;
    bool cerrar_al_guardar = false;
};

// What a window hands the period calendar: the process it opens on (0:
// none, the calendar offers its own list).
struct EntregaCalendario {
    int id_proceso = 0;
};
