// The windows of constants, accumulators, formulas and manual values: what
// they show, what their buttons do with the core, and what they open by
// name.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "../apoyo_valores.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "definitions/traspaso.h"
#include "definitions/ui/frm_acum.h"
#include "definitions/ui/frm_constantes.h"
#include "definitions/ui/frm_formula.h"
#include "definitions/ui/frm_valor_manual.h"
#include "definitions/ui/frm_vmi.h"
#include "definitions/ui/ventanas_definitions.h"
#include "definitions/valores_manuales.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// What the user types into a cell of the grid (sheet column and row).
void escribir_celda(GridHoja* g, int col, int fila, const QString& texto)
{
    // Sheet positions count from one and model indexes from zero, so column 3, row 2 becomes
    // index(1, 2). The assertion is fatal only to this helper: after a failure it returns and the
    // calling test goes on.
    ASSERT_TRUE(g->model()->setData(g->model()->index(fila - 1, col - 1), texto, Qt::EditRole));
}

}  // namespace

// Common fixture of the constants, accumulator and formula tests. The manual-value fixture below
// derives from it and adds its own data through preparar().
class VentanasValores : public PruebaValores {
protected:
    void SetUp() override { PruebaValores::SetUp(); }
};
INSTANTIATE_TEST_SUITE_P(Tipos, VentanasValores, ::testing::Values(TipoBase::Escritorio), nombre_tipo);

TEST_P(VentanasValores, ConstantesNuevaYCambioDeValor)
{
    FrmConstantes v;
    bajo_menu(c(), &v, "11.002.001");
    EXPECT_EQ(v.windowTitle(), "Constantes");
    // Opening the window leaves one audit row. The text is compared with its trailing blank, so
    // the blank is part of what must be written.
    EXPECT_EQ(auditorias("Entró al formulario de constantes "), 1);
    ASSERT_EQ(v.Lista->topLevelItem(0)->text(0), "(Nuevo)");
    EXPECT_FALSE(v.modo_edicion());

    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    EXPECT_EQ(v.cmbTipo->currentText(), "Númerico");
    EXPECT_EQ(v.txtValor->text(), "0");
    // The blanks are trimmed, the letters put in upper case and a C set in front: " cesta " is
    // stored as CCESTA.
    v.txtCodigo->setText(" cesta ");
    v.txtDescripcion->setText("Cesta ticket");
    // Typed with a decimal comma, stored as the number 2.75 in valor_1 and listed with the comma
    // again.
    v.txtValor->setText("2,75");
    v.cmdGuardar->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    // Constants have a column per type, and valor_1 is the one for numbers.
    EXPECT_EQ(valor("select valor_1 from trab_constantes where id_constante='CCESTA'").toDouble(), 2.75);
    ASSERT_TRUE(fila_lista(v.Lista, "CCESTA"));
    EXPECT_EQ(fila_lista(v.Lista, "CCESTA")->text(3), "2,75");
    // Back at a new constant: the next one typed is created, not written
    // over the one just saved.
    EXPECT_FALSE(v.modo_edicion());
    EXPECT_EQ(v.txtCodigo->text(), "");
    EXPECT_EQ(v.txtValor->text(), "0");
    v.txtCodigo->setText("dos");
    v.txtDescripcion->setText("Dos");
    v.txtValor->setText("3");
    v.cmdGuardar->click();
    EXPECT_EQ(valor("select valor_1 from trab_constantes where id_constante='CDOS'").toDouble(), 3);
    // Had the window stayed on CCESTA after the first save, the 3 would have landed here.
    EXPECT_EQ(valor("select valor_1 from trab_constantes where id_constante='CCESTA'").toDouble(), 2.75);

    // A listed one: only its value is written, in its own type's column.
    clic_lista(v.Lista, fila_lista(v.Lista, "CCESTA"));
    EXPECT_TRUE(v.modo_edicion());
    // The letter belongs to the stored type, a number. The save below goes by it even after the
    // type combo is changed.
    EXPECT_EQ(v.letra_tipo(), "N");
    EXPECT_EQ(v.txtCodigo->text(), "CCESTA");
    // Description and type are altered on purpose: neither may reach the database. The value 4,5
    // must still go to valor_1 as 4.5, with tipo still 1.
    v.txtDescripcion->setText("Otra");
    v.cmbTipo->setCurrentText("Texto");
    v.txtValor->setText("4,5");
    v.cmdGuardar->click();
    EXPECT_EQ(valor("select valor_1 from trab_constantes where id_constante='CCESTA'").toDouble(), 4.5);
    EXPECT_EQ(valor("select descripcion from trab_constantes where id_constante='CCESTA'").toString(), "Cesta ticket");
    EXPECT_EQ(valor("select tipo from trab_constantes where id_constante='CCESTA'").toInt(), 1);
    EXPECT_FALSE(v.modo_edicion());

    // A code typed over a listed one names nothing: said so.
    clic_lista(v.Lista, fila_lista(v.Lista, "CDOS"));
    // The window is still in edit mode, so this save is an update. No row has the code CNADA, and
    // it must neither pass in silence nor create one.
    v.txtCodigo->setText("CNADA");
    v.txtValor->setText("7");
    v.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No existe la constante CNADA: no se guardó nada"});
    avisos_->mostrados.clear();

    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    // "(Nuevo)" emptied the fields, so saving at once must be refused for the missing ones.
    v.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Los Campos Azules son obligatorios"});
}

