// The users window and the item rights windows: what they show, and that
// their buttons reach the users' rows by key.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/ventanas.h"
#include "shell/ui/frm_menu_tzm.h"
#include "shell/ui/frm_vend.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Compares the whole text after trimming, because the rights window pads its titles with leading
// spaces. Only top-level rows are searched and the first match wins. With no match it returns
// nullptr, so callers assert on the result before they use a row they are not sure of.
QTreeWidgetItem* item_con(QTreeWidget* l, int columna, const QString& texto)
{
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(columna).trimmed() == texto)
            return l->topLevelItem(i);
    return nullptr;
}

}  // namespace

// The two users share the code 123 and differ only in their type, J or V. A user's key is
// therefore the pair of type and code, and a lookup by code alone would hit both rows.
class VentanaUsuarios : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        sesion().usuario_actual = "CONTABLE";
        ASSERT_TRUE(ejecutar_sql(c(), "insert into campus (cam_id, cam_des) values (1,'Caracas'),(2,'Valencia')"));
        // One warehouse per branch, so that a list filtered by branch can be told from an
        // unfiltered one.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into alm_art (id_alm, desc_alm, campus) values "
                                 "(1,'Central',1),(2,'Norte',2)"));
        // J-123 has branch 2 and warehouse 2, whose names the window must find. V-123 has 0 in
        // both.
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into vendedores (tipo, codigo, nombre, sexo, edocivil, tel1, direccion, "
                                 "id_login, id_password, activo, campus, id_alm) values "
                                 "('J','123','ACME CA','Masculino','Soltero','1','Calle 1','acme','s3creta',-1,2,2),"
                                 "('V','123','ANA','Femenino','Casado','2','Calle 2','ana','otra',0,0,0)"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into permisologia (men_id, tipo, codigo) values ('11','J','123')"));
    }
    // Runs a query of one value, with v as its bound values, and gives the result as a number.
    qint64 cuenta(const QString& sql, std::initializer_list<QVariant> v = {})
    {
        return valor_unico(c(), sql, v).toLongLong();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaUsuarios);

