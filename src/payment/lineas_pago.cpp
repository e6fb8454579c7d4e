#include "payment/lineas_pago.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "common/formato.h"
#include "common/listas.h"
#include "engine/cuenta_linea_nomina.h"
#include "engine/lectura.h"
#include "treasury/movimientos.h"

namespace {

// The scale of trab_nomina's amounts (double(15,5)).
constexpr int escala_nomina = 5;

// The unpaid lines of the run (alias a) with their values.
QString lineas_sin_pagar(const OpcionesListadoPago& o, QVariantList& valores)
{
    valores << o.corrida.desde << o.corrida.hasta.addDays(1);
    return QStringLiteral(" and a.fecha_inicio>=? and a.fecha_fin<? and a.fecha_pago is null") +
           condicion_corrida(o.corrida, valores);
}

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
    const int v = c.dialecto().valor_verdadero;
    auto verdadero = [&](int i) {
        return !q.es_nulo(primera + i) && q.entero(primera + i) == v;
    };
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

// A part of a grouping key: a column's text, Null told apart from the
// empty text.
struct ParteClave {
    bool nulo = true;
    QString texto;
    bool operator==(const ParteClave&) const = default;
};
ParteClave parte_clave(const LecturaMasiva& q, int i)
{
    return q.es_nulo(i) ? ParteClave{} : ParteClave{false, q.texto(i)};
}

// A block of the summary: the lines of one or two branches, each branch
// ordered by its groups; `signo` 1 keeps the groups summing above 0, -1
// those below, 0 both.
struct Bloque {
    QString sql;
    QVariantList valores;
    int signo = 1;
    bool por_monto = false;      // groups ordered by their sum, largest first
    bool cuenta_pasivo = false;  // the account is the liability one when it has one, else the loan one
    // The account is each line's own, as the payment by line posts it (the
    // rule's columns follow those of Col); groups by account descending.
    bool cuenta_de_cada_linea = false;
};

// Columns of every block's statement; a block of each line's own account
// reads the rule's (columnas_cuenta_linea) from `regla_cuenta` on.
// (`trabajador_linea`: the line's own worker, whatever the row's).
enum Col {
    rama,
    id_principal,
    monto,
    cuenta,
    pasivo,
    descripcion,
    id_par,
    id_trabajador,
    trabajador_linea,
    regla_cuenta
};
const QString orden_bloque = QStringLiteral(" order by g_rama, g_cuenta desc, g_pasivo, g_desc, g_par, g_trab, g_id");

struct Grupo {
    FilaPago fila;
    Decimal suma;    // its lines' amounts: its block and its place there
    Decimal pagado;  // the same, each as the payment records it (to the cent)
};

// What "Código" shows on a summary row of no ledger account.
const QString sin_cuenta_contable = QStringLiteral("Sin cuenta contable");

// The block's groups as rows; a line a row of a block before sums
// (`tomadas`) is summed by no other, and those of the rows listed join
// them. The lines of the workers `fuera` are summed by none.
Resultado<void> leer_bloque(Conexion& c, const Bloque& b, const OpcionesListadoPago& o, ListadoPagos& l,
                            QSet<qint64>& tomadas, const QSet<qint64>& fuera)
{
    // Thousands of lines a run: read as a Consulta reads them, without a
    // QVariant per value.
    LecturaMasiva q(c, b.sql + orden_bloque);
    if (!q.ejecutar(b.valores))
        return q.fallo();
    std::vector<Grupo> grupos;
    QHash<QString, size_t> indice;
    // The lines come in their groups' order: a line of the group of the
    // line before needs no look-up.
    const int columnas_clave[] = {rama, cuenta, pasivo, descripcion, id_par, id_trabajador};
    std::array<ParteClave, std::size(columnas_clave)> partes;
    std::array<ParteClave, std::size(columnas_clave)> clave_anterior;
    size_t grupo_anterior = 0;
    while (q.siguiente()) {
        if (tomadas.contains(q.entero(id_principal)) || fuera.contains(q.entero(trabajador_linea)))
            continue;
        const auto monto_linea = leer_decimal(q, monto, escala_nomina);
        if (!monto_linea)
            return monto_linea.error();
        QString cuenta_propia;
        if (b.cuenta_de_cada_linea) {
            auto r = cuenta_pago_linea(c, q, regla_cuenta);
            if (!r)
                return r.error();
            cuenta_propia = *r;
        }
        for (size_t k = 0; k < partes.size(); ++k)
            partes[k] = b.cuenta_de_cada_linea && columnas_clave[k] == cuenta ? ParteClave{false, cuenta_propia}
                                                                              : parte_clave(q, columnas_clave[k]);
        size_t g_i = grupo_anterior;
        if (grupos.empty() || partes != clave_anterior) {
            QString clave;
            for (const ParteClave& p : partes)
                clave += p.nulo ? QStringLiteral("\x01") : QStringLiteral("\x02") + p.texto;
            auto it = indice.find(clave);
            if (it == indice.end()) {
                Grupo g;
                QString cta = b.cuenta_de_cada_linea ? cuenta_propia : q.texto(cuenta);
                if (b.cuenta_pasivo && !q.texto(pasivo).trimmed().isEmpty())
                    cta = q.texto(pasivo);
                g.fila.codigo = cta.trimmed().isEmpty() ? sin_cuenta_contable : cta;
                g.fila.trabajador = q.texto(descripcion);
                g.fila.cuenta = b.cuenta_pasivo ? cta : cta.trimmed();
                g.fila.id_cc = texto_o_vacio(q, id_par);
                it = indice.insert(clave, grupos.size());
                grupos.push_back(std::move(g));
            }
            g_i = *it;
            clave_anterior = partes;
            grupo_anterior = g_i;
        }
        Grupo& g = grupos[g_i];
        g.suma += *monto_linea;
        // A row pays what the lines it sums are paid one by one (each to
        // the cent, monto_egreso), as the listing by line and the bank
        // files credit them.
        g.pagado += monto_egreso(*monto_linea);
        // A line of no amount is paid by no row: it stays unpaid, as the
        // listing by line leaves it.
        if (!monto_linea->es_cero())
            g.fila.lineas.push_back(q.entero(id_principal));
    }
    if (b.cuenta_de_cada_linea)
        std::stable_sort(grupos.begin(), grupos.end(),
                         [](const Grupo& x, const Grupo& y) { return x.fila.cuenta > y.fila.cuenta; });
    if (b.por_monto)
        std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& x, const Grupo& y) { return x.suma > y.suma; });
    for (Grupo& g : grupos) {
        if (b.signo > 0 ? !(g.suma > Decimal()) : b.signo < 0 ? !(g.suma < Decimal()) : g.suma.es_cero())
            continue;
        for (qint64 linea : g.fila.lineas)
            tomadas.insert(linea);
        g.fila.monto = g.pagado;
        l.total += g.pagado;
        agregar_linea_pago(l.filas, std::move(g.fila), o);
    }
    return {};
}

