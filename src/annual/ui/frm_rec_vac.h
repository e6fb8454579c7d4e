#pragma once
// FrmRecVac, "Recibo de Vacaciones" / "Recibo de Utilidades": the vacation
// or profit-sharing receipts of the run handed over in the session
// (modo_recibo, es_nomina_procesada, id_proceso_actual, id_nomina_actual,
// the period, id_trabajador_actual, id_dpto_actual) laid out on its grid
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

class GridHoja;
class Hoja;
class QCheckBox;
class QPushButton;

class FrmRecVac : public QDialog {
    Q_OBJECT
public:
    explicit FrmRecVac(QWidget* padre = nullptr);

    // The receipts afresh from the hand-over; a failing read is shown and
    // leaves the grid empty.
    void construir();
    void imprimir();

    // The hand-over as the session holds it.
    static SeleccionRecibosVac seleccion_entregada();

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
};
