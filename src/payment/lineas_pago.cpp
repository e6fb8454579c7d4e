/*
 * Reads the lines of a payroll run for its payment and tells what was paid already. One listing
 * gives a row per line, the other reads the lines once, sorts them into blocks and sums them by
 * account; both leave out of the total the workers whose lines sum 0 or less. Further queries
 * group the paid lines by movement and find who is still unpaid outside the filter, and the text
 * functions turn those results into warnings. The SQL is put together from shared fragments that
 * rely on the aliases a, b and d, and each fragment appends its values in the order of its
 * placeholders.
 */
#include "payment/lineas_pago.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "common/formato.h"
#include "common/listas.h"
#include "engine/cuenta_linea_nomina.h"
#include "engine/lectura.h"
#include "payment/resumen_pago.h"
#include "treasury/movimientos.h"

namespace {

// The run's lines (alias a) within its days, with their values: a saved
// liquidation's loan repayments (id_liq) are the liquidation's, paid by no
// payroll.
QString lineas_de_corrida(const OpcionesListadoPago& o, QVariantList& valores)
{
    // The end is compared with the day after, so a line that ends on the last day at whatever hour
    // is still inside: with the 15th as last day the test is "before the 16th". These two values
    // go in before those of condicion_corrida, as their placeholders do.
    valores << o.corrida.desde << o.corrida.hasta.addDays(1);
    return QStringLiteral(" and a.fecha_inicio>=? and a.fecha_fin<? and a.id_liq is null") +
           condicion_corrida(o.corrida, valores);
}

// The unpaid lines of the run (alias a) with their values.
QString lineas_sin_pagar(const OpcionesListadoPago& o, QVariantList& valores)
{
    return QStringLiteral(" and a.fecha_pago is null") + lineas_de_corrida(o, valores);
}

// The lines (alias a) with their worker (b) and concept (d).
const QString lineas_con_trabajador = QStringLiteral(
    " from trab_nomina a join trabajador b on b.id_trabajador=a.id_trabajador "
    "join trab_conceptos d on d.id_concepto_nomina=a.id_concepto ");

// A column as text, empty when Null (a Null number may read "0").
template <typename Lectura>
QString texto_o_vacio(const Lectura& q, int i)
{
    return q.es_nulo(i) ? QString() : q.texto(i);
}

// The columns the payment's account rule reads (engine/cuenta_linea_nomina.h)
// of a line (alias a), its worker (b), its concept (d) and the concept's
// process (t), with the worker's additional account of the concept's kind,
// so that the rule looks nothing up line by line.
const QString columnas_cuenta_linea = QStringLiteral(
    "a.id_trabajador, d.cc_pasivo, d.anticipo, d.prestamo, t.prestacion, b.cc_ant, b.cc_pre, b.cc_pso, d.cta_adic, "
    "(select min(p.codigo) from plan_cuentas p join trab_cta f on f.trc_cble=p.codigo "
    "where f.trc_trab=a.id_trabajador and f.trc_cta=d.cta_adic) as cta_adicional");

// The account a payment by line posts the line to, from the columns above
// read from `primera` on; the worker's id is the first of them.
template <typename Lectura>
Resultado<QString> cuenta_pago_linea(Conexion& c, const Lectura& q, int primera)
{
    // The value a true flag is stored as depends on the database's dialect, so flags are compared
    // with it and not with 1. A Null flag reads as false.
    const int v = c.dialecto().valor_verdadero;
    auto verdadero = [&](int i) {
        return !q.es_nulo(primera + i) && q.entero(primera + i) == v;
    };
    // The offsets follow the order of columnas_cuenta_linea, where cc_ant comes before cc_pre; a
    // column added or moved there has to be moved here too.
    LineaCuentaNomina linea;
    linea.id_trabajador = static_cast<int>(q.entero(primera));
    linea.cc_pasivo = q.texto(primera + 1);
    linea.anticipo = verdadero(2);
    linea.prestamo = verdadero(3);
    linea.prestacion = verdadero(4);
    linea.cc_ant = q.texto(primera + 5);
    linea.cc_pre = q.texto(primera + 6);
    linea.cc_pso = q.texto(primera + 7);
    linea.cta_adic = static_cast<int>(q.entero(primera + 8));
    linea.cuenta_adicional = q.texto(primera + 9);
    return cuenta_linea_nomina(c, linea, orden_cuenta_pago_nomina);
}

// The conditions of each block on the line (a), its worker (b), its
// concept (d), the concept's process (t) and the line's (p); `?` the true
// value of flags.
struct CondicionBloque {
    // The block's value is added to the others of the line and later tested with "&", so each
    // block needs a bit of its own.
    BloqueResumen bloque;
    const char* condicion;
    // How many `?` the condition holds. It must match the text, or the values after it would shift
    // to the wrong placeholders.
    int verdaderos;
};
// A line may meet several conditions: one with a liability account, a nonzero amount, a concept
// that is no contribution, loan or advance, and a process without prestacion falls in en_pasivo,
// en_cobro and en_resto at once. The concept's process is left-joined, so a concept without one
// leaves t.prestacion Null and misses en_pasivo.
constexpr CondicionBloque condiciones_bloques[] = {
    {en_pasivo,
     "d.aportes=0 and d.anticipo=0 and d.prestamo=0 and t.prestacion=0 and d.cc_pasivo is not null and "
     "d.cc_pasivo<>''",
     0},
    {en_adicional, "d.aportes=0 and p.prestacion=0 and (d.cc_pasivo is null or d.cc_pasivo='') and d.cta_adic>0", 0},
    {en_prestamos, "(d.interes=? or d.prestamo=? or d.anticipo=?) and d.cta_adic=0", 3},
    {sin_pasivo, "d.cc_pasivo is null or d.cc_pasivo=''", 0},
    {en_prestamos_negativos, "d.prestamo=? and d.cta_adic=0 and d.cc_pasivo is not null", 1},
    {en_cobro, "a.monto<>0 and d.aportes=0", 0},
    {en_resto, "a.monto<>0 and d.aportes=0 and t.id_tipo_nomina is not null", 0},
};

// The run's unpaid lines of "Total" concepts for the filter's workers, in
// one statement, with the blocks each falls in; each worker's sum of what
// is paid him. The lines of concepts neither paid nor in a block
// (contributions) are not read.
Resultado<void> leer_lineas_resumen(Conexion& c, const OpcionesListadoPago& o, LecturaResumen& r)
{
    const int v = c.dialecto().valor_verdadero;
    QVariantList valores;
    QStringList bloques;
    // The flag values are appended in the same pass that writes the conditions, which keeps them
    // in the order of the placeholders in the select list.
    for (const CondicionBloque& b : condiciones_bloques) {
        bloques << QStringLiteral("case when %1 then %2 else 0 end").arg(QLatin1String(b.condicion)).arg(b.bloque);
        for (int i = 0; i < b.verdaderos; ++i)
            valores << v;
    }
    // These belong to the three flags of the where clause, after the four the blocks use (three of
    // en_prestamos, one of en_prestamos_negativos). The values of the run and of the filter
    // follow, so the order of these calls cannot change.
    valores << v << v << v;
    QString sql = QStringLiteral(
                      "select a.id_principal, a.id_trabajador, a.monto, a.id_par, d.descripcion, d.cc_pasivo, "
                      "b.cc_pre, b.cc_ant, b.cc_pso, d.cta_adic, d.anticipo, d.prestamo, t.prestacion, b.apellido, "
                      "b.nombre, ") +
                  bloques.join(QStringLiteral(" + ")) + lineas_con_trabajador +
                  QStringLiteral(
                      "left join trab_tipo_nomina t on t.id_tipo_nomina=d.id_tipo_nomina "
                      "left join trab_tipo_nomina p on p.id_tipo_nomina=a.id_proceso "
                      "where d.tipo_movimiento='Total' and (d.aportes=0 or d.interes=? or d.prestamo=? or "
                      "d.anticipo=?)");
    sql += lineas_sin_pagar(o, valores);
    sql += condicion_trabajadores(o.filtro, valores);
    // Thousands of lines a run: read as a Consulta reads them, without a
    // QVariant per value.
    LecturaMasiva q(c, sql);
    if (auto e = q.ejecutar(valores); !e)
        return e;
    TextosResumen& t = r.textos;
    const auto verdadero = [&q, v](int i) {
        return !q.es_nulo(i) && q.entero(i) == v;
    };
    while (q.siguiente()) {
        LineaResumen l;
        l.id = q.entero(0);
        l.trabajador = q.entero(1);
        l.monto = q.decimal(2, decimales_monto);
        // An amount that cannot be read does not stop the reading by itself: the failure is kept
        // under the index the line is about to take, which is why this comes before the push_back.
        // Only a line in en_cobro ends the read at once, since the worker's sum needs its amount.
        if (!l.monto)
            r.fallos.emplace(r.lineas.size(), q.fallo());
        // Null is kept apart because `par` holds 0 in that case and could not be told from a
        // stored 0.
        l.par_nulo = q.es_nulo(3);
        l.par = l.par_nulo ? 0 : q.entero(3);
        // Texts are not kept in the line itself: `textos` holds them and the line carries what
        // leer returns, which texto turns back into the text.
        l.texto_par = t.leer(q, 3);
        l.descripcion = t.leer(q, 4);
        l.pasivo = t.leer(q, 5);
        // This statement selects cc_pre before cc_ant, the reverse of columnas_cuenta_linea, so
        // the indexes of the two readers are not interchangeable.
        l.pre = t.leer(q, 6);
        l.ant = t.leer(q, 7);
        l.pso = t.leer(q, 8);
        l.cta_adic = static_cast<int>(q.entero(9));
        l.anticipo = verdadero(10);
        l.prestamo = verdadero(11);
        l.prestacion = verdadero(12);
        // Column 15 is the sum of the block cases, read as a set of bits.
        l.bloques = static_cast<unsigned>(q.entero(15));
        if (l.bloques & en_cobro) {
            if (!l.monto)
                return q.fallo();
            // The lookup creates an empty entry for a worker seen for the first time; its id of 0
            // shows that it still needs the id and the name, which are read from the row only
            // then.
            CobroCorrida& cobro = r.cobros[l.trabajador];
            if (cobro.id_trabajador == 0)
                cobro = {l.trabajador, q.texto(13).trimmed() + QLatin1Char(' ') + q.texto(14).trimmed(), {}};
            cobro.monto += monto_egreso(*l.monto);
        }
        r.lineas.push_back(l);
    }
    return {};
}

// The workers' additional accounts that the lines read need, in one
// statement: by worker and kind, the one the account rule takes (the
// least code of the chart of accounts) and, of a kind that is recorded,
// each account of the chart the worker has of it (one a row: a line of
// several sums on each).
Resultado<void> leer_cuentas_adicionales(Conexion& c, const OpcionesListadoPago& o, LecturaResumen& r)
{
    QVariantList valores;
    QString sql = QStringLiteral(
        "select 1, f.trc_trab, f.trc_cta, min(x.codigo) from trab_cta f join plan_cuentas x on x.codigo=f.trc_cble");
    // The worker is joined as b because condicion_trabajadores writes its conditions on that
    // alias. Kinds of 0 are left out, as they stand for no additional account.
    const QString de_trabajadores =
        QStringLiteral(" join trabajador b on b.id_trabajador=f.trc_trab where f.trc_cta>0");
    sql += de_trabajadores + condicion_trabajadores(o.filtro, valores);
    sql += QStringLiteral(
        " group by f.trc_trab, f.trc_cta union all select 2, f.trc_trab, f.trc_cta, f.trc_cble from trab_cta f "
        "join cta_adicional e on e.cta_id=f.trc_cta join plan_cuentas x on x.codigo=f.trc_cble");
    // The filter is written a second time for the second half of the union, and its values are
    // appended again: each half has its own placeholders.
    sql += de_trabajadores + condicion_trabajadores(o.filtro, valores);
    LecturaMasiva q(c, sql);
    if (auto e = q.ejecutar(valores); !e)
        return e;
    while (q.siguiente()) {
        const std::pair<qint64, qint64> clave{q.entero(1), q.entero(2)};
        // The first column tells the halves apart: 1 is the single least code of the worker and
        // kind, 2 is one of possibly several accounts. A worker with codes 2101 and 2105 of a
        // recorded kind gives one row of 1 with 2101 and two rows of 2.
        if (q.entero(0) == 1)
            r.cuenta_adicional.insert(clave, q.texto(3));
        else
            r.cuentas_adicionales[clave].push_back(r.textos.leer(q, 3));
    }
    return {};
}

// Where the payment by line posts each line the last block sums
// (engine/cuenta_linea_nomina.h, the listing by line's rule).
Resultado<void> cuentas_propias(Conexion& c, LecturaResumen& r)
{
    TextosResumen& t = r.textos;
    for (LineaResumen& l : r.lineas) {
        // The other lines keep `cuenta_propia` unset, so it may be read only for a line with this
        // bit.
        if (!(l.bloques & en_resto))
            continue;
        LineaCuentaNomina linea;
        linea.id_trabajador = static_cast<int>(l.trabajador);
        linea.cc_pasivo = t.texto(l.pasivo);
        linea.anticipo = l.anticipo;
        linea.prestamo = l.prestamo;
        linea.prestacion = l.prestacion;
        linea.cc_ant = t.texto(l.ant);
        linea.cc_pre = t.texto(l.pre);
        linea.cc_pso = t.texto(l.pso);
        linea.cta_adic = l.cta_adic;
        // A worker without an account of that kind gets an empty text, and so does a line of kind
        // 0. That is also why leer_cuentas_adicionales can be skipped when no line needs it.
        linea.cuenta_adicional = r.cuenta_adicional.value({l.trabajador, l.cta_adic});
        const auto cuenta = cuenta_linea_nomina(c, linea, orden_cuenta_pago_nomina);
        if (!cuenta)
            return cuenta.error();
        // The account found goes into `textos` as well, so this step has to come before the texts
        // are put in order.
        l.cuenta_propia = t.numero(*cuenta);
    }
    return {};
}

// The lines of the run a listing takes (alias a, its worker b, its concept
// d), with the joins given: those of "Total" concepts that are no
// contributions, of an amount other than 0, within the run's days, for the
// filter's workers.
QString lineas_de_la_paga(const OpcionesListadoPago& o, QVariantList& valores, const QString& uniones = QString())
{
    // The joins go in before the where and have no values of their own, so they must not hold a
    // `?`. Paid and unpaid lines are both taken; each caller adds its own condition on fecha_pago
    // after this text.
    QString sql = lineas_con_trabajador + uniones +
                  QStringLiteral(" where d.tipo_movimiento='Total' and a.monto<>0 and d.aportes=0");
    sql += lineas_de_corrida(o, valores);
    sql += condicion_trabajadores(o.filtro, valores);
    return sql;
}

// Each worker's sum of the lines a statement reads (his id, surname, name
// and a line's amount, by worker), each line as a payment records it (to
// the cent).
Resultado<std::vector<CobroCorrida>> cobros_por_trabajador(Conexion& c, const QString& sql, const QVariantList& valores)
{
    LecturaMasiva q(c, sql);
    if (auto e = q.ejecutar(valores); !e)
        return e.error();
    std::vector<CobroCorrida> r;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 3, decimales_monto);
        if (!monto)
            return monto.error();
        const qint64 trabajador = q.entero(0);
        // Only the last worker is compared, so the statement must come ordered by worker;
        // otherwise the same one would get several entries, each with a part of his sum.
        if (r.empty() || r.back().id_trabajador != trabajador)
            r.push_back({trabajador, q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed(), {}});
        r.back().monto += monto_egreso(*monto);
    }
    return r;
}

}  // namespace

