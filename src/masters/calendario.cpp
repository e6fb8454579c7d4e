/*
 * Works out runs of consecutive payroll periods, stores them for a process and reads or corrects
 * them later. plan_calendario builds a run in memory, deriving each period from the one before
 * through siguiente_periodo, so the arithmetic needs no connection. crear_calendario validates the
 * request, takes that plan, looks for clashing first days and inserts the run in one transaction.
 * The other functions read the same table by process, rewrite its last-payroll marks or find the
 * limits of a month. Stored dates may carry a time of day, so look-ups by first day use a
 * half-open range ending at the next midnight.
 */
#include "masters/calendario.h"

#include <QSet>
#include <limits>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/fechas.h"
#include "common/listas.h"

namespace {

const QString error_creacion = QStringLiteral("Ha sucedido el siguiente error no se proceso la información ");

// Day-first form for messages shown to the user; queries bind the QDate itself.
QString dia_mes_anio(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// The period from `desde` to `hasta`, its month and year those of `desde`.
PeriodoProceso periodo_de(const QDate& desde, const QDate& hasta, int ult_nomina)
{
    return {desde, hasta, desde.month(), desde.year(), ult_nomina};
}

// The day `dias` days on, built as a year, month and day that roll over.
QDate dias_despues(const QDate& fecha, int dias)
{
    // 28 January plus 7 is asked for as 35 January and comes back as 4 February.
    return fecha_serial(fecha.year(), fecha.month(), fecha.day() + dias);
}

// The 15th of the date's month.
QDate dia_quince(const QDate& fecha)
{
    return fecha_serial(fecha.year(), fecha.month(), 15);
}

// The next period after `anterior` (nullptr: the first, from `inicio`).
PeriodoProceso siguiente_periodo(const PeriodoProceso* anterior, const QDate& inicio,
                                 PeriodicidadCalendario periodicidad)
{
    // The value PeriodoProceso::ultima() tests for; any other number in ult_nomina reads as
    // unmarked.
    constexpr int marcado = -1;
    switch (periodicidad) {
        case PeriodicidadCalendario::Semanal: {
            // Weeks are counted from the previous first day, so the whole run keeps the weekday of
            // `inicio`.
            const QDate desde = anterior ? dias_despues(anterior->desde, 7) : inicio;
            const QDate hasta = dias_despues(desde, 6);
            // A week from 27 January to 2 February is marked because its months differ. One from
            // 25 to 31 January stays in its month, so the second test is what marks it.
            const bool fin_de_mes = desde.month() != hasta.month() || hasta == ultimo_dia_mes(hasta);
            return periodo_de(desde, hasta, fin_de_mes ? marcado : 0);
        }
        case PeriodicidadCalendario::Quincenal: {
            // The first half keeps the requested start: from 10 March it runs 10 to 15 March. This
            // relies on plan_calendario having refused a start after the 15th, which would give an
            // end before its beginning.
            if (!anterior)
                return periodo_de(inicio, dia_quince(inicio), 0);
            // The day after the previous end selects the half. After the 15th it is the 16th,
            // which runs to the month's end and is marked; after 28 February it is 1 March, which
            // runs to the 15th.
            const QDate desde = dias_despues(anterior->hasta, 1);
            if (desde.day() > 15)
                return periodo_de(desde, ultimo_dia_mes(desde), marcado);
            return periodo_de(desde, dia_quince(desde), 0);
        }
        case PeriodicidadCalendario::Mensual: {
            // Going back to the first of the month before adding one makes later periods whole
            // months: a start on 20 January gives 20 to 31 January, then 1 to 28 February in a
            // common year.
            const QDate desde = anterior ? sumar_meses(primer_dia_mes(anterior->desde), 1) : inicio;
            return periodo_de(desde, ultimo_dia_mes(desde), 0);
        }
    }
    // Reached when the value is none of the three enumerators; the period returned has null dates.
    return {};
}

// The first days (cut to the day) of the process's periods that start
// from `desde` to `hasta`, both included.
Resultado<QSet<QDate>> inicios_guardados(Conexion& c, int id_proceso, const QDate& desde, const QDate& hasta)
{
    Consulta q(c, QStringLiteral("select fecha_desde from trab_proceso_calendario "
                                 "where id_proceso=? and fecha_desde>=? and fecha_desde<?"));
    // The upper bound is the day after `hasta`, excluded, so a period stored on `hasta` at 08:00
    // is still found.
    if (!q.ejecutar({id_proceso, desde, hasta.addDays(1)}))
        return q.fallo();
    QSet<QDate> r;
    while (q.siguiente())
        r.insert(q.fecha(0));
    return r;
}

// A period the calendar already has: the run is not made again over it.
Fallo ya_existe(const PeriodoProceso& p, const QString& proceso)
{
    // The three-string arg fills its markers in one pass, so a process description that contains
    // %1 is copied as it is.
    return Fallo::duplicado(
        unir_error(error_creacion, QStringLiteral("El período del %1 al %2 ya existe en el calendario de %3; "
                                                  "no se creó ningún período.")
                                       .arg(dia_mes_anio(p.desde), dia_mes_anio(p.hasta), proceso)));
}

}  // namespace

std::optional<PeriodicidadCalendario> periodicidad_de_texto(const QString& texto)
{
    // Must keep the order of textos_periodicidad, since the index that matches the text picks the
    // value here. A new periodicity needs an entry in both arrays and a higher loop limit.
    const PeriodicidadCalendario todas[] = {PeriodicidadCalendario::Semanal, PeriodicidadCalendario::Quincenal,
                                            PeriodicidadCalendario::Mensual};
    // The match is exact, so "semanal" in lower case or a text with blanks around it gives
    // nullopt.
    for (int i = 0; i < 3; ++i)
        if (texto == QLatin1String(textos_periodicidad[i]))
            return todas[i];
    return std::nullopt;
}

Resultado<std::vector<PeriodoProceso>> plan_calendario(const QDate& inicio, int cantidad,
                                                       PeriodicidadCalendario periodicidad)
{
    // Checked even when `cantidad` is zero, so an invalid date is refused before an empty run is
    // accepted.
    if (!inicio.isValid())
        return Fallo::regla(QStringLiteral("La fecha de inicio no es válida"));
    // A first half that ended before it began would leave the month's
    // second half to be created twice.
    if (periodicidad == PeriodicidadCalendario::Quincenal && inicio.day() > 15)
        return Fallo::regla(QStringLiteral("El calendario quincenal debe comenzar entre el día 1 y el día 15 del mes"));
    std::vector<PeriodoProceso> periodos;
    // The pointer to the last period is used only inside the call, which returns by value before
    // push_back can move the vector's storage. A negative `cantidad` skips the loop.
    for (int i = 0; i < cantidad; ++i)
        periodos.push_back(siguiente_periodo(periodos.empty() ? nullptr : &periodos.back(), inicio, periodicidad));
    return periodos;
}

std::optional<int> leer_cantidad_periodos(const QString& texto)
{
    bool ok = false;
    // toInt clears `ok` for an empty text, a decimal or a number too large for int. 40000 parses
    // but is above 32767, so the range test refuses it; -5 passes and later yields an empty plan.
    const int n = texto.trimmed().toInt(&ok);
    if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return n;
}

Resultado<int> crear_calendario(Conexion& c, const Contexto& contexto, const SolicitudCalendario& s)
{
    if (s.id_proceso <= 0)
        return Fallo::regla(QStringLiteral("Seleccione el proceso de nómina para crear su calendario"));
    if (!s.periodicidad)
        return Fallo::regla(QStringLiteral("Seleccione el tipo de nómina: Semanal, Quincenal o Mensual"));
    // Planned before any statement runs, so a refused date costs no database work. Testing
    // `periodicidad` above is what allows the dereference here.
    const auto plan = plan_calendario(s.inicio, s.cantidad, *s.periodicidad);
    if (!plan)
        return plan.error();
    QString proceso;
    {
        // The block destroys this query before the transaction begins. The description it reads
        // goes into the duplicate message and the audit text.
        Consulta q(c, QStringLiteral("select descripcion from trab_tipo_nomina where id_tipo_nomina=?"));
        if (!q.ejecutar({s.id_proceso}))
            return fallo_sql(q.fallo(), error_creacion);
        if (!q.siguiente())
            return Fallo::regla(QStringLiteral("El proceso de nómina seleccionado no existe"));
        proceso = q.texto(0);
    }

    const std::vector<PeriodoProceso>& periodos = *plan;
    // front() and back() below need at least one period; an empty plan skips the transaction and
    // goes on to the audit row.
    if (!periodos.empty()) {
        Transaccion t(c);
        if (!t.iniciada())
            return fallo_sql(t.fallo(), error_creacion);
        // A period that starts on a day the calendar already has (whatever
        // time of day was stored with it) is told by its dates.
        const auto guardados = inicios_guardados(c, s.id_proceso, periodos.front().desde, periodos.back().desde);
        if (!guardados)
            return fallo_sql(guardados.error(), error_creacion);
        // The whole run is checked before the first insert. Periods are in ascending order, so the
        // message names the earliest one that clashes.
        for (const PeriodoProceso& p : periodos)
            if (guardados->contains(p.desde))
                return ya_existe(p, proceso);
        for (const PeriodoProceso& p : periodos) {
            Consulta q(c, QStringLiteral("insert into trab_proceso_calendario "
                                         "(id_proceso,fecha_desde,fecha_hasta,procesado,periodo,anio,ult_nomina) "
                                         "values (?,?,?,0,?,?,?)"));
            // The earlier check cannot see a row that another connection adds afterwards, so a
            // duplicate key reported here gets the same answer. Returning leaves the transaction
            // unconfirmed.
            if (!q.ejecutar({s.id_proceso, p.desde, p.hasta, p.periodo, p.anio, p.ult_nomina}))
                return q.clave_duplicada() ? ya_existe(p, proceso) : fallo_sql(q.fallo(), error_creacion);
        }
        if (auto r = t.confirmar(); !r)
            return fallo_sql(r.error(), error_creacion);
    }
    // Written after the commit, so a run that failed leaves no audit row.
    registrar_auditoria(c, contexto, QStringLiteral("Creó el calendario de procesos a ") + proceso, QString());
    return static_cast<int>(periodos.size());
}

Resultado<std::vector<PeriodoProceso>> periodos_del_proceso(Conexion& c, int id_proceso)
{
    Consulta q(c, QStringLiteral("select fecha_desde, fecha_hasta, periodo, anio, ult_nomina "
                                 "from trab_proceso_calendario where id_proceso=? "
                                 "order by fecha_desde, fecha_hasta"));
    if (!q.ejecutar({id_proceso}))
        return q.fallo();
    std::vector<PeriodoProceso> r;
    // The braces fill PeriodoProceso by position, so the column order of the select must follow
    // its fields.
    while (q.siguiente())
        r.push_back({q.fecha(0), q.fecha(1), static_cast<int>(q.entero(2)), static_cast<int>(q.entero(3)),
                     static_cast<int>(q.entero(4))});
    return r;
}

Resultado<int> guardar_ultimas_nominas(Conexion& c, int id_proceso, const std::vector<MarcaUltimaNomina>& marcas)
{
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    // A cleared mark is written as 0 instead of being skipped, so unticking a period also reaches
    // its row.
    const int verdadero = c.dialecto().valor_verdadero;
    int filas = 0;
    for (const MarcaUltimaNomina& m : marcas) {
        // The whole first day, so a period stored with a time of day is
        // found too.
        if (auto r = ejecutar_sql(c,
                                  QStringLiteral("update trab_proceso_calendario set ult_nomina=? "
                                                 "where id_proceso=? and fecha_desde>=? and fecha_desde<?"),
                                  {m.ultima ? verdadero : 0, id_proceso, m.desde, m.desde.addDays(1)});
            !r)
            return r.error();
        ++filas;
    }
    if (auto r = t.confirmar(); !r)
        return r.error();
    return filas;
}

Resultado<QDate> fecha_periodo(Conexion& c, const QDate& fecha, int id_proceso, bool inicio)
{
    // Just the first row is read, so the ordering does the choosing: the earliest start, or the
    // latest end. The appended part is one of two fixed texts and the values stay bound.
    Consulta q(c, QStringLiteral("select fecha_desde, fecha_hasta from trab_proceso_calendario "
                                 "where id_proceso=? and periodo=? and anio=? order by ") +
                      (inicio ? QStringLiteral("fecha_desde asc") : QStringLiteral("fecha_hasta desc")));
    // Matches the stored month and year, not the date range. A week from 29 December to 4 January
    // belongs to December, so the last end asked for in December can be 4 January.
    if (!q.ejecutar({id_proceso, fecha.month(), fecha.year()}))
        return q.fallo();
    if (!q.siguiente())
        return fecha;
    const QDate encontrada = q.fecha(inicio ? 0 : 1);
    return encontrada.isValid() ? encontrada : fecha;
}

void llenar_procesos_calendario(Conexion& c, ControlLista& combo)
{
    // Emptied before the query, so a failure cannot leave entries from an earlier load.
    combo.limpiar();
    Consulta q(c, QStringLiteral("select id_tipo_nomina, descripcion from trab_tipo_nomina where periodica<>0"));
    if (!q.ejecutar()) {
        combo.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        combo.agregar(q.texto(1), q.valor(0).toInt());
    // Done last, so the user has to choose a process even if the control picked an entry while it
    // was filled.
    combo.seleccionar(-1);
}

QString aviso_calendario_creado(int creados, const QString& proceso)
{
    // A blank process name gets a general wording, so the sentence does not end in "de".
    const QString donde = proceso.trimmed().isEmpty() ? QStringLiteral(" en el calendario del proceso")
                                                      : QStringLiteral(" en el calendario de ") + proceso.trimmed();
    if (creados <= 0)
        return QStringLiteral("No se creó ningún período") + donde;
    if (creados == 1)
        return QStringLiteral("Se creó 1 período") + donde;
    return QStringLiteral("Se crearon %1 períodos").arg(creados) + donde;
}