TEST_P(VentanasValores, ConstantesFechaTeclasYEliminar)
{
    FrmConstantes v;
    bajo_menu(c(), &v, "11.002.001");
    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    v.cmbTipo->setCurrentText("Fecha");
    // The date editor and the value box take turns: one is hidden while the other is in use.
    EXPECT_FALSE(v.dtpFecha->isHidden());
    EXPECT_TRUE(v.txtValor->isHidden());
    v.txtCodigo->setText("ini");
    v.txtDescripcion->setText("Inicio");
    v.dtpFecha->setDate(QDate(2024, 3, 15));
    v.cmdGuardar->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    // The range covers the whole of 15 March up to, but not including, the 16th, so the row is
    // found whatever time of day is stored with the date.
    EXPECT_EQ(cuenta("select count(*) from trab_constantes where id_constante='CINI' and valor_4>='2024-03-15' and "
                     "valor_4<'2024-03-16'"),
              1);
    clic_lista(v.Lista, fila_lista(v.Lista, "CINI"));
    EXPECT_EQ(v.dtpFecha->date(), QDate(2024, 3, 15));
    // Loading a stored date brings the date editor back by itself, although the type was not
    // chosen by hand this time.
    EXPECT_TRUE(v.txtValor->isHidden());

    // The value box takes what the type to be written takes.
    struct Caso {
        const char* tipo;
        const char* tecleado;
        // A number keeps digits and both separators, so "a1,5.x" leaves "1,5.". Text keeps
        // everything. "Si/No" refuses the 2 of "21" and leaves "1".
        const char* queda;
    } casos[] = {
        {"Númerico", "a1,5.x", "1,5."},
        {"Texto", "a1,5.x", "a1,5.x"},
        {"Si/No", "21", "1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        clic_lista(v.Lista, v.Lista->topLevelItem(0));
        v.cmbTipo->setCurrentText(QString::fromUtf8(k.tipo));
        // "(Nuevo)" puts a "0" in the box, which would otherwise remain beside the typed
        // characters.
        v.txtValor->clear();
        // The characters are typed and not set, because setText() goes past key events and
        // validators alike.
        teclear(v.txtValor, QString::fromUtf8(k.tecleado));
        EXPECT_EQ(v.txtValor->text(), QString::fromUtf8(k.queda));
    }

    // "Eliminar" on "(Nuevo)" asks and deletes nothing; on a constant it
    // deletes it.
    clic_lista(v.Lista, v.Lista->topLevelItem(0));
    // The "Yes" makes the check mean something: nothing is deleted because there is no constant to
    // delete, not because the user declined.
    avisos_->responder(true);
    v.cmdEliminar->click();
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(avisos_->preguntas[0], "¿Desea Eliminar la Constante?");
    // CINI is the only constant in this test's database.
    EXPECT_EQ(cuenta("select count(*) from trab_constantes"), 1);
    clic_lista(v.Lista, fila_lista(v.Lista, "CINI"));
    avisos_->responder(false);
    v.cmdEliminar->click();
    EXPECT_EQ(cuenta("select count(*) from trab_constantes"), 1);
    avisos_->responder(true);
    v.cmdEliminar->click();
    EXPECT_EQ(cuenta("select count(*) from trab_constantes"), 0);
    EXPECT_FALSE(fila_lista(v.Lista, "CINI"));
}

TEST_P(VentanasValores, AcumuladorGuardarYEliminar)
{
    proceso(20);
    // 801 is the numeric id of the concept. The window is handed this id and the accumulator is
    // stored against it in acu_con.
    concepto_numerado(20, "PBONO", 801);
    {
        FrmAcum v(EntregaConcepto{801});
        bajo_menu(c(), &v, "11.002.002");
        EXPECT_EQ(v.windowTitle(), "Variable Acumuladora");
        // "0" means that the concept has no accumulator yet. After one is saved, the second window
        // shows its real id.
        EXPECT_EQ(v.txtid->text(), "0");
        EXPECT_EQ(v.txtCod->text(), "");
        // What is wrong is said before anything is asked.
        v.txtCod->setText("TSUELDOMES");
        v.txtdes->setText("Bono del mes");
        v.cmdGuardar->click();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El código TSUELDOMES es una variable del sistema"});
        EXPECT_TRUE(avisos_->preguntas.empty());
        v.txtCod->setText("ACUB");
        // "No" leaves the table empty and the same window usable, so the next click can repeat the
        // save with a "Yes".
        avisos_->responder(false);
        v.cmdGuardar->click();
        EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirma guardar el registro?"});
        EXPECT_EQ(cuenta("select count(*) from trab_acum"), 0);
        avisos_->responder(true);
        v.cmdGuardar->click();
        // Accepted shows that the dialog closed itself once the row was saved.
        EXPECT_EQ(v.result(), QDialog::Accepted);
        EXPECT_EQ(cuenta("select count(*) from trab_acum where acu_cod='ACUB' and acu_con=801"), 1);
    }
    {
        // A second window for the same concept has to find what the first one stored, now as an
        // existing accumulator.
        FrmAcum v(EntregaConcepto{801});
        bajo_menu(c(), &v, "11.002.002");
        EXPECT_EQ(v.txtCod->text(), "ACUB");
        EXPECT_EQ(v.txtdes->text(), "Bono del mes");
        EXPECT_NE(v.txtid->text(), "0");
        avisos_->responder(true);
        v.cmdEliminar->click();
        EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma eliminar el registro?");
        EXPECT_EQ(v.result(), QDialog::Accepted);
        EXPECT_EQ(cuenta("select count(*) from trab_acum"), 0);
    }
}

TEST_P(VentanasValores, FormulaNombresYGuardado)
{
    proceso(20);
    concepto_numerado(20, "PBASE", 701, false, false, "Base", 1, "TSUELDODIA*15");
    concepto_numerado(20, "PBONO", 702, true, false, "Bono", 2);
    // CTASA is a number, type 1, with 0.5 in valor_1. Its description, "Tasa", is what the field
    // list shows.
    sql("insert into trab_constantes (id_constante, descripcion, tipo, valor_1, valor_3) values "
        "('CTASA','Tasa',1,0.5,0)");
    FrmFormula v(EntregaFormula{"PBASE", 20});
    bajo_menu(c(), &v, "11.002.002");
    EXPECT_EQ(v.windowTitle(), "Fórmulas");
    EXPECT_EQ(v.txtFormula->text(), "TSUELDODIA*15");
    EXPECT_EQ(auditorias("Entró al formulario de formulas"), 1);

    // Before a source is chosen, its title stands for itself.
    v.txtFormula->clear();
    // The field list starts with the titles of the five sources. Once a source is chosen, it holds
    // that source's entries instead.
    ASSERT_EQ(v.cmbCampos->count(), 5);
    v.cmbCampos->setCurrentText("Constantes");
    v.cmdAgregar->click();
    EXPECT_EQ(v.txtFormula->text(), "Constantes");

    v.txtFormula->clear();
    v.cmbVariables->setCurrentText("Constantes");
    // Changing the source leaves nothing selected, so "Agregar" cannot add an entry that the user
    // has not picked.
    EXPECT_EQ(v.cmbCampos->currentIndex(), -1);
    v.cmdAgregar->click();  // nothing picked yet
    EXPECT_EQ(v.txtFormula->text(), "");
    // Picked by description, added by code: "Tasa" puts CTASA in the formula.
    v.cmbCampos->setCurrentIndex(v.cmbCampos->findText("Tasa"));
    v.cmdAgregar->click();
    // The operator is written by the test because "Agregar" appends the bare code.
    v.txtFormula->setText(v.txtFormula->text() + "*");
    v.cmbVariables->setCurrentText("Conceptos");
    EXPECT_EQ(v.cmbCampos->count(), 2);
    v.cmbCampos->setCurrentIndex(v.cmbCampos->findText("Bono"));
    v.cmdAgregar->click();
    // The second click appends the code again with nothing in between, which gives PBONOPBONO.
    // Operators are left to the user.
    v.cmdAgregar->click();
    EXPECT_EQ(v.txtFormula->text(), "CTASA*PBONOPBONO");

    // A name the database does not know: told before saving, and kept
    // only when the user says so.
    v.txtFormula->setText("PBONO*NOEXISTE");
    avisos_->responder(false);
    v.cmdGuardar->click();
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_TRUE(avisos_->preguntas[0].contains("NOEXISTE")) << avisos_->preguntas[0].toStdString();
    // After the "No" the stored formula is the old one and the dialog stays open with the text, so
    // the next click can save it.
    EXPECT_EQ(formula(20, "PBASE"), "TSUELDODIA*15");
    EXPECT_NE(v.result(), QDialog::Accepted);
    avisos_->responder(true);
    v.cmdGuardar->click();
    EXPECT_EQ(formula(20, "PBASE"), "PBONO*NOEXISTE");
    EXPECT_EQ(v.result(), QDialog::Accepted);

    // A formula that evaluates is saved without a question.
    FrmFormula otra(EntregaFormula{"PBASE", 20});
    bajo_menu(c(), &otra, "11.002.002");
    // Every name here exists: PBONO is a concept of process 20, CTASA a constant and TSUELDODIA a
    // variable already used by the stored formula.
    otra.txtFormula->setText("IF(PBONO>0;PBONO*CTASA;TSUELDODIA*15)");
    otra.cmdGuardar->click();
    // The two questions are those of the earlier saves, so this one asked nothing.
    EXPECT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_EQ(formula(20, "PBASE"), "IF(PBONO>0;PBONO*CTASA;TSUELDODIA*15)");
    // One row for each save that went through: the one confirmed with "Yes" and this one. The
    // declined save left none.
    EXPECT_EQ(auditorias("Actualizó la formula del concepto PBASE Base"), 2);

    // A concept that is not there.
    FrmFormula ninguna(EntregaFormula{"PNADA", 20});
    bajo_menu(c(), &ninguna, "11.002.002");
    // The message comes when the window loads, before any button is pressed.
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El concepto PNADA no existe en el proceso"});
    // "1" is a formula with no names to question, so only the missing concept can stop the save.
    ninguna.txtFormula->setText("1");
    ninguna.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos().back(), "El concepto PNADA no existe en el proceso");
    EXPECT_NE(ninguna.result(), QDialog::Accepted);
}