FiltroCuentasTrabajadores filtro_trabajador(const QString& modalidad, qint64 id_banco)
{
    FiltroCuentasTrabajadores f;
    const QString m = modalidad.trimmed();
    if (m == QLatin1String("TR"))
        f.tipos_cuenta = {QStringLiteral("CA"), QStringLiteral("CC")};
    else if (!m.isEmpty() && m != QLatin1String("(Todos)"))
        f.tipos_cuenta = {m};
    f.id_banco = id_banco;
    return f;
}

// Fills the list with every account and then selects one only when the bank leaves no doubt: with
// no bank, with none of its accounts or with two or more, the selection stays at -1 for the user
// to choose.
void llenar_cuentas_pago(Conexion& c, ControlLista& control, qint64 id_banco)
{
    llenar_combo(c, QString(), control, QStringLiteral("select codigo, descripcion from cuentas_bancarias"));
    control.seleccionar(-1);
    if (id_banco <= 0)
        return;
    // A Null `caja` counts as 0, so an account without that mark is still a candidate.
    Consulta q(c, QStringLiteral("select codigo from cuentas_bancarias where id_banco=? and coalesce(caja,0)=0"));
    if (!q.ejecutar({id_banco})) {
        control.fallo(q.fallo());
        return;
    }
    QStringList codigos;
    while (q.siguiente())
        codigos << q.texto(0).trimmed();
    if (codigos.size() != 1)
        return;
    // Both sides are compared trimmed, so blanks around a code in the list or in the table do not
    // prevent the match.
    for (int i = 0; i < control.cantidad(); ++i)
        if (control.dato(i).toString().trimmed() == codigos.front()) {
            control.seleccionar(i);
            return;
        }
}

