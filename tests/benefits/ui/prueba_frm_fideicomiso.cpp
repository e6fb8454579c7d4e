// The trust window and the accounting entry window: opened by name with
// the ledger's hand-over, "Ver" by bank, the ticks and the listing records,
// "Generar" with its checks, "Imprimir" to the bank listing, "Liquidar" to
// the treasury's expense, "Contabilizar" to the entry window, which posts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <memory>

#include "benefits/ui/frm_cont_pres.h"
#include "benefits/ui/frm_fideicomiso.h"
#include "benefits/ui/ventanas_benefits.h"
#include "treasury/ui/enlace_pago_banco.h"
#include "common/ui/escritorio.h"
#include "common/ui/ventanas.h"
#include "engine/apoyo_motor.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "treasury/ui/apoyo_egreso.h"
#include "treasury/ui/frm_ing_egr.h"

namespace {

// What the window would send outside is caught in the fixture: bank listings go to listados_,
// files to open go to abiertos_, and generated files land in carpeta_. The tests then compare
// these with what the window shows.
class VentanaFideicomiso : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // The months below give worker 1 700 + 800 + 850,80 = 2.350,80, worker 2 100 and worker 3
        // 75,50, in all 2.526,30. Worker 1 has an account of 20 digits and worker 3 one of 19,
        // which the file reports as incomplete. Worker 3 also has another payable account, so the
        // accounting entry needs two totals.
        empleado(1, "GONZALEZ", "MARIA", "01080123456789012345", "2.1.03");
        empleado(2, "ALVAREZ", "LUIS", "", "2.1.03");
        empleado(3, "PEREZ", "ANA", "0108012345678901234", "2.1.04");
        mes(1, 4, "700");
        mes(1, 5, "800");
        mes(1, 6, "850.80");
        mes(2, 5, "100");
        mes(3, 6, "75.50");
        for (const char* codigo : {"2.1.01.1", "2.1.01.2", "2.1.01.3", "2.1.03", "2.1.04"})
            sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, "
                "aju_inf, depreciable) values (?,'CUENTA',1,0,0,0,0,0,0)",
                {QString::fromLatin1(codigo)});
        registrar_ventanas_benefits();
        instalar_abridor_pago_banco([this](const SeleccionPagoBanco& s, QWidget*) { listados_.push_back(s); });
        // The answer true tells the window that the file was opened, without starting a program on
        // the desktop.
        instalar_abridor_escritorio([this](const QUrl& u) {
            abiertos_.push_back(u.toLocalFile());
            return true;
        });
    }

    // The window goes first, while the openers it may call are still there. The openers hold a
    // pointer to this fixture, so they are withdrawn before it ends.
    void TearDown() override
    {
        ventana_.reset();
        instalar_abridor_pago_banco({});
        instalar_abridor_escritorio({});
        PruebaMotor::TearDown();
    }

    // The identity number is 14567889 plus the id, 14567890 for worker 1, and the benefits account
    // is 2.1.01. followed by the id. A test that adds a worker must add that account to
    // plan_cuentas too.
    void empleado(int id, const char* apellido, const char* nombre, const char* cuenta, const char* cc_cxp)
    {
        sql("insert into trabajador (id_trabajador, cedula, venezolano, nombre, apellido, fecha_ing, cond_laboral, "
            "tipotrabajador, directivo, nro_cf, cc_pso, cc_cxp, vendedor, instalador, cobrador, zurdo) "
            "values (?,?,'V',?,?,?,'Activo',1,0,?,?,?,0,0,0,0)",
            {id, QString::number(14567889 + id), QString::fromLatin1(nombre), QString::fromLatin1(apellido),
             QDate(2015, 3, 10), QString::fromLatin1(cuenta), QStringLiteral("2.1.01.%1").arg(id),
             QString::fromLatin1(cc_cxp)});
    }

    // The year is fixed at 2024. The amount is written as text with a decimal point and must be a
    // valid number, since the result of the conversion is used directly.
    void mes(int id, int periodo, const char* monto)
    {
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones) values (?,?,2024,?)",
            {id, periodo, *Decimal::de_sql(QString::fromLatin1(monto))});
    }

    // Replaces the window held in ventana_, so a reference returned earlier is no longer valid
    // after a second call. The rights are set after the window is created but before a button is
    // pressed, and the path is pointed at the temporary folder so that no file lands elsewhere.
    FrmFideicomiso& abrir()
    {
        ventana_.reset(qobject_cast<FrmFideicomiso*>(
            crear_ventana(QStringLiteral("FrmFideicomiso"), nullptr,
                          SeleccionFideicomiso{QStringLiteral("04/2024"), QStringLiteral("06/2024"), 0, 0},
                          QStringLiteral("11.003.004.001"))));
        EXPECT_TRUE(ventana_);
        fijar_derechos(c(), QStringLiteral("11.003.004.001"));
        ventana_->txtRuta->setText(carpeta_.path());
        return *ventana_;
    }

    QStringList archivos() const { return QDir(carpeta_.path()).entryList(QDir::Files); }

    std::unique_ptr<FrmFideicomiso> ventana_;
    QTemporaryDir carpeta_;
    std::vector<SeleccionPagoBanco> listados_;
    std::vector<QString> abiertos_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaFideicomiso);

}  // namespace

