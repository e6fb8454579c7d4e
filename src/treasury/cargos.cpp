/*
 * Records the extra debit movements that go with a payment: bank charges on transfers and the
 * transactions tax. A payment is first turned into requested charges, which are then filtered by
 * amount and destination bank; the announcement stops there, while recording goes on to skip
 * repeats and write the movement. Each automatic movement runs in its own savepoint, so its
 * failure can be undone alone. Recorded charges are read back through the id of the expense they
 * came from, and their kind is worked out from the concept text, which ties the wording written to
 * the wording read.
 */
#include "treasury/cargos.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "masters/estado_movimiento.h"
#include "treasury/pagos_unicos.h"
#include "treasury/registro_egreso.h"
#include "treasury/verificaciones.h"

namespace {

// How the concepts of the charges begin, or what they hold: the fee's, the
// surcharge's and the commission's (after its rate).
const QString concepto_transferencia = QStringLiteral("Pago a Terceros Movimiento ");
// These texts are stored in the concept and later searched for by clase_de_concepto. If the
// wording changes, charges stored with the old one are read as transfer fees.
const QString concepto_alto_valor = QStringLiteral("RECARGO TX ALTO VALOR ");
const QString concepto_otros_bancos = QStringLiteral("% COMISIÓN TRF OTROS BANCOS ");

// A Null with a text type, for header or line columns that have no value.
QVariant nulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// The header columns both automatic movements write.
ColumnasMovimiento encabezado_automatico(const QString& cuenta, const QDate& fecha, const QString& beneficiario,
                                         const QString& tipo_mov, const QString& numero, const QString& concepto,
                                         const QString& usuario)
{
    return {{QStringLiteral("banco"), cuenta},
            {QStringLiteral("fecha"), fecha},
            {QStringLiteral("beneficiario"), beneficiario},
            {QStringLiteral("tipo_mov"), tipo_mov},
            {QStringLiteral("nro_mov"), numero},
            {QStringLiteral("concepto"), concepto},
            {QStringLiteral("status"), QStringLiteral("PENDIENTE")},
            {QStringLiteral("usuario"), usuario}};
}

// Undoes what the savepoint holds and answers the failure.
Fallo deshacer_punto(Transaccion& punto, const Fallo& fallo)
{
    // Undoing comes before the answer, so the caller gets the failure with the savepoint's writes
    // already gone.
    punto.deshacer();
    return fallo;
}

// The charge as the service would record it, its amount worked out (0
// takes the account's transfer fee); nullopt when none is due: the other
// bank is the account's own, or the amount is not above 0.
Resultado<std::optional<CargoBancario>> cargo_debido(Conexion& c, CargoBancario cargo)
{
    // A zero amount is a request for the account's own fee, which cargos_pedidos uses for the
    // transfer commission. The surcharges arrive with their amounts set.
    if (cargo.monto.es_cero()) {
        const auto propio = tasas_cuenta_bancaria(c, cargo.cuenta);
        if (!propio)
            return propio.error();
        cargo.monto = *propio;
    }
    Consulta banco(c, QStringLiteral("Select id_banco from cuentas_bancarias where codigo=?"));
    if (!banco.ejecutar({cargo.cuenta}))
        return banco.fallo();
    const qint64 id_banco = banco.siguiente() ? banco.entero(0) : 0;
    bool es_numero = false;
    // The banks are compared as numbers, so " 12" equals bank 12. An empty or non-numeric text
    // cannot be recognised as the account's own bank, and the charge goes on to the amount test.
    const qint64 otro = cargo.otro_banco.trimmed().toLongLong(&es_numero);
    if (!cargo.otro_banco.isEmpty() && es_numero && otro == id_banco)
        return std::optional<CargoBancario>();
    // Also catches an account whose fee is 0, or one not found, for which tasas_cuenta_bancaria
    // answers 0.
    if (!(cargo.monto > Decimal(0)))
        return std::optional<CargoBancario>();
    return std::optional<CargoBancario>(std::move(cargo));
}

// Whether the charge is recorded already: a standing charge of that
// concept on the same expense (on none, for a charge on none). An annulled
// charge, or one of another expense, is no record of this one.
Resultado<bool> cargo_repetido(Conexion& c, const CargoBancario& cargo)
{
    // The coalesce lets an id_origen of 0 match rows where the column is Null, and makes a Null
    // status count as standing. Since the concept includes an amount, the same payment with a
    // different amount is not a repeat.
    Consulta repetido(c, QStringLiteral("Select id_mov from enc_cxp where concepto=? and coalesce(id_origen,0)=? "
                                        "and upper(trim(coalesce(status,'')))<>?"));
    if (!repetido.ejecutar({cargo.concepto, cargo.id_origen, estado_movimiento_anulado}))
        return repetido.fallo();
    return repetido.siguiente();
}

// Answers the new movement's id, or 0 when nothing is due or the charge is already recorded. A 0
// is therefore a success and not an error. All reads come before the write.
Resultado<qint64> cargo_en_punto(Conexion& c, const CargoBancario& pedido)
{
    const auto debido = cargo_debido(c, pedido);
    if (!debido)
        return debido.error();
    if (!*debido)
        return 0;
    const auto repetido = cargo_repetido(c, **debido);
    if (!repetido)
        return repetido.error();
    if (*repetido)
        return 0;
    const CargoBancario& cargo = **debido;
    // Type 6 picks the sixth company column, cc_tr, as the ledger account of the line.
    const auto cuenta_linea = cuenta_contable_tipo(c, 6);
    if (!cuenta_linea)
        return cuenta_linea.error();

    MovimientoTesoreria m;
    m.encabezado = encabezado_automatico(cargo.cuenta, cargo.fecha, cargo.beneficiario, QStringLiteral("ND"),
                                         cargo.numero, cargo.concepto, cargo.usuario);
    m.encabezado.push_back(
        {QStringLiteral("banco_mov"), cargo.otro_banco.isEmpty() ? nulo() : QVariant(cargo.otro_banco)});
    // The link is written only for a real expense. cargos_registrados finds charges by it, so one
    // without an origin does not appear there.
    if (cargo.id_origen > 0)
        m.encabezado.push_back({QStringLiteral("id_origen"), cargo.id_origen});
    m.pagado = cargo.pagado;
    // A single line carries the whole amount and repeats the concept as its description.
    m.lineas.push_back({{QStringLiteral("descripcion"), cargo.concepto},
                        {QStringLiteral("monto"), cargo.monto},
                        {QStringLiteral("cc_mov"), *cuenta_linea},
                        {QStringLiteral("fecha"), cargo.fecha}});
    return escribir_movimiento(c, m);
}

Resultado<qint64> impuesto_en_punto(Conexion& c, const ImpuestoTransacciones& imp)
{
    Consulta centro(c, QStringLiteral("select igtf_cc from empresa"));
    if (!centro.ejecutar())
        return centro.fallo();
    // Stays Null unless the company row holds a cost centre that is not blank.
    QVariant id_cc = nulo();
    if (centro.siguiente() && !centro.es_nulo(0) && !centro.texto(0).trimmed().isEmpty())
        id_cc = centro.valor(0);
    const auto cuenta_linea = cuenta_contable_tipo(c, 7);
    if (!cuenta_linea)
        return cuenta_linea.error();
    Consulta caja(c, QStringLiteral("Select caja from cuentas_bancarias where codigo=?"));
    if (!caja.ejecutar({imp.cuenta}))
        return caja.fallo();
    // An account marked as caja pays no tax: the answer is 0 and nothing is written, not even to a
    // tax movement that already exists.
    if (caja.siguiente() && !caja.es_nulo(0) && caja.entero(0) != 0)
        return 0;

    // Rounded once, here: the line is kept to the cent as every movement's.
    const Decimal monto = monto_egreso(dividir(multiplicar(imp.tasa, imp.base, Decimal::escala), Decimal(100), 5));
    // The same single line serves both branches below, whether the movement is new or rewritten.
    const std::vector<ColumnasMovimiento> lineas{{{QStringLiteral("descripcion"), imp.concepto},
                                                  {QStringLiteral("monto"), monto},
                                                  {QStringLiteral("cc_mov"), *cuenta_linea},
                                                  {QStringLiteral("fecha"), imp.fecha},
                                                  {QStringLiteral("id_cc"), id_cc}}};
    // id_igtf holds the parent's id, so this search is what keeps a repeated call from adding a
    // second tax movement.
    Consulta existente(c, QStringLiteral("Select id_mov from enc_cxp where id_igtf=?"));
    if (!existente.ejecutar({imp.padre}))
        return existente.fallo();
    if (!existente.siguiente()) {
        MovimientoTesoreria m;
        m.encabezado = encabezado_automatico(imp.cuenta, imp.fecha, imp.beneficiario, QStringLiteral("TF"), imp.numero,
                                             imp.concepto, imp.usuario);
        m.encabezado.push_back({QStringLiteral("id_igtf"), imp.padre});
        m.encabezado.push_back({QStringLiteral("diferido"), imp.diferido});
        m.pagado = imp.pagado;
        m.lineas = lineas;
        return escribir_movimiento(c, m);
    }
    // Only the lines are replaced. The existing header keeps its date, number, concept and other
    // columns, whatever the new request holds.
    const qint64 id = existente.entero(0);
    // The old lines go first; otherwise the new one would be added to them and the tax counted
    // twice.
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from ren_cxp where id_mov=?"), {id}); !r)
        return r.error();
    if (auto r = escribir_lineas(c, LadoMovimiento::Egreso, id, lineas); !r)
        return r.error();
    return id;
}

// Runs one automatic movement inside a savepoint of its own.
template <typename Paso>
Resultado<qint64> en_punto_propio(Conexion& c, Paso paso)
{
    // Its failure is told apart from the movement's, which goes on.
    Transaccion punto(c, ModoTransaccion::Diferida, {AccionSentencia::Guardar, QStringLiteral("enc_cxp"), true});
    if (!punto.iniciada())
        return deshacer_punto(punto, punto.fallo());
    // The step runs between the opening and the confirmation of the savepoint, so a failure
    // halfway, such as a header without its lines, is undone whole.
    const Resultado<qint64> id = paso();
    if (!id)
        return deshacer_punto(punto, id.error());
    // A step that answered 0 is confirmed too. If the confirmation fails, the id is dropped and
    // the failure is returned instead.
    if (auto r = punto.confirmar(); !r)
        return deshacer_punto(punto, r.error());
    return id;
}

}  // namespace