TEST_P(VentanaUsuarios, AlAbrir)
{
    // Set before the window is built, since the constructor already fills the warehouse list from
    // it.
    sesion().campus_actual = 2;
    FrmVend v;
    EXPECT_EQ(v.windowTitle(), "Usuario");
    EXPECT_EQ(v.cmbSucursal->itemText(0), "(Seleccione Sucursal)");
    // The placeholder plus the two branches of preparar.
    EXPECT_EQ(v.cmbSucursal->count(), 3);
    EXPECT_EQ(v.cmbDpto->itemText(0), "(Seleccione)");
    EXPECT_GT(v.cmbDpto->count(), 1);
    // The warehouses of the logged-in user's branch.
    ASSERT_EQ(v.cmbAlmacen->count(), 2);
    // Central belongs to branch 1 and is left out, so Norte follows directly after the first
    // entry.
    EXPECT_EQ(v.cmbAlmacen->itemText(1), "Norte");
    EXPECT_EQ(v.cmbTipoU->currentText(), "(Seleccione)");
    EXPECT_EQ(v.cmbTipoU->count(), 7);
    // With no user loaded a new one can be started but nothing can be saved. Loading a user turns
    // these two around.
    EXPECT_TRUE(v.accion("Incluir")->isEnabled());
    EXPECT_FALSE(v.accion("Guardar")->isEnabled());
    EXPECT_TRUE(v.accion("Buscar")->isEnabled());
    EXPECT_EQ(v.txtPass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(v.txtClave->echoMode(), QLineEdit::Password);
    // Counted before the second window below is built, as opening a window is what writes the row.
    EXPECT_EQ(cuenta("select count(*) from trab_auditoria where ta_accion='Entró Usuario'"), 1);
    // The branch window is not there yet.
    EXPECT_FALSE(v.cmdSucursal->isEnabled());
    // The button's state is settled while the window is built, so the name has to be registered
    // first. It is forgotten again right after, to leave the shared register as it was.
    registrar_ventana("FrmCampus", [](QWidget* p) -> QWidget* { return new QWidget(p); });
    FrmVend con_sucursales;
    olvidar_ventana("FrmCampus");
    EXPECT_TRUE(con_sucursales.cmdSucursal->isEnabled());
}

TEST_P(VentanaUsuarios, ElegidoPorSuClave)
{
    FrmVend v;
    v.txtDescrip->setText("123");
    v.cmdAdd->click();
    ASSERT_EQ(v.ListaC->topLevelItemCount(), 2);
    QTreeWidgetItem* acme = item_con(v.ListaC, 0, "ACME CA");
    ASSERT_TRUE(acme);
    // Emitted by hand in place of a mouse click. The window's handlers have run by the time emit
    // returns, so the fields can be checked at once.
    emit v.ListaC->itemClicked(acme, 0);
    EXPECT_EQ(v.cmbtipo->currentText(), "J");
    EXPECT_EQ(v.txtNombre->text(), "ACME CA");
    // The row stores only the numbers 2 and 2; the window shows the matching names.
    EXPECT_EQ(v.cmbSucursal->currentText(), "Valencia");
    EXPECT_EQ(v.cmbAlmacen->currentText(), "Norte");
    // The password is there for the save, but never shown.
    EXPECT_EQ(v.txtPass->text(), "s3creta");
    // In password mode text() gives the real value, while displayText() gives the mask characters
    // on the screen.
    EXPECT_NE(v.txtPass->displayText(), "s3creta");
    EXPECT_FALSE(v.accion("Incluir")->isEnabled());
    EXPECT_TRUE(v.accion("Guardar")->isEnabled());
    // Its module, by key: J-123 has "11", V-123 nothing.
    EXPECT_TRUE(item_con(v.ListaCa, 1, "11"));
    // The second user must replace everything of the first, the module lists included: "11" moves
    // from the held modules in ListaCa to the available ones in ListaCd.
    emit v.ListaC->itemClicked(item_con(v.ListaC, 0, "ANA"), 0);
    EXPECT_EQ(v.txtNombre->text(), "ANA");
    EXPECT_EQ(v.txtPass->text(), "otra");
    EXPECT_EQ(v.ListaCa->topLevelItemCount(), 0);
    EXPECT_TRUE(item_con(v.ListaCd, 1, "11"));
}

TEST_P(VentanaUsuarios, BuscarConElDialogo)
{
    FrmVend v;
    // The dialog lists both users of code 123; J-123 is chosen.
    al_mostrarse<FrmBusAsi>([](FrmBusAsi* d) {
        EXPECT_EQ(d->tipo(), 14);
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        // A failed assertion here leaves only this handler, not the test.
        ASSERT_TRUE(lista);
        // Both rows carry the code 123, so the type in column 1 is what tells them apart.
        QTreeWidgetItem* j = item_con(lista, 1, "J");
        ASSERT_TRUE(j);
        lista->setCurrentItem(j);
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    // The handler above must be in place first: it picks the row and accepts while this call is
    // still running.
    v.accion("Buscar")->trigger();
    EXPECT_EQ(v.cmbtipo->currentText(), "J");
    EXPECT_EQ(v.txtcodigo->text(), "123");
    EXPECT_EQ(v.txtNombre->text(), "ACME CA");
}

TEST_P(VentanaUsuarios, GuardarYEliminarDesdeLaBarra)
{
    FrmVend v;
    bajo_menu(c(), &v, "11.005.001");
    v.accion("Incluir")->trigger();
    v.cmbtipo->setCurrentText("G");
    v.txtcodigo->setText("900");
    // Leaving the code: no such user, the lists for the new key.
    v.cargar_datos_usuario();
    ASSERT_GT(v.Lista->topLevelItemCount(), 0);
    v.txtNombre->setText("GOBIERNO");
    v.txtDir->setText("Centro");
    v.msktel1->setText("0212");
    v.txtPass->setText("p4ss");
    v.chkmInv->setChecked(true);
    // Without sex and civil status: refused, nothing written.
    v.accion("Guardar")->trigger();
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_FALSE(avisos_->textos().empty());
    EXPECT_EQ(avisos_->textos().back(), "los campos en Azules son obligatorios ");
    EXPECT_EQ(cuenta("select count(*) from vendedores where codigo='900'"), 0);

    v.cmbSexo->setCurrentIndex(0);
    // Entry 1 of the civil status is the one stored as "Soltero", checked below.
    v.cmbciv->setCurrentIndex(1);
    ASSERT_TRUE(item_con(v.Lista, 0, "FV"));
    item_con(v.Lista, 0, "FV")->setCheckState(0, Qt::Checked);
    v.accion("Guardar")->trigger();
    Consulta q(c(), "select nombre, id_password, inventario, edocivil from vendedores where tipo='G' and codigo='900'");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    EXPECT_EQ(q.texto(0), "GOBIERNO");
    EXPECT_EQ(q.texto(1), "p4ss");
    // A ticked box is stored as -1, not 1, so conditions on these columns must compare with -1.
    EXPECT_EQ(q.entero(2), -1);
    EXPECT_EQ(q.texto(3), "Soltero");
    EXPECT_EQ(cuenta("select count(*) from td_vend where tv_tipo='G' and tv_codigo='900' and tv_td='FV'"), 1);
    // Cleared after the save, the letter kept.
    EXPECT_EQ(v.txtcodigo->text(), "");
    EXPECT_EQ(v.txtPass->text(), "");
    EXPECT_EQ(v.cmbtipo->currentText(), "G");

    // Deleting V-123 leaves J-123.
    v.cmbtipo->setCurrentText("V");
    v.txtcodigo->setText("123");
    v.cargar_datos_usuario();
    // The answer is set before the trigger, because the question is asked during it.
    avisos_->responder(true);
    v.accion("Eliminar")->trigger();
    ASSERT_FALSE(avisos_->preguntas.empty());
    EXPECT_EQ(avisos_->preguntas.back(), "¿Confirma eliminar el siguiente registro?");
    // Counts by code alone on purpose: 123 had two rows, and one must remain.
    EXPECT_EQ(cuenta("select count(*) from vendedores where codigo='123'"), 1);
    EXPECT_EQ(cuenta("select count(*) from permisologia where tipo='J' and codigo='123'"), 1);
}

TEST_P(VentanaUsuarios, ModulosYPermisosDeItems)
{
    FrmVend v;
    bajo_menu(c(), &v, "11.005.001");
    v.cmbtipo->setCurrentText("V");
    v.txtcodigo->setText("123");
    v.cargar_datos_usuario();
    // The boxes as they stand give the rights, not the stored user.
    v.chkLeer->setChecked(true);
    v.chkIncluir->setChecked(false);
    ASSERT_TRUE(item_con(v.ListaCd, 1, "11"));
    item_con(v.ListaCd, 1, "11")->setCheckState(0, Qt::Checked);
    // Adding module "11" writes one row for each menu entry whose code begins with 11, all with
    // the rights of the boxes. The expected number is taken from the menu table, so it follows
    // changes to the menu.
    v.cmdAgr->click();
    EXPECT_EQ(cuenta("select count(*) from permisologia where tipo='V' and codigo='123' and lectura=-1 and incluir=0"),
              cuenta("select count(*) from menu where codigo like '11%'"));
    ASSERT_TRUE(item_con(v.ListaCa, 1, "11"));

    FrmMenuTZM m("11", "V", "123");
    bajo_menu(c(), &m, "11.005.001");
    EXPECT_EQ(m.windowTitle(), "Permisologías");
    QTreeWidgetItem* fideicomiso = item_con(m.Lista, 1, "11.003.004.001");
    QTreeWidgetItem* prestaciones = item_con(m.Lista, 1, "11.003.004");
    ASSERT_TRUE(fideicomiso && prestaciones);
    // In both rows the indent is the length of the code plus one: 14 characters give 15 spaces, 10
    // give 11.
    EXPECT_TRUE(fideicomiso->text(0).startsWith(QString(15, ' ') + "Fideicomiso"));
    EXPECT_TRUE(prestaciones->text(0).startsWith(QString(11, ' ') + "Prestaciones"));
    EXPECT_TRUE(prestaciones->font(0).bold());
    EXPECT_FALSE(fideicomiso->font(0).bold());
    EXPECT_EQ(fideicomiso->checkState(0), Qt::Checked);
    // The rights as the users window set them: read-only, without "Incluir".
    const auto derechos = [](QTreeWidgetItem* i) {
        return QStringList{i->text(2), i->text(3), i->text(4), i->text(5)};
    };
    EXPECT_EQ(m.Lista->headerItem()->text(2), "Lectura");
    EXPECT_EQ(m.Lista->headerItem()->text(3), "Incluir");
    // Only the first two rights are compared, since the test set no value for the other two boxes.
    EXPECT_EQ(derechos(fideicomiso).mid(0, 2), (QStringList{"Sí", "No"}));
    for (int i = 0; i < m.Lista->topLevelItemCount(); ++i)
        EXPECT_EQ(derechos(m.Lista->topLevelItem(i)).mid(0, 2), (QStringList{"Sí", "No"})) << i;

    // Unticked: the row goes; ticked again: the rights of a new item.
    const QString fila =
        "select count(*) from permisologia where men_id='11.003.004.001' and tipo='V' and "
        "codigo='123'";
    // Ticking writes to the table at once; there is no save step in this list.
    fideicomiso->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(cuenta(fila), 0);
    // Blank means there is no row at all, which differs from a row whose rights are "No".
    EXPECT_EQ(derechos(fideicomiso), (QStringList{"", "", "", ""}));
    fideicomiso->setCheckState(0, Qt::Checked);
    EXPECT_EQ(cuenta(fila + " and lectura=0 and incluir=-1 and modificar=-1 and eliminar=-1"), 1);
    EXPECT_EQ(derechos(fideicomiso), (QStringList{"No", "Sí", "Sí", "Sí"}));

    // A double click's rights window: its save shows in the list.
    al_mostrarse<FrmPermisoItem>([](FrmPermisoItem* p) {
        p->chkModificar->setChecked(false);
        p->cmdguardar->click();
    });
    // The handler unticks only the modify box, so the third value turns to "No" and the rest stay.
    m.abrir_item(fideicomiso);
    EXPECT_EQ(derechos(fideicomiso), (QStringList{"No", "Sí", "No", "Sí"}));

    FrmPermisoItem p("11.003.004.001", "Fideicomiso", "V", "123");
    bajo_menu(c(), &p, "11.005.001");
    EXPECT_EQ(p.windowTitle(), "Permisos Items");
    // Loaded from the stored row, where read is 0 and add is -1.
    EXPECT_FALSE(p.chkLeer->isChecked());
    EXPECT_TRUE(p.chkIncluir->isChecked());
    p.chkLeer->setChecked(true);
    p.chkEliminar->setChecked(false);
    p.cmdguardar->click();
    // The row stood at 0, -1, 0, -1; ticking read and clearing delete gives -1, -1, 0, 0.
    EXPECT_EQ(cuenta(fila + " and lectura=-1 and incluir=-1 and modificar=0 and eliminar=0"), 1);
    EXPECT_TRUE(avisos_->mostrados.empty());

    // Taken away from the users window.
    item_con(v.ListaCa, 1, "11")->setCheckState(0, Qt::Checked);
    v.cmdEli->click();
    // No filter on men_id: the rows below the module must go along with it.
    EXPECT_EQ(cuenta("select count(*) from permisologia where tipo='V' and codigo='123'"), 0);
    EXPECT_TRUE(item_con(v.ListaCd, 1, "11"));
}
