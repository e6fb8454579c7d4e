#pragma once
// Windows by name. Each room registers the windows it makes under their
// names (one registration function per room, which main calls before the
// main window opens); any window then opens another one by name, without
// including it:
//
//     abrir_ventana(QStringLiteral("FrmTurno"), Apertura::Modal);
//
// The main window installs the opener while it is open: it checks the
// user's right on the menu code that its menus give the window, counts the
// use when the way of opening says so, keeps one instance of each child
// window (one open already comes to the front and, when it lists stored
// data, reads it again: LeeAlVolver) and shows the window modally over
// itself or inside its area. Tests
// install an opener of their own.
//
// Each window works under the menu it was opened under, given to it when it
// is built (a factory that takes the menu code): the code of the menu
// command that opens it, or, for a window no command opens, the menu of the
// window it was opened from. The window keeps it and asks its rights on it,
// whatever other window opens later.
//
// Names are matched without regard to letter case: the most-used list keeps
// names that other programs of the suite wrote, and the menu counts the
// worker record as "FrmTrab" while the window is "frmTrab".
#include <QString>
#include <QStringList>
#include <any>
#include <functional>

class QMenu;
class QWidget;

// What an opener hands the window it opens (a worker's id, a run's key, a
// shared answer the dialog fills before it closes): any value, which the
// window's factory reads with argumento_ventana<T>(). Empty: none.
using ArgumentoVentana = std::any;

// Makes a new window: a modal one over `padre`, a child window of the main
// window without a parent (the main window takes it into its area).
using FabricaVentana = std::function<QWidget*(QWidget* padre)>;
using FabricaVentanaCon = std::function<QWidget*(QWidget* padre, const ArgumentoVentana& argumento)>;
// One that also takes the menu code it is opened under (empty: none).
using FabricaVentanaMenu =
    std::function<QWidget*(QWidget* padre, const ArgumentoVentana& argumento, const QString& codigo_menu)>;

// Registers (or replaces) how the window of that name is made.
void registrar_ventana(const QString& nombre, FabricaVentana fabrica);
// The same for a window that takes what its opener hands it.
void registrar_ventana(const QString& nombre, FabricaVentanaCon fabrica);
// The same for a window that also asks its rights on the menu it is opened
// under.
void registrar_ventana(const QString& nombre, FabricaVentanaMenu fabrica);

// The value handed over when it is a T, else nullptr.
template <class T>
const T* argumento_ventana(const ArgumentoVentana& argumento)
{
    return std::any_cast<T>(&argumento);
}
// A child window that takes its opener's hand-over also when it is open
// already: the opener that brings it to the front hands it the argument
// (a non-empty one) after it shows it.
class TomaArgumento {
public:
    virtual ~TomaArgumento() = default;
    virtual void tomar_argumento(const ArgumentoVentana& argumento) = 0;
};

// A child window that shows what is stored (a list, a read-only view) and
// reads it again when the opener brings it to the front once more (the menu
// chosen while it is open, or the window chosen in the main window's
// "Ventanas"), before handing it any argument: it shows what
// is stored now, not what was when it last read (a balance before the last
// payment, the periods before the last conversion). It reads again only
// what it lists: what the clerk typed and has not saved stays as typed.
class LeeAlVolver {
public:
    virtual ~LeeAlVolver() = default;
    virtual void leer_de_nuevo() = 0;
};

// A window that pops up a hidden menu of the main window over one of its
// rows (menu_emergente) hands the window a command of that menu opens what
// the row holds: the main window asks the window in front when the
// command runs.
class EntregaMenuEmergente {
public:
    virtual ~EntregaMenuEmergente() = default;
    // What the window named `ventana` is handed; empty: nothing.
    virtual ArgumentoVentana argumento_menu(const QString& ventana) const = 0;
};

// Withdraws a window (tests that registered stand-ins).
void olvidar_ventana(const QString& nombre);
// The name the window was registered under; empty when none matches.
QString ventana_registrada(const QString& nombre);
// Every registered window's name, as registered, by name regardless of case.
QStringList ventanas_registradas();
// A new window by name, nullptr when none is registered, built under the
// menu `codigo_menu`, which it keeps (menu_de_ventana). A window that gives
// itself no object name takes the registered one.
QWidget* crear_ventana(const QString& nombre, QWidget* padre = nullptr,
                       const ArgumentoVentana& argumento = ArgumentoVentana(), const QString& codigo_menu = QString());
// The menu code the window, or the nearest window it stands in, was built
// under by crear_ventana; empty when none.
QString menu_de_ventana(const QWidget* ventana);
// Gives a window built by other means than crear_ventana (a dialog a window
// makes itself, a test's window) the menu it works under.
void fijar_menu_ventana(QWidget* ventana, const QString& codigo_menu);
// The tooltip of a command or button that stays disabled because its window
// is not registered yet.
QString ventana_no_disponible();
// The control enabled when the window is registered, else disabled with that
// tooltip; answers whether it is.
bool segun_ventana(QWidget* control, const QString& ventana);

// How a window is opened.
enum class Apertura {
    Dialogo,        // modal; one use counted under the name given, with the
                    // name shown given (the menu item's caption), modal 1
    Modal,          // modal, no use counted
    Hija,           // child window of the main window; one use counted under
                    // the window's own name and caption, modal 0
    HijaSinContar,  // child window, no use counted
};

class AbridorVentanas {
public:
    virtual ~AbridorVentanas() = default;
    // Opens the window; a modal one returns when it closes. False when
    // nothing opened (no such window, a refused right). `nombre_uso`: the
    // name shown that a Dialogo counts; `argumento`: what the window's
    // factory is handed.
    virtual bool abrir_ventana(const QString& nombre, Apertura como, const QString& nombre_uso,
                               const ArgumentoVentana& argumento) = 0;
};

// Installs the opener (not owned; nullptr: none) and answers the one it
// replaces.
AbridorVentanas* instalar_abridor_ventanas(AbridorVentanas* abridor);
AbridorVentanas* abridor_ventanas();

// Opens a window by name through the installed opener. Without one nothing
// opens (written to the program's log) and the answer is false.
bool abrir_ventana(const QString& nombre, Apertura como, const QString& nombre_uso = QString(),
                   const ArgumentoVentana& argumento = ArgumentoVentana());

// Menu commands that act on a window instead of opening one (a context
// menu's command that calls an operation of the window that showed it):
// the window's room registers the action under the command's control name;
// until then the command stays disabled.
void registrar_accion_menu(const QString& control, std::function<void()> accion);
std::function<void()> accion_menu(const QString& control);

// A hidden context menu of the main window ("mn_000", "mv_01"), found by its
// object name among the program's windows; nullptr when none is open.
QMenu* menu_emergente(const QString& nombre);
