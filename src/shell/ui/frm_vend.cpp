/*
 * Runs the user editor: finds a user, shows the record in five tabs, and saves, deletes or exports
 * it. The letter in cmbtipo and the code in txtcodigo form the key that the database calls
 * receive. Choosing a user in a list or leaving the code box ends in cargar_datos_usuario(), which
 * fills the fields and then the module, document and company lists. usuario() goes the other way
 * and gathers the fields into one record for checking, saving and exporting. Modules are assigned
 * and removed at once by their own buttons, apart from Guardar.
 */
#include "shell/ui/frm_vend.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "masters/almacenes.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/listas.h"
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
#include "shell/ui/frm_menu_tzm.h"

namespace {

// Shared by the button's availability check and by elegir_sucursal(), so both refer to the same
// window.
const QString ventana_sucursales = QStringLiteral("FrmCampus");

QComboBox* combo_entradas(QWidget* padre, const char* nombre, const QStringList& entradas = {})
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->addItems(entradas);
    return c;
}

// A list of entries with a tick box each; the entry's key in column 0's
// data. The column `ancha` (the description) takes the room, the other
// what it needs.
QTreeWidget* lista_marcable(QWidget* padre, const char* nombre, const QStringList& columnas, int ancha = 0)
{
    auto* l = new QTreeWidget(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setColumnCount(static_cast<int>(columnas.size()));
    l->setHeaderLabels(columnas);
    l->setRootIsDecorated(false);
    if (columnas.size() > 1) {
        l->header()->setStretchLastSection(false);
        // Works for two columns, with ancha as 0 or 1: 1 - ancha is then the other column. With
        // ancha = 1, column 0 fits its contents and column 1 stretches.
        l->header()->setSectionResizeMode(1 - ancha, QHeaderView::ResizeToContents);
        l->header()->setSectionResizeMode(ancha, QHeaderView::Stretch);
    }
    return l;
}

// The key is stored apart from the texts, so what is shown can differ from what is sent to the
// database. marcados() reads this key back, never the visible text.
void agregar_marcable(QTreeWidget* l, const QStringList& textos, const QString& clave, bool marcado = false)
{
    auto* i = new QTreeWidgetItem(l, textos);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
    i->setData(0, Qt::UserRole, clave);
}

// Returns the keys of the ticked entries from top to bottom, and an empty list when none is
// ticked.
QStringList marcados(const QTreeWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->checkState(0) == Qt::Checked)
            r << l->topLevelItem(i)->data(0, Qt::UserRole).toString();
    return r;
}

void marcar_todos(QTreeWidget* l, bool si)
{
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        l->topLevelItem(i)->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
}

// Entries start without a tick: in the two module lists a tick means "chosen for the next move",
// not "assigned". Being assigned shows in which of the lists the module stands.
void llenar_modulos(QTreeWidget* l, const std::vector<ModuloMenu>& modulos)
{
    l->clear();
    for (const ModuloMenu& m : modulos)
        agregar_marcable(l, {m.descripcion, m.codigo}, m.codigo);
}

// The id carried by the selected entry when it is not the first, else 0.
int id_elegido(const QComboBox* c)
{
    // Entry 0 is the "(Seleccione)" line in the lists filled with one, so index 0 and index -1
    // (nothing selected) both give 0, meaning no choice.
    return c->currentIndex() >= 1 ? c->currentData().toInt() : 0;
}

// The entry that carries the id; the first one when none does.
void elegir_id(QComboBox* c, int id)
{
    const int i = c->findData(id);
    c->setCurrentIndex(i >= 0 ? i : (c->count() > 0 ? 0 : -1));
}

void elegir_texto(QComboBox* c, const QString& texto)
{
    // An empty text and a text the list lacks both end at -1, with nothing selected. This differs
    // from elegir_letra(), which then keeps the current choice.
    c->setCurrentIndex(texto.isEmpty() ? -1 : c->findText(texto));
}

// The letter of a user's key; one the list lacks leaves the one shown.
void elegir_letra(QComboBox* c, const QString& letra)
{
    // Qt::MatchFixedString ignores case, and the letter is trimmed first, so a stored "v " selects
    // "V".
    const int i = c->findText(letra.trimmed(), Qt::MatchFixedString);
    if (i >= 0)
        c->setCurrentIndex(i);
}

}  // namespace

