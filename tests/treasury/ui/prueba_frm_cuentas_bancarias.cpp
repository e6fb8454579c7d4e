// The account list, the account editor and the banks and payees windows as
// a person uses them, prompts scripted and modal windows driven as they
// show.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "../apoyo_tesoreria.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/estilo_ventana.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "treasury/chequeras.h"
#include "treasury/configuracion_cheque.h"
#include "treasury/saldo_inicial.h"
#include "treasury/ui/frm_bancos.h"
#include "treasury/ui/frm_cheque.h"
#include "treasury/ui/frm_nro_cheques.h"
#include "treasury/ui/frm_saldo_ini.h"
#include "treasury/ui/frm_cta_detalles.h"
#include "treasury/ui/frm_ctas_bancarias.h"
#include "treasury/ui/ventanas_treasury.h"

namespace {

// Drives the account list, the account editor and the banks and payees windows through their own
// boxes and buttons, then reads back the lists, the messages and the stored rows. Windows that
// open over another are handled by a callback given to al_mostrarse before the action that opens
// them, and answers to questions are queued in avisos_ before the click that asks. The fixture
// gives the user rights under a menu such as this one, and a test changes them midway to see a
// refusal. The picture list and the file dialog are shared by the whole process and put back after
// each test.
const QString menu_lista_cuentas = QStringLiteral("11.004.006");

// Prepares a user with full rights on the account list and a set of pictures that can be
// recognised. Both hang on state outside the database, so TearDown() has to undo what preparar()
// and the tests install.
class VentanasCuentas : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        // The type and code joined here are the ones derechos() writes in its rows; if they
        // differed, the user would have no rights row.
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        derechos(menu_lista_cuentas, 0);
        // Pictures told apart by their colour.
        imagenes_previas_ = imagenes_lista();
        // The previous pictures were copied just above, so the shared list can be emptied and
        // filled in place.
        imagenes_lista().clear();
        // Picture n sits at index n - 1, so picture 12 is the one with red 110.
        for (int i = 0; i < 16; ++i) {
            QPixmap p(16, 16);
            p.fill(QColor(i * 10, 0, 0));
            imagenes_lista() << QIcon(p);
        }
    }
    void TearDown() override
    {
        // Both are put back before the base fixture is taken down, so the next test finds neither
        // these pictures nor a scripted file dialog.
        imagenes_lista() = imagenes_previas_;
        instalar_dialogo_archivo({});
        PruebaTesoreria::TearDown();
    }
    // Replaces the menu's rights: the old rows go first, so a second call in the same test leaves
    // a single row. With lectura at 0 the user may write, and with -1 the user is read-only; the
    // other three rights stay granted in both cases.
    void derechos(const QString& menu, int lectura)
    {
        sql("delete from permisologia where men_id=?", {menu});
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values (?,'V','000000000',?,-1,-1,-1)",
            {menu, lectura});
    }
    bool con_imagen(const QTreeWidgetItem* item, int imagen)
    {
        // Copies of an icon share its cache key, so equal keys mean the same picture, with no
        // pixels compared.
        return item->icon(0).cacheKey() == imagenes_lista().value(imagen - 1).cacheKey();
    }
    QList<QIcon> imagenes_previas_;
    QTemporaryDir dir_;
};
TAZVEL_SOLO_ESCRITORIO(VentanasCuentas);

