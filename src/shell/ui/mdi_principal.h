#pragma once
// MDIPrincipal, "Principal": the main window, a multiple-document frame that
// the first successful log-on of a run opens and that holds every other
// window. Its menus follow the user's group rights; its toolbar drives the
// active child window through the report-window protocol
// (hoja/ui/ventana_reporte.h).
//
// A menu command checks its right, counts the use of its window when its
// kind says so and opens the window, modally or as a child. The windows
// come with their subsystems: each registers how it is made under its
// window name (registrar_ventana); a command whose window is not registered
// stays disabled.
#include <QMainWindow>
#include <QMap>
#include <functional>

#include "shell/principal.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

class MDIPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIPrincipal(QWidget* padre = nullptr);
    ~MDIPrincipal() override;

    // The frame of this run, nullptr while none is open.
    static MDIPrincipal* instancia();
    // Opens the frame maximised and does its start-up work (the first
    // log-on of a run); the frame already open when there is one.
    static MDIPrincipal* abrir();

    // How the window of a menu command is made: a dialog (shown modally) or
    // a child window (made without a parent; shown inside the frame), as the
    // command's kind says. The factory runs after the right check, so what
    // it presets for the window (the current worker, the period, ...) is
    // left alone by a refused command.
    using Fabrica = std::function<QWidget*(MDIPrincipal* principal)>;
    static void registrar_ventana(const QString& ventana, Fabrica fabrica);

    QMdiArea* area() const { return area_; }
    QToolBar* barra() const { return barra_; }
    // A menu (top menu, submenu or context menu) by its control name.
    QMenu* menu(const QString& control) const { return menus_.value(control); }
    // A menu command by its control name, or a toolbar button by its key.
    QAction* accion(const QString& nombre) const { return acciones_.value(nombre); }
    // The active child window's widget; nullptr when there is none.
    QWidget* ventana_activa() const;

    // Start-up work, once per run: print footers with the user, the entry
    // audit row, the menu gating.
    void cargar();
    // The menu gating: the ten group menus enabled by the user's rights.
    void habilitar_menus();
    // After a change of company: the menus follow the new user's rights.
    void refrescar();
    // Prints the active child window (its grid fpReporte through the
    // preview, else its own Imprimir).
    void Imprimir();
    // Exports the active child window's grid fpReporte (a window without one
    // is not exported).
    void exportar();
    // A toolbar button by its key; an unknown key does nothing.
    void boton(const QString& clave);
    // Runs a menu command by its control name.
    void comando(const QString& control);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void construir_menus();
    void construir_barra();
    void ejecutar(const ComandoMenu& c);
    void llenar_ventanas();
    void salir();
    bool ventana_principal_activa() const;

    QMdiArea* area_;
    QToolBar* barra_ = nullptr;
    QMap<QString, QMenu*> menus_;
    QMap<QString, QAction*> acciones_;
    bool cargado_ = false;
};
