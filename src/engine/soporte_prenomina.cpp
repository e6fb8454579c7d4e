/*
 * Supplies a pre-payroll run with what it reads around the calculation: the formula concepts of
 * the process, whether lines already exist, the last payroll number and the pending loan
 * instalments. CuotasPrestamo loads the instalments once and then answers from memory, both the
 * discount of a concept and a fingerprint per worker. The re-calculation check compares that
 * fingerprint with the one kept in the lines. The other functions hold no state and each runs at
 * most one query.
 */
#include "engine/soporte_prenomina.h"

#include <QCryptographicHash>
#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "engine/lectura.h"

namespace {

// A NULL flag counts as not set; any number other than 0 counts as set.
bool marcado(const Consulta& q, int i)
{
    return !q.es_nulo(i) && q.entero(i) != 0;
}
}  // namespace

// Takes only concepts with valor_manual 0; the manual ones get their amounts from
// trab_valor_manual. The order of the answer is by prioridad, with id_concepto_nomina settling
// ties so that it is the same on every read.
Resultado<std::vector<ConceptoPrenomina>> leer_conceptos_proceso(Conexion& cx, int id_proceso)
{
    Consulta q(cx,
               QStringLiteral("select id_concepto_nomina,id_concepto,tipo_concepto,tipo_movimiento,formula,"
                              "sueldo_integral,base_faov,base_ivss,base_islr,prestamo,descripcion from trab_conceptos "
                              "where valor_manual=0 and id_tipo_nomina=? order by prioridad,id_concepto_nomina"));
    if (!q.ejecutar({id_proceso}))
        return q.fallo();
    std::vector<ConceptoPrenomina> r;
    while (q.siguiente()) {
        ConceptoPrenomina c;
        c.id = q.valor(0).toInt();
        c.codigo = q.texto(1);
        c.tipo_concepto = q.texto(2);
        c.tipo_movimiento = q.texto(3);
        // A NULL formula becomes "0", while an empty text is passed on as it is.
        c.formula = q.es_nulo(4) ? QStringLiteral("0") : q.texto(4);
        c.sueldo_integral = marcado(q, 5);
        c.base_faov = marcado(q, 6);
        c.base_ivss = marcado(q, 7);
        c.base_islr = marcado(q, 8);
        c.prestamo = marcado(q, 9);
        c.descripcion = q.texto(10).trimmed();
        r.push_back(c);
    }
    return r;
}

Resultado<void> exigir_trabajadores_seleccion(std::size_t trabajadores)
{
    if (trabajadores == 0)
        return Fallo::regla(QStringLiteral("No hay trabajadores para procesar en la selección"));
    return {};
}

// Builds the condition piece by piece, each value appended together with its placeholder so that
// the two stay in step. A tipo_trabajador of 0 and an id_trabajador of 0 or less mean no filter,
// and solo_inicio leaves the end date out of the comparison.
Resultado<bool> existe_prenomina(Conexion& cx, int id_proceso, int tipo_trabajador, const QDate& desde,
                                 const QDate& hasta, bool solo_inicio, int id_trabajador)
{
    // The dates are compared by day, whatever time a stored one carries.
    QString sql = QStringLiteral(
        "id_proceso from trab_pre_nomina where id_proceso=? "
        "and fecha_inicio>=? and fecha_inicio<?");
    QVariantList valores{id_proceso, desde, desde.addDays(1)};
    if (tipo_trabajador != 0) {
        sql += QStringLiteral(" and id_nomina=?");
        valores << tipo_trabajador;
    }
    if (!solo_inicio) {
        sql += QStringLiteral(" and fecha_fin>=? and fecha_fin<?");
        valores << hasta << hasta.addDays(1);
    }
    if (id_trabajador > 0) {
        sql += QStringLiteral(" and id_trabajador=?");
        valores << id_trabajador;
    }
    // The row's content does not matter: finding one gives true, finding none gives the default
    // false.
    return leer_primera_fila<bool>(cx, cx.dialecto().primera_fila(sql), valores, false,
                                   [](const Consulta&) { return Resultado<bool>(true); });
}

// Gives 0 when the calendar has no entry starting that day, and also when its ult_nomina is NULL.
// Among several on the same day the earliest time is taken.
Resultado<int> ultima_nomina_periodo(Conexion& cx, int id_proceso, const QDate& desde)
{
    return leer_primera_fila<int>(cx,
                                  QStringLiteral("select ult_nomina from trab_proceso_calendario where id_proceso=? "
                                                 "and fecha_desde>=? and fecha_desde<? order by fecha_desde"),
                                  {id_proceso, desde, desde.addDays(1)}, 0,
                                  [](const Consulta& q) { return Resultado<int>(q.valor(0).toInt()); });
}

