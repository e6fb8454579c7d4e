#pragma once
// FrmLibroVac, "Libro de Vacaciones": a report window of the main frame
// (hoja/ui/ventana_reporte.h) on the vacation book (annual/libro_vacaciones.h).
// The month ("(Seleccione)" and the months, the previous one chosen) and the
// year (the current one) are its filters; the toolbar's "Ver" (and F5)
// rebuilds the book on the grid fpReporte, which "Imprimir" (F6) and
// "Exportar" (F7) take.
#include <QDate>
#include <QWidget>

#include "hoja/ui/ventana_reporte.h"

class GridHoja;
class QComboBox;
class QLineEdit;
struct FiltroLibroVacaciones;

class FrmLibroVac : public QWidget, public VentanaReporte {
    Q_OBJECT
public:
    // `hoy` gives the year and the month before it that the filters start on.
    explicit FrmLibroVac(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    OrdenesVentana acciones() const override { return OrdenVentana::Ver; }
    void verReporte() override;

    QComboBox* cmbMes;
    QLineEdit* txtAnio;
    GridHoja* fpReporte;

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    FiltroLibroVacaciones filtro() const;
};
