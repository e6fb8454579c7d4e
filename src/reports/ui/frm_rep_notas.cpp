#include "reports/ui/frm_rep_notas.h"

#include "reports/reporte_notas.h"
#include "workers/notas_movimientos.h"

namespace {

DisenoReporte diseno()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepNotas");
    d.titulo = QStringLiteral("Reporte de Notas");
    d.tag = QStringLiteral("Reportes");
    return d;
}

}  // namespace

FrmRepNotas::FrmRepNotas(QWidget* padre, const QDate& hoy) : BaseReporteModal(diseno(), padre), hoy_(hoy)
{
}

Resultado<void> FrmRepNotas::construir(Hoja& h)
{
    reporte_notas(h, notas_para_imprimir(), hoy_, fondo());
    return {};
}
