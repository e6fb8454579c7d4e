// The liquidation window: opened by name, the worker loaded, a saved
// liquidation of another worker left alone, and the hand-over of the
// benefit windows, also to the open window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

#include "common/sesion.h"
#include "benefits/ui/seleccion_liquidacion.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "engine/apoyo_motor.h"
#include "liquidation/apoyo_liquidacion.h"
#include "liquidation/consultas_liquidation.h"
#include "common/formato.h"
#include "common/ui/busqueda_ventana.h"
#include "liquidation/ui/frm_asig_ded.h"
#include "liquidation/ui/frm_liquidacion.h"
#include "treasury/movimientos.h"
#include "treasury/ui/frm_ing_egr.h"
#include "liquidation/ui/ventanas_liquidation.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

class VentanaLiquidacion : public PruebaMotor {
protected:
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        sql("update trabajador set sueldo=1200, venezolano='V' where id_trabajador in (7,8)");
        sql("update trabajador set fecha_ing=? where id_trabajador=8", {QDate(2021, 1, 31)});
        sql("update empresa set emp_dias_vac_ley=15, emp_bono_vac_ley=15, emp_utilidad=30");
        tasas_de(2020, QDate::currentDate().year() + 1);
        // Their benefit ledgers, stored up to the egress months the tests
        // use.
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
            "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc) values (7,6,2024,0,0,0,0,0,0),"
            "(7,8,2025,0,0,0,0,0,0),(8,3,2024,0,0,0,0,0,0)");
        registrar_ventanas_liquidation();
    }
    void TearDown() override
    {
        ventana_.reset();
        PruebaMotor::TearDown();
    }
    FrmLiquidacion& abrir(const ArgumentoVentana& argumento = ArgumentoVentana())
    {
        // Under its command's menu, as the main frame opens it.
        const QString menu = QStringLiteral("11.002.010");
        ventana_.reset(
            qobject_cast<FrmLiquidacion*>(crear_ventana(QStringLiteral("FrmLiquidacion"), nullptr, argumento, menu)));
        EXPECT_TRUE(ventana_);
        fijar_derechos(c(), menu);
        return *ventana_;
    }
    static void cargar(FrmLiquidacion& v, int id)
    {
        v.txtcodigo->setText(QString::number(id));
        v.buscar_datos();
    }
    // Worker 8's sheet for reason 1 and egress 01/03/2024, his overdue
    // periods not shown.
    void hoja_del_8(FrmLiquidacion& v)
    {
        v.cmbLiquidacion->setCurrentIndex(1);
        v.DtpEgreso->setDate({2024, 3, 1});
        cargar(v, 8);
        avisos_->responder(false);
        v.verReporte();
    }
    qint64 cuenta(const char* texto) { return valor_unico(c(), QString::fromLatin1(texto)).toLongLong(); }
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
    ASSERT_TRUE(v.dias_ley());
    EXPECT_EQ(v.dias_ley()->vacaciones, 15_d);
    EXPECT_TRUE(v.cmdOtr->isEnabled());
    EXPECT_TRUE(v.cmdRegistrar->isEnabled());
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);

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
    EXPECT_EQ(v.id_liquidacion(), 7);
    cargar(v, 8);
    EXPECT_EQ(v.id_liquidacion(), 0);
    // Back to the first worker: the new liquidation stays new.
    cargar(v, 7);
    EXPECT_EQ(v.id_liquidacion(), 0);
}

TEST_P(VentanaLiquidacion, EntregaDeLasVentanasDePrestaciones)
{
    AbridorGuion abridor;
    EXPECT_TRUE(seleccion_liquidacion(QStringLiteral("8"), QStringLiteral("Nombre8"), {2024, 3, 1}));
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    const AbridorGuion::Pedido& p = abridor.pedidos.front();
    EXPECT_EQ(p.nombre, QStringLiteral("FrmLiquidacion"));
    EXPECT_EQ(p.como, Apertura::HijaSinContar);
    const auto* entregada = argumento_ventana<SeleccionLiquidacion>(p.argumento);
    ASSERT_TRUE(entregada);
    EXPECT_EQ(entregada->id_trabajador, 8);
    EXPECT_EQ(entregada->fecha, QDate(2024, 3, 1));

    // Made by the hand-over: the worker loaded for reason 1 and that date,
    // and the sheet drawn (he has overdue periods: not shown).
    avisos_->responder(false);
    FrmLiquidacion& v = abrir(p.argumento);
    EXPECT_EQ(v.id_liquidacion(), 0);
    EXPECT_EQ(v.cmbLiquidacion->currentIndex(), 1);
    EXPECT_EQ(v.DtpEgreso->date(), QDate(2024, 3, 1));
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre8 Apellido8 V 8000"));
    EXPECT_EQ(v.txtDV->text(), QStringLiteral("1,50"));

    // Handed over to the open window: it loads the new worker and date.
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(sesion().fecha_hasta_actual, QDate(2024, 2, 29));
    v.cmbLiquidacion->setCurrentIndex(3);
    v.poner_liquidacion(4, 8);
    avisos_->responder(false);
    EXPECT_TRUE(seleccion_liquidacion(QStringLiteral("7"), QStringLiteral("Nombre7"), {2024, 6, 30}));
    v.tomar_argumento(abridor.pedidos.back().argumento);
    EXPECT_EQ(v.id_liquidacion(), 0);
    EXPECT_EQ(v.cmbLiquidacion->currentIndex(), 1);
    EXPECT_EQ(v.DtpEgreso->date(), QDate(2024, 6, 30));
    EXPECT_EQ(v.txtcodigo->text(), QStringLiteral("7"));
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre7 Apellido7 V 7000"));
    EXPECT_EQ(v.DTPIngreso->date(), QDate(2020, 1, 6));
    EXPECT_EQ(v.txtCT->text(), QStringLiteral("30"));
    // A code that is no number hands worker 0 over.
    EXPECT_TRUE(seleccion_liquidacion(QStringLiteral("A-1"), QString(), {2024, 6, 30}));
    ASSERT_TRUE(argumento_ventana<SeleccionLiquidacion>(abridor.pedidos.back().argumento));
    EXPECT_EQ(argumento_ventana<SeleccionLiquidacion>(abridor.pedidos.back().argumento)->id_trabajador, 0);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanaLiquidacion, VerDibujaLaHojaYDejaElPeriodo)
{
    // An advance of 500,00 his payroll gave him.
    proceso(20);
    concepto(20, "A", 2003, anticipo);
    linea_nomina(7, 20, 2003, {2024, 1, 1}, {2024, 1, 31}, 1, 2024, "500");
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

    // Overdue periods: asked whether they are paid with it (Enter says
    // No: Yes adds them to the net); No leaves them out, Yes pays them.
    v.txtvVenc->setText(QStringLiteral("2"));
    avisos_->responder(false);
    ver_reporte(&v);
    const Decimal sin_vencidas = v.calculo().neto();
    EXPECT_EQ(fila_de(h, QStringLiteral("VACACIONES VENCIDAS "), 1), 0);
    // The box then shows what the sheet pays: none.
    EXPECT_EQ(v.txtvVenc->text(), QStringLiteral("0"));
    v.txtvVenc->setText(QStringLiteral("2"));
    avisos_->responder(true);
    ver_reporte(&v);
    ASSERT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_EQ(avisos_->preguntas[1], QStringLiteral("El trabajador tiene vacaciones vencidas (2 períodos). ¿Desea "
                                                    "incluirlas en la liquidación? Si responde No, no se le pagan en "
                                                    "ella."));
    ASSERT_EQ(avisos_->preguntas_no.size(), 2u);
    EXPECT_EQ(avisos_->preguntas_no[1], avisos_->preguntas[1]);
    EXPECT_TRUE(h.texto(1, 17).startsWith(QStringLiteral("VACACIONES VENCIDAS 31/08/2025 Al ")));
    EXPECT_GT(v.calculo().neto(), sin_vencidas);

    // A box without a number: said, and no sheet left to save or pay.
    v.txtSueldo->setText(QStringLiteral("tres mil"));
    v.txtvVenc->setText(QStringLiteral("0"));
    ver_reporte(&v);
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Debe escribir un número en Sueldo Base"));
    EXPECT_EQ(h.filas(), 5);
    EXPECT_TRUE(v.calculo().lineas_pago.empty());
}

