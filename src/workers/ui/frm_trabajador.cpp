/*
 * Shows, edits, saves and deletes one worker's record in a modal dialog. The constructor builds
 * the tabs, fills the catalogue lists and then loads the session's worker; incluir starts a blank
 * record under code 0 and buscar loads another. mostrar puts a Trabajador into the controls and
 * trabajador() reads them back for guardar, which saves it together with the added parts. Frame1
 * being enabled marks a record open for editing, and huella_ holds the controls' fingerprint from
 * its start, which reject compares before closing. After a save, a delete or a cancel,
 * terminar_edicion clears the form.
 */
#include "workers/ui/frm_trabajador.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "common/identidad.h"
#include "common/sesion.h"
#include "common/ui/argumentos_ventana.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/caja_monto.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/fallos.h"
#include "common/ui/importacion_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/vista_previa.h"
#include "masters/catalogos.h"
#include "masters/ui/ventanas_masters.h"
#include "workers/consulta_rif.h"
#include "workers/ficha_trabajador.h"
#include "workers/importacion_trabajadores.h"
#include "workers/nombres_trabajador.h"
#include "workers/regreso_vacaciones.h"
#include "workers/ui/listas_trabajador.h"
#include "workers/ui/ventanas_workers.h"

namespace {

// Name of the dynamic property that ties a date picker to its tick box. fecha_trab writes it and
// marca_de reads it, so the two need the same key.
const char* const propiedad_marca = "marca_fecha";

QLineEdit* caja_trab(QWidget* padre, const char* nombre, int largo = 0)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    return e;
}

QCheckBox* casilla_trab(QWidget* padre, const char* nombre, const QString& titulo)
{
    auto* c = new QCheckBox(titulo, padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

// An empty combo makes its first entry current when entries are added, so the index goes back to
// -1: a blank form must not claim "Soltero" or "Activo" for a worker nobody has described yet.
QComboBox* combo_trab(QWidget* padre, const char* nombre, const QStringList& entradas = {}, bool editable = false)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->addItems(entradas);
    c->setEditable(editable);
    c->setCurrentIndex(-1);
    return c;
}

// A date picker that may be empty: the tick box beside it says whether it
// holds a date (cleared with the window, so a cleared picker is empty).
QDateEdit* fecha_trab(QWidget* padre, const char* nombre, QHBoxLayout** fila)
{
    QDateEdit* d = crear_fecha(padre, nombre);
    auto* marca = new QCheckBox(padre);
    marca->setObjectName(QStringLiteral("chk") + QLatin1String(nombre));
    // The tick box travels as a plain QObject pointer, the type marca_de asks back before it casts
    // to QCheckBox.
    d->setProperty(propiedad_marca, QVariant::fromValue(static_cast<QObject*>(marca)));
    // Matches the unticked box at the start. toggled is sent on a change alone, so without this
    // line an empty picker would accept a day that fecha_de then ignores.
    d->setEnabled(false);
    QObject::connect(marca, &QCheckBox::toggled, d, &QWidget::setEnabled);
    *fila = new QHBoxLayout;
    (*fila)->addWidget(marca);
    (*fila)->addWidget(d, 1);
    return d;
}

// Gives null for a date edit that fecha_trab did not build. fecha_de and poner_fecha use the
// result unchecked, so they may be handed pickers of fecha_trab alone.
QCheckBox* marca_de(const QDateEdit* d)
{
    return qobject_cast<QCheckBox*>(d->property(propiedad_marca).value<QObject*>());
}

// An unticked box reads as an invalid QDate, which is the form's "no date", even though the
// disabled picker still shows some day.
QDate fecha_de(const QDateEdit* d)
{
    return marca_de(d)->isChecked() ? d->date() : QDate();
}

void poner_fecha(QDateEdit* d, const QDate& f)
{
    // An invalid date unticks the box and leaves the picker's former day behind it; fecha_de skips
    // that day as long as the box is off.
    marca_de(d)->setChecked(f.isValid());
    if (f.isValid())
        d->setDate(f);
}

// The wrapper has no parent yet: adding it to a form row gives it one. Its own layout takes the
// control and the button over from the page they were created on, but they remain descendants of
// that page, so huella still finds them.
QWidget* con_boton(QWidget* control, QPushButton* boton)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(control, 1);
    boton->setFixedWidth(28);
    h->addWidget(boton);
    return w;
}

// The entry of a list that only takes its own entries; none found leaves
// the one shown.
void elegir_texto_trab(QComboBox* c, const QString& texto)
{
    // findText compares the whole text and its case here, so "activo" would not choose "Activo".
    const int i = c->findText(texto);
    if (i >= 0)
        c->setCurrentIndex(i);
}

// Needs the list filled beforehand: an id that is not among the entries changes nothing and raises
// no notice, so the selection shown may be an earlier one.
void elegir_dato(QComboBox* c, int id)
{
    const int i = c->findData(id);
    if (i >= 0)
        c->setCurrentIndex(i);
}

// The id of the chosen entry, -1 when none.
int dato_elegido(const QComboBox* c)
{
    // No choice is -1 and not 0, because mostrar accepts 0 as the id of a type, a position or a
    // department.
    return c->currentIndex() >= 0 ? c->currentData().toInt() : -1;
}

// The id of an entry after "(Seleccione)", 0 when it is none.
int dato_tras_primera(const QComboBox* c)
{
    return c->currentIndex() >= 1 ? c->currentData().toInt() : 0;
}

void sin_ventana(QWidget* w)
{
    w->setEnabled(false);
    w->setToolTip(ventana_no_disponible());
}

// The window's control stays off until the window it opens is there (it
// is left as it is when the window is registered).
void apagar_sin_ventana(QWidget* w, const QString& ventana)
{
    if (ventana_registrada(ventana).isEmpty())
        sin_ventana(w);
}

// The order fixes the meaning of Trabajador::descanso: row i of ListaDes is element i, so Monday
// is 0 and Sunday 6. Moving a name here would attach the stored rest days to other weekdays.
const QString dias_semana[7] = {QStringLiteral("Lunes"),  QStringLiteral("Martes"),  QStringLiteral("Miércoles"),
                                QStringLiteral("Jueves"), QStringLiteral("Viernes"), QStringLiteral("Sábado"),
                                QStringLiteral("Domingo")};

// Registry names, used both to switch a control off when its window is not registered and to open
// that window on the click. Sharing the constant keeps the test and the opening on the same
// window.
const QString ventana_cargos = QStringLiteral("FrmCargo");
const QString ventana_tipos = QStringLiteral("Frm_tipo_empleado");
const QString ventana_turnos = QStringLiteral("FrmTurno");
const QString ventana_tabla = QStringLiteral("FrmNac");
const QString ventana_clasificacion = QStringLiteral("FrmClasif");
const QString ventana_bancos = QStringLiteral("FrmBancos");
const QString ventana_ari = QStringLiteral("FrmAri");
const QString ventana_documentos = QStringLiteral("FrmlstDoc");
const QString ventana_vacaciones = QStringLiteral("FrmVacaciones");
const QString ventana_historial = QStringLiteral("FrmHistorial");
const QString ventana_historial_sueldo = QStringLiteral("FrmHistSdo");
const QString ventana_prestamos = QStringLiteral("FrmVerPrestamo");

}  // namespace

