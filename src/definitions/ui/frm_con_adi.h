#pragma once
// FrmConAdi, "Conceptos Adicionales": marks concepts as additional concepts
// (definitions/adicionales.h). The left list offers the unmarked concepts
// that are not special, of the process chosen or of all ("(Todos)"); the
// right list holds the marked ones of every process. ">" marks the checked
// concepts on the left and moves them to the end of the right list, "<"
// does the opposite; a move that fails lists both afresh.
#include <QDialog>

class QComboBox;
class QPushButton;
class QTreeWidget;

class FrmConAdi : public QDialog {
    Q_OBJECT
public:
    explicit FrmConAdi(QWidget* padre = nullptr);

    // The left list for the process (0: every process).
    void listar_disponibles(int id_proceso);
    // The right list.
    void listar_adicionales();
    // ">" (true) and "<" (false).
    void mover(bool marcar);

    QComboBox* cmbProceso;
    QTreeWidget* ListaD;
    QTreeWidget* ListaV;
    QPushButton* cmdAgr;
    QPushButton* cmdEli;
    QPushButton* CmdSalir;
};
