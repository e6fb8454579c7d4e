#pragma once
// FrmListEmp, "Listado de Empleados Detallados" (menu "Listado de
// Empleados" > "Detallado"): the detailed worker listing
// (reports/listado_detallado.h) on the report-window base, with the worker
// codes "Desde:" and "Hasta:".
#include "hoja/ui/base_reporte.h"

class CampoTrabajador;
class QComboBox;

class FrmListEmp : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmListEmp(QWidget* padre = nullptr);

    QComboBox* cmbCondicion;
    CampoTrabajador* desde;  // txtcodigo, txtNombre
    CampoTrabajador* hasta;  // txtcodigo2, txtNombre2
    QComboBox* cmbSucursal;
    QComboBox* cmbFiltro;
    QComboBox* cmbDpto;
    QComboBox* cmbOrdenar;

protected:
    Resultado<void> construir(Hoja& h) override;
};
