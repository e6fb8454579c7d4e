#pragma once
// FrmFideicomiso, "Fideicomiso": the trust deposits of the months a ledger
// window hands over (SeleccionFideicomiso, benefits/seleccion_prestaciones.h),
// opened modally by name (benefits/fideicomiso.h holds the rules).
//
// "Ver" lists one bank line per worker of the chosen bank's layout with a
// tick (the listing records beside them); "Generar" writes the ticked lines
// into the folder and offers to open the file; "Imprimir" opens the bank
// payment listing with the records (treasury/ui/enlace_pago_banco.h; disabled
// while the payment room is not there); "Liquidar" opens the treasury's
// expense with a line per worker to pay; "Contabilizar" opens FrmContPres
// on the months. "Documentos" opens the document list ("FrmlstDoc") and
// prints the template chosen there for each ticked worker, valued for the
// end month (the merge of engine/ui/enlace_documentos.h; one printer dialog
// for the run); disabled while the list is not registered.
#include <QDialog>
#include <vector>

#include "benefits/fideicomiso.h"
#include "benefits/seleccion_prestaciones.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmFideicomiso : public QDialog {
    Q_OBJECT
public:
    explicit FrmFideicomiso(const SeleccionFideicomiso& seleccion, QWidget* padre = nullptr);

    void ver();
    void generar();
    void imprimir();
    void liquidar();
    void contabilizar();
    void documentos();

    // The listing records of the last list, in list order.
    std::vector<RegistroPagoBanco> registros() const;

    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbSucursal;
    QComboBox* cmbNomina;
    QComboBox* cmbBanco;
    QDateEdit* dtpFechaEnvio;
    QLineEdit* txtNroEmpresa;  // the company's number with the bank (layout A)
    QLineEdit* txtRuta;
    QPushButton* cmddir;
    QCheckBox* chkAnticipo;
    QCheckBox* chkBancos;
    QCheckBox* chkTodos;
    QTreeWidget* lwTxt;
    QLineEdit* txtTotal;
    QPushButton* cmdVer;
    QPushButton* cmdGenerar;
    QPushButton* cmdImprimir;
    QPushButton* cmdLiquidar;
    QPushButton* cmdContabilizar;
    QPushButton* cmdDocumentos;
    QLabel* pLogo;

private:
    EntradaFideicomiso entrada() const;
    void marcar_todos(bool marcado);
    void fila_cambiada(QTreeWidgetItem* item);

    std::vector<FilaFideicomiso> filas_;
    bool llenando_ = false;
};
