#pragma once
// FrmDolar, "Dólar $": the history of the dollar rate, newest first
// (columns "Fecha", "Monto", "ID"). A double-click on "(Nuevo)" or on a
// rate opens the frame to enter or correct it; "Guardar" and "Eliminar"
// ask the rights of the menu it was opened under ("Dólar", "06.009").
#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmDolar : public QDialog {
    Q_OBJECT
public:
    explicit FrmDolar(const QString& codigo_menu, QWidget* padre = nullptr);

    // The list afresh; the inputs back to a new rate and the frame closed.
    void listar();
    // A double-click on a row.
    void editar(QTreeWidgetItem* item);
    // "Guardar".
    void guardar();
    // "Eliminar".
    void eliminar();

    QTreeWidget* Lista;
    QGroupBox* Frame1;
    QDateEdit* DtpFecha;
    QLineEdit* txtMonto;
    QLineEdit* txtId;
    QPushButton* cmdAdd;
    QPushButton* cmdEliminar;
    QPushButton* cmdSalir;

private:
    QString codigo_menu_;
};
