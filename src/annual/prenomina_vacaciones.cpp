/*
 * Runs the collective vacation pre-payroll for the ticked rows of the list, keeps the run list and
 * deletes a process's pre-payroll lines. A run passes its guards first, then reads the salaries of
 * the ticked workers together, packs them with each row's day figures into the engine's
 * parameters, and only then opens the transaction. The engine's lines and the observations written
 * on them are confirmed together, and the audit row follows the commit. A step that fails returns
 * before the commit, with its reason in the result's state.
 */
#include "annual/prenomina_vacaciones.h"

#include <QStringList>
#include <map>

#include "annual/apoyo_vacaciones.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/fechas.h"
#include "engine/bases_salario.h"
#include "engine/soporte_prenomina.h"
#include "engine/sueldo_integral.h"
#include "payroll/lista_personalizada.h"

namespace {

using vacaciones::de_mapa;
using vacaciones::meses_entre;

// The workers out of the run list and their unconfirmed vacation rows gone.
Resultado<void> quitar(Conexion& cx, const std::vector<int>& ids)
{
    // Two separate writes follow, and this helper opens no transaction of its own: both callers
    // start one first and confirm it after, so a worker cannot leave the list while his
    // unconfirmed rows stay.
    if (const auto r = quitar_de_lista(cx, ListaPersonalizada::Vacaciones, ids); !r)
        return r.error();
    const vacaciones::IdsTrabajadores quitados = vacaciones::ids_trabajadores(ids);
    // The text between the parentheses and the values bound below come from the same
    // ids_trabajadores call and must stay paired.
    Consulta sin_confirmar(cx, QStringLiteral("delete from trab_vacaciones where tv_confirmado=0 and "
                                              "tv_id_trabajador in (") +
                                   quitados.sql + QLatin1Char(')'));
    if (!sin_confirmar.ejecutar(quitados.valores))
        return sin_confirmar.fallo();
    return {};
}

}  // namespace

QString periodo_auditoria(const QString& proceso, const QDate& inicio, const QString& ventana)
{
    const QString fecha = inicio.toString(QStringLiteral("dd/MM/yyyy"));
    return proceso + QStringLiteral(" de la nómina ") + ventana + QStringLiteral(" del período ") + fecha +
           QStringLiteral(" al ") + fecha;
}

Resultado<void> actualizar_lista_vacacion(Conexion& cx, int id_trabajador, int modo)
{
    // Removal changes two tables, so it needs a transaction even for a single worker.
    if (modo == 2) {
        Transaccion t(cx);
        if (!t.iniciada())
            return t.fallo();
        if (const auto r = quitar(cx, {id_trabajador}); !r)
            return r;
        return t.confirmar();
    }
    // Any modo other than 2 lands here and adds the worker, not just 1.
    if (const auto r = poner_en_lista(cx, ListaPersonalizada::Vacaciones, {id_trabajador}); !r)
        return r.error();
    return {};
}

Resultado<void> quitar_lista_vacacion(Conexion& cx, const std::vector<int>& ids)
{
    // Nothing to remove counts as success, and no transaction is opened for it.
    if (ids.empty())
        return {};
    Transaccion t(cx);
    if (!t.iniciada())
        return t.fallo();
    if (const auto r = quitar(cx, ids); !r)
        return r;
    return t.confirmar();
}

Resultado<void> eliminar_prenomina_vac(Conexion& c, const Contexto& contexto, int id_proceso, const QString& proceso,
                                       const QDate& fecha_inicio, const QString& ventana)
{
    if (id_proceso <= 0)
        return Fallo::regla(texto_guarda(GuardaPrenominaVac::SinProceso, false));
    if (const auto r = ejecutar_sql(c, QStringLiteral("delete from trab_pre_nomina where id_proceso=?"), {id_proceso});
        !r)
        return r;
    registrar_auditoria(c, contexto,
                        QStringLiteral("Eliminó la Pre-Nómina ") + periodo_auditoria(proceso, fecha_inicio, ventana),
                        QString());
    return {};
}

QString texto_guarda(GuardaPrenominaVac g, bool utilidades)
{
    switch (g) {
        case GuardaPrenominaVac::SinProceso:
            return QStringLiteral("Debe Seleccionar un proceso para continuar");
        case GuardaPrenominaVac::SinTrabajadores:
            return utilidades ? QStringLiteral(
                                    "No hay trabajadores en la lista: presione Ver para listar los "
                                    "trabajadores activos y continuar")
                              : QStringLiteral(
                                    "No hay trabajadores en la lista: agréguelos con Trabajadores y "
                                    "presione Ver para continuar");
        case GuardaPrenominaVac::SinMarcados:
            return QStringLiteral("Debe seleccionar al menos un trabajador");
        case GuardaPrenominaVac::Ninguna:
            break;
    }
    return QString();
}

