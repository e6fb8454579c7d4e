/*
 * Fills a sheet with one row per worker and the pay that profit sharing is worked out on, and
 * returns the same figures as rows in memory. verReporte checks the dates and picks the layout: a
 * column per month followed by a total and a daily salary, or a single daily salary for the whole
 * period. Both layouts select workers through one filter, reused as a subquery by the reads of
 * amounts, so rows and amounts cover the same people. A worker's row is opened first and its month
 * cells go to the active row, so it must be finished before the next one opens. The daily salaries
 * paid are written last, matched to the rows by position.
 */
#include "annual/sueldos_utilidades.h"

#include <QVariantList>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/antiguedad.h"
#include "engine/bases_salario.h"
#include "engine/historial_sueldo.h"
#include "engine/lectura.h"
#include "engine/tasas.h"
#include "engine/vacaciones_prestamos.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"

namespace {
// "Total General", "Salario Integral" and "Diario Pagado" are twelve
// characters wide.
constexpr double ancho_total = 12 * 8;
// Heading of the last column in both layouts; the loaders leave its worker cells empty for
// escribir_diarios_pagados to fill.
const QString titulo_pagado = QStringLiteral("Diario Pagado");

// An invalid date matches no month, not even another invalid one, so a worker without a hire date
// or a vacation triggers none of the month rules below.
bool mismo_mes(const QDate& a, const QDate& b)
{
    return a.isValid() && b.isValid() && a.year() == b.year() && a.month() == b.month();
}

// The workers in service of the chosen type and branch: the condition and
// its values, shared by the worker query and the set reads' id subquery.
struct Filtro {
    // Begins with a blank and "where", so it can follow the table name directly.
    QString condicion;
    // One value per "?" of the condition, in the same order.
    QVariantList valores;
};

// Type 3 and branch 2 give "... and tipotrabajador=? and cla_id=?" with the values 3, 2. A choice
// left unset adds neither text nor value, which keeps placeholders and values in step; a new
// condition must append both together.
Filtro filtro_trabajadores(const EntradaSueldosUtilidades& e)
{
    Filtro f{QStringLiteral(" where cond_laboral in ('Activo','Vacaciones')"), {}};
    if (e.id_nomina) {
        f.condicion += QStringLiteral(" and tipotrabajador=?");
        f.valores << *e.id_nomina;
    }
    if (e.id_sucursal) {
        f.condicion += QStringLiteral(" and cla_id=?");
        f.valores << *e.id_sucursal;
    }
    return f;
}

// Meant to be placed inside an "in (...)": the statement that embeds it must also bind the
// filter's values at that position.
QString ids_de(const Filtro& f)
{
    return QStringLiteral("select id_trabajador from trabajador") + f.condicion;
}

// A worker of the month grid's query.
struct TrabajadorMes {
    int id = 0;
    QString nombre;
    QDate ingreso;
    Decimal sueldo;
    // Added to the years of service when the integral salary is worked out.
    Decimal dias_dctou;
    // Any value other than 0 ticks the row.
    int remu = 0;
    // In the remainder layout, keeps the month's pay whole instead of only its excess over the
    // historical salary.
    bool sdomesu = false;
    // Months starting on or after the cut-off date count 0 for this worker, except in the
    // remainder layout.
    bool sdomrep = false;
    // Start of the latest vacation; invalid when the worker has none.
    QDate ult_vacaciones;
};

// Reads the filtered workers with their latest vacation start. The remainder layout takes its
// order from the caller's choice, 0 to 3, and any other number leaves the order to the database;
// the other layout goes by surname and name. An amount that can't be read fails the whole list.
Resultado<std::vector<TrabajadorMes>> leer_trabajadores_mes(Conexion& c, const EntradaSueldosUtilidades& e,
                                                            bool remanente, const Filtro& f)
{
    QString orden;
    if (!remanente) {
        orden = QStringLiteral(" order by apellido,nombre");
    } else {
        const char* const ordenes[] = {" order by apellido", " order by nombre", " order by fecha_ing",
                                       " order by cedula"};
        if (e.orden >= 0 && e.orden < 4)
            orden = QLatin1String(ordenes[e.orden]);
    }
    Consulta q(c, QStringLiteral("select fecha_ing,id_trabajador,nombre,apellido,sueldo,dias_dctou,remu,"
                                 "sdomesu,sdomrep,(select max(tv_fecha_inicio) from trab_vacaciones "
                                 "where tv_id_trabajador=trabajador.id_trabajador) as ult_vacaciones "
                                 "from trabajador") +
                      f.condicion + orden);
    if (!q.ejecutar(f.valores))
        return q.fallo();
    // The number that stands for true depends on the database's dialect, so sdomrep is compared
    // with it, while sdomesu takes any value other than 0.
    const int verdadero = c.dialecto().valor_verdadero;
    std::vector<TrabajadorMes> r;
    while (q.siguiente()) {
        TrabajadorMes t;
        t.ingreso = q.fecha(0);
        t.id = static_cast<int>(q.entero(1));
        t.nombre = q.texto(3) + QLatin1Char(' ') + q.texto(2);
        const auto sueldo = leer_decimal(q, 4, decimales_monto);
        if (!sueldo)
            return sueldo.error();
        const auto dias = leer_decimal(q, 5, decimales_dias);
        if (!dias)
            return dias.error();
        t.sueldo = *sueldo;
        t.dias_dctou = *dias;
        t.remu = static_cast<int>(q.entero(6));
        t.sdomesu = !q.es_nulo(7) && q.entero(7) != 0;
        t.sdomrep = !q.es_nulo(8) && q.entero(8) == verdadero;
        t.ult_vacaciones = q.fecha(9);
        r.push_back(t);
    }
    return r;
}

// Groups the vacations by worker, each group in order of start date. A worker without vacations
// has no entry at all, which vacaciones_de covers.
Resultado<std::map<int, std::vector<VacacionUtilidad>>> leer_vacaciones(Conexion& c, const QString& ids,
                                                                        const QVariantList& valores)
{
    Consulta q(c, QStringLiteral("select tv_id_trabajador,tv_fecha_inicio,tv_fecha_fin,tv_fecha_regreso,"
                                 "tv_sueldo from trab_vacaciones where tv_id_trabajador in (") +
                      ids + QStringLiteral(") order by tv_id_trabajador,tv_fecha_inicio"));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::map<int, std::vector<VacacionUtilidad>> r;
    while (q.siguiente()) {
        const auto sueldo = leer_decimal(q, 4, decimales_monto);
        if (!sueldo)
            return sueldo.error();
        r[static_cast<int>(q.entero(0))].push_back({q.fecha(1), q.fecha(2), q.fecha(3), *sueldo});
    }
    return r;
}

// The sheet's month column whose heading falls in the month of `mes`; 0
// when none does.
int columna_del_mes(const Hoja& h, const QDate& mes)
{
    // Months are found by heading text, so this format must stay the same as the one
    // cargar_sueldos_utilidades gives its headings; with another one no month cell would be
    // written.
    const QString titulo = mes.toString(QStringLiteral("MM/yyyy"));
    for (int c = col_primer_mes_utilidad; c <= h.columnas(); ++c) {
        if (h.titulo_columna(c) == titulo)
            return c;
    }
    return 0;
}

// Empties the rows and sets the column count and the fixed headings. The headings from the first
// month column on are left to each layout.
void preparar_hoja(Hoja& h, int columnas)
{
    h.poner_filas(0);
    h.poner_columnas(columnas);
    h.poner_titulo_columna(col_marca_utilidad, QStringLiteral("Sel"));
    h.poner_titulo_columna(col_trabajador_utilidad, QStringLiteral("Trabajador"));
    h.poner_titulo_columna(col_ingreso_utilidad, QStringLiteral("Fecha Ingreso"));
}

// Returns a reference, into the map or to a shared empty list, so nothing is copied per worker;
// the map must outlive its use.
const std::vector<VacacionUtilidad>& vacaciones_de(const std::map<int, std::vector<VacacionUtilidad>>& todas, int id)
{
    static const std::vector<VacacionUtilidad> ninguna;
    const auto i = todas.find(id);
    return i == todas.end() ? ninguna : i->second;
}
}  // namespace

