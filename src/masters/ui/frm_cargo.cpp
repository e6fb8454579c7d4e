/*
 * Two catalogue windows, for positions and for worker types, which supply the record-specific
 * steps of VentanaCatalogo: filling rows, taking over the row picked, saving and importing, and
 * for positions deleting too. Both keep a record's id as text in a list column, copy it into
 * txtCodigo when the row is picked, and turn it back into a number on saving. These steps hand
 * their failures back as a Resultado and show no message themselves.
 */
#include "masters/ui/frm_cargo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTreeWidget>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "masters/cargos.h"
#include "common/formato.h"

// ---- FrmCargo ----

FrmCargo::FrmCargo(QWidget* padre)
    : VentanaCatalogo(padre, {"FrmCargo",
                              QStringLiteral("Cargos  Trabajadores"),
                              {QStringLiteral("Descripción"), QStringLiteral("Codigo")},
                              QStringLiteral("Clic para agregar un cargo o modificar uno existente"),
                              QStringLiteral("Breve Descripción del cargo"),
                              QStringLiteral("Guardar los cambios realizados"),
                              QStringLiteral("Cierra el formulario de cargos"),
                              QStringLiteral("Usado para migrar información referente a los cargos del trabajador"),
                              QStringLiteral("Nombre:"),
                              QStringLiteral("Los campos azules son obligatorios"),
                              QStringLiteral("Elimina el cargo elegido en la lista, si ningún trabajador lo tiene")})
{
    pide_derechos_ = {true, true, true};
    // Called from this constructor and not from the base one, because virtual calls made while the
    // base is being built would not reach the overrides of this class.
    terminar(QStringLiteral("Entró al formulario de Empleados "));
}

Resultado<void> FrmCargo::agregar_filas()
{
    const auto cargos = listar_cargos(conexion());
    if (!cargos)
        return cargos.error();
    // The order of the texts is that of the column titles; elegir_propio() counts on the id being
    // in column 1.
    for (const Cargo& c : *cargos)
        agregar_fila({c.descripcion, QString::number(c.id)}, 10);
    return {};
}

void FrmCargo::elegir_propio(QTreeWidgetItem* item)
{
    // Without a row the code box is left as it is.
    if (item)
        txtCodigo->setText(item->text(1));
}

Resultado<qint64> FrmCargo::guardar_registro()
{
    // toLongLong() gives 0 for an empty or non-numeric code, so a record without a code is passed
    // on with id 0.
    return guardar_cargo(conexion(), contexto_sesion(), {txtCodigo->text().toLongLong(), txtDescripcion->text()});
}

// Three outcomes: an error when the deletion is refused or fails, false when the user answers no,
// and true when the position is gone.
Resultado<bool> FrmCargo::eliminar_registro()
{
    const QTreeWidgetItem* item = Lista->currentItem();
    // The name comes from the row, since the text box may hold an edit not yet saved; the question
    // must name the position as it is listed. The box is used just when there is no current row.
    const Cargo cargo{txtCodigo->text().toLongLong(), item ? item->text(0) : txtDescripcion->text()};
    // Why not, before the question.
    if (const auto libre = verificar_eliminacion_cargo(conexion(), cargo); !libre)
        return libre.error();
    if (!preguntar_no(QStringLiteral("¿Confirma eliminar el cargo «%1»?").arg(cargo.descripcion)))
        return false;
    if (const auto r = eliminar_cargo(conexion(), contexto_sesion(), cargo); !r)
        return r.error();
    // Set after the deletion has succeeded, so a refusal or a "no" leaves the action untouched.
    accion_auditoria_ = QStringLiteral("Eliminó");
    return true;
}

std::optional<Importacion> FrmCargo::importacion() const
{
    return importacion_cargos();
}

// ---- Frm_tipo_empleado ----

Frm_tipo_empleado::Frm_tipo_empleado(QWidget* padre)
    : VentanaCatalogo(padre, {"Frm_tipo_empleado",
                              QStringLiteral("Tipo Empleado"),
                              {QStringLiteral("Descripción"), QStringLiteral("Variable"), QStringLiteral("ID"),
                               QStringLiteral("Centro de Costo")},
                              QStringLiteral("Clic para agregar un tipo de empleado o modificar uno existente"),
                              QStringLiteral("Breve descripción del tipo de empleado"),
                              QString(),
                              QStringLiteral("Cierra el formulario de tipo de empleado"),
                              QStringLiteral("Usado para migrar información relacionada con los tipo de empleados")})
{
    // The two extra controls have to exist before terminar() runs, because the overrides of this
    // class use their pointers without a test.
    chkVariable = new QCheckBox(QStringLiteral("Variable"), this);
    chkVariable->setObjectName(QStringLiteral("chkVariable"));
    chkVariable->setToolTip(QStringLiteral("Seleccione si la nómina es variable"));
    cmbCosto = new QComboBox(this);
    cmbCosto->setObjectName(QStringLiteral("cmbCosto"));
    cmbCosto->setToolTip(QStringLiteral("Seleccione el centro de costo asociado al tipo de empleado"));
    campos->addRow(QString(), chkVariable);
    campos->addRow(QStringLiteral("Costo:"), cmbCosto);
    ListaCombo costos(cmbCosto);
    cargar_centros_costo(conexion(), costos);
    pide_derechos_ = {true, true, true};
    terminar(QStringLiteral("Entró al formulario tipo de Empleados"));
}

Resultado<void> Frm_tipo_empleado::agregar_filas()
{
    const auto tipos = listar_tipos_empleado(conexion());
    if (!tipos)
        return tipos.error();
    // The flag is stored as the text of si_no() and the cost centre as its bare id;
    // elegir_propio() reads both back from columns 1 and 3.
    for (const TipoEmpleado& t : *tipos)
        agregar_fila({t.descripcion, si_no(t.variable), QString::number(t.id), QString::number(t.id_cc)}, 12);
    return {};
}

void Frm_tipo_empleado::elegir_propio(QTreeWidgetItem* item)
{
    // Back to "(Seleccione)" first, so the cost centre of the row picked before does not remain
    // when the new one has none or no row is given.
    cmbCosto->setCurrentIndex(0);
    if (!item)
        return;
    txtCodigo->setText(item->text(2));
    chkVariable->setChecked(item->text(1) == QLatin1String("Si"));
    // A cost centre that no longer exists leaves "(Seleccione)".
    const int costo = item->text(3).toInt();
    // Starts at 1 to pass over "(Seleccione)", and a cost of 0 does not enter the loop at all.
    // With a cost of 7 and item data 3 and 7 at positions 1 and 2, it stops at position 2.
    for (int i = 1; costo != 0 && i < cmbCosto->count(); ++i) {
        if (cmbCosto->itemData(i).toInt() == costo) {
            cmbCosto->setCurrentIndex(i);
            break;
        }
    }
}

Resultado<qint64> Frm_tipo_empleado::guardar_registro()
{
    TipoEmpleado t;
    t.id = txtCodigo->text().toLongLong();
    t.descripcion = txtDescripcion->text();
    t.variable = chkVariable->isChecked();
    // Both "(Seleccione)" at index 0 and no selection at -1 are saved as cost centre 0, the value
    // that elegir_propio() shows as "(Seleccione)" again.
    t.id_cc = cmbCosto->currentIndex() > 0 ? cmbCosto->currentData().toInt() : 0;
    return guardar_tipo_empleado(conexion(), contexto_sesion(), t);
}

std::optional<Importacion> Frm_tipo_empleado::importacion() const
{
    return importacion_tipos_empleado(contexto_sesion());
}