// Answers the id of the movement written, or 0 when the charge is not due or is a repeat.
Resultado<qint64> registrar_cargo_bancario(Conexion& c, const CargoBancario& cargo)
{
    return en_punto_propio(c, [&] { return cargo_en_punto(c, cargo); });
}

// An invalid start date means no start limit. The start day itself is included: from 2024-03-01, a
// movement of 2024-02-29 is not taxed and one of 2024-03-01 is.
bool aplica_impuesto_transacciones(const Decimal& tasa, const QDate& desde, const QDate& fecha)
{
    return tasa > Decimal(0) && (!desde.isValid() || desde <= fecha);
}

Resultado<qint64> registrar_igtf(Conexion& c, const ImpuestoTransacciones& impuesto)
{
    return en_punto_propio(c, [&] { return impuesto_en_punto(c, impuesto); });
}

Resultado<Decimal> tasas_cuenta_bancaria(Conexion& c, const QString& cuenta)
{
    Consulta q(c, QStringLiteral("select monto_tr from cuentas_bancarias where codigo=?"));
    if (!q.ejecutar({cuenta}))
        return q.fallo();
    if (!q.siguiente())
        return Decimal(0);
    const auto monto = q.decimal(0, 2);
    if (!monto)
        return q.fallo();
    return *monto;
}

