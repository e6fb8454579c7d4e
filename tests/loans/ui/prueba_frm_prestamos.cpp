// The loans windows: the sheet opened by name with its own grid, its
// double-click hand-over to the grant, "Agregar Trabajador", and the grant's
// checks, plan and processing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>

#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"
#include "definitions/valores_manuales.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/vista_previa.h"
#include "loans/apoyo_hoja_prestamos.h"
#include "loans/ui/frm_prestamo.h"
#include "loans/ui/frm_prestamos.h"
#include "loans/ui/ventanas_loans.h"
#include "payroll/lista_personalizada.h"
#include "payroll/ui/frm_pre_nom_per.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Holds one loans sheet per test. abrir shows it for process 30 on 10/03/2025, escribir types
// amounts into it, and the tests drive its methods and read the messages collected in avisos_.
class VentanaPrestamos : public HojaPrestamosPrueba {
protected:
    void preparar() override
    {
        HojaPrestamosPrueba::preparar();
        // Gives loan 900 the name that the tests expect as a column heading, in the grant's title
        // and in its question.
        sql("update trab_conceptos set descripcion='CREDITO VEHICULO' where id_concepto_nomina=900");
        // The repayment concept that the grants choose. It is in process 20, where the instalments
        // are deducted, while the loans sheet belongs to process 30.
        concepto(20, "ABO", 903, deduccion | prestamo);
        registrar_ventanas_loans();
    }
    void TearDown() override
    {
        // The window is destroyed first, so that it is gone before the base fixture takes down
        // what it was working on.
        ventana_.reset();
        HojaPrestamosPrueba::TearDown();
    }
    // The reference stays good until ventana_ is reset, so a second call in the same test would
    // invalidate the first one.
    FrmPrestamos& abrir()
    {
        ventana_.reset(qobject_cast<FrmPrestamos*>(crear_ventana(QStringLiteral("FrmPrestamos"))));
        EXPECT_TRUE(ventana_);
        // The window is made without a menu, so it is put under the loans pre-payroll's before
        // anything is asked of it.
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.002.005"));
        ventana_->cmbProcesos->setCurrentIndex(ventana_->cmbProcesos->findData(30));
        ventana_->DTPDesde->setDate(QDate(2025, 3, 10));
        ventana_->verReporte();
        return *ventana_;
    }
    // Column first, then row, counting from 1 with the headings in row 1. It changes the shown
    // sheet and saves nothing, and it needs abrir to have run.
    void escribir(int col, int fila, const Decimal& monto)
    {
        ventana_->fpPrestamo->hoja().celda(col, fila).numero(monto);
    }

    std::unique_ptr<FrmPrestamos> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaPrestamos);

TEST_P(VentanaPrestamos, HojaPropia)
{
    FrmPrestamos& w = abrir();
    // The sheet is drawn in the window's own fpPrestamo, so there is no shared report grid to
    // find, and the window itself counts as the report's.
    EXPECT_EQ(grid_reporte(&w), nullptr);
    EXPECT_EQ(ventana_reporte(&w), &w);
    const Hoja& h = w.fpPrestamo->hoja();
    EXPECT_EQ(h.columnas(), 4);
    EXPECT_EQ(h.filas(), 3);  // headings, workers 7 and 8
    // Column 1 holds the worker's number, column 2 the name and column 3 the amount of loan 900,
    // which is why the tests type and double-click in column 3.
    EXPECT_EQ(h.texto(3, 1), "CREDITO VEHICULO");
    EXPECT_EQ(h.texto(1, 3), "8");
}

