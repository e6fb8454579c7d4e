#pragma once
// The company a benchmark works on: a new one of either kind (a desktop
// file in a temporary folder, or a server database dropped at the end)
// with the schema, keys, starting rows and upgrades laid as the program
// lays them for a new company, then the rows of the benchmark's own
// (poblar). A company of each kind is kept (empresa_bench); the shared
// connection is open on the one a benchmark asked for last.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/escritura_masiva.h"
#include "bd/resultado.h"
#include "common/memoria.h"
#include "engine/familias_variables.h"
#include "engine/prenomina.h"
#include "schema/creacion.h"
#include "schema/llaves.h"
#include "schema/semillas.h"
#include "schema/upgrade/actualizacion.h"
#include "servidor.h"

// The most workers a fixture makes for a size of `n`: all of them, unless
// TAZVEL_BENCH_TOPE says fewer. The check that runs each benchmark once at
// its smallest size sets it to that size, so that no company is filled for
// the sizes it does not run.
inline int tope_trabajadores(int n)
{
    const int tope = qEnvironmentVariableIntValue("TAZVEL_BENCH_TOPE");
    return tope > 0 && tope < n ? tope : n;
}

// The periods (fortnights, months) of history a fixture lays where it lays
// `n`: all of them, or the first only under that check, which asks whether
// each benchmark still runs to its end, not how long it takes.
inline int periodos_bench(int n)
{
    return qEnvironmentVariableIntValue("TAZVEL_BENCH_TOPE") > 0 ? std::min(n, 1) : n;
}

class EmpresaBench {
public:
    virtual ~EmpresaBench()
    {
        if (en_conexion() == this) {
            conexion().cerrar();
            en_conexion() = nullptr;
        }
        if (!base_servidor_.isEmpty()) {
            Conexion admin;
            if (admin.abrir(admin_))
                (void)ejecutar_sql(admin, QStringLiteral("drop database %1").arg(base_servidor_));
        }
    }

    // Opens the shared connection on a new company (a server database named
    // after `prefijo`); false (with the reason in `error`) when it cannot.
    bool abrir(bool servidor, const QString& prefijo, QString& error)
    {
        ParametrosConexion p;
        if (servidor) {
            if (!parametros_servidor(p)) {
                error = QStringLiteral("sin servidor (TAZVEL_MYSQL_HOST)");
                return false;
            }
            admin_ = p;
            Conexion admin;
            base_servidor_ = prefijo + QStringLiteral("_%1").arg(QCoreApplication::applicationPid());
            if (!admin.abrir(p) ||
                !ejecutar_sql(admin,
                              QStringLiteral("create database %1 default character set latin1").arg(base_servidor_))) {
                error = QStringLiteral("no se pudo crear la base: ") + admin.ultimo_error();
                base_servidor_.clear();
                return false;
            }
            p.base = base_servidor_;
        } else {
            p = ParametrosConexion::escritorio(dir_.filePath(QStringLiteral("empresa.db")));
        }
        propios_ = p;
        en_conexion() = this;
        if (!conexion().abrir(p) || !crear_tablas(conexion()).estado) {
            error = QStringLiteral("no se pudo preparar la base: ") + conexion().ultimo_error();
            return false;
        }
        crear_llaves(conexion());
        if (!insertar_datos_iniciales(conexion(), clave_contable_inicial()).estado) {
            error = QStringLiteral("no se pudo preparar la base: ") + conexion().ultimo_error();
            return false;
        }
        // The upgrades of a company the program made: the suite's, then the
        // payroll's.
        actualizar_base_datos(conexion());
        actualizar_esquema(conexion());
        if (!poblar(error)) {
            error = QStringLiteral("no se pudo poblar la base: ") + error;
            return false;
        }
        return true;
    }

    // Puts the shared connection on this company (reopened when it was on
    // the other kind's); false (with the reason in `error`) when it cannot.
    bool activar(QString& error)
    {
        if (en_conexion() == this && conexion().abierta())
            return true;
        en_conexion() = this;
        if (!conexion().abrir(propios_)) {
            error = QStringLiteral("no se pudo abrir la base: ") + conexion().ultimo_error();
            return false;
        }
        return true;
    }

    // A folder of the company's own for files.
    QString carpeta() const { return dir_.path(); }

protected:
    // The benchmark's rows; false with the reason in `error`.
    virtual bool poblar(QString& error) = 0;

private:
    // The company the shared connection is open on.
    static EmpresaBench*& en_conexion()
    {
        static EmpresaBench* e = nullptr;
        return e;
    }

