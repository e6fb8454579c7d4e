#pragma once
// Program-wide values: the log-on (the user and the company settings read
// then) and the main frame's current selection (worker, run, period). A
// window hands the window it opens its values as a typed argument
// (common/ui/ventanas.h), not here; message titles are the prompt service's
// (common/avisos.h); a window asks its rights on the menu it was opened
// under, kept by the window. One object for the whole run; tests reset it with
// reiniciar_sesion(). Windows read it at their edges; a core operation takes
// what it needs as parameters or a Contexto (contexto_de).
#include <QDate>
#include <QString>
#include <QVariant>

#include "bd/decimal.h"
#include "common/contexto.h"

struct Sesion {
    // ---- The log-on: who works and in which company, for every window ----
    QString usuario_actual;       // vendedores.nombre; signs audit rows and footers
    QString usuario_login;        // vendedores.id_login; keys his most-used list
    QString usuario_tipo_codigo;  // tipo + ";" + codigo; keys his rights
    int campus_actual = 0;        // the branch he logged on to
    int pie_con_usuario = 0;      // print footers carry his name (set at log-on)
    DatosEmpresa empresa;         // the company settings read at log-on
    QString empresa_cargada_de;   // the connection they were read from

    // ---- The main frame's current selection: what its menus and reports
    // start from when no window hands them a value ----
    int id_trabajador_actual = 0;  // the worker in hand (0: none)
    int id_proceso_actual = 0;     // the payroll process in hand
    int filtro_procesos = 0;       // the process list the pre-payroll shows
    QDate fecha_desde_actual;      // the period in hand: its first day
    QDate fecha_hasta_actual;      // and its last day
    int id_nomina_actual = 0;      // the run's worker type: an id, 0 every type, -1 the custom list
};

Sesion& sesion();
void reiniciar_sesion();

// The log-on's values a core operation takes, copied from the session (the
// windows call contexto_sesion(), common/ui/contexto_sesion.h).
Contexto contexto_de(const Sesion& s);
