// FrmRepTe and FrmEmpxCon offscreen: registered by name, the stored worker
// order, "Ver" through the toolbar's command, the concept lists, the saved
// filters' editor opened by name and the drill-down entry.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "reports/apoyo_reportes.h"
#include "support/herramientas.h"
#include "reports/ui/frm_empx_con.h"
#include "reports/ui/frm_rep_te.h"
#include "reports/ui/marco_filtro_nomina.h"
#include "reports/ui/ventanas_reports.h"
#include "support/ventanas_guion.h"

// Covers two report windows that share one fixture: the totals per worker and the concepts per
// worker. Both are created by name after the setup registers them, and their sheets are compared
// as rows of text joined with bars. What a window reads on opening, such as the stored order, the
// session's dates or a drill-down argument, has to be in place before it is created. The filter
// editor is replaced by a scripted opener that records the request.
class VentanaTotalTrabajadores : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
    }
    // Passes an optional opening argument and no parent, so the returned pointer is the sole
    // owner. It is null if the window is missing or of another class; callers assert on it first.
    std::unique_ptr<FrmEmpxCon> empx_con(const ArgumentoVentana& argumento = {})
    {
        return std::unique_ptr<FrmEmpxCon>(
            qobject_cast<FrmEmpxCon*>(crear_ventana(QStringLiteral("FrmEmpxCon"), nullptr, argumento)));
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaTotalTrabajadores);

