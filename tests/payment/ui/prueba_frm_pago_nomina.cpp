// The payment window: opened by name, its opening, "Ver" in both forms,
// the beneficiary's code and name, its buttons, a paid run refused, the
// question before paying, the account that follows the filter and the
// cheque run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "common/busqueda.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/ventanas.h"
#include "payment/apoyo_pago_nomina.h"
#include "payment/ui/frm_pago_nomina.h"
#include "payment/ui/ventanas_payment.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "treasury/comprobante_movimiento.h"
#include "treasury/consultas_treasury.h"
#include "treasury/edicion_movimiento.h"
#include "treasury/apoyo_editor_beneficiarios.h"
#include "treasury/ui/frm_ing_egr.h"
#include "workers/consultas_workers.h"

class VentanaPagoNomina : public PruebaPagoNomina {
protected:
    void preparar() override
    {
        pago_de_prueba();
        registrar_ventanas_payment();
        // The payees' searches and names of workers, as the program has them.
        registrar_consultas_treasury();
        registrar_consultas_workers();
    }
    void TearDown() override
    {
        ventana_.reset();
        PruebaPagoNomina::TearDown();
    }
    FrmPagoNomina& abrir()
    {
        ventana_.reset(qobject_cast<FrmPagoNomina*>(crear_ventana(QStringLiteral("FrmPagoNomina"))));
        EXPECT_TRUE(ventana_);
        return *ventana_;
    }
    // The run of process 10 chosen, January's fortnight.
    void elegir_corrida(FrmPagoNomina& v)
    {
        v.cmbProceso->setCurrentIndex(v.cmbProceso->findText(QStringLiteral("PROCESO 10")));
        ASSERT_EQ(v.cmbProCan->count(), 1);
        v.cmbProCan->setCurrentIndex(0);
    }
    // "Procesar" from the account by transfer on 31/01/2024 to payee 7,
    // the question answered so.
    void procesar(FrmPagoNomina& v, const QString& cuenta, bool respuesta)
    {
        v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(cuenta));
        v.cmbFp->setCurrentText("TR");
        v.poner_fecha_pago(QDate(2024, 1, 31));
        v.txtcodBenef->setText("7");
        salir(v.txtcodBenef);
        avisos_->responder(respuesta);
        v.cmdProcesar->click();
    }
    static void pulsar(QWidget* w, int tecla)
    {
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void salir(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }
    std::unique_ptr<FrmPagoNomina> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaPagoNomina);

TEST_P(VentanaPagoNomina, AbreYListaPorLineaYPorCuenta)
{
    linea(2, 9101, "0.5");
    linea(1, 9105, "-2345.67");
    FrmPagoNomina& v = abrir();
    EXPECT_EQ(v.windowTitle(), "Procesar Pago");
    EXPECT_TRUE(v.ChkTodos->isChecked());
    EXPECT_TRUE(v.ChkResumen->isEnabled());
    EXPECT_EQ(v.cmbProceso->currentText(), "(Todos)");
    EXPECT_EQ(v.cmbNomina->currentText(), "(Todos)");
    EXPECT_EQ(v.cmbCBT->currentText(), "(Todos)");
    EXPECT_EQ(v.cmbBanco->currentText(), "(Todos)");
    EXPECT_EQ(v.cmbidcb->currentIndex(), -1);
    EXPECT_GE(v.cmbidcb->findData(QStringLiteral("BANCO1")), 0);
    EXPECT_FALSE(v.fecha_pago().isValid());
    EXPECT_FALSE(v.cmdSec->isEnabled());
    EXPECT_TRUE(v.cmdProcesar->isEnabled());
    // "Secuencia" only while the form is "CH".
    v.cmbFp->setCurrentText("CH");
    EXPECT_TRUE(v.cmdSec->isEnabled());
    v.cmbFp->setCurrentText("TR");
    EXPECT_FALSE(v.cmdSec->isEnabled());

    elegir_corrida(v);
    EXPECT_EQ(v.DTPDesde->date(), desde_prueba());
    EXPECT_EQ(v.DTPHasta->date(), hasta_prueba());
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(v.Lista, 0).mid(0, 5), QStringList({"2", "ARIAS Nombre2", "CONCEPTO A01", "0,50", "2.1.01"}));
    EXPECT_EQ(textos_fila(v.Lista, 1).value(3), "-2.345,67");
    EXPECT_TRUE(v.Lista->isColumnHidden(5));
    EXPECT_TRUE(v.Lista->isColumnHidden(6));
    EXPECT_EQ(v.Lista->topLevelItem(0)->checkState(0), Qt::Checked);
    // ZAPATA has only a deduction: his row comes unticked, out of the
    // total, and "Ver" says why.
    EXPECT_EQ(v.Lista->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(v.txtTotal->text(), "0,50");
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{aviso_sin_cobro({{1, "ZAPATA Nombre1", -2345.67_d}}, false)});
    EXPECT_EQ(sesion().id_proceso_actual, 10);

    // "Todos" unticks every row; the rows' ticks are what the payment reads.
    v.ChkTodos->click();
    EXPECT_EQ(v.Lista->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(v.filas().at(0).marcada);
    EXPECT_EQ(v.txtTotal->text(), "0,00");
    // Ticked again, ZAPATA's row too: "Total:" is what the payment books.
    v.ChkTodos->click();
    EXPECT_EQ(v.Lista->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(v.txtTotal->text(), "0,50");

    // By account, with the worker type's text as the rows' concept.
    v.ChkResumen->setChecked(true);
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findText("Empleados"));
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    EXPECT_EQ(textos_fila(v.Lista, 0), QStringList({"2.1.01", "CONCEPTO A01", "Empleados", "0,50", "2.1.01", "", "0"}));
    EXPECT_EQ(v.txtTotal->text(), "0,50");
}

