#include "common/auditoria.h"

#include <QDateTime>
#include <QHostAddress>
#include <QNetworkInterface>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/contexto.h"
#include "common/registro.h"

namespace {

// ta_accion's width: an action that names long texts is cut to it on
// purpose, counted as the server counts, so both kinds keep the same row.
constexpr int ancho_accion = 250;

}  // namespace

QString ip_local()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        const auto banderas = i.flags();
        if (!(banderas & QNetworkInterface::IsUp) || (banderas & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return e.ip().toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}

void registrar_auditoria(Conexion& c, const Contexto& contexto, const QString& accion, const QString& modulo)
{
    registrar_auditoria(c, contexto, accion, modulo, QDateTime::currentDateTime());
}

void registrar_auditoria(Conexion& c, const Contexto& contexto, const QString& accion, const QString& modulo,
                         const QDateTime& momento)
{
    if (!c.abierta())
        return;
    const QString fecha = formatear_fecha(momento.date(), c.dialecto().formato_fecha);
    // ta_hora is a date-time column: the server turns a bare "HH:MM" into a
    // zero date-time and the time is lost, so the hour goes in with its date.
    const QString hora = fecha + momento.time().toString(QStringLiteral(" HH:mm:00"));
    const auto escrita = ejecutar_sql(
        c,
        QStringLiteral("insert into trab_auditoria(ta_usuario,ta_maquina,ta_accion,ta_modulo,ta_fecha,ta_hora) "
                       "values (?,?,?,?,?,?)"),
        {contexto.usuario, ip_local(), cortar_texto(accion, ancho_accion), modulo, fecha, hora});
    // A failed audit row goes to the log only.
    if (!escrita)
        qCWarning(registro_datos).noquote() << "fila de auditoría no escrita:" << accion << escrita.error().mensaje();
}
