/*
 * Reads, checks, stores and deletes the accumulator of a concept. Saving runs the checks and the
 * write inside one transaction, and nothing is confirmed until confirmar_cambio. The code gets the
 * strictest checks, ordered so that its form is settled before it is put into SQL text. Rule
 * refusals carry their own message, while failed statements mostly pass through fallo_sql.
 */
#include "definitions/acumuladores.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "definitions/rechazos.h"
#include "definitions/variables_formula.h"

namespace {

constexpr int largo_codigo_acumulador = 10;

// Columns the engine's worker query has besides those of the worker and of
// the custom worker list.
const char* const columnas_calculadas[] = {"variable", "periodicidad", "dd_ct", "dias_adic", "horas_extras_manual",
                                           "tsipa",    "tsimc",        "tmipa"};

// True when the table has a column of that name (letter case aside).
Resultado<bool> es_columna(Conexion& c, const char* tabla, const QString& nombre)
{
    // The false condition brings no rows, yet the result still describes the table's columns. The
    // table name is joined as text because a name cannot be bound, so callers pass fixed names
    // only.
    Consulta q(c, QStringLiteral("select * from %1 where 1=0").arg(QLatin1String(tabla)));
    if (!q.ejecutar())
        return q.fallo();
    const QSqlRecord r = q.qt().record();
    for (int i = 0; i < r.count(); ++i) {
        if (r.fieldName(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Refused with the reason; a failing read as fallo_sql.
Resultado<void> validar_codigo(Conexion& c, const QString& codigo, int id)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    // Must stay first, since a later step joins the code into a statement. "HORAS_2" passes;
    // "2HORAS" starts with a digit and "SUELDO_2024" has 11 characters, so both are refused.
    if (codigo.size() > largo_codigo_acumulador || !forma.match(codigo).hasMatch())
        return Fallo::regla(QStringLiteral("El código debe comenzar con una letra y tener solo letras, números o _, "
                                           "hasta %1 caracteres")
                                .arg(largo_codigo_acumulador));
    if (es_variable_fija(codigo))
        return Fallo::regla(QStringLiteral("El código %1 es una variable del sistema").arg(codigo));
    // Gathers matches from the fixed list and both tables, so that one refusal serves them all.
    bool columna = false;
    for (const char* k : columnas_calculadas)
        columna = columna || codigo.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
    for (const char* tabla : {"trabajador", "trab_personalizado"}) {
        const auto hay = es_columna(c, tabla, codigo);
        if (!hay)
            return fallo_sql(hay.error());
        columna = columna || *hay;
    }
    if (columna)
        return Fallo::regla(QStringLiteral("El código %1 es un dato del trabajador").arg(codigo));
    // The database takes it as the name of a column (no word of its own).
    Consulta alias(c, QStringLiteral("select 1 as ") + codigo);
    // The database's own parser decides, so no list of reserved words is kept here. An alias
    // cannot be a bound parameter.
    if (!alias.ejecutar())
        return Fallo::regla(QStringLiteral("El código %1 es una palabra reservada de la base de datos").arg(codigo));
    // Leaving out its own id lets a stored accumulator be saved again under the same code; a new
    // one passes 0.
    Consulta otros(c, QStringLiteral("select acu_cod from trab_acum where acu_id<>?"));
    if (!otros.ejecutar({id}))
        return fallo_sql(otros.fallo());
    // Compared here rather than in SQL, so blanks and letter case are ignored whatever the
    // database's collation: "horas " clashes with "HORAS".
    while (otros.siguiente()) {
        if (otros.texto(0).trimmed().compare(codigo, Qt::CaseInsensitive) == 0)
            return Fallo::regla(QStringLiteral("Ya existe la variable acumuladora %1").arg(otros.texto(0).trimmed()));
    }
    return {};
}

}  // namespace

Resultado<Acumulador> acumulador_de_concepto(Conexion& c, int id_concepto)
{
    Consulta q(c, QStringLiteral("select acu_id,acu_cod,acu_des from trab_acum where acu_con=? order by acu_id"));
    if (!q.ejecutar({id_concepto}))
        return q.fallo();
    Acumulador a;
    // Set even when no row is found, so the empty result can be filled in and passed to
    // guardar_acumulador, which inserts it for this concept.
    a.id_concepto = id_concepto;
    if (q.siguiente()) {
        a.id = q.valor(0).toInt();
        a.codigo = q.texto(1);
        a.descripcion = q.texto(2);
    }
    return a;
}

Resultado<void> validar_acumulador(Conexion& c, const Acumulador& a)
{
    if (a.codigo.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un código"));
    if (a.descripcion.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar una descripción"));
    // Trimmed just as guardar_acumulador stores it, so the text checked is the text written.
    return validar_codigo(c, a.codigo.trimmed(), a.id);
}

Resultado<int> guardar_acumulador(Conexion& cx, const Acumulador& a)
{
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    if (const auto valido = validar_acumulador(cx, a); !valido)
        return valido.error();
    if (auto v = verificar_textos(cx, QStringLiteral("trab_acum"),
                                  {{QStringLiteral("acu_cod"), QStringLiteral("Código"), a.codigo.trimmed()},
                                   {QStringLiteral("acu_des"), QStringLiteral("Descripción"), a.descripcion}});
        !v)
        return v.error();
    const QString codigo = a.codigo.trimmed();
    int id = a.id;
    // An update leaves acu_con alone: a changed id_concepto in the argument is not stored.
    if (id != 0) {
        Consulta q(cx, QStringLiteral("update trab_acum set acu_cod=?,acu_des=? where acu_id=?"));
        if (!q.ejecutar({codigo, a.descripcion, id}))
            return fallo_sql(q.fallo());
        // No row touched is taken as the accumulator having been deleted meanwhile.
        if (q.filas_afectadas() == 0)
            return Fallo::regla(QStringLiteral("La variable acumuladora ya no existe"));
    } else {
        Consulta q(cx, QStringLiteral("insert into trab_acum (acu_cod,acu_des,acu_con) values (?,?,?)"));
        if (!q.ejecutar({codigo, a.descripcion, a.id_concepto}))
            return fallo_sql(q.fallo());
        // Read from the query that inserted, before the transaction is confirmed.
        id = q.ultimo_id().toInt();
    }
    if (const auto hecho = confirmar_cambio(t); !hecho)
        return hecho.error();
    return id;
}

Resultado<void> eliminar_acumulador(Conexion& c, int id)
{
    // The affected rows are not counted, so deleting an id that is not there also succeeds.
    if (const auto r = ejecutar_sql(c, QStringLiteral("delete from trab_acum where acu_id=?"), {id}); !r)
        return fallo_sql(r.error());
    return {};
}
