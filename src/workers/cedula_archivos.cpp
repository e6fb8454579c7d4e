#include "workers/cedula_archivos.h"

#include "bd/textos.h"

bool SinCedula::admite(int id_trabajador, const QString& apellido, const QString& nombre, const QString& cedula,
                       qint64 minima)
{
    QString digitos;
    for (const QChar ch : cedula)
        if (ch.isDigit())
            digitos += ch;
    const QString trabajador =
        QString::number(id_trabajador) + QLatin1Char(' ') + apellido.trimmed() + QLatin1Char(' ') + nombre.trimmed();
    if (digitos.isEmpty()) {
        trabajadores_ << trabajador + QStringLiteral(": no tiene cédula");
        return false;
    }
    if (minima > 0 && digitos.size() <= 18 && digitos.toLongLong() <= minima) {
        trabajadores_ << trabajador + QStringLiteral(": su cédula ") + citar(cedula.trimmed()) +
                             QStringLiteral(" no es válida");
        return false;
    }
    return true;
}

QString aviso_archivo_sin_cedula(const QStringList& trabajadores, const QString& que)
{
    if (trabajadores.isEmpty())
        return QString();
    return QStringLiteral("Estos trabajadores no van en el archivo, que lleva la cédula de cada uno (") + que +
           QStringLiteral(" rechaza una línea sin ella):\n") + trabajadores.join(QLatin1Char('\n')) +
           QStringLiteral(
               "\n\nSu cédula se registra en la ventana Trabajador (Maestros → Trabajadores); luego visualice de "
               "nuevo.");
}
