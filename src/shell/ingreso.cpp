#include "shell/ingreso.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <optional>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/odbc.h"
#include "common/empresa.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "schema/empresa_nueva.h"
#include "schema/upgrade/actualizacion.h"

namespace {

const QChar retorno(13);

// A company that does not open, a user that cannot be read.
Fallo fallo_ingreso(const QString& descripcion, TipoFallo tipo)
{
    return Fallo(QStringLiteral("Ha sucedido el siguiente error ") + retorno + descripcion, tipo);
}

struct Usuario {
    QString nombre;
    QString login;
    QString tipo_codigo;
    int campus = 0;
};

// The user of that login and password: the first active row whose stored
// password is the one typed, letter for letter; nullopt when there is none.
Resultado<std::optional<Usuario>> buscar_usuario(Conexion& c, const QString& login, const QString& clave)
{
    Consulta q(c, QStringLiteral("select * from vendedores where id_login=? and id_password=?"));
    if (!q.ejecutar({login, clave})) {
        const Fallo f = q.fallo();
        return fallo_ingreso(f.mensaje(), f.tipo());
    }
    while (q.siguiente()) {
        if (q.texto(QStringLiteral("id_password")) != clave)
            continue;
        const QVariant activo = q.valor(QStringLiteral("activo"));
        if (activo.isNull() || activo.toInt() == 0)
            continue;
        Usuario u;
        u.nombre = q.texto(QStringLiteral("nombre"));
        u.login = q.texto(QStringLiteral("id_login"));
        u.tipo_codigo = q.texto(QStringLiteral("tipo")) + QLatin1Char(';') + q.texto(QStringLiteral("codigo"));
        u.campus = 0;
        if (existe_campo(q, QStringLiteral("campus")) && !q.es_nulo(QStringLiteral("campus")))
            u.campus = q.valor(QStringLiteral("campus")).toInt();
        return std::optional<Usuario>(std::move(u));
    }
    return std::optional<Usuario>();
}

// What the shared connection and the session held before the log-on, put
// back when it is refused after the company went onto the shared connection.
class Anterior {
public:
    Anterior() : sesion_(sesion()), abierta_(conexion().abierta()), parametros_(conexion().parametros()) {}
    void restaurar()
    {
        if (abierta_)
            conexion().abrir(parametros_);
        else
            conexion().cerrar();
        sesion() = sesion_;
    }

private:
    Sesion sesion_;
    bool abierta_;
    ParametrosConexion parametros_;
};

}  // namespace

Resultado<ParametrosConexion> parametros_empresa(const PeticionIngreso& p)
{
    const QString nombre = p.nombre_real.isEmpty() ? p.empresa : p.nombre_real;
    switch (p.palabra) {
    case PalabraInicio::Vacia:
    case PalabraInicio::MySql: {
        ParametrosConexion r;
        QString error;
        if (!parametros_origen_odbc(nombre, r, &error))
            return Fallo::regla(error);
        return r;
    }
    case PalabraInicio::Escritorio: {
        ParametrosConexion r;
        r.tipo = TipoBase::Escritorio;
        r.archivo = QDir(QDir(p.carpeta).filePath(nombre)).filePath(nombre_archivo_empresa());
        if (!QFileInfo::exists(r.archivo))
            return Fallo::regla(QStringLiteral("No se ha encontrado el archivo ") +
                                QDir::toNativeSeparators(r.archivo));
        return r;
    }
    case PalabraInicio::Servidor:
        if (p.datos_login.campos.size() < 3)
            return Fallo::regla(QStringLiteral("No se han leído los datos del servidor de login.txt"));
        return p.datos_login.parametros(nombre);
    case PalabraInicio::Otra:
        break;
    }
    return Fallo::regla(QStringLiteral("El programa no sabe abrir empresas con la palabra de inicio indicada"));
}

Resultado<Ingreso> ingresar(const PeticionIngreso& p, const Presentacion& presentacion)
{
    const QString empresa = p.empresa.trimmed();
    if (empresa.isEmpty())
        return Fallo::regla(QStringLiteral("Debe Seleccionar una empresa para continuar"));
    if (empresa == ninguna_empresa())
        return Ingreso(ResultadoIngreso::Ninguna);

    // The company is opened apart: the shared connection keeps the company
    // in use until the log-on has succeeded.
    const auto parametros = parametros_empresa(p);
    if (!parametros)
        return fallo_ingreso(parametros.error().mensaje(), parametros.error().tipo());
    auto nueva = std::make_unique<Conexion>();
    if (!nueva->abrir(*parametros)) {
        const Fallo f = nueva->fallo();
        return fallo_ingreso(f.mensaje(), f.tipo());
    }
    const auto encontrado = buscar_usuario(*nueva, p.login, p.clave);
    if (!encontrado)
        return encontrado.error();
    if (!encontrado->has_value())
        return Fallo::regla(QStringLiteral("Usuario no Existe ") + retorno +
                            QStringLiteral("Verifique el login y password"));
    const Usuario u = **encontrado;

    Anterior anterior;
    bool actualizado = false;
    bool cargado = false;
    // Why the shared connection did not open on the company.
    std::optional<Fallo> sin_abrir;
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
        if (!conexion().abrir(*parametros)) {
            sin_abrir = conexion().fallo();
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
        const Fallo f = sin_abrir ? *sin_abrir : conexion().fallo();
        anterior.restaurar();
        return fallo_ingreso(f.mensaje(), f.tipo());
    }
    if (const auto acceso = validar_acceso_modulo(); !acceso) {
        anterior.restaurar();
        return Ingreso(ResultadoIngreso::SinAcceso, acceso.error().mensaje());
    }
    guardar_empresa(p.empresa);
    guardar_login(p.login);
    return Ingreso(ResultadoIngreso::Aceptado);
}