TEST_P(VentanaPrestamos, DobleClicEnCeroNoGuardaYEnMontoEntregaElPrestamo)
{
    FrmPrestamos& w = abrir();
    AbridorGuion abridor;
    // Worker 7's amount is still zero here, so the double-click ends in a warning.
    w.doble_clic(3, 2);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe especificar un monto"}));
    EXPECT_TRUE(abridor.pedidos.empty());
    // The one manual value that was there before the click; a save would have had the chance to
    // add to it.
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_valor_manual").toInt(), 1);

    w.doble_clic(2, 2);  // the name column: nothing
    EXPECT_EQ(avisos_->textos().size(), 1);

    escribir(3, 2, 1500_d);
    // abridor notes the request and runs this function in place of the grant window, so the loan
    // is granted while doble_clic is still waiting. When it goes on, the sheet it rebuilds already
    // reflects the grant.
    abridor.al_abrir = [this, &abridor] {
        ConcesionPrestamo k;
        // Read from the request and not written out here, so the grant uses what the sheet really
        // handed over.
        k.seleccion = *argumento_ventana<SeleccionPrestamo>(abridor.pedidos.back().argumento);
        k.id_proceso_descuento = 20;
        k.codigo_abono = QStringLiteral("ABO");
        // A single instalment, so the whole 1500 falls on 15/03/2025.
        k.cuotas = generar_cuotas(k.seleccion.monto, 1, QDate(2025, 3, 15), PeriodoDescuento::Mensual);
        ASSERT_TRUE(procesar_prestamo(c(), contexto_de(sesion()), k));
    };
    w.doble_clic(3, 2);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmPrestamo");
    const auto* s = argumento_ventana<SeleccionPrestamo>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->id_trabajador, 7);
    EXPECT_EQ(s->monto, 1500_d);
    EXPECT_EQ(s->id_prestamo, "900");
    EXPECT_EQ(s->fecha, QDate(2025, 3, 10));
    // Shows that the typed amount was saved on the way to the grant; back() is needed because the
    // earlier warning is still in the list.
    EXPECT_EQ(avisos_->textos().back(), "Datos Registrados");
    // Rebuilt: the worker left the sheet, his manual value stays.
    EXPECT_EQ(w.fpPrestamo->hoja().filas(), 2);
    EXPECT_EQ(w.fpPrestamo->hoja().texto(1, 2), "8");
    // The amount is looked up by worker and by the code CRE, in process 30.
    EXPECT_EQ(valores_manuales_proceso(c(), 30, 7)->valor(7, QStringLiteral("CRE")), 1500_d);
}

// The toolbar's "Ver" and "Imprimir" with no process chosen say so and
// record nothing; "Imprimir" before "Ver" says to show the sheet first.
// Shown, the sheet's view is recorded once and "Imprimir" previews that
// sheet; another choice of process empties it until "Ver".
TEST_P(VentanaPrestamos, VerEImprimirPidenElProceso)
{
    // Made here and not through abrir, which would already choose the process and show the sheet.
    ventana_.reset(qobject_cast<FrmPrestamos*>(crear_ventana(QStringLiteral("FrmPrestamos"))));
    ASSERT_TRUE(ventana_);
    FrmPrestamos& w = *ventana_;
    bajo_menu(c(), &w, QStringLiteral("11.002.005"));
    // Counts every audit record whose action begins with "Visualizó", so a view recorded twice, or
    // recorded for a refused request, would show.
    const auto vistas = [this] {
        return valor_unico(c(), "select count(*) from trab_auditoria where ta_accion like 'Visualizó%'").toInt();
    };
    ver_reporte(&w);
    imprimir_ventana(&w);
    w.cmbProcesos->setCurrentIndex(w.cmbProcesos->findData(30));
    imprimir_ventana(&w);
    // One message for each call above, in order: "Ver" without a process, "Imprimir" without a
    // process, and "Imprimir" with process 30 chosen but its sheet not shown.
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Elija en «Proceso:» el proceso de préstamos antes de «Ver».",
                                    "Elija en «Proceso:» el proceso de préstamos y pulse «Ver» antes de «Imprimir».",
                                    "Pulse «Ver» para mostrar la pre-nómina de préstamos del proceso PROCESO 30 antes "
                                    "de «Imprimir»."}));
    EXPECT_EQ(vistas(), 0);

    ver_reporte(&w);
    EXPECT_EQ(vistas(), 1);
    ASSERT_EQ(w.fpPrestamo->hoja().filas(), 3);
    const Hoja* impresa = nullptr;
    // Set before printing because the preview appears during imprimir_ventana; reject closes it so
    // that the call can return.
    al_mostrarse<FrmVistaPrevia>([&impresa](FrmVistaPrevia* p) {
        impresa = p->vista()->hoja();
        p->reject();
    });
    imprimir_ventana(&w);
    // Compares addresses: the preview must show the window's own sheet object and not a copy. The
    // pointer is not read through after the preview closes.
    EXPECT_EQ(impresa, &w.fpPrestamo->hoja());

    w.cmbProcesos->setCurrentIndex(-1);
    EXPECT_EQ(w.fpPrestamo->hoja().filas(), 0);
    // Choosing process 30 again does not bring the sheet back, which is why guardar below finds
    // nothing to save.
    w.cmbProcesos->setCurrentIndex(w.cmbProcesos->findData(30));
    avisos_->mostrados.clear();
    w.guardar();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Pulse «Ver» para mostrar la pre-nómina de préstamos del proceso PROCESO 30: no "
                                    "hay valores que guardar."}));
}

