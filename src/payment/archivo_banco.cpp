/*
 * Turns one payroll run into the text file that pays it through a chosen bank layout.
 * seleccion_archivo_banco checks the request and resolves the paying account;
 * construir_archivo_banco takes the layout's builder by number, runs it on that selection and adds
 * what the layouts share: dates, workers of other banks, order of those left out and the notice.
 * leer_filas_neto computes each worker's net and parts what the paying account transfers from what
 * was paid otherwise. A layout is known by its position in disenos_banco, so that list, the
 * diseno_ constants and campos_cedula_pago must keep one order. seleccion_pago_banco builds the
 * same file to draw the listing from it.
 */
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
    // Only 2 and 3 are tested, so any other number would take the ten zeros; constructor sends
    // just the three Provincial entries here.
    const QString relleno = d.diseno == diseno_provincial2   ? QStringLiteral("000000000")
                            : d.diseno == diseno_provincial3 ? QStringLiteral("espacio")
                                                             : QStringLiteral("0000000000");
    return ver_proceso_provincial(c, d, s, relleno);
}

// The builder of each layout; nullptr for those not built yet.
Constructor constructor(int diseno)
{
    // A new layout needs its case here as well as its row in disenos_banco: without the case
    // diseno_disponible answers false and construir_archivo_banco refuses it. The default also
    // catches negative and too large numbers, which construir_archivo_banco relies on before it
    // indexes the list.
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

}  // namespace

// The list is built once, at the first call, and lives until the program ends, so the pointers and
// references into it that other functions keep stay valid. The position of a row is its layout
// number: inserting or moving a row renumbers those after it.
const std::vector<DisenoBanco>& disenos_banco()
{
    static const std::vector<DisenoBanco> d = [] {
        using N = NombreArchivo;
        // Transferencia narrows the run's rows to account types CA and CC (filtro_archivo_banco,
        // motivo_sin_abono); Todas sets no condition on the type.
        const auto t = CuentasFilas::Transferencia;
        const auto todas = CuentasFilas::Todas;
        // Layouts of one bank share one of these lists. disenos_del_banco groups by comparing the
        // whole list, so a second layout written with other names, or the same ones in another
        // order, would no longer be offered with its bank.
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
        // Matched by position alone. at() throws if campos_cedula_pago has fewer entries than this
        // list, so a row added here needs its entry there at the same place.
        for (size_t i = 0; i < r.size(); ++i) {
            r[i].texto = campos.at(i).archivo;
            r[i].digitos_cedula = campos.at(i).digitos;
        }
        return r;
    }();
    return d;
}

// A layout can stand in the list and still have no builder; this tells the two cases apart without
// building anything.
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
    // Decomposition splits "ú" into a plain U and a separate accent mark, which the loop can then
    // drop: "Fondo Común" ends as " FONDO COMUN ".
    for (const QChar ch : banco.normalized(QString::NormalizationForm_D).toUpper()) {
        // Points vanish instead of turning into blanks, so "B.O.D." becomes the single word "BOD"
        // and not three letters apart.
        if (ch == QLatin1Char('.') || ch.category() == QChar::Mark_NonSpacing)
            continue;
        r += ch.unicode() < 128 && ch.isLetterOrNumber() ? ch : QChar(QLatin1Char(' '));
    }
    // Runs of blanks shrink to one, and the blank at each end lets a search for " BOD " match
    // whole words even at the start or end of the name, while "BODEGA" does not match.
    return r.simplified().prepend(QLatin1Char(' ')).append(QLatin1Char(' '));
}

}  // namespace

