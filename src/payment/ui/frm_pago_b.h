#pragma once
// FrmPagoB, "Reporte Pago": the bank payment listing on its grid fpReporte
// (payment/listado_pago_banco.h), built whole when the window opens from
// what its opener hands it: the bank-file window's file or the trust
// window's ticked deposits. "Imprimir" shows the print preview; "Salir"
// (also Esc) closes. Opened maximised and modal; nothing is written.
#include <QDialog>
#include <functional>

#include "treasury/pago_banco.h"

class GridHoja;
class Hoja;
class QPushButton;

class FrmPagoB : public QDialog {
    Q_OBJECT
public:
    explicit FrmPagoB(const SeleccionPagoBanco& seleccion, QWidget* padre = nullptr);

    // The sheet anew from the hand-over; a failing read is shown and leaves
    // the sheet as far as it was written.
    void armar_listado();
    // "Imprimir": the print set-up and the preview.
    void imprimir();

    GridHoja* fpReporte;
    QPushButton* cmdImprimir;
    QPushButton* cmdSalir;

    // The print preview (replaced by tests).
    std::function<void(Hoja&, QWidget*)> vista_previa;

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    SeleccionPagoBanco seleccion_;
};

// Shows the listing of that hand-over, maximised and modal.
void mostrar_pago_banco(const SeleccionPagoBanco& seleccion, QWidget* padre);
