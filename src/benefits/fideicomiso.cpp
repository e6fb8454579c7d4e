/*
 * Adds up each selected worker's benefit ledger over a range of months and turns the sums into a
 * bank's trust lines or into a treasury payment. The list and the payment both start from
 * sumar_trabajadores_fideicomiso, round with monto_egreso, skip sums that are not above zero and
 * apply the same cédula rule, so a change to one of these steps on one side makes the file and the
 * payment disagree. The payment goes out as a SolicitudMovimiento whose al_registrar action runs
 * later, when the movement is recorded, and compares the ledger with the fingerprints taken while
 * summing. Nothing is kept between calls: whatever the later step needs travels inside the
 * returned values.
 */
#include "benefits/fideicomiso.h"

#include <QTime>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "benefits/libro_visto.h"
#include "benefits/seleccion_prestaciones.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "engine/prestaciones.h"
#include "treasury/movimientos.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"
#include "workers/cedula_archivos.h"

namespace {

// The blanks at both ends are part of the written text. It closes a layout B line and also stands
// in for the account in the listing record.
const QString marca_incompleta = QStringLiteral(" **Cuenta Bancaria Incompleta** ");

// Only the trimmed length decides; the characters themselves are not examined.
bool cuenta_completa(const QString& nro_cf)
{
    return nro_cf.trimmed().size() == 20;
}

// The cédula's digits zero-filled to the field (the files' rule keeps it
// within the field, its leading zeros not counted).
QString ceros(const QString& numero, int ancho)
{
    QString t = numero.trimmed();
    // Leading zeros go only while the number is too long: at width 9, "0012345678" loses one zero
    // and stays "012345678".
    while (t.size() > ancho && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    // Fills without cutting: "1234567" becomes "001234567" at width 9, but a number still longer
    // than the field comes back whole and would shift the fields after it. Callers must therefore
    // have passed it through the cédula rule first.
    return t.rightJustified(ancho, QLatin1Char('0'));
}

// Joins the stored values untrimmed, so callers that put it inside a sentence trim the result.
QString apellido_y_nombre(const TrabajadorFideicomiso& t)
{
    return t.apellido + QLatin1Char(' ') + t.nombre;
}

// The cédula a bank's trust file carries: its layout's field of 9 digits
// (A) or 10 (B); any width a file can carry without a layout.
ReglaCedula regla_cedula_fideicomiso(std::optional<BancoFideicomiso> banco)
{
    // An empty optional compares unequal to every bank, so a payment with no bank chosen falls
    // through to the open rule at the end.
    if (banco == BancoFideicomiso::Banesco)
        return {0, digitos_cedula_fideicomiso_banesco};
    if (banco == BancoFideicomiso::Provincial)
        return {0, digitos_cedula_fideicomiso_provincial};
    return {};
}

}  // namespace

QString texto_banco_fideicomiso(BancoFideicomiso banco)
{
    switch (banco) {
        case BancoFideicomiso::Banesco:
            return QStringLiteral("Banesco");
        case BancoFideicomiso::FondoComun:
            return QStringLiteral("Fondo Común");
        case BancoFideicomiso::Bicentenario:
            return QStringLiteral("Bicentenario");
        case BancoFideicomiso::Provincial:
            return QStringLiteral("Provincial");
    }
    // Reached only by a value outside the enumerators, for instance one cast from a bad list
    // index.
    return QString();
}

Resultado<std::vector<TrabajadorFideicomiso>> sumar_trabajadores_fideicomiso(Conexion& c, const EntradaFideicomiso& e)
{
    if (!e.desde.isValid() || !e.hasta.isValid())
        return Fallo::regla(QStringLiteral("Seleccione el periodo inicial y el periodo final"));
    // Both dates drop to the first of their month before they are compared, so the day never
    // matters: 20/03/2024 to 05/03/2024 is accepted and counts March once.
    const QDate desde(e.desde.year(), e.desde.month(), 1);
    const QDate hasta(e.hasta.year(), e.hasta.month(), 1);
    if (hasta < desde)
        return Fallo::regla(QStringLiteral("El periodo final es anterior al inicial"));

    SeleccionTrabajadoresPrestaciones s;
    s.id_nomina = e.id_nomina;
    s.id_sucursal = e.id_sucursal;
    s.sin_directivos = true;
    const FiltroTrabajadoresPrestaciones f = filtro_trabajadores_prestaciones(s);
    // The columns are read by position below, so their order here must match the indexes 0 to 6.
    Consulta q(c, QStringLiteral("select trabajador.id_trabajador,trabajador.nombre,trabajador.apellido,"
                                 "trabajador.venezolano,trabajador.cedula,trabajador.nro_cf,trabajador.cc_pso") +
                      desde_trabajadores_prestaciones() + f.condicion +
                      QStringLiteral(" order by trabajador.apellido,trabajador.nombre,trabajador.id_trabajador"));
    if (!q.ejecutar(f.valores))
        return q.fallo();
    std::vector<TrabajadorFideicomiso> r;
    while (q.siguiente()) {
        TrabajadorFideicomiso t;
        t.id_trabajador = static_cast<int>(q.entero(0));
        t.nombre = q.texto(1);
        t.apellido = q.texto(2);
        t.venezolano = q.texto(3);
        t.cedula = q.texto(4);
        t.nro_cf = q.texto(5);
        t.cc_pso = q.texto(6);
        r.push_back(std::move(t));
    }
    // The ids come from the same filter and the same bound values as the statement above, so both
    // reads select workers by the same conditions. Changing the filter for one means changing it
    // for the other.
    const auto libros = LibrosPrestaciones::leer(c, ids_trabajadores_prestaciones(f), f.valores);
    if (!libros)
        return libros.error();
    const ColumnaPrestaciones columna = e.anticipo ? ColumnaPrestaciones::Prestamo : ColumnaPrestaciones::Prestaciones;
    for (TrabajadorFideicomiso& t : r) {
        // Both ends are day 1, so adding a month never gets clamped to a shorter month and the
        // last month is included: 01/2024 to 03/2024 makes three passes.
        for (QDate m = desde; m <= hasta; m = m.addMonths(1))
            t.suma += libros->del_mes(t.id_trabajador, m, columna);
        // Taken from the same ledger read that gave the sum, so a later comparison tells whether
        // the amount still rests on what is stored.
        t.libro = huella_libro(*libros, t.id_trabajador, desde, hasta);
    }
    return r;
}

// The fields add up to 8 + 1 + 9 + 11 + 19 + 76 = 124 characters only when the company number has
// 8 digits and the nationality is one letter. Neither is checked here: listar_fideicomiso does it
// beforehand, and another caller must do the same.
Resultado<QString> linea_fideicomiso_a(const QString& nro_empresa, const TrabajadorFideicomiso& t)
{
    const auto monto = monto_en_centavos(t.suma, 19);
    if (!monto)
        return monto.error();
    return nro_empresa.trimmed() + t.venezolano.toUpper() + ceros(t.cedula, digitos_cedula_fideicomiso_banesco) +
           QStringLiteral("001APO002AO") + *monto + QString(76, QLatin1Char('0'));
}

// The fixed part adds up to 1 + 10 + 1 + 15 + 1 + 6 + 1 + 20 + 1 + 20 + 1 + 20 = 97 characters.
// The incomplete-account mark comes last so that it moves none of the fields before it, though an
// account of another length does move the names.
Resultado<QString> linea_fideicomiso_b(const TrabajadorFideicomiso& t, bool anticipo)
{
    const auto monto = monto_en_centavos(t.suma, 15);
    if (!monto)
        return monto.error();
    const QChar blanco(QLatin1Char(' '));
    return t.venezolano.toUpper() + ceros(t.cedula, digitos_cedula_fideicomiso_provincial) + blanco + *monto + blanco +
           (anticipo ? QStringLiteral("PA 004") : QStringLiteral("C  000")) + blanco + t.nro_cf + blanco +
           con_blancos(t.nombre, 20) + QLatin1Char(',') + con_blancos(t.apellido, 20) +
           (cuenta_completa(t.nro_cf) ? QString() : marca_incompleta);
}

QString revisar_nro_fideicomiso(const QString& nro_empresa)
{
    const QString n = nro_empresa.trimmed();
    bool digitos = n.size() == 8;
    // isDigit also accepts the digits of other scripts, such as Arabic-Indic ones; the limit of
    // 128 leaves only 0 to 9. An empty text already fails on its size.
    for (const QChar ch : n)
        digitos = digitos && ch.isDigit() && ch.unicode() < 128;
    return digitos ? QString() : QStringLiteral("El número de la empresa en el fideicomiso debe tener 8 dígitos");
}

Resultado<QString> leer_nro_fideicomiso(Conexion& c)
{
    return empresa_texto(c, QStringLiteral("nro_fideicomiso"));
}

Resultado<void> guardar_nro_fideicomiso(Conexion& c, const QString& nro_empresa)
{
    // The trimmed value is what gets checked and what gets stored. The rule of 8 digits is not
    // applied here but when a layout A list is asked for.
    if (auto v = verificar_texto(c, QStringLiteral("empresa"), QStringLiteral("nro_fideicomiso"),
                                 QStringLiteral("Nro. Empresa"), nro_empresa.trimmed());
        !v)
        return v;
    Consulta q(c, QStringLiteral("update empresa set nro_fideicomiso=?"));
    if (!q.ejecutar({nro_empresa.trimmed()}))
        return q.fallo();
    return {};
}

Resultado<ListaFideicomiso> listar_fideicomiso(Conexion& c, const EntradaFideicomiso& e,
                                               const OpcionesListaFideicomiso& o)
{
    if (o.banco != BancoFideicomiso::Banesco && o.banco != BancoFideicomiso::Provincial)
        return Fallo::regla(QStringLiteral("El banco ") + texto_banco_fideicomiso(o.banco) +
                            QStringLiteral(" no tiene diseño de archivo de fideicomiso"));
    // Only layout A writes the company number, so Provincial is listed whatever it holds.
    if (o.banco == BancoFideicomiso::Banesco)
        if (const QString m = revisar_nro_fideicomiso(o.nro_empresa); !m.isEmpty())
            return Fallo::regla(m);
    const auto trabajadores = sumar_trabajadores_fideicomiso(c, e);
    if (!trabajadores)
        return trabajadores.error();
    ListaFideicomiso l;
    SinCedula sin_cedula;
    const ReglaCedula regla = regla_cedula_fideicomiso(o.banco);
    QStringList fallidos;
    // Works on a copy: the rounded sum and the normalised identity replace the stored ones only
    // for this row.
    for (TrabajadorFideicomiso t : *trabajadores) {
        // The file credits what the payment records.
        t.suma = monto_egreso(t.suma);
        // Tested after rounding, so a sum of 0,004 counts as 0,00 and gets no line. It also comes
        // before the cédula check, so that a worker with nothing to credit is not reported as
        // lacking a cédula.
        if (t.suma.signo() <= 0 || (o.solo_con_cuenta && t.nro_cf.trimmed().isEmpty()))
            continue;
        // A refusal gives no identity and leaves the worker noted in sin_cedula, which is copied
        // to the list at the end.
        const auto identidad = sin_cedula.admite(t.id_trabajador, t.apellido, t.nombre, t.cedula, t.venezolano, regla);
        if (!identidad)
            continue;
        // The line and the listing record are both built from these values, so they must be set
        // before either.
        t.venezolano = identidad->nacionalidad;
        t.cedula = identidad->cedula;
        const auto linea = o.banco == BancoFideicomiso::Banesco ? linea_fideicomiso_a(o.nro_empresa, t)
                                                                : linea_fideicomiso_b(t, e.anticipo);
        if (!linea) {
            // The name and the message go in through a single two-argument arg call, which
            // replaces both places in one pass; a "%3" inside a name is thus left alone. The loop
            // goes on after a failure so that one message names every worker whose sum does not
            // fit.
            fallidos << QStringLiteral("El trabajador %1 (%2): %3")
                            .arg(t.id_trabajador)
                            .arg(apellido_y_nombre(t), linea.error().mensaje());
            continue;
        }
        FilaFideicomiso fila;
        fila.id_trabajador = t.id_trabajador;
        fila.linea = *linea;
        fila.registro.nombre = apellido_y_nombre(t);
        // The listing fills to 10 digits for either bank, while Banesco's line uses 9: 12345678 is
        // listed as V0012345678 and written in the file as V012345678.
        fila.registro.cedula = t.venezolano.toUpper() + ceros(t.cedula, 10);
        fila.registro.cuenta = cuenta_completa(t.nro_cf) ? t.nro_cf : marca_incompleta;
        fila.registro.monto = t.suma;
        fila.registro.seleccionado = o.seleccionadas;
        l.total += t.suma;
        l.filas.push_back(std::move(fila));
    }
    if (!fallidos.isEmpty())
        return Fallo::regla(fallidos.join(QLatin1Char('\n')));
    l.sin_cedula = sin_cedula.trabajadores();
    return l;
}

QString nombre_archivo_fideicomiso(const QDate& envio, const QTime& hora)
{
    // HH is the 24-hour clock, so 14:05:09 gives 140509.
    return QStringLiteral("BNom") + fecha_ddmmmyy(envio) + hora.toString(QStringLiteral("HHmmss")) +
           QStringLiteral(".txt");
}

Resultado<LineasWindows1252> lineas_archivo_fideicomiso(const std::vector<FilaFideicomiso>& filas)
{
    LineasWindows1252 lineas;
    for (const FilaFideicomiso& f : filas)
        if (f.registro.seleccionado)
            lineas << f.linea;
    if (lineas.isEmpty())
        return Fallo::regla(QStringLiteral("Debe seleccionar al menos un trabajador"));
    return lineas;
}

namespace {

// The payment's lines and the worker's deposits (or advances) of the
// months each pays, as a thing paid once.
struct PagoFideicomiso {
    std::vector<LineaPago> lineas;
    std::vector<CosaPagada> cosas;
    // Each paid worker's months as they were read, and his name.
    std::map<int, QByteArray> libros;
    // Filled with the same keys as libros, because the recording looks up here the name of a
    // worker whose months changed.
    std::map<int, QString> nombres;
    // The payee: the one worker paid ("nombre apellido"), none for several.
    int id_trabajador = 0;
    QString nombre;
};

// "El trabajador 2 PEREZ ANA (75,50) no tiene ..." or "Los trabajadores
// ... no tienen cuenta contable de prestaciones".
Fallo sin_cuenta_de_prestaciones(const QStringList& trabajadores)
{
    if (trabajadores.size() == 1)
        return Fallo::regla(QStringLiteral("El trabajador ") + trabajadores.front() +
                            QStringLiteral(" no tiene cuenta contable de prestaciones"));
    return Fallo::regla(QStringLiteral("Los trabajadores ") + en_lista(trabajadores) +
                        QStringLiteral(" no tienen cuenta contable de prestaciones"));
}

// Builds one PagoDeTrabajador for each worker with something to pay, marks in `fuera` those the
// file does not carry, and lets pago_del_archivo settle which of them are paid. Missing benefits
// accounts are judged in two rounds: workers of the file before that call, since they are paid in
// any case, and the others after it, since only then is it known whether they are paid.
Resultado<PagoFideicomiso> pago_fideicomiso_meses(Conexion& c, const EntradaFideicomiso& e,
                                                  const OpcionesPagoFideicomiso& o)
{
    const auto trabajadores = sumar_trabajadores_fideicomiso(c, e);
    if (!trabajadores)
        return trabajadores.error();
    const QDate desde(e.desde.year(), e.desde.month(), 1);
    // Here the end is the last day of the month, not the first as in the sums, because the payment
    // is kept with the whole period it covers: 15/02/2024 gives 29/02/2024.
    const QDate hasta = QDate(e.hasta.year(), e.hasta.month(), 1).addMonths(1).addDays(-1);
    const QString meses =
        desde.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" a ") + hasta.toString(QStringLiteral("MM/yyyy"));
    const QString que = e.anticipo ? QStringLiteral("anticipos") : QStringLiteral("depósitos");
    const ReglaCedula regla = regla_cedula_fideicomiso(o.banco);
    SinCedula sin_cedula;
    std::vector<PagoDeTrabajador> pagos;
    // Every worker to pay without his benefits account, with his amount:
    // those of the file, and those the file leaves out (needed on a Yes).
    QStringList sin_cuenta;
    std::map<int, QString> fuera_sin_cuenta;
    // Points into the vector held by `trabajadores`, which must stay alive and unchanged until the
    // last lookup; the loop below goes by reference for the same reason.
    std::map<int, const TrabajadorFideicomiso*> por_id;
    for (const TrabajadorFideicomiso& t : *trabajadores) {
        // What the payment records, to the cent: a sum of 0,00 or below pays
        // nothing (and the file carries no line of it).
        const Decimal monto = monto_egreso(t.suma);
        if (monto.signo() <= 0)
            continue;
        PagoDeTrabajador p;
        // A refusal has just added this worker to the list, so the last entry is his own text.
        if (!sin_cedula.admite(t.id_trabajador, t.apellido, t.nombre, t.cedula, t.venezolano, regla))
            p.fuera = sin_cedula.trabajadores().back();
        if (t.cc_pso.trimmed().isEmpty()) {
            const QString nombrado =
                QStringLiteral("%1 %2 (%3)").arg(t.id_trabajador).arg(apellido_y_nombre(t), formatear_monto(monto));
            // An empty `fuera` means the file carries him: his missing account already refuses the
            // payment, so nothing more is built for him.
            if (p.fuera.isEmpty()) {
                sin_cuenta << nombrado;
                continue;
            }
            // Only remembered for now: his missing account matters only if he ends up being paid.
            fuera_sin_cuenta[t.id_trabajador] = nombrado;
        }
        static_cast<void>(anotar_linea_pago(
            p.lineas, {t.cc_pso, QStringLiteral("Fideicomiso ") + apellido_y_nombre(t), monto, {}, {}}));
        // Deposits and advances are kept as different classes of payment, so the same months can
        // be named for either.
        p.cosa.clase = e.anticipo ? pago_anticipo_fideicomiso : pago_fideicomiso;
        p.cosa.id_trabajador = t.id_trabajador;
        p.cosa.desde = desde;
        p.cosa.hasta = hasta;
        p.cosa.descripcion = QStringLiteral("los ") + que + QStringLiteral(" de fideicomiso de ") +
                             apellido_y_nombre(t).trimmed() + QStringLiteral(" de ") + meses;
        pagos.push_back(std::move(p));
        por_id[t.id_trabajador] = &t;
    }
    if (!sin_cuenta.isEmpty())
        return sin_cuenta_de_prestaciones(sin_cuenta);
    const TextosFueraDelArchivo textos{
        QStringLiteral("El archivo de fideicomiso de ") + meses + QStringLiteral(" no lleva los ") + que +
            QStringLiteral(" de estos trabajadores, y el banco abona en el fideicomiso de cada uno solo lo que el "
                           "archivo declara:"),
        QStringLiteral("Los ") + que,
        QStringLiteral("¿Desea pagar también sus ") + que + QStringLiteral(", aunque el archivo no los lleve?")};
    auto pagado = pago_del_archivo(c, std::move(pagos), textos, o.pagar_fuera);
    if (!pagado)
        return pagado.error();
    // One the file leaves out, paid on a Yes, needs his account too.
    for (const CosaPagada& k : pagado->cosas)
        if (const auto i = fuera_sin_cuenta.find(k.id_trabajador); i != fuera_sin_cuenta.end())
            sin_cuenta << i->second;
    if (!sin_cuenta.isEmpty())
        return sin_cuenta_de_prestaciones(sin_cuenta);
    // Empty either when no sum is above zero or when every worker with one was left out of the
    // file and not paid.
    if (pagado->lineas.empty())
        return Fallo::regla(QStringLiteral("No hay información que procesar"));
    PagoFideicomiso p;
    p.lineas = std::move(pagado->lineas);
    p.cosas = std::move(pagado->cosas);
    // Only workers really paid are kept, so a later change in the ledger of one left out does not
    // stop the recording.
    for (const CosaPagada& k : p.cosas) {
        const TrabajadorFideicomiso& t = *por_id.at(k.id_trabajador);
        p.libros[t.id_trabajador] = t.libro;
        p.nombres[t.id_trabajador] = apellido_y_nombre(t).trimmed();
    }
    // Each worker brings one `cosa`, so a single one means a single payee.
    if (p.cosas.size() == 1) {
        const TrabajadorFideicomiso& t = *por_id.at(p.cosas.front().id_trabajador);
        p.id_trabajador = t.id_trabajador;
        p.nombre = t.nombre.trimmed() + QLatin1Char(' ') + t.apellido.trimmed();
    }
    return p;
}

}  // namespace

