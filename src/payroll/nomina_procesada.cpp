/*
 * Deletes a processed payroll run with what hangs from it, and changes the payment date, the
 * observation and the month of its lines. For a deletion, verificar_eliminacion_nomina tells
 * whether it may go, resumen_eliminacion_nomina gathers what would go, pregunta_eliminacion_nomina
 * words it, and eliminar_nomina_procesada takes the accepted summary back. The deletion reads
 * everything again under its locks and refuses if it differs from that summary. Most statements
 * choose their lines through condicion_corrida, so that the count, the question and the deletion
 * speak of the same ones.
 */
#include "payroll/nomina_procesada.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/lectura.h"
#include "payroll/conversion_nomina.h"
#include "payroll/liquidaciones_corrida.h"
#include "payroll/periodos_nomina.h"
#include "payroll/prestaciones_corrida.h"
#include "payroll/prestamos_corrida.h"
#include "payroll/total_pagado.h"
#include "treasury/pagos_unicos.h"
#include "treasury/verificaciones.h"

namespace {

// It has no full stop because rechazo_pagada goes on after it with a colon and the reason.
const QString mensaje_pagada = QStringLiteral("Ya hay movimientos procesados en el banco, No se puede eliminar");
const QString mensaje_contabilizada = QStringLiteral("Existen movimientos contabilizados no se puede eliminar");

// The lines of the run: process, exact period and, unless 0, worker type;
// `a` the table's alias with its dot, or empty. A saved liquidation's loan
// repayments (`id_liq`) are its own, never a run's, whatever their day.
QString condicion_corrida(const CorridaProcesada& c, QVariantList& valores, const QString& a = QString())
{
    // The values are added in the order of the question marks. A caller whose statement has
    // earlier marks must put their values in the list before this call, and those of later marks
    // after it.
    valores << c.id_proceso << c.desde << c.hasta;
    // arg replaces each %1, so one alias serves the four columns.
    QString sql = QStringLiteral(" %1id_proceso=? and %1fecha_inicio=? and %1fecha_fin=? and %1id_liq is null").arg(a);
    // Only 0 drops the filter; a negative type is compared as it stands.
    if (c.id_nomina != 0) {
        sql += QStringLiteral(" and %1id_nomina=?").arg(a);
        valores << c.id_nomina;
    }
    return sql;
}

// The workers the deletion's question names one by one; the others are
// counted.
constexpr size_t trabajadores_nombrados = 30;

// Joins a count and its noun: 1 gives "1 línea", while 0 and 2 give "0 líneas" and "2 líneas". The
// words go through fromUtf8 because of their accents.
QString cuantos(int n, const char* uno, const char* varios)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? uno : varios);
}

// The refusal of a paid run: the movements that paid its lines and the
// road (annul them first), or the payment date its lines carry without
// one; it carries the first movement, for the window to offer it.
Fallo rechazo_pagada(const std::vector<qint64>& movimientos, const QDate& fecha)
{
    QString texto = mensaje_pagada + QStringLiteral(": ");
    if (movimientos.empty())
        return Fallo::regla(texto + QStringLiteral("sus líneas tienen fecha de pago del ") + fecha_visible(fecha) +
                            QStringLiteral(" («Fecha Pago»)."));
    QStringList numeros;
    for (const qint64 m : movimientos)
        numeros << QString::number(m);
    const bool uno = numeros.size() == 1;
    texto += (uno ? QStringLiteral("la pagó el movimiento ") : QStringLiteral("la pagaron los movimientos ")) +
             en_lista(numeros) +
             (uno ? QStringLiteral(". Anule primero ese pago («Anular» en el movimiento), que deja sus líneas "
                                   "sin pagar, y elimínela después.")
                  : QStringLiteral(". Anule primero esos pagos («Anular» en cada movimiento), que dejan sus "
                                   "líneas sin pagar, y elimínela después."));
    // The list is not empty here, and guardas filled it in ascending order, so the movement
    // carried is the lowest number.
    return Fallo::regla(texto).con_movimiento(movimientos.front());
}

// The guards on the run: refused while a line was paid (naming the
// movements) or went to the journal.
Resultado<void> guardas(Conexion& cx, const CorridaProcesada& c)
{
    QVariantList valores;
    const QString donde = condicion_corrida(c, valores);
    // A pair of movement and date comes once however many lines share it, which keeps the reading
    // short for a large run.
    Consulta pagadas(cx, QStringLiteral("select distinct id_mov,fecha_pago from trab_nomina where not fecha_pago is "
                                        "null and") +
                             donde + QStringLiteral(" order by id_mov,fecha_pago"));
    if (!pagadas.ejecutar(valores))
        return fallo_sql(pagadas.fallo());
    std::vector<qint64> movimientos;
    QDate fecha;
    bool pagada = false;
    while (pagadas.siguiente()) {
        pagada = true;
        const qint64 mov = pagadas.es_nulo(0) ? 0 : pagadas.entero(0);
        // A movement can come back in several rows, one for each date, so it is added once. A
        // null, 0 or negative movement means a line dated without one, and the first date so found
        // is kept. That date is told only when no movement was found: with movement 12 and a dated
        // line together, the refusal names 12.
        if (mov > 0 && std::find(movimientos.begin(), movimientos.end(), mov) == movimientos.end())
            movimientos.push_back(mov);
        else if (mov <= 0 && !fecha.isValid())
            fecha = pagadas.fecha(1);
    }
    if (pagada)
        return rechazo_pagada(movimientos, fecha);
    // The condition and its values serve both statements, since neither adds marks of its own.
    // Having an entry number is not enough to refuse: asiento_contabilizado decides on each one.
    Consulta asientos(cx, QStringLiteral("select nro_asi from trab_nomina where not nro_asi is null and") + donde);
    if (!asientos.ejecutar(valores))
        return fallo_sql(asientos.fallo());
    while (asientos.siguiente()) {
        if (asiento_contabilizado(asientos.valor(0)))
            return Fallo::regla(mensaje_contabilizada);
    }
    return {};
}

