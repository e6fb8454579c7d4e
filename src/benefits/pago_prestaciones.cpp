/*
 * Lists what a range of ledger months gives each worker in benefits and interest, prints that
 * list, and records it as payroll lines. The listing is the state all the steps share: it holds
 * the amounts together with marks of what had been read, namely the last payroll line and a
 * fingerprint of each worker's ledger. Recording does not work the amounts out again. It builds
 * the lines from the listing, opens a write transaction, locks the process, and refuses if those
 * marks or the payroll show that something has changed or was already paid. The process lock also
 * serves callers outside the payment.
 */
#include "benefits/pago_prestaciones.h"

#include <QHash>
#include <QSet>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "benefits/libro_visto.h"
#include "common/empresa.h"
#include "common/formato.h"
#include "engine/busquedas.h"
#include "engine/lectura.h"
#include "engine/prestaciones.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "masters/dolar.h"
#include "treasury/movimientos.h"

namespace {

constexpr int decimales_islr = 5;
constexpr int columnas_hoja = 8;

// Keeps a null column as an invalid QVariant, so that it is not taken for a 0 or an empty text.
QVariant opcional(const Consulta& q, int i)
{
    return q.es_nulo(i) ? QVariant() : q.valor(i);
}

Resultado<std::vector<TrabajadorPagoPrestaciones>> leer_trabajadores(Conexion& cx,
                                                                     const FiltroTrabajadoresPrestaciones& f)
{
    // The left join keeps workers whose department is null or has no row. The filter supplies both
    // the condition and the values for its placeholders, so the two must come from the same
    // filter.
    Consulta q(
        cx, QStringLiteral("select trabajador.id_trabajador,") +
                cx.dialecto().concatenar(QStringLiteral("trabajador.apellido"), QStringLiteral("trabajador.nombre")) +
                QStringLiteral(",trabajador.tipotrabajador,trabajador.dpto,trabajador.islr,trabajador.id_obr,"
                               "dpto.dpt_id,dpto.dpt_cc,trab_tipo_empleado.id_cc") +
                desde_trabajadores_prestaciones() + QStringLiteral(" left join dpto on trabajador.dpto=dpto.dpt_id") +
                f.condicion + QStringLiteral(" order by trabajador.apellido,trabajador.nombre"));
    if (!q.ejecutar(f.valores))
        return q.fallo();
    std::vector<TrabajadorPagoPrestaciones> r;
    while (q.siguiente()) {
        TrabajadorPagoPrestaciones t;
        t.id_trabajador = static_cast<int>(q.entero(0));
        t.nombre = q.texto(1);
        t.tipo = static_cast<int>(q.entero(2));
        // Left unset on null, so the payroll line later stores null rather than department 0.
        if (!q.es_nulo(3))
            t.dpto = static_cast<int>(q.entero(3));
        const auto islr = leer_decimal(q, 4, decimales_islr);
        if (!islr)
            return islr.error();
        t.islr = *islr;
        t.id_obr = static_cast<int>(q.entero(5));
        // Whether the department row exists is passed apart from its cost centre: a null dpt_id
        // means the join found none, while a found department may still have a null centre.
        t.id_par = centro_costo_de(!q.es_nulo(6), opcional(q, 7), opcional(q, 8)).valor_intercambio;
        r.push_back(std::move(t));
    }
    return r;
}

// The process's interest and benefit concepts (id_concepto_nomina); with
// several of a kind, the last one by id.
struct ConceptosPago {
    std::optional<int> interes;
    // Belongs to the interest concept chosen above. It decides in lineas_pago() whether the
    // interest of the range or the accumulated balance is paid.
    bool interes_aportes = false;
    std::optional<int> prestacion;
};

Resultado<ConceptosPago> leer_conceptos(Conexion& cx, int id_proceso)
{
    Consulta q(cx, QStringLiteral("select id_concepto_nomina,interes,aportes from trab_conceptos "
                                  "where id_tipo_nomina=? order by id_concepto_nomina"));
    if (!q.ejecutar({id_proceso}))
        return q.fallo();
    ConceptosPago c;
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(0));
        // Rows come by ascending id and each overwrites the one before, which is what makes the
        // last win. The flag is rewritten together with the id so that both describe the same
        // concept: with interest concepts 12 and 30, the result is 30 and the flag of 30.
        if (q.entero(1) != 0) {
            c.interes = id;
            c.interes_aportes = q.entero(2) != 0;
        } else {
            // A concept not marked as interest is taken as the benefits one.
            c.prestacion = id;
        }
    }
    return c;
}

}  // namespace

