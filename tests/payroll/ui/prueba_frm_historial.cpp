// The payroll history window: opened by name on the session's worker, its
// lists, and "Pagar" through the payment dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <memory>

#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"
#include "payroll/apoyo_historial_nomina.h"
#include "payroll/ui/frm_historial.h"
#include "payroll/ui/ventanas_payroll.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/frm_ing_egr.h"
#include "workers/ui/frm_trabajador.h"

// Drives the payroll history window of worker 1 over seeded payrolls, from listing them to paying
// them. preparar() seeds the data and the user's rights, registers the payroll windows and creates
// this one by name; each test then ticks payrolls, queues the answers to the coming questions and
// clicks «Pagar». Handlers run inside the click, so answers and dialog scripts have to be in place
// before it. The results are read from the lists, from the messages kept in avisos_ and from the
// tables. The last test covers the other end, the worker window's button that asks for this
// window.
class VentanaHistorial : public PruebaHistorialNomina {
protected:
    void preparar() override
    {
        historial_de_prueba();
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
        // Any seeded row for this menu goes first, so that the one inserted next is the only one.
        // Its tipo and codigo, joined by a semicolon, are the user code the session gets below.
        sql("delete from permisologia where men_id='02.001'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('02.001','V','000000000',0,-1,-1,-1)");
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        sesion().usuario_actual = QStringLiteral("ANA");
        // Has to come before crear_ventana, which finds the window by its registered name.
        registrar_ventanas_payroll();
        ventana_.reset(
            qobject_cast<FrmHistorial*>(crear_ventana(QStringLiteral("FrmHistorial"), nullptr, EntregaTrabajador{1})));
        ASSERT_TRUE(ventana_);
        // Opened from the worker window, under its menu.
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.001.006"));
    }
    void TearDown() override
    {
        // The window goes first, while the data it works on is still set up.
        ventana_.reset();
        PruebaHistorialNomina::TearDown();
    }
    // The row has to exist, as topLevelItem gives null beyond the end. Changing the state signals
    // the list just as a user's tick does.
    void marcar_historial(int fila) { ventana_->Lista_enc->topLevelItem(fila)->setCheckState(0, Qt::Checked); }
    std::unique_ptr<FrmHistorial> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaHistorial);

TEST_P(VentanaHistorial, ListasDelTrabajador)
{
    FrmHistorial& v = *ventana_;
    EXPECT_EQ(v.windowTitle(), "Historial");
    EXPECT_EQ(auditorias(QStringLiteral("Entró al historial de nómina ")), 1);
    ASSERT_EQ(v.Lista_enc->topLevelItemCount(), 3);
    // Newest first: the payroll from 16/01 is row 0 and the one from 01/01 is row 2, the order the
    // other tests rely on for their row numbers.
    EXPECT_EQ(textos_fila(v.Lista_enc, 0), QStringList({"PROCESO 10", "16/01/2024", "31/01/2024", "10"}));
    EXPECT_EQ(textos_fila(v.Lista_enc, 2), QStringList({"PROCESO 11", "01/01/2024", "15/01/2024", "11"}));
    EXPECT_EQ(v.Lista_det->topLevelItemCount(), 0);

    clic_lista(v.Lista_enc, v.Lista_enc->topLevelItem(0));
    ASSERT_EQ(v.Lista_det->topLevelItemCount(), 3);
    // The last figure is not the product of the two shown before it: 2 by 0,12 would be 0,24.
    EXPECT_EQ(textos_fila(v.Lista_det, 0), QStringList({"CONCEPTO A01", "2", "0,12", "0,25"}));
    EXPECT_EQ(textos_fila(v.Lista_det, 2), QStringList({"CONCEPTO D01", "0", "-10", "-10"}));
    // Ticking another row's box shows the lines of the selected one.
    v.Lista_det->clear();
    marcar_historial(2);
    // The list was emptied before the tick, so these three lines come from a new fill, and they
    // are those of row 0, still the selected one.
    EXPECT_EQ(v.Lista_det->topLevelItemCount(), 3);
    EXPECT_EQ(textos_fila(v.Lista_det, 0).value(0), "CONCEPTO A01");
}

TEST_P(VentanaHistorial, PagarNoAbreNada)
{
    bool abierta = false;
    avisos_->responder(false);
    QTimer::singleShot(0, [&abierta] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            abierta = true;
            d->reject();
        }
    });
    ventana_->cmdPagar->click();
    // Refusing opens no dialog, so the click may return with the timer still pending. Running it
    // here makes the check real and uses the reference to abierta while the local still exists.
    QApplication::processEvents();
    EXPECT_FALSE(abierta);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({"¿Confirma procesar el pago?"}));
    EXPECT_EQ(avisos_->preguntas_no, avisos_->preguntas);
}

// A payroll paid already is refused before the question, naming the
// movement that paid it and offering it for «Anular» (No: nothing opens).
TEST_P(VentanaHistorial, NominaPagadaSeRechazaAntesDePreguntar)
{
    // Process 11 is row 2 of the list, the one ticked next.
    sql("update trab_nomina set id_mov=9, fecha_pago=? where id_proceso=11", {QDate(2024, 1, 20)});
    marcar_historial(2);
    avisos_->responder(false);
    ventana_->cmdPagar->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"La nómina PROCESO 11 del 01/01/2024 al 15/01/2024 ya fue pagada por el movimiento "
                                   "9. Para pagarla de nuevo anule ese egreso con «Anular» en la ventana del "
                                   "movimiento."});
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{"¿Desea abrir el movimiento 9 para anularlo?"});
    // The offer to open the movement is the single question asked, so the confirmation of the
    // payment was not reached.
    EXPECT_EQ(avisos_->preguntas, avisos_->preguntas_no);
}

