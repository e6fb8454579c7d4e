/*
 * Maintains two code-and-description catalogues, positions and worker types, both by hand and from
 * import files. Manual saves of either go through guardar_fila, which a Guardado record supplies
 * with the table, statements and wording. Deletion exists for positions and first checks that no
 * worker holds the one to be removed. Each import is returned as an Importacion whose
 * guardar_linea stores one line, with a different rule for existing codes in each catalogue. The
 * cost centre list feeds the combo of the worker type.
 */
#include "masters/cargos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/listas.h"

namespace {

// How a row of a code-and-description catalogue is saved.
struct Guardado {
    // The constants below fill these fields by position, and as all are QString, swapping two
    // would still compile.
    QString que;      // as a refusal names the row
    QString columna;  // the code column
    QString tabla;
    // The markers must follow the order description, other columns, code, because guardar_fila
    // appends the id at the end.
    QString actualizar;  // update of the other columns, the code last
    QString insertar;    // insert of the code first, then the other columns
    QString registro;    // the audit rows' name of the row
};

// Saves a row: an update of the code given, or a new row with the next
// code; "Actualizó el"/"Incluyó el" + registro + code + description.
Resultado<qint64> guardar_fila(Conexion& c, const Contexto& contexto, const Guardado& g, qint64 id,
                               const QString& descripcion, const QVariantList& otros)
{
    // Tested before anything else, so an empty description is refused without touching the
    // database.
    if (descripcion.isEmpty())
        return Fallo::regla(QStringLiteral("Los campos azules son obligatorios"));
    // Every failure of the save reads after its window's error prefix.
    const OperacionEnCurso guardando(c, operacion_con_prefijo(AccionSentencia::Guardar, g.tabla));
    if (auto v = verificar_texto(c, g.tabla, QStringLiteral("descripcion"), QStringLiteral("Descripción"), descripcion);
        !v)
        return v.error();
    // The description goes first and `otros` after it, the order that both statements of a
    // Guardado expect.
    QVariantList valores{descripcion};
    valores += otros;
    QString accion;
    // Code 0 means a new row. Any other code must already exist, since an update that touches no
    // row is answered as a conflict and not turned into an insert.
    if (id != 0) {
        Consulta q(c, g.actualizar);
        if (!q.ejecutar(valores + QVariantList{id}))
            return q.fallo();
        // Another user removed it meanwhile.
        if (q.filas_afectadas() == 0)
            return Fallo::cambio(QStringLiteral("El %1 %2 ya no existe").arg(g.que).arg(id));
        accion = QStringLiteral("Actualizó el ");
    } else {
        const auto nuevo = insertar_con_id_nuevo(c, g.columna, g.tabla, g.insertar, valores);
        if (!nuevo)
            return nuevo.error();
        // From here on `id` holds the new code, so the audit text and the answer are the same for
        // both branches.
        id = *nuevo;
        accion = QStringLiteral("Incluyó el ");
    }
    // The number is filled in before the description, so a description that contains %1 or %2 is
    // not expanded by a later arg.
    registrar_auditoria(c, contexto, accion + g.registro + QStringLiteral(" %1 %2").arg(id).arg(descripcion),
                        QString());
    return id;
}

const Guardado guardado_cargo{
    QStringLiteral("cargo"),
    QStringLiteral("id_cargo"),
    QStringLiteral("trab_cargos"),
    QStringLiteral("update trab_cargos set descripcion=? where id_cargo=?"),
    QStringLiteral("insert into trab_cargos (id_cargo,descripcion) values (?,?)"),
    QStringLiteral("Registro Cargo de Empleados"),
};

// Here `otros` carries two values, the variable flag and then the cost centre, in the order
// guardar_tipo_empleado passes them.
const Guardado guardado_tipo{
    QStringLiteral("tipo de empleado"),
    QStringLiteral("id_tipo_e"),
    QStringLiteral("trab_tipo_empleado"),
    QStringLiteral("update trab_tipo_empleado set descripcion=?,variable=?,id_cc=? where id_tipo_e=?"),
    QStringLiteral("insert into trab_tipo_empleado (id_tipo_e,descripcion,variable,id_cc) values (?,?,?,?)"),
    QStringLiteral("Registro tipo de Empleado"),
};

// Tries the update first and inserts when no row has the code, so importing a file again refreshes
// descriptions instead of failing on duplicates. Both paths set variable and id_cc to 0, which
// discards values set by hand, and both write the same "Incluyó" audit text.
Resultado<void> guardar_tipo_importado(Conexion& c, const Contexto& contexto, qint64 id, const QString& descripcion)
{
    Consulta q(c, QStringLiteral("update trab_tipo_empleado set descripcion=?,variable=0,id_cc=0 where id_tipo_e=?"));
    if (!q.ejecutar({descripcion, id}))
        return q.fallo();
    if (q.filas_afectadas() == 0) {
        const auto r =
            ejecutar_sql(c,
                         QStringLiteral("insert into trab_tipo_empleado (id_tipo_e,descripcion,variable,id_cc) "
                                        "values (?,?,0,0)"),
                         {id, descripcion});
        if (!r)
            return r;
    }
    registrar_auditoria(
        c, contexto, QStringLiteral("Incluyó el Registro tipo de Empleado %1 %2").arg(id).arg(descripcion), QString());
    return {};
}

}  // namespace

