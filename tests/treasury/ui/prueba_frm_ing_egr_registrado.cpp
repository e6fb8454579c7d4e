// The movement window on a recorded movement: "Actualizar" updates it and
// the window stays open (with nothing changed, it says so; an annulled one
// takes nothing), "Imprimir"
// prints a cheque expense's cheque once per copy or opens the voucher
// sheet, asking first only when the voucher went out before, "Ver IGTF" shows an expense's tax in FrmConcAdi; a new
// income recorded through the window; and an opening without a connection.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "../apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "common/sesion.h"
#include "hoja/impresion.h"
#include "hoja/ui/dialogo_impresora_ventana.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "treasury/ui/frm_c_ing_egr.h"
#include "treasury/ui/frm_conc_adi.h"
#include "treasury/ui/frm_ing_egr.h"
#include "treasury/ui/movimiento_tesoreria.h"

namespace {

// The printer dialog answered from the test: copies and accept or cancel.
class DialogoImpresoraReimpresion : public DialogoImpresoraPlataforma {
public:
    bool mostrar(QPrinter& ajustes, QWidget*) override
    {
        ajustes.setCopyCount(copias);
        return aceptar;
    }
    int copias = 1;
    bool aceptar = true;
};

QAction* accion_registrado(const FrmIngEgr& v, const char* clave)
{
    for (QAction* a : v.Toolbar1->actions())
        if (a->objectName() == QLatin1String(clave))
            return a;
    return nullptr;
}

}  // namespace

class VentanaMovimientoRegistrado : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        sesion().usuario_actual = QStringLiteral("ANA");
        sql("delete from permisologia where men_id='02.001'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('02.001','V','000000000',0,-1,-1,0)");
        sql("update cy_correlativos set compegr='12', comping='12'");
        sql("update empresa set cc_igtf='6.9'");
        pagado(2, "15", "Ana");
        pagado(3, "4", "JUAN");
    }
    // A recorded expense paid to worker 15, without voucher, with one line.
    void egreso_trabajador(int id, const char* forma)
    {
        egreso(id, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)), "900", QString::fromLatin1(forma), QString(),
               "PAGO");
        sql("update enc_cxp set tipo_benef=2, id_trabajador=15, beneficiario='EN LA CAJA', observacion='NOTA' "
            "where id_mov=?",
            {id});
        linea_egreso(id, "100");
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaMovimientoRegistrado);

TEST_P(VentanaMovimientoRegistrado, ActualizarDejaLaVentanaAbierta)
{
    egreso_trabajador(5, "CH");
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    v.editar_linea(v.Lista->topLevelItem(0));
    v.txtDebe->setText(QStringLiteral("2.500,75"));
    v.cmdaddl->click();
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado");
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.txtCompEgr->text(), "0000000013");
    EXPECT_EQ(importe("select monto from ren_cxp where id_mov=5"), Decimal::literal("2500.75"));
    EXPECT_EQ(fila_texto("select comp_egr from enc_cxp where id_mov=5"), "0000000013");

    // A failure after the voucher was drawn: the box stays empty.
    egreso_trabajador(7, "CH");
    sql("create trigger linea_rechazada before insert on ren_cxp begin select raise(abort, 'linea rechazada'); end");
    FrmIngEgr otro(LadoMovimiento::Egreso, 7);
    accion_registrado(otro, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(),
              "No se pudo guardar la línea del egreso: la base de datos no pudo hacerlo; "
              "el detalle quedó anotado para el soporte técnico");
    EXPECT_EQ(otro.txtCompEgr->text(), "");
    EXPECT_EQ(fila_texto("select compegr from cy_correlativos"), "13");
    EXPECT_EQ(fila_texto("select count(*) from ren_cxp where id_mov=7"), "1");
}

