/*
 * Gathers month, year, payroll, department, grouping and order into a FiltroCumpleanos and has
 * cumpleaneros_del_mes() write the sheet from it. The constructor prepares the sheet and fills the
 * lists, then calls sincronizar() last. Several lists are read by position rather than by text, so
 * the order in which they are filled is part of the contract with the report. The reference day is
 * fixed when the window is created and used for the opening month and year as well as for each
 * run.
 */
#include "reports/ui/frm_rep_cum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "bd/conexion.h"
#include "common/periodos.h"
#include "common/ui/contexto_sesion.h"
#include "common/ui/controles.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "masters/catalogos.h"
#include "reports/cumpleaneros.h"
#include "reports/filtro_nomina.h"

namespace {

DisenoReporte diseno_rep_cum()
{
    DisenoReporte d;
    d.nombre = QStringLiteral("FrmRepCum");
    d.titulo = QStringLiteral("Cumpleañeros del Mes");
    d.tag = QStringLiteral("Reportes");
    return d;
}

}  // namespace

FrmRepCum::FrmRepCum(QWidget* padre, const QDate& hoy) : BaseReporte(diseno_rep_cum(), padre), hoy_(hoy)
{
    QWidget* f = filtros();
    cmbMes = crear_combo(f, "cmbMes");
    txtAnio = crear_caja(f, "txtAnio", 4);
    txtAnio->setAlignment(Qt::AlignRight);
    chkIngreso = crear_casilla(f, "chkIngreso", QStringLiteral("Fecha Ingreso"));
    chkFoto = crear_casilla(f, "chkFoto", QStringLiteral("Incluir Foto"));
    cmbNomina = crear_combo(f, "cmbNomina");
    cmbDpto = crear_combo(f, "cmbDpto");
    cmbGrupo = crear_combo(f, "cmbGrupo");
    cmbOrdenar = crear_combo(f, "cmbOrdenar");
    auto* g = new QGridLayout(f);
    g->addWidget(new QLabel(QStringLiteral("Mes:"), f), 0, 0);
    g->addWidget(cmbMes, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Año"), f), 0, 2);
    g->addWidget(txtAnio, 0, 3);
    g->addWidget(chkIngreso, 0, 4);
    g->addWidget(chkFoto, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Nómina:"), f), 1, 0);
    g->addWidget(cmbNomina, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Departamento:"), f), 1, 2);
    g->addWidget(cmbDpto, 1, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Agrupar por:"), f), 2, 0);
    g->addWidget(cmbGrupo, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Ordenar por:"), f), 2, 2);
    g->addWidget(cmbOrdenar, 2, 3);
    g->setColumnStretch(6, 1);

    preparar_cumpleanos(fpReporte->hoja());
    txtAnio->setText(QString::number(hoy.year()));
    {
        ListaCombo meses(cmbMes);
        cargar_meses(meses, QStringLiteral("(Todos)"), hoy);
        ListaCombo tipos(cmbNomina);
        llenar_combo_tipo_empleado(conexion(), tipos, true);
        ListaCombo dptos(cmbDpto);
        cargar_dptos_reporte(conexion(), dptos);
    }
    // The positions must follow the values of GrupoCumpleanos, because filtro() casts the index
    // straight to it: "Cargo", at position 2, becomes value 2.
    llenar_orden(cmbGrupo,
                 {QStringLiteral("Tipo Trabajador"), QStringLiteral("Departamento"), QStringLiteral("Cargo")});
    // These positions go to the report as the order code. The opening position comes from
    // orden_guardado(), so moving an entry also changes which order a kept index selects.
    llenar_orden(
        cmbOrdenar,
        {QStringLiteral("Apellido"), QStringLiteral("Nombre"), QStringLiteral("Cedula"),
         QStringLiteral("Fecha Ingreso"), QStringLiteral("Mes de Ingreso"), QStringLiteral("Fecha Nacimiento")},
        orden_guardado());
    resize(900, 600);
    sincronizar();
}

FiltroCumpleanos FrmRepCum::filtro() const
{
    FiltroCumpleanos o;
    // The position is the month passed on, not its name; the name goes along separately as text.
    o.mes = cmbMes->currentIndex();
    o.nombre_mes = cmbMes->currentText();
    // The year goes out as typed, without being parsed here; an empty box gives an empty string.
    o.anio = txtAnio->text();
    o.ingreso = chkIngreso->isChecked();
    o.foto = chkFoto->isChecked();
    o.id_nomina = id_filtro(cmbNomina);
    o.id_dpto = id_filtro(cmbDpto);
    o.nombre_dpto = cmbDpto->currentText();
    o.grupo = static_cast<GrupoCumpleanos>(cmbGrupo->currentIndex());
    o.orden = cmbOrdenar->currentIndex();
    // This is the day given at construction, so a window left open past midnight still counts from
    // the day it was opened.
    o.hoy = hoy_;
    return o;
}

Resultado<void> FrmRepCum::construir(Hoja& h)
{
    return cumpleaneros_del_mes(conexion(), contexto_sesion(), h, filtro(), fondo());
}
