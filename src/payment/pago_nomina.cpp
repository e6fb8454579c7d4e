#include "payment/pago_nomina.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/lectura_masiva.h"
#include "common/contexto.h"
#include "common/formato.h"
#include "common/permisos.h"
#include "engine/lectura.h"
#include "payroll/marcas_pago.h"
#include "treasury/cargos.h"
#include "treasury/columnas_movimiento.h"
#include "treasury/correlativos.h"
#include "treasury/cuentas_bancarias.h"
#include "treasury/movimientos.h"
#include "treasury/pagos_unicos.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/verificaciones.h"

namespace {

// What the clerk does when a line changed since «Ver».
const QString listar_de_nuevo = QStringLiteral("Pulse «Ver» para listar de nuevo lo que queda por pagar");

// The user's rights on the payment window's menu.
Resultado<void> rechazo_derechos_pago(Conexion& c, const Contexto& contexto)
{
    return exigir_permiso(c, contexto.tipo_codigo, permiso_modificar, menu_pago_nomina);
}

// The administrative close: the date may not lie after the last one.
Resultado<void> rechazo_cierre_pago(Conexion& c, const QDate& fecha)
{
    const auto cierre = validar_cierre(c, fecha);
    if (!cierre)
        return cierre.error();
    if (!cierre->isEmpty())
        return Fallo::regla(*cierre);
    return {};
}

// Which rows a payment books: the ticked ones, but for the line rows of a
// worker whose ticked lines sum 0,00 or below (trabajadores_sin_cobro),
// who is named and left unpaid.
class FilasPagadas {
public:
    explicit FilasPagadas(const std::vector<FilaPago>& filas) : sin_cobro_(trabajadores_sin_cobro(filas, true))
    {
        for (const CobroCorrida& t : sin_cobro_)
            fuera_.insert(t.id_trabajador);
    }
    bool operator()(const FilaPago& f) const { return f.marcada && !fuera_.contains(trabajador_de_fila(f)); }
    const std::vector<CobroCorrida>& sin_cobro() const { return sin_cobro_; }

private:
    std::vector<CobroCorrida> sin_cobro_;
    QSet<qint64> fuera_;
};

// The workers one a line: "4 DIAZ KARLA (-47,92)".
QString nombrar_sin_cobro(const std::vector<CobroCorrida>& sin_cobro)
{
    QStringList r;
    for (const CobroCorrida& t : sin_cobro)
        r << nombre_cobro(t);
    return r.join(QLatin1Char('\n'));
}

// Ticked rows all of workers left unpaid: nothing to pay.
Fallo nada_que_pagar(const std::vector<CobroCorrida>& sin_cobro)
{
    return Fallo::regla(
        QStringLiteral("Las filas marcadas de estos trabajadores suman 0,00 o menos y no se les paga: no queda nada "
                       "que pagar.\n") +
        nombrar_sin_cobro(sin_cobro));
}

// Summary rows ticked so that these workers' lines in them sum 0,00 or
// below: a summary row sums several workers and is paid whole, so it
// cannot leave their lines out; refused, naming them.
Fallo rechazo_resumen_sin_cobro(const std::vector<CobroCorrida>& sin_cobro)
{
    return Fallo::regla(
        QStringLiteral("Con las filas marcadas a estos trabajadores les queda 0,00 o menos, y no se les paga:\n") +
        nombrar_sin_cobro(sin_cobro) +
        QStringLiteral(
            "\n\nCada fila del resumen suma las líneas de varios trabajadores y se paga entera: marque también "
            "las filas de lo que cobran, o pague por línea (sin «Resumen»)."));
}

// The workers the payment books (FilasPagadas) whose line rows left
// unticked sum 0,00 or below (deductions left behind): with their pay
// booked, no payment can book those rows alone, and they stay unpaid. By
// worker id, each with that sum.
std::vector<CobroCorrida> deducciones_sin_marcar(const std::vector<FilaPago>& filas)
{
    const FilasPagadas pagadas(filas);
    QSet<qint64> cobran;
    for (const FilaPago& f : filas)
        if (pagadas(f) && trabajador_de_fila(f) != 0)
            cobran.insert(trabajador_de_fila(f));
    std::vector<FilaPago> sin_marcar;
    for (const FilaPago& f : filas)
        if (!f.marcada && cobran.contains(trabajador_de_fila(f)))
            sin_marcar.push_back(f);
    return trabajadores_sin_cobro(sin_marcar, false);
}

// "PROCESO 10 / (Todos) del 01/01/2024 al 15/01/2024": the run as shown
// (its period alone when no process or worker type is shown).
QString corrida_mostrada(const PagoNomina& pago)
{
    QStringList nombres;
    for (const QString& t : {pago.texto_proceso, pago.texto_nomina})
        if (!t.isEmpty())
            nombres << t;
    return nombres.join(QStringLiteral(" / ")) + (nombres.isEmpty() ? QString() : QStringLiteral(" ")) +
           QStringLiteral("del ") + fecha_visible(pago.corrida.desde) + QStringLiteral(" al ") +
           fecha_visible(pago.corrida.hasta);
}

// The bank charges of the payment: with "Recargo Comisión" on a transfer,
// the account's high-value surcharge and commission on the ticked rows'
// total, whether they are rows by line or by summary; never the
// transfer's own fee (its question says so). They take the movement's
// number as it is written.
PagoConCargos cargos_pago_nomina(const PagoNomina& pago, const QString& usuario, const QString& numero)
{
    PagoConCargos p;
    p.cargo.cuenta = pago.cuenta;
    p.cargo.fecha = pago.fecha;
    p.cargo.numero = numero;
    p.cargo.pagado = Pagado{pago.tipo_beneficiario, pago.codigo_beneficiario};
    p.cargo.beneficiario = pago.beneficiario;
    p.cargo.usuario = usuario;
    p.forma_pago = pago.forma_pago;
    p.total = total_marcado(pago.filas);
    p.recargo = pago.recargo;
    p.con_comision = false;
    p.sin_comision = QStringLiteral("el pago de nómina no la registra");
    p.identidad = pago.forma_pago + QLatin1Char(' ') + numero + QStringLiteral(" Beneficiario ") + pago.beneficiario;
    return p;
}

}  // namespace

