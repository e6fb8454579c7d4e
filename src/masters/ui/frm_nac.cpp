/*
 * Edits a simple table of descriptions and ids, whichever table the opener names. The name is
 * resolved once in the constructor; if that fails tabla_ stays empty, and the other operations
 * check it before touching the database. id_actual_ links the list to the box above it: a click
 * sets it, 0 means a new row, and each reload puts it back to 0. Saving either closes the window
 * or reloads the list, as the opener chose.
 */
#include "masters/ui/frm_nac.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/importacion_ventana.h"
#include "common/ui/sesion_ventanas.h"

FrmNac::FrmNac(const TablaNombrada& tabla_nombrada, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cerrar_al_guardar_(tabla_nombrada.cerrar_al_guardar)
{
    setObjectName(QStringLiteral("FrmNac"));
    setModal(true);

    txtDescripcion = new QLineEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setMaxLength(255);
    marcar_obligatorio(txtDescripcion);
    auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // In a dialog push buttons are auto-default, so Enter in the description box would
        // otherwise press one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdAdd = boton("cmdAdd", QStringLiteral("+"));
    cmdDel = boton("cmdDel", QStringLiteral("-"));
    cmdImportar = boton("cmdImportar", QStringLiteral("Importar"));
    Lista = new QTreeWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setRootIsDecorated(false);
    // elegir reads the id back from the text of column 1, so that column must stay second and hold
    // the plain number.
    Lista->setHeaderLabels({QStringLiteral("Descripción"), QStringLiteral("ID")});
    Lista->setMinimumSize(320, 220);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(txtDescripcion, 1);
    arriba->addWidget(cmdAdd);
    arriba->addWidget(cmdDel);
    arriba->addWidget(cmdImportar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(Lista, 1);

    connect(Lista, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { elegir(item); });
    connect(cmdAdd, &QPushButton::clicked, this, &FrmNac::guardar);
    connect(cmdDel, &QPushButton::clicked, this, &FrmNac::eliminar);
    connect(cmdImportar, &QPushButton::clicked, this, &FrmNac::importar);

    aplicar_estilo(this);
    const QString nombre = tabla_nombrada.tabla;
    // Set before the name is looked up, so a window with an unknown table still shows which name
    // it was given.
    setWindowTitle(nombre);
    const auto tabla = tabla_maestra(nombre);
    if (!tabla) {
        // A name that is no table: nothing to show or change.
        for (QWidget* w : {static_cast<QWidget*>(txtDescripcion), static_cast<QWidget*>(cmdAdd),
                           static_cast<QWidget*>(cmdDel), static_cast<QWidget*>(cmdImportar)})
            w->setEnabled(false);
        mostrar_error(tabla.error());
        // Leaves with tabla_ empty and no audit entry; the list is not even given its "(Nuevo)"
        // row.
        return;
    }
    // Must be set before listar, which stops after the "(Nuevo)" row when there is no table.
    tabla_ = *tabla;
    registrar_auditoria(QStringLiteral("Entró ") + nombre, QString());
    listar();
}

void FrmNac::listar()
{
    // Rebuilding the list loses the selection, so the id goes with it; otherwise the next save
    // would still aim at the row picked before.
    id_actual_ = 0;
    asignar_imagenes(Lista);
    Lista->clear();
    new QTreeWidgetItem(Lista, {QStringLiteral("(Nuevo)"), QStringLiteral("0")});
    if (!tabla_)
        return;
    const auto filas = listar_tabla_maestra(conexion(), *tabla_);
    if (!filas) {
        mostrar_error(filas.error());
        return;
    }
    const QIcon icono = imagenes_lista().value(0);
    for (const FilaMaestra& f : *filas) {
        auto* item = new QTreeWidgetItem(Lista, {f.descripcion, QString::number(f.id)});
        item->setIcon(0, icono);
    }
}

void FrmNac::elegir(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Decided by position and not by text, because a stored row could itself be described as
    // "(Nuevo)".
    const bool es_nuevo = Lista->indexOfTopLevelItem(item) == 0;
    txtDescripcion->setText(es_nuevo ? QString() : item->text(0));
    id_actual_ = es_nuevo ? 0 : item->text(1).toLongLong();
    txtDescripcion->setFocus();
}

void FrmNac::guardar()
{
    if (!tabla_ || !puede_escribir(this))
        return;
    // Worked out while id_actual_ still tells a new row (0) from an existing one; the reload at
    // the end sets it to 0.
    accion_auditoria_ = accion_guardado_maestra(id_actual_);
    const Resultado<qint64> r =
        guardar_fila_maestra(conexion(), contexto_sesion(), *tabla_, id_actual_, txtDescripcion->text());
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // A returned 0 carries no id, so the one from an earlier save is kept. This comes before
    // accept, so the id is in place when the window closes.
    if (*r != 0)
        id_guardado_ = *r;
    if (cerrar_al_guardar_) {
        accept();
        return;
    }
    // Emptied together with the reload, so box and id both stand for a new row and several can be
    // added one after another.
    txtDescripcion->clear();
    listar();
}

// The checks run from cheapest to most intrusive: a table, a picked row, the permission, then the
// question to the user.
void FrmNac::eliminar()
{
    if (!tabla_)
        return;
    // Nothing picked: nothing to delete, and the window says so.
    if (id_actual_ == 0) {
        mostrar_informacion(QStringLiteral("Elija en la lista el registro a eliminar"));
        return;
    }
    if (!puede_escribir(this, permiso_eliminar))
        return;
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar el registro?")))
        return;
    const Resultado<void> r =
        eliminar_fila_maestra(conexion(), contexto_sesion(), *tabla_, id_actual_, txtDescripcion->text());
    if (!r) {
        mostrar_error(r.error());
        return;
    }
    // Set only once the row is gone, so a refused or failed deletion leaves the earlier action in
    // place.
    accion_auditoria_ = QStringLiteral("Eliminó");
    txtDescripcion->clear();
    listar();
}

void FrmNac::importar()
{
    if (!tabla_ || !puede_escribir(this))
        return;
    // The file picker is passed as a function, so importar_archivo decides when to open it, with
    // this window as its parent.
    const ResultadoImportacion r = importar_archivo(importacion_tabla_maestra(*tabla_),
                                                    [this] { return elegir_archivo(filtro_importacion(), this); });
    // Without a positive estado the list is not read again, and the row picked before stays
    // picked.
    if (r.estado)
        listar();
}
