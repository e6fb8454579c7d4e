/*
 * Gives each test a database already in a known state, and takes it back afterwards. States are
 * built once as templates, each from the one before it: files for the desktop, databases for the
 * server. A desktop test works on a copy of the file; a server test borrows a numbered copy that a
 * server lock keeps to itself. PruebaBD then runs most server tests inside a transaction that
 * TearDown rolls back, so the copy needs little mending. The catalogue in tzt_listas, with
 * definitions and checksums per table, tells whether a copy still equals its template.
 */
#include "base_prueba.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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

// Fills the connection from the environment and leaves `p.base` as it was. Without a host it
// answers false and `p` is untouched, which callers take as having no server.
bool servidor_de_prueba(ParametrosConexion& p)
{
    const QByteArray host = qgetenv("TAZVEL_MYSQL_HOST");
    if (host.isEmpty())
        return false;
    p.tipo = TipoBase::Servidor;
    p.servidor = QString::fromLocal8Bit(host);
    p.puerto = qEnvironmentVariableIntValue("TAZVEL_MYSQL_PORT");
    // qEnvironmentVariableIntValue answers 0 both for a missing variable and for one that is not a
    // number; either way the usual port is taken.
    if (p.puerto == 0)
        p.puerto = 3306;
    p.usuario = QString::fromLocal8Bit(qgetenv("TAZVEL_MYSQL_USER"));
    p.clave = QString::fromLocal8Bit(qgetenv("TAZVEL_MYSQL_PASSWORD"));
    return true;
}

// On a build server a missing MariaDB must turn the tests red; elsewhere SetUp skips them.
bool sin_servidor_debe_fallar()
{
    return qgetenv("CI") == "true";
}