// Runs one change inside its own transaction.
Resultado<void> cambiar(Conexion& cx, const QString& sql, const QVariantList& valores)
{
    // An early return leaves without confirmar, so the change is not committed. Begin, statement
    // and commit can each fail, and the three are reported through fallo_sql.
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    Consulta q(cx, sql);
    if (!q.ejecutar(valores))
        return fallo_sql(q.fallo());
    if (const auto confirmada = t.confirmar(); !confirmada)
        return fallo_sql(confirmada.error());
    return {};
}

// `donde` is a condition with one question mark, which `valor` fills. Nobody found is an empty
// optional and not a failure, so a caller has to test twice: the result first, then the optional.
Resultado<std::optional<TrabajadorNomina>> un_trabajador(Conexion& cx, const QString& donde, const QVariant& valor)
{
    Consulta q(cx, QStringLiteral("select id_trabajador,nombre,apellido from trabajador where ") + donde);
    if (!q.ejecutar({valor}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<TrabajadorNomina>();
    return std::optional<TrabajadorNomina>(TrabajadorNomina{
        static_cast<int>(q.entero(0)), q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed()});
}

// "No se puede eliminar la nómina <proceso> <tipo> del DD/MM/YYYY al
// DD/MM/YYYY": what a liquidation that settles the run refuses.
QString no_se_elimina(const CorridaProcesada& c, const QString& texto_proceso, const QString& texto_nomina)
{
    return QStringLiteral("No se puede eliminar la nómina ") + texto_proceso.trimmed() + QLatin1Char(' ') +
           texto_nomina.trimmed() + QStringLiteral(" del ") + fecha_visible(c.desde) + QStringLiteral(" al ") +
           fecha_visible(c.hasta);
}

// The run and the workers of a question.
TrabajadoresDeCorrida trabajadores_eliminados(const CorridaProcesada& c, const ResumenEliminacion& r)
{
    // The ids come from the summary and not from a new reading. Given the accepted summary, the
    // deletion therefore locks and checks the workers the question named; lineas_cambiadas refuses
    // later if the run has others by then.
    TrabajadoresDeCorrida k{c.id_proceso, c.desde, c.hasta, {}};
    for (const TrabajadorEliminado& t : r.trabajadores)
        k.trabajadores.push_back(t.id);
    return k;
}

// The run and its workers as its loans' reading takes them.
CorridaEliminada corrida_eliminada(const CorridaProcesada& c, const std::vector<int>& trabajadores)
{
    CorridaEliminada r{c.id_proceso, c.desde, c.hasta, trabajadores, {}};
    // The condition carries the alias a., so a statement that uses it has to call trab_nomina `a`.
    r.lineas.texto = condicion_corrida(c, r.lineas.valores, QStringLiteral("a."));
    return r;
}

// A refusal of the room that reads the run's loans, after what it
// refuses; a failure of a statement as such.
Fallo rechazo_eliminacion(const Fallo& f, const CorridaProcesada& c, const QString& texto_proceso,
                          const QString& texto_nomina)
{
    // A rule gets the run's name in front of its reason; any other failure goes to fallo_sql
    // without that text.
    if (f.es_regla())
        return f.con_mensaje(no_se_elimina(c, texto_proceso, texto_nomina) + QStringLiteral(": ") + f.mensaje());
    return fallo_sql(f);
}

// The integral-salary rows the conversion wrote for the run (trab_si): of
// its process, type when above 0 and workers with a line of it, dated with
// its period, or split over its two months by the distribution (its start
// to the end of its first month, the start of its last month to its end).
// A stored date may carry a time: each day's range.
QString condicion_sueldo_integral(const CorridaProcesada& c, QVariantList& valores)
{
    QString sql = QStringLiteral(" si_proceso=?");
    valores << c.id_proceso;
    // Here too only a type of 0 leaves the filter out.
    if (c.id_nomina != 0) {
        sql += QStringLiteral(" and si_nomina=?");
        valores << c.id_nomina;
    }
    std::vector<std::pair<QDate, QDate>> fechas{{c.desde, c.hasta}};
    // A run from 16/01/2024 to 15/02/2024 accepts three pairs of dates: 16/01 to 15/02, 16/01 to
    // 31/01 and 01/02 to 15/02. Within one month the first pair is enough.
    if (indice_mes(c.desde) != indice_mes(c.hasta)) {
        fechas.emplace_back(c.desde, ultimo_dia_mes(c.desde));
        fechas.emplace_back(primer_dia_mes(c.hasta), c.hasta);
    }
    QStringList dias;
    for (const auto& [desde, hasta] : fechas) {
        // Each bound is a half-open day, so a date stored as 16/01/2024 08:30 still matches
        // 16/01/2024.
        dias << QStringLiteral("(si_desde>=? and si_desde<? and si_hasta>=? and si_hasta<?)");
        valores << desde << desde.addDays(1) << hasta << hasta.addDays(1);
    }
    // The workers are found through the run's lines, so this condition matches nothing once those
    // lines are deleted: the integral-salary rows have to go first. The values of the inner
    // condition come last, as its marks do.
    return sql + QStringLiteral(" and (") + dias.join(QStringLiteral(" or ")) +
           QStringLiteral(") and si_trab in (select id_trabajador from trab_nomina where") +
           condicion_corrida(c, valores) + QLatin1Char(')');
}

Resultado<int> contar_sueldo_integral(Conexion& cx, const CorridaProcesada& c)
{
    // The list is filled while the text of the statement is built, before ejecutar reads it. The
    // condition is the one the deletion uses, which lets its affected rows be compared with this
    // count.
    QVariantList valores;
    Consulta q(cx, QStringLiteral("select count(*) from trab_si where") + condicion_sueldo_integral(c, valores));
    if (!q.ejecutar(valores) || !q.siguiente())
        return q.fallo();
    return static_cast<int>(q.entero(0));
}

// The run, its workers and the months that read it: from the earlier of
// its start's month and the first its lines are booked to, to the month
// after the later of its end's and the last they are booked to.
Resultado<MesesDeCorrida> meses_de_corrida(Conexion& cx, const CorridaProcesada& c,
                                           const std::vector<int>& trabajadores)
{
    QVariantList valores;
    Consulta q(cx, QStringLiteral("select min(anio*12+periodo), max(anio*12+periodo) from trab_nomina where") +
                       condicion_corrida(c, valores));
    if (!q.ejecutar(valores) || !q.siguiente())
        return q.fallo();
    // Turns year*12+month back into the first day of its month. March 2024 is 24291: 24290/12
    // gives 2024 and the remainder 2 gives month 3. Taking 1 off first keeps December in its own
    // year: 24300 gives 2024 and month 12, where 24300/12 would give 2025.
    const auto mes = [](qint64 indice) {
        return QDate(static_cast<int>((indice - 1) / 12), static_cast<int>((indice - 1) % 12 + 1), 1);
    };
    MesesDeCorrida m{{c.id_proceso, c.desde, c.hasta, trabajadores}, primer_dia_mes(c.desde), primer_dia_mes(c.hasta)};
    // Without lines min and max are null and the run's own dates stand. An index of 12 or less
    // belongs to year 0 or before, which makes no valid date.
    if (!q.es_nulo(0) && q.entero(0) > 12) {
        m.primer_mes = std::min(m.primer_mes, mes(q.entero(0)));
        m.ultimo_mes = std::max(m.ultimo_mes, mes(q.entero(1)));
    }
    // A run from 16/01/2024 to 31/01/2024 booked to December 2023 goes from 01/12/2023 to
    // 01/02/2024.
    m.ultimo_mes = m.ultimo_mes.addMonths(1);
    return m;
}

// The ledger months that counted the run (prestaciones_de_corrida), its
// refusal after `que`.
Resultado<QStringList> meses_prestaciones(Conexion& cx, const MesesDeCorrida& meses, ModoLiberacion modo,
                                          const QString& que)
{
    auto r = prestaciones_de_corrida(cx, meses, modo);
    // The refusal is built anew to put `que` before it, so the movement it carried has to be
    // passed on by hand. Other failures return as they came.
    if (!r && r.error().es_regla())
        return Fallo::regla(que + QStringLiteral(": ") + r.error().mensaje()).con_movimiento(r.error().id_movimiento());
    return r;
}

// The workers with a line of the run.
Resultado<std::vector<int>> trabajadores_de_corrida(Conexion& cx, const CorridaProcesada& c)
{
    // Distinct, because a worker has a line for each concept and is wanted once.
    QVariantList valores;
    Consulta q(cx,
               QStringLiteral("select distinct id_trabajador from trab_nomina where") + condicion_corrida(c, valores));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<int> r;
    while (q.siguiente())
        r.push_back(static_cast<int>(q.entero(0)));
    return r;
}

// Every line of the run by worker, with its fingerprint (one statement).
Resultado<ResumenEliminacion> lineas_eliminadas(Conexion& cx, const CorridaProcesada& corrida)
{
    // Every line, its worker's name when he is on file, and whether it is
    // a money line.
    QVariantList valores;
    // The columns are read by position below: the line's worker is 1 and the one on file is 2,
    // which is null when he no longer exists; 9 tells whether the line counts in the net. The
    // order by key matters, because the fingerprint depends on the order in which the lines are
    // added.
    LecturaMasiva q(cx, QStringLiteral("select a.id_principal, a.id_trabajador, w.id_trabajador, w.nombre, "
                                       "w.apellido, a.id_concepto, a.monto, w.cond_laboral, w.fecha_egr, ") +
                            es_linea_del_neto() + conceptos_del_neto(QStringLiteral("trab_nomina")) +
                            QStringLiteral(" left join trabajador w on w.id_trabajador=a.id_trabajador where") +
                            condicion_corrida(corrida, valores, QStringLiteral("a.")) +
                            QStringLiteral(" order by a.id_principal"));
    if (!q.ejecutar(valores))
        return q.fallo();
    struct Leido {
        TrabajadorEliminado t;
        // Fed line by line, so the lines themselves need not be kept.
        QCryptographicHash huella{QCryptographicHash::Sha256};
    };
    std::map<int, Leido> leidos;
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(1));
        const auto monto = leer_decimal(q, 6, decimales_monto);
        if (!monto)
            return monto.error();
        Leido& l = leidos[id];
        // No lines yet means that leidos[id] has just made the entry: the worker's own data is
        // taken from his first line and not again.
        if (l.t.lineas == 0) {
            l.t.id = id;
            l.t.nombre = q.es_nulo(2) ? QStringLiteral("trabajador que ya no existe")
                                      : (q.texto(3).trimmed() + QLatin1Char(' ') + q.texto(4).trimmed()).trimmed();
            l.t.liquidado = q.texto(7).trimmed() == QStringLiteral("Liquidado");
            if (l.t.liquidado && !q.es_nulo(8))
                l.t.egreso = q.fecha(8);
        }
        ++l.t.lineas;
        // Each line counts in `lineas` and in the fingerprint, but the net adds only those marked
        // as money lines.
        if (q.entero(9) != 0)
            l.t.neto += *monto;
        l.huella.addData((QString::number(q.entero(0)) + QLatin1Char(';') + QString::number(q.entero(5)) +
                          QLatin1Char(';') + monto->texto() + QLatin1Char('\n'))
                             .toUtf8());
    }
    ResumenEliminacion r;
    for (auto& [id, l] : leidos) {
        // Whether the sum is valid is asked once, after the additions, and the failure carries the
        // sum's own reason.
        if (!l.t.neto.valido())
            return Fallo::base_datos(l.t.neto.motivo());
        l.t.huella = l.huella.result();
        r.lineas += l.t.lineas;
        r.neto += l.t.neto;
        // The move comes last in the loop, after the count and the net have been read from the
        // worker.
        r.trabajadores.push_back(std::move(l.t));
    }
    // By name for the question, and by id between equal names so that the order is the same each
    // time.
    std::sort(r.trabajadores.begin(), r.trabajadores.end(),
              [](const TrabajadorEliminado& x, const TrabajadorEliminado& y) {
                  return x.nombre != y.nombre ? x.nombre < y.nombre : x.id < y.id;
              });
    return r;
}

