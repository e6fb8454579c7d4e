/*
 * Answers questions about closes, journal entries and repeated payments with parameterised
 * selects. Several checks go through hay_fila and look at the first row alone, while those that
 * compare payment totals walk the rows until one matches. The guard against two clerks paying at
 * once takes three steps: egresos_vistos notes the highest expense id while the payment is
 * prepared, pago_sin_repetir wraps that id in an action, and the action calls
 * rechazo_pago_registrado once the new expense has its id. A failed query travels up as its own
 * error, apart from any answer.
 */
#include "treasury/verificaciones.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/formato.h"

namespace {

// A key that the statement compares with a numeric column.
Resultado<qint64> clave_numerica(const QString& clave)
{
    bool ok = false;
    // Blanks around the number are dropped, so " 125 " reads as 125; an empty text, "12A" or a
    // number beyond 64 bits leaves ok false and becomes a rule failure before any query runs.
    const qint64 n = clave.trimmed().toLongLong(&ok);
    if (ok)
        return n;
    return Fallo::regla(QStringLiteral("La clave del documento no es un número: ") + clave);
}

// True when the query gives a row; its columns are then readable on `q`.
Resultado<bool> hay_fila(Consulta& q, const QVariantList& valores)
{
    if (!q.ejecutar(valores))
        return q.fallo();
    // Leaves the query standing on its first row, so callers must ask for a column only after a
    // true answer.
    return q.siguiente();
}

}  // namespace

Resultado<QString> validar_cierre(Conexion& c, const QDate& fecha)
{
    // An aggregate gives one row even over an empty table, with Null in it, so the Null test below
    // is what detects that no close exists.
    Consulta q(c, QStringLiteral("Select max(ca_fecha) as fecha from cierre_adm"));
    if (!q.ejecutar())
        return q.fallo();
    QDate limite = QDate::currentDate();
    if (q.siguiente() && !q.es_nulo(0)) {
        limite = q.fecha(0);
        // An invalid QDate sorts before every valid one; used as the limit it would make any real
        // date look later than the close, so it is reported as a failure.
        if (!limite.isValid())
            return Fallo::base_datos(QStringLiteral("Fecha de cierre administrativo no válida: ") + q.texto(0));
    }
    // The day of the close itself passes: with a close on 31/03, 31/03 gives the empty text and
    // 01/04 gives the message.
    return fecha > limite ? mensaje_fecha_cierre : QString();
}

Resultado<bool> mes_abierto(Conexion& c, const QDate& fecha)
{
    Consulta q(c, QStringLiteral("Select ca_activo,ca_contable,ca_fecha from cierre_adm "
                                 "where month(ca_fecha)=? and year(ca_fecha)=?"));
    const auto fila = hay_fila(q, {fecha.month(), fecha.year()});
    if (!fila)
        return fila.error();
    // A Null ca_activo counts as open, like a month without a row; only a stored 0 closes it. The
    // select sets no order, so with several rows in the month whichever the database gives first
    // decides.
    return !*fila || q.es_nulo(0) || q.entero(0) != 0;
}

Resultado<QDateTime> fecha_cierre_contable(Conexion& c)
{
    // The stored form of true depends on the database, so it comes from the connection's dialect.
    Consulta q(c, QStringLiteral("Select max(as_fecha) as fecha from enc_asiento where as_cierre=?"));
    const auto fila = hay_fila(q, {c.dialecto().valor_verdadero});
    if (!fila)
        return fila.error();
    // Stands in for "never closed": a date after 1900 then compares as later than the close, and
    // callers need no separate case.
    const QDateTime inicio(QDate(1900, 1, 1), QTime(0, 0));
    if (!*fila || q.es_nulo(0))
        return inicio;
    const QDateTime f = q.fecha_hora(0);
    if (!f.isValid())
        return Fallo::base_datos(QStringLiteral("Fecha de cierre contable no válida: ") + q.texto(0));
    return f;
}

Resultado<FechaDespuesCierre> fecha_despues_cierre(Conexion& c, const QDateTime& fecha)
{
    const auto cierre = fecha_cierre_contable(c);
    if (!cierre)
        return cierre.error();
    // The comparison includes the time and is strict: against a close at 31/12 00:00, 31/12 08:00
    // is later and 31/12 00:00 is not.
    return FechaDespuesCierre{fecha > *cierre, *cierre};
}

