/*
 * Edits one bank or cash account, from loading its record into the form to saving or deleting it.
 * The bank choice lives in two lists, the visible names and the hidden ids, which match by
 * position and so have to be filled together. The constructor fills the branch and bank lists
 * before loading the account, because mostrar picks entries out of them. mostrar and
 * guardar_cuenta are the two directions between the record and the controls, so a new field needs
 * both. Saving and deleting pass the session and the opener's menu code on to the treasury
 * functions, and the window closes as accepted only when they succeed.
 */
#include "treasury/ui/frm_ctas_bancarias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/busqueda.h"
#include "common/formato.h"
#include "common/registro.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "masters/catalogos.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/cuentas_bancarias.h"
#include "treasury/ui/frm_bancos.h"
#include "treasury/ui/frm_cheque.h"
#include "treasury/ui/frm_nro_cheques.h"
#include "treasury/ui/frm_saldo_ini.h"

namespace {

// The starting text of the figure boxes, so that an untouched box is handed on as a written zero
// and not as empty text.
const QString cero = QStringLiteral("0,000");

QLineEdit* caja_numero(QWidget* padre, const char* nombre)
{
    QLineEdit* c = crear_caja(padre, nombre);
    c->setAlignment(Qt::AlignRight);
    c->setText(cero);
    return c;
}

QComboBox* lista_fija(QWidget* padre, const char* nombre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    // With no free typing, the current index fully describes the choice, and -1 means none.
    c->setEditable(false);
    return c;
}

}  // namespace