// One branch of a block: its columns (those of Col) over the run's unpaid
// lines (alias a), its joins and conditions (values already in `valores`),
// then the run and the workers' filter.
QString rama_bloque(const QString& columnas, const QString& resto, const OpcionesListadoPago& o, QVariantList& valores)
{
    return QStringLiteral("select ") + columnas + QStringLiteral(" from trab_nomina a ") + resto +
           lineas_sin_pagar(o, valores) + condicion_trabajadores(o.filtro, valores);
}

const QString columnas_por_cuenta = QStringLiteral(
    "a.id_principal as g_id, a.monto as g_monto, %1 as g_cuenta, '' as g_pasivo, d.descripcion as g_desc, "
    "a.id_par as g_par, %2 as g_trab, a.id_trabajador as g_linea");

// The lines with a liability account of concepts that are neither loans nor
// advances nor contributions, in a process that is no social-benefits one;
// then those of concepts with an additional-account kind and no liability
// account, on each account of that kind the worker has (kind and ledger
// account both known).
Bloque bloque_pasivo(const OpcionesListadoPago& o, int signo)
{
    Bloque b;
    b.signo = signo;
    b.sql = rama_bloque(
        QStringLiteral("1 as g_rama, ") + columnas_por_cuenta.arg(QStringLiteral("d.cc_pasivo"), QStringLiteral("0")),
        QStringLiteral("join trabajador b on b.id_trabajador=a.id_trabajador "
                       "join trab_conceptos d on d.id_concepto_nomina=a.id_concepto "
                       "join trab_tipo_nomina t on t.id_tipo_nomina=d.id_tipo_nomina "
                       "where d.tipo_movimiento='Total' and d.aportes=0 and d.anticipo=0 and d.prestamo=0 "
                       "and t.prestacion=0 and d.cc_pasivo is not null and d.cc_pasivo<>''"),
        o, b.valores);
    b.sql += QStringLiteral(" union all ") +
             rama_bloque(QStringLiteral("2 as g_rama, ") +
                             columnas_por_cuenta.arg(QStringLiteral("f.trc_cble"), QStringLiteral("0")),
                         QStringLiteral("join trab_conceptos d on d.id_concepto_nomina=a.id_concepto "
                                        "join trab_tipo_nomina t on t.id_tipo_nomina=a.id_proceso "
                                        "join trab_cta f on f.trc_trab=a.id_trabajador and f.trc_cta=d.cta_adic "
                                        "join cta_adicional e on e.cta_id=f.trc_cta "
                                        "join plan_cuentas x on x.codigo=f.trc_cble "
                                        "join trabajador b on b.id_trabajador=f.trc_trab "
                                        "where d.tipo_movimiento='Total' and d.aportes=0 and t.prestacion=0 "
                                        "and (d.cc_pasivo is null or d.cc_pasivo='') and d.cta_adic>0"),
                         o, b.valores);
    return b;
}

