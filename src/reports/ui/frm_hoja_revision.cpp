/*
 * Builds its sheet in the constructor, writing straight to the window's grid from the run it is
 * given. The usual build step, construir, therefore has nothing to do and reports success.
 */
#include "reports/ui/frm_hoja_revision.h"

#include "bd/conexion.h"
#include "common/avisos.h"
#include "common/sesion.h"
#include "common/ui/contexto_sesion.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/hoja_revision.h"

namespace {

DisenoReporte diseno_hoja_revision()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmHojaRevision");
    d.titulo = QStringLiteral("Hoja de Revisión");
    d.tag = QStringLiteral("Reportes");
    d.maximizada = true;
    return d;
}

}  // namespace

FrmHojaRevision::FrmHojaRevision(QWidget* padre, const EntregaCorrida& corrida)
    : BaseReporte(diseno_hoja_revision(), padre)
{
    filtros()->hide();
    FiltroHojaRevision f;
    f.id_proceso = corrida.id_proceso;
    f.desde = corrida.desde;
    f.hasta = corrida.hasta;
    // The result is held until the window is in step with the grid, so sincronizar runs after a
    // failure too and the error message comes last.
    const auto r = hoja_revision(conexion(), contexto_sesion(), fpReporte->hoja(), f, fondo());
    sincronizar();
    if (!r)
        mostrar_error(r.error());
}

Resultado<void> FrmHojaRevision::construir(Hoja&)
{
    // Built once, when the window opened.
    return {};
}
