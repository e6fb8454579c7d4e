// Special concepts ("Conceptos Especiales") of 1,000 and 10,000 workers,
// ten chosen concepts over a year of fortnightly runs (24 period starts),
// on each kind: the report built on a sheet (one grouped statement for the
// amounts, one for the rows, laid out from memory), against the floor of
// reading the report's lines once with the workers' columns. The 1,000
// workers are paid in 2023, every worker in 2024. The server ones need
// TAZVEL_MYSQL_HOST/_PORT/_USER/_PASSWORD and are skipped without them.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/escritura_masiva.h"
#include "hoja/hoja.h"
#include "reports/conceptos_especiales.h"
#include "empresa_bench.h"

namespace {

constexpr int proceso = 91;
constexpr int mas_trabajadores = 10000;
constexpr int conceptos = 10;
constexpr int primer_concepto = 9101;

int anio(int n)
{
    return n <= 1000 ? 2023 : 2024;
}

// The period starts of the year: the 1st and the 16th of every month.
std::vector<QDate> quincenas(int n)
{
    std::vector<QDate> r;
    for (int mes = 1; mes <= 12; ++mes)
        for (const int dia : {1, 16})
            r.emplace_back(anio(n), mes, dia);
    return r;
}

class Empresa : public EmpresaBench {
protected:
    bool poblar(QString& error) override
    {
        const auto r = poblar_filas();
        if (!r)
            error = r.error().mensaje();
        return r.ok();
    }

private:
    Resultado<void> poblar_filas()
    {
        Conexion& c = conexion();
        Transaccion t(c);
        if (auto r = ejecutar_sql(c, QStringLiteral("insert into trab_tipo_nomina (id_tipo_nomina, descripcion, "
                                                    "periodicidad, dias, prestamo, vacacion, especial) "
                                                    "values (?,'REPORTES','Quincenal',15,0,0,0)"),
                                  {proceso});
            !r)
            return r;
        for (int i = 0; i < conceptos; ++i) {
            const QString codigo = QStringLiteral("C%1").arg(i);
            if (auto r = ejecutar_sql(
                    c,
                    QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, "
                                   "tipo_concepto, tipo_movimiento, valor_manual, sueldo_integral, recibo, prioridad, "
                                   "prestamo, prestaciones, vacaciones, id_concepto_nomina, aportes, anticipo, islr, "
                                   "adicional, interes) values (?,?,?,'Asignación','Total',0,0,0,1,0,0,0,?,0,0,0,0,0)"),
                    {proceso, codigo, codigo, primer_concepto + i});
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
                           {QStringLiteral("vendedor"), 0},
                           {QStringLiteral("instalador"), 0},
                           {QStringLiteral("cobrador"), 0},
                           {QStringLiteral("zurdo"), 0}});
        for (int i = 1; i <= mas_trabajadores; ++i) {
            w.entero(i);
            w.texto(QString::number(10000000 + i));
            w.texto(QStringLiteral("NOMBRE%1").arg(i));
            w.texto(QStringLiteral("APELLIDO%1").arg(i));
            if (auto r = w.fila(); !r)
                return r;
        }
        if (auto r = w.terminar(); !r)
            return r;
        for (const int n : {1000, mas_trabajadores}) {
            for (const QDate& inicio : quincenas(n)) {
                EscrituraMasiva l(c, QStringLiteral("trab_nomina"),
                                  {QStringLiteral("id_trabajador"), QStringLiteral("id_concepto"),
                                   QStringLiteral("monto")},
                                  {{QStringLiteral("id_proceso"), proceso},
                                   {QStringLiteral("id_nomina"), 1},
                                   {QStringLiteral("dpto"), 1},
                                   {QStringLiteral("fecha_inicio"), inicio},
                                   {QStringLiteral("fecha_fin"), inicio.addDays(14)},
                                   {QStringLiteral("cantidad"), 1},
                                   {QStringLiteral("periodo"), inicio.month()},
                                   {QStringLiteral("anio"), inicio.year()}});
                for (int i = 1; i <= n; ++i)
                    for (int k = 0; k < conceptos; ++k) {
                        l.entero(i);
                        l.entero(primer_concepto + k);
                        l.decimal(Decimal(100 + (i + k) % 900) + dividir(Decimal(i % 100), 100, 2));
                        if (auto r = l.fila(); !r)
                            return r;
                    }
                if (auto r = l.terminar(); !r)
                    return r;
            }
        }
        return t.confirmar();
    }
};

