#pragma once
// Registers the office room's windows that others open by name
// (common/ui/ventanas.h): the agenda ("FrmAgenda") and the closing of an
// agenda date ("FrmCerrarAg", on the CierreAgenda the desktop hands),
// the desktop's notes ("FrmNotas" and "FrmCompartir", on the note's id; 0:
// a new one), a worker's note ("FrmNotasTrab", on a NotaTrabajador), the
// custom documents ("FrmlstDoc" on a ListaDocumentos,
// "FrmDocumentos" with the template id as its argument, "FrmVariables"),
// the machine catalogue ("FrmMaquinaria", also behind the selection
// window's "Maquinarias"), the maintenance requests ("FrmDetMtto" and
// "FrmSolMtto" with the request's number as its argument), and installs the
// merge of custom documents for the trust window. main calls this before
// the main window opens.
#include <QString>

void registrar_ventanas_office();

// The agenda occurrence the finishing window closes: its entry (au_id) and
// its start date as "DD/MM/YYYY".
struct CierreAgenda {
    int id_agenda = 0;
    QString inicio;
};
