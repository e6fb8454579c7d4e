// The concept copy, the concept filters, the additional concepts and the
// formula report: what their windows show and what their buttons, keys and
// the main window's toolbar do with the core.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "../apoyo_definiciones.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/ventanas.h"
#include "definitions/traspaso.h"
#include "definitions/ui/frm_con_adi.h"
#include "definitions/ui/frm_exportar.h"
#include "definitions/ui/frm_filtros.h"
#include "definitions/ui/frm_rep_formula.h"
#include "definitions/ui/ventanas_definitions.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "definitions/consultas_definitions.h"

namespace {

// Reads the top-level rows from top to bottom, so a comparison with its result checks the order
// and the number of rows as well as their texts.
QStringList columna(QTreeWidget* lista, int col)
{
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        r << lista->topLevelItem(i)->text(col);
    return r;
}

// Searches the given column but ticks column 0, where these lists keep their check box. If several
// rows have the same text, only the first one is ticked.
void marcar(QTreeWidget* lista, const QString& texto, int col = 0)
{
    const auto hallados = lista->findItems(texto, Qt::MatchExactly, col);
    ASSERT_FALSE(hallados.isEmpty()) << texto.toStdString();
    hallados.first()->setCheckState(0, Qt::Checked);
}

}  // namespace

class VentanasCopiaFiltros : public PruebaDefiniciones {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it must be called here or none of the
        // shared preparation would run.
        PruebaDefiniciones::SetUp();
        registrar_consultas_definitions();
    }
};
// A parameterised suite runs nothing until it is instantiated; this one runs each test once, with
// the desktop database.
INSTANTIATE_TEST_SUITE_P(Tipos, VentanasCopiaFiltros, ::testing::Values(TipoBase::Escritorio), nombre_tipo);

