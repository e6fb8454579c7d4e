#include "reports/ui/frm_rpago.h"

#include <QBoxLayout>
#include <QCheckBox>

#include "bd/conexion.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "reports/pagos_nomina.h"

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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    chkDet = crear_casilla(this, "chkDet", QStringLiteral("Detallado"));
    // Beside the buttons, first.
    if (auto* botones = qobject_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
        botones->insertWidget(0, chkDet);
    connect(chkDet, &QCheckBox::clicked, this, &FrmRpago::reconstruir);
}

Resultado<void> FrmRpago::construir(Hoja& h)
{
    FiltroPagos f;
    f.id_proceso = corrida_.id_proceso;
    f.id_nomina = corrida_.id_nomina;
    f.desde = corrida_.desde;
    f.hasta = corrida_.hasta;
    f.detallado = chkDet->isChecked();
    return pagos_nomina(conexion(), contexto_sesion(), h, f, fondo());
}
