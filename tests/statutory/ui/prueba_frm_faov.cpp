// The housing-fund window: opened by name, "Generar" with its checks and
// question, "Liquidar" through the payment dialog, the accounts set from
// the title cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

#include "common/ajustes.h"
#include "common/carpetas.h"
#include "common/sesion.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "common/ui/escritorio.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/apoyo_faov.h"
#include "statutory/ui/frm_faov.h"
#include "statutory/ui/ventanas_statutory.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "treasury/apoyo_editor_beneficiarios.h"
#include "treasury/consultas_treasury.h"
#include "treasury/ui/apoyo_egreso.h"
#include "treasury/ui/frm_ing_egr.h"

class VentanaFaov : public PruebaFaov {
protected:
    void preparar() override
    {
        PruebaFaov::preparar();
        registrar_ventanas_statutory();
        ventana_.reset(qobject_cast<FrmFaov*>(crear_ventana(QStringLiteral("FrmFaov"))));
        ASSERT_TRUE(ventana_);
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.003.015.005"));
        ventana_->DTPDesde->setDate(QDate(2025, 6, 1));
        ventana_->DTPHasta->setDate(QDate(2025, 6, 30));
        ventana_->chkLiq->setChecked(false);
        ventana_->txtRuta->setText(carpeta_.path());
        instalar_abridor_escritorio([this](const QUrl& u) {
            abiertos_.push_back(u.toLocalFile());
            return true;
        });
    }
    // "Liquidar" through the payment dialog, from the account shown so and
    // by that form, to BANAVIH (payee 4) on 05/07/2025; the summary
    // answered Yes, the voucher No.
    void liquidar_con(const char* cuenta, const char* forma)
    {
        al_mostrarse<FrmIngEgr>([cuenta, forma](FrmIngEgr* d) {
            d->cmbBancoE->setCurrentText(QString::fromUtf8(cuenta));
            d->cmbFp->setCurrentText(QString::fromUtf8(forma));
            d->txtNroDepCh->setText(QStringLiteral("77"));
            d->DtpFecha->setDate(QDate(2025, 7, 5));
            d->txtcodBenef->setText(QStringLiteral("4"));
            d->txtDescBenef->setText(QStringLiteral("BANAVIH"));
            d->txtConcepto->setText(QStringLiteral("FAOV JUNIO"));
            d->Toolbar1->actions().first()->trigger();
        });
        avisos_->responder(true);
        avisos_->responder(false);
        ventana_->cmdLiq->click();
    }
    void TearDown() override
    {
        instalar_abridor_escritorio({});
        ventana_.reset();
        PruebaFaov::TearDown();
    }
    QTemporaryDir carpeta_;
    std::vector<QString> abiertos_;
    std::unique_ptr<FrmFaov> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaFaov);

TEST_P(VentanaFaov, GenerarConSusComprobaciones)
{
    FrmFaov& v = *ventana_;
    EXPECT_EQ(v.windowTitle(), "Txt FAOV");
    EXPECT_TRUE(v.txtRuta->isEnabled());
    const QString ruta = carpeta_.filePath(QStringLiteral("A-77062025.txt"));
    // Nothing shown yet: no file.
    v.txtNumero->setText(QStringLiteral("A-77"));
    v.cmdGenerar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Visualize y luego genere el archivo"}));
    EXPECT_FALSE(QFile::exists(ruta));

    v.verReporte();
    EXPECT_EQ(uno("select nro_afil from empresa"), "A-77");
    EXPECT_EQ(v.Linea(7), "E,81234567,José,Luis,Díaz,,234567,01072019,");
    v.txtNumero->setText(QStringLiteral("  "));
    v.cmdGenerar->click();
    EXPECT_EQ(avisos_->textos().back(), "Especifique el nro de afiliación");
    EXPECT_FALSE(QFile::exists(ruta));

    v.txtNumero->setText(QStringLiteral("A-77"));
    avisos_->responder(false);
    v.cmdGenerar->click();
    EXPECT_EQ(avisos_->preguntas.back(),
              QStringLiteral("Se generó el documento ") + ruta + QStringLiteral("\n¿Desea abrir el archivo?"));
    EXPECT_TRUE(abiertos_.empty());
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistFPW"), QStringLiteral("RegDsn"), QStringLiteral("nroAfil")), "A-77");
    const QByteArray primero = contenido_archivo(ruta);
    EXPECT_TRUE(
        primero.startsWith("E,81234567,Jos\xE9,Luis,D\xED"
                           "az,,234567,01072019,\r\n"));
    EXPECT_EQ(primero.count('\n'), 4);

    // A second "Generar" replaces the file; Yes opens it.
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("otro");
    f.close();
    avisos_->responder(true);
    v.cmdGenerar->click();
    EXPECT_EQ(contenido_archivo(ruta), primero);
    EXPECT_EQ(abiertos_, std::vector<QString>({ruta}));
}