// The workers whose lines are not those the question named (their
// fingerprints differ, or one of the two has none), by name.
QStringList lineas_cambiadas(const ResumenEliminacion& antes, const ResumenEliminacion& ahora)
{
    // The maps and lists here hold pointers into the two summaries, which have to outlive them;
    // the names returned are copies.
    std::map<int, const TrabajadorEliminado*> dichos;
    for (const TrabajadorEliminado& t : antes.trabajadores)
        dichos[t.id] = &t;
    std::vector<const TrabajadorEliminado*> cambiados;
    for (const TrabajadorEliminado& t : ahora.trabajadores) {
        const auto d = dichos.find(t.id);
        if (d == dichos.end() || d->second->huella != t.huella)
            cambiados.push_back(&t);
        // Whoever is found now is taken off, so what remains in the map are workers the question
        // named who have no lines left. If it named 4 and 7, and now 7 has other amounts and 9 is
        // new, the loop adds 7 and 9, and 4 remains to be added after it.
        if (d != dichos.end())
            dichos.erase(d);
    }
    for (const auto& [id, t] : dichos)
        cambiados.push_back(t);
    std::sort(cambiados.begin(), cambiados.end(), [](const TrabajadorEliminado* x, const TrabajadorEliminado* y) {
        return x->nombre != y->nombre ? x->nombre < y->nombre : x->id < y->id;
    });
    QStringList nombres;
    for (const TrabajadorEliminado* t : cambiados)
        nombres << t->nombre + QStringLiteral(" (") + QString::number(t->id) + QLatin1Char(')');
    return nombres;
}

