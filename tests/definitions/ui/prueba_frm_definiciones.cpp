// The payroll definitions' windows: what they show, what their buttons and
// keys do with the core, and the windows they open by name.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "../apoyo_definiciones.h"
#include "common/sesion.h"
#include "common/ui/seleccion_ventana.h"
#include "common/ui/ventanas.h"
#include "definitions/traspaso.h"
#include "definitions/ui/frm_cac.h"
#include "definitions/ui/frm_conceptos.h"
#include "definitions/ui/frm_nomina.h"
#include "definitions/ui/ventanas_definitions.h"
#include "hoja/ui/ventana_reporte.h"
#include "support/ventanas_guion.h"
#include "support/herramientas.h"
#include "workers/consultas_workers.h"

namespace {

// Sends only the release, with no press before it, so the code reached is what reacts to a key
// going up.
void tecla_soltada(QWidget* w, int k)
{
    QKeyEvent e(QEvent::KeyRelease, k, Qt::NoModifier);
    // sendEvent() runs the handlers before it returns and takes no ownership of the event, which
    // is why a local one will do. postEvent() would need it on the heap.
    QApplication::sendEvent(w, &e);
}

}  // namespace

class VentanasDefiniciones : public PruebaDefiniciones {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp(), so the base one has to be called by
        // hand, before the registration is added to it.
        PruebaDefiniciones::SetUp();
        registrar_consultas_workers();
    }
};
// TEST_P bodies run only for the values given here. With one value, each test of this fixture runs
// once, under the name nombre_tipo makes for it.
INSTANTIATE_TEST_SUITE_P(Tipos, VentanasDefiniciones, ::testing::Values(TipoBase::Escritorio), nombre_tipo);

TEST_P(VentanasDefiniciones, ProcesosNuevoYGuardado)
{
    FrmNomina v;
    bajo_menu(c(), &v, "11.001.001");
    EXPECT_EQ(v.windowTitle(), "Nóminas");
    // Fatal on a mismatch, because the next line dereferences item 0.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 7);  // "(Nuevo)" and the six seeded
    EXPECT_EQ(v.Lista->topLevelItem(0)->text(0), "(Nuevo)");
    EXPECT_FALSE(v.txtNombre->isEnabled());

    // Nothing to save yet.
    v.guardar();
    // The whole list is compared, so the refused save must have shown this message and no other.
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Los Campos Azules son obligatorios"});

    // A process row fills the frame; "(Nuevo)" afterwards keeps period and flags.
    clic_lista(v.Lista, fila_lista(v.Lista, "VACACIONES"));
    EXPECT_EQ(v.txtCodigo->text(), "3");
    EXPECT_EQ(v.txtNombre->text(), "VACACIONES");
    EXPECT_EQ(v.cmbPeriodo->currentText(), "Quincenal");
    EXPECT_TRUE(v.chkVacaciones->isChecked());
    EXPECT_FALSE(v.chkPrestamo->isChecked());
    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    // "0" is the code of a process not stored yet. An empty code, as after the save further down,
    // means that nothing is being edited.
    EXPECT_EQ(v.txtCodigo->text(), "0");
    EXPECT_TRUE(v.txtNombre->isEnabled());
    EXPECT_EQ(v.txtNombre->text(), "");
    // Carried over from VACACIONES. The row saved below therefore has vacacion=-1 and "Quincenal"
    // although the test sets neither for it.
    EXPECT_TRUE(v.chkVacaciones->isChecked());
    v.txtNombre->setText("BONO VACACIONAL");
    v.chkTickets->setChecked(true);
    v.guardar();
    // Three values are worked out by the save: id 7 follows the six seeded processes, dias=15
    // comes from "Quincenal", and a ticked box is stored as -1 against 0 for an unticked one.
    EXPECT_EQ(cuenta("select count(*) from trab_tipo_nomina where id_tipo_nomina=7 and descripcion='BONO VACACIONAL' "
                     "and periodicidad='Quincenal' and dias=15 and vacacion=-1 and tickets=-1 and prestamo=0"),
              1);
    // Back to idle, the new process listed.
    EXPECT_FALSE(v.txtNombre->isEnabled());
    EXPECT_EQ(v.txtCodigo->text(), "");
    EXPECT_FALSE(v.chkVacaciones->isChecked());
    EXPECT_EQ(v.Lista->topLevelItemCount(), 8);
    ASSERT_TRUE(fila_lista(v.Lista, "BONO VACACIONAL"));
    EXPECT_EQ(fila_lista(v.Lista, "BONO VACACIONAL")->text(7), "Si");

    // An edit keeps the id; the main window's "Guardar" saves it.
    clic_lista(v.Lista, fila_lista(v.Lista, "BONO VACACIONAL"));
    v.cmbPeriodo->setCurrentIndex(v.cmbPeriodo->findText("Semanal"));
    guardar_ventana(&v);
    // "Semanal" turns the 15 days into 7.
    EXPECT_EQ(valor("select dias from trab_tipo_nomina where id_tipo_nomina=7").toInt(), 7);
    // Six seeded rows and the added one: the second save updated its row and inserted none.
    EXPECT_EQ(cuenta("select count(*) from trab_tipo_nomina"), 7);
}

