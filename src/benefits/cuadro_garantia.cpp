/*
 * Works out the guarantee of social benefits with its interest, worker by worker and month by
 * month, lays it out on a sheet and hands it to the ledger save. construir_garantia reads what the
 * selected workers need into one FuenteGarantia, has the rates reviewed, then runs
 * meses_trabajador for each worker, whose months build on one another through EstadoGarantia.
 * Given no sheet, the same build runs without drawing, which is how the save works the table out
 * again (libro_garantia). Months of unknown salary are gathered on the way: the table still shows,
 * with a notice, but saving and printing receipts are refused.
 */
#include "benefits/cuadro_garantia.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "benefits/cuadro_prestaciones.h"
#include "benefits/guardar_intereses.h"
#include "benefits/mes_parcial.h"
#include "benefits/saldos_iniciales.h"
#include "benefits/seleccion_prestaciones.h"
#include "common/empresa.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "common/periodos.h"
#include "engine/antiguedad.h"
#include "engine/bases_salario.h"
#include "engine/historial_sueldo.h"
#include "engine/nomina_convertida.h"
#include "engine/prestaciones.h"
#include "engine/tasas.h"
#include "hoja/hoja.h"
#include "hoja/hoja_formula.h"
#include "hoja/impresion.h"
#include "masters/calendario.h"

namespace {

const QString titulo_garantia = QStringLiteral("Garantía de Literales A y B");

// A listed worker, as the worker query gives him.
struct TrabajadorGarantia {
    int id = 0;
    QString nombre;  // surname, a blank, name
    QString cedula;
    QDate ingreso;
    QDate egreso;
    QString cargo;
    Decimal sueldo;
};

// The worker condition of the table and its values, shared by the worker
// query, the id subquery of the set reads and the workers left out for
// want of a position.
struct FiltroGarantia {
    QString condicion;    // " and ..." on trabajador
    QString desde_donde;  // " from ... where ...": the workers listed, each with his position
    QVariantList valores;
};

// Each "?" and its value are added together and in the same order (condition, payroll, worker), so
// `valores` binds by position in a statement that contains the condition once. "Activo" also takes
// workers on vacation and binds no value. An empty condition adds nothing, not even directivo=0,
// so directors are then listed too.
FiltroGarantia filtro_garantia(const EntradaGarantia& e)
{
    FiltroGarantia f;
    if (e.condicion == QStringLiteral("Activo")) {
        f.condicion +=
            QStringLiteral(" and trabajador.directivo=0 and trabajador.cond_laboral in ('Activo','Vacaciones')");
    } else if (!e.condicion.isEmpty()) {
        f.condicion += QStringLiteral(" and trabajador.directivo=0 and trabajador.cond_laboral=?");
        f.valores << e.condicion;
    }
    if (e.id_nomina) {
        f.condicion += QStringLiteral(" and trabajador.tipotrabajador=?");
        f.valores << *e.id_nomina;
    }
    if (e.id_trabajador) {
        f.condicion += QStringLiteral(" and trabajador.id_trabajador=?");
        f.valores << *e.id_trabajador;
    }
    // The inner join leaves out workers without a known position; trabajadores_sin_cargo finds
    // those with the opposite join. "where 1=1" lets each piece of the condition begin with " and
    // ", also when there is none.
    f.desde_donde = QStringLiteral(
                        " from trabajador inner join trab_cargos on trabajador.tipocargo=trab_cargos.id_cargo "
                        "where 1=1") +
                    f.condicion;
    return f;
}

// The workers the filter selects whose record names no position, or one
// the positions lack: the heading's "Cargo:" has nothing to show, and the
// table leaves them out. "id surname name", by code.
Resultado<QStringList> trabajadores_sin_cargo(Conexion& c, const FiltroGarantia& f)
{
    // Uses the same condition and values as the listing, so a selected worker without a position
    // turns up here and in the notice instead of vanishing from the table without a word.
    Consulta q(c,
               QStringLiteral("select trabajador.id_trabajador,trabajador.apellido,trabajador.nombre from trabajador "
                              "left join trab_cargos on trabajador.tipocargo=trab_cargos.id_cargo "
                              "where trab_cargos.id_cargo is null") +
                   f.condicion + QStringLiteral(" order by trabajador.id_trabajador"));
    if (!q.ejecutar(f.valores))
        return q.fallo();
    QStringList r;
    // The id is filled in by one arg call and both names together by the next, so a "%" sequence
    // inside a surname is not taken for a place marker.
    while (q.siguiente())
        r << QStringLiteral("%1 %2 %3").arg(q.entero(0)).arg(q.texto(1).trimmed(), q.texto(2).trimmed());
    return r;
}

// Apellido breaks out of the switch and shares the last return, which also serves a value outside
// the enumeration, so the query always has an order.
QString orden_sql(OrdenGarantia o)
{
    switch (o) {
        case OrdenGarantia::Nombre:
            return QStringLiteral(" order by trabajador.nombre,trabajador.apellido");
        case OrdenGarantia::Codigo:
            return QStringLiteral(" order by trabajador.id_trabajador");
        case OrdenGarantia::Cedula:
            return QStringLiteral(" order by trabajador.cedula desc");
        case OrdenGarantia::FechaIngreso:
            return QStringLiteral(" order by trabajador.fecha_ing");
        case OrdenGarantia::Apellido:
            break;
    }
    return QStringLiteral(" order by trabajador.apellido,trabajador.nombre");
}

Resultado<std::vector<TrabajadorGarantia>> leer_trabajadores(Conexion& c, const EntradaGarantia& e,
                                                             const FiltroGarantia& f)
{
    Consulta q(c, QStringLiteral("select trabajador.id_trabajador,trabajador.apellido,trabajador.nombre,"
                                 "trabajador.cedula,trabajador.fecha_ing,trabajador.fecha_egr,"
                                 "trab_cargos.descripcion,trabajador.sueldo") +
                      f.desde_donde + orden_sql(e.orden));
    if (!q.ejecutar(f.valores))
        return q.fallo();
    std::vector<TrabajadorGarantia> r;
    while (q.siguiente()) {
        TrabajadorGarantia t;
        t.id = static_cast<int>(q.entero(0));
        t.nombre = q.texto(1) + QLatin1Char(' ') + q.texto(2);
        t.cedula = q.texto(3);
        t.ingreso = q.fecha(4);
        t.egreso = q.fecha(5);
        t.cargo = q.texto(6);
        // A salary that cannot be read as a decimal fails the whole list, so no worker is shown
        // with a 0 that his record does not hold.
        const auto sueldo = q.decimal(7);
        if (!sueldo)
            return q.fallo();
        t.sueldo = *sueldo;
        r.push_back(t);
    }
    return r;
}

// The ledger values a month reads back, of one worker's month.
struct ManualMes {
    // An empty optional is a null column. A negative number is kept as stored and means "nothing
    // entered" to the code that tests for >= 0, while 0 is an amount somebody typed. The integral
    // salary makes no such distinction: null reads as 0.
    std::optional<Decimal> dias;
    std::optional<Decimal> prestacion;
    Decimal sueldo_integral;
};

// The ledger rows of the workers: manual values and stored integral salary.
using Manuales = std::map<int, std::map<MesAnio, ManualMes>>;

Resultado<Manuales> leer_manuales(Conexion& c, const QString& sql_ids, const QVariantList& valores_ids)
{
    Consulta q(c, QStringLiteral("select ti_id_trabajador,ti_anio,ti_periodo,ti_diasm,ti_prestacionesm,ti_si "
                                 "from trab_intereses where ti_id_trabajador in (") +
                      sql_ids + QLatin1Char(')'));
    if (!q.ejecutar(valores_ids))
        return q.fallo();
    Manuales r;
    while (q.siguiente()) {
        ManualMes m;
        for (int i : {3, 4, 5}) {
            if (q.es_nulo(i))
                continue;
            const auto v = q.decimal(i);
            if (!v)
                return q.fallo();
            if (i == 3)
                m.dias = *v;
            else if (i == 4)
                m.prestacion = *v;
            else
                m.sueldo_integral = *v;
        }
        // Keyed by worker and then by (year, month); should a worker have two rows for one month,
        // the last one read replaces the other.
        r[static_cast<int>(q.entero(0))][{static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2))}] = m;
    }
    return r;
}

