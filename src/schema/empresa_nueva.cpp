#include "schema/empresa_nueva.h"

#include "common/registro.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/avisos.h"
#include "common/carpetas.h"
#include "common/sesion.h"
#include "schema/llaves.h"
#include "schema/origen_datos.h"
#include "schema/semillas.h"
#include "schema/upgrade/actualizacion.h"

QString prefijo_empresa()
{
    return QStringLiteral("PWS");
}

QString base_de_empresa(const QString& nombre)
{
    return prefijo_empresa() + nombre;
}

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

QString ruta_plantilla_escritorio()
{
    return QDir(carpeta_programa()).filePath(nombre_archivo_empresa());
}

bool nombre_empresa_valido(const QString& nombre)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(nombre).hasMatch();
}

QString cadena_conexion_mysql(const QString& servidor, const QString& base, const QString& usuario,
                              const QString& clave)
{
    return QStringLiteral("SERVER=") + servidor + QStringLiteral(";PORT=3306;DATABASE=") + base +
           QStringLiteral(";USER=") + usuario + QStringLiteral(";PASSWORD=") + clave + QStringLiteral("; OPTION=3; ");
}

PasosCreacion::PasosCreacion()
    : tablas([](Conexion& c) { return crear_tablas(c); }),
      llaves([](Conexion& c) { return crear_llaves(c); }),
      semillas([](Conexion& c, const QString& clave) { return insertar_datos_iniciales(c, clave); }),
      actualizacion([](Conexion& c) { return actualizar_base_datos(c); })
{
}

namespace {

// The name as typed, without the blanks around it; false (with the warning
// shown) when it cannot name a company.
bool nombre_aceptado(const QString& escrito, QString* nombre)
{
    *nombre = escrito.trimmed();
    if (nombre->isEmpty()) {
        mostrar_error(QStringLiteral("Debe especificar un nombre"));
        return false;
    }
    if (!nombre_empresa_valido(*nombre)) {
        mostrar_error(QStringLiteral("El nombre de la empresa solo puede tener letras, números y \"_\""));
        return false;
    }
    return true;
}

bool datos_aceptados(const DatosEmpresaNueva& datos, QString* nombre)
{
    if (!nombre_aceptado(datos.nombre, nombre))
        return false;
    if (datos.clave_contable.isEmpty()) {
        mostrar_error(QStringLiteral("Debe especificar la clave del usuario CONTABLE"));
        return false;
    }
    return true;
}

// The failure's description in the warning box (the common form: the
// description and one blank).
void mostrar_fallo(const QString& descripcion)
{
    ultimo_error() = descripcion;
    mostrar_error();
}

void mostrar_resultado_dsn(bool ok)
{
    avisos().mensaje(TipoAviso::Informacion, sesion().titulo_informacion,
                     ok ? QStringLiteral("El DSN de usuario se ha creado correctamente.")
                        : QStringLiteral("No se ha podido crear el DSN de usuario especificado."));
}

// Schema, keys, starting rows and suite upgrade on the new database.
ResultadoCreacion llenar_base(const ParametrosConexion& parametros, const QString& clave_contable,
                              const PasosCreacion& pasos)
{
    ResultadoCreacion r;
    auto fallo = [&r](const QString& paso, const QString& error) {
        r.ok = false;
        r.paso = paso;
        r.error = error;
        return r;
    };
    Conexion conexion_creacion;
    if (!conexion_creacion.abrir(parametros))
        return fallo(QStringLiteral("conexión"), conexion_creacion.ultimo_error());
    const ResultadoScript tablas = pasos.tablas(conexion_creacion);
    if (!tablas.ok)
        return fallo(QStringLiteral("tablas"), tablas.error);
    // A key the server should take and refused leaves a company without
    // its integrity: the creation fails.
    const ResultadoLlaves llaves = pasos.llaves(conexion_creacion);
    if (llaves.inesperadas > 0)
        return fallo(QStringLiteral("llaves"), llaves.detalles.join(QLatin1Char('\n')));
    const ResultadoScript semillas = pasos.semillas(conexion_creacion, clave_contable);
    if (!semillas.ok)
        return fallo(QStringLiteral("filas iniciales"), semillas.error);
    // The window may repaint before the long upgrade.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    r.actualizacion = pasos.actualizacion(conexion_creacion);
    anotar_actualizacion(QStringLiteral("suite de la empresa nueva ") + parametros.base, r.actualizacion);
    conexion_creacion.cerrar();
    return r;
}

}  // namespace

