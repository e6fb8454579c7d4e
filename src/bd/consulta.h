#pragma once
// One statement on a connection. Each read or change makes its own Consulta,
// so nested reads simply use another one; nothing is shared between callers.
// Values always go in as bound parameters ("?" in the text).
//
//   Consulta q(conexion(), "select dpt_des from dpto where dpt_id=?");
//   if (q.ejecutar({7}) && q.siguiente()) nombre = q.texto(0);
//
// A failure is read back with fallo(), in the clerk's words (and stays as
// the connection's last failure): a core operation returns it in its
// Resultado.
//
// Amounts, rates, days and hours go in and come out as Decimal, exact on
// both kinds: bound as text on the server; on the desktop file as the
// nearest double, which SQLite's REAL and NUMERIC columns keep and which
// reads back exactly at the column's scale (SQLite holds 15 significant
// digits). Read them with decimal(i, scale of the column).
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>

#include "bd/decimal.h"
#include "bd/dialecto.h"
#include "bd/fallos_base.h"
#include "bd/resultado.h"

class Conexion;

class Consulta {
public:
    Consulta(Conexion& c, const QString& sql);

    // Runs the statement with the given values bound in order. Dates go in as
    // 'YYYY-MM-DD', date-times as 'YYYY-MM-DD HH:MM:SS' and times of day as
    // 'HH:MM:SS' on both kinds; a Decimal as above (one that is not valido()
    // fails the statement before it runs, with the reason). The statement is
    // prepared once: running it again with other values only binds them (a
    // batch of inserts). A failure answers fallo(): a caller tests it
    // (`if (!q.ejecutar(...))`) or hands it on.
    Resultado<void> ejecutar(std::initializer_list<QVariant> valores = {});
    Resultado<void> ejecutar(const QVariantList& valores);

    bool siguiente() { return q_.next(); }
    bool valida() const { return q_.isValid(); }
    QVariant valor(int i) const { return q_.value(i); }
    QVariant valor(const QString& columna) const { return q_.value(columna); }
    bool es_nulo(int i) const { return q_.isNull(i); }
    bool es_nulo(const QString& columna) const { return q_.isNull(columna); }
    QString texto(int i) const { return q_.value(i).toString(); }
    QString texto(const QString& columna) const { return q_.value(columna).toString(); }
    qint64 entero(int i) const { return q_.value(i).toLongLong(); }
    // A number that is no amount, rate, day or hour count (those: decimal()).
    double numero(int i) const { return q_.value(i).toDouble(); }
    // The column as an exact Decimal at `decimales` places, the column's
    // scale (or the caller's): the server's text parsed as it stands, the
    // desktop file's REAL through its shortest decimal form; more decimals
    // than that round half away from zero, as the server stores a DECIMAL.
    // NULL reads 0 (es_nulo() tells it apart). A value that is no number or
    // out of range gives nullopt, with the reason in fallo().
    std::optional<Decimal> decimal(int i, int decimales = Decimal::escala) const;
    std::optional<Decimal> decimal(const QString& columna, int decimales = Decimal::escala) const;
    // A date read back from either kind (QDateTime from the server, text from
    // the desktop file); invalid when NULL or unreadable.
    QDate fecha(int i) const;
    QDateTime fecha_hora(int i) const;
    // A time of day read back from either kind (QTime from a server TIME
    // column, "HH:MM:SS" text from the desktop file, or the time part of a
    // date-time); invalid when NULL or unreadable.
    QTime hora(int i) const;
    int columnas() const;
    int filas_afectadas() const { return q_.numRowsAffected(); }
    QVariant ultimo_id() const { return q_.lastInsertId(); }
    // The last failure as the driver told it (for the log and tests; a
    // window shows fallo()).
    QString error() const;
    // The last failure of this statement (its run, or a value it could not
    // read) in the clerk's words (bd/fallos_base.h), the driver's text as
    // its detail: the company busy when a lock did not come
    // (TipoFallo::Ocupada), a duplicate key when another user already wrote
    // the row (TipoFallo::Duplicado), else a database failure.
    Fallo fallo() const;
    // The last run failed because a row with the same primary or unique key
    // is already there (on either kind).
    bool clave_duplicada() const;
    // The last run failed because a value points at a row that is not there
    // (a foreign key, on either kind).
    bool referencia_inexistente() const;
    QSqlQuery& qt() { return q_; }

    // The value as it is bound on that kind of database.
    static QVariant valor_sql(const QVariant& v, TipoBase tipo);

private:
    // A statement that writes, run inside a transaction: noted on the
    // connection (Conexion::anotar_escritura).
    void anotar_escritura() const;

    Conexion& conexion_;
    QString sql_;
    // The last run's failure as it was worded then (by the operation
    // running on the connection at that moment).
    std::optional<Fallo> fallo_;
    // Mutable: reading a Decimal on the server switches the precision
    // policy for that one read.
    mutable QSqlQuery q_;
    bool preparada_ = false;
    // A failure of our own before or after the driver's (a value that could
    // not be bound or read); empty: the driver's last error.
    mutable QString motivo_;
};

// Runs one change statement.
Resultado<void> ejecutar_sql(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores = {});

// First column of the first row, or an invalid QVariant when there is no row
// or the statement fails.
QVariant valor_unico(Conexion& c, const QString& sql, std::initializer_list<QVariant> valores = {});

// A change of several statements runs inside one Transaccion: it rolls back
// when it leaves its scope without confirmar(). A change that reads what it
// is about to change starts as a writer (Escritura: on the desktop file the
// file is taken for writing at the start, BEGIN IMMEDIATE, so that a second
// writer waits or is refused there instead of failing halfway).
enum class ModoTransaccion { Diferida, Escritura };

// A write operation declares once what it does and on which record, for as
// long as it runs: a refusal of any statement inside it, a read or a
// transaction's end included, says so ("No se pudo guardar el cargo: se
// perdió la conexión con el servidor; ..."), not what that statement did.
// Declared at the top of the operation, before its first read. Nested
// declarations: the outermost names the failure (what the clerk asked for).
//
//   const OperacionEnCurso op(c, AccionSentencia::Guardar, QStringLiteral("trab_cargos"));
class OperacionEnCurso {
public:
    OperacionEnCurso(Conexion& c, const OperacionEscritura& operacion);
    OperacionEnCurso(Conexion& c, AccionSentencia accion, const QString& tabla)
        : OperacionEnCurso(c, OperacionEscritura{accion, tabla})
    {
    }
    ~OperacionEnCurso();
    OperacionEnCurso(const OperacionEnCurso&) = delete;
    OperacionEnCurso& operator=(const OperacionEnCurso&) = delete;

private:
    Conexion& conexion_;
};

class Transaccion {
public:
    explicit Transaccion(Conexion& c, ModoTransaccion modo = ModoTransaccion::Diferida);
    // The transaction of a write operation that declares itself with it
    // (OperacionEnCurso, from its begin to its end).
    Transaccion(Conexion& c, ModoTransaccion modo, const OperacionEscritura& operacion);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    bool iniciada() const { return iniciada_; }
    // Why it did not start (when !iniciada()).
    Fallo fallo() const;
    Resultado<void> confirmar();
    void deshacer();

private:
    Conexion& conexion_;
    std::optional<OperacionEnCurso> operacion_;
    bool iniciada_ = false;
    bool terminada_ = false;
};

// NULL as Qt's drivers bind it: a null variant, or a null text, date, time
// or byte array.
bool es_nulo_sql(const QVariant& v);

QDate leer_fecha(const QVariant& v);
QDateTime leer_fecha_hora(const QVariant& v);
QTime leer_hora(const QVariant& v);