TEST_P(VentanaFideicomiso, VerMarcasYArchivo)
{
    FrmFideicomiso& v = abrir();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Fideicomiso"));
    EXPECT_EQ(v.DTPDesde->date(), QDate(2024, 4, 1));
    EXPECT_EQ(v.DTPHasta->date(), QDate(2024, 6, 1));
    EXPECT_EQ(v.cmbBanco->currentIndex(), -1);
    EXPECT_FALSE(v.cmdDocumentos->isEnabled());
    EXPECT_TRUE(v.cmdImprimir->isEnabled());
    EXPECT_TRUE(v.cmdContabilizar->isEnabled());

    // Two refusals in order: there is nothing to generate before a listing, and there is no
    // listing before a bank is chosen.
    v.cmdGenerar->click();
    v.cmdVer->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Visualize y luego genere el archivo", "Debe seleccionar un banco"}));

    // Provincial, every row ticked: by surname, the total of them all.
    v.cmbBanco->setCurrentIndex(3);
    // Set before the listing, so the rows are ticked as they are listed.
    v.chkTodos->setChecked(true);
    v.cmdVer->click();
    ASSERT_EQ(v.lwTxt->topLevelItemCount(), 3);
    // The second column holds the worker's id. By surname the order is ALVAREZ (2), GONZALEZ (1),
    // PEREZ (3), not the order of the ids.
    EXPECT_EQ(textos_fila(v.lwTxt, 0).value(1), QStringLiteral("2"));
    // The sum 2.350,80 is written without a separator as 235080 and filled with zeros to 15
    // digits. The name and the surname are filled with spaces to 20 places each: 5 letters and 15
    // spaces, 8 letters and 12 spaces.
    EXPECT_EQ(textos_fila(v.lwTxt, 1).value(0), "V0014567890 000000000235080 C  000 01080123456789012345 MARIA" +
                                                    QString(15, ' ') + ",GONZALEZ" + QString(12, ' '));
    EXPECT_TRUE(textos_fila(v.lwTxt, 2).value(0).endsWith(" **Cuenta Bancaria Incompleta** "));
    EXPECT_EQ(v.txtTotal->text(), QStringLiteral("2.526,30"));

    // Unticking a row takes it out of the file and the listing, not the total.
    v.lwTxt->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(v.txtTotal->text(), QStringLiteral("2.526,30"));
    // Answering No leaves the file written but unopened, which is why abiertos_ is still empty
    // below.
    avisos_->responder(false);
    v.cmdGenerar->click();
    ASSERT_EQ(archivos().size(), 1);
    const QString nombre = archivos().first();
    EXPECT_TRUE(nombre.startsWith("BNom" + QDate::currentDate().toString("dd")) && nombre.endsWith(".txt"));
    EXPECT_EQ(avisos_->preguntas.back(),
              "Se generó el documento " + carpeta_.filePath(nombre) + "\n¿Desea abrir el archivo?");
    EXPECT_TRUE(abiertos_.empty());
    QFile f(carpeta_.filePath(nombre));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The two rows still ticked, in the order of the list, each ended by a carriage return and a
    // line feed, in Latin-1. The line with the incomplete account goes into the file as well.
    EXPECT_EQ(f.readAll(),
              (textos_fila(v.lwTxt, 1).value(0) + "\r\n" + textos_fila(v.lwTxt, 2).value(0) + "\r\n").toLatin1());
    f.close();
    // The records keep the unticked row and mark it as not selected, so the listing receives three
    // records and can tell them apart.
    const auto registros = v.registros();
    ASSERT_EQ(registros.size(), 3u);
    EXPECT_FALSE(registros[0].seleccionado);
    EXPECT_TRUE(registros[1].seleccionado && registros[2].seleccionado);
    EXPECT_EQ(registros[1].cedula, QStringLiteral("V0014567890"));

    v.cmdImprimir->click();
    ASSERT_EQ(listados_.size(), 1u);
    EXPECT_FALSE(listados_[0].es_nomina_procesada);
    EXPECT_EQ(listados_[0].banco_fideicomiso, QStringLiteral("Provincial"));
    EXPECT_EQ(listados_[0].fecha_envio, QDate::currentDate());
    ASSERT_EQ(listados_[0].registros.size(), 3u);
    // The notice takes the place of the account number in the record, with its surrounding spaces,
    // just as in the file's line.
    EXPECT_EQ(listados_[0].registros[2].cuenta, QStringLiteral(" **Cuenta Bancaria Incompleta** "));

    // "Todos" off: nothing ticked, no file; a bank without layout clears
    // the records.
    v.chkTodos->click();
    EXPECT_FALSE(v.chkTodos->isChecked());
    EXPECT_EQ(v.lwTxt->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // The earlier file is removed so that an empty folder proves the refused attempt wrote
    // nothing.
    QFile::remove(carpeta_.filePath(nombre));
    v.cmdGenerar->click();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Debe seleccionar al menos un trabajador"));
    EXPECT_TRUE(archivos().isEmpty());
    v.cmbBanco->setCurrentIndex(1);
    v.cmdVer->click();
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("El banco Fondo Común no tiene diseño de archivo de fideicomiso"));
    // List, total and records are emptied together, so the lines of the bank listed before cannot
    // be generated or printed under this one.
    EXPECT_EQ(v.lwTxt->topLevelItemCount(), 0);
    EXPECT_EQ(v.txtTotal->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(v.registros().empty());
}

TEST_P(VentanaFideicomiso, BanescoGuardaElNumeroDeLaEmpresa)
{
    FrmFideicomiso& v = abrir();
    EXPECT_EQ(v.txtNroEmpresa->text(), QString());
    v.cmbBanco->setCurrentIndex(0);
    v.cmdVer->click();
    EXPECT_EQ(avisos_->textos().back(),
              QStringLiteral("El número de la empresa en el fideicomiso debe tener 8 dígitos"));
    v.txtNroEmpresa->setText(QStringLiteral("87654321"));
    // Leaves two of the three rows. The first is now worker 1, so worker 2, who came before him by
    // surname, has dropped out, while the 19 digits of worker 3 do not exclude him.
    v.chkBancos->setChecked(true);
    v.cmdVer->click();
    ASSERT_EQ(v.lwTxt->topLevelItemCount(), 2);
    // The line opens with the company number, followed by the identity number filled to nine
    // digits. The sum 2.350,80 appears again as 235080 with leading zeros, and 76 zeros close the
    // line.
    EXPECT_EQ(textos_fila(v.lwTxt, 0).value(0), "87654321V014567890001APO002AO0000000000000235080" + QString(76, '0'));
    // Listing stores the number in the company's row; no separate save is needed.
    EXPECT_EQ(valor_unico(c(), "select nro_fideicomiso from empresa").toString(), QStringLiteral("87654321"));
    // The window is destroyed first, so the number shown by the next one comes from the database.
    // From here v refers to a window that is gone, and ventana_ is used instead.
    ventana_.reset();
    EXPECT_EQ(abrir().txtNroEmpresa->text(), QStringLiteral("87654321"));
    // "Anticipo" empties the list until the next "Ver".
    ventana_->cmbBanco->setCurrentIndex(0);
    ventana_->cmdVer->click();
    ventana_->chkAnticipo->click();
    EXPECT_EQ(ventana_->lwTxt->topLevelItemCount(), 0);
}

TEST_P(VentanaFideicomiso, LiquidarAbreElEgresoConLasLineas)
{
    FrmFideicomiso& v = abrir();
    v.chkBancos->setChecked(true);  // not for the payment
    bool abierto = false;
    // Set before the click, because the dialog is modal and click() returns after it closes;
    // rejecting it at the end lets the test go on. The flag is checked afterwards, as the checks
    // inside would pass unnoticed if no dialog came up.
    al_mostrarse<FrmIngEgr>([&abierto](FrmIngEgr* d) {
        abierto = true;
        EXPECT_EQ(d->modelo().lado, LadoMovimiento::Egreso);
        ASSERT_EQ(d->Lista->topLevelItemCount(), 3);
        // One line per worker by surname, against his own benefits account. All three are there
        // although chkBancos is on, and the total is again 2.526,30.
        EXPECT_EQ(textos_fila(d->Lista, 0).mid(0, 2), (QStringList{"2.1.01.2", "Fideicomiso ALVAREZ LUIS"}));
        EXPECT_EQ(textos_fila(d->Lista, 1).value(1), QStringLiteral("Fideicomiso GONZALEZ MARIA"));
        EXPECT_EQ(d->txtMonto->text(), QStringLiteral("2.526,30"));
        EXPECT_EQ(d->cmbBancoE->currentText(), QString());
        d->reject();
    });
    v.cmdLiquidar->click();
    EXPECT_TRUE(abierto);
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 0);

    // No sum above 0: a message and no dialog.
    v.DTPDesde->setDate(QDate(2023, 1, 1));
    v.DTPHasta->setDate(QDate(2023, 2, 1));
    v.cmdLiquidar->click();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("No hay información que procesar"));
}

