#pragma once
// Program-wide values: the message titles, the logged-in user, the company
// settings read at log-on and the main frame's current selection (worker,
// run, period). A window hands the window it opens its values as a typed
// argument (common/ui/ventanas.h), not here. One object for the whole run; tests reset it with
// reiniciar_sesion(). Windows read it at their edges; a core operation takes
// what it needs as parameters or a Contexto (contexto_de).
#include <QDate>
#include <QString>
#include <QVariant>

#include "bd/decimal.h"
#include "common/contexto.h"

struct Sesion {
    // Titles of the message boxes (the prompt service keeps its own copy,
    // titulos_avisos()).
    QString titulo_advertencia = QStringLiteral("Tazvel Manager Advertencia");
    QString titulo_informacion = QStringLiteral("Tazvel Manager Información");
    QString titulo_decision = QStringLiteral("Tazvel Manager Decisión");

    // The logged-in user.
    QString usuario_actual;       // vendedores.nombre
    QString usuario_login;        // vendedores.id_login
    QString usuario_tipo_codigo;  // tipo + ";" + codigo
    int campus_actual = 0;

    // Module text of the last audit row written by the windows' audit form
    // (common/ui/sesion_ventanas.h).
    QString modulo_auditoria;
    // Print footers carry the user's name.
    int pie_con_usuario = 0;

    // Company settings (a copy of what leer_datos_empresa read) and the
    // company they were read from.
    DatosEmpresa empresa;
    QString empresa_cargada_de;

    // ---- The current selection (the windows' look-ups of
    // common/ui/sesion_ventanas.h read and write it) ----
    // The payroll process in hand (read by the windows' nomina_tickets and
    // its kin).
    int id_proceso_actual = 0;
    // Department and hire date of the last worker shown by the windows'
    // nombre_completo_trabajador (0 when he has none or does not exist).
    int id_dpto_actual = 0;
    QDate fecha_ingreso_trabajador;
    // The current worker (also the one the windows' buscar_trabajador found;
    // 0 when none or more than one).
    int id_trabajador_actual = 0;
    // The pre-payroll window's process filter (codes of
    // llenar_combo_procesos), which the worker's pre-payroll page follows.
    int filtro_procesos = 0;
    // ---- end of the current selection ----

    // ---- Menu rights (common/permisos.h) ----
    // Menu code last tested by the windows' permiso_menu (a window may set
    // it before it asks tiene_permiso).
    QString menu_actual;
    // The current period (the menu and the report filters leave it).
    QDate fecha_desde_actual;
    QDate fecha_hasta_actual;
    // ---- end of menu rights ----
    // The last folder or file path the log-on, an import or a load chose.
    QString ruta_directorio;

    // ---- The current payroll run (with id_proceso_actual,
    // fecha_desde_actual and fecha_hasta_actual above): the report windows
    // leave their selection here ----
    // Worker type of the run (the lines' id_nomina): a type id, 0 every
    // type, -1 the custom worker list.
    int id_nomina_actual = 0;
    // ---- end of the current payroll run ----
};

Sesion& sesion();
void reiniciar_sesion();

// The log-on's values a core operation takes, copied from the session (the
// windows call contexto_sesion(), common/ui/contexto_sesion.h).
Contexto contexto_de(const Sesion& s);