// Types 1 and 2 look first at the client's or supplier's own account and fall back on the
// company's; types 3 to 7 read the company's directly. A type outside 1 to 7 gives an empty text,
// which also keeps the array index in range.
Resultado<QString> cuenta_contable_tipo(Conexion& c, int tipo, const QString& codigo)
{
    static const char* const columnas[] = {"cc_cxc", "cc_cxp", "cc_tc", "cc_td", "cc_islr", "cc_tr", "cc_igtf"};
    if (tipo < 1 || tipo > 7)
        return QString();
    if (tipo == 1 || tipo == 2) {
        Consulta q(c, tipo == 1 ? QStringLiteral("Select cc_cxc from clientes where tipo=? and codigo=?")
                                : QStringLiteral("Select cc_cxp from proveedor where codprov=?"));
        // A client's code joins tipo and codigo with one character between them: "V-123" gives
        // tipo "V" and codigo "123". A supplier's code is used whole.
        const bool ok = (tipo == 1 ? q.ejecutar({codigo.left(1), codigo.mid(2)}) : q.ejecutar({codigo})).ok();
        if (!ok)
            return q.fallo();
        // A blank account counts as none, so the search goes on to the company's default.
        if (q.siguiente() && !q.texto(0).trimmed().isEmpty())
            return q.texto(0);
    }
    // A column name cannot be bound as a value, so it is put into the text; it comes only from the
    // fixed array above.
    Consulta q(c, QStringLiteral("select %1 from empresa").arg(QLatin1String(columnas[tipo - 1])));
    if (!q.ejecutar())
        return q.fallo();
    return q.siguiente() ? q.texto(0) : QString();
}