// First finds the bank whose name appears earliest in the text, then returns the positions of the
// layouts that carry that bank's list, in ascending order: "Banco Provincial" gives 3, 10 and 14.
// The result is empty when no name matches. Abono Tarjetas names no bank, so it is never among the
// results.
std::vector<int> disenos_del_banco(const QString& banco)
{
    const QString nombre = nombre_comparable(banco);
    const std::vector<DisenoBanco>& d = disenos_banco();
    // The bank named first: "Banco Exterior de Venezuela" is Exterior's.
    const DisenoBanco* suyo = nullptr;
    qsizetype donde = -1;
    for (const DisenoBanco& x : d)
        for (const QString& b : x.bancos) {
            // In " BANCO EXTERIOR DE VENEZUELA " the Venezuela row comes first in the list and
            // matches at 18; the Exterior row then matches at 6 and replaces it.
            const qsizetype i = nombre.indexOf(QLatin1Char(' ') + b + QLatin1Char(' '));
            // The comparison is strict, so on equal positions the earlier row stays; that changes
            // nothing between layouts of one bank, since they hold equal lists.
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

// Gives the reason a cédula cannot go in some of these layouts, or an empty text when it fits in
// those that credit an account. The numbers in `disenos` must be valid positions: at() throws
// otherwise.
QString cedula_fuera_de_disenos(const QString& cedula, const QString& venezolano, const std::vector<int>& disenos)
{
    // Tried first without a layout's width, so a cédula that is wrong in itself gets its own
    // reason and not a list of files it does not fit.
    const CedulaArchivo sin_campo = cedula_archivo(cedula, venezolano);
    if (!sin_campo.admitida())
        return sin_campo.falta;
    QStringList no_cabe;
    QStringList cabe;
    for (int i : disenos) {
        const DisenoBanco& x = disenos_banco().at(static_cast<size_t>(i));
        // A layout that credits no account is passed over: a cédula too long for that one alone is
        // not reported.
        if (!x.abona_cuenta)
            continue;
        // The cédula was already admitted without a width, so a refusal here is reported as one of
        // length.
        if (cedula_archivo(cedula, venezolano, {0, x.digitos_cedula}).admitida())
            cabe << citar(x.texto);
        else
            no_cabe << citar(x.texto) + QStringLiteral(" (%1 dígitos)").arg(x.digitos_cedula);
    }
    if (no_cabe.isEmpty())
        return QString();
    // For nine digits against one layout of eight, the text says that the cédula has 9 dígitos and
    // no cabe en el archivo, with that layout and "(8 dígitos)"; the layouts where it does fit
    // follow after "sí en", if there are any.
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
    // motivo_sin_abono tests the same two types for Transferencia: a type added in one place must
    // be added in the other.
    if (filas == CuentasFilas::Transferencia)
        f.trabajadores.tipos_cuenta = {QStringLiteral("CA"), QStringLiteral("CC")};
    f.id_sucursal = s.id_sucursal;
    f.id_banco = s.id_banco;
    f.fecha_pago = s.fecha_pago;
    return f;
}

}  // namespace

// Checks the request before touching the database, then resolves the account's number, its bank
// and the bank's name. A failed read is returned as it came; an account without a number passes,
// and numero_cuenta_empresa refuses it where the number is needed.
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
    // The text read is used as the bank's id. Empty or non-numeric text converts to 0.
    s.banco_cuenta = banco->trimmed().toLongLong();
    // id_banco stays unset unless the caller asks for workers of the same bank;
    // construir_archivo_banco reports its presence as valida_banco.
    if (d.mismo_banco)
        s.id_banco = s.banco_cuenta;
    Consulta nombre(c, QStringLiteral("select descripcion from bancos where id_banco=?"));
    if (!nombre.ejecutar({s.banco_cuenta}))
        return nombre.fallo();
    // A bank without a row in the catalogue is no failure: its name just stays empty.
    if (nombre.siguiente())
        s.nombre_banco_cuenta = nombre.texto(0).trimmed();
    return s;
}

// For callers that cannot do without the number; seleccion_pago_banco instead falls back to the
// account's code.
Resultado<QString> numero_cuenta_empresa(const SeleccionArchivoBanco& s)
{
    if (s.numero_cuenta.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("La cuenta bancaria «%1» no tiene número de cuenta: colóquelo en Cuentas "
                                           "Bancarias")
                                .arg(s.cuenta_empresa));
    return s.numero_cuenta.trimmed();
}

