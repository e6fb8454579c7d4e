#pragma once
// FrmAgenda, "Agenda": the logged user's own agenda entries (office/agenda.h).
// The list shows "(Nuevo)" and then the entries, newest start first, each
// with the main window's first list picture; a double-click on a row opens
// it in the fields (a new entry on "(Nuevo)"), "Guardar" stores it and lists
// again, "Asignar" opens the assignment of the entry opened (FrmAgUser).
// "Anular" has no action. Modal.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmAgenda : public QDialog {
    Q_OBJECT
public:
    explicit FrmAgenda(QWidget* padre = nullptr);

    void limpiar_agenda();
    void cargar_agendas();
    // A double-click on a row of Lista.
    void elegir_agenda(QTreeWidgetItem* fila);
    void guardar_agenda();
    int id_editado() const { return id_; }

    QTreeWidget* Lista;
    QGroupBox* Frame1;
    QLineEdit* txtId;
    QComboBox* cmbTipo;
    QLineEdit* txtTema;
    QDateEdit* DtpFecha;
    QComboBox* cmbClas;
    QLineEdit* txtNota;
    QGroupBox* FRecor;
    QDateEdit* DTPRecord;
    QGroupBox* FRepetir;
    QComboBox* cmbRepetir;
    QDateEdit* DtpCaduca;
    QCheckBox* ChkRecord;
    QCheckBox* ChkRepetir;
    QPushButton* cmdAdd;
    QPushButton* cmdAsignar;
    QPushButton* cmdEli;
    QPushButton* cmdSalir;

private:
    int id_ = 0;
};
