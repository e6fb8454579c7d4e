/*
 * Works out each worker's payroll variables as a vector of decimals indexed by slot, and hands the
 * named ones to the caller. cargar() has to succeed first: it keeps pointers to the connection and
 * the run, and reads holidays, attendance, vacations, posted sums and route workers for the whole
 * run. calcular() then fills one worker's vector from that data and from his row, and passes the
 * connection on only for route pay. valores() packs the vector without its unnamed slots, in the
 * order in which nombres() lists the names, so both must skip the same slots.
 */
#include "engine/variables_trabajador.h"

#include <iterator>
#include <utility>

#include "bd/conexion.h"
#include "common/fechas.h"
#include "engine/lectura.h"
#include "engine/prenomina.h"
#include "engine/rutas.h"

namespace {

// The names of the slots; nullptr: a slot this provider leaves unnamed.
const char* nombre_slot(int slot)
{
    using VT = VariablesTrabajador;
    // nombres() and valores() both ask this switch which slots to expose, so a case added or
    // removed here moves the names and the values together.
    switch (slot) {
        case VT::TSUELDOMES:
            return "TSUELDOMES";
        case VT::TSUELDODIA:
            return "TSUELDODIA";
        case VT::THEDN:
            return "THEDN";
        case VT::THENO:
            return "THENO";
        case VT::THBNN:
            return "THBNN";
        case VT::THBMN:
            return "THBMN";
        case VT::THEMM:
            return "THEMM";
        // Carries the same name as slot 13, so THEND is listed twice. calcular() leaves this slot
        // at its initial value and writes the night hours to slot 13.
        case VT::THEND7:
            return "THEND";
        case VT::THFFF:
            return "THFFF";
        case VT::TREPR:
            return "TREPR";
        case VT::TINAA:
            return "TINAA";
        case VT::TDOMINGO:
            return "TDOMINGO";
        case VT::TFERIADO:
            return "TFERIADO";
        case VT::THEND:
            return "THEND";
        case VT::THEDD:
            return "THEDD";
        case VT::TDIASTRAB:
            return "TDIASTRAB";
        case VT::TDDT:
            return "TDDT";
        case VT::TDNT:
            return "TDNT";
        case VT::TDLD:
            return "TDLD";
        case VT::TDLT:
            return "TDLT";
        case VT::TDTD:
            return "TDTD";
        case VT::TDDN:
            return "TDDN";
        case VT::TCTP:
            return "TCTP";
        case VT::TISLR:
            return "TISLR";
        case VT::TSIPA:
            return "TSIPA";
        case VT::TASERV:
            return "TASERV";
        case VT::TMSERV:
            return "TMSERV";
        case VT::TSUELDOMIN:
            return "TSUELDOMIN";
        case VT::TDPE:
            return "TDPE";
        case VT::THPE:
            return "THPE";
        case VT::TDFJ:
            return "TDFJ";
        case VT::THFJ:
            return "THFJ";
        case VT::TDFI:
            return "TDFI";
        case VT::THFI:
            return "THFI";
        case VT::TDDL:
            return "TDDL";
        case VT::TDDR:
            return "TDDR";
        case VT::TDSERV:
            return "TDSERV";
        case VT::TEMPLE:
            return "TEMPLE";
        case VT::TDIASA:
            return "TDIASA";
        case VT::TCOM:
            return "TCOM";
        case VT::TFSD:
            return "TFSD";
        case VT::TMIT:
            return "TMIT";
        case VT::TDPV:
            return "TDPV";
        case VT::TIDN:
            return "TIDN";
        case VT::TIDD:
            return "TIDD";
        case VT::TRDC:
            return "TRDC";
        case VT::TRDS:
            return "TRDS";
        case VT::TINTPRE:
            return "TINTPRE";
        case VT::TNFAO:
            return "TNFAO";
        case VT::TEHDN:
            return "TEHDN";
        case VT::CDDCT:
            return "CDDCT";
        case VT::TMIPA:
            return "TMIPA";
        case VT::TIDTE:
            return "TIDTE";
        case VT::TRDH:
            return "TRDH";
        case VT::TRSD:
            return "TRSD";
        case VT::TRFE:
            return "TRFE";
        case VT::TSIMC:
            return "TSIMC";
        case VT::TSDOBS:
            return "TSDOBS";
        case VT::TSDODL:
            return "TSDODL";
        default:
            return nullptr;
    }
}

// A column of the worker's row; nullopt when it is NULL.
std::optional<Decimal> columna(const TrabajadorPrenomina& t, const char* nombre)
{
    const QVariant v = t.valor(QLatin1String(nombre));
    // NULL is kept apart from zero: calcular() refuses a worker whose salary is NULL, while a NULL
    // daily rate just makes it fall back to another source.
    if (v.isNull())
        return std::nullopt;
    return Decimal::de_valor_sql(v);
}

// The worker's row lacks a column the run cannot go without.
Fallo falta(const TrabajadorPrenomina& t, const char* nombre)
{
    return Fallo::regla(QStringLiteral("El trabajador %1 no tiene %2.").arg(t.id).arg(QLatin1String(nombre)));
}

}  // namespace

