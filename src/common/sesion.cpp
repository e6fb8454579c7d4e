/*
 * Keeps the program's one session in a function-local static, built on first use; a reset assigns
 * over that same object, so references already handed out stay valid.
 */
#include "common/sesion.h"

namespace {
Sesion& instancia()
{
    static Sesion s;
    return s;
}
}  // namespace

Sesion& sesion()
{
    return instancia();
}

void reiniciar_sesion()
{
    instancia() = Sesion();
}

Contexto contexto_de(const Sesion& s)
{
    Contexto c;
    c.usuario = s.usuario_actual;
    c.login = s.usuario_login;
    c.tipo_codigo = s.usuario_tipo_codigo;
    c.campus = s.campus_actual;
    c.pie_con_usuario = s.pie_con_usuario != 0;
    c.empresa = s.empresa;
    return c;
}