class VentanasManuales : public VentanasValores {
protected:
    void preparar() override
    {
        proceso(20, "PRUEBA");
        proceso(21, "OTRA");
        concepto_numerado(20, "PBONO", 601, true, false, "Bono", 2);
        // It shares its description, "Bono", with PBONO. A lookup by description would confuse the
        // two, so the tests tell them apart by code.
        concepto_numerado(20, "PBONO2", 602, true, false, "Bono", 3);
        concepto_numerado(20, "PDESC", 603, true, true, "Descuento", 1);
        // The same code in another process, there to show up any read or write that forgets to
        // filter by process.
        concepto_numerado(21, "PBONO", 605, true, false, "Bono", 1);
        trabajador(7, 1, "Activo", 0, 0, "Arias", "Ana");
        trabajador(9, 1, "Activo", 0, 0, "Mora", "Bea");
    }
};
// A derived fixture is a suite of its own and does not inherit the instantiation above, so it
// needs this one for its tests to run.
INSTANTIATE_TEST_SUITE_P(Tipos, VentanasManuales, ::testing::Values(TipoBase::Escritorio), nombre_tipo);

TEST_P(VentanasManuales, HojaDelProceso)
{
    // Stored before the window opens: the 5 must appear under PBONO2 and later survive a save that
    // does not touch its cell.
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "PBONO2", 5_d, "BONO", 20));
    FrmValorManual v;
    bajo_menu(c(), &v, "11.002.004");
    EXPECT_EQ(v.windowTitle(), "Valores Manuales");
    // Process and payroll start with nothing chosen and must be picked before "Ver". The other
    // filters start with a usable value.
    EXPECT_EQ(v.cmbProcesos->currentIndex(), -1);
    EXPECT_EQ(v.cmbNomina->currentIndex(), -1);
    EXPECT_EQ(v.cmbTipo->currentText(), "(Todos)");
    EXPECT_EQ(v.cmbOrdenar->currentText(), "Apellido");
    EXPECT_EQ(v.cmbDpto->currentText(), "(Todos)");
    EXPECT_EQ(auditorias("Entró al formulario valores manuales  de la nómina "), 1);
    ASSERT_TRUE(grid_reporte(&v));

    v.cmbProcesos->setCurrentText("PRUEBA");
    v.cmbNomina->setCurrentText("EMPLEADOS");
    ver_reporte(&v);
    // Cells are addressed by column and then row, both from one.
    const Hoja& h = v.fpReporte->hoja();
    // Worker id, name and one column for each of the three concepts. The three rows are the
    // headings and the two workers.
    ASSERT_EQ(h.columnas(), 5);
    ASSERT_EQ(h.filas(), 3);
    EXPECT_EQ(h.texto(3, 1), "BONO");
    EXPECT_EQ(h.texto(4, 1), "BONO");
    // PDESC has priority 1 and still comes last: the deduction is placed after the assignments.
    EXPECT_EQ(h.texto(5, 1), "DESCUENTO");
    EXPECT_EQ(h.ver(3, 1).letra, QColor(0, 0, 255));
    EXPECT_EQ(h.ver(5, 1).letra, QColor(255, 0, 0));
    EXPECT_EQ(h.texto(1, 2), "7");
    EXPECT_EQ(h.texto(2, 2), "Arias Ana");
    // Each column shows its own concept's value, not the first of its
    // description.
    EXPECT_EQ(h.numero(3, 2), 0);
    EXPECT_EQ(h.numero(4, 2), 5);
    EXPECT_EQ(auditorias("Visualizó los valores manuales del proceso PRUEBA de la nómina EMPLEADOS"), 1);

    escribir_celda(v.fpReporte, 3, 2, "10");
    // Column 5, row 3 is PDESC for worker 9. The comma is a decimal one, so 2.5 is stored.
    escribir_celda(v.fpReporte, 5, 3, "2,5");
    // The filters change after the listing: the grid stays the process it
    // shows.
    v.cmbProcesos->setCurrentText("OTRA");
    guardar_ventana(&v);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso Completado"});
    // Two workers by three concepts: the cells left at zero are stored as well.
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=20"), 6);
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=21"), 0);
    EXPECT_EQ(valor_manual(7, "PBONO", 20).toDouble(), 10);
    EXPECT_EQ(valor_manual(7, "PBONO2", 20).toDouble(), 5);
    // The 5 was not edited, but the save still copies the previous value into v_ant.
    EXPECT_EQ(valor_manual(7, "PBONO2", 20, "v_ant").toDouble(), 5);
    EXPECT_EQ(valor_manual(9, "PDESC", 20).toDouble(), 2.5);
    // The audit row names the process that was listed, though the combo says "OTRA" by now.
    EXPECT_EQ(auditorias("Actualizó los valores manuales del proceso PRUEBA de la nómina EMPLEADOS"), 1);
    EXPECT_EQ(v.lblActualizando->text(), "");

    // A second save fills v_ant.
    escribir_celda(v.fpReporte, 3, 2, "12");
    guardar_ventana(&v);
    EXPECT_EQ(valor_manual(7, "PBONO", 20).toDouble(), 12);
    // The previous value moves to v_ant: 10 gives way to 12. Worker 9's untouched 2.5 is carried
    // there too, because a save goes over all the cells listed.
    EXPECT_EQ(valor_manual(7, "PBONO", 20, "v_ant").toDouble(), 10);
    EXPECT_EQ(valor_manual(9, "PDESC", 20, "v_ant").toDouble(), 2.5);
}

