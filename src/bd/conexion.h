#pragma once
// The connection to a company database: a QSqlDatabase of our own name with
// the kind of database it points at and the dialect that goes with it.
//
// conexion() is the one shared connection to the open company. Company
// creation opens a second one (conexion_creacion) on the new database.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

#include "bd/dialecto.h"
#include "bd/fallos_base.h"
#include "bd/resultado.h"

// A text column as the database declares it: its width in characters (0:
// none declared) and, on the server, its character set in lower case
// ("latin1", "utf8mb4"; empty on the desktop file, which holds any text).
struct ColumnaTexto {
    int ancho = 0;
    QString juego;
};
// The text columns of a table by name in lower case.
using ColumnasTexto = QHash<QString, ColumnaTexto>;

// A column of numbers with decimals (an amount, a rate, days) as the
// database declares it, "DOUBLE(15,5)": 15 digits in all, 5 of them
// decimals. Only columns that declare both are kept.
struct ColumnaNumero {
    int digitos = 0;
    int decimales = 0;
};
// The number columns of a table by name in lower case.
using ColumnasNumero = QHash<QString, ColumnaNumero>;

struct ParametrosConexion {
    TipoBase tipo = TipoBase::Escritorio;
    // Desktop kind: the SQLite file.
    QString archivo;
    // Server kind: MariaDB through QMYSQL, the fields given one by one.
    QString servidor = QStringLiteral("localhost");
    int puerto = 3306;
    QString usuario;
    QString clave;
    QString base;  // may be empty (no database chosen yet)

    // The desktop kind on that SQLite file.
    static ParametrosConexion escritorio(const QString& archivo)
    {
        ParametrosConexion p;
        p.archivo = archivo;
        return p;
    }
};

class Conexion {
public:
    Conexion();
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Closes the connection when it is open and opens it with the given
    // parameters. On failure answers false and leaves the description in
    // ultimo_error() (and fallo()); the connection stays closed.
    bool abrir(const ParametrosConexion& parametros);
    void cerrar();
    bool abierta() const;

    TipoBase tipo() const { return parametros_.tipo; }
    bool es_servidor() const { return parametros_.tipo == TipoBase::Servidor; }
    const ParametrosConexion& parametros() const { return parametros_; }
    const Dialecto& dialecto() const { return dialecto_; }
    // A name of the company this connection is open on (file or server/base).
    QString identidad() const;

    // Transactions nest: the outermost is the database's own, each one
    // begun inside it is a savepoint that its own end confirms or undoes.
    // Closing or reopening the connection forgets them (the server has
    // rolled back what was open). False on failure, described in
    // ultimo_error().
    // With `escritura` the outermost transaction of the desktop file takes
    // the file for writing at once (BEGIN IMMEDIATE), so that of two
    // writers the second is refused at its start rather than halfway; the
    // server starts as ever (its rows lock as they are written or read FOR
    // UPDATE).
    bool iniciar_transaccion(bool escritura = false);
    bool confirmar_transaccion();
    void deshacer_transaccion();
    int transacciones_abiertas() const { return transacciones_; }

    // Statements run through Consulta on this connection since it was
    // made: a benchmark or a test compares the counts of two runs.
    qint64 sentencias() const { return sentencias_; }
    void contar_sentencia() { ++sentencias_; }

    // The text columns of the table as the database itself declares them
    // (the server's information_schema; on the desktop file the declared
    // type "VARCHAR(50)"), read once per table and kept while the
    // connection stays open; an unknown table has none. A failed read is
    // not kept.
    Resultado<ColumnasTexto> columnas_texto(const QString& tabla);
    // Its number columns with decimals, read in the same go ("DOUBLE(15,5)"
    // on either kind; a column that declares no digits is not among them).
    Resultado<ColumnasNumero> columnas_numero(const QString& tabla);
    // Forgets what columnas_texto() and columnas_numero() read (after the
    // schema changed).
    void olvidar_columnas() { columnas_.clear(); }

    QSqlDatabase& base() { return db_; }
    QString nombre() const { return nombre_; }
    // The last failure as the database told it (the driver's words, for
    // the log and tests), or our own description of it.
    QString ultimo_error() const { return ultimo_error_; }
    // The last failure of this connection in the clerk's words
    // (bd/fallos_base.h): a conflict when it was a lock or a file held by
    // another writer.
    Fallo fallo() const;
    // Keeps a failure of our own (a Spanish description) or one already
    // translated as the connection's last.
    void anotar_error(const QString& descripcion);
    void anotar_fallo(const Fallo& fallo);

    // The write operation running on this connection, as it declared itself
    // (OperacionEnCurso, or a Transaccion that takes it: bd/consulta.h).
    // Declarations nest; the outermost names the failures, being what the
    // clerk asked for (paying a liquidation that records a treasury
    // movement is "pagar la liquidación"), up to the innermost one declared
    // apart (OperacionEscritura::aparte). Null when none is declared.
    const OperacionEscritura* operacion() const;
    void iniciar_operacion(const OperacionEscritura& operacion);
    void terminar_operacion();
    // A statement that writes the table, run inside a transaction of the
    // program's (a Transaccion: not one a caller begins itself, as the
    // tests' fixtures do around a whole test): without a declared
    // operation, the first record the outermost such transaction saved
    // (else the first it deleted) names the failures of its reads, begins
    // and ends; forgotten when it ends. escritura_anotada(): nothing more to
    // note (a saved record is noted, or no such transaction is open).
    void anotar_escritura(AccionSentencia accion, const QString& tabla);
    bool escritura_anotada() const;
    // The innermost transaction begun is a Transaccion's.
    void marcar_transaccion_propia();
    // A database's refusal on this connection in the clerk's words
    // (traducir_fallo), named by the operation running when there is one.
    Fallo traducir(ErrorBase e) const;

private:
    QString nombre_;
    QSqlDatabase db_;
    ParametrosConexion parametros_;
    Dialecto dialecto_;
    // A failure of the driver on the connection's own statements (its
    // opening, a transaction's begin or end), translated.
    void anotar_error_driver(const QSqlError& e, bool al_abrir);

    QString ultimo_error_;
    std::optional<Fallo> ultimo_fallo_;
    std::vector<OperacionEscritura> operaciones_;
    // Each open transaction, outermost first: whether it is a Transaccion's,
    // and the first record it wrote.
    struct NivelTransaccion {
        bool propia = false;
        std::optional<OperacionEscritura> escrita;
    };
    std::vector<NivelTransaccion> niveles_;
    // The outermost Transaccion's level; null when none is open.
    const NivelTransaccion* nivel_propio() const;
    NivelTransaccion* nivel_propio();
    int transacciones_ = 0;
    qint64 sentencias_ = 0;
    struct ColumnasTabla {
        ColumnasTexto textos;
        ColumnasNumero numeros;
    };
    Resultado<ColumnasTabla> columnas_tabla(const QString& tabla);
    QHash<QString, ColumnasTabla> columnas_;
};

// The shared connection to the open company; created closed on first use.
Conexion& conexion();

// True when the text is a plain SQL name (letters, digits, "_"), the only form
// in which table and column names are put into statements.
bool es_identificador(const QString& nombre);
