/*
 * Implements three catalogue windows by overriding the hooks of VentanaCatalogo: filling the rows,
 * copying a picked row into the inputs, saving, deleting and importing. FrmDpto and FrmClasif work
 * on a table resolved once in the constructor and kept as a Resultado, so each hook checks it
 * before use; if it failed, the window shows no rows and its buttons are disabled.
 * EditorTablaNombrada holds what those two share after a save or delete. FrmParentesco has a fixed
 * table and does the same steps itself. In all three, txtCodigo carries the id from the picked row
 * to the save or delete.
 */
#include "masters/ui/frm_dpto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/formato.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "masters/cargos.h"

namespace {

bool confirmar_eliminacion()
{
    return preguntar_no(QStringLiteral("¿Confirma eliminar el registro?"));
}

}  // namespace

// ---- EditorTablaNombrada ----

bool EditorTablaNombrada::cerrar_tras_guardar()
{
    return cerrar_al_guardar_;
}

// id_antes is the id as it was before the save, since the audit verb is chosen from it and not
// from the id returned. A failed save leaves both the verb and the last saved id alone. A returned
// 0 changes the verb only: after a save that gave 7, a result of 0 keeps id_guardado at 7.
void EditorTablaNombrada::entregar_guardado(qint64 id_antes, const Resultado<qint64>& r)
{
    if (!r)
        return;
    accion_auditoria_ = accion_guardado_maestra(id_antes);
    if (*r != 0)
        id_guardado_ = *r;
}

void EditorTablaNombrada::entregar_eliminado(const Resultado<void>& r)
{
    if (r)
        accion_auditoria_ = QStringLiteral("Eliminó");
}

// Three outcomes: false when the user declines, in which case the callback never runs; the error
// when the delete fails; true when the row was deleted. The audit verb is set only in the last
// case.
Resultado<bool> EditorTablaNombrada::eliminar_confirmado(const std::function<Resultado<void>()>& eliminar)
{
    if (!confirmar_eliminacion())
        return false;
    const Resultado<void> r = eliminar();
    entregar_eliminado(r);
    if (!r)
        return r.error();
    return true;
}

// Turns off adding, deleting and importing before showing the error.
void EditorTablaNombrada::sin_tabla(const Fallo& error)
{
    for (QPushButton* b : {cmdAdd, cmdDel, cmdImportar})
        b->setEnabled(false);
    mostrar_error(error);
}

// ---- FrmDpto ----

FrmDpto::FrmDpto(const TablaNombrada& tabla, QWidget* padre)
    : EditorTablaNombrada(padre,
                          {"FrmDpto",
                           QStringLiteral("Departamento"),
                           {QStringLiteral("Descripción"), QStringLiteral("ID"), QStringLiteral("Centro de Costo")},
                           QStringLiteral("Clic para agregar un dpto o modificar uno existente"),
                           QStringLiteral("Breve descripción del dpto"),
                           {},
                           QStringLiteral("Cierra el formulario"),
                           QStringLiteral("Usado para migrar información relacionada con los dptos"),
                           QStringLiteral("Dpto:")})
{
    // Created before terminar is called, because agregar_filas and elegir_propio both use the
    // combo.
    cmbCosto = new QComboBox(this);
    cmbCosto->setObjectName(QStringLiteral("cmbCosto"));
    cmbCosto->setToolTip(QStringLiteral("Seleccione el centro de costo asociado al dpto"));
    campos->addRow(QStringLiteral("Costo:"), cmbCosto);
    ListaCombo costos(cmbCosto);
    cargar_centros_costo(conexion(), costos);
    cerrar_al_guardar_ = tabla.cerrar_al_guardar;
    // May hold an error instead of a table; it is kept here and reported by sin_tabla once the
    // window is finished.
    tabla_ = tabla_con_costo(tabla.tabla);
    pide_derechos_ = {true, true, true};
    terminar(QStringLiteral("Entró Departamento"));
    if (!tabla_)
        sin_tabla(tabla_.error());
}

Resultado<void> FrmDpto::agregar_filas()
{
    // No table counts as an empty list and not as an error, so the failure is not returned a
    // second time from here; the constructor already reports it.
    if (!tabla_)
        return {};
    const auto filas = listar_tabla_maestra(conexion(), *tabla_);
    if (!filas)
        return filas.error();
    // A centre of 0 means none and is written as an empty text, which elegir_propio tests for.
    for (const FilaMaestra& f : *filas)
        agregar_fila({f.descripcion, QString::number(f.id), f.centro != 0 ? QString::number(f.centro) : QString()}, 1);
    cmbCosto->setCurrentIndex(0);
    return {};
}