// The month's services and amounts, from the rows read once.
class FuenteGarantia : public FuenteMesGarantia {
public:
    // Index 0 is Utilidad and 1 Interes, the order in which leer_todo's loop fills them. tasa_mes
    // and the rate review in construir_garantia use the same positions, so the three must change
    // together.
    std::map<std::pair<int, int>, Decimal> tasas[2];  // Utilidad, Interes; by (year, month)
    ValoresVigentes convenios;
    Manuales manuales;
    std::map<int, std::map<MesAnio, PartesSueldoMes>> sueldos;
    // The month loop and the build dereference pagos, libros, convertida and tras_egreso without a
    // test, so leer_todo must have succeeded first. historiales is different: it stays empty
    // outside the 2016 window, and its users test it.
    std::optional<PagosPrestaciones> pagos;
    std::optional<LibrosPrestaciones> libros;
    std::optional<HistorialesSueldo> historiales;
    std::map<int, std::map<MesAnio, IntegralMes>> integral;
    std::optional<NominaConvertida> convertida;
    std::optional<NominaTrasEgreso> tras_egreso;

    // Answers 0 for a month without a rate and for Vacacion, which leer_todo does not load. A
    // caller cannot tell a missing rate from a rate of 0, which is why construir_garantia passes
    // the rates through RevisionTasas before it works out a month.
    Decimal tasa_mes(const QDate& fecha, ValorTasa valor) const override
    {
        if (valor == ValorTasa::Vacacion)
            return Decimal();
        const auto& m = tasas[valor == ValorTasa::Utilidad ? 0 : 1];
        const auto i = m.find({fecha.year(), fecha.month()});
        return i == m.end() ? Decimal() : i->second;
    }
    Decimal interes_convenio(int id_trabajador, const QDate& fecha) const override
    {
        return convenios.en_fecha(id_trabajador, fecha);
    }
    const ManualMes* manual(int id_trabajador, const QDate& mes) const
    {
        return valor_del_mes(manuales, id_trabajador, mes);
    }
    std::optional<Decimal> dias_manuales(int id_trabajador, const QDate& mes) const override
    {
        const ManualMes* m = manual(id_trabajador, mes);
        return m ? m->dias : std::nullopt;
    }
    std::optional<Decimal> prestacion_manual(int id_trabajador, const QDate& mes) const override
    {
        const ManualMes* m = manual(id_trabajador, mes);
        return m ? m->prestacion : std::nullopt;
    }
    Decimal sueldo_integral_guardado(int id_trabajador, const QDate& mes) const override
    {
        const ManualMes* m = manual(id_trabajador, mes);
        return m ? m->sueldo_integral : Decimal();
    }
    // Answers the sum over the months, not divided by their number. Each month adds the salary in
    // force on its last day, times its calendar days, over 30, plus that month's bonos: a salary
    // of 3000 adds 3100 in a month of 31 days and 2800 in a February of 28. Without historiales
    // only the bonos would add up, so leer_todo loads both for the same window.
    Decimal sueldo_integral_promedio(const QDate& desde, const QDate& hasta, int id_trabajador) const override
    {
        Decimal total;
        for (QDate d = desde; d.isValid() && d <= hasta; d = sumar_meses(d, 1)) {
            if (historiales) {
                const Decimal sueldo =
                    historiales->en_fecha(id_trabajador, ultimo_dia_mes(d), CambioEnFecha::PrimeroHasta);
                total += dividir(sueldo * Decimal(d.daysInMonth()), Decimal(30), Decimal::escala);
            }
            if (const IntegralMes* m = valor_del_mes(integral, id_trabajador, d))
                total += m->bonos;
        }
        return total;
    }
    // As ultima_modificacion(), from the rows read.
    QDate ultima_modificacion(int id_trabajador, const QDate& hoy) const
    {
        // Chooses the row that the SQL order of the free function ultima_modificacion() puts
        // first: of manual days in 03/2016 and 01/2018 it takes 01/2018. Rows with no days or with
        // 0 are passed over, and when none is left the answer is `hoy`.
        const auto t = manuales.find(id_trabajador);
        std::optional<MesAnio> primero;
        if (t != manuales.end()) {
            for (const auto& [mes, m] : t->second) {
                const MesAnio orden{mes.second, mes.first};  // by month number, then year
                if (m.dias && *m.dias > 0 && (!primero || orden < *primero))
                    primero = orden;
            }
        }
        return primero ? QDate(primero->second, primero->first, 1) : hoy;
    }
    // The month's parts, a run that paid him past his egress counted to
    // the egress only: each part as the sheet shows it, and their sum exact.
    std::pair<PartesSueldoMes, PagoServido> sueldo_mes(int id_trabajador, const QDate& mes) const
    {
        // A month without payroll gives three zeros. Otherwise each part goes through tras_egreso
        // with a lambda that marks the run lines belonging to it: the base takes lines whose two
        // flags are both present and false, so a line with a null flag does not count towards it,
        // while for overtime and the other allowances a null flag counts as false.
        const PartesSueldoMes* m = valor_del_mes(sueldos, id_trabajador, mes);
        PartesSueldoMes r = m ? *m : PartesSueldoMes{};
        if (!m || !tras_egreso)
            return {r, PagoServido(r.base + r.horas_extra + r.otras_asignaciones)};
        const PagoServido base = tras_egreso->contado(id_trabajador, mes, r.base, [](const LineaTrasEgreso& l) {
            return l.hora_extra && l.si_adic && !*l.hora_extra && !*l.si_adic ? 1 : 0;
        });
        const PagoServido horas_extra =
            tras_egreso->contado(id_trabajador, mes, r.horas_extra,
                                 [](const LineaTrasEgreso& l) { return l.hora_extra.value_or(false) ? 1 : 0; });
        const PagoServido otras =
            tras_egreso->contado(id_trabajador, mes, r.otras_asignaciones,
                                 [](const LineaTrasEgreso& l) { return l.si_adic.value_or(false) ? 1 : 0; });
        return {{base.monto(), horas_extra.monto(), otras.monto()}, base + horas_extra + otras};
    }
};

