/*
 * Fills a sheet with workers and their relatives, narrowed by condition, kinship, sex, department,
 * payroll, worker and branch. The constructor builds the controls inside a frame, places them in
 * two columns of four rows and prepares the sheet before sincronizar(). construir() copies the
 * controls into a FiltroGrupoFamiliar on each run and hands it to grupo_familiar().
 */
#include "reports/ui/frm_rep_gf.h"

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
#include "reports/grupo_familiar.h"
#include "reports/ui/filtros_personal.h"

FrmRepGF::FrmRepGF(QWidget* padre)
    : BaseReporte(diseno_personal("FrmRepGF", QStringLiteral("Grupo Familiar"), true), padre)
{
    QGroupBox* m = marco_filtros(filtros(), QStringLiteral("Seleccione"));
    cmbCondicion = crear_combo(m, "cmbCondicion");
    cmbNomina = crear_combo(m, "cmbNomina");
    CmbSexo = crear_combo(m, "CmbSexo");
    // The department, order and branch lists come from helpers shared with other personnel reports
    // and are not filled here; the lists made with crear_combo are filled further down.
    cmbDpto = lista_dptos(m);
    cmbOrdenar = lista_orden(m);
    cmbFiltro = crear_combo(m, "cmbFiltro");
    trabajador = new CampoTrabajador(m);
    cmbSucursal = lista_sucursales(m, QString());
    fila_filtro(m, 0, 0, QStringLiteral("Condición:"), cmbCondicion);
    fila_filtro(m, 1, 0, QStringLiteral("Parentesco:"), cmbNomina);
    fila_filtro(m, 2, 0, QStringLiteral("Sexo:"), CmbSexo);
    fila_filtro(m, 3, 0, QStringLiteral("Departamento:"), cmbDpto);
    fila_filtro(m, 0, 1, QStringLiteral("Ordenar Por:"), cmbOrdenar);
    fila_filtro(m, 1, 1, QStringLiteral("Nómina:"), cmbFiltro);
    fila_filtro(m, 2, 1, QStringLiteral("Trabajador:"), trabajador);
    fila_filtro(m, 3, 1, QStringLiteral("Sucursal:"), cmbSucursal);
    colocar_marco(filtros(), m);

    cmbCondicion->addItems({QStringLiteral("(Todos)"), QStringLiteral("Activo"), QStringLiteral("Retirado"),
                            QStringLiteral("Vacaciones"), QStringLiteral("Liquidado")});
    cmbCondicion->setCurrentIndex(1);
    ListaCombo parentescos(cmbNomina);
    // Sorting by codpar puts the kinships in the order of their codes, not of their names.
    llenar_combo(conexion(), QStringLiteral("(Todos)"), parentescos,
                 QStringLiteral("select codpar,despar from parentesco order by codpar"));
    CmbSexo->addItems({QStringLiteral("(Todos)"), QStringLiteral("Femenino"), QStringLiteral("Masculino")});
    ListaCombo tipos(cmbFiltro);
    llenar_combo_tipo_empleado(conexion(), tipos, true);
    preparar_grupo_familiar(conexion(), contexto_sesion(), fpReporte->hoja(), QDate::currentDate(), fondo());
    sincronizar();
}

Resultado<void> FrmRepGF::construir(Hoja& h)
{
    FiltroGrupoFamiliar f;
    if (cmbCondicion->currentIndex() > 0)
        f.condicion = cmbCondicion->currentText();
    f.parentesco = id_filtro(cmbNomina);
    if (CmbSexo->currentIndex() > 0)
        f.sexo = CmbSexo->currentText().left(1);
    f.dpto = id_filtro(cmbDpto);
    f.orden = cmbOrdenar->currentIndex();
    f.tipo_trabajador = id_filtro(cmbFiltro);
    // The code is taken as the text in the box, without conversion.
    f.codigo = trabajador->txtcodigo->text();
    f.sucursal = id_filtro(cmbSucursal);
    // The date is read again at each run, so a window left open overnight uses the new day.
    f.hoy = QDate::currentDate();
    return grupo_familiar(conexion(), contexto_sesion(), h, f, fondo());
}
