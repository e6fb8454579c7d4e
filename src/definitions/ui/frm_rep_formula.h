#pragma once
// FrmRepFormula, "Reporte de Fórmulas": a report window of the main frame
// (hoja/ui/base_reporte.h) on the formula report
// (definitions/reporte_formulas.h). The toolbar's "Ver" lists the concepts
// whose numbers lie between "Desde:" and "Hasta:" on the grid fpReporte,
// which "Imprimir" and "Exportar" take. Enter or F4 in a number box looks a
// concept up (search kind 12); leaving a box shows the description of the
// concept of the number typed. Opened with a concept number handed over in
// an EntregaReporteFormula (the concept report), it lists that concept at
// once; the menu command hands over none, which lists nothing.
#include "hoja/ui/base_reporte.h"

class QLineEdit;

// What an opener hands the report: the concept to list (0: none).
struct EntregaReporteFormula {
    int id_concepto = 0;
};

class FrmRepFormula : public BaseReporte {
    Q_OBJECT
public:
    explicit FrmRepFormula(QWidget* padre = nullptr, const EntregaReporteFormula& entrega = {});

    QLineEdit* txtDesde;
    QLineEdit* txtdescrip1;
    QLineEdit* txtHasta;
    QLineEdit* txtdescrip2;

protected:
    Resultado<void> construir(Hoja& h) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The description box of a number box.
    QLineEdit* descripcion_de(QLineEdit* caja) const;
    void mostrar_descripcion(QLineEdit* caja);
    void buscar_concepto(QLineEdit* caja);
};