// "Actualizar" with nothing changed says so and writes nothing: no line
// replaced, no audit row; after a change it writes, and then again nothing.
TEST_P(VentanaMovimientoRegistrado, ActualizarSinCambiosNoEscribe)
{
    egreso_trabajador(5, "TR");
    const auto lineas = [this] {
        return fila_texto("select count(*), min(id_registro) from ren_cxp where id_mov=5");
    };
    const QString antes = lineas();
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "El movimiento no tiene cambios que guardar: no se escribió nada");
    EXPECT_EQ(lineas(), antes);
    EXPECT_EQ(auditorias(QStringLiteral("Actualizó documento TR 900 beneficiario EN LA CAJA")), 0);

    v.txtConcepto->setText(QStringLiteral("PAGO DE MAYO"));
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado");
    EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), "PAGO DE MAYO");
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "El movimiento no tiene cambios que guardar: no se escribió nada");
    EXPECT_EQ(auditorias(QStringLiteral("Actualizó documento TR 900 beneficiario EN LA CAJA")), 1);
    EXPECT_TRUE(v.isVisible());
}

// A recorded payroll payment, opened as "Ver Pago" opens it: its account
// and «Forma de Pago» stay as they are; a line added is refused naming
// what it paid and the road, and so is its form changed all the same
// (still "TR"), nothing written and the window open; its concept changed
// is stored. An expense that paid nothing offers its form.
TEST_P(VentanaMovimientoRegistrado, UnPagoDeNominaGuardaLoQuePago)
{
    egreso_trabajador(5, "TR");
    linea_egreso(5, "50");
    sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, monto, "
        "id_mov, fecha_pago) values (1,1,15,4,'2024-05-01','2024-05-15',100,5,'2024-05-10'),"
        "(1,1,15,10,'2024-05-01','2024-05-15',50,5,'2024-05-10')");
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    v.txtCodigo->setText(QStringLiteral("6.1"));
    v.txtDescrip->setText(QStringLiteral("AJUSTE"));
    v.txtDebe->setText(QStringLiteral("100,00"));
    v.cmdaddl->click();
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(),
              "No se puede actualizar el egreso Id Movimiento 5: pagó la nómina de Ana por 150,00, y un pago guarda lo "
              "que pagó; con este cambio tendría 3 líneas en vez de 2 (total 250,00 en vez de 150,00). Para cambiarlo, "
              "anúlelo con «Anular» y pague de nuevo; el concepto, el comprobante, el beneficiario y las descripciones "
              "de las líneas sí pueden cambiarse sin anularlo. No se guardó nada.");
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(fila_texto("select count(*), sum(monto) from ren_cxp where id_mov=5").left(4), "2|15");

    FrmIngEgr otra(LadoMovimiento::Egreso, 5);
    EXPECT_FALSE(otra.cmbBancoE->isEnabled());
    EXPECT_FALSE(otra.cmbFp->isEnabled());
    otra.cmbFp->setCurrentText(QStringLiteral("CH"));
    accion_registrado(otra, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(),
              "No se puede actualizar el egreso Id Movimiento 5: pagó la nómina de Ana por 150,00, y un pago guarda lo "
              "que pagó; con este cambio su forma de pago pasaría de TR a CH. Para cambiarlo, anúlelo con «Anular» y "
              "pague de nuevo; el concepto, el comprobante, el beneficiario y las descripciones de las líneas sí "
              "pueden cambiarse sin anularlo. No se guardó nada.");
    EXPECT_EQ(fila_texto("select tipo_mov from enc_cxp where id_mov=5"), "TR");
    otra.cmbFp->setCurrentText(QStringLiteral("TR"));
    otra.txtConcepto->setText(QStringLiteral("SEGUNDA QUINCENA"));
    accion_registrado(otra, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado");
    EXPECT_EQ(fila_texto("select tipo_mov, concepto from enc_cxp where id_mov=5"), "TR|SEGUNDA QUINCENA");

    egreso_trabajador(7, "CH");
    FrmIngEgr libre(LadoMovimiento::Egreso, 7);
    EXPECT_FALSE(libre.cmbBancoE->isEnabled());
    EXPECT_TRUE(libre.cmbFp->isEnabled());
}

