/*
 * Builds the modal window for the single company record, fills it from the database and writes it
 * back as a whole. The constructor creates the controls, connects them and loads the stored record
 * last; from then on the widgets hold the values, except the four account kinds, which have no box
 * and live in members until the save. Two lists of boxes, one numeric and one of accounts, drive
 * the event filter, the focus order and the check before saving. A save passes the permission
 * check, the number check and the write, then refreshes the session, announces the change and
 * closes; a failure at any of these steps leaves the window open with what was typed.
 */
#include "masters/ui/frm_empresa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/aviso_empresa.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/seleccion_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/empresa_registro.h"

namespace {

// The name goes through QLatin1String, so it must be a plain Latin-1 literal. The constructor
// connects the returned label's linkActivated signal to the choice of an account kind.
QLabel* enlace(QWidget* padre, const char* nombre, const QString& texto)
{
    return etiqueta_enlace(padre, QLatin1String(nombre), texto);
}

// An empty optional means the text is no number, which the caller must handle: the event filter
// then leaves the text alone, and the save passes the empty value on in the record.
std::optional<Decimal> numero(const QLineEdit* e)
{
    return numero_escrito(e->text());
}

// The caption beside a box of the window's forms, as a field is named in a
// sentence ("Utilidad:" as "Utilidad").
QString campo_de(const QLineEdit* e)
{
    // The search starts at the box's parent, the tab page, and findChildren goes down through
    // nested layouts, so it also finds the form that sits inside the General page's horizontal
    // layout.
    for (const QFormLayout* f : e->parentWidget()->findChildren<QFormLayout*>()) {
        // labelForField takes a non-const widget although it only looks it up, hence the
        // const_cast. It gives null for a form that does not hold the box, and qobject_cast passes
        // that null on, so the loop moves to the next form.
        if (const auto* etiqueta = qobject_cast<const QLabel*>(f->labelForField(const_cast<QLineEdit*>(e)))) {
            const QString t = etiqueta->text().trimmed();
            return t.endsWith(QLatin1Char(':')) ? t.chopped(1) : t;
        }
    }
    // Reached when no form captions the box, as with the identity boxes, which sit in a grid; the
    // object name still identifies it.
    return e->objectName();
}

// No value becomes an empty text and not "0", so a number missing from the record can be told from
// a stored zero when the window opens.
QString texto_numero(const std::optional<Decimal>& v)
{
    return v ? numero_en_caja(*v) : QString();
}

}  // namespace

