/*
 * Collects the filters of the detailed worker listing, among them a range of worker codes, and
 * runs it. The constructor lays out the boxes, fills the lists and prepares the grid; construir
 * then reads the boxes into a FiltroListadoDetallado and returns the result of listado_detallado.
 * Some filters travel as ids, others as the text or the position in the list, so labels and their
 * order are part of what the report receives.
 */
#include "reports/ui/frm_list_emp.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/listas.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "reports/listado_detallado.h"
#include "reports/ui/filtros_personal.h"

FrmListEmp::FrmListEmp(QWidget* padre)
    : BaseReporte(diseno_personal("FrmListEmp", QStringLiteral("Listado de Empleados Detallados")), padre)
{
    QGroupBox* m = marco_filtros(filtros(), QStringLiteral("Seleccione"));
    cmbCondicion = crear_combo(m, "cmbCondicion");
    cmbSucursal = lista_sucursales(m, QStringLiteral("Filtrar por la sucursal seleccionada"));
    cmbFiltro = crear_combo(m, "cmbFiltro");
    cmbDpto = lista_dptos(m, true);
    cmbOrdenar = crear_combo(m, "cmbOrdenar");
    fila_filtro(m, 0, 0, QStringLiteral("Condición:"), cmbCondicion);
    fila_filtro(m, 1, 0, QStringLiteral("Sucursal:"), cmbSucursal);
    fila_filtro(m, 2, 0, QStringLiteral("Nómina:"), cmbFiltro);
    fila_filtro(m, 0, 1, QStringLiteral("Departamento:"), cmbDpto);
    fila_filtro(m, 1, 1, QStringLiteral("Ordenar por:"), cmbOrdenar);
    QGroupBox* t = marco_filtros(m, QStringLiteral("Trabajador"));
    desde = new CampoTrabajador(t);
    hasta = new CampoTrabajador(t);
    // Both worker fields are of the same class, so the second one gets object names of its own; a
    // lookup by name can then tell the two ends of the range apart.
    hasta->txtcodigo->setObjectName(QStringLiteral("txtcodigo2"));
    hasta->txtNombre->setObjectName(QStringLiteral("txtNombre2"));
    fila_filtro(t, 0, 0, QStringLiteral("Desde:"), desde);
    fila_filtro(t, 1, 0, QStringLiteral("Hasta:"), hasta);
    fila_filtro(m, 2, 1, QString(), t);
    colocar_marco(filtros(), m);

    cmbCondicion->addItems({QStringLiteral("(Todos)"), QStringLiteral("Activo"), QStringLiteral("Retirado"),
                            QStringLiteral("Vacaciones"), QStringLiteral("Liquidado")});
    cmbCondicion->setCurrentIndex(1);
    llenar_orden(cmbOrdenar,
                 {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Código"),
                  QStringLiteral("Cédula"), QStringLiteral("Fecha Ingreso"), QStringLiteral("Fecha Nacimiento")});
    ListaCombo tipos(cmbFiltro);
    llenar_combo_tipo_empleado(conexion(), tipos, true);
    preparar_listado_detallado(fpReporte->hoja());
    sincronizar();
}

Resultado<void> FrmListEmp::construir(Hoja& h)
{
    FiltroListadoDetallado f;
    if (cmbCondicion->currentIndex() > 0)
        f.condicion = cmbCondicion->currentText();
    // The codes go on as typed text, with no conversion or check of their order here.
    f.desde = desde->txtcodigo->text();
    f.hasta = hasta->txtcodigo->text();
    f.sucursal = id_filtro(cmbSucursal);
    // The box labelled "Nómina:" holds worker types, hence the field it fills.
    f.tipo_trabajador = id_filtro(cmbFiltro);
    f.dpto = id_filtro(cmbDpto);
    f.orden = cmbOrdenar->currentIndex();
    return listado_detallado(conexion(), contexto_sesion(), h, f, fondo());
}
