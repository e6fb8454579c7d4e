#pragma once
// The upgrade runner and the two upgrade scripts: the payroll's
// (actualizar_esquema, at every log-on) and the suite's
// (actualizar_base_datos, at company creation and on demand).
//
// Every step is tried once per run, in order; a failing step is passed over
// and the run goes on. A trigger's follow-ups run only when the trigger
// succeeded (its table or column is new). Nothing is shown to the user; the
// result counts the failures, and separately those that are not the usual
// "already there" of a second run, so that callers can say so.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "schema/upgrade/ejecutor.h"
#include "schema/upgrade/pasos.h"

class Conexion;

struct ResultadoActualizacion {
    int pasos = 0;         // statements and queries tried
    int fallidos = 0;      // of them, failed or passed over
    int inesperados = 0;   // failures other than "already there" / duplicates
    QStringList detalles;  // "file:line: error" of each unexpected failure
};

class Actualizador {
public:
    using Llamada = std::function<bool(Actualizador&, const QStringList& argumentos)>;

    explicit Actualizador(Ejecutor& e, QDate hoy = QDate::currentDate());

    void correr(const std::vector<Paso>& pasos);
    const ResultadoActualizacion& resultado() const { return r_; }
    Ejecutor& ejecutor() { return e_; }
    QDate hoy() const { return hoy_; }
    void registrar(const QString& nombre, Llamada llamada) { llamadas_[nombre] = std::move(llamada); }

    // Runs one statement as a step of the run (counted, failures noted).
    bool sentencia(const QString& sql, const QVariantList& valores, const QString& origen);
    // The same for a statement that may change the schema: on the server,
    // one whose effect is already there is passed over without being sent
    // and counted as the server would answer it (an "already there"
    // failure, or a success for CREATE TABLE IF NOT EXISTS). `cambio` is
    // what it does when the caller knows it better than its text says.
    bool sentencia_esquema(const QString& sql, const QVariantList& valores, const QString& origen,
                           std::optional<CambioEsquema> cambio = std::nullopt);
    // Notes a failure of a step done by the program's code.
    void fallo(const QString& origen, const ErrorSql& error, const QString& sql = QString());
    void fallo(const QString& origen, const Fallo& error, const QString& sql = QString())
    {
        fallo(origen, ErrorSql::de(error), sql);
    }

    // True for the failures a second run meets by design: the table, column,
    // key or row is already there (or already gone).
    static bool fallo_esperado(const ErrorSql& e, const QString& sql = QString());

private:
    bool paso(const Paso& p, const FilaConsulta* fila);
    bool bloque(const std::vector<Paso>& pasos, const FilaConsulta* fila);
    // Text with {column} and {@value} resolved: columns and dates bound.
    QString preparar(const QString& sql, const FilaConsulta* fila, QVariantList* valores) const;
    bool crear_tabla(const Paso& p);
    // Runs the query of a lookup or loop step (counted as a step).
    Resultado<std::vector<FilaConsulta>> leer_filas(const Paso& p, const FilaConsulta* fila);
    bool agregar_columnas(const Paso& p);
    // Several statements as one step: one transaction, all or none.
    bool varias(const QStringList& sentencias, const QString& origen);

    // Desktop kind: ALTER TABLE ... ADD FOREIGN KEY on a table created
    // earlier in this run (still empty) remakes it with the key declared.
    std::optional<bool> foranea_en_tabla_nueva(const QString& sql, const QString& origen);

    // The schema read once per run (server), kept current as steps succeed;
    // nullptr when it cannot be read.
    EsquemaLeido* esquema();

    Ejecutor& e_;
    QDate hoy_;
    std::optional<EsquemaLeido> esquema_;
    bool sin_esquema_ = false;
    std::map<QString, Tabla> creadas_;  // tables created in this run (desktop)
    ResultadoActualizacion r_;
    std::map<QString, Llamada> llamadas_;
};

// The SQLite form of an ALTER TABLE that only adds columns and indexes: one
// statement per column or index; nullopt when the statement does anything
// else (SQLite has no form of it).
struct AlterEscritorio {
    QString tabla;
    std::vector<Columna> columnas;
    std::vector<Llave> indices;
};
std::optional<QStringList> traducir_alter_escritorio(const QString& sql, AlterEscritorio* partes = nullptr);

// The payroll upgrade on the given connection.
ResultadoActualizacion actualizar_esquema(Conexion& c, QDate hoy = QDate::currentDate());
// The suite upgrade on the given connection. It uses the dialect of that
// connection and nothing of the log-on.
ResultadoActualizacion actualizar_base_datos(Conexion& c, QDate hoy = QDate::currentDate());

// Writes a run's outcome to the program's log: an information line with the
// steps run and those that failed as expected (already there), and only
// when some step failed otherwise a warning with their count and one for
// each. `script` names the run ("nómina", "suite") and the company.
void anotar_actualizacion(const QString& script, const ResultadoActualizacion& r);

// The sections of each script, in run order.
QStringList secciones_nomina();
QStringList secciones_suite();