TEST_P(VentanaPagoNomina, EmpresaQuePagaPorCuenta)
{
    sesion().empresa.empresa_nomina = -1;
    FrmPagoNomina& v = abrir();
    EXPECT_TRUE(v.ChkResumen->isChecked());
    EXPECT_FALSE(v.ChkResumen->isEnabled());
}

TEST_P(VentanaPagoNomina, Beneficiario)
{
    FrmPagoNomina& v = abrir();
    EXPECT_EQ(v.cmbClasificacion->currentText(), "Otros");
    EXPECT_TRUE(v.txtcodBenef->toolTip().contains("F5"));
    // A code in the box: the search lists every payee of the kind, and left
    // without a choice keeps the code.
    v.txtcodBenef->setText("12");
    al_mostrarse<FrmBusAsi>([](QDialog* d) {
        EXPECT_EQ(static_cast<FrmBusAsi*>(d)->tipo(), 5);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "");
        EXPECT_EQ(textos_lista(d->findChild<QTreeWidget*>("Lista")), QStringList{"00000007  -  CAJA NOMINA"});
        d->reject();
    });
    pulsar(v.txtcodBenef, Qt::Key_Return);
    EXPECT_EQ(v.txtcodBenef->text(), "12");

    v.txtcodBenef->setText("7");
    salir(v.txtcodBenef);
    EXPECT_EQ(v.txtDescBenef->text(), "CAJA NOMINA");
    // A code no beneficiary has names nobody ("Procesar" refuses it).
    v.txtcodBenef->setText("99");
    salir(v.txtcodBenef);
    EXPECT_EQ(v.txtDescBenef->text(), "");

    // What is typed in the name box is searched for, never kept as typed:
    // the choice brings the code and the name; a name nobody has is said,
    // and the code's name comes back.
    teclear(v.txtDescBenef, "nomina");
    al_mostrarse<FrmBusAsi>([](FrmBusAsi* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "nomina");
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    pulsar(v.txtDescBenef, Qt::Key_Return);
    EXPECT_EQ(v.txtcodBenef->text(), "7");
    EXPECT_EQ(v.txtDescBenef->text(), "CAJA NOMINA");
    teclear(v.txtDescBenef, " DIC");
    avisos_->responder(false);
    salir(v.txtDescBenef);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"No hay beneficiarios de «Otros» que coincidan con «CAJA "
                                                       "NOMINA DIC».\n¿Desea registrar uno en el editor de "
                                                       "beneficiarios (F5)?"});
    EXPECT_EQ(v.txtcodBenef->text(), "7");
    EXPECT_EQ(v.txtDescBenef->text(), "CAJA NOMINA");

    // A worker as the payee: another kind empties the boxes, and part of
    // his name typed in the code box finds him as he is listed ("ARIAS
    // Nombre2") when the box is left.
    v.cmbClasificacion->setCurrentText("Trabajador");
    EXPECT_EQ(v.txtcodBenef->text(), "");
    EXPECT_EQ(v.txtDescBenef->text(), "");
    v.txtcodBenef->setText("arias nom");
    al_mostrarse<FrmBusAsi>([](FrmBusAsi* d) {
        EXPECT_EQ(d->tipo(), 10);
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "arias nom");
        EXPECT_EQ(textos_lista(d->findChild<QTreeWidget*>("Lista")), QStringList{"00000002  -  ARIAS Nombre2"});
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    salir(v.txtcodBenef);
    EXPECT_EQ(v.txtcodBenef->text(), "2");
    EXPECT_EQ(v.txtDescBenef->text(), "Nombre2 ARIAS");
    // The link lists every worker, whatever code the box holds.
    al_mostrarse<FrmBusAsi>([](FrmBusAsi* d) {
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "");
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        EXPECT_EQ(textos_lista(lista), QStringList({"00000002  -  ARIAS Nombre2", "00000003  -  MORA Nombre3",
                                                    "00000001  -  ZAPATA Nombre1"}));
        lista->setCurrentItem(lista->findItems("ZAPATA", Qt::MatchContains).value(0));
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    emit v.lblBeneficiario->linkActivated(QString());
    EXPECT_EQ(v.txtcodBenef->text(), "1");
    EXPECT_EQ(v.txtDescBenef->text(), "Nombre1 ZAPATA");
    EXPECT_EQ(v.pago().tipo_beneficiario, beneficiario_trabajador);
    EXPECT_EQ(avisos_->preguntas.size(), 1u);
}

// A name of nobody in the code box: the search says so and offers the
// payees editor; the payee registered there is chosen at once, of kind
// «Otros», whatever kind was chosen.
TEST_P(VentanaPagoNomina, BeneficiarioNuevoDesdeLaBusqueda)
{
    derechos(0);
    fijar_derechos(c(), menu_movimientos);
    AbridorGuion abridor;
    registrar_en_el_editor(abridor, QStringLiteral("BANAVIH"));
    FrmPagoNomina& v = abrir();
    v.cmbClasificacion->setCurrentText("Proveedores");
    v.txtcodBenef->setText("banavih");
    avisos_->responder(true);
    salir(v.txtcodBenef);
    EXPECT_EQ(avisos_->preguntas,
              std::vector<QString>{"No hay proveedores que coincidan con «banavih».\n¿Desea registrar un beneficiario "
                                   "de «Otros» en el editor de beneficiarios (F5)?"});
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmBenef");
    const QString id = id_beneficiario(QStringLiteral("BANAVIH"));
    EXPECT_FALSE(id.isEmpty());
    EXPECT_EQ(v.cmbClasificacion->currentText(), "Otros");
    EXPECT_EQ(v.txtcodBenef->text(), id);
    EXPECT_EQ(v.txtDescBenef->text(), "BANAVIH");

    // F5 in the code box: the editor again, its new payee chosen.
    registrar_en_el_editor(abridor, QStringLiteral("FONDO DOS"));
    pulsar(v.txtcodBenef, Qt::Key_F5);
    EXPECT_EQ(abridor.pedidos.size(), 2u);
    EXPECT_EQ(v.txtcodBenef->text(), id_beneficiario(QStringLiteral("FONDO DOS")));
    EXPECT_EQ(v.txtDescBenef->text(), "FONDO DOS");
}

// A payroll paid to "Otros", then corrected in the movement window to a
// worker: the "Beneficiario:" link lists the workers (the liquidated too
// while "Todos los Trabajadores" is ticked, at once when it is clicked),
// whatever code the box holds, and the one chosen is written after the
// question naming both; the voucher names him.
TEST_P(VentanaPagoNomina, ElMovimientoPagadoCambiaSuBeneficiarioAUnTrabajador)
{
    derechos(0);
    fijar_derechos(c(), menu_movimientos);
    sql("update trabajador set cond_laboral='Liquidado' where id_trabajador=3");
    linea(2, 9101, "100");
    FrmPagoNomina& v = abrir();
    elegir_corrida(v);
    v.cmdVer->click();
    PagoNomina p = v.pago();
    p.cuenta = QStringLiteral("BANCO1");
    p.forma_pago = QStringLiteral("TR");
    p.fecha = QDate(2024, 1, 31);
    p.codigo_beneficiario = QStringLiteral("7");
    const auto id = procesar_pago(c(), p);
    ASSERT_TRUE(id) << mensaje_de(id);

    guardar_todos_los_trabajadores(true);
    FrmIngEgr m(LadoMovimiento::Egreso, *id);
    m.cmbClasificacion->setCurrentText(QStringLiteral("Trabajador"));
    QStringList con_todos, sin_todos;
    al_mostrarse<FrmBusAsi>([&](FrmBusAsi* d) {
        EXPECT_EQ(d->tipo(), 10);
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        con_todos = textos_lista(lista);
        auto* todos = d->findChild<QCheckBox*>("ChkTrab");
        todos->click();
        sin_todos = textos_lista(lista);
        todos->click();
        lista->setCurrentItem(lista->findItems("ARIAS", Qt::MatchContains).value(0));
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    avisos_->responder(true);
    emit m.Label8->linkActivated(QString());
    EXPECT_EQ(con_todos,
              QStringList({"00000002  -  ARIAS Nombre2", "00000003  -  MORA Nombre3", "00000001  -  ZAPATA Nombre1"}));
    EXPECT_EQ(sin_todos, QStringList({"00000002  -  ARIAS Nombre2", "00000001  -  ZAPATA Nombre1"}));
    const QString egreso = QStringLiteral("egreso ") + QString::number(*id);
    ASSERT_FALSE(avisos_->preguntas_no.empty());
    EXPECT_EQ(avisos_->preguntas_no.back(),
              "¿Cambiar el beneficiario CAJA NOMINA (Otros 7) del " + egreso + " por Nombre2 ARIAS (Trabajador 2)?");
    EXPECT_EQ(avisos_->textos().back(),
              "Se cambió el beneficiario del " + egreso + ": CAJA NOMINA (Otros 7) → Nombre2 ARIAS (Trabajador 2)");
    EXPECT_EQ(valor_unico(c(), "select tipo_benef from enc_cxp where id_mov=?", {*id}).toInt(), 2);
    const auto comprobante = leer_comprobante(c(), TipoComprobante::Egreso, *id);
    ASSERT_TRUE(comprobante && comprobante->cabecera);
    EXPECT_EQ(comprobante->cabecera->beneficiario, "Nombre2 ARIAS");
}

// A payee code that names nobody ("1" with no beneficiary 1), or a name
// typed where the code goes, is refused naming the box before the question:
// nothing asked, nothing written. A payee there is pays, and the movement
// and its voucher carry his name.
TEST_P(VentanaPagoNomina, BeneficiarioQueNoExisteSeRechazaAntesDeLaPregunta)
{
    derechos(0);
    linea(2, 9101, "110000");
    FrmPagoNomina& v = abrir();
    elegir_corrida(v);
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BANCO1")));
    v.cmbFp->setCurrentText("TR");
    v.poner_fecha_pago(QDate(2024, 1, 31));
    const QString elegir = QStringLiteral(" Escriba parte de su nombre en la caja y pulse Enter o F4 para elegirlo.");
    const struct {
        const char* codigo;
        QString rechazo;
        std::vector<QString> busqueda;  // what leaving the box asked
    } casos[] = {
        {"1",
         "El campo Beneficiario no nombra a nadie: no hay ningún beneficiario de «Otros» de código «1»." + elegir,
         {}},
        // A name that nobody has is searched for as the box is left; the
        // editor declined, the name stays for "Procesar" to refuse.
        {"NOMINA QUINCENA 1 DIC",
         "El campo Beneficiario lleva el código de un beneficiario de «Otros», un número "
         "entero: «NOMINA QUINCENA 1 DIC» no lo es." +
             elegir,
         {"No hay beneficiarios de «Otros» que coincidan con «NOMINA QUINCENA 1 DIC».\n¿Desea registrar uno en el "
          "editor de beneficiarios (F5)?"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.codigo);
        avisos_->mostrados.clear();
        avisos_->preguntas.clear();
        v.txtcodBenef->setText(QString::fromUtf8(k.codigo));
        for (std::size_t i = 0; i < k.busqueda.size(); ++i)
            avisos_->responder(false);
        salir(v.txtcodBenef);
        EXPECT_EQ(avisos_->preguntas, k.busqueda);
        v.cmdProcesar->click();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{k.rechazo});
        EXPECT_EQ(avisos_->preguntas, k.busqueda);
        EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 0);
    }
    avisos_->preguntas.clear();
    v.txtcodBenef->setText("7");
    salir(v.txtcodBenef);
    avisos_->responder(true);
    v.cmdProcesar->click();
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(valor_unico(c(), "select beneficiario from enc_cxp where id_mov=1").toString(), "CAJA NOMINA");
}

// "Total:" follows the ticks: a worker's rows unticked by hand leave the
// total shown, which is the one the question names and the movement
// records; "Todos" takes every row out and puts it back.
TEST_P(VentanaPagoNomina, ElTotalSigueLasMarcas)
{
    derechos(0);
    fijar_derechos(c(), menu_movimientos);
    sql("update trabajador set id_banco=1, nro_cb='01000000000000000001' where id_trabajador in (1,2)");
    linea(2, 9101, "110000");
    linea(1, 9101, "266206.96");
    linea(1, 9105, "-6000.50");
    FrmPagoNomina& v = abrir();
    v.show();
    elegir_corrida(v);
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    EXPECT_EQ(v.txtTotal->text(), "370.206,46");
    v.ChkTodos->click();
    EXPECT_EQ(v.txtTotal->text(), "0,00");
    v.ChkTodos->click();
    EXPECT_EQ(v.txtTotal->text(), "370.206,46");
    for (int i = 0; i < v.Lista->topLevelItemCount(); ++i)
        if (v.Lista->topLevelItem(i)->text(0) == QLatin1String("1")) {
            v.Lista->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
            EXPECT_NE(v.txtTotal->text(), "370.206,46");
        }
    EXPECT_EQ(v.txtTotal->text(), "110.000,00");
    v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BANCO1")));
    v.cmbFp->setCurrentText("TR");
    v.poner_fecha_pago(QDate(2024, 1, 31));
    v.txtNroDepCh->setText("555");
    v.txtcodBenef->setText("7");
    salir(v.txtcodBenef);
    avisos_->responder(true);
    v.cmdProcesar->click();
    EXPECT_EQ(avisos_->preguntas,
              std::vector<QString>{
                  QStringLiteral("¿Confirma pagar 110.000,00 de PROCESO 10 / (Todos) del %1 al %2 con UNO (TR)?")
                      .arg(fecha_visible(desde_prueba()), fecha_visible(hasta_prueba()))});
    EXPECT_EQ(valor_unico(c(), "select sum(monto) from ren_cxp where id_mov=1").toDouble(), 110000.0);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_nomina where id_trabajador=1 and fecha_pago is null").toInt(),
              2);
}

// A run paid from the window: the amounts shown whole, the question with
// the total before paying (a No writes nothing), the list and its total
// emptied after it, the confirmation naming the movement written, and a
// freshly opened window that finds the run paid says so, naming the
// movement, and offers it for annulment (No by default: nothing opens).
TEST_P(VentanaPagoNomina, PagoConfirmadoYCorridaYaPagada)
{
    derechos(0);
    fijar_derechos(c(), menu_movimientos);
    // Both bank where the account pays: the question names nobody.
    sql("update trabajador set id_banco=1, nro_cb='01000000000000000001' where id_trabajador in (1,2)");
    linea(2, 9101, "110000");
    linea(1, 9101, "266206.96");
    FrmPagoNomina& v = abrir();
    v.show();
    elegir_corrida(v);
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(textos_fila(v.Lista, 1).value(3), "266.206,96");
    const QFontMetrics letra(v.Lista->font());
    EXPECT_GE(v.Lista->columnWidth(3), letra.horizontalAdvance(QStringLiteral("266.206,96")));
    EXPECT_EQ(v.txtTotal->text(), "376.206,96");
    v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BANCO1")));
    v.cmbFp->setCurrentText("TR");
    v.poner_fecha_pago(QDate(2024, 1, 31));
    v.txtNroDepCh->setText("555");
    v.txtcodBenef->setText("7");
    salir(v.txtcodBenef);

    avisos_->responder(false);
    v.cmdProcesar->click();
    const QString pregunta =
        QStringLiteral("¿Confirma pagar 376.206,96 de PROCESO 10 / (Todos) del %1 al %2 con UNO (TR)?")
            .arg(fecha_visible(desde_prueba()), fecha_visible(hasta_prueba()));
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{pregunta});
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{pregunta});
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 0);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);

    avisos_->responder(true);
    v.cmdProcesar->click();
    ASSERT_EQ(avisos_->textos().back(),
              "Proceso Completado: el egreso Id Movimiento 1 del 31/01/2024 (Nro. Movimiento 555) de la cuenta BANCO1 "
              "- UNO por 376.206,96.");
    EXPECT_EQ(valor_unico(c(), "select beneficiario from enc_cxp where id_mov=1").toString(), "CAJA NOMINA");
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    EXPECT_EQ(v.txtTotal->text(), "0,00");

    FrmPagoNomina& otra = abrir();
    otra.cmbProceso->setCurrentIndex(otra.cmbProceso->findText(QStringLiteral("PROCESO 10")));
    otra.DTPDesde->setDate(desde_prueba());
    otra.DTPHasta->setDate(hasta_prueba());
    avisos_->responder(false);
    otra.cmdVer->click();
    EXPECT_EQ(otra.Lista->topLevelItemCount(), 0);
    const QString pagada = QStringLiteral(
        "Esta nómina ya fue pagada:\nel egreso Id Movimiento 1 del 31/01/2024 (Nro. Movimiento 555) de la cuenta "
        "BANCO1 - UNO por 376.206,96 a 1 ZAPATA Nombre1 (266.206,96), 2 ARIAS Nombre2 (110.000,00)\nNo le queda "
        "nada por pagar. Para pagarla de nuevo anule ese egreso con «Anular» en la ventana del movimiento, que abre "
        "Procesos → Nómina → Ver Pago → Anular Pago.");
    EXPECT_EQ(avisos_->textos().back(), pagada);
    const QString abrir_1 = QStringLiteral("¿Desea abrir el movimiento 1 para anularlo?");
    // No (Enter): nothing opens.
    avisos_->mostrados.clear();
    avisos_->preguntas.clear();
    avisos_->preguntas_no.clear();
    bool abierta = false;
    QTimer::singleShot(0, [&abierta] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            abierta = true;
            d->reject();
        }
    });
    avisos_->responder(false);
    otra.cmdProcesar->click();
    QApplication::processEvents();
    EXPECT_FALSE(abierta);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{pagada});
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{abrir_1});
    EXPECT_EQ(avisos_->preguntas, avisos_->preguntas_no);
    // Yes: the movement shown, where «Anular» annuls it.
    QString mostrado;
    al_mostrarse<FrmIngEgr>([&mostrado](FrmIngEgr* d) {
        mostrado = d->lblid->text();
        d->reject();
    });
    avisos_->responder(true);
    otra.cmdProcesar->click();
    EXPECT_EQ(mostrado, "Id Movimiento 1");
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 1);
}

