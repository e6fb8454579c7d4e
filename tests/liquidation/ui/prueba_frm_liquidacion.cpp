// The liquidation window: opened by name, the worker loaded, a saved
// liquidation of another worker left alone, and the hand-over of the
// benefit windows, also to the open window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "common/sesion.h"
#include "common/ui/seleccion_liquidacion.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "engine/apoyo_motor.h"
#include "liquidation/ui/frm_liquidacion.h"
#include "liquidation/ui/ventanas_liquidation.h"
#include "support/ventanas_guion.h"

class VentanaLiquidacion : public PruebaMotor {
protected:
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        sql("update trabajador set sueldo=1200, venezolano='V' where id_trabajador in (7,8)");
        sql("update trabajador set fecha_ing=? where id_trabajador=8", {QDate(2021, 1, 31)});
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15");
        registrar_ventanas_liquidation();
    }
    void TearDown() override
    {
        ventana_.reset();
        PruebaMotor::TearDown();
    }
    FrmLiquidacion& abrir(const ArgumentoVentana& argumento = ArgumentoVentana())
    {
        ventana_.reset(
            qobject_cast<FrmLiquidacion*>(crear_ventana(QStringLiteral("FrmLiquidacion"), nullptr, argumento)));
        EXPECT_TRUE(ventana_);
        return *ventana_;
    }
    static void cargar(FrmLiquidacion& v, int id)
    {
        v.txtcodigo->setText(QString::number(id));
        v.buscar_datos();
    }
    std::unique_ptr<FrmLiquidacion> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaLiquidacion);

TEST_P(VentanaLiquidacion, AbreYCargaAlTrabajador)
{
    FrmLiquidacion& v = abrir();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Liquidaciones"));
    EXPECT_EQ(v.cmbLiquidacion->currentIndex(), 0);
    EXPECT_EQ(v.txtSueldo->text(), QStringLiteral("0,00"));
    EXPECT_EQ(v.DtpEgreso->date(), QDate::currentDate());
    EXPECT_EQ(v.dias_ley().vacaciones, 15_d);
    // What later issues bring stays disabled.
    EXPECT_FALSE(v.cmdOtr->isEnabled());
    EXPECT_FALSE(v.cmdRegistrar->isEnabled());

    v.txtcodigo->setText(QStringLiteral("8"));
    v.DtpEgreso->setDate({2024, 3, 1});
    v.buscar_datos();
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre8 Apellido8 V 8000"));
    EXPECT_EQ(v.DTPIngreso->date(), QDate(2021, 1, 31));
    EXPECT_EQ(v.txtSueldo->text(), QStringLiteral("1.200,00"));
    EXPECT_EQ(v.txtDV->text(), QStringLiteral("1,50"));
    EXPECT_EQ(v.txtDBV->text(), QStringLiteral("1,50"));
    EXPECT_EQ(v.txtvVenc->text(), QStringLiteral("3"));
    EXPECT_EQ(v.txtCT->text(), QStringLiteral("1"));
    EXPECT_EQ(v.DTPUtilI->date(), QDate(2023, 3, 1));
    EXPECT_TRUE(avisos_->mostrados.empty());
    // A recalculation without a worker code says so.
    v.txtcodigo->clear();
    v.cmdVac->click();
    EXPECT_EQ(avisos_->mostrados.size(), 1u);
}

TEST_P(VentanaLiquidacion, OtroTrabajadorEmpiezaUnaLiquidacionNueva)
{
    FrmLiquidacion& v = abrir();
    v.poner_liquidacion(7, 7);
    cargar(v, 7);
    EXPECT_EQ(sesion().id_liquidacion_sel, 7);
    cargar(v, 8);
    EXPECT_EQ(sesion().id_liquidacion_sel, 0);
    // Back to the first worker: the new liquidation stays new.
    cargar(v, 7);
    EXPECT_EQ(sesion().id_liquidacion_sel, 0);
}

