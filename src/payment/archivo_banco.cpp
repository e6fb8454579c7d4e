#include "payment/archivo_banco.h"

#include <QHash>
#include <algorithm>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "bd/textos.h"
#include "common/formato.h"
#include "common/identidad.h"
#include "engine/lectura.h"
#include "masters/estado_movimiento.h"
#include "payment/bank_layouts/bancaribe.h"
#include "payment/bank_layouts/banesco.h"
#include "payment/bank_layouts/banplus.h"
#include "payment/bank_layouts/bicentenario.h"
#include "payment/bank_layouts/bod.h"
#include "payment/bank_layouts/exterior.h"
#include "payment/bank_layouts/fondo_comun.h"
#include "payment/bank_layouts/mercantil.h"
#include "payment/bank_layouts/provincial.h"
#include "payment/bank_layouts/sofitasa.h"
#include "payment/bank_layouts/tarjetas.h"
#include "payment/bank_layouts/tesoro.h"
#include "payment/bank_layouts/venezuela.h"
#include "treasury/busquedas_tesoreria.h"
#include "treasury/cuentas_bancarias.h"
#include "treasury/movimientos.h"

namespace {

using Constructor = Resultado<ArchivoBanco> (*)(Conexion&, const DatosArchivoBanco&, const SeleccionArchivoBanco&);

// "Provincial", "Provincial 2" and "Provincial 3": one builder, the fill
// text by the entry.
Resultado<ArchivoBanco> provincial(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    const QString relleno = d.diseno == diseno_provincial2   ? QStringLiteral("000000000")
                            : d.diseno == diseno_provincial3 ? QStringLiteral("espacio")
                                                             : QStringLiteral("0000000000");
    return ver_proceso_provincial(c, d, s, relleno);
}

// The builder of each layout; nullptr for those not built yet.
Constructor constructor(int diseno)
{
    switch (diseno) {
        case diseno_banesco:
            return &ver_proceso_banesco;
        case diseno_banesco_ct:
            return &ver_proceso_banesco_ct;
        case diseno_mercantil:
            return &ver_proceso_mercantil;
        case diseno_mercantil2:
            return &ver_proceso_mercantil2;
        case diseno_bicentenario:
            return &ver_proceso_bicentenario;
        case diseno_bicentenario_nvo:
            return &ver_proceso_bicentenario_nvo;
        case diseno_bicentenario_ct:
            return &ver_proceso_bicentenario_ct;
        case diseno_venezuela:
            return &ver_proceso_venezuela;
        case diseno_tesoro:
            return &ver_proceso_tesoro;
        case diseno_sofitasa:
            return &ver_proceso_sofitasa;
        case diseno_bancaribe:
            return &ver_proceso_bancaribe;
        case diseno_banplus:
            return &ver_proceso_banplus;
        case diseno_tarjetas:
            return &ver_proceso_tarjetas;
        case diseno_provincial:
        case diseno_provincial2:
        case diseno_provincial3:
            return &provincial;
        case diseno_bod:
            return &ver_proceso_bod;
        case diseno_exterior:
            return &ver_proceso_exterior;
        case diseno_fondo_comun:
            return &ver_proceso_fondo_comun;
        default:
            return nullptr;
    }
}

// A bank's name as the messages say it; "sin banco" for none.
QString nombre_banco(const QString& banco)
{
    return banco.isEmpty() ? QStringLiteral("sin banco") : banco;
}

// "Banco Mercantil" as the bank is named, else "banco MERCANTIL".
QString del_banco(const QString& banco)
{
    return (banco.startsWith(QStringLiteral("banco "), Qt::CaseInsensitive) ? QString() : QStringLiteral("banco ")) +
           banco;
}

// Movements that paid the worker, as the clerk finds them: "con el cheque
// 500, el egreso Id Movimiento 6 ... por 1.250,00 y en efectivo, el egreso
// ...".
QString nombrar_pagos(const std::vector<PagoAparte>& pagos)
{
    QStringList r;
    for (const PagoAparte& p : pagos)
        r << nombre_pago_aparte(p);
    return enumerar(r);
}

// Those that paid him apart.
QString pagos_aparte(const FilaNeto& f)
{
    return nombrar_pagos(f.pagado_aparte);
}

// Why the worker is not in the file, in the clerk's words.
QString motivo_fuera(const FueraDelArchivo& x)
{
    const FilaNeto& f = x.fila;
    switch (x.motivo) {
        case MotivoFuera::Efectivo:
            return QStringLiteral("cobra en efectivo");
        case MotivoFuera::Cheque:
            return QStringLiteral("cobra con cheque");
        case MotivoFuera::SinNumero:
            return QStringLiteral("no tiene número de cuenta");
        case MotivoFuera::TipoCuenta: {
            const QString tipo = f.tipo_cb.trimmed().toUpper();
            return (tipo.isEmpty() ? QStringLiteral("su cuenta no tiene tipo")
                                   : QStringLiteral("su cuenta es de tipo ") + tipo) +
                   QStringLiteral(" y este archivo abona solo cuentas CA y CC");
        }
        case MotivoFuera::OtroBanco:
            return (f.banco.isEmpty() ? QStringLiteral("su cuenta no tiene banco")
                                      : QStringLiteral("su cuenta es del ") + del_banco(f.banco)) +
                   (f.de_la_cuenta.empty() ? QString()
                                           : QStringLiteral("; se le pagó ") + nombrar_pagos(f.de_la_cuenta));
        case MotivoFuera::SinCobro:
            return QStringLiteral("su neto es %1 y no hay nada que abonar").arg(f.total.texto(2));
        case MotivoFuera::CobraEnCuenta:
            return f.banco.isEmpty() ? QStringLiteral("cobra en su cuenta")
                                     : QStringLiteral("cobra en su cuenta del ") + del_banco(f.banco);
        case MotivoFuera::SinCedula:
            return f.falta_cedula.isEmpty() ? QStringLiteral("no tiene cédula") : f.falta_cedula;
        case MotivoFuera::PagadoAparte:
            return QStringLiteral("pagado ") + pagos_aparte(f) +
                   (f.total.es_cero() ? QString()
                                      : QStringLiteral("; lo que le queda por cobrar de esta cuenta suma %1 y no hay "
                                                       "nada que abonar")
                                            .arg(formatear_monto(f.total)));
    }
    return QString();
}

}  // namespace