TEST_P(VentanaPagoNomina, SecuenciaDeCheques)
{
    derechos(0);
    linea(2, 9101, "100");
    linea(1, 9101, "200");
    FrmPagoNomina& v = abrir();
    elegir_corrida(v);
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BANCO1")));
    v.cmbFp->setCurrentText("CH");
    // Refused: the list stays.
    v.cmdSec->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar una fecha del movimiento"});
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);

    v.poner_fecha_pago(QDate(2024, 1, 31));
    avisos_->escribir(QStringLiteral("200"));
    avisos_->responder(true);
    v.cmdSec->click();
    EXPECT_EQ(avisos_->preguntas,
              std::vector<QString>({"Especifique el nro de cheque inicial",
                                    "¿Confirma generar los pagos con secuencia de cheques desde 200 hasta 201 del "
                                    "banco UNO?"}));
    EXPECT_EQ(avisos_->preguntas_no.back(), avisos_->preguntas.back());
    // Named as written: each cheque's voucher, number and amount.
    const auto comprobante = [this](int id) {
        return valor_unico(c(), QStringLiteral("select comp_egr from enc_cxp where id_mov=%1").arg(id)).toString();
    };
    const QString egreso_2 = QStringLiteral(
                                 "el egreso Id Movimiento 2 del 31/01/2024 (Comprobante %1, Nro. Movimiento "
                                 "00000201) de la cuenta BANCO1 - UNO por 200,00")
                                 .arg(comprobante(2));
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("Proceso Completado: el egreso Id Movimiento 1 del 31/01/2024 (Comprobante %1, Nro. "
                             "Movimiento 00000200) de la cuenta BANCO1 - UNO por 100,00; ")
                      .arg(comprobante(1)) +
                  egreso_2 + QLatin1Char('.'));
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp where tipo_mov='CH'").toInt(), 2);
    // Reset for the next payment.
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    EXPECT_FALSE(v.fecha_pago().isValid());
    EXPECT_EQ(v.cmbFp->currentIndex(), -1);
    EXPECT_FALSE(v.cmdSec->isEnabled());

    // Paid by two movements: "Procesar" lets the clerk pick the one to
    // open; cancelling the list opens none.
    fijar_derechos(c(), menu_movimientos);
    v.DTPDesde->setDate(desde_prueba());
    v.DTPHasta->setDate(hasta_prueba());
    avisos_->elegir(std::nullopt);
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 0);
    ASSERT_TRUE(avisos_->textos().back().startsWith("Esta nómina ya fue pagada:\nel egreso Id Movimiento 1 "));
    avisos_->preguntas.clear();
    avisos_->listas.clear();
    avisos_->elegir(std::nullopt);
    v.cmdProcesar->click();
    ASSERT_EQ(avisos_->listas.size(), 1u);
    EXPECT_EQ(avisos_->listas[0].texto, "Elija el egreso que desea abrir para anularlo:");
    ASSERT_EQ(avisos_->listas[0].opciones.size(), 2);
    EXPECT_EQ(avisos_->listas[0].opciones[1], egreso_2);
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"Elija el egreso que desea abrir para anularlo:"});
    QString mostrado;
    al_mostrarse<FrmIngEgr>([&mostrado](FrmIngEgr* d) {
        mostrado = d->lblid->text();
        d->reject();
    });
    avisos_->elegir(1);
    avisos_->responder(true);
    v.cmdProcesar->click();
    EXPECT_EQ(avisos_->preguntas_no.back(), "¿Desea abrir el movimiento 2 para anularlo?");
    EXPECT_EQ(mostrado, "Id Movimiento 2");
}

