#pragma once
// FrmActEgr, "Trabajadores Activos y Retirados" (menu "Activos y
// Egresados"): the active and retired workers (reports/activos_egresados.h)
// on the report-window base; "Sueldo Integral al:" is a month box that
// starts unticked.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

class FrmActEgr : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmActEgr(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbTipo;
    QComboBox* cmbSucursal;
    QComboBox* cmbCondicion;
    QComboBox* cmbOrdenar;
    QCheckBox* chkDia;
    QDateEdit* DTPSdo;
    QCheckBox* chkDir;

protected:
    Resultado<void> construir(Hoja& h) override;
};
