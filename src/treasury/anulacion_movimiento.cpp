#include "treasury/anulacion_movimiento.h"

#include <tuple>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/permisos.h"
#include "masters/estado_movimiento.h"
#include "treasury/cargos.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/movimiento_guardado.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"

namespace {

enum class Operacion { Anular, Eliminar };

const QString aviso_no_registrado = QStringLiteral("El movimiento no está registrado");

bool es_ingreso(LadoMovimiento lado)
{
    return lado == LadoMovimiento::Ingreso;
}

LadoMovimiento otro_lado(LadoMovimiento lado)
{
    return es_ingreso(lado) ? LadoMovimiento::Egreso : LadoMovimiento::Ingreso;
}

QString encabezado(LadoMovimiento lado)
{
    return es_ingreso(lado) ? QStringLiteral("enc_cxc") : QStringLiteral("enc_cxp");
}

QString renglones(LadoMovimiento lado)
{
    return es_ingreso(lado) ? QStringLiteral("ren_cxc") : QStringLiteral("ren_cxp");
}

// What the operations read of the header: its status, its journal entry
// and the linked movement of the other kind (0 for none).
struct EstadoMovimiento {
    bool existe = false;
    bool anulado = false;
    bool contabilizado = false;
    qint64 enlazado = 0;
};

Resultado<EstadoMovimiento> leer_estado(Conexion& c, LadoMovimiento lado, qint64 id)
{
    const QString enlace = es_ingreso(lado) ? QStringLiteral("id_mov_be") : QStringLiteral("id_mov_bi");
    Consulta q(c, QStringLiteral("select status, nro_asi, %1 from %2 where id_mov=?").arg(enlace, encabezado(lado)));
    if (!q.ejecutar({id}))
        return q.fallo();
    EstadoMovimiento e;
    if (!q.siguiente())
        return e;
    e.existe = true;
    e.anulado = movimiento_anulado(q.texto(0));
    e.contabilizado = asiento_contabilizado(q.valor(1));
    e.enlazado = q.es_nulo(2) ? 0 : q.entero(2);
    return e;
}

ClaseMovimiento clase(LadoMovimiento lado)
{
    return es_ingreso(lado) ? ClaseMovimiento::Ingreso : ClaseMovimiento::Egreso;
}

Resultado<bool> contabilizado(Conexion& c, LadoMovimiento lado, qint64 id)
{
    ClaveAsiento clave;
    clave.documento = es_ingreso(lado) ? DocumentoAsiento::Ingreso : DocumentoAsiento::Egreso;
    clave.clave2 = QString::number(id);
    return numero_asiento(c, clave);
}

// Whether the other side of the transfer (0: none) went to the journal.
Resultado<bool> enlazado_contabilizado(Conexion& c, LadoMovimiento lado, qint64 enlazado)
{
    if (enlazado <= 0)
        return false;
    return contabilizado(c, otro_lado(lado), enlazado);
}

QString aviso_contabilizado(Operacion op)
{
    return op == Operacion::Anular ? QStringLiteral("No se puede anular un movimiento ya contabilizado")
                                   : QStringLiteral("No se puede eliminar un movimiento ya contabilizado");
}

QString sentencia_auditoria(Operacion op, const MovimientoAnulable& m)
{
    const QString clase_texto = es_ingreso(m.lado) ? QStringLiteral("ingreso") : QStringLiteral("egreso");
    const bool anular = op == Operacion::Anular;
    return (anular ? QStringLiteral("Anuló") : QStringLiteral("Eliminó")) + QStringLiteral(" movimiento de ") +
           clase_texto + QStringLiteral(" del banco ") + m.texto_cuenta + QStringLiteral(" de fecha ") +
           fecha_visible(m.fecha) + QStringLiteral(" beneficiario ") + m.beneficiario +
           (anular ? QStringLiteral("  nro movimiento ") : QStringLiteral(" nro movimiento ")) +
           QString::number(m.id_mov);
}

QString pregunta_enlazado(Operacion op, LadoMovimiento lado)
{
    if (op == Operacion::Anular)
        return es_ingreso(lado) ? QStringLiteral("¿Tiene movimientos de egreso asociados desea Anularlos?")
                                : QStringLiteral("¿Tiene movimientos de ingresos asociados desea Anularlos?");
    return es_ingreso(lado) ? QStringLiteral("¿Tiene movimientos de egreso asociados desea eliminarlos?")
                            : QStringLiteral("¿Tiene movimientos de ingreso asociados desea eliminarlos?");
}

// Runs the statements in order; the first failure stops them.
Resultado<void> en_orden(Conexion& c, std::initializer_list<std::pair<QString, QVariantList>> sentencias)
{
    for (const auto& [sql, valores] : sentencias) {
        Consulta q(c, sql);
        if (!q.ejecutar(valores))
            return q.fallo();
    }
    return {};
}

// Annuls (status and lines at 0) or deletes (lines, then header) one movement.
Resultado<void> quitar(Conexion& c, Operacion op, LadoMovimiento lado, qint64 id)
{
    if (op == Operacion::Anular)
        return en_orden(
            c, {{QStringLiteral("update %1 set status=? where id_mov=?").arg(encabezado(lado)),
                 {estado_movimiento_anulado, id}},
                {QStringLiteral("update %1 set monto=0, preferencial=0 where id_mov=?").arg(renglones(lado)), {id}}});
    return en_orden(c, {{QStringLiteral("delete from %1 where id_mov=?").arg(renglones(lado)), {id}},
                        {QStringLiteral("delete from %1 where id_mov=?").arg(encabezado(lado)), {id}}});
}

// How many rows a release takes: counted (Consultar), or changed by it
// (Liberar).
Resultado<qint64> contar_o_cambiar(Conexion& c, ModoLiberacion modo, const QString& contar, const QString& cambiar,
                                   const QVariantList& valores)
{
    const bool consultar = modo == ModoLiberacion::Consultar;
    Consulta q(c, consultar ? contar : cambiar);
    if (!q.ejecutar(valores))
        return q.fallo();
    if (!consultar)
        return q.filas_afectadas();
    return q.siguiente() ? q.entero(0) : 0;
}

// "deja sin pagar la cuota de compromiso que pagó" / "... las 3 cuotas de
// compromisos que pagó" (`varias` with %1 for the number); empty for none.
QString sin_pagar(qint64 n, const QString& una, const QString& varias)
{
    if (n <= 0)
        return {};
    return QStringLiteral("deja sin pagar ") + (n == 1 ? una : varias.arg(n)) + QStringLiteral(" que pagó");
}

// "deja pendiente el documento de compra FA 100" / "deja pendientes los
// documentos de compra FA 100, FA 101": the clause, then the names; empty
// for none.
QString nombrar(const QStringList& nombres, const QString& uno, const QString& varios)
{
    if (nombres.isEmpty())
        return {};
    return (nombres.size() == 1 ? uno : varios) + nombres.join(QStringLiteral(", "));
}

// The wordings of a kind of document put back (nombrar).
struct ClausulaDocumentos {
    QString uno, varios;
};

// The purchase or sales documents named by the movement's lines back to
// pending: `documentos` reads each once (its key, the text that names it
// first); `pendiente` puts one back, `contar` tells whether it would. The
// clause naming those put back, when any.
Resultado<QStringList> documentos_pendientes(Conexion& c, qint64 id_mov, ModoLiberacion modo, const QString& documentos,
                                             const QString& contar, const QString& pendiente,
                                             const ClausulaDocumentos& clausula)
{
    Consulta q(c, documentos);
    if (!q.ejecutar({id_mov}))
        return q.fallo();
    QStringList nombrados;
    while (q.siguiente()) {
        QVariantList clave;
        for (int i = 0; i < q.columnas(); ++i)
            clave << q.valor(i);
        // A line without a supplier names the document of the empty code.
        if (clave.size() > 2 && es_nulo_sql(clave[2]))
            clave[2] = QStringLiteral("");
        const auto n = contar_o_cambiar(c, modo, contar, pendiente, clave);
        if (!n)
            return n.error();
        if (*n > 0)
            nombrados << q.texto(0).trimmed() + QLatin1Char(' ') + q.texto(1).trimmed();
    }
    if (nombrados.isEmpty())
        return QStringList();
    return QStringList{nombrar(nombrados, clausula.uno, clausula.varios)};
}

// The payroll lines the expense paid, one clause each as each thing paid
// once is named: "deja sin pagar la nómina de ARIAS Nombre2 por
// 110.000,00" (nominas_pagadas, treasury/pagos_unicos.h). Liberar then
// releases the lines.
Resultado<QStringList> nominas_sin_pagar(Conexion& c, qint64 id, ModoLiberacion modo)
{
    const auto nominas = nominas_pagadas(c, id);
    if (!nominas)
        return nominas.error();
    if (modo == ModoLiberacion::Liberar) {
        if (auto r = en_orden(
                c, {{QStringLiteral("update trab_nomina set id_mov=Null, fecha_pago=Null where id_mov=?"), {id}}});
            !r)
            return r.error();
    }
    QStringList r;
    for (const QString& nomina : *nominas)
        r << QStringLiteral("deja sin pagar ") + nomina;
    return r;
}

// What an expense paid: the things paid once (a liquidation, trust deposits,
// ...) with what the rooms above release for them, its payroll lines and
// commitment instalments.
Resultado<QStringList> liberar_pagos_egreso(Conexion& c, qint64 id, ModoLiberacion modo)
{
    auto devuelto = liberar_pagos_unicos(c, id, modo);
    if (!devuelto)
        return devuelto;
    const auto nominas = nominas_sin_pagar(c, id, modo);
    if (!nominas)
        return nominas.error();
    *devuelto += *nominas;
    const auto cuotas =
        contar_o_cambiar(c, modo, QStringLiteral("select count(*) from ren_compromiso where ren_pago=?"),
                         QStringLiteral("update ren_compromiso set ren_pago=Null where ren_pago=?"), {id});
    if (!cuotas)
        return cuotas.error();
    if (const QString clausula = sin_pagar(*cuotas, QStringLiteral("la cuota de compromiso"),
                                           QStringLiteral("las %1 cuotas de compromisos"));
        !clausula.isEmpty())
        *devuelto << clausula;
    return devuelto;
}

// What the operation puts back of what the movement paid or collected:
// read (Consultar, for the question) or done (Liberar, before the
// movement's lines go: a delete takes the lines that name the documents).
Resultado<QStringList> devolver(Conexion& c, LadoMovimiento lado, qint64 id, ModoLiberacion modo)
{
    QStringList devuelto;
    if (!es_ingreso(lado)) {
        auto pagos = liberar_pagos_egreso(c, id, modo);
        if (!pagos)
            return pagos;
        devuelto = *pagos;
    }
    const auto documentos =
        es_ingreso(lado) ? reversar_cxc_movimiento(c, id, modo) : reversar_cxp_movimiento(c, id, modo);
    if (!documentos)
        return documentos;
    return devuelto + *documentos;
}

// "el egreso Id Movimiento 12", as the clerk finds it in its window.
QString nombre_movimiento(const MovimientoAnulable& m)
{
    return (es_ingreso(m.lado) ? QStringLiteral("el ingreso") : QStringLiteral("el egreso")) +
           QStringLiteral(" Id Movimiento ") + QString::number(m.id_mov);
}

// One of the movements that go with an expense: a bank charge ("ND",
// id_origen), annulled with it or deleted, or its financial-transactions
// tax movement ("TF", id_igtf), deleted either way.
struct Acompanante {
    qint64 id_mov = 0;
    QString nombre;  // "Id Movimiento 3 (...)", as the clerk finds it
    bool conciliado = false;
    bool contabilizado = false;
};

// How a kind of them is named: its noun, one and several, and whether it
// is feminine ("nota de débito") or not ("egreso del impuesto ...").
struct ClaseAcompanante {
    QString uno, varios;
    bool femenina = true;
};

const ClaseAcompanante clase_cargo_bancario{QStringLiteral("nota de débito"), QStringLiteral("notas de débito"), true};
const ClaseAcompanante clase_impuesto{QStringLiteral("egreso del impuesto a las grandes transacciones financieras"),
                                      QStringLiteral("egresos del impuesto a las grandes transacciones financieras"),
                                      false};

// What goes with the movement, each kind in the order of its ids.
struct Acompanantes {
    std::vector<Acompanante> cargos;
    std::vector<Acompanante> impuestos;
};

// Their ids, to tell whether they changed since the question.
std::vector<qint64> ids_acompanantes(const std::vector<Acompanante>& lista)
{
    std::vector<qint64> r;
    for (const Acompanante& a : lista)
        r.push_back(a.id_mov);
    return r;
}

// The bank charges recorded on an expense (id_origen) that go with it:
// annulling takes the standing ones, deleting every one (an annulled
// charge would be left naming an expense that is no more); and its tax
// movements (the tax is no more once the expense is annulled). None for
// an income.
Resultado<Acompanantes> acompanantes(Conexion& c, Operacion op, const MovimientoAnulable& m)
{
    Acompanantes r;
    if (es_ingreso(m.lado))
        return r;
    auto cargos = cargos_registrados(c, {m.id_mov});
    if (!cargos)
        return cargos.error();
    for (const CargoRegistrado& k : *cargos)
        if (op == Operacion::Eliminar || !k.anulado)
            r.cargos.push_back({k.id_mov, nombre_cargo_registrado(k), k.conciliado, k.contabilizado});
    Consulta q(c, QStringLiteral("select id_mov, f_conciliacion, nro_asi from enc_cxp where tipo_mov='TF' and "
                                 "id_igtf=? order by id_mov"));
    if (!q.ejecutar({m.id_mov}))
        return q.fallo();
    while (q.siguiente())
        r.impuestos.push_back({q.entero(0), QString(), !q.es_nulo(1), asiento_contabilizado(q.valor(2))});
    // Named with their amounts, as the charges are.
    const auto egresos = leer_egresos(c, ids_acompanantes(r.impuestos));
    if (!egresos)
        return egresos.error();
    for (Acompanante& a : r.impuestos) {
        a.nombre = QStringLiteral("Id Movimiento ") + QString::number(a.id_mov);
        for (const EgresoLeido& e : *egresos)
            if (e.pago.id_mov == a.id_mov)
                a.nombre += QStringLiteral(" (de ") + formatear_monto(e.monto) + QLatin1Char(')');
    }
    return r;
}

// The names of those matching `cuales` (every one when unset).
QStringList nombres_acompanantes(const std::vector<Acompanante>& lista,
                                 const std::function<bool(const Acompanante&)>& cuales = {})
{
    QStringList r;
    for (const Acompanante& a : lista)
        if (!cuales || cuales(a))
            r << a.nombre;
    return r;
}

// "incluye su nota de débito Id Movimiento 3 (...)", "elimina sus egresos
// del impuesto ... Id Movimiento 7 (de 3,00) y Id Movimiento 9 (de 1,00)":
// what the question and the confirmation name first; none when none.
QStringList clausulas_acompanantes(const Acompanantes& a)
{
    QStringList r;
    const auto clausula = [&r](const QString& verbo, const ClaseAcompanante& clase,
                               const std::vector<Acompanante>& lista) {
        if (lista.empty())
            return;
        r << verbo + (lista.size() == 1 ? QStringLiteral(" su ") + clase.uno : QStringLiteral(" sus ") + clase.varios) +
                 QLatin1Char(' ') + en_lista(nombres_acompanantes(lista));
    };
    clausula(QStringLiteral("incluye"), clase_cargo_bancario, a.cargos);
    clausula(QStringLiteral("elimina"), clase_impuesto, a.impuestos);
    return r;
}

// The refusal of an operation that would take an accounted one with it:
// "No se puede anular un movimiento cuya nota de débito Id Movimiento 3
// (...) ya está contabilizada"; empty when none is.
QString rechazo_acompanante_contabilizado(Operacion op, const Acompanantes& a)
{
    for (const auto& [clase, lista] :
         {std::pair{&clase_cargo_bancario, &a.cargos}, std::pair{&clase_impuesto, &a.impuestos}}) {
        const QStringList contabilizados =
            nombres_acompanantes(*lista, [](const Acompanante& x) { return x.contabilizado; });
        if (contabilizados.isEmpty())
            continue;
        const bool uno = contabilizados.size() == 1;
        const QString cuyo = clase->femenina ? (uno ? QStringLiteral(" cuya ") : QStringLiteral(" cuyas "))
                                             : (uno ? QStringLiteral(" cuyo ") : QStringLiteral(" cuyos "));
        return (op == Operacion::Anular ? QStringLiteral("No se puede anular un movimiento")
                                        : QStringLiteral("No se puede eliminar un movimiento")) +
               cuyo + (uno ? clase->uno : clase->varios) + QLatin1Char(' ') + en_lista(contabilizados) +
               (uno ? QStringLiteral(" ya está ") : QStringLiteral(" ya están ")) +
               (clase->femenina ? QStringLiteral("contabilizada") : QStringLiteral("contabilizado")) +
               (uno ? QString() : QStringLiteral("s"));
    }
    return {};
}

// The questions on the reconciled ones, one per kind: "Su nota de débito
// Id Movimiento 3 (...) está conciliada. ¿Desea continuar?".
QStringList preguntas_conciliados(const Acompanantes& a)
{
    QStringList r;
    for (const auto& [clase, lista] :
         {std::pair{&clase_cargo_bancario, &a.cargos}, std::pair{&clase_impuesto, &a.impuestos}}) {
        const QStringList conciliados = nombres_acompanantes(*lista, [](const Acompanante& x) { return x.conciliado; });
        if (conciliados.isEmpty())
            continue;
        const bool uno = conciliados.size() == 1;
        r << (uno ? QStringLiteral("Su ") + clase->uno : QStringLiteral("Sus ") + clase->varios) + QLatin1Char(' ') +
                 en_lista(conciliados) + (uno ? QStringLiteral(" está ") : QStringLiteral(" están ")) +
                 (clase->femenina ? QStringLiteral("conciliada") : QStringLiteral("conciliado")) +
                 (uno ? QString() : QStringLiteral("s")) + QStringLiteral(". ¿Desea continuar?");
    }
    return r;
}

// On the server, first thing in the operation's transaction, the rows it
// changes are held: the movement, its bank charges, its tax movements and
// the other side of its transfer. A second annulment or deletion of any of them, and the
// accounting of any of them, waits until this one ends, and each re-check
// after it reads them as they stand (a locking read takes the latest rows,
// and no snapshot is taken before it). The desktop file's write
// transaction holds the whole file already.
Resultado<void> bloquear_movimiento(Conexion& c, LadoMovimiento lado, qint64 id, qint64 enlazado)
{
    if (!c.es_servidor())
        return {};
    std::vector<std::pair<QString, qint64>> filas{
        {QStringLiteral("select id_mov from %1 where id_mov=? for update").arg(encabezado(lado)), id}};
    if (!es_ingreso(lado)) {
        filas.emplace_back(QStringLiteral("select id_mov from enc_cxp where id_origen=? for update"), id);
        filas.emplace_back(QStringLiteral("select id_mov from enc_cxp where tipo_mov='TF' and id_igtf=? for update"),
                           id);
    }
    if (enlazado > 0)
        filas.emplace_back(
            QStringLiteral("select id_mov from %1 where id_mov=? for update").arg(encabezado(otro_lado(lado))),
            enlazado);
    for (const auto& [sql, clave] : filas) {
        Consulta q(c, sql);
        if (!q.ejecutar({clave}))
            return q.fallo();
    }
    return {};
}

// What the question was asked on: the movement annulled or not, the other
// side of its transfer, what goes with it (its charges, its tax movements).
struct Preguntado {
    bool anulado = false;
    qint64 enlazado = 0;
    std::vector<qint64> cargos;
    std::vector<qint64> impuestos;
};

// What refuses an act on the movement the window read (`leido`) when
// another clerk changed it since: deleted (its id taken by another
// movement too), annulled, accounted or changed (releer_sin_cambios). A
// caller that read none passes. Inside the write transaction its rows
// are held.
Resultado<void> sin_cambios_desde_la_lectura(Conexion& c, const std::shared_ptr<const ModeloMovimiento>& leido)
{
    if (!leido)
        return {};
    const auto actual = releer_sin_cambios(c, *leido, QStringLiteral(": no se escribió nada."));
    if (!actual)
        return actual.error();
    return {};
}

// Under the lock, what was asked on must still hold; else the conflict,
// naming the movement and what another clerk did meanwhile.
Resultado<void> sigue_como_se_pregunto(Conexion& c, Operacion op, const MovimientoAnulable& m,
                                       const Preguntado& preguntado)
{
    const QString suyo = con_mayuscula(nombre_movimiento(m));
    const auto estado = leer_estado(c, m.lado, m.id_mov);
    if (!estado)
        return estado.error();
    if (!estado->existe)
        return Fallo::cambio(suyo + QStringLiteral(" ya no existe: otro usuario lo eliminó mientras se "
                                                   "confirmaba; no se escribió nada"));
    if (estado->anulado && !preguntado.anulado)
        return Fallo::cambio(op == Operacion::Anular
                                 ? suyo + QStringLiteral(" ya está anulado: otro usuario lo anuló mientras se "
                                                         "confirmaba; no se escribió nada")
                                 : suyo + QStringLiteral(" fue anulado por otro usuario mientras se confirmaba: "
                                                         "no se eliminó; vuelva a intentarlo"));
    if (estado->contabilizado)
        return Fallo::cambio(aviso_contabilizado(op) + QStringLiteral(": ") + nombre_movimiento(m) +
                             QStringLiteral(" se contabilizó mientras se confirmaba"));
    if (estado->enlazado != preguntado.enlazado)
        return Fallo::cambio(QStringLiteral("Otro usuario cambió el movimiento asociado a ") + nombre_movimiento(m) +
                             QStringLiteral(" mientras se confirmaba; vuelva a intentarlo"));
    const auto asentado = enlazado_contabilizado(c, m.lado, estado->enlazado);
    if (!asentado)
        return asentado.error();
    if (*asentado)
        return Fallo::cambio(aviso_asociado_contabilizado);
    return {};
}

// The writes, in one transaction; what they put back.
Resultado<QStringList> escribir(Conexion& c, const Contexto& contexto, Operacion op, const MovimientoAnulable& m,
                                const std::shared_ptr<const ModeloMovimiento>& leido, bool con_enlazado,
                                const Preguntado& preguntado)
{
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    // Held first, then what was checked read again: it must still hold.
    if (auto b = bloquear_movimiento(c, m.lado, m.id_mov, preguntado.enlazado); !b)
        return b.error();
    if (auto v = sin_cambios_desde_la_lectura(c, leido); !v)
        return v.error();
    if (auto s = sigue_como_se_pregunto(c, op, m, preguntado); !s)
        return s.error();
    // What goes with it is what its question named.
    const auto van = acompanantes(c, op, m);
    if (!van)
        return van.error();
    if (const QString rechazo = rechazo_acompanante_contabilizado(op, *van); !rechazo.isEmpty())
        return Fallo::cambio(rechazo);
    for (const auto& [clase, ahora, antes] : {std::tuple{&clase_cargo_bancario, &van->cargos, &preguntado.cargos},
                                              std::tuple{&clase_impuesto, &van->impuestos, &preguntado.impuestos}})
        if (ids_acompanantes(*ahora) != *antes)
            return Fallo::cambio(QStringLiteral("Otro usuario cambió ") +
                                 (clase->femenina ? QStringLiteral("las ") : QStringLiteral("los ")) + clase->varios +
                                 QStringLiteral(" que lleva ") + nombre_movimiento(m) +
                                 QStringLiteral(" mientras se confirmaba; vuelva a intentarlo"));
    // An annulled movement released what it paid when it was annulled.
    QStringList devuelto;
    if (!preguntado.anulado) {
        auto r = devolver(c, m.lado, m.id_mov, ModoLiberacion::Liberar);
        if (!r)
            return r;
        devuelto = *r;
    }
    for (const Acompanante& k : van->cargos)
        if (auto r = quitar(c, op, LadoMovimiento::Egreso, k.id_mov); !r)
            return r.error();
    for (const Acompanante& k : van->impuestos)
        if (auto r = quitar(c, Operacion::Eliminar, LadoMovimiento::Egreso, k.id_mov); !r)
            return r.error();
    devuelto = clausulas_acompanantes(*van) + devuelto;
    if (auto r = quitar(c, op, m.lado, m.id_mov); !r)
        return r.error();
    if (con_enlazado) {
        if (auto r = quitar(c, op, otro_lado(m.lado), preguntado.enlazado); !r)
            return r.error();
    }
    registrar_auditoria(c, contexto, sentencia_auditoria(op, m), QStringLiteral("Movimientos"));
    if (auto r = t.confirmar(); !r)
        return r.error();
    return devuelto;
}

bool responder(const std::function<bool(const QString&)>& pregunta, const QString& texto)
{
    return pregunta && pregunta(texto);
}

// " La anulación deja sin pagar ...; devuelve a ...; ..."; empty when it
// puts back nothing.
QString lo_que_devuelve(Operacion op, const QStringList& devuelto)
{
    if (devuelto.isEmpty())
        return {};
    return (op == Operacion::Anular ? QStringLiteral(" La anulación ") : QStringLiteral(" La eliminación ")) +
           devuelto.join(QStringLiteral("; ")) + QLatin1Char('.');
}

Resultado<Anulacion> ejecutar_operacion(Conexion& c, const Contexto& contexto, Operacion op,
                                        const MovimientoAnulable& m, const PreguntasAnulacion& preguntas,
                                        const std::shared_ptr<const ModeloMovimiento>& leido)
{
    if (m.id_mov <= 0)
        return Fallo::regla(aviso_no_registrado);
    const bool anular = op == Operacion::Anular;
    // Declared before the first read: whichever statement fails, the clerk
    // reads what he asked for on which movement.
    const OperacionEnCurso en_curso(c, OperacionEscritura{
                                           .accion = anular ? AccionSentencia::Anular : AccionSentencia::Eliminar,
                                           .tabla = encabezado(m.lado),
                                           .clave = QStringLiteral("Id Movimiento ") + QString::number(m.id_mov),
                                       });
    const auto puede = puede_anular_movimientos(c, contexto);
    if (!puede)
        return puede.error();
    if (!*puede)
        return Fallo::regla(aviso_sin_permiso());
    // The movement the window shows, or nothing is asked about it.
    if (auto v = sin_cambios_desde_la_lectura(c, leido); !v)
        return v.error();
    const auto cierre = validar_cierre(c, m.fecha);
    if (!cierre)
        return cierre.error();
    if (!cierre->isEmpty())
        return Fallo::regla(*cierre);
    if (auto mes = rechazo_mes_cerrado(c, m.fecha); !mes)
        return mes.error();
    const auto conciliado = fecha_conciliacion(c, m.id_mov, clase(m.lado));
    if (!conciliado)
        return conciliado.error();
    if (*conciliado && !responder(preguntas.confirmar, aviso_movimiento_conciliado))
        return Anulacion{DesenlaceAnulacion::Desistido, {}};
    const auto asentado = contabilizado(c, m.lado, m.id_mov);
    if (!asentado)
        return asentado.error();
    if (*asentado)
        return Fallo::regla(aviso_contabilizado(op));
    const auto estado = leer_estado(c, m.lado, m.id_mov);
    if (!estado)
        return estado.error();
    if (!estado->existe)
        return Fallo::regla(aviso_no_registrado);
    const auto enlazado_asentado = enlazado_contabilizado(c, m.lado, estado->enlazado);
    if (!enlazado_asentado)
        return enlazado_asentado.error();
    if (*enlazado_asentado)
        return Fallo::regla(aviso_asociado_contabilizado);
    if (anular && estado->anulado)
        return Fallo::regla(con_mayuscula(nombre_movimiento(m)) + QStringLiteral(" ya está anulado"));
    // Its bank charges and tax movements go with it, checked as the
    // movement is.
    const auto van = acompanantes(c, op, m);
    if (!van)
        return van.error();
    if (const QString rechazo = rechazo_acompanante_contabilizado(op, *van); !rechazo.isEmpty())
        return Fallo::regla(rechazo);
    for (const QString& pregunta : preguntas_conciliados(*van))
        if (!responder(preguntas.confirmar, pregunta))
            return Anulacion{DesenlaceAnulacion::Desistido, {}};

    // What it would put back, named in the question (an annulled movement
    // put it back when it was annulled).
    QStringList devolvera;
    if (!estado->anulado) {
        const auto r = devolver(c, m.lado, m.id_mov, ModoLiberacion::Consultar);
        if (!r)
            return r.error();
        devolvera = *r;
    }
    devolvera = clausulas_acompanantes(*van) + devolvera;
    const QString pregunta = (anular ? QStringLiteral("¿Desea anular ") : QStringLiteral("¿Desea eliminar ")) +
                             nombre_movimiento(m) + QLatin1Char('?') + lo_que_devuelve(op, devolvera);
    if (!responder(preguntas.confirmar, pregunta))
        return Anulacion{DesenlaceAnulacion::NoConfirmado, {}};
    const bool con_enlazado =
        estado->enlazado > 0 && responder(preguntas.confirmar_enlazado, pregunta_enlazado(op, m.lado));
    const auto devuelto = escribir(
        c, contexto, op, m, leido, con_enlazado,
        Preguntado{estado->anulado, estado->enlazado, ids_acompanantes(van->cargos), ids_acompanantes(van->impuestos)});
    if (!devuelto)
        return devuelto.error();
    Anulacion hecha{DesenlaceAnulacion::Hecho, {}};
    if (!devuelto->isEmpty())
        hecha.aviso = (anular ? QStringLiteral("Se anuló ") : QStringLiteral("Se eliminó ")) + nombre_movimiento(m) +
                      QLatin1Char('.') + lo_que_devuelve(op, *devuelto);
    return hecha;
}

}  // namespace

