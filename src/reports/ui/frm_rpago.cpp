/*
 * Lists the treasury movements that paid one payroll run and starts their annulment. The run is
 * fixed when the window is constructed; filtro() joins it with the detail box, and both the sheet
 * and the annulment search use that same filter, so they refer to the same run. Clicking the box
 * or finishing an annulment goes back through reconstruir().
 */
#include "reports/ui/frm_rpago.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

#include "bd/conexion.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "common/avisos.h"
#include "common/permisos.h"
#include "treasury/anulacion_movimiento.h"
#include "treasury/ui/movimiento_tesoreria.h"

namespace {

DisenoReporte diseno_rpago()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRpago");
    d.titulo = QStringLiteral("Reporte de Pagos ");
    d.tag = QStringLiteral("Reportes");
    return d;
}

}  // namespace

FrmRpago::FrmRpago(QWidget* padre, const EntregaCorrida& corrida)
    : BaseReporteModal(diseno_rpago(), padre), corrida_(corrida)
{
    // Replaces the whole set of window flags; with CustomizeWindowHint and only a title requested,
    // the title bar has no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    chkDet = crear_casilla(this, "chkDet", QStringLiteral("Detallado"));
    // Beside the buttons, first.
    if (auto* botones = qobject_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
        botones->insertWidget(0, chkDet);
    // clicked reacts to the user only; setChecked() from code would not rebuild.
    connect(chkDet, &QCheckBox::clicked, this, &FrmRpago::reconstruir);
    cmdAnular = agregar_boton("cmdAnular", QStringLiteral("Anular Pago"));
    cmdAnular->setToolTip(QStringLiteral("Abre el egreso que pagó la nómina, donde «Anular» lo anula"));
    connect(cmdAnular, &QPushButton::clicked, this, &FrmRpago::anular);
}

FiltroPagos FrmRpago::filtro() const
{
    FiltroPagos f;
    f.id_proceso = corrida_.id_proceso;
    f.id_nomina = corrida_.id_nomina;
    f.desde = corrida_.desde;
    f.hasta = corrida_.hasta;
    f.detallado = chkDet->isChecked();
    return f;
}

Resultado<void> FrmRpago::construir(Hoja& h)
{
    return pagos_nomina(conexion(), contexto_sesion(), h, filtro(), fondo());
}

void FrmRpago::anular()
{
    // Asked of its own accord: a user who may not annul is told so.
    const auto puede = puede_anular_movimientos(conexion(), contexto_sesion());
    if (!puede) {
        mostrar_error(puede.error());
        return;
    }
    // Two levels: the first test catches a failed query, this one a query that answered no.
    if (!*puede) {
        mostrar_error(aviso_sin_permiso());
        return;
    }
    const auto movimientos = movimientos_pagos_nomina(conexion(), filtro());
    if (!movimientos) {
        mostrar_error(movimientos.error());
        return;
    }
    // An empty list is reported here, so the offer below gets at least one movement.
    if (movimientos->empty()) {
        mostrar_error(QStringLiteral("Esta nómina no tiene pagos registrados"));
        return;
    }
    ofrecer_anular_egresos(*movimientos, this);
    // What the movement window changed.
    reconstruir();
}