// "Agregar Trabajador" → "Procesar" with no worker type listed, and the
// sheet's "Eliminar" and "Guardar" with no worker listed, say what to
// choose (before any question); nothing is written or closed.
TEST_P(VentanaPrestamos, BotonesSinNadaElegidoLoDicen)
{
    FrmPrestamos& w = abrir();
    AbridorGuion abridor;
    // Starts as true so that the check below also fails if the editor is never opened.
    bool aceptada = true;
    abridor.al_abrir = [&abridor, &aceptada, this] {
        // A real editor built on the list handed over; its two buttons are pressed with no worker
        // type chosen, and each leaves its own message.
        FrmPreNomPer editor(nullptr, *argumento_ventana<ListaPersonalizada>(abridor.pedidos.back().argumento));
        bajo_menu(c(), &editor, QStringLiteral("11.002.005"));
        editor.cmdVer->click();
        editor.cmdProcesar->click();
        aceptada = editor.result() == QDialog::Accepted;
    };
    w.agregar_trabajador();
    EXPECT_FALSE(aceptada);
    // Empties the loans list behind the window's back; the sheet shown next has its heading row
    // and no workers.
    sql("update trab_personalizado set prestamo=0");
    w.verReporte();
    ASSERT_EQ(w.fpPrestamo->hoja().filas(), 1);
    const QStringList antes = valores();
    // A Yes is ready in case a question is put. With it a wrongly asked delete would go ahead and
    // change valores(), and the empty list of questions shows it was not used.
    avisos_->responder(true);
    w.eliminar();
    w.guardar();
    const QString sin_trabajadores = QStringLiteral(
        "La hoja no tiene trabajadores: no hay valores que %1. Agréguelos a la lista de préstamos con «Agregar "
        "Trabajador».");
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Elija en «Tipo:» el tipo de trabajador que quiere listar y pulse «Ver».",
                                    "No hay trabajadores listados: elija en «Tipo:» el tipo de trabajador, pulse "
                                    "«Ver», marque los que van en la lista de préstamos y pulse «Procesar».",
                                    sin_trabajadores.arg("eliminar"), sin_trabajadores.arg("guardar")}));
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(valores(), antes);
}