// The toolbar's buttons before anything is listed name what to choose:
// no question, nothing written, no audit row of a sheet not shown.
TEST_P(VentanasManuales, SinProcesoNiNominaLoDice)
{
    FrmValorManual v;
    bajo_menu(c(), &v, "11.002.004");
    // Nothing is chosen, so the process is asked for first. The second "Ver", with the process
    // set, gets as far as asking for the payroll.
    ver_reporte(&v);
    v.cmbProcesos->setCurrentText("PRUEBA");
    ver_reporte(&v);
    // Saving and deleting depend on a sheet having been listed. The process alone, chosen above,
    // is not enough.
    guardar_ventana(&v);
    eliminar_en_ventana(&v);
    // One text serves both commands, with the verb in place of %1.
    const QString sin_listar = QStringLiteral(
        "Elija en «Proceso:» el proceso y en «Nómina:» el tipo de trabajador y "
        "pulse «Ver»: no hay valores que %1.");
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(avisos_->textos(), (std::vector<QString>{"Elija en «Proceso:» el proceso antes de «Ver».",
                                                       "Elija en «Nómina:» el tipo de trabajador antes de «Ver».",
                                                       sin_listar.arg("guardar"), sin_listar.arg("eliminar")}));
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(cuenta("select count(*) from trab_auditoria where ta_accion like 'Visualizó%'"), 0);
}