// The workers liquidated since the question (or no longer so), by name.
QStringList liquidados_cambiados(const ResumenEliminacion& antes, const ResumenEliminacion& ahora)
{
    std::map<int, const TrabajadorEliminado*> dichos;
    for (const TrabajadorEliminado& t : antes.trabajadores)
        dichos[t.id] = &t;
    QStringList nombres;
    for (const TrabajadorEliminado& t : ahora.trabajadores) {
        const auto d = dichos.find(t.id);
        // A changed leaving date counts as well as the condition, since the question showed it.
        // Workers found in one summary alone are passed over: lineas_cambiadas reports those, and
        // the deletion calls it first.
        if (d != dichos.end() && (d->second->liquidado != t.liquidado || d->second->egreso != t.egreso))
            nombres << t.nombre + QStringLiteral(" (") + QString::number(t.id) + QLatin1Char(')');
    }
    return nombres;
}

// Whether the calendar period of the run (its process's, starting on its
// first day; a stored date may carry a time) is marked processed.
Resultado<bool> periodo_procesado(Conexion& cx, const CorridaProcesada& c)
{
    Consulta q(cx, QStringLiteral("select count(*) from trab_proceso_calendario where id_proceso=? and "
                                  "fecha_desde>=? and fecha_desde<? and procesado<>0"));
    // The day's range goes from its start to the start of the next, so a time in fecha_desde does
    // not hide the period.
    if (!q.ejecutar({c.id_proceso, c.desde, c.desde.addDays(1)}) || !q.siguiente())
        return q.fallo();
    return q.entero(0) > 0;
}

// The worker types of the run's process and period whose processed lines
// its deletion leaves (none when it takes every type), by name: while one
// stands the period stays processed.
Resultado<QStringList> otras_nominas(Conexion& cx, const CorridaProcesada& c)
{
    if (c.id_nomina == 0)
        return QStringList();
    // The condition is built for every type and the run's own is then excluded, its value added
    // last because its mark comes after the condition.
    CorridaProcesada todas = c;
    todas.id_nomina = 0;
    QVariantList valores;
    const QString donde = condicion_corrida(todas, valores, QStringLiteral("a."));
    valores << c.id_nomina;
    Consulta q(cx, QStringLiteral("select distinct a.id_nomina,e.descripcion from trab_nomina a left join "
                                  "trab_tipo_empleado e on e.id_tipo_e=a.id_nomina where") +
                       donde + QStringLiteral(" and a.id_nomina<>? order by a.id_nomina"));
    if (!q.ejecutar(valores))
        return q.fallo();
    QStringList r;
    // A negative type reads "Personalizada"; type 3 without a description on file reads "3".
    while (q.siguiente())
        r << (q.entero(0) < 0 ? QStringLiteral("Personalizada")
              : q.es_nulo(1)  ? QString::number(q.entero(0))
                              : q.texto(1).trimmed());
    return r;
}

// Whether the run's process pays neither vacations nor profit sharing.
Resultado<bool> proceso_ordinario(Conexion& cx, const CorridaProcesada& c)
{
    // A process that is not on file counts 0 and so passes as ordinary.
    Consulta q(cx, QStringLiteral("select count(*) from trab_tipo_nomina where id_tipo_nomina=? and "
                                  "(vacacion<>0 or utilidad<>0)"));
    if (!q.ejecutar({c.id_proceso}) || !q.siguiente())
        return q.fallo();
    return q.entero(0) == 0;
}

}  // namespace

