// The worker window offscreen: how it opens, a new worker saved with its
// photo and shown again, the photo kept to its own worker, "Borrar", the
// refusals of "Guardar", and a "..." editor that refills its list.
#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "bd/consulta.h"
#include "common/busqueda.h"
#include "common/fechas.h"
#include "common/sesion.h"
#include "common/ui/argumentos_ventana.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/busqueda_ventana.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/estilo_ventana.h"
#include "common/ui/ventanas.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"
#include "workers/ui/frm_trabajador.h"
#include "workers/ui/listas_trabajador.h"
#include "workers/ui/ventanas_workers.h"
#include "workers/consultas_workers.h"

namespace {

class VentanaTrabajador : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        registrar_consultas_workers();
        sesion().usuario_actual = "CONTABLE";
        sesion().id_trabajador_actual = 0;
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos (id_cargo, descripcion) values (900,'Analista')"));
        ASSERT_TRUE(ejecutar_sql(c(), "insert into dpto (dpt_id, dpt_des) values (902,'Nómina')"));
        // A picture file, as the photo dialog would choose it.
        QImage imagen(8, 6, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        ruta_imagen_ = dir_.filePath("foto.bmp");
        ASSERT_TRUE(imagen.save(ruta_imagen_, "BMP"));
        instalar_dialogo_archivo([this](const QString&, QWidget*) { return ruta_imagen_; });
    }
    void TearDown() override
    {
        instalar_dialogo_archivo({});
        PruebaBD::TearDown();
    }

    // The required entries of a new worker, and a cédula of his own.
    static void llenar_obligatorios(FrmTrab& v)
    {
        static int cedulas = 20000000;
        v.txtCedula->setText(QString::number(++cedulas));
        v.txtNombre->setText("Rosa");
        v.txtApellido->setText("Núñez");
        v.txtSueldo->setText("2.750,40");
        v.cmbTipot->setCurrentIndex(0);
        v.cmbCargo->setCurrentIndex(v.cmbCargo->findData(900));
        v.cmbTurno->setCurrentIndex(0);
        v.cmbDpto->setCurrentIndex(v.cmbDpto->findData(902));
        v.cmbCondicion->setCurrentText("Activo");
        v.findChild<QCheckBox*>("chkDTPingreso")->setChecked(true);
        v.DTPingreso->setDate(QDate(2020, 3, 15));
    }

    QByteArray foto_guardada(int id)
    {
        return valor_unico(c(), "select foto from trabajador where id_trabajador=?", {id}).toByteArray();
    }

    QTemporaryDir dir_;
    QString ruta_imagen_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaTrabajador);

TEST_P(VentanaTrabajador, AbreVacioEnGeneralYDevuelveLosDeVacaciones)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, cond_laboral, vendedor, instalador, "
                             "cobrador, zurdo) values (1,'Luis','Vacaciones',0,0,0,0)"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, "
                             "tv_fecha_regreso_col) values (1,'2020-01-01','2020-01-20')"));
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    EXPECT_EQ(v.windowTitle(), "Trabajador");
    EXPECT_EQ(v.SSTab1->currentIndex(), 0);
    EXPECT_EQ(v.SSTab1->tabText(0), "General");
    EXPECT_FALSE(v.Frame1->isEnabled());
    EXPECT_TRUE(v.txtCodigo->text().isEmpty());
    EXPECT_EQ(v.cmbSucursal->itemText(0), "(Seleccione)");
    EXPECT_EQ(v.cmbSucursal->currentIndex(), 0);
    EXPECT_GE(v.cmbCargo->findData(900), 0);
    EXPECT_GT(v.cmbTipot->count(), 0);
    EXPECT_EQ(v.cmbEst->count(), 0);
    EXPECT_TRUE(v.boton_barra(1)->isEnabled());
    EXPECT_FALSE(v.boton_barra(2)->isEnabled());
    EXPECT_EQ(auditorias("Entró al formulario de Trabajadores "), 1);
    EXPECT_EQ(valor_unico(c(), "select cond_laboral from trabajador where id_trabajador=1").toString(), "Activo");
}

