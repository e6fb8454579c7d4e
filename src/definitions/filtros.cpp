#include "definitions/filtros.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "definitions/concepto_numero.h"

namespace {

// The widths of the columns: a longer text would be cut on the server.
constexpr int largo_descripcion = 100;
constexpr int largo_filtro = 255;

// A piece of a filter: digits only, a number that fits.
std::optional<int> numero_de_pieza(const QString& pieza)
{
    const bool digitos = !pieza.isEmpty() && std::all_of(pieza.begin(), pieza.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return digitos ? numero_concepto(pieza) : std::nullopt;
}

}  // namespace

std::optional<std::vector<Filtro>> listar_filtros()
{
    Consulta q(conexion(), QStringLiteral("select tf_id,tf_descrip,tf_filtro from trab_filtros order by tf_id"));
    if (!q.ejecutar())
        return std::nullopt;
    std::vector<Filtro> r;
    while (q.siguiente())
        r.push_back({q.valor(0).toInt(), q.texto(1), q.texto(2)});
    return r;
}

QStringList piezas_filtro(const QString& filtro)
{
    if (filtro.isEmpty())
        return {};
    return filtro.split(QLatin1Char(','));
}

std::optional<std::vector<ConceptoDeFiltro>> conceptos_de_filtro(const QString& filtro)
{
    std::vector<ConceptoDeFiltro> r;
    for (const QString& pieza : piezas_filtro(filtro)) {
        QString descripcion;
        if (const auto numero = numero_concepto(pieza)) {
            const auto d = descripcion_concepto(*numero);
            if (!d)
                return std::nullopt;
            descripcion = *d;
        }
        r.push_back({pieza, descripcion});
    }
    return r;
}

std::optional<std::vector<int>> numeros_filtro(int id)
{
    Consulta q(conexion(), QStringLiteral("select tf_filtro from trab_filtros where tf_id=?"));
    if (!q.ejecutar({id}))
        return std::nullopt;
    if (!q.siguiente()) {
        ultimo_error() = QStringLiteral("No existe el filtro %1").arg(id);
        return std::nullopt;
    }
    std::vector<int> r;
    for (const QString& pieza : piezas_filtro(q.texto(0))) {
        const auto n = numero_de_pieza(pieza);
        if (!n) {
            ultimo_error() = QStringLiteral("El filtro %1 contiene \"%2\", que no es un número de concepto").arg(id).arg(pieza);
            return std::nullopt;
        }
        r.push_back(*n);
    }
    return r;
}

ResultadoDefinicion guardar_filtro(int id, const QString& descripcion, const QStringList& numeros)
{
    for (const QString& n : numeros) {
        if (!numero_de_pieza(n))
            return definicion_rechazada(QStringLiteral("\"%1\" no es un número de concepto").arg(n));
    }
    // Both columns are required: an empty text is stored as such, not as NULL.
    const QString filtro = numeros.isEmpty() ? QStringLiteral("") : numeros.join(QLatin1Char(','));
    const QString nombre = descripcion.isNull() ? QStringLiteral("") : descripcion;
    if (filtro.size() > largo_filtro)
        return definicion_rechazada(QStringLiteral("El filtro tiene demasiados conceptos: su lista no puede pasar de %1 caracteres")
                         .arg(largo_filtro));
    if (descripcion.size() > largo_descripcion)
        return definicion_rechazada(QStringLiteral("La descripción no puede tener más de %1 caracteres").arg(largo_descripcion));
    Conexion& cx = conexion();
    Transaccion t(cx);
    if (!t.iniciada())
        return definicion_fallida();
    ResultadoDefinicion r;
    if (id != 0) {
        Consulta hay(cx, QStringLiteral("select 1 from trab_filtros where tf_id=?"));
        if (!hay.ejecutar({id}))
            return definicion_fallida();
        if (!hay.siguiente())
            return definicion_rechazada(QStringLiteral("El filtro %1 ya no existe").arg(id));
        if (!ejecutar_sql(cx, QStringLiteral("update trab_filtros set tf_descrip=?,tf_filtro=? where tf_id=?"),
                          {nombre, filtro, id}))
            return definicion_fallida();
        r.id = id;
    } else {
        Consulta q(cx, QStringLiteral("insert into trab_filtros (tf_descrip,tf_filtro) values (?,?)"));
        if (!q.ejecutar({nombre, filtro}))
            return definicion_fallida();
        r.id = q.ultimo_id().toInt();
    }
    if (!t.confirmar())
        return definicion_fallida();
    r.hecho = true;
    return r;
}

ResultadoDefinicion eliminar_filtro(int id)
{
    Conexion& cx = conexion();
    Transaccion t(cx);
    if (!t.iniciada() || !ejecutar_sql(cx, QStringLiteral("delete from trab_filtros where tf_id=?"), {id}) ||
        !t.confirmar())
        return definicion_fallida();
    ResultadoDefinicion r;
    r.hecho = true;
    r.id = id;
    return r;
}
