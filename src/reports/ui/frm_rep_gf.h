#pragma once
// FrmRepGF, "Grupo Familiar": the workers by family group
// (reports/grupo_familiar.h) on the report-window base.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class CampoTrabajador;
class QComboBox;

class FrmRepGF : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepGF(QWidget* padre = nullptr);

    QComboBox* cmbCondicion;
    QComboBox* cmbNomina;  // kinships
    QComboBox* CmbSexo;
    QComboBox* cmbDpto;
    QComboBox* cmbOrdenar;
    QComboBox* cmbFiltro;  // worker types
    CampoTrabajador* trabajador;
    QComboBox* cmbSucursal;

protected:
    Resultado<void> construir(Hoja& h) override;
};