FrmCtasBancarias::FrmCtasBancarias(const QString& codigo, const QString& codigo_menu, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), codigo_menu_(codigo_menu)
{
    setObjectName(QStringLiteral("FrmCtasBancarias"));
    setWindowTitle(QStringLiteral("Cuentas Bancarias"));
    setModal(true);

    txtCodigo = crear_caja(this, "txtCodigo", 30);
    chkCaja = new QCheckBox(QStringLiteral("Caja"), this);
    chkCaja->setObjectName(QStringLiteral("chkCaja"));
    // 20 digits, typed with or without separators between their groups.
    txtNroCuenta = crear_caja_cuenta(this, "txtNroCuenta");
    txtDescripcion = crear_caja(this, "txtDescripcion", 100);
    cmbcb = lista_fija(this, "cmbcb");
    cmbidcb = lista_fija(this, "cmbidcb");
    // Never seen by the user; it carries the bank id for the name at the same position in cmbcb.
    cmbidcb->hide();
    cmdBancos = crear_boton(this, "cmdBancos", QStringLiteral("..."), QStringLiteral("Bancos/Cajas"));
    txtCC = crear_caja(this, "txtCC", 50);
    cmbSucursal = lista_fija(this, "cmbSucursal");

    fraComisiones = new QGroupBox(QStringLiteral("Comisiones Bancarias"), this);
    fraComisiones->setObjectName(QStringLiteral("fraComisiones"));
    txtporctc = caja_numero(fraComisiones, "txtporctc");
    txtporctd = caja_numero(fraComisiones, "txtporctd");
    txtporcIslr = caja_numero(fraComisiones, "txtporcIslr");
    txtmontoTr = caja_numero(fraComisiones, "txtmontoTr");
    fraRecargo = new QGroupBox(QStringLiteral("Comisión Recargo Alto Valor Otros Bancos"), fraComisiones);
    fraRecargo->setObjectName(QStringLiteral("fraRecargo"));
    txtMM = caja_numero(fraRecargo, "txtMM");
    txtBs = caja_numero(fraRecargo, "txtBs");
    txtporc = caja_numero(fraRecargo, "txtporc");

    cmdSaldoIni = crear_boton(this, "cmdSaldoIni", QStringLiteral("Saldo Inicial"));
    cmdConfChequera = crear_boton(this, "cmdConfChequera", QStringLiteral("Conf .Chequera"));
    cmdNroChequera = crear_boton(this, "cmdNroChequera", QStringLiteral("Nro Chequera"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdAceptar = crear_boton(this, "cmdAceptar", QStringLiteral("Aceptar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    datos->addWidget(txtCodigo, 0, 1);
    datos->addWidget(chkCaja, 0, 2);
    datos->addWidget(new QLabel(QStringLiteral("Nro. Cuenta:"), this), 1, 0);
    datos->addWidget(txtNroCuenta, 1, 1);
    datos->addWidget(new QLabel(QStringLiteral("Descripción:"), this), 2, 0);
    datos->addWidget(txtDescripcion, 2, 1, 1, 2);
    datos->addWidget(new QLabel(QStringLiteral("Entidad Bancaria:"), this), 3, 0);
    datos->addWidget(cmbcb, 3, 1);
    datos->addWidget(cmdBancos, 3, 2);
    datos->addWidget(new QLabel(QStringLiteral("Cuenta Contable:"), this), 4, 0);
    datos->addWidget(txtCC, 4, 1);
    datos->addWidget(cmbSucursal, 4, 2);
    datos->setColumnStretch(1, 1);

    auto* recargo = new QFormLayout(fraRecargo);
    recargo->addRow(QStringLiteral("A partir de"), txtMM);
    recargo->addRow(QStringLiteral("Monto. del Recargo"), txtBs);
    recargo->addRow(QStringLiteral("% del Recargo Fijo"), txtporc);
    auto* tasas = new QFormLayout;
    tasas->addRow(QStringLiteral("Tarjeta de Crédito (TC) %"), txtporctc);
    tasas->addRow(QStringLiteral("Tarjeta de Débito (TD) %"), txtporctd);
    tasas->addRow(QStringLiteral("ISLR (TC) %"), txtporcIslr);
    tasas->addRow(QStringLiteral("Monto Transferencia"), txtmontoTr);
    auto* comisiones = new QHBoxLayout(fraComisiones);
    comisiones->addLayout(tasas);
    comisiones->addWidget(fraRecargo);

    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {cmdSaldoIni, cmdConfChequera, cmdNroChequera, cmdEliminar})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdSalir);

    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(datos);
    todo->addWidget(fraComisiones);
    todo->addLayout(botones);
    todo->addWidget(StatusBar1);
    // Must follow the layouts, since the size hint is worked out from them.
    setFixedSize(sizeHint());

    // Runs one way, from names to ids, and passes on -1 as well. Code that wants a bank chosen
    // must therefore set cmbcb and not cmbidcb.
    connect(cmbcb, &QComboBox::currentIndexChanged, cmbidcb, &QComboBox::setCurrentIndex);
    // Typing the code of an existing account replaces the other fields with that account's data. A
    // code with no account leaves them as they are, so what was entered for a new account stays.
    connect(txtCodigo, &QLineEdit::editingFinished, this, [this] { cargar_cuenta(txtCodigo->text().trimmed()); });
    connect(cmdBancos, &QPushButton::clicked, this, &FrmCtasBancarias::editar_bancos);
    // The account's own windows work on the code in the box.
    connect(cmdConfChequera, &QPushButton::clicked, this, [this] {
        FrmCheque v(txtCodigo->text().trimmed(), this);
        v.exec();
    });
    connect(cmdNroChequera, &QPushButton::clicked, this, [this] {
        FrmNroCheques v(txtCodigo->text().trimmed(), this);
        v.exec();
    });
    connect(cmdSaldoIni, &QPushButton::clicked, this, [this] {
        FrmSaldoIni v(txtCodigo->text().trimmed(), this);
        v.exec();
    });
    connect(cmdAceptar, &QPushButton::clicked, this, &FrmCtasBancarias::guardar_cuenta);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmCtasBancarias::eliminar_cuenta);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    // Lets eventFilter see the focus and the keys of this box before the box does.
    txtCC->installEventFilter(this);

    aplicar_estilo(this);
    mostrar_empresa(this);
    ListaCombo sucursales(cmbSucursal);
    aviso_si_fallo(llenar_combo_sucursales(conexion(), sucursales));
    registrar_auditoria(QStringLiteral("Entró ") + windowTitle(), QStringLiteral("Movimientos"));
    // Has to come before cargar_cuenta: with the id list still empty, the account's bank would not
    // be found, and saving would then store it with no bank.
    llenar_bancos();
    txtCodigo->setText(codigo);
    // Called directly because setText does not emit editingFinished.
    cargar_cuenta(codigo);
}

void FrmCtasBancarias::llenar_bancos()
{
    ListaCombo nombres(cmbcb);
    ListaCombo ids(cmbidcb);
    // One call fills both lists, which keeps name and id at the same position.
    if (const auto r = llenar_combo_bancos(conexion(), nombres, ids, 0, false); !r)
        mostrar_error(r.error());
    // Leaves no bank chosen, so callers that want one must set it afterwards.
    cmbcb->setCurrentIndex(-1);
}

void FrmCtasBancarias::cargar_cuenta(const QString& codigo)
{
    // A failed read is passed over like a code that names no account.
    const auto cuenta = leer_cuenta_bancaria(conexion(), codigo);
    // There are three outcomes: a failed read goes to the log, an unknown code changes nothing,
    // and a found account fills the form.
    if (!cuenta)
        qCWarning(registro_ventanas).noquote()
            << "cuenta bancaria" << codigo << "no leída:" << cuenta.error().mensaje();
    else if (*cuenta)
        mostrar(**cuenta);
}

// Puts the record into the controls, apart from the code, which stays as typed. The bank is found
// by its id: if id 7 stands at position 3 of cmbidcb, cmbcb is set to 3 and its signal brings
// cmbidcb to 3 too. An id of 0 means no bank.
void FrmCtasBancarias::mostrar(const CuentaBancaria& cuenta)
{
    txtDescripcion->setText(cuenta.descripcion);
    txtNroCuenta->setText(cuenta.nro_cuenta);
    chkCaja->setChecked(cuenta.caja);
    // An entity no longer among the banks leaves none chosen.
    cmbcb->setCurrentIndex(cuenta.id_banco == 0 ? -1 : cmbidcb->findText(QString::number(cuenta.id_banco)));
    txtCC->setText(cuenta.cc_banco);
    txtporctc->setText(formatear_monto(cuenta.porc_tc));
    txtporctd->setText(formatear_monto(cuenta.porc_td));
    txtporcIslr->setText(formatear_monto(cuenta.porc_islr));
    txtmontoTr->setText(formatear_monto(cuenta.monto_tr));
    txtMM->setText(formatear_monto(cuenta.min_ob));
    txtBs->setText(formatear_monto(cuenta.min_bs));
    txtporc->setText(numero_en_caja(cuenta.porc_ob));
    // A branch that is not listed keeps the one shown.
    const int sucursal = cmbSucursal->findData(cuenta.campus);
    if (sucursal >= 0)
        cmbSucursal->setCurrentIndex(sucursal);
}

void FrmCtasBancarias::guardar_cuenta()
{
    CuentaBancaria c;
    c.codigo = txtCodigo->text();
    c.descripcion = txtDescripcion->text();
    c.nro_cuenta = txtNroCuenta->text();
    c.caja = chkCaja->isChecked();
    const int entidad = cmbcb->currentIndex();
    // The reverse of mostrar: the id is read at the position of the chosen name, and no choice
    // becomes 0.
    c.id_banco = entidad >= 0 ? cmbidcb->itemText(entidad).toLongLong() : 0;
    c.cc_banco = txtCC->text();
    // The order must follow the fields of CifrasEscritasCuenta. All seven are plain texts, so two
    // of them swapped would still compile and end up in the wrong figures.
    const CifrasEscritasCuenta escritas{txtporctc->text(), txtporctd->text(), txtporcIslr->text(), txtmontoTr->text(),
                                        txtMM->text(),     txtBs->text(),     txtporc->text()};
    // Writes the figures into c as it reads them. On a failure nothing is saved and the window
    // stays open for correction.
    if (const auto leidas = leer_cifras_cuenta(escritas, c); !leidas) {
        mostrar_error(leidas.error());
        return;
    }
    // The branch number is the data of the entry and not its position; with none chosen it is 0.
    c.campus = cmbSucursal->currentIndex() >= 0 ? cmbSucursal->currentData().toInt() : 0;
    const auto r = guardar_cuenta_bancaria(conexion(), contexto_sesion(), c, codigo_menu_);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}

void FrmCtasBancarias::eliminar_cuenta()
{
    // Read once, so that the check, the question and the deletion all concern the same code.
    const QString codigo = txtCodigo->text().trimmed();
    // Checked before asking, so nobody confirms a deletion that would be refused anyway.
    if (const auto v = verificar_eliminacion_cuenta_bancaria(conexion(), contexto_sesion(), codigo, codigo_menu_); !v) {
        mostrar_error(v.error());
        return;
    }
    // A No closes the window without deleting.
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar la cuenta bancaria?"))) {
        // Edits made in the form and not saved are dropped with it.
        reject();
        return;
    }
    // Can still fail after the check has passed, and the window then stays open with the error
    // shown.
    if (const auto r = eliminar_cuenta_bancaria(conexion(), contexto_sesion(), codigo, codigo_menu_); !r) {
        mostrar_error(r.error());
        return;
    }
    accept();
}

