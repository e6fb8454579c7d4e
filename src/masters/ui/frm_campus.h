#pragma once
// FrmCampus, "Campus": the company's branches (columns "Id", "Nombre",
// "Direccion"). A double-click on a branch puts it into the boxes, on
// "(Nuevo)" empties them for a new one; "Aceptar" saves after asking.
// Nothing is deleted. The users window opens it from its branch box.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmCampus : public QDialog {
    Q_OBJECT
public:
    explicit FrmCampus(QWidget* padre = nullptr);

    // The list afresh; the boxes empty for a new branch.
    void listar();
    // A double-click on a row.
    void editar(QTreeWidgetItem* item);
    // "Aceptar".
    void guardar();

    QTreeWidget* ListCampus;
    QLineEdit* txtCamDes;
    QLineEdit* txtCamDir;
    QLineEdit* txtCamTel1;
    QLineEdit* txtCamTel2;
    QLineEdit* txtCamCorreo;
    QLineEdit* txtCamId;  // hidden: the branch edited, "(Nuevo)" for a new one
    QPushButton* cmdAceptar;
    QPushButton* cmdSalir;
};