TEST_P(VentanaTrabajador, NuevoConFotoGuardadoYMostradoOtraVez)
{
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(1)->trigger();
    EXPECT_EQ(v.txtCodigo->text(), "0");
    EXPECT_TRUE(v.Frame1->isEnabled());
    llenar_obligatorios(v);
    v.cmbFra->setCurrentText("xl");
    v.cmdFoto->click();
    EXPECT_FALSE(v.pFoto->pixmap().isNull());
    v.boton_barra(2)->trigger();
    EXPECT_TRUE(avisos_->textos().empty()) << avisos_->textos().front().toStdString();
    // The window is empty again, ready for another worker.
    EXPECT_TRUE(v.txtCodigo->text().isEmpty());
    EXPECT_TRUE(v.txtNombre->text().isEmpty());
    EXPECT_FALSE(v.boton_barra(2)->isEnabled());
    EXPECT_TRUE(v.pFoto->pixmap().isNull());
    const int id = sesion().id_trabajador_actual;
    ASSERT_EQ(id, 1);
    QFile archivo(ruta_imagen_);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(foto_guardada(id), archivo.readAll());

    FrmTrab otra;
    bajo_menu(c(), &otra, "11.001.006");
    EXPECT_EQ(otra.txtCodigo->text(), "1");
    EXPECT_EQ(otra.txtNombre->text(), "Rosa");
    EXPECT_EQ(otra.txtSueldo->text(), "2.750,40");
    EXPECT_EQ(otra.txtISLR->text(), "0,00");
    EXPECT_EQ(otra.cmbCargo->currentData().toInt(), 900);
    EXPECT_EQ(otra.cmbDpto->currentText(), "Nómina");
    EXPECT_EQ(otra.cmbFra->currentText(), "XL");
    EXPECT_EQ(otra.pFoto->pixmap().size(), QSize(8, 6));
    EXPECT_EQ(otra.lblFechaTrab->text(), texto_antiguedad(QDate(2020, 3, 15), QDate::currentDate()));
    EXPECT_TRUE(otra.boton_barra(2)->isEnabled());
    // An unchanged save updates the one row.
    otra.boton_barra(2)->trigger();
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador").toInt(), 1);
    EXPECT_EQ(auditorias("Actualizó al Trabajador Rosa Núñez"), 1);
}

TEST_P(VentanaTrabajador, LaFotoPendienteNoLlegaAOtroTrabajador)
{
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(1)->trigger();
    v.cmdFoto->click();
    v.boton_barra(6)->trigger();  // Cancelar
    v.boton_barra(1)->trigger();
    llenar_obligatorios(v);
    v.boton_barra(2)->trigger();
    ASSERT_EQ(sesion().id_trabajador_actual, 1);
    EXPECT_TRUE(foto_guardada(1).isEmpty());
}

TEST_P(VentanaTrabajador, BorrarQuitaLaFotoEnElActo)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, vendedor, instalador, cobrador, "
                             "zurdo, foto) values (4,'Ana',0,0,0,0,?)",
                             {QByteArray("no es una imagen")}));
    sesion().id_trabajador_actual = 4;
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    EXPECT_EQ(v.txtNombre->text(), "Ana");
    // Bytes that are no picture leave the picture empty; the rest loads.
    EXPECT_TRUE(v.pFoto->pixmap().isNull());
    v.cmdBorrar->click();
    EXPECT_TRUE(foto_guardada(4).isEmpty());
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador where id_trabajador=4 and foto is not null").toInt(),
              1);
}

TEST_P(VentanaTrabajador, BuscarCargaAlElegidoYCancelarNoCambiaNada)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, apellido, cond_laboral, sueldo, "
                             "fecha_ing, vendedor, instalador, cobrador, zurdo) values "
                             "(8,'Ana','Pérez','Activo',1500,'2020-03-15',0,0,0,0)"));
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    al_mostrarse<FrmBusAsi>([](FrmBusAsi* d) { d->reject(); });
    v.boton_barra(3)->trigger();
    EXPECT_TRUE(v.txtCodigo->text().isEmpty());
    EXPECT_EQ(sesion().id_trabajador_actual, 0);

    al_mostrarse<FrmBusAsi>([](FrmBusAsi* d) {
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        ASSERT_TRUE(lista);
        ASSERT_EQ(lista->topLevelItemCount(), 1);
        lista->setCurrentItem(lista->topLevelItem(0));
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    v.boton_barra(3)->trigger();
    EXPECT_EQ(sesion().id_trabajador_actual, 8);
    EXPECT_EQ(v.txtCodigo->text(), "8");
    EXPECT_EQ(v.txtApellido->text(), "Pérez");
    EXPECT_EQ(v.txtSueldo->text(), "1.500,00");
    EXPECT_EQ(v.lblFechaTrab->text(), texto_antiguedad(QDate(2020, 3, 15), QDate::currentDate()));
    EXPECT_TRUE(v.Frame1->isEnabled());
    EXPECT_FALSE(v.boton_barra(3)->isEnabled());
}

// The worker record keeps every worker: its search lists the liquidated
// too, so his payments tab (where the movement that liquidated him is
// opened and annulled) stays reachable; the other windows' searches keep
// the choice saved.
TEST_P(VentanaTrabajador, BuscarHallaAlLiquidadoSinCambiarLasOtrasBusquedas)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, apellido, cond_laboral, vendedor, "
                             "instalador, cobrador, zurdo) values (8,'Ana','Pérez','Activo',0,0,0,0),"
                             "(9,'Luis','Gómez','Liquidado',0,0,0,0)"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, "
                             "tipo_benef, id_trabajador, anticipo) values (40,'CAJA_PRINCIPAL','2024-03-01','1',"
                             "'EF','LIQUIDACION','Gómez Luis',2,9,0)"));
    guardar_todos_los_trabajadores(false);
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    al_mostrarse<FrmBusAsi>([](FrmBusAsi* d) {
        auto* todos = d->findChild<QCheckBox*>("ChkTrab");
        EXPECT_TRUE(todos->isChecked());
        EXPECT_FALSE(todos->isEnabled());
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        ASSERT_EQ(lista->topLevelItemCount(), 2);
        const auto liquidado = lista->findItems(QStringLiteral("Gómez"), Qt::MatchContains);
        ASSERT_EQ(liquidado.size(), 1);
        lista->setCurrentItem(liquidado.first());
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    v.boton_barra(3)->trigger();
    EXPECT_EQ(v.txtCodigo->text(), "9");
    EXPECT_EQ(v.cmbCondicion->currentText(), "Liquidado");
    // His payments, the movement that liquidated him among them.
    ASSERT_EQ(v.pagos->fpPagos->rowCount(), 1);
    EXPECT_EQ(v.pagos->fpPagos->item(0, PaginaPagos::ColId)->text(), "40");

    EXPECT_FALSE(todos_los_trabajadores());
    FrmBusAsi otra(10);
    EXPECT_FALSE(otra.findChild<QCheckBox*>("ChkTrab")->isChecked());
    EXPECT_TRUE(otra.findChild<QCheckBox*>("ChkTrab")->isEnabled());
    EXPECT_EQ(otra.findChild<QTreeWidget*>("Lista")->topLevelItemCount(), 1);
}

// A worker the pre-payroll names is refused before the delete's question,
// naming him; without lines the question comes, No by default.
TEST_P(VentanaTrabajador, EliminarConLineasDeNominaSeRechazaSinPreguntar)
{
    fijar_derechos(c(), "11.001.006");
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, apellido, vendedor, instalador, cobrador, "
                             "zurdo) values (8,'Ana','Pérez',0,0,0,0)"));
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trab_pre_nomina (id_proceso, id_trabajador, id_concepto, monto) "
                             "values (1,8,1,10)"));
    sesion().id_trabajador_actual = 8;
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(4)->trigger();
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No se puede eliminar al Trabajador 8 Pérez Ana: tiene líneas "
                                                      "de pre-nómina registradas; elimine antes su pre-nómina"});
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador where id_trabajador=8").toInt(), 1);

    ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_pre_nomina"));
    avisos_->responder(true);
    v.boton_barra(4)->trigger();
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{"¿Desea Eliminar al Trabajador?"});
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador where id_trabajador=8").toInt(), 0);
}

