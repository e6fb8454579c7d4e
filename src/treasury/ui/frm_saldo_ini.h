#pragma once
// FrmSaldoIni, "Saldo Inicial <code>": opening balances of one bank or cash
// account. Rows typed in the editor go into the list ("+", or over the row
// a double-click loaded; "-" removes that row); "Guardar" writes every row
// as a movement and closes; "Importar" writes the client balances of a file
// straight away and leaves the list as it was. "+", "-", "Guardar" and
// "Importar" ask the rights of "Cuentas Bancarias".
//
// The payee's boxes are those of every window that chooses a payee
// (CajasPagado: a code or part of a name, Enter or F4 to search, F5 the
// payees editor, whose new payee is chosen). The amount is rewritten as a
// number on leaving it.
//
// The account is handed over by the opener (the bank-account window).
#include <QDialog>
#include <memory>
#include <vector>

#include "treasury/saldo_inicial.h"
#include "treasury/ui/busqueda_pagado.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class FrmSaldoIni : public QDialog {
    Q_OBJECT
public:
    explicit FrmSaldoIni(const QString& cuenta, QWidget* padre = nullptr);

    // "+": the editor into a new row or over the loaded one.
    void agregar();
    // A double-click on a row.
    void cargar_fila(QTreeWidgetItem* item);
    // "-".
    void eliminar();
    // Enter or F4 in the payee code.
    void buscar_beneficiario();
    // Leaving the payee code: a code's name, or the search of part of a name.
    void buscar_nombre();
    // Leaving the amount.
    void normalizar_monto();
    // "Guardar"; true when stored (the window then closes).
    bool guardar();
    // "Importar".
    void importar();

    // The date picker's date; null when it holds none.
    QDate fecha() const;
    void poner_fecha(const QDate& fecha);
    // The rows of the list.
    std::vector<FilaSaldoInicial> filas() const;
    // 1-based position of the loaded row; 0 when none.
    int fila_actual() const { return fila_actual_; }

    QTabWidget* SSTab1;
    QComboBox* cmbFp;
    QLineEdit* txtNroDepCh;
    QDateEdit* DtpFecha;
    QComboBox* cmbClasificacion;
    QLineEdit* txtcodBenef;
    QLineEdit* txtDescBenef;
    QLineEdit* txtMonto;
    QLineEdit* txtConcepto;
    QCheckBox* chkSaldoIni;
    QPushButton* cmdAdd;
    QPushButton* cmdEliminar;
    QTreeWidget* Lista;
    QPushButton* cmdImportar;
    QPushButton* cmdguardar;
    QPushButton* cmdSalir;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    FilaSaldoInicial fila_editor() const;
    void limpiar_editor();

    QString cuenta_;
    int fila_actual_ = 0;
    std::unique_ptr<CajasPagado> pagado_;
};
