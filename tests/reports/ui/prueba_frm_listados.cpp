// The active-and-retired and the detailed-listing windows offscreen: their
// filters at opening and a "Ver" with them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <memory>

#include "common/ui/controles.h"
#include "common/ui/ventanas.h"
#include "payroll/ui/filtros_reporte.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_act_egr.h"
#include "reports/ui/frm_list_emp.h"
#include "reports/ui/ventanas_reports.h"

// Opens the two listing windows by name, checks the filters they propose, narrows the listing and
// reads the total in the last row. The filters have to be set before verReporte, which is what
// fills the rows under test. An empty avisos_ afterwards shows that the choice was accepted.
class VentanasListados : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasListados);

TEST_P(VentanasListados, ActivosYEgresados)
{
    std::unique_ptr<FrmActEgr> v(qobject_cast<FrmActEgr*>(crear_ventana(QStringLiteral("FrmActEgr"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Trabajadores Activos y Retirados");
    // The proposed start is the first of a month, so only the day is compared and the check holds
    // in whatever month it runs.
    EXPECT_EQ(v->DTPDesde->date().day(), 1);
    EXPECT_FALSE(fecha_opcional(v->DTPSdo).isValid());
    EXPECT_EQ(v->cmbCondicion->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbOrdenar->currentText(), "Apellido");
    EXPECT_EQ(v->cmbSucursal->currentText(), "(Seleccione)");
    v->cmbCondicion->setCurrentIndex(1);
    v->verReporte();
    EXPECT_TRUE(avisos_->mostrados.empty());
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4), "Listado de Trabajadores Activos");
    EXPECT_EQ(h.texto(1, h.filas()), "Total Trabajadores (4)");
}

TEST_P(VentanasListados, Detallado)
{
    // Gives all the workers the lowest id_cargo there is, before the window is built and the
    // listing is run.
    sql("update trabajador set tipocargo=(select min(id_cargo) from trab_cargos)");
    std::unique_ptr<FrmListEmp> v(qobject_cast<FrmListEmp*>(crear_ventana(QStringLiteral("FrmListEmp"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Listado de Empleados Detallados");
    EXPECT_EQ(v->cmbCondicion->currentText(), "Activo");
    EXPECT_EQ(v->cmbFiltro->currentText(), "(Todos)");
    // The window holds two code boxes of the same kind; the object name of the second one tells it
    // apart from the first.
    EXPECT_EQ(v->hasta->txtcodigo->objectName(), "txtcodigo2");
    EXPECT_EQ(v->fpReporte->hoja().columnas(), 9);
    // Both limits belong to the range: codes 4 to 5 give a total of 2 workers.
    v->desde->txtcodigo->setText(QStringLiteral("4"));
    v->hasta->txtcodigo->setText(QStringLiteral("5"));
    v->verReporte();
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(v->fpReporte->hoja().texto(1, v->fpReporte->hoja().filas()), "Total Trabajadores ( 2 ) ");
}
