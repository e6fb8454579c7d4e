// Every write of the treasury windows asks the user's rights first, on the
// menu its window works under ("Cuentas Bancarias" for an account and its
// cheques and balances, "02.001" for a movement and what it opens): a
// read-only user (or one without "Eliminar", for a delete) reads the
// refusal once, before any question, and the row stays as it was; a user
// with every right writes it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "../apoyo_ventanas_cuenta.h"
#include "common/permisos.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_cheque.h"
#include "treasury/ui/frm_ctas_bancarias.h"
#include "treasury/ui/frm_ing_egr.h"
#include "treasury/ui/frm_mm.h"
#include "treasury/ui/frm_nro_cheques.h"
#include "treasury/ui/frm_saldo_ini.h"

// Runs a table of treasury writes under the rights handed to each entry and compares a value read
// back with the ones expected before and after. preparar() seeds the payee and the two expenses
// the movement entries need. escrituras() builds the table, and its lambdas open a window, set the
// rights and press what saves or deletes. probar() hands an entry and the scripted prompts to
// probar_con_derechos. The entries share one database, so their order counts: movement 6 has its
// voucher corrected before it is deleted. The server suite runs just the first and the last entry.
class DerechosTesoreria : public PruebaVentanasCuenta {
protected:
    void preparar() override
    {
        PruebaVentanasCuenta::preparar();
        // These rows are set after the base fixture's preparation, so they stand on top of
        // whatever it stores.
        sql("delete from cierre_adm");
        sql("update cy_correlativos set compegr='12', comping='12'");
        sql("insert into beneficiarios (benef_id, benef_descrip) values (15, 'PEDRO PÉREZ')");
        // Two recorded cheque expenses of BANCO1, one line each.
        for (const int id : {5, 6}) {
            // The cheque number comes from the id: movement 5 carries 905 and movement 6 carries
            // 906.
            egreso(id, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), QString::number(900 + id), "CH", QString(),
                   "PAGO");
            // Links each expense to payee 15, the one inserted above.
            sql("update enc_cxp set tipo_benef=3, id_benef=15 where id_mov=?", {id});
            // The line is worth 100, so the 250 typed by the update entry can be told from the
            // amount stored here.
            linea_egreso(id, "100");
        }
    }

    // One write: how the window is made to write under the rights given,
    // what is read back, before and after, and the answers it asks for.
    using Escritura = EscrituraConDerechos;

    // Returns the reading, not its result: the query runs at each call, so one reader serves
    // before and after the write. The pointer is captured as it is, so the text must outlive the
    // closure, as the literals passed here do. The closure also holds the fixture and must not
    // outlive it.
    std::function<QString()> leer(const char* sql_lectura)
    {
        return [this, sql_lectura] {
            return fila_texto(QString::fromUtf8(sql_lectura));
        };
    }
    // Finds the toolbar action by its object name. The callers trigger the result at once, so the
    // key has to name an action the toolbar holds.
    static QAction* accion_de(const FrmIngEgr& v, const char* clave)
    {
        return v.Toolbar1->findChild<QAction*>(QLatin1String(clave));
    }

    // Each entry gives, in order, its label, the right it needs, the write, the reader, the value
    // before, the value after and the answers to its questions; the voucher entry adds the text to
    // type. An empty answer list belongs to a write that is expected to ask nothing.
    std::vector<Escritura> escrituras()
    {
        return {
            {"Guardar una cuenta bancaria",
             permiso_modificar,
             [this](const Derechos& d) {
                 // The window opens first and takes its rights afterwards, so a refusal has to
                 // come from the click on save.
                 FrmCtasBancarias e(QStringLiteral("BANCO1"), menu_cuentas);
                 bajo_menu(c(), &e, menu_cuentas, d);
                 e.txtDescripcion->setText(QStringLiteral("OTRA"));
                 e.cmdAceptar->click();
             },
             leer("select descripcion from cuentas_bancarias where codigo='BANCO1'"),
             "UNO",
             "OTRA",
             {}},
            {"Eliminar una cuenta bancaria",
             permiso_eliminar,
             [this](const Derechos& d) {
                 // Deletes BANCO2 because the entries that follow, and both seeded expenses, work
                 // on BANCO1.
                 FrmCtasBancarias e(QStringLiteral("BANCO2"), menu_cuentas);
                 bajo_menu(c(), &e, menu_cuentas, d);
                 e.cmdEliminar->click();
             },
             leer("select count(*) from cuentas_bancarias where codigo='BANCO2'"),
             "1",
             "0",
             {true}},
            {"Guardar el formato del cheque",
             permiso_modificar,
             [this](const Derechos& d) {
                 FrmCheque v(QStringLiteral("BANCO1"));
                 bajo_menu(c(), &v, menu_cuentas, d);
                 // Typed with a decimal comma and looked for as 12.5, so the count goes from 0 to
                 // 1 only if the number was read as twelve and a half.
                 v.caja(QStringLiteral("pos_monto_ch_x"))->setText(QStringLiteral("12,5"));
                 v.cmdAceptar->click();
             },
             leer("select count(*) from cuentas_bancarias where codigo='BANCO1' and pos_monto_ch_x=12.5"),
             "0",
             "1",
             {}},
            {"Generar una chequera",
             permiso_modificar,
             [this](const Derechos& d) {
                 FrmNroCheques v(QStringLiteral("BANCO1"));
                 bajo_menu(c(), &v, menu_cuentas, d);
                 // Both ends count: 101 to 103 makes three cheques, the 3 expected below.
                 v.txtDesde->setText(QStringLiteral("101"));
                 v.txtHasta->setText(QStringLiteral("103"));
                 v.cmdAceptar->click();
             },
             leer("select count(*) from cb_nro_cheques"),
             "0",
             "3",
             {true}},
            {"Guardar los saldos iniciales",
             permiso_modificar,
             [this](const Derechos& d) {
                 FrmSaldoIni v(QStringLiteral("BANCO1"));
                 // A row listed by a user who may, saved by the one tested.
                 bajo_menu(c(), &v, menu_cuentas);
                 // Filling the boxes and pressing cmdAdd only lists the row in the window; enc_cxc
                 // must still count 0 if the save is then refused.
                 v.cmbFp->setCurrentText(QStringLiteral("EF"));
                 v.txtNroDepCh->setText(QStringLiteral("D1"));
                 v.poner_fecha(QDate(2024, 1, 10));
                 v.cmbClasificacion->setCurrentIndex(3);
                 // The payee seeded by preparar().
                 v.txtcodBenef->setText(QStringLiteral("15"));
                 v.txtMonto->setText(QStringLiteral("1500,5"));
                 v.txtConcepto->setText(QStringLiteral("apertura"));
                 v.chkSaldoIni->setChecked(true);
                 v.cmdAdd->click();
                 // The rights under test replace the full ones only now, so that the refusal comes
                 // from saving and not from adding the row.
                 bajo_menu(c(), &v, menu_cuentas, d);
                 v.cmdguardar->click();
             },
             leer("select count(*) from enc_cxc where banco='BANCO1'"),
             "0",
             "1",
             {true}},
            {"Actualizar un movimiento",
             permiso_modificar,
             [this](const Derechos& d) {
                 FrmIngEgr v(LadoMovimiento::Egreso, 5);
                 bajo_menu(c(), &v, menu_movimientos, d);
                 // Loads the stored line into the boxes; cmdaddl puts the changed line back in the
                 // list and the "act" action saves the movement.
                 v.editar_linea(v.Lista->topLevelItem(0));
                 v.txtDebe->setText(QStringLiteral("250"));
                 v.cmdaddl->click();
                 accion_de(v, "act")->trigger();
             },
             leer("select count(*) from ren_cxp where id_mov=5 and monto=250"),
             "0",
             "1",
             {}},
            {"Guardar las monedas de un movimiento",
             permiso_modificar,
             [this](const Derechos& d) {
                 // Opened from the movement window, under its menu.
                 FrmIngEgr v(LadoMovimiento::Egreso, 5);
                 fijar_derechos(c(), menu_movimientos, d);
                 // Set before the link is activated, because the currencies window is driven while
                 // it shows. reject() then closes it even when the save was refused.
                 al_mostrarse<FrmMM>([](FrmMM* m) {
                     m->cmdGuardar->click();
                     m->reject();
                 });
                 emit v.Label5->linkActivated(QString());
             },
             [this] {
                 // This write is followed by its question instead of a row: no confirmation asked
                 // reads 0, one asked reads 1. The exact text is counted, so questions of other
                 // entries do not add to it.
                 return QString::number(std::count(avisos_->preguntas.begin(), avisos_->preguntas.end(),
                                                   QStringLiteral("¿Confirma actualizar la información?")));
             },
             "0",
             "1",
             {true}},
            {"Corregir el comprobante de un movimiento",
             permiso_modificar,
             [this](const Derechos& d) {
                 // Movement 6 has no voucher number yet, and coalesce reads a Null as the empty
                 // text expected before. The number scripted as typed is the one expected back.
                 FrmIngEgr v(LadoMovimiento::Egreso, 6);
                 bajo_menu(c(), &v, menu_movimientos, d);
                 // Emitting the signal stands for a click on the label's link.
                 emit v.Label11->linkActivated(QString());
             },
             leer("select coalesce(comp_egr,'') from enc_cxp where id_mov=6"),
             "",
             "0000000050",
             {true},
             {QStringLiteral("0000000050")}},
            {"Eliminar un movimiento",
             permiso_eliminar,
             [this](const Derechos& d) {
                 // Has to come after the voucher entry, which needs row 6. It is also the entry
                 // the server suite takes as the last one.
                 FrmIngEgr v(LadoMovimiento::Egreso, 6);
                 bajo_menu(c(), &v, menu_movimientos, d);
                 accion_de(v, "eli")->trigger();
             },
             leer("select count(*) from enc_cxp where id_mov=6"),
             "1",
             "0",
             {true}},
        };
    }

    void probar(const Escritura& e) { probar_con_derechos(*avisos_, e); }

    const QString menu_cuentas = QStringLiteral("11.004.006");
};
TAZVEL_SOLO_ESCRITORIO(DerechosTesoreria);

// All the entries run in one test, over one preparation of the database, so each finds what the
// earlier ones left.
TEST_P(DerechosTesoreria, CadaEscrituraPideSusDerechos)
{
    for (const Escritura& e : escrituras())
        probar(e);
}

// An empty derived fixture, because TEST_P cases belong to the fixture they name: the full table
// above is not repeated under this one.
class DerechosTesoreriaServidor : public DerechosTesoreria {};
TAZVEL_SOLO_SERVIDOR(DerechosTesoreriaServidor);

TEST_P(DerechosTesoreriaServidor, CuentaYMovimiento)
{
    // The first entry saves an account and the last deletes a movement, which covers both rights
    // and both menus. An entry added at either end of the table changes what is run here.
    const auto todas = escrituras();
    probar(todas.front());
    probar(todas.back());
}