// Leaving a box, as the user does with the tab key.
void salir_de_caja_trab(QWidget* caja)
{
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(caja, &salida);
}

TEST_P(VentanaTrabajador, CajasDeSueldoSupervisorYCuentas)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, apellido, vendedor, instalador, "
                             "cobrador, zurdo) values (3,'Juan','Díaz',0,0,0,0)"));
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(1)->trigger();
    // The salary by the one amount rule: the decimal comma, the thousands
    // point before groups of three; a lone point before one or two digits is
    // the decimal point; what reads as no number stays for the save to
    // refuse; a letter is refused as typed.
    const struct {
        const char* tecleado;
        const char* mostrado;
        const char* al_salir;
    } casos[] = {
        {"300000,00", "300000,00", "300000"}, {"300.000,00", "300.000,00", "300000"}, {"130.000", "130.000", "130000"},
        {"1500.5", "1500.5", "1500,5"},       {"1.23,4", "1.23,4", "1.23,4"},         {"15a0", "150", "150"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tecleado);
        v.txtSueldo->clear();
        teclear(v.txtSueldo, k.tecleado);
        EXPECT_EQ(v.txtSueldo->text(), k.mostrado);
        salir_de_caja_trab(v.txtSueldo);
        EXPECT_EQ(v.txtSueldo->text(), k.al_salir);
    }
    v.txtSueldo->clear();
    salir_de_caja_trab(v.txtSueldo);
    EXPECT_EQ(v.txtSueldo->text(), "0");

    v.txtSup->setText("3");
    salir_de_caja_trab(v.txtSup);
    EXPECT_EQ(v.txtNomSup->text(), "Juan Díaz");
    v.txtSup->setText("nadie");
    salir_de_caja_trab(v.txtSup);
    EXPECT_EQ(v.txtNomSup->text(), "Juan Díaz");

    v.txtCxP->setText("9.9.9");
    salir_de_caja_trab(v.txtCxP);
    EXPECT_EQ(v.lblC1[3]->text(), "NO ESPECIFICADA");
}