int contar_dias_fechas(const QDate& desde, const QDate& hasta)
{
    // daysTo() gives 0 for an invalid date, which the + 1 below would turn into one day.
    if (!desde.isValid() || !hasta.isValid() || desde > hasta)
        return 0;
    // From the 1st to the 15th daysTo() gives 14, and counting the first day as well makes 15.
    return static_cast<int>(desde.daysTo(hasta)) + 1;
}

QStringList VariablesTrabajador::columnas() const
{
    // These are the columns calcular() reads by name through columna(); one more read there has to
    // be listed here too.
    return {QStringLiteral("sueldo"),   QStringLiteral("diario"),         QStringLiteral("sal_min"),
            QStringLiteral("nfaov"),    QStringLiteral("tipoturno"),      QStringLiteral("comision"),
            QStringLiteral("empleado"), QStringLiteral("dias_pendientes")};
}

QStringList VariablesTrabajador::nombres() const
{
    QStringList r;
    for (int s = 0; s < cantidadSlots; ++s) {
        if (const char* n = nombre_slot(s))
            r << QLatin1String(n);
    }
    return r + sumas_.acumuladores();
}

Resultado<void> VariablesTrabajador::cargar(Conexion& cx, const CorridaPrenomina& corrida)
{
    // Only the addresses are kept, so the connection and the run must outlive the later calls to
    // calcular().
    cx_ = &cx;
    corrida_ = &corrida;
    const ParametrosPrenomina& p = *corrida.parametros;
    auto feriados = Feriados::leer(cx, p.desde, p.hasta.addDays(1));
    if (!feriados)
        return feriados.error();
    feriados_ = std::move(*feriados);
    if (const auto asistencia = asistencia_.cargar(cx, corrida.sql_ids, corrida.valores_ids, p.desde, p.hasta);
        !asistencia)
        return asistencia.error();
    // Starts from an empty object so that nothing of an earlier run's vacations remains.
    vacaciones_ = VacacionesTrabajadores();
    if (const auto vacaciones = vacaciones_.cargar(cx, corrida.sql_ids, corrida.valores_ids); !vacaciones)
        return vacaciones.error();
    if (const auto sumas = sumas_.cargar(cx, corrida.sql_ids, corrida.valores_ids, p.desde, p.hasta); !sumas)
        return sumas.error();
    // Route pay is looked up only for the workers with trips paid in the run.
    con_rutas_.clear();
    {
        // The upper bound is the day after the end, itself left out: with a run ending on the
        // 15th, a trip paid on the 15th at 18:00 still counts. The two dates come first in the
        // text, so they must be bound before valores_ids.
        Consulta q(cx, QStringLiteral("select distinct rut_emp from encruta where rut_pag>=? and rut_pag<? "
                                      "and rut_emp in (") +
                           corrida.sql_ids + QLatin1Char(')'));
        if (!q.ejecutar(QVariantList{p.desde, p.hasta.addDays(1)} + corrida.valores_ids))
            return q.fallo();
        while (q.siguiente())
            con_rutas_.insert(static_cast<int>(q.entero(0)));
    }
    const auto digitos =
        leer_primera_fila<int>(cx, QStringLiteral("select sdo_dig from empresa"), {}, 2,
                               [](const Consulta& q) -> Resultado<int> { return static_cast<int>(q.entero(0)); });
    if (!digitos)
        return digitos.error();
    // Kept between 0 and Decimal::escala, since it is the number of digits calcular() rounds a
    // derived daily salary to; a stored -1 becomes 0.
    digitos_sueldo_ = *digitos < 0 ? 0 : *digitos > Decimal::escala ? Decimal::escala : *digitos;
    return {};
}