// Builds the widgets tab by tab, then connects them, and only then applies the style and fills the
// lists from the database. The branch, department and warehouse lists are read once here; the
// lists that depend on a user wait for cargar_datos_usuario().
FrmVend::FrmVend(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmVend"));
    setWindowTitle(QStringLiteral("Usuario"));
    setModal(true);

    Barra = new QToolBar(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    Barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const char* clave : {"Incluir", "Guardar", "Buscar", "Eliminar", "Cancelar", "Salir"}) {
        QAction* a = Barra->addAction(QLatin1String(clave));
        // The key serves as both caption and object name. accion() finds the button by that name,
        // so changing a key here means changing it in the connections below too.
        a->setObjectName(QLatin1String(clave));
    }
    txtDescrip = crear_caja(this, "txtDescrip", 150);
    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("+"));
    ListaC = new QTreeWidget(this);
    ListaC->setObjectName(QStringLiteral("ListaC"));
    ListaC->setColumnCount(3);
    ListaC->setHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Tipo"), QStringLiteral("Código")});
    ListaC->setRootIsDecorated(false);
    ListaC->setMinimumHeight(110);
    ListaC->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    // Básicos.
    auto* basicos = new QWidget(SSTab1);
    cmbtipo = combo_entradas(basicos, "cmbtipo", letras_usuario());
    txtcodigo = crear_caja(basicos, "txtcodigo", largo_codigo_usuario);
    txtNombre = crear_caja(basicos, "txtNombre", 150);
    cmbSexo = combo_entradas(basicos, "cmbSexo", sexos_usuario());
    cmbciv = combo_entradas(basicos, "cmbciv", estados_civiles());
    msktel1 = crear_caja(basicos, "msktel1", 12);
    txtDir = crear_caja(basicos, "txtDir", 250);
    txtLogin = crear_caja(basicos, "txtLogin", 50);
    txtPass = crear_caja(basicos, "txtPass", 50);
    txtClave = crear_caja(basicos, "txtClave", 50);
    // Secrets: masked, and never copied out of the box.
    for (QLineEdit* e : {txtPass, txtClave})
        e->setEchoMode(QLineEdit::Password);
    chkActivo = crear_casilla(basicos, "chkActivo", QStringLiteral("Activo"));
    chkCajero = crear_casilla(basicos, "chkCajero", QStringLiteral("Cajero"));
    txtcorreo = crear_caja(basicos, "txtcorreo", 250);
    cmbDpto = combo_entradas(basicos, "cmbDpto");
    cmbAlmacen = combo_entradas(basicos, "cmbAlmacen");
    cmbSucursal = combo_entradas(basicos, "cmbSucursal");
    cmdSucursal = crear_boton(basicos, "cmdSucursal", QStringLiteral("..."));
    cmdSucursal->setFixedWidth(28);
    for (QWidget* w : std::initializer_list<QWidget*>{txtcodigo, txtNombre, cmbSexo, txtDir, cmbtipo, cmbciv, msktel1})
        marcar_obligatorio(w);
    auto* clave = new QHBoxLayout;
    clave->addWidget(cmbtipo);
    clave->addWidget(txtcodigo, 1);
    auto* sucursal = new QHBoxLayout;
    sucursal->addWidget(cmbSucursal, 1);
    sucursal->addWidget(cmdSucursal);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkActivo);
    marcas->addWidget(chkCajero);
    marcas->addStretch();
    auto* f = new QFormLayout(basicos);
    f->addRow(QStringLiteral("Rif/Cédula:"), clave);
    f->addRow(QStringLiteral("Nombre:"), txtNombre);
    f->addRow(QStringLiteral("Sexo:"), cmbSexo);
    f->addRow(QStringLiteral("Estado Civil:"), cmbciv);
    f->addRow(QStringLiteral("Teléfono:"), msktel1);
    f->addRow(QStringLiteral("Dirección:"), txtDir);
    f->addRow(QStringLiteral("Login:"), txtLogin);
    f->addRow(QStringLiteral("Password:"), txtPass);
    f->addRow(QStringLiteral("Clave Cttos:"), txtClave);
    f->addRow(QString(), marcas);
    f->addRow(QStringLiteral("Email:"), txtcorreo);
    f->addRow(QStringLiteral("Departamento:"), cmbDpto);
    f->addRow(QStringLiteral("Almacén"), cmbAlmacen);
    f->addRow(QStringLiteral("Sucursal:"), sucursal);
    SSTab1->addTab(basicos, QStringLiteral("Básicos"));

    // Configuración.
    auto* configuracion = new QWidget(SSTab1);
    auto* permisos = new QGroupBox(QStringLiteral("Permisos"), configuracion);
    permisos->setObjectName(QStringLiteral("Frame1"));
    chkPrecio = crear_casilla(permisos, "chkPrecio", QStringLiteral("Modifica precios en ventas"));
    chkPedido = crear_casilla(permisos, "chkPedido", QStringLiteral("Pedido almacén"));
    chkLeer = crear_casilla(permisos, "chkLeer", QStringLiteral("Solo Lectura"));
    chkIncluir = crear_casilla(permisos, "chkIncluir", QStringLiteral("Incluir"));
    chkModificar = crear_casilla(permisos, "chkModificar", QStringLiteral("Modificar"));
    chkEliminar = crear_casilla(permisos, "chkEliminar", QStringLiteral("Eliminar"));
    chkmInv = crear_casilla(permisos, "chkmInv", QStringLiteral("Modifica inventarios"));
    chkInv = crear_casilla(permisos, "chkInv", QStringLiteral("Alertar sobre los inventarios"));
    chkPagos = crear_casilla(permisos, "chkPagos", QStringLiteral("Realiza pagos de nómina"));
    chkCV = crear_casilla(permisos, "chkCV", QStringLiteral("Modificación avanzada en compras y ventas"));
    auto* p = new QVBoxLayout(permisos);
    for (QCheckBox* c :
         {chkPrecio, chkPedido, chkLeer, chkIncluir, chkModificar, chkEliminar, chkmInv, chkInv, chkPagos, chkCV})
        p->addWidget(c);
    // The description is column 1 here, hence the last argument: it gets the spare width and the
    // document type only what it needs.
    Lista = lista_marcable(configuracion, "Lista", {QStringLiteral("Documento"), QStringLiteral("Descripción")}, 1);
    auto* conf = new QHBoxLayout(configuracion);
    conf->addWidget(permisos);
    conf->addWidget(Lista, 1);
    SSTab1->addTab(configuracion, QStringLiteral("Configuración"));

    // Menú.
    auto* menu = new QWidget(SSTab1);
    ListaCd = lista_marcable(menu, "ListaCd", {QStringLiteral("Descripción"), QStringLiteral("codigo")});
    ListaCa = lista_marcable(menu, "ListaCa", {QStringLiteral("Descripción"), QStringLiteral("codigo")});
    cmdAgr = crear_boton(menu, "cmdAgr", QStringLiteral(">"));
    cmdEli = crear_boton(menu, "cmdEli", QStringLiteral("<"));
    chktcd = crear_casilla(menu, "chktcd", QStringLiteral("Todos"));
    chktca = crear_casilla(menu, "chktca", QStringLiteral("Todos"));
    auto* m = new QGridLayout(menu);
    m->addWidget(new QLabel(QStringLiteral("Módulos del Sistema"), menu), 0, 0);
    m->addWidget(new QLabel(QStringLiteral("Módulos Asignados"), menu), 0, 2);
    m->addWidget(ListaCd, 1, 0);
    auto* flechas = new QVBoxLayout;
    flechas->addStretch();
    flechas->addWidget(cmdAgr);
    flechas->addWidget(cmdEli);
    flechas->addStretch();
    m->addLayout(flechas, 1, 1);
    m->addWidget(ListaCa, 1, 2);
    m->addWidget(chktcd, 2, 0);
    m->addWidget(chktca, 2, 2);
    SSTab1->addTab(menu, QStringLiteral("Menú"));

    // Ventas.
    auto* ventas = new QWidget(SSTab1);
    cmbTipoU = combo_entradas(ventas, "cmbTipoU", tipos_usuario());
    chkAVta = crear_casilla(ventas, "chkAVta", QStringLiteral("Bloquear avanzado ventas"));
    auto* v = new QFormLayout(ventas);
    v->addRow(QStringLiteral("Tipo de Usuario:"), cmbTipoU);
    v->addRow(QString(), chkAVta);
    SSTab1->addTab(ventas, QStringLiteral("Ventas"));

    // Exportar.
    auto* exportar_pagina = new QWidget(SSTab1);
    ListaExpor = lista_marcable(exportar_pagina, "ListaExpor", {QStringLiteral("Empresa")});
    chktodos = crear_casilla(exportar_pagina, "chktodos", QStringLiteral("Todos"));
    cmdExportar = crear_boton(exportar_pagina, "cmdExportar", QStringLiteral("Exportar"));
    cmdExportar->setToolTip(
        QStringLiteral("Exporta el usuario con la misa configuración a las empresas seleccionadas"));
    auto* e = new QGridLayout(exportar_pagina);
    e->addWidget(ListaExpor, 0, 0, 1, 3);
    e->addWidget(chktodos, 1, 0);
    e->addWidget(cmdExportar, 1, 2);
    SSTab1->addTab(exportar_pagina, QStringLiteral("Exportar "));

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(txtDescrip, 1);
    busqueda->addWidget(cmdAdd);
    auto* todo = new QVBoxLayout(this);
    // Placed as the layout's menu bar, the toolbar sits above the rest of the contents.
    todo->setMenuBar(Barra);
    todo->addLayout(busqueda);
    todo->addWidget(ListaC);
    todo->addWidget(SSTab1, 1);

    // The toolbar by key.
    connect(accion(QStringLiteral("Incluir")), &QAction::triggered, this, [this] {
        // The order matters: limpiar_usuario() ends the editing state, so it has to be switched on
        // afterwards.
        limpiar_usuario();
        estado_edicion(true);
    });
    connect(accion(QStringLiteral("Guardar")), &QAction::triggered, this, &FrmVend::guardar_datos);
    connect(accion(QStringLiteral("Buscar")), &QAction::triggered, this, &FrmVend::buscar);
    connect(accion(QStringLiteral("Eliminar")), &QAction::triggered, this, &FrmVend::eliminar);
    connect(accion(QStringLiteral("Cancelar")), &QAction::triggered, this, &FrmVend::limpiar_usuario);
    connect(accion(QStringLiteral("Salir")), &QAction::triggered, this, &QDialog::close);

    connect(cmdAdd, &QPushButton::clicked, this, &FrmVend::buscar_lista);
    connect(txtDescrip, &QLineEdit::returnPressed, this, [this] {
        cmdAdd->setFocus();
        buscar_lista();
    });
    connect(ListaC, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { elegir_usuario(i); });
    // Routes the code box's events through eventFilter(), which loads the user when the box loses
    // the focus.
    txtcodigo->installEventFilter(this);
    connect(cmdSucursal, &QPushButton::clicked, this, &FrmVend::elegir_sucursal);
    connect(cmdAgr, &QPushButton::clicked, this, &FrmVend::asignar_modulos);
    connect(cmdEli, &QPushButton::clicked, this, &FrmVend::quitar_modulos);
    connect(ListaCa, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { abrir_permisos(i); });
    // Uses clicked and not toggled, so these three boxes act on a click by the user and not when
    // code changes their state.
    connect(chktcd, &QCheckBox::clicked, this, [this](bool si) { marcar_todos(ListaCd, si); });
    connect(chktca, &QCheckBox::clicked, this, [this](bool si) { marcar_todos(ListaCa, si); });
    connect(chktodos, &QCheckBox::clicked, this, [this](bool si) { marcar_todos(ListaExpor, si); });
    connect(cmdExportar, &QPushButton::clicked, this, &FrmVend::exportar);

    // The branch window comes with the catalogues; until it is there the
    // button stays off.
    segun_ventana(cmdSucursal, ventana_sucursales);

    aplicar_estilo(this);
    // Starts on entry 0, in step with limpiar_usuario(), which returns to the same entry and sets
    // tipou_cargado_ to 0.
    cmbTipoU->setCurrentIndex(0);
    ListaCombo sucursales(cmbSucursal);
    aviso_si_fallo(llenar_combo_sucursales(conexion(), sucursales));
    ListaCombo departamentos(cmbDpto);
    // The "(Seleccione)" line takes position 0, which id_elegido() relies on to read "no
    // department".
    llenar_combo(conexion(), QStringLiteral("(Seleccione)"), departamentos,
                 QStringLiteral("select dpt_id, dpt_des from dpto"));
    registrar_auditoria(QStringLiteral("Entró ") + windowTitle(), QString());
    configurar_barra(this);
    asignar_imagenes(ListaC);
    ListaCombo almacenes(cmbAlmacen);
    aviso_si_fallo(cargar_almacenes(conexion(), almacenes, QStringLiteral("(Seleccione)"), sesion().campus_actual));
    // No sex or civil status is preselected, so their texts stay empty until the user picks one.
    // validar() therefore sees an omitted choice as empty and not as the first entry.
    cmbSexo->setCurrentIndex(-1);
    cmbciv->setCurrentIndex(-1);
    estado_edicion(false);
    SSTab1->setCurrentIndex(0);
    resize(640, 640);
}

