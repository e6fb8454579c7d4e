// FrmRNP offscreen: registered by name, the kept grouping, "Liquidar" on the
// saved-filter choice, the filters' editor by name, the drill-down into the
// concepts per worker and the payment through the treasury's window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <vector>

#include "common/ajustes.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_empx_con.h"
#include "reports/ui/frm_rnp.h"
#include "reports/ui/ventanas_reports.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_ing_egr.h"

// Follows the processed-payroll window from its saved grouping to the report, the drill-down and
// the payment. The setup stores one saved filter before any window opens, since "Liquidar" depends
// on choosing it. Tests that need figures call ver_febrero first; cells are then addressed by
// column and row. Windows opened by name are caught by a scripted opener, while the payment window
// really opens as a modal dialog and has to be closed from inside its own event loop.
class VentanaNominasProcesadas : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("insert into trab_filtros (tf_descrip, tf_filtro) values ('Sueldo e IVSS', '20,22')");
        registrar_ventanas_reports();
    }
    std::unique_ptr<FrmRNP> abrir()
    {
        return std::unique_ptr<FrmRNP>(qobject_cast<FrmRNP*>(crear_ventana(QStringLiteral("FrmRNP"))));
    }
    // February of process 2, shown.
    void ver_febrero(FrmRNP* v)
    {
        v->cmbProcesos->setCurrentIndex(v->cmbProcesos->findData(2));
        v->DTPDesde->setDate(desde());
        v->DTPHasta->setDate(hasta());
        // Fixes the grouping, which would otherwise come from the stored setting, so the cell
        // positions used by the tests hold.
        v->CmbAd->setCurrentIndex(0);
        ver_reporte(v);
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaNominasProcesadas);

TEST_P(VentanaNominasProcesadas, AbreConLaAgrupacionGuardada)
{
    // Has to precede the opening, where the stored 2 selects "Sucursal".
    guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("Dep"), QStringLiteral("2"));
    auto v = abrir();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Nóminas Procesadas");
    EXPECT_EQ(v->CmbAd->currentText(), "Sucursal");
    EXPECT_EQ(v->cmbProcesos->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbOrdenar->currentText(), "Apellido");
    EXPECT_EQ(v->DTPDesde->date().day(), 1);
    EXPECT_EQ(v->fpReporte->hoja().texto(1, 4), "Nómina Procesada ");

    // Emitted by hand because setCurrentIndex does not send activated, the signal on which the
    // window stores the grouping.
    emit v->CmbAd->activated(1);
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("Dep"), QString()), "1");

    EXPECT_FALSE(v->tbLiquidar->isEnabled());
    v->cmbFiltros->setCurrentIndex(v->cmbFiltros->findText("Sueldo e IVSS"));
    EXPECT_TRUE(v->tbLiquidar->isEnabled());
    // Has no al_abrir action, so the editor counts as closed at once with nothing added.
    AbridorGuion abridor;
    v->cmdCrear->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmFiltros");
    // Coming back from the editor resets the filter, and with it "Liquidar" is disabled again.
    EXPECT_EQ(v->cmbFiltros->currentIndex(), 0);
    EXPECT_FALSE(v->tbLiquidar->isEnabled());
}