const std::vector<DisenoBanco>& disenos_banco()
{
    static const std::vector<DisenoBanco> d = [] {
        using N = NombreArchivo;
        const auto t = CuentasFilas::Transferencia;
        const auto todas = CuentasFilas::Todas;
        const QStringList banesco{QStringLiteral("BANESCO")};
        const QStringList bicentenario{QStringLiteral("BICENTENARIO")};
        const QStringList provincial{QStringLiteral("PROVINCIAL"), QStringLiteral("BBVA")};
        const QStringList mercantil{QStringLiteral("MERCANTIL")};
        const QStringList bod{QStringLiteral("BOD"), QStringLiteral("OCCIDENTAL DE DESCUENTO")};
        // In the list's order; the text and the cédula field of each are
        // the files' rule's (campos_cedula_pago), set below.
        std::vector<DisenoBanco> r = {
            {{}, N::BNom, todas, true, false, banesco},                                                // Banesco
            {{}, N::BNom, todas, true, true, {QStringLiteral("FONDO COMUN"), QStringLiteral("BFC")}},  // Fondo Común
            {{}, N::BNom, t, true, false, bicentenario},                                               // Bicentenario
            {{}, N::BNom, t, true, false, provincial},                                                 // Provincial
            {{}, N::BNom, t, true, false, bod},                                                        // B.O.D.
            {{}, N::BNom, t, true, true, mercantil},                                                   // Mercantil
            {{}, N::BNom, t, true, false, {QStringLiteral("VENEZUELA"), QStringLiteral("BDV")}},       // Venezuela
            {{}, N::BNom, t, true, false, {QStringLiteral("EXTERIOR")}},                               // Exterior
            {{}, N::BNom, t, true, false, {QStringLiteral("SOFITASA")}},                               // Sofitasa
            {{}, N::BNom, t, true, true, {QStringLiteral("BANCARIBE"), QStringLiteral("CARIBE")}},     // Bancaribe
            {{}, N::BNom, t, true, false, provincial},                                                 // Provincial 2
            {{}, N::NM, t, true, false, {QStringLiteral("TESORO")}},                                   // Del Tesoro
            {{}, N::Abonos, t, false, false, banesco},                   // Banesco(Cesta Tickets)
            {{}, N::BNom, t, false, false, bicentenario},                // Bicentenario(Cesta Tickets)
            {{}, N::BNom, t, true, false, provincial},                   // Provincial 3
            {{}, N::Lote, t, true, false, mercantil},                    // Mercantil 2
            {{}, N::BNom, t, false, false, {}},                          // Abono Tarjetas
            {{}, N::BNom, t, true, false, {QStringLiteral("BANPLUS")}},  // Banplus
            {{}, N::BNom, t, true, false, bicentenario},                 // Bicentenario(Nuevo Formato)
        };
        const std::vector<CampoCedula>& campos = campos_cedula_pago();
        for (size_t i = 0; i < r.size(); ++i) {
            r[i].texto = campos.at(i).archivo;
            r[i].digitos_cedula = campos.at(i).digitos;
        }
        return r;
    }();
    return d;
}

bool diseno_disponible(int diseno)
{
    return constructor(diseno) != nullptr;
}

namespace {

// A bank's name as its layouts name it: capitals without accents, points
// dropped, every other sign a blank, between blanks (" BANCO MERCANTIL ").
QString nombre_comparable(const QString& banco)
{
    QString r;
    for (const QChar ch : banco.normalized(QString::NormalizationForm_D).toUpper()) {
        if (ch == QLatin1Char('.') || ch.category() == QChar::Mark_NonSpacing)
            continue;
        r += ch.unicode() < 128 && ch.isLetterOrNumber() ? ch : QChar(QLatin1Char(' '));
    }
    return r.simplified().prepend(QLatin1Char(' ')).append(QLatin1Char(' '));
}

}  // namespace

std::vector<int> disenos_del_banco(const QString& banco)
{
    const QString nombre = nombre_comparable(banco);
    const std::vector<DisenoBanco>& d = disenos_banco();
    // The bank named first: "Banco Exterior de Venezuela" is Exterior's.
    const DisenoBanco* suyo = nullptr;
    qsizetype donde = -1;
    for (const DisenoBanco& x : d)
        for (const QString& b : x.bancos) {
            const qsizetype i = nombre.indexOf(QLatin1Char(' ') + b + QLatin1Char(' '));
            if (i >= 0 && (donde < 0 || i < donde)) {
                suyo = &x;
                donde = i;
            }
        }
    std::vector<int> r;
    if (suyo)
        for (size_t i = 0; i < d.size(); ++i)
            if (d[i].bancos == suyo->bancos)
                r.push_back(static_cast<int>(i));
    return r;
}

