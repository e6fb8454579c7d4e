#pragma once
// FrmRepHe, "Horas extras por periodo" (menu "Por Periodos"): the overtime
// entries of a range worker by worker (reports/horas_extras_periodo.h) on
// the report-window base, at its designed size; the worker box with its
// search; the sheet stays empty until the first "Ver".
#include <QDate>

#include "hoja/ui/base_reporte.h"

class CampoTrabajador;
class QComboBox;
class QDateEdit;
struct FiltroHorasExtras;

class FrmRepHe : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepHe(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    FiltroHorasExtras filtro() const;

    QComboBox* cmbNomina;
    CampoTrabajador* trabajador;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;

protected:
    Resultado<void> construir(Hoja& h) override;
};