// The salary saved by the one amount rule: what a clerk typed, or the
// refusal naming the field, never another number, never one shown rounded,
// never 0 or less.
TEST_P(VentanaTrabajador, SueldoTecleadoSeGuardaComoSeEscribio)
{
    const struct {
        const char* tecleado;
        std::optional<Decimal> guardado;
        const char* rechazo;
    } casos[] = {
        {"300000,00", 300000_d, ""},
        {"180.000,00", 180000_d, ""},
        {"130.000", 130000_d, ""},
        {"150000", 150000_d, ""},
        {"1.234.567,5", 1234567.5_d, ""},
        {"130.5", 130.5_d, ""},
        {"1.23,4", std::nullopt, "el campo Sueldo «1.23,4» no es un número válido"},
        {"12.34.5", std::nullopt, "el campo Sueldo «12.34.5» no es un número válido"},
        // Shown again as 150.000,51 it would not be what was stored.
        {"150.000,505", std::nullopt, "el campo Sueldo admite 2 decimales"},
    };
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tecleado);
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trabajador"));
        avisos_->mostrados.clear();
        v.boton_barra(1)->trigger();
        llenar_obligatorios(v);
        v.txtSueldo->clear();
        QTest::keyClicks(v.txtSueldo, QString::fromLatin1(k.tecleado));
        v.boton_barra(2)->trigger();
        Consulta q(c(), "select sueldo from trabajador where nombre='Rosa'");
        ASSERT_TRUE(q.ejecutar());
        if (k.guardado) {
            EXPECT_TRUE(avisos_->textos().empty()) << avisos_->textos().front().toStdString();
            ASSERT_TRUE(q.siguiente());
            EXPECT_EQ(q.decimal(0, 5), *k.guardado);
        } else {
            EXPECT_EQ(avisos_->textos(),
                      std::vector<QString>{"Ha sucedido el siguiente error: " + QString::fromUtf8(k.rechazo)});
            EXPECT_FALSE(q.siguiente());
            v.boton_barra(6)->trigger();
        }
    }
    // 0 or less is no salary: refused naming the field, nothing written; a
    // "-" typed stays in the box, never dropped to save another amount.
    for (const char* escrito : {"0", "-1", "-130.000"}) {
        SCOPED_TRACE(escrito);
        avisos_->mostrados.clear();
        v.boton_barra(1)->trigger();
        llenar_obligatorios(v);
        v.txtSueldo->clear();
        QTest::keyClicks(v.txtSueldo, QString::fromLatin1(escrito));
        EXPECT_EQ(v.txtSueldo->text(), QLatin1String(escrito));
        v.boton_barra(2)->trigger();
        EXPECT_EQ(avisos_->textos(), std::vector<QString>{QStringLiteral("Ha sucedido el siguiente error: el campo "
                                                                         "Sueldo «%1» debe ser mayor que 0")
                                                              .arg(QLatin1String(escrito))});
        EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador where nombre='Rosa'").toInt(), 0);
        v.boton_barra(6)->trigger();
    }
}

// A new worker is Venezuelan unless his cédula says "E"; a cédula another
// worker holds is asked about before saving (No by default: nothing saved),
// once no value the save refuses is left.
TEST_P(VentanaTrabajador, NuevoVenezolanoYCedulaRepetida)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, cedula, venezolano, nombre, apellido, vendedor, "
                             "instalador, cobrador, zurdo) values (1,'12345678','V','María','Pérez',0,0,0,0)"));
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(1)->trigger();
    EXPECT_TRUE(v.chknac->isChecked());
    llenar_obligatorios(v);
    v.txtCedula->setText("12.345.678");
    emit v.txtCedula->editingFinished();
    EXPECT_TRUE(v.chknac->isChecked());
    // A value the save refuses says so before the question.
    v.txtISLR->setText("3,5%");
    v.boton_barra(2)->trigger();
    EXPECT_TRUE(avisos_->preguntas.empty());
    ASSERT_FALSE(avisos_->textos().empty());
    EXPECT_EQ(avisos_->textos().back(),
              "Ha sucedido el siguiente error: el campo % ISLR «3,5%» no es un número válido");
    v.txtISLR->clear();
    avisos_->responder(false);
    v.boton_barra(2)->trigger();
    EXPECT_EQ(avisos_->preguntas_no,
              std::vector<QString>{"La cédula 12345678 ya pertenece a 1 Pérez María; ¿desea continuar?"});
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador").toInt(), 1);
    EXPECT_TRUE(v.Frame1->isEnabled());

    // Rehired: the clerk says Yes and the second record is saved, Venezuelan.
    avisos_->responder(true);
    v.boton_barra(2)->trigger();
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador where cedula='12345678' and venezolano='V'").toInt(),
              2);

    // "E" typed in the cédula still rules; a worker's own cédula is no repeat.
    v.boton_barra(1)->trigger();
    llenar_obligatorios(v);
    v.txtCedula->setText("E-81234567");
    emit v.txtCedula->editingFinished();
    EXPECT_FALSE(v.chknac->isChecked());
    v.boton_barra(2)->trigger();
    EXPECT_EQ(valor_unico(c(), "select venezolano from trabajador where cedula='81234567'").toString(), "E");
    sesion().id_trabajador_actual =
        valor_unico(c(), "select id_trabajador from trabajador where cedula='81234567'").toInt();
    FrmTrab propia;
    bajo_menu(c(), &propia, "11.001.006");
    propia.boton_barra(2)->trigger();
    EXPECT_EQ(avisos_->preguntas_no.size(), 2u);  // the two saves of the rehired one alone
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador").toInt(), 3);
}

