#pragma once
// What a company creation writes outside its database, sent to temporary
// places for a test: the program's data folder (TAZVEL_CARPETA) and the
// user ODBC data sources (ODBCINI). The driver list (ODBCSYSINI) is one copy
// of the system's for the whole test program, since the ODBC installer reads
// its place once per process. The previous values come back at the end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <optional>
#include <vector>

class EntornoCreacion {
public:
    EntornoCreacion()
    {
        guardar("TAZVEL_CARPETA");
        guardar("ODBCINI");
        guardar("ODBCSYSINI");
        qputenv("TAZVEL_CARPETA", carpeta().toLocal8Bit());
        qputenv("ODBCINI", odbc_ini().toLocal8Bit());
        qputenv("ODBCSYSINI", carpeta_controladores().toLocal8Bit());
    }
    ~EntornoCreacion()
    {
        for (const auto& [nombre, valor] : previos_) {
            if (valor)
                qputenv(nombre.constData(), *valor);
            else
                qunsetenv(nombre.constData());
        }
    }

    QString carpeta() const { return dir_.filePath(QStringLiteral("datos")); }
    QString odbc_ini() const { return dir_.filePath(QStringLiteral("odbc.ini")); }

    // The section of a user data source as the file holds it, its lines
    // "key=value" with the key in lower case, sorted; "" when none.
    QString origen(const QString& nombre) const
    {
        QFile f(odbc_ini());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList r;
        bool dentro = false;
        for (const QString& linea : QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'))) {
            const QString l = linea.trimmed();
            if (l.startsWith(QLatin1Char('['))) {
                dentro = l == QLatin1Char('[') + nombre + QLatin1Char(']');
            } else if (dentro && l.contains(QLatin1Char('='))) {
                r << l.section(QLatin1Char('='), 0, 0).trimmed().toLower() + QLatin1Char('=') +
                         l.section(QLatin1Char('='), 1).trimmed();
            }
        }
        r.sort();
        return r.join(QLatin1Char(';'));
    }

    // The template the build made beside the program.
    static QString plantilla()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/dbempresa.db"));
    }

    static QString carpeta_controladores()
    {
        static QTemporaryDir dir;
        static const bool copiado = [] {
            return QFile::copy(QStringLiteral("/etc/odbcinst.ini"), dir.filePath(QStringLiteral("odbcinst.ini")));
        }();
        EXPECT_TRUE(copiado) << "no se pudo copiar /etc/odbcinst.ini";
        return dir.path();
    }

private:
    void guardar(const char* nombre)
    {
        previos_.push_back({nombre, qEnvironmentVariableIsSet(nombre) ? std::optional(qgetenv(nombre)) : std::nullopt});
    }
    QTemporaryDir dir_;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> previos_;
};
