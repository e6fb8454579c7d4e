#pragma once
// FrmLibroHE, "Libro de Horas Extras" (menu "11.003.014.001"): a report
// window (hoja/ui/ventana_reporte.h) on the overtime book of a month
// (statutory/libro_horas_extras.h). The toolbar's "Ver" (F5) fills
// fpReporte, whose title follows the month and year of each build.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QComboBox;
class QLineEdit;
struct OpcionesLibroHE;

class FrmLibroHE : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    // `hoy` gives the month and year the window opens on.
    explicit FrmLibroHE(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;
    OpcionesLibroHE opciones() const;

    QComboBox* cmbMes;
    QLineEdit* txtAnio;
    GridHoja* fpReporte;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;
};
