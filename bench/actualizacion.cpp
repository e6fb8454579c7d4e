// The payroll upgrade runs at every log-on: its cost on a database that is
// already up to date is the wait the user sees. One benchmark per kind; the
// server one needs TAZVEL_MYSQL_HOST/_PORT/_USER/_PASSWORD (scripts/test
// prints how to start a server) and is skipped without them.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "schema/creacion.h"
#include "schema/llaves.h"
#include "schema/semillas.h"
#include "schema/upgrade/actualizacion.h"
#include "servidor.h"

namespace {

bool preparar(Conexion& c)
{
    if (!crear_tablas(c).estado)
        return false;
    crear_llaves(c);
    if (!insertar_datos_iniciales(c, clave_contable_inicial()).estado)
        return false;
    actualizar_esquema(c);
    return true;
}

void BM_actualizar_esquema_escritorio(benchmark::State& state)
{
    QTemporaryDir dir;
    Conexion c;
    ParametrosConexion p;
    p.archivo = dir.filePath("empresa.db");
    if (!c.abrir(p) || !preparar(c)) {
        state.SkipWithError("no se pudo preparar la base");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(actualizar_esquema(c));
}
BENCHMARK(BM_actualizar_esquema_escritorio)->Unit(benchmark::kMillisecond);

void BM_actualizar_esquema_servidor(benchmark::State& state)
{
    ParametrosConexion p;
    if (!parametros_servidor(p)) {
        state.SkipWithError("sin servidor (TAZVEL_MYSQL_HOST)");
        return;
    }
    const QString base = QStringLiteral("tzb_%1").arg(QCoreApplication::applicationPid());
    Conexion admin;
    if (!admin.abrir(p) ||
        !ejecutar_sql(admin, QStringLiteral("create database %1 default character set latin1").arg(base))) {
        state.SkipWithError("no se pudo crear la base");
        return;
    }
    p.base = base;
    {
        Conexion c;
        if (c.abrir(p) && preparar(c)) {
            for (auto _ : state)
                benchmark::DoNotOptimize(actualizar_esquema(c));
        } else {
            state.SkipWithError("no se pudo preparar la base");
        }
    }
    (void)ejecutar_sql(admin, QStringLiteral("drop database %1").arg(base));
}
BENCHMARK(BM_actualizar_esquema_servidor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