QAction* FrmVend::accion(const QString& clave) const
{
    // Returns null for a key that is not on the bar; the connections use the result directly, so
    // they must name existing keys.
    return Barra->findChild<QAction*>(clave);
}

void FrmVend::estado_edicion(bool editando)
{
    // The flag is passed inverted: habilitar_botones() gets true while no record is being edited.
    // Incluir and the loading of a user turn editing on; limpiar_usuario() turns it off.
    habilitar_botones(Barra, !editando);
}

QList<QCheckBox*> FrmVend::casillas() const
{
    return {chkActivo, chkCajero, chkLeer,  chkIncluir, chkModificar, chkEliminar, chkPedido,
            chkInv,    chkmInv,   chkPagos, chkCV,      chkPrecio,    chkAVta};
}

// Only watches the event: it always goes on to QDialog, so the code box still handles its own loss
// of focus.
bool FrmVend::eventFilter(QObject* objeto, QEvent* evento)
{
    // Leaving the code loads its user; a window that loses the focus (a
    // message over it) is no leaving.
    if (objeto == txtcodigo && evento->type() == QEvent::FocusOut) {
        // The cast is valid because the type was checked just before. The reason matters since an
        // error message from the load itself can take the focus away, and counting that as leaving
        // the box would start the load again. A popup, such as the box's context menu, is ruled
        // out in the same way.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            cargar_datos_usuario();
    }
    return QDialog::eventFilter(objeto, evento);
}