Resultado<void> verificar_eliminacion_nomina(Conexion& cx, const CorridaProcesada& corrida,
                                             const QString& texto_proceso, const QString& texto_nomina)
{
    const auto trabajadores = trabajadores_de_corrida(cx, corrida);
    if (!trabajadores)
        return trabajadores.error();
    // A liquidation that settles it is named first, whatever else refuses.
    if (auto saldada =
            exigir_corrida_sin_liquidar(cx, {corrida.id_proceso, corrida.desde, corrida.hasta, *trabajadores},
                                        no_se_elimina(corrida, texto_proceso, texto_nomina));
        !saldada)
        return saldada;
    // The guards go before the readings of the ledger and the loans, so a paid run is refused as
    // paid even when those would refuse it too.
    if (auto guarda = guardas(cx, corrida); !guarda)
        return guarda;
    const auto meses = meses_de_corrida(cx, corrida, *trabajadores);
    if (!meses)
        return meses.error();
    // Consultar here and Liberar in the deletion: this method is called before the question, when
    // nothing may change yet.
    if (auto libro = meses_prestaciones(cx, *meses, ModoLiberacion::Consultar,
                                        no_se_elimina(corrida, texto_proceso, texto_nomina));
        !libro)
        return libro.error();
    // A loan it lent with repayments converted since.
    if (auto prestamos = resumen_prestamos_corrida(cx, corrida_eliminada(corrida, *trabajadores)); !prestamos)
        return rechazo_eliminacion(prestamos.error(), corrida, texto_proceso, texto_nomina);
    return {};
}

Resultado<ResumenEliminacion> resumen_eliminacion_nomina(Conexion& cx, const CorridaProcesada& corrida)
{
    auto r = lineas_eliminadas(cx, corrida);
    if (!r)
        return r;
    // From here on each reading fills one more part of the summary. The first failure returns in
    // its place, so a caller never gets a summary half filled by a failed statement.
    const auto sueldo_integral = contar_sueldo_integral(cx, corrida);
    if (!sueldo_integral)
        return sueldo_integral.error();
    r->sueldo_integral = *sueldo_integral;
    const auto meses = meses_de_corrida(cx, corrida, trabajadores_eliminados(corrida, *r).trabajadores);
    if (!meses)
        return meses.error();
    // A payment standing on one refuses before the question
    // (verificar_eliminacion_nomina) and as it deletes: none listed here.
    const auto libro = prestaciones_de_corrida(cx, *meses, ModoLiberacion::Consultar);
    // A refusal by rule leaves the list of months empty and the summary goes on; only other
    // failures stop it.
    if (!libro && !libro.error().es_regla())
        return libro.error();
    if (libro)
        r->meses_prestaciones = *libro;
    // A refusal from the loans returns bare, without the run's name that
    // verificar_eliminacion_nomina puts before it.
    auto prestamos =
        resumen_prestamos_corrida(cx, corrida_eliminada(corrida, trabajadores_eliminados(corrida, *r).trabajadores));
    if (!prestamos)
        return prestamos.error();
    r->prestamos = std::move(*prestamos);
    const auto procesado = periodo_procesado(cx, corrida);
    if (!procesado)
        return procesado.error();
    r->periodo_procesado = *procesado;
    // The other types matter only while the period is processed, so otherwise they are not read
    // and the list stays empty. The question looks at it under the same condition.
    if (r->periodo_procesado) {
        auto otras = otras_nominas(cx, corrida);
        if (!otras)
            return otras.error();
        r->otras_nominas = std::move(*otras);
    }
    const auto ordinaria = proceso_ordinario(cx, corrida);
    if (!ordinaria)
        return ordinaria.error();
    r->ordinaria = *ordinaria;
    return r;
}

