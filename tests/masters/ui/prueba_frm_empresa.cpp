// The company window: what it shows of the row, how a save goes (and how
// it stops), the account search and the account kinds, and that windows
// opened afterwards show the new name.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "bd/consulta.h"
#include "common/busqueda.h"
#include "common/empresa.h"
#include "common/listas.h"
#include "common/seleccion.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/seleccion_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "masters/ui/frm_empresa.h"
#include "masters/ui/frm_tasa_int.h"
#include "masters/ui/ventanas_masters.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Takes the company window from the stored row to the boxes, and from the boxes back to the row.
// Each case prepares the database first, builds the window, types or sends events, clicks cmdAct
// and reads the columns again. A save is all or nothing: one number box that cannot be read stops
// it, and the other fields stay unwritten too. The company's name is also held outside the window
// for the headings, so a save has to renew it. Focus and link events are sent directly, and
// handlers for dialogs are set before the action that opens them.
void salir_de(QWidget* w)
{
    // sendEvent delivers at once, so the box has already reacted when this helper returns, with no
    // need for a visible window or real focus.
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// The boxes that must hold a number for a save to pass. The pointers belong to the window, so the
// list is good only while v lives.
QList<QLineEdit*> cajas_numero(FrmEmpresa& v)
{
    return {v.txtutilidad,  v.txtDiaAdic,    v.txtMCt,   v.txtDiasLey, v.txtBonoLey,
            v.txtMaxDiaLey, v.txtMaxBonoLey, v.txtCont1, v.txtCont2};
}

}  // namespace

class VentanaEmpresa : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    // A column name cannot be a bound value, so it is placed in the SQL text itself; pass only
    // literal column names.
    QVariant columna(const char* nombre)
    {
        return valor_unico(c(), QStringLiteral("select %1 from empresa").arg(QLatin1String(nombre)));
    }
};
// A TEST_P suite runs once for each value listed here, so these tests run on the desktop database
// type alone.
INSTANTIATE_TEST_SUITE_P(Tipos, VentanaEmpresa, ::testing::Values(TipoBase::Escritorio), nombre_tipo);

TEST_P(VentanaEmpresa, MuestraLaFilaYGuardaLoEscrito)
{
    // Columns left out of this update stay as they were, which is how emp_dias_vac_ley is still
    // NULL below. Flags are stored as -1 for true.
    ASSERT_TRUE(ejecutar_sql(c(),
                             "update empresa set razonsocial='VIEJA', emp_utilidad=30, emp_monto_csta=12.5, "
                             "mesp=3, colectivo=-1, sdo_dig=4, cc_sso='2.1', id_ctt=2, intranet='http://i'"));
    // The update went straight to the table, so the shared company data is read again; otherwise
    // the heading would not show "VIEJA".
    ASSERT_TRUE(leer_datos_empresa());
    FrmEmpresa v;
    bajo_menu(c(), &v, "11.004.001");
    EXPECT_EQ(v.windowTitle(), "Empresa");
    EXPECT_EQ(v.txtRif->text(), "J000000000");
    EXPECT_EQ(v.txtNombre->text(), "VIEJA");
    EXPECT_EQ(v.txtutilidad->text(), "30");
    EXPECT_EQ(v.txtMCt->text(), "12,5");
    EXPECT_EQ(v.txtDiasLey->text(), "0");  // NULL
    EXPECT_EQ(v.cmbPrestacion->currentIndex(), 3);
    EXPECT_TRUE(v.chkColectivo->isChecked());
    EXPECT_FALSE(v.chkGub->isChecked());
    EXPECT_EQ(v.txtsdodig->text(), "4");
    // An account code is text and keeps its point, while the amount 12.5 above is shown with a
    // decimal comma.
    EXPECT_EQ(v.txtSSO->text(), "2.1");
    EXPECT_EQ(v.id_ctt(), 2);
    EXPECT_EQ(v.txtintranet->text(), "http://i");
    auto* etiqueta = v.findChild<QLabel*>("lblDinamic");
    ASSERT_TRUE(etiqueta);
    EXPECT_TRUE(etiqueta->text().contains("VIEJA"));

    v.txtNombre->setText("NUEVA C.A.");
    v.txtutilidad->setText("1,5");
    // txtMCt is left out and keeps the 12,5 it loaded, so every number box holds a value when the
    // save runs.
    for (QLineEdit* e :
         {v.txtDiaAdic, v.txtDiasLey, v.txtBonoLey, v.txtMaxDiaLey, v.txtMaxBonoLey, v.txtCont1, v.txtCont2})
        e->setText("15");
    v.txtsdodig->clear();
    v.chkCarta->setChecked(true);
    v.txtmensaje->setPlainText("Hola");
    v.cmdAct->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].tipo, TipoAviso::Informacion);
    EXPECT_EQ(avisos_->mostrados[0].texto, "Proceso Completado!!!");
    EXPECT_EQ(v.result(), QDialog::Accepted);

    Consulta q(c(), "select emp_utilidad from empresa");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    // Read as a decimal, not a double, so the typed "1,5" is compared exactly.
    EXPECT_EQ(q.decimal(0, 5), 1.5_d);
    EXPECT_EQ(columna("razonsocial").toString(), "NUEVA C.A.");
    // The box held 4 and was emptied; an empty box is stored here as 6, neither 0 nor the old
    // value.
    EXPECT_EQ(columna("sdo_dig").toInt(), 6);
    EXPECT_EQ(columna("carta").toInt(), -1);
    // The kind was not touched in the window and must come through the save unchanged.
    EXPECT_EQ(columna("id_ctt").toInt(), 2);
    EXPECT_EQ(columna("mensaje").toString(), "Hola");
    // Saving changes the existing row and never adds a second company.
    EXPECT_EQ(valor_unico(c(), "select count(*) from empresa").toInt(), 1);

    // A window opened afterwards shows the new name.
    FrmTasaInt otra;
    auto* nueva = otra.findChild<QLabel*>("lblDinamic");
    ASSERT_TRUE(nueva);
    // The test does not reload the data itself, so the new name can only be here because the save
    // renewed it.
    EXPECT_EQ(nueva->text(), "J000000000 NUEVA C.A.");
}

