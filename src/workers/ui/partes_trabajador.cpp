/*
 * Fills four tabs from the database, lets the user edit them, and turns the rows back into records
 * when the worker is saved. agregar_partes_trabajador builds the tabs; in each, cargar_parte
 * replaces what is shown with one worker's rows, and guardar_satelite writes through the
 * connection it is given. Deletions, and the values of additional fields, are written at once
 * through conexion() instead. Between load and save the widgets themselves are the only copy of
 * agreements, accounts and family members, so row ids travel in cells and columns must keep their
 * positions. A small registry at the end keeps further tab factories by name.
 */
#include "workers/ui/partes_trabajador.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/busqueda.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "common/registro.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/fallos.h"
#include "common/ui/importacion_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "masters/catalogos.h"
#include "workers/convenios.h"
#include "workers/cuentas_trabajador.h"
#include "workers/datos_adicionales.h"
#include "workers/familiares.h"
#include "workers/importacion_trabajadores.h"
#include "workers/ui/frm_campos_adicionales.h"

namespace {

// The cast to QKeyEvent holds only for key events, so the type test must stay first; && stops
// before the cast for anything else.
bool tecla_suprimir(QEvent* evento)
{
    return evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete;
}

bool tecla_enter(QEvent* evento)
{
    // Must come before the cast below: other event types are not QKeyEvent objects.
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(evento)->key();
    // Qt reports the main key as Key_Return and the keypad one as Key_Enter; both count.
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// The caller must hand the new item to a table with setItem, which takes ownership of it.
QTableWidgetItem* celda_texto(const QString& texto)
{
    return new QTableWidgetItem(texto);
}

// A cell that never got an item has a null pointer, read here as empty text. Callers that turn the
// text into an id with toInt() then get 0.
QString texto_celda(const QTableWidget* t, int fila, int columna)
{
    const QTableWidgetItem* i = t->item(fila, columna);
    return i ? i->text() : QString();
}

}  // namespace

// ---- Additional data ----

ParteAdicionales::ParteAdicionales(QWidget* padre) : QWidget(padre)
{
    lista = new QTreeWidget(this);
    lista->setObjectName(QStringLiteral("lista"));
    lista->setHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("Tipo"), QStringLiteral("Valor")});
    lista->setRootIsDecorated(false);
    txtdescrip = crear_caja(this, "txtdescrip", 0, true);
    txtvalor = crear_caja(this, "txtvalor");
    dtpfecha = crear_fecha(this, "dtpfecha");
    // The date picker and the text box share one place in the row; seleccionar shows one of them
    // according to the field's type.
    dtpfecha->hide();
    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdAgregar = crear_boton(this, "cmdAgregar", QStringLiteral("Agregar Campo Adicional"));

    auto* entrada = new QHBoxLayout;
    entrada->addWidget(txtdescrip, 2);
    entrada->addWidget(txtvalor, 1);
    entrada->addWidget(dtpfecha, 1);
    entrada->addWidget(cmdGuardar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lista);
    l->addLayout(entrada);
    l->addLayout(fila_botones({cmdAgregar}));

    connect(lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { seleccionar(i); });
    // Double-clicking a row passes that field's id; cmdAgregar below passes an empty id to the
    // same method.
    connect(lista, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* i) { abrir_campo(i->data(0, Qt::UserRole).toString()); });
    connect(cmdGuardar, &QPushButton::clicked, this, &ParteAdicionales::guardar_valor);
    connect(cmdAgregar, &QPushButton::clicked, this, [this] { abrir_campo(QString()); });
}

// Loading the same worker again keeps the chosen field, while a different id drops it, so that a
// value typed for one worker's field can't be stored on another. trabajador_ must be set before
// cargar_adicionales, which reads it.
void ParteAdicionales::cargar_parte(int id_trabajador)
{
    // The chosen field belongs to the worker shown before.
    if (id_trabajador != trabajador_) {
        id_elegido_.clear();
        letra_elegida_.clear();
    }
    trabajador_ = id_trabajador;
    cargar_adicionales();
}