TEST_P(VentanasManuales, DobleClicYEliminar)
{
    FrmValorManual v;
    bajo_menu(c(), &v, "11.002.004");
    v.cmbProcesos->setCurrentText("PRUEBA");
    v.cmbNomina->setCurrentText("EMPLEADOS");
    ver_reporte(&v);
    ASSERT_EQ(v.fpReporte->hoja().filas(), 3);

    AbridorGuion abridor;
    // The one-worker window stores a value meanwhile; the row reads it.
    abridor.al_abrir = [this] {
        // Runs when the window is requested and stands for the user saving a value there before
        // closing it.
        ASSERT_TRUE(guardar_valor_manual(c(), 9, "PBONO", 33_d, "BONO", 20));
    };
    // Model indexes count from zero, so (2, 1) is row 3, column 2 of the sheet: the name of worker
    // 9.
    emit v.fpReporte->doubleClicked(v.fpReporte->model()->index(2, 1));
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmVMI");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    const auto* e = argumento_ventana<EntregaValorManual>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->id_trabajador, 9);
    EXPECT_EQ(e->id_proceso, 20);
    // The new 33 shows without pressing "Ver" again, so the row is read anew once the window has
    // closed.
    EXPECT_EQ(v.fpReporte->hoja().numero(3, 3), 33);
    // An amount cell opens nothing.
    emit v.fpReporte->doubleClicked(v.fpReporte->model()->index(1, 3));
    // The click was on row 2, column 4, the PBONO2 amount of worker 7. The count staying at 1
    // shows that no window was requested.
    EXPECT_EQ(abridor.pedidos.size(), 1u);

    ASSERT_TRUE(guardar_valor_manual(c(), 7, "PDESC", 1_d, "DESCUENTO", 20));
    // Same worker and same code, but in process 21: the deletion below must leave it there.
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "PBONO", 1_d, "BONO", 21));
    avisos_->responder(false);
    eliminar_en_ventana(&v);
    // The 33 of worker 9 and the two rows just stored are all there after the "No".
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual"), 3);
    avisos_->responder(true);
    eliminar_en_ventana(&v);
    EXPECT_EQ(avisos_->preguntas.back(), "¿Desea Eliminar los valores manuales de estos trabajadores?");
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=20"), 0);
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=21"), 1);
    // The sheet is emptied as well, headings included, so it does not go on showing values that no
    // longer exist.
    EXPECT_EQ(v.fpReporte->hoja().filas(), 0);
    EXPECT_EQ(auditorias("Eliminó los valores manuales del proceso PRUEBA de la nómina EMPLEADOS"), 1);
}