// A cheque run with two workers at 0,00 or below names both, with their
// totals, before any question; nothing is written and the list stays.
TEST_P(VentanaPagoNomina, SecuenciaNombraCadaChequeDeCeroOMenos)
{
    derechos(0);
    linea(2, 9101, "100");
    linea(2, 9105, "-130.50");
    linea(1, 9101, "100");
    linea(1, 9105, "-100");
    FrmPagoNomina& v = abrir();
    elegir_corrida(v);
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 4);
    // "Ver" leaves them unticked, saying why; ticked again with "Todos".
    v.ChkTodos->click();
    v.ChkTodos->click();
    v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BANCO1")));
    v.cmbFp->setCurrentText("CH");
    v.poner_fecha_pago(QDate(2024, 1, 31));
    v.cmdSec->click();
    EXPECT_EQ(
        avisos_->textos(),
        (std::vector<QString>{aviso_sin_cobro({{1, "ZAPATA Nombre1", 0_d}, {2, "ARIAS Nombre2", -30.50_d}}, false),
                              "No se pudo pagar la nómina PROCESO 10 / (Todos) del 01/01/2024 al 15/01/2024: "
                              "los egresos a ARIAS Nombre2 (-30,50) y a ZAPATA Nombre1 (0,00) suman 0,00 o "
                              "menos, y un egreso se registra solo por un total mayor que 0,00; no se registró "
                              "nada"}));
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(v.Lista->topLevelItemCount(), 4);
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 0);
}

