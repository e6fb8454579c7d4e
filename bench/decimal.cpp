// Summing amounts read from a query: 240,000 DECIMAL(16,2) rows summed as
// Decimal (exact) and as double, on each kind. The counter "deriva" is how
// far the sum came from the exact one, in céntimos. The server runs need
// TAZVEL_MYSQL_HOST/_PORT/_USER/_PASSWORD and are skipped without them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/decimal.h"
#include "servidor.h"

namespace {

// Must be a multiple of por_sentencia, since llenar() sends only full groups: 240,000 rows go in
// 480 statements of 500.
constexpr int filas = 240000;
constexpr int por_sentencia = 500;

// One connection with its filled table. lista turns true only after the commit, and sumar() skips
// the benchmark while it is false.
struct Base {
    Conexion c;
    Decimal exacta;  // the sum of what was written
    bool lista = false;
};

// Holds the desktop database file, so it has to outlive the connection in escritorio.
std::unique_ptr<QTemporaryDir> carpeta;
std::unique_ptr<Base> escritorio;
std::unique_ptr<Base> servidor;
QString base_servidor;

// The i-th amount: 0,00 to 9.999,99 spread over the rows.
Decimal monto(int i)
{
    // Works in cents: i = 1 gives 79.19, and i = 200 gives 1,583,800, which wraps to 583,800, or
    // 5838.00.
    return dividir(Decimal(static_cast<int>(static_cast<qint64>(i) * 7919 % 1000000)), 100, 2);
}

bool llenar(Base& b)
{
    if (!ejecutar_sql(b.c, QStringLiteral("create table montos (id int, monto decimal(16,2))")))
        return false;
    Transaccion tx(b.c);
    QString sql = QStringLiteral("insert into montos (id, monto) values (?,?)");
    // Starts at 1 because the text already holds one group; the statement ends with 500 groups and
    // 1,000 parameters.
    for (int k = 1; k < por_sentencia; ++k)
        sql += QStringLiteral(",(?,?)");
    Consulta ins(b.c, sql);
    QVariantList valores;
    for (int i = 0; i < filas; ++i) {
        const Decimal m = monto(i);
        // The reference sum is built from the very values sent, not read back from the database.
        b.exacta += m;
        valores << i << m;
        if (valores.size() == 2 * por_sentencia) {
            if (!ins.ejecutar(valores))
                return false;
            valores.clear();
        }
    }
    b.lista = tx.confirmar().ok();
    return b.lista;
}

// Despite its name, una_fila is called once per iteration with the whole result: it steps through
// every row and returns the drift.
template <typename Suma>
void sumar(benchmark::State& state, Base& b, Suma&& una_fila)
{
    if (!b.lista) {
        state.SkipWithError("sin base");
        return;
    }
    double deriva = 0;
    for (auto _ : state) {
        // Running the query is part of the timing, so both sums carry the same reading cost.
        Consulta q(b.c, QStringLiteral("select monto from montos"));
        if (!q.ejecutar()) {
            state.SkipWithError("la consulta falló");
            return;
        }
        deriva = una_fila(q, b.exacta);
    }
    state.SetItemsProcessed(state.iterations() * filas);
    state.counters["deriva"] = deriva;
}

// A null amount counts as zero. The difference is taken exactly and only then turned into a
// double; being 0.01 off gives 1.
double sumar_decimal(Consulta& q, const Decimal& exacta)
{
    Decimal suma;
    while (q.siguiente())
        suma += q.decimal(0, 2).value_or(Decimal());
    benchmark::DoNotOptimize(suma);
    return ((suma - exacta) * 100).a_doble();
}

double sumar_double(Consulta& q, const Decimal& exacta)
{
    double suma = 0;
    while (q.siguiente())
        suma += q.numero(0);
    benchmark::DoNotOptimize(suma);
    // The exact sum is rounded to a double before subtracting, so the drift is measured in double
    // arithmetic.
    return (suma - exacta.a_doble()) * 100;
}

void BM_suma_decimal_escritorio(benchmark::State& state)
{
    sumar(state, *escritorio, sumar_decimal);
}
void BM_suma_double_escritorio(benchmark::State& state)
{
    sumar(state, *escritorio, sumar_double);
}
void BM_suma_decimal_servidor(benchmark::State& state)
{
    sumar(state, *servidor, sumar_decimal);
}
void BM_suma_double_servidor(benchmark::State& state)
{
    sumar(state, *servidor, sumar_double);
}
BENCHMARK(BM_suma_decimal_escritorio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_suma_double_escritorio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_suma_decimal_servidor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_suma_double_servidor)->Unit(benchmark::kMillisecond);

// A failure is not reported here: lista stays false and the benchmarks of this kind are skipped.
void preparar_escritorio()
{
    carpeta = std::make_unique<QTemporaryDir>();
    if (escritorio->c.abrir(ParametrosConexion::escritorio(carpeta->filePath(QStringLiteral("montos.db")))))
        llenar(*escritorio);
}

void preparar_servidor()
{
    ParametrosConexion p;
    if (!parametros_servidor(p) || !servidor->c.abrir(p))
        return;
    // The process id in the name keeps programs running at the same time on one server apart.
    base_servidor = QStringLiteral("tzd_%1").arg(QCoreApplication::applicationPid());
    if (!ejecutar_sql(servidor->c, QStringLiteral("create database %1").arg(base_servidor)) ||
        !ejecutar_sql(servidor->c, QStringLiteral("use %1").arg(base_servidor))) {
        base_servidor.clear();
        return;
    }
    llenar(*servidor);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Both bases must exist before the benchmarks run, even without a server, because the
    // benchmark functions dereference them.
    escritorio = std::make_unique<Base>();
    servidor = std::make_unique<Base>();
    preparar_escritorio();
    preparar_servidor();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The name is empty when no server was reached or its database could not be set up; no drop is
    // sent then.
    if (!base_servidor.isEmpty())
        (void)ejecutar_sql(servidor->c, QStringLiteral("drop database %1").arg(base_servidor));
    // Connections are destroyed while the application object still lives, and the desktop one
    // before the folder that holds its file.
    servidor.reset();
    escritorio.reset();
    carpeta.reset();
    return 0;
}
