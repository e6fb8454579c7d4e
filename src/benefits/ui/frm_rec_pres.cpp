/*
 * Fills a modal report dialog with the receipts of the workers in its own copy of the selection,
 * and adds an export button to those of the base class.
 */
#include "benefits/ui/frm_rec_pres.h"

#include <QPushButton>

#include "bd/conexion.h"
#include "common/sesion.h"
#include "hoja/ui/exportar_ventana.h"
#include "hoja/ui/hoja_grid.h"

namespace {

DisenoReporte diseno_rec_pres()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRecPres");
    d.titulo = QStringLiteral("Recibo de Prestaciones");
    return d;
}

}  // namespace

FrmRecPres::FrmRecPres(const SeleccionReciboPrestaciones& seleccion, QWidget* padre)
    : BaseReporteModal(diseno_rec_pres(), padre), seleccion_(seleccion)
{
    cmbExcel = agregar_boton("cmbExcel", QStringLiteral("Exportar"));
    connect(cmbExcel, &QPushButton::clicked, this, [this] { exportar_excel(this); });
    // Naming only the title hint leaves the frame without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    preparar_recibos(fpReporte->hoja());
    fpReporte->sincronizar();
    setFixedSize(900, 600);
}

// Passes on only success or the error; the value recibos_garantia returns is dropped.
Resultado<void> FrmRecPres::construir(Hoja& h)
{
    const auto r = recibos_garantia(conexion(), seleccion_, sesion().empresa, h);
    if (!r)
        return r.error();
    return {};
}
