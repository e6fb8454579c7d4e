/*
 * Lists workers and payroll concepts with the account they hold, and gives one account to many of
 * them in a pass. Both halves follow the same path: a listing narrowed by FiltroCuentas, a
 * rechazo_ function that tests the input without touching the database, and an asignar_ function
 * that runs that test again before it writes. A writer checks the code's text before it opens its
 * transaction, then runs its statements once per id and leaves at the first failure, short of
 * confirmar().
 */
#include "accounting/cuentas_lote.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/listas.h"

const QStringList& textos_filtro_cuentas()
{
    static const QStringList textos{QStringLiteral("Sin Cuentas Contables"), QStringLiteral("Con Cuentas Contables"),
                                    QStringLiteral("(Todos)")};
    return textos;
}

Resultado<std::vector<TrabajadorCuenta>> trabajadores_cuenta(Conexion& c, int cta_id, int tipo_trabajador,
                                                             FiltroCuentas filtro)
{
    if (cta_id <= 0)
        return Fallo::regla(QStringLiteral("Debe seleccionar una cuenta"));
    if (tipo_trabajador <= 0)
        return Fallo::regla(QStringLiteral("Debe seleccionar un tipo de empleado"));
    // A worker holding two rows of the kind shows the lowest code (the
    // table's key lets a worker keep several codes of one kind).
    QString sql = QStringLiteral(
        "select a.id_trabajador, a.nombre, a.apellido, "
        "(select min(trc_cble) from trab_cta where trc_trab=a.id_trabajador and trc_cta=?) as cta_cble "
        "from trabajador as a "
        "where a.cond_laboral in ('Activo','Vacaciones') and a.tipotrabajador=?");
    // The values follow the marks in the text: the kind for the subselect among the columns, then
    // the type, then the kind again if a filter is added. Kind 3, type 2 and ConCuentas give 3, 2,
    // 3.
    QVariantList valores{cta_id, tipo_trabajador};
    if (filtro == FiltroCuentas::SinCuentas) {
        sql += QStringLiteral(" and not a.id_trabajador in (select trc_trab from trab_cta where trc_cta=?)");
        valores << cta_id;
    } else if (filtro == FiltroCuentas::ConCuentas) {
        sql += QStringLiteral(" and a.id_trabajador in (select trc_trab from trab_cta where trc_cta=?)");
        valores << cta_id;
    }
    sql += QStringLiteral(" order by a.nombre, a.id_trabajador");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<TrabajadorCuenta> r;
    while (q.siguiente())
        r.push_back({static_cast<int>(q.entero(0)), q.texto(1) + QLatin1Char(' ') + q.texto(2), q.texto(3)});
    return r;
}

// The code is tested first, so when both are missing the message is about the account. An empty
// answer means accepted.
QString rechazo_cuenta_trabajadores(const QString& codigo, int marcados)
{
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Debe especificar una cuenta contable");
    if (marcados <= 0)
        return QStringLiteral("Debe seleccionar al menos un trabajador");
    return {};
}

Resultado<void> asignar_cuenta_trabajadores(Conexion& c, int cta_id, const QString& codigo,
                                            const std::vector<int>& trabajadores)
{
    QString rechazo = rechazo_cuenta_trabajadores(codigo, static_cast<int>(trabajadores.size()));
    // The kind is tested only when the shared refusal has passed, so a missing code or an empty
    // list is reported before a missing kind.
    if (rechazo.isEmpty() && cta_id <= 0)
        rechazo = QStringLiteral("Debe seleccionar una cuenta");
    if (!rechazo.isEmpty())
        return Fallo::regla(rechazo);
    if (auto v = verificar_texto(c, QStringLiteral("trab_cta"), QStringLiteral("trc_cble"),
                                 QStringLiteral("Cuenta Contable"), codigo);
        !v)
        return v;
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    // The update answers the rows it matched (found rows on the server), so
    // the same code given again inserts nothing.
    Consulta actualizar(c, QStringLiteral("update trab_cta set trc_cble=? where trc_trab=? and trc_cta=?"));
    Consulta insertar(c, QStringLiteral("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (?,?,?)"));
    for (int id : trabajadores) {
        if (!actualizar.ejecutar({codigo, id, cta_id}))
            return actualizar.fallo();
        // The insert runs only when the update matched no row. An id that comes twice in the list
        // is inserted once: its second pass matches the row of the first.
        if (actualizar.filas_afectadas() == 0 && !insertar.ejecutar({id, cta_id, codigo}))
            return insertar.fallo();
    }
    return t.confirmar();
}