// What the clerk typed is kept: a recalculation that would replace it asks
// first, naming the box, what was typed and what would replace it, No by
// default; the boxes he did not type are computed again without a word.
TEST_P(VentanaLiquidacion, RecalcularConservaLoEscrito)
{
    FrmLiquidacion& v = abrir();
    hoja_del_8(v);
    // Not typed: computed again without a word.
    v.cmdVac->click();
    ASSERT_EQ(v.txtvVenc->text(), QStringLiteral("3"));
    const auto escribir = [](QLineEdit* caja, const char* texto) {
        caja->selectAll();
        QTest::keyClicks(caja, QString::fromLatin1(texto));
    };
    escribir(v.txtvVenc, "0");
    escribir(v.txtDV, "1,5");                   // the same figure as computed: no change
    v.txtDBV->setText(QStringLiteral("9,00"));  // set, not typed
    const size_t preguntas = avisos_->preguntas.size();
    avisos_->responder(false);
    v.cmdVac->click();
    ASSERT_EQ(avisos_->preguntas.size(), preguntas + 1);
    EXPECT_EQ(avisos_->preguntas_no.back(),
              QStringLiteral("El cálculo reemplazaría lo que usted escribió: «Vacaciones Vencidas:» 0 por 3. ¿Desea "
                             "reemplazarlo? Si responde No, se conserva lo que escribió."));
    EXPECT_EQ(v.txtvVenc->text(), QStringLiteral("0"));
    EXPECT_EQ(v.txtDV->text(), QStringLiteral("1,5"));
    EXPECT_EQ(v.txtDBV->text(), QStringLiteral("1,50"));
    // Kept: the sheet asks nothing about overdue periods and draws none.
    v.verReporte();
    EXPECT_EQ(avisos_->preguntas.size(), preguntas + 1);
    EXPECT_EQ(fila_de(v.fpReporte->hoja(), QStringLiteral("VACACIONES VENCIDAS "), 1), 0);
    // Changing the egress date asks again; Yes puts the computed figure back,
    // and it is the window's from then on.
    avisos_->responder(true);
    v.DtpEgreso->setDate({2024, 3, 2});
    EXPECT_EQ(avisos_->preguntas.size(), preguntas + 2);
    EXPECT_EQ(v.txtvVenc->text(), QStringLiteral("3"));
    v.cmdVac->click();
    EXPECT_EQ(avisos_->preguntas.size(), preguntas + 2);
    // Another worker starts anew: nothing typed for the first is his.
    escribir(v.txtvVenc, "0");
    cargar(v, 7);
    EXPECT_EQ(avisos_->preguntas.size(), preguntas + 2);
    EXPECT_NE(v.txtvVenc->text(), QStringLiteral("0"));
}

// The window shows one worker: after José's (8) sheet, María's (7) code
// typed leaves nothing of his (boxes, reason, egress, options, other lines,
// sheet), and loads her with the egress she has on record and the reason
// of her liquidation saved for it; José again, without one: today's date and
// no reason.
TEST_P(VentanaLiquidacion, OtroTrabajadorNoHeredaNadaDelAnterior)
{
    sql("update trabajador set fecha_egr=? where id_trabajador=7", {QDate(2024, 6, 30)});
    sql("insert into enc_liquidacion (liq_id, liq_trab, liq_egr, liq_dia, liq_sdo, liq_sdi, liq_sin, liq_mov) "
        "values (4,7,?,0,1200,40,0,'Por Culminación de Contrato')",
        {QDate(2024, 6, 30)});
    FrmLiquidacion& v = abrir();
    v.txt80Lott->setText(QStringLiteral("10,00"));
    v.ChkInd->setChecked(true);
    v.lineas_liquidacion().push_back({QStringLiteral("X1"), QStringLiteral("Bono"), 0_d, 100_d});
    hoja_del_8(v);
    ASSERT_GT(v.fpReporte->hoja().filas(), 20);
    ASSERT_NE(v.txtTotAsig->text(), QStringLiteral("0,00"));
    ASSERT_FALSE(v.calculo().lineas_pago.empty());

    v.txtcodigo->setText(QStringLiteral("7"));
    QFocusEvent fuera(QEvent::FocusOut);
    QApplication::sendEvent(v.txtcodigo, &fuera);
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre7 Apellido7 V 7000"));
    EXPECT_EQ(v.DtpEgreso->date(), QDate(2024, 6, 30));
    EXPECT_EQ(v.cmbLiquidacion->currentText(), QStringLiteral("Por Culminación de Contrato"));
    EXPECT_EQ(v.DTPIngreso->date(), QDate(2020, 1, 6));
    EXPECT_EQ(v.txtCT->text(), QStringLiteral("30"));
    for (const QLineEdit* caja : {v.txtTotAsig, v.txt80Lott})
        EXPECT_EQ(caja->text(), QStringLiteral("0,00")) << caja->objectName().toStdString();
    EXPECT_FALSE(v.ChkInd->isChecked());
    EXPECT_TRUE(v.lineas_liquidacion().empty());
    EXPECT_EQ(v.fpReporte->hoja().filas(), 0);
    EXPECT_TRUE(v.calculo().lineas_pago.empty());
    EXPECT_EQ(v.id_liquidacion(), 0);
    // Nothing of José's to save or pay under her name.
    v.guardar();
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("No hay una liquidación en la hoja: pulse Ver antes de guardarla"));
    v.cmdRegistrar->click();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("No hay una liquidación que pagar: pulse Ver para calcularla, o "
                                                       "abra una liquidación guardada, antes de Liquidar"));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 1);

    cargar(v, 8);
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre8 Apellido8 V 8000"));
    EXPECT_EQ(v.DtpEgreso->date(), QDate::currentDate());
    EXPECT_EQ(v.cmbLiquidacion->currentIndex(), 0);
}

// A sheet is saved and paid only for the inputs on screen: one changed
// since it was drawn is named and "Ver" asked for, nothing written or
// opened; drawn again, it is saved.
TEST_P(VentanaLiquidacion, GuardarYLiquidarPidenVerTrasUnCambio)
{
    FrmLiquidacion& v = abrir();
    hoja_del_8(v);
    bool abierto = false;
    al_mostrarse<FrmIngEgr>([&abierto](FrmIngEgr* d) {
        abierto = true;
        d->reject();
    });
    const QString cambio = QStringLiteral("La hoja en pantalla se calculó con otros datos: desde entonces ");
    const QString ver = QStringLiteral(". Pulse Ver para calcularla de nuevo antes de ");
    v.txt80Lott->selectAll();
    QTest::keyClicks(v.txt80Lott, QStringLiteral("10"));
    v.guardar();
    EXPECT_EQ(avisos_->textos().back(),
              cambio + QStringLiteral("cambió «ART. 80 LOTTT:»") + ver + QStringLiteral("guardarla."));
    v.ChkInd->setChecked(true);
    v.lineas_liquidacion().push_back({QStringLiteral("X1"), QStringLiteral("Bono"), 0_d, 100_d});
    v.cmdRegistrar->click();
    EXPECT_EQ(avisos_->textos().back(), cambio +
                                            QStringLiteral("cambiaron «ART. 80 LOTTT:», «Indemnización Art. 92» y "
                                                           "«Otros Conceptos»") +
                                            ver + QStringLiteral("liquidarla."));
    EXPECT_FALSE(abierto);
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);

    v.verReporte();
    EXPECT_GT(fila_de(v.fpReporte->hoja(), QStringLiteral("Indemnización Antiguedad ART 80 LOTTT")), 0);
    avisos_->responder(true);
    v.guardar();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!!"));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 1);
}

