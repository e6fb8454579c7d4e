#pragma once
// The main frame's core: its menus (captions, control names, right codes,
// the window each command opens and how), the gating of the top menus by
// the user's group rights, the entry audit row, and the program's own
// folder of temporary files.
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;

// What a command or a desktop shortcut hands to its window before it opens
// (the frame writes the values into the session, where those windows read
// them).
enum class Entrega {
    Nada,
    SoloProcesosPeriodicos,  // "Pre-Nómina": the periodic payroll processes only (filtro_procesos 6)
    NingunTrabajador,        // no worker chosen (id_trabajador_actual 0)
    MesEnCurso,              // neither; from the first day of this month to today
};

// The values of a hand-over; those it leaves unset stay as they are.
struct ValoresEntrega {
    std::optional<int> filtro_procesos;
    std::optional<int> id_trabajador;
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
};
ValoresEntrega valores_entrega(Entrega entrega, const QDate& hoy);

// How a command opens its window: 'D' dialog (its use counted under the
// window's name as written here, with the caption, modal 1), 'C' child
// window (counted with the window's own name and caption, modal 0), '0'
// child window not counted, 'M' dialog not counted; 'O' an operation of the
// window it names, which that window's room registers (registrar_accion_menu,
// common/ui/ventanas.h); 'S' a submenu, '-' a separator.
struct ComandoMenu {
    QString menu;     // control of the menu that holds it
    QString control;  // its own control name
    QString titulo;   // caption
    QString permiso;  // right code (empty: no check); a submenu's group code
    QString ventana;  // window it opens
    char tipo = 'C';
    // The values the command hands to its window: handed after the right
    // check, right before the window is made. They belong to the command:
    // the same window opened from elsewhere gets what its opener hands it.
    Entrega entrega = Entrega::Nada;
};

// The top menus in menu-bar order: control and caption ("mn_01" "Maestros",
// ..., "mn_31" "Ventanas", "mn_ayuda" "Ayuda"), then the two context menus
// that never show in the bar ("mv_01" "Menú", "mn_000" "Rnomina").
struct MenuPrincipal {
    QString control;
    QString titulo;
    bool visible = true;
};
const std::vector<MenuPrincipal>& menus_principales();

// Every item of the menus, in menu order.
const std::vector<ComandoMenu>& comandos_menu();

// The command that gives a window its right code: the first one that opens
// it (names compared without regard to case) with a right code, else the
// first one that opens it; nullptr when no command opens it.
const ComandoMenu* comando_de_ventana(const QString& ventana);

// The maintenance tools ("FrmVayuda", "FrmVentAyuda"): only users of type
// "Administrador" open them, whatever the way.
bool solo_administradores(const QString& ventana);

// The maker's page of links that the toolbar's "Enlaces" opens: a setting of
// the program (application "Tazvel", section "Enlaces", key "Direccion").
QString direccion_enlaces();

// The group codes and the menus they enable.
struct GrupoMenu {
    QString codigo;   // "11.001"
    QString control;  // "mn_01"
    QString titulo;   // "Maestros"
};
const std::vector<GrupoMenu>& grupos_menu();

// The menus (controls) that the user's group rights enable: the group codes
// of the table for which the user ("tipo;codigo") has a permisologia row
// and that are group rows (principal = -1) of `menu`. A read that fails
// answers its failure as every rights check does (common/permisos.h).
Resultado<QSet<QString>> menus_habilitados(Conexion& c, const QString& tipo_codigo);

// The audit row of the context's user's entry: "Entró al Sistema" in
// "Maestros".
void registrar_entrada(Conexion& c, const Contexto& contexto);

// The toolbar's buttons in order (an empty key is a separator): key,
// caption, tooltip and picture (1-based position in the main window's
// images).
struct BotonBarra {
    QString clave;
    QString titulo;
    QString ayuda;
    int imagen = 0;
};
const std::vector<BotonBarra>& botones_barra();
