#include "shell/ingreso.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/odbc.h"
#include "common/avisos.h"
#include "common/empresa.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "schema/empresa_nueva.h"
#include "schema/upgrade/actualizacion.h"

namespace {

const QChar retorno(13);

struct Usuario {
    QString nombre;
    QString login;
    QString tipo_codigo;
    int campus = 0;
};

// The user of that login and password: the first active row whose stored
// password is the one typed, letter for letter.
bool buscar_usuario(Conexion& c, const QString& login, const QString& clave, Usuario& u)
{
    Consulta q(c, QStringLiteral("select * from vendedores where id_login=? and id_password=?"));
    if (!q.ejecutar({login, clave})) {
        mostrar_error(QStringLiteral("Ha sucedido el siguiente error ") + retorno + q.error());
        return false;
    }
    while (q.siguiente()) {
        if (q.texto(QStringLiteral("id_password")) != clave)
            continue;
        const QVariant activo = q.valor(QStringLiteral("activo"));
        if (activo.isNull() || activo.toInt() == 0)
            continue;
        u.nombre = q.texto(QStringLiteral("nombre"));
        u.login = q.texto(QStringLiteral("id_login"));
        u.tipo_codigo = q.texto(QStringLiteral("tipo")) + QLatin1Char(';') + q.texto(QStringLiteral("codigo"));
        u.campus = 0;
        if (existe_campo(q, QStringLiteral("campus")) && !q.es_nulo(QStringLiteral("campus")))
            u.campus = q.valor(QStringLiteral("campus")).toInt();
        return true;
    }
    return false;
}

// What the shared connection and the session held before the log-on, put
// back when it is refused after the company went onto the shared connection.
class Anterior {
public:
    Anterior() : sesion_(sesion()), abierta_(conexion().abierta()), parametros_(conexion().parametros()) {}
    void restaurar()
    {
        const QString error = ultimo_error();
        if (abierta_)
            conexion().abrir(parametros_);
        else
            conexion().cerrar();
        sesion() = sesion_;
        ultimo_error() = error;
    }

private:
    Sesion sesion_;
    bool abierta_;
    ParametrosConexion parametros_;
};

}  // namespace

bool parametros_empresa(const PeticionIngreso& p, ParametrosConexion& destino, QString* error)
{
    const QString nombre = p.nombre_real.isEmpty() ? p.empresa : p.nombre_real;
    switch (p.palabra) {
    case PalabraInicio::Vacia:
    case PalabraInicio::MySql:
        return parametros_origen_odbc(nombre, destino, error);
    case PalabraInicio::Escritorio: {
        ParametrosConexion r;
        r.tipo = TipoBase::Escritorio;
        r.archivo = QDir(QDir(p.carpeta).filePath(nombre)).filePath(nombre_archivo_empresa());
        if (!QFileInfo::exists(r.archivo)) {
            if (error)
                *error = QStringLiteral("No se ha encontrado el archivo ") + QDir::toNativeSeparators(r.archivo);
            return false;
        }
        destino = r;
        return true;
    }
    case PalabraInicio::Servidor:
        if (p.datos_login.campos.size() < 3) {
            if (error)
                *error = QStringLiteral("No se han leído los datos del servidor de login.txt");
            return false;
        }
        destino = p.datos_login.parametros(nombre);
        return true;
    case PalabraInicio::Otra:
        break;
    }
    if (error)
        *error = QStringLiteral("El programa no sabe abrir empresas con la palabra de inicio indicada");
    return false;
}

ResultadoIngreso ingresar(const PeticionIngreso& p, const Presentacion& presentacion)
{
    const QString empresa = p.empresa.trimmed();
    if (empresa.isEmpty()) {
        mostrar_error(QStringLiteral("Debe Seleccionar una empresa para continuar"));
        return ResultadoIngreso::Rechazado;
    }
    if (empresa == ninguna_empresa())
        return ResultadoIngreso::Ninguna;

    // The company is opened apart: the shared connection keeps the company
    // in use until the log-on has succeeded.
    ParametrosConexion parametros;
    QString error;
    auto nueva = std::make_unique<Conexion>();
    if (!parametros_empresa(p, parametros, &error) || !nueva->abrir(parametros)) {
        if (error.isEmpty())
            error = nueva->ultimo_error();
        ultimo_error() = error;
        mostrar_error(QStringLiteral("Ha sucedido el siguiente error ") + retorno + error);
        return ResultadoIngreso::Rechazado;
    }
    Usuario u;
    if (!buscar_usuario(*nueva, p.login, p.clave, u)) {
        mostrar_error(QStringLiteral("Usuario no Existe ") + retorno + QStringLiteral("Verifique el login y password"));
        return ResultadoIngreso::Rechazado;
    }

    Anterior anterior;
    bool actualizado = false;
    bool cargado = false;
    const auto actualizar = [&] {
        if (actualizado)
            return;
        actualizado = true;
        // Failed steps are passed over (the company may lack what another
        // program of the suite lays); they go to the program's log.
        anotar_actualizacion(QStringLiteral("nómina de ") + nueva->identidad(), actualizar_esquema(*nueva));
    };
    const auto cargar = [&] {
        if (cargado)
            return;
        actualizar();
        cargado = true;
        nueva.reset();
        if (!conexion().abrir(parametros)) {
            ultimo_error() = conexion().ultimo_error();
            return;
        }
        Sesion& s = sesion();
        s.usuario_actual = u.nombre;
        s.usuario_login = u.login;
        s.usuario_tipo_codigo = u.tipo_codigo;
        s.campus_actual = u.campus;
        leer_datos_empresa();
    };
    if (presentacion)
        presentacion(actualizar, cargar);
    // Whatever the window did, both steps run, in their order.
    actualizar();
    cargar();
    if (!conexion().abierta()) {
        const QString motivo = ultimo_error();
        anterior.restaurar();
        mostrar_error(QStringLiteral("Ha sucedido el siguiente error ") + retorno + motivo);
        return ResultadoIngreso::Rechazado;
    }
    if (const auto acceso = validar_acceso_modulo(); !acceso) {
        mostrar_error(acceso.error());
        anterior.restaurar();
        return ResultadoIngreso::SinAcceso;
    }
    guardar_empresa(p.empresa);
    guardar_login(p.login);
    return ResultadoIngreso::Aceptado;
}
