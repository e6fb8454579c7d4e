// The worker window's tabs offscreen: a new worker saved with his family,
// agreements, accounts and additional fields in one go; an edit in progress
// dropped when another worker is shown; the agreements grid that grows and
// deletes at once; the field and account-kind windows.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "workers/ui/frm_campos_adicionales.h"
#include "workers/ui/frm_trabajador.h"
#include "workers/ui/partes_trabajador.h"

namespace {

// Every test starts with the session naming a user but no current worker, no additional fields,
// and workers 3 and 4 in place. The tests then either drive the whole window or load a single tab
// for one of those workers, and check both the widgets and the rows left in the database.
class VentanaPartesTrabajador : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        sesion().usuario_actual = "CONTABLE";
        sesion().id_trabajador_actual = 0;
        // Emptied so that the tests can count rows exactly: the only additional fields present are
        // those a test puts there itself.
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_datos_adicionales"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into trabajador (id_trabajador, nombre, cond_laboral, vendedor, "
                                 "instalador, cobrador, zurdo) values (3,'Ana','Activo',0,0,0,0),"
                                 "(4,'Luis','Activo',0,0,0,0)"));
    }

    // sendEvent delivers the key synchronously and without needing focus, so the deletion and its
    // question are over when this returns. An answer has to be set with responder before the call.
    static void pulsar_suprimir(QWidget* w)
    {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tecla);
    }

    // Reads the names from the database and not from the tab, so it proves what was really saved.
    // Ordering by idaut keeps the list comparison stable.
    QStringList familia_de(int trabajador)
    {
        Consulta q(c(), "select nomcli from autcliente where id_trab=? order by idaut");
        EXPECT_TRUE(q.ejecutar({trabajador}));
        QStringList r;
        while (q.siguiente())
            r << q.texto(0);
        return r;
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaPartesTrabajador);

TEST_P(VentanaPartesTrabajador, NuevoTrabajadorGuardaSusPartes)
{
    ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos (id_cargo, descripcion) values (900,'Analista')"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into dpto (dpt_id, dpt_des) values (902,'Nómina')"));
    // The field exists only for worker 3 here. The new worker is expected to end up with his own
    // ABONO row, though nothing is typed in that tab.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_datos_adicionales (id_trabajador, id_adicional, descripcion, "
                             "tipo, valor_3) values (3,'ABONO','Bono',1,0)"));
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    // The tabs must be added before the findChild calls, which would otherwise return null and
    // stop the test at the assertion.
    agregar_partes_trabajador(&v);
    auto* familia = v.findChild<ParteFamiliares*>();
    auto* convenios = v.findChild<ParteConvenios*>();
    ASSERT_TRUE(familia && convenios);
    // Button 1 begins the new record and button 2 saves it, so everything is typed between the
    // two.
    v.boton_barra(1)->trigger();
    v.txtCedula->setText("30111224");
    v.txtNombre->setText("Rosa");
    v.txtApellido->setText("Núñez");
    v.txtSueldo->setText("100");
    v.cmbTipot->setCurrentIndex(0);
    // Looked up by id, since the position in the list depends on the other rows. A missing id
    // would give -1 and leave nothing selected.
    v.cmbCargo->setCurrentIndex(v.cmbCargo->findData(900));
    v.cmbTurno->setCurrentIndex(0);
    v.cmbDpto->setCurrentIndex(v.cmbDpto->findData(902));
    v.cmbCondicion->setCurrentText("Activo");
    v.findChild<QCheckBox*>("chkDTPingreso")->setChecked(true);
    familia->txtNombreFam->setText("Pedro");
    familia->cmbParentesco->setCurrentIndex(0);
    // The worker has no id yet, so the relative waits in the tab until the window is saved.
    familia->cmdAdic->click();
    convenios->fpConvenio->item(0, 0)->setText("01/02/2021");
    convenios->fpConvenio->item(0, 1)->setText("4,5");
    EXPECT_EQ(convenios->fpConvenio->rowCount(), 2);  // a blank row waits below
    v.boton_barra(2)->trigger();
    // Checked first so that a refused save fails with the text of its own message instead of with
    // a missing row.
    ASSERT_TRUE(avisos_->textos().empty()) << avisos_->textos().front().toStdString();
    // The next id after the fixture's 3 and 4; the queries below depend on it.
    ASSERT_EQ(sesion().id_trabajador_actual, 5);
    EXPECT_EQ(familia_de(5), QStringList({"Pedro"}));
    // The stored code is not the combo's index: index 0 is saved as 1.
    EXPECT_EQ(valor_unico(c(), "select codpar from autcliente where id_trab=5").toInt(), 1);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_convenio where con_trab=5").toInt(), 1);
    EXPECT_EQ(valor_unico(c(), "select id_adicional from trab_datos_adicionales where id_trabajador=5").toString(),
              "ABONO");
    // The tabs are empty again with the window.
    EXPECT_EQ(familia->ListAutorizados->topLevelItemCount(), 1);
    EXPECT_EQ(convenios->fpConvenio->rowCount(), 1);
}