// A window that held an expense another clerk annulled meanwhile: its
// "Actualizar", and a line's amount typed on it, are refused naming the
// annulment, and the window then shows the expense as it stands: its
// lines at 0, read only. Opened afresh on the annulled expense, the
// window says so and enables neither "Actualizar" nor the line's "+";
// reached another way, a typed amount is refused at once naming it, and
// so is the update. The annulled expense keeps its lines at 0.
TEST_P(VentanaMovimientoRegistrado, UnEgresoAnuladoNoTomaMontos)
{
    egreso_trabajador(5, "TR");
    const QString anulado =
        QStringLiteral("El egreso Id Movimiento 5 está anulado: un movimiento anulado no cambia ni toma montos.");
    const QString despues = QStringLiteral("El egreso Id Movimiento 5 fue anulado por otro usuario después de abrirlo");
    const QString pregunta = QStringLiteral(" ¿Desea verlo como quedó? Lo escrito en esta ventana se descarta.");
    // What the clerk typed goes only on a Yes; either way the window is
    // read only at once, with no «Anular» or «Eliminar»; shown as it
    // stands, its lines keep the amounts they had.
    const struct {
        const char* caso;
        std::function<void(FrmIngEgr&)> teclear;
        QString rechazo;
        bool si;
        const char* concepto;
    } casos[] = {
        {"Actualizar, No",
         [](FrmIngEgr& v) {
             v.txtConcepto->setText(QStringLiteral("PAGO DE MAYO"));
             accion_registrado(v, "act")->trigger();
         },
         despues + ": no se guardó nada.", false, "PAGO DE MAYO"},
        {"Actualizar, Sí",
         [](FrmIngEgr& v) {
             v.txtConcepto->setText(QStringLiteral("PAGO DE MAYO"));
             accion_registrado(v, "act")->trigger();
         },
         despues + ": no se guardó nada.", true, "PAGO"},
        {"un monto, Sí",
         [](FrmIngEgr& v) {
             v.txtCodigo->setText(QStringLiteral("6.1"));
             v.txtDescrip->setText(QStringLiteral("AJUSTE"));
             v.txtDebe->setText(QStringLiteral("25"));
             v.cmdaddl->click();
         },
         despues + ": no se tomó el monto.", true, "PAGO"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        sql("update enc_cxp set status='PENDIENTE' where id_mov=5");
        sql("update ren_cxp set monto=100 where id_mov=5");
        FrmIngEgr vieja(LadoMovimiento::Egreso, 5);
        vieja.show();
        sql("update enc_cxp set status='ANULADO' where id_mov=5");
        sql("update ren_cxp set monto=0 where id_mov=5");
        avisos_->preguntas_no.clear();
        avisos_->responder(k.si);
        k.teclear(vieja);
        EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{k.rechazo + pregunta});
        EXPECT_TRUE(vieja.isVisible());
        EXPECT_EQ(vieja.Barra->currentMessage(), anulado);
        EXPECT_EQ(vieja.txtConcepto->text(), k.concepto);
        ASSERT_EQ(vieja.Lista->topLevelItemCount(), 1);
        EXPECT_EQ(vieja.Lista->topLevelItem(0)->text(2), "100,00");
        for (const char* clave : {"act", "anu", "eli"})
            EXPECT_FALSE(accion_registrado(vieja, clave)->isEnabled()) << clave;
        EXPECT_FALSE(vieja.cmdaddl->isEnabled());
        EXPECT_FALSE(vieja.txtDebe->isEnabled());
    }

    // A window opened on it shows it as stored.
    avisos_->preguntas.clear();
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    EXPECT_EQ(v.Barra->currentMessage(), anulado);
    EXPECT_FALSE(accion_registrado(v, "act")->isEnabled());
    EXPECT_FALSE(v.cmdaddl->isEnabled());
    v.editar_linea(v.Lista->topLevelItem(0));
    v.txtDebe->setText(QStringLiteral("77"));
    v.agregar_linea();
    EXPECT_EQ(avisos_->textos().back(), anulado + " No se tomó el monto.");
    EXPECT_EQ(v.Lista->topLevelItem(0)->text(2), "0,00");
    v.grabar_movimiento();
    EXPECT_EQ(avisos_->textos().back(), anulado + " No se guardó nada.");
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(fila_texto("select status, concepto from enc_cxp where id_mov=5"), "ANULADO|PAGO");
    EXPECT_EQ(importe("select sum(monto) from ren_cxp where id_mov=5"), Decimal());
}

