/*
 * Guards against paying the same thing twice. A thing is identified by kind, worker, part and date
 * range, and stands as paid while its row in trab_pago_unico belongs to an expense that is not
 * annulled. pagos_vigentes finds such rows, and both the early refusal and the recording of a new
 * payment rely on it; releasing an expense runs the installed callbacks and then deletes its rows.
 * The rest puts expenses and what they paid into Spanish sentences for the clerk. No transaction
 * is opened or closed here.
 */
#include "treasury/pagos_unicos.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <map>
#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "treasury/cargos.h"

namespace {

// ren_cxp's amounts keep five decimals.
constexpr int escala_lineas_egreso = 5;

// A standing row as read: the payment to report, plus the part and the range, which pagos_vigentes
// matches on and leaves out of its result.
struct PagoLeido {
    PagoVigente pago;
    QString referencia;
    QDate desde;
    QDate hasta;
};

// Both ends count: 1 to 15 June overlaps 15 to 30 June, but not 16 to 30 June.
bool se_solapan(const QDate& desde1, const QDate& hasta1, const QDate& desde2, const QDate& hasta2)
{
    return desde1 <= hasta2 && desde2 <= hasta1;
}

// The standing rows of a kind whose range meets [desde, hasta].
Resultado<std::vector<PagoLeido>> leer_vigentes(Conexion& c, const QString& clase, const QDate& desde,
                                                const QDate& hasta)
{
    // Two workers are read: p.id_trabajador is the one the thing belongs to, t the one on the
    // expense, who may be absent. A Null status counts as standing. The order by id_mov is what
    // lets pagos_vigentes take the first match as the lowest movement id.
    Consulta q(c, QStringLiteral("select p.id_trabajador, p.id_mov, e.fecha, e.banco, b.descripcion, p.tpu_des, "
                                 "p.tpu_desde, p.tpu_hasta, p.tpu_ref, e.comp_egr, e.nro_mov, t.id_trabajador, "
                                 "t.apellido, t.nombre from trab_pago_unico p "
                                 "inner join enc_cxp e on e.id_mov=p.id_mov "
                                 "left join cuentas_bancarias b on b.codigo=e.banco "
                                 "left join trabajador t on t.id_trabajador=e.id_trabajador "
                                 "where p.tpu_clase=? and p.tpu_desde<=? and p.tpu_hasta>=? and "
                                 "upper(coalesce(e.status,''))<>'ANULADO' order by p.id_mov"));
    // The end of the range is bound before its start, since the row's start is compared with
    // `hasta` and its end with `desde`.
    if (!q.ejecutar({clase, hasta, desde}))
        return q.fallo();
    std::vector<PagoLeido> r;
    while (q.siguiente()) {
        PagoLeido p;
        p.pago.id_trabajador = static_cast<int>(q.entero(0));
        p.pago.id_mov = q.entero(1);
        p.pago.fecha = q.fecha(2);
        const QString descripcion = q.texto(4).trimmed();
        p.pago.codigo_cuenta = q.texto(3).trimmed();
        p.pago.cuenta = descripcion.isEmpty() ? p.pago.codigo_cuenta : descripcion;
        p.pago.descripcion = q.texto(5);
        p.desde = q.fecha(6);
        p.hasta = q.fecha(7);
        p.referencia = q.texto(8);
        p.pago.comprobante = q.texto(9).trimmed();
        p.pago.numero = q.texto(10).trimmed();
        if (!q.es_nulo(11)) {
            p.pago.id_trabajador_pagado = static_cast<int>(q.entero(11));
            p.pago.nombre_pagado = (q.texto(12).trimmed() + QLatin1Char(' ') + q.texto(13).trimmed()).trimmed();
        }
        r.push_back(std::move(p));
    }
    return r;
}

// The callbacks that liberar_pagos_unicos runs, by name. The map is built on first use, so one can
// be installed even while other units' globals are still being initialised; being ordered, it also
// fixes the order they run in.
std::map<QString, LiberacionEgreso>& liberaciones()
{
    static std::map<QString, LiberacionEgreso> l;
    return l;
}

}  // namespace

