/*
 * Reports leave for a payroll, worker, type and period, optionally grouped. The constructor
 * arranges the controls in a frame, fills the lists and prepares the sheet before sincronizar();
 * construir() turns the current choices into a FiltroPermisos for reporte_permisos().
 */
#include "reports/ui/frm_rep_per.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "engine/busquedas.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "reports/reporte_permisos.h"
#include "reports/ui/filtros_personal.h"

FrmRepPer::FrmRepPer(QWidget* padre)
    : BaseReporte(diseno_personal("FrmRepPer", QStringLiteral("Reporte Permisos")), padre)
{
    QGroupBox* m = marco_filtros(filtros(), QStringLiteral("Seleccione"));
    cmbNomina = crear_combo(m, "cmbNomina");
    trabajador = new CampoTrabajador(m);
    cmbTipo = crear_combo(m, "cmbTipo");
    DTPDesde = crear_fecha(m, "DTPDesde");
    DTPHasta = crear_fecha(m, "DTPHasta");
    cmbGrupo = crear_combo(m, "cmbGrupo");
    fila_filtro(m, 0, 0, QStringLiteral("Nómina:"), cmbNomina);
    fila_filtro(m, 1, 0, QStringLiteral("Trabajador:"), trabajador);
    fila_filtro(m, 2, 0, QStringLiteral("Tipo:"), cmbTipo);
    // par_fechas() joins both date fields into one widget, so the period takes a single row of the
    // frame.
    fila_filtro(m, 0, 1, QStringLiteral("Periodo:"), par_fechas(m, DTPDesde, DTPHasta));
    fila_filtro(m, 1, 1, QStringLiteral("Agrupado:"), cmbGrupo);
    colocar_marco(filtros(), m);

    ListaCombo nomina(cmbNomina);
    llenar_combo_tipo_empleado(conexion(), nomina, true);
    ListaCombo tipos(cmbTipo);
    cargar_tipos_permiso(tipos, 1);
    // The order must match the values of GrupoPermisos, since construir() casts the position:
    // "Tipo Permiso" becomes 2.
    cmbGrupo->addItems({QStringLiteral("(Ninguno)"), QStringLiteral("Trabajador"), QStringLiteral("Tipo Permiso")});
    preparar_permisos(fpReporte->hoja());
    sincronizar();
}

Resultado<void> FrmRepPer::construir(Hoja& h)
{
    FiltroPermisos f;
    f.tipo = id_filtro(cmbTipo);
    f.tipo_trabajador = id_filtro(cmbNomina);
    f.codigo = trabajador->txtcodigo->text();
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    // A list without a selection has index -1; max() raises it to 0, the position of "(Ninguno)",
    // so the cast never gets a negative value.
    f.grupo = static_cast<GrupoPermisos>(std::max(0, cmbGrupo->currentIndex()));
    return reporte_permisos(conexion(), contexto_sesion(), h, f, fondo());
}
