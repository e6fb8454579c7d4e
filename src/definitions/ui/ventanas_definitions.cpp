#include "definitions/ui/ventanas_definitions.h"

#include "common/ui/ventanas.h"
#include "definitions/ui/frm_cac.h"
#include "definitions/ui/frm_con_adi.h"
#include "definitions/ui/frm_conceptos.h"
#include "definitions/ui/frm_exportar.h"
#include "definitions/ui/frm_filtros.h"
#include "definitions/ui/frm_nomina.h"
#include "definitions/ui/frm_rep_formula.h"

void registrar_ventanas_definitions()
{
    registrar_ventana(QStringLiteral("FrmNomina"), [](QWidget* padre) -> QWidget* { return new FrmNomina(padre); });
    registrar_ventana(QStringLiteral("FrmConceptos"),
                      [](QWidget* padre) -> QWidget* { return new FrmConceptos(padre); });
    registrar_ventana(QStringLiteral("FrmCAC"), [](QWidget* padre) -> QWidget* { return new FrmCAC(padre); });
    registrar_ventana(QStringLiteral("FrmExportar"), [](QWidget* padre) -> QWidget* { return new FrmExportar(padre); });
    registrar_ventana(QStringLiteral("FrmFiltros"), [](QWidget* padre) -> QWidget* { return new FrmFiltros(padre); });
    registrar_ventana(QStringLiteral("FrmConAdi"), [](QWidget* padre) -> QWidget* { return new FrmConAdi(padre); });
    registrar_ventana(QStringLiteral("FrmRepFormula"),
                      [](QWidget* padre) -> QWidget* { return new FrmRepFormula(padre); });
}