Resultado<bool> puede_anular_movimientos(Conexion& c, const Contexto& contexto)
{
    const int verdadero = c.dialecto().valor_verdadero;
    const auto lectura = tiene_permiso(c, contexto.tipo_codigo, permiso_lectura, menu_movimientos);
    if (!lectura)
        return lectura.error();
    if (*lectura == verdadero)
        return false;
    const auto eliminar = tiene_permiso(c, contexto.tipo_codigo, permiso_eliminar, menu_movimientos);
    if (!eliminar)
        return eliminar.error();
    return *eliminar == verdadero;
}

Resultado<Anulacion> anular_movimiento(Conexion& c, const Contexto& contexto, const MovimientoAnulable& m,
                                       const PreguntasAnulacion& preguntas,
                                       const std::shared_ptr<const ModeloMovimiento>& leido)
{
    return ejecutar_operacion(c, contexto, Operacion::Anular, m, preguntas, leido);
}

Resultado<Anulacion> eliminar_movimiento(Conexion& c, const Contexto& contexto, const MovimientoAnulable& m,
                                         const PreguntasAnulacion& preguntas,
                                         const std::shared_ptr<const ModeloMovimiento>& leido)
{
    return ejecutar_operacion(c, contexto, Operacion::Eliminar, m, preguntas, leido);
}

