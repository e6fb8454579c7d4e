// The processed-payroll window: its load, the receipt hand-over, the
// corrections behind their questions and the worker box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "bd/consulta.h"
#include "common/ajustes.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
#include "common/ui/escritorio.h"
#include "hoja/ui/hoja_grid.h"
#include "payroll/apoyo_nomina_procesada.h"
#include "payroll/hoja_nomina_procesada.h"
#include "payroll/ui/frm_nomina_procesada.h"
#include "payroll/ui/recibos_entregados.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// What a receipt window was handed when it was asked for.
struct EntregaRecibo {
    // Name the window was asked for by, such as FrmNominaMC. The fixture fills this struct by
    // position, and with so many int fields in a row a change of order would compile and mix up
    // the values.
    QString ventana;
    int proceso = 0;
    int nomina = 0;
    // 0 when no single worker was chosen and the whole run is to be printed.
    int trabajador = 0;
    // As the tests see it: 1 for a run or a worker taken from the sheet, 2 for a worker typed in
    // the box, and 0 for FrmRecVac after a No to its question.
    int modo = 0;
    bool procesada = false;
    int web = 0;
    int sucursal = 0;
    int dpto = 0;
    QDate desde;
    QDate hasta;
};

// Runs the processed-payroll window over two paid-out workers and looks at what it leaves in three
// places: the lines in the database, the messages and questions in avisos_, and the receipt
// requests in entregas_. Answers are queued before the call that asks, and are used up in the
// order of the questions, so a test must queue one for each question it expects.
class VentanaNominaProcesada : public PruebaNominaProcesada {
protected:
    void preparar() override
    {
        // Gives one line each to worker 1 (100) and worker 2 (200), both in process 1 and the same
        // period. The counts and nets in the tests start from these.
        corrida_de_dos_trabajadores();
        abridor_ = std::make_unique<AbridorGuion>();
        // Runs at each request to open a window, when the newest entry of pedidos is the one just
        // made. The values are copied out, so the checks do not depend on the argument living on.
        abridor_->al_abrir = [this] {
            const auto& pedido = abridor_->pedidos.back();
            EntregaRecibos e;
            // An argument of another type leaves e at its defaults: the request is still recorded
            // by name, with zeros and empty dates.
            if (const auto* entrega = argumento_ventana<EntregaRecibos>(pedido.argumento))
                e = *entrega;
            entregas_.push_back({pedido.nombre, e.id_proceso, e.id_nomina, e.id_trabajador, e.modo, e.procesada,
                                 e.filtro_web, e.id_sucursal, e.id_dpto, e.desde, e.hasta});
        };
    }

    void TearDown() override
    {
        // The window goes first, while the opener and the database it works with are still there,
        // and the base comes last.
        ventana_.reset();
        abridor_.reset();
        PruebaNominaProcesada::TearDown();
    }

    // Makes a new window and drops the one before, so a reference returned earlier is no longer
    // valid after a second call.
    FrmNominaProcesada& abrir()
    {
        ventana_ = std::make_unique<FrmNominaProcesada>();
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.002.009"));
        return *ventana_;
    }

    // The run of the fixture on screen.
    FrmNominaProcesada& con_corrida()
    {
        // Sets the process and the dates but builds no sheet: a test that reads rows calls
        // verReporte itself or uses an action that does.
        FrmNominaProcesada& v = abrir();
        v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findData(1));
        v.DTPDesde->setDate(desde_prueba());
        v.DTPHasta->setDate(hasta_prueba());
        return v;
    }

    std::unique_ptr<AbridorGuion> abridor_;
    std::unique_ptr<FrmNominaProcesada> ventana_;
    // One entry per request, in the order made, which lets the tests check them by index.
    std::vector<EntregaRecibo> entregas_;
};

// At 1366×768 with a run on screen no caption or heading is cut.
TEST_P(VentanaNominaProcesada, SinTextosCortadosEnPantalla)
{
    FrmNominaProcesada& v = con_corrida();
    v.resize(1366, 768);
    v.show();
    v.verReporte();
    // Lets the pending layout and paint events run, so that the captions are measured at their
    // final size.
    QCoreApplication::processEvents();
    EXPECT_EQ(textos_cortados(&v), QStringList());
    capturar_ventana(&v, QStringLiteral("nomina-procesada"));
}