// The period layout fills at most `sueldo`, and the month layout one of the other two, so the
// order here settles which layout's figure is used. A period row whose salary was not above 0
// holds none of them and gives 0.
Decimal FilaSueldoUtilidad::salario() const
{
    if (sueldo)
        return *sueldo;
    if (salario_integral)
        return *salario_integral;
    return salario_diario.value_or(Decimal());
}

// Works in two ways. With a name it opens a new row; without one it writes the value into the
// month's column of the active row. The loaders join surname and name with a blank, so a worker
// with neither still has a name that isn't empty and opens a row.
void escribir_fila_utilidades(Hoja& h, const QString& nombre, const QDate& fecha_ingreso, const QString& id,
                              const Decimal& valor, const QDate& mes, int marca)
{
    if (!nombre.isEmpty()) {
        agregar_fila(h);
        const int f = h.fila_activa();
        h.celda(col_marca_utilidad, f).casilla(marca != 0);
        h.celda(col_trabajador_utilidad, f).texto(nombre);
        h.celda(col_ingreso_utilidad, f).texto(fecha_visible(fecha_ingreso));
        h.celda(col_id_utilidad, f).texto(id);
        // The period layout puts its only salary in this column. The month layout passes 0 here
        // and fills the column later with its first month.
        if (valor > Decimal())
            h.celda(col_primer_mes_utilidad, f).numero(valor).bloquear();
        return;
    }
    if (!mes.isValid() || h.fila_activa() < 1)
        return;
    // A month without a column on the sheet is dropped silently.
    if (const int c = columna_del_mes(h, mes))
        h.celda(c, h.fila_activa()).numero(valor).bloquear();
}

