/*
 * Stores and reads filters whose concept numbers live in one comma-joined text. Both readers split
 * that text through piezas_filtro, but differ in strictness: conceptos_de_filtro keeps a piece it
 * cannot resolve so it can be shown, while numeros_filtro fails on it, because a report must not
 * narrow itself to half a list. guardar_filtro applies the same strict test before joining, so
 * what it stores can be read back. Plain reads hand on the query's failure as it is; changes pass
 * theirs through fallo_sql.
 */
#include "definitions/filtros.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "definitions/concepto_numero.h"
#include "definitions/rechazos.h"

namespace {

// The widths of the columns: a longer text would be cut on the server.
constexpr int largo_filtro = 255;

// A piece of a filter: digits only, a number that fits.
std::optional<int> numero_de_pieza(const QString& pieza)
{
    // The emptiness test is needed because all_of is true for an empty range. Only ASCII digits
    // pass, so "+5", " 12" and "-3" are refused here before numero_concepto is asked.
    const bool digitos = !pieza.isEmpty() && std::all_of(pieza.begin(), pieza.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return digitos ? numero_concepto(pieza) : std::nullopt;
}

}  // namespace

Resultado<std::vector<Filtro>> listar_filtros(Conexion& c)
{
    Consulta q(c, QStringLiteral("select tf_id,tf_descrip,tf_filtro from trab_filtros order by tf_id"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<Filtro> r;
    while (q.siguiente())
        r.push_back({q.valor(0).toInt(), q.texto(1), q.texto(2)});
    return r;
}

QStringList piezas_filtro(const QString& filtro)
{
    // Splitting an empty text would give one empty piece, not none, and a filter without concepts
    // would then fail in numeros_filtro. Empty pieces inside a text are kept: "12,,15" gives "12",
    // "" and "15".
    if (filtro.isEmpty())
        return {};
    return filtro.split(QLatin1Char(','));
}

Resultado<std::vector<ConceptoDeFiltro>> conceptos_de_filtro(Conexion& c, const QString& filtro)
{
    std::vector<ConceptoDeFiltro> r;
    for (const QString& pieza : piezas_filtro(filtro)) {
        QString descripcion;
        // A piece that is no number keeps an empty description and still takes its place in the
        // list; only a failed lookup ends the whole call.
        if (const auto numero = numero_concepto(pieza)) {
            const auto d = descripcion_concepto(c, *numero);
            if (!d)
                return d.error();
            descripcion = *d;
        }
        r.push_back({pieza, descripcion});
    }
    return r;
}

Resultado<std::vector<int>> numeros_filtro(Conexion& c, int id)
{
    Consulta q(c, QStringLiteral("select tf_filtro from trab_filtros where tf_id=?"));
    if (!q.ejecutar({id}))
        return q.fallo();
    if (!q.siguiente())
        return Fallo::regla(QStringLiteral("No existe el filtro %1").arg(id));
    std::vector<int> r;
    // One bad piece fails the whole filter, with no partial list: "12,x,31" answers the refusal
    // naming "x".
    for (const QString& pieza : piezas_filtro(q.texto(0))) {
        const auto n = numero_de_pieza(pieza);
        if (!n)
            return Fallo::regla(
                QStringLiteral("El filtro %1 contiene \"%2\", que no es un número de concepto").arg(id).arg(pieza));
        r.push_back(*n);
    }
    return r;
}

Resultado<int> guardar_filtro(Conexion& cx, int id, const QString& descripcion, const QStringList& numeros)
{
    // Every check up to the transaction runs before anything is written, so a refusal leaves the
    // table untouched.
    for (const QString& n : numeros) {
        if (!numero_de_pieza(n))
            return Fallo::regla(QStringLiteral("\"%1\" no es un número de concepto").arg(n));
    }
    // Both columns are required: an empty text is stored as such, not as NULL.
    const QString filtro = numeros.isEmpty() ? QStringLiteral("") : numeros.join(QLatin1Char(','));
    const QString nombre = descripcion.isNull() ? QStringLiteral("") : descripcion;
    // The commas count too: 51 four-digit numbers take 51*4+50 = 254 characters and fit, 52 take
    // 259 and are refused.
    if (filtro.size() > largo_filtro)
        return Fallo::regla(
            QStringLiteral("El filtro tiene demasiados conceptos: su lista no puede pasar de %1 caracteres")
                .arg(largo_filtro));
    if (auto v = verificar_texto(cx, QStringLiteral("trab_filtros"), QStringLiteral("tf_descrip"),
                                 QStringLiteral("Descripción"), nombre);
        !v)
        return v.error();
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    int id_guardado = id;
    // The row is looked up first so that a filter deleted in the meantime gets its own refusal
    // instead of an update that matches nothing.
    if (id != 0) {
        Consulta hay(cx, QStringLiteral("select 1 from trab_filtros where tf_id=?"));
        if (!hay.ejecutar({id}))
            return fallo_sql(hay.fallo());
        if (!hay.siguiente())
            return Fallo::regla(QStringLiteral("El filtro %1 ya no existe").arg(id));
        if (const auto r =
                ejecutar_sql(cx, QStringLiteral("update trab_filtros set tf_descrip=?,tf_filtro=? where tf_id=?"),
                             {nombre, filtro, id});
            !r)
            return fallo_sql(r.error());
    } else {
        Consulta q(cx, QStringLiteral("insert into trab_filtros (tf_descrip,tf_filtro) values (?,?)"));
        if (!q.ejecutar({nombre, filtro}))
            return fallo_sql(q.fallo());
        // The insert names no tf_id, so the id comes from the database and has to be asked of the
        // same query that inserted the row.
        id_guardado = q.ultimo_id().toInt();
    }
    if (const auto r = confirmar_cambio(t); !r)
        return r.error();
    return id_guardado;
}

Resultado<void> eliminar_filtro(Conexion& cx, int id)
{
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // No lookup comes before the delete, so an id without a row gets no refusal of its own, unlike
    // in guardar_filtro.
    if (const auto r = ejecutar_sql(cx, QStringLiteral("delete from trab_filtros where tf_id=?"), {id}); !r)
        return fallo_sql(r.error());
    return confirmar_cambio(t);
}