TEST_P(VentanasCuentas, ListaEnMayusculasConSuImagen)
{
    // With no accounts, the list still holds its "(Nuevo)" row.
    sql("delete from cuentas_bancarias");
    FrmCtaDetalles v;
    EXPECT_EQ(v.windowTitle(), "Cuentas Bancarias");
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(textos_fila(v.Lista, 0), (QStringList{"(Nuevo)", "", ""}));
    EXPECT_EQ(auditorias("Entró Cuentas Bancarias"), 1);

    // Codes are stored in lower case to show that the list raises them, and one account is a cash
    // box so that the two get different pictures.
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('ban1','Banco Uno',0,1),"
        "('caja1','Caja Uno',-1,1)");
    v.listar();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(textos_fila(v.Lista, 1), (QStringList{"BAN1", "BANCO UNO", "0,00"}));
    EXPECT_EQ(textos_fila(v.Lista, 2), (QStringList{"CAJA1", "CAJA UNO", "0,00"}));
    // After a payment the balance shows it.
    egreso(1, QStringLiteral("ban1"), QDateTime(QDate(2024, 1, 31), QTime(10, 0)));
    // An expense counts against the account: 376206.96 paid from a balance of 0 is listed as
    // -376.206,96.
    linea_egreso(1, "376206.96");
    v.listar();
    EXPECT_EQ(textos_fila(v.Lista, 1), (QStringList{"BAN1", "BANCO UNO", "-376.206,96"}));
    // Picture 12 marks a bank account and 14 a cash box.
    EXPECT_TRUE(con_imagen(v.Lista->topLevelItem(1), 12));
    EXPECT_TRUE(con_imagen(v.Lista->topLevelItem(2), 14));
    EXPECT_TRUE(v.Lista->topLevelItem(0)->icon(0).isNull());

    // The upper-case code opens the stored account.
    al_mostrarse<FrmCtasBancarias>([](QDialog* d) {
        auto* e = static_cast<FrmCtasBancarias*>(d);
        EXPECT_EQ(e->txtCodigo->text(), "BAN1");
        // The description is shown as stored, unlike the list, which puts it in upper case.
        EXPECT_EQ(e->txtDescripcion->text(), "Banco Uno");
        EXPECT_EQ(e->cmbcb->currentText(), "CAJA");
        EXPECT_EQ(e->cmbidcb->currentText(), "1");
        e->cmdSalir->click();
    });
    v.abrir_cuenta(v.Lista->topLevelItem(1));
}

// The account's own windows open on the code the editor shows.
TEST_P(VentanasCuentas, BotonesAbrenLasVentanasDeLaCuenta)
{
    sql("delete from cuentas_bancarias");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BAN1','Banco Uno',0,1)");
    FrmCtasBancarias e(QStringLiteral("BAN1"), menu_lista_cuentas);
    // Collects the three titles in the order the windows open, so one comparison at the end checks
    // both that each opened and that it got the code.
    QStringList titulos;
    // Each callback is set just before its own click and closes the window at once with nothing
    // saved.
    al_mostrarse<FrmCheque>([&titulos](QDialog* d) {
        titulos << d->windowTitle();
        d->reject();
    });
    e.cmdConfChequera->click();
    al_mostrarse<FrmNroCheques>([&titulos](QDialog* d) {
        titulos << d->windowTitle();
        d->reject();
    });
    e.cmdNroChequera->click();
    al_mostrarse<FrmSaldoIni>([&titulos](QDialog* d) {
        titulos << d->windowTitle();
        d->reject();
    });
    e.cmdSaldoIni->click();
    EXPECT_EQ(titulos, (QStringList{titulo_configuracion_cheque("BAN1"), titulo_chequeras("BAN1"),
                                    titulo_saldo_inicial("BAN1")}));
}