FrmTrab::FrmTrab(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTrab"));
    setWindowTitle(QStringLiteral("Trabajador"));
    setModal(true);

    Barra = new QToolBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The order counts: boton_barra finds the actions by position, from 1 for "Incluir" to 7 for
    // "Salir", and the connections further down use those numbers. A button inserted in the middle
    // would shift the ones after it. The second text becomes the action's object name.
    const struct {
        const char* titulo;
        const char* clave;
        const char* ayuda;
    } botones[] = {
        {"&Incluir", "Agregar", "Agregar un trabajador"},
        {"&Guardar", "Guardar", "Guarda los cambios realizados"},
        {"&Buscar", "Buscar", "Busca un trabajador especifico"},
        {"&Eliminar", "Eliminar", "Elimina un trabajador "},
        {"&Imprimir", "Imprimir", ""},
        {"&Cancelar", "Cancelar", "Cancela la operación"},
        {"&Salir", "Salir", "Sale de la ficha del trabajador"},
    };
    for (const auto& b : botones) {
        QAction* a = Barra->addAction(QString::fromUtf8(b.titulo));
        a->setObjectName(QLatin1String(b.clave));
        a->setToolTip(QString::fromUtf8(b.ayuda));
    }

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtCodigo = caja_trab(Frame1, "txtCodigo");
    // The clerk does not type the code; incluir, buscar, mostrar and the constructor write it. "0"
    // stands for a worker not saved yet, while an empty box means that no record is open, a
    // difference validar_campos relies on.
    txtCodigo->setEnabled(false);
    // Room for a cédula typed with its letter and points ("V-12.345.678");
    // it is stored as its digits.
    txtCedula = caja_trab(Frame1, "txtCedula", 14);
    txtNombre = caja_trab(Frame1, "txtNombre", 50);
    txtApellido = caja_trab(Frame1, "txtApellido", 50);
    lblFechaTrab = new QLabel(Frame1);
    lblFechaTrab->setObjectName(QStringLiteral("lblFechaTrab"));
    cmdAri = crear_boton(Frame1, "cmdAri", QStringLiteral("AR-I"));
    cmdConsultar = crear_boton(Frame1, "cmdConsultar", QStringLiteral("Seniat"),
                               QStringLiteral("Consulta el RIF en el portal del SENIAT"));
    SSTab1 = new QTabWidget(Frame1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // General.
    auto* general = new QWidget(SSTab1);
    pFoto = new QLabel(general);
    pFoto->setObjectName(QStringLiteral("pFoto"));
    pFoto->setFixedSize(120, 140);
    pFoto->setScaledContents(true);
    pFoto->setFrameShape(QFrame::Box);
    cmdFoto = crear_boton(general, "cmdFoto", QStringLiteral("Foto"));
    cmdBorrar = crear_boton(general, "cmdBorrar", QStringLiteral("Borrar"));
    cmdAmpliar = crear_boton(general, "cmdAmpliar", QStringLiteral("Ampliar"));
    // fecha_trab hands back through these pointers the row with tick box and picker. Such a row
    // belongs to no layout until the form layout below takes it in.
    QHBoxLayout* fila_nac = nullptr;
    QHBoxLayout* fila_ing = nullptr;
    QHBoxLayout* fila_egr = nullptr;
    QHBoxLayout* fila_vcto = nullptr;
    DTPNacimiento = fecha_trab(general, "DTPNacimiento", &fila_nac);
    txtDireccion = caja_trab(general, "txtDireccion", 255);
    txttel1 = caja_trab(general, "txttel1", 12);
    txttel2 = caja_trab(general, "txttel2", 12);
    cmbedocivil = combo_trab(general, "cmbedocivil",
                             {QStringLiteral("Soltero"), QStringLiteral("Casado"), QStringLiteral("Divorciado"),
                              QStringLiteral("Viudo"), QStringLiteral("Otro")});
    cmbsexo = combo_trab(general, "cmbsexo", {QStringLiteral("Femenino"), QStringLiteral("Masculino")});
    chknac = casilla_trab(general, "chknac", QStringLiteral("Venezolano"));
    txtRif = caja_trab(general, "txtRif", 12);
    lblNombre = new QLabel(general);
    lblNombre->setObjectName(QStringLiteral("lblNombre"));
    txtISLR = crear_caja_numero(general, "txtISLR", QString());
    txtcorreo = caja_trab(general, "txtcorreo", 150);
    DTPingreso = fecha_trab(general, "DTPingreso", &fila_ing);
    DTPEgreso = fecha_trab(general, "DTPEgreso", &fila_egr);
    DTPVcto = fecha_trab(general, "DTPVcto", &fila_vcto);
    cmbCondicion = combo_trab(general, "cmbCondicion",
                              {QStringLiteral("Activo"), QStringLiteral("Reposo"), QStringLiteral("Vacaciones"),
                               QStringLiteral("Liquidado")});
    Label11 = etiqueta_enlace(general, QStringLiteral("Label11"), QStringLiteral("Sueldo:"));
    txtSueldo = crear_caja_numero(general, "txtSueldo", QString());
    txtDiario = caja_trab(general, "txtDiario");
    txtDiario->setEnabled(false);
    txtDiario->setVisible(false);
    cmdDiario = crear_boton(general, "cmdDiario", QStringLiteral("..."));
    cmdDiario->setEnabled(false);
    cmdDiario->setVisible(false);
    cmbTipot = combo_trab(general, "cmbTipot");
    cmbirt = crear_boton(general, "cmbirt", QStringLiteral("..."));
    cmbCargo = combo_trab(general, "cmbCargo");
    cmbIr = crear_boton(general, "cmbIr", QStringLiteral("..."));
    cmbTurno = combo_trab(general, "cmbTurno");
    cmdirtu = crear_boton(general, "cmdirtu", QStringLiteral("..."));
    cmbDpto = combo_trab(general, "cmbDpto");
    cmdDtpo = crear_boton(general, "cmdDtpo", QStringLiteral("..."));
    cmbSucursal = combo_trab(general, "cmbSucursal");
    cmdSucursal = crear_boton(general, "cmdSucursal", QStringLiteral("..."));
    cmbObra = combo_trab(general, "cmbObra");
    // The supervisor is entered as an id. The disabled box beside it shows the name found for that
    // id and is not read by trabajador().
    txtSup = caja_trab(general, "txtSup");
    txtNomSup = caja_trab(general, "txtNomSup");
    txtNomSup->setEnabled(false);
    chkemp = casilla_trab(general, "chkemp", QStringLiteral("Empleado"));
    chkVendedor = casilla_trab(general, "chkVendedor", QStringLiteral("Vendedor"));
    chkCobrador = casilla_trab(general, "chkCobrador", QStringLiteral("Cobrador"));
    chkInstalador = casilla_trab(general, "chkInstalador", QStringLiteral("Instalador"));
    chkChofer = casilla_trab(general, "chkChofer", QStringLiteral("Chofer"));
    chkZurdo = casilla_trab(general, "chkZurdo", QStringLiteral("Zurdo"));
    ChkDir = casilla_trab(general, "ChkDir", QStringLiteral("Directivo"));
    ChkLefp = casilla_trab(general, "ChkLefp", QStringLiteral("LEFP"));
    ChkDis = casilla_trab(general, "ChkDis", QStringLiteral("Discapacitado"));
    {
        auto* foto = new QVBoxLayout;
        foto->addWidget(pFoto);
        foto->addWidget(cmdFoto);
        foto->addWidget(cmdBorrar);
        foto->addWidget(cmdAmpliar);
        foto->addStretch();
        auto* izq = new QFormLayout;
        izq->addRow(QStringLiteral("Fecha de Nacimiento:"), fila_nac);
        izq->addRow(QStringLiteral("Dirección:"), txtDireccion);
        izq->addRow(QStringLiteral("Teléfono #1:"), txttel1);
        izq->addRow(QStringLiteral("Teléfono #2:"), txttel2);
        izq->addRow(QStringLiteral("Edo. Civil:"), cmbedocivil);
        izq->addRow(QStringLiteral("Sexo:"), cmbsexo);
        izq->addRow(QString(), chknac);
        izq->addRow(QStringLiteral("Rif:"), txtRif);
        izq->addRow(QString(), lblNombre);
        izq->addRow(QStringLiteral("% ISLR:"), txtISLR);
        izq->addRow(QStringLiteral("Correo:"), txtcorreo);
        izq->addRow(QStringLiteral("Fecha de Ingreso:"), fila_ing);
        izq->addRow(QStringLiteral("Fecha de Egreso:"), fila_egr);
        izq->addRow(QStringLiteral("Vcto del Contrato:"), fila_vcto);
        auto* sueldo = new QHBoxLayout;
        sueldo->addWidget(txtSueldo, 1);
        sueldo->addWidget(txtDiario);
        sueldo->addWidget(cmdDiario);
        auto* der = new QFormLayout;
        der->addRow(QStringLiteral("Condición:"), cmbCondicion);
        der->addRow(Label11, sueldo);
        der->addRow(QStringLiteral("Tipo Trabajador:"), con_boton(cmbTipot, cmbirt));
        der->addRow(QStringLiteral("Cargo Trabajador:"), con_boton(cmbCargo, cmbIr));
        der->addRow(QStringLiteral("Turno:"), con_boton(cmbTurno, cmdirtu));
        der->addRow(QStringLiteral("Departamento:"), con_boton(cmbDpto, cmdDtpo));
        der->addRow(QStringLiteral("Sucursal:"), con_boton(cmbSucursal, cmdSucursal));
        der->addRow(QStringLiteral("Obra:"), cmbObra);
        auto* sup = new QHBoxLayout;
        sup->addWidget(txtSup);
        sup->addWidget(txtNomSup, 2);
        der->addRow(QStringLiteral("Supervisor:"), sup);
        auto* marcas = new QGridLayout;
        int n = 0;
        // n runs across and then down, three boxes to a row: chkZurdo comes with n = 5 and lands
        // in row 1, column 2, and ChkDir with n = 6 opens row 2.
        for (QCheckBox* c :
             {chkemp, chkVendedor, chkCobrador, chkInstalador, chkChofer, chkZurdo, ChkDir, ChkLefp, ChkDis}) {
            marcas->addWidget(c, n / 3, n % 3);
            ++n;
        }
        der->addRow(marcas);
        auto* g = new QHBoxLayout(general);
        g->addLayout(foto);
        g->addLayout(izq, 1);
        g->addLayout(der, 1);
    }
    SSTab1->addTab(general, QStringLiteral("General"));

    // Otros Datos.
    auto* otros = new QWidget(SSTab1);
    ListaDes = new QListWidget(otros);
    ListaDes->setObjectName(QStringLiteral("ListaDes"));
    ListaDes->setMaximumWidth(180);
    auto* frame2 = new QGroupBox(otros);
    frame2->setObjectName(QStringLiteral("Frame2"));
    cmbMunicipio = combo_trab(frame2, "cmbMunicipio");
    cmdMun = crear_boton(frame2, "cmdMun", QStringLiteral("..."));
    cmbParroquia = combo_trab(frame2, "cmbParroquia");
    cmdPar = crear_boton(frame2, "cmdPar", QStringLiteral("..."));
    txtPendiente = caja_trab(frame2, "txtPendiente");
    {
        auto* f = new QFormLayout(frame2);
        f->addRow(QStringLiteral("Municipio:"), con_boton(cmbMunicipio, cmdMun));
        f->addRow(QStringLiteral("Parroquia:"), con_boton(cmbParroquia, cmdPar));
        f->addRow(QStringLiteral("Días Pendientes:"), txtPendiente);
        auto* descanso = new QVBoxLayout;
        descanso->addWidget(new QLabel(QStringLiteral("Descanso"), otros));
        descanso->addWidget(ListaDes);
        auto* o = new QHBoxLayout(otros);
        o->addLayout(descanso);
        o->addWidget(frame2, 1, Qt::AlignTop);
    }
    SSTab1->addTab(otros, QStringLiteral("Otros Datos"));

    // Administrativo.
    auto* admin = new QWidget(SSTab1);
    cmbBanco = combo_trab(admin, "cmbBanco");
    cmdBancos = crear_boton(admin, "cmdBancos", QStringLiteral("..."));
    cmbCBT = combo_trab(admin, "cmbCBT",
                        {QStringLiteral("CC"), QStringLiteral("CA"), QStringLiteral("DP"), QStringLiteral("EF"),
                         QStringLiteral("OT"), QStringLiteral("CH")});
    // The digits alone, however typed; none is cut.
    txtCBT = crear_caja_cuenta(admin, "txtCBT");
    cmbFid = combo_trab(
        admin, "cmbFid",
        {QStringLiteral("CC"), QStringLiteral("CA"), QStringLiteral("DP"), QStringLiteral("EF"), QStringLiteral("OT")});
    txtCtaFid = crear_caja_cuenta(admin, "txtCtaFid");
    chkConvenio = casilla_trab(admin, "chkConvenio", QStringLiteral("Fideicomiso Bancos..............."));
    txtPrestamo = caja_trab(admin, "txtPrestamo", 50);
    txtAnticipo = caja_trab(admin, "txtAnticipo", 50);
    txtPrestaciones = caja_trab(admin, "txtPrestaciones", 50);
    txtCxP = caja_trab(admin, "txtCxP", 50);
    // lblC1[i] shows the description of account box i, in the order txtPrestamo, txtAnticipo,
    // txtPrestaciones, txtCxP. The array cuentas below, eventFilter and mostrar_cuenta list the
    // boxes in that same order; changing one of them alone would put descriptions beside the wrong
    // account.
    for (int i = 0; i < 4; ++i) {
        lblC1[i] = new QLabel(admin);
        lblC1[i]->setObjectName(QStringLiteral("lblC1_%1").arg(i));
    }
    txtComision = crear_caja_numero(admin, "txtComision", QString());
    txtIvss = caja_trab(admin, "txtIvss", 20);
    chkFaov = casilla_trab(admin, "chkFaov", QStringLiteral("Excluir FAOV........................."));
    auto* frame5 = new QGroupBox(QStringLiteral("Tallas y Medidas"), admin);
    frame5->setObjectName(QStringLiteral("Frame5"));
    const QStringList tallas = {QString(),           QStringLiteral("S"),  QStringLiteral("M"),
                                QStringLiteral("L"), QStringLiteral("XL"), QStringLiteral("XXL")};
    // The size boxes are editable, so a size that is not among the entries can still be typed, or
    // shown by mostrar. cmbEst, cmbPes, cmbPan and cmbBot start without entries and get them from
    // inicializar_medidas.
    cmbEst = combo_trab(frame5, "cmbEst", {}, true);
    cmbPes = combo_trab(frame5, "cmbPes", {}, true);
    cmbCam = combo_trab(frame5, "cmbCam", tallas, true);
    cmbChe = combo_trab(frame5, "cmbChe", tallas, true);
    cmbFra = combo_trab(frame5, "cmbFra", tallas, true);
    cmbPan = combo_trab(frame5, "cmbPan", {}, true);
    cmbBot = combo_trab(frame5, "cmbBot", {}, true);
    // lineEdit() exists because these combos are editable. A combo built with the default, not
    // editable, returns null there and must not join this loop.
    for (QComboBox* c : {cmbCam, cmbChe, cmbFra, cmbPan, cmbBot})
        c->lineEdit()->setMaxLength(5);
    {
        auto* cuenta = new QHBoxLayout;
        cuenta->addWidget(cmbCBT);
        cuenta->addWidget(txtCBT, 1);
        auto* fid = new QHBoxLayout;
        fid->addWidget(cmbFid);
        fid->addWidget(txtCtaFid, 1);
        auto* f = new QFormLayout;
        f->addRow(QStringLiteral("Entidad Bancaria:"), con_boton(cmbBanco, cmdBancos));
        f->addRow(QStringLiteral("Cta. Bancaria Nómina:"), cuenta);
        f->addRow(QStringLiteral("Cta. Bancaria Fideicomiso:"), fid);
        f->addRow(QString(), chkConvenio);
        const std::pair<const char*, QLineEdit*> cuentas[] = {{"Cta Cble Préstamo:", txtPrestamo},
                                                              {"Cta. Contable Anticipo:", txtAnticipo},
                                                              {"Cta. Contable Prestaciones:", txtPrestaciones},
                                                              {"Cuentas por Pagar:", txtCxP}};
        for (int i = 0; i < 4; ++i) {
            auto* h = new QHBoxLayout;
            h->addWidget(cuentas[i].second);
            h->addWidget(lblC1[i], 1);
            f->addRow(QString::fromUtf8(cuentas[i].first), h);
        }
        f->addRow(QStringLiteral("% Comisión:"), txtComision);
        f->addRow(QStringLiteral("Número de Registo I.V.S.S:"), txtIvss);
        f->addRow(QString(), chkFaov);
        auto* t = new QFormLayout(frame5);
        t->addRow(QStringLiteral("Estatura:"), cmbEst);
        t->addRow(QStringLiteral("Peso:"), cmbPes);
        t->addRow(QStringLiteral("Camisas:"), cmbCam);
        t->addRow(QStringLiteral("Chemises:"), cmbChe);
        t->addRow(QStringLiteral("Franelas:"), cmbFra);
        t->addRow(QStringLiteral("Pantalones:"), cmbPan);
        t->addRow(QStringLiteral("Botas:"), cmbBot);
        auto* a = new QHBoxLayout(admin);
        a->addLayout(f, 2);
        a->addWidget(frame5, 1, Qt::AlignTop);
    }
    SSTab1->addTab(admin, QStringLiteral("Administrativo"));
    // Both pages must exist before the loading at the end of the constructor, which calls them
    // through cargar_trabajador and mostrar_listas. huella leaves their controls out, so typing in
    // them does not count as an unsaved change of the record.
    notas = new PaginaNotas(SSTab1);
    SSTab1->addTab(notas, QStringLiteral("Notas"));
    pagos = new PaginaPagos(SSTab1);
    SSTab1->addTab(pagos, QStringLiteral("Pagos"));
    // The sheet is laid out once here. imprimir_ficha_trabajador fills it when a worker is loaded,
    // and the "Imprimir" button shows it in the preview.
    fpReporte = new Hoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    preparar_ficha_trabajador(*fpReporte);

    {
        auto* identidad = new QGridLayout;
        identidad->addWidget(new QLabel(QStringLiteral("Código"), Frame1), 0, 0);
        identidad->addWidget(txtCodigo, 0, 1);
        identidad->addWidget(new QLabel(QStringLiteral("Cédula:"), Frame1), 0, 2);
        identidad->addWidget(txtCedula, 0, 3);
        identidad->addWidget(cmdAri, 0, 4);
        identidad->addWidget(cmdConsultar, 0, 5);
        identidad->addWidget(new QLabel(QStringLiteral("Nombre:"), Frame1), 1, 0);
        identidad->addWidget(txtNombre, 1, 1);
        identidad->addWidget(new QLabel(QStringLiteral("Apellido:"), Frame1), 1, 2);
        identidad->addWidget(txtApellido, 1, 3);
        identidad->addWidget(lblFechaTrab, 1, 4, 1, 2);
        auto* f1 = new QVBoxLayout(Frame1);
        f1->addLayout(identidad);
        f1->addWidget(SSTab1, 1);
    }
    cmdITrab = crear_boton(this, "cmdITrab", QStringLiteral("Importar"));
    CmdDoc = crear_boton(this, "CmdDoc", QStringLiteral("Documentos"));
    CmdVac = crear_boton(this, "CmdVac", QStringLiteral("Vacaciones"));
    cmdPrestamos = crear_boton(this, "cmdPrestamos", QStringLiteral("Préstamos"));
    cmdHist = crear_boton(this, "cmdHist", QStringLiteral("Historial"));
    auto* abajo = new QHBoxLayout;
    for (QPushButton* b : {cmdITrab, CmdDoc, CmdVac, cmdPrestamos, cmdHist})
        abajo->addWidget(b);
    abajo->addStretch();
    auto* todo = new QVBoxLayout(this);
    // setMenuBar puts the toolbar across the top edge, outside the margins the layout keeps around
    // the rest.
    todo->setMenuBar(Barra);
    todo->addWidget(Frame1, 1);
    todo->addLayout(abajo);

    // The element type is spelled out because the list mixes line edits, combos and a date edit,
    // from which the compiler could not deduce one pointer type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtCedula, txtNombre, txtApellido, txtSueldo, txtDiario, cmbTipot, cmbCargo,
                                         cmbTurno, cmbDpto, cmbCondicion, cmbSucursal, cmbObra, DTPingreso})
        marcar_obligatorio(w);

    // The toolbar by index.
    connect(boton_barra(1), &QAction::triggered, this, &FrmTrab::incluir);
    connect(boton_barra(2), &QAction::triggered, this, &FrmTrab::guardar);
    connect(boton_barra(3), &QAction::triggered, this, &FrmTrab::buscar);
    connect(boton_barra(4), &QAction::triggered, this, &FrmTrab::eliminar);
    connect(boton_barra(6), &QAction::triggered, this, &FrmTrab::cancelar);
    // close() sends a close event, and QDialog answers one on a visible dialog by calling
    // reject(). That is how this button reaches the question about unsaved changes without code of
    // its own.
    connect(boton_barra(7), &QAction::triggered, this, &QDialog::close);
    // The preview takes the sheet as mostrar_listas last filled it, so what has been typed in the
    // form since then is not in it.
    connect(boton_barra(5), &QAction::triggered, this, [this] { mostrar_vista_previa(*fpReporte, this); });
    connect(cmdITrab, &QPushButton::clicked, this, &FrmTrab::importar_trabajadores);
    connect(cmdConsultar, &QPushButton::clicked, this, &FrmTrab::consultar_rif);
    connect(txtCedula, &QLineEdit::editingFinished, this, &FrmTrab::separar_nacionalidad);

    connect(cmdFoto, &QPushButton::clicked, this, &FrmTrab::elegir_foto);
    connect(cmdBorrar, &QPushButton::clicked, this, &FrmTrab::borrar_foto);
    connect(cmdAmpliar, &QPushButton::clicked, this, &FrmTrab::ampliar_foto);
    connect(cmdDiario, &QPushButton::clicked, this, &FrmTrab::pedir_diario);
    connect(cmbIr, &QPushButton::clicked, this, [this] { editar_catalogo_id(cmbCargo, ventana_cargos); });
    connect(cmbirt, &QPushButton::clicked, this, [this] { editar_catalogo_id(cmbTipot, ventana_tipos); });
    connect(cmdirtu, &QPushButton::clicked, this, [this] { editar_catalogo_id(cmbTurno, ventana_turnos); });
    connect(cmdDtpo, &QPushButton::clicked, this,
            [this] { editar_catalogo_texto(cmbDpto, ventana_tabla, QStringLiteral("dpto"), 0); });
    // The number picks the classification the editor works on: 6 for municipalities, 7 for
    // parishes, 4 for branches. It has to agree with the cargar_clasificacion_ function that
    // rellenar uses for the same combo, or the clerk would edit one list and see another reloaded.
    connect(cmdMun, &QPushButton::clicked, this,
            [this] { editar_catalogo_texto(cmbMunicipio, ventana_clasificacion, QStringLiteral("Clasificacion"), 6); });
    connect(cmdPar, &QPushButton::clicked, this,
            [this] { editar_catalogo_texto(cmbParroquia, ventana_clasificacion, QStringLiteral("Clasificacion"), 7); });
    connect(cmdSucursal, &QPushButton::clicked, this,
            [this] { editar_catalogo_texto(cmbSucursal, ventana_clasificacion, QStringLiteral("Clasificacion"), 4); });
    connect(cmdBancos, &QPushButton::clicked, this,
            [this] { editar_catalogo_texto(cmbBanco, ventana_bancos, QString(), 0); });
    connect(cmdAri, &QPushButton::clicked, this, [this] {
        // This button goes by the session's worker and not by the code box. incluir sets the
        // session to 0, so a new record is refused here.
        if (sesion().id_trabajador_actual == 0) {
            mostrar_error(QStringLiteral("No hay información que visualizar"));
            return;
        }
        abrir_ventana(ventana_ari, Apertura::Modal, QString(), EntregaTrabajador{sesion().id_trabajador_actual});
    });
    connect(CmdDoc, &QPushButton::clicked, this, [this] { abrir_para_trabajador(ventana_documentos); });
    connect(CmdVac, &QPushButton::clicked, this, [this] { abrir_para_trabajador(ventana_vacaciones); });
    connect(cmdHist, &QPushButton::clicked, this, [this] { abrir_para_trabajador(ventana_historial); });
    connect(cmdPrestamos, &QPushButton::clicked, this, &FrmTrab::abrir_prestamos);
    connect(Label11, &QLabel::linkActivated, this, [] {
        // Label11 is not among the controls switched off below, so its link stays clickable and
        // the handler itself has to do nothing when the window is not registered.
        if (ventana_registrada(ventana_historial_sueldo).isEmpty())
            return;
        abrir_ventana(ventana_historial_sueldo, Apertura::Modal, QString(),
                      PedidoHistorialSueldo{sesion().id_trabajador_actual, QString(), QString()});
    });
    // Filters see the events of the objects they are installed on and no others, so a box that
    // gets a branch in eventFilter needs to be in this list as well.
    for (QLineEdit* e : {txtSup, txtSueldo, txtPrestamo, txtAnticipo, txtPrestaciones, txtCxP})
        e->installEventFilter(this);

    apagar_sin_ventana(cmbIr, ventana_cargos);
    apagar_sin_ventana(cmbirt, ventana_tipos);
    apagar_sin_ventana(cmdirtu, ventana_turnos);
    apagar_sin_ventana(cmdDtpo, ventana_tabla);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdMun, cmdPar, cmdSucursal})
        apagar_sin_ventana(w, ventana_clasificacion);
    apagar_sin_ventana(cmdBancos, ventana_bancos);
    apagar_sin_ventana(cmdAri, ventana_ari);
    apagar_sin_ventana(CmdDoc, ventana_documentos);
    apagar_sin_ventana(CmdVac, ventana_vacaciones);
    apagar_sin_ventana(cmdHist, ventana_historial);
    apagar_sin_ventana(cmdPrestamos, ventana_prestamos);

    // Opening.
    configurar_barra(this);
    limpiar();
    asignar_imagenes(ListaDes);
    llenar_dias();
    aplicar_estilo(this);
    SSTab1->setCurrentIndex(0);
    // The lists have to be full before cargar_trabajador runs below: mostrar selects entries by id
    // or by text and silently passes over one that is not there yet.
    llenar_listas();
    // Runs before the worker is read, so that whatever it changes on file is already in the record
    // shown. A failure is reported and the form opens all the same.
    if (const auto regreso = actualizar_regreso_vacaciones(conexion(), QDate::currentDate(), 0); !regreso)
        mostrar_error(regreso.error());
    // The form opens locked, with the toolbar in its idle state. cargar_trabajador unlocks it when
    // it finds the session's worker; with 0 in the session it stays blank and locked until the
    // clerk uses the toolbar.
    Frame1->setEnabled(false);
    habilitar_botones(Barra, true);
    if (sesion().id_trabajador_actual > 0) {
        txtCodigo->setText(QString::number(sesion().id_trabajador_actual));
        cargar_trabajador();
        for (const Parte& p : partes_)
            p.parte->cargar_parte(sesion().id_trabajador_actual);
        notas->fechas_de_notas();
        mostrar_listas();
    }
    registrar_auditoria(QStringLiteral("Entró al formulario de Trabajadores "), QString());
    resize(900, 560);
}