// Gives one row per worker with lines in the run, ordered by worker id. It reads the lines in one
// pass, adds them by worker and by the movement that paid them, and only then decides which sums
// make the row's total. A failed query or an amount that cannot be read fails the whole call; no
// lines give an empty vector.
Resultado<std::vector<FilaNeto>> leer_filas_neto(Conexion& c, const SeleccionArchivoBanco& s, CuentasFilas filas,
                                                 const VarianteFilas& v, const ReglaCedula& cedula)
{
    const CorridaPago& r = s.corrida;
    // Each date is matched as a whole day, from its start to before the next day, so a stored time
    // does not hide a line: 01/03 takes what is >= 01/03 and < 02/03. These four values go first
    // because their placeholders come first in the statement.
    QVariantList valores{r.desde, r.desde.addDays(1), r.hasta, r.hasta.addDays(1)};
    // Lines of zero are dropped here, so a worker who has nothing but such lines gets no row at
    // all.
    QString lineas = lineas_del_neto(QStringLiteral("trab_nomina")) +
                     QStringLiteral(
                         " and a.monto<>0 and a.fecha_inicio>=? and a.fecha_inicio<? and a.fecha_fin>=? and "
                         "a.fecha_fin<?");
    // Each condition appends its values: one after the other.
    lineas += condicion_corrida(r, valores);
    lineas += condicion_total_pagado(filtro_archivo_banco(s, filas), valores);

    QString primero = v.nombre_primero ? QStringLiteral("b.nombre") : QStringLiteral("b.apellido");
    const QString segundo = v.nombre_primero ? QStringLiteral("b.apellido") : QStringLiteral("b.nombre");
    // Only the name written first is trimmed; the second goes in as stored.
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
    // The reads below go by the select's column positions; telefono_1 is asked for last so that
    // leaving it out shifts no other. The left joins keep a line that has no movement, account or
    // bank, with nulls in those columns. They must match at most one row each, or a line would be
    // added twice.
    if (auto e = q.ejecutar(valores); !e)
        return e.error();
    // Each worker's net is what the payment records for his lines: each
    // line to the cent (monto_egreso), added; summed by the movement that
    // paid them (0: none, or a payment date marked without one).
    struct NetoTrabajador {
        FilaNeto fila;
        // Ordered by movement id, so a worker's payments come out in that order in de_la_cuenta
        // and pagado_aparte.
        std::map<qint64, Decimal> por_movimiento;
    };
    std::vector<NetoTrabajador> trabajadores;
    // Holds positions in `trabajadores`, not pointers, because the vector moves its elements as it
    // grows.
    QHash<qint64, size_t> de_trabajador;
    // The movements that paid some, by id: whether the file sends them.
    struct Movimiento {
        bool del_archivo = false;
        PagoAparte pago;
    };
    std::map<qint64, Movimiento> movimientos;
    // Trimmed and in capitals, as the movement's account code is compared below, so case or stray
    // blanks do not turn the paying account into another one.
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
            // A cédula that is not admitted does not drop the worker: the letter is taken from his
            // record, the reason goes in falta_cedula and the row continues.
            f.venezolano = identidad.admitida() ? identidad.identidad.nacionalidad : letra_nacionalidad(q.texto(15));
            f.falta_cedula = identidad.falta;
            f.email = q.texto(16);
            f.id_banco = q.entero(17);
            f.banco = q.texto(18).trimmed();
            if (v.telefono)
                f.telefono_1 = q.texto(19);
            // The size is taken before the push, which makes it the position of the element about
            // to be added.
            t = de_trabajador.insert(id, trabajadores.size());
            trabajadores.push_back({std::move(f), {}});
        }
        // A null or negative id counts as 0, that is, not paid by a movement.
        const qint64 movimiento = q.es_nulo(2) ? 0 : std::max<qint64>(q.entero(2), 0);
        trabajadores[*t].por_movimiento[movimiento] += monto_egreso(*monto);
        // A movement usually pays many lines; its account, form and status are taken from the
        // first one and serve the rest.
        if (movimiento == 0 || movimientos.contains(movimiento))
            continue;
        Movimiento m;
        PagoAparte& p = m.pago;
        p.egreso.id_mov = movimiento;
        // Null when the line names a movement that enc_cxp does not hold. Such a payment is not
        // the file's: its amount ends in pagado_aparte and is not treated as owed.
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
    // The statement has no order of its own, so this sets it. After the sort the positions in
    // de_trabajador no longer hold and must not be used.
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
                // Only key 0 lacks an entry in `movimientos`, so this is the part no movement
                // paid. The optional gets a value as soon as there is such a part, even one that
                // adds up to zero, which keeps "nothing pending" apart from "pending, 0".
                por_pagar = por_pagar.value_or(Decimal()) + monto;
                continue;
            }
            // A copy, because one movement can pay several workers: the amount set on it is this
            // worker's share.
            PagoAparte p = m->second.pago;
            p.monto = monto;
            if (m->second.del_archivo) {
                transferido += monto;
                f.de_la_cuenta.push_back(std::move(p));
            } else {
                f.pagado_aparte.push_back(std::move(p));
            }
        }
        // With 200 transferred from the paying account, 500 by cheque and 300 not yet paid, total
        // is 200, sin_pagar 300 and the 500 goes in pagado_aparte. Without the transfer, total is
        // the 300 and sin_pagar stays unset; with the cheque alone, total is 0.
        if (f.de_la_cuenta.empty()) {
            f.total = por_pagar.value_or(Decimal());
        } else {
            f.total = transferido;
            f.sin_pagar = por_pagar;
        }
        // One total that is not valid fails the whole read, so no list comes back with that worker
        // silently absent.
        if (!f.total.valido())
            return Fallo::base_datos(f.total.motivo());
        r_filas.push_back(std::move(f));
    }
    return r_filas;
}