// CustomizeWindowHint drops the platform's default title bar buttons, so only the title and the
// close button are asked for.
FrmEmpresa::FrmEmpresa(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmEmpresa"));
    setWindowTitle(QStringLiteral("Empresa"));
    setModal(true);

    // Identity.
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    txtRif = crear_caja(marco, "txtRif", 15);
    txtNombre = crear_caja(marco, "txtNombre", 200);
    txtDireccion = crear_caja(marco, "txtDireccion", 250);
    txttlf1 = crear_caja(marco, "txttlf1", 12);
    txttlf2 = crear_caja(marco, "txttlf2", 12);
    txttlf3 = crear_caja(marco, "txttlf3", 12);
    for (QLineEdit* e : {txtRif, txtNombre, txtDireccion})
        marcar_obligatorio(e);
    // The telephone row sets the six columns, 0 to 5, as three pairs of caption and box. The name
    // starts at column 3 and spans 3 (3 to 5), the address starts at 1 and spans 5 (1 to 5), so
    // all rows end at the same edge.
    auto* identidad = new QGridLayout(marco);
    identidad->addWidget(new QLabel(QStringLiteral("Rif:"), marco), 0, 0);
    identidad->addWidget(txtRif, 0, 1);
    identidad->addWidget(new QLabel(QStringLiteral("Nombre:"), marco), 0, 2);
    identidad->addWidget(txtNombre, 0, 3, 1, 3);
    identidad->addWidget(new QLabel(QStringLiteral("Dirección:"), marco), 1, 0);
    identidad->addWidget(txtDireccion, 1, 1, 1, 5);
    identidad->addWidget(new QLabel(QStringLiteral("Teléfono 1:"), marco), 2, 0);
    identidad->addWidget(txttlf1, 2, 1);
    identidad->addWidget(new QLabel(QStringLiteral("Teléfono 2:"), marco), 2, 2);
    identidad->addWidget(txttlf2, 2, 3);
    identidad->addWidget(new QLabel(QStringLiteral("Teléfono 3:"), marco), 2, 4);
    identidad->addWidget(txttlf3, 2, 5);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // General.
    auto* general = new QWidget(SSTab1);
    txtutilidad = crear_caja_numero(general, "txtutilidad", QString());
    txtDiaAdic = crear_caja_numero(general, "txtDiaAdic", QString());
    txtMCt = crear_caja_numero(general, "txtMCt", QString());
    cmbPrestacion = new QComboBox(general);
    cmbPrestacion->setObjectName(QStringLiteral("cmbPrestacion"));
    // The position in this list is the value loaded from and saved to mesp: the prompt is 0, Enero
    // 1, Marzo 3, Diciembre 12. Inserting, sorting or removing an entry would change the meaning
    // of the months already stored.
    cmbPrestacion->addItems({QStringLiteral("(Seleccione el mes de Inicio)"), QStringLiteral("Enero"),
                             QStringLiteral("Febrero"), QStringLiteral("Marzo"), QStringLiteral("Abril"),
                             QStringLiteral("Mayo"), QStringLiteral("Junio"), QStringLiteral("Julio"),
                             QStringLiteral("Agosto"), QStringLiteral("Septiembre"), QStringLiteral("Octubre"),
                             QStringLiteral("Noviembre"), QStringLiteral("Diciembre")});
    txtAfil = crear_caja(general, "txtAfil", 50);
    txtsdodig = crear_caja(general, "txtsdodig");
    chkNom = crear_casilla(general, "chkNom", QStringLiteral("Validar fechas antes de confirmar en nómina"));
    chkBanco = crear_casilla(general, "chkBanco", QStringLiteral("Validar Cuenta Bancaria"));
    chkColectivo = crear_casilla(general, "chkColectivo", QStringLiteral("Vacaciones Colectivas"));
    chkGub = crear_casilla(general, "chkGub", QStringLiteral("Empresa Gubernamentales"));
    ChkFijo = crear_casilla(general, "ChkFijo", QStringLiteral("Sueldo Fijo"));
    chkCarta = crear_casilla(general, "chkCarta", QStringLiteral("Recibo en formato carta"));
    // These captions are also the field names in the save's error messages, through campo_de, so
    // rewording one rewords its message. The form has no parent yet; adding it to the page's
    // layout below gives it one.
    auto* cifras = new QFormLayout;
    cifras->addRow(QStringLiteral("Utilidad:"), txtutilidad);
    cifras->addRow(QStringLiteral("Días de Prestaciones:"), txtDiaAdic);
    cifras->addRow(QStringLiteral("Hora Cesta Tickets:"), txtMCt);
    cifras->addRow(QStringLiteral("Prestaciones Mes:"), cmbPrestacion);
    cifras->addRow(QStringLiteral("Nro. de Afiliación:"), txtAfil);
    cifras->addRow(QStringLiteral("Dígito en Sueldo:"), txtsdodig);
    auto* interruptores = new QVBoxLayout;
    for (QCheckBox* c : {chkNom, chkBanco, chkColectivo, chkGub, ChkFijo, chkCarta})
        interruptores->addWidget(c);
    // The stretch takes the spare height, keeping the check boxes together at the top beside the
    // taller form.
    interruptores->addStretch();
    auto* pagina_general = new QHBoxLayout(general);
    pagina_general->addLayout(cifras);
    pagina_general->addLayout(interruptores);
    SSTab1->addTab(general, QStringLiteral("General"));

    // Vacaciones.
    auto* vacaciones = new QWidget(SSTab1);
    txtDiasLey = crear_caja_numero(vacaciones, "txtDiasLey", QString());
    txtBonoLey = crear_caja_numero(vacaciones, "txtBonoLey", QString());
    txtMaxDiaLey = crear_caja_numero(vacaciones, "txtMaxDiaLey", QString());
    txtMaxBonoLey = crear_caja_numero(vacaciones, "txtMaxBonoLey", QString());
    txtCont1 = crear_caja_numero(vacaciones, "txtCont1", QString());
    txtCont2 = crear_caja_numero(vacaciones, "txtCont2", QString());
    auto* dias = new QFormLayout(vacaciones);
    dias->addRow(QStringLiteral("Vacaciones por Ley:"), txtDiasLey);
    dias->addRow(QStringLiteral("Bono Vacaciones por Ley:"), txtBonoLey);
    dias->addRow(QStringLiteral("Tope Vacaciones por Ley:"), txtMaxDiaLey);
    dias->addRow(QStringLiteral("Tope Bono Vacaciones por Ley:"), txtMaxBonoLey);
    dias->addRow(QStringLiteral("Contrato Colectivo 1:"), txtCont1);
    dias->addRow(QStringLiteral("Contrato Colectivo 2:"), txtCont2);
    SSTab1->addTab(vacaciones, QStringLiteral("Vacaciones"));

    // Liquidación: the accounts; the captions of the last four choose their
    // account kind.
    auto* liquidacion = new QWidget(SSTab1);
    txtSSO = crear_caja(liquidacion, "txtSSO", 50);
    txtSpF = crear_caja(liquidacion, "txtSpF", 50);
    txtFaov = crear_caja(liquidacion, "txtFaov", 50);
    txtInces = crear_caja(liquidacion, "txtInces", 50);
    txtCt = crear_caja(liquidacion, "txtCt", 50);
    txtVac = crear_caja(liquidacion, "txtVac", 50);
    txtBva = crear_caja(liquidacion, "txtBva", 50);
    txtUti = crear_caja(liquidacion, "txtUti", 50);
    Label20 = enlace(liquidacion, "Label20", QStringLiteral("Cta. Contable Cesta Tickets:"));
    Label21 = enlace(liquidacion, "Label21", QStringLiteral("Cta. Contable Vacaciones:"));
    Label22 = enlace(liquidacion, "Label22", QStringLiteral("Cta. Contable Bono Vacacional:"));
    Label23 = enlace(liquidacion, "Label23", QStringLiteral("Cta. Contable Utilidades:"));
    auto* cuentas = new QFormLayout(liquidacion);
    cuentas->addRow(QStringLiteral("Cta. Contable SSO:"), txtSSO);
    cuentas->addRow(QStringLiteral("Cta. Contable SPF:"), txtSpF);
    cuentas->addRow(QStringLiteral("Cta. Contable FAOV:"), txtFaov);
    cuentas->addRow(QStringLiteral("Cta. Contable INCES:"), txtInces);
    // From here the rows take a label widget in place of a text, so that the caption itself can be
    // clicked; the four rows above have plain captions.
    cuentas->addRow(Label20, txtCt);
    cuentas->addRow(Label21, txtVac);
    cuentas->addRow(Label22, txtBva);
    cuentas->addRow(Label23, txtUti);
    SSTab1->addTab(liquidacion, QStringLiteral("Liquidación"));

    // Correo.
    auto* correo = new QWidget(SSTab1);
    txtintranet = crear_caja(correo, "txtintranet", 150);
    txtemail = crear_caja(correo, "txtemail", 150);
    txtremitente = crear_caja(correo, "txtremitente", 150);
    txtmensaje = new QPlainTextEdit(correo);
    txtmensaje->setObjectName(QStringLiteral("txtmensaje"));
    auto* mensajes = new QFormLayout(correo);
    mensajes->addRow(QStringLiteral("Intranet:"), txtintranet);
    mensajes->addRow(QStringLiteral("Correo para el envío:"), txtemail);
    mensajes->addRow(QStringLiteral("Nombre del remitente:"), txtremitente);
    mensajes->addRow(QStringLiteral("Mensaje:"), txtmensaje);
    SSTab1->addTab(correo, QStringLiteral("Correo"));

    cmdAct = new QPushButton(QStringLiteral("Actualizar"), this);
    cmdAct->setObjectName(QStringLiteral("cmdAct"));
    // Enter belongs to the account search, never to the save.
    cmdAct->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAct);

    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addWidget(marco);
    todo->addWidget(SSTab1);
    todo->addLayout(botones);
    // Holds the window at the size its layout asks for, so the user cannot resize it.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // Only boxes with the filter installed reach eventFilter, which then asks the same two lists
    // what kind of box it has. A new number or account box therefore needs just its entry in the
    // right list.
    for (QLineEdit* e : cajas_numero())
        e->installEventFilter(this);
    for (QLineEdit* e : cajas_cuenta())
        e->installEventFilter(this);
    connect(cmdAct, &QPushButton::clicked, this, &FrmEmpresa::actualizar);
    // Each caption works on the kind that belongs to the box in its own row: Label20 with txtCt,
    // Label21 with txtVac, Label22 with txtBva, Label23 with txtUti. The database record is
    // written only later, by actualizar.
    connect(Label20, &QLabel::linkActivated, this, [this] { elegir_tipo_cuenta(id_ctt_, this); });
    connect(Label21, &QLabel::linkActivated, this, [this] { elegir_tipo_cuenta(id_vac_, this); });
    connect(Label22, &QLabel::linkActivated, this, [this] { elegir_tipo_cuenta(id_bva_, this); });
    connect(Label23, &QLabel::linkActivated, this, [this] { elegir_tipo_cuenta(id_uti_, this); });

    adjustSize();
    mostrar_empresa(this);
    SSTab1->setCurrentIndex(0);
    // Comes before the load, so that the stored values are the last thing put into the controls.
    limpiar_controles(this);
    aplicar_estilo(this);
    registrar_auditoria(QStringLiteral("Entró al formulario Empresa"), QString());
    // Last because it writes to nearly every control and switches cmdAct. A failed read shows its
    // message from inside the constructor, before the opener can show the window.
    mostrar_datos_empresa();
}

