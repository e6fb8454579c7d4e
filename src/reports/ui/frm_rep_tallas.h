#pragma once
// FrmRepTallas, "Tallas y Medidas": the workers' sizes and measures
// (reports/tallas_medidas.h) on the report-window base; the seven lists of
// sizes are filled once, when it opens.
#include "hoja/ui/base_reporte.h"

class QComboBox;
class QLineEdit;

class FrmRepTallas : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepTallas(QWidget* padre = nullptr);

    QComboBox* cmbTipo;
    QLineEdit* txtBuscar;
    QComboBox* cmbsexo;
    QComboBox* cmbSucursal;
    QComboBox* cmbDpto;
    QComboBox* cmbCargo;
    QComboBox* cmbOrdenar;
    QComboBox* cmbEst;
    QComboBox* cmbPes;
    QComboBox* cmbFra;
    QComboBox* cmbChe;
    QComboBox* cmbCam;
    QComboBox* cmbPan;
    QComboBox* cmbBot;

protected:
    Resultado<void> construir(Hoja& h) override;
};