TEST_P(VentanaEmpresa, LaEmpresaNuevaSeGuardaComoAbre)
{
    // The starting row has no numbers: each box shows what its empty column
    // stands for (15 for the two caps), and the record saves untouched.
    FrmEmpresa v;
    bajo_menu(c(), &v, "11.004.001");
    for (QLineEdit* e : cajas_numero(v)) {
        // The two caps are the exception to 0: their empty columns show 15, and the save then
        // writes that 15.
        const bool tope = e == v.txtMaxDiaLey || e == v.txtMaxBonoLey;
        EXPECT_EQ(e->text(), tope ? "15" : "0") << e->objectName().toStdString();
    }
    v.cmdAct->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso Completado!!!"});
    EXPECT_EQ(v.result(), QDialog::Accepted);
    for (const char* columna_cero : {"emp_utilidad", "emp_dia_adic_tope", "emp_monto_csta", "emp_dias_vac_ley",
                                     "emp_bono_vac_ley", "emp_cont_1", "emp_cont_2"})
        EXPECT_EQ(columna(columna_cero).toInt(), 0) << columna_cero;
    EXPECT_EQ(columna("emp_dias_vac_ley_tope").toInt(), 15);
    EXPECT_EQ(columna("emp_bono_vac_ley_tope").toInt(), 15);
    EXPECT_EQ(columna("rif").toString(), "J000000000");
}

TEST_P(VentanaEmpresa, FilaIlegibleMuestraElMotivoYNoGuarda)
{
    // With the table renamed, reading the company fails as a real database error would; this is
    // done before the window is built.
    ASSERT_TRUE(ejecutar_sql(c(), "alter table empresa rename to empresa_fuera"));
    FrmEmpresa v;
    bajo_menu(c(), &v, "11.004.001");
    const std::vector<QString> textos = avisos_->textos();
    ASSERT_EQ(textos.size(), 1u);
    // Only the start is compared, because the reason after the colon comes from the failure
    // itself.
    EXPECT_TRUE(textos[0].startsWith("No se pudieron leer los datos de la empresa: ")) << textos[0].toStdString();
    // No blank company to save over the real one, and no zeros standing for it.
    EXPECT_EQ(v.txtRif->text(), "");
    for (QLineEdit* e : cajas_numero(v))
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    // With the button disabled, the empty boxes cannot be written over a company that merely
    // failed to load.
    EXPECT_FALSE(v.cmdAct->isEnabled());
}

TEST_P(VentanaEmpresa, CifraTecleadaComoEnLaOficina)
{
    FrmEmpresa v;
    bajo_menu(c(), &v, "11.004.001");
    v.txtMCt->clear();
    // keyClicks sends one key at a time, so whatever the box does with each key takes part, which
    // setText would bypass. The point groups thousands and the comma marks decimals: "1.234,5" is
    // saved as 1234.5.
    QTest::keyClicks(v.txtMCt, QStringLiteral("1.234,5"));
    v.txtutilidad->clear();
    QTest::keyClicks(v.txtutilidad, QStringLiteral("120,5"));
    v.cmdAct->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso Completado!!!"});
    Consulta q(c(), "select emp_monto_csta, emp_utilidad from empresa");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.decimal(0, 5), 1234.5_d);
    EXPECT_EQ(q.decimal(1, 5), 120.5_d);
}