TEST_P(VentanasCuentas, NuevaDesdeLaListaQuedaListada)
{
    sql("delete from cuentas_bancarias");
    // The branch picked in the editor; its id, 4, is what the account must store.
    sql("insert into campus (cam_id, cam_des) values (4,'ORIENTE')");
    FrmCtaDetalles v;
    al_mostrarse<FrmCtasBancarias>([](QDialog* d) {
        auto* e = static_cast<FrmCtasBancarias*>(d);
        EXPECT_TRUE(e->txtCodigo->text().isEmpty());
        EXPECT_FALSE(e->chkCaja->isChecked());
        // No entity is chosen for a new account, which is what makes the first save below fail.
        EXPECT_EQ(e->cmbcb->currentIndex(), -1);
        EXPECT_EQ(e->cmbSucursal->currentText(), "(Seleccione Sucursal)");
        for (QLineEdit* n : {e->txtporctc, e->txtporctd, e->txtporcIslr, e->txtmontoTr, e->txtMM, e->txtBs, e->txtporc})
            EXPECT_EQ(n->text(), "0,000");

        // The entity is asked for first.
        e->txtCodigo->setText("ban5");
        e->txtDescripcion->setText("Banco Cinco");
        // This save is refused, and the editor stays open with what was typed, so the same
        // callback can complete it and save again.
        e->cmdAceptar->click();
        EXPECT_TRUE(e->isVisible());

        e->cmbcb->setCurrentIndex(e->cmbcb->findText("CAJA"));
        // The id box follows the entity chosen by name.
        EXPECT_EQ(e->cmbidcb->currentText(), "1");
        e->cmbSucursal->setCurrentIndex(e->cmbSucursal->findText("ORIENTE"));
        // Three ways of writing a number: 1,5 with a decimal comma, 1.234,56 with a thousands dot
        // too, and 0.25, where a lone dot is the decimal mark.
        e->txtporctc->setText("1,5");
        e->txtMM->setText("1.234,56");
        e->txtporc->setText("0.25");
        e->cmdAceptar->click();
    });
    v.abrir_cuenta(v.Lista->topLevelItem(0));
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe colocar una entidad bancaria para continuar"});
    // The code is stored as typed, in lower case; only the list raises it.
    EXPECT_EQ(fila_texto("select codigo, porc_tc, min_ob, porc_ob, campus, id_banco from cuentas_bancarias"),
              "ban5|1.5|1234.56|0.25|4|1");
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(v.Lista, 1), (QStringList{"BAN5", "BANCO CINCO", "0,00"}));

    // Opened again it shows what was stored, and saved unchanged stays one row.
    al_mostrarse<FrmCtasBancarias>([](QDialog* d) {
        auto* e = static_cast<FrmCtasBancarias*>(d);
        // A stored rate comes back with two decimals, while a new account starts with three.
        EXPECT_EQ(e->txtporctc->text(), "1,50");
        EXPECT_EQ(e->txtMM->text(), "1.234,56");
        EXPECT_EQ(e->txtporc->text(), "0,25");
        EXPECT_EQ(e->cmbSucursal->currentText(), "ORIENTE");
        e->cmdAceptar->click();
    });
    // Saving what was just shown must find the row stored as ban5, even though the list shows
    // BAN5; otherwise a second row would be counted below.
    v.abrir_cuenta(v.Lista->topLevelItem(1));
    EXPECT_EQ(valor_unico(c(), "select count(*) from cuentas_bancarias").toInt(), 1);
    EXPECT_EQ(fila_texto("select porc_tc, min_ob, porc_td from cuentas_bancarias"), "1.5|1234.56|0");
    // The zeros as shown ("0,00") read back without a warning.
    EXPECT_EQ(avisos_->textos().size(), 1u);
}

