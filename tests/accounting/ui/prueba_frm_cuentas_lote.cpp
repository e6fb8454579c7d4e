// The two batch-account dialogs: what "Ver" lists, the checks and question
// of "Actualizar", the kind the workers are written under and the two
// exclusive targets of the concepts.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "../apoyo_contabilidad.h"
#include "accounting/ui/frm_con_s_cta.h"
#include "accounting/ui/frm_cta_trab.h"
#include "accounting/ui/frmconppto.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Works the batch dialogs for workers and concepts, and the budget items of one concept, by
// calling their methods or sending them key and focus events. Each test first provokes the
// refusals in the order the window checks them, then answers the question with no and with yes
// where one is asked, and compares the notices, the list and the database. The steps build on one
// another: a successful write rebuilds the list, so later row positions and counts depend on what
// was written before.
void elegir_texto(QComboBox* c, const QString& texto)
{
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
}

void salir_de_caja(QLineEdit* caja)
{
    // The focus event is sent by hand, which runs the box's leaving code, such as the lookup of
    // the account's description, without moving the real focus.
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caja, &e);
}

}  // namespace

class VentanasCuentasLote : public PruebaContabilidad {
protected:
    void preparar() override
    {
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (50,'Obreros',0)");
        sql("insert into cta_adicional (cta_id, cta_des) values (1,'Anticipos'),(2,'Préstamos')");
        cuenta_plan("2.1.05", "Sueldos por pagar");
        trabajador(10, "Carlos", "Ruiz", "Activo", 50);
        // Ana is on "Vacaciones" rather than "Activo", so a list of two shows that workers on
        // holiday are included.
        trabajador(11, "Ana", "Paz", "Vacaciones", 50);
    }
    QString codigo_cuenta(int trabajador, int cta)
    {
        // A worker without an account of that kind gives an empty text, which the tests read as
        // "not written".
        return valor("select trc_cble from trab_cta where trc_trab=? and trc_cta=?", {trabajador, cta}).toString();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasCuentasLote);

TEST_P(VentanasCuentasLote, TrabajadoresBajoLaCuentaListada)
{
    FrmCtaTrab v;
    // The writes ask the user's rights on this menu, so it is set before any of them.
    bajo_menu(c(), &v, "11.004.007");
    EXPECT_EQ(v.windowTitle(), "Asignación de Cuentas en Lotes");
    EXPECT_EQ(v.cmbFiltro->currentText(), "Sin Cuentas Contables");
    v.ver_lista();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe seleccionar una cuenta"});
    elegir_texto(v.cmbCta, "Anticipos");
    v.ver_lista();
    EXPECT_EQ(avisos_->textos().back(), "Debe seleccionar un tipo de empleado");
    elegir_texto(v.cmbTipo, "Obreros");
    v.ver_lista();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(v.Lista, 0), QStringList({"Ana Paz", ""}));

    // The account is checked before the workers: with both lacking, the message is about the
    // account.
    v.actualizar();
    EXPECT_EQ(avisos_->textos().back(), "Debe especificar una cuenta contable");
    v.txtCxP->setText("2.1.05");
    v.actualizar();
    EXPECT_EQ(avisos_->textos().back(), "Debe seleccionar al menos un trabajador");

    // Everything checked, then the kind changed before "Actualizar": the
    // code goes under the kind listed.
    v.chkTodos->setChecked(true);
    elegir_texto(v.cmbCta, "Préstamos");
    // Answered no first, so the empty code for Ana proves that nothing is written before the
    // confirmation.
    avisos_->responder(false);
    v.actualizar();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma actualizar los trabajadores?");
    EXPECT_TRUE(codigo_cuenta(11, 1).isEmpty());
    avisos_->responder(true);
    v.actualizar();
    EXPECT_EQ(avisos_->textos().back(), "Proceso realizado con Éxito!!!");
    EXPECT_EQ(codigo_cuenta(10, 1), "2.1.05");
    EXPECT_EQ(codigo_cuenta(11, 1), "2.1.05");
    EXPECT_TRUE(codigo_cuenta(10, 2).isEmpty());
    // Ana (11) is on the first row and Carlos (10) on the last, so the session is left on the last
    // worker of the list.
    EXPECT_EQ(sesion().id_trabajador_actual, 10);
    // Listed again as "Ver" lists, now for the kind in the combo, checked
    // as "Seleccionar todos" is.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    // Both workers are still listed under "Sin Cuentas Contables" because the combo now says
    // "Préstamos", a kind for which neither has an account; under "Anticipos" both would have
    // gone.
    EXPECT_EQ(v.Lista->topLevelItem(0)->checkState(0), Qt::Checked);

    // A code the chart refuses: its message, nothing written.
    v.txtCxP->setText("9.9.99");
    avisos_->responder(true);
    v.actualizar();
    // The rows are still checked and the answer is yes, so the update gets past its own checks and
    // it is the account, absent from the chart, that stops it.
    EXPECT_NE(avisos_->textos().back(), "Proceso realizado con Éxito!!!");
    EXPECT_TRUE(codigo_cuenta(11, 2).isEmpty());
}

