#pragma once
// FrmPagPres, "Pago de Prestaciones": the payment of the benefits and
// interest of the months a ledger window hands over
// (SeleccionPagoPrestaciones, benefits/seleccion_prestaciones.h), opened
// modally by name. When first shown it lists the workers with their
// benefits, interest and accumulated unpaid interest
// (benefits/pago_prestaciones.h), the totals and the hidden print sheet,
// fills the benefits processes and empties the pay date; the list is not
// built again while the window is open (coming back from the print
// preview among others). "Procesar" writes the payroll lines and closes
// the window; "Imprimir" shows the sheet's preview; "Salir" closes.
#include <QDialog>
#include <functional>

#include "benefits/pago_prestaciones.h"
#include "benefits/seleccion_prestaciones.h"
#include "hoja/hoja.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class FrmPagPres : public QDialog {
    Q_OBJECT
public:
    explicit FrmPagPres(const SeleccionPagoPrestaciones& seleccion, QWidget* padre = nullptr);

    // The list, the totals and the print sheet, the processes and an empty
    // pay date; a failing read is shown and leaves the list empty.
    void listar();
    // "Procesar": the payroll lines of the listed workers.
    void procesar();
    // "Imprimir": the print set-up and the preview.
    void imprimir();

    QComboBox* cmbProcesos;
    QLineEdit* txtDesde;    // hidden: the start month "MM/YYYY"
    QLineEdit* txtPeriodo;  // the end month "MM/YYYY"
    QDateEdit* DTPDesde;    // "Pago:"
    QTreeWidget* Lista;
    QLineEdit* t1;
    QLineEdit* t2;
    QLineEdit* t3;
    QPushButton* cmdImprimir;
    QPushButton* cmdGuardar;
    QPushButton* cmdSalir;
    Hoja fpReporte;  // the print sheet, never shown

    // The print preview (replaced by tests).
    std::function<void(Hoja&, QWidget*)> vista_previa;

protected:
    void showEvent(QShowEvent* e) override;

private:
    SeleccionPagoPrestaciones seleccion_;
    ListadoPagoPrestaciones listado_;
    bool listado_hecho_ = false;
};