QString cedula_fuera_de_disenos(const QString& cedula, const QString& venezolano, const std::vector<int>& disenos)
{
    const CedulaArchivo sin_campo = cedula_archivo(cedula, venezolano);
    if (!sin_campo.admitida())
        return sin_campo.falta;
    QStringList no_cabe;
    QStringList cabe;
    for (int i : disenos) {
        const DisenoBanco& x = disenos_banco().at(static_cast<size_t>(i));
        if (!x.abona_cuenta)
            continue;
        if (cedula_archivo(cedula, venezolano, {0, x.digitos_cedula}).admitida())
            cabe << citar(x.texto);
        else
            no_cabe << citar(x.texto) + QStringLiteral(" (%1 dígitos)").arg(x.digitos_cedula);
    }
    if (no_cabe.isEmpty())
        return QString();
    return QStringLiteral("su cédula ") + citar(cedula.trimmed()) +
           QStringLiteral(" tiene %1 dígitos: no cabe en ").arg(sin_campo.digitos) +
           (no_cabe.size() == 1 ? QStringLiteral("el archivo ") : QStringLiteral("los archivos ")) +
           no_cabe.join(QStringLiteral(", ")) +
           (cabe.isEmpty() ? QString() : QStringLiteral("; sí en ") + cabe.join(QStringLiteral(", ")));
}

namespace {

// The filter of the run's rows.
FiltroTotalPagado filtro_archivo_banco(const SeleccionArchivoBanco& s, CuentasFilas filas)
{
    FiltroTotalPagado f;
    if (filas == CuentasFilas::Transferencia)
        f.trabajadores.tipos_cuenta = {QStringLiteral("CA"), QStringLiteral("CC")};
    f.id_sucursal = s.id_sucursal;
    f.id_banco = s.id_banco;
    f.fecha_pago = s.fecha_pago;
    return f;
}

}  // namespace

