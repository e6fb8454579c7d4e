// "Anular" and "Eliminar" of the movement window: what it hands to the
// operations (the account and payee shown, the date), when it stays open
// (a refusal, a No) and when it closes (done); and the refusal of a second payment, which opens the
// movement that paid first for its «Anular».
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <functional>
#include <memory>

#include "../apoyo_tesoreria.h"
#include "common/sesion.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "treasury/ui/frm_ing_egr.h"
#include "treasury/ui/movimiento_tesoreria.h"

class VentanaAnulacion : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        sql("delete from cierre_adm");
        sql("delete from permisologia where men_id='02.001'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('02.001','V','000000000',0,-1,-1,-1)");
        egreso(5, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), "900", "TR");
        sql("insert into ren_cxp (id_mov, cc_mov, descripcion, monto) values (5,'6.1','UNO',100)");
    }
    static void pulsar(FrmIngEgr& v, const char* clave)
    {
        v.Toolbar1->findChild<QAction*>(QLatin1String(clave))->trigger();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaAnulacion);

TEST_P(VentanaAnulacion, AnularCierraLaVentanaConLaCuentaYElBeneficiarioMostrados)
{
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    avisos_->responder(true);
    pulsar(v, "anu");
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_EQ(fila_texto("select status from enc_cxp where id_mov=5"), "ANULADO");
    EXPECT_EQ(auditorias(QStringLiteral("Anuló movimiento de egreso del banco UNO de fecha 10/05/2024 beneficiario "
                                        "PROVEEDOR UNO  nro movimiento 5")),
              1);
}

TEST_P(VentanaAnulacion, EliminarYSusRespuestas)
{
    // A refusal is shown and the window stays open.
    sql("update enc_cxp set nro_asi='20240510-0001' where id_mov=5");
    {
        FrmIngEgr v(LadoMovimiento::Egreso, 5);
        v.show();
        pulsar(v, "eli");
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(avisos_->textos().back(), "No se puede eliminar un movimiento ya contabilizado");
    }
    // No to the reconciliation question: open, nothing shown.
    sql("update enc_cxp set nro_asi=null, f_conciliacion='2024-05-20' where id_mov=5");
    const size_t mostrados = avisos_->mostrados.size();
    {
        FrmIngEgr v(LadoMovimiento::Egreso, 5);
        v.show();
        avisos_->responder(false);
        pulsar(v, "eli");
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(avisos_->mostrados.size(), mostrados);
    }
    // No to the confirmation of «Eliminar» or «Anular»: the clerk goes on
    // with the movement, nothing written.
    for (const char* clave : {"eli", "anu"}) {
        SCOPED_TRACE(clave);
        FrmIngEgr v(LadoMovimiento::Egreso, 5);
        v.show();
        avisos_->responder(true);
        avisos_->responder(false);
        pulsar(v, clave);
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(fila_texto("select count(*), max(status) from enc_cxp where id_mov=5"), "1|PENDIENTE");
    }
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    avisos_->responder(true);
    avisos_->responder(true);
    pulsar(v, "eli");
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp where id_mov=5"), "0");
    EXPECT_EQ(fila_texto("select count(*) from ren_cxp where id_mov=5"), "0");
}

// A second copy of the window meets the movement annulled by the first:
// refused, nothing asked, and shown at once as it stands, read only, with
// the amounts it had and no «Anular» or «Eliminar».
TEST_P(VentanaAnulacion, LaSegundaCopiaLoMuestraAnuladoAlInstante)
{
    FrmIngEgr una(LadoMovimiento::Egreso, 5);
    FrmIngEgr otra(LadoMovimiento::Egreso, 5);
    una.show();
    otra.show();
    avisos_->responder(true);
    pulsar(una, "anu");
    ASSERT_EQ(fila_texto("select status from enc_cxp where id_mov=5"), "ANULADO");
    avisos_->preguntas.clear();
    pulsar(otra, "anu");
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(avisos_->textos().back(),
              "El egreso Id Movimiento 5 fue anulado por otro usuario después de abrirlo: no se escribió nada. La "
              "ventana lo muestra ahora anulado, con los montos que tenía.");
    EXPECT_TRUE(otra.isVisible());
    for (const char* clave : {"act", "anu", "eli"})
        EXPECT_FALSE(otra.Toolbar1->findChild<QAction*>(QLatin1String(clave))->isEnabled()) << clave;
    EXPECT_FALSE(otra.txtConcepto->isEnabled());
    EXPECT_EQ(otra.txtMonto->text(), "100,00");
}

