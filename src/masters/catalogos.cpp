/*
 * Looks up single catalogue descriptions by code and fills selection lists from catalogue tables.
 * The descripcion_ functions share texto_de, which returns a default text when no row matches. The
 * list loaders differ in their first entry, in the data it carries and in where a failure goes:
 * some hand it to the control, while llenar_combo_sucursales returns it. Callers should check
 * those three points before swapping one loader for another.
 */
#include "masters/catalogos.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"

namespace {

// The text of the first column of the first row; `sin_fila` when there is
// none.
Resultado<QString> texto_de(Conexion& c, const QString& sql, const QVariantList& valores,
                            const QString& sin_fila = QString())
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    // The default replaces a missing row, not a missing value: a row whose column is NULL gives an
    // empty text. Without a `sin_fila` argument the two cases look alike to the caller.
    return q.siguiente() ? q.valor(0).toString() : sin_fila;
}

// Fills the control with (id, description) rows; the first entry with id 0
// when given, selected at the end. A failure goes to the control, which
// keeps what was added.
void llenar_con_datos(Conexion& c, ControlLista& control, const QString& primera_entrada, const QString& sql)
{
    control.limpiar();
    // An empty text means no first entry, which also decides the selection at the end.
    if (!primera_entrada.isEmpty())
        control.agregar(primera_entrada, 0);
    Consulta q(c, sql);
    if (!q.ejecutar()) {
        // Returning here skips the final selection, so a failed load leaves the selection as the
        // control has it.
        control.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        control.agregar(q.texto(1), q.valor(0).toInt());
    // Without a first entry nothing is selected, also in a combo box that
    // takes its first entry by itself.
    control.seleccionar(primera_entrada.isEmpty() ? -1 : 0);
}

}  // namespace

Resultado<QString> descripcion_cargo(Conexion& c, int id_cargo)
{
    return texto_de(c, QStringLiteral("select descripcion from trab_cargos where id_cargo=?"), {id_cargo});
}

Resultado<QString> descripcion_tipo_empleado(Conexion& c, int id_tipo_e)
{
    return texto_de(c, QStringLiteral("select descripcion from trab_tipo_empleado where id_tipo_e=?"), {id_tipo_e});
}

Resultado<QString> descripcion_turno(Conexion& c, int id_turno)
{
    return texto_de(c, QStringLiteral("select descripcion from trab_turno where id_turno=?"), {id_turno});
}

Resultado<QString> descripcion_dpto(Conexion& c, int dpt_id)
{
    return texto_de(c, QStringLiteral("select dpt_des from dpto where dpt_id=?"), {dpt_id});
}

Resultado<QString> descripcion_cuenta(Conexion& c, const QString& codigo)
{
    // An empty code is answered without a query, with the same text that an unknown code gets
    // below.
    if (codigo.isEmpty())
        return QStringLiteral("NO ESPECIFICADA");
    return texto_de(c, QStringLiteral("select descripcion from plan_cuentas where codigo=?"), {codigo},
                    QStringLiteral("NO ESPECIFICADA"));
}

// One table holds several lists told apart by cla_cod; the three functions that follow each fix
// one number.
void cargar_clasificacion(Conexion& c, ControlLista& control, int cla_cod)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                 QStringLiteral("select cla_id, cla_des from clasificacion where cla_cod=?"), {cla_cod});
}

void cargar_clasificacion_4(Conexion& c, ControlLista& control)
{
    cargar_clasificacion(c, control, 4);
}

void cargar_clasificacion_6(Conexion& c, ControlLista& control)
{
    cargar_clasificacion(c, control, 6);
}

void cargar_clasificacion_7(Conexion& c, ControlLista& control)
{
    cargar_clasificacion(c, control, 7);
}

void cargar_obras(Conexion& c, ControlLista& control)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                 QStringLiteral("select obr_id, obr_des from obras order by obr_id"));
}

void cargar_tipos_empleado(Conexion& c, ControlLista& control)
{
    control.limpiar();
    // The first entry carries a null QVariant, not 0, so its data differs from that of any row.
    // llenar_combo_tipo_empleado shows the same text with 0 as its data, so code that reads the
    // selection must know which of the two filled the list.
    control.agregar(QStringLiteral("(Todos)"), QVariant());
    Consulta q(c, QStringLiteral("select id_tipo_e as codigo, descripcion from trab_tipo_empleado"));
    if (!q.ejecutar()) {
        control.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        control.agregar(q.texto(1), q.valor(0).toInt());
    control.seleccionar(0);
}

void llenar_combo_tipo_empleado(Conexion& c, ControlLista& control, bool con_todos)
{
    // With `con_todos` false the empty text makes llenar_con_datos add no first entry and select
    // nothing.
    llenar_con_datos(c, control, con_todos ? QStringLiteral("(Todos)") : QString(),
                     QStringLiteral("select id_tipo_e, descripcion from trab_tipo_empleado"));
}

Resultado<void> llenar_combo_sucursales(Conexion& c, ControlLista& control)
{
    control.limpiar();
    control.agregar(QStringLiteral("(Seleccione Sucursal)"), 0);
    Consulta q(c, QStringLiteral("select cam_id, cam_des from campus order by cam_id"));
    // The failure goes back to the caller and the control is not told. By then the list has been
    // emptied and holds just its first entry.
    if (!q.ejecutar())
        return q.fallo();
    while (q.siguiente())
        control.agregar(q.texto(1), q.valor(0).toInt());
    control.seleccionar(0);
    return {};
}