// Gives, around the date, "el egreso Id Movimiento 6 del ... (Comprobante 12, Nro. Movimiento 500)
// de la cuenta 01 - BANCO1"; the parentheses and the account drop out when there is nothing to put
// in them.
QString nombre_egreso(const PagoVigente& p)
{
    QStringList documentos;
    if (!p.comprobante.isEmpty())
        documentos << QStringLiteral("Comprobante ") + p.comprobante;
    if (!p.numero.isEmpty())
        documentos << QStringLiteral("Nro. Movimiento ") + p.numero;
    QString cuenta = p.codigo_cuenta;
    // The readers put the code in `cuenta` when the account has no description, so equal texts are
    // written once.
    if (!p.cuenta.isEmpty() && p.cuenta != p.codigo_cuenta)
        cuenta += (cuenta.isEmpty() ? QString() : QStringLiteral(" - ")) + p.cuenta;
    QString texto = QStringLiteral("el egreso Id Movimiento ") + QString::number(p.id_mov) + QStringLiteral(" del ") +
                    fecha_visible(p.fecha);
    if (!documentos.isEmpty())
        texto += QStringLiteral(" (") + documentos.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!cuenta.isEmpty())
        texto += QStringLiteral(" de la cuenta ") + cuenta;
    return texto;
}

QString nombre_egreso(const EgresoLeido& e)
{
    return nombre_egreso(e.pago) + QStringLiteral(" por ") + formatear_monto(e.monto);
}

// Joins the parts as a Spanish list of at most `tope` names. With a tope of 3, three parts give
// "a, b y c" and five give "a, b, c y otros 2"; a single part stands alone and no parts give an
// empty text.
QString enumerar(const QStringList& partes, int tope)
{
    QStringList nombrados = partes.mid(0, tope);
    QString cola;
    if (partes.size() > tope)
        cola = QStringLiteral("otros %1").arg(partes.size() - tope);
    else if (nombrados.size() > 1)
        cola = nombrados.takeLast();
    if (cola.isEmpty())
        return nombrados.join(QStringLiteral(", "));
    return nombrados.join(QStringLiteral(", ")) + QStringLiteral(" y ") + cola;
}

QString aviso_pago_vigente(const PagoVigente& p)
{
    return aviso_pagos_vigentes({p});
}

// Speaks of one expense, that of the first payment, because the text tells the clerk which one to
// annul. With payments on movements 6, 6 and 9 it lists the two things of 6 and leaves 9 out; 9
// comes up at the next attempt if it still stands.
QString aviso_pagos_vigentes(const std::vector<PagoVigente>& vigentes)
{
    if (vigentes.empty())
        return QString();
    const PagoVigente& p = vigentes.front();
    QStringList pagado;
    for (const PagoVigente& v : vigentes)
        if (v.id_mov == p.id_mov)
            pagado << v.descripcion;
    QString texto =
        QStringLiteral("Ya existe el pago de ") + enumerar(pagado) + QStringLiteral(": ") + nombre_egreso(p) +
        QStringLiteral(". Para pagarlo de nuevo anule ese egreso con «Anular» en la ventana del movimiento");
    if (p.id_trabajador_pagado > 0)
        texto += QStringLiteral(", que se abre con doble clic en la pestaña «Pagos» de la ficha del trabajador ") +
                 p.nombre_pagado;
    return texto + QLatin1Char('.');
}

namespace {

// The columns the expense read starts with.
const QString columnas_egreso = QStringLiteral("e.id_mov, e.fecha, e.banco, b.descripcion, e.comp_egr, e.nro_mov");
// The blanks at both ends matter: leer_egresos joins this between its column list and its where
// clause.
const QString desde_egreso = QStringLiteral(" from enc_cxp e left join cuentas_bancarias b on b.codigo=e.banco ");

// The expense as the clerk finds it, from those first columns.
PagoVigente egreso_de_fila(const Consulta& q)
{
    PagoVigente p;
    p.id_mov = q.entero(0);
    p.fecha = q.fecha(1);
    p.codigo_cuenta = q.texto(2).trimmed();
    const QString descripcion = q.texto(3).trimmed();
    p.cuenta = descripcion.isEmpty() ? p.codigo_cuenta : descripcion;
    p.comprobante = q.texto(4).trimmed();
    p.numero = q.texto(5).trimmed();
    return p;
}

}  // namespace