QString pregunta_eliminacion_nomina(const ResumenEliminacion& resumen, const CorridaProcesada& corrida,
                                    const QString& texto_proceso, const QString& texto_nomina)
{
    const QString nomina = texto_proceso.trimmed() + QLatin1Char(' ') + texto_nomina.trimmed();
    QString texto = QStringLiteral("Se eliminará la nómina ") + nomina + QStringLiteral(" del ") +
                    fecha_visible(corrida.desde) + QStringLiteral(" al ") + fecha_visible(corrida.hasta) +
                    QStringLiteral(" entera, de todos sus trabajadores y no solo de los que muestre la hoja: ") +
                    cuantos(static_cast<int>(resumen.trabajadores.size()), "trabajador", "trabajadores") +
                    QStringLiteral(", ") + cuantos(resumen.lineas, "línea", "líneas") + QStringLiteral(", neto ") +
                    formatear_monto(resumen.neto) + QStringLiteral(".\n");
    // With 35 workers the first 30 by name get a line each, and then comes "… y 5 trabajadores
    // más". The totals above count the 35.
    const size_t nombrados = std::min(resumen.trabajadores.size(), trabajadores_nombrados);
    for (size_t i = 0; i < nombrados; ++i) {
        const TrabajadorEliminado& t = resumen.trabajadores[i];
        texto += t.nombre + QStringLiteral(" (") + QString::number(t.id) + QStringLiteral("): ") +
                 cuantos(t.lineas, "línea", "líneas") + QStringLiteral(", neto ") + formatear_monto(t.neto) +
                 QLatin1Char('\n');
    }
    if (resumen.trabajadores.size() > nombrados)
        texto += QStringLiteral("… y ") +
                 cuantos(static_cast<int>(resumen.trabajadores.size() - nombrados), "trabajador", "trabajadores") +
                 QStringLiteral(" más\n");
    if (resumen.sueldo_integral > 0)
        texto += QStringLiteral("Con ella se eliminan ") +
                 (resumen.sueldo_integral == 1 ? QStringLiteral("la línea de sueldo integral que su conversión guardó")
                                               : QStringLiteral("las %1 líneas de sueldo integral que su conversión "
                                                                "guardó")
                                                     .arg(resumen.sueldo_integral)) +
                 QStringLiteral(" (ventana «Sueldo Integral»).\n");
    // Liquidated workers are listed from the whole summary, so one beyond the 30 named above still
    // appears here.
    QStringList liquidados;
    for (const TrabajadorEliminado& t : resumen.trabajadores)
        if (t.liquidado)
            liquidados << t.nombre + QStringLiteral(" (") + QString::number(t.id) + QStringLiteral("), egreso ") +
                              (t.egreso.isValid() ? fecha_visible(t.egreso) : QStringLiteral("sin fecha")) +
                              QStringLiteral(", neto ") + formatear_monto(t.neto);
    // The two texts differ because of what a new calculation does: an ordinary process pays the
    // worker's days up to his leaving date, whereas one of vacations or profit sharing leaves him
    // out.
    if (!liquidados.isEmpty() && resumen.ordinaria)
        texto += (liquidados.size() == 1 ? QStringLiteral("Ya está liquidado, y esta nómina le pagó sus días hasta el "
                                                          "egreso, que su liquidación no paga:\n")
                                         : QStringLiteral("Ya están liquidados, y esta nómina les pagó sus días hasta "
                                                          "el egreso, que su liquidación no paga:\n")) +
                 liquidados.join(QLatin1Char('\n')) +
                 QStringLiteral(
                     "\nAl calcular de nuevo la pre-nómina de este período se calcula hasta su egreso; "
                     "conviértala para que no pierda esos días.\n");
    else if (!liquidados.isEmpty())
        texto += QStringLiteral(
                     "Liquidados desde entonces (esta nómina paga vacaciones o utilidades, que la "
                     "liquidación paga: calculada de nuevo, los deja fuera):\n") +
                 liquidados.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (!resumen.meses_prestaciones.isEmpty())
        texto += QStringLiteral(
                     "Se eliminan también los meses guardados del libro de prestaciones que la contaron, "
                     "que habrá que ver y guardar de nuevo en Prestaciones cuando la nómina se convierta "
                     "otra vez:\n") +
                 resumen.meses_prestaciones.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (!resumen.prestamos.isEmpty())
        texto += resumen.prestamos + QLatin1Char('\n');
    // A period that was not marked processed gets neither sentence. With other types left the
    // question says that it stays processed, which is the rule the deletion applies after deleting
    // the lines.
    if (resumen.periodo_procesado && resumen.otras_nominas.isEmpty())
        texto += QStringLiteral(
            "Su período del calendario deja de estar procesado: la Pre-Nómina lo ofrece de "
            "nuevo.\n");
    else if (resumen.periodo_procesado)
        texto += QStringLiteral("Su período del calendario sigue procesado, porque en él ") +
                 (resumen.otras_nominas.size() == 1 ? QStringLiteral("queda la nómina ")
                                                    : QStringLiteral("quedan las nóminas ")) +
                 en_lista(resumen.otras_nominas) + QStringLiteral(": la Pre-Nómina no lo ofrece.\n");
    return texto + QStringLiteral("¿Desea Eliminar la Nomina ") + nomina + QLatin1Char('?');
}

