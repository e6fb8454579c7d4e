// Every write of the payroll definitions' windows asks the user's rights
// on the menu the window was opened under: a read-only user, or one
// without the write's own right, is refused before anything is asked or
// written; a user with every right writes.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "../apoyo_valores.h"
#include "common/sesion.h"
#include "definitions/filtros.h"
#include "definitions/traspaso.h"
#include "definitions/ui/frm_acum.h"
#include "definitions/ui/frm_cac.h"
#include "definitions/ui/frm_con_adi.h"
#include "definitions/ui/frm_conceptos.h"
#include "definitions/ui/frm_constantes.h"
#include "definitions/ui/frm_exportar.h"
#include "definitions/ui/frm_filtros.h"
#include "definitions/ui/frm_formula.h"
#include "definitions/ui/frm_nomina.h"
#include "definitions/ui/frm_valor_manual.h"
#include "definitions/ui/frm_vmi.h"
#include "definitions/valores_manuales.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"

namespace {

// The cast is unchecked: V must be the exact window the same row's factory created. A wrong
// pairing gives undefined behaviour, not a null pointer, so change the factory and the script of a
// row together.
template <class V>
V* derechos_como(QWidget* w)
{
    return static_cast<V*>(w);
}

// The row of the list whose column reads `texto`, made current and clicked.
void derechos_fila(QTreeWidget* lista, const QString& texto, int col = 0)
{
    // value(0) turns an empty search into a null pointer, so a missing row is reported with its
    // text instead of being dereferenced. The assertion leaves this helper only; the calling
    // script goes on to its next line.
    QTreeWidgetItem* item = lista->findItems(texto, Qt::MatchExactly, col).value(0);
    ASSERT_TRUE(item) << texto.toStdString();
    lista->setCurrentItem(item);
    // Qt emits itemClicked for real mouse clicks and not for setCurrentItem, so the signal is
    // raised by hand for windows that load the row from it. The column sent is 0, whichever column
    // was searched.
    emit lista->itemClicked(item, 0);
}

// Columns and rows count from 1 here and from 0 in the model, which also takes the row first:
// column 3, row 2 becomes index(1, 2). The write goes through the edit role, as typing would, and
// a cell that refuses the text fails the assertion.
void derechos_celda(GridHoja* g, int col, int fila, const QString& texto)
{
    ASSERT_TRUE(g->model()->setData(g->model()->index(fila - 1, col - 1), texto, Qt::EditRole));
}

// Several windows share this menu: the concepts window and also the additional concepts, copy,
// accumulator and formula rows below are tested under it.
const char* const derechos_menu_conceptos = "11.002.002";
const char* const derechos_menu_manuales = "11.002.004";

}  // namespace

// The fixture joins two halves that must agree: preparar() stores rows under fixed numbers and
// names, and escrituras() looks those same numbers and names up in its queries and scripts.
// Renumbering a concept or worker in one half means changing the other.
class DerechosDefinitions : public PruebaValores {
protected:
    // Stores at least one row for each deletion to remove and for each edit to change, so that a
    // permitted write has a visible effect on its query.
    void preparar() override
    {
        sesion().usuario_tipo_codigo = usuario_de_prueba;
        proceso(20, "PRUEBA");
        proceso(21, "DESTINO");
        // Nothing else is stored under process 22 here, which leaves it free for the FrmNomina
        // deletion; processes 20 and 21 serve the other rows as source and destination.
        proceso(22, "SIN USO");
        concepto_numerado(20, "A1", 801, false, false, "CONCEPTO A1", 1);
        // D1 comes second, after A1, because the "Subir" row moves it up and needs a concept above
        // it. It is also the one ticked in FrmCAC and the owner of the accumulator stored below.
        concepto_numerado(20, "D1", 802, false, true, "CONCEPTO D1", 2);
        concepto_numerado(20, "E1", 803, false, false, "CONCEPTO E1", 3);
        concepto_numerado(20, "C1", 804, false, false, "CONCEPTO C1", 4);
        concepto_numerado(20, "PBONO", 805, true, false, "Bono", 5);
        // Two workers keep the manual value rows apart: worker 7 gets a stored value below and is
        // edited in the grid, while worker 9 gets none and receives a first value through FrmVMI.
        trabajador(7, 1, "Activo", 0, 0, "Arias", "Ana");
        trabajador(9, 1, "Activo", 0, 0, "Mora", "Bea");
        // The starting value is 5, so the FrmValorManual row, which types 10, changes what its
        // query reads. The deletion row needs this same record to exist.
        ASSERT_TRUE(guardar_valor_manual(c(), 7, "PBONO", 5_d, "BONO", 20));
        sql("insert into trab_constantes (Id_constante, descripcion, tipo, valor_1, valor_3) values "
            "('CTASA','Tasa',1,0.5,0)");
        // Tied to concept 802 only. FrmAcum is opened on 802 to delete this accumulator and on
        // 801, which has none here, to add one.
        sql("insert into trab_acum (acu_cod, acu_des, acu_con) values ('ACUD','Descuentos',802)");
        // A filter with an empty concept list is enough for the deletion row, which finds it by
        // its description.
        ASSERT_TRUE(guardar_filtro(c(), 0, "Viejo", QStringList()));
    }

