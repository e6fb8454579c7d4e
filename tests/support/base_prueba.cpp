#include "base_prueba.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/impresion.h"
#include "schema/creacion.h"
#include "schema/esquema.h"
#include "schema/llaves.h"
#include "schema/semillas.h"
#include "schema/upgrade/actualizacion.h"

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

namespace {

const char* nombre_estado(EstadoBase e)
{
    switch (e) {
    case EstadoBase::Vacia: return "vacia";
    case EstadoBase::Esquema: return "esquema";
    case EstadoBase::Inicial: return "inicial";
    case EstadoBase::PrimerIngreso: return "primer_ingreso";
    }
    return "?";
}

// Lays a state on an open, empty database.
bool preparar(Conexion& c, EstadoBase estado, QString* error)
{
    if (estado == EstadoBase::Vacia)
        return true;
    const ResultadoScript r = crear_tablas(c);
    if (!r.ok) {
        *error = QStringLiteral("crear_tablas %1: %2").arg(r.sentencia_fallida).arg(r.error);
        return false;
    }
    if (estado == EstadoBase::Esquema)
        return true;
    crear_llaves(c);
    const ResultadoScript s = insertar_datos_iniciales(c, clave_contable_inicial());
    if (!s.ok) {
        *error = QStringLiteral("insertar_datos_iniciales %1: %2").arg(s.sentencia_fallida).arg(s.error);
        return false;
    }
    if (estado == EstadoBase::Inicial)
        return true;
    actualizar_esquema(c);
    return true;
}

// A short fingerprint of the data the states are built from, so that a
// server template made from an older schema is never reused.
QString huella_datos()
{
    static const QString huella = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        QDirIterator it(QStringLiteral(":/schema"), QDirIterator::Subdirectories);
        QStringList archivos;
        while (it.hasNext())
            archivos << it.next();
        archivos.sort();
        for (const QString& a : archivos) {
            QFile f(a);
            if (f.open(QIODevice::ReadOnly)) {
                h.addData(a.toUtf8());
                h.addData(f.readAll());
            }
        }
        return QString::fromLatin1(h.result().toHex().left(10));
    }();
    return huella;
}

QString plantilla_escritorio(EstadoBase estado, QString* error)
{
    static QTemporaryDir dir;
    static QMap<int, QString> hechas;
    const int k = static_cast<int>(estado);
    if (hechas.contains(k))
        return hechas[k];
    const QString ruta = dir.filePath(QString::fromLatin1(nombre_estado(estado)) + QStringLiteral(".db"));
    {
        Conexion c;
        ParametrosConexion p;
        p.archivo = ruta;
        if (!c.abrir(p)) {
            *error = c.ultimo_error();
            return {};
        }
        if (!preparar(c, estado, error))
            return {};
        c.cerrar();
    }
    hechas[k] = ruta;
    return ruta;
}

// Builds the server template of a state once (other test programs wait on a
// server lock meanwhile) and answers its database name.
QString plantilla_servidor(const ParametrosConexion& p, EstadoBase estado, QString* error)
{
    const QString nombre = QStringLiteral("tzt_%1_%2").arg(QLatin1String(nombre_estado(estado)), huella_datos());
    Conexion admin;
    if (!admin.abrir(p)) {
        *error = admin.ultimo_error();
        return {};
    }
    if (valor_unico(admin, QStringLiteral("select get_lock('tazvel_plantillas', 600)")).toInt() != 1) {
        *error = QStringLiteral("sin bloqueo de plantillas");
        return {};
    }
    ejecutar_sql(admin, QStringLiteral("create database if not exists tzt_listas"));
    ejecutar_sql(admin, QStringLiteral("create table if not exists tzt_listas.listas (nombre varchar(64) primary key)"));
    const bool lista = valor_unico(admin, QStringLiteral("select count(*) from tzt_listas.listas where nombre=?"),
                                   {nombre})
                           .toInt() > 0;
    if (!lista) {
        ejecutar_sql(admin, QStringLiteral("drop database if exists %1").arg(nombre));
        if (!ejecutar_sql(admin, QStringLiteral("create database %1 default character set latin1").arg(nombre))) {
            *error = admin.ultimo_error();
            return {};
        }
        Conexion c;
        ParametrosConexion pp = p;
        pp.base = nombre;
        if (!c.abrir(pp)) {
            *error = c.ultimo_error();
            return {};
        }
        if (!preparar(c, estado, error))
            return {};
        ejecutar_sql(admin, QStringLiteral("insert into tzt_listas.listas values (?)"), {nombre});
    }
    ejecutar_sql(admin, QStringLiteral("select release_lock('tazvel_plantillas')"));
    return nombre;
}

