/*
 * Shows the formula constants in a list and edits one at a time in a line of boxes below the
 * title. Row 0 stands for a new constant; loading a row through cargar_fila sets modo_edicion_ and
 * letra_tipo_, which later decide whether guardar creates or changes and which characters the
 * value box takes. Saving and deleting end in a_nueva, which reads the list again and loads row 0,
 * so the boxes and the two state members start over together. The value box and the date picker
 * share one place, and one of them is visible at a time.
 */
#include "definitions/ui/frm_constantes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/sesion_ventanas.h"
#include "definitions/constantes.h"
#include "common/ui/controles.h"

namespace {

// Text of row 0 only; the code recognises that row by its position, not by this text.
const QString nuevo_constante = QStringLiteral("(Nuevo)");
// Type letter given to the new row, so loading that row selects the matching entry of the type
// list.
const QString letra_numerica = QStringLiteral("N");

// Column numbers of Lista. The header labels and the texts of the rows are given in this same
// order, so a change here must be made in those places too.
enum ColumnaConstante { constante_codigo, constante_descripcion, constante_tipo, constante_valor };

// The constant's date travels with its row.
constexpr int rol_fecha = Qt::UserRole;

}  // namespace

// Builds the controls, connects them and fills the list last, since listar_constantes writes to
// txtDescripcion and Lista and needs both to exist.
FrmConstantes::FrmConstantes(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmConstantes"));
    setWindowTitle(QStringLiteral("Constantes"));
    setModal(true);

    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setMaxLength(9);
    txtCodigo->setMaximumWidth(100);
    txtDescripcion = new QLineEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setMaxLength(50);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems(tipos_constante());
    // Filling an empty combo box selects its first entry; -1 takes that back, so no type counts as
    // chosen until the user picks one or a row is loaded.
    cmbTipo->setCurrentIndex(-1);
    txtValor = new QLineEdit(this);
    txtValor->setObjectName(QStringLiteral("txtValor"));
    txtValor->setMaxLength(255);
    dtpFecha = crear_fecha(this, "dtpFecha");
    for (QWidget* w : std::initializer_list<QWidget*>{txtCodigo, txtDescripcion, cmbTipo, txtValor})
        marcar_obligatorio(w);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Tipo"), QStringLiteral("Valor")});
    Lista->setColumnWidth(constante_codigo, 110);
    Lista->setColumnWidth(constante_descripcion, 260);
    Lista->setColumnWidth(constante_tipo, 50);
    Lista->setMinimumSize(560, 260);

    cmdGuardar = crear_boton(this, "cmdGuardar", QStringLiteral("Guardar"));
    cmdEliminar = crear_boton(this, "cmdEliminar", QStringLiteral("Eliminar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));

    // One line of boxes; the date picker stands where the value box does.
    auto* entradas = new QHBoxLayout;
    entradas->addWidget(txtCodigo);
    entradas->addWidget(txtDescripcion, 1);
    entradas->addWidget(cmbTipo);
    entradas->addWidget(txtValor);
    entradas->addWidget(dtpFecha);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(entradas);
    todo->addWidget(Lista, 1);
    todo->addLayout(fila_botones({cmdGuardar, cmdEliminar, cmdSalir}));

    connect(Lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { cargar_fila(item); });
    // Connected after the index was set to -1 above, so that change does not reach
    // mostrar_valor_o_fecha.
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, &FrmConstantes::mostrar_valor_o_fecha);
    connect(cmdGuardar, &QPushButton::clicked, this, &FrmConstantes::guardar);
    connect(cmdEliminar, &QPushButton::clicked, this, &FrmConstantes::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    // Sends the key presses of the value box through eventFilter first, where characters that do
    // not suit the type are stopped.
    txtValor->installEventFilter(this);

    aplicar_estilo(this);
    asignar_imagenes(Lista);
    registrar_auditoria(QStringLiteral("Entró al formulario de constantes "), QString());
    listar_constantes();
    // No signal has set the visibility yet; without this call the value box and the date picker
    // would both show when the window opens.
    mostrar_valor_o_fecha();
}

void FrmConstantes::listar_constantes()
{
    txtDescripcion->clear();
    Lista->clear();
    // Added before the database is read, so row 0 exists even when the read fails. cargar_fila and
    // a_nueva count on it being there.
    new QTreeWidgetItem(Lista, {nuevo_constante, QString(), letra_numerica, QStringLiteral("0")});
    // The leading :: calls the free function; without it the name would mean this method.
    const auto constantes = ::listar_constantes(conexion());
    if (!constantes) {
        mostrar_error(constantes.error());
        return;
    }
    const QIcon icono = imagenes_menu().value(9);
    for (const Constante& k : *constantes) {
        auto* item =
            new QTreeWidgetItem(Lista, {k.codigo, k.descripcion, letra_tipo_constante(k.tipo), k.valor_mostrado});
        item->setIcon(constante_codigo, icono);
        // The column shows the value as text, while the date picker needs a real date. cargar_fila
        // reads it back with the same column and role.
        item->setData(constante_valor, rol_fecha, k.fecha);
    }
}

// Copies a row into the boxes and sets the editing state to match. A null item changes nothing.
void FrmConstantes::cargar_fila(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Row 0 is the new constant, so any other row switches to changing a listed one.
    const bool es_nuevo = Lista->indexOfTopLevelItem(item) == 0;
    modo_edicion_ = !es_nuevo;
    txtDescripcion->setText(item->text(constante_descripcion));
    // The new row leaves the code box empty, so its "(Nuevo)" label is never taken for a code.
    txtCodigo->setText(es_nuevo ? QString() : item->text(constante_codigo));
    letra_tipo_ = item->text(constante_tipo);
    {
        // Keeps the index change from calling mostrar_valor_o_fecha halfway; the visibility is set
        // below from the row's letter instead.
        const QSignalBlocker quieto(cmbTipo);
        // Types count from 1 and combo entries from 0: type 1 selects entry 0, and type 3 selects
        // entry 2.
        cmbTipo->setCurrentIndex(tipo_de_letra(letra_tipo_) - 1);
    }
    const bool fecha = letra_tipo_ == QLatin1String("F");
    if (fecha) {
        // A row without a stored date gives an invalid QDate, and the picker then shows today.
        const QDate d = item->data(constante_valor, rol_fecha).toDate();
        dtpFecha->setDate(d.isValid() ? d : QDate::currentDate());
        // Drops the value of the row loaded before, which would otherwise stay in the hidden box
        // and be read by guardar.
        txtValor->clear();
    } else {
        txtValor->setText(item->text(constante_valor));
    }
    dtpFecha->setVisible(fecha);
    txtValor->setVisible(!fecha);
    txtCodigo->setFocus();
}

// Compares the entry's text, so "Fecha" must stay spelled as tipos_constante() gives it. With
// nothing selected the text is empty and the value box shows.
void FrmConstantes::mostrar_valor_o_fecha()
{
    const bool fecha = cmbTipo->currentText() == QLatin1String("Fecha");
    dtpFecha->setVisible(fecha);
    txtValor->setVisible(!fecha);
}

// Fills an entry with description, type and value and leaves the verdict to constante_completa.
// With no type selected, index -1 becomes type 0.
bool FrmConstantes::validar_campos() const
{
    EntradaConstante e;
    e.descripcion = txtDescripcion->text();
    e.tipo = cmbTipo->currentIndex() + 1;
    e.valor = txtValor->text();
    return constante_completa(e);
}

// Checks the permission, then the fields, and only then writes. modo_edicion_, set by the last
// loaded row, chooses between changing and creating.
void FrmConstantes::guardar()
{
    if (!puede_escribir(this))
        return;
    if (!validar_campos()) {
        mostrar_error(QStringLiteral("Los Campos Azules son obligatorios"));
        return;
    }
    EntradaConstante e;
    e.codigo = txtCodigo->text();
    e.descripcion = txtDescripcion->text();
    e.tipo = cmbTipo->currentIndex() + 1;
    e.valor = txtValor->text();
    e.fecha = dtpFecha->date();
    // A listed constant takes its new value in the column of the type it
    // was listed with, whatever the type list shows now.
    const auto r = modo_edicion_ ? cambiar_valor_constante(conexion(), contexto_sesion(), e, tipo_de_letra(letra_tipo_))
                                 : crear_constante(conexion(), contexto_sesion(), e);
    if (!r)
        mostrar_error(r.error());
    a_nueva();
}

// Asks for the delete permission first and then for confirmation. The constant is found by the
// code in the box, not by the row selected in the list.
void FrmConstantes::eliminar()
{
    if (!puede_escribir(this, permiso_eliminar))
        return;
    if (!avisos().pregunta_no(QStringLiteral("Decisión"), QStringLiteral("¿Desea Eliminar la Constante?")))
        return;
    const QString codigo = txtCodigo->text();
    // An empty code, as the new row leaves it, ends here without reaching the database.
    if (codigo.isEmpty())
        return;
    if (const auto r = eliminar_constante(conexion(), codigo); !r)
        mostrar_error(r.error());
    a_nueva();
}

// The order matters: listing deletes the old row objects, so row 0 must be fetched afterwards.
// Loading it turns modo_edicion_ off and puts the type letter back to that of the new row.
void FrmConstantes::a_nueva()
{
    limpiar_controles(this);
    listar_constantes();
    cargar_fila(Lista->topLevelItem(0));
}

// Judges the typed character by type letter. For "N", digits, the point and the comma pass, so
// "1.5" and "1,5" can both be typed while "x" is refused.
bool FrmConstantes::acepta_caracter(QChar c) const
{
    // A loaded constant goes by the type it was listed with, a new one by
    // the type chosen.
    const QString letra = modo_edicion_                  ? letra_tipo_
                          : cmbTipo->currentIndex() >= 0 ? letra_tipo_constante(cmbTipo->currentIndex() + 1)
                                                         : QString();
    if (letra == QLatin1String("N"))
        return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',');
    if (letra == QLatin1String("L"))
        return txtValor->text().size() > 1 || c == QLatin1Char('0') || c == QLatin1Char('1');
    // Other letters, and a new constant with no type chosen yet, put no limit on the characters.
    return true;
}

// Returning true swallows the key, so the box never sees the refused character; everything else
// goes on to QDialog.
bool FrmConstantes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtValor && evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        const QString t = k->text();
        // Only characters are filtered: Backspace, Delete and the arrows pass.
        if (t.size() == 1 && t.at(0).isPrint() && !acepta_caracter(t.at(0)))
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Handling Enter here also keeps it from QDialog, which would press the default button. Other
// keys, Esc among them, go on to QDialog.
void FrmConstantes::keyPressEvent(QKeyEvent* evento)
{
    // Enter moves on as Tab does.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}