Resultado<SeleccionArchivoBanco> seleccion_archivo_banco(Conexion& c, const DatosArchivoBanco& d)
{
    if (d.diseno < 0 || d.diseno >= static_cast<int>(disenos_banco().size()))
        return Fallo::regla(QStringLiteral("Debe seleccionar el banco"));
    if (d.cuenta_empresa.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe seleccionar una cuenta bancaria"));
    SeleccionArchivoBanco s;
    s.cuenta_empresa = d.cuenta_empresa.trimmed();
    const auto numero = numero_cuenta_bancaria(c, s.cuenta_empresa);
    if (!numero)
        return numero.error();
    s.numero_cuenta = *numero;
    s.corrida = d.corrida;
    s.id_sucursal = d.id_sucursal;
    s.fecha_pago = d.fecha_pago;
    const auto banco = cuenta_contable_banco(c, s.cuenta_empresa, 1);
    if (!banco)
        return banco.error();
    s.banco_cuenta = banco->trimmed().toLongLong();
    if (d.mismo_banco)
        s.id_banco = s.banco_cuenta;
    Consulta nombre(c, QStringLiteral("select descripcion from bancos where id_banco=?"));
    if (!nombre.ejecutar({s.banco_cuenta}))
        return nombre.fallo();
    if (nombre.siguiente())
        s.nombre_banco_cuenta = nombre.texto(0).trimmed();
    return s;
}

Resultado<QString> numero_cuenta_empresa(const SeleccionArchivoBanco& s)
{
    if (s.numero_cuenta.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("La cuenta bancaria «%1» no tiene número de cuenta: colóquelo en Cuentas "
                                           "Bancarias")
                                .arg(s.cuenta_empresa));
    return s.numero_cuenta.trimmed();
}

namespace {

// How the movement paid, with its document number: "con el cheque 500",
// "en efectivo", "con la transferencia 77", "con el depósito 77"; empty
// for another form.
QString forma_pago_aparte(const PagoAparte& p, bool mayuscula)
{
    const QString numero = p.egreso.numero.isEmpty() ? QString() : QLatin1Char(' ') + p.egreso.numero;
    QString t;
    if (p.forma == QLatin1String("CH"))
        t = numero.isEmpty() ? QStringLiteral("con un cheque") : QStringLiteral("con el cheque") + numero;
    else if (p.forma == QLatin1String("EF"))
        t = QStringLiteral("en efectivo");
    else if (p.forma == QLatin1String("TR"))
        t = numero.isEmpty() ? QStringLiteral("con una transferencia")
                             : QStringLiteral("con la transferencia") + numero;
    else if (p.forma == QLatin1String("DP"))
        t = numero.isEmpty() ? QStringLiteral("con un depósito") : QStringLiteral("con el depósito") + numero;
    if (!mayuscula || t.isEmpty())
        return t;
    // "Cheque 500", "Efectivo": the form and its number alone.
    t = t.section(QLatin1Char(' '), t.startsWith(QLatin1String("en ")) ? 1 : 2);
    return con_mayuscula(t);
}

}  // namespace

QString nombre_pago_aparte(const PagoAparte& p)
{
    const QString monto = QStringLiteral(" por ") + formatear_monto(p.monto);
    if (!p.registrado)
        return QStringLiteral("por el movimiento %1, que ya no está registrado,").arg(p.egreso.id_mov) + monto;
    const QString forma = forma_pago_aparte(p, false);
    // The number said with the form is not said again.
    PagoVigente egreso = p.egreso;
    if (!forma.isEmpty() && p.forma != QLatin1String("EF"))
        egreso.numero.clear();
    return (forma.isEmpty() ? QStringLiteral("por ") : forma + QStringLiteral(", ")) + nombre_egreso(egreso) +
           (p.anulado ? QStringLiteral(", que está anulado,") : QString()) + monto;
}

QString celda_pago_aparte(const PagoAparte& p)
{
    QStringList partes;
    if (const QString forma = forma_pago_aparte(p, true); !forma.isEmpty() && p.registrado)
        partes << forma;
    partes << QStringLiteral("Id Movimiento %1").arg(p.egreso.id_mov) + (!p.registrado
                                                                             ? QStringLiteral(" (no registrado)")
                                                                         : p.anulado ? QStringLiteral(" (anulado)")
                                                                                     : QString());
    if (!p.egreso.codigo_cuenta.isEmpty())
        partes << p.egreso.codigo_cuenta;
    return partes.join(QStringLiteral(", "));
}

QString trabajador_fila(const FilaNeto& f)
{
    return QString::number(f.id_trabajador) + QLatin1Char(' ') + f.nombre_trabajador.trimmed();
}

Resultado<std::vector<FilaNeto>> leer_filas_neto(Conexion& c, const SeleccionArchivoBanco& s, CuentasFilas filas,
                                                 const VarianteFilas& v, const ReglaCedula& cedula)
{
    const CorridaPago& r = s.corrida;
    QVariantList valores{r.desde, r.desde.addDays(1), r.hasta, r.hasta.addDays(1)};
    QString lineas = lineas_del_neto(QStringLiteral("trab_nomina")) +
                     QStringLiteral(
                         " and a.monto<>0 and a.fecha_inicio>=? and a.fecha_inicio<? and a.fecha_fin>=? and "
                         "a.fecha_fin<?");
    // Each condition appends its values: one after the other.
    lineas += condicion_corrida(r, valores);
    lineas += condicion_total_pagado(filtro_archivo_banco(s, filas), valores);

    QString primero = v.nombre_primero ? QStringLiteral("b.nombre") : QStringLiteral("b.apellido");
    const QString segundo = v.nombre_primero ? QStringLiteral("b.apellido") : QStringLiteral("b.nombre");
    if (v.primero_recortado)
        primero = QStringLiteral("trim(") + primero + QLatin1Char(')');
    // The lines in one statement, each with the movement that paid it and
    // that movement's account, form and status and how the clerk finds it,
    // and with its worker's columns (read once a worker, at his first
    // line). Thousands of lines: read as a Consulta reads them, without a
    // QVariant per value.
    LecturaMasiva q(c,
                    QStringLiteral("select x.id_trabajador,x.monto,x.id_mov,e.id_mov,e.banco,e.tipo_mov,e.status,"
                                   "e.fecha,e.comp_egr,e.nro_mov,k.descripcion,x.cedula,x.nombre_trabajador,x.tipo_cb,"
                                   "x.nro_cb,x.venezolano,x.email,x.id_banco,n.descripcion") +
                        (v.telefono ? QStringLiteral(",x.telefono_1") : QString()) +
                        QStringLiteral(" from (select a.id_trabajador,a.monto,a.id_mov,b.cedula,") +
                        c.dialecto().concatenar(primero, segundo) +
                        QStringLiteral(" as nombre_trabajador,b.tipo_cb,b.nro_cb,b.venezolano,b.email,b.id_banco") +
                        (v.telefono ? QStringLiteral(",b.telefono_1") : QString()) + lineas +
                        QStringLiteral(") x left join enc_cxp e on e.id_mov=x.id_mov "
                                       "left join cuentas_bancarias k on k.codigo=e.banco "
                                       "left join bancos n on n.id_banco=x.id_banco"));
    if (auto e = q.ejecutar(valores); !e)
        return e.error();
    // Each worker's net is what the payment records for his lines: each
    // line to the cent (monto_egreso), added; summed by the movement that
    // paid them (0: none, or a payment date marked without one).
    struct NetoTrabajador {
        FilaNeto fila;
        std::map<qint64, Decimal> por_movimiento;
    };
    std::vector<NetoTrabajador> trabajadores;
    QHash<qint64, size_t> de_trabajador;
    // The movements that paid some, by id: whether the file sends them.
    struct Movimiento {
        bool del_archivo = false;
        PagoAparte pago;
    };
    std::map<qint64, Movimiento> movimientos;
    const QString cuenta_que_paga = s.cuenta_empresa.trimmed().toUpper();
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 1, decimales_monto);
        if (!monto)
            return monto.error();
        const qint64 id = q.entero(0);
        auto t = de_trabajador.constFind(id);
        if (t == de_trabajador.constEnd()) {
            FilaNeto f;
            f.id_trabajador = id;
            f.nombre_trabajador = q.texto(12);
            f.tipo_cb = q.texto(13);
            f.nro_cb = q.texto(14);
            const CedulaArchivo identidad = cedula_archivo(q.texto(11), q.texto(15), cedula);
            f.cedula = identidad.identidad.cedula;
            f.venezolano = identidad.admitida() ? identidad.identidad.nacionalidad : letra_nacionalidad(q.texto(15));
            f.falta_cedula = identidad.falta;
            f.email = q.texto(16);
            f.id_banco = q.entero(17);
            f.banco = q.texto(18).trimmed();
            if (v.telefono)
                f.telefono_1 = q.texto(19);
            t = de_trabajador.insert(id, trabajadores.size());
            trabajadores.push_back({std::move(f), {}});
        }
        const qint64 movimiento = q.es_nulo(2) ? 0 : std::max<qint64>(q.entero(2), 0);
        trabajadores[*t].por_movimiento[movimiento] += monto_egreso(*monto);
        if (movimiento == 0 || movimientos.contains(movimiento))
            continue;
        Movimiento m;
        PagoAparte& p = m.pago;
        p.egreso.id_mov = movimiento;
        p.registrado = !q.es_nulo(3);
        if (p.registrado) {
            p.egreso.codigo_cuenta = q.texto(4).trimmed();
            p.forma = q.texto(5).trimmed().toUpper();
            p.anulado = movimiento_anulado(q.texto(6));
            p.egreso.fecha = q.fecha(7);
            p.egreso.comprobante = q.texto(8).trimmed();
            p.egreso.numero = q.texto(9).trimmed();
            const QString descripcion = q.texto(10).trimmed();
            p.egreso.cuenta = descripcion.isEmpty() ? p.egreso.codigo_cuenta : descripcion;
        }
        // The file is the paying account's transfer: what its transfer or
        // deposit paid goes in it; a cheque, cash, or another account's
        // movement paid apart.
        m.del_archivo = p.registrado && !p.anulado && p.egreso.codigo_cuenta.toUpper() == cuenta_que_paga &&
                        (p.forma == QLatin1String("TR") || p.forma == QLatin1String("DP"));
        movimientos.emplace(movimiento, std::move(m));
    }
    std::sort(trabajadores.begin(), trabajadores.end(), [](const NetoTrabajador& x, const NetoTrabajador& y) {
        return x.fila.id_trabajador < y.fila.id_trabajador;
    });
    std::vector<FilaNeto> r_filas;
    r_filas.reserve(trabajadores.size());
    for (NetoTrabajador& t : trabajadores) {
        FilaNeto& f = t.fila;
        // What his account's transfers booked him, else what is owed him:
        // never the one netted with the other.
        std::optional<Decimal> por_pagar;
        Decimal transferido;
        for (const auto& [id, monto] : t.por_movimiento) {
            const auto m = movimientos.find(id);
            if (m == movimientos.end()) {
                por_pagar = por_pagar.value_or(Decimal()) + monto;
                continue;
            }
            PagoAparte p = m->second.pago;
            p.monto = monto;
            if (m->second.del_archivo) {
                transferido += monto;
                f.de_la_cuenta.push_back(std::move(p));
            } else {
                f.pagado_aparte.push_back(std::move(p));
            }
        }
        if (f.de_la_cuenta.empty()) {
            f.total = por_pagar.value_or(Decimal());
        } else {
            f.total = transferido;
            f.sin_pagar = por_pagar;
        }
        if (!f.total.valido())
            return Fallo::base_datos(f.total.motivo());
        r_filas.push_back(std::move(f));
    }
    return r_filas;
}