Resultado<void> ParteAdicionales::guardar_satelite(Conexion& c, int id_trabajador)
{
    // A worker already on file has his rows; a new one gets them now.
    if (trabajador_ != 0)
        return {};
    // Reached only while the tab still shows worker 0. The id comes from the argument because
    // trabajador_ changes only in cargar_parte.
    return crear_adicionales(c, id_trabajador);
}

// Empties the boxes and the list before reading, so a failed read leaves an empty tab and not
// stale values. The chosen id and letter are not touched here.
void ParteAdicionales::cargar_adicionales()
{
    txtdescrip->clear();
    txtvalor->clear();
    lista->clear();
    const auto valores = leer_valores_adicionales(conexion(), trabajador_);
    if (!valores) {
        mostrar_error(valores.error());
        return;
    }
    for (const ValorAdicional& v : *valores) {
        auto* i = new QTreeWidgetItem(lista, {v.descripcion, v.letra, v.valor});
        // The id rides on column 0 and the date on column 2 under UserRole, so seleccionar gets
        // them back without parsing what is displayed.
        i->setData(0, Qt::UserRole, v.id);
        i->setData(2, Qt::UserRole, v.fecha);
    }
}

// Makes the clicked row the target of guardar_valor and fits the input to its type letter. "F"
// shows the date picker and hides the text box; other letters do the reverse, "N" and "L" also
// limiting what can be typed.
void ParteAdicionales::seleccionar(QTreeWidgetItem* item)
{
    if (!item)
        return;
    id_elegido_ = item->data(0, Qt::UserRole).toString();
    letra_elegida_ = item->text(1);
    const bool fecha = letra_elegida_ == QLatin1String("F");
    dtpfecha->setVisible(fecha);
    txtvalor->setVisible(!fecha);
    txtdescrip->setText(item->text(0));
    txtvalor->setText(item->text(2));
    const QDate d = item->data(2, Qt::UserRole).toDate();
    // A field with no valid date leaves the picker on the day it already shows.
    if (fecha && d.isValid())
        dtpfecha->setDate(d);
    // Numbers take digits and the decimal comma or point; yes/no 0 or 1.
    static const QRegularExpression numero(QStringLiteral("[0-9.,]*"));
    // Both patterns also match empty text, so a value can be erased. For "N", "1.250,5" can be
    // typed and "-3" can't; for "L", one single 0 or 1.
    static const QRegularExpression sino(QStringLiteral("[01]?"));
    if (letra_elegida_ == QLatin1String("N"))
        txtvalor->setValidator(new QRegularExpressionValidator(numero, txtvalor));
    else if (letra_elegida_ == QLatin1String("L"))
        txtvalor->setValidator(new QRegularExpressionValidator(sino, txtvalor));
    else
        txtvalor->setValidator(nullptr);
}

// Stores the value of the field last chosen with seleccionar. With no field chosen, or worker 0,
// nothing is written and the list is just read again. Without write permission it returns before
// the reload, so the typed value stays in the box.
void ParteAdicionales::guardar_valor()
{
    if (!letra_elegida_.isEmpty() && trabajador_ > 0) {
        if (!puede_escribir(this))
            return;
        // Text and date are both passed, whichever one is visible, together with the type letter.
        if (const auto r = guardar_valor_adicional(conexion(), trabajador_, id_elegido_, letra_elegida_,
                                                   txtvalor->text(), dtpfecha->date());
            !r)
            mostrar_error(fallo_sql(r.error()));
    }
    cargar_adicionales();
}

// The dialog is modal, so the reload waits until it closes; it runs whatever the dialog's outcome.
void ParteAdicionales::abrir_campo(const QString& id)
{
    FrmAdicTrab campo(id, this);
    campo.exec();
    cargar_adicionales();
}

// ---- Agreements ----

