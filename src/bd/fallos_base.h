#pragma once
// The one translation of a database's refusal into the clerk's words. Every
// road by which a statement fails (Consulta, the connection's own
// statements, the bulk reader and writer, the native statement) hands the
// database's error here, through the connection (Conexion::traducir, which
// adds the operation running on it), and returns the Fallo it answers: what
// the clerk could not do to which record and why (already there, too long,
// in use, ...), never the driver's text. That text stays in the failure as its detail, which the
// program's log keeps when a window shows the message.
//
//   Consulta q(c, "insert into dpto (dpt_id, dpt_des) values (?,?)");
//   if (!q.ejecutar({7, nombre}))
//       return q.fallo();   // "No se pudo guardar el departamento: ya existe
//                           //  un registro con los mismos datos"
#include <QString>
#include <QStringList>
#include <optional>

#include "bd/dialecto.h"
#include "bd/resultado.h"

class QSqlError;

// What the statement was doing: its verb decides the words ("guardar",
// "eliminar") and, on the desktop file, which side of a foreign key failed.
// Otra: a transaction's begin or end, a change of the schema; Abrir: the
// connection's opening. Pagar, Anular and Corregir are what an operation
// declares (OperacionEscritura), never a statement's verb; a read that names what it
// reads declares Leer with its record (the rights checks: "No se pudo leer
// el permiso del usuario: ..."), and a write around it still names it.
enum class AccionSentencia { Otra, Abrir, Leer, Guardar, Eliminar, Pagar, Anular, Corregir };

// What a write operation does and on which record (its table), as the clerk
// asked for it: Guardar on trab_cargos words every failure inside it "No se
// pudo guardar el cargo: ...", whichever statement met it (a read included).
// Declared once on the connection (OperacionEnCurso, or the Transaccion that
// takes it, bd/consulta.h).
struct OperacionEscritura {
    AccionSentencia accion = AccionSentencia::Otra;
    QString tabla;
    // A step of its own inside another operation, whose failure that one
    // passes over and goes on (a bank charge left out of an expense): it
    // names its failures itself, not the operation around it.
    bool aparte = false;
    // The record as the clerk knows it, after its name ("Id Movimiento
    // 12": "No se pudo anular el egreso Id Movimiento 12: ..."); empty: the
    // name alone.
    QString clave = {};
    // The windows' prefix every failure inside it reads after
    // (prefijo_error_sql: "Ha sucedido el siguiente error: no se pudo
    // guardar el cargo: ..."), for an operation whose window always showed
    // it; empty: none.
    QString prefijo = {};
    // The record as the clerk knows it where no table names it so ("la
    // nómina": "No se pudo pagar la nómina ..."), in place of the table's
    // name; empty: the table's.
    QString registro = {};
};

// An operation whose window always showed a failed statement after "Ha
// sucedido el siguiente error" (prefijo_error_sql): every failure inside
// it reads so, whichever statement met it.
inline OperacionEscritura operacion_con_prefijo(AccionSentencia accion, const QString& tabla)
{
    return {.accion = accion, .tabla = tabla, .prefijo = prefijo_error_sql()};
}

// Why the database refused it, by its own error (SQLite's extended result
// codes, MariaDB's error numbers).
enum class MotivoFallo {
    Duplicado,      // a row with the same unique key is there
    Largo,          // a value longer than its column
    EnUso,          // the row is still referenced by another
    SinReferencia,  // the row points at a row that is not there
    Nulo,           // a column that takes no NULL got none
    Ocupada,        // a lock wait, deadlock or busy file ran out
    SinConexion,    // the server connection was lost or never came
    Archivo,        // the desktop file cannot be read or written
    SinPermiso,     // the server's user may not do it
    Otro,
};

// A database's refusal as the database told it.
struct ErrorBase {
    TipoBase tipo = TipoBase::Escritorio;
    int codigo = 0;  // SQLite's extended result code, MariaDB's error number; 0 when none
    QString texto;   // the driver's words, whole (for the log, never a window)
    QString tabla;   // the table the statement wrote or read, when known
    AccionSentencia accion = AccionSentencia::Otra;
    // What the operation that ran the statement does, when it is known (the
    // one declared on the connection, or the first record its transaction
    // wrote): it names the action and the record in place of the
    // statement's own verb and table. The reason stays the statement's.
    std::optional<OperacionEscritura> operacion;

    // The table and verb of a statement's text ("insert into trabajador
    // ...": trabajador, Guardar; "select ...": Leer).
    ErrorBase& sentencia(const QString& sql);
};

// A Qt driver's error on that kind of database, for the given statement.
ErrorBase error_base(const QSqlError& e, TipoBase tipo, const QString& sql = QString());

MotivoFallo motivo_fallo(const ErrorBase& e);
// The failure in the clerk's words, with the database's code and the
// driver's text kept (codigo(), detalle()). A wait that ran out is the
// company busy (Fallo::ocupada), a duplicate key Fallo::duplicado; the rest
// database failures.
Fallo traducir_fallo(const ErrorBase& e);

// What the clerk was doing, as every failure inside the operation begins:
// "No se pudo pagar la liquidación", "No se pudieron pagar los aportes
// FAOV del 01/10/2026 al 31/10/2026", "No se pudo anular el egreso Id
// Movimiento 12" (the record by `registro`, else by its table's name, then
// `clave`); a rule refusal inside it words itself so too.
QString no_se_pudo(const OperacionEscritura& o);

// What a row of the table is in the clerk's words ("el trabajador"), and
// its rows ("los trabajadores"), for every table of the company database;
// "el registro" and "otros registros" for a table not in the list.
QString nombre_registro(const QString& tabla);
QString nombre_registros(const QString& tabla);

// A column of the table as a window names the field ("Descripción"), for
// the columns a refusal may name (a value missing or too long); empty for
// one no window shows, which a refusal never names by its column.
QString nombre_campo(const QString& tabla, const QString& columna);
// The "tabla.columna" pairs nombre_campo() names, in lower case.
QStringList campos_con_nombre();