Resultado<QString> numero_con_ceros(qint64 numero, int digitos)
{
    const QString t = QString::number(numero);
    if (numero < 0 || t.size() > digitos)
        return Fallo::regla(QStringLiteral("El número %1 no cabe en %2 dígitos").arg(t).arg(digitos));
    return t.rightJustified(digitos, QLatin1Char('0'));
}

QString cedula_limpia(const QString& cedula)
{
    QString t = cedula.trimmed();
    t.remove(QLatin1Char('V'));
    t.remove(QLatin1Char('-'));
    return t;
}

namespace {

// The number's digits without leading zeros ("0" for none), or why it is
// no number (quoting `citado`).
Resultado<QString> digitos_del_numero(const QString& valor, const QString& campo, const QString& citado)
{
    QString t = valor.trimmed();
    if (!t.isEmpty() && QStringLiteral("VvEe").contains(t.front()))
        t.remove(0, 1);
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('.'));
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return Fallo::regla(QStringLiteral("%1 «%2» tiene caracteres que no son dígitos").arg(campo, citado));
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    if (t.isEmpty())
        t = QStringLiteral("0");
    return t;
}

}  // namespace

Resultado<QString> digitos_con_ceros(const QString& valor, int digitos, const QString& campo, const QString& citado)
{
    const QString cita = citado.isNull() ? valor.trimmed() : citado.trimmed();
    const auto t = digitos_del_numero(valor, campo, cita);
    if (!t)
        return t;
    if (t->size() > digitos)
        return Fallo::regla(QStringLiteral("%1 «%2» no cabe en %3 dígitos").arg(campo, cita).arg(digitos));
    return t->rightJustified(digitos, QLatin1Char('0'));
}

Resultado<QString> digitos_sin_cortar(const QString& valor, int digitos, const QString& campo)
{
    const auto t = digitos_del_numero(valor, campo, valor.trimmed());
    if (!t)
        return t;
    return t->rightJustified(digitos, QLatin1Char('0'));
}

Resultado<QString> campo_con_blancos(const QString& texto, int ancho, const QString& campo)
{
    if (texto.size() > ancho)
        return Fallo::regla(QStringLiteral("%1 «%2» no cabe en %3 caracteres").arg(campo, texto).arg(ancho));
    return con_blancos(texto, ancho);
}

Resultado<ArchivoBanco> construir_archivo_banco(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    const Constructor f = constructor(d.diseno);
    if (!f)
        return Fallo::regla(QStringLiteral("El archivo de este banco aún no está disponible"));
    const DisenoBanco& diseno = disenos_banco()[static_cast<size_t>(d.diseno)];
    // Ten digits name an account at the paying account's bank alone: a
    // worker of another is never written there, whatever the flag.
    SeleccionArchivoBanco seleccion = s;
    if (diseno.diez_digitos)
        seleccion.id_banco = s.banco_cuenta;
    auto r = f(c, d, seleccion);
    if (r) {
        r->diseno = d.diseno;
        r->desde = s.corrida.desde;
        r->hasta = s.corrida.hasta;
        r->banco_cuenta = s.nombre_banco_cuenta;
        r->valida_banco = s.id_banco.has_value();
        if (diseno.abona_cuenta) {
            for (const FilaNeto& a : r->abonos) {
                if (a.id_banco != s.banco_cuenta)
                    r->otro_banco << trabajador_fila(a) + QStringLiteral(" (") + nombre_banco(a.banco) +
                                         QLatin1Char(')');
            }
        }
        // Those left out on reading and those the layout skipped, in the
        // rows' order.
        std::stable_sort(r->fuera.begin(), r->fuera.end(), [](const FueraDelArchivo& x, const FueraDelArchivo& y) {
            return x.fila.id_trabajador < y.fila.id_trabajador;
        });
        if (r->completo && r->abonos.empty())
            r->aviso = archivo_sin_abonos(*r);
        else if (const QString fuera = fuera_del_archivo(*r); !fuera.isEmpty())
            r->aviso = r->aviso.isEmpty() ? fuera : fuera + QStringLiteral("\n\n") + r->aviso;
    }
    return r;
}

