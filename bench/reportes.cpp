// The payroll reports over a year of fortnightly runs (24) of 1,000 and
// 10,000 workers, each with four payable concepts per run, on each kind:
// the totals by worker in their per-concept layout (one block per worker,
// one line per concept, summed over the year) against the floor of reading
// the same rows once (the report's statement, every row read, nothing
// written). The first 1,000 workers are paid by one process and the others
// by another, so the smaller argument chooses the first process. The server
// ones need TAZVEL_MYSQL_HOST/_PORT/_USER/_PASSWORD and are skipped without
// them.
//
// And the special concepts ("Conceptos Especiales") of 1,000 and 10,000 workers,
// ten chosen concepts over a year of fortnightly runs (24 period starts),
// on each kind: the report built on a sheet (one statement reading the
// lines in the rows' order, each row summed as it comes), against the floor of
// reading the report's lines once with the workers' columns. The 1,000
// workers are paid them in 2022, every worker in 2023 (the totals' year is
// 2024, so neither report meets the other's lines).
//
// And the processed payroll as one worker-by-concept sheet ("Nóminas
// Procesadas") of 1,000 and 10,000 workers, a year of fortnightly runs of a
// process of 40 concepts (36 assignments, 4 deductions), on each kind,
// against the floor of reading its rows once (every worker's sum per
// concept with the worker's name). Those lines are laid when the benchmark
// first needs them: the 1,000 workers in 2020, every worker in 2021.
#include <benchmark/benchmark.h>

#include <QColor>
#include <set>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/escritura_masiva.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "reports/conceptos_especiales.h"
#include "reports/nominas_procesadas.h"
#include "reports/total_trabajadores.h"
#include "empresa_bench.h"

namespace {

constexpr int proceso_pocos = 90;
constexpr int proceso_resto = 91;
constexpr int pocos = 1000;
constexpr int mas_trabajadores = 10000;
constexpr int primer_concepto = 9001;
constexpr int conceptos = 4;
constexpr int proceso_especiales = 92;
constexpr int conceptos_especiales_elegidos = 10;
constexpr int primer_concepto_especial = 9101;
constexpr int proceso_nominas = 93;
constexpr int conceptos_nominas = 40;
constexpr int deducciones_nominas = 4;
constexpr int primer_concepto_nominas = 9201;

int anio_nominas(int n)
{
    return n <= pocos ? 2020 : 2021;
}

int anio_especiales(int n)
{
    return n <= pocos ? 2022 : 2023;
}

// The period starts of a year: the 1st and the 16th of every month (the
// first ones only when the check asks for fewer).
std::vector<QDate> quincenas(int anio)
{
    std::vector<QDate> r;
    for (int mes = 1; mes <= 12; ++mes)
        for (const int dia : {1, 16})
            r.emplace_back(anio, mes, dia);
    r.resize(periodos_bench(static_cast<int>(r.size())));
    return r;
}

QDate inicio_quincena(int q)
{
    return QDate(2024, q / 2 + 1, q % 2 ? 16 : 1);
}

QDate fin_quincena(int q)
{
    const QDate i = inicio_quincena(q);
    return q % 2 ? QDate(i.year(), i.month(), i.daysInMonth()) : QDate(i.year(), i.month(), 15);
}

class Empresa : public EmpresaFilas {
protected:
    Resultado<void> poblar_filas() override
    {
        Conexion& c = conexion();
        Transaccion t(c);
        for (const int proceso : {proceso_pocos, proceso_resto})
            if (auto r = insertar_proceso_bench(c, proceso, QStringLiteral("REPORTE")); !r)
                return r;
        for (int k = 0; k < conceptos; ++k) {
            const bool deduccion = k == conceptos - 1;
            if (auto r = insertar_concepto_bench(
                    c, proceso_pocos, QStringLiteral("C%1").arg(k), QStringLiteral("CONCEPTO %1").arg(k),
                    deduccion ? QStringLiteral("Deducción") : QStringLiteral("Asignación"), k + 1, primer_concepto + k);
                !r)
                return r;
        }
        EscrituraMasiva w(c, QStringLiteral("trabajador"),
                          {QStringLiteral("id_trabajador"), QStringLiteral("cedula"), QStringLiteral("nombre"),
                           QStringLiteral("apellido")},
                          {{QStringLiteral("fecha_ing"), QDate(2020, 1, 6)},
                           {QStringLiteral("cond_laboral"), QStringLiteral("Activo")},
                           {QStringLiteral("tipotrabajador"), 1},
                           {QStringLiteral("dpto"), 1},
                           {QStringLiteral("tipo_cb"), QStringLiteral("CC")},
                           {QStringLiteral("vendedor"), 0},
                           {QStringLiteral("instalador"), 0},
                           {QStringLiteral("cobrador"), 0},
                           {QStringLiteral("zurdo"), 0}});
        for (int i = 1; i <= tope_trabajadores(mas_trabajadores); ++i) {
            w.entero(i);
            w.texto(QString::number(10000000 + i));
            w.texto(QStringLiteral("NOMBRE%1").arg(i));
            w.texto(QStringLiteral("APELLIDO%1").arg(i % 997));
            if (auto r = w.fila(); !r)
                return r;
        }
        if (auto r = w.terminar(); !r)
            return r;
        EscrituraMasiva l(c, QStringLiteral("trab_nomina"),
                          {QStringLiteral("id_proceso"), QStringLiteral("id_trabajador"), QStringLiteral("id_concepto"),
                           QStringLiteral("fecha_inicio"), QStringLiteral("fecha_fin"), QStringLiteral("monto"),
                           QStringLiteral("periodo")},
                          {{QStringLiteral("id_nomina"), 1},
                           {QStringLiteral("dpto"), 1},
                           {QStringLiteral("cantidad"), 1},
                           {QStringLiteral("anio"), 2024}});
        for (int q = 0; q < periodos_bench(24); ++q) {
            for (int i = 1; i <= tope_trabajadores(mas_trabajadores); ++i) {
                const Decimal sueldo = Decimal(500 + i % 2500) + dividir(Decimal(i % 100), 100, 2);
                for (int k = 0; k < conceptos; ++k) {
                    l.entero(i <= pocos ? proceso_pocos : proceso_resto);
                    l.entero(i);
                    l.entero(primer_concepto + k);
                    l.valor(inicio_quincena(q));
                    l.valor(fin_quincena(q));
                    l.decimal(k == conceptos - 1 ? -dividir(sueldo, 25, 2) : dividir(sueldo, k + 1, 2));
                    l.entero(q / 2 + 1);
                    if (auto r = l.fila(); !r)
                        return r;
                }
            }
        }
        if (auto r = l.terminar(); !r)
            return r;
        if (auto r = poblar_especiales(); !r)
            return r;
        return t.confirmar();
    }