// Sheet row n belongs to the n-th element of `filas`, so the sheet must not be sorted or have rows
// inserted between loading and this call. A totals row lies past the last element and is not
// touched. A worker missing from `diarios` has the cell cleared, so no figure from an earlier call
// remains.
void escribir_diarios_pagados(Hoja& h, const SueldosUtilidades& sueldos, const std::map<int, Decimal>& diarios)
{
    const int col = sueldos.columna_pagado;
    if (col <= 0 || col > h.columnas())
        return;
    int fila = 0;
    for (const FilaSueldoUtilidad& f : sueldos.filas) {
        if (++fila > h.filas())
            break;
        const auto i = diarios.find(f.id_trabajador);
        if (i == diarios.end())
            h.celda(col, fila).limpiar();
        else
            h.celda(col, fila).numero(i->second).negrita().bloquear();
    }
}

void agregar_totales_utilidades(Hoja& h)
{
    // Counted before the totals row is added, so the sums leave that row out: with 12 workers the
    // totals stand in row 13 and add rows 1 to 12. They run to the last column, which takes in the
    // salary and paid columns too.
    const int n = h.filas();
    agregar_fila(h);
    const int f = h.fila_activa();
    h.celda(col_trabajador_utilidad, f).texto(QStringLiteral("Total Trabajadores (%1)").arg(n)).negrita();
    h.celda(col_ingreso_utilidad, f).texto(QStringLiteral("Total General")).negrita();
    for (int c = col_primer_mes_utilidad; c <= h.columnas(); ++c) {
        // Without a worker row there is nothing to sum: the cell holds 0.
        if (n > 0)
            h.celda(c, f).formula(QStringLiteral("SUM(%1%2:%1%3)").arg(letra_columna(c)).arg(1).arg(n)).negrita();
        else
            h.celda(c, f).numero(Decimal()).negrita();
    }
}

// Lists the first day of each month that a vacation touches, for vacations starting in the year of
// `desde` or of `hasta`; today's year replaces an invalid date. One from 20/03 to 05/04 gives
// March and April. Two vacations can list the same month twice, which is harmless because the
// caller only asks whether a month is present.
std::vector<QDate> cargar_meses_vacaciones(const std::vector<VacacionUtilidad>& vacaciones, const QDate& desde,
                                           const QDate& hasta, const QDate& hoy)
{
    const int y1 = desde.isValid() ? desde.year() : hoy.year();
    const int y2 = hasta.isValid() ? hasta.year() : hoy.year();
    std::vector<QDate> meses;
    for (const VacacionUtilidad& v : vacaciones) {
        if (!v.inicio.isValid() || (v.inicio.year() != y1 && v.inicio.year() != y2) || !v.fin.isValid())
            continue;
        for (QDate m = primer_dia_mes(v.inicio); m <= v.fin; m = m.addMonths(1))
            meses.push_back(m);
    }
    return meses;
}

