/*
 * Shows salaries for the staff chosen by type, name, branch and settled status. The constructor
 * builds the filter group with the shared staff-filter helpers, prepares the sheet and then calls
 * sincronizar(); construir() reads the controls afresh for each build, so a changed filter takes
 * effect only at the next one.
 */
#include "reports/ui/frm_sdos_bonos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/catalogos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/sueldos_salarios.h"
#include "reports/ui/filtros_personal.h"

FrmSdosBonos::FrmSdosBonos(QWidget* padre)
    : BaseReporte(diseno_personal("FrmSdosBonos", QStringLiteral("Sueldos y Salarios")), padre)
{
    QGroupBox* m = marco_filtros(filtros(), QStringLiteral("Seleccione"));
    cmbTipo = lista_tipos_empleado(m);
    txtBuscar = crear_caja(m, "txtBuscar");
    txtBuscar->setToolTip(QStringLiteral("Escriba parte del nombre para buscar"));
    ChkLiquidado = crear_casilla(m, "ChkLiquidado", QStringLiteral("Incluir Liquidados"));
    ChkLiquidado->setToolTip(QStringLiteral("Muestra los Empleados liquidados"));
    cmbOrdenar = lista_orden(m);
    cmbSucursal = lista_sucursales(m);
    fila_filtro(m, 0, 0, QStringLiteral("Tipo Empleado:"), cmbTipo);
    fila_filtro(m, 1, 0, QStringLiteral("Empleado:"), txtBuscar);
    // No caption, because the box carries its own text.
    fila_filtro(m, 2, 0, QString(), ChkLiquidado);
    fila_filtro(m, 0, 1, QStringLiteral("Ordenar Por:"), cmbOrdenar);
    fila_filtro(m, 1, 1, QStringLiteral("Sucursal:"), cmbSucursal);
    colocar_marco(filtros(), m);

    preparar_sueldos(fpReporte->hoja());
    sincronizar();
}

Resultado<void> FrmSdosBonos::construir(Hoja& h)
{
    FiltroSueldos f;
    f.tipo_trabajador = id_filtro(cmbTipo);
    f.buscar = txtBuscar->text();
    f.liquidados = ChkLiquidado->isChecked();
    f.orden = cmbOrdenar->currentIndex();
    f.sucursal = id_filtro(cmbSucursal);
    // Read at each build, so a window left open past midnight uses the new day rather than the day
    // it was opened.
    f.hoy = QDate::currentDate();
    return sueldos_salarios(conexion(), contexto_sesion(), h, f, fondo());
}
