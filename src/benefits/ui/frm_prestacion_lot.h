#pragma once
// FrmPrestacionLot, "Prestaciones LOTTT": the report window of the main
// frame (hoja/ui/ventana_reporte.h) on the guarantee of social benefits by
// date range (benefits/prestaciones_lot.h). The frame "Seleccione" holds the
// month and year, the worker type, condition and order, the additional
// bonus day and the frame "Por Fechas" (two dates that may stay empty and
// the range buttons "<", "H" and ">", which change the dates only). None is
// kept in the settings. The toolbar's "Ver" (F5) builds the report over the
// grid fpReporte; a double-click on a worker's code opens his record.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
struct EntradaPrestacionLot;

class FrmPrestacionLot : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    explicit FrmPrestacionLot(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;

    // The filters as the controls hold them.
    EntradaPrestacionLot entrada() const;

    // A double-click on the grid: column 1 of a worker row opens the worker
    // window on him; anything else does nothing.
    void doble_clic(int col, int fila);

    QComboBox* cmbMov;
    QLineEdit* txtAnio;
    QComboBox* cmbNomina;
    QComboBox* cmbCondicion;
    QComboBox* cmbOrdenar;
    QCheckBox* chkBono;
    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QPushButton* cmdMA;
    QPushButton* cmdDA;
    QPushButton* cmdMS;

    GridHoja* fpReporte;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;
};
