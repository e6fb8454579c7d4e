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
#include "resultados.h"

// How far a test database is laid before the test gets it.
enum class EstadoBase {
    Vacia,          // no tables
    Esquema,        // the base schema's tables
    Inicial,        // a new company: tables, foreign keys and starting rows
    PrimerIngreso,  // Inicial plus the payroll upgrade of the first log-on
    // A company as the program makes it (creation on a server, or the
    // desktop template): Inicial plus the suite upgrade, then the payroll
    // upgrade of the first log-on. Tables and columns that only the suite
    // upgrade lays (td_vend, marca, cnotas, ncomp, ...) are there.
    EmpresaDelPrograma,
};

class BaseDePrueba {
public:
    // A fresh database of that kind in the given state; nullptr with the
    // reason in *motivo when it cannot be made (no server). Each state is
    // built once (per test program on the desktop kind, per schema version
    // on the server) and copied for every test.
    static std::unique_ptr<BaseDePrueba> crear(TipoBase tipo, QString* motivo, EstadoBase estado = EstadoBase::Vacia);
    // A server database in the given state (not Vacia), lent from a pool of
    // the state's copies for as long as this object lives: no other test
    // gets it meanwhile. A copy is brought back to the state by difference
    // (tables whose definition, AUTO_INCREMENT counter or rows differ are
    // made again) when it is given back, or on lending when it was not, so
    // a borrower may change anything, schema included; one that works inside
    // a transaction and rolls it back leaves nothing to mend. The desktop kind and the empty state get a database
    // of their own, as with crear().
    // `copia` asks for that copy of the pool (-1: the first free one).
    static std::unique_ptr<BaseDePrueba> prestar(TipoBase tipo, QString* motivo, EstadoBase estado, int copia = -1);
    ~BaseDePrueba();

    const ParametrosConexion& parametros() const { return parametros_; }
    QString carpeta() const;
    bool prestada() const { return admin_ != nullptr; }
    // The lent copy is no longer in its state: it is dropped, and remade for
    // the next borrower.
    void descartar();
    // Brings a server database of a state back to it by difference, as a
    // lent copy is before it is lent again; false with the reason.
    bool volver_al_estado(QString* motivo);
    // Gives a lent copy back in its state, marked so, so that the next
    // borrower takes it as it is: brought back by difference, or, after a
    // rolled-back transaction, only its AUTO_INCREMENT counters put back.
    // Unmarked (a borrower that failed or died), it is mended on lending.
    bool devolver(bool solo_contadores);

private:
    BaseDePrueba() = default;
    ParametrosConexion parametros_;
    EstadoBase estado_ = EstadoBase::Vacia;
    QString plantilla_;  // a lent copy's template
    std::unique_ptr<QTemporaryDir> carpeta_;
    // A lent copy: the connection that holds its lock.
    std::unique_ptr<Conexion> admin_;
};

// Builds the template of every state (desktop, and server when one is
// configured) ahead of the tests; false with the reason on failure. The
// test programs do it on "--preparar-plantillas", which ctest runs first.
bool preparar_plantillas(QString* error);
// Makes copy number `copia` of the server pool of every state ready (on
// "--preparar-copia N", which ctest runs after the templates, one step per
// test that may run at once), so that no test waits for a copy to be made.
bool preparar_copias(int copia, QString* error);

// Server parameters from the environment; false when none is configured.
bool servidor_de_prueba(ParametrosConexion& p);
// When no server is configured: a test fails under CI and is skipped
// elsewhere. Call through the macro so that GTEST_SKIP leaves the test.
bool sin_servidor_debe_fallar();

class PruebaBD : public ::testing::TestWithParam<TipoBase> {
protected:
    // The state a fixture's tests start from; override to start further on.
    virtual EstadoBase estado_inicial() const { return EstadoBase::Vacia; }
    // On the server, whether each test has its database to itself without
    // a transaction around it (a lent copy of its state, mended by
    // difference for the next test), or works inside one transaction that
    // is rolled back at its end (nothing to mend). A fixture answers false
    // only when none of its tests changes the schema (MariaDB commits before
    // CREATE, ALTER, DROP, ... of a table, a failing one too, and so before
    // every upgrade run), writes through a second connection, or closes or
    // reopens conexion(); a test whose changes stayed all the same fails.
    // The desktop kind always copies its file.
    virtual bool necesita_base_propia() const { return true; }
    // A fixture's own rows and settings, laid once the database is open
    // (not called when the test is skipped or its database failed).
    virtual void preparar() {}
    void SetUp() override;
    void TearDown() override;
    Conexion& c() { return conexion(); }
    bool es_servidor() const { return GetParam() == TipoBase::Servidor; }
    // The server drops the session of c() (killed from a second
    // connection), as when the network fails: every statement on it fails
    // from then on, until it is opened again. The server kind only.
    void perder_conexion();

    std::unique_ptr<BaseDePrueba> base_;
    std::unique_ptr<AvisosGuion> avisos_;
    qint64 preparacion_ms_ = 0;

private:
    qint64 sesion_prestada_ = 0;  // the server session that holds the transaction
};

// Names the instantiations "Escritorio" and "Servidor".
std::string nombre_tipo(const ::testing::TestParamInfo<TipoBase>& info);

// Both kinds: for code whose SQL or data handling can differ by kind
// (dialect pieces, types read back, schema and upgrade work, keys, ...).
#define TAZVEL_AMBOS_TIPOS(Fixture) \
    INSTANTIATE_TEST_SUITE_P(Tipos, Fixture, ::testing::Values(TipoBase::Escritorio, TipoBase::Servidor), nombre_tipo)

// The desktop kind alone: for code that sends only SQL that both kinds read
// alike and handles what comes back the same way whatever the kind.
#define TAZVEL_SOLO_ESCRITORIO(Fixture) \
    INSTANTIATE_TEST_SUITE_P(Tipos, Fixture, ::testing::Values(TipoBase::Escritorio), nombre_tipo)

// The server kind alone: for what only the server has (several clerks'
// connections at once, its locks, its procedures).
#define TAZVEL_SOLO_SERVIDOR(Fixture) \
    INSTANTIATE_TEST_SUITE_P(Tipos, Fixture, ::testing::Values(TipoBase::Servidor), nombre_tipo)

// Creates the named tables of the base schema on the connection (a fixture
// that needs only a few of them).
void crear_tablas_prueba(Conexion& c, const QStringList& tablas);

// The lines that differ between two schema dumps ("+ " new, "- " gone),
// empty when they are the same.
QString diferencias(const QString& antes, const QString& despues);