void llenar_bancos_pago(Conexion& c, ControlLista& control)
{
    llenar_combo(c, QStringLiteral("(Todos)"), control, QStringLiteral("select id_banco, descripcion from bancos"));
}

// Takes the row by value and moves it into the list. The tick is overwritten with the option's, so
// a caller that wants a row unticked has to do it after this call.
void agregar_linea_pago(std::vector<FilaPago>& filas, FilaPago fila, const OpcionesListadoPago& opciones)
{
    fila.trabajador = fila.trabajador.trimmed();
    if (fila.concepto.isEmpty())
        fila.concepto = opciones.concepto_corrida;
    fila.marcada = opciones.marcar;
    filas.push_back(std::move(fila));
}

ListadoPagos listar_pagos_trabajador(Conexion& c, const OpcionesListadoPago& opciones)
{
    ListadoPagos l;
    QVariantList valores;
    // The account rule's columns last, from 7 on (the worker's id first).
    QString sql = QStringLiteral(
                      "select a.id_principal, b.apellido, b.nombre, d.descripcion, a.monto, "
                      "(select x.dpt_cc from dpto x where x.dpt_id=a.dpto) as cc_dpto, "
                      "(select y.id_cc from trab_tipo_empleado y where y.id_tipo_e=b.tipotrabajador) as cc_tipo, ") +
                  columnas_cuenta_linea + lineas_con_trabajador +
                  QStringLiteral(
                      "join trab_tipo_nomina t on t.id_tipo_nomina=d.id_tipo_nomina "
                      "where d.tipo_movimiento='Total' and a.monto<>0 and d.aportes=0");
    sql += lineas_sin_pagar(opciones, valores);
    sql += condicion_trabajadores(opciones.filtro, valores);
    // The worker's id comes right after the names, which keeps the rows of two workers of the same
    // name from mixing.
    sql += QStringLiteral(" order by b.apellido, b.nombre, a.id_trabajador, b.cedula, d.prioridad, a.id_principal");
    Consulta q(c, sql);
    // On a failure here or in a row below, `estado` carries the error and the rows read so far
    // stay in the list, so `estado` has to be looked at before the rows.
    if (!q.ejecutar(valores)) {
        l.estado = q.fallo();
        return l;
    }
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 4, decimales_monto);
        if (!monto) {
            l.estado = monto.error();
            return l;
        }
        // Seven columns, 0 to 6, come before those of columnas_cuenta_linea; one added ahead of
        // them moves this 7 and the reads of column 7 below.
        const auto cuenta = cuenta_pago_linea(c, q, 7);
        if (!cuenta) {
            l.estado = cuenta.error();
            return l;
        }
        FilaPago f;
        f.id_row = q.entero(0);
        f.codigo = QString::number(q.entero(7));
        f.trabajador = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed();
        f.concepto = q.texto(3).trimmed();
        f.monto = *monto;
        f.cuenta = *cuenta;
        // The cost center of the line's department goes first, then that of the worker's type;
        // with both Null it is left empty.
        f.id_cc = !q.es_nulo(5) ? q.texto(5) : texto_o_vacio(q, 6);
        f.lineas = {{f.id_row, q.entero(7), *monto}};
        agregar_linea_pago(l.filas, std::move(f), opciones);
    }
    // A worker whose lines sum 0,00 or below is not paid: his rows come
    // unticked, out of the total.
    l.sin_cobro = trabajadores_sin_cobro(l.filas, false);
    QSet<qint64> fuera;
    for (const CobroCorrida& t : l.sin_cobro)
        fuera.insert(t.id_trabajador);
    // A second pass is needed because whether a worker is paid is known only once all his lines
    // are added. The total takes the rows of the others even when the option lists them unticked.
    for (FilaPago& f : l.filas) {
        if (fuera.contains(trabajador_de_fila(f)))
            f.marcada = false;
        else
            l.total += monto_egreso(f.monto);
    }
    return l;
}

