// The accounting report window: its filters as it opens, the periods of the
// chosen process, "Ver" without a process, the run's current selection and
// the payment form chosen after another.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <memory>

#include "../apoyo_contabilidad.h"
#include "accounting/ui/frm_contabilidad.h"
#include "accounting/ui/ventanas_accounting.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "support/herramientas.h"

// Seeds one process with three unpaid lines, 1000 and 500 in the first fortnight of March and 1000
// in the second, then works the report window as a user would. Choosing the process fills the
// periods, choosing a period sets the dates, and running the report lays the sheet and stores the
// selection in the session. The amounts differ by worker and payment form, so the figure on the
// sheet tells which filters were applied.
class VentanaContabilidad : public PruebaContabilidad {
protected:
    void preparar() override
    {
        llaves(false);
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (50,'Obreros',0)");
        proceso(30, "QUINCENAL CONTABLE");
        concepto(30, "S", false, 1);
        sql("update trab_conceptos set cc_pasivo='2.1.01' where id_tipo_nomina=30");
        trabajador(10, "Carlos", "Ruiz", "Activo", 50);
        trabajador(12, "Luis", "Mora", "Activo", 50);
        sql("update trabajador set tipo_cb='CA' where id_trabajador=10");
        sql("update trabajador set tipo_cb='EF' where id_trabajador=12");
        // The insert gives no fecha_pago, which leaves the lines unpaid; the period list offers
        // only periods that have such lines.
        const char* linea =
            "insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, "
            "fecha_inicio, fecha_fin, cantidad, monto) values (30,50,?,?,?,?,1,?)";
        const int s = id_concepto(30, "S");
        sql(linea, {10, s, "2024-03-01", "2024-03-15", 1000});
        sql(linea, {12, s, "2024-03-01", "2024-03-15", 500});
        // This line gives the process its second period, and must stay out of the totals of the
        // first.
        sql(linea, {10, s, "2024-03-16", "2024-03-31", 1000});
        llaves(true);
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaContabilidad);

TEST_P(VentanaContabilidad, FiltrosYVer)
{
    // Registration goes first, as the window is then created by name.
    registrar_ventanas_accounting();
    std::unique_ptr<QWidget> w(crear_ventana("frmcontabilidad"));
    auto* v = qobject_cast<FrmContabilidad*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Contabilidad");
    EXPECT_EQ(v->cmbProceso->currentIndex(), -1);
    EXPECT_EQ(v->cmbNomina->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbSucursal->currentText(), "(Seleccione)");
    EXPECT_EQ(v->cmbCBT->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbCBT->count(), 5);
    EXPECT_TRUE(v->ChkResumen->isChecked());
    EXPECT_EQ(v->DTPDesde->date(), QDate::currentDate());
    EXPECT_EQ(v->fpReporte->hoja().columnas(), 4);

    // F5 runs "Ver" as the toolbar does.
    v->show();
    pulsar_tecla(v, Qt::Key_F5);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar un proceso para continuar"});

    // The process's periods with unpaid lines, newest first; one chosen
    // sets the dates.
    v->cmbProceso->setCurrentIndex(v->cmbProceso->findText("QUINCENAL CONTABLE"));
    // Three lines but two entries: the two workers' lines of the first fortnight share one period.
    ASSERT_EQ(v->cmbProCan->count(), 2);
    EXPECT_EQ(v->cmbProCan->itemText(0), "16/03/2024  Al  31/03/2024");
    v->cmbProCan->setCurrentIndex(1);
    EXPECT_EQ(v->DTPDesde->date(), QDate(2024, 3, 1));
    EXPECT_EQ(v->DTPHasta->date(), QDate(2024, 3, 15));

    v->cmbNomina->setCurrentIndex(v->cmbNomina->findText("Obreros"));
    v->cmbCBT->setCurrentText("EF");
    v->verReporte();
    // A reference to the grid's own sheet, so the checks after the second run read the new
    // contents through it.
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4), "Reporte Contable Desde 01/03/2024 Al 15/03/2024");
    // Six heading rows, one concept row and the grand total.
    ASSERT_EQ(h.filas(), 8);
    EXPECT_DOUBLE_EQ(h.numero(4, 7), 500);
    EXPECT_EQ(sesion().id_proceso_actual, 30);
    EXPECT_EQ(sesion().id_nomina_actual, 50);
    EXPECT_EQ(sesion().fecha_desde_actual, QDate(2024, 3, 1));
    EXPECT_EQ(sesion().fecha_hasta_actual, QDate(2024, 3, 15));

    // "(Todos)" after "EF" applies no payment-form condition.
    v->cmbCBT->setCurrentText("(Todos)");
    v->verReporte();
    ASSERT_EQ(h.filas(), 8);
    // 1000 of Carlos plus 500 of Luis, added into one row because the summary box is still
    // checked.
    EXPECT_DOUBLE_EQ(h.numero(4, 7), 1500);
    EXPECT_EQ(h.texto(3, 8), "Total General:");
    EXPECT_DOUBLE_EQ(h.numero(4, 8), 1500);
    // The one notice is that of F5 without a process; neither report run added another.
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
    olvidar_ventana("FrmContabilidad");
    olvidar_ventana("FrmRpsto");
    olvidar_ventana("FrmCtaTrab");
    olvidar_ventana("FrmConSCta");
    olvidar_ventana("Frmconppto");
}
