/*
 * Runs the statements behind a journal entry: the two maximum reads a caller adds one to, the
 * formatted number, the header insert and the line insert. Both inserts first check their texts
 * against the table's columns, so a text that does not pass is reported before the database is
 * written. The first failure ends a method and becomes its result, leaving earlier writes for the
 * caller to roll back. Header and lines are tied by one id, as_id in the header and das_id in each
 * line.
 */
#include "treasury/asientos.h"

#include <QDateTime>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"

namespace {

// max over no rows still gives one row holding Null, so the Null test is what turns an empty
// journal or day into 0. The caller's + 1 then starts at 1.
Resultado<qint64> mayor(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores = {})
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    return q.siguiente() && !q.es_nulo(0) ? q.entero(0) : 0;
}

// A null or invalid variant becomes a Null typed as text; other values pass unchanged.
QVariant o_nulo(const QVariant& v)
{
    return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : v;
}

}  // namespace

Resultado<qint64> siguiente_asiento(Conexion& c)
{
    return mayor(c, QStringLiteral("Select max(as_id) as id_m from enc_asiento"));
}

// The day is a half-open range: for 2024-07-31, from that midnight up to but not including
// 2024-08-01 00:00. An entry counts whatever its time of day.
Resultado<qint64> siguiente_asiento_dia(Conexion& c, const QDate& fecha)
{
    return mayor(c, QStringLiteral("Select max(as_dia_asi) as id_m from enc_asiento where as_fecha>=? and as_fecha<?"),
                 {QDateTime(fecha, QTime(0, 0)), QDateTime(fecha.addDays(1), QTime(0, 0))});
}

QString numero_asiento(const QDate& fecha, qint64 dia)
{
    return fecha.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') +
           QStringLiteral("%1").arg(dia, 4, 10, QLatin1Char('0'));
}

Resultado<void> guardar_asiento(Conexion& c, const Asiento& a)
{
    if (auto v = verificar_textos(c, QStringLiteral("enc_asiento"),
                                  {{QStringLiteral("as_numero"), QStringLiteral("Número"), a.numero},
                                   {QStringLiteral("as_descripcion"), QStringLiteral("Descripción"), a.descripcion},
                                   {QStringLiteral("as_modulo"), QStringLiteral("Módulo"), a.modulo}});
        !v)
        return v;
    Consulta q(c, QStringLiteral("Insert into enc_asiento(as_id,as_numero,as_descripcion,as_fecha,as_modulo,"
                                 "as_dia_asi,as_cierre) Values(?,?,?,?,?,?,0)"));
    // The date goes in at midnight, which falls inside the range siguiente_asiento_dia searches
    // for that day.
    if (!q.ejecutar({a.id, a.numero, a.descripcion, QDateTime(a.fecha, QTime(0, 0)), a.modulo, a.dia}))
        return q.fallo();
    // Runs after the insert, and its result is the method's: if it fails, the header is already
    // written and waits for the caller's rollback.
    return registrar_monedas_asiento(c, QStringLiteral("Contabilidad"), static_cast<int>(a.id), a.fecha, a.origen);
}

Resultado<void> guardar_renglon_asiento(Conexion& c, const RenglonAsiento& r)
{
    if (auto v = verificar_textos(c, QStringLiteral("ren_asiento"),
                                  {{QStringLiteral("das_cc_asi"), QStringLiteral("Cuenta"), r.cuenta},
                                   {QStringLiteral("das_descripcion"), QStringLiteral("Descripción"), r.descripcion},
                                   {QStringLiteral("das_documento"), QStringLiteral("Documento"), r.documento}});
        !v)
        return v;
    // Worked-out amounts are refused, never clipped or rounded, naming the
    // account they go to.
    const QString cuenta = QStringLiteral(" (cuenta %1)").arg(citar(r.cuenta));
    if (auto v = verificar_montos(c, QStringLiteral("ren_asiento"),
                                  {{QStringLiteral("das_debe"), QStringLiteral("Debe") + cuenta, r.debe},
                                   {QStringLiteral("das_haber"), QStringLiteral("Haber") + cuenta, r.haber}});
        !v)
        return v;
    Consulta q(c, QStringLiteral("insert into ren_asiento(das_cc_asi,das_descripcion,das_documento,das_debe,"
                                 "das_haber,das_id,das_tipo,das_codigo,das_codprov,das_id_cc,das_id_trab,das_fecha,"
                                 "das_cc_banco,das_id_obr,das_id_ben) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    // The code columns store an empty text, never Null.
    auto texto = [](const QString& t) {
        return t.isNull() ? QStringLiteral("") : t;
    };
    // Values follow the column list by position. id_obra is bound as it is, so 0 is stored as 0,
    // while the o_nulo columns may hold Null. A missing reference is reported as an account absent
    // from the chart.
    if (!q.ejecutar({r.cuenta, r.descripcion, r.documento, r.debe, r.haber, r.id_asiento, texto(r.tipo),
                     texto(r.codigo), texto(r.codprov), o_nulo(r.id_cc), o_nulo(r.id_trabajador), r.fecha,
                     o_nulo(r.cc_banco), r.id_obra, o_nulo(r.id_beneficiario)}))
        return q.referencia_inexistente()
                   ? Fallo::regla(
                         QStringLiteral("La cuenta contable \"%1\" no está en el plan de cuentas").arg(r.cuenta))
                   : q.fallo();
    return {};
}
