// The banks' payroll payment files of 1,000 and 10,000 workers (each with an
// assignment, a deduction and an employer's contribution in the run), on
// each kind: the build (the run's total and the net-pay rows, each one set
// statement, then the records) and the writing of the file in
// Windows-1252, against the floor of reading the run's lines once with the
// workers' columns. The server ones need TAZVEL_MYSQL_HOST/_PORT/_USER/
// _PASSWORD and are skipped without them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/escritura_masiva.h"
#include "common/archivo_texto.h"
#include "payment/archivo_banco.h"
#include "empresa_bench.h"

namespace {

// The same id goes into the seeded process, its concepts, its lines and the run that corrida()
// returns, so what the benchmarks ask for is what poblar_filas() wrote.
constexpr int proceso = 90;
// Both the number of workers inserted and the size of the larger run.
constexpr int mas_trabajadores = 10000;
// Ties three things together: the row in bancos, the paying account and the id_banco of every
// worker.
constexpr qint64 banco = 90;
// The code under which the account is inserted; datos() passes it back as the paying account, so
// the two must stay equal.
const QString cuenta_pago = QStringLiteral("BANCO_NOMINA");

// The run of `n` workers: the first fortnight holds the first 1,000, the
// second every worker.
CorridaPago corrida(int n)
{
    // The size picks a run and does not trim one: any n up to 1,000 gives the fortnight of 1
    // January, any larger one that of 16 January. A benchmark registered with 500 would still read
    // the lines of 1,000 workers.
    return n <= 1000 ? CorridaPago{proceso, 0, QDate(2024, 1, 1), QDate(2024, 1, 15)}
                     : CorridaPago{proceso, 0, QDate(2024, 1, 16), QDate(2024, 1, 31)};
}

// The company: the paying account with its number, the run's process and
// concepts, every worker with an account and both runs' lines.
class Empresa : public EmpresaFilas {
protected:
    // Lays everything in one transaction, each row after those whose ids it uses: bank, account,
    // process, concepts, workers, lines. The first failure is returned at once, so confirmar() is
    // reached only when every write succeeded.
    Resultado<void> poblar_filas() override
    {
        Conexion& c = conexion();
        Transaccion t(c);
        // The true value is taken from the connection's dialect, because the same seeding runs on
        // both kinds of database.
        const int v = c.dialecto().valor_verdadero;
        if (auto r = ejecutar_sql(c, QStringLiteral("insert into bancos (id_banco,descripcion) values (?,'BANCO')"),
                                  {banco});
            !r)
            return r;
        if (auto r = ejecutar_sql(c,
                                  QStringLiteral("insert into cuentas_bancarias (codigo,descripcion,caja,id_banco,"
                                                 "nro_cuenta) values (?,'BANCO NOMINA',0,?,'01340001110000222333')"),
                                  {cuenta_pago, banco});
            !r)
            return r;
        if (auto r = insertar_proceso_bench(c, proceso, QStringLiteral("BANCO")); !r)
            return r;
        // Numbers the concepts in list order: A01 gets 9001, D01 9002 and AP1 9003. The lines
        // written further down use these numbers as literals, so reordering this list would attach
        // amounts to the wrong concepts.
        int id = 9001;
        // Only AP1 carries the employer's-contribution flag. The first element spells out
        // std::pair so that the type of the list can be deduced; the braces after it convert to
        // that type.
        for (const auto& [codigo, aportes] : {std::pair{"A01", 0}, {"D01", 0}, {"AP1", v}}) {
            const QString texto = QString::fromLatin1(codigo);
            if (auto r =
                    insertar_concepto_bench(c, proceso, texto, texto, QStringLiteral("Asignación"), 1, id++, aportes);
                !r)
                return r;
        }
        // The first list names the columns given row by row, the second the values shared by all
        // rows. The calls in the loop must follow the order of the first list, with one fila() to
        // end each row.
        EscrituraMasiva w(c, QStringLiteral("trabajador"),
                          {QStringLiteral("id_trabajador"), QStringLiteral("cedula"), QStringLiteral("nombre"),
                           QStringLiteral("apellido"), QStringLiteral("tipo_cb"), QStringLiteral("nro_cb"),
                           QStringLiteral("venezolano")},
                          {{QStringLiteral("fecha_ing"), QDate(2020, 1, 6)},
                           {QStringLiteral("cond_laboral"), QStringLiteral("Activo")},
                           {QStringLiteral("tipotrabajador"), 1},
                           {QStringLiteral("vendedor"), 0},
                           {QStringLiteral("instalador"), 0},
                           {QStringLiteral("cobrador"), 0},
                           {QStringLiteral("zurdo"), 0},
                           // The paying account's bank: every layout carries them.
                           {QStringLiteral("id_banco"), banco}});
        // With TAZVEL_BENCH_TOPE=1000 only workers 1 to 1,000 are made.
        for (int i = 1; i <= tope_trabajadores(mas_trabajadores); ++i) {
            w.entero(i);
            w.texto(QStringLiteral("V-%1").arg(10000000 + i));
            w.texto(QStringLiteral("NOMBRE%1").arg(i));
            w.texto(QStringLiteral("APELLIDO%1").arg(i));
            // Odd ids get CA and even ids CC, so both account types appear in equal numbers.
            w.texto(i % 2 ? QStringLiteral("CA") : QStringLiteral("CC"));
            // Four fixed digits and the id padded with zeros to 16 make 20 digits: worker 25 gets
            // 01340000000000000025.
            w.texto(QStringLiteral("0134%1").arg(i, 16, 10, QLatin1Char('0')));
            w.texto(QStringLiteral("V"));
            if (auto r = w.fila(); !r)
                return r;
        }
        if (auto r = w.terminar(); !r)
            return r;
        for (const int n : {1000, mas_trabajadores}) {
            // A run larger than the workers made is left out, or its lines would name workers that
            // do not exist. With a cap of 1,000, the run of 1,000 is laid and the run of 10,000 is
            // not.
            if (n > tope_trabajadores(n))
                continue;
            // Dates come from the function the benchmarks use too, which keeps the seeded runs and
            // the requested ones in step.
            const CorridaPago k = corrida(n);
            EscrituraMasiva l(c, QStringLiteral("trab_nomina"),
                              {QStringLiteral("id_trabajador"), QStringLiteral("id_concepto"), QStringLiteral("monto")},
                              {{QStringLiteral("id_proceso"), proceso},
                               {QStringLiteral("id_nomina"), 1},
                               {QStringLiteral("fecha_inicio"), k.desde},
                               {QStringLiteral("fecha_fin"), k.hasta},
                               {QStringLiteral("cantidad"), 1},
                               {QStringLiteral("periodo"), 1},
                               {QStringLiteral("anio"), 2024}});
            for (int i = 1; i <= n; ++i) {
                // The units repeat every 5,000 workers and the cents every 100: worker 1 earns
                // 1001.01, worker 5,000 earns 1000.00.
                const Decimal sueldo = Decimal(1000 + i % 5000) + dividir(Decimal(i % 100), 100, 2);
                // Three lines per worker: the salary, a tenth of it as a deduction stored
                // negative, and a twentieth as the employer's contribution. For a salary of
                // 1000.00 they are 1000.00, -100.00 and 50.00.
                for (const auto& [concepto, monto] :
                     {std::pair{9001, sueldo}, {9002, -dividir(sueldo, 10, 2)}, {9003, dividir(sueldo, 20, 2)}}) {
                    l.entero(i);
                    l.entero(concepto);
                    l.decimal(monto);
                    if (auto r = l.fila(); !r)
                        return r;
                }
            }
            if (auto r = l.terminar(); !r)
                return r;
        }
        return t.confirmar();
    }
};

// Leaves the shared connection on the company of the asked kind, making it at the first call. A
// null result means the benchmark has already been marked as skipped, so callers just return.
Empresa* empresa(bool servidor, benchmark::State& state)
{
    return empresa_bench<Empresa>(servidor, QStringLiteral("tzb_banco"), state);
}

// Minor page faults of the process so far: fresh memory touched, which on
// a virtual machine costs as much as the work itself.
long fallos_de_pagina()
{
    // The count covers the whole process since it started, so callers take one reading before the
    // loop and one after and use the difference.
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// Everything that could vary between runs, such as dates, time and draws, is fixed here, so each
// iteration gets the same input.
DatosArchivoBanco datos(int diseno, int n)
{
    DatosArchivoBanco d;
    d.diseno = diseno;
    d.cuenta_empresa = cuenta_pago;
    d.corrida = corrida(n);
    d.documento = QStringLiteral("1234");
    d.fecha_envio = QDate(2024, 9, 2);
    d.empresa_rif = QStringLiteral("J-12345678-9");
    d.empresa_razon_social = QStringLiteral("EMPRESA DE PRUEBA, C.A.");
    d.hoy = QDate(2024, 9, 2);
    d.hora = QTime(14, 30, 5);
    // Stands in for a random draw by returning the lower bound and ignoring the upper one.
    d.sorteo = [](qint64 desde, qint64) {
        return desde;
    };
    return d;
}

// The file of the layout built and written.
void archivo(benchmark::State& state, bool servidor, int diseno)
{
    Empresa* e = empresa(servidor, state);
    if (!e)
        return;
    const int n = static_cast<int>(state.range(0));
    // The data and the selection are worked out once, ahead of the loop, so their cost stays out
    // of the timing.
    const DatosArchivoBanco d = datos(diseno, n);
    const auto s = seleccion_archivo_banco(conexion(), d);
    if (!s) {
        state.SkipWithError(s.error().mensaje().toStdString().c_str());
        return;
    }
    // Every iteration writes to the same path, so files do not pile up in the company's temporary
    // folder.
    const QString ruta = e->carpeta() + QStringLiteral("/BNom.txt");
    qsizetype lineas = 0;
    const long fallos = fallos_de_pagina();
    for (auto _ : state) {
        const auto a = construir_archivo_banco(conexion(), d, *s);
        // Two failures are told apart: no result at all, with the reason in error(), and a result
        // that is not complete, with the reason in fallo.
        if (!a || !a->completo) {
            state.SkipWithError(a ? a->fallo->mensaje().toStdString().c_str()
                                  : a.error().mensaje().toStdString().c_str());
            break;
        }
        if (const auto w = escribir_lineas_windows_1252(ruta, a->lineas); !w) {
            state.SkipWithError(w.error().mensaje().toStdString().c_str());
            break;
        }
        lineas = a->lineas.size();
    }
    state.counters["lineas"] = static_cast<double>(lineas);
    state.counters["fallos_pagina"] =
        benchmark::Counter(static_cast<double>(fallos_de_pagina() - fallos), benchmark::Counter::kAvgIterations);
}

// The floor: the run's lines read once, with the columns the file takes.
void lectura(benchmark::State& state, bool servidor)
{
    // The company itself is not needed, only the effect of the call: the shared connection open on
    // the right database.
    if (!empresa(servidor, state))
        return;
    const CorridaPago k = corrida(static_cast<int>(state.range(0)));
    int filas = 0;
    const long fallos = fallos_de_pagina();
    for (auto _ : state) {
        // Built inside the loop so that setting up the query is timed with the reading.
        Consulta q(conexion(), QStringLiteral("select a.id_trabajador,b.cedula,b.apellido,b.nombre,b.tipo_cb,"
                                              "b.nro_cb,b.venezolano,a.monto from trab_nomina a join trabajador b "
                                              "on a.id_trabajador=b.id_trabajador where a.id_proceso=? "
                                              "and a.fecha_inicio>=? and a.fecha_inicio<?"));
        // The half-open range takes the whole starting day, even if the column held a time, and
        // keeps the other fortnight out. Three lines per worker match: 3,000 rows for the size
        // 1,000.
        if (!q.ejecutar({k.id_proceso, k.desde, k.desde.addDays(1)})) {
            state.SkipWithError(q.error().toStdString().c_str());
            break;
        }
        // Reset on each pass so that the counter reports the rows of one reading, not of all
        // iterations.
        filas = 0;
        while (q.siguiente()) {
            // Converts one text and the amount of each row; DoNotOptimize keeps the compiler from
            // dropping results nobody uses.
            benchmark::DoNotOptimize(q.texto(1));
            benchmark::DoNotOptimize(q.decimal(7, 5));
            ++filas;
        }
    }
    state.counters["filas"] = filas;
    state.counters["fallos_pagina"] =
        benchmark::Counter(static_cast<double>(fallos_de_pagina() - fallos), benchmark::Counter::kAvgIterations);
}

// BM_archivo_<bank>_escritorio and _servidor.
#define TAZVEL_BENCH_ARCHIVO(banco, diseno)                       \
    void BM_archivo_##banco##_escritorio(benchmark::State& state) \
    {                                                             \
        archivo(state, false, diseno);                            \
    }                                                             \
    void BM_archivo_##banco##_servidor(benchmark::State& state)   \
    {                                                             \
        archivo(state, true, diseno);                             \
    }
// Each use defines two functions by pasting the name between BM_archivo_ and the kind. A layout
// added here also needs its line in the registrations below, or it is never run.
TAZVEL_BENCH_ARCHIVO(banesco, diseno_banesco)
TAZVEL_BENCH_ARCHIVO(mercantil, diseno_mercantil)
TAZVEL_BENCH_ARCHIVO(mercantil2, diseno_mercantil2)
TAZVEL_BENCH_ARCHIVO(bicentenario, diseno_bicentenario)
TAZVEL_BENCH_ARCHIVO(bicentenario_nvo, diseno_bicentenario_nvo)
TAZVEL_BENCH_ARCHIVO(bicentenario_ct, diseno_bicentenario_ct)
TAZVEL_BENCH_ARCHIVO(venezuela, diseno_venezuela)
TAZVEL_BENCH_ARCHIVO(sofitasa, diseno_sofitasa)
TAZVEL_BENCH_ARCHIVO(bancaribe, diseno_bancaribe)
TAZVEL_BENCH_ARCHIVO(banplus, diseno_banplus)
TAZVEL_BENCH_ARCHIVO(tarjetas, diseno_tarjetas)
TAZVEL_BENCH_ARCHIVO(tesoro, diseno_tesoro)
TAZVEL_BENCH_ARCHIVO(provincial, diseno_provincial)
TAZVEL_BENCH_ARCHIVO(provincial2, diseno_provincial2)
TAZVEL_BENCH_ARCHIVO(provincial3, diseno_provincial3)
TAZVEL_BENCH_ARCHIVO(bod, diseno_bod)
TAZVEL_BENCH_ARCHIVO(exterior, diseno_exterior)
TAZVEL_BENCH_ARCHIVO(fondo_comun, diseno_fondo_comun)

void BM_lectura_lineas_escritorio(benchmark::State& state)
{
    lectura(state, false);
}
void BM_lectura_lineas_servidor(benchmark::State& state)
{
    lectura(state, true);
}

// Wall-clock time is used because a server works in another process, whose CPU time would not show
// here. There is no final semicolon, so that Arg() can be chained.
#define TAZVEL_BENCH_BANCO(nombre) BENCHMARK(nombre)->Unit(benchmark::kMillisecond)->UseRealTime()
#define TAZVEL_BENCH_ARCHIVOS(banco)                                            \
    TAZVEL_BENCH_BANCO(BM_archivo_##banco##_escritorio)->Arg(1000)->Arg(10000); \
    TAZVEL_BENCH_BANCO(BM_archivo_##banco##_servidor)->Arg(1000)->Arg(10000)
TAZVEL_BENCH_ARCHIVOS(banesco);
TAZVEL_BENCH_ARCHIVOS(mercantil);
TAZVEL_BENCH_ARCHIVOS(mercantil2);
TAZVEL_BENCH_ARCHIVOS(bicentenario);
TAZVEL_BENCH_ARCHIVOS(bicentenario_nvo);
TAZVEL_BENCH_ARCHIVOS(bicentenario_ct);
TAZVEL_BENCH_ARCHIVOS(venezuela);
TAZVEL_BENCH_ARCHIVOS(sofitasa);
TAZVEL_BENCH_ARCHIVOS(bancaribe);
TAZVEL_BENCH_ARCHIVOS(banplus);
TAZVEL_BENCH_ARCHIVOS(tarjetas);
TAZVEL_BENCH_ARCHIVOS(tesoro);
TAZVEL_BENCH_ARCHIVOS(provincial);
TAZVEL_BENCH_ARCHIVOS(provincial2);
TAZVEL_BENCH_ARCHIVOS(provincial3);
TAZVEL_BENCH_ARCHIVOS(bod);
TAZVEL_BENCH_ARCHIVOS(exterior);
TAZVEL_BENCH_ARCHIVOS(fondo_comun);
// The floor is registered with the same two sizes as the files, so the figures compare directly.
TAZVEL_BENCH_BANCO(BM_lectura_lineas_escritorio)->Arg(1000)->Arg(10000);
TAZVEL_BENCH_BANCO(BM_lectura_lineas_servidor)->Arg(1000)->Arg(10000);

}  // namespace

// Nothing here measures text with fonts, so the default without a GUI application is enough.
int main(int argc, char** argv)
{
    return correr_benchmarks(argc, argv);
}
