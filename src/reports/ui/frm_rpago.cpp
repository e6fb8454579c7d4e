#include "reports/ui/frm_rpago.h"

#include <QBoxLayout>
#include <QCheckBox>

#include "bd/conexion.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "reports/pagos_nomina.h"

namespace {

DisenoReporte diseno()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRpago");
    d.titulo = QStringLiteral("Reporte de Pagos ");
    d.tag = QStringLiteral("Reportes");
    return d;
}

}  // namespace

FrmRpago::FrmRpago(QWidget* padre) : BaseReporteModal(diseno(), padre)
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
    const Sesion& s = sesion();
    FiltroPagos f;
    f.id_proceso = s.id_proceso_actual;
    f.id_nomina = s.id_nomina_actual;
    f.desde = s.fecha_desde_actual;
    f.hasta = s.fecha_hasta_actual;
    f.detallado = chkDet->isChecked();
    return pagos_nomina(conexion(), contexto_sesion(), h, f, fondo());
}
