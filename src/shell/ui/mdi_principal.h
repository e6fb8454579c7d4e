#pragma once
// MDIPrincipal, "Principal": the main window, a multiple-document frame that
// the first successful log-on of a run opens and that holds every other
// window. Its menus follow the user's group rights; its toolbar drives the
// active child window through the report-window protocol
// (hoja/ui/ventana_reporte.h) and offers only what that window does.
//
// A menu command checks its right, counts the use of its window when its
// kind says so and opens the window, modally or as a child. The windows
// come with their rooms: each registers how it is made under its window
// name (common/ui/ventanas.h) before the frame is built; a command whose
// window is not registered stays disabled and says so in its tooltip.
//
// While it is open the frame is the program's opener of windows by name
// (abrir_ventana): every way of opening a window (the menus, the most-used
// list, the desktop's shortcuts, a window opening another) checks the right
// of the menu code that the menus give the window, keeps the maintenance
// tools to administrators, counts as asked, keeps one instance of each
// child window and shows the window modally over the frame or inside it.
#include <QMainWindow>
#include <QMap>
#include <QPoint>

#include "common/ui/ventanas.h"
#include "shell/principal.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class MDIPrincipal : public QMainWindow, public AbridorVentanas {
    Q_OBJECT
public:
    explicit MDIPrincipal(QWidget* padre = nullptr);
    ~MDIPrincipal() override;

    // The frame of this run, nullptr while none is open.
    static MDIPrincipal* instancia();
    // Opens the frame maximised and does its start-up work (the first
    // log-on of a run); the frame already open when there is one.
    static MDIPrincipal* abrir();

    // How the window of a menu command is made (registrar_ventana of
    // common/ui/ventanas.h).
    using Fabrica = FabricaVentana;
    static void registrar_ventana(const QString& ventana, Fabrica fabrica);

    // Opens a window by name (the opener of common/ui/ventanas.h): the right
    // of the window's menu code first (comando_de_ventana), a refusal shown
    // with the permissions message.
    bool abrir_ventana(const QString& nombre, Apertura como, const QString& nombre_uso,
                       const ArgumentoVentana& argumento) override;

    QMdiArea* area() const { return area_; }
    QToolBar* barra() const { return barra_; }
    // A menu (top menu, submenu or context menu) by its control name.
    QMenu* menu(const QString& control) const { return menus_.value(control); }
    // A menu command by its control name, or a toolbar button by its key.
    QAction* accion(const QString& nombre) const { return acciones_.value(nombre); }
    // The active child window's widget; nullptr when there is none.
    QWidget* ventana_activa() const;

    // Start-up work, once per run: print footers with the user, the desktop
    // window FrmPrincipal as the first child, the entry audit row, the menu
    // gating.
    void cargar();
    // The menu gating: the ten group menus enabled by the user's rights.
    void habilitar_menus();
    // After a change of company: the menus follow the new user's rights and
    // the desktop shows the new company's heading, information and notes.
    void refrescar();
    // "Inicio": the desktop comes forward as the active child window (which
    // shows the notes again); nothing when it is active already.
    void inicio();
    // Prints the active child window (its grid fpReporte through the
    // preview, else its own Imprimir).
    void Imprimir();
    // Exports the active child window's grid fpReporte (a window without one
    // is not exported).
    void exportar();
    // A toolbar button by its key; an unknown key, or a button disabled,
    // does nothing.
    void boton(const QString& clave);
    // "Ver", "Imprimir", "Exportar", "Guardar" and "Eliminar" enabled as the
    // active child window offers them (acciones_ventana of
    // hoja/ui/ventana_reporte.h), all disabled without one; run as a child
    // window comes to the front or closes.
    void habilitar_barra();
    // "Más Usados": the most-used list, placed by the last mouse position
    // over the toolbar; the window chosen opens once the list has closed.
    void mostrar_mas_usados();
    // "Enlaces": the maker's page of links on the desktop's browser; when it
    // cannot be opened the clerk is told so, with the address.
    void abrir_enlaces();
    // The last mouse position over the toolbar, in its coordinates.
    QPoint posicion_barra() const { return pos_barra_; }
    // Runs a menu command by its control name.
    void comando(const QString& control);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construir_menus();
    void construir_barra();
    void ejecutar(const ComandoMenu& c);
    // Checks the right of `permiso` (none when empty) and builds the window
    // under `menu`.
    bool abrir_con_derecho(const QString& ventana, const QString& permiso, const QString& menu, Apertura como,
                           const QString& nombre_uso, Entrega entrega,
                           const ArgumentoVentana& argumento = ArgumentoVentana());
    // The window a by-name opening comes from; nullptr when none.
    QWidget* ventana_en_frente() const;
    void mostrar_modal(QWidget* w);
    void llenar_ventanas();
    void salir();
    bool ventana_principal_activa() const;
    // The desktop's child window; nullptr when it is not open.
    QMdiSubWindow* subventana_escritorio() const;

    QMdiArea* area_;
    QToolBar* barra_ = nullptr;
    QMap<QString, QMenu*> menus_;
    QMap<QString, QAction*> acciones_;
    bool cargado_ = false;
    QPoint pos_barra_;
};
