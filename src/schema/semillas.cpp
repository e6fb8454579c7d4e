/*
 * Supplies the starting rows of a new company from an SQL resource built into the program. The
 * text is cut into statements once, on first use, and the list is kept for the life of the
 * process. The insertion runs that list in order on one connection and stops at the first failure.
 */
#include "common/ajustes.h"
#include "schema/semillas.h"

#include <QFile>
#include <QRegularExpression>

#include "bd/conexion.h"
#include "bd/consulta.h"

QString login_contable()
{
    return QStringLiteral("CONTABLE");
}

QString clave_contable_inicial()
{
    return leer_ajuste(QStringLiteral("Tazvel"), QStringLiteral("creacion"), QStringLiteral("clave_contable"),
                       QStringLiteral("VR7TXP2Q"));
}

const QStringList& sentencias_semillas()
{
    static const QStringList sentencias = [] {
        QFile f(QStringLiteral(":/schema/base/semillas.sql"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("no se pueden leer las filas iniciales");
        const QString texto = QString::fromUtf8(f.readAll());
        QStringList r;
        static const QRegularExpression marca(QStringLiteral("^-- sentencia (\\d+)\\s*$"),
                                              QRegularExpression::MultilineOption);
        auto it = marca.globalMatch(texto);
        QList<QRegularExpressionMatch> marcas;
        while (it.hasNext())
            marcas << it.next();
        for (int i = 0; i < marcas.size(); ++i) {
            const int desde = marcas[i].capturedEnd();
            // A statement runs from the end of its marker line to the start of the next marker, or
            // to the end of the text for the last one.
            const int hasta = i + 1 < marcas.size() ? marcas[i + 1].capturedStart() : texto.size();
            QString s = texto.mid(desde, hasta - desde).trimmed();
            if (s.endsWith(QLatin1Char(';')))
                s.chop(1);
            r << s;
        }
        return r;
    }();
    return sentencias;
}

ResultadoScript insertar_datos_iniciales(Conexion& c, const QString& clave_contable)
{
    ResultadoScript r;
    const bool escritorio = !c.es_servidor();
    const bool propia = escritorio && c.iniciar_transaccion();
    const QString marcador = QStringLiteral(":clave_contable");
    int n = 0;
    for (const QString& sql : sentencias_semillas()) {
        ++n;
        Resultado<void> estado;
        if (sql.contains(marcador)) {
            // The marker becomes a positional parameter, so the password needs no quoting inside
            // the SQL. One value is bound, so a statement may hold the marker only once.
            Consulta q(c, QString(sql).replace(marcador, QStringLiteral("?")));
            if (!q.ejecutar({clave_contable}))
                estado = q.fallo();
        } else {
            Consulta q(c, sql);
            if (!q.ejecutar())
                estado = q.fallo();
        }
        if (!estado) {
            r.estado = estado;
            // Counted from 1: a failure in the third statement gives sentencia_fallida 3 and
            // ejecutadas 2.
            r.sentencia_fallida = n;
            break;
        }
        ++r.ejecutadas;
    }
    if (propia)
        c.confirmar_transaccion();
    return r;
}
