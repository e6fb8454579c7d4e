// The INCES declaration window: opening, its refusals, the shared settings,
// the double-click on the fees row and on a concept row; the fees listing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "common/ajustes.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/apoyo_inces.h"
#include "statutory/ui/frm_faov.h"
#include "statutory/ui/frm_inces.h"
#include "statutory/ui/frm_rep_hp.h"
#include "statutory/ui/ventanas_statutory.h"
#include "support/ventanas_guion.h"

// Drives the INCES declaration window through its own controls, on top of the data and message
// recorder of the base fixture. The tests that use the prepared window set the quarter and year,
// run verReporte, and then read the sheet in fpReporte and the texts in avisos_. Two check boxes
// are stored as settings, which is why one test also opens the FrmFaov window. The last test
// leaves the prepared window alone and creates the fees listing by name. Windows are created by
// name, so registration has to come before creation.
class VentanaInces : public PruebaInces {
protected:
    void preparar() override
    {
        PruebaInces::preparar();
        registrar_ventanas_statutory();
        // A wrong type behind the name gives null here, and the assertion below then stops the
        // setup.
        ventana_.reset(qobject_cast<FrmInces*>(crear_ventana(QStringLiteral("FrmInces"))));
        ASSERT_TRUE(ventana_);
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.003.009"));
    }
    void TearDown() override
    {
        // The window goes first, so it does not outlive what the base fixture takes down.
        ventana_.reset();
        PruebaInces::TearDown();
    }
    std::unique_ptr<FrmInces> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaInces);

TEST_P(VentanaInces, AbreRechazaYVe)
{
    FrmInces& v = *ventana_;
    EXPECT_EQ(v.windowTitle(), "Declaracion trimestral INCES");
    EXPECT_EQ(v.cmbTrimestre->currentText(), "(Seleccione)");
    // The prompt takes index 0 and the four quarters follow, so index 2, used below, is the
    // quarter that ends on 30 June.
    EXPECT_EQ(v.cmbTrimestre->count(), 5);
    EXPECT_EQ(v.txtAnio->text(), QString::number(QDate::currentDate().year()));
    EXPECT_TRUE(v.ChkUti->isChecked());
    EXPECT_TRUE(v.chkLiq->isChecked());
    EXPECT_FALSE(v.chkDirectivo->isChecked());
    EXPECT_FALSE(v.ChkDet->isChecked());
    // The window is not shown in this test, so isVisible would be false in any case; isHidden
    // tells whether the label itself was hidden.
    EXPECT_TRUE(v.lblProcesando->isHidden());

    // The year box still holds the current year, so this first refusal can come from the quarter
    // alone.
    v.verReporte();
    v.cmbTrimestre->setCurrentIndex(2);
    // Text that reads as a number but is not a plain whole year gets the same refusal as a missing
    // one.
    v.txtAnio->setText(QStringLiteral("2025.0"));
    v.verReporte();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Seleccione un trimestre para continuar", "Seleccione un año para continuar"}));
    EXPECT_EQ(v.fpReporte->hoja().filas(), 0);

    v.txtAnio->setText(QStringLiteral("2025"));
    v.verReporte();
    // Still the two earlier refusals: a successful run adds no message.
    EXPECT_EQ(avisos_->textos().size(), 2u);
    EXPECT_EQ(v.fpReporte->hoja().filas(), 22);
    EXPECT_EQ(v.fpReporte->hoja().fuente().family(), "Arial");
    EXPECT_TRUE(v.lblProcesando->isHidden());
    // The label is hidden again but keeps its last text, which shows that it was used; the elapsed
    // time varies, so just the ending is compared.
    EXPECT_TRUE(v.lblProcesando->text().endsWith(" segundos"));
}

TEST_P(VentanaInces, IncluirLiquidadosEsElDeFaov)
{
    FrmInces& v = *ventana_;
    // Both boxes open checked, so one click() switches each off and sends the signal a user's
    // click would; the settings then hold 0.
    v.chkLiq->click();
    v.ChkUti->click();
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RepNon"), QStringLiteral("Liq")), "0");
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RepNon"), QStringLiteral("Uti")), "0");
    std::unique_ptr<FrmFaov> faov(qobject_cast<FrmFaov*>(crear_ventana(QStringLiteral("FrmFaov"))));
    ASSERT_TRUE(faov);
    EXPECT_FALSE(faov->chkLiq->isChecked());
    // Switching the box on in this window must show in the next INCES window, while the other
    // setting, not touched here, stays off.
    faov->chkLiq->click();
    std::unique_ptr<FrmInces> otra(qobject_cast<FrmInces*>(crear_ventana(QStringLiteral("FrmInces"))));
    EXPECT_TRUE(otra->chkLiq->isChecked());
    EXPECT_FALSE(otra->ChkUti->isChecked());
}