Resultado<bool> fecha_conciliacion(Conexion& c, qint64 id_mov, ClaseMovimiento clase)
{
    Consulta q(c, clase == ClaseMovimiento::Ingreso
                      ? QStringLiteral("Select f_conciliacion from enc_cxc where id_mov=?")
                      : QStringLiteral("Select f_conciliacion from enc_cxp where id_mov=?"));
    const auto fila = hay_fila(q, {id_mov});
    if (!fila)
        return fila.error();
    return *fila && !q.es_nulo(0);
}

bool asiento_contabilizado(const QVariant& nro_asi)
{
    // Null is told apart before the conversion, and the empty text before at(0), which must not be
    // called on an empty string. "1025" gives true; "" and "Contado" give false.
    if (nro_asi.isNull() || !nro_asi.isValid())
        return false;
    const QString t = nro_asi.toString();
    return !t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9') &&
           !t.startsWith(QLatin1String("Contado"));
}

Resultado<bool> numero_asiento(Conexion& c, ClaveAsiento& clave)
{
    // Changes the caller's key as well. Without it a document not yet numbered would fail
    // clave_numerica with an error; as "0" it is simply looked up.
    if (clave.clave2 == QLatin1String("(Nuevo)"))
        clave.clave2 = QStringLiteral("0");
    QString sql;
    QVariantList valores;
    // Each case fills the statement and its values together, with the values in the order of the
    // question marks.
    switch (clave.documento) {
        case DocumentoAsiento::Venta: {
            const auto numero = clave_numerica(clave.clave2);
            if (!numero)
                return numero.error();
            if (clave.por_control) {
                // The issue date is compared by year, month and day, so a time stored with it does
                // not prevent a match.
                sql = QStringLiteral(
                    "Select nro_asi from encventa where tipo_doc=? and numcontrol=? "
                    "and year(fecha_emision)=? and month(fecha_emision)=? and day(fecha_emision)=?");
                valores = {clave.clave1, *numero, clave.fecha.year(), clave.fecha.month(), clave.fecha.day()};
            } else {
                sql = QStringLiteral("Select nro_asi from encventa where tipo_doc=? and numero=?");
                valores = {clave.clave1, *numero};
            }
            break;
        }
        case DocumentoAsiento::Compra:
            // The supplier's document number stays text and skips clave_numerica, so it may hold
            // letters; the supplier is part of the key because two of them can use the same
            // number.
            sql = QStringLiteral("Select nro_asi from enccompra where tipo_doc=? and numero=? and codprov=?");
            valores = {clave.clave1, clave.clave2, clave.proveedor};
            break;
        case DocumentoAsiento::Ingreso:
        case DocumentoAsiento::Egreso: {
            const auto id = clave_numerica(clave.clave2);
            if (!id)
                return id.error();
            sql = clave.documento == DocumentoAsiento::Ingreso
                      ? QStringLiteral("Select nro_asi from enc_cxc where id_mov=?")
                      : QStringLiteral("Select nro_asi from enc_cxp where id_mov=?");
            valores = {*id};
            break;
        }
        case DocumentoAsiento::Nomina:
            // A run can span many rows and only the first is looked at. Leaving out the Null ones
            // keeps a row without an entry from hiding another that has one.
            sql = QStringLiteral(
                "Select nro_asi from trab_nomina where not nro_asi is null "
                "and fecha_inicio=? and fecha_fin=? and id_proceso=?");
            valores = {clave.desde, clave.hasta, clave.id_proceso};
            // Each optional condition is added to the statement and to the values in the same
            // step, process first, then worker type, then worker; changing one side alone would
            // bind values to the wrong columns.
            if (clave.id_nomina > 0) {
                sql += QStringLiteral(" and id_nomina=?");
                valores << clave.id_nomina;
            }
            if (clave.id_trabajador > 0) {
                sql += QStringLiteral(" and id_trabajador=?");
                valores << clave.id_trabajador;
            }
            break;
        case DocumentoAsiento::Inventario: {
            // Here the movement id travels in clave1 and the warehouse in clave2, unlike income
            // and expense, whose id is in clave2.
            const auto id = clave_numerica(clave.clave1);
            if (!id)
                return id.error();
            const auto almacen = clave_numerica(clave.clave2);
            if (!almacen)
                return almacen.error();
            sql = QStringLiteral("Select nro_asi from enc_mov_inv where mi_id=? and mi_cod_alm=?");
            valores = {*id, *almacen};
            break;
        }
    }
    // Reached with an empty statement only when documento holds a number outside the enumeration,
    // such as one cast from an integer.
    if (sql.isEmpty())
        return Fallo::regla(QStringLiteral("Clase de documento no válida"));
    Consulta q(c, sql);
    const auto fila = hay_fila(q, valores);
    if (!fila)
        return fila.error();
    return *fila && asiento_contabilizado(q.valor(0));
}

