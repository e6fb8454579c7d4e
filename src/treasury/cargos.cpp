#include "treasury/cargos.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace {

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
    punto.deshacer();
    return fallo;
}

Resultado<qint64> cargo_en_punto(Conexion& c, const CargoBancario& cargo)
{
    Decimal monto = cargo.monto;
    if (monto.es_cero()) {
        const auto propio = tasas_cuenta_bancaria(c, cargo.cuenta);
        if (!propio)
            return propio.error();
        monto = *propio;
    }
    const auto cuenta_linea = cuenta_contable_tipo(c, 6);
    if (!cuenta_linea)
        return cuenta_linea.error();
    Consulta banco(c, QStringLiteral("Select id_banco from cuentas_bancarias where codigo=?"));
    if (!banco.ejecutar({cargo.cuenta}))
        return banco.fallo();
    const qint64 id_banco = banco.siguiente() ? banco.entero(0) : 0;
    bool es_numero = false;
    const qint64 otro = cargo.otro_banco.trimmed().toLongLong(&es_numero);
    if (!cargo.otro_banco.isEmpty() && es_numero && otro == id_banco)
        return 0;
    if (!(monto > Decimal(0)))
        return 0;
    Consulta repetido(c, QStringLiteral("Select id_mov from enc_cxp where concepto=?"));
    if (!repetido.ejecutar({cargo.concepto}))
        return repetido.fallo();
    if (repetido.siguiente())
        return 0;

    MovimientoTesoreria m;
    m.encabezado = encabezado_automatico(cargo.cuenta, cargo.fecha, cargo.beneficiario, QStringLiteral("ND"),
                                         cargo.numero, cargo.concepto, cargo.usuario);
    m.encabezado.push_back(
        {QStringLiteral("banco_mov"), cargo.otro_banco.isEmpty() ? nulo() : QVariant(cargo.otro_banco)});
    m.pagado = cargo.pagado;
    m.lineas.push_back({{QStringLiteral("descripcion"), cargo.concepto},
                        {QStringLiteral("monto"), monto},
                        {QStringLiteral("cc_mov"), *cuenta_linea},
                        {QStringLiteral("fecha"), cargo.fecha}});
    return escribir_movimiento(c, m);
}

Resultado<qint64> impuesto_en_punto(Conexion& c, const ImpuestoTransacciones& imp)
{
    Consulta centro(c, QStringLiteral("select igtf_cc from empresa"));
    if (!centro.ejecutar())
        return centro.fallo();
    QVariant id_cc = nulo();
    if (centro.siguiente() && !centro.es_nulo(0) && !centro.texto(0).trimmed().isEmpty())
        id_cc = centro.valor(0);
    const auto cuenta_linea = cuenta_contable_tipo(c, 7);
    if (!cuenta_linea)
        return cuenta_linea.error();
    Consulta caja(c, QStringLiteral("Select caja from cuentas_bancarias where codigo=?"));
    if (!caja.ejecutar({imp.cuenta}))
        return caja.fallo();
    if (caja.siguiente() && !caja.es_nulo(0) && caja.entero(0) != 0)
        return 0;

    // Rounded once, here: the line is kept to the cent as every movement's.
    const Decimal monto = monto_egreso(dividir(multiplicar(imp.tasa, imp.base, Decimal::escala), Decimal(100), 5));
    const std::vector<ColumnasMovimiento> lineas{{{QStringLiteral("descripcion"), imp.concepto},
                                                  {QStringLiteral("monto"), monto},
                                                  {QStringLiteral("cc_mov"), *cuenta_linea},
                                                  {QStringLiteral("fecha"), imp.fecha},
                                                  {QStringLiteral("id_cc"), id_cc}}};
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
    const qint64 id = existente.entero(0);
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
    const Resultado<qint64> id = paso();
    if (!id)
        return deshacer_punto(punto, id.error());
    if (auto r = punto.confirmar(); !r)
        return deshacer_punto(punto, r.error());
    return id;
}

}  // namespace

Resultado<qint64> registrar_cargo_bancario(Conexion& c, const CargoBancario& cargo)
{
    return en_punto_propio(c, [&] { return cargo_en_punto(c, cargo); });
}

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

Resultado<QString> cuenta_contable_tipo(Conexion& c, int tipo, const QString& codigo)
{
    static const char* const columnas[] = {"cc_cxc", "cc_cxp", "cc_tc", "cc_td", "cc_islr", "cc_tr", "cc_igtf"};
    if (tipo < 1 || tipo > 7)
        return QString();
    if (tipo == 1 || tipo == 2) {
        Consulta q(c, tipo == 1 ? QStringLiteral("Select cc_cxc from clientes where tipo=? and codigo=?")
                                : QStringLiteral("Select cc_cxp from proveedor where codprov=?"));
        const bool ok = (tipo == 1 ? q.ejecutar({codigo.left(1), codigo.mid(2)}) : q.ejecutar({codigo})).ok();
        if (!ok)
            return q.fallo();
        if (q.siguiente() && !q.texto(0).trimmed().isEmpty())
            return q.texto(0);
    }
    Consulta q(c, QStringLiteral("select %1 from empresa").arg(QLatin1String(columnas[tipo - 1])));
    if (!q.ejecutar())
        return q.fallo();
    return q.siguiente() ? q.texto(0) : QString();
}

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
    m.porc_ob = dividir(*porc_ob, Decimal(100), Decimal::escala);
    m.id_banco = q.entero(3);
    return m;
}