void FrmCtasBancarias::editar_bancos()
{
    // The name is kept rather than the position, because banks added or removed in the editor
    // shift the positions.
    const QString nombre = cmbcb->currentText();
    {
        // The inner block destroys the bank window before the lists are read again.
        FrmBancos bancos(codigo_menu_, this);
        bancos.exec();
    }
    llenar_bancos();
    // A bank that was renamed or deleted is not found, which gives -1 and leaves none chosen;
    // saving in that state stores the account without a bank.
    if (!nombre.isEmpty())
        cmbcb->setCurrentIndex(cmbcb->findText(nombre));
}

void FrmCtasBancarias::buscar_cuenta(bool contar)
{
    // With contar, the typed text is first tried as a search of its own: a code that comes back
    // goes straight into the box and no dialog opens. An empty answer, or a call without contar,
    // leads to the dialog.
    if (contar) {
        // A failed count opens the dialog as when several match (the
        // person then picks the account); the log keeps why.
        const auto contado = contar_busqueda(conexion(), QStringLiteral("plan_cuentas"), QStringLiteral("codigo"),
                                             txtCC->text(), false, false, false);
        if (!contado)
            qCWarning(registro_ventanas) << "búsqueda de cuenta:" << contado.error().mensaje();
        const QString codigo = contado ? *contado : QString();
        if (!codigo.isEmpty()) {
            txtCC->setText(codigo);
            return;
        }
    }
    buscar_cuenta_contable(txtCC, this);
}

bool FrmCtasBancarias::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtCC) {
        // The hint has no timeout, and the event goes on to the box, which needs it to take the
        // focus.
        if (evento->type() == QEvent::FocusIn)
            StatusBar1->showMessage(QStringLiteral("F4 para ver las cuentas contables."));
        if (pide_busqueda(evento)) {
            // F4 goes straight to the dialog, while the other search keys try the typed text
            // first. The cast relies on pide_busqueda answering true for key events alone.
            buscar_cuenta(static_cast<QKeyEvent*>(evento)->key() != Qt::Key_F4);
            // Stops the key here, so that neither the box nor the dialog's default button acts on
            // it as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
