/*
 * Shows the bank payment listing in a modal dialog and prints it through a preview. The
 * constructor builds the controls and then writes the sheet from the selection it copied. The
 * print margins live in settings outside the dialog, so they are put back when it is shown or
 * becomes active. Printing works on the same sheet the grid shows.
 */
#include "payment/ui/frm_pago_b.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "payment/listado_pago_banco.h"

namespace {

// The listing's print margins (twips), set whenever it becomes active.
void margenes_listado()
{
    // Taken by reference, so the shared settings themselves change. At 1440 twips to the inch, 450
    // is 0.3125 inch.
    ValoresImpresion& v = valores_impresion();
    v.margen_izq = 450;
    v.margen_der = 450;
    v.margen_sup = 100;
    v.margen_inf = 100;
}

}  // namespace

FrmPagoB::FrmPagoB(const SeleccionPagoBanco& seleccion, QWidget* padre) : QDialog(padre), seleccion_(seleccion)
{
    setObjectName(QStringLiteral("FrmPagoB"));
    setWindowTitle(QStringLiteral("Reporte Pago"));
    // Kept in a replaceable function, so that `imprimir` can run without opening the real preview.
    vista_previa = [](Hoja& h, QWidget* v) {
        mostrar_vista_previa(h, v);
    };

    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));

    // The buttons above; the grid takes the rest of the window.
    auto* botones = new QHBoxLayout;
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdSalir);
    botones->addStretch(1);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(botones);
    todo->addWidget(fpReporte, 1);
    resize(900, 600);

    aplicar_estilo(this);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmPagoB::imprimir);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    // Last, as it writes to the sheet of `fpReporte`, which must exist by now.
    armar_listado();
}

void FrmPagoB::armar_listado()
{
    const DatosEmpresa& e = sesion().empresa;
    // The flag in the selection decides between the two listings; exactly one is written.
    if (!seleccion_.es_nomina_procesada) {
        reporte_fideicomiso(fpReporte->hoja(), seleccion_, e.empresa_razon_social, e.empresa_rif);
        return;
    }
    reporte_nomina(fpReporte->hoja(), seleccion_, e.empresa_razon_social, e.empresa_rif);
}

void FrmPagoB::imprimir()
{
    // The set-up goes before the preview, which shows the sheet as configured.
    configurar_impresion(fpReporte->hoja());
    vista_previa(fpReporte->hoja(), this);
}

void FrmPagoB::changeEvent(QEvent* e)
{
    // Qt sends this event on losing activation too, hence the test of isActiveWindow().
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        margenes_listado();
    QDialog::changeEvent(e);
}

void FrmPagoB::showEvent(QShowEvent* e)
{
    margenes_listado();
    QDialog::showEvent(e);
}

void mostrar_pago_banco(const SeleccionPagoBanco& seleccion, QWidget* padre)
{
    FrmPagoB v(seleccion, padre);
    // Has to precede exec(), which does not return until the dialog closes.
    abrir_hoja_a_tamano_de_lectura(&v, v.fpReporte->hoja());
    v.exec();
}