TEST_P(VentanasDefiniciones, ProcesosEliminarYAbrirConceptos)
{
    // Id 20 stays clear of the seeded ids. The process gets no concepts, so its deletion can
    // succeed further down.
    proceso(20, "SIN USO");
    FrmNomina v;
    bajo_menu(c(), &v, "11.001.001");
    // Delete on "(Nuevo)" asks nothing.
    v.Lista->setCurrentItem(v.Lista->topLevelItem(0));
    tecla_soltada(v.Lista, Qt::Key_Delete);
    EXPECT_TRUE(avisos_->preguntas.empty());

    // A process with concepts stays.
    v.Lista->setCurrentItem(fila_lista(v.Lista, "EMPLEADOS"));
    // The answer is left before the key is sent, because the question comes up while the key event
    // is still being handled.
    avisos_->responder(true);
    tecla_soltada(v.Lista, Qt::Key_Delete);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Desea eliminar el proceso de nómina?"});
    // The question comes first and the refusal after the "Yes", so one question and one message
    // are both expected. The size is asserted because element 0 is read next.
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados[0].texto.startsWith("No se puede eliminar el proceso de nómina: tiene conceptos"));
    EXPECT_EQ(cuenta("select count(*) from trab_tipo_nomina where id_tipo_nomina=1"), 1);

    // "No" keeps it; "Yes" deletes one nothing refers to.
    v.Lista->setCurrentItem(fila_lista(v.Lista, "SIN USO"));
    avisos_->responder(false);
    tecla_soltada(v.Lista, Qt::Key_Delete);
    EXPECT_EQ(cuenta("select count(*) from trab_tipo_nomina where id_tipo_nomina=20"), 1);
    avisos_->responder(true);
    tecla_soltada(v.Lista, Qt::Key_Delete);
    EXPECT_EQ(cuenta("select count(*) from trab_tipo_nomina where id_tipo_nomina=20"), 0);
    EXPECT_FALSE(fila_lista(v.Lista, "SIN USO"));

    // A double-click hands the name over and opens the concepts.
    AbridorGuion abridor;
    // The signal is emitted directly, so no mouse position or visible row is needed. By the time
    // emit returns the request is already in abridor.pedidos.
    emit v.Lista->itemDoubleClicked(fila_lista(v.Lista, "OPERATIVA"), 0);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmConceptos");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    const auto* entrega = argumento_ventana<EntregaConceptos>(abridor.pedidos[0].argumento);
    // Fatal, since the pointer is dereferenced on the next line.
    ASSERT_TRUE(entrega);
    EXPECT_EQ(entrega->proceso, "OPERATIVA");
}