// «Vacaciones Vencidas:» shows the overdue periods the sheet pays: after a
// No, none (said in its tip), and so does his liquidation saved so;
// «Recalcular» brings them back, and a Yes pays and keeps them.
TEST_P(VentanaLiquidacion, LasVencidasQueNoSePaganSeMuestranEnCero)
{
    FrmLiquidacion& v = abrir();
    hoja_del_8(v);
    EXPECT_EQ(fila_de(v.fpReporte->hoja(), inicio_titulo_vencidas(), 1), 0);
    EXPECT_EQ(v.txtvVenc->text(), QStringLiteral("0"));
    EXPECT_EQ(v.txtvVenc->toolTip(), QStringLiteral("Respondió No a pagar sus vacaciones vencidas (3): esta "
                                                    "liquidación no las paga. «Recalcular» las trae de nuevo."));
    avisos_->responder(true);
    v.guardar();
    ASSERT_EQ(v.id_liquidacion(), 1);
    v.abrir_liquidacion(0);
    EXPECT_EQ(v.txtvVenc->text(), QStringLiteral("0"));

    v.cmdVac->click();
    EXPECT_EQ(v.txtvVenc->text(), QStringLiteral("3"));
    EXPECT_EQ(v.txtvVenc->toolTip(), QString());
    avisos_->responder(true);
    v.verReporte();
    EXPECT_GT(fila_de(v.fpReporte->hoja(), inicio_titulo_vencidas(), 1), 0);
    EXPECT_EQ(v.txtvVenc->text(), QStringLiteral("3"));
    EXPECT_EQ(v.calculo().vencidas_pagadas, 3);
}

TEST_P(VentanaLiquidacion, GuardaReabreYElimina)
{
    FrmLiquidacion& v = abrir();
    hoja_del_8(v);
    // An interest typed over the one the ledger gives.
    EXPECT_EQ(v.txtIntPres->text(), QStringLiteral("0,00"));
    v.txtIntPres->selectAll();
    QTest::keyClicks(v.txtIntPres, QStringLiteral("12,34"));
    v.verReporte();
    const size_t pagos = v.calculo().lineas_pago.size();
    // What the clerk saves: the boxes the sheet took and every cell.
    auto cajas = [&v] {
        QStringList r;
        for (const QLineEdit* caja : {v.txtSueldo, v.txtIntPres, v.txtDV, v.txtDBV, v.txtUtil, v.txtCT, v.txt80Lott})
            r << caja->objectName() + "=" + caja->text();
        return r;
    };
    const QStringList cajas_guardadas = cajas();
    const QStringList hoja_guardada = foto_hoja(v.fpReporte->hoja());
    EXPECT_TRUE(cajas_guardadas.contains("txtCT=1"));

    // Answered No: nothing written.
    avisos_->responder(false);
    v.guardar();
    EXPECT_EQ(avisos_->preguntas.back(), QStringLiteral("¿Confirma guardar la liquidación?"));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);
    // A refused first save takes no number: a retry inserts the header.
    v.txtcodigo->setText(QStringLiteral("8a"));
    v.guardar();
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("La hoja en pantalla se calculó con otros datos: desde entonces cambió «Trabajador:». "
                             "Pulse Ver para calcularla de nuevo antes de guardarla."));
    EXPECT_EQ(v.id_liquidacion(), 0);
    v.txtcodigo->setText(QStringLiteral("8"));
    avisos_->responder(true);
    guardar_ventana(&v);
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!!"));
    EXPECT_EQ(v.id_liquidacion(), 1);
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(textos_fila(v.Lista, 0), QStringList({"01/03/2024", "Nombre8 Apellido8", "1"}));
    EXPECT_EQ(auditorias(QStringLiteral("Actualizó liquidación nro 1 del trabajador Nombre8 Apellido8 V 8000")), 1);

    // Elsewhere, then reopened by a double-click: its reason, date, worker,
    // and every box and cell as saved (the food tickets the company pays 0
    // for too), with its payment lines. The worker's salary changed since:
    // the sheet's stays.
    sql("update trabajador set sueldo=1500 where id_trabajador=8");
    v.cmbLiquidacion->setCurrentIndex(3);
    v.DtpEgreso->setDate({2024, 9, 1});
    cargar(v, 7);
    v.txtIntPres->setText(QStringLiteral("0,00"));
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(0), 0);
    EXPECT_EQ(v.id_liquidacion(), 1);
    EXPECT_EQ(v.cmbLiquidacion->currentIndex(), 1);
    EXPECT_EQ(v.DtpEgreso->date(), QDate(2024, 3, 1));
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre8 Apellido8 V 8000"));
    EXPECT_EQ(cajas(), cajas_guardadas);
    EXPECT_EQ(foto_hoja(v.fpReporte->hoja()), hoja_guardada);
    EXPECT_EQ(v.calculo().lineas_pago.size(), pagos);
    EXPECT_EQ(auditorias(QStringLiteral("Visualizó liquidación nro 1 del trabajador Nombre8 Apellido8 V 8000")), 1);
    // Saved again: the same number. A pre-payroll of his still waiting
    // past the egress is named with the outcome.
    sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,monto,"
        "cantidad,periodo,anio) values (1,1,8,3,'2024-03-01','2024-03-15',1500,1,3,2024)");
    avisos_->responder(true);
    v.guardar();
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 1);
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("Proceso Realizado con Éxito!!!\n\nTiene pre-nómina sin convertir después de su egreso "
                             "del 01/03/2024: EMPLEADOS del 01/03/2024 al 15/03/2024, neto 1.500,00. Calcúlela de "
                             "nuevo en Pre-Nómina antes de convertirla: no se le pagan días después de su egreso. "
                             "El egreso del 01/03/2024 no está registrado en la ficha de Nombre8 Apellido8: "
                             "regístrelo en «Fecha de Egreso:» de su ficha (Maestros → Trabajadores) para que la "
                             "pre-nómina se calcule hasta él."));

    // The Delete key: No keeps it, Yes deletes it with its lines.
    v.Lista->setCurrentItem(v.Lista->topLevelItem(0));
    avisos_->responder(false);
    pulsar_tecla(v.Lista, Qt::Key_Delete);
    EXPECT_EQ(avisos_->preguntas.back(), QStringLiteral("¿Confirma eliminar la liquidación?"));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 1);
    avisos_->responder(true);
    pulsar_tecla(v.Lista, Qt::Key_Delete);
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion"), 0);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    EXPECT_EQ(v.id_liquidacion(), 0);
    EXPECT_EQ(auditorias(QStringLiteral("Eliminó liquidación nro 1 del trabajador Nombre8 Apellido8")), 1);
}

