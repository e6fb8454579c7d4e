#include "office/ui/ventanas_office.h"

#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/enlace_documentos.h"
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
    registrar_ventana(QStringLiteral("FrmCerrarAg"), [](QWidget* padre) -> QWidget* {
        const Sesion& s = sesion();
        return new FrmCerrarAg(s.id_agenda_actual, leer_fecha_visible(s.parametro_formulario), padre);
    });
    // The desktop's note (sesion().nota_actual, 0: a new one) for the logged
    // login; the note's sharing takes the id from its opener.
    registrar_ventana(QStringLiteral("FrmNotas"), [](QWidget* padre) -> QWidget* {
        return new FrmNotas(sesion().nota_actual, sesion().usuario_login, padre);
    });
    registrar_ventana(QStringLiteral("FrmCompartir"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const int* id = argumento_ventana<int>(argumento);
                          return new FrmCompartir(id ? *id : sesion().nota_actual, sesion().usuario_login, padre);
                      });
    // The worker window's note (sesion().id_registro_actual, 0: a new one)
    // on its worker.
    registrar_ventana(QStringLiteral("FrmNotasTrab"), [](QWidget* padre) -> QWidget* {
        return new FrmNotasTrab(sesion().id_registro_actual, sesion().id_trabajador_actual, padre);
    });
    instalar_combinacion_documentos(nueva_combinacion_documentos);
    // The documents of the worker the opener left current, valued for the
    // period it selected (today when none).
    registrar_ventana(QStringLiteral("FrmlstDoc"), [](QWidget* padre) -> QWidget* {
        const Sesion& s = sesion();
        return new FrmlstDoc(s.id_trabajador_actual,
                             s.fecha_hasta_actual.isValid() ? s.fecha_hasta_actual : QDate::currentDate(), padre);
    });
    registrar_ventana(QStringLiteral("FrmDocumentos"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const int* id = argumento_ventana<int>(argumento);
                          return new FrmDocumentos(id ? *id : 0, padre);
                      });
    registrar_ventana(QStringLiteral("FrmVariables"),
                      [](QWidget* padre) -> QWidget* { return new FrmVariables(padre); });
    // The selection window's "Maquinarias" opens the machine catalogue.
    registrar_ventana(QStringLiteral("FrmMaquinaria"),
                      [](QWidget* padre) -> QWidget* { return new FrmMaquinaria(padre); });
    FrmvMaq::instalar_catalogo(QStringLiteral("Maquinarias"),
                               [](QWidget*) { abrir_ventana(QStringLiteral("FrmMaquinaria"), Apertura::Modal); });
    registrar_ventana(QStringLiteral("FrmDetMtto"), [](QWidget* padre) -> QWidget* { return new FrmDetMtto(padre); });
    registrar_ventana(QStringLiteral("FrmSolMtto"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        const int* id = argumento_ventana<int>(argumento);
        return new FrmSolMtto(id ? *id : 0, padre);
    });
}
