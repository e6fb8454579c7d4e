#pragma once
// Company databases for tests, of either kind. The server kind uses the
// MariaDB server that scripts/test starts (TAZVEL_MYSQL_HOST, _PORT, _USER,
// _PASSWORD); each database gets a name of its own and is dropped at the end.
//
// PruebaBD is the fixture of tests parameterised over both kinds: it opens
// the shared connection conexion() on a fresh empty database, resets the
// session and installs scripted prompts.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "avisos_guion.h"
#include "bd/conexion.h"

// How far a test database is laid before the test gets it.
enum class EstadoBase {
    Vacia,    // no tables
    Esquema,  // the base schema's tables
    Inicial,  // a new company: tables, foreign keys and starting rows
    PrimerIngreso,  // Inicial plus the payroll upgrade of the first log-on
};

class BaseDePrueba {
public:
    // A fresh database of that kind in the given state; nullptr with the
    // reason in *motivo when it cannot be made (no server). Each state is
    // built once (per test program on the desktop kind, per schema version
    // on the server) and copied for every test.
    static std::unique_ptr<BaseDePrueba> crear(TipoBase tipo, QString* motivo,
                                               EstadoBase estado = EstadoBase::Vacia);
    ~BaseDePrueba();

    const ParametrosConexion& parametros() const { return parametros_; }
    QString carpeta() const;

private:
    BaseDePrueba() = default;
    ParametrosConexion parametros_;
    std::unique_ptr<QTemporaryDir> carpeta_;
};

// Server parameters from the environment; false when none is configured.
bool servidor_de_prueba(ParametrosConexion& p);
// When no server is configured: a test fails under CI and is skipped
// elsewhere. Call through the macro so that GTEST_SKIP leaves the test.
bool sin_servidor_debe_fallar();

class PruebaBD : public ::testing::TestWithParam<TipoBase> {
protected:
    // The state a fixture's tests start from; override to start further on.
    virtual EstadoBase estado_inicial() const { return EstadoBase::Vacia; }
    // A fixture's own rows and settings, laid once the database is open
    // (not called when the test is skipped or its database failed).
    virtual void preparar() {}
    void SetUp() override;
    void TearDown() override;
    Conexion& c() { return conexion(); }
    bool es_servidor() const { return GetParam() == TipoBase::Servidor; }

    std::unique_ptr<BaseDePrueba> base_;
    std::unique_ptr<AvisosGuion> avisos_;
};

// Names the instantiations "Escritorio" and "Servidor".
std::string nombre_tipo(const ::testing::TestParamInfo<TipoBase>& info);

#define TAZVEL_AMBOS_TIPOS(Fixture)                                                          \
    INSTANTIATE_TEST_SUITE_P(Tipos, Fixture,                                                 \
                             ::testing::Values(TipoBase::Escritorio, TipoBase::Servidor), \
                             nombre_tipo)


// Creates the named tables of the base schema on the connection (a fixture
// that needs only a few of them).
void crear_tablas_prueba(Conexion& c, const QStringList& tablas);

// The lines that differ between two schema dumps ("+ " new, "- " gone),
// empty when they are the same.
QString diferencias(const QString& antes, const QString& despues);
