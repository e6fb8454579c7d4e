#pragma once
// FrmObras, "Obras": the company's works. A double-click on "(Nuevo)" or
// on a work opens the frame "Seleccione" to edit it; "Guardar" and
// "Eliminar" ask the rights of the menu it was opened under. For the work in hand
// "Abonos:" shows what its income movements collected and "Saldo:" the
// amount still due. Opened by the selection dialog's "Obras"; a cost
// centre given narrows the list and the combo to that centre.
#include <QDialog>
#include <optional>

#include "bd/resultado.h"
#include "masters/obras.h"

class QComboBox;
class QDateEdit;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmObras : public QDialog {
    Q_OBJECT
public:
    explicit FrmObras(const QString& codigo_menu, QWidget* padre = nullptr, int centro = 0);

    // The list afresh; the frame closed.
    void listar();
    // A double-click on a row.
    void editar(QTreeWidgetItem* item);
    // "Guardar".
    void guardar();
    // "Eliminar".
    void eliminar();

    QTreeWidget* Lista;
    QGroupBox* Frame1;
    QLineEdit* txtId;
    QLineEdit* txtDesc;
    QLineEdit* txtObs;
    QDateEdit* DtpFi;
    QDateEdit* DtpFf;
    QCheckBox* chkFf;  // the end date's tick box: unticked, the work is open
    QComboBox* cmbCC;
    QLineEdit* txtMonto;
    QLineEdit* txtAbono;
    QLineEdit* txtSaldo;
    QPushButton* cmdAdd;
    QPushButton* CmdEli;
    QPushButton* cmdSalir;

private:
    // The work the inputs describe; nullopt when the frame is closed;
    // refused naming the amount when it holds no number.
    Resultado<std::optional<Obra>> obra_editada();
    // The inputs emptied and the list afresh, after a save or delete.
    void despues_de_cambiar();

    QString codigo_menu_;
    int centro_ = 0;
};