// A window whose movement another clerk changed (not annulled): its
// "Actualizar" is refused naming the change and asks whether to show the
// movement as it stands, No by default: No keeps what the clerk typed;
// Yes shows it as stored, and then it saves.
TEST_P(VentanaMovimientoRegistrado, CambiadoPorOtroSeMuestraComoQuedoSiSeQuiere)
{
    egreso_trabajador(5, "TR");
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    sql("update enc_cxp set nro_mov='901' where id_mov=5");
    v.txtConcepto->setText(QStringLiteral("PAGO DE MAYO"));
    const QString pregunta = QStringLiteral(
        "El egreso Id Movimiento 5 cambió después de abrirlo (otro usuario lo modificó): no se guardó nada. ¿Desea "
        "verlo como quedó? Lo escrito en esta ventana se descarta.");
    avisos_->responder(false);
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{pregunta});
    EXPECT_EQ(v.txtConcepto->text(), "PAGO DE MAYO");
    EXPECT_EQ(v.txtNroDepCh->text(), "900");
    avisos_->responder(true);
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(v.txtConcepto->text(), "PAGO");
    EXPECT_EQ(v.txtNroDepCh->text(), "901");
    v.txtConcepto->setText(QStringLiteral("PAGO DE MAYO"));
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado");
    EXPECT_EQ(fila_texto("select nro_mov, concepto from enc_cxp where id_mov=5"), "901|PAGO DE MAYO");
}

// The window's own writes are no other clerk's change: an income's line
// added without a document number (stored as 0), saved, then its concept
// saved again; a cheque reprinted, then saved.
// The company busy (another clerk holds the desktop file past the wait)
// is no change of the movement: the window says so and to try again, asks
// nothing and keeps the concept typed, which saves once the file is free.
TEST_P(VentanaMovimientoRegistrado, UnaEmpresaOcupadaNoDescartaLoEscrito)
{
    egreso_trabajador(5, "TR");
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.show();
    v.txtConcepto->setText(QStringLiteral("PAGO DE MAYO"));
    Conexion otra;
    ASSERT_TRUE(otra.abrir(base_->parametros()));
    ASSERT_TRUE(ejecutar_sql(c(), "pragma busy_timeout=50"));
    {
        Transaccion ocupa(otra, ModoTransaccion::Escritura);
        ASSERT_TRUE(ocupa.iniciada());
        accion_registrado(v, "act")->trigger();
    }
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_TRUE(avisos_->preguntas_no.empty());
    EXPECT_EQ(avisos_->textos().back(),
              "La empresa está ocupada por otro usuario; intente de nuevo en unos segundos. "
              "No se escribió nada; lo escrito en esta ventana sigue en ella.");
    EXPECT_EQ(v.txtConcepto->text(), "PAGO DE MAYO");
    EXPECT_TRUE(accion_registrado(v, "act")->isEnabled());
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado");
    EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), "PAGO DE MAYO");
}