std::optional<MotivoFuera> motivo_sin_abono(const FilaNeto& f, CuentasFilas cuentas, std::optional<qint64> banco)
{
    const QString tipo = f.tipo_cb.trimmed().toUpper();
    if (tipo == QLatin1String("EF"))
        return MotivoFuera::Efectivo;
    if (tipo == QLatin1String("CH"))
        return MotivoFuera::Cheque;
    if (f.nro_cb.trimmed().isEmpty())
        return MotivoFuera::SinNumero;
    if (cuentas == CuentasFilas::Transferencia && tipo != QLatin1String("CA") && tipo != QLatin1String("CC"))
        return MotivoFuera::TipoCuenta;
    if (banco && f.id_banco != *banco)
        return MotivoFuera::OtroBanco;
    return std::nullopt;
}

QString nombrar_fuera(const QString& encabezado, const std::vector<FueraDelArchivo>& fuera)
{
    if (fuera.empty())
        return QString();
    QStringList r{encabezado};
    bool en_la_ficha = false;
    bool sin_cedula = false;
    for (const FueraDelArchivo& x : fuera) {
        r << trabajador_fila(x.fila) + QStringLiteral(": ") + motivo_fuera(x);
        sin_cedula = sin_cedula || x.motivo == MotivoFuera::SinCedula;
        en_la_ficha = en_la_ficha || (x.motivo != MotivoFuera::SinCobro && x.motivo != MotivoFuera::SinCedula &&
                                      x.motivo != MotivoFuera::PagadoAparte);
    }
    QString t = r.join(QLatin1Char('\n'));
    if (sin_cedula)
        t += QStringLiteral(
            "\n\nLa cédula de cada trabajador está en «Cédula:» de la ventana Trabajador (Maestros → "
            "Trabajadores).");
    if (en_la_ficha)
        t += QStringLiteral(
            "\n\nLa forma de pago y la cuenta de cada trabajador están en «Cta. Bancaria Nómina:», y su banco en "
            "«Entidad Bancaria:», en la pestaña Administrativo de la ventana Trabajador (Maestros → "
            "Trabajadores).");
    return t;
}

namespace {

// The layout built, if any.
const DisenoBanco* diseno_de(const ArchivoBanco& a)
{
    return a.diseno >= 0 && a.diseno < static_cast<int>(disenos_banco().size())
               ? &disenos_banco()[static_cast<size_t>(a.diseno)]
               : nullptr;
}

// Where those at another bank whom the paying account's transfer paid
// are credited: the layouts of that account's bank that write a whole
// account (and ask before crediting another bank), unless the company
// keeps each file to its bank; else nowhere, and the transfer is annulled
// to pay them from an account of their bank.
QString camino_otro_banco(const ArchivoBanco& a, const QStringList& cobrados)
{
    QStringList enteros;
    for (const int i : disenos_del_banco(a.banco_cuenta)) {
        const DisenoBanco& x = disenos_banco()[static_cast<size_t>(i)];
        if (x.abona_cuenta && !x.diez_digitos)
            enteros << citar(x.texto);
    }
    const bool uno = cobrados.size() == 1;
    const bool un_archivo = enteros.size() == 1;
    const QString archivos = (un_archivo ? QStringLiteral("el archivo ") : QStringLiteral("los archivos ")) +
                             enteros.join(QStringLiteral(", ")) + QStringLiteral(" de esta cuenta");
    const QString anular = QStringLiteral(
                               "anule la transferencia con «Anular» en la ventana del movimiento, que abre Procesos "
                               "→ Nómina → Ver Pago → Anular Pago, y ") +
                           (uno ? QStringLiteral("páguele") : QStringLiteral("págueles")) +
                           QStringLiteral(" desde una cuenta de su banco.");
    const QString t = QStringLiteral("A ") + enumerar(cobrados) +
                      (uno ? QStringLiteral(" se le pagó") : QStringLiteral(" se les pagó")) +
                      QStringLiteral(
                          " con la transferencia de esta cuenta, y el archivo de su banco no abona lo pagado desde "
                          "otra cuenta");
    if (enteros.isEmpty())
        return t + QStringLiteral(": ningún archivo de esta cuenta lleva cuentas de otro banco. Para ") +
               (uno ? QStringLiteral("pagarle, ") : QStringLiteral("pagarles, ")) + anular;
    if (a.valida_banco)
        return t +
               QStringLiteral(
                   ". Con \"Validar Cuenta Bancaria\" marcado (Configuración → Empresa) ningún archivo de esta "
                   "cuenta lleva cuentas de otro banco: desmárquelo y genere ") +
               archivos +
               (un_archivo ? QStringLiteral(", que pregunta antes de ") : QStringLiteral(", que preguntan antes de ")) +
               (uno ? QStringLiteral("abonarle; o ") : QStringLiteral("abonarles; o ")) + anular;
    return t + QStringLiteral(": ") + (uno ? QStringLiteral("lo ") : QStringLiteral("los ")) +
           (un_archivo ? QStringLiteral("abona ") : QStringLiteral("abonan ")) + archivos +
           (un_archivo ? QStringLiteral(", que escribe la cuenta entera y pregunta")
                       : QStringLiteral(", que escriben la cuenta entera y preguntan")) +
           QStringLiteral(" antes de abonar a los de otro banco.");
}

}  // namespace

