#include "office/ui/ventanas_office.h"

#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/enlace_documentos.h"
#include "common/ui/ventanas.h"
#include "office/ui/frm_agenda.h"
#include "office/ui/frm_cerrar_ag.h"
#include "office/ui/impresion_documentos.h"

void registrar_ventanas_office()
{
    registrar_ventana(QStringLiteral("FrmAgenda"), [](QWidget* padre) -> QWidget* { return new FrmAgenda(padre); });
    registrar_ventana(QStringLiteral("FrmCerrarAg"), [](QWidget* padre) -> QWidget* {
        const Sesion& s = sesion();
        return new FrmCerrarAg(s.id_agenda_actual, leer_fecha_visible(s.parametro_formulario), padre);
    });
    instalar_combinacion_documentos(nueva_combinacion_documentos);
}