// A payroll paid whole: "Procesar" refuses it before any other requirement
// (no "Ver", form, account or date), as "Ver" does, naming its workers and
// what each was paid, and offers its movement for annulment (No by
// default: nothing opens).
TEST_P(VentanaPagoNomina, NominaPagadaSeRechazaAntesDeTodo)
{
    derechos(0);
    fijar_derechos(c(), menu_movimientos);
    linea(1, 9101, "266206.96");
    linea(2, 9101, "110000");
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, beneficiario, anticipo) "
        "values (1,'BANCO1',?,'555','TR','CAJA NOMINA',0)",
        {QDate(2024, 1, 31)});
    sql("update trab_nomina set id_mov=1, fecha_pago=?", {QDate(2024, 1, 31)});
    FrmPagoNomina& v = abrir();
    v.cmbProceso->setCurrentIndex(v.cmbProceso->findText(QStringLiteral("PROCESO 10")));
    v.DTPDesde->setDate(desde_prueba());
    v.DTPHasta->setDate(hasta_prueba());
    const QString pagada = QStringLiteral(
        "Esta nómina ya fue pagada:\nel egreso Id Movimiento 1 del 31/01/2024 (Nro. Movimiento 555) de la cuenta "
        "BANCO1 - UNO por 376.206,96 a 1 ZAPATA Nombre1 (266.206,96), 2 ARIAS Nombre2 (110.000,00)\nNo le queda "
        "nada por pagar. Para pagarla de nuevo anule ese egreso con «Anular» en la ventana del movimiento, que abre "
        "Procesos → Nómina → Ver Pago → Anular Pago.");
    for (QPushButton* boton : {v.cmdProcesar, v.cmdVer, v.cmdProcesar}) {
        SCOPED_TRACE(boton->text().toStdString());
        avisos_->mostrados.clear();
        avisos_->preguntas.clear();
        avisos_->preguntas_no.clear();
        avisos_->responder(false);
        boton->click();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{pagada});
        EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{"¿Desea abrir el movimiento 1 para anularlo?"});
        EXPECT_EQ(avisos_->preguntas, avisos_->preguntas_no);
    }
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 1);
}

