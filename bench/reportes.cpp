// The payroll reports over a year of fortnightly runs (24) of 1,000 and
// 10,000 workers, each with four payable concepts per run, on each kind:
// the totals by worker in their per-concept layout (one block per worker,
// one line per concept, summed over the year) against the floor of reading
// the same rows once (the report's statement, every row read, nothing
// written). The first 1,000 workers are paid by one process and the others
// by another, so the smaller argument chooses the first process. The server
// ones need TAZVEL_MYSQL_HOST/_PORT/_USER/_PASSWORD and are skipped without
// them.
#include <benchmark/benchmark.h>

#include <QColor>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/escritura_masiva.h"
#include "hoja/hoja.h"
#include "reports/total_trabajadores.h"
#include "empresa_bench.h"

namespace {

constexpr int proceso_pocos = 90;
constexpr int proceso_resto = 91;
constexpr int pocos = 1000;
constexpr int mas_trabajadores = 10000;
constexpr int primer_concepto = 9001;
constexpr int conceptos = 4;

QDate inicio_quincena(int q)
{
    return QDate(2024, q / 2 + 1, q % 2 ? 16 : 1);
}

QDate fin_quincena(int q)
{
    const QDate i = inicio_quincena(q);
    return q % 2 ? QDate(i.year(), i.month(), i.daysInMonth()) : QDate(i.year(), i.month(), 15);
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
        for (const int proceso : {proceso_pocos, proceso_resto}) {
            if (auto r = ejecutar_sql(c, QStringLiteral("insert into trab_tipo_nomina (id_tipo_nomina, descripcion, "
                                                        "periodicidad, dias, prestamo, vacacion, especial) "
                                                        "values (?,'REPORTE','Quincenal',15,0,0,0)"),
                                      {proceso});
                !r)
                return r;
        }
        for (int k = 0; k < conceptos; ++k) {
            const bool deduccion = k == conceptos - 1;
            if (auto r = ejecutar_sql(
                    c,
                    QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, "
                                   "tipo_concepto, tipo_movimiento, valor_manual, sueldo_integral, recibo, prioridad, "
                                   "prestamo, prestaciones, vacaciones, id_concepto_nomina, aportes, anticipo, islr, "
                                   "adicional, interes) values (?,?,?,?,'Total',0,0,0,?,0,0,0,?,0,0,0,0,0)"),
                    {proceso_pocos, QStringLiteral("C%1").arg(k), QStringLiteral("CONCEPTO %1").arg(k),
                     deduccion ? QStringLiteral("Deducción") : QStringLiteral("Asignación"), k + 1,
                     primer_concepto + k});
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
        for (int i = 1; i <= mas_trabajadores; ++i) {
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
        for (int q = 0; q < 24; ++q) {
            for (int i = 1; i <= mas_trabajadores; ++i) {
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
        return t.confirmar();
    }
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

void total_trabajadores(benchmark::State& state, bool servidor)
{
    if (!empresa(servidor, state))
        return;
    const FiltroNomina f = anio(static_cast<int>(state.range(0)));
    OpcionesTotalTrabajadores o;
    o.resumido = false;
    int filas = 0;
    for (auto _ : state) {
        Hoja h;
        const auto r = totales_por_trabajador(h, f, o, QColor(Qt::white));
        if (!r) {
            state.SkipWithError(r.error().mensaje().toStdString().c_str());
            break;
        }
        filas = h.filas();
    }
    state.counters["filas"] = filas;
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
    sql += QStringLiteral(" group by d.id_trabajador,d.cedula,d.apellido,d.nombre,d.fecha_ing,c.id_concepto,"
                          "b.descripcion,b.tipo_concepto,b.prioridad order by d.apellido,d.nombre,b.tipo_concepto,"
                          "b.prioridad,d.id_trabajador,c.id_concepto");
    int filas = 0;
    for (auto _ : state) {
        Consulta q(conexion(), sql);
        if (!q.ejecutar(valores)) {
            state.SkipWithError(q.error().toStdString().c_str());
            break;
        }
        filas = 0;
        Decimal total;
        while (q.siguiente()) {
            benchmark::DoNotOptimize(q.texto(1));
            benchmark::DoNotOptimize(q.texto(2));
            benchmark::DoNotOptimize(q.texto(4));
            total += q.decimal(5, 5).value_or(Decimal());
            ++filas;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["filas"] = filas;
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

#define TAZVEL_BENCH_REPORTE(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->Arg(pocos)->Arg(mas_trabajadores)
TAZVEL_BENCH_REPORTE(BM_total_trabajadores_escritorio);
TAZVEL_BENCH_REPORTE(BM_lectura_total_trabajadores_escritorio);
TAZVEL_BENCH_REPORTE(BM_total_trabajadores_servidor);
TAZVEL_BENCH_REPORTE(BM_lectura_total_trabajadores_servidor);

}  // namespace

int main(int argc, char** argv)
{
    return correr_benchmarks(argc, argv);
}
