#pragma once
// FrmHistorial, "Historial": one worker's processed payrolls (a row per
// process and period, newest first, each with a check box) and the lines of
// the selected one; "Pagar" pays his unpaid lines of the ticked payrolls
// through the payment dialog (treasury/ui/movimiento_tesoreria.h), whose
// recording marks them (payroll/historial_nomina.h). The worker is a
// constructor argument; the worker window opens it by name on
// sesion().id_trabajador_actual.
#include <QDialog>
#include <vector>

#include "payroll/historial_nomina.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmHistorial : public QDialog {
    Q_OBJECT
public:
    explicit FrmHistorial(int id_trabajador, QWidget* padre = nullptr);

    // Refills the payroll list.
    void cargar_historial();
    // Shows the lines of the selected payroll.
    void mostrar_detalle();
    // "Pagar".
    void pagar();

    QTreeWidget* Lista_enc;
    QTreeWidget* Lista_det;
    QPushButton* cmdPagar;

private:
    std::vector<NominaHistorial> marcadas() const;

    int id_trabajador_ = 0;
    std::vector<NominaHistorial> nominas_;
};
