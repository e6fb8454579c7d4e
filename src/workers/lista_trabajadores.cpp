/*
 * Lists workers by growing one select with a condition and its bound values for each filter in
 * use, then reading the rows into FilaTrabajador. Filters left at 0 or empty add nothing. The
 * order key is turned into a column name by a fixed switch, so no typed text enters the statement
 * itself.
 */
#include "workers/lista_trabajadores.h"
#include "workers/trabajador.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/busqueda.h"
#include "common/listas.h"

namespace {

// The column each key orders by, in the order of ordenes_trabajadores().
QString columna_orden(OrdenListaTrabajadores orden)
{
    switch (orden) {
        case OrdenListaTrabajadores::Apellido:
            return QStringLiteral("t.apellido");
        case OrdenListaTrabajadores::Nombre:
            return QStringLiteral("t.nombre");
        case OrdenListaTrabajadores::Codigo:
            return QStringLiteral("t.id_trabajador");
        case OrdenListaTrabajadores::Cedula:
            return QStringLiteral("t.cedula");
        case OrdenListaTrabajadores::Departamento:
            return QStringLiteral("d.dpt_des");
        case OrdenListaTrabajadores::Ninguno:
            break;
    }
    // An empty name tells listar_trabajadores to leave out the order clause.
    return {};
}

}  // namespace

// Must keep the order of OrdenListaTrabajadores, since a position here is read as the key's value;
// Ninguno has no text.
QStringList ordenes_trabajadores()
{
    return {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"), QStringLiteral("Cédula"),
            QStringLiteral("Departamento")};
}

Resultado<std::vector<FilaTrabajador>> listar_trabajadores(Conexion& c, const FiltroListaTrabajadores& f)
{
    // Left joins keep a worker whose department or position has no matching row; his description
    // is then NULL.
    QString sql = QStringLiteral(
        "select t.id_trabajador, t.cedula, t.apellido, t.nombre, t.fecha_ing, t.cond_laboral, "
        "d.dpt_des, c.descripcion, t.sexo, t.email from trabajador t "
        "left join dpto d on d.dpt_id=t.dpto left join trab_cargos c on c.id_cargo=t.tipocargo ");
    // Filled in step with the "?" marks: each block below appends its condition and its values
    // together, and swapping one without the other would bind values to the wrong columns.
    QVariantList valores;
    // A worker without condition fails "<>" as well: left out with the
    // liquidated ones.
    sql += f.incluir_liquidados ? QStringLiteral("where 1=1") : QStringLiteral("where t.cond_laboral<>'Liquidado'");
    if (f.tipo_trabajador > 0) {
        sql += QStringLiteral(" and t.tipotrabajador=?");
        valores << f.tipo_trabajador;
    }
    if (!f.texto.isEmpty()) {
        // The parentheses keep the three alternatives together; without them the "or" would let
        // rows past the other filters.
        sql += QStringLiteral(" and (t.cedula like ? or t.nombre like ? or t.apellido like ?)");
        const QString p = patron_busqueda(f.texto);
        valores << p << p << p;
    }
    if (f.sucursal > 0) {
        sql += QStringLiteral(" and t.cla_id=?");
        valores << f.sucursal;
    }
    if (f.dpto > 0) {
        sql += QStringLiteral(" and t.dpto=?");
        valores << f.dpto;
    }
    const QString orden = columna_orden(f.orden);
    if (!orden.isEmpty())
        sql += QStringLiteral(" order by ") + orden + QStringLiteral(", t.id_trabajador");

    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<FilaTrabajador> r;
    while (q.siguiente()) {
        FilaTrabajador w;
        w.id = static_cast<int>(q.entero(0));
        w.cedula = q.texto(1);
        w.apellido = q.texto(2);
        w.nombre = q.texto(3);
        w.fecha_ingreso = q.fecha(4);
        w.condicion = q.texto(5);
        w.departamento = q.texto(6);
        w.cargo = q.texto(7);
        w.sexo = q.texto(8);
        w.email = q.texto(9);
        r.push_back(w);
    }
    return r;
}

void cargar_departamentos_filtro(Conexion& c, ControlLista& control)
{
    cargar_departamentos(c, control, QStringLiteral("(Todos)"));
}