TEST_P(VentanaNominasProcesadas, DobleClicAbreLosConceptosPorTrabajador)
{
    auto v = abrir();
    ASSERT_TRUE(v);
    ver_febrero(v.get());
    EXPECT_TRUE(avisos_->mostrados.empty());
    // Guards the positions used below: column 4 must be the bonus, with its heading in row 7 and
    // the first worker in row 8.
    ASSERT_EQ(v->fpReporte->hoja().texto(4, 7), "BONO");

    AbridorGuion abridor;
    v->doble_clic(4, 8);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmEmpxCon");
    // Gives null if the request carries another type of argument, hence the assertion before the
    // fields are read.
    const auto* d = argumento_ventana<DesgloseConceptos>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id_trabajador, 3);
    // The request carries the concept's code, BON, and not the heading BONO seen on the sheet.
    EXPECT_EQ(d->concepto, "BON");
    EXPECT_EQ(d->desde, desde());
    EXPECT_EQ(d->hasta, hasta());

    // The headings' row: every worker; a total or empty row: nothing.
    v->doble_clic(1, 7);
    ASSERT_EQ(abridor.pedidos.size(), 2u);
    EXPECT_EQ(argumento_ventana<DesgloseConceptos>(abridor.pedidos[1].argumento)->id_trabajador, 0);
    v->doble_clic(4, 11);
    v->doble_clic(4, 12);
    // Still two requests, so neither of the last two clicks opened anything.
    EXPECT_EQ(abridor.pedidos.size(), 2u);
    EXPECT_TRUE(avisos_->mostrados.empty());

    // The drill-down runs the concepts per worker on them.
    std::unique_ptr<FrmEmpxCon> e(
        qobject_cast<FrmEmpxCon*>(crear_ventana(QStringLiteral("FrmEmpxCon"), nullptr, abridor.pedidos[0].argumento)));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->cmbConceptos->currentText(), "Bono");
    EXPECT_EQ(e->DTPDesde->date(), desde());
}

TEST_P(VentanaNominasProcesadas, LiquidarPreguntaPorElPagoDuplicado)
{
    auto v = abrir();
    ASSERT_TRUE(v);
    bajo_menu(c(), v.get(), "11.003.006");
    // Nothing shown yet.
    v->cmbFiltros->setCurrentIndex(v->cmbFiltros->findText("Sueldo e IVSS"));
    // The chosen filter enables the action, but without a report on the sheet there is nothing to
    // pay and only a notice appears.
    v->mnDetallado->trigger();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"No hay informacion que visualizar"}));

    ver_febrero(v.get());
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, anticipo) "
        "values (1, 'BANCO1', ?, '', 'TR', 'NOMINA', 'PROVEEDOR UNO', 0)",
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    // The amount is 0.40 above the two lines paid below, 4100.00 + 164.00 = 4264.00. The question
    // still appears, so it does not take a payment equal to that sum.
    sql("insert into ren_cxp (id_mov, descripcion, monto) values (1, 'PAGO', ?)", {*Decimal::de_sql(u"4264.40")});

    // No: nothing opens.
    avisos_->responder(false);
    // Armed before the trigger, because a modal window would block the test there. The timer would
    // fire inside that window's event loop, record the failure and close it.
    QTimer::singleShot(0, [] {
        if (auto* d = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "se abrió una ventana";
            d->close();
        }
    });
    v->mnDetallado->trigger();
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(avisos_->preguntas[0],
              "Ya existe un pago asociado\nBanco BANCO1\nFecha 01/03/2024\nConcepto NOMINA\n¿Desea Continuar?");
    EXPECT_EQ(avisos_->preguntas_no, avisos_->preguntas);
    // Lets the timer fire now if it is still pending; otherwise it would go off inside the payment
    // window opened next and close it as a failure.
    QApplication::processEvents();

    // Yes: the expense with the lines per account.
    avisos_->responder(true);
    QStringList lineas;
    // Registered before the trigger, which does not return until the dialog closes. The rows are
    // copied first and reject then ends the dialog without accepting it.
    al_mostrarse<FrmIngEgr>([&lineas](FrmIngEgr* d) {
        for (int i = 0; i < d->Lista->topLevelItemCount(); ++i)
            lineas << textos_fila(d->Lista, i).mid(0, 3).join(QLatin1Char('|'));
        d->reject();
    });
    v->mnResumido->trigger();
    // One line for each account, with the concept and period as its text and the amount in the
    // local format.
    EXPECT_EQ(lineas, QStringList({"2.1.02|Sueldo Desde 01/02/2024 Al 29/02/2024|4.100,00",
                                   "2.1.07|IVSS Desde 01/02/2024 Al 29/02/2024|164,00"}));
}
