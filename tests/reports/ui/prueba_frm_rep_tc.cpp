// FrmRepTc offscreen: registered by name, the filter frame's lists and
// handlers, "Ver" through the toolbar's command with the selection handed to
// the session.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <memory>

#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "reports/apoyo_reportes.h"
#include "support/herramientas.h"
#include "reports/ui/frm_rep_tc.h"
#include "reports/ui/marco_filtro_nomina.h"
#include "reports/ui/ventanas_reports.h"

// Checks the totals-per-concept report from its filter frame to the finished sheet. Each test
// creates the window by name, which the setup makes possible by registering the reports windows
// after the base fixture has prepared itself. The tests then set the controls, run the report and
// read the sheet back from fpReporte. The frame's choices also reach the global session, which is
// checked separately, and notices collect in avisos_.
class VentanaTotalesConcepto : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaTotalesConcepto);

TEST_P(VentanaTotalesConcepto, MarcoDeFiltros)
{
    // The cast gives null when the name yields no window of this class, so the assertion has to
    // stand before the first access.
    std::unique_ptr<FrmRepTc> v(qobject_cast<FrmRepTc*>(crear_ventana(QStringLiteral("FrmRepTc"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte Total por Conceptos");
    MarcoFiltroNomina* m = v->marco;
    EXPECT_TRUE(m->chkOficial->isChecked());
    EXPECT_EQ(m->cmbProcesos->currentText(), "(Todos)");
    EXPECT_EQ(m->cmbProCan->count(), 0);
    EXPECT_EQ(entradas_combo(m->cmbTrabajador), QStringList({"(Todos)"}));
    EXPECT_EQ(m->cmbSucursal->currentText(), "(Seleccione)");
    EXPECT_EQ(m->cmbBanco->currentText(), "(Entidad Bancaria)");
    EXPECT_EQ(entradas_combo(m->cmbCBT), QStringList({"(Todos)", "CC", "CA", "DP", "EF", "OT", "CH"}));
    EXPECT_EQ(m->DTPDesde->date(), QDate::currentDate());

    // setCurrentIndex emits currentIndexChanged but not activated, so the frame has to react to
    // the former for the worker list to fill here.
    m->cmbNomina->setCurrentIndex(m->cmbNomina->findData(1));
    EXPECT_EQ(entradas_combo(m->cmbTrabajador), QStringList({"(Todos)", "Rojas María", "Toro Rosa", "Vera Luis"}));
    // Entries go by name and carry the worker's id as data, so position and id differ: entry 1 is
    // worker 3, entry 3 is worker 6.
    EXPECT_EQ(m->cmbTrabajador->itemData(1).toInt(), 3);
    EXPECT_EQ(m->cmbTrabajador->itemData(3).toInt(), 6);

    // The process lists its processed periods; a period sets both dates.
    m->cmbProcesos->setCurrentIndex(m->cmbProcesos->findData(2));
    ASSERT_EQ(entradas_combo(m->cmbProCan), QStringList({"01/02/2024  Al  29/02/2024"}));
    m->cmbProCan->setCurrentIndex(0);
    EXPECT_EQ(m->DTPDesde->date(), desde());
    EXPECT_EQ(m->DTPHasta->date(), hasta());
    // Cleared: the open calendar periods, then the pre-payroll's (none here).
    m->chkOficial->click();
    EXPECT_EQ(m->cmbProCan->count(), 0);
}

TEST_P(VentanaTotalesConcepto, VerEntregaLaSeleccion)
{
    std::unique_ptr<FrmRepTc> v(qobject_cast<FrmRepTc*>(crear_ventana(QStringLiteral("FrmRepTc"))));
    ASSERT_TRUE(v);
    MarcoFiltroNomina* m = v->marco;
    // The process comes first, because choosing it is what fills the list of periods.
    m->cmbProcesos->setCurrentIndex(m->cmbProcesos->findData(2));
    m->cmbProCan->setCurrentIndex(0);
    m->cmbCBT->setCurrentIndex(m->cmbCBT->findText(QStringLiteral("CH")));
    v->chkGB->setChecked(true);
    ver_reporte(v.get());
    EXPECT_TRUE(avisos_->mostrados.empty());
    const Sesion& s = sesion();
    EXPECT_EQ(s.id_proceso_actual, 2);
    // No payroll was picked, and the session gets 0 for that.
    EXPECT_EQ(s.id_nomina_actual, 0);
    EXPECT_EQ(s.fecha_desde_actual, desde());
    EXPECT_EQ(s.fecha_hasta_actual, hasta());
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4), "Total a Pagar en Nóminas Desde 01/02/2024 Al 29/02/2024   Forma de pago CH");
    const QStringList filas = filas_hoja(h, 8);
    EXPECT_TRUE(filas.contains("||Total General: |1152.00"));
    // A bank with nothing to pay still keeps its row, at 0.00.
    EXPECT_TRUE(filas.contains("|Total Transferencia Banco Lara||0.00"));
}

TEST_P(VentanaTotalesConcepto, UnFalloSeMuestra)
{
    std::unique_ptr<FrmRepTc> v(qobject_cast<FrmRepTc*>(crear_ventana(QStringLiteral("FrmRepTc"))));
    ASSERT_TRUE(v);
    llaves(false);
    // Without this table the bank rows asked for by chkGB cannot be read, so the run fails after
    // the body is already on the sheet.
    sql("drop table bancos");
    v->chkGB->setChecked(true);
    v->verReporte();
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    // The body stays, up to the empty row before the payment rows.
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(3, h.filas() - 1), "Total General: ");
}