TEST_P(VentanasManuales, ValoresDeUnTrabajador)
{
    ASSERT_TRUE(guardar_valor_manual(c(), 7, "PDESC", 4_d, "DESCUENTO", 20));
    FrmVMI v(nullptr, EntregaValorManual{7, 20});
    bajo_menu(c(), &v, "11.002.004");
    EXPECT_EQ(v.windowTitle(), "Valor Manual Tabajador Ana Arias");
    // A reference to the grid's own sheet: it is read again below, after "Ver" has refilled it.
    const Hoja& h = v.fpValorManual->hoja();
    ASSERT_EQ(h.filas(), 4);  // the headings and the three concepts by description
    // Column 1 has the description, column 2 the value and column 3 the code. The two "BONO" rows
    // can be told apart only by the code.
    EXPECT_EQ(h.texto(1, 4), "DESCUENTO");
    EXPECT_EQ(h.ver(1, 4).letra, QColor(255, 0, 0));
    EXPECT_EQ(h.numero(2, 4), 4);
    EXPECT_EQ(h.texto(3, 2), "PBONO");

    // Only the assignments listed: the deduction is left as it was.
    v.cmbtipo->setCurrentText("Asignación");
    v.cmdVer->click();
    ASSERT_EQ(h.filas(), 3);
    // With the deduction filtered out, row 3 is PBONO2, the second of the two assignments.
    escribir_celda(v.fpValorManual, 2, 3, "7,5");
    v.cmdAgregar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso Realizado con Éxito!!"});
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(valor_manual(7, "PBONO", 20).toDouble(), 0);
    EXPECT_EQ(valor_manual(7, "PBONO2", 20).toDouble(), 7.5);
    // Stored in upper case, as the sheets show it, though the concept was created as "Bono".
    EXPECT_EQ(valor_manual(7, "PBONO2", 20, "descripcion").toString(), "BONO");
    // The save goes by the rows in the sheet. A concept filtered out of it keeps its value and is
    // not set to zero.
    EXPECT_EQ(valor_manual(7, "PDESC", 20).toDouble(), 4);
    EXPECT_EQ(cuenta("select count(*) from trab_valor_manual where id_tipo_nomina=21"), 0);
}