const QString uniones_trabajador = QStringLiteral(
    "join trabajador b on b.id_trabajador=a.id_trabajador join trab_conceptos d on "
    "d.id_concepto_nomina=a.id_concepto ");

// Interest, loan and advance concepts without an additional-account kind,
// per worker: on the concept's liability account when it has one, else on
// the worker's loan account.
Bloque bloque_prestamos_positivos(const OpcionesListadoPago& o, int valor_verdadero)
{
    Bloque b;
    b.cuenta_pasivo = true;
    b.valores << valor_verdadero << valor_verdadero << valor_verdadero;
    b.sql = rama_bloque(
        QStringLiteral("case when d.cc_pasivo is null or d.cc_pasivo='' then 1 else 2 end as g_rama, a.id_principal "
                       "as g_id, a.monto as g_monto, b.cc_pre as g_cuenta, d.cc_pasivo as g_pasivo, d.descripcion "
                       "as g_desc, a.id_par as g_par, b.id_trabajador as g_trab, a.id_trabajador as g_linea"),
        uniones_trabajador + QStringLiteral("where d.tipo_movimiento='Total' and (d.interes=? or d.prestamo=? or "
                                            "d.anticipo=?) and d.cta_adic=0"),
        o, b.valores);
    return b;
}

// Loan concepts without an additional-account kind whose liability account
// is not Null, per worker, on the worker's loan account.
Bloque bloque_prestamos_negativos(const OpcionesListadoPago& o, int valor_verdadero)
{
    Bloque b;
    b.signo = -1;
    b.por_monto = true;
    b.valores << valor_verdadero;
    b.sql = rama_bloque(
        QStringLiteral("1 as g_rama, ") +
            columnas_por_cuenta.arg(QStringLiteral("b.cc_pre"), QStringLiteral("b.id_trabajador")),
        uniones_trabajador + QStringLiteral("where d.tipo_movimiento='Total' and d.prestamo=? and d.cta_adic=0 "
                                            "and d.cc_pasivo is not null"),
        o, b.valores);
    return b;
}