// A worker without a cédula is named before the file is written, No by
// default writing nothing; Yes writes the file without him, never with an
// empty cédula. The report keeps his contributions.
TEST_P(VentanaFaov, SinCedulaSeNombraAntesDeEscribir)
{
    FrmFaov& v = *ventana_;
    sql("update trabajador set cedula='' where id_trabajador=8");
    v.txtNumero->setText(QStringLiteral("A-77"));
    v.verReporte();
    EXPECT_TRUE(avisos_->textos().empty());
    const QString ruta = carpeta_.filePath(QStringLiteral("A-77062025.txt"));
    const QString pregunta = QStringLiteral(
        "Estos trabajadores no van en el archivo, que lleva la cédula de cada uno (el organismo rechaza una línea "
        "sin ella):\n8 Mixto Ocho: no tiene cédula\n\nSu cédula se registra en la ventana Trabajador (Maestros → "
        "Trabajadores); luego visualice de nuevo.\n¿Desea generar el archivo sin ellos?");
    avisos_->responder(false);
    v.cmdGenerar->click();
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{pregunta});
    EXPECT_FALSE(QFile::exists(ruta));

    avisos_->responder(true);
    avisos_->responder(false);  // not opened
    v.cmdGenerar->click();
    EXPECT_EQ(avisos_->preguntas_no.size(), 2u);
    const QByteArray escrito = contenido_archivo(ruta);
    EXPECT_EQ(escrito.count('\n'), 3);
    EXPECT_FALSE(escrito.contains("Ocho")) << escrito.toStdString();
    EXPECT_FALSE(escrito.contains("V,,") || escrito.contains("E,,")) << escrito.toStdString();
    EXPECT_EQ(v.fpReporte->hoja().filas(), v.fpFaov->hoja().filas() + 1);
}

// The folder box starts in the user's documents, is live, and keeps the
// folder chosen or written into for the FAOV files alone.
TEST_P(VentanaFaov, CarpetaRecordadaDelFaov)
{
    for (const char* clase : {"FAOV", "IVSS"})
        guardar_ajuste(QStringLiteral("Tazvel"), QStringLiteral("Carpetas"), QString::fromLatin1(clase), QString());
    std::unique_ptr<FrmFaov> nueva(qobject_cast<FrmFaov*>(crear_ventana(QStringLiteral("FrmFaov"))));
    EXPECT_EQ(nueva->txtRuta->text(), carpeta_documentos());
    EXPECT_TRUE(nueva->txtRuta->isEnabled());
    QTemporaryDir elegida;
    al_mostrarse<FrmDirectorio>([&elegida](FrmDirectorio* d) {
        d->abrir(elegida.path());
        d->findChild<QPushButton*>(QStringLiteral("cmdAceptar"))->click();
    });
    nueva->cmddir->click();
    EXPECT_EQ(QDir(nueva->txtRuta->text()), QDir(elegida.path()));
    std::unique_ptr<FrmFaov> otra(qobject_cast<FrmFaov*>(crear_ventana(QStringLiteral("FrmFaov"))));
    EXPECT_EQ(QDir(otra->txtRuta->text()), QDir(elegida.path()));

    // A folder typed in the box is the one written into, and kept.
    FrmFaov& v = *ventana_;
    v.txtNumero->setText(QStringLiteral("A-77"));
    v.verReporte();
    avisos_->responder(false);
    v.cmdGenerar->click();
    EXPECT_TRUE(QFile::exists(carpeta_.filePath(QStringLiteral("A-77062025.txt"))));
    otra.reset(qobject_cast<FrmFaov*>(crear_ventana(QStringLiteral("FrmFaov"))));
    EXPECT_EQ(otra->txtRuta->text(), carpeta_.path());
    EXPECT_EQ(leer_ajuste(QStringLiteral("Tazvel"), QStringLiteral("Carpetas"), QStringLiteral("IVSS")), "");
}

TEST_P(VentanaFaov, LiquidarAbreElDialogoConLasLineas)
{
    FrmFaov& v = *ventana_;
    v.cmdLiq->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"No hay información que visualizar"}));
    v.verReporte();
    bool abierto = false;
    al_mostrarse<FrmIngEgr>([&abierto](FrmIngEgr* d) {
        abierto = true;
        EXPECT_EQ(d->Lista->topLevelItemCount(), 6);
        EXPECT_EQ(textos_fila(d->Lista, 0).value(1), "Aporte (1%) / José Luis Díaz");
        EXPECT_EQ(textos_fila(d->Lista, 1).value(1), "Aporte (2%) / José Luis Díaz");
        EXPECT_EQ(d->txtMonto->text(), "131,87");
        EXPECT_EQ(d->cmbBancoE->currentText(), "");
        // The fund is paid: a payee of the others, which the clerk names.
        EXPECT_EQ(d->cmbClasificacion->currentText(), "Otros");
        EXPECT_EQ(d->txtcodBenef->text(), "");
        d->reject();
    });
    v.cmdLiq->click();
    EXPECT_TRUE(abierto);
    EXPECT_TRUE(avisos_->preguntas.empty());
}