// Checks the state right after loading, before a process is chosen, then that choosing one fills
// its period list.
TEST_P(VentanaNominaProcesada, CargaSinHoja)
{
    // Stored before the window is made, because the window reads it while loading; the "2" comes
    // back as index 2 of CmbAd.
    guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("Dep"), QStringLiteral("2"));
    FrmNominaProcesada& v = abrir();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Nómina Procesada"));
    EXPECT_EQ(v.cmbProcesos->currentIndex(), -1);
    EXPECT_GT(v.cmbProcesos->count(), 0);
    EXPECT_EQ(v.cmbNomina->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(v.cmbDpto->itemText(0), QStringLiteral("(Todos)"));
    EXPECT_EQ(v.CmbAd->currentIndex(), 2);
    EXPECT_EQ(v.cmbWeb->currentText(), QStringLiteral("(Todos los Trabajadores)"));
    EXPECT_FALSE(v.chkFechaPago->isChecked());
    EXPECT_EQ(v.fpReporte->hoja().texto(1, 4), QStringLiteral("Nómina Procesada "));
    EXPECT_EQ(v.fpReporte->hoja().filas(), 5);
    // Hidden while the company has no intranet address. isHidden is asked because this window is
    // not shown, and isVisible would be false for any control in it.
    EXPECT_TRUE(v.cmdWeb->isHidden());
    // What comes later stays disabled.
    EXPECT_TRUE(v.chkListado->isEnabled());
    EXPECT_TRUE(v.cmdImportar->isEnabled());
    EXPECT_FALSE(v.cmdLiberar->isEnabled());
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ta_accion from trab_auditoria order by ta_id desc")).toString(),
              QStringLiteral("Entró al formulario de nómina procesada"));

    // A process lists its processed periods; one picked sets the dates.
    v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findData(1));
    // Both lines share the same process and dates, so they make one period and not two.
    ASSERT_EQ(v.cmbProCan->count(), 1);
    EXPECT_EQ(v.cmbProCan->itemText(0), QStringLiteral("01/01/2024  Al  15/01/2024"));
    v.cmbProCan->setCurrentIndex(0);
    EXPECT_EQ(v.DTPDesde->date(), desde_prueba());
    EXPECT_EQ(v.DTPHasta->date(), hasta_prueba());
}

// "Ver nómina horizontal": the run by concept columns; unticked, the
// vertical sheet again.
TEST_P(VentanaNominaProcesada, HojaHorizontal)
{
    FrmNominaProcesada& v = con_corrida();
    v.CmbAd->setCurrentIndex(0);
    v.chKHorizontal->setChecked(true);
    v.verReporte();
    // Read again after the second verReporte without being fetched anew, so the grid must refill
    // this same sheet and not replace it.
    const Hoja& h = v.fpReporte->hoja();
    QStringList titulos;
    for (int col = 1; col <= h.columnas(); ++col)
        titulos << h.texto(col, 7);
    EXPECT_TRUE(titulos.contains(QStringLiteral("TOTAL A PAGAR"))) << titulos.join(" | ").toStdString();
    v.chKHorizontal->setChecked(false);
    v.verReporte();
    // Without this the headings of the horizontal sheet would still be in the list and the last
    // check would fail.
    titulos.clear();
    for (int col = 1; col <= h.columnas(); ++col)
        titulos << h.texto(col, 7);
    EXPECT_FALSE(titulos.contains(QStringLiteral("TOTAL A PAGAR")));
}