// The cut-off may fall on the payment date itself. The remainder option wins over the single
// period when both are set.
Resultado<SueldosUtilidades> verReporte(Conexion& c, const EntradaSueldosUtilidades& e, Hoja& fpListado)
{
    if (e.fecha_corte.isValid() && e.fecha_corte < e.fecha_pago)
        return Fallo::regla(QStringLiteral("La fecha de corte no puede ser menor a la fecha de pago"));
    if (!e.desde.isValid() || !e.hasta.isValid())
        return Fallo::regla(QStringLiteral("Debe seleccionar un período para el cálculo del sueldo"));
    if (e.remanente)
        return cargar_sueldos_utilidades(c, e, true, fpListado);
    if (e.solo_periodo)
        return cargar_sueldo_periodo(c, e, fpListado);
    return cargar_sueldos_utilidades(c, e, false, fpListado);
}

// Headings are set first, then everything is read for all workers at once, and only then are rows
// written, so the number of statements does not grow with the workers. A failure returns at once
// and leaves the sheet as far as it was filled.
Resultado<SueldosUtilidades> cargar_sueldos_utilidades(Conexion& c, const EntradaSueldosUtilidades& e, bool remanente,
                                                       Hoja& fpListado)
{
    Hoja& h = fpListado;
    SueldosUtilidades r;
    r.diseno = remanente ? DisenoUtilidades::MesesRemanente : DisenoUtilidades::Meses;
    // One column for each monthly step from the start that does not pass the end: 01/01 to 31/12
    // gives 12 columns, and 15/01 to 14/03 gives January and February.
    for (QDate d = e.desde; d.isValid() && e.hasta.isValid() && d <= e.hasta; d = sumar_meses(d, 1))
        r.meses.push_back(d);
    const int meses = static_cast<int>(r.meses.size());
    // With 12 months the total is 12 columns after the first month, the salary 13 and the paid
    // salary 14.
    const int col_total = col_primer_mes_utilidad + meses;
    // The salary column after the total is a daily salary: the integral one
    // on request, else the average month with pay over 30 (the total is
    // months of pay, which the formulas would take for a day's); then the
    // daily salary paid.
    preparar_hoja(h, col_total + 2);
    for (int i = 0; i < meses; ++i)
        h.poner_titulo_columna(col_primer_mes_utilidad + i, r.meses[static_cast<size_t>(i)].toString("MM/yyyy"));
    h.poner_titulo_columna(col_total, QStringLiteral("Total General"));
    h.poner_ancho_columna(col_total, ancho_total);
    h.poner_titulo_columna(col_total + 1,
                           e.salario_integral ? QStringLiteral("Salario Integral") : QStringLiteral("Salario Diario"));
    h.poner_ancho_columna(col_total + 1, ancho_total);
    r.columna_pagado = col_total + 2;
    h.poner_titulo_columna(r.columna_pagado, titulo_pagado);
    h.poner_ancho_columna(r.columna_pagado, ancho_total);

    // The legal bonus days, which the integral salary's aliquot needs (a
    // company without them refuses that column, never values it at 0).
    Decimal bono;
    if (e.salario_integral) {
        const auto leido = bono_vacacional_ley(c);
        if (!leido)
            return leido.error();
        bono = *leido;
    }
    const Filtro filtro = filtro_trabajadores(e);
    const auto trabajadores = leer_trabajadores_mes(c, e, remanente, filtro);
    if (!trabajadores)
        return trabajadores.error();
    const QString ids = ids_de(filtro);

    // The set reads, each once: the posted integral salary of the months
    // (and, for the historical salary, of the month before the start), the
    // salary histories, the vacation rows, the last month's vacation lines
    // and the month rates.
    const QDate dia_historico = e.desde.addDays(-1);
    // A set, so the month before the start is read once even if it is already among the columns.
    std::set<MesAnio> meses_leidos;
    for (const QDate& d : r.meses)
        meses_leidos.insert({d.year(), d.month()});
    if (remanente)
        meses_leidos.insert({dia_historico.year(), dia_historico.month()});
    const auto integrales = integral_por_mes(c, meses_leidos, ids, filtro.valores, 0);
    if (!integrales)
        return integrales.error();
    // Stays empty when neither option needs it; the lookups further down run under the same two
    // options.
    HistorialesSueldo historiales;
    if (remanente || e.sueldo_base_vacaciones) {
        auto leidos = HistorialesSueldo::leer(c, ids, filtro.valores);
        if (!leidos)
            return leidos.error();
        historiales = std::move(*leidos);
    }
    // Serves two options: the months paid at base salary and the correction of the last month.
    std::map<int, std::vector<VacacionUtilidad>> vacaciones;
    if (e.sueldo_base_vacaciones || e.evaluar_vacaciones) {
        auto leidas = leer_vacaciones(c, ids, filtro.valores);
        if (!leidas)
            return leidas.error();
        vacaciones = std::move(*leidas);
    }
    std::map<int, std::vector<LineaIntegral>> lineas_vacacion;
    // Only the last month is read, because the correction applies to no other column.
    if (e.evaluar_vacaciones && meses > 0) {
        const QDate ultimo = primer_dia_mes(r.meses.back());
        auto leidas = lineas_integrales(c, ultimo, ultimo_dia_mes(ultimo), ids, filtro.valores, true);
        if (!leidas)
            return leidas.error();
        lineas_vacacion = std::move(*leidas);
    }
    std::map<MesAnio, Decimal> tasas;
    if (e.multiplicar_alicuota && meses > 0) {
        auto leidas = tasas_por_mes(c, r.meses.front().year(), r.meses.back().year(), ValorTasa::Utilidad);
        if (!leidas)
            return leidas.error();
        tasas = std::move(*leidas);
        // Each month's salary is taken at its factor: one the table lacks,
        // holds below 0 or at 0 while the company grants profit-sharing
        // days is refused before any row.
        const auto dias_utilidad = dias_utilidad_empresa(c);
        if (!dias_utilidad)
            return dias_utilidad.error();
        // Every month is checked before the failure is raised, and a month missing from the table
        // is passed on as 0.
        RevisionTasas revision(*dias_utilidad);
        for (const QDate& m : r.meses) {
            revision.mes(tasas, ValorTasa::Utilidad, m);
            const auto k = tasas.find({m.year(), m.month()});
            revision.factor_utilidad(m, k == tasas.end() ? Decimal() : k->second);
        }
        if (!revision.vacia())
            return revision.fallo(QStringLiteral("el sueldo de utilidades multiplicado por la alícuota"));
    }
    // A worker or month with nothing posted gives an empty record instead of a failure.
    auto integral_de = [&](int id, const QDate& m) -> IntegralMes {
        const auto t = integrales->find(id);
        if (t == integrales->end())
            return {};
        const auto i = t->second.find({m.year(), m.month()});
        return i == t->second.end() ? IntegralMes{} : i->second;
    };
    // From the month of payment on, the month layout uses the salary on the worker's record
    // instead of posted pay.
    const QDate inicio_mes_pago = primer_dia_mes(e.fecha_pago);

    for (const TrabajadorMes& t : *trabajadores) {
        std::vector<QDate> meses_vacaciones;
        if (e.sueldo_base_vacaciones)
            meses_vacaciones = cargar_meses_vacaciones(vacaciones_de(vacaciones, t.id), e.desde, e.hasta, e.hoy);
        FilaSueldoUtilidad fila;
        fila.id_trabajador = t.id;
        fila.marcada = t.remu != 0;
        fila.trabajador = t.nombre;
        fila.fecha_ingreso = t.ingreso;
        // In the month layout this stays the record's salary throughout. In the remainder layout
        // it is replaced by each month's pay and carried into the next month, so a future month
        // with nothing posted repeats the previous one, or 0 if that month did not exceed the
        // historical salary.
        Decimal s = t.sueldo;
        Decimal total;
        int positivos = 0;
        Decimal historico;
        // The historical salary is the one in force at the end of the month holding the day before
        // the start, plus that month's bonuses. A start on 01/11 takes October.
        if (remanente) {
            const IntegralMes del_dia = integral_de(t.id, dia_historico);
            historico =
                historiales.en_fecha(t.id, ultimo_dia_mes(dia_historico), CambioEnFecha::UltimoHasta) + del_dia.bonos;
        }
        // Opens the row with no amount; the row number must be taken after this call, since the
        // cells below use it.
        escribir_fila_utilidades(h, t.nombre, t.ingreso, QString::number(t.id), Decimal(), QDate(), std::abs(t.remu));
        const int f = h.fila_activa();

        // The month's value passes through a chain of rules in which a later one overrides an
        // earlier one, so their order decides the result.
        for (int i = 0; i < meses; ++i) {
            const QDate m = primer_dia_mes(r.meses[static_cast<size_t>(i)]);
            const IntegralMes integral = integral_de(t.id, m);
            Decimal v;
            // With the integral salary, posted pay of the hire month counts only for someone hired
            // on day 1: hired on 02/05, May is passed over here, though a later rule can still
            // fill it.
            const bool salta = !remanente && e.salario_integral && mismo_mes(t.ingreso, m) && t.ingreso.day() >= 2;
            if (!salta) {
                // When the latest vacation starts in the last month, the lines dated on its start
                // day are taken out and the vacation's days are added at the vacation salary.
                const bool corrige = e.evaluar_vacaciones && t.ult_vacaciones.isValid() && i == meses - 1 &&
                                     mismo_mes(t.ult_vacaciones, m);
                Decimal a;
                if (corrige) {
                    const auto l = lineas_vacacion.find(t.id);
                    if (l != lineas_vacacion.end())
                        a = sumar_lineas_en(l->second, t.ult_vacaciones, t.ult_vacaciones);
                }
                v = integral.sin_bonos + integral.bonos - a;
                if (corrige) {
                    for (const VacacionUtilidad& vac : vacaciones_de(vacaciones, t.id)) {
                        if (vac.inicio != t.ult_vacaciones)
                            continue;
                        // A return within the month is not itself a vacation day: from the 10th to
                        // a return on the 25th is 15 days. Otherwise the days run to the month's
                        // end inclusive: from the 10th to the 31st is 22. With a vacation salary
                        // of 3000, 15 days add 1500.
                        const qint64 dias = mismo_mes(vac.regreso, m) ? t.ult_vacaciones.daysTo(vac.regreso)
                                                                      : t.ult_vacaciones.daysTo(ultimo_dia_mes(m)) + 1;
                        v += dividir(vac.sueldo, Decimal(30), Decimal::escala) * Decimal(static_cast<int>(dias));
                        // One vacation is enough; a second row with the same start would add its
                        // days again.
                        break;
                    }
                }
            }
            // A month still to come with nothing posted is projected at the current salary.
            if (m > e.hoy && v.es_cero())
                v = s;
            // A month touched by a vacation is valued at the salary in force at its end plus the
            // posted bonuses, in place of what was posted; the remainder layout counts it as 0.
            if (e.sueldo_base_vacaciones && std::any_of(meses_vacaciones.begin(), meses_vacaciones.end(),
                                                        [&](const QDate& d) { return mismo_mes(d, m); })) {
                v = remanente
                        ? Decimal()
                        : historiales.en_fecha(t.id, ultimo_dia_mes(m), CambioEnFecha::UltimoHasta) + integral.bonos;
            }
            // Replaces whatever the rules above gave: with payment on 15/11, November and December
            // take the record's salary.
            if (!remanente && m >= inicio_mes_pago)
                v = s;
            // Only the excess over the historical salary counts. With 1000 historical, a month of
            // 1300 leaves 300 and keeps 1300 for the note; a month of 900 leaves 0 for both.
            if (remanente) {
                if (!t.sdomesu) {
                    if (v > historico) {
                        s = v;
                        v = v - historico;
                    } else {
                        v = Decimal();
                        s = Decimal();
                    }
                } else {
                    s = v;
                }
            }
            if (e.validar_mes_ingreso && mismo_mes(t.ingreso, m))
                v = Decimal();
            // Comes after the payment month rule and the hire month rule because it restores the
            // posted pay that either may have replaced.
            if (!remanente && e.incluir_mes_pago && mismo_mes(m, e.fecha_pago))
                v = integral.sin_bonos + integral.bonos;
            // Compares the month's first day, so a cut-off on 15/11 keeps November and clears
            // December, while one on 01/11 clears both. Being last, it also clears a payment month
            // restored just above.
            if (!remanente && e.fecha_corte.isValid() && t.sdomrep && m >= e.fecha_corte)
                v = Decimal();
            // The factor enters the total only. The month cell and `fila.meses` keep the plain
            // amount, so with the option on the total is not the sum of the cells beside it.
            Decimal tasa(1);
            if (e.multiplicar_alicuota) {
                const auto k = tasas.find({m.year(), m.month()});
                tasa = k == tasas.end() ? Decimal() : k->second;
            }
            total += v * tasa;
            // Months with pay are the divisor of the daily salary, so empty months don't lower the
            // average.
            if (v > Decimal())
                ++positivos;
            escribir_fila_utilidades(h, QString(), QDate(), QString(), v, m, 0);
            // The note shows the full pay behind the excess; a month that left nothing has none.
            if (remanente && s > Decimal()) {
                h.celda(col_primer_mes_utilidad + i, f)
                    .nota(QStringLiteral("Sueldo Mes ") + formatear_monto(s) + QStringLiteral(" - Sueldo Histórico ") +
                          formatear_monto(historico));
            }
            fila.meses.push_back(v);
        }

        if (const auto valido = decimal_valido(total); !valido)
            return valido.error();
        fila.total = total;
        h.celda(col_total, f).numero(total).negrita();
        // Without a month of pay there is no divisor, so the total is kept as it is and the hire
        // date is not required.
        if (e.salario_integral) {
            Decimal integral = total;
            if (positivos >= 1) {
                // The hire date the row shows (column 3).
                const QDate ingreso = leer_fecha_visible(h.texto(col_ingreso_utilidad, f));
                if (!ingreso.isValid())
                    return Fallo::regla(QStringLiteral("La fecha de ingreso de ") + t.nombre +
                                        QStringLiteral(" no es válida"));
                // Service is counted up to the cut-off date when there is one, else up to the
                // payment date.
                const QDate hasta = e.fecha_corte.isValid() ? e.fecha_corte : e.fecha_pago;
                // Halves go to the even number: 5 years and 2.5 days give 8, while 4 years and 2.5
                // days give 6.
                const Decimal anios_dias =
                    redondear(Decimal(antiguedad_anios(ingreso, hasta)) + t.dias_dctou, 0, Redondeo::MitadPar);
                // (T / N / 30) x (1 + (B + Y + D) / 360), in one division.
                integral =
                    dividir(total * (Decimal(360) + bono + anios_dias), Decimal(positivos * 30 * 360), Decimal::escala);
            }
            // Checked before the figure reaches the row or the sheet.
            if (const auto valido = decimal_valido(integral); !valido)
                return valido.error();
            fila.salario_integral = integral;
            h.celda(col_total + 1, f).numero(integral).negrita();
        } else {
            // T / N / 30; nothing paid in any month: 0, and the formulas
            // take the worker's own daily salary.
            const Decimal diario =
                positivos >= 1 ? dividir(total, Decimal(positivos * 30), Decimal::escala) : Decimal();
            if (const auto valido = decimal_valido(diario); !valido)
                return valido.error();
            fila.salario_diario = diario;
            h.celda(col_total + 1, f).numero(diario).negrita();
        }
        r.filas.push_back(std::move(fila));
    }
    // Must follow the last worker, since the sums span the rows present at this point.
    agregar_totales_utilidades(h);
    return r;
}

