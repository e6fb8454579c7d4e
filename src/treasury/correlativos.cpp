/*
 * Draws the numbers that treasury documents carry, all inside the transaction the caller has open.
 * Each draw locks the counters before it reads, so on the server a second draw waits until the
 * first one's transaction ends. proximo_correlativo, proximo_cheque and the two id functions only
 * read, and the caller must use up what they return in that same transaction; tomar_comprobante
 * also stores the counter's new value.
 */
#include "treasury/correlativos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/codigos.h"

namespace {

// A locking read on the server: it waits for a transaction that holds the
// rows and reads what that one committed, whatever the caller read before.
QString bloqueo(const Conexion& c)
{
    return c.es_servidor() ? QStringLiteral(" for update") : QString();
}

// A counter's name is a column name, which cannot be bound as a parameter and goes into the SQL
// text itself, so it has to be a plain identifier.
Resultado<void> nombre_valido(const QString& contador)
{
    if (es_identificador(contador))
        return {};
    return Fallo::base_datos(QStringLiteral("Nombre de correlativo no válido: ") + contador);
}

// The first column of the one row of a max()/min() query as a whole number,
// 0 when it is Null.
Resultado<qint64> entero_o_cero(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores = {})
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    // max() and min() over no rows still return one row, holding Null; that is how an empty table
    // or a used-up cheque book becomes 0.
    if (!q.siguiente() || q.es_nulo(0))
        return 0;
    return q.entero(0);
}

Resultado<qint64> mayor_id(Conexion& c, const QString& tabla)
{
    // The ids are not kept in cy_correlativos, but its lock makes those who draw ids take turns,
    // even while the movement table is still empty and has no row to lock.
    if (auto b = bloquear_numeracion(c); !b)
        return b.error();
    return entero_o_cero(c, QStringLiteral("Select max(id_mov) as id_m from %1").arg(tabla) + bloqueo(c));
}

QString valor_por_omision(const QString& contador)
{
    const QString n = contador.toLower();
    if (n == QLatin1String("codart"))
        return QStringLiteral("000001");
    if (n == QLatin1String("codpro"))
        return QStringLiteral("000000001");
    if (n == QLatin1String("numcompra") || n == QLatin1String("numventa"))
        return QStringLiteral("0000000001");
    if (n == QLatin1String("comping"))
        return QStringLiteral("N/A");
    return QString();
}

bool es_no_aplica(const QString& valor)
{
    return valor.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0;
}

}  // namespace

Resultado<void> bloquear_numeracion(Conexion& c)
{
    if (!c.es_servidor())
        return {};
    Consulta q(c, QStringLiteral("select count(*) from cy_correlativos for update"));
    // The count itself is not read; the query is run for the locks it takes.
    if (!q.ejecutar())
        return q.fallo();
    return {};
}

Resultado<QString> proximo_correlativo(Conexion& c, const QString& contador)
{
    if (auto v = nombre_valido(contador); !v)
        return v.error();
    if (auto b = bloquear_numeracion(c); !b)
        return b.error();
    Consulta q(c, QStringLiteral("select max(%1) as proximo from cy_correlativos ").arg(contador) + bloqueo(c));
    if (!q.ejecutar())
        return q.fallo();
    if (q.siguiente() && !q.es_nulo(0)) {
        const QString valor = q.texto(0);
        // "N/A" falls through to the default just as Null does. A stored "0099" gives "0100",
        // keeping its four places.
        if (!es_no_aplica(valor))
            return incrementar_codigo_ancho(valor, int(valor.size()));
    }
    return valor_por_omision(contador);
}

Resultado<void> actualizar_correlativo(Conexion& c, const QString& contador, const QString& valor)
{
    if (auto v = nombre_valido(contador); !v)
        return v;
    // There is no where clause because the counters are columns of a single row.
    Consulta q(c, QStringLiteral("UPDATE cy_correlativos set %1=?").arg(contador));
    if (!q.ejecutar({valor}))
        return q.fallo();
    if (q.filas_afectadas() == 0)
        return Fallo::base_datos(QStringLiteral("La tabla de correlativos no tiene registro: no se guardó ") +
                                 contador);
    return {};
}

QString comprobante_diez_digitos(const QString& numero)
{
    const QString t = numero.trimmed();
    bool es_numero = !t.isEmpty();
    for (const QChar ch : t)
        es_numero = es_numero && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    // Only the digits 0 to 9 count, so " 13 " gives "0000000013" while "A-7" stays "A-7". A number
    // longer than ten digits is not cut.
    return es_numero ? t.rightJustified(10, QLatin1Char('0')) : t;
}

QString numero_comprobante(const QString& comprobante)
{
    return solo_digitos(comprobante);
}

Resultado<QString> tomar_comprobante(Conexion& c, const QString& contador)
{
    const auto siguiente = proximo_correlativo(c, contador);
    if (!siguiente)
        return siguiente.error();
    // Only "comping" gets here with "N/A", its default both for Null and for a stored "N/A".
    // Another counter holding "N/A" comes back as its own default, so "compegr" arrives empty and
    // starts at 1 below.
    if (es_no_aplica(*siguiente))
        return QString();
    const QString comprobante = comprobante_diez_digitos(siguiente->isEmpty() ? QStringLiteral("1") : *siguiente);
    // The document gets the padded voucher and the counter the bare number, both in the caller's
    // transaction: a rollback undoes the draw as well.
    if (auto a = actualizar_correlativo(c, contador, numero_comprobante(comprobante)); !a)
        return a.error();
    return comprobante;
}

// Does not mark the cheque as used: until the caller sets `usado`, another call returns the same
// number.
Resultado<qint64> proximo_cheque(Conexion& c, const QString& cuenta)
{
    if (auto b = bloquear_numeracion(c); !b)
        return b.error();
    return entero_o_cero(
        c, QStringLiteral("Select min(numero) as m_n from cb_nro_cheques where id_cb=? and usado=0") + bloqueo(c),
        {cuenta});
}

Resultado<qint64> proximo_id_cxp(Conexion& c)
{
    return mayor_id(c, QStringLiteral("enc_cxp"));
}

Resultado<qint64> proximo_id_cxc(Conexion& c)
{
    return mayor_id(c, QStringLiteral("enc_cxc"));
}
