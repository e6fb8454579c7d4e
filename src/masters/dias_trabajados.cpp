/*
 * Works out a worker's hours for a day from the shift's timetable and the overtime limits, and
 * reads and saves the days kept in trab_dias_trabajados. The usual path is horario_del_dia and
 * limites_horas for the inputs, calcular_horas_dia for the counts, horas_escritas to read the
 * counts back from text, and guardar_dia to store them. The calculation touches no database and
 * works in whole hours: minutes are dropped, and hours past midnight are written as 24 and above.
 * A missing timetable or limits row is no failure and gives default values.
 */
#include "masters/dias_trabajados.h"

#include <QDateTime>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "masters/catalogos.h"

namespace {

const QString error_guardar = prefijo_error_sql();

// The hour of a time read back; a NULL time is hour 0.
int hora_leida(const QTime& t)
{
    return t.isValid() ? t.hour() : 0;
}

// A timetable row in two forms: whole hours for the calculation, and the first turn's full times
// to offer as defaults.
struct RenglonHorario {
    HorarioDia horario;
    QTime entrada1;
    QTime salida1;
};

// The timetable row of the shift for the weekday: nullopt when there is
// none.
Resultado<std::optional<RenglonHorario>> leer_renglon(Conexion& c, int id_turno, int dia)
{
    Consulta q(c, QStringLiteral("select a.tipo_turno, b.entrada1, b.salida1, b.salida2 from trab_turno a "
                                 "inner join trab_turno_renglon b on a.id_turno=b.id_turno "
                                 "where a.id_turno=? and b.id_dia=?"));
    if (!q.ejecutar({id_turno, dia}))
        return q.fallo();
    // Both a shift without a line for this weekday and an unknown shift end here, because the join
    // yields no row for either.
    if (!q.siguiente())
        return std::optional<RenglonHorario>();
    RenglonHorario r;
    r.horario.tipo = static_cast<int>(q.entero(0));
    r.entrada1 = q.hora(1);
    r.salida1 = q.hora(2);
    r.horario.entrada = hora_leida(r.entrada1);
    // The day's end comes from salida2, column 3, not from salida1, so the scheduled span runs
    // from the first entry to the last exit.
    r.horario.salida = hora_leida(q.hora(3));
    return std::optional<RenglonHorario>(r);
}

// A time of the day as its columns keep it: the day's date with the hours
// and minutes.
QDateTime en_el_dia(const QDate& dia, const QTime& t)
{
    // Entry and exit both get the day's own date, even when the work passes midnight: an exit at
    // 06:00 after an entry at 22:00 is kept as 06:00 of the same date. Seconds are dropped and a
    // missing time becomes 00:00.
    return QDateTime(dia, t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
}

Resultado<Decimal> horas_de_caja(const QString& texto, const char* columna, bool entera)
{
    const auto n = numero_escrito(texto);
    // A whole number equals itself cut to no decimals: 7 passes, while 7.5 becomes 7 and is
    // refused where entera is set.
    if (!n || (entera && !(n->truncado(0) == *n)))
        return Fallo::regla(QStringLiteral("Las horas %1 deben ser %2: \"%3\"")
                                .arg(QString::fromLatin1(columna).toUpper(),
                                     entera ? QStringLiteral("un número entero") : QStringLiteral("un número"), texto));
    return *n;
}

}  // namespace

int hora_entrada_dia(const QTime& entrada)
{
    const int h = hora_leida(entrada);
    // The midnight hour counts as 24, so 00:30 gives 24. A missing time reads as hour 0 and
    // therefore gives 24 too.
    return h == 0 ? 24 : h;
}

int hora_salida_dia(const QTime& salida, int inicio_dia)
{
    const int h = hora_leida(salida);
    // An exit at or before the start of the day belongs to the next morning. With inicio_dia 6,
    // 06:00 gives 30 and 00:00 gives 24, while 07:00 stays 7.
    return h <= inicio_dia ? h + 24 : h;
}

HorasDia calcular_horas_dia(const DatosHorasDia& d)
{
    const int inicio_dia = d.limites.inicio_dia;
    const int inicio_noche = d.limites.inicio_noche;
    const int s1 = d.horario.entrada;
    const int s2 = d.horario.salida;
    // The exit needs inicio_dia to tell a next-morning hour from one of the same day; the
    // scheduled hours s1 and s2 are used as they are read.
    const int e = hora_entrada_dia(d.entrada);
    const int x = hora_salida_dia(d.salida, inicio_dia);
    const int largo = horas_entre(s1, s2);
    const int trabajadas = horas_entre(e, x);

    HorasDia h;
    h.th = trabajadas;
    // Hours short of the schedule, never negative: 6 worked of 8 scheduled gives 2, and 9 of 8
    // gives 0.
    h.hf = trabajadas < largo ? largo - trabajadas : 0;
    if (!d.feriado && !d.domingo) {
        h.ed = contar_horas_rango(e, x, inicio_dia, inicio_noche, s1, s2);
        const int nocturnas = contar_horas_nocturnas(e, x, inicio_dia, inicio_noche);
        h.bn = nocturnas;
        // Only shifts of type 3 carry the night hours into em; for the other types it is 0.
        h.em = d.horario.tipo == 3 ? nocturnas : 0;
        // Night hours count here only beyond those that fit between the night's start and
        // midnight. With inicio_noche 19 that is 5, so 7 night hours give en 2 while bn keeps all
        // 7.
        h.en = nocturnas > 24 - inicio_noche ? nocturnas - (24 - inicio_noche) : 0;
    } else {
        // On a holiday or Sunday all night hours go to en, and bn and em keep their initial
        // values.
        const int nocturnas = contar_horas_nocturnas(e, x, inicio_dia, inicio_noche);
        h.en = nocturnas;
        // The first horas_sd hours earn no ed. With sd 8, 8 hours worked give 0, and 12 with 2 at
        // night give 12 - 8 - 2 = 2. When that difference would fall below zero, only the night
        // hours are taken off.
        const int sd = d.limites.horas_sd;
        if (trabajadas <= sd)
            h.ed = 0;
        else if (trabajadas - sd - nocturnas >= 0)
            h.ed = trabajadas - sd - nocturnas;
        else
            h.ed = trabajadas - nocturnas;
    }
    return h;
}

Resultado<HorarioDia> horario_del_dia(Conexion& c, int id_turno, int dia)
{
    const auto r = leer_renglon(c, id_turno, dia);
    if (!r)
        return r.error();
    // The outer result tells of a failing query, the inner optional of a missing row; only the
    // first is passed on as a failure.
    return *r ? (*r)->horario : HorarioDia();
}

Resultado<std::optional<std::pair<QTime, QTime>>> horas_por_defecto(Conexion& c, int id_turno, int dia)
{
    const auto r = leer_renglon(c, id_turno, dia);
    if (!r)
        return r.error();
    if (!*r)
        return std::optional<std::pair<QTime, QTime>>();
    // These are the first turn's entry and exit, not the day's last exit that the calculation
    // uses. Either may be an invalid time when its column is NULL.
    return std::optional<std::pair<QTime, QTime>>(std::make_pair((*r)->entrada1, (*r)->salida1));
}

Resultado<LimitesHoras> limites_horas(Conexion& c)
{
    Consulta q(c, QStringLiteral("select hora_extra_d_desde, hora_extra_n_desde, hora_extra_SD from trab_he"));
    if (!q.ejecutar())
        return q.fallo();
    LimitesHoras l;
    // Only the first row of trab_he is read. With no row the limits keep their defaults, and a
    // NULL hour reads as 0.
    if (q.siguiente()) {
        l.inicio_dia = hora_leida(q.hora(0));
        l.inicio_noche = hora_leida(q.hora(1));
        l.horas_sd = static_cast<int>(q.entero(2));
    }
    return l;
}

QString texto_horas(const Decimal& horas)
{
    return horas.texto();
}

Resultado<HorasDia> horas_escritas(const QString& th, const QString& ed, const QString& en, const QString& bn,
                                   const QString& em, const QString& hf)
{
    HorasDia h;
    // Ties each text to its column name, whether it must be whole, and the field it fills. The
    // entries hold references and pointers to this call's own arguments and result, so the table
    // must not outlive the call.
    const struct {
        const QString& texto;
        const char* columna;
        bool entera;
        Decimal* destino;
    } cajas[] = {{th, "ht", false, &h.th}, {ed, "ed", false, &h.ed}, {en, "en", false, &h.en},
                 {bn, "bn", true, &h.bn},  {em, "em", true, &h.em},  {hf, "hf", true, &h.hf}};
    // Checked in the table's order, so the first bad text decides the message and the counts
    // already read are dropped with h.
    for (const auto& c : cajas) {
        const auto n = horas_de_caja(c.texto, c.columna, c.entera);
        if (!n)
            return n.error();
        *c.destino = *n;
    }
    return h;
}

Resultado<void> guardar_dia(Conexion& c, const DiaTrabajado& d)
{
    if (d.id_trabajador <= 0)
        return Fallo::regla(QStringLiteral("Debe seleccionar un trabajador"));
    if (!d.dia.isValid())
        return Fallo::regla(QStringLiteral("La fecha no es válida"));
    if (d.id_turno <= 0)
        return Fallo::regla(QStringLiteral("Debe seleccionar el turno del día"));
    if (d.id_turno_a <= 0)
        return Fallo::regla(QStringLiteral("Debe seleccionar el turno asignado"));
    const QVariant entrada = en_el_dia(d.dia, d.entrada);
    const QVariant salida = en_el_dia(d.dia, d.salida);
    const HorasDia& h = d.horas;
    // These three are stored as whole numbers, so any decimals are cut off here.
    const qint64 bn = h.bn.parte_entera(), em = h.em.parte_entera(), hf = h.hf.parte_entera();
    // The row of that calendar day, whatever time its date carries.
    Consulta q(c, QStringLiteral("update trab_dias_trabajados set hora_inicio_m=?,hora_fin_m=?,hora_inicio_t=?,"
                                 "hora_fin_t=?,id_turno=?,id_turno_a=?,th=?,ed=?,en=?,em=?,bn=?,hf=?,reposo=?,"
                                 "inasistente=?,feriado=?,descanso=? "
                                 "where id_trabajador=? and fecha>=? and fecha<?"));
    // Values are bound by position, and here em comes before bn, whereas the insert below has bn,
    // en, em. Entry and exit are each written twice, to the _m and the _t columns. The date range
    // takes in the day and stops before the next one.
    if (!q.ejecutar({entrada, salida, entrada, salida, d.id_turno, d.id_turno_a, h.th, h.ed, h.en, em, bn, hf, d.reposo,
                     d.inasistente, d.feriado, d.descanso, d.id_trabajador, d.dia, d.dia.addDays(1)}))
        return fallo_sql(q.fallo(), error_guardar);
    // Rows matched, on both kinds (the server's sessions count found rows).
    if (q.filas_afectadas() > 0)
        return {};
    // Set only on insert: the update leaves domingo alone, as the day of an existing row does not
    // change.
    const bool domingo = dia_semana(d.dia) == 1;
    const auto insertado =
        ejecutar_sql(c,
                     QStringLiteral("insert into trab_dias_trabajados (id_trabajador,fecha,id_turno,hora_inicio_m,"
                                    "hora_fin_m,hora_inicio_t,hora_fin_t,id_turno_a,th,ed,bn,en,em,hf,reposo,"
                                    "inasistente,domingo,feriado,descanso) "
                                    "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {d.id_trabajador, d.dia, d.id_turno, entrada, salida, entrada, salida, d.id_turno_a, h.th, h.ed,
                      bn, h.en, em, hf, d.reposo, d.inasistente, domingo, d.feriado, d.descanso});
    if (!insertado)
        return fallo_sql(insertado.error(), error_guardar);
    return {};
}

Resultado<std::vector<FilaDiaTrabajado>> listar_dias_trabajados(Conexion& c, int id_tipo_e, const QDate& dia)
{
    // A saved day counts only with its shift in trab_turno.
    Consulta q(c, QStringLiteral("select a.id_trabajador, ltrim(a.nombre), rtrim(ltrim(a.apellido)), b.descripcion, "
                                 "a.tipoturno, x.id_turno, x.turno, x.id_turno_a, x.hora_inicio_m, x.hora_fin_t, "
                                 "x.th, x.ed, x.bn, x.en, x.em, x.hf, x.reposo, x.inasistente, x.descanso "
                                 "from trabajador a inner join trab_cargos b on a.tipocargo=b.id_cargo "
                                 "left join (select d.*, t.descripcion as turno from trab_dias_trabajados d "
                                 "inner join trab_turno t on d.id_turno=t.id_turno "
                                 "where d.fecha>=? and d.fecha<?) x on x.id_trabajador=a.id_trabajador "
                                 "where a.tipotrabajador=? and upper(a.cond_laboral)='ACTIVO' "
                                 "order by a.id_trabajador, x.fecha"));
    // The day's bounds come first because their question marks stand in the inner select, ahead of
    // the worker type. That inner left join keeps workers without a saved day in the list.
    if (!q.ejecutar({dia, dia.addDays(1), id_tipo_e}))
        return q.fallo();
    std::vector<FilaDiaTrabajado> filas;
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(0));
        // A day kept twice under different times: the first one.
        if (!filas.empty() && filas.back().id_trabajador == id)
            continue;
        FilaDiaTrabajado f;
        f.id_trabajador = id;
        f.nombre = q.texto(1) + QLatin1Char(' ') + q.texto(2);
        f.cargo = q.texto(3);
        // The worker's own shift is the starting value; a saved day replaces it below with the one
        // assigned on that day.
        f.id_turno_a = static_cast<int>(q.entero(4));
        // id_turno is NULL only when no day was joined, so f.dia then stays empty.
        if (!q.es_nulo(5)) {
            DiaGuardado g;
            g.id_turno = static_cast<int>(q.entero(5));
            g.turno = q.texto(6);
            f.id_turno_a = static_cast<int>(q.entero(7));
            g.entrada = q.hora(8);
            g.salida = q.hora(9);
            // The order must follow columns 10 to 15 of the select: th, ed, bn, en, em, hf. The
            // scales beside it go by the same index, with five decimals for th, ed and en and none
            // for the others.
            Decimal* cuentas[] = {&g.th, &g.ed, &g.bn, &g.en, &g.em, &g.hf};
            const int escalas[] = {5, 5, 0, 5, 0, 0};
            for (int i = 0; i < 6; ++i) {
                const auto n = q.decimal(10 + i, escalas[i]);
                if (!n)
                    return q.fallo();
                *cuentas[i] = *n;
            }
            g.reposo = q.entero(16) != 0;
            g.inasistente = q.entero(17) != 0;
            g.descanso = q.entero(18) != 0;
            f.dia = g;
        }
        // Looked up after the saved day has had its say, so the text matches the final id_turno_a.
        // This is one more query per listed worker, run while q is still being read; a shift with
        // no row gives an empty text.
        const auto turno = descripcion_turno(c, f.id_turno_a);
        if (!turno)
            return turno.error();
        f.turno_a = *turno;
        filas.push_back(std::move(f));
    }
    return filas;
}