Resultado<ListadoPagoPrestaciones> listar_pago_prestaciones(Conexion& c, const SeleccionPagoPrestaciones& s)
{
    ListadoPagoPrestaciones l;
    l.desde_texto = s.desde;
    l.desde = mes_de_texto(s.desde);
    l.hasta = mes_de_texto(s.hasta);
    if (!l.desde.isValid() || !l.hasta.isValid())
        return Fallo::regla(QStringLiteral("Seleccione el periodo inicial y el periodo final"));
    // What the payroll holds now: a payment from this list refuses lines
    // written after it.
    Consulta vistas(c, QStringLiteral("select max(id_principal) from trab_nomina"));
    if (!vistas.ejecutar())
        return vistas.fallo();
    // Read before the workers and their ledgers on purpose: a line written while those are being
    // read gets a higher id and is caught at recording, whereas a mark taken afterwards would
    // count it as seen. An empty table gives 0, so any later line is new.
    l.lineas_vistas = vistas.siguiente() && !vistas.es_nulo(0) ? vistas.entero(0) : 0;
    const FiltroTrabajadoresPrestaciones f = filtro_trabajadores_prestaciones(s.trabajadores);
    auto trabajadores = leer_trabajadores(c, f);
    if (!trabajadores)
        return trabajadores.error();
    // The ledgers and the payments are read under the same filter and values as the workers, so
    // the three readings speak of the same people.
    const QString ids = ids_trabajadores_prestaciones(f);
    const auto libros = LibrosPrestaciones::leer(c, ids, f.valores);
    if (!libros)
        return libros.error();
    const auto pagos = PagosPrestaciones::leer(c, ids, f.valores);
    if (!pagos)
        return pagos.error();
    l.trabajadores = std::move(*trabajadores);
    for (TrabajadorPagoPrestaciones& t : l.trabajadores) {
        const int id = t.id_trabajador;
        // The balance starts from the interest of the months before the range, while the two
        // totals of the range start at 0.
        t.acumulado = libros->antes_del_mes(id, l.desde, ColumnaPrestaciones::InteresMensual);
        for (QDate m = l.desde; m <= l.hasta; m = m.addMonths(1)) {
            const Decimal interes = libros->del_mes(id, m, ColumnaPrestaciones::InteresMensual);
            t.prestaciones += libros->del_mes(id, m, ColumnaPrestaciones::Prestaciones);
            t.intereses += interes;
            t.acumulado += interes;
        }
        // Interest paid comes off the balance once, after the loop, and leaves t.intereses alone.
        // With 100,00 from before, months of 10,00 and 12,00 and 30,00 paid, the interest of the
        // range is 22,00 and the balance 92,00.
        t.acumulado -= pagos->intereses_pagados_mes(id, l.hasta, true);
        // The fingerprint covers the stored months up to the end month, with a null start.
        // rechazo_libro_cambiado() compares with the same two bounds; changing one side alone
        // would make untouched ledgers look changed.
        t.libro = huella_libro(*libros, id, QDate(), l.hasta);
        l.total_prestaciones += t.prestaciones;
        l.total_intereses += t.intereses;
        l.total_acumulado += t.acumulado;
    }
    return l;
}