// Paying the whole fortnight from a bank account: the question before
// paying names who collects in cash or at another bank, and No (Enter)
// writes nothing and keeps the list.
TEST_P(VentanaPagoNomina, PagoNombraQuienNoCobraPorLaCuenta)
{
    derechos(0);
    sql("insert into bancos (id_banco, descripcion) values (3,'BANESCO'),(4,'MERCANTIL')");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BAN1','BANESCO NOMINA',0,3)");
    sql("update trabajador set nro_cb='01340000000000000001' where id_trabajador in (1,2)");
    linea(1, 9101, "100");
    linea(2, 9101, "200");
    linea(3, 9101, "300");
    FrmPagoNomina& v = abrir();
    elegir_corrida(v);
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    procesar(v, QStringLiteral("BAN1"), false);
    ASSERT_EQ(avisos_->preguntas_no.size(), 1u);
    EXPECT_EQ(avisos_->preguntas, avisos_->preguntas_no);
    const QString& pregunta = avisos_->preguntas_no.front();
    EXPECT_TRUE(
        pregunta.startsWith("Estos trabajadores de la selección no cobran por la cuenta que paga, BANESCO "
                            "NOMINA (BANESCO):\n2 ARIAS Nombre2: su cuenta es del banco MERCANTIL\n3 MORA "
                            "Nombre3: cobra en efectivo\n\n"))
        << pregunta.toStdString();
    EXPECT_TRUE(pregunta.endsWith(QStringLiteral("¿Confirma pagar 600,00 de PROCESO 10 / (Todos) del %1 al %2 con "
                                                 "BANESCO NOMINA (TR)?")
                                      .arg(fecha_visible(desde_prueba()), fecha_visible(hasta_prueba()))))
        << pregunta.toStdString();
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 0);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_nomina where fecha_pago is not null").toInt(), 0);
    EXPECT_EQ(v.Lista->topLevelItemCount(), 3);
}

