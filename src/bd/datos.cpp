#include "bd/datos.h"

#include <QSqlRecord>

#include "bd/conexion.h"
#include "bd/consulta.h"

qint64 proximo_id(const QString& columna, const QString& tabla)
{
    return proximo_id(conexion(), columna, tabla);
}

qint64 proximo_id(Conexion& c, const QString& columna, const QString& tabla)
{
    if (!es_identificador(columna) || !es_identificador(tabla)) {
        ultimo_error() = QStringLiteral("Nombre de tabla o columna no válido: ") + tabla + '.' + columna;
        return -1;
    }
    Consulta q(c, QStringLiteral("select max(%1) as proximo from %2").arg(columna, tabla.toLower()));
    if (!q.ejecutar())
        return -1;
    if (!q.siguiente())
        return 1;
    return q.es_nulo(0) ? 0 : q.entero(0);
}

std::optional<qint64> insertar_con_id_nuevo(Conexion& c, const QString& columna, const QString& tabla,
                                            const QString& sql, const QVariantList& otros)
{
    // Inside a transaction the server may keep answering the maximum it
    // saw first, so each try goes past the id refused before as well.
    constexpr int intentos = 8;
    qint64 rechazado = 0;
    for (int i = 0; i < intentos; ++i) {
        const qint64 mayor = proximo_id(c, columna, tabla);
        if (mayor < 0)
            return std::nullopt;
        const qint64 id = std::max(mayor, rechazado) + 1;
        QVariantList valores{id};
        valores += otros;
        Consulta q(c, sql);
        if (q.ejecutar(valores))
            return id;
        if (!q.clave_duplicada())
            return std::nullopt;
        rechazado = id;
    }
    return std::nullopt;
}

bool existe_campo(const Consulta& q, const QString& campo)
{
    if (!q.valida())
        return false;
    return const_cast<Consulta&>(q).qt().record().indexOf(campo) >= 0;
}

std::optional<Decimal> sumar_decimales(Conexion& c, const QString& sql, const QVariantList& valores,
                                       int decimales)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return std::nullopt;
    Decimal total;
    while (q.siguiente()) {
        const auto v = q.decimal(0, decimales);
        if (!v)
            return std::nullopt;
        total += *v;
    }
    return decimal_valido(total);
}

std::optional<Decimal> decimal_valido(const Decimal& valor)
{
    if (!valor.valido()) {
        ultimo_error() = valor.motivo();
        return std::nullopt;
    }
    return valor;
}