// 45 in 6 digits gives "000045". A number that is too long is refused, never cut, and so is a
// negative one, whose sign has no place among the zeros.
Resultado<QString> numero_con_ceros(qint64 numero, int digitos)
{
    const QString t = QString::number(numero);
    if (numero < 0 || t.size() > digitos)
        return Fallo::regla(QStringLiteral("El número %1 no cabe en %2 dígitos").arg(t).arg(digitos));
    return t.rightJustified(digitos, QLatin1Char('0'));
}

// Drops hyphens and capital V wherever they stand: "V-12345678" gives "12345678". A lowercase v,
// an E and points remain.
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
    // One nationality letter is accepted, at the front only; a letter anywhere else fails the
    // digit test below. "V-01.234.567" ends as "1234567".
    if (!t.isEmpty() && QStringLiteral("VvEe").contains(t.front()))
        t.remove(0, 1);
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('.'));
    // Compared with '0' to '9' and not by QChar::isDigit, which also accepts the digits of other
    // scripts.
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return Fallo::regla(QStringLiteral("%1 «%2» tiene caracteres que no son dígitos").arg(campo, citado));
    // The last digit is kept, so "000" gives "0" and not an empty text.
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    if (t.isEmpty())
        t = QStringLiteral("0");
    return t;
}

}  // namespace

// Leading zeros are removed before the width is checked, so they do not make a number too long:
// "V-01.234.567" fits in 8 digits as "01234567". A number that still exceeds the width is refused.
// An empty value comes out as all zeros.
Resultado<QString> digitos_con_ceros(const QString& valor, int digitos, const QString& campo, const QString& citado)
{
    // Only a null `citado` means "quote the value itself"; an empty but non-null one is quoted as
    // empty.
    const QString cita = citado.isNull() ? valor.trimmed() : citado.trimmed();
    const auto t = digitos_del_numero(valor, campo, cita);
    if (!t)
        return t;
    if (t->size() > digitos)
        return Fallo::regla(QStringLiteral("%1 «%2» no cabe en %3 dígitos").arg(campo, cita).arg(digitos));
    return t->rightJustified(digitos, QLatin1Char('0'));
}