TEST_P(VentanaLiquidacion, EntregaDeLasVentanasDePrestaciones)
{
    AbridorGuion abridor;
    sesion().id_liquidacion_sel = 4;
    EXPECT_TRUE(seleccion_liquidacion(QStringLiteral("8"), QStringLiteral("Nombre8"), {2024, 3, 1}));
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    const AbridorGuion::Pedido& p = abridor.pedidos.front();
    EXPECT_EQ(p.nombre, QStringLiteral("FrmLiquidacion"));
    EXPECT_EQ(p.como, Apertura::HijaSinContar);
    EXPECT_EQ(sesion().id_trabajador_actual, 8);
    EXPECT_EQ(sesion().fecha_liquidacion_sel, QDate(2024, 3, 1));
    EXPECT_EQ(sesion().id_liquidacion_sel, 0);

    // Made by the hand-over: the worker loaded for reason 1 and that date,
    // and the sheet drawn (he has overdue periods: not shown).
    avisos_->responder(false);
    FrmLiquidacion& v = abrir(p.argumento);
    EXPECT_EQ(v.cmbLiquidacion->currentIndex(), 1);
    EXPECT_EQ(v.DtpEgreso->date(), QDate(2024, 3, 1));
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre8 Apellido8 V 8000"));
    EXPECT_EQ(v.txtDV->text(), QStringLiteral("1,50"));

    // Handed over to the open window: it loads the new worker and date.
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(sesion().fecha_hasta_actual, QDate(2024, 2, 29));
    v.cmbLiquidacion->setCurrentIndex(3);
    avisos_->responder(false);
    EXPECT_TRUE(seleccion_liquidacion(QStringLiteral("7"), QStringLiteral("Nombre7"), {2024, 6, 30}));
    v.tomar_argumento(abridor.pedidos.back().argumento);
    EXPECT_EQ(v.cmbLiquidacion->currentIndex(), 1);
    EXPECT_EQ(v.DtpEgreso->date(), QDate(2024, 6, 30));
    EXPECT_EQ(v.txtcodigo->text(), QStringLiteral("7"));
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre7 Apellido7 V 7000"));
    EXPECT_EQ(v.DTPIngreso->date(), QDate(2020, 1, 6));
    EXPECT_EQ(v.txtCT->text(), QStringLiteral("30"));
    // A code that is no number hands worker 0 over.
    EXPECT_TRUE(seleccion_liquidacion(QStringLiteral("A-1"), QString(), {2024, 6, 30}));
    EXPECT_EQ(sesion().id_trabajador_actual, 0);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanaLiquidacion, VerDibujaLaHojaYDejaElPeriodo)
{
    FrmLiquidacion& v = abrir();
    v.txtcodigo->setText(QStringLiteral("7"));
    v.DtpEgreso->setDate({2025, 8, 31});
    v.buscar_datos();
    ASSERT_EQ(avisos_->textos(), std::vector<QString>());

    // The checks, in order; the period is set all the same.
    const struct {
        int motivo;
        const char* codigo;
        const char* mensaje;
    } casos[] = {
        {0, "7", "Debe seleccionar una forma de liquidación"},
        {2, "", "Debe seleccionar una trabajador"},
    };
    for (const auto& k : casos) {
        avisos_->mostrados.clear();
        sesion().fecha_desde_actual = QDate();
        v.cmbLiquidacion->setCurrentIndex(k.motivo);
        v.txtcodigo->setText(QString::fromLatin1(k.codigo));
        ver_reporte(&v);
        ASSERT_EQ(avisos_->mostrados.size(), 1u);
        EXPECT_EQ(avisos_->mostrados[0].tipo, TipoAviso::Informacion);
        EXPECT_EQ(avisos_->mostrados[0].texto, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(sesion().fecha_desde_actual, QDate(2025, 6, 1));
        EXPECT_EQ(v.fpReporte->hoja().filas(), 0);
    }
    avisos_->mostrados.clear();

    // No overdue periods: no question; the sheet is drawn.
    v.txtcodigo->setText(QStringLiteral("7"));
    v.txtvVenc->setText(QStringLiteral("0"));
    ver_reporte(&v);
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>());
    EXPECT_EQ(sesion().fecha_desde_actual, QDate(2025, 6, 1));
    EXPECT_EQ(sesion().fecha_hasta_actual, QDate(2025, 8, 31));
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 7), v.txtNombre->text());
    EXPECT_EQ(h.texto(6, 15), QStringLiteral("Por Renuncia Voluntaria"));
    EXPECT_FALSE(v.calculo().lineas_pago.empty());
    // A figure corrected in its box is the window's from then on.
    v.txtMant->setText(QStringLiteral("250,00"));
    ver_reporte(&v);
    EXPECT_EQ(v.figuras().anticipos, 250_d);
    bool anticipo = false;
    for (const LineaPago& p : v.calculo().lineas_pago)
        if (p.descripcion == QStringLiteral("Anticipo de Prestaciones"))
            anticipo = p.monto == -250_d;
    EXPECT_TRUE(anticipo);

    // Overdue periods: asked, and shown when the answer is yes.
    v.txtvVenc->setText(QStringLiteral("2"));
    avisos_->responder(true);
    ver_reporte(&v);
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(avisos_->preguntas[0], QStringLiteral("El trabajador tiene vacaciones vencidas desea visualizarlas "));
    EXPECT_TRUE(h.texto(1, 17).startsWith(QStringLiteral("VACACIONES VENCIDAS 31/08/2025 Al ")));

    // A box without a number: said, and no sheet left to save or pay.
    v.txtSueldo->setText(QStringLiteral("tres mil"));
    v.txtvVenc->setText(QStringLiteral("0"));
    ver_reporte(&v);
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Debe escribir un número en Sueldo Base"));
    EXPECT_EQ(h.filas(), 5);
    EXPECT_TRUE(v.calculo().lineas_pago.empty());
}
