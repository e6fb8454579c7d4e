#pragma once
// Menu rights and window use.
//
// A user (vendedores, key tipo + codigo) may reach a menu item when
// permisologia has a row for the pair; that row carries the user's read,
// add, change and delete flags for the item, and a few more flags sit in
// the user's own vendedores row. A check takes the user's key
// ("tipo;codigo", Contexto::tipo_codigo) and the menu code as parameters;
// the user is always found by that key, never by the name, which two users
// may share.
//
// Every check reads the database; nothing is cached. Only a real absence of
// the right answers false or 0 (no row, a flag 0 or NULL). A read that fails
// answers its failure, "No se pudo leer el permiso del usuario: se perdió la
// conexión con el servidor; ..." (inside a write operation declared on the
// connection, in that operation's words), and so does a user key without
// ";", a fault of the program: never taken for "no right". A menu handler,
// at the windows' edge (common/ui/sesion_ventanas.h: the session's user),
// does:
//
//     const auto permitido = permiso_menu("11.01");
//     if (!permitido)
//         return mostrar_error(permitido.error());    // the read failed
//     if (!*permitido)
//         return mostrar_error(aviso_sin_permiso());  // no right
#include <QString>
#include <utility>

#include "bd/consulta.h"
#include "bd/resultado.h"

class Conexion;

// Kinds of tiene_permiso.
enum TipoPermiso {
    permiso_lectura = 0,     // permisologia.lectura of the menu code
    permiso_incluir = 1,     // permisologia.incluir
    permiso_modificar = 2,   // permisologia.modificar
    permiso_eliminar = 3,    // permisologia.eliminar
    permiso_inventario = 4,  // vendedores.inventario
    permiso_alerta_inv = 5,  // vendedores.alerta_inv
    permiso_pagos = 6,       // vendedores.pagos
    permiso_mod_cv = 7,      // vendedores.mod_cv
    permiso_pedido = 8,      // vendedores.pedido
    permiso_avanzado = 9,    // vendedores.avanzado
};

// Splits a user key written "tipo;codigo" (as Contexto::tipo_codigo holds
// it) at its first ";"; false when it has none.
bool partir_usuario(const QString& tipo_codigo, QString* tipo, QString* codigo);
// The same for a check: tipo and codigo, or the failure every check answers
// for a key without ";".
Resultado<std::pair<QString, QString>> clave_usuario(const QString& tipo_codigo);

// Declares a read of the user's rights on the connection while it lives:
// a statement that fails reads "No se pudo leer el permiso del usuario:
// ..." (inside a declared write, that write's words). Every check holds
// one around its statement; so does a reader of many rights at once.
class LecturaPermisos {
public:
    explicit LecturaPermisos(Conexion& c);

private:
    OperacionEnCurso operacion_;
};

// True when the user (key "tipo;codigo") has a row of permisologia for the
// menu code (its flags are not looked at).
Resultado<bool> permiso_menu(Conexion& c, const QString& usuario, const QString& codigo_menu);

// The stored flag of the kind (-1 yes, 0 no), compared by windows with
// valor_verdadero. Kinds 0 to 3 read the user's row of permisologia for the
// menu code, kinds 4 to 9 the user's vendedores row. 0 when the row does
// not exist, for a kind outside 0 to 9 and for a NULL flag.
Resultado<int> tiene_permiso(Conexion& c, const QString& usuario, int tipo, const QString& codigo_menu);

// The rule of a save or delete inside a window: refused when the user's
// lectura flag on the menu code is set (-1), or when the flag of the action
// (permiso_modificar for saves, new rows included; permiso_eliminar for
// deletes) is 0. True when allowed.
Resultado<bool> permiso_accion(Conexion& c, const QString& usuario, TipoPermiso accion, const QString& codigo_menu);
// The same as a core operation's first step: refused with
// aviso_sin_permiso() (a rule) when not allowed; the read's failure when it
// fails.
Hecho exigir_permiso(Conexion& c, const QString& usuario, TipoPermiso accion, const QString& codigo_menu);
// What a refused save or delete says.
QString aviso_sin_permiso();

// Is the user of type "Administrador" (vendedores.tipou 1)? The maintenance
// tools are theirs alone. False when the row is missing or the flag NULL.
Resultado<bool> usuario_administrador(Conexion& c, const QString& usuario);

// May the user enter the payroll module (any right on a menu code that
// begins with "11")? When not, refused by a rule (Fallo::es_regla) with
// "Usted no tiene privilegios para entrar a este módulo", which the log-on
// shows; the start window then ends the run (a change of company goes back
// to the company in use). When the question cannot be answered, the
// failure of the read (or of the key), never a rule: the log-on is
// refused with it and the start window stays.
Resultado<void> validar_acceso_modulo(Conexion& c, const QString& usuario);

// Counts one opening of the window for the login saved by the log-on
// (login_guardado): the row of mas_usados (login, window name) gets uso + 1,
// or is inserted with uso 1, the caption, modal (1 modal, 0 child window)
// and the system ("Personal"). Never reports a failure; nothing is counted
// when the connection is not open.
void registrar_uso_formulario(Conexion& c, const QString& formulario, const QString& nombre, int modal,
                              const QString& sistema);

// The login that the log-on saved in the per-user settings store
// (application "SistFPW", section "RegDsn", key "Usr"); empty when none.
QString login_guardado();
void guardar_login(const QString& login);
