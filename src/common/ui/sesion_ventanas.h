#pragma once
// The windows' edge of the common look-ups: the same operations as the core
// ones, on the shared connection and the logged-in user of the session. Only
// windows call these; a core operation takes its Conexion& and Contexto.
#include <QDateTime>
#include <QString>

class QWidget;

#include "bd/resultado.h"
#include "common/permisos.h"
#include "common/ui/sesion_ventanas.h"

// ---- Rights of the session's user ----
// Each on the menu code given: a window asks on the menu it was opened
// under (common/ui/ventanas.h), never on whichever menu was asked last. A
// read that fails answers its failure, which the window shows
// (mostrar_error) in place of the refusal, doing nothing more.
Resultado<bool> permiso_menu(const QString& codigo_menu);
Resultado<int> tiene_permiso(int tipo, const QString& codigo_menu);
Resultado<bool> permiso_accion(TipoPermiso accion, const QString& codigo_menu);
// Before a window writes (a save, new rows included, a run or a payment
// with permiso_modificar; a delete with permiso_eliminar): whether the
// session's user may do it on the menu the window was opened under
// (menu_de_ventana). When not (read-only access, the action's right
// missing, no rights row, a window built under no menu), shows
// aviso_sin_permiso() and answers false: the window writes nothing. When
// the rights cannot be read, shows that failure instead and answers false.
bool puede_escribir(const QWidget* ventana, TipoPermiso accion = permiso_modificar);
// The same on the menu code given.
bool puede_escribir(const QString& codigo_menu, TipoPermiso accion = permiso_modificar);
// For a write a window makes on its own while showing (a list that keeps
// what it shows): false without a word when the right is missing, the
// window only shows; when the rights cannot be read, that failure shown and
// false.
bool puede_escribir_sin_aviso(const QWidget* ventana, TipoPermiso accion = permiso_modificar);
Resultado<bool> usuario_administrador();
Resultado<void> validar_acceso_modulo();

// ---- Audit rows of the session's user ----
void registrar_auditoria(const QString& accion, const QString& modulo);
void registrar_auditoria(const QString& accion, const QString& modulo, const QDateTime& momento);

// ---- The company ----
// Loads the session's company values; another company than the last one
// starts from cleared values. When the row cannot be read the values stay
// as they were and the failure is returned for the window to show.
Hecho leer_datos_empresa();
// The session company's tax id and name.
QString texto_empresa();