Resultado<std::optional<QString>> cheque_duplicado(Conexion& c, const QString& numero, const QString& cuenta,
                                                   const QString& forma_pago)
{
    QString sql =
        QStringLiteral("Select fecha,beneficiario,comp_egr,concepto from enc_cxp where banco=? and nro_mov=?");
    // Other payment forms match the number against movements of any type in the account; a cheque
    // is compared with cheques alone.
    if (forma_pago == QLatin1String("CH"))
        sql += QStringLiteral(" and tipo_mov='CH'");
    Consulta q(c, sql);
    const auto fila = hay_fila(q, {cuenta, numero});
    if (!fila)
        return fila.error();
    if (!*fila)
        return std::optional<QString>();
    return std::optional<QString>(QStringLiteral("Ya existe un cheque de número ") + numero +
                                  QStringLiteral(" registrado, de fecha ") + fecha_visible(q.fecha(0)) +
                                  QStringLiteral(" beneficiario ") + q.texto(1) + QStringLiteral(" egreso número ") +
                                  q.texto(2) + QStringLiteral(" concepto ") + q.texto(3));
}

Resultado<QString> pago_duplicado(Conexion& c, const Decimal& monto, std::optional<int> id_trabajador)
{
    // Totals read at the lines' scale, so a sum the desktop file adds in
    // binary lands on the amount it stands for.
    Consulta q(c, QStringLiteral("Select sum(b.monto) as total ,a.banco,a.fecha,a.concepto from ren_cxp as b "
                                 "inner join enc_cxp as a on a.id_mov=b.id_mov ") +
                      (id_trabajador ? QStringLiteral("where a.id_trabajador=? ") : QString()) +
                      QStringLiteral("group by a.banco,a.fecha,a.concepto order by a.fecha desc"));
    // The value is bound only when the worker condition was added, so that question marks and
    // values agree in number.
    if (!(id_trabajador ? q.ejecutar({*id_trabajador}) : q.ejecutar()))
        return q.fallo();
    // Both sides are rounded the same way before they are compared, so cents do not separate them:
    // 149.50 and 150.50 both become 150 and match, while 151.50 becomes 152 and does not.
    const Decimal buscado = redondear(monto, 0, Redondeo::MitadPar);
    while (q.siguiente()) {
        const auto total = q.decimal(0, 5);
        if (!total)
            return q.fallo();
        if (redondear(*total, 0, Redondeo::MitadPar) != buscado)
            continue;
        // Rows come newest first, so the first match is the latest and the search ends here.
        return QStringLiteral("Ya existe un pago asociado\n") + QStringLiteral("Banco ") + q.texto(1) +
               QStringLiteral("\nFecha ") + fecha_visible(q.fecha(2)) + QStringLiteral("\nConcepto ") + q.texto(3) +
               QLatin1Char('\n');
    }
    return QString();
}

Resultado<qint64> egresos_vistos(Conexion& c)
{
    Consulta q(c, QStringLiteral("select max(id_mov) from enc_cxp"));
    if (!q.ejecutar())
        return q.fallo();
    // An empty table gives Null, read as 0, so that any positive id recorded later counts as new.
    return q.siguiente() && !q.es_nulo(0) ? q.entero(0) : 0;
}