    QTemporaryDir dir_;
    ParametrosConexion propios_;
    ParametrosConexion admin_;
    QString base_servidor_;
};

// A company whose rows are laid by one checked operation.
class EmpresaFilas : public EmpresaBench {
protected:
    bool poblar(QString& error) override
    {
        const auto r = poblar_filas();
        if (!r)
            error = r.error().mensaje();
        return r.ok();
    }
    virtual Resultado<void> poblar_filas() = 0;
};

// A fortnightly payroll process of the benchmark's own.
inline Resultado<void> insertar_proceso_bench(Conexion& c, int id, const QString& descripcion)
{
    return ejecutar_sql(c,
                        QStringLiteral("insert into trab_tipo_nomina (id_tipo_nomina, descripcion, periodicidad, dias, "
                                       "prestamo, vacacion, especial) values (?,?,'Quincenal',15,0,0,0)"),
                        {id, descripcion});
}

// A payable concept ("Total") of a process: its code, description, kind
// ("Asignación" or "Deducción"), priority, number and employer's-contribution
// flag.
inline Resultado<void> insertar_concepto_bench(Conexion& c, int proceso, const QString& codigo,
                                               const QString& descripcion, const QString& tipo, int prioridad,
                                               int numero, const QVariant& aportes = 0)
{
    return ejecutar_sql(
        c,
        QStringLiteral("insert into trab_conceptos (id_tipo_nomina, id_concepto, descripcion, tipo_concepto, "
                       "tipo_movimiento, valor_manual, sueldo_integral, recibo, prioridad, prestamo, prestaciones, "
                       "vacaciones, id_concepto_nomina, aportes, anticipo, islr, adicional, interes) "
                       "values (?,?,?,?,'Total',0,0,0,?,0,0,0,?,?,0,0,0,0)"),
        {proceso, codigo, descripcion, tipo, prioridad, numero, aportes});
}

// The seeded process of fortnightly employees (24 concepts, ten of them
// manual) and its manual concepts with their ids.
constexpr int proceso_empleados_bench = 1;
inline const std::pair<const char*, int> conceptos_manuales_bench[] = {
    {"PNE_DNL", 1},  {"PNE_TBP", 4},  {"PNE_CHD", 5},  {"PNE_CHN", 7},  {"PNE_CDF", 9},
    {"PNE_TRA", 11}, {"PNE_TOA", 12}, {"PNE_CDI", 18}, {"PNE_TAP", 20}, {"PNE_TOD", 21},
};

// A worker's salary: 1,000 to 5,999 and some cents.
inline Decimal sueldo_bench(int id)
{
    return Decimal(1000 + id % 5000) + dividir(Decimal(id % 100), 100, 2);
}

// The workers of a company: ids 1 to `cantidad`, active, of worker types 1
// to 3, hired on 6 January 2020, with their salary, a national id of digits,
// a position and none of the flags set; with `id_banco`, every one has an
// account of that bank (savings and current in turn, 20 digits starting
// "0134").
struct TrabajadoresBench {
    int cantidad = 0;
    qint64 id_banco = 0;
};

inline Resultado<void> insertar_trabajadores_bench(Conexion& c, const TrabajadoresBench& t)
{
    EscrituraMasiva w(c, QStringLiteral("trabajador"),
                      {QStringLiteral("id_trabajador"), QStringLiteral("cedula"), QStringLiteral("nombre"),
                       QStringLiteral("apellido"), QStringLiteral("tipotrabajador"), QStringLiteral("sueldo"),
                       QStringLiteral("tipo_cb"), QStringLiteral("nro_cb"), QStringLiteral("id_banco")},
                      {{QStringLiteral("fecha_ing"), QDate(2020, 1, 6)},
                       {QStringLiteral("cond_laboral"), QStringLiteral("Activo")},
                       {QStringLiteral("venezolano"), QStringLiteral("V")},
                       {QStringLiteral("tipocargo"), 1},
                       {QStringLiteral("vendedor"), 0},
                       {QStringLiteral("instalador"), 0},
                       {QStringLiteral("cobrador"), 0},
                       {QStringLiteral("zurdo"), 0},
                       {QStringLiteral("diario"), 0},
                       {QStringLiteral("nfaov"), 0}});
    for (int id = 1; id <= t.cantidad; ++id) {
        const bool con_cuenta = t.id_banco > 0;
        w.entero(id);
        w.texto(QString::number(10000000 + id));
        w.texto(QStringLiteral("NOMBRE%1").arg(id));
        w.texto(QStringLiteral("APELLIDO%1").arg(id));
        w.entero(1 + id % 3);
        w.decimal(sueldo_bench(id));
        w.texto(con_cuenta ? (id % 2 == 1 ? QStringLiteral("CA") : QStringLiteral("CC")) : QString());
        w.texto(con_cuenta ? QStringLiteral("0134%1").arg(id, 16, 10, QLatin1Char('0')) : QString());
        w.entero(con_cuenta ? t.id_banco : 0);
        if (auto r = w.fila(); !r)
            return r;
    }
    return w.terminar();
}

