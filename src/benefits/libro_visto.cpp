/*
 * Reduces a worker's stored ledger months to a SHA-256 digest and later tells which workers'
 * digests no longer match. huella_libro is the single definition of a month's content, and
 * libros_cambiados runs it again on freshly read ledgers, so both must get the same date range or
 * unchanged ledgers will differ. libros_que_cambiaron words the outcome.
 */
#include "benefits/libro_visto.h"

#include <QCryptographicHash>

#include "bd/datos.h"
#include "common/formato.h"
#include "engine/prestaciones.h"

namespace {

// The first day of the month of `fecha`.
QDate mes_de(const QDate& fecha)
{
    return fecha.isValid() ? QDate(fecha.year(), fecha.month(), 1) : QDate();
}

}  // namespace

QByteArray huella_libro(const LibrosPrestaciones& libros, int id_trabajador, const QDate& desde, const QDate& hasta)
{
    const QDate primero = mes_de(desde);
    const QDate ultimo = mes_de(hasta);
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const LibrosPrestaciones::MesLeido& m : libros.meses(id_trabajador)) {
        // A null bound leaves its side open. Moving the start to the first of its month keeps that
        // month in: from 15/06, a June row still counts.
        if ((primero.isValid() && m.mes < primero) || (ultimo.isValid() && m.mes > ultimo))
            continue;
        // The mark is part of the row, so a month turned into an opening balance changes the
        // digest even with equal figures.
        QString fila = m.mes.toString(Qt::ISODate) + (m.saldo_inicial ? QStringLiteral(";S") : QStringLiteral(";"));
        // The separator keeps neighbouring figures apart: 1 and 23 must not read as 12 and 3.
        for (const Decimal& v : m.valores)
            fila += QLatin1Char(';') + v.texto();
        h.addData((fila + QLatin1Char('\n')).toUtf8());
    }
    return h.result();
}

Resultado<std::vector<int>> libros_cambiados(Conexion& c, const std::map<int, QByteArray>& vistas, const QDate& desde,
                                             const QDate& hasta)
{
    std::vector<int> ids;
    for (const auto& [id, huella] : vistas)
        ids.push_back(id);
    std::vector<int> r;
    const auto leidos = por_bloques(ids, {}, [&](const QString& marcas, const QVariantList& valores) {
        const auto libros = LibrosPrestaciones::leer(
            c,
            QStringLiteral("select id_trabajador from trabajador where id_trabajador in (") + marcas + QLatin1Char(')'),
            valores);
        if (!libros)
            return Resultado<void>(libros.error());
        for (const QVariant& v : valores) {
            const int id = v.toInt();
            // The ids come from the map's own keys, so at() finds each one.
            if (huella_libro(*libros, id, desde, hasta) != vistas.at(id))
                r.push_back(id);
        }
        return Resultado<void>();
    });
    if (!leidos)
        return leidos.error();
    return r;
}

QString libros_que_cambiaron(const QStringList& nombres)
{
    return nombres.size() == 1
               ? QStringLiteral("El libro de prestaciones de ") + nombres.front() + QStringLiteral(" cambió")
               : QStringLiteral("Los libros de prestaciones de ") + en_lista(nombres) + QStringLiteral(" cambiaron");
}