namespace {
// Process id, counter and random number together keep apart test programs that run at the same
// time against one server. The counter alone would repeat in each process.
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
    // Connects without naming a database, because the one in `p` may not exist yet (create) or is
    // about to go (drop).
    sin_base.base.clear();
    if (!admin.abrir(sin_base)) {
        if (error)
            *error = admin.fallo().mensaje();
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

// These names form part of the templates' file and database names, so two states must not share
// one.
const char* nombre_estado(EstadoBase e)
{
    switch (e) {
        case EstadoBase::Vacia:
            return "vacia";
        case EstadoBase::Esquema:
            return "esquema";
        case EstadoBase::Inicial:
            return "inicial";
        case EstadoBase::PrimerIngreso:
            return "primer_ingreso";
        case EstadoBase::EmpresaDelPrograma:
            return "empresa";
    }
    return "?";
}

// The state before this one: each is built from a copy of the one before.
EstadoBase anterior(EstadoBase e)
{
    // EmpresaDelPrograma branches off Inicial and not off PrimerIngreso. The other states step
    // back by their number, so the order of the enumerators matters: putting a state between two
    // others changes what each is built from.
    if (e == EstadoBase::EmpresaDelPrograma)
        return EstadoBase::Inicial;
    return static_cast<EstadoBase>(static_cast<int>(e) - 1);
}

// Lays a state on an open database in the state before it.
bool avanzar(Conexion& c, EstadoBase estado, QString* error)
{
    switch (estado) {
        case EstadoBase::Vacia:
            return true;
        case EstadoBase::Esquema: {
            const ResultadoScript r = crear_tablas(c);
            if (!r.estado)
                *error = QStringLiteral("crear_tablas %1: %2").arg(r.sentencia_fallida).arg(r.estado.error().mensaje());
            return r.estado.ok();
        }
        case EstadoBase::Inicial: {
            // The keys come after the tables of the state before and ahead of the first rows, so
            // the initial data goes in under them.
            crear_llaves(c);
            const ResultadoScript s = insertar_datos_iniciales(c, clave_contable_inicial());
            if (!s.estado)
                *error = QStringLiteral("insertar_datos_iniciales %1: %2")
                             .arg(s.sentencia_fallida)
                             .arg(s.estado.error().mensaje());
            return s.estado.ok();
        }
        case EstadoBase::PrimerIngreso:
            actualizar_esquema(c);
            return true;
        case EstadoBase::EmpresaDelPrograma:
            // This state starts from Inicial, where neither update has run, so it applies both,
            // the database's first.
            actualizar_base_datos(c);
            actualizar_esquema(c);
            return true;
    }
    return false;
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
        // The order in which files are found is not part of the data; sorting keeps the
        // fingerprint equal for equal files.
        archivos.sort();
        for (const QString& a : archivos) {
            QFile f(a);
            if (f.open(QIODevice::ReadOnly)) {
                // The name is hashed along with the contents, so a renamed file changes the
                // fingerprint too.
                h.addData(a.toUtf8());
                h.addData(f.readAll());
            }
        }
        // Ten hexadecimal digits are 40 bits: enough to tell schemas apart while keeping the
        // database names built from them short.
        return QString::fromLatin1(h.result().toHex().left(10));
    }();
    return huella;
}

// The folder of the desktop templates, shared by the test programs of a
// build (each state is built once, not once per test); without one, a
// folder of this process.
QString carpeta_plantillas()
{
#ifdef TAZVEL_DIR_PLANTILLAS
    static const QString dir = [] {
        QDir().mkpath(QStringLiteral(TAZVEL_DIR_PLANTILLAS));
        return QStringLiteral(TAZVEL_DIR_PLANTILLAS);
    }();
#else
    // Static, so the folder lasts until the process ends; the paths kept by plantilla_escritorio
    // point into it.
    static QTemporaryDir propia;
    static const QString dir = propia.path();
#endif
    return dir;
}

// Answers the path of a state's template file, building it and the ones before it as needed, or an
// empty path with `error` filled. Do not ask for Vacia: the recursion stops at Esquema, and below
// it would find no end. `error` must not be null.
QString plantilla_escritorio(EstadoBase estado, QString* error)
{
    // Remembers the paths for the rest of the process, so the file dates are compared once per
    // state.
    static QMap<int, QString> hechas;
    const int k = static_cast<int>(estado);
    if (hechas.contains(k))
        return hechas[k];
    QString previa;
    if (estado != EstadoBase::Esquema) {
        previa = plantilla_escritorio(anterior(estado), error);
        if (previa.isEmpty())
            return {};
    }
    const QDir dir(carpeta_plantillas());
    const QString nombre = QStringLiteral("%1_%2").arg(QLatin1String(nombre_estado(estado)), huella_datos());
    const QString ruta = dir.filePath(nombre + QStringLiteral(".db"));
    // Made by another test program of this build: newer than this program
    // (a rebuilt program may lay the state otherwise) and than the state
    // before.
    auto vigente = [&] {
        const QFileInfo f(ruta);
        return f.exists() && f.lastModified() >= QFileInfo(QCoreApplication::applicationFilePath()).lastModified() &&
               (previa.isEmpty() || f.lastModified() >= QFileInfo(previa).lastModified());
    };
    // Keeps two test programs from building the same file at once. The lock is freed when
    // `cerrojo` goes out of scope, on the early returns too.
    QLockFile cerrojo(dir.filePath(nombre + QStringLiteral(".lock")));
    if (!cerrojo.lock()) {
        *error = QStringLiteral("sin cerrojo de plantilla: ") + ruta;
        return {};
    }
    // Looked at only once the lock is held: a program that waited here finds the file the other
    // one has just made and uses it. A template made again is newer than the ones built on it, so
    // those are rebuilt in turn.
    if (!vigente()) {
        // Built under a name of this process and renamed at the end, so a failure halfway leaves
        // no incomplete file under the final name.
        const QString nueva = ruta + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
        // QFile::copy does not overwrite, so a leftover of the same name would make the copy below
        // fail.
        QFile::remove(nueva);
        if (!previa.isEmpty() && !QFile::copy(previa, nueva)) {
            *error = QStringLiteral("no se pudo copiar ") + previa;
            return {};
        }
        {
            // The connection has its own block and is closed before the file is renamed; a file
            // still open may not be movable, as on Windows.
            Conexion c;
            if (!c.abrir(ParametrosConexion::escritorio(nueva))) {
                *error = c.fallo().mensaje();
                return {};
            }
            if (!avanzar(c, estado, error))
                return {};
            c.cerrar();
        }
        // QFile::rename refuses an existing target, so the outdated template goes first.
        QFile::remove(ruta);
        if (!QFile::rename(nueva, ruta)) {
            *error = QStringLiteral("no se pudo guardar ") + ruta;
            return {};
        }
    }
    hechas[k] = ruta;
    return ruta;
}

// Each table of a server database: its definition as the server shows it
// (with the AUTO_INCREMENT counter) and the checksum of its rows.
struct TablaServidor {
    QString crear;
    qint64 suma = 0;
};
using TablasServidor = QMap<QString, TablaServidor>;

// Adds to `tablas` the definition of each table in `base`, by lower-case name. Checksums make the
// server read every row, so `con_sumas` lets a caller that needs just the definitions leave them
// out.
bool leer_tablas(Conexion& c, const QString& base, TablasServidor* tablas, bool con_sumas, QString* error)
{
    QStringList nombres;
    {
        Consulta q(c, QStringLiteral("select table_name from information_schema.tables where table_schema=?"));
        if (!q.ejecutar({base})) {
            *error = q.error();
            return false;
        }
        while (q.siguiente())
            nombres << q.texto(0).toLower();
    }
    for (const QString& t : nombres) {
        Consulta q(c, QStringLiteral("show create table %1.`%2`").arg(base, t));
        if (!q.ejecutar() || !q.siguiente()) {
            *error = q.error();
            return false;
        }
        (*tablas)[t].crear = q.texto(1);
    }
    // With no tables the list below would be empty and the statement invalid.
    if (!con_sumas || nombres.isEmpty())
        return true;
    QStringList lista;
    for (const QString& t : nombres)
        lista << QStringLiteral("%1.`%2`").arg(base, t);
    Consulta q(c, QStringLiteral("checksum table ") + lista.join(QLatin1Char(',')));
    if (!q.ejecutar()) {
        *error = q.error();
        return false;
    }
    // The server answers names as "base.table"; the part after the dot, in lower case, is the key
    // used above.
    while (q.siguiente())
        (*tablas)[q.texto(0).section(QLatin1Char('.'), 1).toLower()].suma = q.entero(1);
    return true;
}

bool restaurar(const ParametrosConexion& p, const QString& plantilla, QString* error);

// Builds the server template of a state once (other test programs wait on a
// server lock meanwhile), with the definition and checksum of each of its
// tables, and answers its database name.
QString plantilla_servidor(const ParametrosConexion& p, EstadoBase estado, QString* error)
{
    const QString nombre = QStringLiteral("tzt_%1_%2").arg(QLatin1String(nombre_estado(estado)), huella_datos());
    // The state before, first: its template is copied and taken one step on.
    QString previa;
    if (estado != EstadoBase::Esquema) {
        // This call has to come before get_lock below. It takes the same named lock on another
        // connection, so making it with the lock held would leave this process waiting for itself
        // until the 600 seconds ran out.
        previa = plantilla_servidor(p, anterior(estado), error);
        if (previa.isEmpty())
            return {};
    }
    Conexion admin;
    if (!admin.abrir(p)) {
        *error = admin.fallo().mensaje();
        return {};
    }
    // get_lock answers 1 when the lock is obtained and 0 when the wait runs out. It belongs to the
    // connection, so the early returns below free it when `admin` closes.
    if (valor_unico(admin, QStringLiteral("select get_lock('tazvel_plantillas', 600)")).toInt() != 1) {
        *error = QStringLiteral("sin bloqueo de plantillas");
        return {};
    }
    (void)ejecutar_sql(admin, QStringLiteral("create database if not exists tzt_listas"));
    // The templates and the lent copies made; `limpia` marks a copy given
    // back in its state.
    (void)ejecutar_sql(admin,
                       QStringLiteral("create table if not exists tzt_listas.listas (nombre varchar(64) primary key, "
                                      "limpia int not null default 0)"));
    (void)ejecutar_sql(
        admin, QStringLiteral("create table if not exists tzt_listas.tablas (plantilla varchar(64), "
                              "tabla varchar(64), crear longtext, suma bigint, primary key (plantilla, tabla))"));
    const bool lista =
        valor_unico(admin, QStringLiteral("select count(*) from tzt_listas.listas where nombre=?"), {nombre}).toInt() >
        0;
    // The row in `listas` is the last thing written, so a template without one was never finished:
    // whatever exists under its name is dropped and built from the start.
    if (!lista) {
        (void)ejecutar_sql(admin, QStringLiteral("drop database if exists %1").arg(nombre));
        if (!ejecutar_sql(admin, QStringLiteral("create database %1 default character set latin1").arg(nombre))) {
            *error = admin.fallo().mensaje();
            return {};
        }
        ParametrosConexion pp = p;
        pp.base = nombre;
        // The new database is empty, so this copies the whole earlier state. It reads that state's
        // rows in tzt_listas.tablas, which the recursive call has already written.
        if (!previa.isEmpty() && !restaurar(pp, previa, error))
            return {};
        Conexion c;
        if (!c.abrir(pp)) {
            *error = c.fallo().mensaje();
            return {};
        }
        if (!avanzar(c, estado, error))
            return {};
        // Read after the step is laid, so the recorded counters and checksums are those of the
        // finished state that copies are compared with.
        TablasServidor tablas;
        if (!leer_tablas(admin, nombre, &tablas, true, error))
            return {};
        (void)ejecutar_sql(admin, QStringLiteral("delete from tzt_listas.tablas where plantilla=?"), {nombre});
        for (auto it = tablas.begin(); it != tablas.end(); ++it)
            if (!ejecutar_sql(admin, QStringLiteral("insert into tzt_listas.tablas values (?,?,?,?)"),
                              {nombre, it.key(), it->crear, it->suma})) {
                *error = admin.fallo().mensaje();
                return {};
            }
        (void)ejecutar_sql(admin, QStringLiteral("insert into tzt_listas.listas (nombre) values (?)"), {nombre});
    }
    (void)ejecutar_sql(admin, QStringLiteral("select release_lock('tazvel_plantillas')"));
    return nombre;
}

// Brings a database (p.base) to its template's state by difference: tables
// whose definition, counter or rows differ are made again from the template,
// tables the template lacks are dropped. On an empty database that is a
// whole copy. False when the database holds what this cannot mend (views,
// routines, triggers, events): the caller makes it anew.
bool restaurar(const ParametrosConexion& p, const QString& plantilla, QString* error)
{
    Conexion c;
    if (!c.abrir(p)) {
        *error = c.fallo().mensaje();
        return false;
    }
    TablasServidor esperadas;
    {
        // What the tables should look like comes from the catalogue and not from the template
        // itself, which saves a checksum of the template for each copy mended.
        Consulta q(c, QStringLiteral("select tabla, crear, suma from tzt_listas.tablas where plantilla=?"));
        if (!q.ejecutar({plantilla})) {
            *error = q.error();
            return false;
        }
        while (q.siguiente())
            esperadas[q.texto(0)] = {q.texto(1), q.entero(2)};
    }
    const QString b = p.base;
    // Routines, triggers and events would escape the comparison of tables, and a view cannot be
    // put back with drop table; one of any of them is enough to refuse.
    const int otros =
        valor_unico(c,
                    QStringLiteral("select (select count(*) from information_schema.routines where routine_schema=?)"
                                   " + (select count(*) from information_schema.triggers where trigger_schema=?)"
                                   " + (select count(*) from information_schema.events where event_schema=?)"
                                   " + (select count(*) from information_schema.tables where table_schema=? "
                                   "and table_type<>'BASE TABLE')"),
                    {b, b, b, b})
            .toInt();
    if (otros != 0) {
        *error = QStringLiteral("la copia tiene vistas, rutinas, disparadores o eventos");
        return false;
    }
    TablasServidor presentes;
    // Without checksums: those are asked for below, and just for the tables whose definition
    // already matches.
    if (!leer_tablas(c, b, &presentes, false, error))
        return false;
    QStringList rehacer, iguales;
    for (auto it = esperadas.begin(); it != esperadas.end(); ++it) {
        auto e = presentes.find(it.key());
        // The definition includes the AUTO_INCREMENT counter, so a table with the right rows whose
        // counter moved from 5 to 6 is also made again.
        if (e == presentes.end() || e->crear != it->crear)
            rehacer << it.key();
        else
            iguales << it.key();
    }
    if (!iguales.isEmpty()) {
        QStringList lista;
        for (const QString& t : iguales)
            lista << QStringLiteral("`%1`").arg(t);
        Consulta q(c, QStringLiteral("checksum table ") + lista.join(QLatin1Char(',')));
        if (!q.ejecutar()) {
            *error = q.error();
            return false;
        }
        while (q.siguiente()) {
            const QString t = q.texto(0).section(QLatin1Char('.'), 1).toLower();
            // Same definition but other rows: the table joins the ones to make again.
            if (q.entero(1) != esperadas.value(t).suma)
                rehacer << t;
        }
    }
    (void)ejecutar_sql(c, QStringLiteral("set foreign_key_checks=0"));
    // With foreign key checks off for this connection, tables can be dropped and made in the order
    // of their names, whichever refers to which.
    for (auto it = presentes.begin(); it != presentes.end(); ++it)
        if (!esperadas.contains(it.key()) || rehacer.contains(it.key()))
            if (!ejecutar_sql(c, QStringLiteral("drop table `%1`").arg(it.key()))) {
                *error = c.fallo().mensaje();
                return false;
            }
    // The stored definition names no database, so the table is created in `p.base`, the one `c` is
    // connected to, with the template's counter. The rows are then copied within the server.
    for (const QString& t : rehacer)
        if (!ejecutar_sql(c, esperadas[t].crear) ||
            !ejecutar_sql(c, QStringLiteral("insert into `%1` select * from %2.`%1`").arg(t, plantilla))) {
            *error = c.fallo().mensaje();
            return false;
        }
    return true;
}

}  // namespace

