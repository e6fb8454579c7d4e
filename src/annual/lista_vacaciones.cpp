/*
 * Builds the list of workers due for vacation, with their days, dates and salary base.
 * construir_lista_vacaciones checks the input, loads the company's settings and reads the workers;
 * leer_conjuntos then fetches what else is needed for the whole set, keyed by worker id, and
 * fila_de works out a row without further queries. The worker query and the subquery of ids have
 * to describe the same people, or the lookups by id would miss some. Refused input comes back as
 * an error, a failed read in the list's estado, and a worker who cannot be calculated as a failed
 * row plus a warning.
 */
#include "annual/lista_vacaciones.h"

#include <map>
#include <optional>
#include <set>

#include "annual/apoyo_vacaciones.h"
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/bases_salario.h"
#include "engine/calendario.h"
#include "engine/lectura.h"
#include "engine/sueldo_integral.h"
#include "engine/vacaciones_prestamos.h"

namespace {

using vacaciones::de_mapa;

// Weekday numbers (common/fechas.h) of the rest flags, Monday to Sunday.
constexpr int dias_semana[7] = {2, 3, 4, 5, 6, 7, 1};

// The workers of the list: active workers of the run list with a worker
// type.
const char* const consulta_trabajadores =
    "select a.id_trabajador,a.cedula,a.nombre,a.apellido,a.sexo,a.fecha_ing,a.sueldo,a.sueldov,"
    "a.dias_pendientes,a.lefp,a.dddlu,a.dddma,a.dddmi,a.dddju,a.dddvi,a.dddsa,a.ddddo,b.variable,"
    "c.vac_dias,c.vac_obser "
    "from trab_personalizado as c inner join (trabajador as a inner join trab_tipo_empleado as b "
    "on a.tipotrabajador=b.id_tipo_e) on c.id_trabajador=a.id_trabajador "
    "where a.cond_laboral='Activo' and c.vacacion<>0 order by a.id_trabajador";

// Their ids, for the set reads ("... in (" + this + ")").
const char* const ids_trabajadores =
    "select lv.id_trabajador from trab_personalizado lv inner join trabajador lt "
    "on lv.id_trabajador=lt.id_trabajador where lt.cond_laboral='Activo' and lv.vacacion<>0";

// A worker's row of the worker query.
struct Trabajador {
    int id = 0;
    QString cedula;
    QString nombre;
    QString apellido;
    QString sexo;
    QDate ingreso;
    std::optional<Decimal> sueldo;  // nullopt when empty
    // Counts as given only when above 0; otherwise sueldo_base looks elsewhere.
    Decimal sueldov;
    // Kept as text so that NULL stays blank and differs from a stored 0.
    QString dias_pendientes;
    int lefp = 0;
    // Monday first, in the order of dias_semana.
    DiasDescansoSemana descansa{};
    QString variable;
    int vac_dias = 0;
    QString observacion;
};

Resultado<std::vector<Trabajador>> leer_trabajadores(Conexion& c)
{
    // Columns are read by position below, so the select list and these indexes must change
    // together.
    Consulta q(c, QLatin1String(consulta_trabajadores));
    if (!q.ejecutar())
        return q.fallo();
    const int verdadero = c.dialecto().valor_verdadero;
    std::vector<Trabajador> r;
    while (q.siguiente()) {
        Trabajador t;
        t.id = q.valor(0).toInt();
        t.cedula = q.texto(1);
        t.nombre = q.texto(2);
        t.apellido = q.texto(3);
        t.sexo = q.texto(4);
        t.ingreso = q.fecha(5);
        // NULL is kept apart from 0: where this salary is the base, fila_de fails a worker without
        // one but calculates a worker whose salary is 0.
        if (!q.es_nulo(6)) {
            const auto s = leer_decimal(q, 6, decimales_monto);
            if (!s)
                return s.error();
            t.sueldo = *s;
        }
        const auto sv = leer_decimal(q, 7, decimales_monto);
        if (!sv)
            return sv.error();
        t.sueldov = *sv;
        if (!q.es_nulo(8)) {
            const auto p = leer_decimal(q, 8, decimales_dias);
            if (!p)
                return p.error();
            t.dias_pendientes = numero_en_caja(*p);
        }
        t.lefp = q.valor(9).toInt();
        // Columns 10 to 16 are the seven rest flags, Monday to Sunday. A day counts as rest only
        // when its flag equals the dialect's true value.
        for (int i = 0; i < 7; ++i)
            t.descansa[i] = q.valor(10 + i).toInt() == verdadero;
        t.variable = q.texto(17);
        t.vac_dias = q.valor(18).toInt();
        t.observacion = q.texto(19);
        r.push_back(std::move(t));
    }
    return r;
}

// The run-list rows (en_espera): the workers that stand in it.
Resultado<std::set<int>> en_espera(Conexion& c)
{
    // Not limited to active workers as the worker query is; the extra ids do no harm, because
    // fila_de looks up listed workers only.
    Consulta q(c, QStringLiteral("select id_trabajador from trab_personalizado where vacacion<>0"));
    if (!q.ejecutar())
        return q.fallo();
    std::set<int> r;
    while (q.siguiente())
        r.insert(q.valor(0).toInt());
    return r;
}

// What the set reads give for every listed worker.
struct Lecturas {
    std::set<int> en_lista;
    std::map<int, VacacionesContadas> vacaciones;
    std::map<int, int> turnos;
    Feriados feriados;
    std::map<int, Decimal> sueldos;  // the range's salary base, when one is asked
};

Resultado<Lecturas> leer_conjuntos(Conexion& c, const EntradaListaVacaciones& e)
{
    // The reads below receive this subquery as text, not a list of numbers, so the number of
    // statements here does not grow with the number of workers.
    const QString ids = QLatin1String(ids_trabajadores);
    Lecturas r;
    auto en_lista = en_espera(c);
    if (!en_lista)
        return en_lista.error();
    r.en_lista = std::move(*en_lista);
    auto vacaciones = contar_vacaciones(c, ids, {});
    if (!vacaciones)
        return vacaciones.error();
    r.vacaciones = std::move(*vacaciones);
    auto turnos = dias_turno(c, ids, {});
    if (!turnos)
        return turnos.error();
    r.turnos = std::move(*turnos);
    // Read once and shared by the rows, for the end date, the return date and the count of
    // holidays.
    auto feriados = Feriados::leer(c, e.fecha_inicio);
    if (!feriados)
        return feriados.error();
    r.feriados = std::move(*feriados);
    // Without averaging and without a range the map stays empty, and sueldo_base then does not
    // look at it. The entry check has made sure that sueldo_hasta is valid whenever sueldo_desde
    // is, so testing one date is enough.
    if (e.promediar || e.sueldo_desde.isValid()) {
        auto sueldos = e.promediar
                           ? suma_conceptos_integral(c, ids, {}, ConceptosIntegral::SueldoIntegral, 0, e.sueldo_desde,
                                                     e.sueldo_hasta, QStringLiteral("trab_nomina"), false)
                           : sueldo_integral_mes(c, e.sueldo_desde, e.sueldo_hasta, ids, {}, 0, false);
        if (!sueldos)
            return sueldos.error();
        r.sueldos = std::move(*sueldos);
    }
    return r;
}

// The salary base of the vacation pay: with "Promediar" the worker's own
// vacation salary (sueldov) when above 0, else his integral salary posted
// in the range; without a range, sueldov when above 0, else his salary;
// with a range, his integral salary month by month (sueldov aside).
std::optional<Decimal> sueldo_base(const EntradaListaVacaciones& e, const Trabajador& t, const Lecturas& l)
{
    if (e.promediar)
        return t.sueldov > 0 ? t.sueldov : de_mapa(l.sueldos, t.id);
    // With no range, a sueldov of 1200 beats a salary of 900, and a sueldov of 0 gives the 900.
    // Once a range is set, the 1200 is ignored.
    if (!e.sueldo_desde.isValid())
        return t.sueldov > 0 ? std::optional(t.sueldov) : t.sueldo;
    return de_mapa(l.sueldos, t.id);
}

// Fills the fields in two stages. What comes straight from the worker, the input or the company
// goes in first, so that a failed row can still be shown and named; the entitlement, the dates and
// the counts follow once the hire date and the salary base are known to exist. The dates need the
// entitlement, and the counts need the dates, so those steps cannot be swapped.
FilaVacacion fila_de(const EntradaListaVacaciones& e, const Trabajador& t, const Lecturas& l,
                     const EmpresaVacaciones& empresa, const Decimal& dias_ley, const Decimal& bono_ley, bool gobierno)
{
    FilaVacacion f;
    f.id_trabajador = t.id;
    f.trabajador = t.nombre.trimmed() + QLatin1Char(' ') + t.apellido.trimmed();
    // 0 when the sex is empty, 1 for exactly "Femenino", 2 for any other text.
    f.icono = t.sexo.isEmpty() ? 0 : t.sexo == QLatin1String("Femenino") ? 1 : 2;
    f.fecha_ingreso = t.ingreso;
    f.fecha_inicio = e.fecha_inicio;
    f.contrato_1 = empresa.contrato_1;
    f.contrato_2 = empresa.contrato_2;
    bool es_numero = false;
    // The number is read and written back, so spaces around it and leading zeros go: "0123"
    // becomes "123". An identity text that is not a whole number leaves the field as it was.
    const qint64 cedula = t.cedula.trimmed().toLongLong(&es_numero);
    if (es_numero)
        f.cedula = QString::number(cedula);
    f.variable = t.variable;
    f.vac_dias = t.vac_dias;
    f.observacion = t.observacion;
    f.dias_pendientes = t.dias_pendientes;
    f.sueldov = t.sueldov;

    // Marks the row through the reference and returns a copy, so a check below can fail the row in
    // one statement.
    auto fallida = [&f](const QString& motivo) {
        f.fallida = true;
        f.motivo = motivo;
        return f;
    };
    if (!t.ingreso.isValid())
        return fallida(QStringLiteral("sin fecha de ingreso"));
    const auto sueldo = sueldo_base(e, t, l);
    if (!sueldo)
        return fallida(QStringLiteral("sin sueldo"));

    EntradaDerecho d;
    d.servicio = tiempo_servicio(t.ingreso, e.fecha_inicio);
    // Only the years are subtracted: hired in December 2020 and starting in January 2023 gives 3,
    // while the completed years in `servicio` are 2.
    d.anios_calendario = e.fecha_inicio.year() - t.ingreso.year();
    d.dias_ley = dias_ley;
    d.bono_ley = bono_ley;
    d.lefp = t.lefp;
    d.dias_disfrutados = t.vac_dias;
    // Both counts are needed: the LEFP table goes by no_cero, the ordinary rule by confirmadas.
    const VacacionesContadas vacaciones = de_mapa(l.vacaciones, t.id);
    d.vacaciones_no_cero = vacaciones.no_cero;
    d.vacaciones_confirmadas = vacaciones.confirmadas;
    d.tope_dias = empresa.tope_dias;
    d.tope_bono = empresa.tope_bono;
    // Any value but 0 makes the company collective, whereas the government flag has to equal the
    // dialect's true value.
    d.colectivo = e.empresa_colectivo != 0;
    d.gobierno = gobierno;
    f.derecho = derecho_vacaciones(d, e.opciones);

    f.tipo_semana = de_mapa(l.turnos, t.id);
    f.ranuras = ranuras_descanso(t.descansa);
    // A common return date overrides the count of working days: the vacation ends the day before
    // it, whatever the worker is entitled to. Otherwise the end date is counted from the
    // entitlement and the return date is found from that end.
    if (e.regreso_colectivo.isValid()) {
        f.fecha_fin = e.regreso_colectivo.addDays(-1);
        f.fecha_regreso = e.regreso_colectivo;
    } else {
        int ya_contados = e.validar_regreso ? 1 : 0;
        f.fecha_fin =
            fecha_fin_habiles(e.fecha_inicio, f.derecho.dias_adicionales, f.derecho.dias_disfrute, empresa.contrato_1,
                              f.tipo_semana, ya_contados, f.ranuras.primera, f.ranuras.segunda, l.feriados);
        f.fecha_regreso = fecha_reintegro(f.fecha_fin, f.tipo_semana, e.validar_regreso ? 1 : 0, f.ranuras.primera,
                                          f.ranuras.segunda, l.feriados);
    }
    // With validar_regreso the range for the rest days stops the day before the return; without it
    // the return day itself is passed as the end.
    const QDate fin_conteo = e.validar_regreso ? f.fecha_regreso.addDays(-1) : f.fecha_regreso;
    std::tie(f.descansos_1, f.descansos_2) = contar_descansos(t.descansa, e.fecha_inicio, fin_conteo, f.tipo_semana);
    f.feriados = contar_feriados(e.fecha_inicio, f.fecha_regreso, f.tipo_semana, e.validar_regreso, e.validar_feriados,
                                 l.feriados);
    // Failed rows have returned before this point, so they get neither a salary nor the mark.
    f.sueldo = *sueldo;
    f.marcada = l.en_lista.count(t.id) > 0;
    return f;
}

}  // namespace