Resultado<std::vector<Cargo>> listar_cargos(Conexion& c)
{
    Consulta q(c, QStringLiteral("select id_cargo, descripcion from trab_cargos order by id_cargo"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<Cargo> r;
    while (q.siguiente())
        r.push_back({q.entero(0), q.texto(1)});
    return r;
}

Resultado<qint64> guardar_cargo(Conexion& c, const Contexto& contexto, const Cargo& cargo)
{
    return guardar_fila(c, contexto, guardado_cargo, cargo.id, cargo.descripcion, {});
}

Resultado<void> verificar_eliminacion_cargo(Conexion& c, const Cargo& cargo)
{
    Consulta q(c, QStringLiteral("select count(*) from trabajador where tipocargo=?"));
    if (!q.ejecutar({cargo.id}))
        return q.fallo();
    // count(*) gives one row even when no worker matches; the 0 covers a result without rows.
    const qint64 n = q.siguiente() ? q.entero(0) : 0;
    if (n == 0)
        return {};
    // Singular and plural are separate sentences because the verb and the pronoun change too, not
    // just the number.
    return Fallo::regla(
        n == 1 ? QStringLiteral("El cargo «%1» lo tiene 1 trabajador: asígnele otro cargo antes de eliminarlo")
                     .arg(cargo.descripcion)
               : QStringLiteral("El cargo «%1» lo tienen %2 trabajadores: asígneles otro cargo antes de eliminarlo")
                     .arg(cargo.descripcion)
                     .arg(n));
}

Resultado<void> eliminar_cargo(Conexion& c, const Contexto& contexto, const Cargo& cargo)
{
    // Opened before the check, so that counting the workers and deleting the position belong to
    // the same transaction. The window may have run verificar_eliminacion_cargo earlier, but a
    // worker could have been given the position since then.
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    if (const auto libre = verificar_eliminacion_cargo(c, cargo); !libre)
        return libre;
    Consulta q(c, QStringLiteral("delete from trab_cargos where id_cargo=?"));
    if (!q.ejecutar({cargo.id}))
        return q.fallo();
    // Returning here skips both the audit row and the commit.
    if (q.filas_afectadas() == 0)
        return Fallo::cambio(QStringLiteral("El cargo %1 ya no existe").arg(cargo.id));
    // Written on the same connection before confirmar(), unlike in crear_calendario, where the
    // audit row follows the commit.
    registrar_auditoria(
        c, contexto,
        QStringLiteral("Eliminó el Registro Cargo de Empleados %1 %2").arg(cargo.id).arg(cargo.descripcion), QString());
    return t.confirmar();
}

Importacion importacion_cargos()
{
    Importacion i;
    i.pregunta_cargar = QStringLiteral("¿Desea registrar los cargos?");
    i.pregunta_borrar = QStringLiteral("¿Confirma eliminar los cargos?");
    i.tabla = QStringLiteral("trab_cargos");
    i.campos_de_mas_ignorados = true;
    // Index 1 is the field that guardar_linea stores as the description; field 0 is the code.
    i.textos = {{1, QStringLiteral("descripcion")}};
    i.guardar_linea = [](Conexion& c, const LineaImportacion& l) -> Resultado<void> {
        const auto codigo = codigo_importado(l.campo(0));
        if (!codigo)
            return codigo.error();
        const Guardado& g = guardado_cargo;
        // A line with code 0 takes the next code, while one with code 25 is inserted as 25. Both
        // use the insert statement of guardado_cargo, so a column added there needs a value in
        // both calls.
        if (*codigo == 0) {
            const auto id = insertar_con_id_nuevo(c, g.columna, g.tabla, g.insertar, {l.campo(1)});
            if (!id)
                return id.error();
            return {};
        }
        // A plain insert with no update before it, so an existing code is an error here, whereas
        // the worker types' import overwrites it.
        return ejecutar_sql(c, g.insertar, {*codigo, l.campo(1)});
    };
    return i;
}

Resultado<std::vector<TipoEmpleado>> listar_tipos_empleado(Conexion& c)
{
    Consulta q(c, QStringLiteral("select id_tipo_e, descripcion, variable, id_cc from trab_tipo_empleado "
                                 "order by id_tipo_e"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<TipoEmpleado> r;
    // Any stored number other than 0 counts as variable, so a true value kept as 1 or as -1 reads
    // the same.
    while (q.siguiente())
        r.push_back({q.entero(0), q.texto(1), q.entero(2) != 0, static_cast<int>(q.entero(3))});
    return r;
}

Resultado<qint64> guardar_tipo_empleado(Conexion& c, const Contexto& contexto, const TipoEmpleado& tipo)
{
    return guardar_fila(c, contexto, guardado_tipo, tipo.id, tipo.descripcion, {tipo.variable, tipo.id_cc});
}

Importacion importacion_tipos_empleado(const Contexto& contexto)
{
    Importacion i;
    i.pregunta_cargar = QStringLiteral("¿Desea cargar los tipos de empleados?");
    i.pregunta_borrar = QStringLiteral("¿Confirma eliminar los  tipos de empleados?");
    i.tabla = QStringLiteral("trab_tipo_empleado");
    i.campos_de_mas_ignorados = true;
    i.textos = {{1, QStringLiteral("descripcion")}};
    // The context is captured by copy because this function object is stored in the returned
    // Importacion and runs after the call has ended; a captured reference could outlive its
    // object.
    i.guardar_linea = [contexto](Conexion& c, const LineaImportacion& l) {
        const auto codigo = codigo_importado(l.campo(0));
        // The error is wrapped explicitly because a lambda without a declared return type needs
        // the same type in all its returns.
        if (!codigo)
            return Resultado<void>(codigo.error());
        return guardar_tipo_importado(c, contexto, *codigo, l.campo(1));
    };
    return i;
}

void cargar_centros_costo(Conexion& c, ControlLista& control)
{
    const Dialecto& d = c.dialecto();
    // Joins the kind, a slash and the centre with the dialect's own pieces. If these were
    // "concat(", "," and ")", the column would read concat(b.descripcion,'/',a.descripcion).
    const QString nombre =
        d.concat_inicio +
        QStringList{QStringLiteral("b.descripcion"), QStringLiteral("'/'"), QStringLiteral("a.descripcion")}.join(
            d.concat_separador) +
        d.concat_fin;
    // The inner join leaves out a centre whose tcc_id matches no kind. Sorting uses the two
    // descriptions separately, so the centres of one kind stay together.
    llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                 QStringLiteral("select a.cc_id, %1 from centro_costo as a inner join tipo_centro_costo as b "
                                "on a.tcc_id = b.tcc_id order by b.descripcion, a.descripcion")
                     .arg(nombre));
}