// Follows a copy from listing to result, then repeats it against codes that already exist. The
// source formulas refer to one another so that the renaming inside formulas is tested too.
TEST_P(VentanasCopiaFiltros, CopiaDeConceptos)
{
    proceso(20, "ORIGEN");
    proceso(21, "DESTINO");
    concepto(20, "PNQ_LSS", true, 1, "sLunesPeriodo");
    // This formula mentions PNQ_LSS, so a copy that renamed only the codes would leave it pointing
    // at the source's name.
    concepto(20, "PNQ_SSO", true, 2, "PNQ_LSS*2");
    concepto(20, "PNQ_TOPE", false, 3, "5");
    FrmExportar v(EntregaCopiaConceptos{21});
    bajo_menu(c(), &v, "11.002.002");
    EXPECT_EQ(v.windowTitle(), "Exportar");
    EXPECT_EQ(v.cmbNomina->currentIndex(), -1);
    v.cmbNomina->setCurrentText("ORIGEN");

    // No prefix: nothing listed.
    v.txtPrefijo->setText(" ");
    v.cmdVer->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar un caracter para reemplazo"});
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    // Later checks compare the whole list of notices, so the ones already verified are removed
    // first.
    avisos_->mostrados.clear();

    v.txtPrefijo->setText("ZW");
    v.cmdVer->click();
    EXPECT_EQ(columna(v.Lista, 1), QStringList({"PNQ_LSS", "PNQ_SSO", "PNQ_TOPE"}));
    // The prefix replaces as many leading characters as it has and is not put in front: with ZW,
    // PNQ_LSS loses PN and becomes ZWQ_LSS.
    EXPECT_EQ(columna(v.Lista, 2), QStringList({"ZWQ_LSS", "ZWQ_SSO", "ZWQ_TOPE"}));
    v.chkTodos->setChecked(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(v.Lista->topLevelItem(i)->checkState(0), Qt::Checked);
    // Clearing the box unticks the rows again, which leaves only the two ticked by hand below to
    // be copied.
    v.chkTodos->setChecked(false);
    EXPECT_EQ(v.Lista->topLevelItem(0)->checkState(0), Qt::Unchecked);

    // Another process chosen after "Ver": the rows listed are copied, from
    // the process they came from.
    marcar(v.Lista, "PNQ_SSO", 1);
    marcar(v.Lista, "PNQ_LSS", 1);
    v.cmbNomina->setCurrentText("EMPLEADOS");
    // An empty prefix stops the import even though the new codes are already listed; the count of
    // 0 shows that nothing was written before the refusal.
    v.txtPrefijo->clear();
    v.cmdImportar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Los Campos Azules son obligatorios"});
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=21"), 0);
    // The prefix only has to be filled in at this point. The codes written are those listed with
    // ZW, so the copy is ZWQ_SSO and not QQQ_SSO.
    v.txtPrefijo->setText("QQ");
    v.cmdImportar->click();
    EXPECT_EQ(v.result(), QDialog::Accepted);
    // The reference was renamed with the concept: PNQ_LSS*2 became ZWQ_LSS*2. The count of 2 shows
    // that PNQ_TOPE, never ticked, stayed behind.
    EXPECT_EQ(formula(21, "ZWQ_SSO"), "ZWQ_LSS*2");
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=21"), 2);

    // A second copy of the same codes fails: the reason shown, the window
    // open with its rows.
    FrmExportar otra(EntregaCopiaConceptos{21});
    bajo_menu(c(), &otra, "11.002.002");
    otra.cmbNomina->setCurrentText("ORIGEN");
    otra.txtPrefijo->setText("ZW");
    otra.cmdVer->click();
    // PNQ_TOPE has not been copied yet and would fit, while PNQ_SSO collides with the ZWQ_SSO
    // already there. The count staying at 2 at the end shows that a failed copy keeps none of its
    // rows, not even the valid one.
    marcar(otra.Lista, "PNQ_TOPE", 1);
    marcar(otra.Lista, "PNQ_SSO", 1);
    avisos_->mostrados.clear();
    otra.cmdImportar->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_TRUE(avisos_->mostrados[0].texto.startsWith("Ha sucedido el siguiente error: "));
    EXPECT_NE(otra.result(), QDialog::Accepted);
    EXPECT_EQ(otra.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=21"), 2);
}

// Takes one filter through its whole life in a single window: created, reopened, emptied and
// deleted. Each step starts from the state the previous one left, so the order of the blocks
// matters.
TEST_P(VentanasCopiaFiltros, Filtros)
{
    FrmFiltros v;
    bajo_menu(c(), &v, "11.003.006");
    EXPECT_EQ(v.windowTitle(), "Filtros");
    EXPECT_FALSE(v.marco->isEnabled());
    EXPECT_EQ(columna(v.Lista, 0), QStringList{"(Nuevo)"});
    EXPECT_EQ(v.cmbTipo->currentText(), "(Todos)");

    // "(Nuevo)": a concept of each of two processes, one of them twice.
    v.Lista->setCurrentItem(v.Lista->topLevelItem(0));
    // The frame with the editing controls stays disabled until a row is double-clicked; making the
    // row current is not enough.
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(0), 0);
    EXPECT_TRUE(v.marco->isEnabled());
    EXPECT_EQ(v.ListaCd->topLevelItemCount(), 0);
    v.cmbProcesos->setCurrentText("EMPLEADOS");
    EXPECT_EQ(v.ListaCd->topLevelItemCount(), 24);
    v.cmbTipo->setCurrentText("Deducción");
    EXPECT_EQ(v.ListaCd->topLevelItem(0)->foreground(1).color(), QColor(255, 0, 0));
    marcar(v.ListaCd, "15", 1);
    // Ticked in the order 15, 13 but expected as 13, 15: the chosen list follows the order of the
    // rows, not that of the ticks.
    marcar(v.ListaCd, "13", 1);
    v.cmdAgr->click();
    v.cmdAgr->click();  // already there: not added twice
    EXPECT_EQ(columna(v.ListaCA, 1), QStringList({"13", "15"}));
    // validar_id gives the position of a concept in the chosen list, counted from 0, or -1 when it
    // is absent.
    EXPECT_EQ(v.validar_id("13"), 0);
    EXPECT_EQ(v.validar_id("14"), -1);
    // Changing the process reloads the available concepts but leaves the chosen ones alone, which
    // is how one filter can mix concepts of several processes.
    v.cmbProcesos->setCurrentText("OPERATIVA");
    v.cmbTipo->setCurrentText("(Todos)");
    EXPECT_TRUE(v.ListaCd->findItems("12", Qt::MatchExactly, 1).isEmpty());  // of another process
    marcar(v.ListaCd, "31", 1);
    v.cmdAgr->click();
    EXPECT_EQ(columna(v.ListaCA, 1), QStringList({"13", "15", "31"}));
    // The first chosen row is concept 13, so removing the ticked rows leaves 15 and 31.
    v.ListaCA->topLevelItem(0)->setCheckState(0, Qt::Checked);
    v.cmdEli->click();
    EXPECT_EQ(columna(v.ListaCA, 1), QStringList({"15", "31"}));
    v.txtDescrip->setText("Mi filtro");
    v.cmdAdd->click();
    EXPECT_TRUE(avisos_->mostrados.empty());
    // The filter is stored as the concept numbers joined by commas, in the order of the chosen
    // list.
    EXPECT_EQ(valor("select tf_filtro from trab_filtros where tf_descrip='Mi filtro'").toString(), "15,31");
    EXPECT_FALSE(v.marco->isEnabled());
    // Saving puts the window back to having no filter open: number 0, empty description and
    // disabled frame. A further edit needs another double click.
    EXPECT_EQ(v.id_filtro_actual(), 0);
    EXPECT_EQ(v.txtDescrip->text(), "");
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(1), "Mi filtro");
    EXPECT_EQ(v.Lista->topLevelItem(1)->text(2), "15,31");

    // Opened again: its concepts in order, "Marcar Todos" and "<" empty it.
    v.Lista->setCurrentItem(v.Lista->topLevelItem(1));
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(1), 0);
    EXPECT_EQ(v.txtDescrip->text(), "Mi filtro");
    EXPECT_EQ(columna(v.ListaCA, 0), QStringList({"CANTIDAD LUNES SPF", "CANTIDAD HORAS EXTRAS NOCTURNAS"}));
    EXPECT_EQ(v.cmbProcesos->currentIndex(), -1);
    v.chktca->setChecked(true);
    v.cmdEli->click();
    EXPECT_EQ(v.ListaCA->topLevelItemCount(), 0);
    // A filter without concepts can be saved. The count of 1 shows that the reopened record was
    // updated and not added a second time.
    v.cmdAdd->click();
    EXPECT_EQ(cuenta("select count(*) from trab_filtros"), 1);
    EXPECT_EQ(valor("select tf_filtro from trab_filtros").toString(), "");

    // "Eliminar" asks first.
    v.Lista->setCurrentItem(v.Lista->topLevelItem(1));
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(1), 0);
    // The answer is set before the click because the question is asked during it. After a refusal
    // the filter is still open, so the second click needs no new selection.
    avisos_->responder(false);
    v.cmdEliminar->click();
    EXPECT_EQ(cuenta("select count(*) from trab_filtros"), 1);
    avisos_->responder(true);
    v.cmdEliminar->click();
    EXPECT_EQ(cuenta("select count(*) from trab_filtros"), 0);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 1);
}

