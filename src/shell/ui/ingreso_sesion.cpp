#include "shell/ui/ingreso_sesion.h"

#include <optional>

#include "bd/conexion.h"
#include "common/empresa.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/sesion_ventanas.h"
#include "shell/inicio.h"

namespace {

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

void abrir_sesion(const UsuarioIngreso& u)
{
    Sesion& s = sesion();
    s.usuario_actual = u.nombre;
    s.usuario_login = u.login;
    s.usuario_tipo_codigo = u.tipo_codigo;
    s.campus_actual = u.campus;
}

}  // namespace

Resultado<Ingreso> ingresar(const PeticionIngreso& p, const Presentacion& presentacion)
{
    // The company is opened apart: the shared connection keeps the company
    // in use until the log-on has succeeded.
    auto abierta = abrir_empresa_ingreso(p);
    if (!abierta)
        return abierta.error();
    if (!abierta->has_value())
        return Ingreso(ResultadoIngreso::Ninguna);
    EmpresaIngreso& e = **abierta;

    Anterior anterior;
    bool actualizado = false;
    bool cargado = false;
    // Why the shared connection did not open on the company, or why its
    // settings could not be read.
    std::optional<Fallo> sin_abrir;
    std::optional<Fallo> sin_empresa;
    const auto actualizar = [&] {
        if (actualizado)
            return;
        actualizado = true;
        actualizar_empresa_ingreso(*e.conexion);
    };
    const auto cargar = [&] {
        if (cargado)
            return;
        actualizar();
        cargado = true;
        e.conexion.reset();
        if (!conexion().abrir(e.parametros)) {
            sin_abrir = conexion().fallo();
            return;
        }
        abrir_sesion(e.usuario);
        if (auto leida = leer_datos_empresa(); !leida)
            sin_empresa = leida.error();
    };
    if (presentacion)
        presentacion(actualizar, cargar);
    // Whatever the window did, both steps run, in their order.
    actualizar();
    cargar();
    if (!conexion().abierta()) {
        const Fallo f = sin_abrir ? *sin_abrir : conexion().fallo();
        anterior.restaurar();
        return fallo_ingreso(f);
    }
    // A company whose settings cannot be read is not worked on with blank
    // ones: the log-on is refused with the reason.
    if (sin_empresa) {
        anterior.restaurar();
        return *sin_empresa;
    }
    // Without the module's right, SinAcceso; rights that cannot be read
    // refuse the log-on with that failure.
    if (const auto acceso = validar_acceso_modulo(); !acceso) {
        anterior.restaurar();
        if (!acceso.error().es_regla())
            return acceso.error();
        return Ingreso(ResultadoIngreso::SinAcceso, acceso.error().mensaje());
    }
    guardar_empresa(p.empresa);
    guardar_login(p.login);
    return Ingreso(ResultadoIngreso::Aceptado);
}
