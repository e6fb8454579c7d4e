/*
 * Keeps one certificate on screen for the worker and payment date fixed at construction. The
 * checkbox state is the only input that changes while the dialog is open, so each click on it lays
 * the whole sheet out again through cargar. imprimir builds nothing: it prints what the last
 * cargar left in the grid.
 */
#include "statutory/ui/frm_comp_pn.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/ventanas.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "statutory/comprobante_pn.h"

FrmCompPN::FrmCompPN(QWidget* padre, int id_trabajador, const QDate& fecha_pago)
    : QDialog(padre), id_trabajador_(id_trabajador), fecha_pago_(fecha_pago)
{
    setObjectName(QStringLiteral("FrmCompPN"));
    setWindowTitle(QStringLiteral("Comprobante Persona Natural"));
    // CustomizeWindowHint with only the title hint leaves out the close button; Esc still works
    // because QDialog handles it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    vista_previa = [](Hoja& h, QWidget* v) {
        mostrar_vista_previa(h, v);
    };

    ChkTodos = crear_casilla(this, "ChkTodos", QStringLiteral("Año Completo"));
    cmdImprimir = crear_boton(this, "cmdImprimir", QStringLiteral("Imprimir"));
    cmdSalir = crear_boton(this, "cmdSalir", QStringLiteral("Salir"));
    fpReporte = new GridHoja(this);
    fpReporte->setObjectName(QStringLiteral("fpReporte"));
    auto* botones = new QHBoxLayout;
    botones->addWidget(ChkTodos);
    botones->addStretch(1);
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdSalir);
    auto* l = new QVBoxLayout(this);
    l->addWidget(fpReporte, 1);
    l->addLayout(botones);

    // clicked comes from the user only, so a setChecked in code does not rebuild the sheet.
    connect(ChkTodos, &QCheckBox::clicked, this, &FrmCompPN::cargar);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmCompPN::imprimir);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    aplicar_estilo(this);
    setFixedSize(720, 620);
    // Comes last because it reads the checkbox, fills the grid and takes the background colour
    // from the palette.
    cargar();
}

void FrmCompPN::cargar()
{
    const DatosEmpresa& s = sesion().empresa;
    const EmpresaComprobantePN empresa{s.empresa_razon_social, s.empresa_rif, s.empresa_direccion,
                                       s.empresa_telefonos_texto};
    const OpcionesComprobantePN o{id_trabajador_, fecha_pago_, ChkTodos->isChecked()};
    const auto r = construir_comprobante_pn(conexion(), contexto_sesion().empresa, fpReporte->hoja(), o, empresa,
                                            palette().color(backgroundRole()));
    // Runs before the error check, so the view matches the sheet even after a failed build.
    fpReporte->sincronizar();
    if (!r)
        mostrar_error(r.error());
}

void FrmCompPN::imprimir()
{
    configurar_impresion(fpReporte->hoja());
    vista_previa(fpReporte->hoja(), this);
}