// Moves concepts between the ordinary list and the additional one and checks the table each time:
// adicional is -1 for an additional concept and 0 for an ordinary one.
TEST_P(VentanasCopiaFiltros, ConceptosAdicionales)
{
    proceso(20, "PRUEBA");
    // B is created before A so that the expected order, A then B, cannot come from the order of
    // creation.
    concepto(20, "B", false, 1);
    concepto(20, "A", false, 2);
    concepto(20, "Z", false, 3);
    sql("update trab_conceptos set adicional=-1 where id_tipo_nomina=20 and id_concepto='Z'");
    const QString a = QString::number(id_concepto(20, "A")), b = QString::number(id_concepto(20, "B")),
                  z = QString::number(id_concepto(20, "Z"));
    FrmConAdi v;
    bajo_menu(c(), &v, "11.002.002");
    EXPECT_EQ(v.windowTitle(), "Conceptos Adicionales");
    EXPECT_EQ(v.cmbProceso->currentText(), "(Todos)");
    // With every process shown, the list also holds the concepts of the base data, so the expected
    // number is taken from the table and not written as a constant.
    EXPECT_EQ(static_cast<qint64>(v.ListaD->topLevelItemCount()),
              cuenta("select count(*) from trab_conceptos where aportes=0 and adicional=0"));
    EXPECT_EQ(columna(v.ListaV, 0), QStringList{z});

    v.cmbProceso->setCurrentText("PRUEBA");
    EXPECT_EQ(columna(v.ListaD, 0), QStringList({a, b}));
    EXPECT_EQ(columna(v.ListaD, 1), QStringList({"CONCEPTO A", "CONCEPTO B"}));
    marcar(v.ListaD, a);
    marcar(v.ListaD, b);
    v.cmdAgr->click();
    EXPECT_EQ(v.ListaD->topLevelItemCount(), 0);
    EXPECT_EQ(columna(v.ListaV, 0), QStringList({z, a, b}));  // at the end until listed again
    // The three are Z, set directly by SQL above, and the A and B just moved.
    EXPECT_EQ(cuenta("select count(*) from trab_conceptos where id_tipo_nomina=20 and adicional=-1"), 3);

    marcar(v.ListaV, z);
    v.cmdEli->click();
    EXPECT_EQ(columna(v.ListaD, 0), QStringList{z});
    EXPECT_EQ(columna(v.ListaV, 0), QStringList({a, b}));
    EXPECT_EQ(valor("select adicional from trab_conceptos where id_concepto_nomina=?", {z.toInt()}).toInt(), 0);

    // A failing write: the message, both lists as the table has them.
    rechazar("UPDATE", "trab_conceptos");
    // With updates of the table rejected, A must stay among the additional concepts. Its tick is
    // gone afterwards, which shows that the list was filled again and not just left untouched.
    marcar(v.ListaV, a);
    v.cmdEli->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(columna(v.ListaV, 0), QStringList({a, b}));
    EXPECT_EQ(v.ListaV->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

// Covers the two ways in, with a concept handed over and from the menu, and then the search opened
// from the box. The first window lives in its own block so that it is destroyed before the second
// is created.
TEST_P(VentanasCopiaFiltros, ReporteDeFormulas)
{
    // From the concept catalogue: concept 57 handed over, listed at once.
    {
        FrmRepFormula v(nullptr, EntregaReporteFormula{57});
        EXPECT_EQ(v.windowTitle(), "Reporte de Fórmulas");
        EXPECT_EQ(v.txtDesde->text(), "57");
        EXPECT_EQ(v.txtHasta->text(), "57");
        EXPECT_EQ(v.txtdescrip1->text(), "CANTIDAD DE DÍAS FERIADOS");
        EXPECT_EQ(v.txtdescrip2->text(), "CANTIDAD DE DÍAS FERIADOS");
        // The toolbar must find this same grid through the window, or its actions would work on
        // something else.
        EXPECT_EQ(grid_reporte(&v), v.fpReporte);
        const Hoja& h = v.fpReporte->hoja();
        // Five heading rows and six for each concept give 5 + 6 = 11 for one concept. The first
        // concept's block therefore starts on row 6, and its code is on row 7.
        ASSERT_EQ(h.filas(), 11);
        EXPECT_EQ(h.texto(2, 7), "PND_CDF");
        EXPECT_EQ(h.texto(2, 10), "DIAS FERIADOS, ");
    }

    // From the menu: nothing listed until "Ver".
    FrmRepFormula v;
    EXPECT_EQ(v.txtDesde->text(), "");
    EXPECT_EQ(v.fpReporte->hoja().filas(), 0);
    v.txtDesde->setText("9");
    v.txtHasta->setText("10");
    ver_reporte(&v);  // the toolbar's "Ver"
    // Two concepts, 9 and 10, give 5 + 2 * 6 = 17 rows. The second code is six rows below the
    // first, on row 13 instead of 7.
    EXPECT_EQ(v.fpReporte->hoja().filas(), 5 + 2 * 6);
    EXPECT_EQ(v.fpReporte->hoja().texto(2, 7), "PNE_CDF");
    EXPECT_EQ(v.fpReporte->hoja().texto(2, 13), "PNE_TDF");
    EXPECT_TRUE(avisos_->mostrados.empty());

    // Enter looks a concept up (kind 12) and shows its description; the
    // dialog left without a choice empties the box and keeps the
    // description.
    al_mostrarse<FrmBusAsi>([](QDialog* d) {
        // This runs while the key press below is still being handled, as the dialog holds up its
        // caller until it closes. That is why the callback is set before the key is pressed.
        EXPECT_EQ(static_cast<FrmBusAsi*>(d)->tipo(), 12);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "INASIST");
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        ASSERT_GE(lista->topLevelItemCount(), 1);
        lista->setCurrentItem(lista->topLevelItem(0));
        pulsar_tecla(lista, Qt::Key_Return);
    });
    v.txtDesde->setText("INASIST");
    pulsar_tecla(v.txtDesde, Qt::Key_Return);
    // The text typed for the search has been replaced by the number of the concept chosen.
    EXPECT_EQ(v.txtDesde->text(), "18");
    EXPECT_EQ(v.txtdescrip1->text(), "CANTIDAD DE INASISTENCIA");
    // The callback is set again for the second dialog. F4 opens the same search as Enter, and
    // rejecting it stands for leaving without a choice.
    al_mostrarse<FrmBusAsi>([](QDialog* d) { d->reject(); });
    pulsar_tecla(v.txtDesde, Qt::Key_F4);
    EXPECT_EQ(v.txtDesde->text(), "");
    EXPECT_EQ(v.txtdescrip1->text(), "CANTIDAD DE INASISTENCIA");
    // The report stays as the last "Ver" left it.
    EXPECT_EQ(v.fpReporte->hoja().texto(2, 7), "PNE_CDF");
}

TEST_P(VentanasCopiaFiltros, SeAbrenPorSuNombre)
{
    registrar_ventanas_definitions();
    for (const char* nombre : {"FrmExportar", "FrmFiltros", "FrmConAdi", "FrmRepFormula"}) {
        SCOPED_TRACE(nombre);
        // The name is looked up in lower case while the window keeps its own spelling as object
        // name, so the search must ignore case.
        std::unique_ptr<QWidget> w(crear_ventana(QString::fromLatin1(nombre).toLower()));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->objectName(), QString::fromLatin1(nombre));
    }
    // The report takes part in the toolbar's protocol.
    std::unique_ptr<QWidget> r(crear_ventana("FrmRepFormula"));
    EXPECT_TRUE(ventana_reporte(r.get()));
    // The registry outlives the test, so the names are removed at the end to keep other tests from
    // finding them. The list is longer than the four windows opened above because the registration
    // covers the module's other windows too.
    for (const char* nombre :
         {"FrmNomina", "FrmConceptos", "FrmCAC", "FrmExportar", "FrmFiltros", "FrmConAdi", "FrmRepFormula"})
        olvidar_ventana(QString::fromLatin1(nombre));
}
