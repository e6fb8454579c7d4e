#pragma once
// FrmVariables, "Variables del Sistema": the merge variables' captions and
// names in row order (no values), for users writing their templates.
// Modal, fixed size; "Salir" closes.
#include <QDialog>

class QPushButton;
class QTableWidget;

class FrmVariables : public QDialog {
    Q_OBJECT
public:
    explicit FrmVariables(QWidget* padre = nullptr);

    void cargar_descripcion();

    QTableWidget* fpVariable;
    QPushButton* cmdSalir;
};
