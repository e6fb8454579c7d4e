// The custom advance reports window offscreen: the checks of "Guardar", a
// double-click that restores a report, "Eliminar" of exactly that report,
// "(Nuevo)" and the title prompt.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "bd/consulta.h"
#include "common/ui/ventanas.h"
#include "loans/apoyo_reportes_anticipo.h"
#include "loans/ui/frm_trab_ant.h"
#include "loans/ui/ventanas_loans.h"
#include "support/avisos_guion.h"
#include "support/ventanas_guion.h"

// Exercises FrmTrabAnt by filling its lists and clicking its buttons, then compares the messages,
// the list on screen and the rows of trab_ant_per. The fixture stores one report before building
// the window, and every test starts from that same open window in ventana_. Choices go through
// elegir, process before concept, and reportes counts the stored rows, so a refused action can be
// told from one that wrote.
class VentanaTrabAnt : public PruebaReportesAnticipo {
protected:
    void preparar() override
    {
        conceptos_anticipo();
        // Stored before the window is built, because the first test expects "Vales" in the list
        // without asking for a new listing.
        sql("insert into trab_ant_per (id_pres,id_abon,des_reporte) values (801,803,'Vales')");
        registrar_ventanas_loans();
        ventana_.reset(qobject_cast<FrmTrabAnt*>(crear_ventana(QStringLiteral("FrmTrabAnt"))));
        ASSERT_TRUE(ventana_);
        // Opened by the advances report, under its menu.
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.003.005"));
    }
    void TearDown() override
    {
        // The window goes before the base tears down; left to the member's destructor, it would
        // outlive what TearDown releases.
        ventana_.reset();
        PruebaReportesAnticipo::TearDown();
    }
    static void elegir(QComboBox* lista, const char* texto)
    {
        // A text not in the list gives index -1, which clears the selection, so a misspelt name
        // shows up as a failed check later on.
        lista->setCurrentIndex(lista->findText(QString::fromUtf8(texto)));
    }
    qint64 reportes()
    {
        Consulta q(c(), "select count(*) from trab_ant_per");
        // A failed query gives -1, which cannot be mistaken for an empty table.
        return q.ejecutar() && q.siguiente() ? q.entero(0) : -1;
    }
    std::unique_ptr<FrmTrabAnt> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaTrabAnt);

TEST_P(VentanaTrabAnt, GuardarVerificaYListaDeNuevo)
{
    FrmTrabAnt& v = *ventana_;
    EXPECT_EQ(v.windowTitle(), "Anticipos Personalizados");
    EXPECT_EQ(v.cmbNominaAnt->currentText(), "(Todos)");
    // Only one entry while no process is chosen; the concepts come with the process, hence the
    // order of the choices below.
    EXPECT_EQ(v.cmbConceptoAnt->count(), 1);
    EXPECT_EQ(v.txtReporte->text(), "Seleccione un titulo del reporte...");
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(v.Lista->topLevelItem(0)->text(0), "(Nuevo)");
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(0), "Vales");

    v.cmdAdd->click();  // nothing chosen
    elegir(v.cmbNominaAnt, "PROCESO 20");
    v.cmdAdd->click();  // a process but no concept
    elegir(v.cmbConceptoAnt, "CONCEPTO ANT");
    elegir(v.cmbNominaAbo, "PROCESO 20");
    elegir(v.cmbConceptoAbo, "CONCEPTO DAN");
    v.cmdAdd->click();  // the prompt is no title
    // Messages pile up over the three clicks, so this one comparison also proves the order of the
    // checks: process, concept, then title.
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe Seleccionar un Proceso de Nómina en Anticipos",
                                                       "Debe Seleccionar un Concepto de Nómina en Anticipos",
                                                       "Dene Seleccionar un Titulo del Reporte"}));
    // The apostrophe makes sure the title is stored as text and does not break the SQL statement.
    v.txtReporte->setText(QStringLiteral("Anticipo Q'15"));
    v.cmdAdd->click();
    // One row from the fixture plus this one: the three refused clicks wrote nothing.
    EXPECT_EQ(reportes(), 2);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(v.cmbNominaAnt->currentIndex(), 0);  // the choices reset
    EXPECT_EQ(v.txtReporte->text(), "Seleccione un titulo del reporte...");
}

TEST_P(VentanaTrabAnt, DobleClicRestauraYEliminarBorraEseReporte)
{
    FrmTrabAnt& v = *ventana_;
    // Shares id_pres 801 with "Vales" and differs in id_abon, 802 against 803, so a delete that
    // matched 801 alone would remove both. Inserted behind the window's back, hence the explicit
    // listing.
    sql("insert into trab_ant_per (id_pres,id_abon,des_reporte) values (801,802,'Quincenal')");
    v.listar_reportes();
    v.CmdAnular->click();  // nothing chosen
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"No hay información que Eliminar"}));

    QTreeWidgetItem* vales = v.Lista->findItems(QStringLiteral("Vales"), Qt::MatchExactly).value(0);
    ASSERT_TRUE(vales);
    v.elegir_reporte(vales);
    EXPECT_EQ(v.txtReporte->text(), "Vales");
    EXPECT_EQ(v.cmbNominaAnt->currentText(), "PROCESO 20");
    EXPECT_EQ(v.cmbConceptoAnt->currentText(), "CONCEPTO ANT");
    EXPECT_EQ(v.cmbNominaAbo->currentText(), "PROCESO 30");
    EXPECT_EQ(v.cmbConceptoAbo->currentText(), "CONCEPTO DAB");

    avisos_->responder(false);
    // Answering no keeps both the row and the choice, which is why the next click can delete
    // without choosing again.
    v.CmdAnular->click();
    EXPECT_EQ(reportes(), 2);
    avisos_->responder(true);
    v.CmdAnular->click();
    // Exactly two questions, one for each click with a report chosen; the first click, with none,
    // asked nothing.
    EXPECT_EQ(avisos_->preguntas,
              std::vector<QString>(2, QStringLiteral("¿Confirma Eliminar el Reporte de Anticipo?")));
    EXPECT_EQ(reportes(), 1);
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(0), "Quincenal");

    // "(Nuevo)" clears the choices.
    v.elegir_reporte(v.Lista->topLevelItem(1));
    v.elegir_reporte(v.Lista->topLevelItem(0));
    EXPECT_EQ(v.cmbNominaAbo->currentIndex(), 0);
    EXPECT_EQ(v.cmbConceptoAnt->currentIndex(), 0);
    EXPECT_EQ(v.txtReporte->text(), "Seleccione un titulo del reporte...");
}
