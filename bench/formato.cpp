// Amount formatting and reading run for every cell of every sheet.
#include <benchmark/benchmark.h>

#include "common/formato.h"

static void BM_formatear_monto(benchmark::State& state)
{
    Decimal v = 1234567.891_d;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatear_monto(v));
        // The amount grows by a cent each pass, so no two passes format the same value; the
        // addition is timed along with the formatting.
        v += 0.01_d;
    }
}
BENCHMARK(BM_formatear_monto);

static void BM_texto_a_numero(benchmark::State& state)
{
    // The text is built once outside the loop, leaving the parse and its fallback as the timed
    // work.
    const QString texto = QStringLiteral("1.234.567,89");
    for (auto _ : state)
        benchmark::DoNotOptimize(texto_a_numero(texto).valor_o(Decimal()));
}
BENCHMARK(BM_texto_a_numero);

BENCHMARK_MAIN();