TEST_P(VentanaPartesTrabajador, EdicionEnCursoNoPasaAOtroTrabajador)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into autcliente (id_trab, codcli, nomcli, sexo, fechanac, adicional) "
                             "values (3,'111','Hija de Ana','F','2010-05-01',0)"));
    ParteFamiliares familia;
    bajo_menu(c(), &familia, "11.001.006");
    familia.cargar_parte(3);
    // The list keeps one item even with no relatives, so one relative makes two items and she is
    // at index 1.
    ASSERT_EQ(familia.ListAutorizados->topLevelItemCount(), 2);
    // Leaves an edit of worker 3's relative open. If it outlived the next load, agregar could
    // change her row instead of adding one for worker 4.
    familia.editar(familia.ListAutorizados->topLevelItem(1));
    EXPECT_EQ(familia.txtNombreFam->text(), "Hija de Ana");
    familia.cargar_parte(4);
    familia.txtNombreFam->setText("Hijo de Luis");
    familia.agregar();
    const auto guardada = familia.guardar_satelite(c(), 4);
    ASSERT_TRUE(guardada.ok()) << guardada.error().mensaje().toStdString();
    EXPECT_EQ(familia_de(3), QStringList({"Hija de Ana"}));
    EXPECT_EQ(familia_de(4), QStringList({"Hijo de Luis"}));

    // The Delete key asks, then deletes at once.
    familia.cargar_parte(3);
    familia.ListAutorizados->setCurrentItem(familia.ListAutorizados->topLevelItem(1));
    // The answer is set before the key, and no guardar_satelite follows: the row must go from the
    // database at once.
    avisos_->responder(true);
    pulsar_suprimir(familia.ListAutorizados);
    EXPECT_TRUE(familia_de(3).isEmpty());
    EXPECT_EQ(familia.ListAutorizados->topLevelItemCount(), 1);
}

TEST_P(VentanaPartesTrabajador, ConveniosCrecenYSeBorranEnElActo)
{
    ParteConvenios convenios;
    bajo_menu(c(), &convenios, "11.001.006");
    convenios.cargar_parte(3);
    // One date a month, from 01/01/2000 to 01/12/2009. Filling row i must create row i + 1, or the
    // next item() would be null.
    for (int i = 0; i < 120; ++i)
        convenios.fpConvenio->item(i, 0)->setText(QDate(2000, 1, 1).addMonths(i).toString("dd/MM/yyyy"));
    // Row 120 is the blank one left waiting. Text that is no date is skipped without failing the
    // save, so 120 rows are stored and not 121.
    convenios.fpConvenio->item(120, 0)->setText("no es fecha");
    const auto guardados = convenios.guardar_satelite(c(), 3);
    ASSERT_TRUE(guardados.ok()) << guardados.error().mensaje().toStdString();
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_convenio where con_trab=3").toInt(), 120);

    convenios.cargar_parte(3);
    // 120 agreements and the blank row. Deleting one below leaves 119 stored and 120 rows shown.
    ASSERT_EQ(convenios.fpConvenio->rowCount(), 121);
    convenios.fpConvenio->setCurrentCell(0, 0);
    avisos_->responder(true);
    pulsar_suprimir(convenios.fpConvenio);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_convenio where con_trab=3").toInt(), 119);
    EXPECT_EQ(convenios.fpConvenio->rowCount(), 120);
}