// One list serves three uses: installing the filter, tidying a box as it loses focus, and the
// check in actualizar. The order matters to the last, which stops at the first bad box: General is
// checked before Vacaciones.
QList<QLineEdit*> FrmEmpresa::cajas_numero() const
{
    return {txtutilidad, txtDiaAdic, txtMCt, txtDiasLey, txtBonoLey, txtMaxDiaLey, txtMaxBonoLey, txtCont1, txtCont2};
}

// In the order the focus follows after a search.
QList<QLineEdit*> FrmEmpresa::cajas_cuenta() const
{
    // Matches the order of the rows on the Liquidación page, so focus moves downwards; membership
    // here is also what lets a box open the account search.
    return {txtSSO, txtSpF, txtFaov, txtInces, txtCt, txtVac, txtBva, txtUti};
}

// There are three outcomes: a failed read shows the error and turns saving off, a good read
// without a record leaves the controls as they are with saving on, and a record fills them.
void FrmEmpresa::mostrar_datos_empresa()
{
    // The kinds are dropped before the read, so neither early return below can leave an old one
    // behind for a later save.
    id_ctt_.reset();
    id_vac_.reset();
    id_bva_.reset();
    id_uti_.reset();
    // A record that cannot be read is not shown as a blank company, nor
    // saved over it: the window says why and keeps its save off.
    const auto leido = leer_registro_empresa(conexion());
    cmdAct->setEnabled(leido.ok());
    if (!leido) {
        mostrar_error(leido.error().con_prefijo(QStringLiteral("No se pudieron leer los datos de la empresa: ")));
        return;
    }
    // The result wraps an optional record: the first test was for a failed read, this one is for a
    // read that found nothing. That is why the next line dereferences twice.
    if (!*leido)
        return;
    const RegistroEmpresa& r = **leido;
    txtRif->setText(r.rif);
    txtNombre->setText(r.razonsocial);
    txtDireccion->setText(r.dirfiscal);
    txttlf1->setText(r.tel1);
    txttlf2->setText(r.tel2);
    txttlf3->setText(r.tel3);
    txtutilidad->setText(texto_numero(r.emp_utilidad));
    txtDiasLey->setText(texto_numero(r.emp_dias_vac_ley));
    txtBonoLey->setText(texto_numero(r.emp_bono_vac_ley));
    txtMaxDiaLey->setText(texto_numero(r.emp_dias_vac_ley_tope));
    txtMaxBonoLey->setText(texto_numero(r.emp_bono_vac_ley_tope));
    txtCont1->setText(texto_numero(r.emp_cont_1));
    txtCont2->setText(texto_numero(r.emp_cont_2));
    txtDiaAdic->setText(texto_numero(r.emp_dia_adic_tope));
    txtMCt->setText(texto_numero(r.emp_monto_csta));
    chkColectivo->setChecked(r.colectivo);
    chkGub->setChecked(r.gobierno);
    ChkFijo->setChecked(r.sdo_fijo);
    chkNom->setChecked(r.vpac);
    chkCarta->setChecked(r.carta);
    chkBanco->setChecked(r.vbanco);
    txtSSO->setText(r.cc_sso);
    txtSpF->setText(r.cc_spf);
    txtFaov->setText(r.cc_fao);
    txtInces->setText(r.cc_inc);
    txtCt->setText(r.cc_tic);
    txtVac->setText(r.cc_vac);
    txtBva->setText(r.cc_bva);
    txtUti->setText(r.cc_uti);
    txtsdodig->setText(texto_numero(r.sdo_dig));
    // No control shows these four, so the members carry them from here to the save; a kind the
    // user does not touch goes back as it was read.
    id_vac_ = r.id_vac;
    id_bva_ = r.id_bva;
    id_uti_ = r.id_uti;
    id_ctt_ = r.id_ctt;
    txtAfil->setText(r.nro_afil);
    cmbPrestacion->setCurrentIndex(r.mesp);
    txtintranet->setText(r.intranet);
    txtemail->setText(r.emailweb);
    txtremitente->setText(r.remitente);
    txtmensaje->setPlainText(r.mensaje);
}

