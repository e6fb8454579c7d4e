/*
 * Gathers the filters of the attendance sheet and passes them on. The constructor builds the boxes
 * and prepares the grid before the first run; construir reads the boxes anew into a
 * FiltroAsistencia and returns what hoja_asistencia gives.
 */
#include "reports/ui/frm_asistencia.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>

#include "bd/conexion.h"
#include "common/catalogos.h"
#include "common/listas.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/asistencia.h"
#include "reports/ui/filtros_personal.h"

FrmAsistencia::FrmAsistencia(QWidget* padre)
    : BaseReporte(diseno_personal("FrmAsistencia", QStringLiteral("Asistencias")), padre)
{
    QGroupBox* m = marco_filtros(filtros(), QStringLiteral("Selecione"));
    cmbTipo = lista_tipos_empleado(m);
    cmbDpto = lista_dptos(m);
    cmbSucursal = lista_sucursales(m);
    cmbOrdenar = lista_orden(m);
    DtpFecha = crear_fecha_opcional(m, "DtpFecha");
    fila_filtro(m, 0, 0, QStringLiteral("Tipo Empleado:"), cmbTipo);
    fila_filtro(m, 1, 0, QStringLiteral("Departamento:"), cmbDpto);
    fila_filtro(m, 2, 0, QStringLiteral("Sucursal:"), cmbSucursal);
    fila_filtro(m, 0, 1, QStringLiteral("Ordenar Por:"), cmbOrdenar);
    fila_filtro(m, 1, 1, QStringLiteral("Fecha:"), DtpFecha);
    colocar_marco(filtros(), m);

    preparar_asistencia(fpReporte->hoja());
    sincronizar();
}

Resultado<void> FrmAsistencia::construir(Hoja& h)
{
    FiltroAsistencia f;
    // The box may hold no day, so the filter carries whatever fecha_opcional gives for that case.
    f.fecha = fecha_opcional(DtpFecha);
    f.tipo_trabajador = id_filtro(cmbTipo);
    // The worker type travels twice, as the id above and here as the text shown in the box.
    f.tipo = cmbTipo->currentText();
    f.dpto = id_filtro(cmbDpto);
    f.sucursal = id_filtro(cmbSucursal);
    f.orden = cmbOrdenar->currentIndex();
    return hoja_asistencia(conexion(), h, f);
}
