#pragma once
// Many rows into one table at the speed of the database's own interface: the
// engine's pre-payroll lines, and any other write of many rows (a run
// converted into the payroll, the vacation and profit-sharing runs,
// imports).
//
//   EscrituraMasiva w(cx, "trab_pre_nomina", {"id_trabajador", "monto", "dpto"},
//                     {{"id_proceso", 7}, {"fecha_inicio", desde}});
//   for (const Linea& l : lineas) {
//       w.entero(l.trabajador);
//       w.decimal(l.monto);
//       w.valor(l.dpto);
//       if (const auto r = w.fila(); !r)
//           return r;                    // w.fila_fallida(): which one
//   }
//   if (const auto r = w.terminar(); !r)
//       return r;
//
// It writes inside the caller's transaction and never begins or ends one.
// A failure stops it: the rows of the failed write are not there, those
// written before are, and the caller's rollback takes them away. Every later
// call answers the same failure. Rows given after the last write and not
// followed by terminar() are dropped.
//
// Values are stored as a bound Consulta stores them: a Decimal as the
// nearest double on the desktop file and as its exact decimal text on the
// server (one that is not valido() fails its row), dates as "yyyy-MM-dd"
// (with " HH:mm:ss" for a date and time), times of day as "HH:mm:ss", a
// bool as -1/0, a null value (a null QString or QDate too) as NULL.
//
// Desktop file: prepared statements of SQLite's own interface on the
// connection's handle, bound with native integers, reals and texts. Rows are
// kept until 64 of them make a block, which goes in one prepared statement
// of as many rows (more than twice as fast as a statement per row: the
// table's and indexes' cursors stay open from row to row); what is left at
// terminar() goes one row a statement. The values common to every row are
// bound once. When a block is refused, its rows go again one by one: those
// before the refused row are written and the failure is that row's.
//
// Server, when the program is built with MariaDB's client library (the one
// Qt's driver runs on) and the server takes arrays of rows for a prepared
// statement (MariaDB's bulk execution; no server setting needed): up to ten
// thousand rows (or the statement limit below) are kept by column and sent
// in binary, bound as arrays to one prepared insert, a Decimal as its
// decimal text; each such write is inside a savepoint, so a refused one is
// undone whole and its rows go again as plain text (below), which names
// the refused row. Measured on 240,000 lines of the engine, this takes a
// second or more off the plain text. Rows whose columns do not each hold
// one kind of value (whole numbers, reals or texts) go as plain text.
//
// Otherwise rows are gathered into multi-row INSERTs of plain text, the values
// written as SQL literals (a Decimal as its quoted text, as it is bound), each
// statement up to a megabyte or the server's packet limit
// (max_allowed_packet) when that is lower: a run of 240,000 lines is some
// thirty statements, and no server setting needs changing. Plain text
// measured faster than the binary protocol of Qt's driver: binding a
// QVariant per value costs the client more than the server saves in parsing
// (and a prepared statement holds at most 65,535 values); statements much
// longer than a megabyte cost the server more per row. When a statement
// fails (the server undoes it whole), its rows are tried one by one inside a
// savepoint that is then undone, to tell which one the database refuses and
// why.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

class EscrituraMasiva {
public:
    // The rows' `columnas` are given for every row, in that order; the
    // `comunes` are the same for every row. Names must be plain SQL names
    // (es_identificador), or every row fails.
    EscrituraMasiva(Conexion& c, const QString& tabla, const QStringList& columnas,
                    const QList<std::pair<QString, QVariant>>& comunes = {});
    ~EscrituraMasiva();
    EscrituraMasiva(const EscrituraMasiva&) = delete;
    EscrituraMasiva& operator=(const EscrituraMasiva&) = delete;

    // The next value of the row being given.
    void entero(qint64 v);
    void decimal(const Decimal& v);
    void texto(const QString& v);  // a null QString is NULL
    void nulo();
    // Any value a Consulta binds, as it binds it.
    void valor(const QVariant& v);

    // Ends the row; it is written with its block (desktop) or its statement
    // (server), or by terminar().
    Resultado<void> fila();
    // Writes what is queued and lets the statement go; the writer must end
    // before its connection closes.
    Resultado<void> terminar();

    // Rows given, and rows written so far.
    qint64 dadas() const { return dadas_; }
    qint64 escritas() const { return escritas_; }
    // After a failure: the row refused, counted from 0 among those given;
    // -1 when no row was refused or the database did not say which.
    qint64 fila_fallida() const { return fila_fallida_; }

    class Destino;

private:
    Resultado<void> fallar(Fallo f, qint64 fila);
    // A value given now goes to the database's statement.
    bool activa() const { return destino_ && !fallo_ && !terminada_ && puestos_ < columnas_; }

    Conexion& conexion_;
    std::unique_ptr<Destino> destino_;
    int columnas_ = 0;
    int puestos_ = 0;      // values of the row being given
    QString motivo_fila_;  // a value of this row that cannot be stored
    std::optional<Fallo> fallo_;
    qint64 dadas_ = 0;
    qint64 escritas_ = 0;
    qint64 fila_fallida_ = -1;
    bool terminada_ = false;
};
