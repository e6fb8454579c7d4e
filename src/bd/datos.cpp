/*
 * Works out new ids and exact totals on top of Consulta, handing any failure on in a Resultado. An
 * insert with a new id reads the maximum, tries the next number and repeats only when the key was
 * already taken.
 */
#include "bd/datos.h"

#include <QSqlRecord>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/fallos_base.h"

Resultado<qint64> proximo_id(const QString& columna, const QString& tabla)
{
    return proximo_id(conexion(), columna, tabla);
}

Resultado<qint64> proximo_id(Conexion& c, const QString& columna, const QString& tabla)
{
    // Names go into the text itself, where a bound parameter cannot stand, so only identifiers are
    // let through.
    if (!es_identificador(columna) || !es_identificador(tabla))
        return Fallo::base_datos(QStringLiteral("Nombre de tabla o columna no válido: ") + tabla + '.' + columna);
    Consulta q(c, QStringLiteral("select max(%1) as proximo from %2").arg(columna, tabla.toLower()));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente())
        return qint64(1);
    return q.es_nulo(0) ? qint64(0) : q.entero(0);
}

Resultado<qint64> insertar_con_id_nuevo(Conexion& c, const QString& columna, const QString& tabla, const QString& sql,
                                        const QVariantList& otros)
{
    // Inside a transaction the server may keep answering the maximum it
    // saw first, so each try goes past the id refused before as well.
    constexpr int intentos = 8;
    qint64 rechazado = 0;
    for (int i = 0; i < intentos; ++i) {
        const auto mayor = proximo_id(c, columna, tabla);
        if (!mayor)
            return mayor.error();
        // With a maximum of 41 still being read after 42 was refused, max(41, 42) + 1 tries 43.
        const qint64 id = std::max(*mayor, rechazado) + 1;
        QVariantList valores{id};
        valores += otros;
        Consulta q(c, sql);
        if (q.ejecutar(valores))
            return id;
        // Another id would not cure any other failure, so it is returned at once.
        if (!q.clave_duplicada())
            return q.fallo();
        rechazado = id;
    }
    return Fallo::duplicado(
        QStringLiteral("Otro usuario está guardando %1 al mismo tiempo; intente de nuevo").arg(nombre_registro(tabla)));
}

bool existe_campo(const Consulta& q, const QString& campo)
{
    if (!q.valida())
        return false;
    // The cast is needed because qt() is not const; the record is only read.
    return const_cast<Consulta&>(q).qt().record().indexOf(campo) >= 0;
}

Resultado<Decimal> sumar_decimales(Conexion& c, const QString& sql, const QVariantList& valores, int decimales)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    Decimal total;
    while (q.siguiente()) {
        const auto v = q.decimal(0, decimales);
        if (!v)
            return q.fallo();
        total += *v;
    }
    // An invalid total stays invalid through later additions, so one check at the end is enough.
    return decimal_valido(total);
}

Resultado<Decimal> decimal_valido(const Decimal& valor)
{
    if (!valor.valido())
        return Fallo::base_datos(valor.motivo());
    return valor;
}