ParteConvenios::ParteConvenios(QWidget* padre) : QWidget(padre)
{
    fpConvenio = new QTableWidget(0, 3, this);
    fpConvenio->setObjectName(QStringLiteral("fpConvenio"));
    fpConvenio->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Interés"), QString()});
    // Column 2 holds the agreement's id, 0 for a row typed here; saving and deleting read it from
    // there, so it is hidden rather than left out.
    fpConvenio->setColumnHidden(2, true);
    fpConvenio->installEventFilter(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fpConvenio);
    // Typing in the last row opens another below it.
    connect(fpConvenio, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (i->row() == fpConvenio->rowCount() - 1 && !i->text().isEmpty())
            agregar_fila(QString(), QString(), 0);
    });
}

// Appends one row with the table's signals blocked. Without the blocker, writing a loaded date
// into the new last row would fire itemChanged, and the handler would open a blank row below it in
// the middle of the load.
void ParteConvenios::agregar_fila(const QString& fecha, const QString& interes, int id)
{
    const QSignalBlocker bloqueo(fpConvenio);
    const int fila = fpConvenio->rowCount();
    fpConvenio->insertRow(fila);
    fpConvenio->setItem(fila, 0, celda_texto(fecha));
    fpConvenio->setItem(fila, 1, celda_texto(interes));
    fpConvenio->setItem(fila, 2, celda_texto(QString::number(id)));
}

void ParteConvenios::cargar_parte(int id_trabajador)
{
    fpConvenio->setRowCount(0);
    const auto convenios = leer_convenios(conexion(), id_trabajador);
    if (!convenios)
        mostrar_error(convenios.error());
    else
        for (const Convenio& c : *convenios)
            agregar_fila(fecha_visible(c.fecha), c.interes.texto(), c.id);
    // Added after a failed read too, so there is a row to type in.
    agregar_fila(QString(), QString(), 0);
}

// Sends every row as raw text, including the waiting blank one, which goes as id 0 with two empty
// strings. Parsing is left to guardar_convenios.
Resultado<void> ParteConvenios::guardar_satelite(Conexion& c, int id_trabajador)
{
    std::vector<FilaConvenio> filas;
    for (int f = 0; f < fpConvenio->rowCount(); ++f)
        filas.push_back(
            {texto_celda(fpConvenio, f, 2).toInt(), texto_celda(fpConvenio, f, 0), texto_celda(fpConvenio, f, 1)});
    return guardar_convenios(c, id_trabajador, filas);
}

