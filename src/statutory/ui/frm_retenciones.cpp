/*
 * Supplies the filters and the builder for a withholding report whose window, grid and colours
 * come from BaseReporte. The constructor fills the lists, restores the grouping choice, prepares
 * the empty sheet and lastly links the process, period and date controls. On a build, construir
 * receives a sheet, reads the filters through opciones and passes both to construir_retenciones.
 */
#include "statutory/ui/frm_retenciones.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "bd/conexion.h"
#include "common/ajustes.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "definitions/procesos.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "statutory/retenciones.h"

namespace {

const QString ajustes_retenciones = QStringLiteral("SistFPW");
const QString seccion_grupo = QStringLiteral("RegPer");
const QString clave_grupo = QStringLiteral("grupo");

// A free function rather than a method because its result is an argument of the base constructor,
// which runs before the members of FrmRetenciones are initialised.
DisenoReporte diseno_retenciones()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRetenciones");
    d.titulo = QStringLiteral("Retenciones por Trabajador");
    d.tag = QStringLiteral("ISLR");
    return d;
}

}  // namespace

FrmRetenciones::FrmRetenciones(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_retenciones(), padre)
{
    auto* marco = new QGroupBox(QStringLiteral("Seleccione"), filtros());
    cmbProcesos = crear_combo(marco, "cmbProcesos");
    cmbNomina = crear_combo(marco, "cmbNomina");
    cmbProCan = crear_combo(marco, "cmbProCan");
    cmbProCan->setMinimumContentsLength(26);
    DTPDesde = crear_fecha(marco, "DTPDesde");
    DTPHasta = crear_fecha(marco, "DTPHasta");
    cmbSucursal = crear_combo(marco, "cmbSucursal");
    cmbOrdenar = crear_combo(marco, "cmbOrdenar");
    chkRet = crear_casilla(marco, "chkRet", QStringLiteral("Solo Trabajadores con Retención"));
    chkGrupo = crear_casilla(marco, "chkGrupo", QStringLiteral("Agrupado por Periodo"));
    auto* g = new QGridLayout(marco);
    // The labels hold accented letters such as "Nómina", so the bytes are decoded explicitly as
    // UTF-8.
    const auto etiqueta = [marco](const char* t) {
        return new QLabel(QString::fromUtf8(t), marco);
    };
    g->addWidget(etiqueta("Proceso:"), 0, 0);
    g->addWidget(cmbProcesos, 0, 1);
    g->addWidget(etiqueta("Nómina:"), 0, 2);
    g->addWidget(cmbNomina, 0, 3);
    g->addWidget(etiqueta("Calendario:"), 1, 0);
    g->addWidget(cmbProCan, 1, 1);
    g->addWidget(etiqueta("Desde:"), 1, 2);
    g->addWidget(DTPDesde, 1, 3);
    g->addWidget(etiqueta("Hasta:"), 1, 4);
    g->addWidget(DTPHasta, 1, 5);
    g->addWidget(etiqueta("Sucursal:"), 2, 0);
    g->addWidget(cmbSucursal, 2, 1);
    g->addWidget(etiqueta("Ordenar Por:"), 2, 2);
    g->addWidget(cmbOrdenar, 2, 3);
    g->addWidget(chkRet, 3, 0, 1, 2);
    g->addWidget(chkGrupo, 3, 2, 1, 2);
    auto* capa = new QVBoxLayout(filtros());
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(marco);

    {
        ListaCombo procesos(cmbProcesos);
        llenar_combo_procesos(conexion(), procesos, procesos_todos, true);
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
    }
    DTPDesde->setDate(hoy);
    DTPHasta->setDate(hoy);
    // The position is cast to OrdenRetenciones in opciones, so these names must stay in that
    // type's order; "Código", for instance, is sent as 2.
    llenar_orden(cmbOrdenar, {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"),
                              QStringLiteral("Cédula"), QStringLiteral("Fecha Ingreso")});
    // Only the exact text "1" ticks the box. A setting never saved reads as the default "0" and
    // leaves it clear.
    chkGrupo->setChecked(leer_ajuste(ajustes_retenciones, seccion_grupo, clave_grupo, QStringLiteral("0")) ==
                         QLatin1String("1"));
    {
        ListaCombo sucursales(cmbSucursal);
        cargar_clasificacion_4(conexion(), sucursales);
    }
    preparar_hoja_retenciones(conexion(), contexto_sesion().empresa, fpReporte->hoja(), titulo_retenciones(), fondo());
    sincronizar();

    // Linked after the process list and both dates have their opening values, so setting those
    // above does not trigger the links.
    enlazar_periodos_procesados(cmbProcesos, cmbProCan, DTPDesde, DTPHasta);
    // The clicked signal comes from the user's action and not from setChecked, so restoring the
    // saved value above writes nothing back.
    connect(chkGrupo, &QCheckBox::clicked, this, [this](bool marcado) {
        guardar_ajuste(ajustes_retenciones, seccion_grupo, clave_grupo,
                       marcado ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

// The calendar combo is not read here: a period counts only through the dates it puts in the two
// date boxes, which the user may still change afterwards.
OpcionesRetenciones FrmRetenciones::opciones() const
{
    OpcionesRetenciones o;
    o.desde = DTPDesde->date();
    o.hasta = DTPHasta->date();
    o.id_proceso = id_filtro(cmbProcesos);
    o.id_nomina = id_filtro(cmbNomina);
    // The first entry, or no selection at all, becomes 0; any later entry gives its own id in 64
    // bits.
    o.id_sucursal = cmbSucursal->currentIndex() > 0 ? cmbSucursal->currentData().toLongLong() : 0;
    o.solo_con_retencion = chkRet->isChecked();
    o.agrupado = chkGrupo->isChecked();
    // With nothing selected the position is -1, which the clamp turns into the first order in the
    // list.
    o.orden = static_cast<OrdenRetenciones>(std::max(0, cmbOrdenar->currentIndex()));
    return o;
}

// The options are read afresh for each build, and the outcome goes back to the caller, with no
// message shown here.
Resultado<void> FrmRetenciones::construir(Hoja& h)
{
    return construir_retenciones(conexion(), contexto_sesion().empresa, h, opciones(), fondo());
}
