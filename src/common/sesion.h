#pragma once
// Program-wide values: the message titles, the logged-in user, the company
// settings read at log-on and the current selection that one window hands to
// the next. One object for the whole run; tests reset it with
// reiniciar_sesion(). Windows read it at their edges; a core operation takes
// what it needs as parameters or a Contexto (contexto_de).
#include <QDate>
#include <QString>
#include <QVariant>

#include "bd/decimal.h"
#include "common/contexto.h"

struct Sesion {
    // Titles of the message boxes, set when the start window loads.
    QString titulo_advertencia = QStringLiteral("Tazvel Manager Advertencia");
    QString titulo_informacion = QStringLiteral("Tazvel Manager Información");
    QString titulo_decision = QStringLiteral("Tazvel Manager Decisión");

    // The logged-in user.
    QString usuario_actual;       // vendedores.nombre
    QString usuario_login;        // vendedores.id_login
    QString usuario_tipo_codigo;  // tipo + ";" + codigo
    int campus_actual = 0;

    // Module text of the last audit row written by registrar_auditoria's
    // form without a connection.
    QString modulo_auditoria;
    // Print footers carry the user's name.
    int pie_con_usuario = 0;
    // Answer of the supervisor key prompt.
    QString clave_autorizacion;

    // Company settings (a copy of what leer_datos_empresa read) and the
    // company they were read from.
    DatosEmpresa empresa;
    QString empresa_cargada_de;

    // ---- Catalogue look-ups and payroll periods (common/catalogos.h) ----
    // The payroll process in hand (read by nomina_tickets and its kin).
    int id_proceso_actual = 0;
    // The note in hand (read by nota_compartida and the notes window; 0: a
    // new note).
    int nota_actual = 0;
    // The worker note in hand (ren_notas.id_mov; 0 or less: a new note),
    // set by the worker window's notes list before it opens the note window.
    int id_registro_actual = 0;
    // The agenda occurrence the finishing window closes: its entry (au_id)
    // and its start date as "DD/MM/YYYY".
    int id_agenda_actual = 0;
    QString parametro_formulario;
    // The template the document list's "Fideicomiso" chose (its path), read
    // by the trust window after the list closes; empty: none.
    QString ruta_documento;
    // Department and hire date of the last worker shown by
    // nombre_completo_trabajador's form without a connection (0 when he has
    // none or does not exist).
    int id_dpto_actual = 0;
    QDate fecha_ingreso_trabajador;
    // Worker found by buscar_trabajador's form without a connection; 0 when
    // none or more than one.
    int id_trabajador_actual = 0;
    // The pre-payroll window's process filter (codes of
    // llenar_combo_procesos), which the worker's pre-payroll page follows.
    int filtro_procesos = 0;
    // The additional field whose salary history is shown (its id_adicional;
    // empty: the monthly salary's), with its description in texto_parametro.
    QString adicional_actual;
    // ---- end of catalogue look-ups and payroll periods ----

    // ---- Menu rights and shared dialogs (common/permisos.h,
    // busqueda.h, seleccion.h, carpeta_dialogo.h) ----
    // Menu code last tested by permiso_menu's form without a user key (a
    // window may set it before it asks tiene_permiso's).
    QString menu_actual;
    // Search dialog (mostrar_busqueda): kind and starting text in, the copy
    // of the chosen code and its row's type out (a cancel leaves both
    // outputs as they were).
    int tipo_busqueda = 0;
    QString texto_busqueda;
    QString codigo_busqueda;
    QString tipo_fila_busqueda;
    // Selection dialog (mostrar_seleccion): mode and value in; the copy of
    // the choice out in valor_seleccion (invalid QVariant: null, no choice).
    int modo_seleccion = 0;
    QVariant valor_seleccion;
    QString cuenta_actual;      // bank account preselected in mode 5
    QVariant texto_parametro;   // article whose stock mode 2 shows
    // The current period a window hands to the next (the selection dialog's
    // mode 2 takes the first day as the date of that stock).
    QDate fecha_desde_actual;
    QDate fecha_hasta_actual;
    int id_almacen_actual = 0;  // warehouse whose locations mode 14 lists
    // A list statement a caller hands to the selection dialog (mode 4).
    QString cadena_sql;
    // Folder dialog (mostrar_directorio): the folder to start from in, the
    // copy of the folder chosen out (untouched when cancelled).
    QString ruta_directorio;
    // ---- end of menu rights and shared dialogs ----

    // ---- Catalogue windows (masters) ----
    // The generic code-and-description editor: the table it edits, as the
    // opener names it ("Marca", "Notas"), and whether it closes after each
    // save; it hands back the id saved in codigo_busqueda.
    QString tabla_maestra;
    bool cerrar_al_guardar = false;
    // ---- end of catalogue windows ----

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
