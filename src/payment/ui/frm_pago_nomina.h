#pragma once
// FrmPagoNomina, "Procesar Pago": a processed payroll run's unpaid lines,
// one per line or summed by ledger account, narrowed by the workers' account
// kind and bank, ticked for payment from one of the company's bank or cash
// accounts.
#include <QDialog>
#include <vector>

#include "payment/lineas_pago.h"
#include "payment/pago_nomina.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmPagoNomina : public QDialog {
    Q_OBJECT
public:
    explicit FrmPagoNomina(QWidget* padre = nullptr);

    // "Ver": lists the run's unpaid lines; with none left, says when the
    // run was paid and by which movement.
    void ver();
    // "Procesar": the checks, in order (the first refusal is shown; a paid
    // run with nothing listed is said to be paid, naming its movements, and
    // they are offered for annulment: ofrecer_anular_egresos), the question
    // "¿Confirma pagar …?", then the payment; once paid the window is reset
    // for the next one (list and total emptied) and says "Proceso
    // Completado" naming the movement written (aviso_pago_completado), else
    // it keeps its rows and shows the failure.
    void procesar();
    // "Secuencia" (live while the payment form is "CH"): pays the run with a
    // run of cheques, one per worker with a ticked row, from the number the
    // user types; once paid the window is reset and says "Proceso
    // Completado" naming the movements written.
    void secuencia();
    // The rows as listed, with the ticks the list shows now.
    std::vector<FilaPago> filas() const;
    // What "Procesar" pays: the window's values at this moment.
    PagoNomina pago() const;
    // Whether some ticked row of the worker carries no line key.
    bool validar_trabajador(qint64 id_trabajador) const;
    // The payment date; invalid while the box is empty.
    QDate fecha_pago() const;
    void poner_fecha_pago(const QDate& fecha);

    QComboBox* cmbProceso;
    QComboBox* cmbNomina;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbCBT;
    QComboBox* cmbBanco;
    QCheckBox* ChkResumen;
    QCheckBox* ChkTodos;
    QPushButton* cmdVer;
    QTreeWidget* Lista;
    QLineEdit* txtTotal;
    QComboBox* cmbidcb;
    QDateEdit* dtpFecha;
    QComboBox* cmbFp;
    QLineEdit* txtNroDepCh;
    QLineEdit* txtcodBenef;
    QLineEdit* txtDescBenef;
    QCheckBox* chkrecargo;
    QPushButton* cmdProcesar;
    QPushButton* cmdSec;
    QLabel* lblProcesando;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    CorridaPago corrida() const;
    void mostrar_total();
    void mostrar_filas(const std::vector<FilaPago>& filas);
    // After a payment: the periods again, no date, form, number or rows.
    void reiniciar();
    void buscar_beneficiario();
    // "Proceso Completado", naming the movements written.
    void completado(const std::vector<qint64>& movimientos);

    std::vector<FilaPago> filas_;
    Decimal total_pago_;
    // What the last "Ver" said of a run with nothing left to pay that was
    // paid; empty otherwise.
    QString corrida_pagada_;
    // The movements that paid it.
    std::vector<qint64> movimientos_pagados_;
};