bool FrmVend::validar() const
{
    // Checks what the fields show at this moment, through the same record that guardar_datos()
    // passes on to be saved.
    return validar_usuario(usuario());
}

// Builds a new record from the widgets on each call and changes nothing. It mirrors
// mostrar_usuario(): a field present in only one of the two would be lost between loading and
// saving.
Usuario FrmVend::usuario() const
{
    Usuario u;
    u.tipo = cmbtipo->currentText();
    u.codigo = txtcodigo->text();
    u.nombre = txtNombre->text();
    u.sexo = cmbSexo->currentText();
    u.edocivil = cmbciv->currentText();
    u.tel1 = msktel1->text();
    u.direccion = txtDir->text();
    u.id_login = txtLogin->text();
    u.id_password = txtPass->text();
    // Only this field is trimmed here; the others go on exactly as typed.
    u.id_clave = txtClave->text().trimmed();
    u.email = txtcorreo->text();
    u.activo = chkActivo->isChecked();
    u.cajero = chkCajero->isChecked();
    u.lectura = chkLeer->isChecked();
    u.incluir = chkIncluir->isChecked();
    u.modificar = chkModificar->isChecked();
    u.eliminar = chkEliminar->isChecked();
    u.pedido = chkPedido->isChecked();
    // Two boxes with similar names: chkInv is the stock alert and chkmInv the right to modify
    // stock. mostrar_usuario() keeps the same pairing.
    u.alerta_inv = chkInv->isChecked();
    u.inventario = chkmInv->isChecked();
    u.pagos = chkPagos->isChecked();
    u.mod_cv = chkCV->isChecked();
    u.pre_vta = chkPrecio->isChecked();
    u.avanzado = chkAVta->isChecked();
    // These three give 0 when nothing, or the first entry, is selected.
    u.dpto = id_elegido(cmbDpto);
    u.id_alm = id_elegido(cmbAlmacen);
    u.campus = id_elegido(cmbSucursal);
    // A stored type the list does not have stays as it was.
    u.tipou = cmbTipoU->currentIndex() >= 0 ? cmbTipoU->currentIndex() : tipou_cargado_;
    return u;
}