// Makes a database that belongs to this object alone and goes with it. On failure it answers null
// and, if `motivo` is given, says why there.
std::unique_ptr<BaseDePrueba> BaseDePrueba::crear(TipoBase tipo, QString* motivo, EstadoBase estado)
{
    std::unique_ptr<BaseDePrueba> b(new BaseDePrueba);
    b->carpeta_ = std::make_unique<QTemporaryDir>();
    QString error;
    if (tipo == TipoBase::Escritorio) {
        b->parametros_.tipo = TipoBase::Escritorio;
        b->parametros_.archivo = QDir(b->carpeta_->path()).filePath(QStringLiteral("empresa.db"));
        // For Vacia there is nothing to copy; the path is set and no file exists yet.
        if (estado != EstadoBase::Vacia) {
            const QString plantilla = plantilla_escritorio(estado, &error);
            // The test gets its own copy, so what it writes does not reach the template other
            // tests start from.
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
    if (!ejecutar_admin(b->parametros_, QStringLiteral("CREATE DATABASE %1 DEFAULT CHARACTER SET latin1").arg(nombre),
                        &error)) {
        if (motivo)
            *motivo = error;
        return nullptr;
    }
    // Set once the database exists. From here on the destructor drops it, also when the template
    // fails below and `b` dies on the way out.
    b->parametros_.base = nombre;
    b->estado_ = estado;
    if (estado != EstadoBase::Vacia) {
        ParametrosConexion sin_base = b->parametros_;
        sin_base.base.clear();
        const QString plantilla = plantilla_servidor(sin_base, estado, &error);
        if (plantilla.isEmpty() || !restaurar(b->parametros_, plantilla, &error)) {
            if (motivo)
                *motivo = QStringLiteral("plantilla %1: %2").arg(QLatin1String(nombre_estado(estado)), error);
            return nullptr;
        }
    }
    return b;
}

// Builds the templates ahead of the tests, so that none of them bears the cost. Without a server
// just the desktop ones are made, and that counts as success. `error` must not be null.
bool preparar_plantillas(QString* error)
{
    ParametrosConexion p;
    const bool servidor = servidor_de_prueba(p);
    for (EstadoBase e :
         {EstadoBase::Esquema, EstadoBase::Inicial, EstadoBase::PrimerIngreso, EstadoBase::EmpresaDelPrograma}) {
        if (plantilla_escritorio(e, error).isEmpty())
            return false;
        if (servidor && plantilla_servidor(p, e, error).isEmpty())
            return false;
    }
    return true;
}

namespace {
// preparar_copias recognises this case by the end of the message, so prestar must leave this text
// last.
const QString sin_copia_libre = QStringLiteral("ninguna copia libre");
}

// Makes copy number `copia` of each state beforehand by borrowing it and giving it straight back.
// Without a server there is nothing to do and the answer is true.
bool preparar_copias(int copia, QString* error)
{
    ParametrosConexion p;
    if (!servidor_de_prueba(p))
        return true;
    for (EstadoBase e :
         {EstadoBase::Esquema, EstadoBase::Inicial, EstadoBase::PrimerIngreso, EstadoBase::EmpresaDelPrograma}) {
        auto b = BaseDePrueba::prestar(TipoBase::Servidor, error, e, copia);
        if (!b && error->endsWith(sin_copia_libre))
            continue;  // a test has it: it is made already
        // Nobody has touched the rows since the copy was lent, so giving it back with the counters
        // check is enough.
        if (!b || !b->devolver(true))
            return false;
    }
    return true;
}

// Lends a server copy in the state asked for, held until the object is destroyed or its connection
// closes. Desktop databases and empty ones are not lent but made by crear(), so prestada() must be
// consulted before treating the result as a loan. A negative `copia` takes any free one; otherwise
// that very number or none.
std::unique_ptr<BaseDePrueba> BaseDePrueba::prestar(TipoBase tipo, QString* motivo, EstadoBase estado, int copia)
{
    if (tipo == TipoBase::Escritorio || estado == EstadoBase::Vacia)
        return crear(tipo, motivo, estado);
    std::unique_ptr<BaseDePrueba> b(new BaseDePrueba);
    b->carpeta_ = std::make_unique<QTemporaryDir>();
    QString error;
    auto falla = [&](const QString& e) {
        if (motivo)
            *motivo = QStringLiteral("copia prestada %1: %2").arg(QLatin1String(nombre_estado(estado)), e);
        return nullptr;
    };
    if (!servidor_de_prueba(b->parametros_))
        return falla(QStringLiteral("no hay servidor MariaDB de prueba (TAZVEL_MYSQL_HOST)"));
    const QString plantilla = plantilla_servidor(b->parametros_, estado, &error);
    if (plantilla.isEmpty())
        return falla(error);
    b->admin_ = std::make_unique<Conexion>();
    Conexion& admin = *b->admin_;
    // Opened while `parametros_.base` is still unset, because the copy to be lent may not exist
    // yet.
    if (!admin.abrir(b->parametros_))
        return falla(admin.fallo().mensaje());
    // The first copy no other test holds; its lock lasts as long as `admin`.
    QString nombre;
    // With -1 the numbers 0 to 63 are tried and the first free one stops the loop; with 3 the
    // range is 3 to 3.
    for (int n = copia < 0 ? 0 : copia; n < (copia < 0 ? 64 : copia + 1) && nombre.isEmpty(); ++n) {
        // mid(4) takes off the "tzt_" of the template, so tzt_inicial_ab12cd34ef gives the copies
        // tzc_inicial_ab12cd34ef_0, _1 and so on. The fingerprint stays in the name, so copies of
        // another schema are not mistaken for these.
        const QString candidata = QStringLiteral("tzc_%1_%2").arg(plantilla.mid(4)).arg(n);
        // A wait of 0 seconds: a copy in use is passed over at once.
        if (valor_unico(admin, QStringLiteral("select get_lock(?, 0)"), {candidata}).toInt() == 1)
            nombre = candidata;
    }
    if (nombre.isEmpty())
        return falla(sin_copia_libre);
    b->estado_ = estado;
    b->parametros_.base = nombre;
    b->plantilla_ = plantilla;
    // A copy given back in its state is lent as it is; one whose borrower
    // ended without giving it back is mended; one never made, or that
    // cannot be mended, is made anew.
    const QVariant limpia =
        valor_unico(admin, QStringLiteral("select limpia from tzt_listas.listas where nombre=?"), {nombre});
    // The mark goes to 0 before the copy is handed out and returns to 1 in devolver(), so a test
    // program that dies in between leaves a copy the next borrower knows it must mend. With a 1
    // found here, restaurar is not called at all.
    if (limpia.isValid()) {
        (void)ejecutar_sql(admin, QStringLiteral("update tzt_listas.listas set limpia=0 where nombre=?"), {nombre});
        if (limpia.toInt() == 1 || restaurar(b->parametros_, plantilla, &error))
            return b;
    }
    // Also right for a copy never made: both statements accept that there is nothing to remove.
    b->descartar();
    if (!ejecutar_sql(admin, QStringLiteral("create database %1 default character set latin1").arg(nombre)) ||
        !ejecutar_sql(admin, QStringLiteral("insert into tzt_listas.listas (nombre) values (?)"), {nombre}))
        return falla(admin.fallo().mensaje());
    // The row just inserted has `limpia` at 0, so a process that ends during this copy leaves it
    // marked for mending.
    if (!restaurar(b->parametros_, plantilla, &error)) {
        b->descartar();
        return falla(error);
    }
    return b;
}

// Undoes a test's changes to a server database by comparing it with its template. It serves server
// databases in a state other than Vacia; for the rest there is no template and it answers false
// with a reason.
bool BaseDePrueba::volver_al_estado(QString* motivo)
{
    QString error;
    ParametrosConexion sin_base = parametros_;
    sin_base.base.clear();
    const QString plantilla = parametros_.tipo == TipoBase::Servidor && estado_ != EstadoBase::Vacia
                                  ? plantilla_servidor(sin_base, estado_, &error)
                                  : QString();
    if (plantilla.isEmpty() || !restaurar(parametros_, plantilla, &error)) {
        if (motivo)
            *motivo = plantilla.isEmpty() ? QStringLiteral("sin plantilla del servidor: ") + error : error;
        return false;
    }
    return true;
}

// Marks a lent copy as ready for the next borrower, after bringing back its counters or, with
// `solo_contadores` false, everything. If a step fails the mark stays at 0 and the next borrower
// mends the copy. The lock is not freed here but when the object goes. Answers false for a
// database that was not lent.
bool BaseDePrueba::devolver(bool solo_contadores)
{
    if (!admin_)
        return false;
    Conexion& admin = *admin_;
    QString error;
    if (solo_contadores) {
        // Rows and schema are as lent: only AUTO_INCREMENT counters may have
        // moved (a rollback keeps them), back to the template's.
        QStringList cambios;
        // A counter at 12 in the copy and 10 in the template yields an alter table back to 10.
        // Tables without a counter have null there, which the comparison leaves out.
        Consulta q(admin, QStringLiteral("select c.table_name, p.auto_increment from information_schema.tables c "
                                         "join information_schema.tables p on p.table_schema=? and "
                                         "p.table_name=c.table_name where c.table_schema=? and "
                                         "c.auto_increment<>p.auto_increment"));
        if (!q.ejecutar({plantilla_, parametros_.base}))
            return false;
        while (q.siguiente())
            cambios << QStringLiteral("alter table %1.`%2` auto_increment=%3")
                           .arg(parametros_.base, q.texto(0), q.texto(1));
        // This relies on the added rows being gone already: the server does not lower a counter
        // below the highest number still in the table.
        for (const QString& sql : cambios)
            if (!ejecutar_sql(admin, sql))
                return false;
    } else if (!restaurar(parametros_, plantilla_, &error)) {
        return false;
    }
    return ejecutar_sql(admin, QStringLiteral("update tzt_listas.listas set limpia=1 where nombre=?"),
                        {parametros_.base})
        .ok();
}

// Removes a lent copy so that it is made anew next time. The row goes before the database: if the
// second step is not reached, the copy counts as never made, instead of being listed without a
// database behind it. The lock stays with `admin_`.
void BaseDePrueba::descartar()
{
    if (!admin_)
        return;
    (void)ejecutar_sql(*admin_, QStringLiteral("delete from tzt_listas.listas where nombre=?"), {parametros_.base});
    (void)ejecutar_sql(*admin_, QStringLiteral("drop database if exists %1").arg(parametros_.base));
}

// What happens depends on where the database came from: one made by crear() on the server is
// dropped here, a lent one stays, and a desktop file disappears with its temporary folder.
BaseDePrueba::~BaseDePrueba()
{
    // A lent copy stays for the next borrower; closing `admin_` frees it.
    if (parametros_.tipo == TipoBase::Servidor && !parametros_.base.isEmpty() && !admin_)
        ejecutar_admin(parametros_, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(parametros_.base), nullptr);
}

QString BaseDePrueba::carpeta() const
{
    return carpeta_->path();
}

namespace {
const QString punto_prueba = QStringLiteral("tazvel_prueba");
}

namespace {
// With TAZVEL_MEDIR_PREPARACION=<file>, each test of PruebaBD appends
// "<test> <kind> <set-up ms> <tear-down ms>" to that file: the cost of its
// database, apart from the fixture's own rows and the test itself.
void anotar_medida(const char* kind, qint64 preparacion, qint64 cierre)
{
    // Read at each call; without the variable nothing is written.
    const QString ruta = qEnvironmentVariable("TAZVEL_MEDIR_PREPARACION");
    if (ruta.isEmpty())
        return;
    QFile f(ruta);
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    // googletest has a current test while TearDown runs, which is where this is called from;
    // outside a test the pointer would be null.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    f.write(
        QStringLiteral("%1.%2 %3 %4 %5\n")
            .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()), QString::fromLatin1(kind))
            .arg(preparacion)
            .arg(cierre)
            .toUtf8());
}
}  // namespace

