#pragma once
// How a change of the payroll definitions ends: its audit row, then the
// commit; and how a failed statement reads in its answer.
#include <QString>

#include "bd/consulta.h"
#include "bd/resultado.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/contexto.h"

// Writes the audit row of the context's user (none when empty) inside the
// transaction and commits it; answers the failure of the commit, if any.
inline Resultado<void> confirmar_cambio(Transaccion& t, Conexion& c, const Contexto& contexto, const QString& auditoria)
{
    if (!auditoria.isEmpty())
        registrar_auditoria(c, contexto, auditoria, QString());
    if (const auto r = t.confirmar(); !r)
        return fallo_sql(r.error());
    return {};
}

// Commits a change that leaves no audit row.
inline Resultado<void> confirmar_cambio(Transaccion& t)
{
    if (const auto r = t.confirmar(); !r)
        return fallo_sql(r.error());
    return {};
}

// A concept's formula goes into its column as it stands (bd/textos.h), or
// is refused before anything is written: "El campo Fórmula admite N
// caracteres", or the character the database cannot store.
inline Resultado<void> verificar_formula(Conexion& c, const QString& formula)
{
    auto r = verificar_texto(c, QStringLiteral("trab_conceptos"), QStringLiteral("formula"), QStringLiteral("Fórmula"),
                             formula);
    if (!r && !r.error().es_regla())
        return fallo_sql(r.error());
    return r;
}
