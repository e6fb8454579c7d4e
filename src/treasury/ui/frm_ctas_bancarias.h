#pragma once
// FrmCtasBancarias, "Cuentas Bancarias": the editor of one bank or cash
// account (treasury/cuentas_bancarias.h), opened modally by the account
// list on the account's code (empty: a new account) under the rights of
// the menu code given. Leaving the code box loads the account of the typed
// code when there is one (the boxes keep what they show otherwise, so a new
// account may start from another's values). "Aceptar" saves and closes;
// a refusal or failure is said and the window stays. "Eliminar" deletes
// after its question and closes (also on No); a refusal keeps it open.
// "..." opens the banks (FrmBancos) and reloads the entity lists; Enter in
// the ledger account takes the one account that matches the typed text or
// opens the search, F4 opens the search at once.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
struct CuentaBancaria;

class FrmCtasBancarias : public QDialog {
    Q_OBJECT
public:
    FrmCtasBancarias(const QString& codigo, const QString& codigo_menu, QWidget* padre = nullptr);

    // Shows the account of that code; nothing changes when there is none.
    void cargar_cuenta(const QString& codigo);
    // "Aceptar".
    void guardar_cuenta();
    // "Eliminar".
    void eliminar_cuenta();
    // "...".
    void editar_bancos();
    // Enter (with the count of matches first) or F4 (the search at once)
    // in the ledger account box.
    void buscar_cuenta(bool contar);

    QLineEdit* txtCodigo;
    QCheckBox* chkCaja;
    QLineEdit* txtNroCuenta;  // "Nro. Cuenta:", the number the bank files write
    QLineEdit* txtDescripcion;
    QComboBox* cmbcb;    // entity names
    QComboBox* cmbidcb;  // their ids, hidden, at the same positions
    QPushButton* cmdBancos;
    QLineEdit* txtCC;
    QComboBox* cmbSucursal;
    QGroupBox* fraComisiones;
    QLineEdit* txtporctc;
    QLineEdit* txtporctd;
    QLineEdit* txtporcIslr;
    QLineEdit* txtmontoTr;
    QGroupBox* fraRecargo;
    QLineEdit* txtMM;
    QLineEdit* txtBs;
    QLineEdit* txtporc;
    QPushButton* cmdSaldoIni;
    QPushButton* cmdConfChequera;
    QPushButton* cmdNroChequera;
    QPushButton* cmdEliminar;
    QPushButton* cmdAceptar;
    QPushButton* cmdSalir;
    QStatusBar* StatusBar1;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void llenar_bancos();
    void mostrar(const CuentaBancaria& cuenta);

    QString codigo_menu_;
};