Resultado<std::vector<ConceptoCuenta>> conceptos_cuenta(Conexion& c, int id_proceso, FiltroCuentas filtro)
{
    // The kind's description comes from a subselect and not from a join, so a concept with no kind
    // stays in the list with that column Null.
    QString sql = QStringLiteral(
        "select a.id_concepto_nomina, a.id_concepto, a.descripcion, a.cc_pasivo, b.descripcion as proceso, "
        "(select cta_des from cta_adicional where cta_id=a.cta_adic) as cta_adic "
        "from trab_conceptos as a inner join trab_tipo_nomina as b on a.id_tipo_nomina=b.id_tipo_nomina "
        "where a.tipo_movimiento='Total' and a.recibo=?");
    QVariantList valores{c.dialecto().valor_verdadero};
    if (id_proceso > 0) {
        sql += QStringLiteral(" and a.id_tipo_nomina=?");
        valores << id_proceso;
    }
    // Null needs its own test among the rows without account. The opposite filter needs none:
    // Null<>'' is not true in SQL, so such a row enters only through cta_adic.
    if (filtro == FiltroCuentas::SinCuentas)
        sql += QStringLiteral(" and a.cta_adic=0 and (a.cc_pasivo='' or a.cc_pasivo is null)");
    else if (filtro == FiltroCuentas::ConCuentas)
        sql += QStringLiteral(" and (a.cta_adic<>0 or a.cc_pasivo<>'')");
    sql += QStringLiteral(" order by a.id_tipo_nomina, a.prioridad, a.id_concepto_nomina");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<ConceptoCuenta> r;
    while (q.siguiente()) {
        ConceptoCuenta k;
        k.id = static_cast<int>(q.entero(0));
        k.codigo = q.texto(1);
        // With one process chosen its name would repeat on each row, so it is left out. For every
        // process, "Semanal" and "Sueldo" give "Semanal / Sueldo".
        k.texto = id_proceso > 0 ? q.texto(2) : q.texto(4) + QStringLiteral(" / ") + q.texto(2);
        k.cc_pasivo = q.texto(3);
        k.cta_adicional = q.texto(5);
        r.push_back(std::move(k));
    }
    return r;
}

// A kind above 0 is enough by itself; the code is looked at only when there is none.
QString rechazo_cuenta_conceptos(const DestinoCuenta& destino, int marcados)
{
    if (destino.cta_id <= 0 && destino.codigo.trimmed().isEmpty())
        return QStringLiteral("Debe seleccionar una cuenta contable o cuenta adicional");
    if (marcados <= 0)
        return QStringLiteral("Debe seleccionar al menos un concepto");
    return {};
}

Resultado<void> asignar_cuenta_conceptos(Conexion& c, const DestinoCuenta& destino, const std::vector<int>& conceptos)
{
    const QString rechazo = rechazo_cuenta_conceptos(destino, static_cast<int>(conceptos.size()));
    if (!rechazo.isEmpty())
        return Fallo::regla(rechazo);
    // The code is checked only when it is going to be stored. With a kind chosen it is ignored,
    // even if `destino` still carries one.
    if (destino.cta_id <= 0) {
        if (auto v = verificar_texto(c, QStringLiteral("trab_conceptos"), QStringLiteral("cc_pasivo"),
                                     QStringLiteral("Cuenta Contable"), destino.codigo);
            !v)
            return v;
    }
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    // A concept holds one target or the other: each statement writes its own column and clears the
    // other. Both take the value first and the concept second, so one loop serves them. Kind 4 on
    // concept 20 runs with 4, 20 and leaves cc_pasivo empty.
    const bool por_tipo = destino.cta_id > 0;
    Consulta q(c, por_tipo ? QStringLiteral("update trab_conceptos set cc_pasivo='', cta_adic=? "
                                            "where id_concepto_nomina=?")
                           : QStringLiteral("update trab_conceptos set cc_pasivo=?, cta_adic=0 "
                                            "where id_concepto_nomina=?"));
    const QVariant valor = por_tipo ? QVariant(destino.cta_id) : QVariant(destino.codigo);
    // The number of rows changed is not looked at, so an id that matches no concept does not stop
    // the pass.
    for (int id : conceptos) {
        if (!q.ejecutar({valor, id}))
            return q.fallo();
    }
    return t.confirmar();
}

void cargar_tipos_cuenta_adicional(Conexion& c, ControlLista& control)
{
    llenar_combo(c, QStringLiteral("(Seleccione)"), control,
                 QStringLiteral("select cta_id, cta_des from cta_adicional order by cta_des"));
}
