#include "herramientas.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "bd/conexion.h"
#include "bd/consulta.h"

QString archivo_de_prueba(const QString& carpeta, const QByteArray& contenido)
{
    static int archivos = 0;
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("archivo%1.txt").arg(++archivos));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(contenido);
    return ruta;
}

qint64 auditorias(const QString& accion)
{
    return valor_unico(conexion(), QStringLiteral("select count(*) from trab_auditoria where ta_accion=?"), {accion})
        .toLongLong();
}

std::optional<QStringList> paginas_pdf(const QString& ruta)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(programa, {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}
