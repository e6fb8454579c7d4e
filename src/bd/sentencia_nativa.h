#pragma once
// A small statement run many thousand times on the desktop file, prepared
// once through SQLite's own interface on the connection's handle: each run
// only binds, steps and reads, without what Qt's driver adds per run (the
// engine evaluates one formula per worker and concept this way).
//
//   SentenciaNativa s(cx, "select round(?*2.0,2)");
//   s.doble(0, 1.5);
//   const auto fila = s.ejecutar();     // true: a row is there to read
//   if (fila && *fila) valor = s.decimal(0, 2);
//   s.terminar();                       // lets the row go
//
// Values read back as a Consulta reads them on the desktop file. On a
// server connection nothing is prepared (preparada() is false, fallo() says
// why).
#include <QByteArrayView>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct sqlite3;
struct sqlite3_stmt;

class SentenciaNativa {
public:
    SentenciaNativa(Conexion& c, const QString& sql);
    ~SentenciaNativa();
    SentenciaNativa(const SentenciaNativa&) = delete;
    SentenciaNativa& operator=(const SentenciaNativa&) = delete;

    bool preparada() const { return st_ != nullptr; }
    // Why it is not prepared, or why its last run failed.
    const Fallo& fallo() const { return fallo_; }

    // Binds value `i` (counted from 0); a binding refused fails the next run.
    void doble(int i, double v);
    void texto(int i, QByteArrayView v);

    // Runs it from the start: true when a row came, false when none did.
    Resultado<bool> ejecutar();
    // Column `i` of the row: NULL?, and as Consulta::decimal reads it
    // (the reason when it is no number).
    bool es_nulo(int i) const;
    double numero(int i) const;
    Resultado<Decimal> decimal(int i, int decimales) const;
    // Ends the run (the row read); the bindings stay.
    void terminar();

private:
    Fallo fallo_sqlite() const;

    const Conexion& conexion_;
    sqlite3* h_ = nullptr;
    QString sql_;
    sqlite3_stmt* st_ = nullptr;
    int atadura_ = 0;  // the first binding refused since the last run
    Fallo fallo_{QString(), TipoFallo::BaseDatos};
};

// A value of one of the integer types, bound as an integer.
bool es_entero_qt(const QVariant& v);
// The SQLite handle of an open desktop connection; null on the server or
// when the driver gives none.
sqlite3* manejador_sqlite(Conexion& c);
// The MariaDB client library's handle of an open server connection; null on
// the desktop, when the driver gives none, or when the program is built
// without the library's headers.
struct st_mysql;
st_mysql* manejador_mariadb(Conexion& c);
// A failure of the server as Consulta tells it, in the clerk's words
// (bd/fallos_base.h), for the statement given (its table names the record,
// unless an operation running on the connection names it: Conexion::traducir):
// a lock that did not come or a deadlock is the company busy
// (Fallo::ocupada), a duplicate key Fallo::duplicado.
Fallo fallo_servidor(const Conexion& c, const QSqlError& e, const QString& sentencia = QString());
// The last failure on the desktop file's handle, likewise: the file held by
// another writer longer than the busy wait is the company busy.
Fallo fallo_de_sqlite(const Conexion& c, sqlite3* h, const QString& sentencia = QString());
// Column `i` of a statement's row as Qt's driver hands it to a Consulta,
// and as Consulta::decimal reads it (a REAL through Decimal::de_doble).
QVariant valor_sqlite(sqlite3_stmt* st, int i);
Resultado<Decimal> decimal_sqlite(sqlite3_stmt* st, int i, int decimales);