ResultadoCreacion crear_base_datos(Conexion& servidor, const QString& base, const QString& clave_contable,
                                   const PasosCreacion& pasos)
{
    ResultadoCreacion r;
    if (!es_identificador(base)) {
        r.ok = false;
        r.paso = QStringLiteral("CREATE DATABASE");
        r.error = QStringLiteral("Nombre de base de datos no válido: ") + base;
        return r;
    }
    if (!ejecutar_sql(servidor, QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARACTER SET latin1").arg(base))) {
        r.ok = false;
        r.paso = QStringLiteral("CREATE DATABASE");
        r.error = servidor.ultimo_error();
        return r;
    }
    ParametrosConexion parametros = servidor.parametros();
    parametros.base = base;
    r = llenar_base(parametros, clave_contable, pasos);
    if (!r.ok) {
        // Nothing of a half-made company stays behind. The failure's own
        // description is what the caller shows, whatever the drop says.
        const QString error = ultimo_error();
        if (const auto borrada = ejecutar_sql(servidor, QStringLiteral("DROP DATABASE `%1`").arg(base)); !borrada)
            qCWarning(registro_esquema).noquote() << "no se pudo borrar la base" << base << borrada.error().mensaje();
        ultimo_error() = error;
    }
    return r;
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
    if (servidor.puerto != 3306)
        atributos.append({QStringLiteral("Port"), QString::number(servidor.puerto)});
    const bool ok = registrar_origen_usuario(origen, controlador_mysql(), atributos);
    mostrar_resultado_dsn(ok);
    return ok;
}

bool crear_dsn_access(const QString& origen, const QString& archivo)
{
    const AtributosOrigen atributos = {
        {QStringLiteral("Description"), QStringLiteral("PWS usuario para Access")},
        {QStringLiteral("Database"), archivo},
    };
    const bool ok = registrar_origen_usuario(origen, controlador_escritorio(), atributos);
    mostrar_resultado_dsn(ok);
    return ok;
}

bool crear_empresa_mysql(const DatosEmpresaNueva& datos, const PasosCreacion& pasos)
{
    QString nombre;
    if (!datos_aceptados(datos, &nombre))
        return false;
    ParametrosConexion p = datos.servidor;
    p.tipo = TipoBase::Servidor;
    p.base.clear();
    Conexion servidor;
    if (!servidor.abrir(p)) {
        mostrar_fallo(servidor.ultimo_error());
        return false;
    }
    const ResultadoCreacion r = crear_base_datos(servidor, base_de_empresa(nombre), datos.clave_contable, pasos);
    servidor.cerrar();
    if (!r.ok) {
        mostrar_fallo(r.error);
        return false;
    }
    // The company exists from here on; a refused data source is told by its
    // own message, and then no success is claimed.
    if (crear_dsn_mysql(origen_de_empresa(nombre), p, base_de_empresa(nombre)))
        mostrar_informacion(QStringLiteral("Proceso completado con éxito!!!"));
    return true;
}

namespace {

void quitar_archivo_sqlite(const QString& ruta)
{
    for (const QString& sufijo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(ruta + sufijo);
}

// The copy of the template made the company's own: CONTABLE's password and
// the administrative close of the creation month (the suite upgrade, which
// finds everything else already there).
bool preparar_copia(const QString& ruta, const QString& clave_contable, QDate hoy, QString* error)
{
    Conexion c;
    if (!c.abrir(ParametrosConexion::escritorio(ruta))) {
        *error = c.ultimo_error();
        return false;
    }
    {
        Consulta q(c, QStringLiteral("UPDATE vendedores SET id_password=? WHERE tipo=? AND codigo=?"));
        if (!q.ejecutar({clave_contable, QStringLiteral("V"), QStringLiteral("000000000")})) {
            *error = q.error();
            return false;
        }
        if (q.filas_afectadas() != 1) {
            *error = QStringLiteral("La plantilla no tiene el usuario CONTABLE");
            return false;
        }
    }
    anotar_actualizacion(QStringLiteral("suite de la empresa nueva ") + ruta, actualizar_base_datos(c, hoy));
    c.cerrar();
    return true;
}

}  // namespace

bool crear_empresa_access(const DatosEmpresaNueva& datos, const QString& plantilla, QDate hoy)
{
    QString nombre;
    if (!datos_aceptados(datos, &nombre))
        return false;
    const QString carpeta = carpeta_de_empresa(nombre);
    const QString archivo = archivo_de_empresa(nombre);
    const bool carpeta_nueva = !QDir(carpeta).exists();
    if (!QDir().mkpath(carpeta)) {
        mostrar_error(QStringLiteral("No se pudo crear la carpeta ") + carpeta);
        return false;
    }
    // A company file already there is kept as it is.
    if (!QFile::exists(archivo)) {
        auto fallo = [&](const QString& texto) {
            if (carpeta_nueva)
                QDir().rmdir(carpeta);
            mostrar_error(texto);
            return false;
        };
        if (!QFile::exists(plantilla))
            return fallo(QStringLiteral("No se encuentra la plantilla de empresas ") + plantilla);
        // Made under another name and renamed when complete: a failure never
        // leaves a company file behind.
        const QString nueva = archivo + QStringLiteral(".nueva");
        quitar_archivo_sqlite(nueva);
        if (!QFile::copy(plantilla, nueva))
            return fallo(QStringLiteral("No se pudo copiar la plantilla de empresas en ") + carpeta);
        QFile::setPermissions(nueva, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QString error;
        if (!preparar_copia(nueva, datos.clave_contable, hoy, &error) || !QFile::rename(nueva, archivo)) {
            quitar_archivo_sqlite(nueva);
            ultimo_error() = error.isEmpty() ? QStringLiteral("No se pudo escribir ") + archivo : error;
            if (carpeta_nueva)
                QDir().rmdir(carpeta);
            mostrar_error();
            return false;
        }
        quitar_archivo_sqlite(nueva);
    }
    crear_dsn_access(origen_de_empresa(nombre), archivo);
    return true;
}

bool generar_plantilla_escritorio(const QString& ruta, const QString& clave_contable, QString* error)
{
    const QString nueva = ruta + QStringLiteral(".nueva");
    quitar_archivo_sqlite(nueva);
    {
        Conexion c;
        if (!c.abrir(ParametrosConexion::escritorio(nueva))) {
            *error = c.ultimo_error();
            return false;
        }
        const ResultadoScript tablas = crear_tablas(c);
        if (!tablas.ok) {
            *error = QStringLiteral("tablas, sentencia %1: %2").arg(tablas.sentencia_fallida).arg(tablas.error);
            return false;
        }
        const ResultadoLlaves llaves = crear_llaves(c);
        if (llaves.inesperadas > 0) {
            *error = QStringLiteral("llaves: ") + llaves.detalles.join(QStringLiteral("; "));
            return false;
        }
        const ResultadoScript semillas = insertar_datos_iniciales(c, clave_contable);
        if (!semillas.ok) {
            *error = QStringLiteral("filas iniciales, sentencia %1: %2").arg(semillas.sentencia_fallida).arg(semillas.error);
            return false;
        }
        anotar_actualizacion(QStringLiteral("suite de la plantilla"), actualizar_base_datos(c));
        // The close is dated by the upgrade's day: each company gets the one
        // of its own creation.
        if (!ejecutar_sql(c, QStringLiteral("DELETE FROM cierre_adm")) ||
            !ejecutar_sql(c, QStringLiteral("DELETE FROM sqlite_sequence WHERE name='cierre_adm'"))) {
            *error = c.ultimo_error();
            return false;
        }
        // A file not compacted is still a good template.
        (void)ejecutar_sql(c, QStringLiteral("VACUUM"));
        c.cerrar();
    }
    quitar_archivo_sqlite(ruta);
    if (!QFile::rename(nueva, ruta)) {
        *error = QStringLiteral("No se pudo escribir ") + ruta;
        return false;
    }
    quitar_archivo_sqlite(nueva);
    return true;
}