// A worker without a cédula is left out of the state's and the banks' files:
// the save asks first, No by default keeping the window as it was and
// writing nothing; Yes saves him without one.
TEST_P(VentanaTrabajador, SinCedulaPreguntaAntesDeGuardar)
{
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(1)->trigger();
    llenar_obligatorios(v);
    v.txtCedula->clear();
    avisos_->responder(false);
    v.boton_barra(2)->trigger();
    const QString pregunta = QStringLiteral(
        "El trabajador Rosa Núñez no tiene cédula. Los archivos del FAOV, el IVSS, el Ministerio del Trabajo, el "
        "RNET y el fondo de jubilación, y los archivos de pago de los bancos, la necesitan: lo dejarán fuera "
        "hasta que la tenga.\n¿Desea guardarlo sin cédula?");
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{pregunta});
    EXPECT_TRUE(avisos_->textos().empty());
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador").toInt(), 0);
    EXPECT_TRUE(v.Frame1->isEnabled());
    EXPECT_EQ(v.txtNombre->text(), "Rosa");
    EXPECT_EQ(v.txtSueldo->text(), "2.750,40");

    // A value the save refuses is said before the question.
    v.txtSueldo->setText("150.000,505");
    v.boton_barra(2)->trigger();
    EXPECT_EQ(avisos_->preguntas_no.size(), 1u);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Ha sucedido el siguiente error: el campo Sueldo admite 2 "
                                                      "decimales"});

    v.txtSueldo->setText("2.750,40");
    avisos_->responder(true);
    v.boton_barra(2)->trigger();
    EXPECT_EQ(avisos_->preguntas_no, (std::vector<QString>{pregunta, pregunta}));
    EXPECT_EQ(valor_unico(c(), "select cedula from trabajador where nombre='Rosa'").toString(), "");
}

// A cédula no file carries («0», only zeros) is asked about as a missing
// one is, naming why in the files' rule's words, No by default: nothing
// saved, the window as it was. A worker saved with one after a Yes is
// asked about again when his record is saved again.
TEST_P(VentanaTrabajador, CedulaQueNingunArchivoLlevaPreguntaAntesDeGuardar)
{
    const auto pregunta = [](const char* por_que) {
        return QStringLiteral("El trabajador Rosa Núñez no tiene una cédula que los archivos lleven: ") +
               QString::fromUtf8(por_que) +
               QStringLiteral(
                   ". Los archivos del FAOV, el IVSS, el Ministerio del Trabajo, el RNET y el fondo de jubilación, y "
                   "los archivos de pago de los bancos, lo dejarán fuera hasta que se corrija.\n¿Desea guardarlo con "
                   "esa cédula?");
    };
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(1)->trigger();
    llenar_obligatorios(v);
    std::vector<QString> preguntas;
    for (const auto& [tecleado, por_que] : {std::pair{"0", "su cédula «0» no es válida: es cero"},
                                            {"V-000", "su cédula «V-000» no es válida: es cero"}}) {
        SCOPED_TRACE(tecleado);
        v.txtCedula->setText(QString::fromLatin1(tecleado));
        avisos_->responder(false);
        v.boton_barra(2)->trigger();
        preguntas.push_back(pregunta(por_que));
        EXPECT_EQ(avisos_->preguntas_no, preguntas);
        EXPECT_TRUE(avisos_->textos().empty());
        EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador").toInt(), 0);
        EXPECT_TRUE(v.Frame1->isEnabled());
        EXPECT_EQ(v.txtCedula->text(), QString::fromLatin1(tecleado));
        EXPECT_EQ(v.txtNombre->text(), "Rosa");
    }

    avisos_->responder(true);
    v.boton_barra(2)->trigger();
    const int id = valor_unico(c(), "select id_trabajador from trabajador where cedula='000'").toInt();
    ASSERT_GT(id, 0);

    // Opened and saved again: asked again; No leaves him as he was.
    ASSERT_TRUE(ejecutar_sql(c(), "update trabajador set cedula='0' where id_trabajador=?", {id}));
    sesion().id_trabajador_actual = id;
    FrmTrab otra_vez;
    bajo_menu(c(), &otra_vez, "11.001.006");
    otra_vez.txtNombre->setText("Rosalía");
    avisos_->responder(false);
    otra_vez.boton_barra(2)->trigger();
    EXPECT_EQ(avisos_->preguntas_no.back(),
              QString(pregunta("su cédula «0» no es válida: es cero")).replace("Rosa Núñez", "Rosalía Núñez"));
    EXPECT_EQ(valor_unico(c(), "select nombre from trabajador where id_trabajador=?", {id}).toString(), "Rosa");
}