// Fills `l` for all the listed workers at once: the reads about workers take the same id subquery
// and values instead of one id at a time. It stops at the first failure and leaves `l` partly
// filled, so the caller must not use it after an error.
Resultado<void> leer_todo(Conexion& c, const QString& ids, const QVariantList& valores, const QDate& primera,
                          const QDate& ultima, FuenteGarantia& l)
{
    // Ordering the two years keeps the rate query's range upright also when the last month comes
    // before the first.
    const int anio_desde = std::min(primera.year(), ultima.year());
    const int anio_hasta = std::max(primera.year(), ultima.year());
    int i = 0;
    for (ValorTasa v : {ValorTasa::Utilidad, ValorTasa::Interes}) {
        auto t = tasas_por_mes(c, anio_desde, anio_hasta, v);
        if (!t)
            return t.error();
        l.tasas[i++] = std::move(*t);
    }
    auto convenios = ValoresVigentes::convenios(c, ids, valores);
    if (!convenios)
        return convenios.error();
    l.convenios = std::move(*convenios);
    auto manuales = leer_manuales(c, ids, valores);
    if (!manuales)
        return manuales.error();
    l.manuales = std::move(*manuales);
    auto sueldos = sueldo_mes_periodo(c, primera, ultima, ids, valores);
    if (!sueldos)
        return sueldos.error();
    l.sueldos = std::move(*sueldos);
    auto pagos = PagosPrestaciones::leer(c, ids, valores);
    if (!pagos)
        return pagos.error();
    l.pagos = std::move(*pagos);
    auto libros = LibrosPrestaciones::leer(c, ids, valores);
    if (!libros)
        return libros.error();
    l.libros = std::move(*libros);
    auto convertida = NominaConvertida::leer(c, ids, valores, primera, ultima);
    if (!convertida)
        return convertida.error();
    l.convertida = std::move(*convertida);
    auto tras_egreso = NominaTrasEgreso::leer(c, ids, valores, primera, ultima);
    if (!tras_egreso)
        return tras_egreso.error();
    l.tras_egreso = std::move(*tras_egreso);
    // The salary for the extra days averages the twelve months to an
    // anniversary month from January 2016 to January 2017.
    if (ultima >= QDate(2016, 1, 1) && primera < QDate(2017, 2, 1)) {
        auto historiales = HistorialesSueldo::leer(c, ids, valores);
        if (!historiales)
            return historiales.error();
        l.historiales = std::move(*historiales);
        std::set<MesAnio> meses;
        // Eleven months further back than the table, because a twelve-month sum ends in the month
        // it is worked for: a table that starts in 01/2016 needs 02/2015 to 01/2016.
        for (QDate d = sumar_meses(primer_dia_mes(primera), -11); d <= ultima; d = d.addMonths(1))
            meses.insert({d.year(), d.month()});
        auto integral = integral_por_mes(c, meses, ids, valores, 0);
        if (!integral)
            return integral.error();
        l.integral = std::move(*integral);
    }
    return {};
}

// Entry c - 1 holds the upper and lower heading of column c, so the order must follow the column
// numbers that FilaGarantia::numero answers to. encabezado_relacion merges the upper cells of
// columns 1 to 4, hence the three empty texts after the first.
const char* const titulos_garantia[20][2] = {
    {"Relación de Sueldos Mensual", "Periodo"},
    {"", "Días/Mes"},
    {"", "Devengado"},
    {"", "Bono"},
    {"Salario", "Diario"},
    {"", "Utilidad"},
    {"Alicuota", "Utilidad"},
    {"Días", "Bono Vac"},
    {"Alicuota", "B.VAC."},
    {"Salario", "Integral"},
    {"Salario", "Int. Prom"},
    {"N° de", "Días"},
    {"Salario Prom", ""},
    {"Días", "Adicionales"},
    {"Total de", "Días+Adic"},
    {"Garantia de", "Prestaciones"},
    {"Tasa de", "Interes %"},
    {"Total", "Intereses"},
    {"(-)", "Adelantos"},
    {"Prestación", "Acumulada"},
};

// A column without a value is left blank instead of showing 0, so the reader can tell "no figure"
// from a figure of zero.
void escribir_mes(Hoja& h, const FilaGarantia& f)
{
    agregar_fila(h);
    const int r = h.filas();
    h.celda(col_periodo_garantia, r).texto(f.periodo());
    for (int c = 2; c <= columnas_garantia; ++c) {
        if (const auto v = f.numero(c))
            h.celda(c, r).numero(*v);
    }
    // Comes before the exception for unconverted payroll, which turns column 3 back into text; run
    // after it, this block would make that cell numeric again.
    h.bloque(3, r, columnas_garantia, r).tipo(TipoCelda::Numero).formato(QStringLiteral("#,##0.00"));
    // No salary of a month whose payroll is not converted: the spans
    // missing run over its empty salary cells.
    if (!f.sin_convertir.isEmpty())
        h.celda(3, r).tipo(TipoCelda::Texto).texto(f.sin_convertir).alinear(AlineacionH::Izquierda);
    // A run that paid him past his egress, counted to it only.
    if (!f.tras_egreso.isEmpty())
        h.celda(3, r).nota(f.tras_egreso);
}

// The opening row "Acumulados" when the worker's ledger holds months before
// the first one (an opening balance, or months stored before): what column
// 20 goes on from. It holds no worker id, so it is never stored.
void escribir_acumulados(Hoja& h, const FilaPrestacion& a)
{
    // The figures go under the columns the month rows use for days, guarantee, interest, advances
    // and balance. The row is left out only when the five are 0: a deposit of 500 and an advance
    // of 500 leave a balance of 0 and still show.
    const std::pair<int, Decimal> columnas[] = {
        {12, a.dias}, {16, a.prestaciones}, {18, a.intereses}, {19, a.anticipo}, {20, a.intereses_neto}};
    if (std::all_of(std::begin(columnas), std::end(columnas), [](const auto& v) { return v.second.es_cero(); }))
        return;
    agregar_fila(h);
    const int r = h.filas();
    h.celda(col_periodo_garantia, r).texto(QStringLiteral("Acumulados")).negrita();
    for (const auto& [col, v] : columnas)
        h.celda(col, r).numero(v);
    h.bloque(3, r, columnas_garantia, r).tipo(TipoCelda::Numero).formato(QStringLiteral("#,##0.00"));
}

// The worker's months: the days each credits and the month rows.
struct Meses {
    std::vector<FilaGarantia> filas;
    // Holds the value of the last month laid out. It stays empty for a worker without months, and
    // the table then keeps what an earlier worker set.
    std::optional<bool> dia_adicional;
    QList<QDate> sin_sueldo;                 // months of unknown salary
    std::map<QDate, QString> sin_convertir;  // those whose payroll is not converted to its end
    QStringList tras_egreso;                 // the runs counted to his egress only
};

// ---- Months of unknown salary ----

// A month that credits `dias` (regular and additional) with a guarantee of
// 0 (to the cent, as stored) and no amount entered by hand (`manual` below
// 0 or none), up to the worker's egress month: nothing valued its days.
bool sin_sueldo_conocido(const Decimal& dias, const Decimal& garantia, const std::optional<Decimal>& manual,
                         const QDate& mes, const QDate& egreso)
{
    // Rounding comes first because the ledger stores cents: a guarantee of 0.004 counts as 0, one
    // of 0.01 does not. A manual 0 settles the month as well as any other amount typed in, while
    // -1 or null leaves it unknown.
    return dias > 0 && redondear(garantia, 2, Redondeo::MitadPar).es_cero() && !(manual && *manual >= 0) &&
           !tras_egreso(mes, egreso);
}

// Where this window takes a month's salary from.
const QString donde_sueldo_garantia = QStringLiteral(
    "El sueldo del mes sale de su nómina procesada. Sin ella, haga doble clic en la fila del mes y, en «Días "
    "Adicionales», escriba la garantía del mes en «Total Prestaciones» o, desde 2016, el salario integral diario "
    "en «Salario Integral Promedio» (no vale en el tercer mes de servicio ni para los días adicionales). Luego vea "
    "el cuadro de nuevo.");

