#pragma once
// FrmResFide, "Resumen Fideicomiso": the report window
// (hoja/ui/base_reporte.h) of the trust summary
// (benefits/resumen_fideicomiso.h). The frame "Seleccione" holds the
// months ("Período:", month and year), "Ordenar Por:", the worker type
// ("Trabajador:"), the branch, the process and "Ver:" ("Resumido",
// "Detallado"). Its only opener is "Reporte" of the benefit ledger window,
// which hands its worker type, branch, process and months over
// (SeleccionResumenFideicomiso): they are chosen here and the summary is
// built, also when the window is open already.
#include <QDate>

#include "benefits/resumen_fideicomiso.h"
#include "benefits/seleccion_prestaciones.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/base_reporte.h"

class QComboBox;
class QDateEdit;

class FrmResFide : public BaseReporte, public TomaArgumento {
    Q_OBJECT
public:
    explicit FrmResFide(QWidget* padre = nullptr, const QDate& hoy = QDate::currentDate());

    // Fills the branch, worker type and process lists, each at its first entry.
    void cargar_combos();
    // The ledger's choices taken, then the summary built.
    void recibir(const SeleccionResumenFideicomiso& s);
    void tomar_argumento(const ArgumentoVentana& argumento) override;
    // The build's input as the controls hold it ("prBono" read now).
    FiltroResumenFideicomiso filtro() const;

    QDateEdit* DTPDesde;
    QDateEdit* DTPHasta;
    QComboBox* cmbOrdenar;
    QComboBox* cmbNomina;
    QComboBox* cmbSucursal;
    QComboBox* cmbProcesos;
    QComboBox* Cmbver;

protected:
    Resultado<void> construir(Hoja& h) override;
};
