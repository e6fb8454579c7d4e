// "Anular" and "Eliminar" of the movement window: what it hands to the
// operations (the account and payee shown, the date), when it stays open and
// when it closes.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include "../apoyo_tesoreria.h"
#include "common/sesion.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "treasury/ui/frm_ing_egr.h"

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
    // No to the confirmation closes it all the same.
    {
        FrmIngEgr v(LadoMovimiento::Egreso, 5);
        v.show();
        avisos_->responder(true);
        avisos_->responder(false);
        pulsar(v, "eli");
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(fila_texto("select count(*) from enc_cxp where id_mov=5"), "1");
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
