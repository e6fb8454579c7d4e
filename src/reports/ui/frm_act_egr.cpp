/*
 * Turns a set of filter boxes into one report run. The constructor creates the boxes, places them
 * in a frame and gives them their opening values; construir copies their state into a fresh
 * FiltroActEgr and hands it to reporte_activos_egresados, whose result goes straight back to the
 * caller. The boxes are the only state this class keeps between two runs, so a run reflects what
 * they show at that moment.
 */
#include "reports/ui/frm_act_egr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>

#include "bd/conexion.h"
#include "common/catalogos.h"
#include "common/fechas.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/activos_egresados.h"
#include "reports/ui/filtros_personal.h"

FrmActEgr::FrmActEgr(QWidget* padre, const QDate& hoy)
    : BaseReporte(diseno_personal("FrmActEgr", QStringLiteral("Trabajadores Activos y Retirados")), padre)
{
    QGroupBox* m = marco_filtros(filtros(), QStringLiteral("Seleccione"));
    DTPDesde = crear_fecha(m, "DTPDesde");
    DTPHasta = crear_fecha(m, "DTPHasta");
    cmbTipo = lista_tipos_empleado(m);
    cmbSucursal = lista_sucursales(m, QString());
    cmbCondicion = crear_combo(m, "cmbCondicion");
    cmbOrdenar = crear_combo(m, "cmbOrdenar");
    chkDia = crear_casilla(m, "chkDia", QStringLiteral("Considerar solo el periodo para los activos"));
    DTPSdo = crear_fecha_opcional(m, "DTPSdo");
    DTPSdo->setDisplayFormat(QStringLiteral("MM/yyyy"));
    chkDir = crear_casilla(m, "chkDir", QStringLiteral("Incluir Dirección del Trabajador"));
    fila_filtro(m, 0, 0, QStringLiteral("Periodo:"), par_fechas(m, DTPDesde, DTPHasta));
    fila_filtro(m, 1, 0, QStringLiteral("Tipo Empleado:"), cmbTipo);
    fila_filtro(m, 2, 0, QStringLiteral("Sucursal:"), cmbSucursal);
    fila_filtro(m, 0, 1, QStringLiteral("Ver por:"), cmbCondicion);
    fila_filtro(m, 1, 1, QStringLiteral("Ordenar por:"), cmbOrdenar);
    fila_filtro(m, 2, 1, QStringLiteral("Sueldo Integral al:"), DTPSdo);
    fila_filtro(m, 0, 2, QString(), chkDia);
    fila_filtro(m, 1, 2, QString(), chkDir);
    colocar_marco(filtros(), m);

    // The position of each label is what construir casts to CondicionActEgr, so the labels must
    // stay in step with that enum.
    cmbCondicion->addItems({QStringLiteral("(Todos)"), QStringLiteral("Activos"), QStringLiteral("Egresados")});
    llenar_orden(cmbOrdenar, {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Cedula"),
                              QStringLiteral("Fecha Ingreso"), QStringLiteral("Fecha Egreso")});
    DTPDesde->setDate(primer_dia_mes(hoy));
    DTPHasta->setDate(hoy);
}

Resultado<void> FrmActEgr::construir(Hoja& h)
{
    // A Qt date editor settles half-typed text when it loses the focus, so the focus moves to the
    // sheet before the dates are read.
    fpReporte->setFocus();
    FiltroActEgr f;
    f.desde = DTPDesde->date();
    f.hasta = DTPHasta->date();
    f.tipo_trabajador = id_filtro(cmbTipo);
    f.sucursal = id_filtro(cmbSucursal);
    f.condicion = static_cast<CondicionActEgr>(std::max(0, cmbCondicion->currentIndex()));
    f.orden = cmbOrdenar->currentIndex();
    f.solo_periodo = chkDia->isChecked();
    // With no valid date from the box, mes_integral keeps its default.
    if (const QDate mes = fecha_opcional(DTPSdo); mes.isValid())
        f.mes_integral = mes;
    f.direccion = chkDir->isChecked();
    return reporte_activos_egresados(conexion(), contexto_sesion(), h, f, fondo());
}
