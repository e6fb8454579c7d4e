#pragma once
// FrmAsistencia, "Asistencias" (menu "Hoja de Asistencias"): the daily
// attendance sheet (reports/asistencia.h) on the report-window base; the
// date box starts with no day, its calendar on today.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class QComboBox;
class QDateEdit;

class FrmAsistencia : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmAsistencia(QWidget* padre = nullptr);

    QComboBox* cmbTipo;
    QComboBox* cmbDpto;
    QComboBox* cmbSucursal;
    QComboBox* cmbOrdenar;
    QDateEdit* DtpFecha;

protected:
    Resultado<void> construir(Hoja& h) override;
};