// Returns the expenses in the order of `ids`, whatever order the server gives. An id with no
// expense is skipped without an error, and a repeated id comes out as often as it was asked for.
Resultado<std::vector<EgresoLeido>> leer_egresos(Conexion& c, const std::vector<qint64>& ids)
{
    // An empty list would produce "in ()", which is not valid SQL.
    if (ids.empty())
        return std::vector<EgresoLeido>();
    QStringList marcas;
    QVariantList valores;
    for (const qint64 id : ids) {
        marcas << QStringLiteral("?");
        valores << id;
    }
    Consulta q(c, QStringLiteral("select ") + columnas_egreso +
                      QStringLiteral(", (select sum(r.monto) from ren_cxp r where r.id_mov=e.id_mov)") + desde_egreso +
                      QStringLiteral("where e.id_mov in (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::map<qint64, EgresoLeido> leidos;
    while (q.siguiente()) {
        EgresoLeido e;
        e.pago = egreso_de_fila(q);
        // No lines: a sum of Null, 0.
        const auto monto = q.decimal(6, escala_lineas_egreso);
        // Column 6 is the sum, right after the six of columnas_egreso; adding a column there
        // shifts this index.
        if (!monto)
            return q.fallo();
        e.monto = *monto;
        leidos[e.pago.id_mov] = std::move(e);
    }
    std::vector<EgresoLeido> r;
    for (const qint64 id : ids)
        if (const auto i = leidos.find(id); i != leidos.end())
            r.push_back(i->second);
    return r;
}

namespace {

// "Proceso Completado: " and the expenses, as aviso_pago_completado names
// them, without their charges.
Resultado<QString> aviso_egresos(Conexion& c, const std::vector<qint64>& ids)
{
    // Only the first 20 expenses are read and named: 25 ids give 20 names and "… y 5 movimientos
    // más".
    constexpr std::size_t tope = 20;
    const std::vector<qint64> nombrados(ids.begin(),
                                        ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), tope)));
    const auto egresos = leer_egresos(c, nombrados);
    if (!egresos)
        return egresos.error();
    QStringList partes;
    for (const EgresoLeido& e : *egresos)
        partes << nombre_egreso(e);
    if (ids.size() > tope)
        partes << QStringLiteral("… y %1 movimientos más").arg(ids.size() - tope);
    if (partes.isEmpty())
        return QStringLiteral("Proceso Completado");
    return QStringLiteral("Proceso Completado: ") + partes.join(QStringLiteral("; ")) + QLatin1Char('.');
}

}  // namespace

Resultado<QString> aviso_pago_completado(Conexion& c, const std::vector<qint64>& ids)
{
    const auto aviso = aviso_egresos(c, ids);
    if (!aviso)
        return aviso;
    // The charges are asked for with the full list of ids, not just the 20 that the notice names.
    return con_cargos_registrados(c, *aviso, ids);
}

Resultado<QString> aviso_pago_registrado(Conexion& c, qint64 id_mov)
{
    auto aviso = aviso_egresos(c, {id_mov});
    if (!aviso)
        return aviso;
    const auto pagadas = cosas_pagadas(c, id_mov);
    if (!pagadas)
        return pagadas.error();
    QStringList que;
    for (const CosaPagada& k : *pagadas)
        que << k.descripcion;
    if (!que.isEmpty())
        *aviso += QStringLiteral(" Pagó ") + enumerar(que) + QLatin1Char('.');
    return con_cargos_registrados(c, *aviso, {id_mov});
}

Resultado<QStringList> nominas_pagadas(Conexion& c, qint64 id_mov)
{
    // Only lines of a 'Total' concept with aportes 0 carry their amount; the others count 0 but
    // still bring their worker into the list. The final id_trabajador in the order keeps two
    // workers with the same name from interleaving.
    Consulta q(c, QStringLiteral("select n.id_trabajador, t.apellido, t.nombre, case when k.tipo_movimiento='Total' "
                                 "and k.aportes=0 then n.monto else 0 end from trab_nomina n "
                                 "left join trabajador t on t.id_trabajador=n.id_trabajador "
                                 "left join trab_conceptos k on k.id_concepto_nomina=n.id_concepto where n.id_mov=? "
                                 "order by t.apellido, t.nombre, n.id_trabajador"));
    if (!q.ejecutar({id_mov}))
        return q.fallo();
    struct Nomina {
        qint64 id_trabajador = 0;
        QString nombre;
        Decimal monto;
    };
    std::vector<Nomina> nominas;
    while (q.siguiente()) {
        // trab_nomina's amounts keep five decimals.
        const auto monto = q.decimal(3, 5);
        if (!monto)
            return q.fallo();
        const qint64 trabajador = q.entero(0);
        // A new entry starts when the worker changes, comparing with the last one only; this works
        // because the query returns each worker's lines together.
        if (nominas.empty() || nominas.back().id_trabajador != trabajador) {
            const QString nombre = (q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed()).trimmed();
            nominas.push_back({trabajador, nombre.isEmpty() ? QString::number(trabajador) : nombre, Decimal()});
        }
        nominas.back().monto += *monto;
    }
    // How many workers are named; the rest together.
    constexpr std::size_t nombrados = 20;
    QStringList r;
    Decimal resto;
    for (size_t i = 0; i < nominas.size(); ++i) {
        if (i < nombrados)
            r << QStringLiteral("la nómina de ") + nominas[i].nombre + QStringLiteral(" por ") +
                     formatear_monto(nominas[i].monto);
        else
            resto += nominas[i].monto;
    }
    // With 23 workers, 20 are named with their amounts and the last entry reads "la nómina de
    // otros 3 trabajadores por" followed by the sum of those three.
    if (nominas.size() > nombrados)
        r << QStringLiteral("la nómina de otros %1 trabajadores por ").arg(nominas.size() - nombrados) +
                 formatear_monto(resto);
    return r;
}

