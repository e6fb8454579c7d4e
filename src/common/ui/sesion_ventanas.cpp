/*
 * Thin wrappers hand the core operations the shared connection and the session's user type, so
 * windows pass neither. Overloads share the core names and are told apart by their arguments.
 * Window-based checks first turn the window into its menu code.
 */
#include "common/ui/sesion_ventanas.h"

#include "bd/conexion.h"
#include "common/auditoria.h"
#include "common/empresa.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/fallos.h"
#include "common/ui/ventanas.h"

Resultado<bool> permiso_menu(const QString& codigo_menu)
{
    return permiso_menu(conexion(), sesion().usuario_tipo_codigo, codigo_menu);
}

Resultado<int> tiene_permiso(int tipo_permiso, const QString& codigo_menu)
{
    return tiene_permiso(conexion(), sesion().usuario_tipo_codigo, tipo_permiso, codigo_menu);
}

Resultado<bool> permiso_accion(TipoPermiso accion, const QString& codigo_menu)
{
    return permiso_accion(conexion(), sesion().usuario_tipo_codigo, accion, codigo_menu);
}

bool puede_escribir(const QWidget* ventana, TipoPermiso accion)
{
    return puede_escribir(menu_de_ventana(ventana), accion);
}

bool puede_escribir(const QString& codigo_menu, TipoPermiso accion)
{
    // A refusal and a failed read both arrive as a failure, so one call shows either and answers
    // false.
    return aviso_si_fallo(exigir_permiso(conexion(), sesion().usuario_tipo_codigo, accion, codigo_menu));
}

bool puede_escribir_sin_aviso(const QWidget* ventana, TipoPermiso accion)
{
    // Asks permiso_accion, where a missing right is a plain false, so only a failed read shows a
    // message.
    return valor_o_aviso(permiso_accion(accion, menu_de_ventana(ventana)), false);
}

Resultado<bool> usuario_administrador()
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
    registrar_auditoria(conexion(), contexto_de(sesion()), accion, modulo, momento);
}

Hecho leer_datos_empresa()
{
    Sesion& s = sesion();
    Conexion& c = conexion();
    // Clearing comes before the read: if the read then fails, the previous company's values are
    // already gone. A failed reload of the same company keeps its values.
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