// An unknown account, or one with caja other than 0, gives the initial MinimosCuenta and not a
// failure.
Resultado<MinimosCuenta> minimos_cuenta_bancaria(Conexion& c, const QString& cuenta)
{
    Consulta q(c, QStringLiteral("select min_ob,min_bs,porc_ob,id_banco from cuentas_bancarias where codigo=? "
                                 "and caja=0"));
    if (!q.ejecutar({cuenta}))
        return q.fallo();
    MinimosCuenta m;
    if (!q.siguiente())
        return m;
    const auto min_ob = q.decimal(0, 2);
    const auto min_bs = q.decimal(1, 2);
    const auto porc_ob = q.decimal(2, 5);
    if (!min_ob || !min_bs || !porc_ob)
        return q.fallo();
    m.min_ob = *min_ob;
    m.min_bs = *min_bs;
    // The column holds a percentage and the result a fraction: 1.5 becomes 0.015. Users of porc_ob
    // multiply by it directly.
    m.porc_ob = dividir(*porc_ob, Decimal(100), Decimal::escala);
    m.id_banco = q.entero(3);
    return m;
}

namespace {

// The charges a payment would ask of the service, before the service's own
// rules (amount, concept recorded, own bank).
std::vector<CargoBancario> cargos_pedidos(const PagoConCargos& pago, const MinimosCuenta& minimos)
{
    std::vector<CargoBancario> r;
    // Every request starts as a copy of pago.cargo, so account, date and payee are shared and only
    // kind, concept and amount differ.
    const auto pedir = [&](ClaseCargo clase, const QString& concepto, const Decimal& monto) {
        CargoBancario k = pago.cargo;
        k.clase = clase;
        k.concepto = concepto;
        k.monto = monto;
        r.push_back(std::move(k));
    };
    const QString monto = QStringLiteral(" monto ");
    // The empty amount tells cargo_debido to take the account's fee. The figure in the concept is
    // the payment's total, not the fee.
    if (pago.con_comision)
        pedir(ClaseCargo::Transferencia, concepto_transferencia + pago.identidad + monto + formatear_monto(pago.total),
              Decimal());
    // A min_ob of 0 or less switches off both surcharges, the percentage one included.
    if (!pago.recargo || minimos.min_ob.signo() <= 0)
        return r;
    // The threshold is inclusive: with min_ob 1000, a payment of exactly 1000 takes the surcharge,
    // whose amount is the fixed min_bs.
    if (pago.total >= minimos.min_ob)
        pedir(ClaseCargo::AltoValor, concepto_alto_valor + pago.identidad + monto + formatear_monto(minimos.min_bs),
              minimos.min_bs);
    // Does not depend on reaching min_ob. A total of 1000 at 0.015 gives a commission of 15, and
    // the fraction is turned back into a percentage to open the concept.
    if (minimos.porc_ob.signo() > 0) {
        const Decimal comision = (pago.total * minimos.porc_ob).redondeado(2);
        pedir(ClaseCargo::OtrosBancos,
              numero_llano(minimos.porc_ob * Decimal(100)) + concepto_otros_bancos + pago.identidad + monto +
                  formatear_monto(comision),
              comision);
    }
    return r;
}

// A charge as the clerk reads it, by the setting of the account it comes
// from: "la comisión por transferencia («Monto Transferencia» de la
// cuenta)", then " de 1,50".
QString clase_cargo(ClaseCargo clase)
{
    switch (clase) {
        case ClaseCargo::Transferencia:
            return QStringLiteral("la comisión por transferencia («Monto Transferencia» de la cuenta)");
        case ClaseCargo::AltoValor:
            return QStringLiteral("el recargo por transferencia de alto valor («Monto. del Recargo» de la cuenta)");
        case ClaseCargo::OtrosBancos:
            return QStringLiteral("la comisión por transferencia a otros bancos («% del Recargo Fijo» de la cuenta)");
    }
    return {};
}

QString nombre_cargo(ClaseCargo clase, const Decimal& monto)
{
    return clase_cargo(clase) + QStringLiteral(" de ") + formatear_monto(monto);
}

// The kind of a recorded charge, by its concept.
ClaseCargo clase_de_concepto(const QString& concepto)
{
    // The high-value text is tested as a prefix, but the other-banks text must be searched for
    // inside, because its rate stands before it. Whatever matches neither is taken as the transfer
    // fee.
    if (concepto.startsWith(concepto_alto_valor))
        return ClaseCargo::AltoValor;
    if (concepto.contains(concepto_otros_bancos))
        return ClaseCargo::OtrosBancos;
    return ClaseCargo::Transferencia;
}

// "BANCO1 - UNO": the account's code and description (one of them when
// the other is empty or the same).
QString cuenta_nombrada(const QString& codigo, const QString& descripcion)
{
    const QString k = codigo.trimmed();
    const QString d = descripcion.trimmed();
    if (d.isEmpty() || d == k)
        return k;
    if (k.isEmpty())
        return d;
    return k + QStringLiteral(" - ") + d;
}

// "<Verbo> además en la cuenta X, como nota(s) de débito aparte, a, b y c."
QString frase_cargos(const QString& verbo, const QString& cuenta, const QStringList& cargos)
{
    return verbo + QStringLiteral(" además en la cuenta ") + cuenta +
           (cargos.size() == 1 ? QStringLiteral(", como nota de débito aparte, ")
                               : QStringLiteral(", como notas de débito aparte, ")) +
           en_lista(cargos) + QLatin1Char('.');
}

// The charges a transfer asks of the service, with the account's
// surcharge settings; none for any other form of payment.
Resultado<std::vector<CargoBancario>> cargos_pedidos(Conexion& c, const PagoConCargos& pago)
{
    // Other forms of payment return before the account's settings are read, so they cannot fail on
    // them.
    if (pago.forma_pago != QLatin1String("TR"))
        return std::vector<CargoBancario>();
    const auto minimos = minimos_cuenta_bancaria(c, pago.cargo.cuenta);
    if (!minimos)
        return minimos.error();
    return cargos_pedidos(pago, *minimos);
}

}  // namespace