TEST_P(VentanasDefiniciones, ConceptosListaCargaYLimpia)
{
    FrmConceptos v(EntregaConceptos{"OPERATIVA"});
    bajo_menu(c(), &v, "11.002.002");
    EXPECT_EQ(v.windowTitle(), "Conceptos");
    EXPECT_EQ(v.cmbNomina->currentText(), "OPERATIVA");
    EXPECT_EQ(v.cmbVer->currentText(), "(Todos)");
    // Priorities run from 1 to 24 in this process, so items 0 and 23, read below, are the two ends
    // of the list.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 24);
    EXPECT_EQ(v.Lista->topLevelItem(0)->text(0), "PNO_DNL");   // priority 1
    EXPECT_EQ(v.Lista->topLevelItem(23)->text(0), "PNO_AFO");  // priority 24
    // Colours: a special concept grey, a deduction red, an assignment blue.
    EXPECT_EQ(v.Lista->topLevelItem(23)->foreground(1).color(), QColor(74, 74, 74));
    // Each of the three checks reads another column (1, 0 and 3), so the colour is expected across
    // the row and not just in one cell.
    EXPECT_EQ(fila_lista(v.Lista, "PNO_TSS")->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(fila_lista(v.Lista, "PNO_TSI")->foreground(3).color(), QColor(0, 0, 255));

    // The filter narrows the list.
    v.cmbVer->setCurrentText("Cantidad");
    for (int i = 0; i < v.Lista->topLevelItemCount(); ++i)
        EXPECT_EQ(v.Lista->topLevelItem(i)->text(3), "Cantidad");
    // Needed before the next step: PNO_TBP is a "Total" concept and would not be listed under
    // "Cantidad".
    v.cmbVer->setCurrentText("(Todos)");

    clic_lista(v.Lista, fila_lista(v.Lista, "PNO_TBP"));
    EXPECT_EQ(v.txtCodigo->text(), "PNO_TBP");
    // The code of a loaded concept cannot be typed over. Changing it goes through cmdCodigo, which
    // also takes care of the formulas that name it.
    EXPECT_FALSE(v.txtCodigo->isEnabled());
    EXPECT_EQ(v.txtDescripcion->text(), "BONO DE PRODUCCIÓN");
    EXPECT_EQ(v.cmbConcepto->currentText(), "Asignación");
    EXPECT_EQ(v.cmbTipo->currentText(), "Total");
    // The numeric id of the concept, kept apart from its code. It goes back to "0" when the fields
    // are cleared.
    EXPECT_EQ(v.txtId->text(), "28");
    EXPECT_TRUE(v.marcas[marca_valor_manual]->isChecked());
    EXPECT_TRUE(v.marcas[marca_sueldo_integral]->isChecked());
    EXPECT_FALSE(v.marcas[marca_prestamo]->isChecked());
    EXPECT_EQ(v.tipo_cuenta_pasivo(), 0);

    v.cmdLimpiar->click();
    EXPECT_TRUE(v.txtCodigo->isEnabled());
    EXPECT_EQ(v.txtCodigo->text(), "");
    EXPECT_EQ(v.txtId->text(), "0");
    EXPECT_EQ(v.cmbConcepto->currentIndex(), -1);
    // Inside this loop the variable c hides the fixture's c(), so the connection cannot be asked
    // for here.
    for (QCheckBox* c : v.marcas)
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_FALSE(v.tipo_cuenta_pasivo());

    // "(Nuevo)" handed over selects no process.
    FrmConceptos otra(EntregaConceptos{"(Nuevo)"});
    bajo_menu(c(), &otra, "11.002.002");
    // "(Nuevo)" is a row of the process list and not an entry of this combo, so nothing is
    // selected. Without a process the concept list is empty.
    EXPECT_EQ(otra.cmbNomina->currentIndex(), -1);
    EXPECT_EQ(otra.Lista->topLevelItemCount(), 0);
}

TEST_P(VentanasDefiniciones, ConceptosGuardarMoverYEliminar)
{
    proceso(20, "PRUEBA");
    // After the code come whether it is a deduction, its priority and, for D1, its formula. D1
    // naming A1 is what blocks the deletion of A1 below.
    concepto(20, "A1", false, 1);
    concepto(20, "D1", true, 2, "A1*2");
    FrmConceptos v(EntregaConceptos{"PRUEBA"});
    bajo_menu(c(), &v, "11.002.002");
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);

    // Missing fields: the message, nothing written.
    v.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Los Campos Azules son obligatorios"});
    // Emptied so that the check after the next save sees only what that save shows.
    avisos_->mostrados.clear();

    // Typed in lower case and without its prefix: the assignment is stored as PBONO.
    v.txtCodigo->setText("bono");
    v.txtDescripcion->setText("BONO");
    v.cmbConcepto->setCurrentText("Asignación");
    v.cmbTipo->setCurrentText("Total");
    v.marcas[marca_recibo]->setChecked(true);
    v.cmdGuardar->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    // The new assignment goes in after A1 and before the deduction. With A1 at 1 and D1 at 2,
    // PBONO takes 2 and D1 is pushed to 3.
    EXPECT_EQ(prioridad(20, "PBONO").toInt(), 2);
    EXPECT_EQ(prioridad(20, "D1").toInt(), 3);
    EXPECT_EQ(valor("select recibo from trab_conceptos where id_concepto='PBONO'").toInt(), -1);
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(0), "PBONO");
    // A successful save also clears the fields, ready for another concept.
    EXPECT_EQ(v.txtCodigo->text(), "");

    // "Subir" on the new one: it and A1 change places.
    v.Lista->setCurrentItem(v.Lista->topLevelItem(1));
    v.cmdSubir->click();
    EXPECT_EQ(prioridad(20, "PBONO").toInt(), 1);
    EXPECT_EQ(prioridad(20, "A1").toInt(), 2);
    // The selection follows the concept that moved and does not stay at the old position, so
    // pressing "Subir" again would act on the same one.
    EXPECT_EQ(v.Lista->currentItem()->text(0), "PBONO");
    EXPECT_EQ(v.Lista->indexOfTopLevelItem(v.Lista->currentItem()), 0);

    // A1 is named by D1's formula: it stays. "No" asks and does nothing.
    v.Lista->setCurrentItem(fila_lista(v.Lista, "A1"));
    // Only the question is expected from this round. The message count checked after the second
    // click would be 2 if "No" showed something too.
    avisos_->responder(false);
    v.cmdEliminar->click();
    EXPECT_EQ(avisos_->preguntas.back(), "¿Desea Eliminar el Concepto?");
    avisos_->responder(true);
    v.cmdEliminar->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].texto, "No se puede eliminar el concepto A1: lo nombran las fórmulas de D1");
    EXPECT_EQ(v.Lista->topLevelItemCount(), 3);
    v.Lista->setCurrentItem(fila_lista(v.Lista, "PBONO"));
    // No formula names PBONO, so the same "Yes" that was refused for A1 deletes it.
    avisos_->responder(true);
    v.cmdEliminar->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_concepto='PBONO'"), 0);
}