// A cédula longer than some bank files' field (ten digits; Mercantil's
// file gives 8) is asked about at the save, naming those files: No, the
// default, leaves him unsaved and the window as it was; Yes saves him.
TEST_P(VentanaTrabajador, CedulaLargaPreguntaAntesDeGuardar)
{
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(1)->trigger();
    llenar_obligatorios(v);
    v.txtCedula->setText("1234567890");
    avisos_->responder(false);
    v.boton_barra(2)->trigger();
    ASSERT_EQ(avisos_->preguntas_no.size(), 1u);
    EXPECT_TRUE(avisos_->preguntas_no.front().startsWith(
        "El trabajador Rosa Núñez tiene una cédula de 10 dígitos («1234567890»), más de los que le dan estos "
        "archivos, que lo dejarán fuera hasta que se corrija:\nde pago de los bancos: B.O.D. (9), Mercantil (8)"))
        << avisos_->preguntas_no.front().toStdString();
    EXPECT_TRUE(avisos_->textos().empty());
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador").toInt(), 0);
    EXPECT_TRUE(v.Frame1->isEnabled());
    EXPECT_EQ(v.txtCedula->text(), "1234567890");

    avisos_->responder(true);
    v.boton_barra(2)->trigger();
    EXPECT_EQ(avisos_->preguntas_no.size(), 2u);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador where cedula='1234567890'").toInt(), 1);
}

// The account number boxes keep the digits as typed, separators dropped and
// none cut; the save refuses, naming the field, a savings or current
// account that is not of 20 digits and a number longer than its column.
TEST_P(VentanaTrabajador, CuentaBancariaSoloDigitosSinCortar)
{
    const struct {
        const char* tipo;
        const char* tecleado;
        const char* en_la_caja;
        const char* guardado;  // or the refusal
    } casos[] = {
        {"CC", "0105-0012-34-1234567890", "01050012341234567890", "01050012341234567890"},
        {"CA", "0105 0012 34 1234567890", "01050012341234567890", "01050012341234567890"},
        {"CA", "0105.0012.34.12345678", "010500123412345678",
         "Ha sucedido el siguiente error: el campo Cta. Bancaria Nómina de una cuenta CA debe tener 20 dígitos; "
         "«010500123412345678» tiene 18"},
        {"OT", "12345-678", "12345678", "12345678"},
        {"EF", "", "", ""},
        {"DP", "0105-0012-34-1234567890-1", "010500123412345678901",
         "Ha sucedido el siguiente error: el campo Cta. Bancaria Nómina admite 20 caracteres"},
        {"CC", "0105a", "0105",
         "Ha sucedido el siguiente error: el campo Cta. Bancaria Nómina de una cuenta CC debe "
         "tener 20 dígitos; «0105» tiene 4"},
    };
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tecleado);
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trabajador"));
        avisos_->mostrados.clear();
        v.boton_barra(1)->trigger();
        llenar_obligatorios(v);
        v.cmbCBT->setCurrentText(QString::fromLatin1(k.tipo));
        QTest::keyClicks(v.txtCBT, QString::fromLatin1(k.tecleado));
        EXPECT_EQ(v.txtCBT->text(), QString::fromLatin1(k.en_la_caja));
        v.boton_barra(2)->trigger();
        const QString guardado = valor_unico(c(), "select nro_cb from trabajador").toString();
        if (avisos_->textos().empty()) {
            EXPECT_EQ(guardado, QString::fromLatin1(k.guardado));
        } else {
            EXPECT_EQ(avisos_->textos().back(), QString::fromUtf8(k.guardado));
            v.boton_barra(6)->trigger();
        }
    }
}

// Esc (and "Salir") on a form with typed changes asks before closing, No
// keeping it open; an untouched form closes at once.
TEST_P(VentanaTrabajador, EscapeConCambiosPreguntaAntesDeCerrar)
{
    ASSERT_TRUE(ejecutar_sql(c(),
                             "insert into trabajador (id_trabajador, nombre, apellido, sueldo, vendedor, instalador, "
                             "cobrador, zurdo) values (5,'Ana','Paz',2750.4,0,0,0,0)"));
    sesion().id_trabajador_actual = 5;
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.show();
    ASSERT_EQ(v.txtSueldo->text(), "2.750,40");
    EXPECT_FALSE(v.con_cambios_sin_guardar());
    // Leaving the salary box rewrites its text, not its amount.
    salir_de_caja_trab(v.txtSueldo);
    EXPECT_EQ(v.txtSueldo->text(), "2750,4");
    EXPECT_FALSE(v.con_cambios_sin_guardar());
    v.txtNombre->setText("Rosa");
    EXPECT_TRUE(v.con_cambios_sin_guardar());
    avisos_->responder(false);
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_EQ(avisos_->preguntas_no.size(), 1u);
    EXPECT_TRUE(v.isVisible());
    avisos_->responder(true);
    v.boton_barra(7)->trigger();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(avisos_->preguntas_no.size(), 2u);

    sesion().id_trabajador_actual = 0;
    FrmTrab otra;
    bajo_menu(c(), &otra, "11.001.006");
    otra.show();
    otra.boton_barra(1)->trigger();
    QTest::keyClick(&otra, Qt::Key_Escape);
    EXPECT_FALSE(otra.isVisible());
    EXPECT_EQ(avisos_->preguntas_no.size(), 2u);
}