// Each step runs only if the one before succeeded: lines, additional accounts, own accounts, then
// the blocks. The first failure is left in `estado`.
ListadoPagos listar_pagos_cuenta(Conexion& c, const OpcionesListadoPago& opciones)
{
    ListadoPagos l;
    LecturaResumen r;
    l.estado = leer_lineas_resumen(c, opciones, r);
    // The additional accounts only when a line has a kind of them.
    if (l.estado && std::any_of(r.lineas.begin(), r.lineas.end(), [](const LineaResumen& x) {
            return (x.bloques & en_adicional) || ((x.bloques & en_resto) && x.cta_adic > 0);
        }))
        l.estado = leer_cuentas_adicionales(c, opciones, r);
    if (l.estado)
        l.estado = cuentas_propias(c, r);
    if (!l.estado)
        return l;
    // Done after cuentas_propias, which still adds accounts to the texts, and before the blocks
    // are built from them.
    r.textos.ordenar();
    // A row sums several workers: the lines of one whose lines sum 0,00 or
    // below go in none.
    QSet<qint64> fuera;
    // The test is written as "not above 0" so that a sum of exactly 0,00 is also out. The id is
    // saved in `fuera` before the entry is moved to the list of the unpaid.
    for (auto& [id, t] : r.cobros)
        if (!(t.monto > Decimal())) {
            fuera.insert(id);
            l.sin_cobro.push_back(std::move(t));
        }
    // One set serves all the blocks, so what sumar_bloque notes in it for one block is known to
    // the next; made anew inside the loop it would lose that.
    QSet<qint64> tomadas;
    for (BloqueLineas& b : bloques_resumen(r)) {
        l.estado = sumar_bloque(std::move(b), r, opciones, l, tomadas, fuera);
        if (!l.estado)
            return l;
    }
    return l;
}