// Works out what is due without writing. It does not look for repeats, so it can list a charge
// that registrar_cargos would then skip.
Resultado<std::vector<CargoBancario>> cargos_del_pago(Conexion& c, const PagoConCargos& pago)
{
    const auto pedidos = cargos_pedidos(c, pago);
    if (!pedidos)
        return pedidos.error();
    std::vector<CargoBancario> r;
    for (const CargoBancario& pedido : *pedidos) {
        auto debido = cargo_debido(c, pedido);
        if (!debido)
            return debido.error();
        if (*debido)
            r.push_back(std::move(**debido));
    }
    return r;
}

// Builds up to two sentences, the charges to be recorded and the fee left out, and gives an empty
// text when there is neither.
Resultado<QString> anuncio_cargos(Conexion& c, const PagoConCargos& pago)
{
    const auto cargos = cargos_del_pago(c, pago);
    if (!cargos)
        return cargos.error();
    // The transfer's fee of the account, which a payer that records none
    // leaves out: said, with why.
    std::optional<CargoBancario> omitida;
    // The zero amount makes cargo_debido look up the account's fee. A transfer within the same
    // bank, or an account without a fee, gives nothing to mention.
    if (!pago.con_comision && pago.forma_pago == QLatin1String("TR")) {
        CargoBancario fee = pago.cargo;
        fee.monto = Decimal();
        auto debida = cargo_debido(c, fee);
        if (!debida)
            return debida.error();
        omitida = std::move(*debida);
    }
    if (cargos->empty() && !omitida)
        return QString();
    Consulta q(c, QStringLiteral("select descripcion from cuentas_bancarias where codigo=?"));
    if (!q.ejecutar({pago.cargo.cuenta}))
        return q.fallo();
    const QString cuenta = cuenta_nombrada(pago.cargo.cuenta, q.siguiente() ? q.texto(0) : QString());
    QStringList frases;
    if (!cargos->empty()) {
        QStringList nombrados;
        for (const CargoBancario& k : *cargos)
            nombrados << nombre_cargo(k.clase, k.monto);
        frases << frase_cargos(QStringLiteral("Registrará"), cuenta, nombrados);
    }
    // pago.sin_comision is placed after the colon as the reason, so it has to read as part of that
    // sentence.
    if (omitida)
        frases << QStringLiteral("No registrará ") + nombre_cargo(ClaseCargo::Transferencia, omitida->monto) +
                      QStringLiteral(": ") + pago.sin_comision +
                      QStringLiteral("; si el banco la cobra, regístrela aparte como nota de débito de la cuenta ") +
                      cuenta + QLatin1Char('.');
    return frases.join(QLatin1Char(' '));
}