Resultado<QString> lo_pagado_por_egreso(Conexion& c, qint64 id_mov)
{
    const auto cosas = cosas_pagadas(c, id_mov);
    if (!cosas)
        return cosas.error();
    QStringList r;
    for (const CosaPagada& k : *cosas)
        r << k.descripcion;
    const auto nominas = nominas_pagadas(c, id_mov);
    if (!nominas)
        return nominas.error();
    // Things come before payrolls, and the limit of enumerar applies to the joined list.
    return enumerar(r + *nominas);
}

Resultado<std::vector<PagoVigente>> pagos_vigentes(Conexion& c, const std::vector<CosaPagada>& cosas)
{
    // One read per kind, over the range that holds all of its things.
    struct Rango {
        QDate desde, hasta;
    };
    // Things of one kind for 1 to 15 June and 1 to 30 September make a single read from 1 June to
    // 30 September. It may bring rows of July that touch neither, which is why each thing is
    // tested again below.
    std::map<QString, Rango> rangos;
    for (const CosaPagada& k : cosas) {
        auto [i, nuevo] = rangos.try_emplace(k.clase, Rango{k.desde, k.hasta});
        if (!nuevo) {
            i->second.desde = std::min(i->second.desde, k.desde);
            i->second.hasta = std::max(i->second.hasta, k.hasta);
        }
    }
    // The rows read, by kind, worker and part, in their order.
    using Clave = std::tuple<QString, int, QString>;
    std::map<Clave, std::vector<PagoLeido>> leidos;
    for (const auto& [clase, rango] : rangos) {
        auto filas = leer_vigentes(c, clase, rango.desde, rango.hasta);
        if (!filas)
            return filas.error();
        for (PagoLeido& p : *filas)
            leidos[Clave{clase, p.pago.id_trabajador, p.referencia}].push_back(std::move(p));
    }
    std::vector<PagoVigente> r;
    for (const CosaPagada& k : cosas) {
        // The part is in the key, so different parts of the same kind, worker and dates do not
        // block each other. A null part matches a stored empty one, as QString compares them
        // equal.
        const auto i = leidos.find(Clave{k.clase, k.id_trabajador, k.referencia});
        if (i == leidos.end())
            continue;
        // One payment per thing at most, the overlapping one with the lowest id_mov. The result
        // follows the order of `cosas`, so its front, which the refusals name, belongs to the
        // first thing found paid.
        for (const PagoLeido& p : i->second)
            if (se_solapan(k.desde, k.hasta, p.desde, p.hasta)) {
                r.push_back(p.pago);
                break;
            }
    }
    return r;
}

Resultado<void> rechazo_pago_vigente(Conexion& c, const std::vector<CosaPagada>& cosas)
{
    const auto vigentes = pagos_vigentes(c, cosas);
    if (!vigentes)
        return vigentes.error();
    if (!vigentes->empty())
        return Fallo::regla(aviso_pagos_vigentes(*vigentes)).con_movimiento(vigentes->front().id_mov);
    return {};
}

