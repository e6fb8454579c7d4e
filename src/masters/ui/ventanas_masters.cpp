/*
 * Ties each window name to a function that builds the window, so callers can open it without
 * knowing its class. Registering builds no window; each function runs later with the parent and,
 * for some windows, the argument of the opener and the menu it was opened under. Small helpers
 * turn that argument into a table or a worker, with a default when it holds no such value. The
 * names are plain text, so a change here must be matched wherever a window is opened by name.
 */
#include "masters/ui/ventanas_masters.h"

#include <utility>

#include "common/ui/seleccion_ventana.h"
#include "common/ui/ventanas.h"
#include "masters/ui/frm_calendario.h"
#include "masters/ui/frm_campus.h"
#include "masters/ui/frm_cargo.h"
#include "masters/ui/frm_dias_f.h"
#include "masters/ui/frm_diastrab.h"
#include "masters/ui/frm_dolar.h"
#include "masters/ui/frm_dpto.h"
#include "masters/ui/frm_empresa.h"
#include "masters/ui/frm_hora_extra.h"
#include "masters/ui/frm_nac.h"
#include "masters/ui/frm_obras.h"
#include "masters/ui/frm_permisos.h"
#include "masters/ui/frm_tasa_int.h"
#include "masters/ui/frm_turno.h"

void registrar_ventanas_masters()
{
    registrar_ventana(QStringLiteral("FrmEmpresa"), [](QWidget* padre) -> QWidget* { return new FrmEmpresa(padre); });
    // FrmPeriodos gets no name here, since FrmTasaInt opens it itself.
    registrar_ventana(QStringLiteral("FrmTasaInt"), [](QWidget* padre) -> QWidget* { return new FrmTasaInt(padre); });
    // FrmHsemana is not registered either: it needs a shift's id and description, which FrmTurno
    // passes when it builds the dialog.
    registrar_ventana(QStringLiteral("FrmTurno"), [](QWidget* padre) -> QWidget* { return new FrmTurno(padre); });
    registrar_ventana(QStringLiteral("FrmCargo"), [](QWidget* padre) -> QWidget* { return new FrmCargo(padre); });
    registrar_ventana(QStringLiteral("Frm_tipo_empleado"),
                      [](QWidget* padre) -> QWidget* { return new Frm_tipo_empleado(padre); });
    registrar_ventana(QStringLiteral("FrmDiasF"), [](QWidget* padre) -> QWidget* { return new FrmDiasF(padre); });
    // The named-table editors work on the table their opener hands them.
    const auto tabla = [](const ArgumentoVentana& a) {
        const auto* t = argumento_ventana<TablaNombrada>(a);
        // The value is copied, so the window does not lean on the opener's argument. With none
        // handed over, the table and class are empty and the window stays open after a save.
        return t ? *t : TablaNombrada();
    };
    // The helper is captured by value because this function will have returned, and its locals
    // will be gone, by the time the window is built.
    registrar_ventana(QStringLiteral("FrmNac"), [tabla](QWidget* padre, const ArgumentoVentana& a) -> QWidget* {
        return new FrmNac(tabla(a), padre);
    });
    registrar_ventana(QStringLiteral("FrmDpto"), [tabla](QWidget* padre, const ArgumentoVentana& a) -> QWidget* {
        return new FrmDpto(tabla(a), padre);
    });
    // Those that ask rights ask them on the menu they are opened under.
    registrar_ventana(QStringLiteral("FrmClasif"),
                      [tabla](QWidget* padre, const ArgumentoVentana& a, const QString& menu) -> QWidget* {
                          // Takes both extras: the table from the argument and the menu for its
                          // rights.
                          return new FrmClasif(tabla(a), menu, padre);
                      });
    registrar_ventana(QStringLiteral("FrmParentesco"),
                      [](QWidget* padre) -> QWidget* { return new FrmParentesco(padre); });
    // The argument is left unnamed because only the menu matters to this window; the full
    // signature is needed to receive it.
    registrar_ventana(QStringLiteral("FrmObras"),
                      [](QWidget* padre, const ArgumentoVentana&, const QString& menu) -> QWidget* {
                          return new FrmObras(menu, padre);
                      });
    registrar_ventana(QStringLiteral("FrmDolar"),
                      [](QWidget* padre, const ArgumentoVentana&, const QString& menu) -> QWidget* {
                          return new FrmDolar(menu, padre);
                      });
    registrar_ventana(QStringLiteral("FrmCampus"), [](QWidget* padre) -> QWidget* { return new FrmCampus(padre); });
    // The selection dialog's "Obras" opens the works.
    FrmvMaq::instalar_catalogo(QStringLiteral("Obras"),
                               [](QWidget*) { abrir_ventana(QStringLiteral("FrmObras"), Apertura::Modal); });
    registrar_ventana(QStringLiteral("FrmDiastrab"), [](QWidget* padre) -> QWidget* { return new FrmDiastrab(padre); });
    // A worker's overtime and leave: the worker handed (an int; none: 0).
    const auto trabajador = [](const ArgumentoVentana& a) {
        const int* id = argumento_ventana<int>(a);
        // The type must match exactly: an id handed as another integer type, such as qint64, is
        // not an int and would be taken as no worker.
        return id ? *id : 0;
    };
    registrar_ventana(QStringLiteral("FrmHoraExtra"),
                      [trabajador](QWidget* padre, const ArgumentoVentana& a) -> QWidget* {
                          return new FrmHoraExtra(trabajador(a), padre);
                      });
    // Opened by name they offer their own list of processes; the calendar
    // works on the process a window handed over, when one did.
    registrar_ventana(QStringLiteral("FrmCalendario"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* entrega = argumento_ventana<EntregaCalendario>(argumento);
                          const int proceso = entrega ? entrega->id_proceso : 0;
                          // Only a positive process picks the constructor that takes one. No
                          // argument, or an id of 0, leads to the other, where the calendar offers
                          // its own list.
                          return proceso > 0 ? new FrmCalendario(padre, proceso) : new FrmCalendario(padre);
                      });
    registrar_ventana(QStringLiteral("FrmModCal"), [](QWidget* padre) -> QWidget* { return new FrmModCal(padre); });
    // Shares the helper with FrmHoraExtra, so both windows read the worker handed to them in the
    // same way.
    registrar_ventana(QStringLiteral("FrmPermisos"),
                      [trabajador](QWidget* padre, const ArgumentoVentana& a) -> QWidget* {
                          return new FrmPermisos(trabajador(a), padre);
                      });
}
