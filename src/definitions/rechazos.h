#pragma once
// How a change of the payroll definitions answers a refusal: its own
// message, or the common form of a failed statement, "Ha sucedido el
// siguiente error " and the database's description; and how a change
// ends: its audit row, then the commit.
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "definitions/resultado.h"

inline ResultadoDefinicion rechazo(const QString& texto)
{
    ResultadoDefinicion r;
    r.error = texto;
    return r;
}

inline ResultadoDefinicion rechazo_sql()
{
    return rechazo(QStringLiteral("Ha sucedido el siguiente error ") + ultimo_error());
}

inline ResultadoDefinicion hecho(int id = 0)
{
    ResultadoDefinicion r;
    r.hecho = true;
    r.id = id;
    return r;
}

// Writes the audit row (none when empty) inside the transaction and
// commits it; answers the change done, or the failure of the commit.
inline ResultadoDefinicion confirmar_cambio(Transaccion& t, const QString& auditoria, int id = 0)
{
    if (!auditoria.isEmpty())
        registrar_auditoria(auditoria, QString());
    if (!t.confirmar())
        return rechazo_sql();
    return hecho(id);
}