void hoja_pago_prestaciones(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const ListadoPagoPrestaciones& l,
                            const QColor& fondo_ventana)
{
    preparar_hoja(h, 5, columnas_hoja);
    encabezado_empresa(c, empresa, h, QStringLiteral("Reporte de Prestaciones Período ") + l.desde_texto, columnas_hoja,
                       fondo_ventana, false);
    int fila = 6;
    h.poner_filas(fila);
    h.celda(1, fila).texto(QStringLiteral("Trabajador"));
    h.celda(6, fila).texto(QStringLiteral("Prestación"));
    h.celda(7, fila).texto(QStringLiteral("Intereses"));
    h.celda(8, fila).texto(QStringLiteral("Acumulado"));
    h.fila(fila).fondo(color_luz_3d());
    const QString formato = QStringLiteral("###,###.00");
    // Used for the worker rows and for the totals, so both keep the same columns and format.
    // Inside it `c` is the third amount, not the connection.
    auto montos = [&](int f, const Decimal& a, const Decimal& b, const Decimal& c) {
        h.celda(6, f).numero(a).formato(formato);
        h.celda(7, f).numero(b).formato(formato);
        h.celda(8, f).numero(c).formato(formato);
    };
    for (const TrabajadorPagoPrestaciones& t : l.trabajadores) {
        // The row is added before its cells are written, here and for the totals.
        h.poner_filas(++fila);
        h.celda(1, fila).texto(t.nombre);
        montos(fila, t.prestaciones, t.intereses, t.acumulado);
    }
    h.poner_filas(++fila);
    h.celda(5, fila).texto(QStringLiteral("Totales"));
    montos(fila, l.total_prestaciones, l.total_intereses, l.total_acumulado);
    // `fila` now stands on the totals row, and the shared print values are told so. Titles are on
    // row 6, so three workers take rows 7 to 9 and the totals row 10; an empty list puts them on
    // row 7.
    valores_impresion().fila_actual = fila;
    bloquear_hoja(h);
}

