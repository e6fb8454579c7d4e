/*
 * Sends Qt's log messages to the error output and, once a file is open, to that file too.
 * instalar_registro opens the file and then installs escribir as Qt's message handler; from then
 * on Qt calls escribir for each message, from whichever thread logs it. The mutex keeps the lines
 * of different threads from mixing.
 */
#include "common/registro.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

#include "common/carpetas.h"

Q_LOGGING_CATEGORY(registro_esquema, "tazvel.esquema")
Q_LOGGING_CATEGORY(registro_ingreso, "tazvel.ingreso")
Q_LOGGING_CATEGORY(registro_ventanas, "tazvel.ventanas")
Q_LOGGING_CATEGORY(registro_datos, "tazvel.datos")

namespace {

QFile* archivo_registro = nullptr;
QMutex cerrojo;

const char* nombre_tipo(QtMsgType tipo)
{
    switch (tipo) {
        case QtDebugMsg:
            return "depuración";
        case QtInfoMsg:
            return "información";
        case QtWarningMsg:
            return "advertencia";
        case QtCriticalMsg:
            return "error";
        case QtFatalMsg:
            return "fatal";
    }
    return "";
}

void escribir(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
{
    // Built before the lock is taken, so threads wait only for the writing.
    const QByteArray linea =
        (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) +
         QString::fromLatin1(contexto.category ? contexto.category : "default") + QLatin1Char(' ') +
         QString::fromUtf8(nombre_tipo(tipo)) + QStringLiteral(": ") + mensaje + QLatin1Char('\n'))
            .toUtf8();
    QMutexLocker l(&cerrojo);
    std::fwrite(linea.constData(), 1, size_t(linea.size()), stderr);
    if (archivo_registro) {
        archivo_registro->write(linea);
        // Flushed at each message, so that the last lines are not left in the program's buffer if
        // it dies.
        archivo_registro->flush();
    }
}

}  // namespace

bool instalar_registro(const QString& ruta)
{
    {
        QMutexLocker l(&cerrojo);
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        auto* f = new QFile(ruta);
        if (f->open(QIODevice::Append | QIODevice::Text)) {
            // The file in use is given up only after the new one has opened.
            delete archivo_registro;
            archivo_registro = f;
        } else {
            delete f;
        }
    }
    // Installed even when the file did not open, so messages keep this line format on the error
    // output.
    qInstallMessageHandler(escribir);
    return archivo_registro != nullptr;
}

QString ruta_registro()
{
    return carpeta_datos() + QStringLiteral("/tazvel.log");
}
