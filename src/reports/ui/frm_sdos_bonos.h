#pragma once
// FrmSdosBonos, "Sueldos y Salarios": the salaries with the salary-flagged
// additional data (reports/sueldos_salarios.h) on the report-window base.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class FrmSdosBonos : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmSdosBonos(QWidget* padre = nullptr);

    QComboBox* cmbTipo;
    QLineEdit* txtBuscar;
    QCheckBox* ChkLiquidado;
    QComboBox* cmbOrdenar;
    QComboBox* cmbSucursal;

protected:
    Resultado<void> construir(Hoja& h) override;
};