QString fuera_del_archivo(const ArchivoBanco& a)
{
    QString t = nombrar_fuera(QStringLiteral("Estos trabajadores de la nómina no van en el archivo:"), a.fuera);
    const auto parrafo = [&t](const QString& p) {
        t += (t.isEmpty() ? QString() : QStringLiteral("\n\n")) + p;
    };
    // Those credited in part: what was paid them apart is not sent.
    QStringList en_parte;
    // Those credited what the account's transfer booked them, with lines
    // still unpaid.
    QStringList sin_pagar;
    bool deducciones = false;
    for (const FilaNeto& f : a.abonos) {
        if (!f.pagado_aparte.empty())
            en_parte << trabajador_fila(f) + QStringLiteral(": le abona ") + formatear_monto(f.total) +
                            QStringLiteral("; lo demás fue pagado ") + pagos_aparte(f);
        if (f.sin_pagar) {
            sin_pagar << trabajador_fila(f) + QStringLiteral(": le abona ") + formatear_monto(f.total) +
                             QStringLiteral(", lo registrado ") + nombrar_pagos(f.de_la_cuenta) +
                             QStringLiteral("; sin pagar quedan ") + formatear_monto(*f.sin_pagar);
            deducciones = deducciones || !(*f.sin_pagar > Decimal());
        }
    }
    if (!en_parte.isEmpty())
        parrafo(
            QStringLiteral("A estos trabajadores el archivo abona solo lo que no se les pagó con cheque, en efectivo o "
                           "desde otra cuenta:\n") +
            en_parte.join(QLatin1Char('\n')));
    if (!sin_pagar.isEmpty())
        parrafo(QStringLiteral(
                    "A estos trabajadores el archivo abona lo que les registró la transferencia de esta cuenta; sus "
                    "líneas aún sin pagar no van en él:\n") +
                sin_pagar.join(QLatin1Char('\n')) +
                (deducciones
                     ? QStringLiteral("\nUnas líneas sin pagar que suman 0,00 o menos (deducciones que su pago no "
                                      "llevó) no las registra ningún pago.")
                     : QString()));
    bool aparte = !en_parte.isEmpty();
    // Paid by another account's transfer or deposit: that account's file
    // credits it.
    bool otra_cuenta = false;
    for (const FueraDelArchivo& x : a.fuera) {
        if (x.motivo != MotivoFuera::PagadoAparte)
            continue;
        aparte = true;
        for (const PagoAparte& p : x.fila.pagado_aparte)
            otra_cuenta = otra_cuenta || (p.registrado && !p.anulado &&
                                          (p.forma == QLatin1String("TR") || p.forma == QLatin1String("DP")));
    }
    if (aparte)
        parrafo(QStringLiteral(
                    "Este archivo es la transferencia de la cuenta que paga: lo pagado con cheque, en efectivo o "
                    "desde otra cuenta no se abona de nuevo.") +
                (otra_cuenta ? QStringLiteral(
                                   " Lo pagado con la transferencia o el depósito de otra cuenta lo abona el archivo "
                                   "de esa cuenta: elíjala en «Cuenta Bancaria:».")
                             : QString()) +
                QStringLiteral(
                    " Si ese pago no se hizo, anule su egreso con «Anular» en la ventana del movimiento, que abre "
                    "Procesos → Nómina → Ver Pago → Anular Pago, y pulse «Ver» otra vez."));
    // Those at another bank: whom the account's transfer paid, and whom it
    // still owes.
    QStringList cobrados;
    bool por_cobrar = false;
    for (const FueraDelArchivo& x : a.fuera) {
        if (x.motivo != MotivoFuera::OtroBanco)
            continue;
        if (x.fila.de_la_cuenta.empty())
            por_cobrar = true;
        else
            cobrados << trabajador_fila(x.fila);
    }
    const QString a_ellos = !por_cobrar          ? QString()
                            : cobrados.isEmpty() ? QStringLiteral(" A ellos se les paga con el archivo de su banco.")
                                                 : QStringLiteral(
                                                       " A los que aún no cobraron se les paga con el archivo de su "
                                                       "banco.");
    const DisenoBanco* diseno = diseno_de(a);
    if ((por_cobrar || !cobrados.isEmpty()) && diseno && diseno->diez_digitos)
        parrafo(QStringLiteral(
                    "Este archivo escribe de cada cuenta solo sus diez últimos dígitos, que el banco de la cuenta que "
                    "paga (") +
                nombre_banco(a.banco_cuenta) +
                QStringLiteral(") lee como una cuenta suya: no lleva a los trabajadores de otro banco.") + a_ellos);
    else if (por_cobrar)
        parrafo(QStringLiteral(
                    "Con \"Validar Cuenta Bancaria\" marcado (Configuración → Empresa) el archivo abona solo a los "
                    "trabajadores del banco de la cuenta que paga (") +
                nombre_banco(a.banco_cuenta) +
                (cobrados.isEmpty()
                     ? QStringLiteral("): a los de otro banco se les paga con el archivo de su banco.")
                     : QStringLiteral("): a los de otro banco que aún no cobraron se les paga con el archivo de "
                                      "su banco.")));
    if (!cobrados.isEmpty())
        parrafo(camino_otro_banco(a, cobrados));
    return t;
}

