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

    // Company settings (a copy of what leer_datos_empresa read) and the
    // company they were read from.
    DatosEmpresa empresa;
    QString empresa_cargada_de;

    // ---- Catalogue look-ups and payroll periods (common/catalogos.h) ----
    // The payroll process in hand (read by nomina_tickets and its kin).
    int id_proceso_actual = 0;
    // Department and hire date of the last worker shown by
    // nombre_completo_trabajador's form without a connection (0 when he has
    // none or does not exist).
    int id_dpto_actual = 0;
    QDate fecha_ingreso_trabajador;
    // Worker found by buscar_trabajador's form without a connection; 0 when
    // none or more than one.
    int id_trabajador_actual = 0;
    // Process filter (codes of llenar_combo_procesos) a window passes on.
    int filtro_procesos = 0;
    // A row a list hands to the next window (the concept the formula report
    // presets; 0: none).
    int fila_lista = 0;
    // ---- end of catalogue look-ups and payroll periods ----

    // ---- Menu rights (common/permisos.h) ----
    // Menu code last tested by permiso_menu's form without a user key (a
    // window may set it before it asks tiene_permiso's).
    QString menu_actual;
    // The bank account the registered-movement window captions.
    QString cuenta_actual;
    // The current period a window hands to the next.
    QDate fecha_desde_actual;
    QDate fecha_hasta_actual;
    // The last folder or file path the log-on, an import or a load chose.
    QString ruta_directorio;
    // ---- end of menu rights ----

    // ---- Payroll runs and the receipt hand-over (what a payroll window
    // writes before it opens a receipt, payment, adjustment or options
    // window; with id_proceso_actual, fecha_desde_actual, fecha_hasta_actual,
    // id_trabajador_actual and id_dpto_actual above) ----
    // Worker type of the run (the lines' id_nomina): a type id, 0 every
    // type, -1 the custom worker list.
    int id_nomina_actual = 0;
    // The lines come from the processed payroll (trab_nomina), else from the
    // pre-payroll (trab_pre_nomina).
    bool es_nomina_procesada = false;
    // To the payroll receipts: 1 the run's workers (limited to
    // id_trabajador_actual when not 0), 2 the one worker typed. To the
    // vacation and profit-sharing receipts: 1 vacations, 0 profit sharing.
    int modo_recibo = 0;
    // E-mail filter of the payroll receipts: 0 all workers, 1 only those
    // with an address, 2 only those without one.
    int filtro_web = 0;
    // Branch (clasificacion of code 4, the lines' suc_id); 0: all.
    int id_sucursal_actual = 0;
    // Which custom worker list the list editor edits: 0 the payroll's, 1
    // the vacation's, 2 the loans'.
    int modo_personalizado = 0;
    // The process a window hands to the period calendar window (0: none,
    // the calendar offers its own list); the calendar takes and clears it.
    int proceso_calendario = 0;
    // ---- end of payroll runs ----

    // ---- The liquidation hand-over (seleccion_liquidacion) ----
    // The liquidation date a benefit window hands over with its worker
    // (id_trabajador_actual), and the saved liquidation open in the
    // liquidation window (0: a new one).
    QDate fecha_liquidacion_sel;
    int id_liquidacion_sel = 0;
    // ---- end of the liquidation hand-over ----

    // ---- The loan windows opened by name from outside the loans room ----
    // The worker window's repayment context for the plan editor: worker
    // type, department and branch ids (0: none), each followed by ";".
    QString contexto_abono;
    // The amount and the loan id (text: an id, "Null" for none, empty when
    // no loan concept was found) that a window hands to the plan for a
    // balance.
    Decimal monto_prestamo_sel;
    QString valor_intercambio;
    // ---- end of the loan windows ----
};

Sesion& sesion();
void reiniciar_sesion();

// The log-on's values a core operation takes, copied from the session (the
// windows call contexto_sesion(), common/ui/contexto_sesion.h).
Contexto contexto_de(const Sesion& s);
