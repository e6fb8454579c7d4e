#pragma once
// The rights of one user on the items of one module.
//
// FrmMenuTZM, "Permisologías": the module's menu items, indented by depth,
// group rows in bold, each ticked when the user has the item, with the
// item's four rights as stored ("Lectura", "Incluir", "Modificar",
// "Eliminar": "Sí" or "No"; empty without the item); ticking or unticking
// writes or deletes the item's row at once. A double-click opens
// frmPermisoItem, "Permisos Items": the four flags of that item's row,
// written by "Guardar" (Esc discards them); the list shows what was saved. Both write under the
// "Modificar" right of the users window's menu; a tick refused goes back.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmMenuTZM : public QDialog {
    Q_OBJECT
public:
    FrmMenuTZM(const QString& modulo, const QString& tipo, const QString& codigo, QWidget* padre = nullptr);

    // Fills the list (on opening).
    void cargar_menu();
    // The item's rights window.
    void abrir_item(QTreeWidgetItem* item);

    QTreeWidget* Lista;

private:
    void marcado(QTreeWidgetItem* item);
    // The item's rights columns as its row now stands.
    void releer_derechos(QTreeWidgetItem* item);

    QString modulo_;
    QString tipo_;
    QString codigo_;
};

class FrmPermisoItem : public QDialog {
    Q_OBJECT
public:
    FrmPermisoItem(const QString& menu, const QString& descripcion, const QString& tipo, const QString& codigo,
                   QWidget* padre = nullptr);

    // Loads the four boxes (on opening).
    void cargar_permisos_item();
    // "Guardar": writes the boxes and closes; a failure is shown and the
    // window stays open.
    void guardar();

    QLabel* Label1;
    QCheckBox* chkLeer;
    QCheckBox* chkIncluir;
    QCheckBox* chkModificar;
    QCheckBox* chkEliminar;
    QPushButton* cmdguardar;

private:
    QString menu_;
    QString tipo_;
    QString codigo_;
};
