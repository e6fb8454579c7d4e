#pragma once
// FrmRepGen, "Reporte General" (menu "Listado General"): the general
// listing of hires, salary changes and leavers (reports/
// listado_general.h) on the report-window base, at its designed size;
// the sheet stays empty until the first "Ver". The worker box and the
// bonus list ("(Sueldo)": the base salary) count for the salary changes
// only.
#include <QDate>

#include "hoja/ui/base_reporte.h"

class CampoTrabajador;
class QComboBox;
class QDateEdit;

class FrmRepGen : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepGen(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbCondicion;
    CampoTrabajador* trabajador;
    QComboBox* cmbNomina;
    QComboBox* cmbOrdenar;
    QComboBox* cmbOD;

protected:
    Resultado<void> construir(Hoja& h) override;
    void al_fallar(const Fallo& fallo) override;
};
