#pragma once
// A failure laid into a company database on purpose: a trigger named
// "rechazo" that makes every statement of one kind (INSERT, UPDATE or
// DELETE) on a table fail, or only those whose new row meets `condicion`
// (written with new.<column>), on either kind. Answers the failure of the
// CREATE TRIGGER, if any. cortar_conexion_al: on the server, a trigger
// named "corte" that kills the session running such a statement, as a
// network cut at that very moment (the statements before it in the same
// transaction run, nothing after it does).
#include <QString>

#include "bd/conexion.h"
#include "bd/consulta.h"

inline Resultado<void> rechazar_cambios(Conexion& c, const char* accion, const char* tabla,
                                        const QString& condicion = QString())
{
    QString texto;
    if (c.es_servidor()) {
        const QString senal = QStringLiteral("signal sqlstate '45000' set message_text='rechazado'");
        texto = QStringLiteral("create trigger rechazo before %1 on %2 for each row ") +
                (condicion.isEmpty() ? senal
                                     : QStringLiteral("begin if ") + condicion + QStringLiteral(" then ") + senal +
                                           QStringLiteral("; end if; end"));
    } else {
        texto = QStringLiteral("create trigger rechazo before %1 on %2 ") +
                (condicion.isEmpty() ? QString() : QStringLiteral("when ") + condicion + QLatin1Char(' ')) +
                QStringLiteral("begin select raise(abort,'rechazado'); end");
    }
    return ejecutar_sql(c, texto.arg(QLatin1String(accion), QLatin1String(tabla)));
}

inline Resultado<void> cortar_conexion_al(Conexion& c, const char* accion, const char* tabla)
{
    return ejecutar_sql(c, QStringLiteral("create trigger corte before %1 on %2 for each row kill connection_id()")
                               .arg(QLatin1String(accion), QLatin1String(tabla)));
}
