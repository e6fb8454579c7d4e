#pragma once
// The company a benchmark works on: a new one of either kind (a desktop
// file in a temporary folder, or a server database dropped at the end)
// with the schema, keys, starting rows and upgrades laid, then the rows of
// the benchmark's own (poblar). One company per kind is kept at a time on
// the shared connection (empresa_bench).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/resultado.h"
#include "common/memoria.h"
#include "schema/creacion.h"
#include "schema/llaves.h"
#include "schema/semillas.h"
#include "schema/upgrade/actualizacion.h"
#include "servidor.h"

class EmpresaBench {
public:
    virtual ~EmpresaBench()
    {
        conexion().cerrar();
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
                !ejecutar_sql(admin, QStringLiteral("create database %1 default character set latin1").arg(base_servidor_))) {
                error = QStringLiteral("no se pudo crear la base: ") + admin.ultimo_error();
                base_servidor_.clear();
                return false;
            }
            p.base = base_servidor_;
        } else {
            p = ParametrosConexion::escritorio(dir_.filePath(QStringLiteral("empresa.db")));
        }
        if (!conexion().abrir(p) || !crear_tablas(conexion()).estado) {
            error = QStringLiteral("no se pudo preparar la base: ") + conexion().ultimo_error();
            return false;
        }
        crear_llaves(conexion());
        if (!insertar_datos_iniciales(conexion(), clave_contable_inicial()).estado) {
            error = QStringLiteral("no se pudo preparar la base: ") + conexion().ultimo_error();
            return false;
        }
        actualizar_esquema(conexion());
        if (!poblar(error)) {
            error = QStringLiteral("no se pudo poblar la base: ") + error;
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
    QTemporaryDir dir_;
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

// The companies made, one per kind; main() empties it while Qt's SQL layer
// is still there (dropping a server company opens a connection).
inline std::map<bool, std::unique_ptr<EmpresaBench>>& empresas_bench()
{
    static std::map<bool, std::unique_ptr<EmpresaBench>> m;
    return m;
}

// The company of the kind, made at its first benchmark; nullptr (the
// benchmark skipped with the reason) when it cannot be made.
template <class E>
E* empresa_bench(bool servidor, const QString& prefijo, benchmark::State& state)
{
    static std::map<bool, QString> errores;
    auto& empresas = empresas_bench();
    if (!empresas.count(servidor) && !errores.count(servidor)) {
        // One shared connection: the other kind's company closes.
        empresas.clear();
        auto e = std::make_unique<E>();
        QString error;
        if (e->abrir(servidor, prefijo, error))
            empresas[servidor] = std::move(e);
        else
            errores[servidor] = error;
    }
    if (errores.count(servidor)) {
        state.SkipWithError(errores[servidor].toStdString().c_str());
        return nullptr;
    }
    return static_cast<E*>(empresas[servidor].get());
}

// main() of a benchmark program on companies.
inline int correr_benchmarks(int argc, char** argv)
{
    conservar_memoria_liberada();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    empresas_bench().clear();
    return 0;
}