TEST_P(VentanaLiquidacion, OtrasAsignacionesYDeducciones)
{
    std::vector<LineaLiquidacion> lineas;
    FrmAsigDed d(0, lineas);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Asignaciones/Deducciones"));
    auto poner = [&d](const char* cc, const char* concepto, const char* cant, const char* monto) {
        d.txtCC->setText(QString::fromUtf8(cc));
        d.txtConcepto->setText(QString::fromUtf8(concepto));
        d.txtCant->setText(QString::fromUtf8(cant));
        d.txtMonto->setText(QString::fromUtf8(monto));
        d.cmdAdd->click();
    };
    poner("X1", " ", "0,00", "5");
    poner("X1", "Bono", "0,00", "0,00");
    poner("X1", "Bono", "0,00", " ");
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe Especificar un concepto", "Debe Especificar un Monto",
                                                       "Debe Especificar un Monto"}));
    EXPECT_TRUE(lineas.empty());
    // A quantity that is no number: said, and the inputs start again.
    poner("X1", "Bono", "dos", "5");
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Debe escribir un número en Cantidad"));
    EXPECT_EQ(d.txtConcepto->text(), QString());
    EXPECT_EQ(d.txtCant->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d.txtCC->text(), QStringLiteral("X1"));
    EXPECT_TRUE(lineas.empty());

    poner("X1", "Sin monto", "0,00", "0");
    poner("X2", "Préstamo d'Ana", "2,5", "-80");
    // Money beyond the cent: refused naming the line, nothing added.
    poner("X3", "Descuento Uniforme", "0,00", "-50,565");
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("El campo Monto de Descuento Uniforme admite 2 decimales"));
    EXPECT_EQ(lineas.size(), 2u);
    poner("X3", "Bono", "1,125", "10,05");
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_EQ(lineas[0].monto, 0_d);
    EXPECT_EQ(textos_fila(d.Lista, 1), QStringList({"X2", "Préstamo d'Ana", "2,5", "-80", "0"}));
    // Edited by a double-click.
    d.editar(1);
    EXPECT_EQ(d.txtMonto->text(), QStringLiteral("-80"));
    d.txtMonto->setText(QStringLiteral("-80,5"));
    d.cmdAdd->click();
    EXPECT_EQ(lineas[1].monto, -80.5_d);
    EXPECT_EQ(d.Lista->topLevelItemCount(), 3);
    // The first deleted: the others keep their exact figures.
    d.Lista->setCurrentItem(d.Lista->topLevelItem(0));
    avisos_->responder(true);
    pulsar_tecla(d.Lista, Qt::Key_Delete);
    EXPECT_EQ(avisos_->preguntas.back(), QStringLiteral("¿Confirma Eliminar el Concepto adicional?"));
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[0].descripcion, QStringLiteral("Préstamo d'Ana"));
    EXPECT_EQ(lineas[0].dias, 2.5_d);
    EXPECT_EQ(lineas[1].dias, 1.125_d);
    EXPECT_EQ(lineas[1].monto, 10.05_d);

    // The account: Enter asks the search, a cancelled one leaves it empty;
    // one not in the chart describes itself "NO ESPECIFICADA".
    d.txtCC->setText(QStringLiteral("1.1"));
    al_mostrarse<FrmBusAsi>([](FrmBusAsi* b) {
        EXPECT_EQ(b->tipo(), 0);
        b->reject();
    });
    pulsar_tecla(d.txtCC, Qt::Key_Return);
    EXPECT_EQ(d.txtCC->text(), QString());
    d.txtCC->setText(QStringLiteral("9.9.9"));
    d.txtConcepto->clear();
    QFocusEvent fuera(QEvent::FocusOut);
    QApplication::sendEvent(d.txtCC, &fuera);
    EXPECT_EQ(d.txtConcepto->text(), QStringLiteral("NO ESPECIFICADA"));
}

TEST_P(VentanaLiquidacion, OtrosConceptosDeUnaLiquidacionGuardada)
{
    sql("insert into enc_liquidacion (liq_id, liq_trab, liq_egr, liq_dia, liq_sdo, liq_sdi, liq_sin, liq_mov) "
        "values (5,8,?,0,1200,40,0,'Por Renuncia Trabajador')",
        {QDate(2024, 3, 1)});
    sql("insert into ren_liquidacion (ren_liq, ren_cc, ren_des, ren_dia, ren_mon, ren_man) values "
        "(5,'C1','Calculada',0,300,0), (5,'X1','Guardada',1,50,-1)");
    FrmLiquidacion& v = abrir();
    emit v.Lista->itemDoubleClicked(v.Lista->topLevelItem(0), 0);
    ASSERT_EQ(v.id_liquidacion(), 5);
    // The stored other line is listed, and changed at once; a new line
    // waits for the save.
    bool visto = false;
    al_mostrarse<FrmAsigDed>([&visto](FrmAsigDed* d) {
        visto = true;
        ASSERT_EQ(d->Lista->topLevelItemCount(), 1);
        EXPECT_EQ(textos_fila(d->Lista, 0).value(4),
                  QString::number(
                      valor_unico(conexion(), QStringLiteral("select ren_id from ren_liquidacion where ren_man=-1"))
                          .toInt()));
        d->editar(0);
        d->txtMonto->setText(QStringLiteral("75"));
        d->cmdAdd->click();
        d->txtConcepto->setText(QStringLiteral("Multa"));
        d->txtMonto->setText(QStringLiteral("-80"));
        d->cmdAdd->click();
        d->reject();
    });
    v.cmdOtr->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(cuenta("select count(*) from ren_liquidacion where ren_mon=75 and ren_man=-1"), 1);
    ASSERT_EQ(v.lineas_liquidacion().size(), 1u);
    // The saved sheet drawn again: the change, and -80 among the deductions.
    const Hoja& h = v.fpReporte->hoja();
    int guardada = 0, multa = 0, deducciones = 0;
    for (int f = 1; f <= h.filas(); ++f) {
        if (h.texto(2, f) == QStringLiteral("Guardada"))
            guardada = f;
        if (h.texto(2, f) == QStringLiteral("Multa"))
            multa = f;
        if (h.texto(1, f) == QStringLiteral("DEDUCCIONES"))
            deducciones = f;
    }
    EXPECT_EQ(h.texto(7, guardada), QStringLiteral("75,00"));
    EXPECT_GT(multa, deducciones);
    EXPECT_EQ(h.texto(7, multa), QStringLiteral("-80,00"));
    EXPECT_EQ(h.valor(10, multa).toInt(), -1);

    // For a new liquidation only the lines not stored are listed.
    FrmAsigDed nuevo(0, v.lineas_liquidacion());
    EXPECT_EQ(nuevo.Lista->topLevelItemCount(), 1);
}

TEST_P(VentanaLiquidacion, DiasDeLeyQueNadieDioNoCalculanNada)
{
    // A new company's record: no legal bonus days (0) and no profit-sharing
    // days. The window says so on opening and whenever it needs them,
    // naming each box and its tab; the screen values stay as they were and
    // no sheet is drawn, saved or paid with 0 days.
    sql("update empresa set emp_bono_vac_ley=0, emp_utilidad=null");
    const QString motivo = QStringLiteral(
        "Los datos de la empresa no indican los días de bono vacacional por ley y los días de utilidades del año.\n"
        "Llene \"Bono Vacaciones por Ley:\" en la pestaña \"Vacaciones\" y \"Utilidad:\" en la pestaña \"General\" "
        "de la ventana Empresa (Configuración → Empresa).");
    FrmLiquidacion& v = abrir();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{motivo});
    EXPECT_FALSE(v.dias_ley());
    v.cmbLiquidacion->setCurrentIndex(1);
    v.DtpEgreso->setDate({2024, 3, 1});
    cargar(v, 8);
    EXPECT_EQ(avisos_->textos().back(), motivo);
    EXPECT_EQ(v.txtDV->text(), QStringLiteral("0,00"));
    v.verReporte();
    EXPECT_EQ(avisos_->textos().back(), motivo);
    EXPECT_EQ(v.fpReporte->hoja().filas(), 5);
    v.guardar();
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("No hay una liquidación en la hoja: pulse Ver antes de guardarla"));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);
    v.cmdRegistrar->click();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("No hay una liquidación que pagar: pulse Ver para calcularla, o "
                                                       "abra una liquidación guardada, antes de Liquidar"));

    // Mended: read again, and the fractions are 15 + 3 days over 12.
    sql("update empresa set emp_bono_vac_ley=15, emp_utilidad=30");
    v.cmdVac->click();
    ASSERT_TRUE(v.dias_ley());
    EXPECT_EQ(v.txtDV->text(), QStringLiteral("1,50"));
    avisos_->responder(false);
    v.verReporte();
    EXPECT_GT(v.fpReporte->hoja().filas(), 20);
}

TEST_P(VentanaLiquidacion, LaHojaAntesQueLaPreguntaYSuTotalEnPantalla)
{
    // Worker 8 has overdue periods. Leaving on 01/04/2024, his ledger does
    // not reach the egress: refused before any question about them, and the
    // box shows no total of a sheet that is not there.
    FrmLiquidacion& v = abrir();
    v.cmbLiquidacion->setCurrentIndex(1);
    v.DtpEgreso->setDate({2024, 4, 1});
    cargar(v, 8);
    ASSERT_EQ(v.txtvVenc->text(), QStringLiteral("3"));
    const size_t preguntas = avisos_->preguntas.size();
    v.verReporte();
    EXPECT_EQ(avisos_->preguntas.size(), preguntas);
    EXPECT_TRUE(avisos_->textos().back().contains(QStringLiteral("llega hasta 03/2024")));
    EXPECT_EQ(v.fpReporte->hoja().filas(), 5);
    EXPECT_EQ(v.txtTotAsig->text(), QStringLiteral("0,00"));

    // On 01/03/2024 he is asked (No), and "Total Asignaciones:" is the
    // sheet's.
    hoja_del_8(v);
    EXPECT_EQ(avisos_->preguntas.size(), preguntas + 1);
    const Hoja& h = v.fpReporte->hoja();
    int total = 0;
    for (int f = 1; f <= h.filas(); ++f)
        if (h.texto(2, f) == QStringLiteral("Total Asignaciones"))
            total = f;
    ASSERT_GT(total, 0);
    EXPECT_EQ(v.txtTotAsig->text(), h.texto(7, total));
    EXPECT_EQ(v.txtTotAsig->text(), formatear_monto(v.calculo().total_asignaciones));
}