TEST_P(VentanasCuentasLote, ConceptosCuentaOTipo)
{
    proceso(40, "SEMANAL");
    concepto_recibo(40, "A1", 1);
    concepto_recibo(40, "A2", 2);
    FrmConSCta v;
    bajo_menu(c(), &v, "11.004.008");
    EXPECT_EQ(v.windowTitle(), "Conceptos Sin Cuentas Contables");
    // In this window cmbCta chooses the process, and cmbTipo the additional account kind to
    // assign.
    elegir_texto(v.cmbCta, "SEMANAL");
    v.ver_lista();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(v.Lista, 0), QStringList({"C A1", "", ""}));

    v.actualizar();
    EXPECT_EQ(avisos_->textos().back(), "Debe seleccionar una cuenta contable o cuenta adicional");
    elegir_texto(v.cmbTipo, "Anticipos");
    v.actualizar();
    EXPECT_EQ(avisos_->textos().back(), "Debe seleccionar al menos un concepto");

    // A kind chosen, then a code typed: the code is the target.
    v.txtCxP->setText("2.1.05");
    salir_de_caja(v.txtCxP);
    EXPECT_EQ(v.lblC1->text(), "Sueldos por pagar");
    // Index 0 stands for no kind: leaving the box with a code in it undoes the "Anticipos" chosen
    // above, so that a single target remains.
    EXPECT_EQ(v.cmbTipo->currentIndex(), 0);
    v.Lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
    avisos_->responder(true);
    v.actualizar();
    // The question quotes the target's description, not its code, so it also shows which of the
    // two targets is used.
    EXPECT_EQ(avisos_->preguntas.back(),
              "¿Confirma actualizar los conceptos seleccionados con la cuenta Sueldos por pagar?");
    // Rebuilt without its targets; the concept left the list "without".
    EXPECT_TRUE(v.txtCxP->text().isEmpty());
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(valor("select cc_pasivo from trab_conceptos where id_tipo_nomina=40 and id_concepto='A2'"),
              QVariant("2.1.05"));

    // Choosing a kind empties the code.
    v.txtCxP->setText("2.1.05");
    elegir_texto(v.cmbTipo, "Préstamos");
    EXPECT_TRUE(v.txtCxP->text().isEmpty());
    // Row 0 is now A1, the only concept left after A2 received its account.
    v.Lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
    avisos_->responder(true);
    v.actualizar();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma actualizar los conceptos seleccionados con la cuenta Préstamos?");
    // 2 is the cta_id seeded for "Préstamos".
    EXPECT_EQ(valor("select cta_adic from trab_conceptos where id_tipo_nomina=40 and id_concepto='A1'").toInt(), 2);
}

TEST_P(VentanasCuentasLote, PartidasDeUnConcepto)
{
    cuenta_plan("6.1.01", "Bonos");
    sql("insert into trab_conceptos_ppto (id_con, id_par) values (7,'2.1.05')");
    Frmconppto v(7);
    bajo_menu(c(), &v, "11.002.002");
    EXPECT_EQ(v.windowTitle(), "Presupuesto");
    // The "(Nuevo)" row counts too: one linked item makes two rows.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(v.Lista, 0), QStringList({"(Nuevo)", ""}));
    EXPECT_EQ(textos_fila(v.Lista, 1), QStringList({"2.1.05", "Sueldos por pagar"}));
    EXPECT_FALSE(v.txtCC->isEnabled());

    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    EXPECT_TRUE(v.txtCC->isEnabled());
    v.guardar();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe seleccionar una cuenta contable"});
    v.txtCC->setText("9.9.99");
    salir_de_caja(v.txtCC);
    // An unknown code only changes the label on leaving the box; no notice is raised, as the later
    // count of two shows.
    EXPECT_EQ(v.lblC1->text(), "NO ESPECIFICADA");
    v.txtCC->setText("6.1.01");
    salir_de_caja(v.txtCC);
    v.guardar();
    // "(Nuevo)" and two items. Saving closes the box again, so another item needs a new click on a
    // row.
    EXPECT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_FALSE(v.txtCC->isEnabled());
    EXPECT_TRUE(v.txtCC->text().isEmpty());

    // An item's row fills the box; the same account again is refused and
    // the box keeps it.
    clic_lista(v.Lista, fila_lista(v.Lista, "6.1.01"));
    EXPECT_EQ(v.lblC1->text(), "Bonos");
    v.guardar();
    // One notice for the empty box and one for the repeated account; the successful save in
    // between gave none.
    EXPECT_EQ(avisos_->mostrados.size(), 2u);
    EXPECT_EQ(v.txtCC->text(), "6.1.01");

    // Delete on "(Nuevo)" does nothing; on an item it asks first.
    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    v.eliminar();
    EXPECT_TRUE(avisos_->preguntas.empty());
    clic_lista(v.Lista, fila_lista(v.Lista, "2.1.05"));
    avisos_->responder(false);
    QKeyEvent suprimir(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(v.Lista, &suprimir);
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma eliminar la partida 2.1.05?");
    EXPECT_EQ(v.Lista->topLevelItemCount(), 3);
    avisos_->responder(true);
    // No row is clicked again: after the refused question the item is still the current one, and
    // the direct call deletes it just as the key would.
    v.eliminar();
    EXPECT_EQ(avisos_->textos().back(), "Proceso realizado con Éxito!!");
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_FALSE(fila_lista(v.Lista, "2.1.05"));

    // F4 searches the accounts linked to a cost centre; a cancelled search
    // empties the box.
    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    v.txtCC->setText("6.1");
    // The reply to the search dialog is set up before F4 is sent, because it has to run while the
    // dialog is open. The typed "6.1" arrives as the search text.
    al_mostrarse<FrmBusAsi>([](QDialog* d) {
        EXPECT_EQ(static_cast<FrmBusAsi*>(d)->tipo(), 11);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "6.1");
        d->reject();
    });
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(v.txtCC, &f4);
    EXPECT_TRUE(v.txtCC->text().isEmpty());
}