TEST_P(VentanaPrestamos, AgregarTrabajadorAbreLaListaDePrestamos)
{
    FrmPrestamos& w = abrir();
    AbridorGuion abridor;
    // Stays at -1 when the editor is not opened or when the argument is not a ListaPersonalizada,
    // so neither case can pass for a list.
    int modo = -1;
    abridor.al_abrir = [&modo, &abridor, this] {
        const auto* lista = argumento_ventana<ListaPersonalizada>(abridor.pedidos.back().argumento);
        modo = lista ? static_cast<int>(*lista) : -1;
        // Takes worker 8 off the list while the editor is supposedly open. The sheet going from 3
        // rows to 2 then proves that it is rebuilt once the editor closes.
        sql("update trab_personalizado set prestamo=0 where id_trabajador=8");
    };
    w.agregar_trabajador();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmPreNomPer");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    EXPECT_EQ(modo, 2);
    EXPECT_EQ(w.fpPrestamo->hoja().filas(), 2);
}

// María stands in the vacation list: "Agregar Trabajador" ticks her in the
// loans list, the sheet lists her, the amount typed for her is the grant's
// "Total Préstamo", and once granted she is still in the vacation list.
TEST_P(VentanaPrestamos, AgregarAUnaTrabajadoraDeLaListaDeVacacionesYConcederle)
{
    trabajador(11);
    sql("update trabajador set nombre='María', apellido='Pérez' where id_trabajador=11");
    // She has a row in trab_personalizado before the loans list is touched, so the editor has to
    // add the loan mark to it and keep the vacation one.
    ASSERT_TRUE(poner_en_lista(c(), ListaPersonalizada::Vacaciones, {11}));
    FrmPrestamos& w = abrir();
    AbridorGuion abridor;
    abridor.al_abrir = [&abridor, this] {
        FrmPreNomPer editor(nullptr, *argumento_ventana<ListaPersonalizada>(abridor.pedidos.back().argumento));
        bajo_menu(c(), &editor, QStringLiteral("11.002.005"));
        editor.cmbNomina->setCurrentIndex(editor.cmbNomina->findData(1));
        editor.listar_trabajadores();
        // The list shows the name followed by a number in brackets, and the whole text is needed
        // to find her row.
        fila_lista(editor.Lista, QStringLiteral("María Pérez (11000)"))->setCheckState(0, Qt::Checked);
        editor.procesar();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    };
    w.agregar_trabajador();
    EXPECT_TRUE(avisos_->textos().empty());
    const Hoja& h = w.fpPrestamo->hoja();
    // 0 means not found, since row 1 is the headings and workers start at row 2. Her row is
    // searched for so that the test does not depend on the order of the workers.
    int fila = 0;
    for (int f = 2; f <= h.filas(); ++f)
        if (h.texto(1, f) == "11")
            fila = f;
    ASSERT_GT(fila, 0);
    EXPECT_EQ(h.texto(2, fila), "María Pérez");

    escribir(3, fila, 50000_d);
    // The function above plays the list editor and would misread a loan's argument. Without it the
    // double-click just leaves its request, from which the grant window is built below.
    abridor.al_abrir = nullptr;
    w.doble_clic(3, fila);
    ASSERT_EQ(abridor.pedidos.back().nombre, "FrmPrestamo");
    FrmPrestamo d(*argumento_ventana<SeleccionPrestamo>(abridor.pedidos.back().argumento));
    bajo_menu(c(), &d, QStringLiteral("11.002.005"));
    EXPECT_EQ(d.txtmonto->text(), "50.000,00");
    d.txtPeriodos->setText(QStringLiteral("5"));
    d.cmbperiodo->setCurrentIndex(d.cmbperiodo->findText(QStringLiteral("Quincenal")));
    d.cmbProcesos->setCurrentIndex(d.cmbProcesos->findData(20));
    d.cmbnomina->setCurrentIndex(d.cmbnomina->findData(QStringLiteral("ABO")));
    d.DTPInicio->setDate(QDate(2025, 3, 16));
    d.visualizar();
    ASSERT_EQ(d.lista->topLevelItemCount(), 5);
    // 50.000 over five instalments is 10.000 each, the first on the chosen 16/03/2025.
    EXPECT_EQ(textos_fila(d.lista, 0), QStringList({"CONCEPTO ABO", "16/03/2025", "10.000,00"}));
    avisos_->responder(true);
    d.procesar();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // One row with vacacion set and prestamo back to 0: the grant takes her off the loans list
    // without deleting the row that both lists share.
    EXPECT_EQ(valor_unico(c(),
                          "select count(*) from trab_personalizado where id_trabajador=11 and vacacion<>0 and "
                          "prestamo=0")
                  .toInt(),
              1);
}