Resultado<QStringList> reversar_cxp_movimiento(Conexion& c, qint64 id_mov, ModoLiberacion modo)
{
    const QString cual =
        QStringLiteral(" where tipo_doc=? and numero=? and codprov=? and coalesce(status,'')<>'PENDIENTE'");
    return documentos_pendientes(
        c, id_mov, modo,
        QStringLiteral("select distinct tipo_doc, numero, codprov from ren_cxp where id_mov=? and not tipo_doc is "
                       "null and not numero is null"),
        QStringLiteral("select count(*) from enccompra") + cual,
        QStringLiteral("update enccompra set status='PENDIENTE'") + cual,
        {QStringLiteral("deja pendiente el documento de compra "),
         QStringLiteral("deja pendientes los documentos de compra ")});
}

Resultado<QStringList> reversar_cxc_movimiento(Conexion& c, qint64 id_mov, ModoLiberacion modo)
{
    const QString cual = QStringLiteral(" where tipo_doc=? and numero=? and coalesce(sta_pago,'')<>'PENDIENTE'");
    return documentos_pendientes(
        c, id_mov, modo,
        QStringLiteral("select distinct tipo_doc, numero from ren_cxc where id_mov=? and not tipo_doc is null and "
                       "not numero is null"),
        QStringLiteral("select count(*) from encventa") + cual,
        QStringLiteral("update encventa set sta_pago='PENDIENTE'") + cual,
        {QStringLiteral("deja pendiente de cobro el documento de venta "),
         QStringLiteral("deja pendientes de cobro los documentos de venta ")});
}