QString aviso_sin_sueldo_garantia(const std::vector<SueldoDesconocido>& trabajadores)
{
    return texto_sin_sueldo(QStringLiteral("No se conoce el sueldo de estos meses: el cuadro no lo muestra, sus días "
                                           "quedan con garantía 0,00 y no se puede guardar mientras queden."),
                            trabajadores, donde_sueldo_garantia);
}

// A month row of the table that credits days at a guarantee of 0.
struct MesEnCero {
    int id_trabajador = 0;
    QDate mes;
};

// The months of the table that credit days at a guarantee of 0, and those
// the build found with their payroll not converted to its end.
std::vector<MesEnCero> meses_en_cero(const CuadroGarantia& cuadro)
{
    // Works from the table alone and so gives candidates, not the final answer. It passes no
    // manual amount and no egress date on purpose: meses_sin_sueldo_garantia takes those months
    // out afterwards with what the database holds at that moment.
    std::set<std::pair<int, QDate>> sin_convertir;
    for (const SueldoDesconocido& t : cuadro.sin_sueldo) {
        for (const auto& [mes, tramos] : t.sin_convertir)
            sin_convertir.insert({t.id_trabajador, mes});
    }
    std::vector<MesEnCero> r;
    // The rows keep the day of the month that the process calendar gave the first one, while the
    // spans are keyed by the first of the month; without primer_dia_mes the two would not meet.
    for (const FilaGarantia& f : cuadro.filas) {
        if (sin_sueldo_conocido(f.dias + f.dias_adicionales, f.garantia, std::nullopt, f.mes, QDate()) ||
            sin_convertir.contains({f.id_trabajador, primer_dia_mes(f.mes)}))
            r.push_back({f.id_trabajador, primer_dia_mes(f.mes)});
    }
    return r;
}

// The months of the table whose salary is not known, the workers named:
// the months at 0 of its rows and those whose payroll the build found not
// converted, less those after the worker's egress month and those with an
// amount entered by hand, read again with two statements.
Resultado<std::vector<SueldoDesconocido>> meses_sin_sueldo_garantia(Conexion& c, const CuadroGarantia& cuadro)
{
    std::vector<SueldoDesconocido> r;
    const std::vector<MesEnCero> en_cero = meses_en_cero(cuadro);
    // With nothing to look up the answer is ready, and no statement is built with an empty "in ()"
    // list.
    if (en_cero.empty())
        return r;
    std::set<int> ids;
    for (const MesEnCero& m : en_cero)
        ids.insert(m.id_trabajador);
    const auto [marcas, valores] = ids_enlazados(ids);
    std::map<int, std::pair<QString, QDate>> trabajadores;  // name and egress date
    {
        Consulta q(c, QStringLiteral("select id_trabajador,apellido,nombre,fecha_egr from trabajador "
                                     "where id_trabajador in (") +
                          marcas + QLatin1Char(')'));
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente())
            trabajadores[static_cast<int>(q.entero(0))] = {q.texto(1) + QLatin1Char(' ') + q.texto(2), q.fecha(3)};
    }
    std::set<std::tuple<int, int, int>> a_mano;  // worker, year, month
    {
        // The test >=0 drops nulls as well as negatives, so the set holds just the months with a
        // guarantee typed by hand, 0 included.
        Consulta q(c, QStringLiteral("select ti_id_trabajador,ti_anio,ti_periodo from trab_intereses "
                                     "where ti_prestacionesm>=0 and ti_id_trabajador in (") +
                          marcas + QLatin1Char(')'));
        if (!q.ejecutar(valores))
            return q.fallo();
        while (q.siguiente())
            a_mano.insert(
                {static_cast<int>(q.entero(0)), static_cast<int>(q.entero(1)), static_cast<int>(q.entero(2))});
    }
    // The spans the build found missing, by worker and month.
    std::map<std::pair<int, QDate>, QString> tramos;
    for (const SueldoDesconocido& t : cuadro.sin_sueldo) {
        for (const auto& [mes, texto] : t.sin_convertir)
            tramos[{t.id_trabajador, mes}] = texto;
    }
    for (const MesEnCero& m : en_cero) {
        // The index operator gives an empty name and no egress date for a worker whose record is
        // gone since the build, so his month is still looked at and not skipped.
        const auto& [nombre, egreso] = trabajadores[m.id_trabajador];
        if (tras_egreso(m.mes, egreso) || a_mano.contains({m.id_trabajador, m.mes.year(), m.mes.month()}))
            continue;
        const auto t = tramos.find({m.id_trabajador, m.mes});
        anotar_sin_sueldo(r, m.id_trabajador, nombre, m.mes, t == tramos.end() ? QString() : t->second);
    }
    return r;
}

// Refused while a listed worker left before he was hired: his months
// would run from a hire that his egress already closed.
Resultado<void> exigir_egreso_tras_ingreso(const std::vector<TrabajadorGarantia>& trabajadores)
{
    // Gathers the workers concerned before refusing, so the user can correct them in one go. Equal
    // dates pass, as does a worker who lacks either date.
    QStringList lineas;
    for (const TrabajadorGarantia& t : trabajadores) {
        if (t.ingreso.isValid() && t.egreso.isValid() && t.egreso < t.ingreso)
            lineas << QStringLiteral("%1 %2: ingreso %3, egreso %4")
                          .arg(t.id)
                          .arg(t.nombre, fecha_visible(t.ingreso), fecha_visible(t.egreso));
    }
    if (lineas.isEmpty())
        return {};
    return Fallo::regla(QStringLiteral("No se calculó la garantía: la fecha de egreso es anterior a la de ingreso.\n") +
                        lineas.join(QLatin1Char('\n')) +
                        QStringLiteral("\nCorrija «Fecha de Ingreso:» o «Fecha de Egreso:» en la ficha del "
                                       "trabajador (ventana Trabajador, Maestros → Trabajadores) y vea el cuadro de "
                                       "nuevo."));
}

