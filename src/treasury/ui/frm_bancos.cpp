/*
 * Lists, saves and deletes banks or payees through the same treasury functions, with lista_
 * telling them which of the two lists to work on. VentanaListaTesoreria supplies the catalogue
 * window's overrides, and FrmBancos and FrmBenef add their texts and icon. The text boxes carry
 * the record: saving and deleting read the id from txtCodigo, where 0 means a new row. When
 * FrmBenef was opened to answer somebody, a new payee's id goes into the shared
 * RespuestaBeneficiarios and cerrar_ asks for the window to close.
 */
#include "treasury/ui/frm_bancos.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <utility>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/permisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/sesion_ventanas.h"
#include "common/ui/ventanas.h"

VentanaListaTesoreria::VentanaListaTesoreria(ListaTesoreria lista, const QString& codigo_menu, QWidget* padre,
                                             const Textos& textos, int icono)
    : VentanaCatalogo(padre, textos), lista_(lista), codigo_menu_(codigo_menu), icono_(icono)
{
    txtDescripcion->setObjectName(QStringLiteral("txtDescrip"));
    txtDescripcion->setMaxLength(lista == ListaTesoreria::Bancos ? 50 : 150);
    Lista->installEventFilter(this);
    // Drops whatever the base class connected from this button to the window; otherwise a click
    // would also run that handler, past the rights check in importar_lista().
    disconnect(cmdImportar, nullptr, this, nullptr);
    connect(cmdImportar, &QPushButton::clicked, this, &VentanaListaTesoreria::importar_lista);
    // What is typed at once is a new bank or payee.
    empezar_en_nuevo_ = true;
    terminar(QStringLiteral("Entró ") + textos.titulo);
}

bool VentanaListaTesoreria::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == Lista && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        eliminar_actual();
        return true;
    }
    return VentanaCatalogo::eventFilter(objeto, evento);
}

void VentanaListaTesoreria::eliminar_actual()
{
    QTreeWidgetItem* item = Lista->currentItem();
    // Row 0 is "(Nuevo)", and an item that is not top-level gives -1; neither can be deleted.
    if (!item || Lista->indexOfTopLevelItem(item) <= 0)
        return;
    // eliminar_registro() works from the boxes, not from the list, so the row is copied into them
    // first. The columns are those agregar_filas() fills: description in 0, id in 1.
    txtCodigo->setText(item->text(1));
    txtDescripcion->setText(item->text(0));
    eliminar();
}

void VentanaListaTesoreria::importar_lista()
{
    if (!puede_escribir(codigo_menu_))
        return;
    importar();
}

Resultado<void> VentanaListaTesoreria::agregar_filas()
{
    const auto filas = listar_lista_tesoreria(conexion(), lista_);
    if (!filas)
        return filas.error();
    for (const FilaListaTesoreria& f : *filas)
        agregar_fila({f.descripcion, QString::number(f.id)}, icono_);
    return {};
}

void VentanaListaTesoreria::elegir_propio(QTreeWidgetItem* item)
{
    if (item)
        txtCodigo->setText(item->text(1));
}

Resultado<qint64> VentanaListaTesoreria::guardar_registro()
{
    // An empty or non-numeric code converts to 0 and so saves a new row, while "17" saves over row
    // 17.
    const qint64 id = txtCodigo->text().toLongLong();
    auto guardado =
        guardar_lista_tesoreria(conexion(), contexto_sesion(), lista_, id, txtDescripcion->text(), codigo_menu_);
    // Only a new row that was really saved is announced; changing an existing payee neither
    // answers the opener nor closes the window.
    if (guardado && id == 0)
        registrado(*guardado);
    return guardado;
}

Resultado<bool> VentanaListaTesoreria::eliminar_registro()
{
    const qint64 id = txtCodigo->text().toLongLong();
    // False without an error means that nothing was deleted, both here and when the question is
    // declined.
    if (id == 0)
        return false;
    // The right first, then the question.
    if (const auto derecho = verificar_eliminacion_lista_tesoreria(conexion(), contexto_sesion(), codigo_menu_);
        !derecho)
        return derecho.error();
    if (!preguntar_no(pregunta_eliminar_lista_tesoreria(lista_)))
        return false;
    if (const auto r =
            eliminar_lista_tesoreria(conexion(), contexto_sesion(), lista_, id, txtDescripcion->text(), codigo_menu_);
        !r)
        return r.error();
    return true;
}

std::optional<Importacion> VentanaListaTesoreria::importacion() const
{
    return importacion_lista_tesoreria(lista_);
}

FrmBancos::FrmBancos(const QString& codigo_menu, QWidget* padre)
    : VentanaListaTesoreria(ListaTesoreria::Bancos, codigo_menu, padre,
                            {"FrmBancos",
                             titulo_lista_tesoreria(ListaTesoreria::Bancos),
                             {QStringLiteral("Descripción"), QStringLiteral("Código")},
                             QStringLiteral("Clic para modificar un banco o caja; Supr para eliminarlo"),
                             QStringLiteral("Nombre del banco o caja"),
                             QStringLiteral("Guardar los cambios realizados"),
                             QStringLiteral("Cierra el formulario de bancos"),
                             QStringLiteral("Usado para migrar las entidades bancarias"),
                             QStringLiteral("Descripción:")},
                            8)
{
}

FrmBenef::FrmBenef(const QString& codigo_menu, QWidget* padre, std::shared_ptr<RespuestaBeneficiarios> respuesta)
    : VentanaListaTesoreria(ListaTesoreria::Beneficiarios, codigo_menu, padre,
                            {"FrmBenef",
                             titulo_lista_tesoreria(ListaTesoreria::Beneficiarios),
                             {QStringLiteral("Descripción"), QStringLiteral("Código")},
                             QStringLiteral("Clic para modificar un beneficiario; Supr para eliminarlo"),
                             QStringLiteral("Nombre del beneficiario"),
                             QStringLiteral("Guardar los cambios realizados"),
                             QStringLiteral("Cierra el formulario de beneficiarios"),
                             QStringLiteral("Usado para migrar los beneficiarios"),
                             QStringLiteral("Descripción:")},
                            3),
      respuesta_(std::move(respuesta))
{
}

void FrmBenef::registrado(qint64 id)
{
    // Without an opener waiting for an answer the editor stays open after each save.
    if (!respuesta_)
        return;
    respuesta_->registrado = id;
    cerrar_ = true;
}

bool FrmBenef::cerrar_tras_guardar()
{
    // Reading the flag also resets it, so one registration asks for one closing and a later save
    // does not inherit it.
    return std::exchange(cerrar_, false);
}

std::optional<qint64> abrir_editor_beneficiarios()
{
    // Shared between this function and the window, so the answer can still be read after the
    // window is gone. It starts empty and stays so if the window registers nobody.
    const auto respuesta = std::make_shared<RespuestaBeneficiarios>();
    // Modal, so that the call returns once the editor is closed; the answer read on the next line
    // would otherwise still be empty.
    abrir_ventana(QStringLiteral("FrmBenef"), Apertura::Modal, QString(), respuesta);
    return respuesta->registrado;
}