// Makes four requests and then compares them one by one. The argument of imprimir_documentos is a
// worker's id, 0 for none, and a worker typed in the box takes its place.
TEST_P(VentanaNominaProcesada, EntregaDeRecibos)
{
    // This company option decides the receipt window: FrmNominaMC while it is 0, FrmNominaC once
    // it is true.
    sesion().empresa.empresa_carta = 0;
    FrmNominaProcesada& v = con_corrida();
    v.cmbWeb->setCurrentIndex(2);
    v.imprimir_documentos(0);  // the button
    v.imprimir_documentos(2);  // the receipt menu over worker 2's row
    v.txtcodigo->setText(QStringLiteral("1"));
    v.txtNombre->setText(QStringLiteral("Nombre1 Apellido1"));
    v.imprimir_documentos(2);  // the typed worker wins
    // The boxes are emptied after a successful request, so the next call is for the whole run
    // again and not for worker 1.
    EXPECT_TRUE(v.txtcodigo->text().isEmpty());
    EXPECT_TRUE(v.txtNombre->text().isEmpty());
    // The value for true differs between databases, so it is taken from the dialect in use.
    sesion().empresa.empresa_carta = c().dialecto().valor_verdadero;
    v.imprimir_documentos(0);

    ASSERT_EQ(entregas_.size(), 4u);
    // One entry per call above, in order. The third call passes worker 2 with 1 typed in the box,
    // and gives mode 2 and worker 1.
    const int modos[] = {1, 1, 2, 1};
    const int trabajadores[] = {0, 2, 1, 0};
    for (size_t i = 0; i < entregas_.size(); ++i) {
        SCOPED_TRACE(i);
        const EntregaRecibo& e = entregas_[i];
        EXPECT_EQ(e.ventana, i == 3 ? QStringLiteral("FrmNominaC") : QStringLiteral("FrmNominaMC"));
        EXPECT_EQ(e.proceso, 1);
        EXPECT_EQ(e.nomina, 0);
        EXPECT_EQ(e.modo, modos[i]);
        EXPECT_EQ(e.trabajador, trabajadores[i]);
        EXPECT_TRUE(e.procesada);
        EXPECT_EQ(e.web, 2);
        EXPECT_EQ(e.sucursal, 0);
        EXPECT_EQ(e.dpto, 0);
        EXPECT_EQ(e.desde, desde_prueba());
        EXPECT_EQ(e.hasta, hasta_prueba());
    }
    EXPECT_EQ(abridor_->pedidos[0].como, Apertura::Modal);

    // A box that names no worker warns and opens nothing.
    for (const char* texto : {"999", "V-123"}) {
        v.txtcodigo->setText(QString::fromLatin1(texto));
        v.imprimir_documentos(0);
        EXPECT_EQ(entregas_.size(), 4u) << texto;
        ASSERT_FALSE(avisos_->mostrados.empty());
        EXPECT_TRUE(avisos_->mostrados.back().texto.startsWith(QStringLiteral("No existe un trabajador"))) << texto;
        // Unlike after a successful request, the text stays in the box, so the clerk can correct
        // it.
        EXPECT_EQ(v.txtcodigo->text(), QString::fromLatin1(texto));
    }
}

TEST_P(VentanaNominaProcesada, RecibosDeVacacionesYUtilidades)
{
    // With both flags set the vacation one decides and no question is needed. With vacations off,
    // profit-sharing asks: a No leads to FrmRecVac with mode 0, a Yes to the ordinary receipt.
    sql(QStringLiteral("update trab_tipo_nomina set vacacion=-1, utilidad=-1 where id_tipo_nomina=1"));
    FrmNominaProcesada& v = con_corrida();
    v.imprimir_documentos(0);
    // Vacations first, and no question.
    EXPECT_TRUE(avisos_->preguntas.empty());
    sql(QStringLiteral("update trab_tipo_nomina set vacacion=0 where id_tipo_nomina=1"));
    avisos_->responder(false);
    v.imprimir_documentos(0);
    avisos_->responder(true);
    v.imprimir_documentos(0);
    ASSERT_EQ(entregas_.size(), 3u);
    EXPECT_EQ(entregas_[0].ventana, QStringLiteral("FrmRecVac"));
    EXPECT_EQ(entregas_[0].modo, 1);
    EXPECT_EQ(entregas_[1].ventana, QStringLiteral("FrmRecVac"));
    EXPECT_EQ(entregas_[1].modo, 0);
    EXPECT_EQ(entregas_[2].ventana, QStringLiteral("FrmNominaMC"));
    EXPECT_EQ(entregas_[2].modo, 1);
    // One question for each of the last two calls; the first call asked none.
    EXPECT_EQ(avisos_->preguntas.size(), 2u);
}