// Manual values of the seeded process for every `cada`-th worker of the
// first `cantidad`: each of the process's manual concepts, 0 to 6.
inline Resultado<void> insertar_valores_manuales_bench(Conexion& c, int cantidad, int cada)
{
    EscrituraMasiva w(c, QStringLiteral("trab_valor_manual"),
                      {QStringLiteral("id_trabajador"), QStringLiteral("id_concepto"), QStringLiteral("valor"),
                       QStringLiteral("id_concepto_nomina")},
                      {{QStringLiteral("id_tipo_nomina"), proceso_empleados_bench},
                       {QStringLiteral("descripcion"), QStringLiteral("CONCEPTO")}});
    for (int id = cada; id <= cantidad; id += cada) {
        for (const auto& [codigo, concepto] : conceptos_manuales_bench) {
            w.entero(id);
            w.texto(QString::fromLatin1(codigo));
            w.decimal(Decimal((id * 3 + concepto) % 7));
            w.entero(concepto);
            if (auto r = w.fila(); !r)
                return r;
        }
    }
    return w.terminar();
}

// The run's options with the engine's own variable providers; a name of the
// seeded formulas that no provider of the engine gives (yet) is given here,
// after them.
inline OpcionesPrenomina opciones_prenomina_bench(ModoEvaluacion modo = ModoEvaluacion::Lotes)
{
    OpcionesPrenomina o;
    auto familias = familias_prenomina();
    for (const char* nombre : {"TDIASTRAB"}) {
        bool dado = false;
        for (const auto& f : familias)
            dado = dado || f->nombres().contains(QLatin1String(nombre), Qt::CaseInsensitive);
        if (!dado) {
            auto faltante =
                std::make_shared<FamiliaEnMemoria>(OrdenFamilia::Trabajador, QStringList{QLatin1String(nombre)});
            faltante->poner(0, 15_d);
            familias.push_back(faltante);
        }
    }
    o.familias = familias;
    o.modo = modo;
    return o;
}

// The companies made, by kind and variant; main() empties it while Qt's SQL
// layer is still there (dropping a server company opens a connection).
inline std::map<std::pair<bool, int>, std::unique_ptr<EmpresaBench>>& empresas_bench()
{
    static std::map<std::pair<bool, int>, std::unique_ptr<EmpresaBench>> m;
    return m;
}

// The company of the kind, made at its first benchmark and kept for the
// kind's next ones (benchmarks of both kinds taking turns do not make their
// companies again), with the shared connection put on it; nullptr (the
// benchmark skipped with the reason) when it cannot be made. A company made
// from a `variante` (E(variante): a number of workers, say) is made anew
// for another variant of its kind.
template <class E>
E* empresa_bench(bool servidor, const QString& prefijo, benchmark::State& state, int variante = 0)
{
    static std::map<std::pair<bool, int>, QString> errores;
    const std::pair<bool, int> clave{servidor, variante};
    auto& empresas = empresas_bench();
    if (!empresas.count(clave) && !errores.count(clave)) {
        std::erase_if(empresas, [servidor](const auto& par) { return par.first.first == servidor; });
        std::unique_ptr<E> e;
        if constexpr (std::is_constructible_v<E, int>)
            e = std::make_unique<E>(variante);
        else
            e = std::make_unique<E>();
        QString error;
        if (e->abrir(servidor, prefijo, error))
            empresas[clave] = std::move(e);
        else
            errores[clave] = error;
    }
    if (errores.count(clave)) {
        state.SkipWithError(errores[clave].toStdString().c_str());
        return nullptr;
    }
    QString error;
    if (!empresas[clave]->activar(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return nullptr;
    }
    return static_cast<E*>(empresas[clave].get());
}

// main() of a benchmark program on companies. `con_fuentes`: the program
// lays out sheets (which measure their texts with fonts) or paints pages,
// so it runs a GUI application, offscreen.
inline int correr_benchmarks(int argc, char** argv, bool con_fuentes = false)
{
    conservar_memoria_liberada();
    std::unique_ptr<QCoreApplication> app;
    if (con_fuentes) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    empresas_bench().clear();
    return 0;
}
