#pragma once
// FrmRepPer, "Reporte Permisos" (menu "Permisos y Reposos"): the leave,
// rest and absence report (reports/reporte_permisos.h) on the report-window
// base, in its designed size, with the filter frame "Seleccione".
#include "hoja/ui/base_reporte.h"

class CampoTrabajador;
class QComboBox;
class QDateEdit;

class FrmRepPer : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepPer(QWidget* padre = nullptr);

    QComboBox* cmbNomina;
    CampoTrabajador* trabajador;  // txtcodigo, txtNombre
    QComboBox* cmbTipo;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbGrupo;

protected:
    Resultado<void> construir(Hoja& h) override;
};