TEST_P(VentanasDefiniciones, ConceptosCambioDeCodigo)
{
    // P1 is also the beginning of P10. A plain text replacement of P1 by PUNO would turn B's
    // "P10+1" into "PUNO0+1", so the codes must be matched as whole names.
    proceso(20, "PRUEBA");
    concepto(20, "P1", false, 1);
    concepto(20, "P10", false, 2);
    concepto(20, "A", false, 3, "P1*2");
    concepto(20, "B", false, 4, "P10+1");
    FrmConceptos v(EntregaConceptos{"PRUEBA"});
    bajo_menu(c(), &v, "11.002.002");

    // Nothing typed: cancelled, the fields as they were.
    clic_lista(v.Lista, fila_lista(v.Lista, "P1"));
    // Blanks alone count as nothing typed.
    avisos_->escribir(QString("  "));
    v.cmdCodigo->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].titulo, "Advertencia");
    EXPECT_EQ(avisos_->mostrados[0].texto, "Proceso cancelado por el usuario");
    EXPECT_EQ(v.txtCodigo->text(), "P1");
    avisos_->mostrados.clear();

    // Confirmed, with the formulas rewritten.
    avisos_->escribir(QString("PUNO"));
    // Two answers are queued in the order they are used: the first confirms the new code, the
    // second agrees to rewrite the formulas.
    avisos_->responder(true);
    avisos_->responder(true);
    v.cmdCodigo->click();
    // Requests for text are recorded among the questions too: one from the cancelled attempt, one
    // from this attempt, then the confirmation at index 2 and the formulas at index 3.
    ASSERT_EQ(avisos_->preguntas.size(), 4u);
    EXPECT_EQ(avisos_->preguntas[2], "¿Confirma el cambio del código P1 por PUNO?");
    EXPECT_TRUE(avisos_->preguntas[3].startsWith("Las fórmulas de A nombran el código P1"));
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso completado con Éxito!!"});
    EXPECT_EQ(formula(20, "A"), "PUNO*2");
    // Still naming P10, which was not renamed.
    EXPECT_EQ(formula(20, "B"), "P10+1");
    EXPECT_TRUE(fila_lista(v.Lista, "PUNO"));
    EXPECT_TRUE(v.txtCodigo->isEnabled());  // the fields cleared

    // "No" to the confirmation changes nothing.
    clic_lista(v.Lista, fila_lista(v.Lista, "P10"));
    avisos_->escribir(QString("P11"));
    // One answer is enough: after a "No" to the confirmation the formulas are not asked about,
    // although B names P10.
    avisos_->responder(false);
    v.cmdCodigo->click();
    EXPECT_TRUE(fila_lista(v.Lista, "P10"));
    // The one message is the success of the earlier change. Declining here, unlike leaving the new
    // code blank, shows none.
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
}