QAction* FrmTrab::boton_barra(int indice) const
{
    const QList<QAction*> a = Barra->actions();
    // Counts from 1, so with the seven buttons above 7 is the last action, and 0 or 8 gives null
    // instead of reading outside the list.
    return indice >= 1 && indice <= a.size() ? a.at(indice - 1) : nullptr;
}

// The constructor has already loaded its worker when a part is added, so the part is loaded here
// for the code shown; an empty code reads as 0. The form keeps the pointer without deleting it, so
// the part must live as long as the form uses it. A part may come without a page, in which case it
// adds no tab.
void FrmTrab::agregar_parte(ParteTrabajador* parte, QWidget* pagina, const QString& titulo)
{
    partes_.push_back({parte, pagina});
    if (pagina)
        SSTab1->addTab(pagina, titulo);
    parte->cargar_parte(txtCodigo->text().toInt());
}

void FrmTrab::llenar_listas()
{
    ListaCombo dpto(cmbDpto);
    cargar_departamentos(conexion(), dpto);
    ListaCombo cargos(cmbCargo);
    if (const auto r = cargar_cargos(conexion(), cargos); !r)
        mostrar_error(r.error());
    ListaCombo sucursales(cmbSucursal);
    cargar_clasificacion_4(conexion(), sucursales);
    ListaCombo municipios(cmbMunicipio);
    cargar_clasificacion_6(conexion(), municipios);
    ListaCombo parroquias(cmbParroquia);
    cargar_clasificacion_7(conexion(), parroquias);
    ListaCombo obras(cmbObra);
    cargar_obras(conexion(), obras);
    ListaCombo tipos(cmbTipot);
    llenar_combo_tipo_empleado(conexion(), tipos, false);
    ListaCombo turnos(cmbTurno);
    if (const auto r = cargar_turnos(conexion(), turnos); !r)
        mostrar_error(r.error());
    ListaCombo bancos(cmbBanco);
    cargar_bancos(conexion(), bancos);
    // These four lists are read with dato_elegido, where position 0 is a real choice. They go to
    // -1 so that a list nobody touched counts as missing instead of saving its first entry.
    for (QComboBox* c : {cmbDpto, cmbCargo, cmbTipot, cmbTurno})
        c->setCurrentIndex(-1);
}