// The lines no row of the blocks before sums (tomadas): those of concepts
// without a ledger account, of an additional-account kind the worker has
// no account of, of a social-benefits process, of a loan concept whose
// liability account is Null, of a group whose sum has the other sign than
// its block's (an advance or interest deduction); the same lines as the
// listing by line takes, whatever their sign, summed by the account the
// payment by line posts each to, concept and cost centre, so that paying
// by summary posts them where paying by line does, and the summary's total
// is the run's net. Those of no account at all share rows of no account.
Bloque bloque_resto(const OpcionesListadoPago& o)
{
    Bloque b;
    b.signo = 0;
    b.cuenta_de_cada_linea = true;
    b.sql = rama_bloque(QStringLiteral("1 as g_rama, ") +
                            columnas_por_cuenta.arg(QStringLiteral("''"), QStringLiteral("0")) + QStringLiteral(", ") +
                            columnas_cuenta_linea,
                        QStringLiteral("join trabajador b on b.id_trabajador=a.id_trabajador "
                                       "join trab_conceptos d on d.id_concepto_nomina=a.id_concepto "
                                       "join trab_tipo_nomina t on t.id_tipo_nomina=d.id_tipo_nomina "
                                       "where d.tipo_movimiento='Total' and a.monto<>0 and d.aportes=0"),
                        o, b.valores);
    return b;
}

// The lines of the run a listing takes (alias a, its worker b, its concept
// d), with the joins given: those of "Total" concepts that are no
// contributions, of an amount other than 0, within the run's days, for the
// filter's workers.
QString lineas_de_la_paga(const OpcionesListadoPago& o, QVariantList& valores, const QString& uniones = QString())
{
    valores << o.corrida.desde << o.corrida.hasta.addDays(1);
    QString sql = QStringLiteral(
                      " from trab_nomina a join trabajador b on b.id_trabajador=a.id_trabajador "
                      "join trab_conceptos d on d.id_concepto_nomina=a.id_concepto ") +
                  uniones +
                  QStringLiteral(
                      " where d.tipo_movimiento='Total' and a.monto<>0 and d.aportes=0 and a.fecha_inicio>=? "
                      "and a.fecha_fin<?");
    sql += condicion_corrida(o.corrida, valores);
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
        const auto monto = leer_decimal(q, 3, escala_nomina);
        if (!monto)
            return monto.error();
        const qint64 trabajador = q.entero(0);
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

void llenar_cuentas_pago(Conexion& c, ControlLista& control, qint64 id_banco)
{
    llenar_combo(c, QString(), control, QStringLiteral("select codigo, descripcion from cuentas_bancarias"));
    control.seleccionar(-1);
    if (id_banco <= 0)
        return;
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
                  columnas_cuenta_linea +
                  QStringLiteral(
                      " from trab_nomina a join trabajador b on b.id_trabajador=a.id_trabajador "
                      "join trab_conceptos d on d.id_concepto_nomina=a.id_concepto "
                      "join trab_tipo_nomina t on t.id_tipo_nomina=d.id_tipo_nomina "
                      "where d.tipo_movimiento='Total' and a.monto<>0 and d.aportes=0");
    sql += lineas_sin_pagar(opciones, valores);
    sql += condicion_trabajadores(opciones.filtro, valores);
    sql += QStringLiteral(" order by b.apellido, b.nombre, a.id_trabajador, b.cedula, d.prioridad, a.id_principal");
    Consulta q(c, sql);
    if (!q.ejecutar(valores)) {
        l.estado = q.fallo();
        return l;
    }
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 4, escala_nomina);
        if (!monto) {
            l.estado = monto.error();
            return l;
        }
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
        f.id_cc = !q.es_nulo(5) ? q.texto(5) : texto_o_vacio(q, 6);
        f.lineas = {f.id_row};
        agregar_linea_pago(l.filas, std::move(f), opciones);
    }
    // A worker whose lines sum 0,00 or below is not paid: his rows come
    // unticked, out of the total.
    l.sin_cobro = trabajadores_sin_cobro(l.filas, false);
    QSet<qint64> fuera;
    for (const CobroCorrida& t : l.sin_cobro)
        fuera.insert(t.id_trabajador);
    for (FilaPago& f : l.filas) {
        if (fuera.contains(trabajador_de_fila(f)))
            f.marcada = false;
        else
            l.total += monto_egreso(f.monto);
    }
    return l;
}

