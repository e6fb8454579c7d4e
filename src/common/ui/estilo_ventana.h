#pragma once
// The look every window takes when it loads, and small shared helpers for
// its controls: clearing the inputs, the toolbar's images and paired
// states, list views, and the text selection of amount boxes.
#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;
class QTreeWidget;
class QWidget;

// Colours of the window design and of the running program.
QColor color_obligatorio();      // RGB(159, 207, 255): required input fields
QColor color_diseno_amarillo();  // RGB(255, 255, 128): marks a required field in a design
QColor color_diseno_gris();      // RGB(192, 192, 192): likewise

// The images of the main window: its toolbar images and its list icons,
// filled when it loads.
QList<QIcon>& imagenes_menu();
QList<QIcon>& imagenes_lista();

// Styles the window and every control in it: required fields (designed
// light yellow or grey) blue, labels transparent, toolbars, frames (unless
// yellow) and the window white, check boxes and option buttons on the
// highlight-text colour, list views flat in "Century Gothic" 9, combo boxes
// in "Century Gothic" 8, date pickers' calendar titles in the highlight
// colours; the window takes the main window's icon when that is open.
void aplicar_estilo(QWidget* ventana);

// A dialog as wide as its title needs, so that the title bar shows it whole
// ("Tazvel Manager Información", "Crear Base De Datos"): a spacer of that
// width in its top layout (a grid or a vertical box), once. The width the
// title bar takes: the title in the application's font and room for the
// icon and the buttons.
int ancho_titulo(const QString& titulo);
void dar_ancho_al_titulo(QWidget* ventana);
// Every dialog the program shows gets it when it is first shown (message
// boxes, input boxes, the program's own dialogs); the program installs it.
void instalar_ancho_de_titulos();

// Marks an input as required in the window's design (the light yellow that
// aplicar_estilo turns into the required-field blue).
void marcar_obligatorio(QWidget* control);
// The window's message on missing required fields, naming them:
// "<aviso>: Turno, Departamento" (the message alone when none is named).
QString aviso_obligatorios(const QString& aviso, const QStringList& faltan);

// A caption that acts as a link: bold, underlined, in the highlight colour;
// a click on it emits linkActivated.
QLabel* etiqueta_enlace(QWidget* padre, const QString& nombre, const QString& texto);

// Empties every input of the window: text boxes, combo boxes (no entry),
// date pickers (today), check boxes, pictures, list views.
void limpiar_controles(QWidget* ventana);

// The window's toolbar "Barra" takes the main window's toolbar images:
// buttons 1 to 7 get images 1, 2, 3, 4, 7, 5, 6.
void configurar_barra(QWidget* ventana);
// Buttons 1 and 3 take the state, button 2 the opposite one.
void habilitar_botones(QToolBar* barra, bool habilitados);

// The list view shows the main window's list icons at their size.
void asignar_imagenes(QAbstractItemView* lista);
// True when no item is checked.
bool ninguno_marcado(const QTreeWidget* lista);
bool ninguno_marcado(const QListWidget* lista);

// For an amount box getting the focus: an amount of 0 (or no number) is
// selected whole so typing replaces it; any other amount gets the caret at
// its end; blanks only: nothing.
void seleccionar_texto(QLineEdit* caja);
