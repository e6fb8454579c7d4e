// The budget report window: its filters, "Ver" with and without a year, the
// keys and its registration by name.
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <initializer_list>
#include <memory>

#include "../apoyo_contabilidad.h"
#include "accounting/ui/frm_rpsto.h"
#include "accounting/ui/ventanas_accounting.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "support/herramientas.h"

class VentanaPresupuesto : public PruebaContabilidad {
protected:
    void preparar() override
    {
        llaves(false);
        sql("insert into tipo_centro_costo (tcc_id, descripcion) values (1,'Administración'),(2,'Producción')");
        sql("insert into centro_costo (cc_id, descripcion, tcc_id) values (10,'Oficina',1),(20,'Planta',2)");
        sql("insert into trab_nomina (id_trabajador, id_concepto, id_proceso, id_nomina, monto, fecha_inicio, "
            "fecha_fin) values (1,1,1,1,0,'2024-01-01','2024-01-15')");
        llaves(true);
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaPresupuesto);

TEST_P(VentanaPresupuesto, FiltrosYVer)
{
    registrar_ventanas_accounting();
    std::unique_ptr<QWidget> w(crear_ventana("frmrpsto"));
    auto* v = qobject_cast<FrmRpsto*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte Presupuesto");
    EXPECT_EQ(v->cmbAnio->currentText(), "(Seleccione)");
    EXPECT_EQ(v->cmbAnio->itemText(1), "2024");
    EXPECT_EQ(v->cmbMes->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbMes->count(), 13);
    EXPECT_EQ(v->cmbcalculos->currentText(), "Administrativo");
    EXPECT_FALSE(v->chkInv->isChecked());
    EXPECT_EQ(v->cmbPartida->itemText(2), "Producción / Planta");

    // A type chosen narrows the centres.
    v->cmbCC->setCurrentIndex(2);
    emit v->cmbCC->activated(2);
    ASSERT_EQ(v->cmbPartida->count(), 2);
    EXPECT_EQ(v->cmbPartida->itemText(1), "Planta");

    v->verReporte();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Seleccione el año del presupuesto"});
    v->cmbAnio->setCurrentIndex(1);
    v->cmbMes->setCurrentIndex(3);
    // F5 runs "Ver" from the window and from whichever control has the
    // focus, also from a list's drop-down, a window of its own that keeps
    // its keys.
    Hoja& h = v->fpReporte->hoja();
    for (QWidget* control :
         std::initializer_list<QWidget*>{v, v->cmbAnio, v->chkInv, v->fpReporte, v->cmbMes->view()}) {
        h.poner_filas(0);
        h.poner_columnas(1);
        control->setFocus();
        pulsar_tecla(control, Qt::Key_F5);
        EXPECT_EQ(h.columnas(), 12) << control->objectName().toStdString();
        EXPECT_EQ(h.texto(1, 4), "Presupuesto año 2024 mes Marzo") << control->objectName().toStdString();
    }
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
    olvidar_ventana("FrmRpsto");
    olvidar_ventana("FrmCtaTrab");
    olvidar_ventana("FrmConSCta");
}
