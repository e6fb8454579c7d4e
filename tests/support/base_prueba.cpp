#include "base_prueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include "common/sesion.h"

bool servidor_de_prueba(ParametrosConexion& p)
{
    const QByteArray host = qgetenv("TAZVEL_MYSQL_HOST");
    if (host.isEmpty())
        return false;
    p.tipo = TipoBase::Servidor;
    p.servidor = QString::fromLocal8Bit(host);
    p.puerto = qEnvironmentVariableIntValue("TAZVEL_MYSQL_PORT");
    if (p.puerto == 0)
        p.puerto = 3306;
    p.usuario = QString::fromLocal8Bit(qgetenv("TAZVEL_MYSQL_USER"));
    p.clave = QString::fromLocal8Bit(qgetenv("TAZVEL_MYSQL_PASSWORD"));
    return true;
}

bool sin_servidor_debe_fallar()
{
    return qgetenv("CI") == "true";
}

namespace {
QString nombre_unico()
{
    static int n = 0;
    return QStringLiteral("tzp_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++n)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

bool ejecutar_admin(const ParametrosConexion& p, const QString& sql, QString* error)
{
    Conexion admin;
    ParametrosConexion sin_base = p;
    sin_base.base.clear();
    if (!admin.abrir(sin_base)) {
        if (error)
            *error = admin.ultimo_error();
        return false;
    }
    QSqlQuery q(admin.base());
    if (!q.exec(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<BaseDePrueba> BaseDePrueba::crear(TipoBase tipo, QString* motivo)
{
    std::unique_ptr<BaseDePrueba> b(new BaseDePrueba);
    b->carpeta_ = std::make_unique<QTemporaryDir>();
    if (tipo == TipoBase::Escritorio) {
        b->parametros_.tipo = TipoBase::Escritorio;
        b->parametros_.archivo = QDir(b->carpeta_->path()).filePath(QStringLiteral("empresa.db"));
        return b;
    }
    if (!servidor_de_prueba(b->parametros_)) {
        if (motivo)
            *motivo = QStringLiteral("no hay servidor MariaDB de prueba (TAZVEL_MYSQL_HOST)");
        return nullptr;
    }
    const QString nombre = nombre_unico();
    QString error;
    if (!ejecutar_admin(b->parametros_,
                        QStringLiteral("CREATE DATABASE %1 DEFAULT CHARACTER SET latin1").arg(nombre), &error)) {
        if (motivo)
            *motivo = error;
        return nullptr;
    }
    b->parametros_.base = nombre;
    return b;
}

BaseDePrueba::~BaseDePrueba()
{
    if (parametros_.tipo == TipoBase::Servidor && !parametros_.base.isEmpty())
        ejecutar_admin(parametros_, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(parametros_.base), nullptr);
}

QString BaseDePrueba::carpeta() const
{
    return carpeta_->path();
}

void PruebaBD::SetUp()
{
    reiniciar_sesion();
    avisos_ = std::make_unique<AvisosGuion>();
    QString motivo;
    base_ = BaseDePrueba::crear(GetParam(), &motivo);
    if (!base_) {
        if (sin_servidor_debe_fallar())
            FAIL() << "MariaDB requerido: " << motivo.toStdString();
        GTEST_SKIP() << motivo.toStdString();
    }
    ASSERT_TRUE(conexion().abrir(base_->parametros())) << conexion().ultimo_error().toStdString();
}

void PruebaBD::TearDown()
{
    conexion().cerrar();
    base_.reset();
    avisos_.reset();
}

std::string nombre_tipo(const ::testing::TestParamInfo<TipoBase>& info)
{
    return info.param == TipoBase::Servidor ? "Servidor" : "Escritorio";
}

#include "common/consulta.h"
#include "schema/esquema.h"

void crear_tablas_prueba(Conexion& c, const QStringList& tablas)
{
    for (const QString& nombre : tablas) {
        const Tabla* t = tabla_base(nombre);
        ASSERT_NE(t, nullptr) << nombre.toStdString();
        for (const QString& sql : sql_crear(*t, c.tipo())) {
            Consulta q(c, sql);
            ASSERT_TRUE(q.ejecutar()) << q.error().toStdString() << "\n" << sql.toStdString();
        }
    }
}