    // Ten concepts of their own process, paid to the first 1,000 workers in
    // one year and to every worker in the next.
    Resultado<void> poblar_especiales()
    {
        Conexion& c = conexion();
        if (auto r = insertar_proceso_bench(c, proceso_especiales, QStringLiteral("ESPECIALES")); !r)
            return r;
        for (int i = 0; i < conceptos_especiales_elegidos; ++i) {
            const QString codigo = QStringLiteral("E%1").arg(i);
            if (auto r = insertar_concepto_bench(c, proceso_especiales, codigo, codigo, QStringLiteral("Asignación"), 1,
                                                 primer_concepto_especial + i);
                !r)
                return r;
        }
        for (const int n : {pocos, mas_trabajadores}) {
            if (n > tope_trabajadores(n))
                continue;
            for (const QDate& inicio : quincenas(anio_especiales(n))) {
                EscrituraMasiva l(
                    c, QStringLiteral("trab_nomina"),
                    {QStringLiteral("id_trabajador"), QStringLiteral("id_concepto"), QStringLiteral("monto")},
                    {{QStringLiteral("id_proceso"), proceso_especiales},
                     {QStringLiteral("id_nomina"), 1},
                     {QStringLiteral("dpto"), 1},
                     {QStringLiteral("fecha_inicio"), inicio},
                     {QStringLiteral("fecha_fin"), inicio.addDays(14)},
                     {QStringLiteral("cantidad"), 1},
                     {QStringLiteral("periodo"), inicio.month()},
                     {QStringLiteral("anio"), inicio.year()}});
                for (int i = 1; i <= n; ++i)
                    for (int k = 0; k < conceptos_especiales_elegidos; ++k) {
                        l.entero(i);
                        l.entero(primer_concepto_especial + k);
                        l.decimal(Decimal(100 + (i + k) % 900) + dividir(Decimal(i % 100), 100, 2));
                        if (auto r = l.fila(); !r)
                            return r;
                    }
                if (auto r = l.terminar(); !r)
                    return r;
            }
        }
        return {};
    }

public:
    // The lines of the worker-by-concept sheet for `n` workers, laid once.
    Resultado<void> poblar_nominas(int n)
    {
        if (nominas_.count(n))
            return {};
        Conexion& c = conexion();
        Transaccion t(c);
        if (nominas_.empty()) {
            if (auto r = insertar_proceso_bench(c, proceso_nominas, QStringLiteral("NOMINAS")); !r)
                return r;
            for (int k = 0; k < conceptos_nominas; ++k) {
                const bool deduccion = k >= conceptos_nominas - deducciones_nominas;
                if (auto r = insertar_concepto_bench(
                        c, proceso_nominas, QStringLiteral("N%1").arg(k, 2, 10, QLatin1Char('0')),
                        QStringLiteral("CONCEPTO NOMINA %1").arg(k),
                        deduccion ? QStringLiteral("Deducción") : QStringLiteral("Asignación"), k + 1,
                        primer_concepto_nominas + k);
                    !r)
                    return r;
            }
        }
        for (const QDate& inicio : quincenas(anio_nominas(n))) {
            EscrituraMasiva l(c, QStringLiteral("trab_nomina"),
                              {QStringLiteral("id_trabajador"), QStringLiteral("id_concepto"), QStringLiteral("monto")},
                              {{QStringLiteral("id_proceso"), proceso_nominas},
                               {QStringLiteral("id_nomina"), 1},
                               {QStringLiteral("dpto"), 1},
                               {QStringLiteral("fecha_inicio"), inicio},
                               {QStringLiteral("fecha_fin"), inicio.addDays(14)},
                               {QStringLiteral("cantidad"), 1},
                               {QStringLiteral("periodo"), inicio.month()},
                               {QStringLiteral("anio"), inicio.year()}});
            for (int i = 1; i <= n; ++i)
                for (int k = 0; k < conceptos_nominas; ++k) {
                    const Decimal monto = Decimal(10 + (i + k) % 500) + dividir(Decimal(i % 100), 100, 2);
                    l.entero(i);
                    l.entero(primer_concepto_nominas + k);
                    l.decimal(k >= conceptos_nominas - deducciones_nominas ? -monto : monto);
                    if (auto r = l.fila(); !r)
                        return r;
                }
            if (auto r = l.terminar(); !r)
                return r;
        }
        if (auto r = t.confirmar(); !r)
            return r;
        nominas_.insert(n);
        return {};
    }

private:
    std::set<int> nominas_;
};

Empresa* empresa(bool servidor, benchmark::State& state)
{
    return empresa_bench<Empresa>(servidor, QStringLiteral("tzb_reportes"), state);
}

FiltroNomina anio(int n)
{
    FiltroNomina f;
    f.id_proceso = n <= pocos ? proceso_pocos : 0;
    f.desde = QDate(2024, 1, 1);
    f.hasta = QDate(2024, 12, 31);
    return f;
}

// Writes the sheet once per iteration through `hacer`; its rows go to the
// counter "filas".
template <typename Hacer>
void llenar_hojas(benchmark::State& state, Hacer hacer)
{
    int filas = 0;
    for (auto _ : state) {
        Hoja h;
        if (const auto r = hacer(h); !r) {
            state.SkipWithError(r.error().mensaje().toStdString().c_str());
            break;
        }
        filas = h.filas();
    }
    state.counters["filas"] = filas;
}

void total_trabajadores(benchmark::State& state, bool servidor)
{
    if (!empresa(servidor, state))
        return;
    const FiltroNomina f = anio(static_cast<int>(state.range(0)));
    OpcionesTotalTrabajadores o;
    o.resumido = false;
    llenar_hojas(state, [&](Hoja& h) {
        return totales_por_trabajador(conexion(), contexto_de(sesion()), h, f, o, QColor(Qt::white));
    });
}

// Runs the statement once per iteration and hands every row to `leer`; the
// rows read go to the counter named.
template <typename Leer>
void leer_filas(benchmark::State& state, const QString& sql, const QVariantList& valores, const char* contador,
                Leer leer)
{
    int filas = 0;
    for (auto _ : state) {
        Consulta q(conexion(), sql);
        if (!q.ejecutar(valores)) {
            state.SkipWithError(q.error().toStdString().c_str());
            break;
        }
        filas = 0;
        while (q.siguiente()) {
            leer(q);
            ++filas;
        }
    }
    state.counters[contador] = filas;
}

// The floor: the per-concept layout's statement, every row read once.
void lectura_total_trabajadores(benchmark::State& state, bool servidor)
{
    if (!empresa(servidor, state))
        return;
    const FiltroNomina f = anio(static_cast<int>(state.range(0)));
    QString sql = QStringLiteral(
        "select d.id_trabajador,d.nombre,d.apellido,c.id_concepto,b.descripcion,sum(c.monto) from trab_conceptos b "
        "join trab_nomina c on b.id_concepto_nomina=c.id_concepto join trabajador d on c.id_trabajador=d.id_trabajador "
        "where b.aportes=0 and b.tipo_movimiento='Total' and c.monto<>0 and c.fecha_inicio>=? and c.fecha_inicio<?");
    QVariantList valores{f.desde, f.hasta.addDays(1)};
    if (f.id_proceso > 0) {
        sql += QStringLiteral(" and c.id_proceso=?");
        valores << f.id_proceso;
    }
    sql += QStringLiteral(
        " group by d.id_trabajador,d.cedula,d.apellido,d.nombre,d.fecha_ing,c.id_concepto,"
        "b.descripcion,b.tipo_concepto,b.prioridad order by d.apellido,d.nombre,b.tipo_concepto,"
        "b.prioridad,d.id_trabajador,c.id_concepto");
    Decimal total;
    leer_filas(state, sql, valores, "filas", [&total](Consulta& q) {
        benchmark::DoNotOptimize(q.texto(1));
        benchmark::DoNotOptimize(q.texto(2));
        benchmark::DoNotOptimize(q.texto(4));
        total += q.decimal(5, 5).value_or(Decimal());
    });
    benchmark::DoNotOptimize(total);
}

void BM_total_trabajadores_escritorio(benchmark::State& state)
{
    total_trabajadores(state, false);
}
void BM_total_trabajadores_servidor(benchmark::State& state)
{
    total_trabajadores(state, true);
}
void BM_lectura_total_trabajadores_escritorio(benchmark::State& state)
{
    lectura_total_trabajadores(state, false);
}
void BM_lectura_total_trabajadores_servidor(benchmark::State& state)
{
    lectura_total_trabajadores(state, true);
}

FiltroConceptosEspeciales filtro(int n)
{
    FiltroConceptosEspeciales f;
    f.desde = QDate(anio_especiales(n), 1, 1);
    f.hasta = QDate(anio_especiales(n), 12, 31);
    for (int k = 0; k < conceptos_especiales_elegidos; ++k)
        f.conceptos.push_back({primer_concepto_especial + k, QStringLiteral("E%1").arg(k)});
    return f;
}

// The special concepts on a sheet.
void conceptos_especiales(benchmark::State& state, bool servidor)
{
    if (!empresa(servidor, state))
        return;
    const FiltroConceptosEspeciales f = filtro(static_cast<int>(state.range(0)));
    llenar_hojas(state, [&](Hoja& h) {
        return conceptos_especiales(conexion(), contexto_de(sesion()), h, f, QColor(Qt::white));
    });
}

// The floor: the special concepts' lines read once with the workers' columns.
void lectura_conceptos_especiales(benchmark::State& state, bool servidor)
{
    if (!empresa(servidor, state))
        return;
    const FiltroConceptosEspeciales f = filtro(static_cast<int>(state.range(0)));
    leer_filas(state,
               QStringLiteral("select a.id_trabajador,b.nombre,b.apellido,a.fecha_inicio,a.id_concepto,a.monto "
                              "from trab_nomina a join trabajador b on a.id_trabajador=b.id_trabajador "
                              "where a.id_concepto>=? and a.id_concepto<? and a.fecha_inicio>=? and a.fecha_inicio<?"),
               {primer_concepto_especial, primer_concepto_especial + conceptos_especiales_elegidos, f.desde,
                f.hasta.addDays(1)},
               "lineas", [](Consulta& q) {
                   benchmark::DoNotOptimize(q.texto(1));
                   benchmark::DoNotOptimize(q.fecha(3));
                   benchmark::DoNotOptimize(q.decimal(5, 5));
               });
}

void BM_conceptos_especiales_escritorio(benchmark::State& state)
{
    conceptos_especiales(state, false);
}
void BM_conceptos_especiales_servidor(benchmark::State& state)
{
    conceptos_especiales(state, true);
}
void BM_lectura_conceptos_escritorio(benchmark::State& state)
{
    lectura_conceptos_especiales(state, false);
}
void BM_lectura_conceptos_servidor(benchmark::State& state)
{
    lectura_conceptos_especiales(state, true);
}

// The processed payroll's lines of `n` workers, laid at the first need.
Empresa* empresa_nominas(bool servidor, benchmark::State& state)
{
    Empresa* e = empresa(servidor, state);
    if (!e)
        return nullptr;
    if (const auto r = e->poblar_nominas(static_cast<int>(state.range(0))); !r) {
        state.SkipWithError(r.error().mensaje().toStdString().c_str());
        return nullptr;
    }
    return e;
}

FiltroNominasProcesadas filtro_nominas(int n)
{
    FiltroNominasProcesadas f;
    f.id_proceso = proceso_nominas;
    f.desde = QDate(anio_nominas(n), 1, 1);
    f.hasta = QDate(anio_nominas(n), 12, 31);
    return f;
}

// The worker-by-concept sheet.
void nominas_procesadas(benchmark::State& state, bool servidor)
{
    if (!empresa_nominas(servidor, state))
        return;
    const FiltroNominasProcesadas f = filtro_nominas(static_cast<int>(state.range(0)));
    llenar_hojas(
        state, [&](Hoja& h) { return nominas_procesadas(conexion(), contexto_de(sesion()), h, f, QColor(Qt::white)); });
}

// The floor: every worker's sum per concept with the worker's name, read once.
void lectura_nominas_procesadas(benchmark::State& state, bool servidor)
{
    if (!empresa_nominas(servidor, state))
        return;
    const FiltroNominasProcesadas f = filtro_nominas(static_cast<int>(state.range(0)));
    Decimal total;
    leer_filas(state,
               QStringLiteral("select t.id_trabajador,t.nombre,t.apellido,b.id_concepto,sum(a.monto) "
                              "from trab_nomina a join trab_conceptos b on a.id_concepto=b.id_concepto_nomina "
                              "join trabajador t on a.id_trabajador=t.id_trabajador where a.id_proceso=? and "
                              "a.fecha_inicio>=? and a.fecha_inicio<? group by t.id_trabajador,t.nombre,t.apellido,"
                              "b.id_concepto"),
               {f.id_proceso, f.desde, f.hasta.addDays(1)}, "filas", [&total](Consulta& q) {
                   benchmark::DoNotOptimize(q.texto(1));
                   benchmark::DoNotOptimize(q.texto(2));
                   benchmark::DoNotOptimize(q.texto(3));
                   total += q.decimal(4, 5).value_or(Decimal());
               });
    benchmark::DoNotOptimize(total);
}

void BM_nominas_procesadas_escritorio(benchmark::State& state)
{
    nominas_procesadas(state, false);
}
void BM_nominas_procesadas_servidor(benchmark::State& state)
{
    nominas_procesadas(state, true);
}
void BM_lectura_nominas_escritorio(benchmark::State& state)
{
    lectura_nominas_procesadas(state, false);
}
void BM_lectura_nominas_servidor(benchmark::State& state)
{
    lectura_nominas_procesadas(state, true);
}

#define TAZVEL_BENCH_REPORTE(f) \
    BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(pocos)->Arg(mas_trabajadores)
TAZVEL_BENCH_REPORTE(BM_total_trabajadores_escritorio);
TAZVEL_BENCH_REPORTE(BM_lectura_total_trabajadores_escritorio);
TAZVEL_BENCH_REPORTE(BM_total_trabajadores_servidor);
TAZVEL_BENCH_REPORTE(BM_lectura_total_trabajadores_servidor);
TAZVEL_BENCH_REPORTE(BM_conceptos_especiales_escritorio);
TAZVEL_BENCH_REPORTE(BM_lectura_conceptos_escritorio);
TAZVEL_BENCH_REPORTE(BM_conceptos_especiales_servidor);
TAZVEL_BENCH_REPORTE(BM_lectura_conceptos_servidor);
TAZVEL_BENCH_REPORTE(BM_nominas_procesadas_escritorio);
TAZVEL_BENCH_REPORTE(BM_lectura_nominas_escritorio);
TAZVEL_BENCH_REPORTE(BM_nominas_procesadas_servidor);
TAZVEL_BENCH_REPORTE(BM_lectura_nominas_servidor);

}  // namespace

// The sheet measures its columns with fonts.
int main(int argc, char** argv)
{
    return correr_benchmarks(argc, argv, true);
}