// Puts the worker's marked rest days into two named slots for the date calculations. Saturday and
// Sunday fill the first and the second in that order, and Monday takes the first. Tuesday goes to
// the second even without a Monday. With Monday, Wednesday and Friday marked, Friday replaces
// Wednesday in the second slot.
RanurasDescanso ranuras_descanso(const DiasDescansoSemana& descansa)
{
    RanurasDescanso r;
    for (int i = 0; i < 7; ++i) {
        if (!descansa[i])
            continue;
        const QString nombre = nombre_dia(QDate(), dias_semana[i]);
        if (i == 0)
            r.primera = nombre;
        else if (i == 1 || !r.primera.isEmpty())
            r.segunda = nombre;
        else
            r.primera = nombre;
    }
    // A worker with no day marked rests on the usual weekend, so the callers get both names filled
    // in that case.
    if (r.primera.isEmpty() && r.segunda.isEmpty())
        return {QStringLiteral("Sábado"), QStringLiteral("Domingo")};
    return r;
}

// Counts the marked weekdays between the two dates and returns two numbers, which the list shows
// under "Sábados" and "Domingos" whichever weekdays the worker really rests on.
std::pair<int, int> contar_descansos(const DiasDescansoSemana& descansa, const QDate& desde, const QDate& hasta,
                                     int tipo_semana)
{
    int primero = 0;
    int segundo = 0;
    for (int i = 0; i < 7; ++i) {
        if (!descansa[i])
            continue;
        const int n = contar_dia_semana(desde, hasta, dias_semana[i]);
        if (i == 0)
            primero = n;
        else if (i == 1 || primero != 0)
            segundo = n;
        else
            primero = n;
    }
    // With no day marked the weekend is counted, matching the default of ranuras_descanso; the
    // shift type affects only the Saturdays.
    if (primero == 0 && segundo == 0)
        return {contar_sabados(desde, hasta, tipo_semana), contar_domingos(desde, hasta)};
    return {primero, segundo};
}