// A worker the chosen bank's file leaves out is named with his sum before
// the payment, a question whose answer by default is No: the dialog opens
// on the file's lines and total; Yes adds his line.
TEST_P(VentanaFideicomiso, LiquidarNombraAQuienElArchivoDejaFuera)
{
    // empleado gives each worker an identity number, so it is cleared afterwards to keep this one
    // out of the bank's file. His benefits account is added because his payment line uses it.
    empleado(4, "DIAZ", "NORA", "01080123456789012346", "2.1.03");
    sql("update trabajador set cedula='' where id_trabajador=4");
    sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, aju_inf, "
        "depreciable) values ('2.1.01.4','CUENTA',1,0,0,0,0,0,0)");
    mes(4, 5, "6300.15");
    FrmFideicomiso& v = abrir();
    v.cmbBanco->setCurrentIndex(3);
    // No leaves the file's three lines and 2.526,30. Yes adds the 6.300,15 of worker 4, which
    // makes four lines and 8.826,45.
    const struct {
        bool si;
        int lineas;
        const char* total;
    } casos[] = {{false, 3, "2.526,30"}, {true, 4, "8.826,45"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.si);
        // Both passes press the button of the same window, so the questions of the first are
        // cleared before those of the second are counted.
        avisos_->preguntas.clear();
        avisos_->preguntas_no.clear();
        avisos_->responder(k.si);
        const EgresoMostrado e = egreso_al_pulsar(v.cmdLiquidar);
        ASSERT_EQ(avisos_->preguntas_no.size(), 1u);
        // The two lists are equal, so the one question asked is the one whose default answer is
        // No.
        EXPECT_EQ(avisos_->preguntas, avisos_->preguntas_no);
        EXPECT_TRUE(avisos_->preguntas_no[0].contains(
            QStringLiteral("\n4 DIAZ NORA 6.300,15: no está en el archivo, no tiene cédula\n")))
            << avisos_->preguntas_no[0].toStdString();
        EXPECT_EQ(e.lineas, k.lineas);
        EXPECT_EQ(e.total, k.total);
    }
    // The dialog was opened in both passes and nothing was stored by either.
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), 0);
}

