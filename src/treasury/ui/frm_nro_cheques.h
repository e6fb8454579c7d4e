#pragma once
// FrmNroCheques, "Chequeras <code>": the cheque numbers of one bank
// account ("Número", "Usado"), those not used or, with "Ver Usados", every
// one; "Generar" stores the series "Desde:" ... "Hasta:" under the right to
// change on "Cuentas Bancarias" and lists again. Esc closes.
//
// The account is handed over by the opener (the bank-account window).
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmNroCheques : public QDialog {
    Q_OBJECT
public:
    explicit FrmNroCheques(const QString& cuenta, QWidget* padre = nullptr);

    // "Ver": the list afresh.
    void listar();
    // "Generar".
    void generar();

    QLineEdit* txtDesde;
    QLineEdit* txtHasta;
    QPushButton* cmdAceptar;
    QPushButton* cmdVer;
    QCheckBox* chkver;
    QTreeWidget* Lista;

private:
    QString cuenta_;
};
