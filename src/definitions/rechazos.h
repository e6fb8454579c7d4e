#pragma once
// How a change of the payroll definitions ends: its audit row, then the
// commit (refusals and failed statements: definitions/resultado.h).
#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "definitions/resultado.h"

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
        return definicion_fallida();
    return hecho(id);
}