// Tidying a number box lets the event continue, while a search request is consumed. Any other
// event passes through untouched.
bool FrmEmpresa::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* e = qobject_cast<QLineEdit*>(objeto);
    // Qt also sends FocusOut when the whole window loses activation, so this rewriting can happen
    // several times on one value and must give the same text again.
    if (e && evento->type() == QEvent::FocusOut && cajas_numero().contains(e)) {
        // A number box shows the number it holds, and an emptied one "0";
        // what is no number stays as typed, for the save to refuse naming
        // its box (never the digits it begins with, never 0).
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
        else if (const auto v = numero(e))
            e->setText(numero_en_caja(*v));
    } else if (e && pide_busqueda(evento) && cajas_cuenta().contains(e)) {
        buscar_cuenta(e);
        // Stops the key here; otherwise the box and the dialog would handle it as well, after the
        // focus has already moved on.
        return true;
    }
    // A handled FocusOut comes through here too: the line edit still needs it to finish its own
    // editing and hide the cursor.
    return QDialog::eventFilter(objeto, evento);
}

// Focus moves on whatever the search ended in, as no result is looked at. From txtCt, index 4, it
// goes to index 5, txtVac; from txtUti, index 7 of 8, there is no next box and it goes to cmdAct.
// The caller has already checked that the box is in the list; a stranger would give index -1 and
// send focus to the first box.
void FrmEmpresa::buscar_cuenta(QLineEdit* caja)
{
    buscar_cuenta_contable(caja, this);
    const QList<QLineEdit*> orden = cajas_cuenta();
    const qsizetype i = orden.indexOf(caja);
    if (i + 1 < orden.size())
        orden[i + 1]->setFocus();
    else
        cmdAct->setFocus();
}

