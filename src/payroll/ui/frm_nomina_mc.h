#pragma once
// FrmNominaMC, "Nómina": the printed pay receipts of the processed payroll
// run its opener hands it (EntregaRecibos), one worker to a page
// (payroll/recibos_nomina.h), shown on its sheet CRViewer1 and printed
// through the print preview without the user's footer (preview, printer,
// PDF). Profit-sharing and food-ticket runs carry their own title and
// declaration. The settings "SistFPW"/"RegImpresora": "Si" ("1": the
// receipts carry the integral salary of the month before the period;
// otherwise that of the month after today, usually none), "Papel" (the
// platform paper code of the page; 0 or none: letter), written back with the
// paper used. The toolbar button of FrLiquidar switches "Si" and builds the
// receipts again. Esc closes.
#include <QDialog>
#include <functional>

#include "payroll/ui/recibos_entregados.h"

class GridHoja;
class Hoja;
class QAction;
class QFrame;
class QToolBar;

class FrmNominaMC : public QDialog {
    Q_OBJECT
public:
    explicit FrmNominaMC(QWidget* padre = nullptr, const EntregaRecibos& entrega = {});

    // The receipts afresh from the hand-over and the settings; a failing
    // read is shown and leaves no receipt.
    void cargar();
    // "Mostrar/Quitar Sueldo Integral en el Recibo".
    void cambiar_sueldo_integral();
    // "Imprimir": the print preview, the footer without the user.
    void imprimir();

    GridHoja* CRViewer1;
    QFrame* FrLiquidar;
    QToolBar* tbLiquidar;
    QAction* cmdSueldoIntegral;
    QAction* cmdImprimir;

    // The print preview (replaced by tests).
    std::function<void(Hoja&, QWidget*)> vista_previa;

private:
    EntregaRecibos entrega_;
};