// Fills the fields from a stored record. The code box is not touched, since it already holds the
// code that was looked up.
void FrmVend::mostrar_usuario(const Usuario& u)
{
    // A record without a letter leaves the chosen one, which is the one the search was made with.
    if (!u.tipo.isEmpty())
        elegir_letra(cmbtipo, u.tipo);
    txtNombre->setText(u.nombre);
    elegir_texto(cmbSexo, u.sexo);
    elegir_texto(cmbciv, u.edocivil);
    msktel1->setText(u.tel1);
    txtDir->setText(u.direccion);
    txtLogin->setText(u.id_login);
    txtPass->setText(u.id_password);
    txtClave->setText(u.id_clave);
    txtcorreo->setText(u.email);
    chkActivo->setChecked(u.activo);
    chkCajero->setChecked(u.cajero);
    chkLeer->setChecked(u.lectura);
    chkIncluir->setChecked(u.incluir);
    chkModificar->setChecked(u.modificar);
    chkEliminar->setChecked(u.eliminar);
    chkPedido->setChecked(u.pedido);
    chkInv->setChecked(u.alerta_inv);
    chkmInv->setChecked(u.inventario);
    chkPagos->setChecked(u.pagos);
    chkCV->setChecked(u.mod_cv);
    chkPrecio->setChecked(u.pre_vta);
    chkAVta->setChecked(u.avanzado);
    elegir_id(cmbDpto, u.dpto);
    elegir_id(cmbAlmacen, u.id_alm);
    elegir_id(cmbSucursal, u.campus);
    // Keeps the stored number in case the list cannot show it. With a list of 3 entries, a stored
    // 5 selects nothing (-1), and usuario() then hands back 5 from here, so saving does not alter
    // it.
    tipou_cargado_ = u.tipou;
    cmbTipoU->setCurrentIndex(u.tipou >= 0 && u.tipou < cmbTipoU->count() ? u.tipou : -1);
}

