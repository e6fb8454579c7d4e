/*
 * Ties the name of each report window, as text, to a factory that builds it with new on the parent
 * it is given. One call fills the registry kept behind common/ui/ventanas.h, and a window is made
 * when its factory runs. The plain factories take only the parent. The others also take an
 * ArgumentoVentana, which is either unpacked first and passed to the constructor or handed whole
 * to the window once it exists.
 */
#include "reports/ui/ventanas_reports.h"

#include "common/ui/ventanas.h"
#include "reports/ui/frm_act_egr.h"
#include "reports/ui/frm_asistencia.h"
#include "reports/ui/frm_empx_con.h"
#include "reports/ui/frm_hoja_revision.h"
#include "reports/ui/frm_list_emp.h"
#include "reports/ui/frm_nomina_gte.h"
#include "reports/ui/frm_rep_auditoria.h"
#include "reports/ui/frm_rep_ce.h"
#include "reports/ui/frm_rep_conceptos.h"
#include "reports/ui/frm_rep_cum.h"
#include "reports/ui/frm_rep_empleados.h"
#include "reports/ui/frm_rep_gen.h"
#include "reports/ui/frm_rep_gf.h"
#include "reports/ui/frm_rep_he.h"
#include "reports/ui/frm_rep_notas.h"
#include "reports/ui/frm_rep_per.h"
#include "reports/ui/frm_rep_tallas.h"
#include "reports/ui/frm_rep_tc.h"
#include "reports/ui/frm_rep_te.h"
#include "reports/ui/frm_rnp.h"
#include "reports/ui/frm_rpago.h"
#include "reports/ui/frm_sdos_bonos.h"

// The lambdas capture nothing, so they stay usable after this function returns. The explicit
// QWidget* return type makes each one hand back the base pointer whatever class it builds, so the
// factories share two signatures: with and without an argument.
void registrar_ventanas_reports()
{
    registrar_ventana(QStringLiteral("FrmRepTc"), [](QWidget* padre) -> QWidget* { return new FrmRepTc(padre); });
    registrar_ventana(QStringLiteral("FrmRepCum"), [](QWidget* padre) -> QWidget* { return new FrmRepCum(padre); });
    registrar_ventana(QStringLiteral("FrmRepHe"), [](QWidget* padre) -> QWidget* { return new FrmRepHe(padre); });
    // The notes the worker's notes list hands over.
    registrar_ventana(QStringLiteral("FrmRepNotas"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // The argument is read by type and comes back as a pointer, which is tested before it is
        // followed.
        const auto* notas = argumento_ventana<NotasParaImprimir>(argumento);
        // With no notes an empty NotasParaImprimir goes in, and the window is built all the same.
        // This constructor takes the notes before the parent, the reverse of the windows that take
        // a run.
        return new FrmRepNotas(notas ? *notas : NotasParaImprimir(), padre);
    });
    registrar_ventana(QStringLiteral("FrmRepAuditoria"),
                      [](QWidget* padre) -> QWidget* { return new FrmRepAuditoria(padre); });
    registrar_ventana(QStringLiteral("FrmRepPer"), [](QWidget* padre) -> QWidget* { return new FrmRepPer(padre); });
    registrar_ventana(QStringLiteral("FrmActEgr"), [](QWidget* padre) -> QWidget* { return new FrmActEgr(padre); });
    registrar_ventana(QStringLiteral("FrmListEmp"), [](QWidget* padre) -> QWidget* { return new FrmListEmp(padre); });
    registrar_ventana(QStringLiteral("FrmAsistencia"),
                      [](QWidget* padre) -> QWidget* { return new FrmAsistencia(padre); });
    registrar_ventana(QStringLiteral("FrmSdosBonos"),
                      [](QWidget* padre) -> QWidget* { return new FrmSdosBonos(padre); });
    registrar_ventana(QStringLiteral("FrmRepGF"), [](QWidget* padre) -> QWidget* { return new FrmRepGF(padre); });
    registrar_ventana(QStringLiteral("FrmRepTallas"),
                      [](QWidget* padre) -> QWidget* { return new FrmRepTallas(padre); });
    registrar_ventana(QStringLiteral("FrmRepTe"), [](QWidget* padre) -> QWidget* { return new FrmRepTe(padre); });
    registrar_ventana(QStringLiteral("FrmEmpxCon"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // Built first and given the argument afterwards, so the constructor runs without it:
        // whatever depends on the argument has to wait for tomar_argumento. It is passed on whole,
        // with no test of its type here.
        auto* v = new FrmEmpxCon(padre);
        v->tomar_argumento(argumento);
        return v;
    });
    // Both on the run handed over (EntregaCorrida).
    registrar_ventana(QStringLiteral("FrmHojaRevision"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* corrida = argumento_ventana<EntregaCorrida>(argumento);
                          // Opened without a run, the window gets a default-made EntregaCorrida
                          // instead.
                          return new FrmHojaRevision(padre, corrida ? *corrida : EntregaCorrida());
                      });
    registrar_ventana(QStringLiteral("FrmRpago"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // Read as the same type as for FrmHojaRevision, so one run can be handed to either window.
        const auto* corrida = argumento_ventana<EntregaCorrida>(argumento);
        return new FrmRpago(padre, corrida ? *corrida : EntregaCorrida());
    });
    registrar_ventana(QStringLiteral("FrmRepCE"), [](QWidget* padre) -> QWidget* { return new FrmRepCE(padre); });
    registrar_ventana(QStringLiteral("FrmRepEmpleados"),
                      [](QWidget* padre) -> QWidget* { return new FrmRepEmpleados(padre); });
    registrar_ventana(QStringLiteral("FrmRepGen"), [](QWidget* padre) -> QWidget* { return new FrmRepGen(padre); });
    registrar_ventana(QStringLiteral("FrmNominaGte"),
                      [](QWidget* padre) -> QWidget* { return new FrmNominaGte(padre); });
    registrar_ventana(QStringLiteral("FrmRepConceptos"),
                      [](QWidget* padre) -> QWidget* { return new FrmRepConceptos(padre); });
    registrar_ventana(QStringLiteral("FrmRNP"), [](QWidget* padre) -> QWidget* { return new FrmRNP(padre); });
}