// Copies every table of the template (definition with its keys, rows and
// counters) into the new database.
bool clonar_servidor(const ParametrosConexion& p, const QString& plantilla, QString* error)
{
    Conexion c;
    if (!c.abrir(p)) {
        *error = c.ultimo_error();
        return false;
    }
    ejecutar_sql(c, QStringLiteral("set foreign_key_checks=0"));
    QStringList tablas;
    {
        Consulta q(c, QStringLiteral("select table_name from information_schema.tables where table_schema=? "
                                     "order by table_name"));
        q.ejecutar({plantilla});
        while (q.siguiente())
            tablas << q.texto(0);
    }
    for (const QString& t : tablas) {
        Consulta q(c, QStringLiteral("show create table %1.`%2`").arg(plantilla, t));
        if (!q.ejecutar() || !q.siguiente()) {
            *error = q.error();
            return false;
        }
        if (!ejecutar_sql(c, q.texto(1)) ||
            !ejecutar_sql(c, QStringLiteral("insert into `%1` select * from %2.`%1`").arg(t, plantilla))) {
            *error = c.ultimo_error();
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<BaseDePrueba> BaseDePrueba::crear(TipoBase tipo, QString* motivo, EstadoBase estado)
{
    std::unique_ptr<BaseDePrueba> b(new BaseDePrueba);
    b->carpeta_ = std::make_unique<QTemporaryDir>();
    QString error;
    if (tipo == TipoBase::Escritorio) {
        b->parametros_.tipo = TipoBase::Escritorio;
        b->parametros_.archivo = QDir(b->carpeta_->path()).filePath(QStringLiteral("empresa.db"));
        if (estado != EstadoBase::Vacia) {
            const QString plantilla = plantilla_escritorio(estado, &error);
            if (plantilla.isEmpty() || !QFile::copy(plantilla, b->parametros_.archivo)) {
                if (motivo)
                    *motivo = QStringLiteral("plantilla %1: %2").arg(QLatin1String(nombre_estado(estado)), error);
                return nullptr;
            }
        }
        return b;
    }
    if (!servidor_de_prueba(b->parametros_)) {
        if (motivo)
            *motivo = QStringLiteral("no hay servidor MariaDB de prueba (TAZVEL_MYSQL_HOST)");
        return nullptr;
    }
    const QString nombre = nombre_unico();
    if (!ejecutar_admin(b->parametros_,
                        QStringLiteral("CREATE DATABASE %1 DEFAULT CHARACTER SET latin1").arg(nombre), &error)) {
        if (motivo)
            *motivo = error;
        return nullptr;
    }
    b->parametros_.base = nombre;
    if (estado != EstadoBase::Vacia) {
        ParametrosConexion sin_base = b->parametros_;
        sin_base.base.clear();
        const QString plantilla = plantilla_servidor(sin_base, estado, &error);
        if (plantilla.isEmpty() || !clonar_servidor(b->parametros_, plantilla, &error)) {
            if (motivo)
                *motivo = QStringLiteral("plantilla %1: %2").arg(QLatin1String(nombre_estado(estado)), error);
            return nullptr;
        }
    }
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
    reiniciar_valores_impresion();
    avisos_ = std::make_unique<AvisosGuion>();
    QString motivo;
    base_ = BaseDePrueba::crear(GetParam(), &motivo, estado_inicial());
    if (!base_) {
        if (GetParam() == TipoBase::Escritorio || sin_servidor_debe_fallar())
            FAIL() << "MariaDB requerido: " << motivo.toStdString();
        GTEST_SKIP() << motivo.toStdString();
    }
    ASSERT_TRUE(conexion().abrir(base_->parametros())) << conexion().ultimo_error().toStdString();
    preparar();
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

QString diferencias(const QString& antes, const QString& despues)
{
    const QStringList a = antes.split(QLatin1Char('\n')), b = despues.split(QLatin1Char('\n'));
    QStringList r;
    for (const QString& l : b)
        if (!a.contains(l))
            r << QStringLiteral("+ ") + l;
    for (const QString& l : a)
        if (!b.contains(l))
            r << QStringLiteral("- ") + l;
    return r.join(QLatin1Char('\n'));
}