// Takes each worker's daily salary from the first source that isn't 0: sueldou as it stands, the
// pay posted in the period over its days, or the record's salary over 30. Unlike the month layout,
// it adds no totals row.
Resultado<SueldosUtilidades> cargar_sueldo_periodo(Conexion& c, const EntradaSueldosUtilidades& e, Hoja& fpListado)
{
    Hoja& h = fpListado;
    SueldosUtilidades r;
    r.diseno = DisenoUtilidades::Periodo;
    preparar_hoja(h, col_primer_mes_utilidad + 1);
    h.poner_titulo_columna(col_primer_mes_utilidad, QStringLiteral("Sueldo Integral"));
    r.columna_pagado = col_primer_mes_utilidad + 1;
    h.poner_titulo_columna(r.columna_pagado, titulo_pagado);
    h.poner_ancho_columna(r.columna_pagado, ancho_total);

    const Filtro filtro = filtro_trabajadores(e);
    Consulta q(c, QStringLiteral("select cedula,fecha_ing,id_trabajador,nombre,apellido,sueldo,sueldou,remu "
                                 "from trabajador") +
                      filtro.condicion + QStringLiteral(" order by apellido,nombre"));
    if (!q.ejecutar(filtro.valores))
        return q.fallo();
    const auto posteado = sueldo_integral_mes(c, e.desde, e.hasta, ids_de(filtro), filtro.valores, 0, false);
    if (!posteado)
        return posteado.error();
    // Both ends count: 01/11 to 30/11 is 30 days.
    const qint64 dias = e.desde.daysTo(e.hasta) + 1;
    while (q.siguiente()) {
        const QString nombre = q.texto(4) + QLatin1Char(' ') + q.texto(3);
        QString cedula = q.texto(0);
        // "12.345.678" is read as 12345678. Anything that still isn't a whole number stops the
        // report with the worker's name.
        cedula.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        bool es_numero = false;
        const qlonglong numero = cedula.trimmed().toLongLong(&es_numero);
        if (!es_numero)
            return Fallo::regla(QStringLiteral("La cédula de ") + nombre + QStringLiteral(" no es un número: ") +
                                q.texto(0));
        // Records numbered 1000 or less are left out of both the sheet and `filas`, which keeps
        // the two matched by position.
        if (numero <= 1000)
            continue;
        const auto ajustado = leer_decimal(q, 6, decimales_monto);
        if (!ajustado)
            return ajustado.error();
        Decimal diario = *ajustado;
        if (diario.es_cero()) {
            // Guards the division below. It is tested here because a worker with sueldou set needs
            // no days and can still be listed.
            if (dias == 0)
                return Fallo::regla(QStringLiteral("El período termina el día antes de su inicio: no hay días para "
                                                   "calcular el sueldo de ") +
                                    nombre);
            const int id = static_cast<int>(q.entero(2));
            const auto i = posteado->find(id);
            // Nothing posted counts as 0 and leads to the last source: 3000 posted over 30 days
            // gives 100 a day, while nothing posted and a salary of 2400 gives 80.
            const Decimal total = i == posteado->end() ? Decimal() : i->second;
            diario = dividir(total, Decimal(static_cast<int>(dias)), Decimal::escala);
            if (diario.es_cero()) {
                const auto sueldo = leer_decimal(q, 5, decimales_monto);
                if (!sueldo)
                    return sueldo.error();
                diario = dividir(*sueldo, Decimal(30), Decimal::escala);
            }
        }
        FilaSueldoUtilidad fila;
        fila.id_trabajador = static_cast<int>(q.entero(2));
        fila.marcada = q.entero(7) != 0;
        fila.trabajador = nombre;
        fila.fecha_ingreso = q.fecha(1);
        // Left unset otherwise, in line with the sheet, where the salary cell is written only
        // above 0.
        if (diario > Decimal())
            fila.sueldo = diario;
        // With a name given, the amount goes to the first month column, so no month is needed.
        escribir_fila_utilidades(h, nombre, fila.fecha_ingreso, QString::number(fila.id_trabajador), diario, QDate(),
                                 static_cast<int>(std::abs(q.entero(7))));
        r.filas.push_back(std::move(fila));
    }
    return r;
}