    // Each row gives a name, the menu, the right the write needs, a query for the value the write
    // changes, a factory and a script that performs the write. Two optional lists follow: answers
    // to the questions asked and texts to supply. The fields are positional, so their order
    // matters.
    std::vector<EscrituraVentana> escrituras()
    {
        const auto conceptos = [] {
            return std::unique_ptr<QWidget>(new FrmConceptos(EntregaConceptos{"PRUEBA"}));
        };
        // The grid has to be filled before a script can type in it or delete from it, so the
        // process and the payroll are chosen first and the report is run last. Both FrmValorManual
        // rows share this factory.
        const auto manuales = [] {
            auto* v = new FrmValorManual;
            v->cmbProcesos->setCurrentText("PRUEBA");
            v->cmbNomina->setCurrentText("EMPLEADOS");
            ver_reporte(v);
            return std::unique_ptr<QWidget>(v);
        };
        return {
            {"FrmNomina Guardar", "11.001.001", permiso_modificar, "select count(*) from trab_tipo_nomina",
             [] { return std::unique_ptr<QWidget>(new FrmNomina); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmNomina>(w);
                 // Starting from "(Nuevo)" makes the save add a process instead of changing the
                 // one selected, which is what a query counting the rows can detect.
                 derechos_fila(v->Lista, "(Nuevo)");
                 v->txtNombre->setText("BONO VACACIONAL");
                 v->cmbPeriodo->setCurrentIndex(v->cmbPeriodo->findText("Quincenal"));
                 guardar_ventana(v);
             }},
            {"FrmNomina Eliminar",
             "11.001.001",
             permiso_eliminar,
             "select count(*) from trab_tipo_nomina where id_tipo_nomina=22",
             [] { return std::unique_ptr<QWidget>(new FrmNomina); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmNomina>(w);
                 v->Lista->setCurrentItem(v->Lista->findItems("SIN USO", Qt::MatchExactly).value(0));
                 // The deletion is triggered by the release of the key, not by its press.
                 // sendEvent delivers synchronously, so the event can live on the stack.
                 QKeyEvent tecla(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
                 QApplication::sendEvent(v->Lista, &tecla);
             },
             {true}},
            {"FrmConceptos Guardar", derechos_menu_conceptos, permiso_modificar,
             "select count(*) from trab_conceptos where id_tipo_nomina=20", conceptos,
             [](QWidget* w) {
                 auto* v = derechos_como<FrmConceptos>(w);
                 // The code is typed in lower case, but the query only counts the concepts of
                 // process 20, so this row says nothing about how the letters are stored.
                 v->txtCodigo->setText("bono2");
                 v->txtDescripcion->setText("BONO 2");
                 v->cmbConcepto->setCurrentText("Asignación");
                 v->cmbTipo->setCurrentText("Total");
                 v->cmdGuardar->click();
             }},
            {"FrmConceptos Eliminar",
             derechos_menu_conceptos,
             permiso_eliminar,
             "select count(*) from trab_conceptos where id_tipo_nomina=20",
             conceptos,
             [](QWidget* w) {
                 derechos_fila(derechos_como<FrmConceptos>(w)->Lista, "E1");
                 derechos_como<FrmConceptos>(w)->cmdEliminar->click();
             },
             {true}},
            {"FrmConceptos Subir", derechos_menu_conceptos, permiso_modificar,
             "select prioridad from trab_conceptos where id_concepto_nomina=802", conceptos,
             [](QWidget* w) {
                 derechos_fila(derechos_como<FrmConceptos>(w)->Lista, "D1");
                 derechos_como<FrmConceptos>(w)->cmdSubir->click();
             }},
            {"FrmConceptos Cambiar código",
             derechos_menu_conceptos,
             permiso_modificar,
             "select id_concepto from trab_conceptos where id_concepto_nomina=804",
             conceptos,
             [](QWidget* w) {
                 // The script selects C1 and clicks; the new code is not typed here but comes from
                 // the row's last list, C9, after the question has been answered with true. The
                 // query follows concept 804 by number because its code is what changes.
                 derechos_fila(derechos_como<FrmConceptos>(w)->Lista, "C1");
                 derechos_como<FrmConceptos>(w)->cmdCodigo->click();
             },
             {true},
             {"C9"}},
            {"FrmCAC Asignar", "11.002.011", permiso_modificar,
             "select base_islr from trab_conceptos where id_concepto_nomina=802",
             [] { return std::unique_ptr<QWidget>(new FrmCAC); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmCAC>(w);
                 v->cmbProcesos->setCurrentText("PRUEBA");
                 v->CmbSeleccione->setCurrentText("Base ISLR");
                 // The process and the kind of base are chosen before this click, and the tick
                 // comes after it, since the tick needs D1 already listed. cmdAgr then works on
                 // the ticked rows.
                 v->cmdVer->click();
                 v->ListaCd->findItems("CONCEPTO D1", Qt::MatchExactly).value(0)->setCheckState(0, Qt::Checked);
                 v->cmdAgr->click();
             }},
            {"FrmConAdi Agregar", derechos_menu_conceptos, permiso_modificar,
             "select adicional from trab_conceptos where id_concepto_nomina=801",
             [] { return std::unique_ptr<QWidget>(new FrmConAdi); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmConAdi>(w);
                 v->cmbProceso->setCurrentText("PRUEBA");
                 // The first column of this list holds the concept's number, not its code, so A1
                 // is found as "801".
                 v->ListaD->findItems("801", Qt::MatchExactly).value(0)->setCheckState(0, Qt::Checked);
                 v->cmdAgr->click();
             }},
            {"FrmExportar Copiar", derechos_menu_conceptos, permiso_modificar,
             "select count(*) from trab_conceptos where id_tipo_nomina=21",
             [] { return std::unique_ptr<QWidget>(new FrmExportar(EntregaCopiaConceptos{21})); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmExportar>(w);
                 v->cmbNomina->setCurrentText("PRUEBA");
                 v->txtPrefijo->setText("Z");
                 v->cmdVer->click();
                 // Column 1 holds the original code, while the check box sits in column 0. The
                 // destination, process 21, starts without concepts of its own here, so its count
                 // can only rise through the copy.
                 v->Lista->findItems("A1", Qt::MatchExactly, 1).value(0)->setCheckState(0, Qt::Checked);
                 v->cmdImportar->click();
             }},
            {"FrmFiltros Guardar", "11.003.006", permiso_modificar, "select count(*) from trab_filtros",
             [] { return std::unique_ptr<QWidget>(new FrmFiltros); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmFiltros>(w);
                 // A double click is what opens a filter for editing, and the first row is
                 // "(Nuevo)". The signal is emitted by hand because no mouse is involved.
                 emit v->Lista->itemDoubleClicked(v->Lista->topLevelItem(0), 0);
                 v->txtDescrip->setText("Mi filtro");
                 v->cmdAdd->click();
             }},
            {"FrmFiltros Eliminar",
             "11.003.006",
             permiso_eliminar,
             "select count(*) from trab_filtros",
             [] { return std::unique_ptr<QWidget>(new FrmFiltros); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmFiltros>(w);
                 // Descriptions are in column 1 of this list. The row is made current as well as
                 // double-clicked so that selection and opened filter agree before deleting.
                 QTreeWidgetItem* viejo = v->Lista->findItems("Viejo", Qt::MatchExactly, 1).value(0);
                 v->Lista->setCurrentItem(viejo);
                 emit v->Lista->itemDoubleClicked(viejo, 0);
                 v->cmdEliminar->click();
             },
             {true}},
            {"FrmAcum Guardar",
             derechos_menu_conceptos,
             permiso_modificar,
             "select count(*) from trab_acum",
             [] { return std::unique_ptr<QWidget>(new FrmAcum(EntregaConcepto{801})); },
             [](QWidget* w) {
                 derechos_como<FrmAcum>(w)->txtCod->setText("ACUB");
                 derechos_como<FrmAcum>(w)->txtdes->setText("Bono del mes");
                 derechos_como<FrmAcum>(w)->cmdGuardar->click();
             },
             {true}},
            {"FrmAcum Eliminar",
             derechos_menu_conceptos,
             permiso_eliminar,
             "select count(*) from trab_acum where acu_con=802",
             [] { return std::unique_ptr<QWidget>(new FrmAcum(EntregaConcepto{802})); },
             [](QWidget* w) { derechos_como<FrmAcum>(w)->cmdEliminar->click(); },
             {true}},
            {"FrmConstantes Guardar", "11.002.001", permiso_modificar, "select count(*) from trab_constantes",
             [] { return std::unique_ptr<QWidget>(new FrmConstantes); },
             [](QWidget* w) {
                 auto* v = derechos_como<FrmConstantes>(w);
                 derechos_fila(v->Lista, "(Nuevo)");
                 v->txtCodigo->setText("cesta");
                 v->txtDescripcion->setText("Cesta ticket");
                 // The decimal separator is a comma, as the user would type it: 2,75 stands for
                 // two and three quarters.
                 v->txtValor->setText("2,75");
                 v->cmdGuardar->click();
             }},
            {"FrmConstantes Eliminar",
             "11.002.001",
             permiso_eliminar,
             "select count(*) from trab_constantes",
             [] { return std::unique_ptr<QWidget>(new FrmConstantes); },
             [](QWidget* w) {
                 derechos_fila(derechos_como<FrmConstantes>(w)->Lista, "CTASA");
                 derechos_como<FrmConstantes>(w)->cmdEliminar->click();
             },
             {true}},
            {"FrmFormula Guardar", derechos_menu_conceptos, permiso_modificar,
             "select formula from trab_conceptos where id_concepto_nomina=801",
             [] {
                 // This window identifies the concept by code and process, whereas FrmAcum above
                 // takes its number. A1 in process 20 and concept 801 are the same record, which
                 // is why the query reads 801.
                 return std::unique_ptr<QWidget>(new FrmFormula(EntregaFormula{"A1", 20}));
             },
             [](QWidget* w) {
                 derechos_como<FrmFormula>(w)->txtFormula->setText("5");
                 derechos_como<FrmFormula>(w)->cmdGuardar->click();
             }},
            {"FrmValorManual Guardar", derechos_menu_manuales, permiso_modificar,
             "select valor from trab_valor_manual where id_trabajador=7 and id_concepto='PBONO'", manuales,
             [](QWidget* w) {
                 // Row 2 has to be worker 7's line, since the query reads that worker's value. A
                 // change in the order of the workers or in the heading rows would move the edit
                 // to another cell.
                 derechos_celda(derechos_como<FrmValorManual>(w)->fpReporte, 3, 2, "10");
                 guardar_ventana(w);
             }},
            {"FrmValorManual Eliminar",
             derechos_menu_manuales,
             permiso_eliminar,
             "select count(*) from trab_valor_manual",
             manuales,
             [](QWidget* w) { eliminar_en_ventana(w); },
             {true}},
            {"FrmVMI Guardar", derechos_menu_manuales, permiso_modificar,
             "select valor from trab_valor_manual where id_trabajador=9 and id_concepto='PBONO'",
             [] {
                 return std::unique_ptr<QWidget>(new FrmVMI(nullptr, EntregaValorManual{9, 20}));
             },
             [](QWidget* w) {
                 // The window is opened for worker 9 in process 20, so its grid shows one worker
                 // and the value goes in column 2, not column 3 as in the report grid.
                 derechos_celda(derechos_como<FrmVMI>(w)->fpValorManual, 2, 2, "7,5");
                 derechos_como<FrmVMI>(w)->cmdAgregar->click();
             }},
        };
    }
};
TAZVEL_SOLO_ESCRITORIO(DerechosDefinitions);

TEST_P(DerechosDefinitions, CadaEscrituraPideLosDerechosDeSuMenu)
{
    // The recorder of notices goes along with the list because a refusal must come before any
    // question, and this can only be told from what was shown.
    probar_escrituras(c(), *avisos_, escrituras());
}

// A few writes on the server too.
class DerechosDefinitionsServidor : public DerechosDefinitions {};
// Inherits the data and the list of writes unchanged, so both suites exercise the same scripts and
// a new row needs writing once.
TAZVEL_SOLO_SERVIDOR(DerechosDefinitionsServidor);

TEST_P(DerechosDefinitionsServidor, AlgunasEscrituras)
{
    // The names must match the first field of the rows exactly. The two chosen cover both rights:
    // one write needs the right to modify, the other the right to delete and also asks a question.
    probar_escrituras(c(), *avisos_, escrituras(),
                      {QStringLiteral("FrmConceptos Guardar"), QStringLiteral("FrmValorManual Eliminar")});
}