TEST_P(VentanaNominaProcesada, EliminarPreguntaDosVeces)
{
    FrmNominaProcesada& v = con_corrida();
    // No to either question: nothing deleted, nothing said.
    for (bool primera : {false, true}) {
        avisos_->responder(primera);
        if (primera)
            avisos_->responder(false);
        v.eliminar();
    }
    EXPECT_EQ(avisos_->preguntas.size(), 3u);
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(contar_lineas(), 2);

    // A paid line: refused before any question.
    sql(QStringLiteral("update trab_nomina set fecha_pago='2024-01-20' where id_trabajador=2"));
    v.eliminar();
    EXPECT_EQ(avisos_->preguntas.size(), 3u);
    ASSERT_EQ(avisos_->textos().size(), 1u);
    EXPECT_EQ(avisos_->textos()[0], QStringLiteral("Ya hay movimientos procesados en el banco, No se puede eliminar: "
                                                   "sus líneas tienen fecha de pago del 20/01/2024 («Fecha Pago»)."));

    sql(QStringLiteral("update trab_nomina set fecha_pago=null"));
    // Puts the two lines on the sheet, so the zero total checked below can only come from the
    // sheet being built again after the deletion.
    v.verReporte();
    avisos_->responder(true);
    avisos_->responder(true);
    v.eliminar();
    EXPECT_EQ(contar_lineas(), 0);
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Completado"));
    // The sheet again, empty now.
    EXPECT_EQ(v.fpReporte->hoja().texto(1, 9), QStringLiteral("Total Trabajadores (0)"));
}

// With one worker shown the question still says that the whole run goes:
// every worker of every type, their lines and net; No by default keeps
// everything.
TEST_P(VentanaNominaProcesada, EliminarConUnTrabajadorNombraATodos)
{
    // A worker of another type, added so that the question has to name all three workers: 100 +
    // 200 + 300 = 600 net.
    trabajador(3, 2);
    linea_procesada(3, 2, 9001, "300");
    FrmNominaProcesada& v = con_corrida();
    v.txtcodigo->setText(QStringLiteral("2"));
    v.verReporte();
    const Hoja& h = v.fpReporte->hoja();
    // The total's row depends on what is listed, so all rows are searched. This confirms that the
    // sheet really shows one worker before the question is tested.
    bool uno = false;
    for (int fila = 1; fila <= h.filas(); ++fila)
        uno = uno || h.texto(1, fila) == QStringLiteral("Total Trabajadores (1)");
    EXPECT_TRUE(uno);

    avisos_->responder(false);
    v.eliminar();
    // Holds the questions that have No as their default answer.
    ASSERT_EQ(avisos_->preguntas_no.size(), 1u);
    const QString pregunta = avisos_->preguntas_no.front();
    for (const char* parte :
         {"de todos sus trabajadores y no solo de los que muestre la hoja: 3 trabajadores, 3 "
          "líneas, neto 600,00.\n",
          "Nombre1 Apellido1 (1): 1 línea, neto 100,00\n", "Nombre2 Apellido2 (2): 1 línea, neto 200,00\n",
          "Nombre3 Apellido3 (3): 1 línea, neto 300,00\n", "¿Desea Eliminar la Nomina "})
        EXPECT_TRUE(pregunta.contains(QString::fromUtf8(parte))) << parte << "\n" << pregunta.toStdString();
    // Both lists being equal means that this was the only question asked: the No ended it before
    // the second one.
    EXPECT_EQ(avisos_->preguntas, avisos_->preguntas_no);
    EXPECT_EQ(contar_lineas(), 3);

    // Yes to both: every worker's line goes.
    avisos_->responder(true);
    avisos_->responder(true);
    v.eliminar();
    EXPECT_EQ(contar_lineas(), 0);
    // Nothing left: said, no question.
    const size_t preguntas = avisos_->preguntas.size();
    v.eliminar();
    EXPECT_EQ(avisos_->preguntas.size(), preguntas);
    EXPECT_TRUE(avisos_->textos().back().endsWith(QStringLiteral(": no hay nada que eliminar.")));
}