namespace {

// Under the payment's lock: a listed worker whose lines of the process for
// the end month were written after the list was read (another clerk's
// payment from a list of the same months) refuses the payment, naming him.
Resultado<void> rechazo_ya_procesado(Conexion& cx, const ListadoPagoPrestaciones& l, int id_proceso)
{
    // The lock comes before the query: otherwise another payment of this process could record
    // between the look and the insertion.
    if (auto b = bloquear_pago_prestaciones(cx, id_proceso); !b)
        return b;
    Consulta q(cx, QStringLiteral("select distinct id_trabajador from trab_nomina where id_proceso=? and periodo=? "
                                  "and anio=? and id_principal>?"));
    if (!q.ejecutar({id_proceso, l.hasta.month(), l.hasta.year(), l.lineas_vistas}))
        return q.fallo();
    QSet<qint64> escritos;
    while (q.siguiente())
        escritos.insert(q.entero(0));
    // Goes through the workers in list order, so the first one shown on screen is the one named.
    // The failure is a change, not a rule, because reading the list again is the remedy.
    for (const TrabajadorPagoPrestaciones& t : l.trabajadores)
        if (escritos.contains(t.id_trabajador))
            return Fallo::cambio(QStringLiteral("Las prestaciones de ") + t.nombre.trimmed() +
                                 QStringLiteral(" del período ") + l.hasta.toString(QStringLiteral("MM/yyyy")) +
                                 QStringLiteral(" ya fueron procesadas por otro usuario; actualice la lista"));
    return {};
}

// Under the same lock: a listed worker already credited, by lines of a
// benefits process, with the kind of amount this payment writes (interest,
// or benefits) for a month of the list (the month the lines are booked to,
// the end month of the payment that wrote them) refuses the payment,
// naming the process and the date of those lines. Deleting that payroll
// lets the months be paid again.
Resultado<void> rechazo_ya_pagado(Conexion& cx, const ListadoPagoPrestaciones& l, const ConceptosPago& conceptos)
{
    // Looks at every benefits process, not just the one being paid, and whatever the age of the
    // line. A payment of 10/2026 to 12/2026 is booked to 12/2026, so it stops a later list of
    // 11/2026 to 01/2027 that includes the same worker and kind of amount.
    Consulta q(cx, QStringLiteral("select n.id_trabajador, n.periodo, n.anio, n.fecha_inicio, p.descripcion, "
                                  "k.interes from trab_nomina n "
                                  "inner join trab_tipo_nomina p on p.id_tipo_nomina=n.id_proceso "
                                  "inner join trab_conceptos k on k.id_concepto_nomina=n.id_concepto "
                                  "where p.prestacion<>0 and n.monto<>0 and n.anio*12+n.periodo>=? and "
                                  "n.anio*12+n.periodo<=? order by n.id_principal"));
    // Must give the same number as the year times 12 plus month of the query.
    const auto mes = [](const QDate& d) {
        return d.year() * 12 + d.month();
    };
    if (!q.ejecutar({mes(l.desde), mes(l.hasta)}))
        return q.fallo();
    // The pointers lead into the listing, which is not altered while this function runs.
    QHash<qint64, const TrabajadorPagoPrestaciones*> listados;
    for (const TrabajadorPagoPrestaciones& t : l.trabajadores)
        listados.insert(t.id_trabajador, &t);
    while (q.siguiente()) {
        const TrabajadorPagoPrestaciones* t = listados.value(q.entero(0));
        const bool interes = q.entero(5) != 0;
        // Lines of workers outside the list are passed over, and so are lines of a kind this
        // process has no concept for: a process with interest alone is not stopped by benefits
        // already paid. The test asks whether the concept is present, not what its number is.
        if (!t || !(interes ? conceptos.interes : conceptos.prestacion))
            continue;
        // The month is padded to two digits, so period 3 of 2027 reads 03/2027.
        const QString periodo = QStringLiteral("%1/%2").arg(q.entero(1), 2, 10, QLatin1Char('0')).arg(q.entero(2));
        return Fallo::regla(
            (interes ? QStringLiteral("Los intereses de ") : QStringLiteral("Las prestaciones de ")) +
            t->nombre.trimmed() + QStringLiteral(" del período ") + periodo +
            (interes ? QStringLiteral(" ya fueron procesados") : QStringLiteral(" ya fueron procesadas")) +
            QStringLiteral(" en la nómina ") + q.texto(4).trimmed() + QStringLiteral(" del ") +
            fecha_visible(q.fecha(3)) +
            (interes ? QStringLiteral("; para procesarlos de nuevo elimine esa nómina")
                     : QStringLiteral("; para procesarlas de nuevo elimine esa nómina")));
    }
    return {};
}

// Under the same lock: a listed worker whose stored months up to the end
// month are not those the list read (deleted with a run of processed
// payroll since, or saved again) refuses the payment, naming him.
Resultado<void> rechazo_libro_cambiado(Conexion& cx, const ListadoPagoPrestaciones& l)
{
    // One map goes to the comparison, the other finds the worker again to name him.
    std::map<int, QByteArray> vistos;
    std::map<int, const TrabajadorPagoPrestaciones*> por_id;
    for (const TrabajadorPagoPrestaciones& t : l.trabajadores) {
        vistos[t.id_trabajador] = t.libro;
        por_id[t.id_trabajador] = &t;
    }
    const auto cambiados = libros_cambiados(cx, vistos, QDate(), l.hasta);
    if (!cambiados)
        return cambiados.error();
    if (cambiados->empty())
        return {};
    QStringList nombres;
    // Relies on the comparison returning only ids it was given; at() throws for any other.
    for (const int id : *cambiados)
        nombres << por_id.at(id)->nombre.trimmed();
    return Fallo::cambio(
        libros_que_cambiaron(nombres) +
        QStringLiteral(" desde que se leyó la lista (se eliminó un mes con la nómina que lo contó, o se guardó de "
                       "nuevo): actualice la lista. No se registró nada."));
}

// One line of the payment, as it is recorded.
struct LineaPagoPrestaciones {
    // Points into the listing, so a line is usable only while that listing lives.
    const TrabajadorPagoPrestaciones* trabajador;
    int id_concepto;
    Decimal monto;
};

// The lines of the listed workers, each to the cent (monto_egreso); those
// of 0,00 or below left out, each such worker named in `sin_linea`.
std::vector<LineaPagoPrestaciones> lineas_pago(const ListadoPagoPrestaciones& l, const ConceptosPago& conceptos,
                                               QStringList& sin_linea)
{
    std::vector<LineaPagoPrestaciones> r;
    for (const TrabajadorPagoPrestaciones& t : l.trabajadores) {
        struct Parte {
            std::optional<int> concepto;
            const char* nombre;
            Decimal monto;
        };
        // Interest has two possible amounts. A concept with its aportes flag set pays what the
        // range earned; without it, the accumulated balance less what was paid. In the listing's
        // example that is 22,00 against 92,00.
        const Parte partes[] = {
            {conceptos.interes, "intereses", conceptos.interes_aportes ? t.intereses : t.acumulado},
            {conceptos.prestacion, "prestaciones", t.prestaciones},
        };
        QStringList fuera;
        for (const Parte& p : partes) {
            // A kind without a concept is skipped in silence: it is not part of this process, so
            // it is not reported as left out either.
            if (!p.concepto)
                continue;
            // The test below is made on the amount already taken to the cent, so one that comes to
            // 0,00 writes no line even if the exact figure is slightly above zero.
            const Decimal monto = monto_egreso(p.monto);
            if (monto > Decimal())
                r.push_back({&t, *p.concepto, monto});
            else
                fuera << QString::fromLatin1(p.nombre) + QLatin1Char(' ') + formatear_monto(monto);
        }
        // A worker can be both paid and named here: benefits of 50,00 and interest of -3,00 give
        // one line and one note. Name and text are filled in by one call, so a percent sign in a
        // name is not read as a place to fill.
        if (!fuera.isEmpty())
            sin_linea << QStringLiteral("%1 %2: %3")
                             .arg(t.id_trabajador)
                             .arg(t.nombre.trimmed(), fuera.join(QStringLiteral("; ")));
    }
    return r;
}

QString texto_sin_linea(const QStringList& sin_linea)
{
    return QStringLiteral("Lo que suma 0,00 o menos no paga nada y no se registró en la nómina:\n") +
           sin_linea.join(QLatin1Char('\n'));
}

}  // namespace