TEST_P(VentanaLiquidacion, LaEntregaReabreLaLiquidacionGuardadaDeEsaFecha)
{
    // Worker 8's liquidation for 01/03/2024 saved with its own reason.
    FrmLiquidacion& v = abrir();
    v.cmbLiquidacion->setCurrentIndex(3);
    v.DtpEgreso->setDate({2024, 3, 1});
    cargar(v, 8);
    avisos_->responder(false);
    v.verReporte();
    const QStringList guardada = foto_hoja(v.fpReporte->hoja());
    // The account and the mark do not show.
    EXPECT_TRUE(v.fpReporte->isColumnHidden(8));
    EXPECT_TRUE(v.fpReporte->isColumnHidden(9));
    EXPECT_FALSE(v.fpReporte->isColumnHidden(4));
    avisos_->responder(true);
    v.guardar();
    ASSERT_EQ(v.id_liquidacion(), 1);
    cargar(v, 7);
    ASSERT_EQ(v.id_liquidacion(), 0);

    // The ledger's "Ver" for him and that date: the saved one, as saved,
    // reason and all.
    AbridorGuion abridor;
    EXPECT_TRUE(seleccion_liquidacion(QStringLiteral("8"), QStringLiteral("Nombre8"), {2024, 3, 1}));
    v.tomar_argumento(abridor.pedidos.back().argumento);
    EXPECT_EQ(v.id_liquidacion(), 1);
    EXPECT_EQ(v.cmbLiquidacion->currentIndex(), 3);
    EXPECT_EQ(v.fpReporte->hoja().texto(6, 15), QStringLiteral("Por Culminación de Contrato"));
    EXPECT_EQ(foto_hoja(v.fpReporte->hoja()), guardada);
    EXPECT_FALSE(v.calculo().lineas_pago.empty());
    // Another date: a new liquidation for reason 1.
    avisos_->responder(false);
    EXPECT_TRUE(seleccion_liquidacion(QStringLiteral("8"), QStringLiteral("Nombre8"), {2024, 2, 29}));
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
        "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc) values (8,2,2024,0,0,0,0,0,0)");
    v.tomar_argumento(abridor.pedidos.back().argumento);
    EXPECT_EQ(v.id_liquidacion(), 0);
    EXPECT_EQ(v.cmbLiquidacion->currentIndex(), 1);
}

TEST_P(VentanaLiquidacion, ElInteresEsDelTrabajadorYLaFechaDeLaHoja)
{
    // María (9): 20.000,00 of interest in her opening balance at 10/2026 and
    // 1.008,49 in December, none paid through payroll; leaving 31/12/2026.
    trabajador(9);
    sql("update trabajador set sueldo=1200, venezolano='V', fecha_ing=? where id_trabajador=9", {QDate(2025, 3, 15)});
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
        "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc) values (9,10,2026,30,400000,20000,0,0,0),"
        "(9,11,2026,5,1000,0,0,0,0),(9,12,2026,5,1000,1008.49,0,0,0)");
    const QDate egreso(2026, 12, 31);
    // José's (8) liquidation saved first, for a window used for him before.
    {
        FrmLiquidacion& v = abrir();
        hoja_del_8(v);
        avisos_->responder(true);
        guardar_ventana(&v);
        ASSERT_EQ(v.id_liquidacion(), 1);
    }
    // (After José, choosing María starts the window anew: her reason and
    // egress are given after her code.)
    struct Caso {
        const char* nombre;
        bool jose_antes;      // José's liquidation reopened in the window first
        bool fecha_primero;   // the egress typed before the code
        bool deja_el_codigo;  // the code box left (the worker loaded) before "Ver"
    } casos[] = {
        {"código y fecha", false, false, true},
        {"fecha y código", false, true, true},
        {"fecha, código y Ver sin dejar la caja", false, true, false},
        {"tras José: código y fecha", true, false, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        FrmLiquidacion& v = abrir();
        if (k.jose_antes) {
            v.abrir_liquidacion(0);
            ASSERT_EQ(v.txtcodigo->text(), QStringLiteral("8"));
        }
        auto codigo = [&] {
            v.txtcodigo->setText(QStringLiteral("9"));
            if (k.deja_el_codigo)
                v.buscar_datos();
        };
        if (k.fecha_primero) {
            v.cmbLiquidacion->setCurrentIndex(1);
            v.DtpEgreso->setDate(egreso);
            codigo();
        } else {
            codigo();
            v.cmbLiquidacion->setCurrentIndex(1);
            v.DtpEgreso->setDate(egreso);
        }
        avisos_->responder(false);
        v.verReporte();
        const Hoja& h = v.fpReporte->hoja();
        EXPECT_EQ(h.texto(1, 7), QStringLiteral("Nombre9 Apellido9 V 9000"));
        const int f = fila_de(h, QStringLiteral("Intereses Sobre Prestaciones Sociales ART. 143 LOTTT"));
        ASSERT_GT(f, 0) << (avisos_->textos().empty() ? std::string() : avisos_->textos().back().toStdString());
        EXPECT_EQ(linea(h, f).total, QStringLiteral("21.008,49"));
        EXPECT_EQ(linea(h, f).tipo_salario, QStringLiteral("Intereses de 10/2026 a 12/2026"));
        EXPECT_EQ(v.txtIntPres->text(), QStringLiteral("21.008,49"));
    }
}

TEST_P(VentanaLiquidacion, ElInteresCalculadoSeRehaceYElEscritoSeConserva)
{
    // María (9): 20.000,00 of interest in October's ledger month, none in
    // November and December yet; leaving 31/12/2026, under a year of service.
    trabajador(9);
    sql("update trabajador set sueldo=1200, venezolano='V', fecha_ing=? where id_trabajador=9", {QDate(2026, 1, 15)});
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
        "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc) values (9,10,2026,30,400000,20000,0,0,0),"
        "(9,11,2026,5,1000,0,0,0,0),(9,12,2026,5,1000,0,0,0,0)");
    const auto diciembre = [this](const char* interes) {
        sql("update trab_intereses set ti_int_mensual=? where ti_id_trabajador=9 and ti_periodo=12",
            {*Decimal::de_sql(QString::fromLatin1(interes))});
    };
    FrmLiquidacion& v = abrir();
    v.cmbLiquidacion->setCurrentIndex(1);
    v.DtpEgreso->setDate({2026, 12, 31});
    cargar(v, 9);
    // Each "Ver": the interest line's total and salary name, and the box.
    const auto ver = [&v] {
        v.verReporte();
        const Hoja& h = v.fpReporte->hoja();
        const LineaHoja l = linea(h, fila_de(h, QStringLiteral("Intereses Sobre Prestaciones Sociales ART. 143")));
        return QStringList{l.total, l.tipo_salario, v.txtIntPres->text()};
    };
    EXPECT_EQ(ver(), QStringList({"20.000,00", "Intereses de 10/2026", "20.000,00"}));
    // December stored with its interest: the next "Ver" pays it, not the
    // figure the box showed.
    diciembre("1008.49");
    EXPECT_EQ(ver(), QStringList({"21.008,49", "Intereses de 10/2026 a 12/2026", "21.008,49"}));

    // Typed by the clerk: kept at each "Ver", the ledger's figure named
    // beside it, also once the ledger changes.
    v.txtIntPres->selectAll();
    QTest::keyClicks(v.txtIntPres, QStringLiteral("15.000,00"));
    diciembre("2000");
    const QStringList escrito{"15.000,00", "Escrito a mano; libro 22.000,00 (10/2026-12/2026)", "15.000,00"};
    EXPECT_EQ(ver(), escrito);
    // Saved, another worker loaded, then reopened: still typed, as its
    // stored line says.
    avisos_->responder(true);
    guardar_ventana(&v);
    ASSERT_EQ(v.id_liquidacion(), 1);
    cargar(v, 8);
    v.abrir_liquidacion(0);
    EXPECT_EQ(v.txtIntPres->text(), QStringLiteral("15.000,00"));
    EXPECT_EQ(ver(), escrito);

    // Emptied by the clerk: the ledger's again. Saved so, and reopened after
    // the ledger changed: the computed figure is computed anew.
    v.txtIntPres->selectAll();
    QTest::keyClick(v.txtIntPres, Qt::Key_Delete);
    EXPECT_EQ(ver(), QStringList({"22.000,00", "Intereses de 10/2026 a 12/2026", "22.000,00"}));
    avisos_->responder(true);
    guardar_ventana(&v);
    diciembre("3000");
    cargar(v, 8);
    v.abrir_liquidacion(0);
    EXPECT_EQ(v.txtIntPres->text(), QStringLiteral("22.000,00"));
    EXPECT_EQ(ver(), QStringList({"23.000,00", "Intereses de 10/2026 a 12/2026", "23.000,00"}));
}