TEST_P(VentanaInces, DobleClicHonorariosOExclusion)
{
    // Records the requests to open a window, so the double-click is judged by the name, the mode
    // and the argument it asked for.
    AbridorGuion abridor;
    FrmInces& v = *ventana_;
    v.cmbTrimestre->setCurrentIndex(2);
    v.txtAnio->setText(QStringLiteral("2025"));
    v.ChkDet->setChecked(true);
    v.verReporte();
    // The same sheet object is refilled by verReporte, so this reference also serves after the
    // second build.
    const Hoja& h = v.fpReporte->hoja();
    // Cells are addressed column first, then row. The double-click below relies on the fees being
    // in row 13, so a moved row stops the test here.
    ASSERT_EQ(h.texto(1, 13), "HONORARIOS PROFESIONALES");
    // The fees row, any column: the listing for the quarter.
    v.doble_clic(4, 13);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmRepHP");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    // The pointer is null if the argument holds something other than a QDate, so it is asserted
    // before use.
    const QDate* hasta = argumento_ventana<QDate>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(hasta);
    EXPECT_EQ(*hasta, QDate(2025, 6, 30));

    // Rows without a concept: nothing asked, nothing said.
    for (const int fila : {7, 9, 16, 20})
        v.doble_clic(1, fila);
    EXPECT_TRUE(avisos_->preguntas.empty());

    // A concept row: 0 changes nothing; -1 excludes it, once.
    avisos_->escribir(QStringLiteral("0"));
    v.doble_clic(2, 8);
    EXPECT_EQ(uno("select einces from trab_conceptos where id_concepto_nomina=911"), "0");
    avisos_->escribir(QStringLiteral("-1"));
    v.doble_clic(2, 8);
    // The concept already stands at -1: the question is asked a third time, but the completion
    // message does not appear again.
    avisos_->escribir(QStringLiteral("-1"));
    v.doble_clic(2, 8);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>(3, "Colocar -1 si desea excluir el concepto"));
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Proceso Completado con Éxito!!!"}));
    EXPECT_EQ(uno("select einces from trab_conceptos where id_concepto_nomina=911"), "-1");
    // The sheet is not rebuilt; the next build leaves the concept out.
    EXPECT_EQ(h.texto(1, 8).trimmed(), "SUELDO");
    v.verReporte();
    // With SUELDO left out, the total moves up into row 8.
    EXPECT_EQ(h.texto(1, 8), "TOTAL NOMINA REGULAR");
}

TEST_P(VentanaInces, ListadoDeHonorarios)
{
    articulo(QStringLiteral("HON"), true);
    proveedor(QStringLiteral("PROV1"));
    compra("FC", "010", "PROV1", QDate(2025, 11, 2), QDate(2025, 11, 3));
    renglon("FC", "010", "PROV1", "HON", "HONORARIOS", "1", "10");
    // The argument is the last day of the quarter; the November purchase must be found although
    // the date passed is in December.
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmRepHP"), nullptr, QDate(2025, 12, 31)));
    auto* v = qobject_cast<FrmRepHP*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Honorarios Profesionales");
    const Hoja& h = v->fpReporte->hoja();
    // Six rows: the month's block is rows 3 to 5, with its caption, one purchase line and its
    // total; two rows stand above it and one below.
    ASSERT_EQ(h.filas(), 1 + 1 + 3 + 1);
    EXPECT_EQ(h.texto(1, 2), "");
    EXPECT_EQ(h.texto(1, 3), "11/2025");
    EXPECT_EQ(h.texto(4, 4), "HONORARIOS");
    EXPECT_EQ(h.texto(4, 5), "Total 11/2025");
    EXPECT_TRUE(h.ver(5, 5).bloqueada);
}
