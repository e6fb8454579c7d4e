#pragma once
// FrmUtTE, "Utilidades por Tipo de Empleado": the modal window of the
// configuration menu that keeps the profit-sharing percentage of each
// worker type from a date on (annual/utilidades_tipo.h). The list starts
// with "(Nuevo)"; a double-click opens the editor frame on a new row or on
// the row picked; "Guardar" inserts or updates, "Eliminar" deletes after a
// question; after either the list is read again and the editor is closed
// on "(Nuevo)", today and "0". "Salir" and Esc close it.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmUtTE : public QDialog {
    Q_OBJECT
public:
    explicit FrmUtTE(QWidget* padre = nullptr);

    // The list afresh and the editor closed.
    void cargar_utilidades_tipo();
    // The editor emptied ("(Nuevo)", no type, today, "0"), opened or closed.
    void preparar_edicion(bool habilitado);
    // A double-click on a row.
    void editar(QTreeWidgetItem* item);
    // "Guardar".
    void guardar();
    // "Eliminar".
    void eliminar();

    QTreeWidget* Lista;
    QGroupBox* Frame1;
    QLineEdit* txtId;
    QDateEdit* DtpFecha;
    QComboBox* CmbTe;
    QLineEdit* txtUt;
    QPushButton* cmdAdd;
    QPushButton* cmdEli;
    QPushButton* cmdSalir;
};