TEST_P(VentanaEmpresa, CajaSinNumeroDetieneElGuardado)
{
    // A box emptied stops the save, naming it.
    FrmEmpresa v;
    bajo_menu(c(), &v, "11.004.001");
    // All the number boxes are emptied, yet a single warning comes out and it names Utilidad.
    for (QLineEdit* e : cajas_numero(v))
        e->clear();
    v.txtNombre->setText("OTRA");
    v.cmdAct->click();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].tipo, TipoAviso::Advertencia);
    EXPECT_TRUE(avisos_->mostrados[0].texto.contains("Utilidad:")) << avisos_->mostrados[0].texto.toStdString();
    EXPECT_NE(v.result(), QDialog::Accepted);
    // The name was valid, but the refused save wrote nothing, so the column keeps its empty
    // starting value.
    EXPECT_EQ(columna("razonsocial").toString(), "");

    // A box that loses the focus shows its number: empty is 0; a text that
    // is no number stays as typed and the save refuses it naming its box.
    for (QLineEdit* e : cajas_numero(v))
        salir_de(e);
    // This box already shows 0 from losing the focus; the bad text replaces it, and leaving the
    // box again must not turn it into a number.
    v.txtCont1->setText("12abc");
    salir_de(v.txtCont1);
    for (QLineEdit* e : cajas_numero(v))
        EXPECT_EQ(e->text(), e == v.txtCont1 ? "12abc" : "0") << e->objectName().toStdString();
    avisos_->mostrados.clear();
    v.cmdAct->click();
    // One message exactly: the other boxes now show 0 and pass.
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"El campo Contrato Colectivo 1 «12abc» no es un número válido"});
    EXPECT_EQ(columna("razonsocial").toString(), "");
    // A number beyond every amount is too large, never "no number" nor negative.
    v.txtCont1->setText("1000000000000000");
    avisos_->mostrados.clear();
    v.cmdAct->click();
    ASSERT_EQ(avisos_->textos().size(), 1u);
    EXPECT_TRUE(avisos_->textos()[0].startsWith("El campo Contrato Colectivo 1 «1000000000000000» es demasiado grande"))
        << avisos_->textos()[0].toStdString();
    EXPECT_EQ(columna("razonsocial").toString(), "");
    v.txtCont1->setText("12abc");
    // Leaving the box rewrites a valid number in its short form, so "12,0" becomes "12".
    v.txtCont1->setText("12,0");
    salir_de(v.txtCont1);
    EXPECT_EQ(v.txtCont1->text(), "12");
    avisos_->mostrados.clear();
    v.cmdAct->click();
    ASSERT_EQ(avisos_->textos(), std::vector<QString>{"Proceso Completado!!!"});
    EXPECT_EQ(columna("razonsocial").toString(), "OTRA");
    EXPECT_EQ(columna("emp_cont_1").toInt(), 12);
    EXPECT_EQ(columna("mesp").toInt(), 0);
}

// Stand-ins for the look-ups of the rooms above this one, which this room's
// tests do not carry: treasury's ledger accounts (search kind 0) and the
// workers' additional-account kinds (selection mode 3).
void registrar_consultas_de_arriba()
{
    // The handler fills in the SQL and its values and returns true; the searched text travels as
    // the bound value of the ?, not inside the SQL.
    registrar_tipo_busqueda(0, [](const Dialecto&, const QString& texto, bool, QString* sql, QVariantList* valores) {
        *sql = "select codigo, descripcion, 'xx' as tipo from plan_cuentas where descripcion like ?";
        *valores = {patron_busqueda(texto)};
        return true;
    });
    registrar_modo_seleccion(3, [](Conexion& c, ControlLista& lista, const PeticionSeleccion& p) {
        AspectoSeleccion a;
        a.titulo = "Cuentas Contables";
        llenar_lista_seleccion(c, lista, "select cta_id, cta_des from cta_adicional");
        // The list is filled before this, since only an entry already in it can be selected. With
        // p.valor 12 the dialog opens on "Caja", which the test checks at its last opening.
        preseleccionar_seleccion(c, lista, "select cta_id, cta_des from cta_adicional where cta_id=?", {p.valor});
        return a;
    });
}