// Repeats the check just before inserting, because a payment may have been recorded since the
// caller's earlier one; a hit comes back as Fallo::cambio, where rechazo_pago_vigente gives
// Fallo::regla. Rows already stored for id_mov itself count as standing too, so an expense's
// things go in with one call. Inserts made before a failure are not undone here.
Resultado<void> registrar_pagos_unicos(Conexion& c, qint64 id_mov, const std::vector<CosaPagada>& cosas)
{
    const auto vigentes = pagos_vigentes(c, cosas);
    if (!vigentes)
        return vigentes.error();
    if (!vigentes->empty())
        return Fallo::cambio(aviso_pagos_vigentes(*vigentes)).con_movimiento(vigentes->front().id_mov);
    Consulta q(c, QStringLiteral("insert into trab_pago_unico (id_mov, tpu_clase, id_trabajador, tpu_desde, "
                                 "tpu_hasta, tpu_des, tpu_cond_ant, tpu_egr_ant, tpu_ref) values (?,?,?,?,?,?,?,?,?)"));
    for (const CosaPagada& k : cosas) {
        // Null and empty are kept apart: a null condition is stored as Null, an empty one as empty
        // text, and cosas_pagadas reads them back the same way.
        const QVariant condicion = k.condicion_anterior.isNull() ? QVariant() : QVariant(k.condicion_anterior);
        const QVariant egreso = k.egreso_anterior.isValid() ? QVariant(k.egreso_anterior) : QVariant();
        // The description names the thing in a refusal: its column's width
        // is all it needs.
        const QString parte = k.referencia.isNull() ? QStringLiteral("") : k.referencia;
        if (!q.ejecutar({id_mov, k.clase, k.id_trabajador, k.desde, k.hasta, k.descripcion.left(255), condicion, egreso,
                         parte}))
            return q.fallo();
    }
    return {};
}

Resultado<std::vector<CosaPagada>> cosas_pagadas(Conexion& c, qint64 id_mov, const QString& clase)
{
    const bool todas = clase.isEmpty();
    // The condition on tpu_clase and its bound value are both added under `todas`; they have to
    // stay in step or the number of values no longer matches the marks.
    Consulta q(c, QStringLiteral("select id_trabajador, tpu_desde, tpu_hasta, tpu_des, tpu_cond_ant, tpu_egr_ant, "
                                 "tpu_ref, tpu_clase from trab_pago_unico where id_mov=? ") +
                      (todas ? QString() : QStringLiteral("and tpu_clase=? ")) + QStringLiteral("order by tpu_id"));
    QVariantList valores{id_mov};
    if (!todas)
        valores << clase;
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<CosaPagada> r;
    while (q.siguiente()) {
        CosaPagada k;
        k.clase = q.texto(7);
        k.id_trabajador = static_cast<int>(q.entero(0));
        k.desde = q.fecha(1);
        k.hasta = q.fecha(2);
        k.descripcion = q.texto(3);
        if (!q.es_nulo(4))
            k.condicion_anterior = q.texto(4);
        k.egreso_anterior = q.fecha(5);
        k.referencia = q.texto(6);
        r.push_back(std::move(k));
    }
    return r;
}

// Installing under a name already in use replaces the earlier callback; an empty one is stored but
// skipped when expenses are released.
void instalar_liberacion_egreso(const QString& nombre, LiberacionEgreso liberar)
{
    liberaciones()[nombre] = std::move(liberar);
}

// Returns the sentences that say what releasing the expense undoes: first the things left unpaid,
// then what each callback reports. They are gathered in whatever mode, so a caller can show them
// without releasing anything.
Resultado<QStringList> liberar_pagos_unicos(Conexion& c, qint64 id_mov, ModoLiberacion modo)
{
    const auto pagadas = cosas_pagadas(c, id_mov);
    if (!pagadas)
        return pagadas.error();
    QStringList devuelto;
    for (const CosaPagada& k : *pagadas)
        devuelto << QStringLiteral("deja sin pagar ") + k.descripcion;
    // Each callback gets `modo` and must itself respect it. The first failure ends the release
    // before the rows are deleted.
    for (const auto& [nombre, liberar] : liberaciones())
        if (liberar) {
            const auto r = liberar(c, id_mov, modo);
            if (!r)
                return r.error();
            devuelto += *r;
        }
    // The delete comes last so that the callbacks can still read the expense's rows, with the
    // previous condition and date kept in them.
    if (modo == ModoLiberacion::Liberar) {
        Consulta q(c, QStringLiteral("delete from trab_pago_unico where id_mov=?"));
        if (!q.ejecutar({id_mov}))
            return q.fallo();
    }
    return devuelto;
}