// One failed charge does not stop the rest: it is passed to al_fallar and the loop goes on. The
// method itself fails only when the requested charges cannot be worked out.
Resultado<std::vector<qint64>> registrar_cargos(Conexion& c, const PagoConCargos& pago, qint64 id_origen,
                                                const AvisoCargo& al_fallar)
{
    const auto pedidos = cargos_pedidos(c, pago);
    if (!pedidos)
        return pedidos.error();
    std::vector<qint64> ids;
    // Taken by copy so the origin can be set. Amounts and own-bank rules are not checked here, as
    // registrar_cargo_bancario applies them.
    for (CargoBancario k : *pedidos) {
        k.id_origen = id_origen;
        const auto id = registrar_cargo_bancario(c, k);
        if (!id) {
            // The callback may be empty; the failure is then passed over in silence.
            if (al_fallar)
                al_fallar(id.error());
        } else if (*id > 0) {
            // An id of 0 means nothing was written, so it is left out of the result.
            ids.push_back(*id);
        }
    }
    return ids;
}

// Takes the ids of the originating expenses, not of the charges, and includes annulled charges
// with their mark.
Resultado<std::vector<CargoRegistrado>> cargos_registrados(Conexion& c, const std::vector<qint64>& ids)
{
    std::vector<CargoRegistrado> r;
    // Without ids the list would become "in ()", which is not standard SQL, so the answer is empty
    // without a query.
    if (ids.empty())
        return r;
    QStringList marcas;
    QVariantList valores;
    // One mark and one value are added per id, which keeps both counts equal: three ids give
    // "?,?,?".
    for (const qint64 id : ids) {
        marcas << QStringLiteral("?");
        valores << id;
    }
    Consulta q(c, QStringLiteral("select id_mov, concepto, status, f_conciliacion, nro_asi from enc_cxp where "
                                 "id_origen in (") +
                      marcas.join(QLatin1Char(',')) + QStringLiteral(") order by id_mov"));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<qint64> cargos;
    std::map<qint64, CargoRegistrado> leidos;
    while (q.siguiente()) {
        CargoRegistrado& k = leidos[q.entero(0)];
        cargos.push_back(q.entero(0));
        k.clase = clase_de_concepto(q.texto(1));
        k.anulado = movimiento_anulado(q.texto(2));
        // A reconciliation date of any value marks the charge as reconciled.
        k.conciliado = !q.es_nulo(3);
        k.contabilizado = asiento_contabilizado(q.valor(4));
    }
    // The first query gives kind and state, this one amount and account. The two are joined by
    // movement id, and the result follows the order of leer_egresos.
    const auto egresos = leer_egresos(c, cargos);
    if (!egresos)
        return egresos.error();
    for (const EgresoLeido& e : *egresos) {
        CargoRegistrado k = leidos[e.pago.id_mov];
        k.id_mov = e.pago.id_mov;
        k.monto = e.monto;
        k.cuenta = cuenta_nombrada(e.pago.codigo_cuenta, e.pago.cuenta);
        r.push_back(std::move(k));
    }
    return r;
}

