// FrmRepEmpleados and FrmRepGen offscreen: registered by name, their
// defaults, "Ver" through the toolbar's command.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <memory>

#include "common/ui/ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_rep_empleados.h"
#include "reports/ui/frm_rep_gen.h"
#include "reports/ui/ventanas_reports.h"

// Creates each window as a plain QWidget, casts it to its class to read the controls, and asks for
// the report through ver_reporte, the call shared by report windows. The tests compare the sheet
// before and after that call. Notices pile up in avisos_ during a test, so a later count also
// covers the earlier runs.
class VentanasListadosPersonal : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasListadosPersonal);

TEST_P(VentanasListadosPersonal, Empleados)
{
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmRepEmpleados")));
    // The cast only gives a typed view of the window; w keeps the ownership, so v must not be
    // deleted or outlive it.
    auto* v = qobject_cast<FrmRepEmpleados*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Empleados");
    EXPECT_EQ(v->cmbCondicion->currentText(), "Activo");
    EXPECT_EQ(v->cmbNomina->currentText(), "Tipo Trabajador");
    EXPECT_EQ(v->cmbFiltro->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbSucursal->currentText(), "(Seleccione)");
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.columnas(), 9);
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE TRABAJADORES");

    v->cmbFiltro->setCurrentIndex(v->cmbFiltro->findData(2));
    ver_reporte(v);
    EXPECT_TRUE(avisos_->mostrados.empty());
    // Four rows from row 7 on, the first of them with the name of the group, "Obreros".
    EXPECT_EQ(filas_hoja(h, 7).size(), 4);
    EXPECT_EQ(h.texto(1, 7), "Obreros");
}

TEST_P(VentanasListadosPersonal, General)
{
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmRepGen")));
    auto* v = qobject_cast<FrmRepGen*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte General");
    EXPECT_EQ(v->cmbCondicion->currentText(), "(Seleccione)");
    EXPECT_EQ(v->cmbOD->currentText(), "(Sueldo)");
    EXPECT_EQ(v->DTPDesde->date().day(), 1);
    // Nothing before the first "Ver".
    EXPECT_EQ(v->fpReporte->hoja().filas(), 0);

    ver_reporte(v);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe seleccionar una de las opciones"}));
    // The refused run still writes the heading, with the text the list shows at that moment.
    EXPECT_EQ(v->fpReporte->hoja().texto(1, 4), "Listado de (Seleccione)");

    v->cmbCondicion->setCurrentIndex(3);
    // A month with nobody to list: the report is still built and closes with a total of 0 instead
    // of a notice.
    v->DTPDesde->setDate(QDate(2020, 1, 1));
    v->DTPHasta->setDate(QDate(2020, 1, 31));
    ver_reporte(v);
    // Still the one notice of the first run, so this one was accepted.
    EXPECT_EQ(avisos_->textos().size(), 1u);
    EXPECT_EQ(v->fpReporte->hoja().texto(1, 4), "Listado de Liquidados");
    // The rows are taken from row 6 on, so at(1) is row 7 of the sheet.
    EXPECT_EQ(filas_hoja(v->fpReporte->hoja(), 6).at(1), "Total General 0|||||");
}
