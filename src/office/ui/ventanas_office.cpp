/*
 * Ties window names to the functions that build them, so that other rooms can open these windows
 * without including their headers. Registering builds no window: each lambda runs when its window
 * is opened, takes the opener's argument if there is one and falls back to a default value if not.
 * The same function also installs two hooks, one for the run of merged documents and one for the
 * machine catalogue.
 */
#include "office/ui/ventanas_office.h"

#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/argumentos_ventana.h"
#include "engine/ui/enlace_documentos.h"
#include "common/ui/seleccion_ventana.h"
#include "common/ui/ventanas.h"
#include "office/ui/frm_agenda.h"
#include "office/ui/frm_cerrar_ag.h"
#include "office/ui/frm_det_mtto.h"
#include "office/ui/frm_documentos.h"
#include "office/ui/frm_lst_doc.h"
#include "office/ui/frm_maquinaria.h"
#include "office/ui/frm_notas.h"
#include "office/ui/frm_notas_trab.h"
#include "office/ui/frm_sol_mtto.h"
#include "office/ui/frm_variables.h"
#include "office/ui/impresion_documentos.h"

void registrar_ventanas_office()
{
    registrar_ventana(QStringLiteral("FrmAgenda"), [](QWidget* padre) -> QWidget* { return new FrmAgenda(padre); });
    registrar_ventana(QStringLiteral("FrmCerrarAg"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // The argument arrives as a pointer that is null when there is no CierreAgenda to read,
        // and then a default one stands in, with id 0 and an empty date. The start date travels as
        // text, so "05/03/2024" is turned into the date 5 March here.
        const auto* o = argumento_ventana<CierreAgenda>(argumento);
        const CierreAgenda ocurrencia = o ? *o : CierreAgenda();
        return new FrmCerrarAg(ocurrencia.id_agenda, leer_fecha_visible(ocurrencia.inicio), padre);
    });
    // The desktop's note (its id, 0 or none: a new one) and its sharing,
    // for the logged login.
    registrar_ventana(QStringLiteral("FrmNotas"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // The login is read inside the lambda, when the window opens. Taken at registration it
        // would be fixed before the main window opens and would not follow the session.
        const int* id = argumento_ventana<int>(argumento);
        return new FrmNotas(id ? *id : 0, sesion().usuario_login, padre);
    });
    registrar_ventana(QStringLiteral("FrmCompartir"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          // Same rule as for FrmNotas: without an id the window gets note 0.
                          const int* id = argumento_ventana<int>(argumento);
                          return new FrmCompartir(id ? *id : 0, sesion().usuario_login, padre);
                      });
    // The worker window's note (0: a new one) on its worker.
    registrar_ventana(QStringLiteral("FrmNotasTrab"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* n = argumento_ventana<PedidoNotaTrabajador>(argumento);
                          // The request is copied, or defaulted, before use, so the window
                          // receives plain numbers and keeps no pointer into the argument.
                          const PedidoNotaTrabajador nota = n ? *n : PedidoNotaTrabajador();
                          return new FrmNotasTrab(nota.id_mov, nota.id_trabajador, padre);
                      });
    // Only the function is handed over; each call to it makes a separate run, with its own
    // variables and period end.
    instalar_combinacion_documentos(nueva_combinacion_documentos);
    // The documents of the worker the opener hands, valued for the period
    // end it hands (today when none).
    registrar_ventana(QStringLiteral("FrmlstDoc"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const auto* l = argumento_ventana<ListaDocumentos>(argumento);
        const ListaDocumentos lista = l ? *l : ListaDocumentos();
        // An invalid date counts as none given. Today is worked out at each opening, so a program
        // left running overnight does not keep yesterday's date.
        return new FrmlstDoc(lista.id_trabajador, lista.hasta.isValid() ? lista.hasta : QDate::currentDate(), padre,
                             lista.plantilla_fideicomiso);
    });
    registrar_ventana(QStringLiteral("FrmDocumentos"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          // A missing argument gives template id 0.
                          const int* id = argumento_ventana<int>(argumento);
                          return new FrmDocumentos(id ? *id : 0, padre);
                      });
    registrar_ventana(QStringLiteral("FrmVariables"),
                      [](QWidget* padre) -> QWidget* { return new FrmVariables(padre); });
    // The selection window's "Maquinarias" opens the machine catalogue.
    registrar_ventana(QStringLiteral("FrmMaquinaria"),
                      [](QWidget* padre) -> QWidget* { return new FrmMaquinaria(padre); });
    // The hook opens the catalogue by its registered name and not by its class, so it relies on
    // the registration just above. It ignores the parent it is given.
    FrmvMaq::instalar_catalogo(QStringLiteral("Maquinarias"),
                               [](QWidget*) { abrir_ventana(QStringLiteral("FrmMaquinaria"), Apertura::Modal); });
    registrar_ventana(QStringLiteral("FrmDetMtto"), [](QWidget* padre) -> QWidget* { return new FrmDetMtto(padre); });
    // Without an argument the number is 0, which opens the form for a new request.
    registrar_ventana(QStringLiteral("FrmSolMtto"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const int* id = argumento_ventana<int>(argumento);
        return new FrmSolMtto(id ? *id : 0, padre);
    });
}
