// The guarantee receipts and the trust summary as windows: the guarantee
// window's "Imprimir" hands its workers and last day over and the receipt
// dialog lays them out when it shows; the trust summary takes the ledger
// window's choices (when it opens and when it is open already), builds,
// and refuses a first month after the last one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <memory>

#include "benefits/recibo_garantia.h"
#include "benefits/seleccion_prestaciones.h"
#include "benefits/ui/frm_prest_fijo.h"
#include "benefits/ui/frm_rec_pres.h"
#include "benefits/ui/frm_res_fide.h"
#include "benefits/ui/ventanas_benefits.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "engine/apoyo_tasas.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "support/avisos_guion.h"
#include "support/ventanas_guion.h"

// Named: the room's tests are built together.
namespace prueba_frm_rec_pres {

// Fixture for both tests: one worker, 101, with a single benefits row of 750 for June 2024, so the
// 750 expected on the receipt and in the summary traces back to that row. preparar() also
// registers the real windows, because the tests build them by name through crear_ventana().
class VentanasRecibo : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        registrar_ventanas_benefits();
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (40,'Empleado',0)");
        sql("insert into clasificacion (cla_id, cla_des, cla_cod) values (90,'ORIENTE',4)");
        anios_de_tasa(c(), 2024, 2024, Decimal(12));
        sql("update empresa set emp_bono_vac_ley=15");
        // Type 40 and branch 90 are the rows inserted above; the summary's combos show them as
        // "Empleado" and "ORIENTE". The worker is "Activo" with directivo at 0, which fits the
        // condition and the flag that the guarantee window hands over.
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
            "cla_id, directivo, vendedor, instalador, cobrador, zurdo) "
            "values (101,'101','ANA','PEREZ',?,'Activo',40,90,0,0,0,0,0)",
            {QDate(2015, 3, 10)});
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones) "
            "values (101,6,2024,15,750)");
        sesion().empresa.empresa_razon_social = QStringLiteral("EMPRESA DE PRUEBA");
    }
    void TearDown() override
    {
        // Both names are forgotten while the base fixture is still up, so the registrations made
        // in preparar() do not outlive the test.
        olvidar_ventana(QStringLiteral("FrmRecPres"));
        olvidar_ventana(QStringLiteral("FrmResFide"));
        PruebaMotor::TearDown();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasRecibo);

TEST_P(VentanasRecibo, ImprimirDeLaGarantiaAbreLosRecibos)
{
    FrmPrestFijo garantia(nullptr, QDate(2024, 6, 10));
    ASSERT_TRUE(garantia.cmdImprimnir->isEnabled());
    // The month list counts from 0, so index 5 is June. The hand-over must then carry the last day
    // of that month, 30 June, and not the 10 June the window was opened on.
    garantia.CmbMesH->setCurrentIndex(5);
    AbridorGuion abridor;
    garantia.cmdImprimnir->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmRecPres"));
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    const auto* s = argumento_ventana<SeleccionReciboPrestaciones>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fecha_hasta, QDate(2024, 6, 30));
    EXPECT_EQ(s->trabajadores.condicion, QStringLiteral("Activo"));
    EXPECT_TRUE(s->trabajadores.sin_directivos);

    // The dialog lays the receipts out when it shows; Esc closes it.
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmRecPres"), nullptr, abridor.pedidos[0].argumento));
    // w owns the dialog, which has no parent; recibos is the same object, typed so that its
    // controls can be reached.
    auto* recibos = qobject_cast<FrmRecPres*>(w.get());
    ASSERT_TRUE(recibos);
    EXPECT_EQ(recibos->windowTitle(), QStringLiteral("Recibo de Prestaciones"));
    EXPECT_EQ(recibos->cmbExcel->text(), QStringLiteral("Exportar"));
    // Built but not shown, the dialog has an empty sheet: the rows counted further down come from
    // show().
    EXPECT_EQ(recibos->fpReporte->hoja().filas(), 0);
    recibos->show();
    const Hoja& h = recibos->fpReporte->hoja();
    ASSERT_EQ(h.filas(), 2 * filas_recibo + 2);
    EXPECT_EQ(h.texto(2, 6), QStringLiteral("EMPRESA DE PRUEBA"));
    // Cells are addressed column first, then row. A last day of 30 June gives the three months
    // that end there, April to June.
    EXPECT_EQ(h.texto(4, 13), QStringLiteral("04-2024 Al 06-2024"));
    EXPECT_DOUBLE_EQ(h.numero(columnas_recibo, 17), 750);
    EXPECT_TRUE(avisos_->textos().empty());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers the key before it returns, so the dialog's visibility can be checked on
    // the next line without running the event loop.
    QApplication::sendEvent(recibos, &esc);
    EXPECT_FALSE(recibos->isVisible());
}

TEST_P(VentanasRecibo, ResumenTomaLaSeleccionDelLibro)
{
    std::unique_ptr<QWidget> w(
        crear_ventana(QStringLiteral("FrmResFide"), nullptr,
                      SeleccionResumenFideicomiso{40, 90, 0, QDate(2024, 4, 1), QDate(2024, 6, 1)}));
    auto* v = qobject_cast<FrmResFide*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Resumen Fideicomiso"));
    EXPECT_EQ(v->cmbOrdenar->currentText(), QStringLiteral("Apellido"));
    EXPECT_EQ(v->Cmbver->currentText(), QStringLiteral("Resumido"));
    EXPECT_EQ(v->cmbNomina->currentText(), QStringLiteral("Empleado"));
    EXPECT_EQ(v->cmbSucursal->currentText(), QStringLiteral("ORIENTE"));
    EXPECT_EQ(v->cmbProcesos->currentIndex(), 0);
    EXPECT_EQ(v->DTPDesde->date(), QDate(2024, 4, 1));
    EXPECT_EQ(v->DTPHasta->date(), QDate(2024, 6, 1));
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4),
              QStringLiteral("Fideicomiso desde 01/04/2024 Al 01/06/2024 Tipo Trabajador Empleado Sucursal ORIENTE"));
    // The row count is asserted before the worker's cells are read: her name and her 750 both
    // stand in row 8 of the nine.
    ASSERT_EQ(h.filas(), 9);
    EXPECT_EQ(h.texto(2, 8), QStringLiteral("ANA PEREZ"));
    EXPECT_DOUBLE_EQ(h.numero(13, 8), 750);

    // Open already: the next hand-over is taken; a first month after the
    // last one is refused and the sheet stays.
    v->tomar_argumento(SeleccionResumenFideicomiso{0, 0, 0, QDate(2024, 7, 1), QDate(2024, 6, 1)});
    EXPECT_EQ(v->cmbNomina->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(v->cmbSucursal->currentIndex(), 0);
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{QStringLiteral("La fecha de inicio no puede ser mayor a la fecha final")});
    // h still refers to the same sheet, so nine rows here mean that the refusal did not clear the
    // summary built at opening.
    EXPECT_EQ(h.filas(), 9);
}

}  // namespace prueba_frm_rec_pres
