// The processed-payroll window inside the main frame: the right click over a
// worker's row pops up the frame's receipt menu, whose "Imprimir Recibo"
// comes back to that open window with the worker, and opens no second one.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/ui/hoja_grid.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/hoja_nomina_procesada.h"
#include "payroll/ui/frm_nomina_procesada.h"
#include "payroll/ui/recibos_entregados.h"
#include "payroll/ui/ventanas_payroll.h"
#include "shell/ui/apoyo_ventanas.h"
#include "shell/ui/mdi_principal.h"

namespace {

// Runs a real main frame and payroll window over the test database and swaps only the receipts
// window for a fake. A receipt request therefore travels from the frame's menu action through the
// open payroll window to FrmNominaMC, where it ends as a pair in recibos_. The fixture opens no
// payroll window itself; a test has to do that before it asks for the receipt menu.
class MenuReciboNomina : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        corrida_de_dos_trabajadores();
        sql(
            QStringLiteral("insert into vendedores (tipo, codigo, nombre, id_login, id_password, activo, tipou) "
                           "values ('V','111','ROSA','rosa','x',-1,1)"));
        sql(QStringLiteral("insert into permisologia (men_id, tipo, codigo) values ('11.002.009','V','111')"));
        sesion().usuario_actual = QStringLiteral("ROSA");
        sesion().usuario_tipo_codigo = QStringLiteral("V;111");
        registrar_ventanas_payroll();
        // The receipts record the worker and mode they are handed once shown.
        registrar_ventana(QStringLiteral("FrmNominaMC"), [this](QWidget* padre, const ArgumentoVentana& a) -> QWidget* {
            EntregaRecibos e;
            // Stays at -1, -1 when no EntregaRecibos is passed, so a lost argument shows up as a
            // wrong pair.
            e.modo = e.id_trabajador = -1;
            if (const auto* dada = argumento_ventana<EntregaRecibos>(a))
                e = *dada;
            // The callback holds its own copy of e because it runs after this creator has
            // returned.
            return new DialogoFalso(QStringLiteral("FrmNominaMC"), padre, [this, e](const QString&, bool) {
                recibos_.push_back({e.id_trabajador, e.modo});
            });
        });
        principal_ = new MDIPrincipal;
        principal_->show();
    }

    void TearDown() override
    {
        // The QPointer is null if the frame was never built or has already been destroyed.
        if (principal_)
            principal_->close();
        // No event loop runs here, so objects queued with deleteLater would linger; the flush
        // destroys them before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        olvidar_ventana(QStringLiteral("FrmNominaProcesada"));
        olvidar_ventana(QStringLiteral("FrmNominaMC"));
        // The fixture does not own this registration, so it is emptied here to keep it from
        // carrying over into the next test.
        registrar_accion_menu(QStringLiteral("mn_001"), nullptr);
        PruebaNominaProcesada::TearDown();
    }

    int ventanas_nomina() const
    {
        int n = 0;
        // A subwindow may hold no widget, hence the null check; each match adds 1 through the
        // bool.
        for (QMdiSubWindow* s : principal_->area()->subWindowList())
            n += s->widget() && s->widget()->objectName() == QLatin1String("FrmNominaProcesada");
        return n;
    }

    QPointer<MDIPrincipal> principal_;
    std::vector<std::pair<int, int>> recibos_;  // worker, mode
};

TEST_P(MenuReciboNomina, ImprimirReciboVuelveALaVentanaAbierta)
{
    // "Nómina" is live now.
    ASSERT_TRUE(principal_->accion(QStringLiteral("mn_19"))->isEnabled());
    ASSERT_TRUE(principal_->accion(QStringLiteral("mn_001"))->isEnabled());
    ASSERT_TRUE(principal_->abrir_ventana(QStringLiteral("FrmNominaProcesada"), Apertura::HijaSinContar, QString(),
                                          ArgumentoVentana()));
    FrmNominaProcesada* v = FrmNominaProcesada::abierta();
    ASSERT_TRUE(v);
    // Selects by the stored process id, not by position; findData gives -1 if process 1 is not in
    // the list.
    v->cmbProcesos->setCurrentIndex(v->cmbProcesos->findData(1));
    v->DTPDesde->setDate(desde_prueba());
    v->DTPHasta->setDate(hasta_prueba());
    v->verReporte();
    const Hoja& h = v->fpReporte->hoja();
    // Rows count from 1, which leaves 0 free to mean "not found"; the loop stops at the first row
    // of worker 2.
    int fila = 0;
    for (int f = 1; f <= h.filas() && !fila; ++f)
        if (trabajador_en_fila(h, f, 7) == 2)
            fila = f;
    ASSERT_GT(fila, 0);

    // Called directly with a row and a screen position, with no mouse event. It has to return
    // while the menu is still up, as the next checks look at the visible popup.
    v->menu_recibo(fila, principal_->mapToGlobal(QPoint(40, 40)));
    QMenu* menu = principal_->menu(QStringLiteral("mn_000"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(sesion().id_trabajador_actual, 2);
    menu->close();
    principal_->accion(QStringLiteral("mn_001"))->trigger();

    ASSERT_EQ(recibos_.size(), 1u);
    EXPECT_EQ(recibos_[0], std::make_pair(2, 1));
    EXPECT_EQ(ventanas_nomina(), 1);
    // The same pointer shows that the window was reused, not closed and built again.
    EXPECT_EQ(FrmNominaProcesada::abierta(), v);

    // With the window closed the item does nothing.
    principal_->area()->closeAllSubWindows();
    // Widgets that delete themselves on close are only queued until this flush, so it must come
    // before the action is triggered again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    principal_->accion(QStringLiteral("mn_001"))->trigger();
    EXPECT_EQ(recibos_.size(), 1u);
    EXPECT_EQ(ventanas_nomina(), 0);
}

TAZVEL_SOLO_ESCRITORIO(MenuReciboNomina);

}  // namespace
