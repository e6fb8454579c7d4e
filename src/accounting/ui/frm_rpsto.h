#pragma once
// FrmRpsto, "Reporte Presupuesto": a report window of the main frame
// (hoja/ui/base_reporte.h) on the budget report of the cost centres
// (accounting/presupuesto.h). The toolbar's "Ver" (and F5) lays the report
// for the filters on the grid fpReporte, which "Imprimir" (F6) and
// "Exportar" (F7) take. It has no menu command: the most-used list opens it
// by name.
#include "hoja/ui/base_reporte.h"

class QCheckBox;
class QComboBox;

class FrmRpsto : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRpsto(QWidget* padre = nullptr);

    QComboBox* cmbAnio;
    QComboBox* cmbMes;
    QComboBox* cmbCC;
    QComboBox* cmbPartida;
    QComboBox* cmbcalculos;
    QCheckBox* chkInv;

protected:
    Resultado<void> construir(Hoja& h) override;

private:
    void cargar_anios();
    void cargar_centros();
};