TEST_P(VentanaPartesTrabajador, CampoAdicionalDesdeSuVentana)
{
    ParteAdicionales adicionales;
    bajo_menu(c(), &adicionales, "11.001.006");
    adicionales.cargar_parte(3);
    // Registered before the click that opens the window. The code typed as " prima " is stored as
    // APRIMA: trimmed, in capitals and with an A in front.
    al_mostrarse<FrmAdicTrab>([](FrmAdicTrab* d) {
        d->txtCodigo->setText(" prima ");
        d->txtdescripcion->setText("Prima");
        d->cmbtipo->setCurrentIndex(0);
        d->cmdAgregar->click();
    });
    adicionales.cmdAgregar->click();
    ASSERT_EQ(adicionales.lista->topLevelItemCount(), 1);
    QTreeWidgetItem* campo = adicionales.lista->topLevelItem(0);
    EXPECT_EQ(campo->text(0), "Prima");
    EXPECT_EQ(campo->text(1), "N");
    // The click picks the field that cmdGuardar will write the value to.
    clic_lista(adicionales.lista, campo);
    adicionales.txtvalor->setText("1.234,5");
    adicionales.cmdGuardar->click();
    EXPECT_EQ(adicionales.lista->topLevelItem(0)->text(2), "1.234,5");
    // Added from worker 3's tab, yet there are two rows: the field is created for worker 4 as
    // well.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_datos_adicionales where id_adicional='APRIMA'").toInt(), 2);

    // The field's window shows it with its code locked; a formula naming
    // it keeps it, refused before the delete's question.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "update trab_conceptos set formula='APRIMA+1' where id_concepto_nomina="
                             "(select min(id_concepto_nomina) from trab_conceptos)"));
    FrmAdicTrab ventana("APRIMA");
    bajo_menu(c(), &ventana, "11.001.006");
    EXPECT_FALSE(ventana.txtCodigo->isEnabled());
    EXPECT_EQ(ventana.cmbtipo->currentText(), "Númerico");
    ventana.cmdEliminar->click();
    EXPECT_TRUE(avisos_->preguntas.empty());
    // Asserted because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(avisos_->textos().size(), 1u);
    EXPECT_TRUE(avisos_->textos().front().startsWith("El campo adicional no se puede eliminar"));
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_datos_adicionales").toInt(), 2);
}

TEST_P(VentanaPartesTrabajador, TipoDeCuentaDesdeLaGrilla)
{
    // With no kinds left the grid shows only its "(Nuevo)" row, and the first kind created gets id
    // 1.
    ASSERT_TRUE(ejecutar_sql(c(), "delete from cta_adicional"));
    ParteCuentas cuentas;
    bajo_menu(c(), &cuentas, "11.001.006");
    cuentas.cargar_parte(3);
    ASSERT_EQ(cuentas.fpCuenta->rowCount(), 1);
    EXPECT_EQ(cuentas.fpCuenta->item(0, 0)->text(), "(Nuevo)");
    al_mostrarse<FrmCtasAdic>([](FrmCtasAdic* d) {
        d->txtdescripcion->setText("Caja de ahorro");
        d->cmdAgregar->click();
    });
    avisos_->responder(true);  // no copy question: no default account
    // Row 0 is "(Nuevo)", so this opens the window for a new kind; the kind saved there then
    // appears in row 1.
    cuentas.abrir_tipo(0);
    ASSERT_EQ(cuentas.fpCuenta->rowCount(), 2);
    EXPECT_EQ(cuentas.fpCuenta->item(1, 0)->text(), "1");
    EXPECT_EQ(cuentas.fpCuenta->item(1, 1)->text(), "Caja de ahorro");
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
}

}  // namespace