TEST_P(VentanaNominaProcesada, FechaDePago)
{
    FrmNominaProcesada& v = abrir();
    v.guardar();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Debe especificar un proceso de nómina"));
    v.cmbProcesos->setCurrentIndex(v.cmbProcesos->findData(1));
    v.DTPDesde->setDate(desde_prueba());
    v.DTPHasta->setDate(hasta_prueba());
    // Drops the message about the missing process, so that the count at the end covers only what
    // follows.
    avisos_->mostrados.clear();
    v.guardar();
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Debe especificar una fecha de pago"));
    v.chkFechaPago->setChecked(true);
    v.DTPFecha->setDate(QDate(2024, 1, 20));
    // No line is paid yet, so there is a single question, and a No leaves both dates null.
    avisos_->responder(false);
    v.guardar();
    EXPECT_EQ(contar_lineas(QStringLiteral("fecha_pago is null")), 2);
    // One line paid already: it keeps its date when the second answer is No.
    sql(QStringLiteral("update trab_nomina set fecha_pago='2024-01-18' where id_trabajador=2"));
    // Yes to saving the date, No to replacing the one already there. Worker 1 gets the 20th and
    // worker 2 keeps the 18th.
    avisos_->responder(true);
    avisos_->responder(false);
    v.guardar();
    EXPECT_EQ(contar_lineas(QStringLiteral("fecha_pago=?"), {QDate(2024, 1, 20)}), 1);
    EXPECT_EQ(contar_lineas(QStringLiteral("fecha_pago=?"), {QDate(2024, 1, 18)}), 1);
    // One question in the declined save and two in the last one.
    EXPECT_EQ(avisos_->preguntas.size(), 3u);
    EXPECT_EQ(avisos_->textos().size(), 1u);
}

TEST_P(VentanaNominaProcesada, CedulaYMenuDeRecibos)
{
    FrmNominaProcesada& v = con_corrida();
    // An identity card, not a worker code: leaving the box turns 2000 into worker 2's code and
    // fills in his name.
    v.txtcodigo->setText(QStringLiteral("2000"));
    QFocusEvent salida(QEvent::FocusOut);
    // The window is not shown and gets no real focus, so the event that leaving the box would
    // cause is sent by hand.
    QApplication::sendEvent(v.txtcodigo, &salida);
    EXPECT_EQ(v.txtcodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(v.txtNombre->text(), QStringLiteral("Nombre2 Apellido2"));
    v.txtcodigo->setText(QStringLiteral("7777"));
    QApplication::sendEvent(v.txtcodigo, &salida);
    // A number that matches no one stays as typed.
    EXPECT_EQ(v.txtcodigo->text(), QStringLiteral("7777"));
    // The box filters the sheet, so 7777 has to go before verReporte or worker 2's row would not
    // be there to find.
    v.txtcodigo->clear();

    v.verReporte();
    const Hoja& h = v.fpReporte->hoja();
    int fila = 0;
    for (int f = 1; f <= h.filas() && !fila; ++f)
        if (trabajador_en_fila(h, f, 7) == 2)
            fila = f;
    ASSERT_GT(fila, 0);
    // A leftover value, so that the 0 after the menu on a heading row shows it was cleared and not
    // merely never set.
    sesion().id_trabajador_actual = 5;
    v.menu_recibo(4, QPoint());
    EXPECT_EQ(sesion().id_trabajador_actual, 0);
    v.menu_recibo(fila, QPoint());
    EXPECT_EQ(sesion().id_trabajador_actual, 2);
}

// Covers the note written on every line of the run, then the change of the month a run is booked
// to, which is offered only when its dates fall in two months.
TEST_P(VentanaNominaProcesada, ObservacionYPeriodo)
{
    FrmNominaProcesada& v = con_corrida();
    avisos_->escribir(QStringLiteral("Pagar el lunes"));
    v.observacion();
    EXPECT_EQ(contar_lineas(QStringLiteral("comentario_02='Pagar el lunes'")), 2);
    EXPECT_EQ(v.observacion_nomina(), QStringLiteral("Pagar el lunes"));
    const Hoja& h = v.fpReporte->hoja();
    // The note stands third from the end, so its row is counted back from the last one.
    EXPECT_EQ(h.texto(1, h.filas() - 2), QStringLiteral("NOTA: Pagar el lunes"));

    // Both dates in January: "Calendario:" does nothing.
    const size_t preguntas = avisos_->preguntas.size();
    v.cambiar_periodo();
    EXPECT_EQ(avisos_->preguntas.size(), preguntas);
    // A run across two months is booked to the month typed.
    linea_procesada(1, 1, 9001, "100", "1", 1, QDate(2024, 1, 29), QDate(2024, 2, 4));
    v.DTPDesde->setDate(QDate(2024, 1, 29));
    v.DTPHasta->setDate(QDate(2024, 2, 4));
    // A period that does not read is refused before the question.
    avisos_->escribir(QStringLiteral("febrero"));
    // The input box is counted among the questions too, so a refused period adds one and an
    // accepted one adds two.
    const size_t antes = avisos_->preguntas.size();
    v.cambiar_periodo();
    EXPECT_EQ(avisos_->preguntas.size(), antes + 1);  // the input box alone
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("El periodo debe escribirse como mes/año, por ejemplo 2/2024"));
    // The two seeded lines and the one across the months: the unreadable period changed nothing.
    EXPECT_EQ(contar_lineas(QStringLiteral("periodo=1")), 3);
    avisos_->escribir(QStringLiteral("2/2024"));
    avisos_->responder(true);
    v.cambiar_periodo();
    // Only the line with the dates on screen moves to February; the two January lines keep their
    // period.
    EXPECT_EQ(contar_lineas(QStringLiteral("periodo=2 and anio=2024")), 1);
    EXPECT_EQ(avisos_->preguntas.back(), QStringLiteral("¿Confirma sustiuir el periodo de pago 1/2024 por 2/2024?"));
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!!"));
}

