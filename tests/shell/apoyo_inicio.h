#pragma once
// What the start-up tests share: a private settings store, a private ODBC
// user file and data folder, and the log-on request of each start-up word
// for the company of a PruebaBD fixture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

#include "bd/conexion.h"
#include "schema/empresa_nueva.h"
#include "shell/ingreso.h"

// Settings of the program and data sources of the driver manager, private
// to the test; the data folder too (TAZVEL_CARPETA).
class EntornoInicio {
public:
    EntornoInicio()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes_.path());
        odbcini_anterior_ = qgetenv("ODBCINI");
        carpeta_anterior_ = qgetenv("TAZVEL_CARPETA");
        qputenv("ODBCINI", QFile::encodeName(odbcini()));
        qputenv("TAZVEL_CARPETA", QFile::encodeName(carpeta()));
    }
    ~EntornoInicio()
    {
        restaurar("ODBCINI", odbcini_anterior_);
        restaurar("TAZVEL_CARPETA", carpeta_anterior_);
    }

    QString odbcini() const { return QDir(odbc_.path()).filePath(QStringLiteral("odbc.ini")); }
    QString carpeta() const { return datos_.path(); }

    // Appends a user data source; names are made unique by the caller, since
    // the driver manager keeps what it read of a source for a while.
    void agregar_origen(const QString& nombre, const QList<QPair<QString, QString>>& atributos) const
    {
        QFile f(odbcini());
        if (!f.open(QIODevice::Append | QIODevice::Text))
            return;
        QTextStream t(&f);
        t << '[' << nombre << "]\n";
        for (const auto& [k, v] : atributos)
            t << k << '=' << v << '\n';
        t << '\n';
    }

    // A data source on the company of the parameters (SQLite or MariaDB).
    void origen_para(const QString& nombre, const ParametrosConexion& p) const
    {
        if (p.tipo == TipoBase::Escritorio) {
            agregar_origen(nombre, {{QStringLiteral("Driver"), QStringLiteral("SQLite3")},
                                    {QStringLiteral("Database"), p.archivo}});
        } else {
            agregar_origen(nombre, {{QStringLiteral("Driver"), QStringLiteral("MariaDB Unicode")},
                                    {QStringLiteral("Server"), p.servidor},
                                    {QStringLiteral("Port"), QString::number(p.puerto)},
                                    {QStringLiteral("User"), p.usuario},
                                    {QStringLiteral("Password"), p.clave},
                                    {QStringLiteral("database"), p.base}});
        }
    }

    static QString unico(const QString& prefijo)
    {
        return prefijo + QUuid::createUuid().toString(QUuid::Id128).left(10);
    }

private:
    static void restaurar(const char* variable, const QByteArray& valor)
    {
        if (valor.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, valor);
    }

    QTemporaryDir ajustes_;
    QTemporaryDir odbc_;
    QTemporaryDir datos_;
    QByteArray odbcini_anterior_;
    QByteArray carpeta_anterior_;
};

// "host:port;user;password" of a server's parameters, as login.txt has it.
inline DatosLogin datos_login_de(const ParametrosConexion& p)
{
    DatosLogin d;
    d.campos = {p.servidor + QLatin1Char(':') + QString::number(p.puerto), p.usuario, p.clave};
    return d;
}

// The log-on request of the company of `base` through the word. The
// company's state is taken as it is now (the desktop folder gets a copy,
// made with the shared connection closed for a moment).
inline PeticionIngreso peticion_ingreso(EntornoInicio& entorno, const ParametrosConexion& base, PalabraInicio palabra,
                                        const QString& login, const QString& clave)
{
    PeticionIngreso p;
    p.palabra = palabra;
    p.login = login;
    p.clave = clave;
    p.carpeta = entorno.carpeta();
    switch (palabra) {
        case PalabraInicio::Escritorio: {
            p.empresa = EntornoInicio::unico(QStringLiteral("PWS E"));
            QDir(p.carpeta).mkdir(p.empresa);
            const QString destino = QDir(p.carpeta).filePath(p.empresa + QLatin1Char('/') + nombre_archivo_empresa());
            conexion().cerrar();
            EXPECT_TRUE(QFile::copy(base.archivo, destino));
            EXPECT_TRUE(conexion().abrir(base));
            break;
        }
        case PalabraInicio::Servidor:
            p.empresa = base.base.toUpper();
            p.nombre_real = base.base;
            p.datos_login = datos_login_de(base);
            break;
        case PalabraInicio::Vacia:
        case PalabraInicio::MySql:
            p.empresa = EntornoInicio::unico(QStringLiteral("PWS O"));
            entorno.origen_para(p.empresa, base);
            break;
        case PalabraInicio::Otra:
            p.empresa = QStringLiteral("PWS X");
            break;
    }
    return p;
}