// Reads the unprocessed instalments from `desde` through the whole day of `hasta`, then builds the
// fingerprints from them. An id_trabajador above 0 limits the load to that worker, and the others
// then look as if they had no instalments.
Resultado<void> CuotasPrestamo::cargar(Conexion& cx, int id_proceso, const QDate& desde, const QDate& hasta,
                                       int id_trabajador)
{
    cuotas_.clear();
    QString sql = QStringLiteral(
        "select id_trabajador,id_concepto,fecha_dscto,monto,id_prestamo "
        "from trab_dscto_prestamo where id_proceso=? and fecha_dscto>=? "
        "and fecha_dscto<? and procesado=0");
    QVariantList valores{id_proceso, desde, hasta.addDays(1)};
    if (id_trabajador > 0) {
        sql += QStringLiteral(" and id_trabajador=?");
        valores << id_trabajador;
    }
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 3, decimales_monto);
        if (!monto)
            return monto.error();
        Cuota c{q.fecha(2), *monto, q.es_nulo(4) ? QVariant() : QVariant(q.valor(4).toInt())};
        // The code is trimmed and upper-cased here and again in descuento; both sides must keep
        // the same form or the look-up finds nothing.
        cuotas_[{q.valor(0).toInt(), q.texto(1).trimmed().toUpper()}].push_back(c);
    }
    // Each worker's instalments in one order, whatever the order read.
    huellas_.clear();
    std::map<int, QStringList> leidas;
    // One text per instalment: code, date, amount and loan, with an empty last part when there is
    // no loan. Lines already stored hold fingerprints of this text, so changing its form would
    // make every worker with instalments look changed.
    for (const auto& [clave, cuotas] : cuotas_)
        for (const Cuota& c : cuotas)
            leidas[clave.first] << clave.second + QLatin1Char('|') + c.fecha.toString(Qt::ISODate) + QLatin1Char('|') +
                                       c.monto.texto_sql() + QLatin1Char('|') +
                                       (c.id_prestamo.isNull() ? QString() : c.id_prestamo.toString());
    for (auto& [trabajador, lineas] : leidas) {
        // The query has no order of its own; without the sort, the same instalments read in
        // another order would give another fingerprint.
        lineas.sort();
        huellas_[trabajador] = QString::fromLatin1(
            QCryptographicHash::hash(lineas.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex());
    }
    return {};
}

// A worker with no instalments loaded gets an empty string, not the hash of an empty text.
QString CuotasPrestamo::huella(int id_trabajador) const
{
    const auto i = huellas_.find(id_trabajador);
    return i == huellas_.end() ? QString() : i->second;
}

// Adds the concept's instalments due up to `hasta`, that day included. With 50 due on the 10th for
// loan 3 and 70 on the 20th for loan 8, a `hasta` of the 15th gives 50 and loan 3, and one of the
// 20th gives 120 and loan 8. `hay` tells a sum of zero from no instalment at all.
CuotasPrestamo::Descuento CuotasPrestamo::descuento(int id_trabajador, const QString& codigo, const QDate& hasta) const
{
    Descuento d;
    const auto i = cuotas_.find({id_trabajador, codigo.trimmed().toUpper()});
    if (i == cuotas_.end())
        return d;
    for (const Cuota& c : i->second) {
        if (c.fecha > hasta)
            continue;
        d.hay = true;
        d.monto += c.monto;
        // The highest loan number stands for the whole sum; instalments without a loan add their
        // amount but never replace it.
        if (!c.id_prestamo.isNull() && (d.id_prestamo.isNull() || c.id_prestamo.toInt() > d.id_prestamo.toInt()))
            d.id_prestamo = c.id_prestamo;
    }
    return d;
}

// When several loan concepts share the description, the lowest id_concepto_nomina is answered;
// with none, an empty string, which is not a failure.
Resultado<QString> buscar_concepto_prestamo(Conexion& cx, int id_proceso, const QString& descripcion)
{
    return leer_primera_fila<QString>(
        cx,
        QStringLiteral("select id_concepto_nomina from trab_conceptos where id_tipo_nomina=? and descripcion=? "
                       "and prestamo<>0 order by id_concepto_nomina"),
        {id_proceso, descripcion}, QString(), [](const Consulta& q) { return Resultado<QString>(q.texto(0)); });
}
