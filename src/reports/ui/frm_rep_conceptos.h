#pragma once
// FrmRepConceptos, "Reporte de Conceptos" (menu "Listado",
// "11.003.008.001"), maximised: the concept catalogue
// (reports/catalogo_conceptos.h) on the report-window base. A double-click
// on a concept row hands its id to the formula report (EntregaReporteFormula)
// and shows "FrmRepFormula"; elsewhere it does nothing.
#include "hoja/ui/base_reporte.h"

class QCheckBox;
class QComboBox;
struct FiltroCatalogo;

class FrmRepConceptos : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepConceptos(QWidget* padre = nullptr);

    FiltroCatalogo filtro() const;
    void doble_clic(int col, int fila);

    QComboBox* cmbProcesos;
    QComboBox* cmbTipo;
    QComboBox* cmbmov;
    QCheckBox* chkCta;

protected:
    Resultado<void> construir(Hoja& h) override;
};