Empresa* empresa(bool servidor, benchmark::State& state)
{
    return empresa_bench<Empresa>(servidor, QStringLiteral("tzb_reportes"), state);
}

FiltroConceptosEspeciales filtro(int n)
{
    FiltroConceptosEspeciales f;
    f.desde = QDate(anio(n), 1, 1);
    f.hasta = QDate(anio(n), 12, 31);
    for (int k = 0; k < conceptos; ++k)
        f.conceptos.push_back({primer_concepto + k, QStringLiteral("C%1").arg(k)});
    return f;
}

// The report on a sheet.
void reporte(benchmark::State& state, bool servidor)
{
    if (!empresa(servidor, state))
        return;
    const FiltroConceptosEspeciales f = filtro(static_cast<int>(state.range(0)));
    int filas = 0;
    for (auto _ : state) {
        Hoja h;
        if (const auto r = conceptos_especiales(h, f, QColor(Qt::white)); !r) {
            state.SkipWithError(r.error().mensaje().toStdString().c_str());
            break;
        }
        filas = h.filas();
    }
    state.counters["filas"] = filas;
}

// The floor: the report's lines read once with the workers' columns.
void lectura(benchmark::State& state, bool servidor)
{
    if (!empresa(servidor, state))
        return;
    const FiltroConceptosEspeciales f = filtro(static_cast<int>(state.range(0)));
    int filas = 0;
    for (auto _ : state) {
        Consulta q(conexion(), QStringLiteral("select a.id_trabajador,b.nombre,b.apellido,a.fecha_inicio,"
                                              "a.id_concepto,a.monto from trab_nomina a join trabajador b "
                                              "on a.id_trabajador=b.id_trabajador where a.id_concepto>=? "
                                              "and a.id_concepto<? and a.fecha_inicio>=? and a.fecha_inicio<?"));
        if (!q.ejecutar({primer_concepto, primer_concepto + conceptos, f.desde, f.hasta.addDays(1)})) {
            state.SkipWithError(q.error().toStdString().c_str());
            break;
        }
        filas = 0;
        while (q.siguiente()) {
            benchmark::DoNotOptimize(q.texto(1));
            benchmark::DoNotOptimize(q.fecha(3));
            benchmark::DoNotOptimize(q.decimal(5, 5));
            ++filas;
        }
    }
    state.counters["lineas"] = filas;
}

void BM_conceptos_especiales_escritorio(benchmark::State& state)
{
    reporte(state, false);
}
void BM_conceptos_especiales_servidor(benchmark::State& state)
{
    reporte(state, true);
}
void BM_lectura_conceptos_escritorio(benchmark::State& state)
{
    lectura(state, false);
}
void BM_lectura_conceptos_servidor(benchmark::State& state)
{
    lectura(state, true);
}

#define TAZVEL_BENCH_REPORTE(nombre) \
    BENCHMARK(nombre)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1000)->Arg(mas_trabajadores)
TAZVEL_BENCH_REPORTE(BM_conceptos_especiales_escritorio);
TAZVEL_BENCH_REPORTE(BM_lectura_conceptos_escritorio);
TAZVEL_BENCH_REPORTE(BM_conceptos_especiales_servidor);
TAZVEL_BENCH_REPORTE(BM_lectura_conceptos_servidor);

}  // namespace

// The sheet measures its columns with fonts: a GUI application, offscreen.
int main(int argc, char** argv)
{
    conservar_memoria_liberada();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    empresas_bench().clear();
    return 0;
}