// A worker's pay ticked and his deduction not: the question says, before
// paying, that the deduction stays unpaid and no payment can book it
// alone; No writes nothing.
TEST_P(VentanaPagoNomina, PreguntaNombraLaDeduccionQueQuedaSinPagar)
{
    derechos(0);
    linea(1, 9101, "200");
    linea(2, 9101, "500");
    linea(2, 9105, "-50");
    FrmPagoNomina& v = abrir();
    elegir_corrida(v);
    v.cmdVer->click();
    ASSERT_EQ(v.Lista->topLevelItemCount(), 3);
    for (int i = 0; i < v.Lista->topLevelItemCount(); ++i)
        if (v.Lista->topLevelItem(i)->text(2) == QLatin1String("CONCEPTO D01"))
            v.Lista->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(v.txtTotal->text(), "700,00");
    procesar(v, QStringLiteral("BANCO1"), false);
    ASSERT_EQ(avisos_->preguntas_no.size(), 1u);
    EXPECT_TRUE(avisos_->preguntas_no.front().contains(
        "A estos trabajadores se les paga lo marcado, y sus filas sin marcar, que suman 0,00 o menos (sus "
        "deducciones), quedan sin pagar: ningún pago podrá registrarlas solas, y el archivo del banco les abona lo "
        "que registre este pago:\n2 ARIAS Nombre2 (-50,00)\n\n¿Confirma pagar 700,00 de PROCESO 10"))
        << avisos_->preguntas_no.front().toStdString();
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 0);
}