TEST_P(VentanasCuentas, ElCodigoTecleadoCargaSuCuentaYEliminarSeNiegaConMovimientos)
{
    sql("update cuentas_bancarias set descripcion='DOS', cc_banco='1.1.02' where codigo='BANCO2'");
    // This expense is what makes the deletion of BANCO2 be refused further down.
    egreso(1, "BANCO2", QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    FrmCtasBancarias e("BANCO1", menu_lista_cuentas);
    EXPECT_EQ(e.txtDescripcion->text(), "UNO");
    e.txtCodigo->setText("banco2");
    // Setting the text from code does not emit editingFinished, so the signal is sent by hand, as
    // leaving the box would. The code is found whatever its case.
    emit e.txtCodigo->editingFinished();
    EXPECT_EQ(e.txtDescripcion->text(), "DOS");
    EXPECT_EQ(e.txtCC->text(), "1.1.02");
    // A code that names no account keeps what is shown.
    e.txtCodigo->setText("BANCO9");
    emit e.txtCodigo->editingFinished();
    EXPECT_EQ(e.txtDescripcion->text(), "DOS");

    // The box still holds BANCO9, which names no account, so the code is put back before deleting.
    e.txtCodigo->setText("BANCO2");
    // Counts how often the editor closes; 0 after a refusal means it stayed open.
    int cerrada = 0;
    QObject::connect(&e, &QDialog::finished, [&cerrada] { ++cerrada; });
    e.cmdEliminar->click();
    EXPECT_EQ(cerrada, 0);
    ASSERT_EQ(avisos_->textos().size(), 1u);
    EXPECT_TRUE(avisos_->textos().front().startsWith("No se puede eliminar la cuenta bancaria BANCO2"));
    EXPECT_EQ(valor_unico(c(), "select count(*) from cuentas_bancarias where codigo='BANCO2'").toInt(), 1);

    // A read-only user saves nothing.
    derechos(menu_lista_cuentas, -1);
    // The rights changed with the editor already open, so the refusal shows that they are looked
    // at when saving.
    e.txtDescripcion->setText("OTRA");
    e.cmdAceptar->click();
    EXPECT_EQ(avisos_->textos().back(), "No posee los suficientes permisos para realizar esta operación");
    EXPECT_EQ(cerrada, 0);
    EXPECT_EQ(fila_texto("select descripcion from cuentas_bancarias where codigo='BANCO2'"), "DOS");
}

// A bank the database keeps because accounts use it: the clerk's words.
TEST_P(VentanasCuentas, BancoEnUso)
{
    // The banks window is created under this menu, so its rights are needed here as well as those
    // of the list.
    derechos("02.001", 0);
    registrar_ventanas_treasury();
    std::unique_ptr<QWidget> w(crear_ventana("frmbancos", nullptr, ArgumentoVentana(), "02.001"));
    // The name is taken off the registry so that it does not stay for other tests; the window
    // already created belongs to w.
    olvidar_ventana("FrmBancos");
    auto* bancos = qobject_cast<FrmBancos*>(w.get());
    ASSERT_TRUE(bancos);
    bancos->show();
    // Row 0 is "(Nuevo)", so the first bank is row 1.
    ASSERT_EQ(textos_fila(bancos->Lista, 1), (QStringList{"CAJA", "1"}));
    bancos->Lista->setCurrentItem(bancos->Lista->topLevelItem(1));
    // The user says Yes, so what keeps the bank is the database, not the question.
    avisos_->responder(true);
    pulsar_tecla(bancos->Lista, Qt::Key_Delete);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No se pudo eliminar el banco: está en uso en otros registros"});
    // Both rows are still there: "(Nuevo)" and CAJA.
    EXPECT_EQ(bancos->Lista->topLevelItemCount(), 2);
}

// A rate that does not read stops the save naming its box: nothing is
// written and the editor stays open.
TEST_P(VentanasCuentas, TasaQueNoSeLeeNoSeGuarda)
{
    FrmCtasBancarias e("BANCO1", menu_lista_cuentas);
    int cerrada = 0;
    QObject::connect(&e, &QDialog::finished, [&cerrada] { ++cerrada; });
    // Taken before typing and compared at the end, so the test does not depend on the values the
    // fixture stores.
    const QString antes = fila_texto("select descripcion, porc_tc from cuentas_bancarias where codigo='BANCO1'");
    // A valid change next to the bad rate: it must not be written either.
    e.txtDescripcion->setText("OTRA");
    // The percent sign is what keeps the text from being read as a number; 1,5 alone is accepted.
    e.txtporctc->setText("1,5%");
    e.cmdAceptar->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"El campo Tarjeta de Crédito (TC) % «1,5%» no es un número válido"});
    EXPECT_EQ(cerrada, 0);
    EXPECT_EQ(fila_texto("select descripcion, porc_tc from cuentas_bancarias where codigo='BANCO1'"), antes);
}