TEST_P(VentanaFideicomiso, ContabilizarAbreElAsiento)
{
    FrmFideicomiso& v = abrir();
    {
        // While it lives, requests to open a window are recorded and not carried out. The block
        // ends it before the real window is created below, with the same period.
        AbridorGuion abridor;
        v.cmdContabilizar->click();
        ASSERT_EQ(abridor.pedidos.size(), 1u);
        EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmContPres"));
        EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
        // The argument is read back by its type and gives null if it holds another one, so it is
        // checked before its dates are used.
        const auto* p = argumento_ventana<PeriodoContabilizacion>(abridor.pedidos[0].argumento);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->desde, QDate(2024, 4, 1));
        EXPECT_EQ(p->hasta, QDate(2024, 6, 1));
    }

    std::unique_ptr<FrmContPres> asiento(qobject_cast<FrmContPres*>(
        crear_ventana(QStringLiteral("FrmContPres"), nullptr,
                      PeriodoContabilizacion{QDate(2024, 4, 1), QDate(2024, 6, 1)}, QStringLiteral("11.003.004.001"))));
    ASSERT_TRUE(asiento);
    EXPECT_EQ(asiento->windowTitle(), QStringLiteral("Prestaciones Sociales"));
    EXPECT_EQ(asiento->DtpFecha->date(), QDate::currentDate());
    // Three lines for the workers and one total for each of the two payable accounts.
    ASSERT_EQ(asiento->lwTxt->topLevelItemCount(), 5);
    // The total of account 2.1.03 closes the group of workers 1 and 2: 2350,80 + 100 = 2450,8.
    // Totals carry 0 in the last column, where a worker's line has his id, and their sum stands in
    // the third column while a worker's stands in the fourth.
    EXPECT_EQ(textos_fila(asiento->lwTxt, 2),
              (QStringList{"TOTAL PRESTACIONES POR PAGAR PERÍODO 01/04/2024 Al 01/06/2024", "2.1.03", "2450,8", "0,00",
                           "0"}));
    EXPECT_EQ(textos_fila(asiento->lwTxt, 3).mid(1), (QStringList{"2.1.01.3", "0,00", "75,5", "3"}));

    // The date is fixed because the entry's number is built from it; the default, today, would
    // change the expected number from day to day.
    asiento->DtpFecha->setDate(QDate(2024, 7, 2));
    // The same button is pressed twice, first answering No, which must leave the books without an
    // entry, then Yes.
    avisos_->responder(false);
    asiento->cmdAceptar->click();
    EXPECT_EQ(valor_unico(c(), "select count(*) from enc_asiento").toInt(), 0);
    avisos_->responder(true);
    asiento->cmdAceptar->click();
    EXPECT_EQ(avisos_->preguntas.back(), QStringLiteral("¿Confirma Realizar el proceso a Contabilidad?"));
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!!"));
    // The date as year, month and day, then a counter, at 0001 for the first entry. The entry has
    // five lines, as many as the window listed.
    EXPECT_EQ(valor_unico(c(), "select as_numero from enc_asiento").toString(), QStringLiteral("20240702-0001"));
    EXPECT_EQ(valor_unico(c(), "select count(*) from ren_asiento").toInt(), 5);
}
