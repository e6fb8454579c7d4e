#pragma once
// Many rows read from one statement at the speed of the database's own
// interface: the set loads of a run over thousands of workers (the engine's
// variable families, the manual values), where Qt's driver would build a
// QVariant for every value of every row.
//
//   LecturaMasiva q(conexion(), "select id_trabajador,monto from ... where x=?");
//   if (!q.ejecutar({x}))
//       return q.fallo();
//   while (q.siguiente()) {
//       const auto monto = q.decimal(1, 2);   // as Consulta::decimal
//       ...
//   }
//
// It reads what a Consulta of the same text would read, value for value:
// on the desktop file through a statement of SQLite's own interface on the
// connection's handle (so inside the connection's transaction), each value
// read straight from the row and converted only as the caller asks; on the
// server through MariaDB's own client library when the program is built
// with it (and otherwise through a Consulta): a statement without values as
// text, one with values prepared and its values bound in binary, its rows
// stored and each value read from the row as the caller asks, the columns
// bound as Qt's driver binds them (whole numbers, dates and times in
// binary, every other value as the library's text of it). Qt's driver turns
// every date and time into a QDateTime in local time (a call to mktime),
// every number through a double, and asks the library for the lengths of
// all of a row's values at each value read, which costs a wide row the
// square of its width. Values are bound as a Consulta binds them.
// The reader must end before its connection closes.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class Consulta;
struct sqlite3;
struct sqlite3_stmt;
struct st_mysql;
struct st_mysql_res;

class LecturaMasiva {
public:
    LecturaMasiva(Conexion& c, const QString& sql);
    ~LecturaMasiva();
    LecturaMasiva(const LecturaMasiva&) = delete;
    LecturaMasiva& operator=(const LecturaMasiva&) = delete;

    // Runs it with the values bound in order; its failure says why.
    Resultado<void> ejecutar(const QVariantList& valores = {});
    // The next row; false after the last (or when reading failed: fallo()).
    bool siguiente();

    // Column `i` of the row, read as Consulta reads it.
    bool es_nulo(int i) const;
    QVariant valor(int i) const;
    QString texto(int i) const;
    qint64 entero(int i) const;
    // The column as a Decimal at `decimales` places (NULL reads 0); nullopt,
    // with the reason in fallo(), when it is no number or out of range.
    std::optional<Decimal> decimal(int i, int decimales = Decimal::escala) const;
    QDate fecha(int i) const;

    // The last failure: of the statement, or of a value that could not be
    // read.
    Fallo fallo() const;

private:
    Fallo fallo_sqlite() const;
    // Keeps the database's failure as the last one.
    void anotar(const Fallo& f);
    // Steps to the next row: false at the end or on a failure (kept).
    bool paso();

    // Server, through the client library: a statement without values as
    // text, one with values prepared.
    bool correr(const QVariantList& valores);
    bool ejecutar_nativa();
    bool ejecutar_preparada(const QVariantList& valores);
    bool siguiente_preparada();
    bool fallar_servidor(unsigned int numero, const char* texto);
    // A value of the row read through the client library: its column, and
    // its text, whole number or date and time as it came.
    struct Celda {
        const struct st_mysql_field* f = nullptr;
        bool nulo = true;
        const char* p = nullptr;
        qsizetype n = 0;
        bool es_entero = false;
        qint64 entero = 0;
        const struct st_mysql_time* tiempo = nullptr;
    };
    Celda celda(int i) const;
    QVariant valor_nativo(int i) const;
    QString texto_nativo(int i) const;
    struct Preparada;

    Conexion& conexion_;
    QString sql_;
    std::unique_ptr<Consulta> consulta_;  // server
    st_mysql* m_ = nullptr;               // server, through the client library
    st_mysql_res* res_ = nullptr;
    char** fila_ = nullptr;
    unsigned long* largos_ = nullptr;
    std::unique_ptr<Preparada> preparada_;
    bool en_fila_ = false;  // a row of the prepared statement is fetched
    sqlite3* h_ = nullptr;  // desktop file
    sqlite3_stmt* st_ = nullptr;
    mutable QString motivo_;  // a failure of our own, or the database's
    // The database's failure in the clerk's words (when motivo_ is it).
    std::optional<Fallo> traducido_;
    // The first row, fetched by ejecutar(): none, not yet handed, handed.
    enum { Ninguna, Pendiente, Leida } primera_ = Ninguna;
    bool terminada_ = false;  // the last row is past
};