class VentanaPagoLiquidacion : public VentanaLiquidacion {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    // "Liquidar" paid as the clerk pays it: the movement window filled
    // (cash, document number `numero`, made out to worker 8) and recorded,
    // no voucher printed; the highest expense id after it.
    qint64 liquidar_en_caja(FrmLiquidacion& v, const char* numero)
    {
        al_mostrarse<FrmIngEgr>([numero](FrmIngEgr* d) {
            d->cmbBancoE->setCurrentText(QStringLiteral("CAJA PRINCIPAL"));
            d->cmbFp->setCurrentText(QStringLiteral("EF"));
            d->txtNroDepCh->setText(QString::fromLatin1(numero));
            d->DtpFecha->setDate(QDate(2024, 3, 1));
            d->cmbClasificacion->setCurrentIndex(2);
            d->txtcodBenef->setText(QStringLiteral("8"));
            d->txtDescBenef->setText(QStringLiteral("Nombre8 Apellido8"));
            d->txtConcepto->setText(QStringLiteral("LIQUIDACION"));
            d->Toolbar1->actions().first()->trigger();
        });
        avisos_->responder(true);
        avisos_->responder(false);
        v.cmdRegistrar->click();
        return cuenta("select max(id_mov) from enc_cxp");
    }
    // What the window says after worker 8's liquidation was paid in cash by
    // the movement `id_mov`.
    static QString pagada_con(qint64 id_mov)
    {
        return QStringLiteral("Se pagó la liquidación de Apellido8 Nombre8 con el movimiento ") +
               QString::number(id_mov) +
               QStringLiteral(
                   " del 01/03/2024 (CAJA PRINCIPAL); el trabajador queda Liquidado con fecha de egreso "
                   "01/03/2024.");
    }
    // Worker 8's loan in a payroll of January 2024: lent and repaid.
    void prestamo_del_8(const char* prestado, const char* abonado)
    {
        proceso(30);
        concepto(30, "PR", 3001, prestamo);
        linea_nomina(8, 30, 3001, {2024, 1, 1}, {2024, 1, 31}, 1, 2024, prestado);
        linea_nomina(8, 30, 3001, {2024, 1, 1}, {2024, 1, 31}, 1, 2024, abonado);
    }
    // The treasury's movements under the session's user and the
    // annulment's release installed; worker 8's liquidation paid in cash
    // (document 1): its movement.
    qint64 primer_pago(FrmLiquidacion& v)
    {
        fijar_derechos(c(), QStringLiteral("02.001"));
        registrar_consultas_liquidation();
        hoja_del_8(v);
        return liquidar_en_caja(v, "1");
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaPagoLiquidacion);

TEST_P(VentanaPagoLiquidacion, LiquidarAbreElMovimientoConLasLineas)
{
    FrmLiquidacion& v = abrir();
    // Without a worker nothing opens.
    v.cmdRegistrar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe seleccionar una trabajador"}));

    hoja_del_8(v);
    const std::vector<LineaPago> lineas = v.calculo().lineas_pago;
    ASSERT_FALSE(lineas.empty());
    Decimal total;
    for (const LineaPago& l : lineas)
        total += l.monto;
    bool abierto = false;
    al_mostrarse<FrmIngEgr>([&](FrmIngEgr* d) {
        abierto = true;
        EXPECT_EQ(d->Lista->topLevelItemCount(), static_cast<int>(lineas.size()));
        EXPECT_EQ(textos_fila(d->Lista, 0).value(1), lineas[0].descripcion);
        EXPECT_EQ(d->txtMonto->text(), formatear_numero(total, QStringLiteral("#,##0.00")));
        EXPECT_EQ(d->cmbBancoE->currentText(), QString());
        // He is paid what is his: the worker himself, never a client.
        EXPECT_EQ(d->cmbClasificacion->currentText(), QStringLiteral("Trabajador"));
        EXPECT_EQ(d->txtcodBenef->text(), QStringLiteral("8"));
        EXPECT_EQ(d->txtDescBenef->text(), QStringLiteral("Nombre8 Apellido8"));
        d->reject();
    });
    v.cmdRegistrar->click();
    EXPECT_TRUE(abierto);
    EXPECT_TRUE(v.calculo().lineas_pago.empty());
    // Again without a new sheet: said, and no payment of 0,00 opens.
    bool de_cero = false;
    QTimer::singleShot(0, [&de_cero] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            de_cero = true;
            d->reject();
        }
    });
    v.cmdRegistrar->click();
    QApplication::processEvents();
    EXPECT_FALSE(de_cero);
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("No hay una liquidación que pagar: pulse Ver para calcularla, o "
                                                       "abra una liquidación guardada, antes de Liquidar"));

    // An earlier payment of that total to him: asked; No opens nothing and
    // keeps the lines.
    MovimientoTesoreria m;
    m.encabezado = {{"banco", "BANCO1"},
                    {"fecha", QDate(2024, 3, 5)},
                    {"tipo_mov", "TR"},
                    {"concepto", "LIQUIDACION"},
                    {"beneficiario", "X"}};
    m.pagado = Pagado{2, QStringLiteral("8")};
    m.lineas = {{{"descripcion", "LIQUIDACION"}, {"monto", total}}};
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    ASSERT_TRUE(escribir_movimiento(c(), m));
    v.verReporte();
    avisos_->responder(false);
    v.cmdRegistrar->click();
    EXPECT_EQ(avisos_->preguntas.back(), QStringLiteral("Ya existe un pago asociado\nBanco BANCO1\nFecha 05/03/2024\n"
                                                        "Concepto LIQUIDACION\n¿Desea Continuar?"));
    EXPECT_EQ(v.calculo().lineas_pago.size(), lineas.size());
}

TEST_P(VentanaPagoLiquidacion, UnNetoNegativoNoSePagaYGuardarloSePregunta)
{
    fijar_derechos(c(), QStringLiteral("02.001"));
    // His loans, as his payroll holds them, are more than what he is paid.
    prestamo_del_8("20000", "0");
    FrmLiquidacion& v = abrir();
    hoja_del_8(v);
    const size_t mostrados = avisos_->textos().size();
    v.verReporte();
    ASSERT_LT(v.calculo().neto(), 0_d);
    const QString adeudo = QStringLiteral("El trabajador adeuda ") + formatear_monto(v.calculo().neto().absoluto()) +
                           QStringLiteral(": los préstamos superan lo que se le paga");
    EXPECT_EQ(v.calculo().adeudo, adeudo);
    // The sheet is drawn without a word shown, and prints no receipt of
    // money received: what he owes in its place.
    EXPECT_EQ(avisos_->textos().size(), mostrados);
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_EQ(fila_de(h, QStringLiteral("Yo, "), 1), 0);
    EXPECT_EQ(h.texto(1, fila_de(h, QStringLiteral("Esta liquidación"), 1)),
              QStringLiteral("Esta liquidación no tiene recibo de pago: el trabajador no recibe nada. ") + adeudo +
                  QLatin1Char('.'));

    // Saving says it and asks; Enter answers No, and nothing is saved.
    avisos_->responder(false);
    v.guardar();
    ASSERT_FALSE(avisos_->preguntas_no.empty());
    EXPECT_EQ(avisos_->preguntas_no.back(), adeudo + QStringLiteral(". ¿Confirma guardar la liquidación?"));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);

    // "Liquidar" is refused naming it: no movement window, nothing recorded.
    bool abierto = false;
    al_mostrarse<FrmIngEgr>([&abierto](FrmIngEgr* d) {
        abierto = true;
        d->reject();
    });
    v.cmdRegistrar->click();
    EXPECT_FALSE(abierto);
    EXPECT_EQ(avisos_->textos().back(),
              adeudo + QStringLiteral(". Una liquidación sin neto que pagar no se paga por tesorería: no se registró "
                                      "nada."));
    EXPECT_EQ(cuenta("select count(*) from enc_cxp"), 0);
    EXPECT_EQ(cuenta("select count(*) from trab_pago_unico"), 0);

    // Saved all the same when the clerk says so: reopened, it says it again.
    avisos_->responder(true);
    guardar_ventana(&v);
    ASSERT_EQ(v.id_liquidacion(), 1);
    v.abrir_liquidacion(0);
    EXPECT_EQ(v.calculo().adeudo, adeudo);
}

