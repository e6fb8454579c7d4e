#pragma once
// FrmRpsto, "Reporte Presupuesto": a report window of the main frame
// (hoja/ui/ventana_reporte.h) on the budget report of the cost centres
// (accounting/presupuesto.h). The toolbar's "Ver" (and F5) lays the report
// for the filters on the grid fpReporte, which "Imprimir" (F6) and
// "Exportar" (F7) take. It has no menu command: the most-used list opens it
// by name.
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QCheckBox;
class QComboBox;

class FrmRpsto : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmRpsto(QWidget* padre = nullptr);

    void verReporte() override;

    QComboBox* cmbAnio;
    QComboBox* cmbMes;
    QComboBox* cmbCC;
    QComboBox* cmbPartida;
    QComboBox* cmbcalculos;
    QCheckBox* chkInv;
    GridHoja* fpReporte;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    void cargar_anios();
    void cargar_centros();
};
