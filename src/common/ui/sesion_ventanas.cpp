#include "common/ui/sesion_ventanas.h"

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/catalogos.h"
#include "common/empresa.h"
#include "common/sesion.h"

bool permiso_menu(const QString& codigo_menu)
{
    sesion().menu_actual = codigo_menu;
    return permiso_menu(conexion(), sesion().usuario_tipo_codigo, codigo_menu);
}

int tiene_permiso(int tipo_permiso)
{
    return tiene_permiso(conexion(), sesion().usuario_tipo_codigo, tipo_permiso, sesion().menu_actual);
}

int tiene_permiso(int tipo_permiso, const QString& codigo_menu)
{
    return tiene_permiso(conexion(), sesion().usuario_tipo_codigo, tipo_permiso, codigo_menu);
}

bool permiso_accion(TipoPermiso accion)
{
    return permiso_accion(conexion(), sesion().usuario_tipo_codigo, accion, sesion().menu_actual);
}

bool permiso_accion(TipoPermiso accion, const QString& codigo_menu)
{
    return permiso_accion(conexion(), sesion().usuario_tipo_codigo, accion, codigo_menu);
}

bool usuario_administrador()
{
    return usuario_administrador(conexion(), sesion().usuario_tipo_codigo);
}

Resultado<void> validar_acceso_modulo()
{
    return validar_acceso_modulo(conexion(), sesion().usuario_tipo_codigo);
}

void registrar_auditoria(const QString& accion, const QString& modulo)
{
    registrar_auditoria(accion, modulo, QDateTime::currentDateTime());
}

void registrar_auditoria(const QString& accion, const QString& modulo, const QDateTime& momento)
{
    Sesion& s = sesion();
    s.modulo_auditoria = modulo;
    registrar_auditoria(conexion(), contexto_de(s), accion, modulo, momento);
}

Hecho leer_datos_empresa()
{
    Sesion& s = sesion();
    Conexion& c = conexion();
    if (s.empresa_cargada_de != c.identidad()) {
        s.empresa = DatosEmpresa();
        s.empresa_cargada_de = c.identidad();
    }
    const auto e = leer_datos_empresa(c, s.empresa);
    if (!e)
        return e.error();
    s.empresa = *e;
    return {};
}

QString texto_empresa()
{
    return texto_empresa(sesion().empresa);
}

Resultado<void> cargar_almacenes(ControlLista& control, const QString& primera, TipoAlmacenes tipo)
{
    return cargar_almacenes(conexion(), control, primera, sesion().campus_actual, tipo);
}

Resultado<QString> nombre_completo_trabajador(int id_trabajador, bool con_cedula)
{
    Sesion& s = sesion();
    s.id_dpto_actual = 0;
    const auto t = nombre_completo_trabajador(conexion(), id_trabajador, con_cedula);
    if (!t)
        return t.error();
    s.id_dpto_actual = t->id_dpto;
    if (t->existe)
        s.fecha_ingreso_trabajador = t->fecha_ingreso;
    return t->nombre;
}

namespace {

// The session's copy of the worker found (0 first, and on failure).
Resultado<int> en_sesion(const Resultado<int>& r)
{
    sesion().id_trabajador_actual = r ? *r : 0;
    return r;
}

}  // namespace

Resultado<int> buscar_trabajador(const QString& texto)
{
    return en_sesion(buscar_trabajador(conexion(), texto));
}

Resultado<int> buscar_trabajador_palabras(const QString& texto)
{
    return en_sesion(buscar_trabajador_palabras(conexion(), texto));
}

Resultado<bool> nomina_tickets()
{
    return nomina_tickets(conexion(), sesion().id_proceso_actual);
}

Resultado<bool> nomina_vacacion()
{
    return nomina_vacacion(conexion(), sesion().id_proceso_actual);
}

Resultado<bool> nomina_utilidad()
{
    return nomina_utilidad(conexion(), sesion().id_proceso_actual);
}