TEST_P(VentanaTotalTrabajadores, TotalPorTrabajadorLeeElOrdenGuardado)
{
    // Stored before the window exists, because the order is read while it is being built: 3 comes
    // up as "Cédula".
    guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegORD"), QStringLiteral("Ord"), QStringLiteral("3"));
    std::unique_ptr<FrmRepTe> v(qobject_cast<FrmRepTe*>(crear_ventana(QStringLiteral("FrmRepTe"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte Total Por Trabajador");
    EXPECT_EQ(v->cmbOrdenar->currentText(), "Cédula");
    EXPECT_TRUE(v->chkResumido->isChecked());
    EXPECT_FALSE(v->chkCuenta->isChecked());
    ASSERT_TRUE(v->CmbTam);

    MarcoFiltroNomina* m = v->marco;
    m->cmbProcesos->setCurrentIndex(m->cmbProcesos->findData(2));
    m->cmbProCan->setCurrentIndex(0);
    // Moves the order by hand before the run; the stored 3 has to survive this, as the last check
    // shows.
    v->cmbOrdenar->setCurrentIndex(0);
    ver_reporte(v.get());
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(sesion().id_proceso_actual, 2);
    EXPECT_EQ(sesion().fecha_hasta_actual, hasta());
    const QStringList filas = filas_hoja(v->fpReporte->hoja(), 8);
    EXPECT_EQ(filas.mid(0, 3),
              QStringList({"|3007|Rojas María|2220.00", "|4007|Silva Pedro|1152.00", "|5007|Toro Rosa|864.00"}));
    // Read, never written.
    EXPECT_EQ(orden_guardado(), 3);
}

TEST_P(VentanaTotalTrabajadores, ConceptosPorTrabajadorAlAbrir)
{
    // The window takes its two dates from the session when it opens, so they are set before it is
    // created.
    sesion().fecha_desde_actual = desde();
    sesion().fecha_hasta_actual = hasta();
    const auto v = empx_con();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Conceptos Generados por Trabajador");
    EXPECT_EQ(v->DTPDesde->date(), desde());
    EXPECT_EQ(v->DTPHasta->date(), hasta());
    // Opening the window leaves an audit entry; the descending id puts the newest one first.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ta_accion from trab_auditoria order by ta_id desc")).toString(),
              "Entró al formulario de nómina procesada");
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4), "Conceptos por Trabajador ");
    EXPECT_EQ(h.columnas(), 6);
    // "(Todos)": the process's description and the concept's.
    EXPECT_EQ(v->cmbConceptos->currentText(), "(Seleccione)");
    EXPECT_TRUE(entradas_combo(v->cmbConceptos).contains("Mensual Sueldo"));
    v->cmbProcesos->setCurrentIndex(v->cmbProcesos->findData(2));
    // With one process chosen the description of the process is dropped from the names: "Mensual
    // Sueldo" becomes "Sueldo".
    EXPECT_EQ(entradas_combo(v->cmbConceptos).mid(0, 3), QStringList({"(Seleccione)", "Sueldo", "Bono"}));
    EXPECT_EQ(entradas_combo(v->cmbCondicion),
              QStringList({"(Todos)", "Activo", "Retirado", "Vacaciones", "Liquidado"}));

    ver_reporte(v.get());
    // The concept is still "(Seleccione)", so the run stops with a notice and the sheet keeps only
    // its five opening rows.
    ASSERT_EQ(avisos_->textos(), std::vector<QString>({QStringLiteral("Debe especificar un concepto")}));
    EXPECT_EQ(h.filas(), 5);
}

TEST_P(VentanaTotalTrabajadores, FiltrosAbreElEditorYRellena)
{
    const auto v = empx_con();
    ASSERT_TRUE(v);
    EXPECT_EQ(entradas_combo(v->cmbFiltros), QStringList({"(Ninguno)"}));
    AbridorGuion abridor;
    // Runs when the window asks for the editor and plays the user who saves a filter there. The
    // row therefore exists by the time the click handler goes on to reload the list.
    abridor.al_abrir = [this] {
        sql("insert into trab_filtros (tf_descrip, tf_filtro) values ('Sueldo e IVSS', '20,22')");
    };
    v->cmdCrear->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmFiltros");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    EXPECT_EQ(entradas_combo(v->cmbFiltros), QStringList({"(Ninguno)", "Sueldo e IVSS"}));
    // The reload offers the new filter but does not select it; the choice is back on "(Ninguno)".
    EXPECT_EQ(v->cmbFiltros->currentIndex(), 0);

    v->cmbFiltros->setCurrentIndex(1);
    v->chkResumen->setChecked(true);
    v->DTPDesde->setDate(desde());
    v->DTPHasta->setDate(hasta());
    ver_reporte(v.get());
    EXPECT_TRUE(avisos_->mostrados.empty());
    // The deduction counts against the salary: 4100.00 of Sueldo less 164.00 of IVSS gives
    // 3936.00.
    EXPECT_EQ(filas_hoja(v->fpReporte->hoja(), 6).last(), "||||Total General|3936.00");
}

TEST_P(VentanaTotalTrabajadores, DesgloseDeLaHoja)
{
    // Created with the drill-down: the worker, the dates and the concept.
    const auto v = empx_con(DesgloseConceptos{3, desde(), hasta(), QStringLiteral("BON")});
    ASSERT_TRUE(v);
    EXPECT_EQ(v->trabajador->txtcodigo->text(), "3");
    EXPECT_FALSE(v->trabajador->txtNombre->text().isEmpty());
    EXPECT_EQ(entradas_combo(v->cmbConceptos), QStringList({"(Seleccione)", "Bono"}));
    // No "Ver" was triggered: the argument alone runs the report. Its single line of 300.00 is
    // therefore repeated in the worker's, the concept's and the general total.
    EXPECT_EQ(filas_hoja(v->fpReporte->hoja(), 6),
              QStringList({"Bono|||||", "|3 María Rojas|||01/02/2024|300.00", "||||Total Empleado|300.00",
                           "||||Total Concepto|300.00", "||||Total General|300.00"}));

    // Open already: every worker of another concept, the other filters kept.
    v->chkResumen->setChecked(true);
    // Worker 0 stands for every worker and empties the code box. The cast to a reference throws if
    // the window does not implement TomaArgumento, which fails the test.
    dynamic_cast<TomaArgumento&>(*v).tomar_argumento(DesgloseConceptos{0, desde(), hasta(), QStringLiteral("SUE")});
    EXPECT_TRUE(v->trabajador->txtcodigo->text().isEmpty());
    EXPECT_EQ(filas_hoja(v->fpReporte->hoja(), 6).last(), "||||Total General|4100.00");
    EXPECT_TRUE(avisos_->mostrados.empty());
}