Resultado<QString> eliminar_nomina_procesada(Conexion& cx, const Contexto& contexto, const CorridaProcesada& corrida,
                                             const QString& texto_proceso, const QString& texto_nomina,
                                             const ResumenEliminacion& aceptado)
{
    // The write transaction covers the locks, the checks and the deletions. Each return before
    // confirmar leaves without committing, so a refusal found halfway, even after rows were
    // deleted, keeps the run whole.
    Transaccion t(cx, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // Before anything is read, the lock the payments on its ledger months
    // take as they record: one recorded before is read below, one
    // recording now waits and finds the months gone.
    if (auto tomado = tomar_prestaciones_corrida(cx); !tomado) {
        if (tomado.error().es_regla())
            return Fallo::regla(no_se_elimina(corrida, texto_proceso, texto_nomina) + QStringLiteral(": ") +
                                tomado.error().mensaje());
        return fallo_sql(tomado.error());
    }
    // The conversion's lock on the workers named, taken first as a
    // liquidation's payment takes it on its worker: of the two, one sees
    // what the other committed. Then the run's lines.
    const TrabajadoresDeCorrida trabajadores = trabajadores_eliminados(corrida, aceptado);
    if (auto tomados = tomar_trabajadores_conversion(cx, trabajadores.trabajadores); !tomados)
        return fallo_sql(tomados.error());
    // On the server the run's lines are locked before they are checked, so that nobody pays or
    // changes them between the checks and the deletion. The other kind of connection gets no such
    // statement.
    if (cx.es_servidor()) {
        QVariantList valores;
        Consulta bloqueo(cx, QStringLiteral("select id_principal from trab_nomina where") +
                                 condicion_corrida(corrida, valores) + QStringLiteral(" for update"));
        if (!bloqueo.ejecutar(valores))
            return fallo_sql(bloqueo.fallo());
    }
    // No liquidation settles it, paid or saved since the question: named
    // first, whatever else refuses.
    if (auto saldada =
            exigir_corrida_sin_liquidar(cx, trabajadores, no_se_elimina(corrida, texto_proceso, texto_nomina), true);
        !saldada)
        return saldada.error();
    // Again under the lock: a payment may have come meanwhile.
    if (const auto guarda = guardas(cx, corrida); !guarda)
        return guarda.error();
    // What the clerk was told of is what goes: lines converted, deleted,
    // moved to another worker or changed by another clerk since refuse it.
    const QString nada = QStringLiteral(" No se eliminó nada; vea la hoja de nuevo y elimínela otra vez.");
    // Read once the locks are held, with the method that made the accepted summary, so the two
    // fingerprints are built alike and can be compared.
    const auto ahora = lineas_eliminadas(cx, corrida);
    if (!ahora)
        return fallo_sql(ahora.error());
    if (const QStringList cambiados = lineas_cambiadas(aceptado, *ahora); !cambiados.isEmpty()) {
        QString texto = QStringLiteral("La nómina cambió desde la pregunta");
        // The counts are told only when they differ, as in "tenía 40 líneas y ahora tiene 42"; an
        // amount changed on the same lines gives just the workers' names.
        if (ahora->lineas != aceptado.lineas)
            texto += QStringLiteral(" (tenía ") + cuantos(aceptado.lineas, "línea", "líneas") +
                     QStringLiteral(" y ahora tiene ") + QString::number(ahora->lineas) + QLatin1Char(')');
        return Fallo::cambio(texto + QStringLiteral(": cambiaron las líneas de ") + enumerar(cambiados) +
                             QLatin1Char('.') + nada);
    }
    if (const QStringList liquidados = liquidados_cambiados(aceptado, *ahora); !liquidados.isEmpty())
        return Fallo::cambio(QStringLiteral("Desde la pregunta se liquidó (o dejó de estar liquidado) ") +
                             enumerar(liquidados) + QLatin1Char('.') + nada);
    // Its integral-salary rows and the ledger months that counted it, as
    // the question named them.
    QVariantList valores_si;
    // It has to run before the lines are deleted, since its condition finds the workers through
    // them. The rows it deleted are then checked against the number in the question; a difference
    // returns without committing.
    Consulta sueldo_integral(
        cx, QStringLiteral("delete from trab_si where") + condicion_sueldo_integral(corrida, valores_si));
    if (!sueldo_integral.ejecutar(valores_si))
        return fallo_sql(sueldo_integral.fallo());
    if (sueldo_integral.filas_afectadas() != aceptado.sueldo_integral)
        return Fallo::cambio(QStringLiteral("Las líneas de sueldo integral de la nómina cambiaron desde la pregunta "
                                            "(eran %1 y ahora son %2).")
                                 .arg(aceptado.sueldo_integral)
                                 .arg(sueldo_integral.filas_afectadas()) +
                             nada);
    // Also before the lines go: the months they are booked to are read from them.
    const auto meses = meses_de_corrida(cx, corrida, trabajadores.trabajadores);
    if (!meses)
        return fallo_sql(meses.error());
    const auto libro =
        meses_prestaciones(cx, *meses, ModoLiberacion::Liberar, no_se_elimina(corrida, texto_proceso, texto_nomina));
    if (!libro)
        return libro.error().es_regla() ? libro.error() : fallo_sql(libro.error());
    // The lists are compared entry by entry and in order, so both have to come from the same
    // reading of the ledger. By now the months are released within this transaction, and a
    // difference returns before it commits.
    if (*libro != aceptado.meses_prestaciones)
        return Fallo::cambio(QStringLiteral("Los meses guardados del libro de prestaciones que la contaron cambiaron "
                                            "desde la pregunta; ahora son:\n") +
                             (libro->isEmpty() ? QStringLiteral("ninguno") : libro->join(QLatin1Char('\n'))) +
                             QLatin1Char('\n') + nada.trimmed());
    // Its workers' loans as the question named them, read before the lines
    // go; after, each plan is kept at its balance.
    const CorridaEliminada eliminada = corrida_eliminada(corrida, trabajadores.trabajadores);
    const auto prestamos = resumen_prestamos_corrida(cx, eliminada);
    if (!prestamos)
        return rechazo_eliminacion(prestamos.error(), corrida, texto_proceso, texto_nomina);
    // The comparison is of the text the clerk read, so a change in its wording refuses as much as
    // a change in the loans.
    if (*prestamos != aceptado.prestamos)
        return Fallo::cambio(QStringLiteral("Los préstamos de sus trabajadores cambiaron desde la pregunta; ahora:\n") +
                             (prestamos->isEmpty() ? QStringLiteral("ninguno") : *prestamos) + QLatin1Char('\n') +
                             nada.trimmed());
    // This gives back a function to run after the deletion. The work is split because the first
    // half needs the lines still there and the second needs them gone.
    const auto tras_prestamos = antes_de_eliminar_prestamos(cx, eliminada);
    if (!tras_prestamos)
        return rechazo_eliminacion(tras_prestamos.error(), corrida, texto_proceso, texto_nomina);
    QVariantList valores;
    // The same condition as the lock and the readings above, so what is deleted is what was
    // compared with the question.
    Consulta borrar(cx, QStringLiteral("delete from trab_nomina where") + condicion_corrida(corrida, valores));
    if (!borrar.ejecutar(valores))
        return fallo_sql(borrar.fallo());
    // The second half of the loans' work. Its text is what this method answers at the end.
    const auto planes = (*tras_prestamos)(cx);
    if (!planes)
        return rechazo_eliminacion(planes.error(), corrida, texto_proceso, texto_nomina);
    // Its calendar period open again, once no processed line of its process
    // and period is left (another worker type's keeps it processed): the
    // pre-payroll offers it.
    {
        // Counted after the deletion and with type 0, so that the lines of other types show. When
        // type 2 is deleted and type 3 still has lines in the period, the count is above 0 and the
        // calendar stays as it is.
        CorridaProcesada periodo = corrida;
        periodo.id_nomina = 0;
        QVariantList valores_periodo;
        Consulta quedan(
            cx, QStringLiteral("select count(*) from trab_nomina where") + condicion_corrida(periodo, valores_periodo));
        if (!quedan.ejecutar(valores_periodo) || !quedan.siguiente())
            return fallo_sql(quedan.fallo());
        if (quedan.entero(0) == 0)
            if (auto abierto = marcar_periodo_calendario(cx, corrida.id_proceso, corrida.desde, false); !abierto)
                return fallo_sql(abierto.error());
    }
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // Recorded before confirmar and on the same connection, so the entry belongs to the deletion's
    // transaction.
    registrar_auditoria(cx, contexto,
                        QStringLiteral("Eliminó la nómina del proceso ") + texto_proceso + QStringLiteral(" nómina ") +
                            texto_nomina + QStringLiteral(" de Fecha ") + corrida.desde.toString(formato) +
                            QStringLiteral(" al ") + corrida.hasta.toString(formato),
                        QString());
    if (const auto confirmada = t.confirmar(); !confirmada)
        return fallo_sql(confirmada.error());
    return *planes;
}

Resultado<int> lineas_con_fecha_pago(Conexion& cx, const CorridaProcesada& corrida)
{
    // A negative type is taken as 0 here and in fijar_fecha_pago, so both cover every type,
    // whereas condicion_corrida alone would compare it. The two have to agree for this count to
    // speak of the lines the other would change.
    CorridaProcesada c = corrida;
    if (c.id_nomina < 0)
        c.id_nomina = 0;
    QVariantList valores;
    Consulta q(cx, QStringLiteral("select count(*) from trab_nomina where not fecha_pago is null and") +
                       condicion_corrida(c, valores));
    if (!q.ejecutar(valores) || !q.siguiente())
        return q.fallo();
    return static_cast<int>(q.entero(0));
}

Resultado<void> fijar_fecha_pago(Conexion& cx, const CorridaProcesada& corrida, const QDate& fecha,
                                 bool tambien_pagadas)
{
    CorridaProcesada c = corrida;
    if (c.id_nomina < 0)
        c.id_nomina = 0;
    // The date goes in first because its mark precedes those of the condition.
    QVariantList valores{fecha};
    QString sql = QStringLiteral("update trab_nomina set fecha_pago=? where") + condicion_corrida(c, valores);
    // Without `tambien_pagadas` a line already dated keeps its date. The movement is not touched
    // in either case, so a line dated here without one is later refused by guardas with its date
    // and no movement.
    if (!tambien_pagadas)
        sql += QStringLiteral(" and fecha_pago is null");
    return cambiar(cx, sql, valores);
}

Resultado<void> guardar_observacion_nomina(Conexion& cx, const CorridaProcesada& corrida, const QString& observacion)
{
    // The text is checked against its column before anything is written, so one that does not pass
    // leaves the lines as they were.
    if (auto v = verificar_texto(cx, QStringLiteral("trab_nomina"), QStringLiteral("comentario_02"),
                                 QStringLiteral("Observación"), observacion);
        !v)
        return v;
    // The period is a range here and not the exact match of condicion_corrida: dates from 01/03 to
    // 31/03 also take a line from 16/03 to 31/03. A process or a type of 0 leaves its filter out.
    QString sql = QStringLiteral("update trab_nomina set comentario_02=? where fecha_inicio>=? and fecha_fin<=?");
    QVariantList valores{observacion, corrida.desde, corrida.hasta};
    if (corrida.id_proceso != 0) {
        sql += QStringLiteral(" and id_proceso=?");
        valores << corrida.id_proceso;
    }
    if (corrida.id_nomina != 0) {
        sql += QStringLiteral(" and id_nomina=?");
        valores << corrida.id_nomina;
    }
    return cambiar(cx, sql, valores);
}

Resultado<QString> periodo_nomina(Conexion& cx, const CorridaProcesada& corrida)
{
    QVariantList valores;
    // The order by key makes the answer steady when the lines are booked to different months: the
    // line with the lowest key decides. The text, such as "3/2024", is one that leer_mes_anio can
    // read back. A run without lines gives an empty text.
    Consulta q(cx, QStringLiteral("select periodo,anio from trab_nomina where") + condicion_corrida(corrida, valores) +
                       QStringLiteral(" order by id_principal"));
    if (!q.ejecutar(valores))
        return q.fallo();
    if (!q.siguiente())
        return QString();
    return q.texto(0) + QLatin1Char('/') + q.texto(1);
}

std::optional<MesNomina> leer_mes_anio(const QString& texto)
{
    // Takes one or two digits, a slash and four digits, with spaces around them: " 3/2024 " gives
    // month 3 of 2024, while "3/24" does not match.
    static const QRegularExpression patron(QStringLiteral("^\\s*(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = patron.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const MesNomina r{m.captured(1).toInt(), m.captured(2).toInt()};
    // The pattern alone would let through "13/2024", "0/2024" or a year of 0000.
    if (r.mes < 1 || r.mes > 12 || r.anio < 1)
        return std::nullopt;
    return r;
}

Resultado<void> cambiar_periodo_nomina(Conexion& cx, const CorridaProcesada& corrida, const MesNomina& periodo)
{
    // Month and year are written as given, so the caller has to bring them already checked, as
    // leer_mes_anio does. cambiar takes the list by reference and reads it once its arguments are
    // built, so the values that condicion_corrida adds in the same call are included.
    QVariantList valores{periodo.mes, periodo.anio};
    return cambiar(
        cx, QStringLiteral("update trab_nomina set periodo=?,anio=? where") + condicion_corrida(corrida, valores),
        valores);
}

Resultado<std::optional<TrabajadorNomina>> trabajador_por_cedula(Conexion& cx, const QString& cedula)
{
    // The identity card is compared as it comes, without trimming.
    return un_trabajador(cx, QStringLiteral("cedula=?"), cedula);
}

Resultado<std::optional<TrabajadorNomina>> trabajador_por_id(Conexion& cx, int id)
{
    return un_trabajador(cx, QStringLiteral("id_trabajador=?"), id);
}