// On the program's company: a loan total typed above his balance is
// refused naming it, no sheet left; «Total Préstamo:» follows the boxes and
// takes nothing typed.
TEST_P(VentanaPagoLiquidacion, PrestamoEscritoSobreElSaldoSeRechaza)
{
    prestamo_del_8("1000000", "-74000");
    FrmLiquidacion& v = abrir();
    hoja_del_8(v);
    EXPECT_EQ(v.txtMPres->text(), QStringLiteral("1.000.000,00"));
    EXPECT_EQ(v.txtAbonos->text(), QStringLiteral("-74.000,00"));
    EXPECT_EQ(v.txtTant->text(), QStringLiteral("926.000,00"));
    EXPECT_TRUE(v.txtTant->isReadOnly());
    ASSERT_GT(v.fpReporte->hoja().filas(), 20);

    v.txtAbonos->selectAll();
    QTest::keyClicks(v.txtAbonos, QStringLiteral("0"));
    EXPECT_EQ(v.txtTant->text(), QStringLiteral("1.000.000,00"));
    // Refused before the overdue vacations' question.
    const size_t preguntas = avisos_->preguntas.size();
    v.verReporte();
    EXPECT_EQ(avisos_->preguntas.size(), preguntas);
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("«Préstamos:» 1.000.000,00 más «Abonos a Préstamos:» 0,00 dan 1.000.000,00 que "
                             "descontar, más que el saldo de préstamos de Nombre8 Apellido8 V 8000: 926.000,00 "
                             "(prestado 1.000.000,00, abonado 74.000,00 en nómina). Se le descontaría lo que no debe: "
                             "corrija esas cajas («Recalcular» las trae de la nómina) y vuelva a calcular."));
    EXPECT_EQ(v.fpReporte->hoja().filas(), 5);
    EXPECT_TRUE(v.calculo().lineas_pago.empty());

    // «Recalcular» asks before putting his repayments back; Yes: the sheet.
    avisos_->responder(true);
    v.cmdVac->click();
    EXPECT_EQ(avisos_->preguntas_no.back(),
              QStringLiteral("El cálculo reemplazaría lo que usted escribió: «Abonos a Préstamos:» 0 por -74.000,00. "
                             "¿Desea reemplazarlo? Si responde No, se conserva lo que escribió."));
    EXPECT_EQ(v.txtTant->text(), QStringLiteral("926.000,00"));
    avisos_->responder(false);
    v.verReporte();
    EXPECT_GT(v.fpReporte->hoja().filas(), 20);
}

TEST_P(VentanaPagoLiquidacion, LiquidarPagadoDiceElMovimiento)
{
    // The treasury's movements under the session's user.
    fijar_derechos(c(), QStringLiteral("02.001"));
    FrmLiquidacion& v = abrir();
    hoja_del_8(v);
    const qint64 id_mov = liquidar_en_caja(v, "1");
    ASSERT_GT(id_mov, 0) << (avisos_->textos().empty() ? "" : avisos_->textos().back().toStdString());
    EXPECT_EQ(avisos_->mostrados.back().tipo, TipoAviso::Informacion);
    EXPECT_EQ(avisos_->textos().back(), pagada_con(id_mov));
    // "Liquidar" again with the paid sheet on screen: it is paid, by that
    // movement (not "no liquidation to pay"); Enter opens nothing.
    avisos_->responder(false);
    v.cmdRegistrar->click();
    EXPECT_EQ(avisos_->textos().back(),
              liquidacion_ya_pagada(QStringLiteral("Apellido8 Nombre8"), id_mov, QStringLiteral("01/03/2024"), "1"));
}

TEST_P(VentanaPagoLiquidacion, LiquidarPagadoOfreceAbrirElMovimientoParaAnularlo)
{
    // The annulment puts the worker back.
    FrmLiquidacion& v = abrir();
    const qint64 primero = primer_pago(v);
    ASSERT_GT(primero, 0);
    const auto pagado_por = [](qint64 id_mov, const char* numero) {
        return liquidacion_ya_pagada(QStringLiteral("Apellido8 Nombre8"), id_mov, QStringLiteral("01/03/2024"), numero);
    };
    const auto pregunta = [](qint64 id_mov) {
        return QStringLiteral("¿Desea abrir el movimiento ") + QString::number(id_mov) +
               QStringLiteral(" para anularlo?");
    };

    // "Liquidar" again: refused naming the movement, then asked, No by
    // default; No (Enter) opens nothing and writes nothing.
    hoja_del_8(v);
    const qint64 egresos = cuenta("select count(*) from enc_cxp");
    bool abierto = false;
    QTimer::singleShot(0, [&abierto] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            abierto = true;
            d->reject();
        }
    });
    avisos_->responder(false);
    v.cmdRegistrar->click();
    QApplication::processEvents();
    EXPECT_FALSE(abierto);
    EXPECT_EQ(avisos_->textos().back(), pagado_por(primero, "1"));
    EXPECT_EQ(avisos_->preguntas_no.back(), pregunta(primero));
    EXPECT_EQ(cuenta("select count(*) from enc_cxp"), egresos);

    // Yes: the movement opens, and its «Anular» annuls it; the worker is
    // back as he was.
    bool mostrado = false;
    al_mostrarse<FrmIngEgr>([&](FrmIngEgr* d) {
        mostrado = true;
        EXPECT_EQ(d->lblid->text(), QStringLiteral("Id Movimiento ") + QString::number(primero));
        avisos_->responder(true);
        d->Toolbar1->findChild<QAction*>(QStringLiteral("anu"))->trigger();
    });
    avisos_->responder(true);
    v.cmdRegistrar->click();
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select status from enc_cxp where id_mov=?"), {primero}).toString(),
              QStringLiteral("ANULADO"));
    EXPECT_NE(valor_unico(c(), QStringLiteral("select cond_laboral from trabajador where id_trabajador=8")).toString(),
              QStringLiteral("Liquidado"));

    // Paid again, once: the sheet's lines are still there for it.
    const qint64 segundo = liquidar_en_caja(v, "2");
    ASSERT_GT(segundo, primero);
    EXPECT_EQ(avisos_->textos().back(), pagada_con(segundo));
    const qint64 pagados = cuenta("select count(*) from enc_cxp");
    hoja_del_8(v);
    avisos_->responder(false);
    v.cmdRegistrar->click();
    EXPECT_EQ(avisos_->textos().back(), pagado_por(segundo, "2"));
    EXPECT_EQ(avisos_->preguntas_no.back(), pregunta(segundo));
    EXPECT_EQ(cuenta("select count(*) from enc_cxp"), pagados);
}

