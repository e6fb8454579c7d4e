#pragma once
// FrmRecPres, "Recibo de Prestaciones": the quarterly guarantee receipts of
// the guarantee window's workers (benefits/recibo_garantia.h), laid out on
// the grid fpReporte when the window opens. A modal dialog of fixed size;
// "Imprimir" shows the print preview, "Exportar" writes the workbook,
// "Salir" or Esc close it.
#include "benefits/recibo_garantia.h"
#include "hoja/ui/base_reporte.h"

class FrmRecPres : public BaseReporteModal {
    Q_OBJECT
public:
    explicit FrmRecPres(const SeleccionReciboPrestaciones& seleccion, QWidget* padre = nullptr);

    QPushButton* cmbExcel;

protected:
    Resultado<void> construir(Hoja& h) override;

private:
    SeleccionReciboPrestaciones seleccion_;
};