// Has to run inside a transaction, since a row lock lasts only until the transaction ends. Off a
// server it locks nothing and succeeds, so callers need no case of their own.
Resultado<void> bloquear_pago_prestaciones(Conexion& cx, std::optional<int> id_proceso)
{
    if (!cx.es_servidor())
        return {};
    // Every benefits process's row shared: no payment records while it is
    // held, and readers that share those rows (a liquidation's save reads
    // its runs with their processes so) are not kept waiting. The rows
    // themselves, not only the index on prestacion that would cover the
    // key alone: a column of the row is read.
    Consulta bloqueo(cx, id_proceso ? QStringLiteral("select id_tipo_nomina from trab_tipo_nomina where "
                                                     "id_tipo_nomina=? for update")
                                    : QStringLiteral("select id_tipo_nomina,descripcion from trab_tipo_nomina where "
                                                     "prestacion<>0 lock in share mode"));
    // A single process is locked exclusively, so two payments of it go one after the other. Shared
    // locks on all processes can be held by several transactions at once, yet each holds back a
    // payment. Only the first form has a placeholder, hence the empty list for the other.
    if (!bloqueo.ejecutar(id_proceso ? QVariantList{*id_proceso} : QVariantList()))
        return bloqueo.fallo();
    return {};
}

QString PagoPrestacionesProcesado::aviso() const
{
    // Empty when every amount gave a line, so there is nothing to tell the clerk.
    return sin_linea.isEmpty() ? QString() : texto_sin_linea(sin_linea);
}