// A window on a payment another clerk deleted, whose id the next payment
// took: its «Anular» is refused naming what happened, asks nothing, and
// the other payment stands; the window then offers nothing to write.
TEST_P(VentanaAnulacion, UnaVentanaViejaNoAnulaElPagoQueTomoSuId)
{
    sql("update enc_cxp set usuario='ANA', hr='2024-05-10 09:00:00' where id_mov=5");
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    sql("delete from ren_cxp where id_mov=5");
    sql("delete from enc_cxp where id_mov=5");
    egreso(5, "BANCO1", QDateTime(QDate(2024, 5, 31), QTime(0, 0)), "901", "TR");
    sql("update enc_cxp set usuario='LUIS', hr='2024-05-31 11:00:00' where id_mov=5");
    sql("insert into ren_cxp (id_mov, cc_mov, descripcion, monto) values (5,'6.1','DOS',200)");
    pulsar(v, "anu");
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(avisos_->textos().back(),
              "El egreso Id Movimiento 5 que abrió ya no existe: otro usuario lo eliminó y ese Id Movimiento es ahora "
              "el de otro egreso (del 31/05/2024, beneficiario PROVEEDOR UNO, por 200,00): no se escribió nada.");
    EXPECT_EQ(fila_texto("select status, nro_mov from enc_cxp where id_mov=5"), "PENDIENTE|901");
    EXPECT_TRUE(v.isVisible());
    for (const char* clave : {"act", "anu", "eli"})
        EXPECT_FALSE(v.Toolbar1->findChild<QAction*>(QLatin1String(clave))->isEnabled()) << clave;
}

TEST_P(VentanaAnulacion, ElRechazoDeUnPagoOfreceAbrirElMovimiento)
{
    const QString pregunta = QStringLiteral("¿Desea abrir el movimiento 5 para anularlo?");
    const Fallo pagado = Fallo::regla(QStringLiteral("Ya existe el pago de ...")).con_movimiento(5);
    // Whether a window opened over the caller (closed at once).
    const auto abre_algo = [](const std::function<void()>& f) {
        auto abierta = std::make_shared<bool>(false);
        QTimer::singleShot(0, [abierta] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                *abierta = true;
                d->reject();
            }
        });
        f();
        QApplication::processEvents();
        return *abierta;
    };

    // A failure that names no movement, or a user who may not annul: the
    // message alone.
    const struct {
        const char* caso;
        Fallo fallo;
        int lectura;
    } sin_pregunta[] = {
        {"sin movimiento", Fallo::regla(QStringLiteral("Debe seleccionar una trabajador")), 0},
        {"solo lectura", pagado, -1},
    };
    for (const auto& k : sin_pregunta) {
        SCOPED_TRACE(k.caso);
        sql("update permisologia set lectura=? where men_id='02.001'", {k.lectura});
        EXPECT_FALSE(abre_algo([&] { mostrar_rechazo_pago(k.fallo); }));
        EXPECT_EQ(avisos_->textos().back(), k.fallo.mensaje());
        EXPECT_TRUE(avisos_->preguntas.empty());
    }
    sql("update permisologia set lectura=0 where men_id='02.001'");

    // Asked, No by default: No (Enter) opens nothing.
    avisos_->responder(false);
    EXPECT_FALSE(abre_algo([&] { mostrar_rechazo_pago(pagado); }));
    EXPECT_EQ(avisos_->textos().back(), pagado.mensaje());
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>({pregunta}));

    // Yes: the movement shown, where «Anular» annuls it.
    bool mostrado = false;
    al_mostrarse<FrmIngEgr>([&](FrmIngEgr* v) {
        mostrado = true;
        EXPECT_EQ(v->lblid->text(), QStringLiteral("Id Movimiento 5"));
        avisos_->responder(true);
        pulsar(*v, "anu");
    });
    avisos_->responder(true);
    mostrar_rechazo_pago(pagado);
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(fila_texto("select status from enc_cxp where id_mov=5"), "ANULADO");
}
