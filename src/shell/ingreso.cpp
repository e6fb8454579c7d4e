/*
 * Takes a log-on request from company name to checked user: parametros_empresa turns the start-up
 * word and name into connection parameters, abrir_empresa_ingreso opens them on a new connection
 * and looks the user up there. Nothing shared is touched, so a refused log-on leaves only a
 * failure behind. The schema upgrade is a separate call on a connection that is already open.
 */
#include "shell/ingreso.h"

#include <QDir>
#include <QFileInfo>

#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/odbc.h"
#include "schema/empresa_nueva.h"
#include "schema/upgrade/actualizacion.h"

namespace {

const QChar retorno(13);

// The user of that login and password: the first active row whose stored
// password is the one typed, letter for letter; nullopt when there is none.
Resultado<std::optional<UsuarioIngreso>> buscar_usuario(Conexion& c, const QString& login, const QString& clave)
{
    Consulta q(c, QStringLiteral("select * from vendedores where id_login=? and id_password=?"));
    if (!q.ejecutar({login, clave}))
        return fallo_ingreso(q.fallo());
    // The database may compare text without regard to case, so a row stored as "Clave1" can come
    // back for "clave1"; the comparison here is exact and passes over it. The loop goes on after a
    // rejected row because a later one may still match.
    while (q.siguiente()) {
        if (q.texto(QStringLiteral("id_password")) != clave)
            continue;
        const QVariant activo = q.valor(QStringLiteral("activo"));
        if (activo.isNull() || activo.toInt() == 0)
            continue;
        UsuarioIngreso u;
        u.nombre = q.texto(QStringLiteral("nombre"));
        u.login = q.texto(QStringLiteral("id_login"));
        u.tipo_codigo = q.texto(QStringLiteral("tipo")) + QLatin1Char(';') + q.texto(QStringLiteral("codigo"));
        u.campus = 0;
        // The column may be absent from vendedores, so its existence is asked before its value.
        // The query selects * for the same reason: naming campus would make it fail there.
        if (existe_campo(q, QStringLiteral("campus")) && !q.es_nulo(QStringLiteral("campus")))
            u.campus = q.valor(QStringLiteral("campus")).toInt();
        return std::optional<UsuarioIngreso>(std::move(u));
    }
    // An empty optional is a success with nobody found; the caller turns it into its own message,
    // apart from a query that failed.
    return std::optional<UsuarioIngreso>();
}

}  // namespace

Resultado<ParametrosConexion> parametros_empresa(const PeticionIngreso& p)
{
    const QString nombre = p.nombre_real.isEmpty() ? p.empresa : p.nombre_real;
    switch (p.palabra) {
        case PalabraInicio::Vacia:
        case PalabraInicio::MySql:
            return parametros_origen_odbc(nombre);
        case PalabraInicio::Escritorio: {
            ParametrosConexion r;
            r.tipo = TipoBase::Escritorio;
            // The company name is a folder inside the data folder, and the file within it has a
            // fixed name.
            r.archivo = QDir(QDir(p.carpeta).filePath(nombre)).filePath(nombre_archivo_empresa());
            if (!QFileInfo::exists(r.archivo))
                return Fallo::regla(QStringLiteral("No se ha encontrado el archivo ") +
                                    QDir::toNativeSeparators(r.archivo));
            return r;
        }
        case PalabraInicio::Servidor:
            // Checked before the parameters are built, so that an unread login.txt gives this
            // message and not a failed connection.
            if (p.datos_login.campos.size() < 3)
                return Fallo::regla(QStringLiteral("No se han leído los datos del servidor de login.txt"));
            return p.datos_login.parametros(nombre);
        case PalabraInicio::Otra:
            break;
    }
    return Fallo::regla(QStringLiteral("El programa no sabe abrir empresas con la palabra de inicio indicada"));
}

Resultado<std::optional<EmpresaIngreso>> abrir_empresa_ingreso(const PeticionIngreso& p)
{
    // The trimmed text serves the two checks below; the name to open is taken from p as it came.
    const QString empresa = p.empresa.trimmed();
    if (empresa.isEmpty())
        return Fallo::regla(QStringLiteral("Debe Seleccionar una empresa para continuar"));
    if (empresa == ninguna_empresa())
        return std::optional<EmpresaIngreso>();

    const auto parametros = parametros_empresa(p);
    if (!parametros)
        return fallo_ingreso(parametros.error());
    EmpresaIngreso e;
    e.parametros = *parametros;
    // Owned by e, so each early return below destroys the connection with it; on success it moves
    // to the caller.
    e.conexion = std::make_unique<Conexion>();
    if (!e.conexion->abrir(e.parametros))
        return fallo_ingreso(e.conexion->fallo());
    const auto encontrado = buscar_usuario(*e.conexion, p.login, p.clave);
    // Passed on as it is: buscar_usuario has already put the prefix on, and a second fallo_ingreso
    // would repeat it.
    if (!encontrado)
        return encontrado.error();
    if (!encontrado->has_value())
        return Fallo::regla(QStringLiteral("Usuario no Existe ") + retorno +
                            QStringLiteral("Verifique el login y password"));
    e.usuario = **encontrado;
    return std::optional<EmpresaIngreso>(std::move(e));
}

void actualizar_empresa_ingreso(Conexion& c)
{
    // The upgrade's outcome goes only to the log. Nothing is returned, so the caller cannot tell a
    // failed step from a complete upgrade.
    anotar_actualizacion(QStringLiteral("nómina de ") + c.identidad(), actualizar_esquema(c));
}

Fallo fallo_ingreso(const Fallo& f)
{
    return f.con_prefijo(QStringLiteral("Ha sucedido el siguiente error ") + retorno);
}