// Goes through the whole preparation, including the question about workers outside the file and
// every refusal, and hands back only the lines.
Resultado<std::vector<LineaPago>> sumar_fideicomiso(Conexion& c, const EntradaFideicomiso& e,
                                                    const OpcionesPagoFideicomiso& o)
{
    auto p = pago_fideicomiso_meses(c, e, o);
    if (!p)
        return p.error();
    return std::move(p->lineas);
}

Resultado<SolicitudMovimiento> solicitud_fideicomiso(Conexion& c, const EntradaFideicomiso& e,
                                                     const OpcionesPagoFideicomiso& o)
{
    // Read before the sums on purpose: a payment another clerk records while they are being
    // prepared is then not among those seen, and the check at recording can notice it. Read
    // afterwards, it would pass for one already known.
    const auto vistos = egresos_vistos(c);
    if (!vistos)
        return vistos.error();
    auto pago = pago_fideicomiso_meses(c, e, o);
    if (!pago)
        return pago.error();
    SolicitudMovimiento s;
    s.lado = LadoMovimiento::Egreso;
    s.lineas = std::move(pago->lineas);
    // Its failures say what the clerk pays.
    s.operacion = {.accion = AccionSentencia::Pagar,
                   .tabla = QStringLiteral("trab_pago_unico"),
                   .clave = QStringLiteral("de ") + e.desde.toString(QStringLiteral("MM/yyyy")) +
                            QStringLiteral(" a ") + e.hasta.toString(QStringLiteral("MM/yyyy")),
                   .registro = e.anticipo ? QStringLiteral("los anticipos de fideicomiso")
                                          : QStringLiteral("los depósitos de fideicomiso")};
    // One worker's money is paid to him; several workers' to the payee the
    // clerk names among the others (the trust's bank).
    if (pago->id_trabajador > 0)
        pagar_a_trabajador(s, pago->id_trabajador, pago->nombre);
    else
        s.tipo_beneficiario = beneficiario_otros;
    // Taken from the operation filled above, so the conflict message names the payment as its
    // other failures do.
    const QString pagado = s.operacion.registro + QLatin1Char(' ') + s.operacion.clave;
    // The action runs after this function has returned, so it owns copies or moved values and uses
    // the recording's connection `cx`, never `c`. The checks come first and registrar_pagos_unicos
    // last: a failed check returns before the months are marked as paid.
    s.al_registrar = [sin_repetir = pago_sin_repetir(*vistos), cosas = std::move(pago->cosas),
                      libros = std::move(pago->libros), nombres = std::move(pago->nombres), e,
                      pagado](Conexion& cx, qint64 id_mov) -> Resultado<void> {
        if (auto r = sin_repetir(cx, id_mov); !r)
            return r;
        // Under the recording's lock, which the deletion of a run of
        // processed payroll takes before it reads what stands on its ledger
        // months: those months as they were read.
        const auto cambiados = libros_cambiados(cx, libros, e.desde, e.hasta);
        if (!cambiados)
            return cambiados.error();
        if (!cambiados->empty()) {
            // Turns the changed ids into names; `at` throws on an id without a name, which is why
            // both maps are filled together.
            QStringList quienes;
            for (const int id : *cambiados)
                quienes << nombres.at(id);
            return Fallo::cambio(
                libros_que_cambiaron(quienes) + QStringLiteral(" desde que se preparó el pago de ") + pagado +
                QStringLiteral(" (se eliminó un mes con la nómina que lo contó, o se guardó de nuevo): vea la lista "
                               "de nuevo y pague lo que el libro guarda ahora. No se registró nada."));
        }
        // No month of these workers paid meanwhile by another clerk.
        return registrar_pagos_unicos(cx, id_mov, cosas);
    };
    return s;
}

// On a failure the caller gets the error alone, not the number of documents already printed.
Resultado<int> documentos_fideicomiso(const QString& plantilla, const std::vector<int>& ids_trabajadores,
                                      const QDate& hasta, CombinacionDocumentos& combinacion)
{
    if (plantilla.isEmpty())
        return 0;
    int impresos = 0;
    for (const int id : ids_trabajadores) {
        if (auto r = combinacion.cargar_variables(id); !r)
            return r.error();
        combinacion.fijar_variable(QStringLiteral("TAZVEL_VAR01_TRA"), QString::number(hasta.year()));
        // The counter rises only after a successful print and a failure leaves the loop, so the
        // flag is true for the first worker only.
        if (auto r = combinacion.imprimir(plantilla, impresos == 0); !r)
            return r.error();
        ++impresos;
    }
    return impresos;
}