QString archivo_sin_abonos(const ArchivoBanco& a)
{
    if (!a.abonos.empty())
        return QString();
    const QString fuera = fuera_del_archivo(a);
    if (fuera.isEmpty())
        return QStringLiteral(
            "Este archivo no abona a ningún trabajador: la nómina elegida no tiene nada que abonar desde esta "
            "cuenta, y no se genera un archivo vacío.");
    return QStringLiteral("Este archivo no abona a ningún trabajador, y no se genera un archivo vacío.\n\n") + fuera;
}

QString pregunta_otro_banco(const ArchivoBanco& a)
{
    if (a.otro_banco.isEmpty())
        return QString();
    QString r = QStringLiteral("Estos trabajadores tienen su cuenta en otro banco que el de la cuenta que paga (") +
                nombre_banco(a.banco_cuenta) + QLatin1Char(')') + QStringLiteral(" y van en este archivo:\n") +
                a.otro_banco.join(QLatin1Char('\n')) +
                QStringLiteral(
                    "\n\nSi también se les paga con el archivo de su banco, cobrarán dos veces. Con "
                    "\"Validar Cuenta Bancaria\" marcado (Configuración → Empresa) cada archivo deja fuera a "
                    "los trabajadores de otro banco.");
    if (const QString fuera = fuera_del_archivo(a); !fuera.isEmpty())
        r += QStringLiteral("\n\n") + fuera + QLatin1Char('\n');
    return r + QStringLiteral("\n¿Desea generar el archivo de todos modos?");
}

QString pregunta_archivo_generado(const ArchivoBanco& a, const QString& ruta)
{
    QString r = QStringLiteral("Se generó el documento ") + ruta;
    // The question before writing named them already.
    if (const QString fuera = fuera_del_archivo(a); !fuera.isEmpty() && a.otro_banco.isEmpty())
        r += QStringLiteral("\n\n") + fuera + QLatin1Char('\n');
    return r + QStringLiteral("\n¿Desea abrir el archivo?");
}

QString nombre_archivo_banco(const ArchivoBanco& a, const QString& documento, const QDate& fecha_envio,
                             const QTime& ahora)
{
    const DisenoBanco* diseno = diseno_de(a);
    const NombreArchivo tipo = diseno ? diseno->nombre : NombreArchivo::BNom;
    const QString hora = ahora.toString(QStringLiteral("HHmmss"));
    QString n;
    switch (tipo) {
        case NombreArchivo::NM:
            n = QStringLiteral("NM") + documento + fecha_envio.toString(QStringLiteral("ddMMyy"));
            break;
        case NombreArchivo::Abonos:
            n = QStringLiteral("ABONOS") + fecha_ddmmmyy(fecha_envio) + hora;
            break;
        case NombreArchivo::Lote:
            n = a.nombre_propio;
            break;
        case NombreArchivo::BNom: {
            // The bank and the period, so that the clerk tells the files
            // apart: letters and digits of the layout's name alone.
            QString banco;
            if (diseno) {
                const QString t = diseno->texto.normalized(QString::NormalizationForm_D);
                for (const QChar ch : t)
                    if (ch.unicode() < 128 && ch.isLetterOrNumber())
                        banco += ch;
            }
            n = QStringLiteral("BNom");
            if (!banco.isEmpty())
                n += QLatin1Char('_') + banco;
            if (a.desde.isValid() && a.hasta.isValid())
                n += QLatin1Char('_') + fecha_ddmmmyy(a.desde) + QLatin1Char('-') + fecha_ddmmmyy(a.hasta);
            n += QLatin1Char('_') + fecha_ddmmmyy(fecha_envio) + hora;
            break;
        }
    }
    return n + QStringLiteral(".txt");
}

Resultado<SeleccionPagoBanco> seleccion_pago_banco(Conexion& c, const DatosArchivoBanco& d)
{
    const auto s = seleccion_archivo_banco(c, d);
    if (!s)
        return s.error();
    if (d.diseno == diseno_banesco && d.documento.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe colocar el número de documento"));
    // The listing goes with the file: the very workers and amounts it
    // credits, and its total.
    const auto archivo = construir_archivo_banco(c, d, *s);
    if (!archivo)
        return archivo.error();
    if (!archivo->completo)
        return archivo->fallo.value_or(Fallo::regla(QStringLiteral("El archivo no se pudo construir")));
    SeleccionPagoBanco p;
    p.es_nomina_procesada = true;
    p.desde = s->corrida.desde;
    p.hasta = s->corrida.hasta;
    p.documento = d.documento;
    p.fecha_envio = d.fecha_envio;
    p.cuenta_empresa = s->numero_cuenta.isEmpty() ? s->cuenta_empresa : s->numero_cuenta;
    p.total = archivo->total;
    for (const FilaNeto& f : archivo->abonos)
        p.registros.push_back({f.nombre_trabajador.trimmed(), cedula_con_letra({f.venezolano, f.cedula}),
                               f.nro_cb.trimmed(), f.total, true});
    // What was paid apart, credited in part or left out, in the rows'
    // order.
    std::vector<FilaNeto> aparte;
    for (const FilaNeto& f : archivo->abonos)
        if (!f.pagado_aparte.empty())
            aparte.push_back(f);
    for (const FueraDelArchivo& x : archivo->fuera)
        if (x.motivo == MotivoFuera::PagadoAparte)
            aparte.push_back(x.fila);
    std::stable_sort(aparte.begin(), aparte.end(),
                     [](const FilaNeto& x, const FilaNeto& y) { return x.id_trabajador < y.id_trabajador; });
    for (const FilaNeto& f : aparte)
        for (const PagoAparte& pago : f.pagado_aparte)
            p.pagados_aparte.push_back({f.nombre_trabajador.trimmed(), cedula_con_letra({f.venezolano, f.cedula}),
                                        celda_pago_aparte(pago), pago.monto, false});
    return p;
}
