/*
 * Builds a list of name and value pairs about the machine and its libraries, and joins such a list
 * into text. Processor model and memory come from /proc files, read whole and searched by key; the
 * rest is asked of Qt and of the two version functions. A failure travels as empty text: an
 * unopened file reads as empty, a key search in it finds nothing, and a substitute then takes the
 * value's place, so every item stays in the list.
 */
#include "common/info_sistema.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSysInfo>
#include <QThread>
#include <QtGlobal>
#include <optional>

#include "bd/versiones.h"
#include "common/formato.h"

namespace {

QString no_disponible()
{
    return QStringLiteral("No disponible");
}

QString o_no_disponible(const QString& texto)
{
    // Trimming comes before the test because the kernel item joins two texts with a blank: with
    // both empty, that lone blank must still count as nothing.
    const QString t = texto.trimmed();
    return t.isEmpty() ? no_disponible() : t;
}

// The text of a small system file (those of /proc tell their size as 0).
QString leer_archivo(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The value of the first line "clave: valor" of the text.
QString valor_de(const QString& texto, const QString& clave)
{
    // The key is escaped because it is matched literally, and the multiline option lets ^ and $
    // match at every line instead of only at the ends of the text.
    const QRegularExpression linea(QStringLiteral("^%1\\s*:\\s*(.*)$").arg(QRegularExpression::escape(clave)),
                                   QRegularExpression::MultilineOption);
    const auto m = linea.match(texto);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// "16318124 kB" as bytes.
std::optional<double> kilobytes(const QString& valor)
{
    bool ok = false;
    // Takes the piece before the first blank; an empty value, from a missing key, fails the
    // conversion and gives no number.
    const double kb = valor.section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return kb * 1024;
}

QString gigas(double bytes)
{
    // For 16318124 kB the quotient is about 15.56, shown as 15.6 with the decimal sign of the
    // default locale.
    return QLocale().toString(bytes / (1024.0 * 1024 * 1024), 'f', 1) + QStringLiteral(" GB");
}

QString procesador()
{
    const QString cpu = leer_archivo(QStringLiteral("/proc/cpuinfo"));
    QString modelo = valor_de(cpu, QStringLiteral("model name"));
    // The search is case-sensitive, so this does not pick up a lower-case "model" line. Failing
    // both keys, the architecture stands in for the model.
    if (modelo.isEmpty())
        modelo = valor_de(cpu, QStringLiteral("Model"));
    if (modelo.isEmpty())
        modelo = QSysInfo::currentCpuArchitecture();
    return QStringLiteral("%1 (%2, %3 núcleos)")
        .arg(modelo, QSysInfo::currentCpuArchitecture())
        .arg(QThread::idealThreadCount());
}

QString memoria()
{
    const QString mem = leer_archivo(QStringLiteral("/proc/meminfo"));
    const auto total = kilobytes(valor_de(mem, QStringLiteral("MemTotal")));
    if (!total)
        return no_disponible();
    QString r = gigas(*total) + QStringLiteral(" en total");
    // Only the total is required; without this second figure the text simply ends after the total.
    if (const auto libre = kilobytes(valor_de(mem, QStringLiteral("MemAvailable"))))
        r += QStringLiteral(", ") + gigas(*libre) + QStringLiteral(" disponibles");
    return r;
}

}  // namespace

QList<DatoSistema> informacion_sistema()
{
    QList<DatoSistema> r;
    r.append({QStringLiteral("Sistema operativo"), o_no_disponible(QSysInfo::prettyProductName())});
    const QString nucleo = con_mayuscula(QSysInfo::kernelType());
    r.append({QStringLiteral("Núcleo"), o_no_disponible(nucleo + QLatin1Char(' ') + QSysInfo::kernelVersion())});
    r.append({QStringLiteral("Equipo"), o_no_disponible(QSysInfo::machineHostName())});
    r.append({QStringLiteral("Procesador"), procesador()});
    r.append({QStringLiteral("Memoria"), memoria()});
    // The first version is that of the Qt library loaded at run time, the second that of the
    // headers compiled against; they can differ.
    r.append(
        {QStringLiteral("Qt"),
         QStringLiteral("%1 (compilado con %2)").arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR))});
    r.append({QStringLiteral("Controladores de datos de Qt"),
              o_no_disponible(QSqlDatabase::drivers().join(QStringLiteral(", ")))});
    r.append({QStringLiteral("SQLite"), o_no_disponible(version_sqlite())});
    r.append({QStringLiteral("Cliente de MariaDB"), o_no_disponible(version_cliente_mariadb())});
    return r;
}

QString texto_informacion_sistema(const QList<DatoSistema>& datos)
{
    QStringList lineas;
    for (const DatoSistema& d : datos)
        lineas << d.nombre + QStringLiteral(": ") + d.valor;
    return lineas.join(QLatin1Char('\n'));
}
