/*
 * Turns the ticked rows of the collective vacation list into trab_vacaciones rows, and for
 * "Convertir en Nómina" also converts the process into payroll. preparar_confirmacion does the
 * look-ups and works out all the values first, so the transaction holds just the conflict check
 * and the writes. Inside it rechazo_confirmadas has to run before escribir_confirmacion, which
 * would otherwise add a second confirmed row for the same vacation. confirmar_vacaciones and
 * convertir_vacaciones share these steps; the second takes the conversion's lock before them and
 * converts after them.
 */
#include "annual/confirmacion_vacaciones.h"

#include <QStringList>
#include <map>
#include <set>

#include "annual/apoyo_vacaciones.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "engine/bases_salario.h"
#include "engine/vacaciones_prestamos.h"
#include "payroll/lista_personalizada.h"

using vacaciones::de_mapa;

QString periodo_vacacion(const EntradaConfirmacion& e, int anio_ingreso, int disfrutadas)
{
    // Hired in 2015 with 3 vacations confirmed gives "2018-2019". A negative count is taken as 0,
    // so the period never starts before the hire year.
    int desde = anio_ingreso + std::max(0, disfrutadas);
    // Either option sets the hire year and the count aside: a start in 2025 gives "2024-2025".
    if (e.solo_dia_adicional || e.dias_a_la_fecha)
        desde = e.fecha_inicio.year() - 1;
    return QString::number(desde) + QLatin1Char('-') + QString::number(desde + 1);
}

Resultado<SueldosConfirmacion> sueldos_confirmacion(const EntradaConfirmacion& e, const Decimal& sueldo,
                                                    const Decimal& adicional, const Decimal& total,
                                                    const Decimal& sin_bonos)
{
    // The members are in the order sueldo, diario, bono: the additional salary starts as the bono,
    // and the daily salary is filled in last.
    SueldosConfirmacion r{sueldo, Decimal(), adicional};
    const bool rango = e.sueldo_desde.isValid() && e.sueldo_hasta.isValid();
    if (rango && !e.promediar) {
        // With a range and no averaging the bono is replaced by what the benefit-flagged concepts
        // add, and the listed salary by the monthly average of the total.
        r.bono = total - sin_bonos;
        // Both end months count whatever the day: 15 January to 10 March is 3 months, so a total
        // of 9000 gives 3000. A range ending in the month before its start would give 0, which the
        // next line divides as 1.
        const int meses = vacaciones::meses_entre(e.sueldo_desde, e.sueldo_hasta) + 1;
        r.sueldo = dividir(total, Decimal(meses == 0 ? 1 : meses), Decimal::escala);
    }
    Decimal dias = 30;
    if (e.promediar) {
        // The range's days include both ends: 1 to 30 June is 29 + 1 = 30. A number typed by the
        // clerk goes before them.
        dias = e.dias_promedio != 0 ? e.dias_promedio
                                    : Decimal(static_cast<int>(e.sueldo_desde.daysTo(e.sueldo_hasta) + 1));
    } else if (!rango) {
        // Only without range and averaging is the additional salary added to the salary, while
        // also staying in bono: 3000 and 300 give a sueldo of 3300 and, over 30 days, a diario of
        // 110.
        r.sueldo += r.bono;
    }
    // Stops a division by 0 or by negative days, as when the range to average ends before it
    // starts.
    if (dias <= 0)
        return Fallo::regla(QStringLiteral("Los días del sueldo acumulado no son válidos"));
    r.diario = dividir(r.sueldo, dias, Decimal::escala);
    return r;
}

