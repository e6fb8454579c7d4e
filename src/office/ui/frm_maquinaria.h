#pragma once
// FrmMaquinaria, "Maquinarias": the machine catalogue, opened modally by the
// selection window's "Maquinarias" button. The list (with "(Nuevo)" first)
// loads a machine into the edit frame on a double-click; "Guardar" and
// "Eliminar" (with its question) clear the frame and list again; "..."
// beside the brand opens the brand editor; "Doc" and "..." choose the
// technical sheet's and the picture's files, which the links "Ficha
// Técnica:" and "Imagen:" open with the desktop; "Importar" loads a
// semicolon file of machines.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmMaquinaria : public QDialog {
    Q_OBJECT
public:
    explicit FrmMaquinaria(QWidget* padre = nullptr);

    void listar_maquinarias();
    void editar(QTreeWidgetItem* item);
    void guardar();
    void eliminar();
    void marcas();
    void elegir_ficha();
    void elegir_imagen();
    void ver_archivo(int indice);
    void importar();

    QTreeWidget* Lista;
    QGroupBox* Frame1;
    QLineEdit* txtId;
    QLineEdit* txtPlaca;
    QLineEdit* txtDescripcion;
    QComboBox* cmbMarca;
    QPushButton* cmdPres;
    QLineEdit* txtCarac;
    QLabel* lblFicha;
    QLineEdit* txtftc;
    QPushButton* cmdFicha;
    QLineEdit* txtftr;
    QLabel* lblImagen;
    QLineEdit* txtlor;
    QPushButton* cmdVer;
    QPushButton* cmdAdd;
    QPushButton* cmdDel;
    QPushButton* cmdImportar;
    QPushButton* cmdSalir;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void limpiar_maquinaria();
    void seleccionar_marca(int marca);
};