TEST_P(VentanaNominaProcesada, RecibosViaWebSoloPaginas)
{
    std::vector<QUrl> abiertas;
    // Takes the place of the desktop's opener: addresses are collected, no browser starts, and
    // true reports success to the window.
    instalar_abridor_escritorio([&](const QUrl& u) {
        abiertas.push_back(u);
        return true;
    });
    // Set before the window is made, as loading decides whether the web button is shown.
    sesion().empresa.empresa_intranet = QStringLiteral("intranet.empresa.com/recibos");
    FrmNominaProcesada& v = abrir();
    EXPECT_FALSE(v.cmdWeb->isHidden());
    v.cmdWeb->click();
    // A file address would start a local program instead of showing a page, so the window must
    // refuse it with a message.
    sesion().empresa.empresa_intranet = QStringLiteral("file:///usr/bin/programa");
    v.abrir_intranet();
    // Removed before the checks, because a failed ASSERT leaves the test at once and the opener
    // refers to the local list.
    instalar_abridor_escritorio(nullptr);
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0], QUrl(QStringLiteral("http://intranet.empresa.com/recibos")));
    ASSERT_EQ(avisos_->textos().size(), 1u);
    EXPECT_TRUE(avisos_->textos()[0].startsWith(QStringLiteral("La dirección de la intranet no es una página web")));
}

// "Importar" over a period that has lines already: the window asks, after
// the import's own question, and a No stores nothing.
TEST_P(VentanaNominaProcesada, ImportarSobreUnPeriodoConLineasPregunta)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("nomina.txt"));
    {
        // The inner block closes the file, which writes it out before the import reads it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Same process, worker and dates as a line already there, which is what brings up the
        // second question.
        f.write("1;1;1;9001;01/01/2024;15/01/2024;1;50.00;1;2024\r\n");
    }
    instalar_dialogo_archivo([&](const QString&, QWidget*) { return ruta; });
    FrmNominaProcesada& v = abrir();
    avisos_->responder(true);
    avisos_->responder(false);
    v.cmdImportar->click();
    ASSERT_EQ(avisos_->preguntas.size(), 2u);
    EXPECT_EQ(avisos_->preguntas[0], QStringLiteral("¿Desea cargar la nómina?"));
    EXPECT_EQ(avisos_->preguntas[1],
              QStringLiteral("La nómina procesada ya tiene líneas en estos períodos:\nProceso 1 del 01/01/2024 al "
                             "15/01/2024: 2 líneas\n¿Desea agregar las líneas del archivo de todas formas?"));
    // Only the second question has No as its default; the first one does not.
    EXPECT_EQ(avisos_->preguntas_no, std::vector<QString>{avisos_->preguntas[1]});
    EXPECT_EQ(contar_lineas(), 2);
    // Yes stores the file's line.
    avisos_->responder(true);
    avisos_->responder(true);
    v.cmdImportar->click();
    EXPECT_EQ(avisos_->preguntas.size(), 4u);
    // The file's line is added to the two already there and replaces neither, although one is of
    // the same worker and period.
    EXPECT_EQ(contar_lineas(), 3);
    EXPECT_EQ(avisos_->textos().back(), QStringLiteral("Proceso Realizado con Éxito!!"));
    // The lambda refers to the local path, and this class's own TearDown does not remove it, so
    // the test does.
    instalar_dialogo_archivo({});
}

TAZVEL_SOLO_ESCRITORIO(VentanaNominaProcesada);

}  // namespace