Resultado<void> rechazo_pago_registrado(Conexion& c, qint64 vistos, qint64 id_mov, std::optional<int> id_trabajador)
{
    // Lines read at their scale and added exactly, the same for both kinds.
    constexpr int escala_lineas = 5;
    // The total comes from the lines stored for id_mov, so they must be written before this runs.
    const auto propio =
        sumar_decimales(c, QStringLiteral("select monto from ren_cxp where id_mov=?"), {id_mov}, escala_lineas);
    if (!propio)
        return propio.error();
    const Decimal buscado = redondear(*propio, 0, Redondeo::MitadPar);
    // Nothing paid is nothing repeated (an annulled movement's lines are 0).
    if (buscado.es_cero())
        return {};
    QVariantList valores{vistos, id_mov};
    if (id_trabajador)
        valores << *id_trabajador;
    // Both limits are strict, which leaves out id_mov itself and what was already seen: with
    // vistos 40 and id_mov 43 only 41 and 42 are read. There is one row per line, and the order by
    // id keeps the lines of an expense together, which the loop below relies on.
    Consulta q(c, QStringLiteral("select a.id_mov, a.banco, a.fecha, a.concepto, b.monto from enc_cxp a "
                                 "inner join ren_cxp b on b.id_mov=a.id_mov where a.id_mov>? and a.id_mov<? ") +
                      (id_trabajador ? QStringLiteral("and a.id_trabajador=? ") : QString()) +
                      QStringLiteral("order by a.id_mov desc"));
    if (!q.ejecutar(valores))
        return q.fallo();
    struct Otro {
        qint64 id = 0;
        QString banco, concepto;
        QDate fecha;
        Decimal total;
    };
    std::optional<Otro> otro;
    // Judges the expense gathered so far. It captures by reference, so each call sees the current
    // one, and before the first row there is nothing to judge.
    const auto comparar = [&]() -> std::optional<Fallo> {
        if (!otro || redondear(otro->total, 0, Redondeo::MitadPar) != buscado)
            return std::nullopt;
        return Fallo::cambio(QStringLiteral("Este pago ya fue registrado por el movimiento ") +
                             QString::number(otro->id) + QStringLiteral(" mientras se preparaba (Banco ") +
                             otro->banco + QStringLiteral(", Fecha ") + fecha_visible(otro->fecha) +
                             QStringLiteral(", Concepto ") + otro->concepto + QStringLiteral("); actualice la lista"))
            .con_movimiento(otro->id);
    };
    while (q.siguiente()) {
        const qint64 id = q.entero(0);
        if (!otro || otro->id != id) {
            if (auto f = comparar())
                return *f;
            otro = Otro{id, q.texto(1), q.texto(3), q.fecha(2), Decimal()};
        }
        const auto monto = q.decimal(4, escala_lineas);
        if (!monto)
            return q.fallo();
        otro->total += *monto;
    }
    // The last expense has no following row to trigger its comparison, so it is judged here;
    // without this a single rival expense would go unnoticed.
    if (auto f = comparar())
        return *f;
    return {};
}

std::function<Resultado<void>(Conexion&, qint64)> pago_sin_repetir(qint64 vistos, std::optional<int> id_trabajador)
{
    // Captures by value, since the action runs after this function has returned. The connection
    // arrives as an argument, so the check uses the one that is recording.
    return [vistos, id_trabajador](Conexion& c, qint64 id_mov) {
        return rechazo_pago_registrado(c, vistos, id_mov, id_trabajador);
    };
}

Resultado<std::optional<QString>> movimiento_duplicado(Conexion& c, const QString& numero, const QString& cuenta)
{
    // Searches income by account and number whatever the movement type, and describes the first
    // row found.
    Consulta q(c, QStringLiteral("Select fecha,beneficiario,concepto from enc_cxc where banco=? and nro_mov=?"));
    const auto fila = hay_fila(q, {cuenta, numero});
    if (!fila)
        return fila.error();
    if (!*fila)
        return std::optional<QString>();
    return std::optional<QString>(QStringLiteral("Ya existe un Movimiento de número ") + numero +
                                  QStringLiteral(" registrado, de fecha ") + fecha_visible(q.fecha(0)) +
                                  QStringLiteral(" beneficiario ") + q.texto(1) + QStringLiteral("  concepto ") +
                                  q.texto(2) + QStringLiteral(" ¿Desea Continuar?"));
}