TEST_P(VentanaTrabajador, GuardarPideLosObligatoriosYLaFechaDeIngreso)
{
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(1)->trigger();
    // A new worker's hire date opens empty: today is no hire nobody gave.
    EXPECT_FALSE(v.findChild<QCheckBox*>("chkDTPingreso")->isChecked());
    v.boton_barra(2)->trigger();
    llenar_obligatorios(v);
    v.findChild<QCheckBox*>("chkDTPingreso")->setChecked(false);
    v.boton_barra(2)->trigger();
    EXPECT_EQ(avisos_->textos(),
              (std::vector<QString>{"Los Campos Azules son obligatorios: Nombre, Apellido, Condición, Sueldo, Tipo "
                                    "Trabajador, Cargo Trabajador, Turno, Departamento",
                                    "Debe especificar la fecha de ingreso"}));
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador").toInt(), 0);
}

// Leaving the cédula: a letter typed before it goes to "Venezolano", the box
// keeps the digits; another letter stays as typed for the save to refuse.
TEST_P(VentanaTrabajador, CedulaConSuLetraAlSalir)
{
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.boton_barra(1)->trigger();
    const struct {
        const char* tecleada;
        bool venezolano;
        const char* queda;
        bool marcada;
    } casos[] = {
        {"E-81234567", true, "81234567", false},
        {"v12.345.678", false, "12345678", true},
        {"12.345.678", false, "12345678", false},
        {"J-1234567", true, "J-1234567", true},
    };
    for (const auto& k : casos) {
        v.chknac->setChecked(k.venezolano);
        v.txtCedula->setText(QString::fromLatin1(k.tecleada));
        emit v.txtCedula->editingFinished();
        EXPECT_EQ(v.txtCedula->text(), QString::fromLatin1(k.queda)) << k.tecleada;
        EXPECT_EQ(v.chknac->isChecked(), k.marcada) << k.tecleada;
    }
}

// The hire date typed whole, with or without the slashes, is saved whole.
TEST_P(VentanaTrabajador, FechaDeIngresoEscritaEntera)
{
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    int cedula = 0;
    for (const QString& escrito : {QStringLiteral("15/03/2020"), QStringLiteral("15032020")}) {
        v.boton_barra(1)->trigger();
        llenar_obligatorios(v);
        v.txtCedula->setText(QString::number(++cedula));
        teclear(v.DTPingreso, escrito);
        pulsar_tecla(v.DTPingreso, Qt::Key_Tab);
        v.boton_barra(2)->trigger();
        EXPECT_TRUE(avisos_->textos().empty()) << avisos_->textos().front().toStdString();
        EXPECT_EQ(
            valor_unico(c(), "select fecha_ing from trabajador where cedula=?", {QString::number(cedula)}).toDate(),
            QDate(2020, 3, 15))
            << escrito.toStdString();
    }
}

namespace {
// A field the worker window shows as required: its own palette fills it
// with the required-field blue.
bool en_azul_trabajador(const QWidget* w)
{
    return w->testAttribute(Qt::WA_SetPalette) && w->palette().color(QPalette::Base) == color_obligatorio();
}
}  // namespace

// What the save requires is blue, the shift and the hire date too; a worker
// saved without a shift is refused naming it.
TEST_P(VentanaTrabajador, LoQueGuardarExigeEstaEnAzul)
{
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.show();
    for (QWidget* w : std::initializer_list<QWidget*>{v.txtNombre, v.txtApellido, v.txtSueldo, v.cmbTipot, v.cmbCargo,
                                                      v.cmbTurno, v.cmbDpto, v.cmbCondicion, v.DTPingreso})
        EXPECT_TRUE(en_azul_trabajador(w)) << w->objectName().toStdString();
    EXPECT_EQ(v.cmbTurno->palette().color(QPalette::Button), color_obligatorio());
    v.boton_barra(1)->trigger();
    llenar_obligatorios(v);
    v.cmbTurno->setCurrentIndex(-1);
    v.boton_barra(2)->trigger();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Los Campos Azules son obligatorios: Turno"});
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador").toInt(), 0);
}

// On a 1366×768 screen the window fits and no caption is cut, on each tab.
TEST_P(VentanaTrabajador, CabeEnPantallaSinTextosCortados)
{
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.show();
    EXPECT_LE(v.width(), 1366);
    EXPECT_LE(v.height(), 728);
    for (int i = 0; i < v.SSTab1->count(); ++i) {
        v.SSTab1->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(textos_cortados(&v), QStringList()) << v.SSTab1->tabText(i).toStdString();
        capturar_ventana(&v, QStringLiteral("trabajador-%1").arg(i));
    }
}

// A part of the record that refuses its save.
class ParteQueRechaza : public ParteTrabajador {
public:
    void cargar_parte(int) override {}
    Resultado<void> guardar_satelite(Conexion&, int) override { return Fallo::regla("La parte no se pudo guardar"); }
};

