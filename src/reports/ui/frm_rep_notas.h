#pragma once
// FrmRepNotas, "Reporte de Notas": modal over the worker window, it lays out
// the notes his notes list handed over (NotasParaImprimir,
// workers/notas_movimientos.h) when it opens (reports/reporte_notas.h); its
// own "Imprimir", "Salir" and Esc.
#include <QDate>

#include "hoja/ui/base_reporte.h"
#include "workers/notas_movimientos.h"

class FrmRepNotas : public BaseReporteModal {
    Q_OBJECT
public:
    // `hoy`: the date of the title.
    explicit FrmRepNotas(const NotasParaImprimir& notas, QWidget* padre = nullptr,
                         const QDate& hoy = QDate::currentDate());

protected:
    Resultado<void> construir(Hoja& h) override;

private:
    NotasParaImprimir notas_;
    QDate hoy_;
};