// The account follows the workers shown: a bank chosen beside «Modalidad:»
// chooses its one bank account (never a cash box), a bank with two or
// none chooses nothing, and no account chosen before stays.
TEST_P(VentanaPagoNomina, LaCuentaSigueAlFiltro)
{
    sql("insert into bancos (id_banco, descripcion) values (3,'BANESCO'),(4,'MERCANTIL'),(5,'VENEZUELA')");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values "
        "('BAN1','BANESCO NOMINA',0,3),('CAJA3','CAJA BANESCO',-1,3),('MER1','MERCANTIL NOMINA',0,4),"
        "('VEN1','VENEZUELA A',0,5),('VEN2','VENEZUELA B',0,5)");
    FrmPagoNomina& v = abrir();
    v.cmbidcb->setCurrentIndex(v.cmbidcb->findData(QStringLiteral("BAN1")));
    struct Caso {
        const char* banco;
        const char* modalidad;
        const char* cuenta;
    };
    const Caso casos[] = {
        {"MERCANTIL", "(Todos)", "MER1"}, {"BANESCO", "(Todos)", "BAN1"}, {"VENEZUELA", "(Todos)", ""},
        {"(Todos)", "(Todos)", ""},       {"MERCANTIL", "EF", "MER1"},    {"(Todos)", "EF", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.banco) + " " + k.modalidad);
        v.cmbBanco->setCurrentIndex(v.cmbBanco->findText(QString::fromUtf8(k.banco)));
        v.cmbCBT->setCurrentIndex(v.cmbCBT->findText(QString::fromUtf8(k.modalidad)));
        EXPECT_EQ(v.cmbidcb->currentIndex() < 0 ? QString() : v.cmbidcb->currentData().toString(),
                  QString::fromUtf8(k.cuenta));
    }
}