// The headings pair with the values of columnas_fila by position, 22 in both, so a column must be
// added or moved in the two lists alike.
QStringList encabezados_lista_vacaciones()
{
    return {QStringLiteral("Trabajador"),    QStringLiteral("Fecha Ingreso"), QStringLiteral("Fecha Inicio"),
            QStringLiteral("Fecha Fin"),     QStringLiteral("Fecha Regreso"), QStringLiteral("Días Ley"),
            QStringLiteral("Bono Vac."),     QStringLiteral("Días Adic Ley"), QStringLiteral("Bono Adic Ley"),
            QStringLiteral("Sábados"),       QStringLiteral("Domingos"),      QStringLiteral("Feriados"),
            QStringLiteral("Id_trabajador"), QStringLiteral("Col 1."),        QStringLiteral("Col 2."),
            QStringLiteral("Cédula"),        QStringLiteral("Sueldo"),        QStringLiteral("Variable"),
            QStringLiteral("vac_dias"),      QStringLiteral("obser"),         QStringLiteral("Días pendientes"),
            QStringLiteral("sueldov")};
}

QStringList columnas_fila(const FilaVacacion& f)
{
    // Calculated figures of a failed row are shown blank, because a 0 would read as a worker who
    // is owed nothing. What was read rather than calculated, such as the id, the hire date or
    // sueldov, is still shown.
    const bool c = !f.fallida;
    auto numero = [c](const Decimal& v) {
        return c ? numero_en_caja(v) : QString();
    };
    auto entero = [c](int v) {
        return c ? QString::number(v) : QString();
    };
    return {f.trabajador,
            fecha_visible(f.fecha_ingreso),
            fecha_visible(f.fecha_inicio),
            c ? fecha_visible(f.fecha_fin) : QString(),
            c ? fecha_visible(f.fecha_regreso) : QString(),
            numero(f.derecho.dias_ley),
            numero(f.derecho.bono_ley),
            numero(f.derecho.dias_adicionales),
            numero(f.derecho.bono_adicional),
            entero(f.descansos_1),
            entero(f.descansos_2),
            entero(f.feriados),
            QString::number(f.id_trabajador),
            numero_en_caja(f.contrato_1),
            numero_en_caja(f.contrato_2),
            f.cedula,
            numero(f.sueldo),
            f.variable,
            QString::number(f.vac_dias),
            f.observacion,
            f.dias_pendientes,
            numero_en_caja(f.sueldov)};
}