// `saldo`: the balance the worker's ledger holds before the first month,
// which column 20 goes on from and the first month's interest is worked on.
Resultado<void> meses_trabajador(const EntradaGarantia& e, const FuenteGarantia& l, const TrabajadorGarantia& t,
                                 const Decimal& saldo, const QDate& primera, const QDate& ultima, Meses& r)
{
    // Walks the months from first to last, because each row is worked out from `estado` and from
    // the rows already in r.filas; a month cannot be calculated alone or out of order. On an error
    // `r` keeps the rows finished so far, which the caller still draws.
    const QDate& I = t.ingreso;
    if (!I.isValid())
        return Fallo::regla(QStringLiteral("El trabajador %1 no tiene fecha de ingreso").arg(t.id));
    // b. to d.
    const QDate inicio = inicio_prestaciones(I, 2);
    EstadoGarantia estado;
    estado.meses_trimestre = trimestres_desde(inicio.month());
    estado.saldo = saldo;
    estado.saldo_anterior = saldo;
    const QDate modificado = l.ultima_modificacion(t.id, e.hoy);
    // Depends on where the table starts. With the first manual days in 03/2018, a table from
    // 05/2018 makes this call and one from 01/2018 does not. A worker without manual days gets
    // e.hoy as his date, so a table that starts in a past month skips it.
    if (QDate(e.anio_desde, e.mes_desde, 1) >= modificado)
        verificar_dias(t.id, modificado, Decimal(), estado, l);
    // Additional days waiting to be credited: two for each year of service after the first, set in
    // the month of the anniversary. The first anniversary gives 2 x (1 - 1) = 0, the second gives
    // 2. The variable lives across months because, before February 2016, the days may have to wait
    // for a later month.
    int pendientes = 0;
    // No month after the one he left in: nothing is due there.
    for (QDate M = primera; M.isValid() && M <= ultima && !tras_egreso(M, t.egreso); M = M.addMonths(1)) {
        // a. The month's days.
        const QList<int> trimestre(estado.meses_trimestre.begin(), estado.meses_trimestre.end());
        int dias = static_cast<int>(dias_prestacion_mes(trimestre, true, M, inicio, I).parte_entera());
        // b. The anniversary.
        if (M.month() == I.month() && pendientes == 0 && M.year() > I.year())
            pendientes = 2 * (M.year() - I.year() - 1);
        // c. to e.
        const bool dia_adicional = primer_dia_mes(M) > QDate(2016, 1, 31);
        r.dia_adicional = dia_adicional;
        int extra = 0;
        // From February 2016 the additional days are credited in the anniversary month itself,
        // whether or not it has regular days. Hired in 03/2014, he gets 2 x (2017 - 2014 - 1) = 4
        // in 03/2017. `extra` remembers them so that m.dias can take them off again below;
        // otherwise they would count both as regular and as additional days.
        if (dia_adicional && pendientes > 0) {
            if (M.month() == I.month()) {
                dias += pendientes;
                extra = pendientes;
            }
            pendientes = 0;
        }
        // Up to January 2016 the waiting days join the next month that credits regular ones, and
        // count as regular. Hired in 04/2011, he has 2 x 3 = 6 waiting in 04/2015; if April
        // credits none and May credits 15, May gets 21. From February 2016 pendientes is already 0
        // here, so this adds nothing.
        if (dias > 0) {
            dias += pendientes;
            pendientes = 0;
        }
        // f. The liquidation month.
        const QDate& liq = e.opciones.fecha_liquidacion;
        // The 15 days go only to a liquidation month that would credit nothing. The test comes
        // after the additional days are added, so a month that credits those alone keeps them and
        // gets no 15.
        if (liq.isValid() && liq.year() == M.year() && liq.month() == M.month() && dias == 0)
            dias = 15;
        // g. and h.
        const auto [p, pagado] = l.sueldo_mes(t.id, M);
        EntradaMesGarantia m;
        m.id_trabajador = t.id;
        m.ingreso = I;
        m.mes = M;
        m.sueldo = p.base;
        m.extras = p.horas_extra + p.otras_asignaciones;
        m.dias = Decimal(dias - extra);
        m.anticipos = l.pagos->anticipos_periodo(t.id, M);
        m.dias_adicionales = Decimal(extra);
        m.sin_convertir = texto_sin_convertir(l.convertida->sin_convertir(t.id, M, I, t.egreso));
        m.dias_servidos = dias_servidos_mes(M, I, t.egreso);
        m.pagado = pagado;
        const QStringList corridas = l.tras_egreso->corridas(t.id, M);
        r.tras_egreso << corridas;
        // Must see r.filas without the new row, and `estado` as the previous month left it.
        r.filas.push_back(calcular_mes_fijo(m, r.filas, e.opciones, estado, l));
        r.filas.back().tras_egreso = corridas.join(QLatin1Char('\n'));
        const FilaGarantia& fila = r.filas.back();
        // Checked month by month, before the next one builds on this balance.
        if (const auto valido = decimal_valido(fila.saldo); !valido)
            return valido.error();
        // Days at no salary, or a month whose payroll is not converted to
        // its end, whether or not it credits days (its salary and advances
        // are not all there): the month is not known, unless its guarantee
        // was entered by hand.
        const auto manual = l.prestacion_manual(t.id, M);
        // The unconverted payroll is tested first because only this branch keeps the missing spans
        // for the notice, and because it holds also for a month that credits no days. A guarantee
        // of 0 or more typed by hand settles the month in both branches.
        if (!fila.sin_convertir.isEmpty() && !(manual && *manual >= 0)) {
            r.sin_sueldo << M;
            r.sin_convertir[primer_dia_mes(M)] = fila.sin_convertir;
        } else if (sin_sueldo_conocido(fila.dias + fila.dias_adicionales, fila.garantia, manual, M, t.egreso)) {
            r.sin_sueldo << M;
        }
    }
    return {};
}

// What the worker's rows read, piece by piece: his stored months before
// `desde`, his values entered by hand, and the payroll, rates and salary
// history of the months laid out for him (`filas`).
HuellaTrabajador huella_garantia(const FuenteGarantia& l, const TrabajadorGarantia& t, const QDate& desde,
                                 const std::vector<FilaGarantia>& filas)
{
    // Each entry is a source and a month with the figures read from it written as text, so two
    // builds can be compared piece by piece and a difference traced to its source. A figure added
    // to the calculation needs an entry here too, or a change in it would leave the result looking
    // the same.
    const int id = t.id;
    HuellaTrabajador h;
    for (const auto& m : l.libros->meses(id)) {
        // Months from `desde` on are left out: the table works those out itself, so their stored
        // amounts are no input to it.
        if (m.mes >= primer_dia_mes(desde))
            continue;
        const auto& v = m.valores;
        // The "S" sets an opening balance apart from an ordinary month that holds the same five
        // amounts.
        h[{FuenteCuadro::MesDelLibro, m.mes}] =
            (m.saldo_inicial ? QStringLiteral("S") : QString()) + texto_huella({v[0], v[1], v[2], v[3], v[4]});
    }
    std::set<QDate> meses;
    for (const FilaGarantia& f : filas)
        meses.insert(primer_dia_mes(f.mes));
    if (const auto t = l.manuales.find(id); t != l.manuales.end()) {
        for (const auto& [mes, m] : t->second) {
            const QDate d(mes.first, mes.second, 1);
            // -1 stands for null here, so null and a stored -1 read alike: both mean nothing was
            // entered. An entry is made when either value is 0 or more; null days and a guarantee
            // of 150 give the pair -1 and 150. Months outside the table count as well, since
            // ultima_modificacion looks at the whole ledger of the worker.
            const Decimal dias = m.dias.value_or(Decimal(-1));
            const Decimal prestacion = m.prestacion.value_or(Decimal(-1));
            if (dias >= 0 || prestacion >= 0)
                h[{FuenteCuadro::DiasAdicionales, d}] = texto_huella({dias, prestacion});
            const Decimal si = redondear(m.sueldo_integral, 2, Redondeo::MitadPar);
            // Unlike the manual values above, the stored integral salary counts only for months
            // laid out, and a 0 counts the same as none.
            if (meses.contains(d) && !si.es_cero())
                h[{FuenteCuadro::SalarioIntegral, d}] = si.texto_sql(2);
        }
    }
    for (const QDate& d : meses) {
        const PartesSueldoMes p = l.sueldo_mes(id, d).first;
        const Decimal anticipos = l.pagos->anticipos_periodo(id, d);
        // The missing spans belong to the entry because they can change while the amounts do not.
        // A month with no amounts and nothing missing gets no entry, so payroll processed for it
        // later shows up as a new one.
        const auto faltan = l.convertida->sin_convertir(id, d, t.ingreso, t.egreso);
        if (!p.base.es_cero() || !p.horas_extra.es_cero() || !p.otras_asignaciones.es_cero() || !anticipos.es_cero() ||
            !faltan.empty())
            h[{FuenteCuadro::Nomina, d}] = texto_huella({p.base, p.horas_extra, p.otras_asignaciones, anticipos}) +
                                           QLatin1Char(';') + texto_sin_convertir(faltan);
        h[{FuenteCuadro::Tasas, d}] = texto_huella(
            {l.tasa_mes(d, ValorTasa::Utilidad), l.tasa_mes(d, ValorTasa::Interes), l.interes_convenio(id, d)});
        // The same window for which leer_todo loads the history. The sum covers the twelve months
        // that end in d: for 01/2016, from 02/2015 to 01/2016.
        if (l.historiales && d >= QDate(2016, 1, 1) && d < QDate(2017, 2, 1))
            h[{FuenteCuadro::Historial, d}] =
                texto_huella({l.sueldo_integral_promedio(sumar_meses(d, -11), ultimo_dia_mes(d), id)});
    }
    return h;
}

}  // namespace