ListadoPagos listar_pagos_cuenta(Conexion& c, const OpcionesListadoPago& opciones)
{
    ListadoPagos l;
    // Each worker's sum first: a row sums several workers, so the lines of
    // one of 0,00 or below go in none.
    QVariantList valores;
    auto cobros = cobros_por_trabajador(c,
                                        QStringLiteral("select a.id_trabajador,b.apellido,b.nombre,a.monto") +
                                            lineas_de_la_paga(opciones, valores) +
                                            QStringLiteral(" and a.fecha_pago is null order by a.id_trabajador"),
                                        valores);
    if (!cobros) {
        l.estado = cobros.error();
        return l;
    }
    QSet<qint64> fuera;
    for (CobroCorrida& t : *cobros)
        if (!(t.monto > Decimal())) {
            fuera.insert(t.id_trabajador);
            l.sin_cobro.push_back(std::move(t));
        }
    const int v = c.dialecto().valor_verdadero;
    QSet<qint64> tomadas;
    for (const Bloque& b :
         {bloque_pasivo(opciones, 1), bloque_prestamos_positivos(opciones, v), bloque_pasivo(opciones, -1),
          bloque_prestamos_negativos(opciones, v), bloque_resto(opciones)}) {
        l.estado = leer_bloque(c, b, opciones, l, tomadas, fuera);
        if (!l.estado)
            return l;
    }
    return l;
}

QString nombre_cobro(const CobroCorrida& t)
{
    return QStringLiteral("%1 %2 (%3)").arg(t.id_trabajador).arg(t.nombre, formatear_monto(t.monto));
}

qint64 trabajador_de_fila(const FilaPago& f)
{
    if (f.id_row <= 0)
        return 0;
    bool ok = false;
    const qint64 id = f.codigo.trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

std::vector<CobroCorrida> trabajadores_sin_cobro(const std::vector<FilaPago>& filas, bool solo_marcadas)
{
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
    return r.join(QLatin1Char('\n')) +
           (resumen ? QStringLiteral("\n\nSus líneas no entran en el resumen y quedan sin pagar.")
                    : QStringLiteral("\n\nSus filas quedan sin marcar y sus líneas, sin pagar."));
}

bool validar_trabajador(const std::vector<FilaPago>& filas, qint64 id_trabajador)
{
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
        const auto monto = leer_decimal(q, 2, escala_nomina);
        if (!monto)
            return monto.error();
        if (r.empty() || r.back().egreso.id_mov != id) {
            PagoCorrida p;
            PagoVigente& e = p.egreso;
            e.id_mov = id;
            e.fecha = q.fecha(1);
            e.comprobante = q.texto(3).trimmed();
            e.numero = q.texto(4).trimmed();
            e.codigo_cuenta = q.texto(5).trimmed();
            const QString descripcion = q.texto(6).trimmed();
            e.cuenta = descripcion.isEmpty() ? e.codigo_cuenta : descripcion;
            r.push_back(std::move(p));
        }
        PagoCorrida& p = r.back();
        ++p.lineas;
        p.monto += *monto;
        const qint64 trabajador = q.entero(7);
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
    if (q.siguiente() && q.entero(0) > 0)
        return std::vector<PagoCorrida>();
    return pagos_de_corrida(c, o);
}

Resultado<std::vector<CobroCorrida>> por_pagar_fuera_del_filtro(Conexion& c, const OpcionesListadoPago& o)
{
    if (o.filtro.tipos_cuenta.isEmpty() && o.filtro.id_banco == 0)
        return std::vector<CobroCorrida>();
    OpcionesListadoPago todos = o;
    todos.filtro = {};
    QVariantList valores;
    QString sql = QStringLiteral("select a.id_trabajador,b.apellido,b.nombre,a.monto") +
                  lineas_de_la_paga(todos, valores) +
                  QStringLiteral(
                      " and a.fecha_pago is null and a.id_trabajador not in (select b.id_trabajador from "
                      "trabajador b where b.id_trabajador is not null");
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
    if (p.trabajadores.size() > tope)
        cobros << QStringLiteral("y otros %1").arg(p.trabajadores.size() - tope);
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
    const bool filtrada = !por_pagar_fuera.empty();
    QStringList partes{filtrada ? QStringLiteral("Los trabajadores que muestra el filtro ya cobraron esta nómina:")
                                : QStringLiteral("Esta nómina ya fue pagada:")};
    for (std::size_t i = 0; i < pagos.size() && i < tope; ++i)
        partes << nombre_pago_corrida(pagos[i]);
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