// Loads everything that depends on the key now in cmbtipo and txtcodigo. The read has three
// outcomes: a failure shows its error and stops, a found user fills the fields, and an unknown
// code leaves them. In the last two cases the three lists are refilled.
void FrmVend::cargar_datos_usuario()
{
    // Switched on before the read, so the window is in its editing state even when the code is new
    // or the read fails.
    estado_edicion(true);
    const auto u = leer_usuario(conexion(), cmbtipo->currentText(), txtcodigo->text());
    if (!u) {
        mostrar_error(u.error());
        return;
    }
    // A code of no user keeps what the fields show: saving makes it a new user.
    if (u->has_value())
        mostrar_usuario(**u);
    // Each of these three calls reports its own failure and returns, so one that fails does not
    // keep the next from running.
    modulo_disponibles();
    cargar_documentos();
    cargar_empresas_exportar();
}

// Returns the window to its idle state. Incluir and Cancelar call it, and so do a successful save
// and a successful delete. The letter in cmbtipo is kept, so the next code is entered under the
// same one.
void FrmVend::limpiar_usuario()
{
    estado_edicion(false);
    for (QLineEdit* e : {txtcodigo, txtNombre, msktel1, txtDir, txtLogin, txtPass, txtClave, txtcorreo})
        e->clear();
    cmbSexo->setCurrentIndex(-1);
    cmbciv->setCurrentIndex(-1);
    for (QCheckBox* c : casillas())
        c->setChecked(false);
    // Goes back to the first entry, or to -1 if the list is empty, for example because it could
    // not be filled.
    for (QComboBox* c : {cmbAlmacen, cmbDpto, cmbTipoU, cmbSucursal})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    // Has to follow the list back to its start; otherwise the type of the last loaded user would
    // remain in memory.
    tipou_cargado_ = 0;
    ListaExpor->clear();
    txtcodigo->setFocus();
}

