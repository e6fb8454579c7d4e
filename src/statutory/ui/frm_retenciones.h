#pragma once
// FrmRetenciones, "Retenciones por Trabajador" (menu "ISLR", "11.003.010"):
// the income-tax withholding summary of a date range (statutory/
// retenciones.h) in the report grid fpReporte. A process refills its
// processed periods; a period sets both dates (the process filter comes
// from "Proceso:" alone). "Agrupado por Periodo" is kept (SistFPW "RegPer"
// "grupo") as soon as it is clicked.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
struct OpcionesRetenciones;

class FrmRetenciones : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRetenciones(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OpcionesRetenciones opciones() const;

    QComboBox* cmbProcesos;
    QComboBox* cmbNomina;
    QComboBox* cmbProCan;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbSucursal;
    QComboBox* cmbOrdenar;
    QCheckBox* chkRet;
    QCheckBox* chkGrupo;

protected:
    Resultado<void> construir(Hoja& h) override;
};
