#pragma once
// FrmRecVac, "Recibo de Vacaciones" / "Recibo de Utilidades": the vacation
// or profit-sharing receipts of the run its opener hands it (EntregaRecibos,
// payroll/ui/recibos_entregados.h) laid out on its grid
// fpReporte (annual/recibos_vacaciones.h), one receipt a printed page. Opened
// modally by name from the collective-vacation and profit-sharing windows
// and from the processed payroll.
//
// The receipts are built afresh each time the window becomes active and at
// each click of an option. The four options are remembered in the settings
// store (SistTZP, Vacacion: "dd", "fr", "as", "si"); "Incluir años de
// servicios" shows on vacation receipts only, "Incluir sueldo integral" on
// profit-sharing receipts only. "Imprimir" prints through the print preview
// without the user's footer, "Exportar" writes the grid as a workbook,
// "Salir" (Esc) closes.
#include <QDialog>
#include <functional>

#include "annual/recibos_vacaciones.h"
#include "payroll/ui/recibos_entregados.h"

class GridHoja;
class Hoja;
class QCheckBox;
class QPushButton;

class FrmRecVac : public QDialog {
    Q_OBJECT
public:
    explicit FrmRecVac(QWidget* padre = nullptr, const EntregaRecibos& entrega = {});

    // The receipts afresh from the hand-over; a failing read is shown and
    // leaves the grid empty.
    void construir();
    void imprimir();

    // The run handed over, as the receipts read it.
    SeleccionRecibosVac seleccion_entregada() const;

    GridHoja* fpReporte;
    QPushButton* cmdImprimir;
    QPushButton* cmbExcel;
    QPushButton* cmdSalir;
    QCheckBox* ChkDd;
    QCheckBox* chkResumen;
    QCheckBox* ChkServ;
    QCheckBox* ChkSi;

    // The print preview (replaced by tests).
    std::function<void(Hoja&, QWidget*)> vista_previa;

protected:
    void changeEvent(QEvent* e) override;

private:
    EntregaRecibos entrega_;
};