// A worker the file leaves out is named with his contributions before the
// payment, a question whose answer by default is No: the dialog opens on
// the file's lines and total; Yes adds his lines.
TEST_P(VentanaFaov, LiquidarNombraAQuienElArchivoDejaFuera)
{
    trabajador(9, QStringLiteral("9"), QStringLiteral("Nora"), QStringLiteral("Díaz"));
    sql("update trabajador set cedula='' where id_trabajador=9");
    linea(9, 901, "210005");
    FrmFaov& v = *ventana_;
    v.verReporte();
    const struct {
        bool si;
        int lineas;
        const char* total;
    } casos[] = {{false, 6, "131,87"}, {true, 8, "6.432,02"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.si);
        avisos_->preguntas.clear();
        avisos_->preguntas_no.clear();
        avisos_->responder(k.si);
        const EgresoMostrado e = egreso_al_pulsar(v.cmdLiq);
        ASSERT_EQ(avisos_->preguntas_no.size(), 1u);
        EXPECT_EQ(avisos_->preguntas, avisos_->preguntas_no);
        EXPECT_TRUE(avisos_->preguntas_no[0].contains(
            QStringLiteral("\n9 Díaz Nora 6.300,15: no está en el archivo, no tiene cédula\n")))
            << avisos_->preguntas_no[0].toStdString();
        EXPECT_EQ(e.lineas, k.lineas);
        EXPECT_EQ(e.total, k.total);
        EXPECT_EQ(e.primera, k.si ? "Aporte (1%) / Nora Díaz" : "Aporte (1%) / José Luis Díaz");
    }
}

// Paid through the dialog, the window names the movement and whose
// contributions it paid; "Liquidar" again is refused naming that movement
// and every worker it paid, nothing written.
TEST_P(VentanaFaov, ElPagoNombraSuMovimientoYATodosSusTrabajadores)
{
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    sql("insert into beneficiarios (benef_id, benef_descrip) values (4,'BANAVIH')");
    fijar_derechos(c(), menu_movimientos);
    FrmFaov& v = *ventana_;
    v.verReporte();
    liquidar_con("UNO", "DP");
    const QString trabajadores = QStringLiteral(
        "los aportes FAOV de José Luis Díaz del 01/06/2025 al 30/06/2025, los aportes FAOV de Ocho Mixto del "
        "01/06/2025 al 30/06/2025 y los aportes FAOV de Seis Sin Nomina del 01/06/2025 al 30/06/2025");
    const QString egreso =
        QStringLiteral("el egreso Id Movimiento 1 del 05/07/2025 (Nro. Movimiento 77) de la cuenta BANCO1 - UNO");
    ASSERT_FALSE(avisos_->textos().empty());
    EXPECT_EQ(avisos_->textos().back(), "Proceso Completado: " + egreso + " por 131,87. Pagó " + trabajadores + ".");
    EXPECT_EQ(uno("select tipo_benef, id_benef from enc_cxp where id_mov=1"), "3|4");

    avisos_->responder(false);  // not opened for «Anular»
    v.cmdLiq->click();
    EXPECT_EQ(avisos_->textos().back(),
              "Ya existe el pago de " + trabajadores + ": " + egreso +
                  ". Para pagarlo de nuevo anule ese egreso con «Anular» en la ventana del movimiento.");
    EXPECT_EQ(uno("select count(*) from enc_cxp"), "1");
}

// Paid by transfer from an account with a fee per transfer: the movement
// window's question names the fee with its amount and account before
// anything is written, and "Proceso Completado" names the charge recorded.
TEST_P(VentanaFaov, LaTransferenciaNombraSuComision)
{
    sesion().usuario_actual = QStringLiteral("ANA");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco, monto_tr) values "
        "('MERCANTIL','BANCO MERCANTIL',0,1,1.5)");
    sql("insert into beneficiarios (benef_id, benef_descrip) values (4,'BANAVIH')");
    fijar_derechos(c(), menu_movimientos);
    ventana_->verReporte();
    liquidar_con("BANCO MERCANTIL", "TR");
    const QString comision = QStringLiteral(
        "en la cuenta MERCANTIL - BANCO MERCANTIL, como nota de débito aparte, la comisión por transferencia "
        "(«Monto Transferencia» de la cuenta) de 1,50");
    ASSERT_FALSE(avisos_->preguntas.empty());
    EXPECT_TRUE(avisos_->preguntas.front().endsWith("\r\rRegistrará además " + comision + "."))
        << avisos_->preguntas.front().toStdString();
    EXPECT_TRUE(avisos_->textos().back().startsWith("Proceso Completado: el egreso Id Movimiento 1 "));
    EXPECT_TRUE(avisos_->textos().back().endsWith(". Registró además " + comision + " (Id Movimiento 2)."))
        << avisos_->textos().back().toStdString();
    EXPECT_EQ(uno("select tipo_mov, id_origen from enc_cxp where id_mov=2"), "ND|1");
}