// Leaves the session, the print values and the prompt script as new, then borrows a database and
// opens the program's connection on it. A borrowed copy is worked on inside a transaction, unless
// the fixture asks for a base of its own. The fixture's preparar() comes last, so its rows fall
// inside that transaction.
void PruebaBD::SetUp()
{
    QElapsedTimer reloj;
    reloj.start();
    reiniciar_sesion();
    reiniciar_valores_impresion();
    // Installed before preparar(), so that boxes raised by the fixture are recorded too.
    avisos_ = std::make_unique<AvisosGuion>();
    QString motivo;
    base_ = BaseDePrueba::prestar(GetParam(), &motivo, estado_inicial());
    if (!base_) {
        // The desktop kind needs no server, so failing to get it is an error anywhere; the server
        // kind is skipped unless the run is on CI. FAIL and GTEST_SKIP both leave SetUp here.
        if (GetParam() == TipoBase::Escritorio || sin_servidor_debe_fallar())
            FAIL() << "MariaDB requerido: " << motivo.toStdString();
        GTEST_SKIP() << motivo.toStdString();
    }
    ASSERT_TRUE(conexion().abrir(base_->parametros())) << conexion().fallo().mensaje().toStdString();
    if (base_->prestada() && !necesita_base_propia()) {
        // Everything the test does, its fixture's rows too, stays inside this
        // transaction. The savepoint outlives only that very transaction.
        ASSERT_TRUE(conexion().iniciar_transaccion()) << conexion().fallo().mensaje().toStdString();
        ASSERT_TRUE(ejecutar_sql(conexion(), QStringLiteral("SAVEPOINT ") + punto_prueba));
        // Kept for TearDown: another number there means the connection was reopened, and the
        // transaction begun here no longer protects the copy.
        sesion_prestada_ = valor_unico(conexion(), QStringLiteral("select connection_id()")).toLongLong();
    }
    // Taken before preparar(), so the time noted is that of the database without the fixture's own
    // rows.
    preparacion_ms_ = reloj.elapsed();
    preparar();
}

