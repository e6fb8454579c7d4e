/*
 * Makes a new company from a name and a password, on the server or as a desktop file, and makes
 * the template that desktop companies are copied from. The name is trimmed and checked first, and
 * the names of database, folder and data source derive from it. On the server the database is
 * created on one connection, filled on another and dropped if a step fails; on the desktop the
 * template is copied under a temporary name, prepared and then renamed. The data source comes last
 * in both, and its failure does not undo the company.
 */
#include "schema/empresa_nueva.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/carpetas.h"
#include "common/registro.h"
#include "schema/llaves.h"
#include "schema/origen_datos.h"
#include "schema/semillas.h"
#include "schema/upgrade/actualizacion.h"

QString prefijo_empresa()
{
    return QStringLiteral("PWS");
}

// No blank after the prefix, unlike the data source: ACME gives PWSACME, the text that
// crear_base_datos checks with es_identificador.
QString base_de_empresa(const QString& nombre)
{
    return prefijo_empresa() + nombre;
}

// The same text names the data source and the company folder, so a change here moves both.
QString origen_de_empresa(const QString& nombre)
{
    return prefijo_empresa() + QLatin1Char(' ') + nombre;
}

QString nombre_archivo_empresa()
{
    return QStringLiteral("dbempresa.db");
}

QString carpeta_de_empresa(const QString& nombre)
{
    return QDir(carpeta_datos()).filePath(origen_de_empresa(nombre));
}

QString archivo_de_empresa(const QString& nombre)
{
    return QDir(carpeta_de_empresa(nombre)).filePath(nombre_archivo_empresa());
}

// The template and the companies' copies share one file name; only the folder tells them apart.
QString ruta_plantilla_escritorio()
{
    return QDir(carpeta_programa()).filePath(nombre_archivo_empresa());
}

bool nombre_empresa_valido(const QString& nombre)
{
    // The class is plain ASCII, so Ñ and accented letters fail along with blanks and points, and
    // the + refuses an empty name.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(nombre).hasMatch();
}

QString texto_nombre_empresa()
{
    return QStringLiteral(
        "El nombre forma el de la base de datos y el de su carpeta: solo letras sin acentos, "
        "números y \"_\", sin espacios. La razón social completa (\"LLANOS, C.A.\") se escribe "
        "después en Configuración → Empresa.");
}

QString texto_caracter_rechazado()
{
    return QStringLiteral(
        "Ese carácter no puede ir en el nombre (solo letras sin acentos, números y \"_\"): "
        "escriba la razón social completa después en Configuración → Empresa.");
}

// The default steps are the real ones, each wrapped in a lambda with the exact signature of its
// member. The upgrade runs here without a day, which preparar_copia does pass.
PasosCreacion::PasosCreacion()
    : tablas([](Conexion& c) { return crear_tablas(c); }), llaves([](Conexion& c) { return crear_llaves(c); }),
      semillas([](Conexion& c, const QString& clave) { return insertar_datos_iniciales(c, clave); }),
      nombre([](Conexion& c, const QString& n) { return nombrar_empresa(c, n); }),
      actualizacion([](Conexion& c) { return actualizar_base_datos(c); })
{
}