// An annulled charge is named without its amount and with ", anulada" in its place.
QString nombre_cargo_registrado(const CargoRegistrado& k)
{
    return QStringLiteral("Id Movimiento ") + QString::number(k.id_mov) + QStringLiteral(" (") +
           (k.anulado ? clase_cargo(k.clase) + QStringLiteral(", anulada") : nombre_cargo(k.clase, k.monto)) +
           QLatin1Char(')');
}

namespace {

// The standing charges recorded on those expenses: what a payment names
// as recorded.
Resultado<std::vector<CargoRegistrado>> leer_cargos(Conexion& c, const std::vector<qint64>& ids)
{
    auto cargos = cargos_registrados(c, ids);
    // Filters only when the reading succeeded; a failure passes through as it is.
    if (cargos)
        std::erase_if(*cargos, [](const CargoRegistrado& k) { return k.anulado; });
    return cargos;
}

}  // namespace

Resultado<QString> aviso_cargos_registrados(Conexion& c, const std::vector<qint64>& ids)
{
    const auto cargos = leer_cargos(c, ids);
    if (!cargos)
        return cargos.error();
    // By account, in the order first met.
    std::vector<std::pair<QString, QStringList>> por_cuenta;
    for (const CargoRegistrado& k : *cargos) {
        // A linear search over a vector keeps the accounts in the order met, where a map would
        // sort them by name.
        auto i = std::find_if(por_cuenta.begin(), por_cuenta.end(), [&](const auto& p) { return p.first == k.cuenta; });
        if (i == por_cuenta.end())
            i = por_cuenta.insert(por_cuenta.end(), {k.cuenta, {}});
        i->second << nombre_cargo(k.clase, k.monto) + QStringLiteral(" (Id Movimiento ") + QString::number(k.id_mov) +
                         QLatin1Char(')');
    }
    QStringList frases;
    for (const auto& [cuenta, nombrados] : por_cuenta)
        frases << frase_cargos(QStringLiteral("Registró"), cuenta, nombrados);
    // Without standing charges there are no sentences and the text is empty, which
    // con_cargos_registrados relies on.
    return frases.join(QLatin1Char(' '));
}

// One line per standing charge of a single expense, each naming its own account since they are not
// grouped.
Resultado<QStringList> lineas_cargos_registrados(Conexion& c, qint64 id_mov)
{
    const auto cargos = leer_cargos(c, {id_mov});
    if (!cargos)
        return cargos.error();
    QStringList r;
    for (const CargoRegistrado& k : *cargos) {
        r << con_mayuscula(nombre_cargo(k.clase, k.monto)) + QStringLiteral(", nota de débito Id Movimiento ") +
                 QString::number(k.id_mov) + QStringLiteral(" de la cuenta ") + k.cuenta;
    }
    return r;
}

Resultado<QString> con_cargos_registrados(Conexion& c, const QString& texto, const std::vector<qint64>& ids)
{
    const auto cargos = aviso_cargos_registrados(c, ids);
    if (!cargos)
        return cargos.error();
    // The space is added only when there is a notice, so a text without charges comes back
    // unchanged.
    return cargos->isEmpty() ? texto : texto + QLatin1Char(' ') + *cargos;
}