namespace {

// The rows to write, worked out before anything is locked or written.
struct Confirmacion {
    // Pointers into the caller's list, which must stay alive and unchanged until the rows are
    // written.
    std::vector<const FilaVacacion*> marcadas;
    // Runs parallel to marcadas: escribir_confirmacion pairs the two by index, so both must be
    // filled in the same order.
    std::vector<QVariantList> filas;  // the insert's values, one per marked row
    vacaciones::IdsTrabajadores seleccion;
};

Resultado<Confirmacion> preparar_confirmacion(Conexion& c, const EntradaConfirmacion& e,
                                              const std::vector<FilaVacacion>& filas, bool confirmado)
{
    Confirmacion r;
    std::vector<int> en_lista;
    for (const FilaVacacion& f : filas) {
        // A row that failed in the list is left out even when ticked.
        if (f.marcada && !f.fallida) {
            r.marcadas.push_back(&f);
            en_lista.push_back(f.id_trabajador);
        }
    }
    // Returns before the id subquery is built, which would have an empty "in ()". Both callers
    // test marcadas before they use seleccion.
    if (r.marcadas.empty())
        return r;
    if (const auto rechazo = rechazo_regreso_colectivo(e.fecha_inicio, e.regreso_colectivo))
        return Fallo::regla(*rechazo);
    r.seleccion = vacaciones::ids_trabajadores(en_lista);
    const QString& sql_ids = r.seleccion.sql;
    const QVariantList& ids = r.seleccion.valores;
    const auto contadas = contar_vacaciones(c, sql_ids, ids);
    if (!contadas)
        return contadas.error();
    const auto adicionales = adicional_sueldo(c, sql_ids, ids);
    if (!adicionales)
        return adicionales.error();
    std::map<int, Decimal> totales;
    std::map<int, Decimal> sin_bonos;
    // The same condition under which sueldos_confirmacion uses these totals. In the other cases
    // the maps stay empty and de_mapa hands over default values that are not used.
    if (e.sueldo_desde.isValid() && e.sueldo_hasta.isValid() && !e.promediar) {
        auto t = sueldo_integral_mes(c, e.sueldo_desde, e.sueldo_hasta, sql_ids, ids, 0, false);
        if (!t)
            return t.error();
        auto s = sueldo_integral_mes(c, e.sueldo_desde, e.sueldo_hasta, sql_ids, ids, 0, true);
        if (!s)
            return s.error();
        totales = std::move(*t);
        sin_bonos = std::move(*s);
    }
    // The stored true value depends on the database dialect, so it is asked of the connection.
    const int verdadero = c.dialecto().valor_verdadero;
    for (const FilaVacacion* f : r.marcadas) {
        const int id = f->id_trabajador;
        const auto s =
            sueldos_confirmacion(e, f->sueldo, de_mapa(*adicionales, id), de_mapa(totales, id), de_mapa(sin_bonos, id));
        if (!s)
            return s.error();
        const DerechoVacaciones& d = f->derecho;
        // The 17 values follow the column order of the insert in escribir_confirmacion; a column
        // added or moved there has to change here too. Without a collective return date the
        // worker's own return date goes into tv_fecha_regreso_col.
        r.filas.push_back({id, f->fecha_inicio, f->fecha_fin, f->fecha_regreso,
                           periodo_vacacion(e, f->fecha_ingreso.year(), de_mapa(*contadas, id).no_cero),
                           e.regreso_colectivo.isValid() ? e.regreso_colectivo : f->fecha_regreso,
                           QVariant::fromValue(s->sueldo), QVariant::fromValue(d.dias_ley),
                           QVariant::fromValue(d.dias_adicionales), QVariant::fromValue(d.bono_ley),
                           QVariant::fromValue(d.bono_adicional), f->descansos_1, f->descansos_2, f->feriados,
                           confirmado ? verdadero : 0, QVariant::fromValue(s->diario), QVariant::fromValue(s->bono)});
    }
    return r;
}

// Re-read inside the transaction, before writing: a marked worker whose
// vacation of that start date is confirmed already (by another clerk, from
// a list read before) refuses the whole confirmation, naming him.
Resultado<void> rechazo_confirmadas(Conexion& c, const Confirmacion& k)
{
    // Reads the confirmed vacations of the marked workers for any start date; the loop below
    // compares worker and date as a pair, so one confirmed for another start is no obstacle.
    Consulta q(c, QStringLiteral("select tv_id_trabajador, tv_fecha_inicio from trab_vacaciones where "
                                 "tv_confirmado<>0 and tv_id_trabajador in (") +
                      k.seleccion.sql + QLatin1Char(')'));
    if (!q.ejecutar(k.seleccion.valores))
        return q.fallo();
    std::set<std::pair<qint64, QDate>> confirmadas;
    while (q.siguiente())
        confirmadas.insert({q.entero(0), q.fecha(1)});
    for (const FilaVacacion* f : k.marcadas) {
        if (!confirmadas.count({f->id_trabajador, f->fecha_inicio}))
            continue;
        // The id stands in when the list has no name, so the message still says which worker it
        // is.
        const QString nombre =
            f->trabajador.trimmed().isEmpty() ? QString::number(f->id_trabajador) : f->trabajador.trimmed();
        return Fallo::cambio(QStringLiteral("Las vacaciones de ") + nombre + QStringLiteral(" desde ") +
                             fecha_visible(f->fecha_inicio) +
                             QStringLiteral(" ya fueron confirmadas; actualice la lista"));
    }
    return {};
}

Resultado<void> escribir_confirmacion(Conexion& c, const EntradaConfirmacion& e, const Confirmacion& k, bool confirmado)
{
    // Limited to unconfirmed rows: building the list again replaces the worker's provisional row
    // instead of adding another, and his confirmed history stays.
    Consulta borrar(c, QStringLiteral("delete from trab_vacaciones where tv_confirmado=0 and tv_id_trabajador=?"));
    Consulta insertar(c, QStringLiteral("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_fecha_fin,"
                                        "tv_fecha_regreso,tv_periodo,tv_fecha_regreso_col,tv_sueldo,tv_diasley,"
                                        "tv_adicley,tv_bonoley,tv_adibley,tv_sabados,tv_domingos,tv_feriados,"
                                        "tv_confirmado,tv_diario,tv_bono) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Consulta de_vacaciones(c, QStringLiteral("update trabajador set cond_laboral='Vacaciones' where id_trabajador=?"));
    Consulta sin_pendientes(c, QStringLiteral("update trabajador set dias_pendientes=0 where id_trabajador=?"));
    // Out of the vacation run list, the other lists keeping them.
    std::vector<int> confirmados;
    for (size_t i = 0; i < k.marcadas.size(); ++i) {
        const int id = k.marcadas[i]->id_trabajador;
        if (!borrar.ejecutar({id}))
            return borrar.fallo();
        if (!insertar.ejecutar(k.filas[i]))
            return insertar.fallo();
        // An unconfirmed row ends here: the worker's condition, his pending days and the run list
        // change only on confirmation.
        if (!confirmado)
            continue;
        confirmados.push_back(id);
        if (!de_vacaciones.ejecutar({id}))
            return de_vacaciones.fallo();
        if (e.solo_dia_adicional && !sin_pendientes.ejecutar({id}))
            return sin_pendientes.fallo();
    }
    // Taken off in one call after the loop. For unconfirmed rows the vector is empty at this
    // point.
    if (const auto r = quitar_de_lista(c, ListaPersonalizada::Vacaciones, confirmados); !r)
        return r.error();
    return {};
}

// What a failed confirmation says before its description.
const QString prefijo_fallo = QStringLiteral("Ha sucedido el siguiente error ");

}  // namespace

Resultado<void> confirmar_vacaciones(Conexion& c, const EntradaConfirmacion& e, const std::vector<FilaVacacion>& filas,
                                     bool confirmado)
{
    // Done before the transaction opens, so a refusal or a failed look-up returns with nothing
    // locked or written.
    const auto k = preparar_confirmacion(c, e, filas, confirmado);
    if (!k)
        return k.error();
    if (k->marcadas.empty())
        return {};
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    if (auto r = rechazo_confirmadas(c, *k); !r)
        return r;
    if (auto r = escribir_confirmacion(c, e, *k, confirmado); !r)
        return r;
    // The only return that keeps the writes; the earlier ones leave the transaction unconfirmed.
    return t.confirmar();
}

Resultado<ResultadoConversion> convertir_vacaciones(Conexion& c, const EntradaConfirmacion& e,
                                                    const std::vector<FilaVacacion>& filas, int id_proceso)
{
    // Checked first, because the steps below would confirm vacations for a process that was not
    // chosen.
    if (id_proceso <= 0)
        return Fallo::regla(mensaje_sin_lineas());
    // Always prepared as confirmed, unlike confirmar_vacaciones, where the caller decides.
    const auto k = preparar_confirmacion(c, e, filas, true);
    if (!k)
        return fallo_sql(k.error(), prefijo_fallo);
    SeleccionPrenomina proceso;
    proceso.id_proceso = id_proceso;
    // Converts all the lines of the process, not just those of the ticked workers.
    proceso.proceso_entero = true;
    Transaccion t(c, ModoTransaccion::Escritura);
    if (!t.iniciada())
        return fallo_sql(t.fallo(), prefijo_fallo);
    // The conversion's lock before anything is written: a second clerk
    // reads the conversion's own refusal and leaves nothing.
    if (const auto tomada = tomar_corrida_conversion(c, proceso); !tomada)
        return tomada.error();
    // With no worker ticked just the confirmation is skipped; the process is still converted.
    if (!k->marcadas.empty()) {
        // The conflict goes back without the prefix, since its message already tells the clerk
        // what to do; a failed write below gets it.
        if (auto r = rechazo_confirmadas(c, *k); !r)
            return r.error();
        if (auto r = escribir_confirmacion(c, e, *k, true); !r)
            return fallo_sql(r.error(), prefijo_fallo);
    }
    // Runs after the confirmation in the same transaction, so a refusal here also undoes the
    // vacation rows. Its error is returned as it comes.
    auto r = convertir_en_nomina(c, proceso, false);
    if (!r)
        return r;
    // The conversion's result is returned only once this succeeds, so the counts the caller sees
    // are of saved work.
    if (const auto confirmada = t.confirmar(); !confirmada)
        return fallo_sql(confirmada.error(), prefijo_fallo);
    return r;
}
