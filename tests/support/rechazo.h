#pragma once
// A trigger named "rechazo" that makes every statement of that kind
// (INSERT, UPDATE or DELETE) on the table fail with "rechazado", or only
// those whose new row meets `condicion` (written with new.<column>): the
// statement that creates it on the server or on the desktop file.
#include <QString>

inline QString sql_rechazo(bool servidor, const char* accion, const char* tabla, const QString& condicion = QString())
{
    QString texto;
    if (servidor) {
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
    return texto.arg(QLatin1String(accion), QLatin1String(tabla));
}