// Returns the reason for a refusal, or nullopt when the dates may stand; a missing date is no
// reason here. The same day is refused too, because the vacation ends the day before the return:
// starting and returning on the 10th would end it on the 9th.
std::optional<QString> rechazo_regreso_colectivo(const QDate& inicio, const QDate& regreso)
{
    if (regreso.isValid() && inicio.isValid() && regreso <= inicio)
        return QStringLiteral("El regreso colectivo debe ser posterior a la fecha de inicio");
    return std::nullopt;
}

Resultado<ListaVacaciones> construir_lista_vacaciones(Conexion& c, const EntradaListaVacaciones& e)
{
    const bool desde = e.sueldo_desde.isValid();
    const bool hasta = e.sueldo_hasta.isValid();
    // The salary range is given whole or not at all, and averaging cannot do without it.
    if ((e.promediar && !(desde && hasta)) || desde != hasta)
        return Fallo::regla(QStringLiteral("Debe especificar las fechas para el sueldo acumulado"));
    // Comes before the check of the collective return, which lets an invalid start date through.
    if (!e.fecha_inicio.isValid())
        return Fallo::regla(QStringLiteral("Debe especificar la fecha de inicio"));
    if (const auto r = rechazo_regreso_colectivo(e.fecha_inicio, e.regreso_colectivo))
        return Fallo::regla(*r);

    // Starts from the settings the caller holds, since cargar_empresa_vac leaves a figure
    // untouched when the company has none.
    ListaVacaciones r;
    r.empresa = e.empresa;
    // The result is kept instead of returned at once, because whether it stops the list depends on
    // the two legal figures read next.
    const auto empresa = cargar_empresa_vac(c, r.empresa);
    // The legal days nobody gave stop the list (it would pay 0 days); the
    // collective contract's unset days are said, and it goes on.
    const auto bono_ley = bono_vacacional_ley(c);
    const auto dias_ley = dias_vacaciones_ley(c);
    if (!bono_ley || !dias_ley) {
        // The company's message goes first when there is one, as it can name several missing
        // figures at once.
        r.estado = !empresa ? empresa.error() : !bono_ley ? bono_ley.error() : dias_ley.error();
        return r;
    }
    if (!empresa)
        r.avisos << empresa.error().mensaje();
    const auto trabajadores = leer_trabajadores(c);
    if (!trabajadores) {
        r.estado = trabajadores.error();
        return r;
    }
    // An empty run list is a success with no rows; it returns here before the set reads, and keeps
    // a company warning already added.
    if (trabajadores->empty())
        return r;
    const auto lecturas = leer_conjuntos(c, e);
    if (!lecturas) {
        r.estado = lecturas.error();
        return r;
    }

    QStringList fallidos;
    // Failed rows take a number as well, so the keys A1, A2, A3 follow the position in the list
    // without gaps.
    int posicion = 1;
    const bool gobierno = e.empresa_gobierno == c.dialecto().valor_verdadero;
    for (const Trabajador& t : *trabajadores) {
        FilaVacacion f = fila_de(e, t, *lecturas, r.empresa, *dias_ley, *bono_ley, gobierno);
        f.clave = QStringLiteral("A") + QString::number(posicion++);
        if (f.fallida)
            fallidos << f.trabajador + QStringLiteral(" (") + f.motivo + QLatin1Char(')');
        r.filas.push_back(std::move(f));
    }
    // The names are gathered into one warning, a line for each worker with the reason in brackets,
    // while the other rows remain usable.
    if (!fallidos.isEmpty())
        r.avisos << QStringLiteral(
                        "No se pudieron calcular las vacaciones de estos trabajadores, que quedan sin "
                        "marcar:\n") +
                        fallidos.join(QLatin1Char('\n'));
    return r;
}
