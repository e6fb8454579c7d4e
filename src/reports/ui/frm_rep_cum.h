#pragma once
// FrmRepCum, "Cumpleañeros del Mes" (menu "11.003.021"): the birthdays or
// service anniversaries of a month (reports/cumpleaneros.h) on the
// report-window base, at its designed size. The order opens on the index
// the pre-payroll window keeps, taken in this window's own list; the sheet
// stays without heading until the first "Ver".
#include <QDate>

#include "hoja/ui/base_reporte.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
struct FiltroCumpleanos;

class FrmRepCum : public BaseReporte {
    Q_OBJECT
public:
    // `hoy`: the month the window opens on and the day "Tiempo Restante"
    // counts from.
    explicit FrmRepCum(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    FiltroCumpleanos filtro() const;

    QComboBox* cmbMes;
    QLineEdit* txtAnio;
    QCheckBox* chkIngreso;
    QCheckBox* chkFoto;
    QComboBox* cmbNomina;
    QComboBox* cmbDpto;
    QComboBox* cmbGrupo;
    QComboBox* cmbOrdenar;

protected:
    Resultado<void> construir(Hoja& h) override;

private:
    QDate hoy_;
};
