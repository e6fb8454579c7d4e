#pragma once
// FrmRepEmpleados, "Empleados" (menu "Resumido", desktop shortcut "R1"): the
// worker listing (reports/listado_trabajadores.h) on the report-window
// base, opened maximised: condition ("Activo" at opening), grouping, order,
// worker type, branch, municipality, parish and "Incluir Dirección".
#include <QDate>

#include "hoja/ui/base_reporte.h"

class QCheckBox;
class QComboBox;

class FrmRepEmpleados : public BaseReporte {
    Q_OBJECT
public:
    // `hoy`: the day the ages are counted at.
    explicit FrmRepEmpleados(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    QComboBox* cmbCondicion;
    QComboBox* cmbNomina;
    QComboBox* cmbOrdenar;
    QComboBox* cmbFiltro;
    QComboBox* cmbSucursal;
    QComboBox* cmbMunicipio;
    QComboBox* cmbParroquia;
    QCheckBox* chkDir;

protected:
    Resultado<void> construir(Hoja& h) override;

private:
    QDate hoy_;
};