// Everything is checked before the record is built, so a refused number means nothing has been
// written.
void FrmEmpresa::actualizar()
{
    if (!puede_escribir(this))
        return;
    // A box that holds no number, one too large for any amount or with more
    // decimals than one keeps, is refused naming its caption.
    for (QLineEdit* e : cajas_numero()) {
        // An empty box is no error: a number missing from the record loads as empty and stays so
        // until focus leaves that box.
        if (e->text().trimmed().isEmpty())
            continue;
        // The result is kept by name so that its error, which carries the caption, can be shown.
        // The loop ends at the first refusal, giving one message at a time with the focus on the
        // box concerned.
        if (const auto leido = numero_de_campo(campo_de(e), e->text()); !leido) {
            mostrar_error(leido.error());
            e->setFocus();
            return;
        }
    }
    // Starts from a blank record and not from the one loaded, so a field without a line below
    // would be saved with its default value. A new field needs its line here and its counterpart
    // in mostrar_datos_empresa.
    RegistroEmpresa r;
    r.rif = txtRif->text();
    r.razonsocial = txtNombre->text();
    r.dirfiscal = txtDireccion->text();
    r.tel1 = txttlf1->text();
    r.tel2 = txttlf2->text();
    r.tel3 = txttlf3->text();
    r.emp_utilidad = numero(txtutilidad);
    r.emp_dia_adic_tope = numero(txtDiaAdic);
    r.emp_monto_csta = numero(txtMCt);
    r.emp_dias_vac_ley = numero(txtDiasLey);
    r.emp_bono_vac_ley = numero(txtBonoLey);
    r.emp_dias_vac_ley_tope = numero(txtMaxDiaLey);
    r.emp_bono_vac_ley_tope = numero(txtMaxBonoLey);
    r.emp_cont_1 = numero(txtCont1);
    r.emp_cont_2 = numero(txtCont2);
    r.sdo_dig = numero(txtsdodig);
    // The list position is the month number itself: Marzo gives 3, and the prompt left in place
    // gives 0.
    r.mesp = cmbPrestacion->currentIndex();
    r.nro_afil = txtAfil->text();
    r.vpac = chkNom->isChecked();
    r.vbanco = chkBanco->isChecked();
    r.colectivo = chkColectivo->isChecked();
    r.gobierno = chkGub->isChecked();
    r.sdo_fijo = ChkFijo->isChecked();
    r.carta = chkCarta->isChecked();
    r.cc_sso = txtSSO->text();
    r.cc_spf = txtSpF->text();
    r.cc_fao = txtFaov->text();
    r.cc_inc = txtInces->text();
    r.cc_tic = txtCt->text();
    r.cc_vac = txtVac->text();
    r.cc_bva = txtBva->text();
    r.cc_uti = txtUti->text();
    r.id_ctt = id_ctt_;
    r.id_vac = id_vac_;
    r.id_bva = id_bva_;
    r.id_uti = id_uti_;
    r.intranet = txtintranet->text();
    r.emailweb = txtemail->text();
    r.remitente = txtremitente->text();
    r.mensaje = txtmensaje->toPlainText();

    const auto hecho = guardar_registro_empresa(conexion(), contexto_sesion(), r);
    // The window stays open with the typed values, so the user can correct them and try again.
    if (!hecho) {
        mostrar_error(hecho.error());
        return;
    }
    // Saved; when the values cannot be read again the session keeps the
    // earlier ones and the window, still open, says why.
    if (!hecho->empresa) {
        mostrar_error(hecho->empresa.error());
        return;
    }
    // The session must hold the new values before the announcement, so that whoever reacts to it
    // and reads the session does not get the old ones.
    sesion().empresa = *hecho->empresa;
    anunciar_empresa_cambiada();
    mostrar_informacion(QStringLiteral("Proceso Completado!!!"));
    // Closes with the accepted result, which an opener can tell from Esc; the failure paths above
    // return before reaching it.
    accept();
}
