/*
 * Turns the login file into the fields of DatosLogin, and those into connection parameters.
 * leer_archivo_login has to fill the object first; the accessors give an empty text for a field
 * the line lacks.
 */
#include "common/archivo_login.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "common/carpetas.h"

ParametrosConexion DatosLogin::parametros(const QString& base) const
{
    ParametrosConexion p;
    p.tipo = TipoBase::Servidor;
    QString servidor = this->servidor();
    const int dos_puntos = servidor.lastIndexOf(QLatin1Char(':'));
    p.puerto = 3306;
    // A port needs some text before the colon and a positive number after it: "db:3307" gives db
    // and 3307, while "db:x" stays whole as the server with 3306.
    if (dos_puntos > 0) {
        bool ok = false;
        const int puerto = servidor.mid(dos_puntos + 1).toInt(&ok);
        if (ok && puerto > 0) {
            p.puerto = puerto;
            servidor.truncate(dos_puntos);
        }
    }
    p.servidor = servidor;
    p.usuario = usuario();
    p.clave = clave();
    p.base = base;
    return p;
}

QString ruta_archivo_login()
{
    return QDir(carpeta_datos()).filePath(QStringLiteral("login.txt"));
}

Resultado<void> leer_archivo_login(const QString& ruta, DatosLogin& datos)
{
    // Emptied first, so a missing file does not leave the fields of an earlier read.
    datos = DatosLogin();
    const auto fallar = [](const QString& texto) {
        return Fallo::regla(texto);
    };
    if (!QFileInfo(ruta).isFile())
        return fallar(QStringLiteral("No se ha encontrado el archivo ") + QDir::toNativeSeparators(ruta));
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return fallar(
            QStringLiteral("No se puede leer el archivo %1: %2").arg(QDir::toNativeSeparators(ruta), f.errorString()));
    QTextStream t(&f);
    while (!t.atEnd()) {
        QString linea = t.readLine();
        // readLine already drops the line ending; a further CR would otherwise become part of the
        // last field.
        if (linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
        // Each line overwrites the one before. A blank last line splits into one empty field and
        // fails the count below.
        datos.campos = linea.split(QLatin1Char(';'));
    }
    if (datos.campos.size() < 3)
        return fallar(QStringLiteral("La última línea del archivo %1 debe tener servidor;usuario;contraseña")
                          .arg(QDir::toNativeSeparators(ruta)));
    return {};
}