TEST_P(VentanaEmpresa, BusquedaDeCuentaYTiposDeCuenta)
{
    registrar_consultas_de_arriba();
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, "
                             "haber, banco_caja, aju_inf, depreciable) values ('1.1.01','CAJA',-1,0,0,0,0,0,0)"));
    // The ids 3 and 12 differ from the positions in the list, so a window that kept the position
    // instead of the id would be caught.
    ASSERT_TRUE(ejecutar_sql(c(), "insert into cta_adicional (cta_id, cta_des) values (3,'Anticipos'),(12,'Caja')"));
    FrmEmpresa v;
    bajo_menu(c(), &v, "11.004.001");

    // Enter looks the typed text up; the choice fills the box.
    v.txtSSO->setText("caja");
    // The handler is set before the key is pressed: the box's text is checked right after the key,
    // so the dialog must be answered and closed within it.
    al_mostrarse<FrmBusAsi>([](QDialog* d) {
        EXPECT_EQ(static_cast<FrmBusAsi*>(d)->tipo(), 0);
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        ASSERT_EQ(lista->topLevelItemCount(), 1);
        lista->setCurrentItem(lista->topLevelItem(0));
        pulsar_tecla(lista, Qt::Key_Return);
    });
    pulsar_tecla(v.txtSSO, Qt::Key_Return);
    EXPECT_EQ(v.txtSSO->text(), "1.1.01");

    // F4 and no choice: the box is emptied.
    v.txtUti->setText("9.9");
    // Leaving the search empties the box, even of the "9.9" it held; leaving the dialog of kinds,
    // further down, keeps the kind.
    al_mostrarse<FrmBusAsi>([](QDialog* d) { d->reject(); });
    pulsar_tecla(v.txtUti, Qt::Key_F4);
    EXPECT_EQ(v.txtUti->text(), "");

    // The kinds: an entry chosen, "(Seleccione)" chosen, the dialog left.
    auto elegir = [](const QString& texto) {
        // The text is captured by value because the handler runs when the dialog opens, after
        // elegir has returned. Call elegir once before each link that opens the dialog.
        al_mostrarse<FrmvMaq>([texto](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), "Cuentas Contables");
            EXPECT_EQ(static_cast<FrmvMaq*>(d)->peticion().modo, 3);
            auto* combo = d->findChild<QComboBox*>("cmbMaquina");
            combo->setCurrentIndex(combo->findText(texto));
            d->findChild<QPushButton*>("cmdAdd")->click();
        });
    };
    elegir("Anticipos");
    // Emitting the signal stands for a click on the label's link. Label20 sets id_ctt and Label21
    // sets id_vac, both through selection mode 3.
    emit v.Label20->linkActivated("tipo");
    EXPECT_EQ(v.id_ctt(), 3);
    elegir("Caja");
    emit v.Label21->linkActivated("tipo");
    EXPECT_EQ(v.id_vac(), 12);
    elegir("(Seleccione)");
    emit v.Label20->linkActivated("tipo");
    // "(Seleccione)" leaves the kind without a value, which the save writes as NULL and not as 0.
    EXPECT_FALSE(v.id_ctt());
    al_mostrarse<FrmvMaq>([](QDialog* d) {
        // Opens on the kind held.
        EXPECT_EQ(d->findChild<QComboBox*>("cmbMaquina")->currentText(), "Caja");
        d->findChild<QPushButton*>("cmdSalir")->click();
    });
    emit v.Label21->linkActivated("tipo");
    EXPECT_EQ(v.id_vac(), 12);

    // The save accepts only boxes that hold numbers, so each gets a plain 1 and the outcome
    // depends on the accounts and kinds alone.
    for (QLineEdit* e : cajas_numero(v))
        e->setText("1");
    v.cmdAct->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso Completado!!!"});
    EXPECT_TRUE(columna("id_ctt").isNull());
    EXPECT_EQ(columna("id_vac").toInt(), 12);
    EXPECT_EQ(columna("cc_sso").toString(), "1.1.01");
}

TEST_P(VentanaEmpresa, SeAbrenPorSuNombre)
{
    registrar_ventanas_masters();
    // One name is asked for in lower case and the other in upper case; both give the registered
    // spelling.
    EXPECT_EQ(ventana_registrada("frmempresa"), "FrmEmpresa");
    EXPECT_EQ(ventana_registrada("FRMTASAINT"), "FrmTasaInt");
    std::unique_ptr<QWidget> empresa(crear_ventana("FrmEmpresa"));
    // qobject_cast gives null both for a missing window and for one of another class, so one check
    // covers the two.
    EXPECT_TRUE(qobject_cast<FrmEmpresa*>(empresa.get()));
    std::unique_ptr<QWidget> tasa(crear_ventana("FrmTasaInt"));
    EXPECT_TRUE(qobject_cast<FrmTasaInt*>(tasa.get()));
    olvidar_ventana("FrmEmpresa");
    olvidar_ventana("FrmTasaInt");
}