TEST_P(VentanaPrestamos, ElPrestamoVerificaMuestraElPlanYProcesa)
{
    SeleccionPrestamo s{8, 1000_d, QStringLiteral("CREDITO VEHICULO"), QStringLiteral("900"), 30, QDate(2025, 3, 10)};
    FrmPrestamo d(s);
    // Opened by the loans pre-payroll, under its menu.
    bajo_menu(c(), &d, QStringLiteral("11.002.005"));
    EXPECT_EQ(d.windowTitle(), "Préstamo a Trabajadores CREDITO VEHICULO");
    EXPECT_EQ(d.lblTrabajador->text(), "8 Nombre8 Apellido8");
    // Each call stops at the first thing missing, and one more is filled in before the next, so
    // the four calls give the four messages in the order of the checks.
    d.visualizar();
    d.txtPeriodos->setText(QStringLiteral("3"));
    d.visualizar();
    d.cmbperiodo->setCurrentIndex(d.cmbperiodo->findText(QStringLiteral("Quincenal")));
    d.visualizar();
    d.cmbProcesos->setCurrentIndex(d.cmbProcesos->findData(20));
    d.visualizar();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Debe especificar las cuotas a descontar", "Debe especificar el período",
                                    "Debe especificar el proceso de nómina asociado",
                                    "Debe especificar el concepto asociado al descuento"}));
    // The window leaves the focus on the field that the last message asks for.
    EXPECT_EQ(d.focusWidget(), d.cmbnomina);
    d.cmbnomina->setCurrentIndex(d.cmbnomina->findData(QStringLiteral("ABO")));
    d.DTPInicio->setDate(QDate(2025, 3, 15));
    d.visualizar();
    ASSERT_EQ(d.lista->topLevelItemCount(), 3);
    // From 15/03 the fortnights fall on 01/04 and 16/04. 1000 / 3 rounds to 333,33 and the last
    // instalment takes the remaining cent, so the three add up to 1000.
    EXPECT_EQ(textos_fila(d.lista, 1), QStringList({"CONCEPTO ABO", "01/04/2025", "333,33"}));
    EXPECT_EQ(textos_fila(d.lista, 2), QStringList({"CONCEPTO ABO", "16/04/2025", "333,34"}));

    // A fortnightly plan from a 30th starts on the 1st: the question names
    // the first instalment shown, and the grant says it is done.
    d.DTPInicio->setDate(QDate(2025, 3, 30));
    d.visualizar();
    ASSERT_EQ(d.lista->topLevelItemCount(), 3);
    EXPECT_EQ(d.lista->topLevelItem(0)->text(1), "01/04/2025");
    avisos_->mostrados.clear();
    avisos_->responder(true);
    d.procesar();
    EXPECT_EQ(avisos_->preguntas.back(),
              "¿Confirma generar el prestamo CREDITO VEHICULO con fecha 10/03/2025 y los "
              "abonos automáticos a partir de 01/04/2025?");
    // preguntas_no gathers the questions whose default is No, so this checks that pressing Enter
    // would not grant the loan.
    EXPECT_EQ(avisos_->preguntas_no.back(), avisos_->preguntas.back());
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Proceso realizado con Éxito!!!"});
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_dscto_prestamo where id_trabajador=8").toInt(), 3);
}

}  // namespace