QString nombre_cobro(const CobroCorrida& t)
{
    // The name and the amount are replaced in a single arg call, so a "%3" inside a name is not
    // mistaken for the amount's place.
    return QStringLiteral("%1 %2 (%3)").arg(t.id_trabajador).arg(t.nombre, formatear_monto(t.monto));
}

qint64 trabajador_de_fila(const FilaPago& f)
{
    // Only a row that stands for a line has a positive id_row; for the others, and for a code that
    // is not a number, the answer is 0, which callers take as no worker.
    if (f.id_row <= 0)
        return 0;
    bool ok = false;
    const qint64 id = f.codigo.trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

std::vector<CobroCorrida> trabajadores_sin_cobro(const std::vector<FilaPago>& filas, bool solo_marcadas)
{
    // The map keeps the workers by id, and so comes the result. With `solo_marcadas` only ticked
    // rows are added, so unticking some may bring a worker into the list: ticked rows of 500,00
    // and -200,00 leave him out of it, the second alone puts him in.
    std::map<qint64, CobroCorrida> cobros;
    for (const FilaPago& f : filas) {
        const qint64 id = trabajador_de_fila(f);
        if (id == 0 || (solo_marcadas && !f.marcada))
            continue;
        CobroCorrida& t = cobros[id];
        if (t.id_trabajador == 0)
            t = {id, f.trabajador, {}};
        t.monto += monto_egreso(f.monto);
    }
    std::vector<CobroCorrida> r;
    for (auto& [id, t] : cobros)
        if (!(t.monto > Decimal()))
            r.push_back(std::move(t));
    return r;
}

QString aviso_sin_cobro(const std::vector<CobroCorrida>& sin_cobro, bool resumen)
{
    if (sin_cobro.empty())
        return QString();
    QStringList r{QStringLiteral(
        "Estos trabajadores no se pagan: lo que les queda por cobrar en esta nómina suma 0,00 o menos (si otro "
        "movimiento ya pagó lo que cobran, solo les quedan sus deducciones), y ningún archivo del banco les abona "
        "nada:")};
    for (const CobroCorrida& t : sin_cobro)
        r << nombre_cobro(t);
    // The ending follows the listing: the summary by account leaves these lines out, while the
    // listing by line shows their rows unticked.
    return r.join(QLatin1Char('\n')) +
           (resumen ? QStringLiteral("\n\nSus líneas no entran en el resumen y quedan sin pagar.")
                    : QStringLiteral("\n\nSus filas quedan sin marcar y sus líneas, sin pagar."));
}

bool validar_trabajador(const std::vector<FilaPago>& filas, qint64 id_trabajador)
{
    // Looks for the opposite rows to trabajador_de_fila: only those with an id_row of 0, so a row
    // made from a payroll line does not count even with the same code. `ok` is tested because a
    // text that is no number converts to 0 and would match an id of 0.
    for (const FilaPago& f : filas) {
        bool ok = false;
        const qint64 codigo = f.codigo.trimmed().toLongLong(&ok);
        if (ok && codigo == id_trabajador && f.marcada && f.id_row == 0)
            return true;
    }
    return false;
}

Resultado<std::vector<PagoCorrida>> pagos_de_corrida(Conexion& c, const OpcionesListadoPago& o)
{
    // Filled by lineas_de_la_paga while the statement below is being put together, before ejecutar
    // uses it.
    QVariantList valores;
    // Lines marked without a movement go with those of movement 0.
    Consulta q(c, QStringLiteral("select coalesce(a.id_mov,0) as g_mov,a.fecha_pago,a.monto,e.comp_egr,e.nro_mov,"
                                 "e.banco,k.descripcion,a.id_trabajador,b.apellido,b.nombre") +
                      lineas_de_la_paga(o, valores,
                                        QStringLiteral("left join enc_cxp e on e.id_mov=a.id_mov "
                                                       "left join cuentas_bancarias k on k.codigo=e.banco")) +
                      QStringLiteral(" and a.fecha_pago is not null order by g_mov,a.id_trabajador,a.id_principal"));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<PagoCorrida> r;
    while (q.siguiente()) {
        const qint64 id = q.entero(0);
        const auto monto = leer_decimal(q, 2, decimales_monto);
        if (!monto)
            return monto.error();
        // A new payment begins where the movement changes, which relies on the order by g_mov. The
        // date, voucher and account come from the first line of each group; for group 0, which
        // gathers all the lines without a movement, that is the date of its first line only.
        if (r.empty() || r.back().egreso.id_mov != id) {
            PagoCorrida p;
            PagoVigente& e = p.egreso;
            e.id_mov = id;
            e.fecha = q.fecha(1);
            e.comprobante = q.texto(3).trimmed();
            e.numero = q.texto(4).trimmed();
            e.codigo_cuenta = q.texto(5).trimmed();
            const QString descripcion = q.texto(6).trimmed();
            // An account without a description, or missing from the table because of the left
            // join, is shown by its code.
            e.cuenta = descripcion.isEmpty() ? e.codigo_cuenta : descripcion;
            r.push_back(std::move(p));
        }
        PagoCorrida& p = r.back();
        ++p.lineas;
        p.monto += *monto;
        const qint64 trabajador = q.entero(7);
        // The second key of the order is the worker, so comparing with the last one is enough.
        // Someone paid by two movements appears in each with the part it paid.
        if (p.trabajadores.empty() || p.trabajadores.back().id_trabajador != trabajador)
            p.trabajadores.push_back({trabajador, q.texto(8).trimmed() + QLatin1Char(' ') + q.texto(9).trimmed(), {}});
        p.trabajadores.back().monto += *monto;
    }
    return r;
}

Resultado<std::vector<PagoCorrida>> corrida_pagada(Conexion& c, const OpcionesListadoPago& o)
{
    QVariantList valores;
    Consulta q(c, QStringLiteral("select count(*)") + lineas_de_la_paga(o, valores) +
                      QStringLiteral(" and a.fecha_pago is null"));
    if (!q.ejecutar(valores))
        return q.fallo();
    // A single unpaid line among the filter's workers gives an empty list. A run without lines
    // gives one as well, so an empty result means "not known as paid", not "something is owed".
    if (q.siguiente() && q.entero(0) > 0)
        return std::vector<PagoCorrida>();
    return pagos_de_corrida(c, o);
}

Resultado<std::vector<CobroCorrida>> por_pagar_fuera_del_filtro(Conexion& c, const OpcionesListadoPago& o)
{
    // Without a kind of account or a bank in the filter there is nobody outside it, so no query is
    // made.
    if (o.filtro.tipos_cuenta.isEmpty() && o.filtro.id_banco == 0)
        return std::vector<CobroCorrida>();
    OpcionesListadoPago todos = o;
    todos.filtro = {};
    QVariantList valores;
    // Takes the unpaid lines of the whole run and removes the workers the filter accepts. The
    // inner table reuses the alias b, so the filter's conditions apply to it; its "is not null"
    // matters because a Null in the list would make "not in" true for nobody. The run's values go
    // first and the filter's after, as in the text.
    QString sql = QStringLiteral("select a.id_trabajador,b.apellido,b.nombre,a.monto") +
                  lineas_de_la_paga(todos, valores) +
                  QStringLiteral(
                      " and a.fecha_pago is null and a.id_trabajador not in (select b.id_trabajador from "
                      "trabajador b where b.id_trabajador is not null");
    // cobros_por_trabajador needs this order to gather each worker in one entry.
    sql += condicion_trabajadores(o.filtro, valores) + QStringLiteral(") order by a.id_trabajador");
    return cobros_por_trabajador(c, sql, valores);
}

QString nombre_pago_corrida(const PagoCorrida& p)
{
    constexpr std::size_t tope = 20;
    QStringList cobros;
    for (std::size_t i = 0; i < p.trabajadores.size() && i < tope; ++i) {
        const CobroCorrida& t = p.trabajadores[i];
        cobros << nombre_cobro(t);
    }
    // With 23 workers the first 20 are named and the text ends in "y otros 3"; the amount of the
    // payment still covers them all.
    if (p.trabajadores.size() > tope)
        cobros << QStringLiteral("y otros %1").arg(p.trabajadores.size() - tope);
    // Movement 0 is the group of lines marked as paid without one, so there is only a date to name
    // it by.
    const QString texto = p.egreso.id_mov == 0
                              ? QStringLiteral("un pago sin movimiento del ") + fecha_visible(p.egreso.fecha)
                              : nombre_egreso(p.egreso);
    return texto + QStringLiteral(" por ") + formatear_monto(p.monto) + QStringLiteral(" a ") +
           cobros.join(QStringLiteral(", "));
}

QString aviso_corrida_pagada(const std::vector<PagoCorrida>& pagos, const std::vector<CobroCorrida>& por_pagar_fuera)
{
    if (pagos.empty())
        return QString();
    constexpr std::size_t tope = 20;
    // Someone still unpaid outside the filter means the run itself is not finished, and the
    // wording changes from the run to the filter's workers, here and in the endings below.
    const bool filtrada = !por_pagar_fuera.empty();
    QStringList partes{filtrada ? QStringLiteral("Los trabajadores que muestra el filtro ya cobraron esta nómina:")
                                : QStringLiteral("Esta nómina ya fue pagada:")};
    for (std::size_t i = 0; i < pagos.size() && i < tope; ++i)
        partes << nombre_pago_corrida(pagos[i]);
    // Of 22 payments, 20 get a line each and the last line counts the other 2.
    if (pagos.size() > tope)
        partes << QStringLiteral("… y %1 movimientos más").arg(pagos.size() - tope);
    QString texto = partes.join(QLatin1Char('\n'));
    if (filtrada) {
        // The run is not paid: another filter shows the rest.
        QStringList quienes;
        Decimal resto;
        for (const CobroCorrida& t : por_pagar_fuera) {
            quienes << nombre_cobro(t);
            resto += t.monto;
        }
        texto += QStringLiteral("\nA ellos no les queda nada por pagar. Fuera del filtro ") +
                 (quienes.size() == 1 ? QStringLiteral("queda 1 trabajador por pagar")
                                      : QStringLiteral("quedan %1 trabajadores por pagar").arg(quienes.size())) +
                 QStringLiteral(", por ") + formatear_monto(resto) + QStringLiteral(": ") + enumerar(quienes) +
                 QStringLiteral(
                     ". Para pagarlos elija su modalidad o su banco junto a «Modalidad:», o «(Todos)», y pulse "
                     "«Ver».");
    } else {
        texto += QStringLiteral("\nNo le queda nada por pagar.");
    }
    // Only payments with a movement can be voided, so when all of them lack one the advice is left
    // out. The number of them, not that of the payments, decides between singular and plural.
    const auto movimientos = movimientos_de_pagos(pagos);
    if (!movimientos.empty())
        texto += (filtrada ? QStringLiteral(" Para pagar de nuevo a los del filtro anule ")
                           : QStringLiteral(" Para pagarla de nuevo anule ")) +
                 (movimientos.size() == 1 ? QStringLiteral("ese egreso") : QStringLiteral("esos egresos")) +
                 QStringLiteral(
                     " con «Anular» en la ventana del movimiento, que abre Procesos → Nómina → Ver Pago → Anular "
                     "Pago.");
    return texto;
}

std::vector<qint64> movimientos_de_pagos(const std::vector<PagoCorrida>& pagos)
{
    std::vector<qint64> r;
    for (const PagoCorrida& p : pagos)
        if (p.egreso.id_mov > 0)
            r.push_back(p.egreso.id_mov);
    return r;
}