TEST_P(VentanasCuentas, EliminarPreguntaTrasLasComprobaciones)
{
    // A No closes the window and deletes nothing.
    {
        FrmCtasBancarias e("BANCO2", menu_lista_cuentas);
        // Queued before the click, which does not return until the question is answered.
        avisos_->responder(false);
        e.cmdEliminar->click();
        EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Confirma eliminar la cuenta bancaria?"});
        EXPECT_EQ(e.result(), QDialog::Rejected);
        EXPECT_EQ(valor_unico(c(), "select count(*) from cuentas_bancarias where codigo='BANCO2'").toInt(), 1);
        EXPECT_TRUE(avisos_->mostrados.empty());
    }
    // A Yes deletes it and closes the window as done.
    FrmCtasBancarias e("BANCO2", menu_lista_cuentas);
    avisos_->responder(true);
    e.cmdEliminar->click();
    // The list of questions keeps growing through the test: one from the editor answered No and
    // one from this one.
    EXPECT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(valor_unico(c(), "select count(*) from cuentas_bancarias where codigo='BANCO2'").toInt(), 0);
}

TEST_P(VentanasCuentas, CuentaContableYBancosDesdeElEditor)
{
    // Both descriptions contain BANCO but only one contains MERCANTIL, which gives one text with a
    // single match and another with two.
    sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, aju_inf) "
        "values ('1.1.01.001','BANCO MERCANTIL',-1,0,0,0,0,0),('1.1.01.002','BANCO PROVINCIAL',-1,0,0,0,0,0)");
    FrmCtasBancarias e(QString(), menu_lista_cuentas);
    QFocusEvent foco(QEvent::FocusIn);
    // The focus event is sent directly because the editor is not shown, and the hint in the status
    // bar depends on it.
    QCoreApplication::sendEvent(e.txtCC, &foco);
    EXPECT_EQ(e.StatusBar1->currentMessage(), "F4 para ver las cuentas contables.");
    e.txtCC->setText("mercantil");
    // A single match is taken at once, whatever its case: the description typed is replaced by the
    // account's code.
    pulsar_tecla(e.txtCC, Qt::Key_Return);
    EXPECT_EQ(e.txtCC->text(), "1.1.01.001");

    // Two match: the search opens; left without a choice the box empties.
    e.txtCC->setText("BANCO");
    // With no window type given, the callback takes the search dialog whichever class it is.
    al_mostrarse([](QDialog* d) { d->reject(); });
    pulsar_tecla(e.txtCC, Qt::Key_Return);
    EXPECT_TRUE(e.txtCC->text().isEmpty());

    // "..." adds a bank; the entity shown stays chosen.
    e.cmbcb->setCurrentIndex(e.cmbcb->findText("CAJA"));
    al_mostrarse<FrmBancos>([](QDialog* d) {
        auto* b = static_cast<FrmBancos*>(d);
        // The click on "(Nuevo)" comes first, so that what is typed adds a bank instead of
        // changing one.
        clic_lista(b->Lista, b->Lista->topLevelItem(0));
        b->txtDescripcion->setText("BANCO NUEVO");
        b->cmdAdd->click();
        b->cmdSalir->click();
    });
    // On return the entity list holds the new bank, and the choice is still CAJA with its id.
    e.cmdBancos->click();
    EXPECT_NE(e.cmbcb->findText("BANCO NUEVO"), -1);
    EXPECT_EQ(e.cmbcb->currentText(), "CAJA");
    EXPECT_EQ(e.cmbidcb->currentText(), "1");
}