// Ends on the lower heading row and adds nothing after it. construir_garantia relies on this when
// it hangs the note about the aliquot on column 7 of the sheet's last row.
void encabezado_relacion(Hoja& h, const EncabezadoRelacion& e)
{
    const std::pair<const char*, QString> filas[] = {
        {"Apellido y Nombre:", e.nombre}, {"Cedula de Identidad:", e.cedula},         {"F. Ingreso:", e.ingreso},
        {"F. Egreso:", e.egreso},         {"Tiempo de Servicio:", e.tiempo_servicio}, {"Cargo:", e.cargo},
    };
    for (const auto& [etiqueta, valor] : filas) {
        agregar_fila(h);
        h.celda(1, h.filas()).texto(QString::fromUtf8(etiqueta)).negrita();
        h.celda(3, h.filas()).texto(valor);
    }
    agregar_fila(h);
    h.celda(1, h.filas()).texto(QStringLiteral("Ult. Sueldo:")).negrita();
    h.celda(3, h.filas()).numero(e.sueldo);
    const QColor luz = color_luz_3d();
    agregar_fila(h);
    const int primera = h.filas();
    h.fila(primera).negrita().fondo(luz).alinear(AlineacionH::Centro);
    for (int c = 1; c <= 20; ++c)
        h.celda(c, primera).texto(QString::fromUtf8(titulos_garantia[c - 1][0]));
    h.bloque(1, primera, 4, primera).unir();
    agregar_fila(h);
    const int segunda = h.filas();
    h.fila(segunda).negrita();
    for (int c = 1; c <= 20; ++c)
        h.celda(c, segunda).texto(QString::fromUtf8(titulos_garantia[c - 1][1]));
    h.fila(segunda).fondo(luz).alinear(AlineacionH::Centro);
    for (int c = 1; c <= 20; ++c)
        h.bloque(c, primera, c, segunda).contorno(Qt::white);
    h.bloque(12, primera, 14, segunda).contorno(Qt::white);
}

void fila_totales(Hoja& h, int primera)
{
    agregar_fila(h);
    const int T = h.filas();
    h.fila(T).negrita();
    h.celda(1, T).texto(QStringLiteral("Totales :"));
    for (int c = 3; c <= 20; ++c) {
        // Without month rows (he left before the range) the totals are 0,
        // not a sum over the rows above.
        if (primera >= T) {
            h.celda(c, T).numero(Decimal());
            continue;
        }
        const QString L = letra_columna(c);
        // Column 20 is a running balance, so its total is the last month's figure and not a sum.
        // With months in rows 12 to 14 and the totals in row 15, column 3 gets sum(C12:C14) and
        // column 20 gets sum(T14:T14).
        const int desde = c == 20 ? T - 1 : primera;
        h.celda(c, T).tipo(TipoCelda::Numero).formula(QStringLiteral("sum(%1%2:%1%3)").arg(L).arg(desde).arg(T - 1));
    }
    agregar_fila(h);
}

// M of 6 or more counts as one more year. With 3 complete years, M = 7 gives 4 and M = 5 gives 3.
// When hire and liquidation fall in the same calendar year there are no complete years to add, and
// the answer is 1 or 0.
int anios_literal_c(const QDate& ingreso, const QDate& liquidacion)
{
    const int M = antiguedad_meses(ingreso, liquidacion);
    if (liquidacion.year() > ingreso.year())
        return anios_completos(ingreso, liquidacion) + (M >= 6 ? 1 : 0);
    return M >= 6 ? 1 : 0;
}

// Thirty days for each year of anios_literal_c at the integral salary of the worker's last month:
// 4 years make 120 days, and at 50 a day 6000. Without a last month, or when that month has no
// integral salary, the amount comes to 0; in the second case sin_convertir carries the missing
// spans so that the sheet can show them instead.
Resultado<ComparativoGarantia> comparativo_garantia(const QDate& ingreso, const QDate& liquidacion,
                                                    const FilaGarantia* ultima)
{
    if (!liquidacion.isValid())
        return Fallo::regla(QStringLiteral("Indique la fecha de liquidación para el cuadro comparativo Literal C"));
    ComparativoGarantia r;
    r.dias = Decimal(30 * anios_literal_c(ingreso, liquidacion));
    if (ultima) {
        if (const auto integral = ultima->numero(col_integral_garantia))
            r.salario_integral = *integral;
        else
            r.sin_convertir = ultima->sin_convertir;
    }
    r.monto = r.dias * r.salario_integral;
    return r;
}

Resultado<ComparativoGarantia> cuadro_literal_c(Hoja& h, const QDate& ingreso, const QDate& liquidacion,
                                                const FilaGarantia* ultima)
{
    // Adds a labelled row and answers its number, so that a value can be placed beside the label.
    // Since each call adds a row, the order of the calls below is the order on the sheet.
    const auto fila = [&h](const QString& etiqueta) {
        agregar_fila(h);
        h.celda(1, h.filas()).texto(etiqueta).negrita();
        return h.filas();
    };
    fila(QStringLiteral("Cuadro Comparativo Art. 142 Literal C"));
    agregar_fila(h);
    auto r = comparativo_garantia(ingreso, liquidacion, ultima);
    if (!r)
        return r;
    h.celda(4, fila(QStringLiteral("Tiempo de Servicio:"))).texto(texto_antiguedad(ingreso, liquidacion));
    const int salario = fila(QStringLiteral("Salario Integral:"));
    if (r->sin_convertir.isEmpty())
        h.celda(4, salario).numero(r->salario_integral);
    else
        h.celda(4, salario).texto(r->sin_convertir);
    h.celda(4, fila(QStringLiteral("Días:"))).numero(r->dias);
    const int monto = fila(QStringLiteral("Monto:"));
    // With an unknown salary the amount stays blank, because the 0 worked out from it would read
    // as a real result.
    if (r->sin_convertir.isEmpty())
        h.celda(4, monto).numero(r->monto);
    agregar_fila(h);
    h.celda(1, h.filas()).texto(QStringLiteral("."));
    // The caller puts the page break at this row, so it has to be the last one added for the
    // worker.
    r->ultima_fila = h.filas();
    return r;
}