TEST_P(VentanaMovimientoRegistrado, SusPropiasEscriturasNoSonDeOtroUsuario)
{
    ingreso(6, "BANCO2", QDateTime(QDate(2024, 5, 11), QTime(0, 0)), "77");
    sql("update enc_cxc set tipo_benef=3, id_benef=4 where id_mov=6");
    sql("insert into ren_cxc (id_mov, descripcion, monto) values (6,'COBRO',80)");
    FrmIngEgr i(LadoMovimiento::Ingreso, 6);
    i.show();
    i.txtCodigo->setText(QStringLiteral("1.1"));
    i.txtDescrip->setText(QStringLiteral("AJUSTE"));
    i.txtDebe->setText(QStringLiteral("20"));
    i.cmdaddl->click();
    accion_registrado(i, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado");
    i.txtConcepto->setText(QStringLiteral("COBRO DE MAYO"));
    accion_registrado(i, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado");
    EXPECT_EQ(fila_texto("select concepto from enc_cxc where id_mov=6"), "COBRO DE MAYO");
    EXPECT_EQ(fila_texto("select count(*), sum(numero) from ren_cxc where id_mov=6"), "2|0");

    egreso_trabajador(5, "CH");
    sql("update enc_cxp set comp_egr='0000000031' where id_mov=5");
    DialogoImpresoraReimpresion dialogo;
    instalar_dialogo_impresora(&dialogo);
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.imprimir_documento_cheque = [](const DatosCheque&, QString&) {
        return true;
    };
    valores_impresion().tipo_doc_impresion = QStringLiteral("CH");
    accion_registrado(v, "imp")->trigger();
    instalar_dialogo_impresora(nullptr);
    ASSERT_EQ(fila_texto("select impreso from enc_cxp where id_mov=5"), "-1");
    v.txtConcepto->setText(QStringLiteral("CHEQUE DE MAYO"));
    accion_registrado(v, "act")->trigger();
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado");
    EXPECT_EQ(fila_texto("select concepto from enc_cxp where id_mov=5"), "CHEQUE DE MAYO");
}

TEST_P(VentanaMovimientoRegistrado, UnMovimientoQueNoSeLeeAbreSinNadaQueGrabar)
{
    egreso_trabajador(5, "CH");
    sql("update ren_cxp set monto='abc' where id_mov=5");
    const QString fallo = QStringLiteral(
        "No se pudo leer el egreso Id Movimiento 5: el monto de la línea 1 (PAGO) no se lee: «abc» no es un número");
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    ASSERT_FALSE(avisos_->textos().empty());
    EXPECT_EQ(avisos_->textos().back(), fallo);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    EXPECT_EQ(v.txtcodBenef->text(), "");
    for (const char* clave : {"act", "anu", "eli", "imp", "igtf"})
        EXPECT_FALSE(accion_registrado(v, clave)->isEnabled()) << clave;
    // Reached another way, each refuses with the same words and writes nothing.
    v.txtDescrip->setText(QStringLiteral("OTRA"));
    v.txtDebe->setText(QStringLiteral("5"));
    v.cmdaddl->click();
    const auto avisos = avisos_->textos().size();
    v.grabar_movimiento();
    v.anular_registro();
    v.eliminar_registro();
    ASSERT_EQ(avisos_->textos().size(), avisos + 3);
    for (auto k = avisos; k < avisos_->textos().size(); ++k)
        EXPECT_EQ(avisos_->textos().at(k), fallo);
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(fila_texto("select monto from ren_cxp where id_mov=5"), "abc");
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp where id_mov=5"), "1");
}

TEST_P(VentanaMovimientoRegistrado, ReimprimirUnCheque)
{
    egreso_trabajador(5, "CH");
    sql("update enc_cxp set comp_egr='0000000031' where id_mov=5");
    DialogoImpresoraReimpresion dialogo;
    instalar_dialogo_impresora(&dialogo);
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    std::vector<DatosCheque> impresos;
    v.imprimir_documento_cheque = [&impresos](const DatosCheque& datos, QString&) {
        impresos.push_back(datos);
        return true;
    };
    QAction* imprimir = accion_registrado(v, "imp");
    ASSERT_TRUE(imprimir->isEnabled());

    // The first print asks nothing. Three copies: three cheques, one audit
    // row; a worker's cheque is paid to the name in the box.
    valores_impresion().tipo_doc_impresion = QStringLiteral("CH");
    dialogo.copias = 3;
    imprimir->trigger();
    EXPECT_TRUE(avisos_->preguntas.empty());
    ASSERT_EQ(impresos.size(), 3u);
    EXPECT_EQ(valores_impresion().tipo_doc_impresion, "");
    EXPECT_EQ(impresos[0].nombre_pagado, "EN LA CAJA");
    EXPECT_EQ(impresos[0].numero_comprobante, "0000000031");
    EXPECT_EQ(impresos[0].numero_cheque, "900");
    EXPECT_EQ(impresos[0].id_movimiento, 5);
    EXPECT_EQ(impresos[0].monto_cheque, Decimal::literal("100"));
    EXPECT_EQ(auditorias(QStringLiteral("imprimió Egreso de cuenta ")), 1);
    // Printed once, it is a re-print: asked first; No prints nothing.
    avisos_->responder(false);
    imprimir->trigger();
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Desea Re-Imprimir el Documento?"});
    EXPECT_EQ(impresos.size(), 3u);
    // Cancelled: the warning, nothing printed, no audit row.
    dialogo.aceptar = false;
    avisos_->responder(true);
    imprimir->trigger();
    EXPECT_EQ(avisos_->textos().back(), "Impresión Cancelada");
    EXPECT_EQ(impresos.size(), 3u);
    EXPECT_EQ(auditorias(QStringLiteral("imprimió Egreso de cuenta ")), 1);
    // A cheque that does not print: its reason, no further copy, no audit row.
    dialogo.aceptar = true;
    int intentos = 0;
    v.imprimir_documento_cheque = [&intentos](const DatosCheque&, QString& error) {
        ++intentos;
        error = QStringLiteral("sin papel");
        return false;
    };
    avisos_->responder(true);
    imprimir->trigger();
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(avisos_->textos().back(), "sin papel");
    EXPECT_EQ(auditorias(QStringLiteral("imprimió Egreso de cuenta ")), 1);
    instalar_dialogo_impresora(nullptr);
    impresora_plataforma().setCopyCount(1);
}

TEST_P(VentanaMovimientoRegistrado, ReimprimirOtraFormaAbreElComprobante)
{
    egreso_trabajador(5, "TR");
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    v.imprimir_documento_cheque = [](const DatosCheque&, QString&) {
        ADD_FAILURE() << "se imprimió un cheque";
        return true;
    };
    // Never printed: the voucher opens without a question; closed unprinted
    // it is still its first print.
    int vistos = 0;
    const auto cerrar = [&vistos](FrmCIngEgr* d) {
        ++vistos;
        d->reject();
    };
    al_mostrarse<FrmCIngEgr>(cerrar);
    accion_registrado(v, "imp")->trigger();
    EXPECT_EQ(vistos, 1);
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(fila_texto("select count(*) from trab_auditoria where ta_accion like 'imprimió%'"), "0");
    al_mostrarse<FrmCIngEgr>([&vistos](FrmCIngEgr* d) {
        ++vistos;
        d->vista_previa = [](Hoja&, QWidget*) {
        };
        d->cmdImprimir->click();
        d->reject();
    });
    accion_registrado(v, "imp")->trigger();
    EXPECT_EQ(vistos, 2);
    EXPECT_TRUE(avisos_->preguntas.empty());
    // Sent to print, the next print is a re-print: asked first.
    avisos_->responder(true);
    al_mostrarse<FrmCIngEgr>(cerrar);
    accion_registrado(v, "imp")->trigger();
    EXPECT_EQ(vistos, 3);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Desea Re-Imprimir el Documento?"});
}

TEST_P(VentanaMovimientoRegistrado, ImpuestoDelEgreso)
{
    egreso_trabajador(5, "TR");
    egreso(8, "BANCO1", QDateTime(QDate(2024, 5, 12), QTime(0, 0)), "900", "TF");
    sql("update enc_cxp set id_igtf=5, usuario='LUIS' where id_mov=8");
    linea_egreso(8, "3");
    FrmIngEgr v(LadoMovimiento::Egreso, 5);
    QString mostrado;
    al_mostrarse<FrmConcAdi>([&mostrado](FrmConcAdi* d) {
        EXPECT_EQ(d->windowTitle(), "Información");
        mostrado = d->txtConcepto->toPlainText();
        d->txtConcepto->setPlainText(QStringLiteral("otra cosa"));
        d->cmdAceptar->click();
    });
    accion_registrado(v, "igtf")->trigger();
    EXPECT_TRUE(mostrado.contains(" Fecha 12/05/2024")) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(" Total Impuesto 3,00")) << mostrado.toStdString();
    EXPECT_TRUE(mostrado.contains(" Realizado por LUIS")) << mostrado.toStdString();
    // Accepting an edit leaves the movement's notes as they were.
    EXPECT_EQ(v.modelo().concepto_movimiento, "NOTA");

    // An expense without tax says so in words; no empty box.
    egreso_trabajador(9, "TR");
    FrmIngEgr sin(LadoMovimiento::Egreso, 9);
    bool caja_vacia = false;
    QTimer::singleShot(0, [&caja_vacia] {
        if (auto* d = qobject_cast<FrmConcAdi*>(QApplication::activeModalWidget())) {
            caja_vacia = true;
            d->reject();
        }
    });
    accion_registrado(sin, "igtf")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(caja_vacia);
    EXPECT_EQ(avisos_->textos().back(),
              "El egreso Id Movimiento 9 no tiene movimiento de IGTF (impuesto a las "
              "grandes transacciones financieras)");

    // An income whose id is the taxed expense's shows nothing.
    ingreso(5, "BANCO2", QDateTime(QDate(2024, 5, 11), QTime(0, 0)), "77");
    FrmIngEgr i(LadoMovimiento::Ingreso, 5);
    EXPECT_FALSE(accion_registrado(i, "igtf")->isEnabled());
    const auto mostrados = avisos_->textos().size();
    i.ver_detalle_igtf();
    EXPECT_EQ(avisos_->textos().size(), mostrados);
}

TEST_P(VentanaMovimientoRegistrado, RegistraUnIngreso)
{
    std::vector<qint64> cobrados;
    SolicitudMovimiento s;
    s.lado = LadoMovimiento::Ingreso;
    s.lineas = {{"1.1", "COBRO", Decimal::literal("80"), "", QVariant()}};
    s.tipo_beneficiario = 3;
    s.codigo_beneficiario = QStringLiteral("4");
    s.nombre_beneficiario = QStringLiteral("OTRO");
    s.concepto = QStringLiteral("Cobro");
    s.al_registrar = [&cobrados](Conexion&, qint64 id) -> Resultado<void> {
        cobrados.push_back(id);
        return {};
    };
    al_mostrarse<FrmIngEgr>([](FrmIngEgr* d) {
        d->cmbBancoI->setCurrentText("DOS");
        d->cmbFp->setCurrentText("DP");
        d->txtNroDepCh->setText(QStringLiteral("77"));
        d->DtpFecha->setDate(QDate(2024, 5, 10));
        d->Toolbar1->actions().first()->trigger();
    });
    avisos_->responder(true);
    const auto id = abrir_movimiento_tesoreria(s);
    ASSERT_EQ(id, std::optional<qint64>(1))
        << (avisos_->textos().empty() ? "" : avisos_->textos().back().toStdString());
    EXPECT_EQ(cobrados, std::vector<qint64>({1}));
    // No printing offered after the summary.
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(fila_texto("select banco, comp_ing, id_benef, concepto from enc_cxc where id_mov=1"),
              "BANCO2|0000000013|4|COBRO");
    EXPECT_EQ(auditorias(QStringLiteral("Registró Ingreso a cuenta BANCO2Con forma de pago DP Nro dep/cheque 77 De "
                                        "Fecha 10/05/2024 Por un total de  80 Por concepto de Cobro")),
              1);
}

// The server's connection lost before the window opens: on a recorded
// movement or as a payment's dialog, the clerk reads once what could not be
// opened and why; nothing that needs what failed goes on, and «Actualizar»
// says the same, never that no bank was chosen.
class VentanaMovimientoSinConexion : public VentanaMovimientoRegistrado {};
TAZVEL_SOLO_SERVIDOR(VentanaMovimientoSinConexion);

TEST_P(VentanaMovimientoSinConexion, AbrirSinConexionLoDiceUnaVez)
{
    egreso_trabajador(5, "TR");
    const QString perdida =
        QStringLiteral(": se perdió la conexión con el servidor; cierre la empresa y vuelva a entrar");
    const struct {
        const char* caso;
        std::function<std::unique_ptr<FrmIngEgr>()> abrir;
        QString dicho;
    } casos[] = {
        {"registrado", [] { return std::make_unique<FrmIngEgr>(LadoMovimiento::Egreso, 5); },
         QStringLiteral("No se pudo leer el egreso Id Movimiento 5") + perdida},
        {"pago de una liquidación",
         [] {
             SolicitudMovimiento s;
             s.lineas = {{"6.1", "LIQUIDACION", Decimal::literal("100"), "", QVariant()}};
             s.operacion = {AccionSentencia::Pagar, QStringLiteral("enc_liquidacion")};
             return std::make_unique<FrmIngEgr>(s);
         },
         QStringLiteral("No se pudo pagar la liquidación") + perdida},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        ASSERT_TRUE(c().abrir(base_->parametros())) << c().fallo().mensaje().toStdString();
        perder_conexion();
        avisos_->mostrados.clear();
        const auto v = k.abrir();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>({k.dicho}));
        EXPECT_EQ(v->Barra->currentMessage(), k.dicho);
        for (const char* clave : {"act", "anu", "eli", "imp", "igtf"})
            EXPECT_FALSE(accion_registrado(*v, clave)->isEnabled()) << clave;
        v->grabar_movimiento();
        EXPECT_EQ(avisos_->textos().back(), k.dicho);
        EXPECT_EQ(avisos_->textos().size(), 2u);
    }
}