TEST_P(VentanaTrabajador, ElRechazoDeUnaParteSeMuestraYNoGuardaNada)
{
    ParteQueRechaza parte;
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    v.agregar_parte(&parte, nullptr, QString());
    v.boton_barra(1)->trigger();
    llenar_obligatorios(v);
    v.boton_barra(2)->trigger();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Ha sucedido el siguiente error: la parte no se pudo guardar"});
    EXPECT_EQ(valor_unico(c(), "select count(*) from trabajador").toInt(), 0);
    EXPECT_TRUE(v.Frame1->isEnabled());
}

TEST_P(VentanaTrabajador, ElEditorDeCargosRellenaYReelige)
{
    registrar_ventana("FrmCargo", [](QWidget* p) -> QWidget* { return new QWidget(p); });
    AbridorGuion abridor;
    abridor.al_abrir = [this] {
        ASSERT_TRUE(ejecutar_sql(c(), "insert into trab_cargos (id_cargo, descripcion) values (901,'Chofer')"));
    };
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    olvidar_ventana("FrmCargo");
    v.boton_barra(1)->trigger();
    v.cmbCargo->setCurrentIndex(v.cmbCargo->findData(900));
    ASSERT_TRUE(v.cmbIr->isEnabled());
    v.cmbIr->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmCargo");
    EXPECT_GE(v.cmbCargo->findData(901), 0);
    EXPECT_EQ(v.cmbCargo->currentData().toInt(), 900);
    // With none chosen, none after the refill either.
    abridor.al_abrir = nullptr;
    v.cmbCargo->setCurrentIndex(-1);
    v.cmbIr->click();
    EXPECT_TRUE(v.cmbCargo->currentText().isEmpty());
}

TEST_P(VentanaTrabajador, PrestamosEntregaElTrabajadorYSuContexto)
{
    {
        FrmTrab sin;
        EXPECT_FALSE(sin.cmdPrestamos->isEnabled());
    }
    registrar_ventana("FrmVerPrestamo", [](QWidget* p) -> QWidget* { return new QWidget(p); });
    AbridorGuion abridor;
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    olvidar_ventana("FrmVerPrestamo");
    ASSERT_TRUE(v.cmdPrestamos->isEnabled());
    v.txtCodigo->setText("15");
    v.cmbTipot->setCurrentIndex(0);
    v.cmbDpto->setCurrentIndex(v.cmbDpto->findData(902));
    v.cmbSucursal->setCurrentIndex(0);
    v.cmdPrestamos->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmVerPrestamo");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    const auto* e = argumento_ventana<EntregaPrestamosTrabajador>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->id_trabajador, 15);
    EXPECT_EQ(e->contexto_abono, QString::number(v.cmbTipot->itemData(0).toInt()) + ";902;0;");
    // Without a code the worker is 0.
    v.txtCodigo->clear();
    v.cmdPrestamos->click();
    ASSERT_EQ(abridor.pedidos.size(), 2u);
    const auto* sin_codigo = argumento_ventana<EntregaPrestamosTrabajador>(abridor.pedidos[1].argumento);
    ASSERT_TRUE(sin_codigo);
    EXPECT_EQ(sin_codigo->id_trabajador, 0);
}

TEST_P(VentanaTrabajador, AriPorSuNombreConTrabajador)
{
    registrar_ventana("FrmAri", [](QWidget* p) -> QWidget* { return new QWidget(p); });
    AbridorGuion abridor;
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    olvidar_ventana("FrmAri");
    v.Frame1->setEnabled(true);  // as when a worker is shown
    ASSERT_TRUE(v.cmdAri->isEnabled());
    sesion().id_trabajador_actual = 0;
    avisos_->mostrados.clear();
    v.cmdAri->click();
    EXPECT_TRUE(abridor.pedidos.empty());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"No hay información que visualizar"});
    sesion().id_trabajador_actual = 15;
    v.cmdAri->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmAri");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
}

TEST_P(VentanaTrabajador, DocumentosEntregaElTrabajadorMostrado)
{
    {
        FrmTrab sin;
        EXPECT_FALSE(sin.CmdDoc->isEnabled());
    }
    registrar_ventana("FrmlstDoc", [](QWidget* p) -> QWidget* { return new QWidget(p); });
    AbridorGuion abridor;
    FrmTrab v;
    bajo_menu(c(), &v, "11.001.006");
    olvidar_ventana("FrmlstDoc");
    ASSERT_TRUE(v.CmdDoc->isEnabled());
    v.txtCodigo->setText("15");
    v.CmdDoc->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmlstDoc");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    EXPECT_EQ(sesion().id_trabajador_actual, 15);
    const auto* lista = argumento_ventana<ListaDocumentos>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->id_trabajador, 15);
}

TEST_P(VentanaTrabajador, SeRegistraPorSuNombre)
{
    registrar_ventanas_workers();
    EXPECT_EQ(ventana_registrada("FrmTrab"), "frmTrab");
    olvidar_ventana("frmTrab");
}

}  // namespace
