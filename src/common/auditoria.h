#pragma once
// The audit trail: one row of trab_auditoria for each user action of note.
#include <QString>

class Conexion;
class QDateTime;
struct Contexto;

// Writes on `c` the audit row of an action by the context's user.
// `modulo` is the module text of the window the action was done in
// ("Maestros", "Reportes", ... or empty). Never reports a failure: the
// action the caller did stands either way. Nothing is written when the
// connection is not open.
void registrar_auditoria(Conexion& c, const Contexto& contexto, const QString& accion, const QString& modulo);
// Same, at a given moment (tests and callers that stamp their own time).
void registrar_auditoria(Conexion& c, const Contexto& contexto, const QString& accion, const QString& modulo,
                         const QDateTime& momento);

// The workstation's local IPv4 address as dotted text ("127.0.0.1" when the
// machine has no other).
QString ip_local();
