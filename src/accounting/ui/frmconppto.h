#pragma once
// Frmconppto, "Presupuesto": the budget items of one payroll concept
// (accounting/partidas_concepto.h), the concept's id given when it is made.
// A click on a row enables the code box (an item's row fills it); Enter or
// F4 there looks a ledger account up among those linked to a cost centre;
// "Guardar" adds the code; the Delete key takes the selected item out after
// asking. The concept window opens it by name for the concept on screen.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class Frmconppto : public QDialog {
    Q_OBJECT
public:
    explicit Frmconppto(int id_concepto, QWidget* padre = nullptr);

    // "Guardar" and the Delete key on the list.
    void guardar();
    void eliminar();

    QLineEdit* txtCC;
    QLineEdit* lblC1;
    QTreeWidget* Lista;
    QPushButton* cmdAgregar;
    QPushButton* cmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cargar_partidas();
    void elegir_fila(QTreeWidgetItem* item);
    void buscar_cuenta();
    void limpiar();

    int id_concepto_;
    bool buscando_ = false;
};
