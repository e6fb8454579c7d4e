// FrmNominaGte and FrmRepConceptos offscreen: registered by name, opening
// (audit row, the session's processed payroll), "Ver", the refusals shown,
// and the catalogue's double-click on the formula report.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <memory>

#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "definitions/ui/frm_rep_formula.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_nomina_gte.h"
#include "reports/ui/frm_rep_conceptos.h"
#include "reports/ui/ventanas_reports.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

// Takes the managerial payroll window through its refusals one at a time until a run is accepted,
// and checks that a double-click on the concept catalogue asks for the formula report. Refusals
// are read from avisos_, which is cleared between runs so that each check sees just its own
// notice. The formula report is not built: AbridorGuion records the request, and the test reads
// the window name and the argument from it.
class VentanasGerencialConceptos : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasGerencialConceptos);

TEST_P(VentanasGerencialConceptos, NominaGerencial)
{
    std::unique_ptr<FrmNominaGte> v(qobject_cast<FrmNominaGte*>(crear_ventana(QStringLiteral("FrmNominaGte"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Nómina Gerencial");
    // Opening the window is itself audited, once, before any report is asked for.
    EXPECT_EQ(auditorias("Entró al formulario de nómina procesada gerencial"), 1);
    EXPECT_EQ(v->txtDolar->text(), "0");
    EXPECT_EQ(v->cmbMostrar->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbMostrar->itemText(1), "Asignacciones");
    EXPECT_EQ(v->fpReporte->hoja().texto(1, 4), "Nómina Procesada ");

    v->verReporte();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe seleccionar un proceso de nómina"});
    v->cmbProcesos->setCurrentIndex(v->cmbProcesos->findData(2));
    // Choosing the process fills this second list, so it can be picked from only after the first.
    ASSERT_EQ(v->cmbProCan->count(), 1);
    v->cmbProCan->setCurrentIndex(0);
    // The end date comes from the processed payroll just chosen; the test never sets it.
    EXPECT_EQ(v->DTPHasta->date(), hasta());
    avisos_->mostrados.clear();
    v->verReporte();
    // The process is checked before the amount, and the "0" proposed at opening counts as no
    // amount.
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar un monto del dólar"});
    avisos_->mostrados.clear();
    v->txtDolar->setText("40");
    v->verReporte();
    EXPECT_TRUE(avisos_->textos().empty());
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(2, 9), "Rojas María");
    EXPECT_EQ(monto(h, h.columnas(), 9), "58.00");
}

TEST_P(VentanasGerencialConceptos, CatalogoAbreLaFormulaDelConcepto)
{
    std::unique_ptr<FrmRepConceptos> v(
        qobject_cast<FrmRepConceptos*>(crear_ventana(QStringLiteral("FrmRepConceptos"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte de Conceptos");
    EXPECT_EQ(v->cmbTipo->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbmov->itemText(2), "Monto");
    v->cmbProcesos->setCurrentIndex(v->cmbProcesos->findData(2));
    v->verReporte();
    EXPECT_TRUE(avisos_->textos().empty());
    const Hoja& h = v->fpReporte->hoja();
    ASSERT_EQ(h.texto(2, 8), "Sueldo");

    // It has to exist before the first double-click, so that the requests are recorded in it.
    AbridorGuion abridor;
    // Rows 6 and 7 lie above the first concept, which is in row 8, so a double-click there must
    // ask for nothing.
    for (int fila : {6, 7})
        v->doble_clic(2, fila);
    EXPECT_TRUE(abridor.pedidos.empty());
    // The row decides which concept is meant: column 3 serves as well as column 2, where the name
    // was read.
    v->doble_clic(3, 8);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmRepFormula");
    // The pointer is null when the argument is of another type, so it is checked before it is
    // used.
    const auto* entrega = argumento_ventana<EntregaReporteFormula>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(entrega);
    EXPECT_EQ(entrega->id_concepto, 20);
}