Resultado<PagoPrestacionesProcesado> procesar_pago_prestaciones(Conexion& cx, const ListadoPagoPrestaciones& l,
                                                                int id_proceso, const QDate& fecha_pago)
{
    if (id_proceso <= 0)
        return Fallo::regla(QStringLiteral("Seleccione un proceso para continuar"));
    if (!fecha_pago.isValid())
        return Fallo::regla(QStringLiteral("Seleccione una fecha de pago"));
    const auto conceptos = leer_conceptos(cx, id_proceso);
    if (!conceptos)
        return conceptos.error();
    // One of the two concepts is enough; the process is refused only when it has neither.
    if (!conceptos->interes && !conceptos->prestacion)
        return Fallo::regla(
            QStringLiteral("El proceso seleccionado no tiene un concepto de prestaciones ni uno de "
                           "intereses: no se generó ninguna línea de nómina"));
    PagoPrestacionesProcesado pago;
    // The lines are built before the transaction opens, so a listing that pays nothing is turned
    // away without taking a lock.
    const std::vector<LineaPagoPrestaciones> lineas = lineas_pago(l, *conceptos, pago.sin_linea);
    if (lineas.empty())
        return Fallo::regla(QStringLiteral("No se generó ninguna línea de nómina. ") + texto_sin_linea(pago.sin_linea));
    // Read once, ahead of the transaction, so all the lines of the payment carry the same rate.
    const auto dolar = tasa_cambio(cx, QDate(1900, 1, 1));
    if (!dolar)
        return dolar.error();

    // Nothing is recorded for good before confirmar(), so a refusal or a failed insertion halfway
    // leaves no partial payment confirmed.
    Transaccion tr(cx, ModoTransaccion::Escritura);
    if (!tr.iniciada())
        return tr.fallo();
    // This check goes first because it is the one that takes the process lock; the two after it
    // count on that lock being held.
    if (auto r = rechazo_ya_procesado(cx, l, id_proceso); !r)
        return r.error();
    if (auto r = rechazo_ya_pagado(cx, l, *conceptos); !r)
        return r.error();
    if (auto r = rechazo_libro_cambiado(cx, l); !r)
        return r.error();
    // Fifteen columns with fourteen placeholders: the quantity is written as a fixed 1. The values
    // below have to follow this order exactly.
    Consulta insertar(cx, QStringLiteral("insert into trab_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,"
                                         "fecha_inicio,fecha_fin,monto,cantidad,periodo,anio,dpto,id_par,porc_islr,"
                                         "dolar,id_obr) values (?,?,?,?,?,?,?,1,?,?,?,?,?,?,?)"));
    for (const LineaPagoPrestaciones& linea : lineas) {
        const TrabajadorPagoPrestaciones& t = *linea.trabajador;
        // The payment date is both start and end of the line, while period and year are the end
        // month of the list. A list of 10/2026 to 12/2026 paid on 15/01/2027 is booked to 12/2026,
        // the month by which both payroll checks search.
        if (!insertar.ejecutar({id_proceso, t.tipo, t.id_trabajador, linea.id_concepto, fecha_pago, fecha_pago,
                                linea.monto, l.hasta.month(), l.hasta.year(), t.dpto ? QVariant(*t.dpto) : QVariant(),
                                t.id_par ? QVariant(*t.id_par) : QVariant(), t.islr, *dolar, t.id_obr}))
            return insertar.fallo();
        ++pago.lineas;
    }
    // The count of lines and the notes reach the caller only once the confirmation succeeds; if it
    // fails, the error is returned in their place.
    if (auto r = tr.confirmar(); !r)
        return r.error();
    return pago;
}