TEST_P(VentanaPagoLiquidacion, LiquidarTrasAnularPagaLaGuardadaSinReabrirla)
{
    // Worker 8's liquidation saved and paid from the window.
    FrmLiquidacion& v = abrir();
    fijar_derechos(c(), QStringLiteral("02.001"));
    registrar_consultas_liquidation();
    hoja_del_8(v);
    avisos_->responder(true);
    guardar_ventana(&v);
    ASSERT_EQ(v.id_liquidacion(), 1);
    const qint64 primero = liquidar_en_caja(v, "1");
    ASSERT_GT(primero, 0);
    const QString total = QStringLiteral("select round(sum(monto),2) from ren_cxp where id_mov=?");
    const double pagado = valor_unico(c(), total, {primero}).toDouble();
    ASSERT_GT(pagado, 0);
    // Annulled in treasury, the liquidation's window left as it was.
    {
        FrmIngEgr m(LadoMovimiento::Egreso, primero);
        m.show();
        avisos_->responder(true);
        m.Toolbar1->findChild<QAction*>(QStringLiteral("anu"))->trigger();
    }
    ASSERT_EQ(valor_unico(c(), QStringLiteral("select status from enc_cxp where id_mov=?"), {primero}).toString(),
              QStringLiteral("ANULADO"));
    // "Liquidar" on the still-open window pays the saved liquidation again.
    const qint64 segundo = liquidar_en_caja(v, "2");
    ASSERT_GT(segundo, primero);
    EXPECT_EQ(avisos_->textos().back(), pagada_con(segundo));
    // The same liquidation, for the same amount.
    EXPECT_DOUBLE_EQ(valor_unico(c(), total, {segundo}).toDouble(), pagado);
}

// His fortnight past the egress converted, for him and worker 7: "Ver"
// takes its days after the egress back on a line of their own, "Guardar"
// names nothing more, and "Liquidar" pays it, the fortnight untouched.
TEST_P(VentanaPagoLiquidacion, LaQuincenaTrasElEgresoSeDescuentaYSePaga)
{
    for (int t : {7, 8})
        linea_nomina(t, 1, 3, {2024, 3, 1}, {2024, 3, 15}, 5, 2024, "600");
    FrmLiquidacion& v = abrir();
    fijar_derechos(c(), QStringLiteral("02.001"));
    registrar_consultas_liquidation();
    hoja_del_8(v);
    const Hoja& h = v.fpReporte->hoja();
    const int f = fila_de(h, QStringLiteral("Días pagados después del egreso: "));
    ASSERT_GT(f, fila_de(h, titulo_deducciones(), 1));
    // 2 to 15 March at 1.200,00 / 30.
    EXPECT_EQ(linea(h, f),
              (LineaHoja{"Días pagados después del egreso: EMPLEADOS del 01/03/2024 al 15/03/2024, 14 días", "14,00",
                         "40,00", "-560,00", "", 0, "Salario Diario"}));
    avisos_->responder(true);
    guardar_ventana(&v);
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!!"));
    const qint64 id_mov = liquidar_en_caja(v, "1");
    EXPECT_EQ(avisos_->textos().back(), pagada_con(id_mov));
    EXPECT_EQ(cuenta("select count(*) from trab_nomina where monto=600 and id_mov is null"), 2);
}

// The fortnight the sheet settles deleted elsewhere: "Guardar" says so
// before its question, nothing saved, and what the clerk typed stays in
// its boxes, through the refusal and the sheet drawn again, which then
// saves.
TEST_P(VentanaPagoLiquidacion, LaNominaQueSeFueSeDiceAntesDePreguntarYLoEscritoQueda)
{
    for (int t : {7, 8})
        linea_nomina(t, 1, 3, {2024, 3, 1}, {2024, 3, 15}, 5, 2024, "600");
    FrmLiquidacion& v = abrir();
    registrar_consultas_liquidation();
    v.cmbLiquidacion->setCurrentIndex(1);
    v.DtpEgreso->setDate({2024, 3, 1});
    cargar(v, 8);
    const auto escribir = [](QLineEdit* caja, const char* texto) {
        caja->selectAll();
        QTest::keyClicks(caja, QString::fromLatin1(texto));
    };
    escribir(v.txtvVenc, "0");
    escribir(v.txt80Lott, "10");
    v.verReporte();
    ASSERT_EQ(v.calculo().nominas_saldadas.size(), 1u);
    const auto escrito = [&v] {
        return QStringList{v.txtvVenc->text(), v.txt80Lott->text()};
    };
    const QStringList tecleado{"0", "10"};
    ASSERT_EQ(escrito(), tecleado);

    sql("delete from trab_nomina where id_proceso=1");
    const size_t preguntas = avisos_->preguntas.size();
    v.guardar();
    EXPECT_EQ(avisos_->preguntas.size(), preguntas);
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("La nómina EMPLEADOS del 01/03/2024 al 15/03/2024 ya no le paga días después del egreso "
                             "(se eliminó o se calculó de nuevo hasta su egreso después de hacer la hoja) y la "
                             "liquidación le descuenta 14 días: pulse Ver para calcular de nuevo la liquidación y "
                             "guárdela. No se guardó nada."));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 0);
    EXPECT_EQ(escrito(), tecleado);
    v.verReporte();
    EXPECT_EQ(avisos_->preguntas.size(), preguntas);
    EXPECT_EQ(escrito(), tecleado);
    EXPECT_EQ(fila_de(v.fpReporte->hoja(), QStringLiteral("Días pagados después del egreso: ")), 0);
    avisos_->responder(true);
    v.guardar();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!!"));
    EXPECT_EQ(cuenta("select count(*) from enc_liquidacion"), 1);
    EXPECT_EQ(escrito(), tecleado);
}

// «Anular» on the liquidation's payment, which also paid two of his payroll
// lines, asks naming what it puts back, No by default: Enter (No) writes
// nothing and leaves the movement open. Yes annuls it, and the clerk is told
// what it put back.
TEST_P(VentanaPagoLiquidacion, AnularElPagoDiceLoQueDevuelve)
{
    FrmLiquidacion& v = abrir();
    const qint64 id_mov = primer_pago(v);
    ASSERT_GT(id_mov, 0);
    llaves(false);
    // His salary and a bonus: amount concepts, no employer's contribution.
    for (int concepto : {3, 4})
        sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
            "monto, id_mov, fecha_pago) values (1,1,8,?,'2024-02-16','2024-02-29',100,?,'2024-03-01')",
            {concepto, id_mov});
    llaves(true);
    const QString movimiento = QStringLiteral("el egreso Id Movimiento ") + QString::number(id_mov);
    const QString devuelto = QStringLiteral(
        " La anulación deja sin pagar la liquidación de Apellido8 Nombre8; devuelve a Apellido8 Nombre8 su condición "
        "anterior («Activo») y su fecha de egreso anterior (ninguna); deja sin pagar la nómina de Apellido8 Nombre8 "
        "por 200,00.");
    const auto anular = [id_mov] {
        FrmIngEgr m(LadoMovimiento::Egreso, id_mov);
        m.show();
        m.Toolbar1->findChild<QAction*>(QStringLiteral("anu"))->trigger();
        return m.isVisible();
    };
    const auto condicion = [this] {
        return valor_unico(c(), QStringLiteral("select cond_laboral from trabajador where id_trabajador=8")).toString();
    };
    const QString pagadas = QStringLiteral("select count(*) from trab_nomina where id_mov=?");

    // No: the window stays open on the movement, nothing written.
    avisos_->responder(false);
    EXPECT_TRUE(anular());
    EXPECT_EQ(avisos_->preguntas_no.back(),
              QStringLiteral("¿Desea anular ") + movimiento + QLatin1Char('?') + devuelto);
    EXPECT_EQ(condicion(), QStringLiteral("Liquidado"));
    EXPECT_EQ(valor_unico(c(), pagadas, {id_mov}).toInt(), 2);

    const size_t mostrados = avisos_->mostrados.size();
    avisos_->responder(true);
    EXPECT_FALSE(anular());
    ASSERT_EQ(avisos_->mostrados.size(), mostrados + 1);
    EXPECT_EQ(avisos_->mostrados.back().tipo, TipoAviso::Informacion);
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Se anuló ") + movimiento + QLatin1Char('.') + devuelto);
    EXPECT_EQ(condicion(), QStringLiteral("Activo"));
    EXPECT_EQ(valor_unico(c(), pagadas, {id_mov}).toInt(), 0);
}