TEST_P(VentanasDefiniciones, ConceptosCuentasYVentanasPorNombre)
{
    // Id 3 is what the dialog must hand back when "Anticipos" is picked, and what ends up in
    // cta_adic.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into cta_adicional (cta_id, cta_des) values (3,'Anticipos')"));
    // A registration of FrmAcum would enable cmdPersonalizar, so it is removed before the window
    // is built.
    olvidar_ventana("FrmAcum");
    {
        FrmConceptos v(EntregaConceptos{"EMPLEADOS"});
        bajo_menu(c(), &v, "11.002.002");
        // Windows not there yet: their buttons stay disabled.
        for (QPushButton* b : {v.cmdImportar, v.cmdPresupuesto, v.cmdPersonalizar}) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_EQ(b->toolTip(), ventana_no_disponible());
        }

        // No stored concept loaded: no account kind to pick.
        emit v.lblCuenta->linkActivated("tipo");
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No hay información que procesar"});
        avisos_->mostrados.clear();
        // A concept that is not "Total".
        clic_lista(v.Lista, fila_lista(v.Lista, "PNE_DNL"));
        // PNE_DNL is a stored concept, so the first check passes and the second one, on the type,
        // is what refuses.
        emit v.lblCuenta->linkActivated("tipo");
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El Concepto debe ser tipo total"});
        avisos_->mostrados.clear();

        clic_lista(v.Lista, fila_lista(v.Lista, "PNE_TSI"));
        al_mostrarse<FrmvMaq>([](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Cuentas Contables");
            // The same dialog class serves more than one purpose. The mode in its request shows
            // that it was opened for account kinds.
            EXPECT_EQ(static_cast<FrmvMaq*>(d)->peticion().modo, 3);
            // The controls are found by object name, so renaming cmbMaquina or cmdAdd in the
            // dialog breaks this test at run time and not when compiling.
            auto* combo = d->findChild<QComboBox*>("cmbMaquina");
            combo->setCurrentIndex(combo->findText("Anticipos"));
            d->findChild<QPushButton*>("cmdAdd")->click();
        });
        // The callback had to be left before this line: the dialog opens, is filled in and closes
        // while the signal is being handled, and the next line already reads the result.
        emit v.lblCuenta->linkActivated("tipo");
        EXPECT_EQ(v.tipo_cuenta_pasivo(), 3);
        // "(Seleccione)" empties it.
        al_mostrarse<FrmvMaq>([](QDialog* d) {
            auto* combo = d->findChild<QComboBox*>("cmbMaquina");
            combo->setCurrentIndex(0);
            d->findChild<QPushButton*>("cmdAdd")->click();
        });
        // The expense link goes through the same dialog as the liability one, but the choice lands
        // in the other account.
        emit v.lblGasto->linkActivated("tipo");
        EXPECT_FALSE(v.tipo_cuenta_gasto());
        v.cmdGuardar->click();
        // Liability goes to cta_adic and expense to ccg_asi. The emptied choice is written as 0.
        EXPECT_EQ(valor("select cta_adic from trab_conceptos where id_concepto='PNE_TSI'").toInt(), 3);
        EXPECT_EQ(valor("select ccg_asi from trab_conceptos where id_concepto='PNE_TSI'").toInt(), 0);

        // The expense panel opens and closes.
        EXPECT_TRUE(v.panelGasto->isHidden());
        v.cmdCC->click();
        // isHidden() tells the panel's own state. isVisible() would also depend on every parent
        // being shown.
        EXPECT_FALSE(v.panelGasto->isHidden());
        EXPECT_EQ(v.cmdCC->text(), "<<");
        v.cmdCC->click();
        EXPECT_TRUE(v.panelGasto->isHidden());
        EXPECT_EQ(v.cmdCC->text(), ">>");
    }

    // With the accumulator window there, "Personalizar" opens it for the
    // loaded concept.
    registrar_ventana("FrmAcum", [](QWidget*) -> QWidget* { return new QWidget; });
    {
        AbridorGuion abridor;
        // A new window, built after the registration, finds FrmAcum there and has the button
        // enabled.
        FrmConceptos v(EntregaConceptos{"EMPLEADOS"});
        bajo_menu(c(), &v, "11.002.002");
        ASSERT_TRUE(v.cmdPersonalizar->isEnabled());
        v.cmdPersonalizar->click();  // nothing loaded: nothing opens
        EXPECT_TRUE(abridor.pedidos.empty());
        clic_lista(v.Lista, fila_lista(v.Lista, "PNE_TSI"));
        v.cmdPersonalizar->click();
        ASSERT_EQ(abridor.pedidos.size(), 1u);
        EXPECT_EQ(abridor.pedidos[0].nombre, "FrmAcum");
        // From here to the end of the block, concepto hides the fixture's helper of the same name.
        // The same goes for formula below.
        const auto* concepto = argumento_ventana<EntregaConcepto>(abridor.pedidos[0].argumento);
        ASSERT_TRUE(concepto);
        // The accumulator window is handed the numeric id of the concept, looked up here in
        // process 1, "EMPLEADOS".
        EXPECT_EQ(concepto->id_concepto, id_concepto(1, "PNE_TSI"));
        // The formula editor on a double-click.
        emit v.Lista->itemDoubleClicked(v.Lista->currentItem(), 0);
        ASSERT_EQ(abridor.pedidos.size(), 2u);
        EXPECT_EQ(abridor.pedidos[1].nombre, "FrmFormula");
        // The formula window gets the code and the process id instead of the numeric id. A code
        // alone would not do, since codes can repeat between processes.
        const auto* formula = argumento_ventana<EntregaFormula>(abridor.pedidos[1].argumento);
        ASSERT_TRUE(formula);
        EXPECT_EQ(formula->concepto, "PNE_TSI");
        EXPECT_EQ(formula->id_proceso, 1);
    }
    // Registrations outlive the windows, so the placeholder is removed before other tests can find
    // it.
    olvidar_ventana("FrmAcum");
}