OperacionEscritura operacion_pago_nomina(const PagoNomina& pago)
{
    return {.accion = AccionSentencia::Pagar,
            .tabla = QStringLiteral("trab_nomina"),
            .clave = corrida_mostrada(pago),
            .registro = QStringLiteral("la nómina")};
}

Resultado<void> rechazo_pago_nomina(Conexion& c, const Contexto& contexto, const PagoNomina& pago)
{
    if (auto r = rechazo_derechos_pago(c, contexto); !r)
        return r;
    if (pago.forma_pago.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe Seleccionar una forma de pago, para poder continuar"));
    if (pago.cuenta.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe Seleccionar un Banco o Caja, para poder continuar"));
    if (pago.filas.empty())
        return Fallo::regla(QStringLiteral("Debe visualizar un proceso."));
    if (std::none_of(pago.filas.begin(), pago.filas.end(), [](const FilaPago& f) { return f.marcada; }))
        return Fallo::regla(QStringLiteral("Debe seleccionar al menos un trabajador"));
    // Ticked, but for workers left unpaid: nothing to pay.
    if (const FilasPagadas pagadas(pago.filas); std::none_of(pago.filas.begin(), pago.filas.end(), pagadas))
        return nada_que_pagar(pagadas.sin_cobro());
    if (auto r = verificar_total_egreso(total_marcado(pago.filas), operacion_pago_nomina(pago), pago.beneficiario); !r)
        return r;
    if (!pago.fecha.isValid())
        return Fallo::regla(QStringLiteral("Seleccione una fecha de pago"));
    if (auto r = rechazo_cierre_pago(c, pago.fecha); !r)
        return r;
    if (pago.codigo_beneficiario.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe seleccionar un beneficiario"));
    if (auto r = verificar_pagado(c, Pagado{pago.tipo_beneficiario, pago.codigo_beneficiario}); !r)
        return r;
    return rechazo_mes_cerrado(c, pago.fecha);
}

Decimal total_marcado(const std::vector<FilaPago>& filas)
{
    const FilasPagadas pagadas(filas);
    Decimal t;
    for (const FilaPago& f : filas)
        if (pagadas(f))
            t += monto_egreso(f.monto);
    return t;
}

QString pregunta_pago_nomina(const PagoNomina& pago)
{
    // Those it leaves unpaid first: the total is the others'.
    const std::vector<CobroCorrida> sin_cobro = FilasPagadas(pago.filas).sin_cobro();
    const QString no_se_pagan =
        sin_cobro.empty() ? QString()
                          : QStringLiteral(
                                "A estos trabajadores las filas marcadas les suman 0,00 o menos: no se les paga y sus "
                                "líneas quedan sin pagar, como el archivo del banco los deja fuera:\n") +
                                nombrar_sin_cobro(sin_cobro) + QStringLiteral("\n\n");
    // Deductions left unticked while the pay is booked: never booked later.
    const std::vector<CobroCorrida> sin_marcar = deducciones_sin_marcar(pago.filas);
    const QString quedan =
        sin_marcar.empty()
            ? QString()
            : QStringLiteral(
                  "A estos trabajadores se les paga lo marcado, y sus filas sin marcar, que suman 0,00 o menos (sus "
                  "deducciones), quedan sin pagar: ningún pago podrá registrarlas solas, y el archivo del banco les "
                  "abona lo que registre este pago:\n") +
                  nombrar_sin_cobro(sin_marcar) + QStringLiteral("\n\n");
    return no_se_pagan + quedan + QStringLiteral("¿Confirma pagar ") + formatear_monto(total_marcado(pago.filas)) +
           QStringLiteral(" de ") + corrida_mostrada(pago) + QStringLiteral(" con ") + pago.texto_cuenta +
           QStringLiteral(" (") + pago.forma_pago + QStringLiteral(")?");
}

QString pregunta_pago_nomina(const PagoNomina& pago, const AntesDelPago& antes)
{
    const QString cuenta =
        pago.texto_cuenta.trimmed() + (antes.caja ? QStringLiteral(" (caja)")
                                       : antes.banco_cuenta.isEmpty()
                                           ? QString()
                                           : QStringLiteral(" (") + antes.banco_cuenta + QLatin1Char(')'));
    const QString fuera =
        nombrar_fuera(QStringLiteral("Estos trabajadores de la selección no cobran por la cuenta que paga, ") + cuenta +
                          QLatin1Char(':'),
                      antes.fuera);
    const QString cargos = antes.cargos.isEmpty() ? QString() : QStringLiteral("\n\n") + antes.cargos;
    if (fuera.isEmpty())
        return pregunta_pago_nomina(pago) + cargos;
    return fuera +
           QStringLiteral(
               "\n\nPara pagarlos aparte, quite la marca de sus filas, o elija su modalidad o su banco junto a "
               "«Modalidad:» y pulse «Ver».\n\n") +
           pregunta_pago_nomina(pago) + cargos;
}

QString concepto_pago_nomina(const PagoNomina& pago)
{
    return QStringLiteral("PAGO NÓMINA/") + pago.texto_proceso.toUpper() + QLatin1Char('/') + pago.texto_nomina +
           QStringLiteral(" DIA ") + fecha_visible(pago.fecha);
}

namespace {

QVariant numero_o_nulo(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

// The voucher of a payment: a cheque takes the next "compegr", the other
// forms none.
Resultado<QString> comprobante_pago(Conexion& c, const QString& forma_pago)
{
    if (forma_pago == QLatin1String("CH"))
        return tomar_comprobante(c, QStringLiteral("compegr"));
    return QString();
}

// The header columns of a payment's expense movement, besides its payee.
ColumnasMovimiento encabezado_pago(const PagoNomina& pago, const QString& numero, const QString& concepto,
                                   const QString& beneficiario, const QString& comprobante)
{
    return {{QStringLiteral("banco"), pago.cuenta},
            {QStringLiteral("fecha"), pago.fecha},
            {QStringLiteral("tipo_mov"), pago.forma_pago},
            {QStringLiteral("nro_mov"), numero},
            {QStringLiteral("banco_ing"), texto_movimiento(QString())},
            {QStringLiteral("concepto"), concepto},
            {QStringLiteral("beneficiario"), texto_movimiento(beneficiario)},
            {QStringLiteral("comp_egr"), texto_movimiento(comprobante)}};
}

// A row's line of the movement, with the given description.
ColumnasMovimiento linea_pago(const PagoNomina& pago, const FilaPago& f, const QString& descripcion)
{
    return {{QStringLiteral("descripcion"), descripcion},
            {QStringLiteral("monto"), monto_egreso(f.monto)},
            {QStringLiteral("fecha"), pago.fecha},
            {QStringLiteral("cc_mov"), texto_movimiento(f.cuenta)},
            {QStringLiteral("id_cc"), numero_o_nulo(f.id_cc)}};
}

// The payroll lines the chosen rows pay, each once, in the rows' order,
// with their workers and amounts as listed.
template <typename Eleccion>
std::vector<LineaListada> lineas_pagadas(const std::vector<FilaPago>& filas, Eleccion elegida)
{
    std::vector<LineaListada> r;
    QSet<qint64> vistas;
    for (const FilaPago& f : filas) {
        if (!elegida(f))
            continue;
        std::vector<LineaListada> propias = f.lineas;
        if (propias.empty() && f.id_row > 0)
            propias.push_back({f.id_row, trabajador_de_fila(f), f.monto});
        for (const LineaListada& l : propias)
            if (l.id > 0 && !vistas.contains(l.id)) {
                vistas.insert(l.id);
                r.push_back(l);
            }
    }
    return r;
}

// The run's unpaid lines a payment may pay (alias a), with their values;
// a saved liquidation's loan repayments (id_liq) are no payroll's.
QString lineas_por_pagar(const CorridaPago& corrida, QVariantList& valores)
{
    valores << corrida.desde << corrida.hasta.addDays(1);
    return QStringLiteral(
               " from trab_nomina a join trab_conceptos d on d.id_concepto_nomina=a.id_concepto "
               "where d.tipo_movimiento='Total' and d.aportes=0 and a.monto<>0 and a.fecha_inicio>=? and "
               "a.fecha_fin<? and a.fecha_pago is null and a.id_liq is null") +
           condicion_corrida(corrida, valores);
}

// The workers whose lines among those a summary pays sum 0,00 or below,
// each line as the payment records it, by id, each with that sum and his
// name (one statement, when there are any).
Resultado<std::vector<CobroCorrida>> sin_cobro_en_resumen(Conexion& c, const std::vector<LineaListada>& lineas)
{
    std::map<qint64, Decimal> sumas;
    for (const LineaListada& l : lineas)
        sumas[l.id_trabajador] += monto_egreso(l.monto);
    std::vector<CobroCorrida> r;
    std::vector<qint64> ids;
    for (const auto& [id, suma] : sumas)
        if (!(suma > Decimal())) {
            ids.push_back(id);
            r.push_back({id, QString(), suma});
        }
    if (r.empty())
        return r;
    QHash<qint64, QString> nombres;
    auto leidos = por_bloques(ids, {}, [&](const QString& marcas, const QVariantList& valores) -> Resultado<void> {
        Consulta q(c,
                   QStringLiteral("select id_trabajador, apellido, nombre from trabajador where id_trabajador in (") +
                       marcas + QLatin1Char(')'));
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente())
            nombres.insert(q.entero(0), q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed());
        return {};
    });
    if (!leidos)
        return leidos.error();
    for (CobroCorrida& t : r)
        t.nombre = nombres.value(t.id_trabajador);
    return r;
}

// The workers of the lines the payment books (FilasPagadas), with their
// payment form, account and bank, by worker id, why the files of those
// layouts leave them out for their cédula (cedula_fuera_de_disenos), and,
// as `total`, the sum of those lines of each as the payment records them:
// two set statements (the run's lines, then its workers), whatever the
// number of workers.
Resultado<std::vector<FilaNeto>> trabajadores_marcados(Conexion& c, const PagoNomina& pago,
                                                       const std::vector<int>& disenos)
{
    QSet<qint64> claves;
    for (const LineaListada& l : lineas_pagadas(pago.filas, FilasPagadas(pago.filas)))
        claves.insert(l.id);
    QHash<qint64, Decimal> sumas;
    {
        QVariantList valores;
        LecturaMasiva q(c, QStringLiteral("select a.id_principal, a.id_trabajador, a.monto") +
                               lineas_por_pagar(pago.corrida, valores));
        if (auto r = q.ejecutar(valores); !r)
            return r.error();
        while (q.siguiente()) {
            if (!claves.contains(q.entero(0)))
                continue;
            const auto monto = leer_decimal(q, 2, decimales_monto);
            if (!monto)
                return monto.error();
            sumas[q.entero(1)] += monto_egreso(*monto);
        }
    }
    QVariantList valores;
    Consulta q(c, QStringLiteral("select b.id_trabajador, b.apellido, b.nombre, b.tipo_cb, b.nro_cb, b.id_banco, "
                                 "k.descripcion, b.cedula, b.venezolano from trabajador b left join bancos k on "
                                 "k.id_banco=b.id_banco "
                                 "where b.id_trabajador in (select a.id_trabajador") +
                      lineas_por_pagar(pago.corrida, valores) + QStringLiteral(") order by b.id_trabajador"));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<FilaNeto> r;
    while (q.siguiente()) {
        const auto suma = sumas.constFind(q.entero(0));
        if (suma == sumas.constEnd())
            continue;
        FilaNeto f;
        f.id_trabajador = q.entero(0);
        f.nombre_trabajador = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed();
        f.tipo_cb = q.texto(3);
        f.nro_cb = q.texto(4);
        f.id_banco = q.es_nulo(5) ? 0 : q.entero(5);
        f.banco = q.texto(6).trimmed();
        f.falta_cedula = cedula_fuera_de_disenos(q.texto(7), q.texto(8), disenos);
        f.total = *suma;
        r.push_back(std::move(f));
    }
    return r;
}

// Why the account does not pay the worker as he collects: from a bank
// account, what keeps him out of a file of its bank (every account kind,
// and a cédula no file can carry, or one longer than the field of a file
// of its bank: the transfer never reaches him); from a
// cash box, a cheque or an account of his. None for who collects in the
// payment's own form.
std::optional<MotivoFuera> motivo_de_la_cuenta(const FilaNeto& f, const CuentaBancaria& cuenta,
                                               const QString& forma_pago)
{
    const QString tipo = f.tipo_cb.trimmed().toUpper();
    std::optional<MotivoFuera> m;
    if (!cuenta.caja) {
        m = motivo_sin_abono(f, CuentasFilas::Todas, cuenta.id_banco);
        if (!m && !f.falta_cedula.isEmpty())
            m = MotivoFuera::SinCedula;
    } else if (tipo == QLatin1String("CH"))
        m = MotivoFuera::Cheque;
    else if (tipo != QLatin1String("EF") && !f.nro_cb.trimmed().isEmpty())
        m = MotivoFuera::CobraEnCuenta;
    if ((m == MotivoFuera::Efectivo && forma_pago == QLatin1String("EF")) ||
        (m == MotivoFuera::Cheque && forma_pago == QLatin1String("CH")))
        return std::nullopt;
    return m;
}

}  // namespace

Resultado<AntesDelPago> verificar_pago_nomina(Conexion& c, const Contexto& contexto, const PagoNomina& pago)
{
    const OperacionEnCurso operacion(c, operacion_pago_nomina(pago));
    AntesDelPago antes;
    OpcionesListadoPago listado;
    listado.corrida = pago.corrida;
    listado.filtro = pago.filtro;
    auto pagada = corrida_pagada(c, listado);
    if (!pagada)
        return pagada.error();
    if (!pagada->empty()) {
        auto fuera = por_pagar_fuera_del_filtro(c, listado);
        if (!fuera)
            return fuera.error();
        antes.pagada = std::move(*pagada);
        antes.por_pagar_fuera = std::move(*fuera);
        return antes;
    }
    if (auto r = rechazo_pago_nomina(c, contexto, pago); !r)
        return r.error();
    // A line paid or changed since the list was read: refused before the
    // question, as the payment refuses it under its lock.
    if (auto v = verificar_lineas_sin_pagar(c, lineas_pagadas(pago.filas, FilasPagadas(pago.filas)), listar_de_nuevo);
        !v)
        return v.error();
    const auto cuenta = leer_cuenta_bancaria(c, pago.cuenta.trimmed());
    if (!cuenta)
        return cuenta.error();
    if (!*cuenta)
        return antes;
    antes.caja = (*cuenta)->caja;
    const auto cargos = anuncio_cargos(c, cargos_pago_nomina(pago, QString(), pago.numero));
    if (!cargos)
        return cargos.error();
    antes.cargos = *cargos;
    Consulta banco(c, QStringLiteral("select descripcion from bancos where id_banco=?"));
    if (!banco.ejecutar({(*cuenta)->id_banco}))
        return banco.fallo();
    if (banco.siguiente())
        antes.banco_cuenta = banco.texto(0).trimmed();
    // A transfer reaches the workers through the files of the account's
    // bank: a cédula one of them cannot carry is named.
    const auto trabajadores =
        trabajadores_marcados(c, pago, antes.caja ? std::vector<int>() : disenos_del_banco(antes.banco_cuenta));
    if (!trabajadores)
        return trabajadores.error();
    // A summary row is no worker: the payment cannot leave out of it the
    // lines of one whom the rows ticked leave 0,00 or below.
    std::vector<CobroCorrida> resumen_sin_cobro;
    for (const FilaNeto& f : *trabajadores)
        if (!(f.total > Decimal()))
            resumen_sin_cobro.push_back({f.id_trabajador, f.nombre_trabajador, f.total});
    if (!resumen_sin_cobro.empty())
        return rechazo_resumen_sin_cobro(resumen_sin_cobro);
    for (const FilaNeto& f : *trabajadores)
        if (const auto motivo = motivo_de_la_cuenta(f, **cuenta, pago.forma_pago.trimmed()))
            antes.fuera.push_back({f, *motivo});
    return antes;
}

Resultado<qint64> procesar_pago(Conexion& c, const PagoNomina& pago, const OpcionesPagoNomina& opciones)
{
    const OperacionEnCurso operacion(c, operacion_pago_nomina(pago));
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    if (auto b = bloquear_numeracion(c); !b)
        return b.error();
    // A worker whose ticked lines sum 0,00 or below is not booked, whatever
    // was checked before: by line his rows are left out.
    const FilasPagadas se_pagan(pago.filas);
    const auto pagadas = lineas_pagadas(pago.filas, se_pagan);
    if (pagadas.empty() && !se_pagan.sin_cobro().empty())
        return nada_que_pagar(se_pagan.sin_cobro());
    // Every line it pays, re-read at once: one paid, gone or at another
    // amount than listed refuses the payment.
    if (auto v = verificar_lineas_sin_pagar(c, pagadas, listar_de_nuevo); !v)
        return v.error();
    // A summary row sums several workers and is paid whole: it cannot leave
    // out one whose lines there sum 0,00 or below, and is refused; each
    // books what the lines it marks sum, each to the cent.
    PagoNomina a_pagar = pago;
    if (pago.resumen) {
        const auto sin_cobro = sin_cobro_en_resumen(c, pagadas);
        if (!sin_cobro)
            return sin_cobro.error();
        if (!sin_cobro->empty()) {
            QSet<qint64> fuera;
            for (const CobroCorrida& k : *sin_cobro)
                fuera.insert(k.id_trabajador);
            if (std::all_of(pagadas.begin(), pagadas.end(),
                            [&fuera](const LineaListada& l) { return fuera.contains(l.id_trabajador); }))
                return nada_que_pagar(*sin_cobro);
            return rechazo_resumen_sin_cobro(*sin_cobro);
        }
        for (FilaPago& f : a_pagar.filas)
            if (f.marcada && !f.lineas.empty()) {
                f.monto = Decimal();
                for (const LineaListada& l : f.lineas)
                    f.monto += monto_egreso(l.monto);
            }
    }
    const auto comprobante = comprobante_pago(c, pago.forma_pago);
    if (!comprobante)
        return comprobante.error();
    const QString numero =
        pago.numero.trimmed().isEmpty() ? opciones.hoy.toString(QStringLiteral("ddMMyyyy")) : pago.numero;
    MovimientoTesoreria mov;
    mov.lado = LadoMovimiento::Egreso;
    mov.pagado = Pagado{pago.tipo_beneficiario, pago.codigo_beneficiario};
    mov.encabezado = encabezado_pago(pago, numero, concepto_pago_nomina(pago), pago.beneficiario, *comprobante);
    mov.encabezado.emplace_back(QStringLiteral("recargo"), pago.recargo ? c.dialecto().valor_verdadero : 0);
    for (const FilaPago& f : a_pagar.filas)
        if (se_pagan(f) && !monto_egreso(f.monto).es_cero()) {
            ColumnasMovimiento linea = linea_pago(pago, f, f.trabajador + QLatin1Char('/') + f.concepto);
            linea.emplace_back(QStringLiteral("id_trab"), pago.resumen ? QVariant(f.id_row) : numero_o_nulo(f.codigo));
            mov.lineas.push_back(std::move(linea));
        }
    const auto id = escribir_movimiento(c, mov);
    if (!id)
        return id.error();
    if (auto m = marcar_lineas_pagadas(c, claves_lineas(pagadas), *id, pago.fecha); !m)
        return m.error();

    if (auto cargos =
            registrar_cargos(c, cargos_pago_nomina(a_pagar, opciones.usuario, numero), *id, opciones.al_fallar_cargo);
        !cargos)
        return cargos.error();
    if (auto confirmada = t.confirmar(); !confirmada)
        return confirmada.error();
    return *id;
}

namespace {

// The first cheque number as typed, as a whole number (a half to the even
// neighbour) that leaves room for the run's last one; nullopt when it is
// none.
std::optional<qint64> cheque_inicial(const QString& texto, size_t cheques)
{
    const std::optional<Decimal> d = Decimal::de_texto(texto.trimmed());
    if (!d)
        return std::nullopt;
    const qint64 n = d->redondeado(0, Redondeo::MitadPar).parte_entera();
    if (n < 0 || n + static_cast<qint64>(cheques) - 1 > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return n;
}

// "nombre apellido" of each worker, as the worker's record holds them.
Resultado<QHash<qint64, QString>> nombres_trabajadores(Conexion& c, const std::vector<ChequeTrabajador>& cheques)
{
    QStringList marcas;
    QVariantList ids;
    for (const ChequeTrabajador& ch : cheques) {
        marcas << QStringLiteral("?");
        ids << ch.id_trabajador;
    }
    Consulta q(c, QStringLiteral("select id_trabajador, nombre, apellido from trabajador where id_trabajador in (") +
                      marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
    if (!q.ejecutar(ids))
        return q.fallo();
    QHash<qint64, QString> r;
    while (q.siguiente())
        r.insert(q.entero(0), q.texto(1) + QLatin1Char(' ') + q.texto(2));
    return r;
}

}  // namespace

std::vector<ChequeTrabajador> cheques_trabajador(const std::vector<FilaPago>& filas)
{
    std::vector<ChequeTrabajador> r;
    QSet<qint64> vistos;
    for (const FilaPago& f : filas) {
        const qint64 id = trabajador_de_fila(f);
        if (id != 0 && f.marcada && !vistos.contains(id)) {
            vistos.insert(id);
            r.push_back({id, QString(), 0});
        }
    }
    return r;
}

QString concepto_pago_trabajador(const QString& nombre, const QDate& fecha)
{
    return QStringLiteral("PAGO NÓMINA TRABAJADOR ") + nombre + QStringLiteral(" DIA ") + fecha_visible(fecha);
}

Resultado<SecuenciaCheques> pago_secuencia_cheques(Conexion& c, const Contexto& contexto, const PagoNomina& pago,
                                                   const OpcionesSecuenciaCheques& opciones)
{
    const OperacionEnCurso operacion(c, operacion_pago_nomina(pago));
    SecuenciaCheques secuencia;
    secuencia.cheques = cheques_trabajador(pago.filas);
    if (pago.cuenta.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un banco para continuar"));
    if (secuencia.cheques.empty())
        return Fallo::regla(QStringLiteral("No hay información que procesar"));
    if (!pago.fecha.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar una fecha del movimiento"));
    if (auto r = rechazo_derechos_pago(c, contexto); !r)
        return r.error();
    if (auto r = rechazo_cierre_pago(c, pago.fecha); !r)
        return r.error();
    if (auto r = rechazo_mes_cerrado(c, pago.fecha); !r)
        return r.error();
    // Each cheque's rows in the list's order.
    QHash<qint64, std::vector<FilaPago>> filas_cheque;
    for (const ChequeTrabajador& ch : secuencia.cheques)
        filas_cheque.insert(ch.id_trabajador, {});
    for (const FilaPago& f : pago.filas)
        if (const auto i = filas_cheque.find(trabajador_de_fila(f)); i != filas_cheque.end())
            i->push_back(f);
    // A line paid or changed since the list was read: refused before the
    // question, as under the run's lock.
    const auto con_cheque = [&filas_cheque](const FilaPago& f) {
        return filas_cheque.contains(trabajador_de_fila(f));
    };
    if (auto v = verificar_lineas_sin_pagar(c, lineas_pagadas(pago.filas, con_cheque), listar_de_nuevo); !v)
        return v.error();
    // A cheque of 0 or below, as recorded, is no payment: every such
    // worker named before the question.
    std::vector<TotalEgreso> totales;
    for (const ChequeTrabajador& ch : secuencia.cheques) {
        const std::vector<FilaPago>& suyas = filas_cheque[ch.id_trabajador];
        TotalEgreso e{suyas.front().trabajador, Decimal()};
        for (const FilaPago& f : suyas)
            e.total += monto_egreso(f.monto);
        totales.push_back(std::move(e));
    }
    if (auto r = verificar_totales_egreso(totales, operacion_pago_nomina(pago)); !r)
        return r.error();

    const std::optional<QString> texto = opciones.cheque_inicial ? opciones.cheque_inicial() : std::nullopt;
    if (!texto)
        return secuencia;
    const std::optional<qint64> primero = cheque_inicial(*texto, secuencia.cheques.size());
    if (!primero)
        return Fallo::regla(QStringLiteral("El nro de cheque inicial debe ser un número entero"));
    qint64 numero = *primero;
    for (ChequeTrabajador& ch : secuencia.cheques)
        ch.nro_cheque = QStringLiteral("%1").arg(numero++, 8, 10, QLatin1Char('0'));
    const QString pregunta = QStringLiteral("¿Confirma generar los pagos con secuencia de cheques desde ") +
                             QString::number(*primero) + QStringLiteral(" hasta ") + QString::number(numero - 1) +
                             QStringLiteral(" del banco ") + pago.texto_cuenta + QLatin1Char('?');
    if (!opciones.confirmar || !opciones.confirmar(pregunta))
        return secuencia;

    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return t.fallo();
    if (auto b = bloquear_numeracion(c); !b)
        return b.error();
    // Every line the run pays is re-read at once before any cheque is
    // written: paid, gone or at another amount than listed refuses it.
    if (auto v = verificar_lineas_sin_pagar(c, lineas_pagadas(pago.filas, con_cheque), listar_de_nuevo); !v)
        return v.error();
    const auto todas = [](const FilaPago&) {
        return true;
    };
    const auto nombres = nombres_trabajadores(c, secuencia.cheques);
    if (!nombres)
        return nombres.error();
    const QString periodo = QStringLiteral("/ Desde") + fecha_visible(pago.corrida.desde) + QStringLiteral(" Hasta ") +
                            fecha_visible(pago.corrida.hasta);
    for (ChequeTrabajador& ch : secuencia.cheques) {
        const QString nombre = nombres->value(ch.id_trabajador);
        const auto comprobante = comprobante_pago(c, pago.forma_pago);
        if (!comprobante)
            return comprobante.error();
        MovimientoTesoreria mov;
        mov.lado = LadoMovimiento::Egreso;
        mov.pagado = Pagado{beneficiario_trabajador, QString::number(ch.id_trabajador)};
        mov.encabezado =
            encabezado_pago(pago, ch.nro_cheque, concepto_pago_trabajador(nombre, pago.fecha), nombre, *comprobante);
        const std::vector<FilaPago>& suyas = filas_cheque[ch.id_trabajador];
        for (const FilaPago& f : suyas)
            if (!monto_egreso(f.monto).es_cero())
                mov.lineas.push_back(linea_pago(pago, f, f.trabajador + QLatin1Char('/') + f.concepto + periodo));
        const auto id = escribir_movimiento(c, mov);
        if (!id)
            return id.error();
        if (auto m = marcar_lineas_pagadas(c, claves_lineas(lineas_pagadas(suyas, todas)), *id, pago.fecha); !m)
            return m.error();
        ch.id_mov = *id;
    }
    if (auto confirmada = t.confirmar(); !confirmada)
        return confirmada.error();
    secuencia.escrita = true;
    return secuencia;
}

QString aviso_nomina_pagada(Conexion& c, const std::vector<qint64>& ids)
{
    const auto aviso = [&c, &ids] {
        const OperacionEnCurso lectura(c, AccionSentencia::Leer, QStringLiteral("enc_cxp"));
        return aviso_pago_completado(c, ids);
    }();
    if (aviso)
        return *aviso;
    // Committed all the same: said by the movements' ids, why they are not
    // shown, and where the clerk finds them.
    constexpr std::size_t tope = 20;
    QStringList numeros;
    for (std::size_t i = 0; i < std::min(ids.size(), tope); ++i)
        numeros << QString::number(ids[i]);
    if (ids.size() > tope)
        numeros << QStringLiteral("… y %1 movimientos más").arg(ids.size() - tope);
    const bool uno = ids.size() == 1;
    return QStringLiteral("Proceso Completado: la nómina quedó pagada con ") +
           (uno ? QStringLiteral("el egreso Id Movimiento ") : QStringLiteral("los egresos Id Movimiento ")) +
           numeros.join(QStringLiteral(", ")) + QStringLiteral(".\n\n") + aviso.error().mensaje() +
           QStringLiteral(".\n\n") + (uno ? QStringLiteral("Búsquelo") : QStringLiteral("Búsquelos")) +
           QStringLiteral(" entre los egresos de tesorería o en Procesos → Nómina → Ver Pago.");
}