TEST_P(VentanasCuentas, BancosYBeneficiariosPorSuNombre)
{
    derechos("02.001", 0);
    registrar_ventanas_treasury();
    // Windows are found by name whatever its case, and the registered spelling is returned.
    EXPECT_EQ(ventana_registrada("frmctadetalles"), "FrmCtaDetalles");
    std::unique_ptr<QWidget> w(crear_ventana("frmbancos", nullptr, ArgumentoVentana(), "02.001"));
    // Both names leave the registry before the checks, so a failed ASSERT cannot leave them
    // behind.
    olvidar_ventana("FrmCtaDetalles");
    olvidar_ventana("FrmBancos");
    auto* bancos = qobject_cast<FrmBancos*>(w.get());
    ASSERT_TRUE(bancos);
    EXPECT_EQ(bancos->windowTitle(), "Bancos/Cajas");
    EXPECT_EQ(textos_fila(bancos->Lista, 1), (QStringList{"CAJA", "1"}));
    // It opens on "(Nuevo)": what is typed at once is a new bank.
    EXPECT_TRUE(bancos->txtDescripcion->isEnabled());
    EXPECT_EQ(bancos->Lista->currentItem(), bancos->Lista->topLevelItem(0));
    bancos->show();
    // Typed with no click first: the window must already be waiting for a new bank.
    QTest::keyClicks(bancos->txtDescripcion, "BANCO SIETE");
    bancos->cmdAdd->click();
    // The "(Nuevo)" row, CAJA and the bank just added.
    ASSERT_EQ(bancos->Lista->topLevelItemCount(), 3);
    EXPECT_EQ(textos_fila(bancos->Lista, 2), (QStringList{"BANCO SIETE", "7"}));
    EXPECT_TRUE(con_imagen(bancos->Lista->topLevelItem(2), 8));
    // After adding, the box is empty and ready for the next bank.
    EXPECT_TRUE(bancos->txtDescripcion->isEnabled());
    EXPECT_TRUE(bancos->txtDescripcion->text().isEmpty());

    // Delete on "(Nuevo)" asks nothing; on a row, the question.
    bancos->Lista->setCurrentItem(bancos->Lista->topLevelItem(0));
    // No answer is queued because no question is expected on this row.
    pulsar_tecla(bancos->Lista, Qt::Key_Delete);
    EXPECT_TRUE(avisos_->preguntas.empty());
    bancos->Lista->setCurrentItem(bancos->Lista->topLevelItem(2));
    // A No keeps the row.
    avisos_->responder(false);
    pulsar_tecla(bancos->Lista, Qt::Key_Delete);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Desea eliminar el Banco?"});
    EXPECT_EQ(bancos->Lista->topLevelItemCount(), 3);
    // The row is chosen again before the second attempt, so the Delete key acts on the bank and
    // not on another row.
    bancos->Lista->setCurrentItem(bancos->Lista->topLevelItem(2));
    avisos_->responder(true);
    pulsar_tecla(bancos->Lista, Qt::Key_Delete);
    EXPECT_EQ(avisos_->preguntas, (std::vector<QString>{"¿Desea eliminar el Banco?", "¿Desea eliminar el Banco?"}));
    EXPECT_EQ(bancos->Lista->topLevelItemCount(), 2);
    // The audit names the deleted bank by its description.
    EXPECT_EQ(auditorias("Eliminó Bancos/Cajas BANCO SIETE"), 1);

    // A read-only user imports nothing.
    std::unique_ptr<QWidget> b(crear_ventana("FrmBenef", nullptr, ArgumentoVentana(), "02.001"));
    olvidar_ventana("FrmBenef");
    auto* benef = qobject_cast<FrmBenef*>(b.get());
    ASSERT_TRUE(benef);
    // Changed once the window exists, so the import has to look at the rights when its button is
    // pressed.
    derechos("02.001", -1);
    benef->cmdImportar->click();
    EXPECT_EQ(avisos_->textos().back(), "No posee los suficientes permisos para realizar esta operación");
    // Still the two questions about the bank: the import is refused before it asks anything.
    EXPECT_EQ(avisos_->preguntas.size(), 2u);

    // Imported, the list shows the payees.
    derechos("02.001", 0);
    // One payee per line, code first: "3;TRES" is listed below as TRES with code 3.
    const QString ruta = archivo_de_prueba(dir_.path(), "3;TRES\n");
    // Stands in for the file dialog and returns the path captured by copy. TearDown() removes it.
    instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    // Three answers, used in the order they are queued: Yes to the first question and No to the
    // other two. They must all be there before the click.
    for (const bool si : {true, false, false})
        avisos_->responder(si);
    benef->cmdImportar->click();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Realizado Con Éxito!!");
    EXPECT_EQ(textos_fila(benef->Lista, 1), (QStringList{"TRES", "3"}));
}

}  // namespace