void PruebaBD::TearDown()
{
    QElapsedTimer reloj;
    reloj.start();
    // TearDown runs even when SetUp failed or skipped, so `base_` may be null here.
    if (base_ && base_->prestada() && !necesita_base_propia()) {
        // The copy is intact if the connection is open, one transaction is left, the session is
        // the same and the savepoint still exists. The last catches a schema change: on MariaDB a
        // create or alter table commits on its own and takes the savepoint with it, so the
        // rollback to it fails.
        const bool intacta =
            conexion().abierta() && conexion().transacciones_abiertas() == 1 &&
            valor_unico(conexion(), QStringLiteral("select connection_id()")).toLongLong() == sesion_prestada_ &&
            ejecutar_sql(conexion(), QStringLiteral("ROLLBACK TO SAVEPOINT ") + punto_prueba).ok();
        // Rolled back and closed before the copy is discarded or returned, since an open
        // transaction would hold its tables against the drop or alter table that follows.
        conexion().deshacer_transaccion();
        conexion().cerrar();
        if (!intacta) {
            base_->descartar();
            ADD_FAILURE() << "la prueba dejó cambios confirmados en una base prestada (cambio de esquema, "
                             "confirmación o conexión reabierta): su fixture debe responder "
                             "necesita_base_propia() == true";
        } else {
            base_->devolver(true);
        }
    } else if (base_ && base_->prestada()) {
        // The test had the copy to itself: it is brought back to its state
        // now, so that the next borrower gets it ready.
        conexion().cerrar();
        base_->devolver(false);
    }
    // The connection closes before `base_` goes, because that drops the database or deletes the
    // folder with the file in use.
    conexion().cerrar();
    // Remembered now, as `base_` is emptied before the time is noted so that its removal is
    // measured too.
    const bool medir = base_ != nullptr;
    base_.reset();
    avisos_.reset();
    if (medir)
        anotar_medida(GetParam() == TipoBase::Servidor ? "servidor" : "escritorio", preparacion_ms_, reloj.elapsed());
}

