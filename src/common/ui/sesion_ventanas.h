#pragma once
// The windows' edge of the common look-ups: the same operations as the core
// ones, on the shared connection and the logged-in user of the session. Only
// windows call these; a core operation takes its Conexion& and Contexto.
#include <QDateTime>
#include <QString>

#include "bd/resultado.h"
#include "common/almacenes.h"
#include "common/permisos.h"
#include "common/ui/sesion_ventanas.h"

class ControlLista;

// ---- Rights of the session's user ----
// Also keeps the code as the session's current menu, which the forms
// without a menu code below look at.
bool permiso_menu(const QString& codigo_menu);
int tiene_permiso(int tipo);  // on the session's current menu
int tiene_permiso(int tipo, const QString& codigo_menu);
bool permiso_accion(TipoPermiso accion);  // on the session's current menu
bool permiso_accion(TipoPermiso accion, const QString& codigo_menu);
bool usuario_administrador();
Resultado<void> validar_acceso_modulo();

// ---- Audit rows of the session's user (the module is also kept as the
// session's last audited module) ----
void registrar_auditoria(const QString& accion, const QString& modulo);
void registrar_auditoria(const QString& accion, const QString& modulo, const QDateTime& momento);

// ---- The company ----
// Loads the session's company values; another company than the last one
// starts from cleared values. When the row cannot be read the values stay
// as they were and the failure is returned for the window to show.
Hecho leer_datos_empresa();
// The session company's tax id and name.
QString texto_empresa();

// ---- Look-ups of the window in hand ----
// The warehouses of the session's branch.
Resultado<void> cargar_almacenes(ControlLista& control, const QString& primera,
                                 TipoAlmacenes tipo = TipoAlmacenes::Todos);
// The worker's display name; copies his department to the session's
// id_dpto_actual and, when he exists, his hire date to
// fecha_ingreso_trabajador.
Resultado<QString> nombre_completo_trabajador(int id_trabajador, bool con_cedula = false);
// The worker the text names, also left in the session's id_trabajador_actual.
Resultado<int> buscar_trabajador(const QString& texto);
Resultado<int> buscar_trabajador_palabras(const QString& texto);
// The kind of the session's payroll process (id_proceso_actual).
Resultado<bool> nomina_tickets();
Resultado<bool> nomina_vacacion();
Resultado<bool> nomina_utilidad();