TEST_P(VentanasDefiniciones, BasesLegales)
{
    proceso(20, "PRUEBA");
    concepto(20, "A1", false, 1);
    concepto(20, "D1", true, 2);
    FrmCAC v;
    bajo_menu(c(), &v, "11.002.011");
    EXPECT_EQ(v.windowTitle(), "Configuración Avanzada de Conceptos");
    EXPECT_EQ(v.cmbProcesos->currentText(), "(Todos)");
    // "Ver" is pressed with no base chosen: it must name the missing choice and list nothing.
    v.cmdVer->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"Debe seleccionar una opción en **asignar a** para poder continuar"});
    EXPECT_EQ(v.ListaCd->topLevelItemCount(), 0);

    v.cmbProcesos->setCurrentText("PRUEBA");
    v.CmbSeleccione->setCurrentText("Base ISLR");
    v.cmdVer->click();
    // ListaCd holds the concepts that do not have the chosen base and ListaCA those that do.
    // Neither has it yet, so both are on the first list.
    ASSERT_EQ(v.ListaCd->topLevelItemCount(), 2);
    EXPECT_EQ(v.ListaCA->topLevelItemCount(), 0);
    EXPECT_EQ(v.ListaCd->topLevelItem(1)->text(0), "CONCEPTO D1");
    EXPECT_EQ(v.ListaCd->topLevelItem(1)->foreground(1).color(), QColor(255, 0, 0));
    // The tick decides which rows move, not the selection. Only D1 is ticked, so A1 stays behind.
    v.ListaCd->topLevelItem(1)->setCheckState(0, Qt::Checked);
    v.cmdAgr->click();
    // The button writes at once, with no separate save: base_islr becomes -1 and the row changes
    // lists.
    EXPECT_EQ(valor("select base_islr from trab_conceptos where id_tipo_nomina=20 and id_concepto='D1'").toInt(), -1);
    ASSERT_EQ(v.ListaCA->topLevelItemCount(), 1);
    EXPECT_EQ(v.ListaCd->topLevelItemCount(), 1);

    // "Marcar Todos" and "<" take it back.
    v.chktca->setChecked(true);
    // The tick-all box acts on the assigned list, which holds only D1, so this undoes the step
    // above and stores 0.
    v.cmdEli->click();
    EXPECT_EQ(valor("select base_islr from trab_conceptos where id_tipo_nomina=20 and id_concepto='D1'").toInt(), 0);
    EXPECT_EQ(v.ListaCd->topLevelItemCount(), 2);

    // Another choice empties the lists.
    v.cmbTipo->setCurrentText("Deducción");
    // The rows belonged to the earlier filter, so they go as soon as the filter changes and "Ver"
    // has not been pressed again.
    EXPECT_EQ(v.ListaCd->topLevelItemCount(), 0);
    EXPECT_EQ(v.ListaCA->topLevelItemCount(), 0);
}

TEST_P(VentanasDefiniciones, SeAbrenPorSuNombre)
{
    registrar_ventanas_definitions();
    for (const char* nombre : {"FrmNomina", "FrmConceptos", "FrmCAC"}) {
        SCOPED_TRACE(nombre);
        // The name is looked up without regard to case, and the spelling it was registered with
        // comes back: "FRMNOMINA" gives "FrmNomina".
        EXPECT_EQ(ventana_registrada(QString::fromLatin1(nombre).toUpper()), QString::fromLatin1(nombre));
        // crear_ventana() returns a bare pointer with no parent given, so the test owns the window
        // and must delete it.
        std::unique_ptr<QWidget> w(crear_ventana(QString::fromLatin1(nombre)));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(nombre));
        // Forgetting the name leaves the window already created alone. It also leaves the registry
        // clean for other tests.
        olvidar_ventana(QString::fromLatin1(nombre));
    }
    std::unique_ptr<QWidget> n(crear_ventana("FrmNomina"));
    // A forgotten name gives a null pointer, not an empty window.
    EXPECT_FALSE(n);
}
