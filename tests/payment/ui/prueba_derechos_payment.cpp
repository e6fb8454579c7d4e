// The rights of the payment window on its menu: the payment by transfer
// and the cheque run, refused to a user without the right (before the
// question and the cheque number) and paid for one with every right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

#include "common/ui/ventanas.h"
#include "payment/apoyo_pago_nomina.h"
#include "payment/ui/frm_pago_nomina.h"
#include "payment/ui/ventanas_payment.h"
#include "support/derechos_ventanas.h"
#include "support/ventanas_guion.h"

// Named: the room's tests are built together.
namespace prueba_derechos_payment {

const QString menu_pago = QStringLiteral("11.002.003");

// Process 10's fortnight of January 2024: worker 1 ("Obreros") and worker 2
// ("Empleados") with a line each.
class DerechosPago : public PruebaPagoNomina {
protected:
    void preparar() override
    {
        pago_de_prueba();
        linea(1, 9101, "200");
        linea(2, 9101, "100");
        registrar_ventanas_payment();
    }

    // The run of one worker type listed, paid from BANCO1 on 31/01/2024
    // in that form.
    std::shared_ptr<FrmPagoNomina> pago(const QString& menu, const char* tipo, const char* forma)
    {
        std::shared_ptr<FrmPagoNomina> v(
            qobject_cast<FrmPagoNomina*>(crear_ventana(QStringLiteral("FrmPagoNomina"), nullptr, {}, menu)));
        EXPECT_TRUE(v);
        v->cmbProceso->setCurrentIndex(v->cmbProceso->findText(QStringLiteral("PROCESO 10")));
        v->cmbProCan->setCurrentIndex(0);
        v->cmbNomina->setCurrentIndex(v->cmbNomina->findText(QString::fromLatin1(tipo)));
        v->cmdVer->click();
        EXPECT_EQ(v->Lista->topLevelItemCount(), 1);
        v->cmbidcb->setCurrentIndex(v->cmbidcb->findData(QStringLiteral("BANCO1")));
        v->cmbFp->setCurrentText(QString::fromLatin1(forma));
        v->poner_fecha_pago(QDate(2024, 1, 31));
        v->txtcodBenef->setText(QStringLiteral("7"));
        QFocusEvent fuera(QEvent::FocusOut);
        QApplication::sendEvent(v->txtcodBenef, &fuera);
        return v;
    }
    QString movimientos(const char* tipo)
    {
        return valor_unico(c(), "select count(*) from enc_cxp where tipo_mov=?", {QString::fromLatin1(tipo)})
            .toString();
    }
};
TAZVEL_SOLO_ESCRITORIO(DerechosPago);

TEST_P(DerechosPago, PagoYSecuenciaDeChequesPidenSuDerecho)
{
    comprobar_derechos(c(), avisos_,
                       {
                           {"FrmPagoNomina Procesar", menu_pago, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto v = pago(menu, "Empleados", "TR");
                                return [this, v] {
                                    avisos_->responder(true);
                                    v->cmdProcesar->click();
                                };
                            },
                            [this] {
                                return movimientos("TR");
                            }},
                           {"FrmPagoNomina Secuencia", menu_pago, permiso_modificar,
                            [this](const QString& menu) -> std::function<void()> {
                                auto v = pago(menu, "Obreros", "CH");
                                return [this, v] {
                                    avisos_->escribir(QStringLiteral("200"));
                                    avisos_->responder(true);
                                    v->cmdSec->click();
                                };
                            },
                            [this] {
                                return movimientos("CH");
                            }},
                       });
}

}  // namespace prueba_derechos_payment
