// FrmRpago offscreen: "Anular Pago" offers the movements that paid the
// payroll, the clerk picking one, and shows it in the movement window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "common/permisos.h"
#include "common/sesion.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_rpago.h"
#include "support/herramientas.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/ui/frm_ing_egr.h"

class VentanaPagosNomina : public PruebaReportes {
protected:
    // María paid by movement 51, Pedro by 52.
    void preparar() override
    {
        PruebaReportes::preparar();
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('0102-1','Nómina',0,1)");
        for (const auto& [id, numero] : {std::pair{51, "900"}, std::pair{52, "77"}})
            sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, anticipo) "
                "values (?,'0102-1',?,?,'TR','Pago de nómina','NÓMINA',0)",
                {id, QDate(2024, 3, 1), QString::fromLatin1(numero)});
        sql("insert into ren_cxp (id_mov, descripcion, monto) values (51,'Nómina',2220),(52,'Sueldo',1152)");
        sql("update trab_nomina set id_mov=51 where id_trabajador=3");
        sql("update trab_nomina set id_mov=52 where id_trabajador=4");
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaPagosNomina);

TEST_P(VentanaPagosNomina, AnularPagoOfreceSusMovimientos)
{
    FrmRpago v(nullptr, EntregaCorrida{2, 0, desde(), hasta()});
    // A user who may not annul is told so; nothing is offered.
    fijar_derechos(c(), menu_movimientos, solo_lectura);
    v.cmdAnular->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{aviso_sin_permiso()});
    EXPECT_TRUE(avisos_->listas.empty());

    // The clerk picks the second one and answers Yes: it is shown.
    fijar_derechos(c(), menu_movimientos);
    QString mostrado;
    al_mostrarse<FrmIngEgr>([&mostrado](FrmIngEgr* d) {
        mostrado = d->lblid->text();
        d->reject();
    });
    avisos_->elegir(1);
    avisos_->responder(true);
    v.cmdAnular->click();
    ASSERT_EQ(avisos_->listas.size(), 1u);
    EXPECT_EQ(avisos_->listas[0].opciones,
              QStringList({"el egreso Id Movimiento 51 del 01/03/2024 (Nro. Movimiento 900) de la cuenta 0102-1 - "
                           "Nómina por 2.220,00",
                           "el egreso Id Movimiento 52 del 01/03/2024 (Nro. Movimiento 77) de la cuenta 0102-1 - "
                           "Nómina por 1.152,00"}));
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{"¿Desea abrir el movimiento 52 para anularlo?"});
    EXPECT_EQ(mostrado, "Id Movimiento 52");
}