void FrmDpto::elegir_propio(QTreeWidgetItem* item)
{
    // A cost centre that no longer exists leaves "(Seleccione)".
    cmbCosto->setCurrentIndex(0);
    if (!item)
        return;
    txtCodigo->setText(item->text(1));
    // findData gives -1 for an unknown centre and index 0 is the "(Seleccione)" entry, so only a
    // result above 0 is selected. An empty text converts to 0, hence the separate check: without
    // it a row with no centre could match an entry whose data is 0. A row with "5" selects the
    // entry whose data is 5, if there is one.
    const int i = cmbCosto->findData(item->text(2).toInt());
    if (!item->text(2).isEmpty() && i > 0)
        cmbCosto->setCurrentIndex(i);
}

Resultado<qint64> FrmDpto::guardar_registro()
{
    if (!tabla_)
        return tabla_.error();
    // A text that is no number, the empty one included, converts to 0.
    const qint64 id = txtCodigo->text().toLongLong();
    // With "(Seleccione)" or nothing selected the centre is saved as 0, the same value
    // agregar_filas shows as an empty cell.
    const int centro = cmbCosto->currentIndex() > 0 ? cmbCosto->currentData().toInt() : 0;
    const Resultado<qint64> r =
        guardar_fila_costo(conexion(), contexto_sesion(), *tabla_, id, txtDescripcion->text(), centro);
    entregar_guardado(id, r);
    return r;
}

Resultado<bool> FrmDpto::eliminar_registro()
{
    // Returns false, as a declined question does: nothing was deleted and there is no new error to
    // report.
    if (!tabla_)
        return false;
    // The callback runs inside this call, after the user agrees, so capturing this is enough and
    // the id and description are read from the boxes at that moment.
    return eliminar_confirmado([this] {
        return eliminar_fila_maestra(conexion(), contexto_sesion(), *tabla_, txtCodigo->text().toLongLong(),
                                     txtDescripcion->text());
    });
}

std::optional<Importacion> FrmDpto::importacion() const
{
    if (!tabla_)
        return std::nullopt;
    return importacion_tabla_maestra(*tabla_);
}

// ---- FrmClasif ----

