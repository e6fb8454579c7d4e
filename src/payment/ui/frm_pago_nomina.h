#pragma once
// FrmPagoNomina, "Procesar Pago": a processed payroll run's unpaid lines,
// one per line or summed by ledger account, narrowed by the workers' account
// kind and bank, ticked for payment from one of the company's bank or cash
// accounts, to the payee chosen in its boxes as everywhere a payee is
// chosen (treasury's CajasPagado).
#include <QDialog>
#include <memory>
#include <vector>

#include "payment/lineas_pago.h"
#include "payment/pago_nomina.h"
#include "treasury/ui/busqueda_pagado.h"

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

    // "Ver": lists the run's unpaid lines; with none left, refuses the run
    // as paid, naming its movements and their workers (with a filter, the
    // workers it shows, and what remains unpaid outside it), and offers
    // them for annulment (ofrecer_anular_egresos: a pick list when several).
    void ver();
    // "Procesar": the checks before its question (verificar_pago_nomina):
    // a paid run is refused first, as "Ver" refuses it, before any other
    // requirement; else the first refusal is shown. Then the question
    // "¿Confirma pagar …?" (No by default), after the ticked workers the
    // account does not pay as they collect, then the payment; once paid the
    // window is reset for the next one (list and total emptied) and says
    // "Proceso Completado" naming the movement written
    // (aviso_nomina_pagada, which says where to find it when it cannot
    // be read back), else it keeps its rows and shows the failure
    // (mostrar_rechazo_pago: a line paid meanwhile offers its movement).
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
    QComboBox* cmbClasificacion;  // the payee's kind, "Otros" at opening
    QLabel* lblBeneficiario;      // "Beneficiario:", a link to the payee's search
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
    // The workers "Modalidad:" and the bank beside it leave.
    FiltroCuentasTrabajadores filtro() const;
    // The accounts again, the one of the filter's bank chosen.
    void refrescar_cuentas();
    // The run refused as paid (the workers the filter shows, with what
    // remains unpaid outside it), its movements offered for annulment.
    void rechazar_pagada(const std::vector<PagoCorrida>& pagos, const std::vector<CobroCorrida>& por_pagar_fuera);
    // "Total:", the ticked rows' sum as the payment records it (total_marcado).
    void mostrar_total();
    void mostrar_filas(const std::vector<FilaPago>& filas);
    // After a payment: the periods again, no date, form, number or rows.
    void reiniciar();
    // The window reset and "Proceso Completado" said once, naming the
    // movements written.
    void completado(const std::vector<qint64>& movimientos);

    std::vector<FilaPago> filas_;
    // The payee's boxes (the "Beneficiario:" link searches).
    std::unique_ptr<CajasPagado> pagado_;
};
