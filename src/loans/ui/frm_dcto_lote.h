#pragma once
// FrmDctoLote, "Asignar Descuentos": the batch discounts (loans/
// descuento_lote.h). "Ver" lists every worker's total of the source concept
// over the period; a double-click corrects an amount (nothing stored);
// "Generar" writes one instalment per listed worker, ticked or not, on the
// date under the repayment concept of the process chosen, after asking
// whether the workers' earlier instalments of that concept go first.
#include <QDialog>
#include <vector>

#include "loans/descuento_lote.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmDctoLote : public QDialog {
    Q_OBJECT
public:
    explicit FrmDctoLote(QWidget* padre = nullptr);

    void ver();
    void corregir(QTreeWidgetItem* fila);
    void generar();

    QComboBox* cmbProcesos;
    QComboBox* cmbConceptos;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QPushButton* cmdVer;
    QComboBox* cmbProceso2;
    QComboBox* cmbConcepto2;
    QDateEdit* DTPDcto;
    QPushButton* cmdCrear;
    QTreeWidget* Lista;

private:
    void llenar_conceptos();
    void llenar_conceptos_abono();

    std::vector<FilaLote> filas_;
};
