#pragma once
// FrmAgUser, "Asignar Agendas": which users hold an agenda entry. The users
// without an occurrence of the entry ("Cuentas Disponibles") and those with
// one ("Cuentas Asignadas"), each list with tick boxes and its "Marcar
// Todos"; ">" gives the ticked available users an occurrence at the entry's
// start date, "<" deletes every occurrence of the ticked assigned users.
// Handed the entry's id. Modal.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;

class FrmAgUser : public QDialog {
    Q_OBJECT
public:
    explicit FrmAgUser(int id_agenda, QWidget* padre = nullptr);

    void cargar_usuarios_agenda();
    void asignar();
    void quitar();

    QTreeWidget* ListaCd;
    QTreeWidget* ListaCA;
    QCheckBox* chktcd;
    QCheckBox* chktca;
    QPushButton* cmdAgr;
    QPushButton* cmdEli;
    QPushButton* cmdSalir;

private:
    int id_agenda_;
};