// Cuts the program's connection from the server's side, through a second one, to try what happens
// when it is lost. The killed connection is not closed on this side, so the program finds out at
// its next use. In a lent base the fixture must answer true in necesita_base_propia(), or TearDown
// reports the lost session as a failure.
void PruebaBD::perder_conexion()
{
    ASSERT_TRUE(es_servidor());
    const qint64 sesion = valor_unico(c(), QStringLiteral("select connection_id()")).toLongLong();
    ASSERT_GT(sesion, 0);
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros())) << otra.fallo().mensaje().toStdString();
    ASSERT_TRUE(ejecutar_sql(otra, QStringLiteral("kill connection %1").arg(sesion)));
}

// Becomes the ending of each test's name; googletest accepts just letters, digits and underscores
// there.
std::string nombre_tipo(const ::testing::TestParamInfo<TipoBase>& info)
{
    return info.param == TipoBase::Servidor ? "Servidor" : "Escritorio";
}

// Creates the named tables alone, for tests that start from an empty database. An ASSERT here
// leaves this function but not the caller's, so a test that cannot go on without the tables should
// check HasFatalFailure().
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

// Compares two texts as sets of lines: from "a\nb" to "b\nc" it answers "+ c\n- a", additions
// first. Lines that just change place or are repeated do not show, and texts with the same lines
// give an empty answer.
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
