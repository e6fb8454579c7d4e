/*
 * Opens, compares and corrects treasury movements. A model carries two snapshots: leido tells
 * whether the user changed something, and guardado is the row as last known to be stored. Each
 * header correction is a plan of columns and functions, which the preview and the write both
 * build, so the question and the result follow the same rules. The write reads the movement again
 * inside its transaction, and the model changes only after the commit. Around this stand the
 * making of new movements from a request, the numbering of cash and cheques, and the filling of
 * the editor's lists.
 */
#include "treasury/edicion_movimiento.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include <QStringList>
#include <functional>
#include <tuple>
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/listas.h"
#include "common/permisos.h"
#include "masters/nombre_trabajador.h"
#include "common/registro.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/columnas_movimiento.h"
#include "treasury/correlativos.h"
#include "treasury/cuentas_bancarias.h"
#include "treasury/movimiento_guardado.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"

namespace {

const QString modulo_auditoria = QStringLiteral("Movimientos");

// Table names are put into the SQL text, not bound as parameters, so they come from this fixed
// pair.
QString tabla_encabezado(LadoMovimiento lado)
{
    return lado == LadoMovimiento::Ingreso ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp");
}

// "la cuenta bancaria", "el comprobante", "el beneficiario".
QString nombre_correccion(Correccion que)
{
    // The payee leaves the switch by break to the last return, which gives the function an answer
    // on every path.
    switch (que) {
        case Correccion::Cuenta:
            return QStringLiteral("la cuenta bancaria");
        case Correccion::Comprobante:
            return QStringLiteral("el comprobante");
        case Correccion::Beneficiario:
            break;
    }
    return QStringLiteral("el beneficiario");
}

// "egreso 12", as a correction's texts name the movement.
QString movimiento_corto(const ModeloMovimiento& m)
{
    return (m.es_ingreso() ? QStringLiteral("ingreso ") : QStringLiteral("egreso ")) + QString::number(m.mov_actual);
}

// The movement as it stands now, under the correction's lock, against
// what this model last read or wrote (releer_sin_cambios).
Resultado<ModeloMovimiento> releer_para_corregir(Conexion& c, const ModeloMovimiento& m, Correccion que)
{
    // The tail is what the refusal ends with, for example ": no se corrigió el comprobante.", so
    // the clerk knows nothing was written.
    return releer_sin_cambios(c, m, QStringLiteral(": no se corrigió ") + nombre_correccion(que) + QLatin1Char('.'));
}

// One correction: the columns it writes, whether a movement holds its value
// already, how a movement's value reads, the new value so read, the audit
// row, and what a model takes from the row as written.
struct PlanCorreccion {
    Correccion que = Correccion::Cuenta;
    // One column for the account or the voucher, several for the payee, whose key and name must
    // change together.
    ColumnasMovimiento columnas;
    std::function<bool(const ModeloMovimiento&)> ya_esta;
    // The value a movement holds, as the clerk reads it.
    std::function<Resultado<QString>(Conexion&, const ModeloMovimiento&)> nombrar;
    // Fixed when the plan is made, from the value asked for, while the old value is read through
    // nombrar from whichever row is being judged.
    QString nuevo;
    QString auditoria;
    // Copies only the corrected fields, so changes still unsaved in the other boxes of the model
    // survive a correction.
    std::function<void(ModeloMovimiento& destino, const ModeloMovimiento& escrito)> tomar;
    // Refuses the change of the movement as it stands (unset: none), asked
    // before the question and again under the lock.
    std::function<Resultado<void>(Conexion&, const ModeloMovimiento&)> rechazo;
};
using Planificador = std::function<Resultado<PlanCorreccion>()>;

// A payee as the corrections name him: "ACME (Clientes J 30123)".
QString texto_pagado(int tipo, const QString& codigo, const QString& nombre)
{
    QStringList clave;
    // Empty parts are left out so no stray blank shows: kind and code without a name read
    // "Clientes J 30123", and a name without either stands alone, with no brackets.
    for (const QString& parte : {nombre_tipo_beneficiario(tipo), codigo.trimmed()})
        if (!parte.isEmpty())
            clave << parte;
    const QString suyo = nombre.trimmed();
    if (clave.isEmpty())
        return o_ninguno(suyo);
    return suyo.isEmpty() ? clave.join(QLatin1Char(' '))
                          : suyo + QStringLiteral(" (") + clave.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// A movement's payee as the corrections name him; one stored without his
// name, by his record's (as the vouchers and lists name him), else by kind
// and code.
Resultado<QString> nombre_pagado(Conexion& c, const ModeloMovimiento& m)
{
    QString nombre = m.nombre_beneficiario;
    if (nombre.trimmed().isEmpty() && !m.codigo_beneficiario.trimmed().isEmpty()) {
        const auto suyo = nombre_por_tipo_beneficiario(c, m.tipo_beneficiario, m.codigo_beneficiario);
        if (suyo)
            nombre = *suyo;
        else if (suyo.error().tipo() != TipoFallo::Regla)
            return suyo.error();
    }
    return texto_pagado(m.tipo_beneficiario, m.codigo_beneficiario, nombre);
}

// An account by its description (its code when it has none, or is gone).
QString texto_cuenta(const std::optional<CuentaBancaria>& cuenta, const QString& codigo)
{
    return o_ninguno(cuenta && !cuenta->descripcion.trimmed().isEmpty() ? cuenta->descripcion : codigo);
}

// A missing account is no failure here: a movement may name a deleted one, and its code is shown
// instead.
Resultado<QString> nombre_cuenta(Conexion& c, const QString& codigo)
{
    const auto cuenta = leer_cuenta_bancaria(c, codigo.trimmed());
    if (!cuenta)
        return cuenta.error();
    return texto_cuenta(*cuenta, codigo);
}

// The refusals, then the plan and its value against its column. The
// caller declares the correction on the connection.
Resultado<PlanCorreccion> planear_correccion(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m,
                                             Correccion que, const Planificador& planificador)
{
    // Comes before the planner so that no lookup is made for a movement that cannot be corrected
    // anyway.
    if (auto r = rechazo_correccion(c, contexto, m, que); !r)
        return r.error();
    auto plan = planificador();
    if (!plan)
        return plan.error();
    // Checked before the write transaction opens, so a value its column cannot hold never reaches
    // the update.
    if (auto v = verificar_columnas_movimiento(c, m.lado, plan->columnas); !v)
        return v.error();
    return plan;
}

// The change a correction is to make, from the movement as stored when
// read or last written.
Resultado<CambioCorreccion> prever_correccion(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m,
                                              Correccion que, const Planificador& planificador)
{
    // The declaration lasts until the function returns, so it covers the lookups of the plan too.
    const OperacionEnCurso corrigiendo(c, operacion_correccion(m, que));
    const auto plan = planear_correccion(c, contexto, m, que, planificador);
    if (!plan)
        return plan.error();
    // The old value comes from the stored snapshot, because the model may hold edits not yet
    // saved; naming those would ask about a value the database never had.
    const ModeloMovimiento& guardado = m.guardado ? *m.guardado : m;
    const auto antes = plan->nombrar(c, guardado);
    if (!antes)
        return antes.error();
    const bool sin_cambio = plan->ya_esta(guardado);
    // A movement that already holds the value is not refused, since nothing would be written.
    if (!sin_cambio && plan->rechazo)
        if (auto r = plan->rechazo(c, guardado); !r)
            return r.error();
    // Without a change both texts are the old one: the new text can read differently for the same
    // value, and the clerk would see a change that is not made.
    return CambioCorreccion{que, *antes, sin_cambio ? *antes : plan->nuevo, sin_cambio};
}

// A correction of the movement's header, in one write transaction: the
// refusals, the movement re-read under its lock (releer_para_corregir),
// then, unless it already holds the value (nothing written, no audit row),
// the statement, the audit row and the row read back. Answers the change
// from the row under the lock to the row written; the model then takes
// the corrected value and the row as written.
Resultado<CambioCorreccion> corregir_encabezado(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                                Correccion que, const Planificador& planificador)
{
    const OperacionEnCurso corrigiendo(c, operacion_correccion(m, que));
    // Planned before the transaction opens, so its lookups do not lengthen the time the lock is
    // held.
    const auto plan = planear_correccion(c, contexto, m, que, planificador);
    if (!plan)
        return plan.error();
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // From here on the fresh row decides, not the model: the old value, the test for no change and
    // the refusal all use it, so another user's change made since the question is not passed over.
    const auto actual = releer_para_corregir(c, m, que);
    if (!actual)
        return actual.error();
    const auto antes = plan->nombrar(c, *actual);
    if (!antes)
        return antes.error();
    // Returns without confirming, as nothing was written.
    if (plan->ya_esta(*actual))
        return CambioCorreccion{que, *antes, *antes, true};
    if (plan->rechazo)
        if (auto r = plan->rechazo(c, *actual); !r)
            return r.error();
    // The text brings the "column=?" pairs and the values follow the same order, with the
    // movement's id last for the where.
    const AsignacionesMovimiento a = asignaciones_movimiento(plan->columnas, m.mov_actual);
    Consulta q(c, QStringLiteral("update %1 set %2 where id_mov=?").arg(tabla_encabezado(m.lado), a.texto));
    if (!q.ejecutar(a.valores))
        return q.fallo();
    registrar_auditoria(c, contexto, plan->auditoria, modulo_auditoria);
    // Read back before the commit, so the answer and the model show what the database kept, and a
    // row that is not found can still stop the change.
    const auto escrito = movimiento_guardado(c, m);
    if (!escrito)
        return escrito.error();
    if (!escrito->encontrado)
        return Fallo::base_datos(QStringLiteral("El ") + movimiento_corto(m) + QStringLiteral(" no se encontró"));
    const auto despues = plan->nombrar(c, *escrito);
    if (!despues)
        return despues.error();
    if (auto r = t.confirmar(); !r)
        return r.error();
    // Only after the commit: had it failed, the model would claim a value the database does not
    // hold.
    fijar_guardado(m, *escrito);
    plan->tomar(m, *escrito);
    // What was read follows it, so that updating it after is no change of
    // its own.
    if (m.leido) {
        // The snapshot is replaced by a changed copy and not edited in place, because other copies
        // of the model may share it.
        auto leido = std::make_shared<ModeloMovimiento>(*m.leido);
        plan->tomar(*leido, *escrito);
        m.leido = std::move(leido);
    }
    return CambioCorreccion{que, *antes, *despues, false};
}

Resultado<PlanCorreccion> plan_cuenta(Conexion& c, const ModeloMovimiento& m, const QString& cuenta)
{
    // The trimmed code is used for the lookup, the comparison and the update alike, so blanks
    // around it never count as a change.
    const QString codigo = cuenta.trimmed();
    const auto nueva = leer_cuenta_bancaria(c, codigo);
    if (!nueva)
        return nueva.error();
    if (!*nueva)
        return Fallo::regla(QStringLiteral("No existe la cuenta bancaria ") + citar(codigo) +
                            QStringLiteral(": no se corrigió la cuenta bancaria."));
    PlanCorreccion p;
    p.que = Correccion::Cuenta;
    p.columnas = {{QStringLiteral("banco"), codigo}};
    // The code is captured by value because the plan is used after this function has returned.
    p.ya_esta = [codigo](const ModeloMovimiento& a) {
        return a.banco.trimmed() == codigo;
    };
    // The connection comes in as a parameter, so the plan keeps no reference to it.
    p.nombrar = [](Conexion& k, const ModeloMovimiento& a) {
        return nombre_cuenta(k, a.banco);
    };
    p.nuevo = texto_cuenta(*nueva, codigo);
    p.auditoria = QStringLiteral("Cambió la cuenta bancaria del movimiento %1 a %2").arg(m.mov_actual).arg(codigo);
    p.tomar = [](ModeloMovimiento& d, const ModeloMovimiento& e) {
        d.banco = e.banco;
    };
    // A payment keeps the account its money left from.
    p.rechazo = [](Conexion& k, const ModeloMovimiento& a) -> Resultado<void> {
        // Only an expense pays something. The ids of incomes and expenses can coincide, so asking
        // with an income's id could find the payments of an unrelated expense.
        if (a.es_ingreso())
            return {};
        const auto pagado = lo_pagado_por_egreso(k, a.mov_actual);
        if (!pagado)
            return pagado.error();
        // An empty text means the expense paid nothing that keeps its account, and the account may
        // change.
        if (pagado->isEmpty())
            return {};
        return Fallo::regla(QStringLiteral("No se puede corregir la cuenta bancaria del egreso ") + a.texto_id() +
                            QStringLiteral(": pagó ") + *pagado +
                            QStringLiteral(", y un pago guarda la cuenta de la que salió (") + a.banco.trimmed() +
                            QStringLiteral("). Para pagarlo desde otra cuenta, anúlelo con «Anular» y pague de "
                                           "nuevo. No se corrigió nada."));
    };
    return p;
}

Resultado<PlanCorreccion> plan_comprobante(const ModeloMovimiento& m, const QString& comprobante)
{
    // Only an expense carries one; an income's id may be an expense's too.
    if (m.es_ingreso())
        return Fallo::regla(QStringLiteral("Un ingreso no lleva comprobante de egreso: no se corrigió nada."));
    // An empty number is accepted: it clears the voucher, and the texts then show what o_ninguno
    // gives for none.
    const QString numero = comprobante.trimmed();
    PlanCorreccion p;
    p.que = Correccion::Comprobante;
    p.columnas = {{QStringLiteral("comp_egr"), numero}};
    // Compared as stored, without trimming: a stored "15 " against a typed "15" counts as a change
    // and is written again without the blank.
    p.ya_esta = [numero](const ModeloMovimiento& a) {
        return a.comprobante == numero;
    };
    p.nombrar = [](Conexion&, const ModeloMovimiento& a) -> Resultado<QString> {
        return o_ninguno(a.comprobante);
    };
    p.nuevo = o_ninguno(numero);
    p.auditoria = QStringLiteral("Cambió el comprobante del egreso %1 a %2").arg(m.mov_actual).arg(numero);
    p.tomar = [](ModeloMovimiento& d, const ModeloMovimiento& e) {
        d.comprobante = e.comprobante;
    };
    return p;
}

Resultado<PlanCorreccion> plan_beneficiario(Conexion& c, const ModeloMovimiento& m, int tipo, const QString& codigo)
{
    if (auto v = verificar_pagado(c, Pagado{tipo, codigo}); !v)
        return v.error();
    // The name comes from the payee's own record and not from the caller, so code and name cannot
    // disagree in the header.
    const auto nombre = nombre_por_tipo_beneficiario(c, tipo, codigo);
    if (!nombre)
        return nombre.error();
    if (nombre->trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("El beneficiario ") + texto_pagado(tipo, codigo, QString()) +
                            QStringLiteral(" no tiene nombre: no se corrigió el beneficiario."));
    PlanCorreccion p;
    p.que = Correccion::Beneficiario;
    p.columnas = columnas_pagado(Pagado{tipo, codigo});
    // The header keeps its own copy of the name, so it is written in the same update as the kind
    // and code.
    p.columnas.emplace_back(QStringLiteral("beneficiario"), *nombre);
    // One stored without his name is named by his record's: the same.
    p.ya_esta = [tipo, codigo, suyo = nombre->trimmed()](const ModeloMovimiento& a) {
        // A stored name that differs from the record's counts as a change even for the same code,
        // so choosing the same payee again brings an outdated name up to date.
        const QString guardado = a.nombre_beneficiario.trimmed();
        return a.tipo_beneficiario == tipo && a.codigo_beneficiario.trimmed() == codigo.trimmed() &&
               (guardado == suyo || guardado.isEmpty());
    };
    p.nombrar = nombre_pagado;
    p.nuevo = texto_pagado(tipo, codigo, *nombre);
    // The last three values go in with one arg call, which fills them all at once; in separate
    // calls a name that contains "%4" would be taken for a placeholder.
    p.auditoria = QStringLiteral("Cambió el beneficiario del movimiento %1 a %2 %3 %4")
                      .arg(m.mov_actual)
                      .arg(nombre_tipo_beneficiario(tipo), codigo, *nombre);
    p.tomar = [](ModeloMovimiento& d, const ModeloMovimiento& e) {
        d.tipo_beneficiario = e.tipo_beneficiario;
        d.codigo_beneficiario = e.codigo_beneficiario;
        d.nombre_beneficiario = e.nombre_beneficiario;
    };
    return p;
}

}  // namespace

QString nombre_tipo_beneficiario(int tipo)
{
    // The position is the kind's number, 0 to 3, and the text is also what the corrections and
    // their audit rows show. Any other kind gives an empty text, which texto_pagado leaves out.
    static const char* const nombres[] = {"Clientes", "Proveedores", "Trabajador", "Otros"};
    return tipo >= 0 && tipo <= 3 ? QString::fromUtf8(nombres[tipo]) : QString();
}

int busqueda_tipo_beneficiario(int tipo)
{
    // Same positions as the names above, so kind 2, Trabajador, opens search 10. A kind outside
    // the range gives 0.
    static const int busquedas[] = {2, 3, 10, 5};
    return tipo >= 0 && tipo <= 3 ? busquedas[tipo] : 0;
}

Resultado<QString> nombre_por_tipo_beneficiario(Conexion& c, int tipo, const QString& codigo)
{
    const Fallo no_es_numero = Fallo::regla(QStringLiteral("El código %1 no es un número").arg(citar(codigo)));
    bool numero = false;
    switch (tipo) {
        case 0:
            // A client's code is one letter, a separator and the number: "J 30123" is looked up as
            // "J" and "30123". The character at position 1 is dropped whatever it is.
            return nombre_cliente(c, codigo.left(1), codigo.mid(2));
        case 1:
            return nombre_proveedor(c, codigo);
        case 2: {
            // A number too large for an int fails this conversion as well and gets the same
            // refusal as text that is no number.
            const int id = codigo.trimmed().toInt(&numero);
            if (!numero)
                return no_es_numero;
            return nombre_trabajador(c, id);
        }
        case 3: {
            // These ids are read as 64 bits, wider than the workers'.
            const qint64 id = codigo.trimmed().toLongLong(&numero);
            if (!numero)
                return no_es_numero;
            return nombre_beneficiario(c, id);
        }
        // Being a rule failure, this makes nombre_pagado fall back to the code alone for a stored
        // movement of unknown kind, instead of failing.
        default:
            return Fallo::regla(QStringLiteral("Tipo de beneficiario no válido"));
    }
}

Resultado<void> verificar_montos_lineas(const ModeloMovimiento& m)
{
    for (std::size_t i = 0; i < m.lineas.size(); ++i)
        if (auto v = verificar_centimos(campo_monto_linea(static_cast<int>(i + 1)), m.lineas[i].importe); !v)
            return v;
    return {};
}

// Adds to the lines the model already has, without clearing them.
void mostrar_lineas_pago(Conexion& c, ModeloMovimiento& m, const std::vector<LineaPago>& lineas)
{
    for (const LineaPago& p : lineas) {
        // The test for zero looks at the converted amount, so a line that comes to nothing is
        // skipped whole, its document included.
        const Decimal monto = monto_egreso(p.monto);
        if (monto.es_cero())
            continue;
        LineaMovimiento l;
        l.cuenta = p.cuenta;
        l.descripcion = p.descripcion;
        l.importe = monto;
        l.monto = formatear_monto(monto);
        l.id_registro = QStringLiteral("0");
        l.id_mov = QStringLiteral("0");
        bool numerico = false;
        const QString cc = p.centro_costo.toString().trimmed();
        // Only whether the text is a number matters; the value is dropped. A centre that is not
        // numeric is not looked up and its description stays blank.
        cc.toLongLong(&numerico);
        if (numerico && !cc.isEmpty()) {
            // A description that cannot be read is left blank on purpose
            // (the line and its amount are right); the log keeps why.
            const auto descripcion = descripcion_centro_costo(c, cc);
            if (descripcion)
                l.centro_costo = *descripcion;
            else
                qCWarning(registro_datos) << "centro de costo" << cc << ":" << descripcion.error().mensaje();
        }
        const QString doc = p.documento.trimmed();
        if (!doc.isEmpty()) {
            // The first two characters are the type and the rest the number, so "FA 123" and
            // "FA123" both give "FA" and "123". The header holds one document: with several lines
            // that carry one, the last wins.
            m.documento_tipo = doc.left(2);
            m.documento_numero = doc.mid(2).trimmed();
        }
        m.lineas.push_back(l);
    }
}

// Answers whether the line was added. Zero is tested after the conversion, and that converted
// amount is the one kept, so the list never gains a line here that mostrar_lineas_pago would skip
// as zero.
bool anotar_linea_pago(std::vector<LineaPago>& lineas, LineaPago linea)
{
    linea.monto = monto_egreso(linea.monto);
    if (linea.monto.es_cero())
        return false;
    lineas.push_back(std::move(linea));
    return true;
}

Decimal total_lineas_pago(const std::vector<LineaPago>& lineas)
{
    Decimal total;
    // Each amount is converted before it is added, as mostrar_lineas_pago does with each line, so
    // the total agrees with the lines shown; converting only the sum could differ from them.
    for (const LineaPago& l : lineas)
        total += monto_egreso(l.monto);
    return total;
}

// Sets kind, code and name together, since a code means nothing without its kind. The id becomes
// text because the code is text for all kinds; nombre_por_tipo_beneficiario turns it back into a
// number.
void pagar_a_trabajador(SolicitudMovimiento& solicitud, int id_trabajador, const QString& nombre)
{
    solicitud.tipo_beneficiario = beneficiario_trabajador;
    solicitud.codigo_beneficiario = QString::number(id_trabajador);
    solicitud.nombre_beneficiario = nombre;
}

OperacionEscritura operacion_apertura(const ModeloMovimiento& m)
{
    // A movement not yet registered has nothing to read, so what its window is doing is the save
    // to come.
    if (!m.registrado)
        return operacion_registro(m);
    return {.accion = AccionSentencia::Leer, .tabla = tabla_encabezado(m.lado), .clave = m.texto_id()};
}

namespace {

// Whether the model holds the values `a` holds: every value an update
// writes, its lines included.
bool mismos_valores(const ModeloMovimiento& m, const ModeloMovimiento& a)
{
    // A field an update writes has to be listed here, or a change in it alone would pass for no
    // change and could be lost.
    const auto cabecera = [](const ModeloMovimiento& x) {
        return std::tuple(x.forma_pago, x.numero, x.fecha, x.tipo_beneficiario, x.codigo_beneficiario,
                          x.nombre_beneficiario, x.concepto, x.comprobante, x.diferido, x.recargo, x.id_obra,
                          x.concepto_movimiento, x.beneficiario_codigo, x.beneficiario_descripcion);
    };
    const auto linea = [](const LineaMovimiento& l) {
        return std::tuple(l.cuenta, l.descripcion, l.importe, l.centro_costo, l.tipo_doc, l.numero, l.codprov,
                          l.id_trab);
    };
    // The sizes are compared first because the loop uses one index on both lists. Lines are
    // matched by position, so the same lines in another order count as a change.
    if (cabecera(m) != cabecera(a) || m.lineas.size() != a.lineas.size())
        return false;
    for (std::size_t i = 0; i < m.lineas.size(); ++i)
        if (linea(m.lineas[i]) != linea(a.lineas[i]))
            return false;
    return true;
}

}  // namespace

bool movimiento_sin_cambios(const ModeloMovimiento& m)
{
    // Without a snapshot there is nothing to compare with, so the movement is not taken as
    // unchanged.
    if (!m.leido)
        return false;
    // An expense paid by cheque that has no voucher number is never reported as unchanged, even
    // when its values are equal to those read.
    if (!m.es_ingreso() && m.forma_pago == QLatin1String("CH") && m.comprobante.trimmed().isEmpty())
        return false;
    return mismos_valores(m, *m.leido);
}

bool cambios_sin_guardar(const ModeloMovimiento& m)
{
    // Here a missing snapshot means no unsaved changes, the opposite default of
    // movimiento_sin_cambios, and the cheque rule does not apply: only real differences count.
    return m.leido && !mismos_valores(m, *m.leido);
}

void fijar_leido(ModeloMovimiento& m)
{
    auto leido = std::make_shared<ModeloMovimiento>(m);
    // The copy drops its own snapshots; otherwise each reading would keep the one before it alive,
    // in a growing chain.
    leido->leido.reset();
    leido->guardado.reset();
    m.leido = std::move(leido);
}

OperacionEscritura operacion_registro(const ModeloMovimiento& m)
{
    // An operation the caller declared goes first, so its failures are told in the caller's terms;
    // the plain save of the table is only the default.
    if (m.operacion.accion != AccionSentencia::Otra)
        return m.operacion;
    return {AccionSentencia::Guardar, m.es_ingreso() ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp")};
}

// Returns a model and no failure, because the one lookup it makes, the cost centre descriptions,
// is logged when it fails. No snapshot is taken, so cambios_sin_guardar answers false for it.
ModeloMovimiento nuevo_movimiento(Conexion& c, const SolicitudMovimiento& solicitud)
{
    ModeloMovimiento m;
    m.lado = solicitud.lado;
    // Both start as the requested account; cuenta_inicial keeps it when banco is changed later.
    m.cuenta_inicial = solicitud.cuenta;
    m.banco = solicitud.cuenta;
    mostrar_lineas_pago(c, m, solicitud.lineas);
    // A part the request leaves unset keeps the model's default, which is not the same as a
    // request for an empty value.
    if (solicitud.tipo_beneficiario)
        m.tipo_beneficiario = *solicitud.tipo_beneficiario;
    if (solicitud.codigo_beneficiario)
        m.codigo_beneficiario = *solicitud.codigo_beneficiario;
    if (solicitud.nombre_beneficiario)
        m.nombre_beneficiario = *solicitud.nombre_beneficiario;
    if (solicitud.concepto)
        m.concepto = *solicitud.concepto;
    m.operacion = solicitud.operacion;
    return m;
}

// Takes the side and the id from the model and replaces nearly all the rest with the stored row,
// unsaved edits included.
Resultado<void> cargar_movimiento(Conexion& c, ModeloMovimiento& m)
{
    m.encontrado = false;
    m.fallo_lectura.reset();
    m.lineas.clear();
    // Every failure names the movement: "No se pudo leer el egreso Id
    // Movimiento 12: ...".
    const OperacionEnCurso leyendo(
        c,
        OperacionEscritura{.accion = AccionSentencia::Leer, .tabla = tabla_encabezado(m.lado), .clave = m.texto_id()});
    // Nothing half read stays: the model keeps which movement it is and why
    // it could not be read.
    const auto fallar = [&m](const Fallo& f) -> Resultado<void> {
        const QString lado = m.es_ingreso() ? QStringLiteral("el ingreso ") : QStringLiteral("el egreso ");
        const QString suyo = QStringLiteral("No se pudo leer ") + lado + m.texto_id();
        // A fresh model takes over only the identity, the opening account and the operation, so no
        // old figure can be shown or saved as if it had been read.
        ModeloMovimiento vacio;
        vacio.lado = m.lado;
        vacio.mov_actual = m.mov_actual;
        vacio.registrado = m.registrado;
        vacio.cuenta_inicial = m.cuenta_inicial;
        vacio.operacion = m.operacion;
        // The prefix is added only when the message does not begin with it already, so the
        // movement is not named twice.
        vacio.fallo_lectura = f.mensaje().startsWith(suyo) ? f : f.con_mensaje(unir_error(suyo, f.mensaje()));
        m = std::move(vacio);
        return *m.fallo_lectura;
    };
    auto guardado = movimiento_guardado(c, m);
    if (!guardado)
        return fallar(guardado.error());
    // These two belong to the opening of the window and not to the row, so they are carried over
    // before the model is replaced.
    guardado->cuenta_inicial = m.cuenta_inicial;
    guardado->operacion = m.operacion;
    m = std::move(*guardado);
    // A movement that does not exist is no failure: the call succeeds with encontrado false and
    // sets neither snapshot, so callers have to look at the flag.
    if (m.encontrado) {
        fijar_guardado(m, m);
        fijar_leido(m);
    }
    return {};
}

// Hands back a model in all cases; the caller tells the outcomes apart by fallo_lectura and
// encontrado, as rechazo_correccion does.
ModeloMovimiento abrir_movimiento_registrado(Conexion& c, LadoMovimiento lado, qint64 id_mov)
{
    ModeloMovimiento m;
    m.lado = lado;
    m.mov_actual = id_mov;
    m.registrado = true;
    // A failure stays in the model, for the window to show and refuse on.
    (void)cargar_movimiento(c, m);
    return m;
}

Resultado<QString> numero_efectivo(Conexion& c, const QString& numero)
{
    // An empty number stays empty and uses up no correlative. Any other text only asks for a
    // number: it is replaced by the next one.
    if (numero.isEmpty())
        return numero;
    Transaccion t(c);
    const auto proximo = proximo_correlativo(c, QStringLiteral("corefec"));
    if (!proximo)
        return proximo.error();
    bool es_numero = false;
    const qint64 valor = proximo->toLongLong(&es_numero);
    // The counter stores the number just handed out: if the next is 125, it keeps 125 and the
    // caller gets 125. When the text is no number the counter is set to 0 and the text is still
    // returned.
    if (auto r = actualizar_correlativo(c, QStringLiteral("corefec"), QString::number(es_numero ? valor : 0)); !r)
        return r.error();
    if (auto r = t.confirmar(); !r)
        return r.error();
    return *proximo;
}

Resultado<QString> numero_cheque(Conexion& c, const QString& cuenta, const QString& numero)
{
    // A typed number is respected exactly as it is, blanks included; only a blank one is filled
    // with the account's next cheque.
    if (!numero.trimmed().isEmpty())
        return numero;
    const auto cheque = proximo_cheque(c, cuenta);
    if (!cheque)
        return cheque.error();
    return QString::number(*cheque);
}

Resultado<void> verificar_numero_cheque(Conexion& c, const ModeloMovimiento& m)
{
    // Only a new expense paid by cheque is checked. A stored movement has its id, and its own
    // number would otherwise be found as a duplicate.
    if (m.mov_actual != 0 || m.es_ingreso() || m.forma_pago != QLatin1String("CH"))
        return {};
    if (m.numero.isEmpty())
        return Fallo::regla(aviso_falta_numero);
    const auto duplicado = cheque_duplicado(c, m.numero, m.banco, m.forma_pago);
    if (!duplicado)
        return duplicado.error();
    // Two layers: the result says whether the search worked, the optional whether a duplicate
    // exists, and its text is the refusal to show.
    if (*duplicado)
        return Fallo::regla(**duplicado);
    return {};
}

// Turns the yes or no of mes_abierto into a refusal, while a failed query keeps its own error and
// is not reported as a closed month.
Resultado<void> rechazo_mes_cerrado(Conexion& c, const QDate& fecha)
{
    const auto abierto = mes_abierto(c, fecha);
    if (!abierto)
        return abierto.error();
    if (!*abierto)
        return Fallo::regla(
            QStringLiteral("Ya existe un cierre administrativo superior a esta fecha por favor "
                           "consulte con administración"));
    return {};
}

Resultado<void> rechazo_anulado(const ModeloMovimiento& m, const QString& no_se_hizo)
{
    if (!m.anulado())
        return {};
    // The caller's sentence is appended as it is, so it must bring its own leading blank, as " No
    // se corrigió el comprobante." does.
    return Fallo::regla(con_mayuscula(m.nombre()) +
                        QStringLiteral(" está anulado: un movimiento anulado no cambia ni toma montos.") + no_se_hizo);
}

OperacionEscritura operacion_correccion(const ModeloMovimiento& m, Correccion que)
{
    return {.accion = AccionSentencia::Corregir,
            .tabla = tabla_encabezado(m.lado),
            .clave = m.texto_id(),
            .registro = nombre_correccion(que) +
                        (m.es_ingreso() ? QStringLiteral(" del ingreso") : QStringLiteral(" del egreso"))};
}

// The order matters: a model that failed to load is refused with its own error before its empty
// fields are judged, then come existence, rights, annulment, posting and closed month. It judges
// the model as given and does not read the movement again.
Resultado<void> rechazo_correccion(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m, Correccion que)
{
    if (m.fallo_lectura)
        return *m.fallo_lectura;
    if (!m.registrado || m.mov_actual <= 0 || !m.encontrado)
        return Fallo::regla(QStringLiteral("Solo se puede corregir un movimiento registrado"));
    // Declared here as well, so failures are named the same way when this is called directly and
    // not from a plan.
    const OperacionEnCurso corrigiendo(c, operacion_correccion(m, que));
    if (auto d = exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, menu_movimientos); !d)
        return d;
    if (auto a = rechazo_anulado(m, QStringLiteral(" No se corrigió ") + nombre_correccion(que) + QLatin1Char('.')); !a)
        return a;
    if (asiento_contabilizado(m.nro_asi)) {
        return Fallo::regla(con_mayuscula(m.nombre()) +
                            QStringLiteral(" ya está contabilizado (comprobante contable ") + m.nro_asi +
                            QStringLiteral("): no se puede corregir ") + nombre_correccion(que) + QLatin1Char('.'));
    }
    // Without a valid date there is no month to test, so the correction is allowed as far as this
    // check goes.
    if (m.fecha.isValid())
        return rechazo_mes_cerrado(c, m.fecha);
    return {};
}

Resultado<CambioCorreccion> verificar_correccion_cuenta(Conexion& c, const Contexto& contexto,
                                                        const ModeloMovimiento& m, const QString& cuenta)
{
    // The lambda captures by reference, which is sound because the planner runs before this call
    // returns and is not kept.
    return prever_correccion(c, contexto, m, Correccion::Cuenta, [&] { return plan_cuenta(c, m, cuenta); });
}

Resultado<CambioCorreccion> verificar_correccion_comprobante(Conexion& c, const Contexto& contexto,
                                                             const ModeloMovimiento& m, const QString& comprobante)
{
    return prever_correccion(c, contexto, m, Correccion::Comprobante, [&] { return plan_comprobante(m, comprobante); });
}

Resultado<CambioCorreccion> verificar_correccion_beneficiario(Conexion& c, const Contexto& contexto,
                                                              const ModeloMovimiento& m, int tipo,
                                                              const QString& codigo)
{
    return prever_correccion(c, contexto, m, Correccion::Beneficiario,
                             [&] { return plan_beneficiario(c, m, tipo, codigo); });
}

QString pregunta_correccion(const ModeloMovimiento& m, const CambioCorreccion& cambio)
{
    // With expense 12 and voucher 15 to become 16, this reads "¿Cambiar el comprobante 15 del
    // egreso 12 por 16?".
    return QStringLiteral("¿Cambiar ") + nombre_correccion(cambio.que) + QLatin1Char(' ') + cambio.antes +
           QStringLiteral(" del ") + movimiento_corto(m) + QStringLiteral(" por ") + cambio.despues + QLatin1Char('?');
}

QString aviso_correccion(const ModeloMovimiento& m, const CambioCorreccion& cambio)
{
    // The flag is tested and not the two texts, since different values can read alike, as two
    // accounts with the same description do.
    if (cambio.sin_cambio) {
        return QStringLiteral("El ") + movimiento_corto(m) + QStringLiteral(" ya tiene ") +
               nombre_correccion(cambio.que) + QLatin1Char(' ') + cambio.antes + QStringLiteral(": no se cambió nada.");
    }
    return QStringLiteral("Se cambió ") + nombre_correccion(cambio.que) + QStringLiteral(" del ") +
           movimiento_corto(m) + QStringLiteral(": ") + cambio.antes + QStringLiteral(" → ") + cambio.despues;
}

Resultado<CambioCorreccion> corregir_cuenta(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                            const QString& cuenta)
{
    // Nothing from the earlier preview is passed in: the plan and its checks are made again, so
    // the answer can differ from what the question showed.
    return corregir_encabezado(c, contexto, m, Correccion::Cuenta, [&] { return plan_cuenta(c, m, cuenta); });
}

Resultado<CambioCorreccion> corregir_comprobante(Conexion& c, const Contexto& contexto, ModeloMovimiento& m,
                                                 const QString& comprobante)
{
    return corregir_encabezado(c, contexto, m, Correccion::Comprobante,
                               [&] { return plan_comprobante(m, comprobante); });
}

Resultado<CambioCorreccion> corregir_beneficiario(Conexion& c, const Contexto& contexto, ModeloMovimiento& m, int tipo,
                                                  const QString& codigo)
{
    // Takes only kind and code; the name to write is looked up by the plan, which refuses a payee
    // without one.
    return corregir_encabezado(c, contexto, m, Correccion::Beneficiario,
                               [&] { return plan_beneficiario(c, m, tipo, codigo); });
}

void llenar_obras_movimiento(Conexion& c, ControlLista& lista)
{
    // Lists only the works whose obr_ff is Null; seleccionar_obra_movimiento adds the one an older
    // movement names when it is not among them.
    llenar_combo(c, QStringLiteral("(Seleccione)"), lista,
                 QStringLiteral("select obr_id,obr_des from obras where obr_ff is null"));
}

Resultado<void> llenar_centros_costo_movimiento(Conexion& c, ControlLista& lista)
{
    lista.limpiar();
    // The blank first row stands for no cost centre. It is selected before the query runs, so the
    // list is still usable if the query fails.
    lista.agregar(QString(), QVariant());
    lista.seleccionar(0);
    // The inner join leaves out a centre whose type does not exist.
    Consulta q(c, QStringLiteral("select b.cc_id, b.descripcion from tipo_centro_costo as a inner join centro_costo as "
                                 "b on a.tcc_id=b.tcc_id order by b.descripcion"));
    if (!q.ejecutar())
        return q.fallo();
    while (q.siguiente())
        lista.agregar(q.texto(1), q.valor(0));
    return {};
}

Resultado<void> seleccionar_obra_movimiento(Conexion& c, ControlLista& lista, qint64 id_obra)
{
    for (int i = 0; i < lista.cantidad(); ++i) {
        // Data that is no number converts to 0, so an id of 0 selects the first such row, if the
        // list has one.
        if (lista.dato(i).toLongLong() == id_obra) {
            lista.seleccionar(i);
            return {};
        }
    }
    Consulta q(c, QStringLiteral("select obr_des from obras where obr_id=?"));
    if (!q.ejecutar({id_obra}))
        return q.fallo();
    // A work that no longer exists leaves the list and its selection as they were, without a
    // failure.
    if (!q.siguiente())
        return {};
    lista.agregar(q.texto(0).trimmed(), id_obra);
    lista.seleccionar(lista.cantidad() - 1);
    return {};
}

// An account that exists but does not take movements gives nullopt, the same as an unknown one.
Resultado<std::optional<QString>> descripcion_cuenta_movimiento(Conexion& c, const QString& codigo)
{
    Consulta q(c, QStringLiteral("select descripcion from plan_cuentas where codigo=? and movimiento=?"));
    if (!q.ejecutar({codigo, c.dialecto().valor_verdadero}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<QString>();
    // A Null description gives an empty text inside the optional, so the account still counts as
    // found.
    return std::optional<QString>(q.es_nulo(0) ? QString() : q.texto(0));
}

ClaveMultimoneda clave_monedas_movimiento(const ModeloMovimiento& m)
{
    ClaveMultimoneda clave;
    // The module keeps apart an income and an expense with the same id, which would otherwise
    // share one key.
    clave.modulo = m.es_ingreso() ? QStringLiteral("Ingresos") : QStringLiteral("Egresos");
    clave.monto = m.total();
    clave.id_2 = static_cast<int>(m.mov_actual);
    clave.fecha = m.fecha;
    return clave;
}

void registrar_acceso_notas(Conexion& c, const Contexto& contexto, const ModeloMovimiento& m, const QString& usuario)
{
    // Writes only the audit row and changes nothing in the movement. The text names the user who
    // allowed the access, while the context is that of the session doing it.
    registrar_auditoria(c, contexto,
                        QStringLiteral("Entró a modificar observaciones de Ingresos/Egresos acceso permitido por ") +
                            usuario + QStringLiteral(" nro mov ") + QString::number(m.mov_actual) + QLatin1Char(' ') +
                            m.concepto + QStringLiteral(" / ") + m.nombre_beneficiario,
                        modulo_auditoria);
}