Resultado<void> exigir_montos_corrida(const ResultadoPrenomina& motor, const QString& razon)
{
    // Three outcomes pass: a run that did not complete (the caller reports that itself), one that
    // calculated nobody, and one with at least one paid worker. With 12 calculated, 0 paid is
    // refused and 1 paid goes through.
    if (!motor.completada() || motor.trabajadores == 0 || motor.trabajadores_con_monto > 0)
        return {};
    // Called with a count of 0 just to obtain its refusal, so the first line of the message is
    // worded in one place.
    const auto vacia = exigir_trabajadores_seleccion(0);
    return Fallo::regla(vacia.error().mensaje() + QLatin1Char('\n') + razon);
}

SueldosVacacion sueldos_vacacion(const EntradaPrenominaVac& e, const Decimal& sueldo, const Decimal& sueldov,
                                 const Decimal& sueldo_rango)
{
    SueldosVacacion r;
    r.mensual = sueldo;
    // One date alone does not make a range; the listed salary then stands as the monthly one.
    const bool rango = e.sueldo_desde.isValid() && e.sueldo_hasta.isValid();
    if (rango) {
        // A sueldov above 0 on the row takes precedence over the salary read for the range.
        const Decimal s = sueldov > 0 ? sueldov : sueldo_rango;
        // Averaging keeps the accumulated sum whole, since the days below divide it. Otherwise the
        // sum is spread over the months: with meses_entre answering 2, 9000 becomes 9000 / 3 =
        // 3000.
        r.mensual =
            e.promediar ? s : dividir(s, Decimal(meses_entre(e.sueldo_desde, e.sueldo_hasta) + 1), Decimal::escala);
    }
    // A month counts as 30 days unless averaging is on. Then the divisor is the days given or,
    // when that is 0, the range's days with both ends included: 1 to 31 January is 30 + 1 = 31.
    // The caller has already refused averaging without a range, reversed ranges and negative days,
    // so the divisor stays above 0.
    Decimal dias = 30;
    if (e.promediar)
        dias = e.dias_promedio != 0 ? e.dias_promedio
                                    : Decimal(static_cast<int>(e.sueldo_desde.daysTo(e.sueldo_hasta) + 1));
    // 3000.75 over 30 days is 100.025, which goes to the even digit and gives 100.02.
    r.diario = dividir(r.mensual, dias, 2, Redondeo::MitadPar);
    return r;
}

