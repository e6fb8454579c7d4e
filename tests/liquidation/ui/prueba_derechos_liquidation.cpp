// The rights of the liquidation windows on their menu: "Guardar", the
// delete, "Liquidar" (the payment it opens) and the other lines of a saved
// liquidation, refused to a user without the right and written for one with
// every right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "common/ui/ventanas.h"
#include "engine/apoyo_motor.h"
#include "liquidation/ui/frm_asig_ded.h"
#include "liquidation/ui/frm_liquidacion.h"
#include "liquidation/ui/ventanas_liquidation.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_ing_egr.h"

// Named: the room's tests are built together.
namespace prueba_derechos_liquidation {

// The rows of filas() name this menu, but each set-up opens its window under the menu it is
// handed, not under this constant.
const QString menu_liquidacion = QStringLiteral("11.002.010");

// Each row of filas() splits a writing action in three: a set-up that prepares the window, the
// function it returns, which does the write, and a reading of what the write changes. Keep the
// write itself out of the set-up, or the reading can no longer tell the two apart.
class DerechosLiquidacion : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        sql("update trabajador set sueldo=1200, venezolano='V' where id_trabajador in (7,8)");
        // From 31/01/2021 to the egress of 01/03/2024 there are three full years, so drawing his
        // sheet raises the overdue-vacation question that con_hoja answers.
        sql("update trabajador set fecha_ing=? where id_trabajador=8", {QDate(2021, 1, 31)});
        // Without the legal days the window draws no sheet, and "Guardar" and "Liquidar" would
        // have nothing to work on.
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15, emp_utilidad=30");
        tasas_de(2020, QDate::currentDate().year() + 1);
        // The ledger must reach March 2024, the month of the egress in con_hoja; otherwise the
        // sheet is refused.
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
            "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc) values (8,3,2024,0,0,0,0,0,0)");
        // Worker 7's saved liquidations: 5 with a stored other line, 6 to
        // delete.
        sql("insert into enc_liquidacion (liq_id, liq_trab, liq_egr, liq_dia, liq_sdo, liq_sdi, liq_sin, liq_mov) "
            "values (5,7,?,0,1200,40,0,'Por Renuncia Trabajador'), (6,7,?,0,1200,40,0,'Por Renuncia Trabajador')",
            {QDate(2024, 6, 1), QDate(2024, 7, 1)});
        // The -1 in ren_man marks a line entered by hand, the kind FrmAsigDed lists. It is the
        // only line of liquidation 5, so row 0 and the queries on ren_liq=5 both mean this one.
        sql("insert into ren_liquidacion (ren_liq, ren_cc, ren_des, ren_dia, ren_mon, ren_man) values "
            "(5,'X1','Guardada',1,50,-1)");
        registrar_ventanas_liquidation();
    }

    // The window as the menu opens it.
    std::shared_ptr<FrmLiquidacion> abrir(const QString& menu)
    {
        // Shared, because a std::function needs copyable captures: the copy held by the returned
        // action keeps the window alive until the action has run.
        std::shared_ptr<FrmLiquidacion> v(
            qobject_cast<FrmLiquidacion*>(crear_ventana(QStringLiteral("FrmLiquidacion"), nullptr, {}, menu)));
        EXPECT_TRUE(v);
        return v;
    }
    // Worker 8's sheet for reason 1 and egress 01/03/2024 (his overdue
    // periods not shown).
    std::shared_ptr<FrmLiquidacion> con_hoja(const QString& menu)
    {
        auto v = abrir(menu);
        v->cmbLiquidacion->setCurrentIndex(1);
        v->DtpEgreso->setDate({2024, 3, 1});
        v->txtcodigo->setText(QStringLiteral("8"));
        v->buscar_datos();
        // The No has to be waiting before verReporte, which asks its question while it draws.
        avisos_->responder(false);
        v->verReporte();
        return v;
    }
    // The other lines of liquidation 5, over the window that opens them,
    // with the stored line chosen.
    std::function<void()> otras_lineas(const QString& menu, const std::function<void(FrmAsigDed&)>& accion)
    {
        auto v = abrir(menu);
        v->poner_liquidacion(5, 7);
        // The dialog works on the caller's vector, so the action captures it too. It starts empty:
        // the line shown comes from the database.
        auto lineas = std::make_shared<std::vector<LineaLiquidacion>>();
        // The window's own dialog: it stands in the window and goes with it.
        auto* d = new FrmAsigDed(5, *lineas, v.get());
        d->Lista->setCurrentItem(d->Lista->topLevelItem(0));
        return [v, lineas, d, accion] {
            accion(*d);
        };
    }
    // Counts and amounts alike are read as text, so one row type serves them all.
    QString valor(const char* consulta) { return valor_unico(c(), QString::fromLatin1(consulta)).toString(); }

    // One row per writing action of the windows.
    std::vector<AccionVentana> filas()
    {
        // GuardarYEliminar takes the first two rows by position: add new ones after them.
        return {
            {"FrmLiquidacion Guardar", menu_liquidacion, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = con_hoja(menu);
                 return [this, v] {
                     // Answered here and not in the set-up, so that this Yes goes to the save's
                     // confirmation.
                     avisos_->responder(true);
                     v->guardar();
                 };
             },
             [this] {
                 // Both stored liquidations are worker 7's, so this goes from 0 to 1 when the save
                 // is written.
                 return valor("select count(*) from enc_liquidacion where liq_trab=8");
             }},
            {"FrmLiquidacion eliminar", menu_liquidacion, permiso_eliminar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = abrir(menu);
                 // Column 2 shows the liquidation's number. The row is looked up by it because the
                 // list also holds number 5.
                 for (int i = 0; i < v->Lista->topLevelItemCount(); ++i)
                     if (v->Lista->topLevelItem(i)->text(2) == QLatin1String("6"))
                         v->Lista->setCurrentItem(v->Lista->topLevelItem(i));
                 return [this, v] {
                     avisos_->responder(true);
                     v->eliminar_liquidacion();
                 };
             },
             [this] {
                 return valor("select count(*) from enc_liquidacion where liq_id=6");
             }},
            {"FrmLiquidacion Liquidar", menu_liquidacion, permiso_modificar,
             [this](const QString& menu) -> std::function<void()> {
                 auto v = con_hoja(menu);
                 return [this, v] {
                     // Set before the click, which does not return while the modal payment window
                     // is open: the timer fires inside that window's own event loop, counts it and
                     // closes it.
                     QTimer::singleShot(0, [this] {
                         if (auto* d = qobject_cast<FrmIngEgr*>(QApplication::activeModalWidget())) {
                             ++pagos_abiertos_;
                             d->reject();
                         }
                     });
                     v->cmdRegistrar->click();
                 };
             },
             [this] {
                 return QString::number(pagos_abiertos_);
             }},
            {"FrmAsigDed + (línea guardada)", menu_liquidacion, permiso_modificar,
             [this](const QString& menu) {
                 return otras_lineas(menu, [](FrmAsigDed& d) {
                     // Loads the stored line into the boxes, so that cmdAdd rewrites it, 50 to 75,
                     // instead of adding another.
                     d.editar(0);
                     d.txtMonto->setText(QStringLiteral("75"));
                     d.cmdAdd->click();
                 });
             },
             [this] {
                 return valor("select ren_mon from ren_liquidacion where ren_liq=5");
             }},
            {"FrmAsigDed eliminar (línea guardada)", menu_liquidacion, permiso_eliminar,
             [this](const QString& menu) {
                 return otras_lineas(menu, [this](FrmAsigDed& d) {
                     avisos_->responder(true);
                     d.eliminar();
                 });
             },
             [this] {
                 return valor("select count(*) from ren_liquidacion where ren_liq=5");
             }},
        };
    }

    // Counted here because a rejected payment leaves no record to query. It is not reset between
    // runs, so only its change tells whether a window opened.
    int pagos_abiertos_ = 0;
};
TAZVEL_SOLO_ESCRITORIO(DerechosLiquidacion);

TEST_P(DerechosLiquidacion, CadaEscrituraPideSuDerecho)
{
    comprobar_derechos(c(), avisos_, filas());
}

// On both kinds: the save and the delete of the window.
class DerechosLiquidacionAmbos : public DerechosLiquidacion {};
// A class of its own, since the kinds are set per fixture: the full set of rows stays with
// DerechosLiquidacion.
TAZVEL_AMBOS_TIPOS(DerechosLiquidacionAmbos);

TEST_P(DerechosLiquidacionAmbos, GuardarYEliminar)
{
    const std::vector<AccionVentana> todas = filas();
    comprobar_derechos(c(), avisos_, {todas[0], todas[1]});
}

}  // namespace prueba_derechos_liquidation