// Returning true consumes the Delete key so that the table doesn't handle it as well; other events
// go on to the base class.
bool ParteConvenios::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == fpConvenio && tecla_suprimir(evento)) {
        eliminar_activo();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void ParteConvenios::eliminar_activo()
{
    const int fila = fpConvenio->currentRow();
    // The row test comes first, so with no current row the permission isn't even asked for.
    if (fila < 0 || !puede_escribir(this, permiso_eliminar))
        return;
    if (!avisos().pregunta_no(titulos_avisos().decision,
                              QStringLiteral("¿Confirma eliminar el interes de prestaciones?")))
        return;
    if (const auto r = eliminar_convenio(conexion(), texto_celda(fpConvenio, fila, 2).toInt()); !r) {
        mostrar_error(r.error());
        return;
    }
    // Only this row is taken out, not the whole table reloaded, so text typed in other rows and
    // not yet saved survives the deletion.
    fpConvenio->removeRow(fila);
    if (fpConvenio->rowCount() == 0)
        agregar_fila(QString(), QString(), 0);
}

// ---- Additional accounts ----

ParteCuentas::ParteCuentas(QWidget* padre) : QWidget(padre)
{
    fpCuenta = new QTableWidget(0, 4, this);
    fpCuenta->setObjectName(QStringLiteral("fpCuenta"));
    fpCuenta->setHorizontalHeaderLabels({QString(), QStringLiteral("Descripción"), QStringLiteral("Cuenta Contable"),
                                         QStringLiteral("Descripción Cuenta")});
    // Enter on the table reaches eventFilter, which starts the account search.
    fpCuenta->installEventFilter(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fpCuenta);
    connect(fpCuenta, &QTableWidget::cellDoubleClicked, this, [this](int fila, int columna) {
        if (columna == 0)
            abrir_tipo(fila);
    });
}

void ParteCuentas::cargar_parte(int id_trabajador)
{
    // Kept because abrir_tipo has to reload the same worker after its dialog closes.
    trabajador_ = id_trabajador;
    fpCuenta->setRowCount(0);
    // Makes a cell that can't be edited, by clearing that one flag and leaving the others. The
    // account code in column 2 of the rows below "(Nuevo)" is the one cell made without it.
    const auto fija = [](const QString& texto) {
        auto* i = celda_texto(texto);
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        return i;
    };
    // Row 0 is reserved for "(Nuevo)" and is placed before the read, so it is there even if the
    // read fails. Saving and searching rely on real accounts starting at row 1.
    fpCuenta->insertRow(0);
    fpCuenta->setItem(0, 0, fija(QStringLiteral("(Nuevo)")));
    for (int c = 1; c < 4; ++c)
        fpCuenta->setItem(0, c, fija(QString()));
    const auto cuentas = leer_cuentas_trabajador(conexion(), id_trabajador);
    if (!cuentas) {
        mostrar_error(cuentas.error());
        return;
    }
    for (const CuentaTrabajador& c : *cuentas) {
        const int f = fpCuenta->rowCount();
        fpCuenta->insertRow(f);
        fpCuenta->setItem(f, 0, fija(QString::number(c.cta_id)));
        fpCuenta->setItem(f, 1, fija(c.cta_des));
        fpCuenta->setItem(f, 2, celda_texto(c.codigo));
        fpCuenta->setItem(f, 3, fija(c.descripcion));
    }
}

// Starts at row 1 to skip "(Nuevo)": a table of three rows yields two accounts. The account
// description is sent empty, since it is only looked up from the code for display.
Resultado<void> ParteCuentas::guardar_satelite(Conexion& c, int id_trabajador)
{
    std::vector<CuentaTrabajador> cuentas;
    for (int f = 1; f < fpCuenta->rowCount(); ++f)
        cuentas.push_back(
            {texto_celda(fpCuenta, f, 0).toInt(), texto_celda(fpCuenta, f, 1), texto_celda(fpCuenta, f, 2), QString()});
    return guardar_cuentas_trabajador(c, id_trabajador, cuentas);
}

// Enter searches only from the code column of a real row; row 0 and the other columns keep the
// table's normal handling.
bool ParteCuentas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == fpCuenta && tecla_enter(evento) && fpCuenta->currentRow() > 0 && fpCuenta->currentColumn() == 2) {
        buscar_cuenta_activa();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Resolves the text in column 2 to an account code, then rewrites columns 2 and 3 of that row.
// Nothing is stored until guardar_satelite runs.
void ParteCuentas::buscar_cuenta_activa()
{
    const int fila = fpCuenta->currentRow();
    // Repeats the filter's row test because this method is public and can be called without
    // passing through the filter.
    if (fila <= 0)
        return;
    const QString texto = texto_celda(fpCuenta, fila, 2);
    // A failed count opens the dialog as when several match (the person
    // then picks the account); the log keeps why.
    const auto contado = contar_busqueda(conexion(), QStringLiteral("plan_cuentas"), QStringLiteral("codigo"), texto,
                                         false, false, false);
    if (!contado)
        qCWarning(registro_ventanas) << "búsqueda de cuenta:" << contado.error().mensaje();
    QString codigo = contado ? *contado : QString();
    // An empty code means that no single account was settled on, or that the count failed; the
    // dialog opens with the typed text. Cancelling it leaves the code empty again, and the row
    // stays as typed.
    if (codigo.isEmpty()) {
        const auto eleccion = elegir_busqueda(0, texto, this);
        codigo = eleccion ? eleccion->codigo : QString();
    }
    if (codigo.isEmpty())
        return;
    // setItem deletes the item it replaces, so pointers to the old cell must not be used after
    // this.
    fpCuenta->setItem(fila, 2, celda_texto(codigo));
    auto* descripcion = celda_texto(valor_o_aviso(descripcion_cuenta(conexion(), codigo)));
    descripcion->setFlags(descripcion->flags() & ~Qt::ItemIsEditable);
    fpCuenta->setItem(fila, 3, descripcion);
}

// Row 0 gives id 0, a new kind; for other rows the id is read from column 0, so a row showing "5"
// opens kind 5.
void ParteCuentas::abrir_tipo(int fila)
{
    const int id = fila <= 0 ? 0 : texto_celda(fpCuenta, fila, 0).toInt();
    FrmCtasAdic tipo(id, this);
    tipo.exec();
    cargar_parte(trabajador_);
}

// ---- Family members ----

ParteFamiliares::ParteFamiliares(QWidget* padre) : QWidget(padre)
{
    ListAutorizados = new QTreeWidget(this);
    ListAutorizados->setObjectName(QStringLiteral("ListAutorizados"));
    ListAutorizados->setHeaderLabels({QStringLiteral("Cédula"), QStringLiteral("Nombre"), QStringLiteral("codpar"),
                                      QStringLiteral("Parentesco"), QStringLiteral("Fecha Ncto."),
                                      QStringLiteral("Sexo"), QStringLiteral("Edad"), QStringLiteral("idAut")});
    ListAutorizados->setRootIsDecorated(false);
    // Columns 2 and 7, the relationship code and the member's id, are hidden but needed:
    // guardar_satelite reads both back from the item text.
    ListAutorizados->setColumnHidden(2, true);
    ListAutorizados->setColumnHidden(7, true);
    ListAutorizados->installEventFilter(this);
    txtCedFam = crear_caja(this, "txtCedFam", 10);
    txtNombreFam = crear_caja(this, "txtNombreFam", 150);
    cmbParentesco = new QComboBox(this);
    cmbParentesco->setObjectName(QStringLiteral("cmbParentesco"));
    DTPFechaNac = crear_fecha(this, "DTPFechaNac");
    cmbSexFam = new QComboBox(this);
    cmbSexFam->setObjectName(QStringLiteral("cmbSexFam"));
    cmbSexFam->addItems({QStringLiteral("M"), QStringLiteral("F")});
    // Qt selects the first item added to an empty combo, so the index is reset after filling to
    // start with no choice made.
    cmbSexFam->setCurrentIndex(-1);
    txtEdad = crear_caja(this, "txtEdad", 0, true);
    cmdAdic = crear_boton(this, "cmdAdic", QStringLiteral("+"));
    CmdIGf = crear_boton(this, "CmdIGf", QStringLiteral("Importar GF"));

    auto* g = new QGridLayout;
    // Puts a label in column col and its widget in the next one: "Nombre" with col 2 takes columns
    // 2 and 3, which leaves column 4 free for the buttons.
    const auto fila = [&](int f, const QString& texto, QWidget* w, int col) {
        g->addWidget(new QLabel(texto, this), f, col);
        g->addWidget(w, f, col + 1);
    };
    fila(0, QStringLiteral("Cédula"), txtCedFam, 0);
    fila(0, QStringLiteral("Nombre"), txtNombreFam, 2);
    fila(1, QStringLiteral("Parentesco"), cmbParentesco, 0);
    fila(1, QStringLiteral("Fecha Ncto."), DTPFechaNac, 2);
    fila(2, QStringLiteral("Sexo"), cmbSexFam, 0);
    fila(2, QStringLiteral("Edad"), txtEdad, 2);
    g->addWidget(cmdAdic, 2, 4);
    g->addWidget(CmdIGf, 0, 4);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(ListAutorizados);

    // The import adds members of any worker and does not refresh the list.
    connect(CmdIGf, &QPushButton::clicked, this, [this] {
        if (!puede_escribir(this))
            return;
        (void)importar_archivo(importacion_familiares(), [this] { return elegir_archivo(QString(), this); });
    });

    ListaCombo parentescos(cmbParentesco);
    if (const auto r = llenar_combo_parentesco(conexion(), parentescos); !r)
        mostrar_error(r.error());
    // Has to follow the filling, which would otherwise leave the first relationship selected.
    cmbParentesco->setCurrentIndex(-1);
    // This only refreshes the read-only age box; agregar works the age out again from the date.
    connect(DTPFechaNac, &QDateEdit::editingFinished, this,
            [this] { txtEdad->setText(anios_entre_fechas(DTPFechaNac->date(), QDate::currentDate())); });
    connect(cmdAdic, &QPushButton::clicked, this, &ParteFamiliares::agregar);
    connect(ListAutorizados, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { editar(i); });
}

void ParteFamiliares::cargar_parte(int id_trabajador)
{
    // An edit in progress belongs to the list shown before.
    editado_ = nullptr;
    limpiar_familiar();
    ListAutorizados->clear();
    // The tree owns the item from its constructor on. It must stay at index 0, which saving,
    // editing and deleting all treat as not being a member.
    new QTreeWidgetItem(ListAutorizados, {QStringLiteral("(Nuevo)")});
    const auto familiares = leer_familiares(conexion(), id_trabajador, QDate::currentDate());
    if (!familiares) {
        mostrar_error(familiares.error());
        return;
    }
    // Eight texts in the order of the header labels. A relationship code of 0 or less is shown
    // blank, and reads back as 0 when saved.
    for (const Familiar& f : *familiares)
        new QTreeWidgetItem(ListAutorizados,
                            {f.cedula, f.nombre, f.codpar > 0 ? QString::number(f.codpar) : QString(), f.parentesco,
                             fecha_visible(f.fecha_nac), f.sexo, QString::number(f.edad), QString::number(f.idaut)});
}

// Rebuilds the members from the list's text, from index 1 to skip "(Nuevo)". Dates are parsed back
// from their displayed form, so fecha_visible and leer_fecha_visible must agree on the format. The
// relationship's name in column 3 isn't sent, only its code.
Resultado<void> ParteFamiliares::guardar_satelite(Conexion& c, int id_trabajador)
{
    std::vector<Familiar> familiares;
    for (int i = 1; i < ListAutorizados->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListAutorizados->topLevelItem(i);
        Familiar f;
        f.cedula = item->text(0);
        f.nombre = item->text(1);
        f.codpar = item->text(2).toInt();
        f.fecha_nac = leer_fecha_visible(item->text(4));
        f.sexo = item->text(5);
        f.edad = item->text(6).toInt();
        f.idaut = item->text(7).toInt();
        familiares.push_back(f);
    }
    return guardar_familiares(c, contexto_sesion(), id_trabajador, familiares);
}

// Empties the three text boxes and returns the cursor to the first; the combos and the date picker
// keep their values.
void ParteFamiliares::limpiar_familiar()
{
    txtCedFam->clear();
    txtNombreFam->clear();
    txtEdad->clear();
    txtCedFam->setFocus();
}

// Writes the boxes into the row being edited, or into a new one when editado_ is null. The change
// lives only in the list until guardar_satelite. An empty name is refused before anything is
// touched.
void ParteFamiliares::agregar()
{
    if (txtNombreFam->text().isEmpty()) {
        mostrar_error(QStringLiteral("Debe especificar una nombre"));
        return;
    }
    QTreeWidgetItem* item = editado_;
    if (!item) {
        item = new QTreeWidgetItem(ListAutorizados);
        // Id 0 marks a member added here. An edited row skips this and keeps its own id: one with
        // 12 in column 7 is still 12 when saved.
        item->setText(7, QStringLiteral("0"));
    }
    const QDate nacimiento = DTPFechaNac->date();
    const int indice = cmbParentesco->currentIndex();
    item->setText(0, txtCedFam->text());
    item->setText(1, txtNombreFam->text());
    // With no relationship chosen the index is -1, and both the code and the name are left blank.
    item->setText(2, indice >= 0 ? cmbParentesco->itemData(indice).toString() : QString());
    item->setText(3, indice >= 0 ? cmbParentesco->currentText() : QString());
    item->setText(4, fecha_visible(nacimiento));
    item->setText(5, cmbSexFam->currentText());
    item->setText(6, anios_entre_fechas(nacimiento, QDate::currentDate()));
    limpiar_familiar();
    // Ends the edit, so the next "+" adds a new row instead of overwriting this one.
    editado_ = nullptr;
}

// Copies a row into the boxes and remembers it in editado_ for agregar. Double-clicking "(Nuevo)"
// instead abandons the edit in progress and empties the text boxes.
void ParteFamiliares::editar(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (ListAutorizados->indexOfTopLevelItem(item) == 0) {
        editado_ = nullptr;
        limpiar_familiar();
        return;
    }
    editado_ = item;
    txtCedFam->setText(item->text(0));
    txtNombreFam->setText(item->text(1));
    // Matched by the displayed name, not by the code in column 2.
    const int indice = cmbParentesco->findText(item->text(3));
    if (indice >= 0)
        cmbParentesco->setCurrentIndex(indice);
    const QDate nacimiento = leer_fecha_visible(item->text(4));
    if (nacimiento.isValid())
        DTPFechaNac->setDate(nacimiento);
    const int sexo = cmbSexFam->findText(item->text(5));
    if (sexo >= 0)
        cmbSexFam->setCurrentIndex(sexo);
    txtEdad->setText(item->text(6));
    txtCedFam->setFocus();
}

bool ParteFamiliares::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ListAutorizados && tecla_suprimir(evento)) {
        eliminar_elegido();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void ParteFamiliares::eliminar_elegido()
{
    QTreeWidgetItem* item = ListAutorizados->currentItem();
    // Index 0 is "(Nuevo)", which can't be deleted; <= 0 also covers an item that isn't at the top
    // level.
    if (!item || ListAutorizados->indexOfTopLevelItem(item) <= 0 || !puede_escribir(this, permiso_eliminar))
        return;
    if (!avisos().pregunta_no(QStringLiteral("Tazvel Manager"), QStringLiteral("¿Desea Eliminar el Familiar?")))
        return;
    // The database goes first: if it fails, the row stays in the list and still matches what is
    // stored.
    if (const auto r = eliminar_familiar(conexion(), contexto_sesion(), item->text(7).toInt(), item->text(1)); !r) {
        mostrar_error(r.error());
        return;
    }
    delete item;
    // The deleted item may be the one being edited, so the pointer is dropped before agregar could
    // write through it.
    editado_ = nullptr;
    limpiar_familiar();
}

// The order of the calls is the order in which the tabs are handed to the window. Each object is
// passed twice because it is both a QWidget and a ParteTrabajador.
void agregar_partes_trabajador(FrmTrab* ventana)
{
    auto* adicionales = new ParteAdicionales(ventana);
    ventana->agregar_parte(adicionales, adicionales, QStringLiteral("Datos Adicionales"));
    auto* familiares = new ParteFamiliares(ventana);
    ventana->agregar_parte(familiares, familiares, QStringLiteral("Familiares"));
    auto* cuentas = new ParteCuentas(ventana);
    ventana->agregar_parte(cuentas, cuentas, QStringLiteral("Cuentas Adicionales"));
    auto* convenios = new ParteConvenios(ventana);
    ventana->agregar_parte(convenios, convenios, QStringLiteral("Convenios"));
}

namespace {

// A local static is built on first use, so parts can be registered during static initialisation of
// other source files without depending on its order. A vector keeps the order of registration,
// which a map sorted by name would lose.
std::vector<std::pair<QString, FabricaParteTrabajador>>& partes_registradas()
{
    static std::vector<std::pair<QString, FabricaParteTrabajador>> partes;
    return partes;
}

}  // namespace

// A known name has its factory replaced in place and so keeps its position: registering A, B, then
// A again still runs A before B.
void registrar_parte_trabajador(const QString& nombre, FabricaParteTrabajador fabrica)
{
    for (auto& [registrada, f] : partes_registradas()) {
        if (registrada == nombre) {
            f = std::move(fabrica);
            return;
        }
    }
    partes_registradas().emplace_back(nombre, std::move(fabrica));
}

void agregar_partes_registradas(FrmTrab* ventana)
{
    for (const auto& parte : partes_registradas()) {
        // Calling an empty std::function throws, so a name registered with no factory is skipped.
        if (parte.second)
            parte.second(ventana);
    }
}