// Only the first row matters: the lowest month number and, within it, the lowest year.
// FuenteGarantia::ultima_modificacion picks its row by the same rule in memory, so a change to the
// order has to be made in both.
Resultado<QDate> ultima_modificacion(Conexion& c, int id_trabajador, const QDate& hoy)
{
    Consulta q(c, QStringLiteral("select ti_anio,ti_periodo from trab_intereses where ti_id_trabajador=? "
                                 "and ti_diasm>0 order by ti_periodo,ti_anio"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return hoy;
    return QDate(static_cast<int>(q.entero(0)), static_cast<int>(q.entero(1)), 1);
}

void anchos_columnas_garantia(Hoja& h)
{
    for (int c = 1; c <= columnas_garantia; ++c)
        h.poner_ancho_columna(c, ancho_digitos(h, 9.5));
    h.ocultar_columna(col_id_garantia);
}

namespace {

// The build, laid out on `h` when there is one (with the company heading
// of `empresa`), or worked out alone: what the save builds again.
Resultado<CuadroGarantia> construir_garantia(Conexion& c, const EntradaGarantia& e, Hoja* h,
                                             const DatosEmpresa* empresa, const QColor& fondo_ventana)
{
    // 1. The sheet.
    if (h) {
        preparar_hoja(*h, 0, columnas_garantia);
        preparar_hoja(*h, filas_encabezado_garantia, columnas_garantia);
        anchos_columnas_garantia(*h);
        valores_impresion().fila_actual = filas_encabezado_garantia + 1;
        encabezado_empresa(c, *empresa, *h, titulo_garantia, columnas_garantia, fondo_ventana, false);
        h->celda(col_periodo_garantia, filas_encabezado_garantia)
            .texto(texto_interes_garantia(e.opciones))
            .alinear(AlineacionH::Izquierda);
    }
    // 2. The range by the process's calendar.
    const QDate desde(e.anio_desde, e.mes_desde, 1);
    const QDate hasta(e.anio_hasta, e.mes_hasta, 1);
    // QDate is invalid for a month outside 1 to 12 or a year of 0, so a period left unselected
    // stops here, before it reaches the calendar.
    if (!desde.isValid() || !hasta.isValid())
        return Fallo::regla(QStringLiteral("Seleccione el periodo inicial y el periodo final"));
    const auto primera = fecha_periodo(c, desde, e.id_proceso, true);
    if (!primera)
        return primera.error();
    const auto ultima = fecha_periodo(c, hasta, e.id_proceso, false);
    if (!ultima)
        return ultima.error();
    // 3. The workers and what the build reads of them.
    const FiltroGarantia f = filtro_garantia(e);
    const auto trabajadores = leer_trabajadores(c, e, f);
    if (!trabajadores)
        return trabajadores.error();
    // The checks that need little more than the workers' records come before leer_todo, so a table
    // that is going to be refused does not wait for the larger reads.
    if (const auto fechas = exigir_egreso_tras_ingreso(*trabajadores); !fechas)
        return fechas.error();
    const auto sin_cargo = trabajadores_sin_cargo(c, f);
    if (!sin_cargo)
        return sin_cargo.error();
    // Selects the ids with the listing's own joins and condition, so the reads cover the same
    // workers as the table, and f.valores binds here as well.
    const QString ids = QStringLiteral("select trabajador.id_trabajador") + f.desde_donde;
    if (const auto guarda = exigir_inicio_tras_saldo_inicial(c, ids, f.valores, desde); !guarda)
        return guarda.error();
    FuenteGarantia l;
    if (const auto leido = leer_todo(c, ids, f.valores, *primera, *ultima, l); !leido)
        return leido.error();
    // The figures of the rate table his months turn into money: every month
    // laid out for him, and the interest rate of those he serves in from
    // "Tasa de interés a partir de".
    const auto dias_utilidad = dias_utilidad_empresa(c);
    if (!dias_utilidad)
        return dias_utilidad.error();
    // The months of all the workers are reviewed before any is worked out, so the refusal can name
    // what is wrong in one message and no half-built table is left to interpret.
    RevisionTasas revision(*dias_utilidad);
    const QDate& desde_interes = e.opciones.fecha_interes;
    for (const TrabajadorGarantia& t : *trabajadores) {
        for (const QDate& m : meses_del_cuadro(*primera, *ultima, t.ingreso, t.egreso, false)) {
            revision.mes(l.tasas[0], ValorTasa::Utilidad, m);
            revision.mes(l.tasas[1], ValorTasa::Interes, m);
            revision.factor_utilidad(m, l.tasa_mes(m, ValorTasa::Utilidad) + l.interes_convenio(t.id, m));
        }
        for (const QDate& m : meses_del_cuadro(*primera, *ultima, t.ingreso, t.egreso, true)) {
            // An interest date in the middle of a month counts from the first day of that month:
            // 15/03 takes in March.
            if (desde_interes.isValid() && m >= primer_dia_mes(desde_interes))
                revision.interes(l.tasas[1], m);
        }
    }
    if (!revision.vacia())
        return revision.fallo(QStringLiteral("la garantía de prestaciones"));
    const QString nota_utilidad = nota_alicuota_utilidad(*dias_utilidad);
    // 4. to 6. Each worker.
    CuadroGarantia r;
    r.entrada = e;
    std::vector<std::pair<QString, QStringList>> corridas_egreso;
    const QDate& liquidacion = e.opciones.fecha_liquidacion;
    for (const TrabajadorGarantia& t : *trabajadores) {
        if (h) {
            EncabezadoRelacion en{
                t.nombre,
                t.cedula,
                fecha_visible(t.ingreso),
                t.egreso.isValid() ? fecha_visible(t.egreso) : QString(),
                texto_antiguedad(t.ingreso, fin_servicio(liquidacion.isValid() ? liquidacion : e.hoy, t.egreso)),
                t.cargo,
                t.sueldo};
            encabezado_relacion(*h, en);
            // The aliquot's heading says why it may be 0,00.
            if (!nota_utilidad.isEmpty())
                h->celda(7, h->filas()).nota(nota_utilidad);
        }
        const FilaPrestacion acumulados = fila_acumulados(*l.libros, *l.pagos, t.id, desde);
        r.aperturas.push_back(apertura_libro(*l.libros, t.id, desde));
        if (h)
            escribir_acumulados(*h, acumulados);
        // Taken after the opening row is written, so "Acumulados" stays out of the sums of the
        // totals row. Without a sheet the number is not used.
        const int primera_fila = h ? h->filas() + 1 : 0;
        Meses meses;
        // An error is held back until the rows finished so far are on the sheet, so the user can
        // see the months that led up to it.
        const auto calculados = meses_trabajador(e, l, t, acumulados.intereses_neto, *primera, *ultima, meses);
        if (h) {
            for (const FilaGarantia& m : meses.filas)
                escribir_mes(*h, m);
        }
        if (meses.dia_adicional)
            r.dia_adicional = meses.dia_adicional;
        if (!calculados)
            return calculados.error();
        if (!meses.sin_sueldo.isEmpty())
            r.sin_sueldo.push_back({t.id, t.nombre, false, meses.sin_sueldo, meses.sin_convertir});
        if (!meses.tras_egreso.isEmpty())
            corridas_egreso.emplace_back(QStringLiteral("%1 %2").arg(t.id).arg(t.nombre), meses.tras_egreso);
        if (h)
            fila_totales(*h, primera_fila);
        if (e.literal_c) {
            const FilaGarantia* ultimo_mes = meses.filas.empty() ? nullptr : &meses.filas.back();
            // Both forms give the same figures, because cuadro_literal_c takes its own from
            // comparativo_garantia and only adds the drawing. This keeps a build without a sheet
            // comparable with the one shown.
            const auto comparativo = h ? cuadro_literal_c(*h, t.ingreso, liquidacion, ultimo_mes)
                                       : comparativo_garantia(t.ingreso, liquidacion, ultimo_mes);
            if (!comparativo)
                return comparativo.error();
            if (h)
                h->poner_salto_fila(comparativo->ultima_fila);
            r.literal_c.push_back({t.id, comparativo->dias, comparativo->monto});
        }
        // Recorded with or without a sheet, like the openings above, since libro_garantia passes
        // both on to the save.
        r.huellas[t.id] = huella_garantia(l, t, desde, meses.filas);
        r.filas.insert(r.filas.end(), meses.filas.begin(), meses.filas.end());
        ++r.trabajadores;
    }
    if (!r.sin_sueldo.empty())
        r.aviso_sin_sueldo = aviso_sin_sueldo_garantia(r.sin_sueldo);
    r.aviso_tras_egreso = aviso_corridas_tras_egreso(corridas_egreso);
    // A table without rows has no month that could earn interest, so it raises no notice.
    r.sin_interes = !e.opciones.fecha_interes.isValid() && !r.filas.empty();
    if (r.sin_interes)
        r.aviso_sin_interes = QStringLiteral(
            "«Tasa de interés a partir de» está vacía: ningún mes del cuadro gana intereses («Tasa de Interes %» y "
            "«Total Intereses» quedan en blanco) y la «Prestación Acumulada» crece sin ellos. Guardado así, el libro "
            "de prestaciones tendría esos meses sin intereses, y la liquidación no los pagaría. Indique el mes desde "
            "el que se cuentan los intereses y vea el cuadro de nuevo.");
    if (!sin_cargo->isEmpty())
        r.aviso_sin_cargo =
            QStringLiteral(
                "Estos trabajadores no están en el cuadro: su ficha no tiene un cargo de la lista de "
                "cargos.\n") +
            sin_cargo->join(QLatin1Char('\n')) +
            QStringLiteral(
                "\nElija su «Cargo Trabajador:» en la ficha del trabajador (ventana Trabajador, Maestros → "
                "Trabajadores) y vea el cuadro de nuevo.");
    if (h)
        bloquear_hoja(*h);
    return r;
}

}  // namespace

// The form that draws. The save's rebuild calls construir_garantia with neither sheet nor company.
Resultado<CuadroGarantia> verReporte(Conexion& c, const DatosEmpresa& empresa, const EntradaGarantia& e, Hoja& h,
                                     const QColor& fondo_ventana)
{
    return construir_garantia(c, e, &h, &empresa, fondo_ventana);
}

// The notices keep this fixed order, with a blank line between them; the text is empty when there
// is nothing to tell.
QString CuadroGarantia::aviso() const
{
    QStringList avisos;
    for (const QString* a : {&aviso_sin_sueldo, &aviso_tras_egreso, &aviso_sin_interes, &aviso_sin_cargo}) {
        if (!a->isEmpty())
            avisos << *a;
    }
    return avisos.join(QStringLiteral("\n\n"));
}

QString texto_interes_garantia(const OpcionesGarantia& o)
{
    if (!o.fecha_interes.isValid())
        return QStringLiteral("Intereses: no se calculan («Tasa de interés a partir de» vacía)");
    // Shows the month from which interest really counts, not the day entered: 15/03/2018 reads
    // "desde 03/2018".
    return QStringLiteral("Intereses: saldo x tasa del mes x 30 / 365, desde ") +
           primer_dia_mes(o.fecha_interes).toString(QStringLiteral("MM/yyyy"));
}

QString pregunta_sin_interes_garantia()
{
    return QStringLiteral(
        "El cuadro no calcula intereses: «Tasa de interés a partir de» está vacía, y sus meses se guardarán en el "
        "libro de prestaciones sin intereses.\n¿Guardar el cuadro sin intereses?");
}

// Works the months out again from the database instead of using cuadro.sin_sueldo, so a guarantee
// typed after the table was built releases its month. Saving and printing receipts are refused for
// the same months; only the wording differs.
Resultado<void> exigir_sueldo_conocido_garantia(Conexion& c, const CuadroGarantia& cuadro, UsoCuadroGarantia uso)
{
    const auto sin_sueldo = meses_sin_sueldo_garantia(c, cuadro);
    if (!sin_sueldo)
        return sin_sueldo.error();
    if (sin_sueldo->empty())
        return {};
    if (uso == UsoCuadroGarantia::Guardar)
        return rechazo_sin_sueldo(*sin_sueldo, donde_sueldo_garantia);
    return Fallo::regla(
        texto_sin_sueldo(QStringLiteral("No se imprimieron los recibos: no se conoce el sueldo de estos meses."),
                         *sin_sueldo, donde_sueldo_garantia));
}

namespace {

// The ledger months of the table and its workers' comparisons; with its
// choices, how to build it again.
LibroCalculado libro_garantia(const CuadroGarantia& cuadro)
{
    LibroCalculado l;
    l.con_sueldo_integral = true;
    l.literal_c = cuadro.literal_c;
    l.aperturas = cuadro.aperturas;
    l.huellas = cuadro.huellas;
    // A month that earns no interest goes to the ledger as 0, because the ledger month has no
    // place for "none".
    for (const FilaGarantia& f : cuadro.filas)
        l.meses.push_back({f.id_trabajador, f.mes, f.dias, f.garantia, f.anticipos, f.intereses.value_or(Decimal()),
                           f.saldo, f.salario_promedio});
    if (cuadro.entrada) {
        // The choices are captured by value, since the save may call this when the caller's table
        // is no longer there. Sheet and company are both null: the company is dereferenced only
        // when there is a sheet.
        l.reconstruir = [e = *cuadro.entrada](Conexion& c) -> Resultado<LibroCalculado> {
            const auto ahora = construir_garantia(c, e, nullptr, nullptr, QColor());
            if (!ahora)
                return rechazo_reconstruccion(ahora.error());
            // The rebuilt table gets its own check, as payroll or hand-entered amounts may have
            // changed since the user saw the first one.
            if (const auto conocido = exigir_sueldo_conocido_garantia(c, *ahora, UsoCuadroGarantia::Guardar); !conocido)
                return conocido.error();
            // Without its choices the rebuilt table yields a ledger that carries no rebuild of its
            // own, so the rebuild goes one level deep and no further.
            CuadroGarantia sin_entrada = *ahora;
            sin_entrada.entrada.reset();
            return libro_garantia(sin_entrada);
        };
    }
    return l;
}

}  // namespace

// Makes the same salary check and the same ledger as guardar_garantia, but passes it to
// verificar_intereses, so a refusal can be shown before the save is started. It does not replace
// the checks in the save, which are made again there.
Resultado<void> verificar_guardar_garantia(Conexion& c, const CuadroGarantia& cuadro)
{
    if (const auto conocido = exigir_sueldo_conocido_garantia(c, cuadro, UsoCuadroGarantia::Guardar); !conocido)
        return conocido;
    return verificar_intereses(c, libro_garantia(cuadro));
}

Resultado<int> guardar_garantia(Conexion& c, const CuadroGarantia& cuadro)
{
    // The table's own months of unknown salary first; its build again,
    // inside the save's transaction, refuses those it finds then.
    if (const auto conocido = exigir_sueldo_conocido_garantia(c, cuadro, UsoCuadroGarantia::Guardar); !conocido)
        return conocido.error();
    return guardar_intereses(c, libro_garantia(cuadro));
}