FrmClasif::FrmClasif(const TablaNombrada& tabla, const QString& codigo_menu, QWidget* padre)
    : EditorTablaNombrada(padre, {"FrmClasif",
                                  QStringLiteral("Clasificación"),
                                  {QStringLiteral("Descripción"), QStringLiteral("ID"), QStringLiteral("monto")},
                                  {},
                                  {},
                                  {},
                                  {},
                                  {},
                                  QStringLiteral("Descripción:")}),
      codigo_menu_(codigo_menu)
{
    txtMonto = new QLineEdit(QStringLiteral("0"), this);
    txtMonto->setObjectName(QStringLiteral("txtMonto"));
    txtMonto->setAlignment(Qt::AlignRight);
    Label2 = new QLabel(QStringLiteral("Precio Venta:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    campos->addRow(Label2, txtMonto);
    cerrar_al_guardar_ = tabla.cerrar_al_guardar;
    // Resolved before terminar because the window title comes from it, and the "Entró ..." text
    // passed there is built from that title: a class titled "Sucursal" gives "Entró Sucursal".
    tabla_ = tabla_clasificacion(tabla.tabla, tabla.clase);
    // Its core asks the rights of saves and deletes.
    pide_derechos_.importar = true;
    if (tabla_) {
        setWindowTitle(tabla_->tabla.titulo);
        // Box and label are hidden together for a class without an amount; the box still exists,
        // so elegir_propio can fill it in either case.
        txtMonto->setVisible(tabla_->con_monto);
        Label2->setVisible(tabla_->con_monto);
    }
    terminar(QStringLiteral("Entró ") + windowTitle());
    if (!tabla_)
        sin_tabla(tabla_.error());
}

Resultado<void> FrmClasif::agregar_filas()
{
    if (!tabla_)
        return {};
    const auto filas = listar_clasificacion(conexion(), *tabla_);
    if (!filas)
        return filas.error();
    // The amount is stored in the row as formatted text, and elegir_propio copies that same text
    // back into the price box.
    for (const FilaClasificacion& f : *filas)
        agregar_fila({f.descripcion, QString::number(f.id), formatear_monto(f.monto)}, 1);
    return {};
}

void FrmClasif::elegir_propio(QTreeWidgetItem* item)
{
    // With no row picked the price goes back to "0"; txtCodigo is left as it is here.
    txtMonto->setText(item ? item->text(2) : QStringLiteral("0"));
    if (item)
        txtCodigo->setText(item->text(1));
}

Resultado<qint64> FrmClasif::guardar_registro()
{
    if (!tabla_)
        return tabla_.error();
    // An empty price is 0; one that is no number refuses the save (a class
    // without a price never reads the box).
    const auto monto = tabla_->con_monto ? numero_de_campo(QStringLiteral("Precio Venta"), txtMonto->text(), Decimal())
                                         : Resultado<Decimal>(Decimal());
    if (!monto)
        return monto.error();
    // The box is rewritten with the number as understood before the save is tried, so the user
    // sees that value even if the save is then refused.
    if (tabla_->con_monto)
        txtMonto->setText(numero_en_caja(*monto));
    const qint64 id = txtCodigo->text().toLongLong();
    const Resultado<qint64> r =
        guardar_clasificacion(conexion(), contexto_sesion(), codigo_menu_, *tabla_, id, txtDescripcion->text(), *monto);
    // Passes the id read before the save, not the one returned, so that a new row and a changed
    // one get their own audit verb.
    entregar_guardado(id, r);
    return r;
}

Resultado<bool> FrmClasif::eliminar_registro()
{
    if (!tabla_)
        return false;
    // The right first, then the question.
    if (const auto derecho = verificar_eliminacion_clasificacion(conexion(), contexto_sesion(), codigo_menu_); !derecho)
        return derecho.error();
    return eliminar_confirmado([this] {
        return eliminar_clasificacion(conexion(), contexto_sesion(), codigo_menu_, *tabla_,
                                      txtCodigo->text().toLongLong(), txtDescripcion->text());
    });
}

std::optional<Importacion> FrmClasif::importacion() const
{
    if (!tabla_)
        return std::nullopt;
    return importacion_clasificacion(*tabla_);
}

// ---- FrmParentesco ----

FrmParentesco::FrmParentesco(QWidget* padre)
    : VentanaCatalogo(padre, {"FrmParentesco",
                              QStringLiteral("Parentesco"),
                              {QStringLiteral("Descripción"), QStringLiteral("ID")},
                              QStringLiteral("Clic para crear un nuevo parentesco o modificarlo"),
                              QStringLiteral("Descripción del parentesco"),
                              QStringLiteral("Guardar información"),
                              QStringLiteral("Cierra el formulario"),
                              {},
                              QStringLiteral("Descripción:"),
                              QStringLiteral("Los campos azules son obligatorios"),
                              QStringLiteral("Elimina la información registrada")})
{
    // Limits the description to 50 characters while it is being typed.
    txtDescripcion->setMaxLength(50);
    pide_derechos_ = {true, true, true};
    terminar(QStringLiteral("Entró Parentesco"));
}

Resultado<void> FrmParentesco::agregar_filas()
{
    // The table comes from tabla_parentescos() on each use, so unlike the other two windows there
    // is no stored result to check first.
    const auto filas = listar_tabla_maestra(conexion(), tabla_parentescos());
    if (!filas)
        return filas.error();
    for (const FilaMaestra& f : *filas)
        agregar_fila({f.descripcion, QString::number(f.id)}, 12);
    return {};
}

void FrmParentesco::elegir_propio(QTreeWidgetItem* item)
{
    if (item)
        txtCodigo->setText(item->text(1));
}

Resultado<qint64> FrmParentesco::guardar_registro()
{
    const qint64 id = txtCodigo->text().toLongLong();
    const Resultado<qint64> r =
        guardar_fila_maestra(conexion(), contexto_sesion(), tabla_parentescos(), id, txtDescripcion->text());
    // This class does not derive from EditorTablaNombrada, so it sets the audit verb itself, again
    // from the id before the save and only on success. It keeps no last saved id.
    if (r)
        accion_auditoria_ = accion_guardado_maestra(id);
    return r;
}

// Same outcomes as eliminar_confirmado: false when declined, the error when the delete fails, true
// when done.
Resultado<bool> FrmParentesco::eliminar_registro()
{
    if (!confirmar_eliminacion())
        return false;
    const Resultado<void> r = eliminar_fila_maestra(conexion(), contexto_sesion(), tabla_parentescos(),
                                                    txtCodigo->text().toLongLong(), txtDescripcion->text());
    if (!r)
        return r.error();
    // Set after the error check, so a failed delete leaves the audit verb unchanged.
    accion_auditoria_ = QStringLiteral("Eliminó");
    return true;
}