// Checks the right to write first, then the required fields, and only then touches the database.
// On each failure the fields stay filled, so the user can correct them and try again; they are
// cleared only after a successful save.
void FrmVend::guardar_datos()
{
    if (!puede_escribir(this))
        return;
    if (!validar()) {
        mostrar_error(mensaje_campos_obligatorios());
        return;
    }
    // The ticked documents travel with the record, so the tick marks in Lista are stored by
    // Guardar and not when they are clicked.
    const auto r = guardar_usuario(conexion(), contexto_sesion(), usuario(), marcados(Lista));
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    limpiar_usuario();
}

void FrmVend::eliminar()
{
    // Asks for the delete right in particular, where the other actions use the function's default.
    if (!puede_escribir(this, permiso_eliminar))
        return;
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar el siguiente registro?")))
        return;
    // Only the letter and the code decide which record goes; edits pending in the other fields
    // play no part.
    const auto r = eliminar_usuario(conexion(), contexto_sesion(), cmbtipo->currentText(), txtcodigo->text());
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    limpiar_usuario();
}

// Replaces the rows only after a successful query, so a failed search leaves the earlier results
// on screen.
void FrmVend::buscar_lista()
{
    const auto filas = buscar_usuarios(conexion(), txtDescrip->text());
    if (!filas) {
        mostrar_error(filas.error());
        return;
    }
    ListaC->clear();
    const QList<QIcon>& iconos = imagenes_lista();
    for (const FilaUsuario& f : *filas) {
        auto* i = new QTreeWidgetItem(ListaC, {f.nombre, f.tipo, f.codigo});
        // Icon 2 is the third image, so at least three must be loaded; with fewer the row is shown
        // without a picture.
        if (iconos.size() > 2)
            i->setIcon(0, iconos[2]);
    }
}

// Takes the key from the row: column 1 holds the letter and column 2 the code, in the order
// buscar_lista() writes them. A row without a letter counts as "V".
void FrmVend::elegir_usuario(QTreeWidgetItem* item)
{
    if (!item)
        return;
    elegir_letra(cmbtipo, item->text(1).isEmpty() ? QStringLiteral("V") : item->text(1));
    txtcodigo->setText(item->text(2));
    // Called directly because setText() moves no focus, so the event filter would not notice the
    // new code.
    cargar_datos_usuario();
    txtNombre->setFocus();
}

void FrmVend::buscar()
{
    const auto eleccion = elegir_busqueda(14, QString(), this);
    // Leaving the search without a choice changes nothing in the window.
    if (!eleccion)
        return;
    // A result without a letter keeps the one shown, unlike elegir_usuario(), which falls back to
    // "V".
    if (!eleccion->tipo.isEmpty())
        elegir_letra(cmbtipo, eleccion->tipo);
    txtcodigo->setText(eleccion->codigo);
    cargar_datos_usuario();
    txtNombre->setFocus();
}

void FrmVend::elegir_sucursal()
{
    const int posicion = cmbSucursal->currentIndex();
    // Modal, so the refill below waits until the branch window is closed and picks up what was
    // changed there.
    abrir_ventana(ventana_sucursales, Apertura::Modal);
    ListaCombo sucursales(cmbSucursal);
    // A failure here leaves the list as far as it got, without a message.
    if (const auto llena = llenar_combo_sucursales(conexion(), sucursales); !llena)
        qCWarning(registro_ventanas).noquote() << "sucursales:" << llena.error().mensaje();
    // Guards against a list that came back shorter than before: a position past its end is not
    // applied, and the selection stays as the refill left it.
    if (posicion < cmbSucursal->count())
        cmbSucursal->setCurrentIndex(posicion);
}

// Fills both module lists from one read, so they agree with each other. If the read fails, both
// keep their old contents. The refill also drops the tick marks, so nothing remains chosen after a
// move.
void FrmVend::modulo_disponibles()
{
    const auto m = modulos_usuario(conexion(), cmbtipo->currentText(), txtcodigo->text());
    if (!m) {
        mostrar_error(m.error());
        return;
    }
    llenar_modulos(ListaCd, m->disponibles);
    llenar_modulos(ListaCa, m->asignados);
}

