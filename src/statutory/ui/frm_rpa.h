#pragma once
// FrmRPA, "Registro Patronal de Asegurado" (menu "11.003.011"): a report
// window (hoja/ui/ventana_reporte.h) on the register of insured workers
// (statutory/ivss.h). The toolbar's "Ver" (F5) checks the month and year
// and fills fpReporte, which the toolbar prints and exports. "Método
// Clásico" is the setting the IVSS salary-change window shares.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"
#include "statutory/ui/filtros_trabajadores.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QLineEdit;
struct OpcionesRegistroAsegurados;

class FrmRPA : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    // `hoy` gives the month and year the window opens on.
    explicit FrmRPA(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    OpcionesRegistroAsegurados opciones() const;

    QComboBox* cmbMes;
    QLineEdit* txtAnio;
    QComboBox* cmbTipot;
    QCheckBox* chkMet;
    QComboBox* cmbSucursal;
    QComboBox* cmbOrdenar;
    GridHoja* fpReporte;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    FiltrosTrabajadoresUi filtros_;
};