ResultadoPrenominaVac procesar_prenomina_vac(Conexion& cx, const Contexto& contexto, const EntradaPrenominaVac& e,
                                             const std::vector<FilaVacacion>& filas, const OpcionesPrenominaVac& o)
{
    ResultadoPrenominaVac r;
    // Pointers into `filas`, so the caller's rows must stay in place until the run returns.
    std::vector<const FilaVacacion*> marcadas;
    for (const FilaVacacion& f : filas) {
        if (f.marcada)
            marcadas.push_back(&f);
    }
    // The first condition that holds decides the message, so an empty list is reported as such and
    // not as a list with nobody ticked.
    if (e.proceso.isEmpty() || e.id_proceso < 0)
        r.guarda = GuardaPrenominaVac::SinProceso;
    else if (filas.empty())
        r.guarda = GuardaPrenominaVac::SinTrabajadores;
    else if (marcadas.empty())
        r.guarda = GuardaPrenominaVac::SinMarcados;
    if (r.guarda != GuardaPrenominaVac::Ninguna) {
        r.estado = Fallo::regla(texto_guarda(r.guarda));
        return r;
    }
    if (const auto regreso = rechazo_regreso_colectivo(e.fecha_inicio, e.regreso_colectivo)) {
        r.estado = Fallo::regla(*regreso);
        return r;
    }
    const bool rango = e.sueldo_desde.isValid() && e.sueldo_hasta.isValid();
    if (e.promediar && !rango) {
        r.estado = Fallo::regla(QStringLiteral("Debe especificar las fechas para el sueldo acumulado"));
        return r;
    }
    // Without this, 31 to 1 January would give -30 + 1 = -29 days to divide by.
    if (rango && e.sueldo_hasta < e.sueldo_desde) {
        r.estado = Fallo::regla(QStringLiteral("La fecha final del sueldo acumulado es anterior a la inicial"));
        return r;
    }
    if (e.promediar && e.dias_promedio < 0) {
        r.estado = Fallo::regla(QStringLiteral("Los días para promediar no pueden ser negativos"));
        return r;
    }

    // The salaries of all ticked workers at once.
    std::vector<int> ids;
    for (const FilaVacacion* f : marcadas)
        ids.push_back(f->id_trabajador);
    const vacaciones::IdsTrabajadores seleccion = vacaciones::ids_trabajadores(ids);
    const QString& sql_ids = seleccion.sql;
    const QVariantList& valores_ids = seleccion.valores;
    const auto adicionales = adicional_sueldo(cx, sql_ids, valores_ids);
    if (!adicionales) {
        r.estado = adicionales.error();
        return r;
    }
    std::map<int, Decimal> sueldos_rango;
    // Without a range the map stays empty, and sueldos_vacacion does not look at the value taken
    // from it.
    if (rango) {
        auto leidos =
            e.promediar ? suma_conceptos_integral(cx, sql_ids, valores_ids, ConceptosIntegral::SueldoIntegral, 0,
                                                  e.sueldo_desde, e.sueldo_hasta, QStringLiteral("trab_nomina"), false)
                        : sueldo_integral_mes(cx, e.sueldo_desde, e.sueldo_hasta, sql_ids, valores_ids, 0, false);
        if (!leidos) {
            r.estado = leidos.error();
            return r;
        }
        sueldos_rango = std::move(*leidos);
    }

    ParametrosPrenomina& p = r.parametros;
    p.desde = e.fecha_inicio;
    // The period ends the day before the collective return: a return on 16 August gives 15 August.
    // Without a return date the period is the start day alone.
    p.hasta = e.regreso_colectivo.isValid() ? e.regreso_colectivo.addDays(-1) : e.fecha_inicio;
    p.id_proceso = e.id_proceso;
    p.tipo_trabajador = 0;
    p.vacaciones = true;
    p.sueldo_de_ficha = e.sueldo_base;
    for (const FilaVacacion* f : marcadas) {
        VacacionTrabajador v;
        const DerechoVacaciones& d = f->derecho;
        // The nine figures go by position: legal days and bonus, additional days and bonus, the
        // two contract figures, the two rest-day figures, holidays. Changing the order would still
        // compile and hand the engine the wrong figure.
        v.cifras = {d.dias_ley,          d.bono_ley,    d.dias_adicionales,      d.bono_adicional,
                    f->contrato_1,       f->contrato_2, Decimal(f->descansos_1), Decimal(f->descansos_2),
                    Decimal(f->feriados)};
        v.desde = f->fecha_inicio;
        // A collective return date replaces the end of each row, while the start stays the
        // worker's own.
        v.hasta = e.regreso_colectivo.isValid() ? p.hasta : f->fecha_fin;
        // The additional salary is added to the listed salary, so it drops out when a range
        // supplies the monthly figure.
        const SueldosVacacion s = sueldos_vacacion(e, f->sueldo + de_mapa(*adicionales, f->id_trabajador), f->sueldov,
                                                   de_mapa(sueldos_rango, f->id_trabajador));
        v.sueldo_integral = s.mensual;
        v.sueldo_diario = s.diario;
        p.trabajadores_vacacion[f->id_trabajador] = v;
    }

    // Opened after the reads and refusals above, so a refused run never starts a transaction.
    Transaccion t(cx);
    if (!t.iniciada()) {
        r.estado = t.fallo();
        return r;
    }
    OpcionesPrenomina op;
    op.confirmar_recalculo = o.confirmar_recalculo;
    op.avance = o.avance;
    r.motor = o.motor ? o.motor(p, op) : calcular_prenomina(cx, p, op);
    // Every worker with lines already answered No: nothing was calculated,
    // and the observations are still written.
    const bool nadie_recalculado = r.motor.cancelada && r.motor.estado.error().mensaje().isEmpty();
    if (!r.motor.completada() && !nadie_recalculado) {
        r.estado = r.motor.estado;
        return r;
    }
    // Also reached when nobody was recalculated; that run did not complete, so the check lets it
    // through.
    if (const auto pagada = exigir_montos_corrida(
            r.motor, QStringLiteral("Ningún trabajador marcado tiene vacaciones que pagar: revise los días y el "
                                    "sueldo de la lista y las fórmulas de los conceptos del proceso."));
        !pagada) {
        r.estado = pagada;
        return r;
    }
    Consulta observacion(cx, QStringLiteral("update trab_pre_nomina set observacion=? where id_trabajador=? "
                                            "and id_proceso=?"));
    for (const FilaVacacion* f : marcadas) {
        // An empty observation leaves whatever the worker's lines already hold instead of blanking
        // it.
        if (f->observacion.isEmpty())
            continue;
        if (!observacion.ejecutar({f->observacion, f->id_trabajador, e.id_proceso})) {
            r.estado = observacion.fallo();
            return r;
        }
    }
    // The audit row comes after the commit, so a run that could not be confirmed is not recorded
    // as processed.
    if (const auto c = t.confirmar(); !c) {
        r.estado = c;
        return r;
    }
    registrar_auditoria(cx, contexto,
                        QStringLiteral("Procesó la Pre-Nómina ") +
                            periodo_auditoria(e.proceso, e.fecha_inicio, titulo_vacaciones_colectivas),
                        QString());
    return r;
}