TEST_P(VentanaFaov, UnPagoRepetidoPreguntaYNoNoAbreNada)
{
    pago_anterior();
    FrmFaov& v = *ventana_;
    v.verReporte();
    avisos_->responder(false);
    bool abierto = false;
    QTimer::singleShot(0, [&abierto] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            abierto = true;
            d->reject();
        }
    });
    v.cmdLiq->click();
    QApplication::processEvents();
    EXPECT_FALSE(abierto);
    ASSERT_EQ(avisos_->preguntas.size(), 1u);
    EXPECT_EQ(avisos_->preguntas[0],
              "Ya existe un pago asociado\nBanco BANCO1\nFecha 30/06/2025\nConcepto FAOV MAYO\n"
              "¿Desea Continuar?");
    EXPECT_EQ(avisos_->preguntas_no, avisos_->preguntas);
}

// A company as the program makes it has no payee of «Otros»: in the
// payment dialog the payee's search says so and opens the payees editor on
// request, the fund registered there is chosen at once, and the movement
// is recorded paying him.
TEST_P(VentanaFaov, SePagaAlBeneficiarioRegistradoDesdeLaBusqueda)
{
    registrar_consultas_treasury();
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO1','UNO',0,1)");
    fijar_derechos(c(), menu_movimientos);
    ASSERT_EQ(uno("select count(*) from beneficiarios"), "0");
    AbridorGuion abridor;
    registrar_en_el_editor(abridor, QStringLiteral("BANAVIH"));
    FrmFaov& v = *ventana_;
    v.verReporte();
    bool abierto = false;
    al_mostrarse<FrmIngEgr>([&abierto](FrmIngEgr* d) {
        abierto = true;
        EXPECT_EQ(d->cmbClasificacion->currentText(), "Otros");
        EXPECT_EQ(d->txtcodBenef->text(), "");
        d->cmbBancoE->setCurrentText("UNO");
        d->cmbFp->setCurrentText("DP");
        d->txtNroDepCh->setText(QStringLiteral("77"));
        d->DtpFecha->setDate(QDate(2025, 7, 5));
        d->txtConcepto->setText(QStringLiteral("FAOV JUNIO"));
        pulsar_tecla(d->txtcodBenef, Qt::Key_F4);
        EXPECT_EQ(d->txtDescBenef->text(), "BANAVIH");
        d->Toolbar1->actions().first()->trigger();
    });
    avisos_->responder(true);   // nobody of «Otros»: the editor
    avisos_->responder(true);   // the summary
    avisos_->responder(false);  // no voucher printed
    v.cmdLiq->click();
    ASSERT_TRUE(abierto);
    ASSERT_FALSE(avisos_->preguntas.empty());
    EXPECT_EQ(avisos_->preguntas.front(),
              "No hay beneficiarios de «Otros» registrados.\n¿Desea registrar uno en el editor de beneficiarios (F5)?");
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmBenef");
    const QString id = id_beneficiario(QStringLiteral("BANAVIH"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(uno("select tipo_benef, id_benef, beneficiario from enc_cxp"), "3|" + id + "|BANAVIH");
    EXPECT_TRUE(avisos_->textos().back().startsWith("Proceso Completado")) << avisos_->textos().back().toStdString();
}

TEST_P(VentanaFaov, LasCuentasDesdeLosTitulos)
{
    sql("update empresa set cc_fao='2.1', cc_afv='6.1'");
    FrmFaov& v = *ventana_;
    avisos_->escribir(QStringLiteral(" 2.1.09 "));
    v.doble_clic(6, 6);
    avisos_->escribir(std::nullopt);  // cancelled
    v.doble_clic(7, 6);
    v.doble_clic(7, 7);  // no title cell: nothing asked
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>({"Seleccione la cuenta contable para el FAOV trabajador",
                                                        "Seleccione la cuenta contable para el APORTE DEL FAOV "
                                                        "empresa"}));
    EXPECT_EQ(uno("select cc_fao from empresa"), " 2.1.09 ");
    EXPECT_EQ(uno("select cc_afv from empresa"), "6.1");
}