// Gives the user the modules ticked on the left, each with the five rights taken from the boxes on
// the Configuración tab. They are read as they stand on screen, whether or not the user has been
// saved with them.
void FrmVend::asignar_modulos()
{
    if (!puede_escribir(this))
        return;
    DerechosItem d;
    d.lectura = chkLeer->isChecked();
    d.incluir = chkIncluir->isChecked();
    d.modificar = chkModificar->isChecked();
    d.eliminar = chkEliminar->isChecked();
    d.pedido = chkPedido->isChecked();
    // The leading :: picks the free function; without it the name would resolve to this method,
    // which takes no arguments.
    const auto r = ::asignar_modulos(conexion(), cmbtipo->currentText(), txtcodigo->text(), marcados(ListaCd), d);
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // Reads the lists again from the database instead of moving entries by hand, so the window
    // shows what was really stored.
    modulo_disponibles();
}

void FrmVend::quitar_modulos()
{
    if (!puede_escribir(this))
        return;
    // The reverse move: only the keys ticked on the right are needed, as removing a module
    // involves no rights.
    const auto r = ::quitar_modulos(conexion(), cmbtipo->currentText(), txtcodigo->text(), marcados(ListaCa));
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    modulo_disponibles();
}

// Opens the detailed rights of one assigned module for the current user. The module code comes
// from the entry's key. exec() returns when that window closes, and the lists are then read again
// to show any change.
void FrmVend::abrir_permisos(QTreeWidgetItem* modulo)
{
    if (!modulo || ListaCa->topLevelItemCount() == 0)
        return;
    FrmMenuTZM v(modulo->data(0, Qt::UserRole).toString(), cmbtipo->currentText(), txtcodigo->text(), this);
    v.exec();
    modulo_disponibles();
}

// Unlike in the module lists, a tick here is stored data: d.marcado sets it, and guardar_datos()
// sends back the whole ticked set.
void FrmVend::cargar_documentos()
{
    const auto documentos = documentos_usuario(conexion(), cmbtipo->currentText(), txtcodigo->text());
    if (!documentos) {
        mostrar_error(documentos.error());
        return;
    }
    Lista->clear();
    for (const DocumentoUsuario& d : *documentos)
        agregar_marcable(Lista, {d.tipo_doc, d.descripcion}, d.tipo_doc, d.marcado);
}

void FrmVend::cargar_empresas_exportar()
{
    // Cleared before the read, unlike the other lists: after a failure it is empty, and exportar()
    // then returns at once.
    ListaExpor->clear();
    const auto empresas = empresas_exportar(conexion());
    if (!empresas) {
        mostrar_error(empresas.error());
        return;
    }
    // Shown in capitals, kept as the server names them.
    for (const QString& e : *empresas)
        agregar_marcable(ListaExpor, {e.toUpper()}, e);
}

// Copies the user to the ticked companies after three gates in order: a list with entries, the
// right to write, and the user's confirmation. Stopping at one of them leaves the databases
// untouched.
void FrmVend::exportar()
{
    if (ListaExpor->topLevelItemCount() == 0)
        return;
    if (!puede_escribir(this))
        return;
    if (!preguntar_no(QStringLiteral("¿Confirma exportar el usuario a las empresas seleccionadas?")))
        return;
    // Sends the record as the fields show it now, including edits not yet saved here. The
    // signed-in user's key goes along too, and the result lists the companies where that user may
    // not create users.
    const ResultadoExportacionUsuario r =
        exportar_usuario(conexion(), usuario(), marcados(ListaExpor), sesion().usuario_tipo_codigo);
    if (!r.estado) {
        mostrar_error(r.estado.error());
        return;
    }
    // Not an error of the whole run: the companies listed here were refused for lack of rights.
    // The success message appears only when this list is empty.
    if (!r.sin_permiso.isEmpty()) {
        mostrar_error(QStringLiteral("No se exportó el usuario a las empresas donde usted no puede crear usuarios: ") +
                      r.sin_permiso.join(QStringLiteral(", ")).toUpper());
        return;
    }
    mostrar_informacion(QStringLiteral("Proceso realizado con éxito!!!"));
}
