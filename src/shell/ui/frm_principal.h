#pragma once
// FrmPrincipal, "Menú": the desktop, the main frame's first child window,
// open while the program runs (closing it closes the frame, which ends the
// program). Five pictures choose a group of shortcuts for the list
// ListaMenu; a double-click on one opens its window through the frame's
// opener by name, which checks the right of the menu command that opens the
// same window. The fifth group is the notes shared with the saved login;
// beside them the day's agenda of the user (fpAgenda), the company heading
// and logo and the system information.
//
// Each time it becomes the active child window it fills the agenda again
// and shows the notes. Double-clicks hand over to the notes window (the
// note's id), the agenda window and the window that finishes an agenda
// occurrence (CierreAgenda), all opened modally by name.
#include <QLabel>
#include <QWidget>

class GridHoja;
class QListWidget;
class QMdiSubWindow;

// A group picture: a click chooses the group, the mouse over it writes its
// hint.
class ImagenGrupo : public QLabel {
    Q_OBJECT
public:
    explicit ImagenGrupo(QWidget* padre = nullptr);

signals:
    void clic();
    void doble_clic();
    void encima();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

class FrmPrincipal : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrincipal(QWidget* padre = nullptr);

    // Fills ListaMenu for grupo_menu(): the group's shortcuts as icons, or
    // the notes as a list.
    void cargar_lista();
    // A click on a group picture.
    void elegir_grupo(int grupo);
    // The notes shared with the saved login, in ListaMenu.
    void cargar_notas();
    // The user's agenda of today, in fpAgenda.
    void agenda_usuario();
    // After a change of company: the heading, the information, the notes
    // and the agenda of the company and user now open.
    void actualizar_lista();
    // What becoming the active child window does: the agenda, then the notes.
    void activar();

    // A double-click on the selected item of ListaMenu: a note opens in the
    // notes window, a shortcut opens its window.
    void abrir_elegido();
    // A double-click on row `fila` (from 1) of fpAgenda: row 1 the agenda
    // window, an entry line the finishing window; the agenda is refilled.
    void doble_clic_agenda(int fila);
    // A double-click on row `fila` of fpNotas, or on the notes picture: the
    // notes window, for a new note unless the row names one.
    void doble_clic_notas(int fila);
    void nueva_nota();

    int grupo_menu() const { return grupo_menu_; }

    ImagenGrupo* ImgMas;
    ImagenGrupo* ImgPro;
    ImagenGrupo* ImgRep;
    ImagenGrupo* ImgCon;
    ImagenGrupo* ImgNota;
    QLabel* lblInfor;
    QListWidget* ListaMenu;
    GridHoja* fpAgenda;
    GridHoja* fpNotas;
    QLabel* lblInfo;
    QLabel* lblEmpresa;
    QLabel* lblDireccion;
    QLabel* ImageLogo;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostrar_info_sistema();
    void mostrar_encabezado();
    void seguir_subventana();
    void repartir_columnas_agenda();

    int grupo_menu_ = 0;
    QMdiSubWindow* subventana_ = nullptr;
};