// Pads like digitos_con_ceros but sets no upper limit: 1234567 in 5 digits comes back with its
// seven, so the caller must cope with a result wider than asked.
Resultado<QString> digitos_sin_cortar(const QString& valor, int digitos, const QString& campo)
{
    const auto t = digitos_del_numero(valor, campo, valor.trimmed());
    if (!t)
        return t;
    return t->rightJustified(digitos, QLatin1Char('0'));
}

// The text is measured as given, outer blanks included; a caller that does not want them counted
// trims first.
Resultado<QString> campo_con_blancos(const QString& texto, int ancho, const QString& campo)
{
    if (texto.size() > ancho)
        return Fallo::regla(QStringLiteral("%1 «%2» no cabe en %3 caracteres").arg(campo, texto).arg(ancho));
    return con_blancos(texto, ancho);
}

// Runs the layout's builder and completes its result with what does not depend on the layout. When
// the builder fails, its failure is returned untouched.
Resultado<ArchivoBanco> construir_archivo_banco(Conexion& c, const DatosArchivoBanco& d, const SeleccionArchivoBanco& s)
{
    const Constructor f = constructor(d.diseno);
    if (!f)
        return Fallo::regla(QStringLiteral("El archivo de este banco aún no está disponible"));
    // Indexed without a range check: having a builder already proves that the number is one of the
    // known layouts.
    const DisenoBanco& diseno = disenos_banco()[static_cast<size_t>(d.diseno)];
    // Ten digits name an account at the paying account's bank alone: a
    // worker of another is never written there, whatever the flag.
    SeleccionArchivoBanco seleccion = s;
    // The bank is forced on the copy only. valida_banco below still reads `s`, so it tells what
    // the caller asked for and not what the layout imposed.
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
                // This only collects the names of credited workers whose account is at another
                // bank; their credits stay in the file.
                if (a.id_banco != s.banco_cuenta)
                    r->otro_banco << trabajador_otro_banco(a);
            }
        }
        // Those left out on reading and those the layout skipped, in the
        // rows' order.
        std::stable_sort(r->fuera.begin(), r->fuera.end(), [](const FueraDelArchivo& x, const FueraDelArchivo& y) {
            return x.fila.id_trabajador < y.fila.id_trabajador;
        });
        // A complete file that credits nobody gets this notice in place of any the builder left.
        // Otherwise the text on those left out goes first and the builder's own follows after a
        // blank line.
        if (r->completo && r->abonos.empty())
            r->aviso = archivo_sin_abonos(*r);
        else if (const QString fuera = fuera_del_archivo(*r); !fuera.isEmpty())
            r->aviso = r->aviso.isEmpty() ? fuera : fuera + QStringLiteral("\n\n") + r->aviso;
    }
    return r;
}

// Returns why a row cannot be credited, or nullopt when it can. The order of the tests decides the
// reason given: a worker paid by cheque who has no account number is reported as Cheque, not
// SinNumero.
std::optional<MotivoFuera> motivo_sin_abono(const FilaNeto& f, CuentasFilas cuentas, std::optional<qint64> banco)
{
    const QString tipo = f.tipo_cb.trimmed().toUpper();
    if (tipo == QLatin1String("EF"))
        return MotivoFuera::Efectivo;
    if (tipo == QLatin1String("CH"))
        return MotivoFuera::Cheque;
    if (f.nro_cb.trimmed().isEmpty())
        return MotivoFuera::SinNumero;
    // With Todas, any other type passes once it has an account number, even an empty type.
    if (cuentas == CuentasFilas::Transferencia && tipo != QLatin1String("CA") && tipo != QLatin1String("CC"))
        return MotivoFuera::TipoCuenta;
    // Without a bank given, accounts of any bank pass.
    if (banco && f.id_banco != *banco)
        return MotivoFuera::OtroBanco;
    return std::nullopt;
}

// Gives nullptr when the file carries no valid layout number; nombre_archivo_banco then uses the
// BNom form without a bank.
const DisenoBanco* diseno_del_archivo(const ArchivoBanco& a)
{
    return a.diseno >= 0 && a.diseno < static_cast<int>(disenos_banco().size())
               ? &disenos_banco()[static_cast<size_t>(a.diseno)]
               : nullptr;
}

