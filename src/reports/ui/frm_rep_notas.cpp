/*
 * Lays out a set of notes received at construction, with no filter controls: the window keeps its
 * own copy and construir() passes it on with the date.
 */
#include "reports/ui/frm_rep_notas.h"

#include "bd/conexion.h"
#include "common/ui/contexto_sesion.h"
#include "reports/reporte_notas.h"

namespace {

DisenoReporte diseno_rep_notas()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepNotas");
    d.titulo = QStringLiteral("Reporte de Notas");
    d.tag = QStringLiteral("Reportes");
    return d;
}

}  // namespace

FrmRepNotas::FrmRepNotas(const NotasParaImprimir& notas, QWidget* padre, const QDate& hoy)
    : BaseReporteModal(diseno_rep_notas(), padre), notas_(notas), hoy_(hoy)
{
}

Resultado<void> FrmRepNotas::construir(Hoja& h)
{
    // No result is taken from this call, so construir() always reports success.
    reporte_notas(conexion(), contexto_sesion(), h, notas_, hoy_, fondo());
    return {};
}