void FrmTrab::llenar_dias()
{
    // Rebuilding the rows is what unticks them. Without clear() a second call would add seven more
    // rows, and trabajador() and mostrar would go on using the old first seven.
    ListaDes->clear();
    for (const QString& d : dias_semana) {
        auto* i = new QListWidgetItem(d, ListaDes);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
}

void FrmTrab::limpiar()
{
    // The general clearing comes first and the loop after it puts the optional lists back on their
    // first entry. A list with no entries yet gets -1 instead, which is the case when the
    // constructor calls this before llenar_listas.
    limpiar_controles(this);
    lblFechaTrab->clear();
    // The lists that begin with "(Seleccione)" show it.
    for (QComboBox* c : {cmbSucursal, cmbMunicipio, cmbParroquia, cmbObra, cmbBanco})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    ruta_foto_.clear();
    // -1 is no worker's code, so a picture chosen earlier cannot match in guardar, not even for a
    // new worker, whose code is 0.
    trabajador_de_foto_ = -1;
}

void FrmTrab::inicializar_medidas()
{
    // Nothing is emptied until the read has succeeded, so a failure leaves the four lists as they
    // were. On success clear() also wipes the text of an editable combo, so this belongs before a
    // record is shown, as incluir has it.
    const auto m = medidas_en_archivo(conexion());
    if (!m) {
        mostrar_error(m.error());
        return;
    }
    const std::pair<QComboBox*, const QStringList*> listas[] = {
        {cmbEst, &m->estatura}, {cmbPes, &m->peso}, {cmbBot, &m->bota}, {cmbPan, &m->pantalon}};
    for (const auto& [combo, valores] : listas) {
        combo->clear();
        combo->addItems(*valores);
        combo->setCurrentIndex(-1);
    }
}

QString FrmTrab::buscar_dpto(int dpto) const
{
    return valor_o_aviso(descripcion_dpto(conexion(), dpto));
}

bool FrmTrab::validar_campos() const
{
    // An empty code means that no record is open, and the save is refused even if the other fields
    // are filled. "0" passes, being the code of a new worker.
    return !txtCodigo->text().isEmpty() && campos_trabajador_completos(trabajador());
}

// Takes the texts as they stand, amounts included: nothing is converted or refused here, and that
// is left to the functions that receive the result. It is built anew from the controls on each
// call, so a copy kept by a caller does not follow later typing.
Trabajador FrmTrab::trabajador() const
{
    Trabajador t;
    t.id = txtCodigo->text().toInt();
    t.cedula = txtCedula->text();
    t.nombre = txtNombre->text();
    t.apellido = txtApellido->text();
    t.direccion = txtDireccion->text();
    t.fecha_nac = fecha_de(DTPNacimiento);
    t.telefono_1 = txttel1->text();
    t.telefono_2 = txttel2->text();
    t.edo_civil = cmbedocivil->currentText();
    t.sexo = cmbsexo->currentText();
    t.fecha_ing = fecha_de(DTPingreso);
    t.fecha_egr = fecha_de(DTPEgreso);
    t.cond_laboral = cmbCondicion->currentText();
    t.venezolano = chknac->isChecked();
    t.tipotrabajador = dato_elegido(cmbTipot);
    t.tipocargo = dato_elegido(cmbCargo);
    t.tipoturno = dato_elegido(cmbTurno);
    t.dpto = dato_elegido(cmbDpto);
    t.fecha_vcto = fecha_de(DTPVcto);
    t.vendedor = chkVendedor->isChecked();
    t.cobrador = chkCobrador->isChecked();
    t.instalador = chkInstalador->isChecked();
    t.empleado = chkemp->isChecked();
    t.zurdo = chkZurdo->isChecked();
    t.chofer = chkChofer->isChecked();
    t.lefp = ChkLefp->isChecked();
    t.directivo = ChkDir->isChecked();
    t.convenio = chkConvenio->isChecked();
    t.discapa = ChkDis->isChecked();
    t.nfaov = chkFaov->isChecked();
    t.tipo_cb = cmbCBT->currentText();
    t.nro_cb = txtCBT->text();
    t.tipo_cf = cmbFid->currentText();
    t.nro_cf = txtCtaFid->text();
    t.rif = txtRif->text();
    t.email = txtcorreo->text();
    t.nivss = txtIvss->text();
    t.cc_ant = txtAnticipo->text();
    t.cc_pre = txtPrestamo->text();
    t.cc_pso = txtPrestaciones->text();
    t.cc_cxp = txtCxP->text();
    // In these five lists position 0 is "(Seleccione)" and gives 0; position 3 gives the id stored
    // there. The type, position, shift and department lists above go through dato_elegido instead,
    // so there no choice is -1 and position 0 gives its own id.
    t.id_banco = dato_tras_primera(cmbBanco);
    t.cla_id = dato_tras_primera(cmbSucursal);
    t.id_mun = dato_tras_primera(cmbMunicipio);
    t.id_par = dato_tras_primera(cmbParroquia);
    t.id_obr = dato_tras_primera(cmbObra);
    t.id_sup = txtSup->text();
    // Two bounds, because the week has seven places but the list may hold fewer rows, as it does
    // until llenar_dias has run.
    for (int i = 0; i < 7 && i < ListaDes->count(); ++i)
        t.descanso[static_cast<size_t>(i)] = ListaDes->item(i)->checkState() == Qt::Checked;
    t.sueldo = txtSueldo->text();
    t.islr = txtISLR->text();
    t.diario = txtDiario->text();
    t.porc_con = txtComision->text();
    t.dias_pendientes = txtPendiente->text();
    t.estatura = cmbEst->currentText();
    t.peso = cmbPes->currentText();
    t.franela = cmbFra->currentText();
    t.chemise = cmbChe->currentText();
    t.camisa = cmbCam->currentText();
    t.pantalon = cmbPan->currentText();
    t.bota = cmbBot->currentText();
    return t;
}

void FrmTrab::mostrar(const Trabajador& t)
{
    // A NULL or empty value leaves the control as it was.
    const auto si_hay = [](QLineEdit* e, const QString& v) {
        if (!v.isEmpty())
            e->setText(v);
    };
    // On an editable combo setCurrentText writes the text whether or not it is an entry, so a size
    // on file is shown even when the list does not offer it.
    const auto talla = [](QComboBox* c, const QString& v) {
        if (!v.isEmpty())
            c->setCurrentText(v);
    };
    // Fields set directly, as this one is, take an empty value too and lose what they showed;
    // those that go through si_hay or talla do not.
    txtRif->setText(t.rif);
    txtCodigo->setText(QString::number(t.id));
    si_hay(txtCedula, t.cedula);
    si_hay(txtNombre, t.nombre);
    si_hay(txtApellido, t.apellido);
    si_hay(txtDireccion, t.direccion);
    chkVendedor->setChecked(t.vendedor);
    chkCobrador->setChecked(t.cobrador);
    ChkDis->setChecked(t.discapa);
    chkInstalador->setChecked(t.instalador);
    chkemp->setChecked(t.empleado);
    chkZurdo->setChecked(t.zurdo);
    chkChofer->setChecked(t.chofer);
    chkConvenio->setChecked(t.convenio);
    chkFaov->setChecked(t.nfaov);
    ChkLefp->setChecked(t.lefp);
    ChkDir->setChecked(t.directivo);
    if (!t.tipo_cb.isEmpty())
        elegir_texto_trab(cmbCBT, t.tipo_cb);
    si_hay(txtCBT, t.nro_cb);
    si_hay(txtDiario, t.diario);
    poner_fecha(DTPNacimiento, t.fecha_nac);
    si_hay(txttel1, t.telefono_1);
    si_hay(txttel2, t.telefono_2);
    elegir_texto_trab(cmbedocivil, t.edo_civil);
    elegir_texto_trab(cmbsexo, t.sexo);
    chknac->setChecked(t.venezolano);
    poner_fecha(DTPingreso, t.fecha_ing);
    poner_fecha(DTPEgreso, t.fecha_egr);
    poner_fecha(DTPVcto, t.fecha_vcto);
    // 0 counts as a department's id, and likewise for the type and the position below. For branch,
    // shift, bank, municipality, parish and work 0 means none, so those are tested with > 0.
    if (t.dpto >= 0)
        elegir_dato(cmbDpto, t.dpto);
    if (t.cla_id > 0)
        elegir_dato(cmbSucursal, t.cla_id);
    if (!t.id_sup.isEmpty()) {
        // The record carries the supervisor's id alone, so the name is looked up here. A failed
        // look-up does not stop the rest of the record from being shown.
        txtNomSup->setText(valor_o_aviso(nombre_completo_trabajador(conexion(), t.id_sup.toInt())).nombre);
        txtSup->setText(t.id_sup);
    }
    elegir_texto_trab(cmbCondicion, t.cond_laboral);
    si_hay(txtSueldo, t.sueldo);
    si_hay(txtISLR, t.islr);
    if (t.tipotrabajador >= 0)
        elegir_dato(cmbTipot, t.tipotrabajador);
    if (t.tipocargo >= 0)
        elegir_dato(cmbCargo, t.tipocargo);
    if (t.tipoturno > 0)
        elegir_dato(cmbTurno, t.tipoturno);
    if (t.id_banco > 0)
        elegir_dato(cmbBanco, t.id_banco);
    txtAnticipo->setText(t.cc_ant);
    txtPrestamo->setText(t.cc_pre);
    txtPrestaciones->setText(t.cc_pso);
    txtCxP->setText(t.cc_cxp);
    // Has to follow the four setText calls above, because mostrar_cuenta reads the account from
    // the box it is given.
    for (QLineEdit* e : {txtPrestamo, txtAnticipo, txtPrestaciones, txtCxP})
        mostrar_cuenta(e);
    if (!t.foto.isEmpty())
        mostrar_foto(t.foto);
    // Tests isNull and not isEmpty: a value that is stored but empty clears the box, and a NULL
    // leaves it alone. dias_pendientes below is treated the same way.
    if (!t.porc_con.isNull())
        txtComision->setText(t.porc_con);
    for (int i = 0; i < 7 && i < ListaDes->count(); ++i)
        ListaDes->item(i)->setCheckState(t.descanso[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    if (!t.tipo_cf.isEmpty())
        elegir_texto_trab(cmbFid, t.tipo_cf);
    txtCtaFid->setText(t.nro_cf);
    if (!t.dias_pendientes.isNull())
        txtPendiente->setText(t.dias_pendientes);
    txtIvss->setText(t.nivss);
    talla(cmbEst, t.estatura);
    talla(cmbPes, t.peso);
    talla(cmbFra, t.franela);
    talla(cmbChe, t.chemise);
    talla(cmbCam, t.camisa);
    talla(cmbPan, t.pantalon);
    talla(cmbBot, t.bota);
    txtcorreo->setText(t.email);
    if (t.id_mun > 0)
        elegir_dato(cmbMunicipio, t.id_mun);
    if (t.id_par > 0)
        elegir_dato(cmbParroquia, t.id_par);
    if (t.id_obr > 0)
        elegir_dato(cmbObra, t.id_obr);
}

// Takes the worker's id from txtCodigo, so callers write the code there first. A failed read is
// reported and returns with the form as it was. When no such worker exists the frame is not
// unlocked and no field is filled. When he is found, the toolbar and the frame switch to editing
// and his record and notes are shown.
void FrmTrab::cargar_trabajador()
{
    const auto leido = leer_trabajador(conexion(), txtCodigo->text().toInt());
    if (!leido) {
        mostrar_error(fallo_sql(leido.error()));
        return;
    }
    if (const std::optional<Trabajador>& t = *leido) {
        habilitar_botones(Barra, false);
        Frame1->setEnabled(true);
        // A photo chosen for another worker stays out of this one.
        ruta_foto_.clear();
        trabajador_de_foto_ = -1;
        mostrar(*t);
        notas->cargar_notas(t->id);
    }
    mostrar_antiguedad();
    // Taken last, when mostrar has finished, so that the loaded values count as the unchanged
    // state. Taken earlier, closing would ask about changes nobody made.
    huella_ = huella();
}

void FrmTrab::mostrar_antiguedad()
{
    const QDate hoy = QDate::currentDate();
    const QDate ingreso = fecha_de(DTPingreso);
    // Without a valid hire date the span runs from today to today, so the label shows the text for
    // no service at all.
    lblFechaTrab->setText(texto_antiguedad(ingreso.isValid() ? ingreso : hoy, hoy));
}

void FrmTrab::incluir()
{
    // No worker is left in the session, so a button that goes by it, such as AR-I, does not act on
    // the one shown before.
    sesion().id_trabajador_actual = 0;
    limpiar();
    inicializar_medidas();
    for (const Parte& p : partes_)
        p.parte->cargar_parte(0);
    llenar_dias();
    txtDiario->setText(QStringLiteral("0,00"));
    habilitar_botones(Barra, false);
    Frame1->setEnabled(true);
    txtCodigo->setText(QStringLiteral("0"));
    // The hire date opens empty: a clerk who does not look must not save
    // today as the hire; the save asks for it.
    // Venezuelan unless the cédula says "E".
    chknac->setChecked(true);
    txtCedula->setFocus();
    // Taken after the defaults are in place, among them the "0,00", the code 0 and the tick for
    // Venezuelan, so a new form that nobody touched closes without a question.
    huella_ = huella();
}

// Goes from the simple refusals to the questions and then to the one write. A return before
// guardar_trabajador leaves the form as typed, so the clerk can correct it and save again.
void FrmTrab::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!validar_campos()) {
        mostrar_error(aviso_obligatorios(QStringLiteral("Los Campos Azules son obligatorios"),
                                         campos_trabajador_faltantes(trabajador())));
        return;
    }
    // fecha_de gives an invalid date while the tick box is off, so a day that merely shows in the
    // greyed picker does not pass as the hire date.
    if (!fecha_de(DTPingreso).isValid()) {
        mostrar_error(QStringLiteral("Debe especificar la fecha de ingreso"));
        return;
    }
    // A worker without a cédula the files carry (none, «0»), with one
    // longer than some files' field, or with one another worker holds (a
    // worker rehired may rightly have a second record), is asked about once
    // no value the save refuses is left.
    const Trabajador tecleado = trabajador();
    const bool sin_cedula = trabajador_sin_cedula(tecleado);
    // Without a cédula there is no length and no other holder to ask about: both get empty results
    // and the database is not queried. The empty list is wrapped in a Resultado so that both arms
    // of the second choice have one type and the error test below works for either.
    const QString larga = sin_cedula ? QString() : pregunta_cedula_larga(tecleado);
    const auto titulares = sin_cedula ? Resultado<QStringList>(QStringList())
                                      : titulares_cedula(conexion(), txtCedula->text(), txtCodigo->text().toInt());
    if (!titulares) {
        mostrar_error(titulares.error());
        return;
    }
    // When there is nothing to ask, this check is skipped and a refused value comes back from
    // guardar_trabajador. When there is, the check comes first, so the clerk does not answer the
    // questions just to see the save refused for some other field.
    if (sin_cedula || !larga.isEmpty() || !titulares->isEmpty()) {
        if (const auto valores = verificar_trabajador(conexion(), tecleado); !valores) {
            mostrar_error(fallo_sql(valores.error()));
            return;
        }
        // A worker without a cédula meets this question alone, because larga and titulares are
        // empty for him; another worker may meet both of the following ones. Any refusal ends the
        // save with the form still filled.
        if (sin_cedula && !preguntar_no(pregunta_sin_cedula(tecleado)))
            return;
        if (!larga.isEmpty() && !preguntar_no(larga))
            return;
        if (!titulares->isEmpty() && !preguntar_no(pregunta_cedula_repetida(txtCedula->text(), *titulares)))
            return;
    }
    // Left unset, it tells guardar_trabajador that no new picture was chosen, which is not the
    // same as handing it empty bytes.
    std::optional<QByteArray> foto;
    // The picture goes along when it was chosen under the code now in the box. Chosen under 12 and
    // saved under 15 it is left out; chosen for a new worker, 0 matches 0.
    if (!ruta_foto_.isEmpty() && trabajador_de_foto_ == txtCodigo->text().toInt()) {
        QFile archivo(ruta_foto_);
        // The file is read now and not when it was chosen, so one moved or deleted in between
        // stops the save before anything is written.
        if (!archivo.open(QIODevice::ReadOnly)) {
            mostrar_error(texto_error_sql(archivo.errorString()));
            return;
        }
        foto = archivo.readAll();
    }
    std::vector<SateliteTrabajador*> satelites;
    for (const Parte& p : partes_)
        satelites.push_back(p.parte);
    // The parts travel in the same call as the record, in the order they were added. A new
    // worker's id is not known to the form until this returns, so the parts could not be saved on
    // their own beforehand.
    const auto r = guardar_trabajador(conexion(), contexto_sesion(), trabajador(), foto, satelites);
    if (!r) {
        mostrar_error(fallo_sql(r.error()));
        return;
    }
    // The new id reaches the session before the signal goes out, so whoever answers the signal
    // finds the saved worker there. For an existing worker the session is left alone.
    if (r->nuevo)
        sesion().id_trabajador_actual = r->id;
    // Passing the present state keeps the frame enabled after a save, whereas cancelar locks it.
    terminar_edicion(Frame1->isEnabled());
    emit trabajadores_cambiados();
}

void FrmTrab::terminar_edicion(bool frame_activo)
{
    limpiar();
    llenar_dias();
    // Code 0 tells the parts that no saved worker is shown, as incluir does for a new one.
    for (const Parte& p : partes_)
        p.parte->cargar_parte(0);
    Frame1->setEnabled(frame_activo);
    habilitar_botones(Barra, true);
    // The cleared form becomes the state to compare with. Keeping the former fingerprint would
    // make reject ask about changes that were just saved or given up.
    huella_ = huella();
}

QString FrmTrab::huella() const
{
    // What every control of the record holds, in order; the parts' tabs
    // (family, accounts, the pre-payroll page, ...) keep their own.
    QStringList valores;
    // The search goes down through the nested widgets, so the tick boxes beside the dates are
    // found too, and ticking one counts as a change. The texts are compared by place, so two calls
    // agree only if the controls come in the same order; widgets must not be added or moved within
    // the frame during an edit, except on the pages left out below.
    const auto controles = Frame1->findChildren<QWidget*>();
    for (const QWidget* w : controles) {
        const bool de_parte = std::any_of(partes_.begin(), partes_.end(),
                                          [w](const Parte& p) { return p.pagina && p.pagina->isAncestorOf(w); });
        if (de_parte || notas->isAncestorOf(w) || pagos->isAncestorOf(w))
            continue;
        // An amount by its number: leaving the box rewrites its text alone.
        if (const auto* m = qobject_cast<const CajaMonto*>(w)) {
            // This case stands before the one for line edits so that the number counts and not its
            // spelling: "130000" and "130.000" are the same amount and leave the same text here. A
            // text that is no number goes in as typed, so it still shows as a change.
            const std::optional<Decimal> n = m->monto();
            valores << (n ? n->texto_sql() : m->text());
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w))
            valores << e->text();
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            valores << c->currentText();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
            valores << (b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        else if (const auto* f = qobject_cast<const QDateEdit*>(w))
            valores << f->text();
        else if (const auto* l = qobject_cast<const QListWidget*>(w)) {
            for (int i = 0; i < l->count(); ++i)
                valores << QString::number(static_cast<int>(l->item(i)->checkState()));
        }
    }
    // The separator is a control character that does not turn up in normal typing. Joined without
    // one, "ab" followed by "c" would equal "a" followed by "bc", and a change that moves text
    // between two boxes would go unnoticed.
    return valores.join(QChar(0x1f));
}

bool FrmTrab::con_cambios_sin_guardar() const
{
    // A disabled frame takes no typing, so a locked form closes without a question and without
    // working out the fingerprint.
    return Frame1->isEnabled() && huella() != huella_;
}

void FrmTrab::reject()
{
    // Esc, "Salir" and the window's close: what was typed and not saved is
    // asked about first, No keeping the form open.
    if (con_cambios_sin_guardar() &&
        !preguntar_no(QStringLiteral("Hay cambios sin guardar en la ficha del trabajador. ¿Desea salir sin "
                                     "guardarlos?")))
        return;
    QDialog::reject();
}

void FrmTrab::buscar()
{
    // The worker record keeps every worker: a liquidated one is found here
    // too (his payments tab is where his movements are annulled), whatever
    // the other windows' searches list.
    OpcionesBusqueda todos;
    todos.todos_trabajadores = true;
    const auto eleccion = elegir_busqueda(10, QString(), this, todos);
    // A cancelled search and an empty code are treated alike: the form, the session and the lists
    // stay as they were.
    const QString codigo = eleccion ? eleccion->codigo : QString();
    if (codigo.isEmpty())
        return;
    sesion().id_trabajador_actual = codigo.toInt();
    // The code must be in the box before cargar_trabajador, which reads its id from there, while
    // the parts and mostrar_listas below go by the session. Both are set first so that they speak
    // of the same worker.
    txtCodigo->setText(codigo);
    cargar_trabajador();
    for (const Parte& p : partes_)
        p.parte->cargar_parte(sesion().id_trabajador_actual);
    mostrar_listas();
    txtCedula->setFocus();
}

void FrmTrab::mostrar_listas()
{
    // The sheet and the payments page take the worker from the session and not from the code box,
    // so the session must be set before this is called, as buscar does.
    imprimir_ficha_trabajador();
    pagos->cargar_movimientos_trabajador(sesion().id_trabajador_actual);
}

void FrmTrab::imprimir_ficha_trabajador()
{
    if (const auto r =
            llenar_ficha_trabajador(conexion(), contexto_sesion().empresa, *fpReporte, sesion().id_trabajador_actual);
        !r)
        mostrar_error(r.error());
}

// The tick box gives leer_cedula a letter to start from and the result sets it back: ticked, it
// passes "V", and a cédula read as "E" unticks it. The box then holds identidad->cedula, so
// afterwards the letter lives in the tick box alone, which is why consultar_rif has to put it
// back.
void FrmTrab::separar_nacionalidad()
{
    // A cédula that does not read stays as typed: the save names it.
    const auto identidad =
        leer_cedula(txtCedula->text(), chknac->isChecked() ? QStringLiteral("V") : QStringLiteral("E"));
    if (!identidad)
        return;
    txtCedula->setText(identidad->cedula);
    chknac->setChecked(identidad->nacionalidad == QLatin1String("V"));
}

void FrmTrab::consultar_rif()
{
    ClienteWebQt web;
    // The look-up takes the letter with the digits.
    const auto identidad =
        leer_cedula(txtCedula->text(), chknac->isChecked() ? QStringLiteral("V") : QStringLiteral("E"));
    const QString cedula = identidad ? cedula_con_letra(*identidad) : txtCedula->text();
    // The leading :: reaches the free function; without it the name would mean this method. The
    // lambda is called with the captcha's picture, shows it and waits in exec() until the clerk is
    // done, and the code typed goes back to the look-up.
    const RespuestaRif r = ::consultar_rif(cedula, direccion_consulta_rif(), web, [this](const QByteArray& imagen) {
        FrmCaptcha captcha(imagen, this);
        captcha.exec();
        return captcha.codigo();
    });
    if (r.estado != RespuestaRif::Estado::Encontrado) {
        mostrar_error(r.mensaje());
        return;
    }
    // The RIF becomes part of the record and is stored by the next guardar. The name goes into a
    // label that trabajador() does not read, so nombre and apellido stay as typed.
    txtRif->setText(r.rif);
    lblNombre->setText(r.nombre);
}

// The file chooser is passed as a function, so importar_archivo decides whether and when the clerk
// is asked for a file. The right to write is tested before that.
void FrmTrab::importar_trabajadores()
{
    if (!puede_escribir(this))
        return;
    (void)importar_archivo(importacion_trabajadores(), [this] { return elegir_archivo(QString(), this); });
}

void FrmTrab::eliminar()
{
    // The right and what refuses the delete first, then the question.
    const int id = txtCodigo->text().toInt();
    if (const auto v = verificar_eliminacion_trabajador(conexion(), contexto_sesion(), id); !v) {
        mostrar_error(v.error());
        return;
    }
    if (!avisos().pregunta_no(QStringLiteral("Decisión"), QStringLiteral("¿Desea Eliminar al Trabajador?")))
        return;
    // The result is tested even though the check above passed, because the files may have changed
    // while the question stood open.
    if (const auto r = eliminar_trabajador(conexion(), contexto_sesion(), id); !r) {
        mostrar_error(r.error());
        return;
    }
    // Clears and locks the form first, so the deleted worker is no longer open for saving when the
    // lists behind are told to read again.
    cancelar();
    emit trabajadores_cambiados();
}

void FrmTrab::cancelar()
{
    terminar_edicion(false);
}

bool FrmTrab::eventFilter(QObject* objeto, QEvent* evento)
{
    const bool tecla = evento->type() == QEvent::KeyPress;
    const auto* k = tecla ? static_cast<QKeyEvent*>(evento) : nullptr;
    const bool enter = k && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
    // Focus lost to another window, or to a popup such as the box's own context menu, does not
    // count as leaving the box. Otherwise switching windows in the middle of typing would run the
    // look-ups and perhaps raise an error box.
    const bool salida = evento->type() == QEvent::FocusOut &&
                        static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
                        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason;

    if (objeto == txtSup) {
        // Enter is used up here whether or not a supervisor is chosen. Passed on, it could reach
        // the dialog, where Enter may press a default button.
        if (enter) {
            const auto eleccion = elegir_busqueda(10, txtSup->text(), this);
            if (eleccion && !eleccion->codigo.isEmpty()) {
                txtSup->setText(eleccion->codigo);
                mostrar_supervisor();
            }
            return true;
        }
        if (salida)
            mostrar_supervisor();
    } else if (objeto == txtSueldo) {
        // What may be typed is the amount box's.
        if (salida)
            salir_de_sueldo();
    } else {
        for (int i = 0; i < 4; ++i) {
            QLineEdit* cajas[4] = {txtPrestamo, txtAnticipo, txtPrestaciones, txtCxP};
            if (objeto != cajas[i])
                continue;
            if (pide_busqueda(evento)) {
                buscar_cuenta_contable(cajas[i], this);
                // After a search the focus moves on by one box: from i = 0 to txtAnticipo, and
                // from i = 3, the last account, to cmbCBT. The cast gives both arms the common
                // type QWidget.
                QWidget* siguiente = i < 3 ? static_cast<QWidget*>(cajas[i + 1]) : static_cast<QWidget*>(cmbCBT);
                siguiente->setFocus();
                if (!cajas[i]->text().isEmpty())
                    mostrar_cuenta(cajas[i]);
                return true;
            }
            if (salida && !cajas[i]->text().isEmpty())
                mostrar_cuenta(cajas[i]);
        }
    }
    // What was not used up above goes on to the box itself, so it still handles its keys and its
    // loss of focus after the work done here.
    return QDialog::eventFilter(objeto, evento);
}

void FrmTrab::mostrar_supervisor()
{
    bool ok = false;
    // Spaces around the id are tolerated, so " 25 " looks up worker 25. A text that is not a whole
    // number starts no look-up.
    const int id = txtSup->text().trimmed().toInt(&ok);
    if (ok)
        txtNomSup->setText(valor_o_aviso(nombre_completo_trabajador(conexion(), id)).nombre);
}

void FrmTrab::mostrar_cuenta(QLineEdit* caja)
{
    const QLineEdit* cajas[4] = {txtPrestamo, txtAnticipo, txtPrestaciones, txtCxP};
    for (int i = 0; i < 4; ++i) {
        // The box's place in the array picks the label that gets the description. A box that is
        // not one of the four matches nothing, and the call has no effect.
        if (cajas[i] != caja)
            continue;
        const auto d = descripcion_cuenta(conexion(), caja->text());
        if (d)
            lblC1[i]->setText(*d);
        else
            mostrar_error(d.error());
    }
}

// Called when the salary box is left. An empty box becomes "0", and a text that reads as a number
// is written again in the form numero_en_caja gives it, so the clerk sees how it was understood
// before saving.
void FrmTrab::salir_de_sueldo()
{
    // Read by the one amount rule of the boxes ("130.000" is 130000); a
    // text that is no number stays for the save to refuse naming it.
    if (txtSueldo->text().trimmed().isEmpty())
        txtSueldo->setText(QStringLiteral("0"));
    else if (const std::optional<Decimal> d = numero_escrito(txtSueldo->text()))
        txtSueldo->setText(numero_en_caja(*d));
}

void FrmTrab::pedir_diario()
{
    const std::optional<QString> r =
        avisos().entrada(QStringLiteral("Sueldos"), QStringLiteral("Especifique el sueldo diario"), txtDiario->text());
    txtDiario->setText(r.value_or(QString()));
    if (const std::optional<Decimal> d = numero_escrito(txtDiario->text()))
        txtDiario->setText(formatear_monto(*d));
}

void FrmTrab::elegir_foto()
{
    ruta_foto_.clear();
    trabajador_de_foto_ = -1;
    const QString ruta = elegir_archivo(QStringLiteral("Imágenes (*.bmp;*.JPEG;*.JPG)|*.bmp;*.JPEG;*.JPG"), this);
    if (ruta.isEmpty())
        return;
    QPixmap imagen;
    // The file is tried as a picture before its path is kept, so guardar is not handed a file that
    // the form could not show.
    if (!imagen.load(ruta)) {
        mostrar_error(QStringLiteral("El archivo no es una imagen que se pueda mostrar"));
        return;
    }
    pFoto->setPixmap(imagen);
    ruta_foto_ = ruta;
    // The code of this moment is kept with the path, and guardar compares it with the code in the
    // box before sending the picture.
    trabajador_de_foto_ = txtCodigo->text().toInt();
}

void FrmTrab::borrar_foto()
{
    bool es_id = false;
    const int id = txtCodigo->text().toInt(&es_id);
    // A worker on file loses his photo at once.
    const bool guardado = es_id && id > 0;
    // For a new worker, code 0, nothing is written to the database, so the right to write is not
    // asked for and just the picture shown and the pending choice are dropped.
    if (guardado && !puede_escribir(this))
        return;
    pFoto->setPixmap(QPixmap());
    if (guardado) {
        if (const auto r = borrar_foto_trabajador(conexion(), id); !r) {
            mostrar_error(r.error());
            return;
        }
    }
    ruta_foto_.clear();
    trabajador_de_foto_ = -1;
}

void FrmTrab::ampliar_foto()
{
    // The viewer lives on the stack, which works because exec() does not return until it is
    // closed. It gets the picture now shown, whether that came from the database or was just
    // chosen and not saved yet.
    Frmimagen visor(pFoto->pixmap(), this);
    visor.exec();
}

void FrmTrab::mostrar_foto(const QByteArray& bytes)
{
    // The picture is known by its content, whatever the file it came from.
    QPixmap imagen;
    if (imagen.loadFromData(bytes))
        pFoto->setPixmap(imagen);
}

// Loads again the list of one combo that has an edit button. A combo without a branch here is left
// as it is and no notice appears, so a new edit button needs its own branch.
void FrmTrab::rellenar(QComboBox* combo)
{
    ListaCombo l(combo);
    // The loaders for positions and shifts return a result; the others leave r as it is built
    // here, which has to count as success for the test at the end.
    Resultado<void> r;
    if (combo == cmbCargo)
        r = cargar_cargos(conexion(), l);
    else if (combo == cmbTipot)
        llenar_combo_tipo_empleado(conexion(), l, false);
    else if (combo == cmbTurno)
        r = cargar_turnos(conexion(), l);
    else if (combo == cmbDpto)
        cargar_departamentos(conexion(), l);
    else if (combo == cmbMunicipio)
        cargar_clasificacion_6(conexion(), l);
    else if (combo == cmbParroquia)
        cargar_clasificacion_7(conexion(), l);
    else if (combo == cmbSucursal)
        cargar_clasificacion_4(conexion(), l);
    else if (combo == cmbBanco)
        cargar_bancos(conexion(), l);
    if (!r)
        mostrar_error(r.error());
}

void FrmTrab::editar_catalogo_id(QComboBox* combo, const QString& ventana)
{
    // The id is remembered and not the text, because the clerk may rename the entry in the window:
    // entry 7 is found again under its new name.
    const int recordado = dato_elegido(combo);
    abrir_ventana(ventana, Apertura::Modal);
    rellenar(combo);
    // An entry deleted in the window is not found, and findData gives -1, which leaves the list
    // without a choice. The same happens when nothing was chosen before, so the reload does not
    // select a first entry by itself.
    combo->setCurrentIndex(recordado >= 0 ? combo->findData(recordado) : -1);
}

void FrmTrab::editar_catalogo_texto(QComboBox* combo, const QString& ventana, const QString& tabla, int clase)
{
    // These lists are matched again by their text. An entry renamed in the window is therefore not
    // found, and the combo stays where rellenar left it.
    const QString recordado = combo->currentText();
    ArgumentoVentana argumento;
    // "dpto" with class 0 sends the table name and an empty class, "Clasificacion" with 6 sends
    // the class "6", and the bank window, which has no table name, gets the argument empty.
    if (!tabla.isEmpty())
        argumento = TablaNombrada{tabla, clase > 0 ? QString::number(clase) : QString(), false};
    abrir_ventana(ventana, Apertura::Modal, QString(), argumento);
    rellenar(combo);
    // The branch list starts again from "(Seleccione)".
    if (combo != cmbSucursal && !recordado.isEmpty()) {
        const int i = combo->findText(recordado);
        if (i >= 0)
            combo->setCurrentIndex(i);
    }
}

void FrmTrab::abrir_prestamos()
{
    // The worker (0 without a code) and his type, department and branch
    // (0 on the list's first entry), each followed by ";".
    EntregaPrestamosTrabajador e;
    e.id_trabajador = txtCodigo->text().trimmed().toInt();
    const auto campo = [](int id) {
        return id < 0 ? QString() : QString::number(id);
    };
    // With type 3, department 12 and the branch list on its first entry the text is "3;12;0;".
    // With no type chosen it is ";12;0;": the place stays, empty, so the later values keep their
    // positions.
    e.contexto_abono = campo(dato_elegido(cmbTipot)) + QLatin1Char(';') + campo(dato_elegido(cmbDpto)) +
                       QLatin1Char(';') + QString::number(dato_tras_primera(cmbSucursal)) + QLatin1Char(';');
    abrir_ventana(ventana_prestamos, Apertura::Modal, QString(), e);
}

void FrmTrab::abrir_para_trabajador(const QString& ventana)
{
    bool ok = false;
    const int id = txtCodigo->text().toInt(&ok);
    // An empty code and the 0 of a worker not saved yet are both refused, because the windows
    // opened from here need a worker on file.
    if (!ok || id <= 0) {
        mostrar_error(QStringLiteral("No hay información que visualizar"));
        return;
    }
    // The session follows the code box before the window opens, so a window that reads the session
    // and one that uses the id handed to it work on the same worker.
    sesion().id_trabajador_actual = id;
    // The window keeps its worker afterwards; the documents list takes him
    // with the period's end.
    ArgumentoVentana argumento = EntregaTrabajador{id};
    if (ventana == ventana_documentos)
        argumento = ListaDocumentos{id, sesion().fecha_hasta_actual, nullptr};
    abrir_ventana(ventana, Apertura::Modal, QString(), argumento);
}

Frmimagen::Frmimagen(const QPixmap& imagen, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Frmimagen"));
    setWindowTitle(QStringLiteral("Imagen"));
    pImagen = new QLabel(this);
    pImagen->setObjectName(QStringLiteral("pImagen"));
    // The label stretches the picture to fill the window's fixed 360 by 460, whatever its own
    // size, without keeping its proportions.
    pImagen->setScaledContents(true);
    pImagen->setPixmap(imagen);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pImagen);
    setFixedSize(360, 460);
    aplicar_estilo(this);
}