// Granting 83.333,33 a fortnight to a worker paid 80.002,50 a fortnight:
// said before anything is written, No by default; No writes nothing.
TEST_P(VentanaPrestamos, UnaCuotaSobreElSueldoPreguntaAntes)
{
    // 160.005 a month x 15 / 30 is 80.002,50 a fortnight, while 1.000.000 / 12 is 83.333,33, so
    // each instalment is more than the pay it is taken from.
    sql("update trabajador set sueldo=160005 where id_trabajador=8");
    const SeleccionPrestamo s{8,  1000000_d,         QStringLiteral("CREDITO VEHICULO"), QStringLiteral("900"),
                              30, QDate(2025, 3, 10)};
    FrmPrestamo d(s);
    bajo_menu(c(), &d, QStringLiteral("11.002.005"));
    d.txtPeriodos->setText(QStringLiteral("12"));
    d.cmbperiodo->setCurrentIndex(d.cmbperiodo->findText(QStringLiteral("Quincenal")));
    d.cmbProcesos->setCurrentIndex(d.cmbProcesos->findData(20));
    d.cmbnomina->setCurrentIndex(d.cmbnomina->findData(QStringLiteral("ABO")));
    d.DTPInicio->setDate(QDate(2025, 3, 15));
    d.visualizar();
    ASSERT_EQ(d.lista->topLevelItemCount(), 12);
    avisos_->responder(false);
    d.procesar();
    // The whole list is compared, so the No has to end procesar here, before the usual
    // confirmation is asked.
    EXPECT_EQ(avisos_->preguntas_no,
              std::vector<QString>{"La cuota de 83.333,33 del 15/03/2025 pasa lo que el trabajador gana en una "
                                   "quincena: 80.002,50 (sueldo mensual 160.005,00 x 15 / 30). La nómina no podrá "
                                   "descontarla entera y su pre-nómina quedará en negativo. ¿Desea otorgar el "
                                   "préstamo de todos modos?"});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_nomina").toInt(), 0);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_dscto_prestamo").toInt(), 0);

    // Two answers, used in order: the first accepts the instalment above the pay and the second
    // the usual confirmation of the grant.
    avisos_->responder(true);
    avisos_->responder(true);
    d.procesar();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(valor_unico(c(), "select count(*) from trab_dscto_prestamo where id_trabajador=8").toInt(), 12);
}

TEST_P(VentanaPrestamos, ProcesarAbreLaHojaDeRevision)
{
    FrmPrestamos& w = abrir();
    AbridorGuion abridor;
    // Without the option, or without a process: what to choose, nothing
    // handed over or opened.
    w.cmdEjecutar->click();
    // Left ticked for the rest of the test, so the later clicks differ from this one in the
    // process alone.
    w.optHr->setChecked(true);
    w.cmbProcesos->setCurrentIndex(-1);
    w.cmdEjecutar->click();
    EXPECT_EQ(avisos_->textos(),
              std::vector<QString>({"Marque la opción «Hoja de Revisión» y pulse «Procesar»: «Procesar» muestra la "
                                    "hoja de revisión de la pre-nómina de préstamos del proceso y la fecha elegidos.",
                                    "Elija en «Proceso:» el proceso de préstamos cuya hoja de revisión quiere ver y "
                                    "pulse «Procesar»."}));
    EXPECT_TRUE(abridor.pedidos.empty());
    w.cmbProcesos->setCurrentIndex(w.cmbProcesos->findData(30));

    w.cmdEjecutar->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmHojaRevision");
    const auto* corrida = argumento_ventana<EntregaCorrida>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(corrida);
    EXPECT_EQ(corrida->id_proceso, 30);
    // The sheet has one date, and it is handed over as both ends of the run.
    EXPECT_EQ(corrida->desde, QDate(2025, 3, 10));
    EXPECT_EQ(corrida->hasta, QDate(2025, 3, 10));
    // The count covers the whole test, so the two clicks that were refused must not have left a
    // record of this view.
    EXPECT_EQ(
        auditorias(QStringLiteral("Visualizó la Pre-Nómina de préstamos del proceso ") + w.cmbProcesos->currentText() +
                   QStringLiteral(" de la nómina Personalizada de Fecha 10/03/2025")),
        1);
}