namespace {

// The name as typed, without the blanks around it; refused when it cannot
// name a company.
Resultado<QString> nombre_aceptado(const QString& escrito)
{
    // Trimmed before both tests: " ACME " is accepted as ACME, while "AC ME" is refused for its
    // inner blank.
    const QString nombre = escrito.trimmed();
    if (nombre.isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un nombre"));
    if (!nombre_empresa_valido(nombre))
        return Fallo::regla(QStringLiteral("El nombre de la empresa solo puede tener letras, números y \"_\""));
    return nombre;
}

Resultado<QString> datos_aceptados(const DatosEmpresaNueva& datos)
{
    auto nombre = nombre_aceptado(datos.nombre);
    // Looked at only once the name is accepted, so one message is given at a time, the name's
    // first. The password is not trimmed: blanks count as part of it.
    if (nombre && datos.clave_contable.isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar la clave del usuario CONTABLE"));
    return nombre;
}

// Schema, keys, starting rows and suite upgrade on the new database.
Resultado<ResultadoCreacion> llenar_base(const ParametrosConexion& parametros, const QString& nombre,
                                         const QString& clave_contable, const PasosCreacion& pasos)
{
    // Logs the step that stopped and returns the same failure unchanged, so each early exit below
    // is a single return.
    const auto fallo = [&parametros](const char* paso, const Fallo& f) {
        qCWarning(registro_esquema).noquote()
            << "creación de" << parametros.base << "detenida en" << paso << ":" << f.mensaje();
        return f;
    };
    ResultadoCreacion r;
    // Local to this function, so its scope has ended on every exit before crear_base_datos drops
    // the database.
    Conexion conexion_creacion;
    if (!conexion_creacion.abrir(parametros))
        return fallo("conexión", conexion_creacion.fallo());
    const ResultadoScript tablas = pasos.tablas(conexion_creacion);
    if (!tablas.estado)
        return fallo("tablas", tablas.estado.error());
    // A key the server should take and refused leaves a company without
    // its integrity: the creation fails.
    const ResultadoLlaves llaves = pasos.llaves(conexion_creacion);
    // Only the unexpected refusals stop the creation; their details, one to a line, become the
    // message.
    if (llaves.inesperadas > 0)
        return fallo("llaves", Fallo::base_datos(llaves.detalles.join(QLatin1Char('\n'))));
    const ResultadoScript semillas = pasos.semillas(conexion_creacion, clave_contable);
    if (!semillas.estado)
        return fallo("filas iniciales", semillas.estado.error());
    // Has to follow the starting rows: the default step updates empresa and inserts nothing, so on
    // an empty table it would change no row and still succeed.
    if (const auto nombrada = pasos.nombre(conexion_creacion, nombre); !nombrada)
        return fallo("nombre de la empresa", nombrada.error());
    // The window may repaint before the long upgrade.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    // The outcome is kept and logged but not tested, so a failed upgrade does not send the caller
    // to the drop.
    r.actualizacion = pasos.actualizacion(conexion_creacion);
    anotar_actualizacion(QStringLiteral("suite de la empresa nueva ") + parametros.base, r.actualizacion);
    conexion_creacion.cerrar();
    return r;
}

}  // namespace

Resultado<void> nombrar_empresa(Conexion& c, const QString& nombre)
{
    // The coalesce treats a null name and an empty one alike. When the record already has a name
    // no row matches, and that still counts as success.
    Consulta q(c, QStringLiteral("UPDATE empresa SET razonsocial=? WHERE coalesce(razonsocial,'')=''"));
    if (!q.ejecutar({nombre}))
        return q.fallo();
    return {};
}

Resultado<ResultadoCreacion> crear_base_datos(Conexion& servidor, const QString& base, const QString& nombre,
                                              const QString& clave_contable, const PasosCreacion& pasos)
{
    // A database name cannot be bound as a parameter and is pasted between backticks below, so it
    // is checked before any statement is built.
    if (!es_identificador(base))
        return Fallo::regla(QStringLiteral("Nombre de base de datos no válido: ") + base);
    // There is no IF NOT EXISTS on purpose of the return below: if the database is already there
    // the CREATE fails and the function leaves before it can reach the DROP.
    if (const auto creada =
            ejecutar_sql(servidor, QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARACTER SET latin1").arg(base));
        !creada)
        return creada.error();
    // A copy of the open connection's parameters with only the base changed, so the filling runs
    // on the same server as the same user.
    ParametrosConexion parametros = servidor.parametros();
    parametros.base = base;
    auto r = llenar_base(parametros, nombre, clave_contable, pasos);
    if (!r) {
        // Nothing of a half-made company stays behind; the step's failure is
        // what the caller shows, whatever the drop says.
        if (const auto borrada = ejecutar_sql(servidor, QStringLiteral("DROP DATABASE `%1`").arg(base)); !borrada)
            qCWarning(registro_esquema).noquote() << "no se pudo borrar la base" << base << borrada.error().mensaje();
    }
    return r;
}

namespace {

// The company stands without its data source: the window says so, the
// installer's reason goes to the log.
bool origen_registrado(const QString& origen, const Resultado<void>& r)
{
    if (!r)
        qCWarning(registro_esquema).noquote() << "origen de datos" << origen << "no registrado:" << r.error().mensaje();
    return r.ok();
}

}  // namespace

QString aviso_empresa_creada(const QString& nombre, bool registrada)
{
    // The name arrives as typed and is trimmed here as nombre_aceptado does, so the message shows
    // the name the company really got.
    const QString empresa = origen_de_empresa(nombre.trimmed());
    return registrada ? QStringLiteral("La empresa %1 se ha creado correctamente.").arg(empresa)
                      : QStringLiteral(
                            "La empresa %1 se ha creado, pero no se pudo agregar a la lista de "
                            "empresas de este equipo.")
                            .arg(empresa);
}

bool crear_dsn_mysql(const QString& origen, const ParametrosConexion& servidor, const QString& base)
{
    AtributosOrigen atributos = {
        {QStringLiteral("Description"), QStringLiteral("Nuevo_DSN_de_sistema")},
        {QStringLiteral("Server"), servidor.servidor},
        {QStringLiteral("User"), servidor.usuario},
        {QStringLiteral("Password"), servidor.clave},
        {QStringLiteral("database"), base},
    };
    // 3306 is the usual MySQL port and is left unsaid; 3307, for example, adds Port=3307.
    if (servidor.puerto != 3306)
        atributos.append({QStringLiteral("Port"), QString::number(servidor.puerto)});
    return origen_registrado(origen, registrar_origen_usuario(origen, controlador_mysql(), atributos));
}

bool crear_dsn_access(const QString& origen, const QString& archivo)
{
    const AtributosOrigen atributos = {
        {QStringLiteral("Description"), QStringLiteral("PWS usuario para Access")},
        {QStringLiteral("Database"), archivo},
    };
    return origen_registrado(origen, registrar_origen_usuario(origen, controlador_escritorio(), atributos));
}

Resultado<EmpresaCreada> crear_empresa_mysql(const DatosEmpresaNueva& datos, const PasosCreacion& pasos)
{
    const auto aceptado = datos_aceptados(datos);
    if (!aceptado)
        return aceptado.error();
    // A reference into aceptado, which has to live as long as the name is used.
    const QString& nombre = *aceptado;
    ParametrosConexion p = datos.servidor;
    // The type is forced and the base emptied because the company's database does not exist yet:
    // this connection is to the server alone.
    p.tipo = TipoBase::Servidor;
    p.base.clear();
    Conexion servidor;
    if (!servidor.abrir(p))
        return servidor.fallo();
    const auto r = crear_base_datos(servidor, base_de_empresa(nombre), nombre, datos.clave_contable, pasos);
    // Closed before the result is looked at, so success and failure both pass through it.
    servidor.cerrar();
    if (!r)
        return r.error();
    // The company exists from here on; a refused data source is told by its
    // own message, and then no success is claimed.
    EmpresaCreada hecha;
    // The parameters still have an empty base here, so the database name is passed apart.
    hecha.origen_registrado = crear_dsn_mysql(origen_de_empresa(nombre), p, base_de_empresa(nombre));
    return hecha;
}

namespace {

// The empty suffix stands for the database file itself, the others for SQLite's write-ahead log,
// its shared memory and the rollback journal. They go together because SQLite could take a
// leftover log for part of a new file of the same name. A file that is not there is passed over.
void quitar_archivo_sqlite(const QString& ruta)
{
    for (const QString& sufijo :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(ruta + sufijo);
}

// The copy of the template made the company's own: its name, CONTABLE's
// password and the administrative close of the creation month (the suite
// upgrade, which finds everything else already there).
Resultado<void> preparar_copia(const QString& ruta, const QString& nombre, const QString& clave_contable, QDate hoy)
{
    Conexion c;
    if (!c.abrir(ParametrosConexion::escritorio(ruta)))
        return c.fallo();
    {
        // The inner block ends the query before the connection is used again and closed.
        Consulta q(c, QStringLiteral("UPDATE vendedores SET id_password=? WHERE tipo=? AND codigo=?"));
        if (!q.ejecutar({clave_contable, QStringLiteral("V"), QStringLiteral("000000000")}))
            return q.fallo();
        // Exactly one row must match. SQLite counts a matched row as changed even when the
        // password was already the same, so zero means that the user is missing.
        if (q.filas_afectadas() != 1)
            return Fallo::regla(QStringLiteral("La plantilla no tiene el usuario CONTABLE"));
    }
    if (const auto nombrada = nombrar_empresa(c, nombre); !nombrada)
        return nombrada;
    // The day given goes to the upgrade, which dates the administrative close; its outcome is only
    // logged.
    anotar_actualizacion(QStringLiteral("suite de la empresa nueva ") + ruta, actualizar_base_datos(c, hoy));
    // Closed before the caller renames the file, so that nothing holds it open and its log has
    // been written back.
    c.cerrar();
    return {};
}

}  // namespace

Resultado<EmpresaCreada> crear_empresa_access(const DatosEmpresaNueva& datos, const QString& plantilla, QDate hoy)
{
    const auto aceptado = datos_aceptados(datos);
    if (!aceptado)
        return aceptado.error();
    const QString& nombre = *aceptado;
    const QString carpeta = carpeta_de_empresa(nombre);
    const QString archivo = archivo_de_empresa(nombre);
    // Noted before mkpath, which also succeeds on a folder already there: on failure only a folder
    // made by this call is removed.
    const bool carpeta_nueva = !QDir(carpeta).exists();
    if (!QDir().mkpath(carpeta))
        return Fallo::regla(QStringLiteral("No se pudo crear la carpeta ") + carpeta);
    // A company file already there is kept as it is.
    if (!QFile::exists(archivo)) {
        // For the failures before the copy exists. The rmdir removes only an empty folder, so it
        // cannot take other files with it.
        auto fallo = [&](const QString& texto) {
            if (carpeta_nueva)
                QDir().rmdir(carpeta);
            return Fallo::regla(texto);
        };
        if (!QFile::exists(plantilla))
            return fallo(QStringLiteral("No se encuentra la plantilla de empresas ") + plantilla);
        // Made under another name and renamed when complete: a failure never
        // leaves a company file behind.
        const QString nueva = archivo + QStringLiteral(".nueva");
        // Clears what an interrupted run left, since QFile::copy does not overwrite an existing
        // file.
        quitar_archivo_sqlite(nueva);
        if (!QFile::copy(plantilla, nueva))
            return fallo(QStringLiteral("No se pudo copiar la plantilla de empresas en ") + carpeta);
        // QFile::copy carries over the template's permissions, which may be read-only, and SQLite
        // has to write to the copy next.
        QFile::setPermissions(nueva, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const auto preparada = preparar_copia(nueva, nombre, datos.clave_contable, hoy);
        // The rename is tried only when the preparation succeeded. Both failures share the
        // cleaning and are told apart afterwards.
        if (!preparada || !QFile::rename(nueva, archivo)) {
            // The files go before the folder, because rmdir fails on a folder that is not empty.
            quitar_archivo_sqlite(nueva);
            if (carpeta_nueva)
                QDir().rmdir(carpeta);
            if (!preparada)
                return preparada.error();
            return Fallo::regla(QStringLiteral("No se pudo escribir ") + archivo);
        }
        // The main file has its final name by now; this takes any side files left under the
        // temporary one.
        quitar_archivo_sqlite(nueva);
    }
    // Also reached when the company file was already there: then the name and password typed were
    // not written into it, and only the data source is registered.
    EmpresaCreada hecha;
    hecha.origen_registrado = crear_dsn_access(origen_de_empresa(nombre), archivo);
    return hecha;
}

Resultado<void> generar_plantilla_escritorio(const QString& ruta, const QString& clave_contable)
{
    const QString nueva = ruta + QStringLiteral(".nueva");
    // A failure further down leaves the unfinished file under this name, and the next run starts
    // by clearing it.
    quitar_archivo_sqlite(nueva);
    {
        Conexion c;
        if (!c.abrir(ParametrosConexion::escritorio(nueva)))
            return c.fallo();
        // The same order as llenar_base, without the naming step: each copy gets its name in
        // preparar_copia.
        const ResultadoScript tablas = crear_tablas(c);
        if (!tablas.estado)
            return tablas.estado.error().con_prefijo(
                QStringLiteral("tablas, sentencia %1: ").arg(tablas.sentencia_fallida));
        const ResultadoLlaves llaves = crear_llaves(c);
        if (llaves.inesperadas > 0)
            return Fallo::base_datos(QStringLiteral("llaves: ") + llaves.detalles.join(QStringLiteral("; ")));
        const ResultadoScript semillas = insertar_datos_iniciales(c, clave_contable);
        if (!semillas.estado)
            return semillas.estado.error().con_prefijo(
                QStringLiteral("filas iniciales, sentencia %1: ").arg(semillas.sentencia_fallida));
        anotar_actualizacion(QStringLiteral("suite de la plantilla"), actualizar_base_datos(c));
        // The close is dated by the upgrade's day: each company gets the one
        // of its own creation.
        if (const auto cierre = ejecutar_sql(c, QStringLiteral("DELETE FROM cierre_adm")); !cierre)
            return cierre;
        // SQLite keeps the last number used even when the rows are gone; without this the first
        // close of a company would not be numbered from 1.
        if (const auto secuencia =
                ejecutar_sql(c, QStringLiteral("DELETE FROM sqlite_sequence WHERE name='cierre_adm'"));
            !secuencia)
            return secuencia;
        // A file not compacted is still a good template.
        (void)ejecutar_sql(c, QStringLiteral("VACUUM"));
        c.cerrar();
    }
    // The old template goes only once the new one is complete and closed, and it has to go first
    // because QFile::rename does not overwrite.
    quitar_archivo_sqlite(ruta);
    if (!QFile::rename(nueva, ruta))
        return Fallo::regla(QStringLiteral("No se pudo escribir ") + ruta);
    quitar_archivo_sqlite(nueva);
    return {};
}
