/*
 * Ties each window name to a small function that creates the window, so openers need the name and
 * not the class. Some of these functions take just the parent; the others also receive the
 * opener's argument, which argumento_ventana turns into a pointer to the struct expected. When
 * that pointer is null, a default-constructed struct takes its place. Registering creates no
 * window; that happens when the function is run.
 */
#include "definitions/ui/ventanas_definitions.h"

#include "common/ui/ventanas.h"
#include "definitions/ui/frm_acum.h"
#include "definitions/ui/frm_cac.h"
#include "definitions/ui/frm_con_adi.h"
#include "definitions/ui/frm_conceptos.h"
#include "definitions/ui/frm_constantes.h"
#include "definitions/ui/frm_exportar.h"
#include "definitions/ui/frm_filtros.h"
#include "definitions/ui/frm_formula.h"
#include "definitions/ui/frm_nomina.h"
#include "definitions/ui/frm_rep_formula.h"
#include "definitions/ui/frm_valor_manual.h"
#include "definitions/ui/frm_vmi.h"

// The names are plain text that openers must repeat exactly. A changed name still compiles and
// shows up only when somebody tries to open the window.
void registrar_ventanas_definitions()
{
    registrar_ventana(QStringLiteral("FrmNomina"), [](QWidget* padre) -> QWidget* { return new FrmNomina(padre); });
    // Each on what its opener hands it (definitions/traspaso.h); nothing
    // handed, on nothing.
    registrar_ventana(QStringLiteral("FrmConceptos"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          // The type named here has to be the one the opener packs into the
                          // argument.
                          const auto* entrega = argumento_ventana<EntregaConceptos>(argumento);
                          // Both branches yield a temporary, a copy of the struct handed over or a
                          // default one, so the constructor must copy what it wants to keep after
                          // this call.
                          return new FrmConceptos(entrega ? *entrega : EntregaConceptos(), padre);
                      });
    registrar_ventana(QStringLiteral("FrmCAC"), [](QWidget* padre) -> QWidget* { return new FrmCAC(padre); });
    registrar_ventana(QStringLiteral("FrmExportar"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // The null test comes before any use of the pointer, so the window can also be opened by
        // name alone.
        const auto* entrega = argumento_ventana<EntregaCopiaConceptos>(argumento);
        return new FrmExportar(entrega ? *entrega : EntregaCopiaConceptos(), padre);
    });
    registrar_ventana(QStringLiteral("FrmFiltros"), [](QWidget* padre) -> QWidget* { return new FrmFiltros(padre); });
    registrar_ventana(QStringLiteral("FrmConAdi"), [](QWidget* padre) -> QWidget* { return new FrmConAdi(padre); });
    // The concept handed over (EntregaReporteFormula), listed at once.
    registrar_ventana(QStringLiteral("FrmRepFormula"),
                      [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
                          const auto* entrega = argumento_ventana<EntregaReporteFormula>(argumento);
                          // The parent goes first for this class and for FrmVMI, while the other
                          // windows that take a struct expect it last.
                          return new FrmRepFormula(padre, entrega ? *entrega : EntregaReporteFormula());
                      });
    registrar_ventana(QStringLiteral("FrmAcum"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // EntregaConcepto is a different type from the EntregaConceptos used for FrmConceptos, one
        // letter apart; each goes with its own window.
        const auto* entrega = argumento_ventana<EntregaConcepto>(argumento);
        return new FrmAcum(entrega ? *entrega : EntregaConcepto(), padre);
    });
    registrar_ventana(QStringLiteral("FrmConstantes"),
                      [](QWidget* padre) -> QWidget* { return new FrmConstantes(padre); });
    registrar_ventana(QStringLiteral("FrmFormula"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // The formula editor follows the same rule: a default EntregaFormula when the opener gives
        // none.
        const auto* entrega = argumento_ventana<EntregaFormula>(argumento);
        return new FrmFormula(entrega ? *entrega : EntregaFormula(), padre);
    });
    registrar_ventana(QStringLiteral("FrmValorManual"),
                      [](QWidget* padre) -> QWidget* { return new FrmValorManual(padre); });
    // The worker and process handed over (EntregaValorManual).
    registrar_ventana(QStringLiteral("FrmVMI"), [](QWidget* padre, const ArgumentoVentana& argumento) -> QWidget* {
        // With nothing handed over both ids are 0, and the window looks for the concepts of
        // process 0.
        const auto* entrega = argumento_ventana<EntregaValorManual>(argumento);
        return new FrmVMI(padre, entrega ? *entrega : EntregaValorManual());
    });
}