Resultado<std::vector<Decimal>> VariablesTrabajador::calcular(const TrabajadorPrenomina& t) const
{
    const ParametrosPrenomina& p = *corrida_->parametros;
    // Columns the run cannot go without.
    const char* const obligatorias[] = {"sueldo", "nfaov", "comision", "empleado", "dias_pendientes"};
    // Filled in the order of obligatorias; the fixed indexes below depend on it, so a name
    // inserted in the middle would shift the values after it.
    Decimal leidas[std::size(obligatorias)];
    for (size_t i = 0; i < std::size(obligatorias); ++i) {
        const auto valor = columna(t, obligatorias[i]);
        if (!valor)
            return falta(t, obligatorias[i]);
        leidas[i] = *valor;
    }
    const Decimal& sueldo = leidas[0];
    const Decimal& nfaov = leidas[1];
    const Decimal& comision = leidas[2];
    const Decimal& empleado = leidas[3];
    const Decimal& pendientes = leidas[4];
    if (!t.fecha_ing.isValid())
        return falta(t, "fecha_ing");

    const SumasTrabajadores::Sumas& sumas = sumas_.de(t.id);
    // Slots that are not written below keep Decimal(). With three accumulators the vector has 75
    // entries, the accumulators at 72 to 74.
    std::vector<Decimal> v(static_cast<size_t>(cantidadSlots) + sumas.acumuladores.size());
    auto poner = [&v](int slot, const Decimal& valor) {
        v[static_cast<size_t>(slot)] = valor;
    };
    const QDate inicio = p.desde;  // the run's start
    const QDate desde = t.desde;   // his share
    const QDate hasta = t.hasta;

    poner(TSIMC, sumas.integral_mes);
    // Salary in both currencies: with a salary of 300 and a rate of 40, TSDOBS is 12000 and TSDODL
    // 7.5.
    poner(TSDOBS, sueldo * corrida_->tasa);
    poner(TSDODL, dividir(sueldo, corrida_->tasa, Decimal::escala));
    poner(TIDTE, columna(t, "tipoturno").value_or(Decimal()));
    for (size_t i = 0; i < sumas.acumuladores.size(); ++i)
        v[cantidadSlots + i] = sumas.acumuladores[i];
    poner(TNFAO, nfaov);
    poner(TEHDN, sumas.horas_extra);
    poner(CDDCT, sumas.dias_descuento);

    poner(TSUELDOMES, sueldo);
    const Decimal diario = columna(t, "diario").value_or(Decimal());
    // The first positive source wins: the daily salary given with the run for his vacation, then
    // the row's own, then a thirtieth of the monthly salary. Only the last is rounded here, halves
    // to the even digit: 100.35 / 30 is 3.345, which at two digits becomes 3.34.
    if (const Decimal dado = p.vacacion_de(t.id).sueldo_diario; dado > Decimal())
        poner(TSUELDODIA, dado);
    else if (diario > Decimal())
        poner(TSUELDODIA, diario);
    else
        poner(TSUELDODIA,
              dividir(sueldo, Decimal(30), Decimal::escala).redondeado(digitos_sueldo_, Redondeo::MitadPar));

    // Overtime, Sundays and worked-day records from the run's start, the
    // rest from his own.
    poner(THEDN, asistencia_.horas_extra_turno(t.id, inicio, hasta, 0));
    poner(THENO, asistencia_.horas_extra_turno(t.id, inicio, hasta, 1));
    poner(TDOMINGO, asistencia_.domingos_trabajados(t.id, inicio, hasta));
    poner(TFERIADO, contar_feriados(desde, hasta.addDays(1), 2, false, false, feriados_));
    poner(TSUELDOMIN, columna(t, "sal_min").value_or(Decimal()));
    // The first of the month after his end.
    poner(TINTPRE, sumas_.interes_pendiente(t.id, primer_dia_mes(hasta).addMonths(1)));

    const std::pair<Slot, TipoAusencia> permisos[] = {{TDPE, TipoAusencia::Permiso},
                                                      {TDFJ, TipoAusencia::FaltaJustificada},
                                                      {TDFI, TipoAusencia::FaltaInjustificada}};
    for (const auto& [dias, tipo] : permisos) {
        poner(dias, asistencia_.contar_permisos(t.id, desde, hasta, false, tipo));
        // The count taken with true goes to the slot right after the one taken with false, so the
        // enum must keep each pair together, as in TDPE 35 and THPE 36.
        poner(dias + 1, asistencia_.contar_permisos(t.id, desde, hasta, true, tipo));
    }
    // Handled with either sign: TDDL adds its size, TDDR subtracts it only when positive. With 2
    // days by law and 10 of continuous rest, 3 gives 5 and 7, and -3 gives 5 and 10.
    const int pagados = asistencia_.dias_reposo_pendientes(t.id, desde, hasta);
    poner(TDDL, std::abs(pagados) + asistencia_.dias_reposo_ley(t.id, desde, hasta));
    poner(TDDR, asistencia_.dias_reposo_continuo(t.id, desde, hasta, false, false) - std::max(pagados, 0));

    // Medical rest: a period ending on a 31st taken to the 30th, and by
    // calendar days; by kind of day, the unassigned rests alone.
    poner(TRDC, asistencia_.dias_reposo_continuo(t.id, desde, hasta, true, false) +
                    asistencia_.dias_reposo_continuo(t.id, desde, hasta, true, true));
    poner(TRDS, asistencia_.dias_reposo_continuo(t.id, desde, hasta, false, false) +
                    asistencia_.dias_reposo_continuo(t.id, desde, hasta, false, true));
    poner(TCOM, comision);
    poner(TRDH, asistencia_.dias_reposo_detalle(t.id, desde, hasta, true, false, ClaseDia::Habil, feriados_));
    poner(TRSD, asistencia_.dias_reposo_detalle(t.id, desde, hasta, true, false, ClaseDia::FinDeSemana, feriados_));
    poner(TRFE, asistencia_.dias_reposo_detalle(t.id, desde, hasta, true, false, ClaseDia::FeriadoHabil, feriados_));
    poner(TFSD, contar_feriados_fin_semana(desde, hasta, feriados_));
    poner(TMIT, t.fecha_ing.month());
    poner(TDPV, pendientes);
    poner(TIDN, t.tipo);
    // A worker without a department gives 0.
    poner(TIDD, t.dpto.isNull() ? 0 : t.dpto.toInt());

    const auto domingos = asistencia_.horas_domingo_feriado(t.id, inicio, hasta);
    if (!domingos)
        return domingos.error();
    poner(THEND, domingos->nocturnas);
    poner(THEDD, domingos->diurnas);

    // Days worked: hired by the run's start, the period's days (6 in a
    // weekly process); hired in it, from the hire date; back from vacation
    // in it, the days after the return and one more.
    int trabajados = 0;
    // A run from the 1st to the 15th that is not weekly gives 15 to someone hired before it and 6
    // to someone hired on the 10th. The weekly 6 applies only to those hired by the start.
    if (t.fecha_ing <= inicio)
        trabajados = corrida_->periodicidad == QLatin1String("Semanal") ? 6 : contar_dias_fechas(inicio, hasta);
    else
        trabajados = static_cast<int>(t.fecha_ing.daysTo(hasta)) + 1;
    // Replaces either figure above, the hire date's included: 4 days after the return give 5.
    const int tras_regreso = vacaciones_.dias_tras_regreso(inicio, hasta, t.id);
    if (tras_regreso > 0)
        trabajados = tras_regreso + 1;
    poner(TDIASTRAB, trabajados);

    const std::pair<Slot, const char*> tipos_dia[] = {
        {TDDT, "D"}, {TDNT, "N"}, {TDLD, "L"}, {TDLT, "LT"}, {TDDN, "DN"}};
    for (const auto& [slot, tipo] : tipos_dia)
        poner(slot, asistencia_.contar_tipo_dia(t.id, inicio, hasta, QLatin1String(tipo)));
    poner(TDTD, asistencia_.contar_dias_marcados(t.id, inicio, hasta, MarcaDia::Domingo));
    // Saves a query for workers without paid trips; their slot stays at its initial value.
    if (con_rutas_.count(t.id)) {
        const auto rutas = monto_rutas_trabajador(*cx_, t.id, inicio, hasta);
        if (!rutas)
            return rutas.error();
        poner(TCTP, *rutas);
    }
    poner(TISLR, t.islr);
    poner(TSIPA, sumas.integral_periodo);
    poner(TMIPA, sumas.integral_del_mes);

    // A date given with the run replaces its start, and years, months and days of service are all
    // measured to the same date.
    const QDate referencia = p.fecha_antiguedad.isValid() ? p.fecha_antiguedad : inicio;
    poner(TASERV, antiguedad_anios(t.fecha_ing, referencia));
    poner(TMSERV, antiguedad_meses(t.fecha_ing, referencia));
    poner(TDSERV, antiguedad_dias(t.fecha_ing, referencia));
    poner(TEMPLE, empleado);
    poner(TDIASA, sumas.vacaciones);
    return v;
}

Resultado<PasoTrabajador> VariablesTrabajador::valores(const TrabajadorPrenomina& t,
                                                       std::vector<std::optional<Decimal>>& valores)
{
    const auto v = calcular(t);
    if (!v)
        return v.error();
    // Counts only the named slots. Slots 0 to 15 all have names and keep their position, but 16 to
    // 20 have none, so slot 21 lands at index 16.
    size_t i = 0;
    for (int s = 0; s < cantidadSlots && i < valores.size(); ++s) {
        if (nombre_slot(s))
            valores[i++] = (*v)[static_cast<size_t>(s)];
    }
    // The accumulators follow right after the last named slot. The size check stops at the end of
    // the caller's vector, which must already be sized because nothing is appended here.
    for (size_t k = cantidadSlots; k < v->size() && i < valores.size(); ++k)
        valores[i++] = (*v)[k];
    return PasoTrabajador::Calcular;
}