// A payroll of 0 ticked: refused before the question, nothing opens.
TEST_P(VentanaHistorial, NominaDeCeroSeRechazaAntesDePreguntar)
{
    linea_procesada(1, 1, 9101, "0", "1", 10, QDate(2024, 2, 1), QDate(2024, 2, 15));
    // The list was loaded when the window was created and doesn't know the new line. Starting on
    // 01/02, its payroll becomes row 0 and the count goes from 3 to 4.
    ventana_->cargar_historial();
    ASSERT_EQ(ventana_->Lista_enc->topLevelItemCount(), 4);
    EXPECT_EQ(textos_fila(ventana_->Lista_enc, 0).value(1), "01/02/2024");
    marcar_historial(0);
    ventana_->cmdPagar->click();
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>{"No se pudo pagar la nómina de Nombre1 Apellido1: el egreso suma 0,00, y un egreso "
                                   "se registra solo por un total mayor que 0,00; no se registró nada"});
    EXPECT_EQ(texto_unico("select count(*) from enc_cxp"), "0");
}

TEST_P(VentanaHistorial, SinNominaMarcadaElDialogoTraeAlTrabajadorYSalirNoMarcaNada)
{
    // Taken before both payments and compared after them, so it covers leaving the dialog with no
    // lines as well as with five.
    const QStringList antes = marcas_pago();
    avisos_->responder(true);
    // Set before the click, which doesn't return until the dialog closes; the script has to close
    // it or the test would hang.
    al_mostrarse<FrmIngEgr>([](FrmIngEgr* d) {
        EXPECT_EQ(d->cmbClasificacion->currentText(), "Trabajador");
        EXPECT_EQ(d->txtcodBenef->text(), "1");
        EXPECT_EQ(d->txtDescBenef->text(), "Nombre1 Apellido1");
        EXPECT_EQ(d->txtConcepto->text(), "Pago de nóminas Individual");
        EXPECT_EQ(d->Lista->topLevelItemCount(), 0);
        d->reject();
    });
    ventana_->cmdPagar->click();
    // Lines gathered, then the dialog left.
    marcar_historial(1);
    avisos_->responder(true);
    al_mostrarse<FrmIngEgr>([](FrmIngEgr* d) {
        EXPECT_EQ(d->Lista->topLevelItemCount(), 5);
        d->reject();
    });
    ventana_->cmdPagar->click();
    EXPECT_EQ(marcas_pago(), antes);
}

TEST_P(VentanaHistorial, ElPagoRegistradoMarcaLasLineas)
{
    marcar_historial(1);
    avisos_->responder(true);   // the payment
    avisos_->responder(true);   // the movement's summary
    avisos_->responder(false);  // its voucher sheet
    al_mostrarse<FrmIngEgr>([](FrmIngEgr* d) {
        // The account seeded in preparar(), chosen by its description.
        d->cmbBancoE->setCurrentText("UNO");
        d->cmbFp->setCurrentText("DP");
        d->txtNroDepCh->setText(QStringLiteral("55"));
        d->DtpFecha->setDate(QDate(2024, 2, 1));
        d->Toolbar1->actions().first()->trigger();
    });
    ventana_->cmdPagar->click();
    // Stops here if nothing was registered, as the id read next would be empty, and prints the
    // last message as the likely reason.
    ASSERT_EQ(texto_unico("select count(*) from enc_cxp"), "1")
        << (avisos_->textos().empty() ? "" : avisos_->textos().back().toStdString());
    const QString id = texto_unico("select id_mov from enc_cxp");
    // All eight processed lines of the payroll are marked, though the dialog gathered them into
    // the five that ren_cxp receives. Their payment date is today's, not the 01/02/2024 given to
    // the movement.
    EXPECT_EQ(texto_unico("select count(*) from trab_nomina where id_mov=? and fecha_pago=?",
                          {id.toInt(), QDate::currentDate()}),
              "8");
    EXPECT_EQ(texto_unico("select count(*) from ren_cxp where id_mov=?", {id.toInt()}), "5");
}

TEST_P(VentanaHistorial, ElBotonDelTrabajadorLaAbrePorNombre)
{
    FrmTrab trabajador;
    EXPECT_TRUE(trabajador.cmdHist->isEnabled());
    AbridorGuion abridor;
    // With no worker in the session, the 1 checked at the end can come only from the code box.
    sesion().id_trabajador_actual = 0;
    trabajador.txtCodigo->setText(QStringLiteral("1"));
    trabajador.cmdHist->click();
    // Must hold before front() is used, which is undefined on an empty list.
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos.front().nombre, "FrmHistorial");
    const auto* entrega = argumento_ventana<EntregaTrabajador>(abridor.pedidos.front().argumento);
    ASSERT_TRUE(entrega);
    EXPECT_EQ(entrega->id_trabajador, 1);
}
