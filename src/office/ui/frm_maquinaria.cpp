/*
 * Keeps a catalogue of machines in one window, with a list above and an edit frame below. A
 * double-click copies a row's texts into the frame, hidden columns of data included, so editing
 * needs no further query; saving reads them back from the boxes. The hidden box txtId carries the
 * id from the selection to the save or the deletion. After either one succeeds, the frame is
 * emptied and disabled and the list is read again, while a failure leaves the frame as it was.
 * Brands live in a combo whose index 0 means no brand.
 */
#include "office/ui/frm_maquinaria.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/importacion.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/escritorio.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/importacion_ventana.h"
#include "common/ui/ventanas.h"
#include "masters/ui/ventanas_masters.h"
#include "office/maquinaria.h"

namespace {

// The order must match both the header labels and the texts given to each row in
// listar_maquinarias; a column moved in just one of the three would put values in the wrong boxes.
enum ColumnaMaquina { col_cod, col_des, col_id, col_mar, col_car, col_ftc, col_ftr, col_lor };

// Each filter has the text to show, a bar, and then the patterns separated by semicolons.
const QString filtro_ficha = QStringLiteral("(*.doc;*.docx,*.pdf,*.xls,*.xlsx)|*.doc;*.docx;*.pdf;*.xls;*.xlsx");
const QString filtro_imagen = QStringLiteral("(*.bmp;*.ico,*.jpeg,*.gif,*.jpg)|*.bmp;*.ico;*.jpeg;*.gif;*.jpg");

}  // namespace

