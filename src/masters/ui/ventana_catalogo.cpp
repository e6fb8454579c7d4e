/*
 * Runs a modal list-and-editor window whose rows, extra fields and save come from a subclass. The
 * constructor builds and connects the common controls; the subclass then adds its own to campos
 * and calls terminar, which fills the list. The hidden txtCodigo carries the state between steps:
 * elegir sets "0" for "(Nuevo)", elegir_propio sets the code of an existing row, and the save and
 * delete work on it. A successful save that keeps the window open, or a delete, ends in
 * volver_al_inicio, which clears the inputs and lists again.
 */
#include "masters/ui/ventana_catalogo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/importacion_ventana.h"
#include "common/ui/sesion_ventanas.h"

namespace {
const QString nuevo = QStringLiteral("(Nuevo)");
}

VentanaCatalogo::VentanaCatalogo(QWidget* padre, const Textos& textos)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // The flags above ask for a caption but no close button, so the window is left by "Salir" or
    // Esc, both ending in reject.
    setObjectName(QLatin1String(textos.nombre));
    setWindowTitle(textos.titulo);
    setModal(true);

    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setToolTip(textos.ayuda_lista);
    Lista->setRootIsDecorated(false);
    Lista->setHeaderLabels(textos.columnas);
    Lista->setMinimumSize(360, 220);
    txtDescripcion = new QLineEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setToolTip(textos.ayuda_descripcion);
    txtDescripcion->setMaxLength(100);
    txtDescripcion->setEnabled(false);
    marcar_obligatorio(txtDescripcion);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->hide();

    cmdAdd = crear_boton(this, "cmdAdd", QStringLiteral("Guardar"), textos.ayuda_guardar);
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"), textos.ayuda_salir);
    cmdImportar = crear_boton(this, "cmdImportar", QStringLiteral("Importar"), textos.ayuda_importar);
    cmdDel = crear_boton(this, "cmdDel", QStringLiteral("Eliminar"), textos.ayuda_eliminar);

    campos = new QFormLayout;
    campos->addRow(textos.etiqueta, txtDescripcion);
    aviso_obligatorios_ = textos.aviso_obligatorios;
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdImportar);
    botones->addStretch();
    botones->addWidget(cmdAdd);
    botones->addWidget(cmdDel);
    botones->addWidget(cmdSalir);
    auto* todo = new QVBoxLayout(this);
    todo->addSpacing(18);  // the company label
    todo->addLayout(campos);
    todo->addWidget(Lista, 1);
    todo->addLayout(botones);

    connect(Lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { elegir(item); });
    connect(cmdAdd, &QPushButton::clicked, this, &VentanaCatalogo::guardar);
    connect(cmdImportar, &QPushButton::clicked, this, &VentanaCatalogo::importar);
    connect(cmdDel, &QPushButton::clicked, this, &VentanaCatalogo::eliminar);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// Kept apart from the constructor because it calls virtual methods: while the base is still being
// built, agregar_filas is pure and importacion and con_eliminar would give the base's answers.
void VentanaCatalogo::terminar(const QString& auditoria_entrada)
{
    if (!importacion())
        cmdImportar->hide();
    if (!con_eliminar())
        cmdDel->hide();
    aplicar_estilo(this);
    asignar_imagenes(Lista);
    registrar_auditoria(auditoria_entrada, QString());
    mostrar_empresa(this);
    listar();
    empezar();
}

void VentanaCatalogo::empezar()
{
    if (!empezar_en_nuevo_ || Lista->topLevelItemCount() == 0)
        return;
    Lista->setCurrentItem(Lista->topLevelItem(0));
    // setCurrentItem only highlights the row; it does not emit itemClicked, so elegir has to be
    // called by hand.
    elegir(Lista->topLevelItem(0));
}

QTreeWidgetItem* VentanaCatalogo::agregar_fila(const QStringList& columnas, int icono)
{
    // Giving Lista as the parent appends the row and makes the list its owner, so clear() deletes
    // it.
    auto* item = new QTreeWidgetItem(Lista, columnas);
    // Icons are numbered from 1 and the image list from 0: icon 10 is image 9.
    item->setIcon(0, imagenes_lista().value(icono - 1));
    return item;
}

bool VentanaCatalogo::validar_campos() const
{
    return !txtDescripcion->text().isEmpty();
}

void VentanaCatalogo::listar()
{
    txtDescripcion->clear();
    Lista->clear();
    // Must be added before the catalogue's rows, since elegir knows "(Nuevo)" only by its being at
    // index 0. It is there even when agregar_filas fails.
    new QTreeWidgetItem(Lista, {nuevo});
    if (const auto r = agregar_filas(); !r)
        mostrar_error(r.error());
}

// Column 0 has to be the description, as it is copied into the box. For an existing row the code
// is not set here: each subclass must do it in elegir_propio.
void VentanaCatalogo::elegir(QTreeWidgetItem* item)
{
    if (!item)
        return;
    txtDescripcion->setEnabled(true);
    if (Lista->indexOfTopLevelItem(item) == 0) {
        txtCodigo->setText(QStringLiteral("0"));
        txtDescripcion->clear();
        txtDescripcion->setFocus();
        elegir_propio(nullptr);
        return;
    }
    txtDescripcion->setText(item->text(0));
    elegir_propio(item);
}

void VentanaCatalogo::guardar()
{
    if (pide_derechos_.guardar && !puede_escribir(this))
        return;
    if (!validar_campos()) {
        mostrar_error(aviso_obligatorios_);
        return;
    }
    // A failure returns before anything is cleared, so what was typed stays for another try.
    const Resultado<qint64> r = guardar_registro();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    if (cerrar_tras_guardar()) {
        accept();
        return;
    }
    volver_al_inicio();
}

void VentanaCatalogo::eliminar()
{
    // Empty text converts to 0, so this one test covers both nothing picked and "(Nuevo)".
    if (txtCodigo->text().toLongLong() == 0) {
        mostrar_informacion(QStringLiteral("Elija en la lista el registro a eliminar"));
        return;
    }
    if (pide_derechos_.eliminar && !puede_escribir(this, permiso_eliminar))
        return;
    const Resultado<bool> r = eliminar_registro();
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // A No to the question is no error: the row stays picked and the inputs keep their text.
    if (!*r)
        return;
    volver_al_inicio();
}

void VentanaCatalogo::volver_al_inicio()
{
    limpiar_controles(this);
    // Before empezar, which may pick "(Nuevo)" and open the description again; the other way round
    // it would end up closed.
    txtDescripcion->setEnabled(false);
    listar();
    empezar();
}

void VentanaCatalogo::importar()
{
    const auto i = importacion();
    if (!i)
        return;
    if (pide_derechos_.importar && !puede_escribir(this))
        return;
    // The file dialog is passed as a function, so importar_archivo is the one that decides when to
    // open it.
    const ResultadoImportacion r = importar_archivo(*i, [this] { return elegir_archivo(filtro_importacion(), this); });
    if (r.estado)
        listar();
}