TEST_P(VentanasValores, SeAbrenPorSuNombre)
{
    // The windows below are created by name with nothing handed over, so the current process is
    // put in the session first.
    sesion().id_proceso_actual = 1;
    registrar_ventanas_definitions();
    for (const char* nombre : {"FrmAcum", "FrmConstantes", "FrmFormula", "FrmValorManual", "FrmVMI"}) {
        SCOPED_TRACE(nombre);
        const QString n = QString::fromLatin1(nombre);
        // Looked up in lower case, and the registered spelling comes back.
        EXPECT_EQ(ventana_registrada(n.toLower()), n);
        std::unique_ptr<QWidget> w(crear_ventana(n));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), n);
    }
    // The manual values take part in the toolbar's commands.
    std::unique_ptr<QWidget> m(crear_ventana("FrmValorManual"));
    // get() only lends the pointer: the window still belongs to m.
    EXPECT_TRUE(ventana_reporte(m.get()));
    // registrar_ventanas_definitions() also registers windows this test does not create, so those
    // names are forgotten too and nothing is left for other tests.
    for (const char* nombre :
         {"FrmNomina", "FrmConceptos", "FrmCAC", "FrmAcum", "FrmConstantes", "FrmFormula", "FrmValorManual", "FrmVMI"})
        olvidar_ventana(QString::fromLatin1(nombre));
}
