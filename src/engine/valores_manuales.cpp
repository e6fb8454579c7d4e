#include "engine/valores_manuales.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/lectura.h"

namespace {
// Blanks (spaces, as the database's ltrim and rtrim take them) cut from the
// start, and from the end when asked.
QString sin_blancos(const QString& texto, bool al_final)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (al_final && fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texto.mid(inicio, fin - inicio);
}
}  // namespace

bool guardar_valor_manual(int id_trabajador, const QString& id_concepto, const Decimal& valor,
                          const QString& descripcion, int id_tipo_nomina)
{
    // The numeric id of the process's concept of that code, 0 when it has none.
    const auto id_concepto_nomina = leer_primera_fila<qint64>(
        QStringLiteral("select id_concepto_nomina from trab_conceptos where id_tipo_nomina=? and id_concepto=?"),
        {id_tipo_nomina, id_concepto}, 0, [](const Consulta& q) { return std::optional<qint64>(q.entero(0)); });
    if (!id_concepto_nomina)
        return false;

    // The worker's row of that code and process, whether or not the process
    // had the concept when it was stored. A value left empty moves on as 0
    // (v_ant takes no NULL).
    Consulta cambio(conexion(), QStringLiteral("update trab_valor_manual set v_ant=coalesce(valor,0),id_concepto_nomina=?,valor=? "
                                               "where id_trabajador=? and id_concepto=? and id_tipo_nomina=?"));
    if (!cambio.ejecutar({*id_concepto_nomina, valor, id_trabajador, id_concepto, id_tipo_nomina}))
        return false;
    if (cambio.filas_afectadas() > 0)
        return true;
    return ejecutar_sql(conexion(),
                        QStringLiteral("insert into trab_valor_manual (id_trabajador,id_concepto,descripcion,valor,"
                                       "id_tipo_nomina,id_concepto_nomina) values (?,?,?,?,?,?)"),
                        {id_trabajador, id_concepto, descripcion, valor, id_tipo_nomina, *id_concepto_nomina});
}

std::optional<Decimal> buscar_valor_manual(int id_trabajador, const QString& descripcion, int id_tipo_nomina)
{
    // The descriptions are compared here rather than by the database, so
    // both kinds answer alike: the server's collation ignores trailing
    // blanks and letter case, the desktop file's functions neither.
    Consulta q(conexion(), QStringLiteral("select a.valor,a.descripcion from trab_valor_manual a "
                                          "inner join (trab_conceptos b inner join trab_tipo_nomina c "
                                          "on b.id_tipo_nomina=c.id_tipo_nomina) on a.id_concepto=b.id_concepto "
                                          "where a.id_trabajador=? and c.id_tipo_nomina=? "
                                          "order by case when a.id_tipo_nomina=? then 0 else 1 end,"
                                          "a.id_tipo_nomina,a.id_concepto"));
    if (!q.ejecutar({id_trabajador, id_tipo_nomina, id_tipo_nomina}))
        return std::nullopt;
    const QString buscada = sin_blancos(descripcion, false);
    while (q.siguiente()) {
        if (q.es_nulo(1))
            continue;
        if (sin_blancos(q.texto(1), true).compare(buscada, Qt::CaseInsensitive) == 0)
            return q.decimal(0, 5);
    }
    return Decimal();
}