FrmMaquinaria::FrmMaquinaria(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmMaquinaria"));
    setWindowTitle(QStringLiteral("Maquinarias"));
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("ID"),
                            QStringLiteral("Marca"), QStringLiteral("Caracteristica"), QStringLiteral("ftc"),
                            QStringLiteral("ftr"), QStringLiteral("lor")});
    Lista->setMinimumSize(520, 200);

    Frame1 = new QGroupBox(QStringLiteral("Seleccione"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtId = crear_caja(Frame1, "txtId");
    // Never shown: it only remembers which machine the frame holds, with "0" for a new one.
    txtId->setVisible(false);
    txtPlaca = crear_caja(Frame1, "txtPlaca", 50);
    txtDescripcion = crear_caja(Frame1, "txtDescripcion", 255);
    cmbMarca = crear_combo(Frame1, "cmbMarca");
    cmdPres = crear_boton(Frame1, "cmdPres", QStringLiteral("..."));
    txtCarac = crear_caja(Frame1, "txtCarac", 255);
    lblFicha = etiqueta_enlace(Frame1, QStringLiteral("Label1_1"), QStringLiteral("Ficha Técnica:"));
    txtftc = crear_caja(Frame1, "txtftc", 50);
    cmdFicha = crear_boton(Frame1, "cmdFicha", QStringLiteral("Doc"));
    txtftr = crear_caja(Frame1, "txtftr", 300);
    lblImagen = etiqueta_enlace(Frame1, QStringLiteral("Label1_2"), QStringLiteral("Imagen:"));
    txtlor = crear_caja(Frame1, "txtlor", 300);
    cmdVer = crear_boton(Frame1, "cmdVer", QStringLiteral("..."));
    for (QWidget* w : {static_cast<QWidget*>(txtPlaca), static_cast<QWidget*>(txtDescripcion),
                       static_cast<QWidget*>(txtftc), static_cast<QWidget*>(txtftr), static_cast<QWidget*>(txtlor)})
        marcar_obligatorio(w);

    auto* marca = new QHBoxLayout;
    marca->addWidget(cmbMarca, 1);
    marca->addWidget(cmdPres);
    auto* ficha = new QHBoxLayout;
    ficha->addWidget(txtftc);
    ficha->addWidget(cmdFicha);
    ficha->addWidget(txtftr, 2);
    auto* imagen = new QHBoxLayout;
    imagen->addWidget(txtlor, 1);
    imagen->addWidget(cmdVer);
    auto* campos = new QFormLayout(Frame1);
    campos->addRow(QStringLiteral("Código:"), txtPlaca);
    campos->addRow(QStringLiteral("Descripción:"), txtDescripcion);
    campos->addRow(QStringLiteral("Marca:"), marca);
    campos->addRow(QStringLiteral("Característica:"), txtCarac);
    campos->addRow(lblFicha, ficha);
    campos->addRow(lblImagen, imagen);

    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"));
    cmdDel = crear_boton(this, "cmdDel", QStringLiteral("Eliminar"));
    cmdImportar = crear_boton(this, "cmdImportar", QStringLiteral("Importar"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Lista, 1);
    todo->addWidget(Frame1);
    todo->addLayout(fila_botones({cmdAdd, cmdDel, cmdImportar, cmdSalir}));
    resize(640, 520);
    setFixedSize(size());

    // The lambda drops the column that the signal also sends, since any cell of the row opens the
    // machine.
    connect(Lista, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { editar(item); });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmMaquinaria::guardar);
    connect(cmdDel, &QPushButton::clicked, this, &FrmMaquinaria::eliminar);
    connect(cmdPres, &QPushButton::clicked, this, &FrmMaquinaria::marcas);
    connect(cmdFicha, &QPushButton::clicked, this, &FrmMaquinaria::elegir_ficha);
    connect(cmdVer, &QPushButton::clicked, this, &FrmMaquinaria::elegir_imagen);
    // The number picks the file to open: 1 is the technical sheet, 2 the picture.
    connect(lblFicha, &QLabel::linkActivated, this, [this] { ver_archivo(1); });
    connect(lblImagen, &QLabel::linkActivated, this, [this] { ver_archivo(2); });
    connect(cmdImportar, &QPushButton::clicked, this, &FrmMaquinaria::importar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    ListaCombo lista_marcas(cmbMarca);
    // The brands are loaded before the frame is cleared, so that index 0 exists when
    // limpiar_maquinaria selects it.
    cargar_marcas(conexion(), lista_marcas);
    limpiar_maquinaria();
    listar_maquinarias();
}

void FrmMaquinaria::keyPressEvent(QKeyEvent* evento)
{
    // Only "Salir" closes the catalogue.
    if (evento->key() == Qt::Key_Escape) {
        // QDialog would take Escape as reject() and close. Accepting the event here ends it; other
        // keys keep their usual handling.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void FrmMaquinaria::listar_maquinarias()
{
    // Deletes the rows, so item pointers held from before are no longer valid.
    Lista->clear();
    // Only three texts are given. The other columns read as empty, so editing this row blanks
    // their boxes and selects no brand.
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)"), QString(), QStringLiteral("0")});
    // The leading :: selects the free function; without it the name would mean this method, which
    // hides it.
    const auto maquinas = ::listar_maquinarias(conexion());
    if (!maquinas) {
        mostrar_error(maquinas.error());
        return;
    }
    const QList<QIcon>& iconos = imagenes_lista();
    for (const Maquina& m : *maquinas) {
        // Brand 0 is written as an empty text, and editar turns that back into 0 because toInt()
        // gives 0 for it.
        auto* item = new QTreeWidgetItem(
            Lista, {m.codigo, m.descripcion, QString::number(m.id), m.marca > 0 ? QString::number(m.marca) : QString(),
                    m.caracteristica, m.ficha, m.ruta_ficha, m.ruta_imagen});
        // The icon list may be empty, and first() must not be called on an empty list.
        if (!iconos.isEmpty())
            item->setIcon(col_cod, iconos.first());
    }
}

void FrmMaquinaria::seleccionar_marca(int marca)
{
    // Looks the brand up by its id, not by its position. If id 7 sits at index 3, index 3 is
    // selected; for id 0, or an id no longer in the combo, i is -1 and index 0 is selected.
    const int i = marca > 0 ? cmbMarca->findData(marca) : -1;
    cmbMarca->setCurrentIndex(i > 0 ? i : 0);
}

void FrmMaquinaria::editar(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The frame starts disabled and is opened by choosing a row. This comes before setFocus()
    // below, as a disabled box cannot take the focus.
    Frame1->setEnabled(true);
    // The new row is known by its position, so "(Nuevo)" must stay first. Its code column holds
    // that label, which must not end up in the code box.
    const bool nueva = Lista->indexOfTopLevelItem(item) == 0;
    txtId->setText(item->text(col_id));
    txtDescripcion->setText(item->text(col_des));
    txtPlaca->setText(nueva ? QString() : item->text(col_cod));
    seleccionar_marca(item->text(col_mar).toInt());
    txtCarac->setText(item->text(col_car));
    txtftc->setText(item->text(col_ftc));
    txtftr->setText(item->text(col_ftr));
    txtlor->setText(item->text(col_lor));
    txtPlaca->setFocus();
}

void FrmMaquinaria::limpiar_maquinaria()
{
    // The same id as the "(Nuevo)" row, so no earlier machine stays selected behind an empty
    // frame.
    txtId->setText(QStringLiteral("0"));
    for (QLineEdit* e : {txtPlaca, txtDescripcion, txtCarac, txtftc, txtftr, txtlor})
        e->clear();
    // The combo may be empty when the brands could not be loaded.
    if (cmbMarca->count() > 0)
        cmbMarca->setCurrentIndex(0);
    Frame1->setEnabled(false);
}

void FrmMaquinaria::guardar()
{
    Maquina m;
    m.id = txtId->text().toLongLong();
    m.codigo = txtPlaca->text();
    m.descripcion = txtDescripcion->text();
    // The reverse of seleccionar_marca: index 0 is stored as brand 0, and a later index gives the
    // id held as its data.
    m.marca = cmbMarca->currentIndex() > 0 ? cmbMarca->currentData().toInt() : 0;
    m.caracteristica = txtCarac->text();
    m.ficha = txtftc->text();
    m.ruta_ficha = txtftr->text();
    m.ruta_imagen = txtlor->text();
    const auto r = guardar_maquinaria(conexion(), contexto_sesion(), m);
    // Returning before the frame is cleared keeps the typed data for another try.
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    limpiar_maquinaria();
    listar_maquinarias();
}

void FrmMaquinaria::eliminar()
{
    const qint64 id = txtId->text().toLongLong();
    // Has two answers: an error, which is shown, and a plain false, which stops the deletion
    // without a message from here. Both come before the question, so the user confirms only a
    // deletion that passed the check.
    const auto v = verificar_eliminacion_maquinaria(conexion(), contexto_sesion(), id);
    if (!v) {
        mostrar_error(v.error());
        return;
    }
    if (!*v)
        return;
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar la maquinaria nro ") + txtPlaca->text() + QLatin1Char('?')))
        return;
    if (const auto r = eliminar_maquinaria(conexion(), contexto_sesion(), id); !r) {
        mostrar_error(r.error());
        return;
    }
    limpiar_maquinaria();
    listar_maquinarias();
}

void FrmMaquinaria::marcas()
{
    // The id is kept because a refill can move a brand to another index.
    const int marca = cmbMarca->currentIndex() > 0 ? cmbMarca->currentData().toInt() : 0;
    abrir_ventana(QStringLiteral("FrmNac"), Apertura::Modal, QString(),
                  TablaNombrada{QStringLiteral("Marca"), QString(), false});
    ListaCombo lista_marcas(cmbMarca);
    cargar_marcas(conexion(), lista_marcas);
    // Selects the earlier brand again by its id; if it was removed in the editor, the choice falls
    // back to index 0.
    seleccionar_marca(marca);
}

void FrmMaquinaria::elegir_ficha()
{
    const QString ruta = elegir_archivo(filtro_ficha, this);
    // An empty answer leaves the earlier path untouched.
    if (!ruta.isEmpty())
        txtftr->setText(ruta);
}

void FrmMaquinaria::elegir_imagen()
{
    const QString ruta = elegir_archivo(filtro_imagen, this);
    if (!ruta.isEmpty())
        txtlor->setText(ruta);
}

void FrmMaquinaria::ver_archivo(int indice)
{
    // Reads the boxes and not the stored machine, so a file just chosen can be viewed before
    // saving. An index other than 1 or 2 does nothing.
    const QString ruta = indice == 1 ? txtftr->text() : indice == 2 ? txtlor->text() : QString();
    if (indice != 1 && indice != 2)
        return;
    if (ruta.isEmpty()) {
        mostrar_error(QStringLiteral("No hay información que visualizar"));
        return;
    }
    // A file that is gone opens nothing, and says nothing.
    (void)abrir_con_escritorio(QUrl::fromLocalFile(ruta));
}

void FrmMaquinaria::importar()
{
    // Checked first, so the file dialog does not open for an import that would be refused.
    if (const auto v = verificar_importacion_maquinarias(conexion(), contexto_sesion()); !v) {
        mostrar_error(v.error());
        return;
    }
    // The file chooser is passed as a function, which leaves it to importar_archivo to decide when
    // to ask for the file.
    const ResultadoImportacion r = importar_archivo(importacion_maquinarias(contexto_sesion()),
                                                    [this] { return elegir_archivo(filtro_importacion(), this); });
    (void)r;
    // The list is read again whatever the result was, so it shows what the table holds now.
    listar_maquinarias();
}