// The date in the name is the sending date, while the time is that of `ahora`, so files of one day
// differ by the second. The NM form has no time: document 123 sent on 05/03/2024 gives
// "NM123050324.txt", and a second file with the same document and date gets the same name.
QString nombre_archivo_banco(const ArchivoBanco& a, const QString& documento, const QDate& fecha_envio,
                             const QTime& ahora)
{
    const DisenoBanco* diseno = diseno_del_archivo(a);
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
            // The one name not composed here: it comes with the file itself.
            n = a.nombre_propio;
            break;
        case NombreArchivo::BNom: {
            // The bank and the period, so that the clerk tells the files
            // apart: letters and digits of the layout's name alone.
            QString banco;
            if (diseno) {
                // Decomposed so that an accented letter keeps its base: "Fondo Común" becomes
                // "FondoComun", as the accent mark and the blank are dropped.
                const QString t = diseno->texto.normalized(QString::NormalizationForm_D);
                for (const QChar ch : t)
                    if (ch.unicode() < 128 && ch.isLetterOrNumber())
                        banco += ch;
            }
            n = QStringLiteral("BNom");
            if (!banco.isEmpty())
                n += QLatin1Char('_') + banco;
            // The period appears only when both dates are valid, never half of it.
            if (a.desde.isValid() && a.hasta.isValid())
                n += QLatin1Char('_') + fecha_ddmmmyy(a.desde) + QLatin1Char('-') + fecha_ddmmmyy(a.hasta);
            n += QLatin1Char('_') + fecha_ddmmmyy(fecha_envio) + hora;
            break;
        }
    }
    return n + QStringLiteral(".txt");
}

// Builds the file anew to get the listing's data, so the listing follows the same reading and the
// same exclusions as the file. Any failure on the way, an incomplete file included, gives no
// listing.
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
    // The build can succeed and still be incomplete; its reason then travels in `fallo`, with a
    // general text when there is none.
    if (!archivo->completo)
        return archivo->fallo.value_or(Fallo::regla(QStringLiteral("El archivo no se pudo construir")));
    SeleccionPagoBanco p;
    p.es_nomina_procesada = true;
    p.desde = s->corrida.desde;
    p.hasta = s->corrida.hasta;
    p.documento = d.documento;
    p.fecha_envio = d.fecha_envio;
    p.cuenta_empresa = s->numero_cuenta.isEmpty() ? s->cuenta_empresa : s->numero_cuenta;
    // Taken from the file, not added up again, so the two cannot differ.
    p.total = archivo->total;
    for (const FilaNeto& f : archivo->abonos)
        p.registros.push_back({f.nombre_trabajador.trimmed(), cedula_con_letra({f.venezolano, f.cedula}),
                               f.nro_cb.trimmed(), f.total, true});
    // What was paid apart, credited in part or left out, in the rows'
    // order.
    std::vector<FilaNeto> aparte;
    // A worker credited in part appears twice in the listing: his credit among the registros and
    // his other payments among the pagados_aparte.
    for (const FilaNeto& f : archivo->abonos)
        if (!f.pagado_aparte.empty())
            aparte.push_back(f);
    // Of those left out, only the ones whose reason is PagadoAparte are added; other reasons do
    // not enter this listing.
    for (const FueraDelArchivo& x : archivo->fuera)
        if (x.motivo == MotivoFuera::PagadoAparte)
            aparte.push_back(x.fila);
    std::stable_sort(aparte.begin(), aparte.end(),
                     [](const FilaNeto& x, const FilaNeto& y) { return x.id_trabajador < y.id_trabajador; });
    // One entry per payment, not per worker: two cheques to one worker give two entries, each with
    // his share of that movement.
    for (const FilaNeto& f : aparte)
        for (const PagoAparte& pago : f.pagado_aparte)
            p.pagados_aparte.push_back({f.nombre_trabajador.trimmed(), cedula_con_letra({f.venezolano, f.cedula}),
                                        celda_pago_aparte(pago), pago.monto, false});
    return p;
}
