// The quarterly guarantee window: its starting state, the options kept in
// the settings store, the hand-overs to the payment, trust, liquidation
// and manual-values windows, the warning on months of unknown salary (no
// save, no receipt), the table without interest and what a save takes,
// and the manual-values dialog itself.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "benefits/cuadro_prestaciones.h"
#include "benefits/seleccion_prestaciones.h"
#include "benefits/ui/frm_m_dias.h"
#include "benefits/ui/frm_prest_fijo.h"
#include "benefits/ui/ventanas_benefits.h"
#include "common/ajustes.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "benefits/ui/seleccion_liquidacion.h"
#include "common/ui/ventanas.h"
#include "engine/apoyo_tasas.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {

// Each test prepares rates, workers and registered windows first and calls abrir() last, because
// the window reads them as it opens. The messages and the requests for other windows are caught by
// AvisosGuion and AbridorGuion objects that the tests create themselves.
class VentanaGarantia : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void tasas(std::initializer_list<int> anios)
    {
        // Emptying the table first makes the year combos hold exactly the years given. An empty
        // list leaves no rates at all, which is how SinTasasLosBotonesEsperan starts.
        sql("delete from trab_tasa_interes");
        for (int anio : anios)
            anios_de_tasa(c(), anio, anio, Decimal(12));
    }

    FrmPrestFijo& abrir()
    {
        // The fixed date makes the opening "Hasta" month 06 whatever the day of the run. A second
        // call builds the new window and then destroys the old one, so a reference from an earlier
        // abrir() must not be used afterwards.
        ventana_ = std::make_unique<FrmPrestFijo>(nullptr, QDate(2024, 6, 10));
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.003.004.003"));
        return *ventana_;
    }

    void TearDown() override
    {
        ventana_.reset();
        // Registered names outlast the window, so they are taken back here. Left in place, they
        // would enable buttons that EstadoInicial expects to be disabled.
        for (const QString& n : ventanas_)
            olvidar_ventana(n);
        PruebaMotor::TearDown();
    }

    // Stand-ins for the windows the guarantee hands over to.
    void registrar(const QStringList& ventanas)
    {
        // Call this before abrir(), as the buttons of an open window are judged by what was
        // registered when it was built. Each name is also noted in ventanas_ so that TearDown()
        // can forget it.
        for (const QString& n : ventanas) {
            registrar_ventana(n, [](QWidget*) -> QWidget* { return new QWidget; });
            ventanas_ << n;
        }
    }

    void trabajador_101()
    {
        // The post goes in first because the worker refers to it by its id, 90. No payroll is
        // written here, so his salary stays unknown until a test adds a line with linea_nomina().
        sql("insert into trab_cargos (id_cargo, descripcion) values (90,'ANALISTA')");
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
            "tipocargo, vendedor, instalador, cobrador, zurdo) values "
            "(101,'101','ANA','PEREZ',?,'Activo',1,90,0,0,0,0)",
            {QDate(2015, 3, 10)});
    }

    static void meses(FrmPrestFijo& v, int desde, int hasta, const QString& anio)
    {
        // Months are chosen by position, January being 0, so month 3 is index 2. Years are chosen
        // by text, and one missing from the rate table gives -1 and clears the combo, so tasas()
        // must have included it before the window opened.
        v.cmbMesD->setCurrentIndex(desde - 1);
        v.CmbAnoD->setCurrentIndex(v.CmbAnoD->findText(anio));
        v.CmbMesH->setCurrentIndex(hasta - 1);
        v.cmbAnoH->setCurrentIndex(v.cmbAnoH->findText(anio));
    }

    static int fila_con(const FrmPrestFijo& v, int col, const QString& texto)
    {
        const Hoja& h = v.fpReporte->hoja();
        // Sheet rows count from 1, which leaves 0 free to mean that no row matches. The cell must
        // equal the text exactly, and the first match from the top wins, so with several workers
        // listed this finds the month of the first one.
        for (int f = 1; f <= h.filas(); ++f) {
            if (h.texto(col, f) == texto)
                return f;
        }
        return 0;
    }

    std::unique_ptr<FrmPrestFijo> ventana_;
    QStringList ventanas_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaGarantia);

TEST_P(VentanaGarantia, EstadoInicial)
{
    // The years are given out of order to show that the combos sort them, newest first: 2025 at
    // index 0 and 2023 at index 2.
    tasas({2023, 2025, 2024});
    FrmPrestFijo& v = abrir();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Prestaciones Sociales"));
    EXPECT_EQ(v.cmbProcesos->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(v.cmbCondicion->currentText(), QStringLiteral("Activo"));
    EXPECT_EQ(v.cmbNomina->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(v.cmbMesD->currentText(), QStringLiteral("01"));
    // The year proposed is the newest of the rate table, 2025, and not the 2024 of the opening
    // date. Only the "Hasta" month, 06, follows that date.
    EXPECT_EQ(v.CmbAnoD->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(v.CmbMesH->currentText(), QStringLiteral("06"));
    EXPECT_EQ(v.cmbAnoH->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(v.CmbAnoD->itemText(2), QStringLiteral("2023"));
    EXPECT_EQ(v.cmbOrdenar->currentText(), QStringLiteral("Apellido"));
    EXPECT_FALSE(fecha_opcional(v.DTPFecha).isValid());
    EXPECT_FALSE(fecha_opcional(v.DTPLiquidacion).isValid());
    EXPECT_FALSE(v.chkSueldo->isChecked());
    EXPECT_FALSE(v.chkMesAdic->isEnabled());
    EXPECT_FALSE(v.chkMesAdic->isChecked());
    EXPECT_TRUE(v.chkTodos->isChecked());
    EXPECT_FALSE(v.cmdLiquidar->isEnabled());
    // No table has been built yet, so these rows are there before any worker is listed.
    EXPECT_EQ(v.fpReporte->hoja().filas(), 8);
    // Windows not registered: their buttons wait.
    for (QPushButton* b : {v.cmdImprimnir, v.cmdLimpiar, v.cmdInicial}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(b->toolTip(), ventana_no_disponible());
    }
    // "Hasta" in February hands over its last day; the months as "MM/YYYY".
    v.CmbMesH->setCurrentIndex(1);
    // Index 1 is February, and 2025 is not a leap year, so the last day is the 28th.
    EXPECT_EQ(v.fecha_hasta(), QDate(2025, 2, 28));
    EXPECT_EQ(v.mes_hasta(), QStringLiteral("02/2025"));
    EXPECT_EQ(v.mes_desde(), QStringLiteral("01/2025"));
    // The option is written when it changes and read at the next opening.
    v.chkTodos->click();
    // chkTodos starts checked, so one click turns it off. The value must be in the store at once,
    // while the window is still open.
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegDsn"), QStringLiteral("prTodos"), QString()),
              QStringLiteral("0"));
    // This abrir() replaces the window behind v, and the new one can know of the click only
    // through the settings store.
    EXPECT_FALSE(abrir().chkTodos->isChecked());
}

TEST_P(VentanaGarantia, SinTasasLosBotonesEsperan)
{
    tasas({});
    // All three windows are registered so that the missing rates are the one reason left for the
    // buttons to be disabled.
    registrar({"FrmPagPres", "FrmFideicomiso", "FrmRecPres"});
    FrmPrestFijo& v = abrir();
    EXPECT_EQ(v.CmbAnoD->count(), 0);
    // Each says why: the years of the rate table and where to register them.
    for (QPushButton* b : {v.cmdImprimnir, v.cmdLimpiar, v.cmdInicial}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // The tooltip must give the reason that applies: here the rate table, where EstadoInicial
        // expects ventana_no_disponible().
        EXPECT_EQ(b->toolTip(), aviso_sin_anios_tasa());
    }
    EXPECT_TRUE(aviso_sin_anios_tasa().contains(QStringLiteral("Configuración → Tasa de Interés")));
    tasas({2024});
    // The rates were added while the first window was open, so a new one is opened to read them.
    // From here on v refers to a destroyed window.
    FrmPrestFijo& w = abrir();
    for (QPushButton* b : {w.cmdImprimnir, w.cmdLimpiar, w.cmdInicial})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_P(VentanaGarantia, PagoYFideicomisoEntreganLaSeleccion)
{
    tasas({2024});
    registrar({"FrmPagPres", "FrmFideicomiso"});
    // The employee type must exist before abrir(), since the combo is looked up by this id, 40,
    // further down.
    sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (40,'Empleado',0)");
    FrmPrestFijo& v = abrir();
    meses(v, 3, 6, QStringLiteral("2024"));
    AbridorGuion abridor;
    v.cmdLimpiar->click();
    v.txtcodigo->setText(QStringLiteral("abc"));
    v.cmbCondicion->setCurrentIndex(0);
    v.cmdLimpiar->click();
    v.txtcodigo->setText(QStringLiteral("101"));
    v.cmbCondicion->setCurrentIndex(v.cmbCondicion->findText(QStringLiteral("Liquidado")));
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(40));
    v.cmdLimpiar->click();
    v.cmdInicial->click();
    ASSERT_EQ(abridor.pedidos.size(), 4u);
    const SeleccionPagoPrestaciones* p[3];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(abridor.pedidos[i].nombre, QStringLiteral("FrmPagPres"));
        EXPECT_EQ(abridor.pedidos[i].como, Apertura::Modal);
        p[i] = argumento_ventana<SeleccionPagoPrestaciones>(abridor.pedidos[i].argumento);
        // The assertion stops the test here rather than letting the next lines read through a null
        // pointer.
        ASSERT_TRUE(p[i]);
        EXPECT_EQ(p[i]->desde, QStringLiteral("03/2024"));
        EXPECT_EQ(p[i]->hasta, QStringLiteral("06/2024"));
        // Directors are left out of the three payments whatever the other filters say.
        EXPECT_TRUE(p[i]->trabajadores.sin_directivos);
    }
    EXPECT_EQ(p[0]->trabajadores.condicion, QStringLiteral("Activo"));
    EXPECT_FALSE(p[0]->trabajadores.id_trabajador);
    EXPECT_FALSE(p[0]->trabajadores.id_nomina);
    // "(Todos)" is every condition but "Liquidado"; a code that is no number is none.
    EXPECT_TRUE(p[1]->trabajadores.condicion.isEmpty());
    EXPECT_FALSE(p[1]->trabajadores.id_trabajador);
    EXPECT_EQ(p[2]->trabajadores.condicion, QStringLiteral("Liquidado"));
    // The typed text "101" arrives as a number, and the type as the id stored with the combo
    // entry, not as its position.
    EXPECT_EQ(p[2]->trabajadores.id_trabajador, 101);
    EXPECT_EQ(p[2]->trabajadores.id_nomina, 40);
    EXPECT_EQ(abridor.pedidos[3].nombre, QStringLiteral("FrmFideicomiso"));
    const auto* f = argumento_ventana<SeleccionFideicomiso>(abridor.pedidos[3].argumento);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->desde, QStringLiteral("03/2024"));
    EXPECT_EQ(f->hasta, QStringLiteral("06/2024"));
    // Type 40 is still chosen in cmbNomina at this click, yet the trust selection carries -1 for
    // both type and branch. The months are handed over, the filter by type is not.
    EXPECT_EQ(f->indice_nomina, -1);
    EXPECT_EQ(f->indice_sucursal, -1);
}

TEST_P(VentanaGarantia, LiquidarYDobleClic)
{
    tasas({2024});
    trabajador_101();
    registrar({"FrmLiquidacion", "FrmMDias"});
    FrmPrestFijo& v = abrir();
    meses(v, 3, 4, QStringLiteral("2024"));
    AvisosGuion avisos;
    AbridorGuion abridor;
    // Without a date "Ver" warns and hands nothing over.
    v.ver_liquidacion();
    // The warning comes before the hand-over, so no request may have reached the opener.
    EXPECT_TRUE(abridor.pedidos.empty());
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto, QStringLiteral("Indique la fecha de liquidación"));
    v.verReporte();
    // A table built without a date and a worker leaves the button off. It comes on after both are
    // filled in and verReporte() runs again.
    EXPECT_FALSE(v.cmdLiquidar->isEnabled());
    poner_fecha_opcional(v.DTPLiquidacion, QDate(2024, 6, 30));
    v.txtcodigo->setText(QStringLiteral("101"));
    v.verReporte();
    ASSERT_TRUE(v.cmdLiquidar->isEnabled());
    v.cmdLiquidar->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmLiquidacion"));
    const auto* liquidacion = argumento_ventana<SeleccionLiquidacion>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(liquidacion);
    // The date and the worker are those the table was built with, taken from DTPLiquidacion and
    // txtcodigo.
    EXPECT_EQ(liquidacion->fecha, QDate(2024, 6, 30));
    EXPECT_EQ(liquidacion->id_trabajador, 101);
    // Headings and totals open nothing; a month row its manual values.
    const int marzo = fila_con(v, 1, QStringLiteral("03-2024"));
    // The row numbers are looked up rather than fixed, as they depend on how many rows come before
    // them.
    const int totales = fila_con(v, 1, QStringLiteral("Totales :"));
    ASSERT_GT(marzo, 0);
    ASSERT_GT(totales, marzo);
    // Three rows that are no month: a heading, the row just above March and the totals. The count
    // of requests must stay at the one made by cmdLiquidar.
    for (int f : {6, marzo - 1, totales})
        v.doble_clic(1, f);
    EXPECT_EQ(abridor.pedidos.size(), 1u);
    // The hook runs when the next window is asked for, that is, while the modal window would be
    // open. Cutting the sheet to one row there destroys the March row, so finding it in its old
    // place at the end proves that the table was built again after the window closed.
    abridor.al_abrir = [&v] {
        v.fpReporte->hoja().poner_filas(1);
    };
    v.doble_clic(3, marzo);
    ASSERT_EQ(abridor.pedidos.size(), 2u);
    EXPECT_EQ(abridor.pedidos[1].nombre, QStringLiteral("FrmMDias"));
    EXPECT_EQ(abridor.pedidos[1].como, Apertura::Modal);
    const auto* seleccion = argumento_ventana<QString>(abridor.pedidos[1].argumento);
    ASSERT_TRUE(seleccion);
    // The hand-over is one string, the worker and the month joined by a semicolon. FrmMDias takes
    // this same form in its constructor, as DiasAdicionalesDelMes shows.
    EXPECT_EQ(*seleccion, QStringLiteral("101;03-2024"));
    EXPECT_EQ(fila_con(v, 1, QStringLiteral("03-2024")), marzo);
}

TEST_P(VentanaGarantia, SinSueldoConocidoLoDiceNoGuardaNiImprime)
{
    tasas({2024});
    // Only the worker is written and no payroll line for May, which is what makes the month's
    // salary unknown.
    trabajador_101();
    registrar({"FrmRecPres"});
    FrmPrestFijo& v = abrir();
    meses(v, 5, 5, QStringLiteral("2024"));  // a quarter month, no payroll
    AvisosGuion avisos;
    v.verReporte();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    // Only the start of the message is compared. It must name the worker and the month, one line
    // for each worker.
    EXPECT_TRUE(avisos.mostrados[0].texto.startsWith(
        QStringLiteral("No se conoce el sueldo de estos meses: el cuadro no lo muestra, sus días quedan con garantía "
                       "0,00 y no se puede guardar mientras queden.\n101 PEREZ ANA: 05/2024\n")))
        << avisos.mostrados[0].texto.toStdString();
    // The incomplete table stays on screen but cannot be saved. The refusal is a message of its
    // own and the ledger stays empty.
    v.guardar();
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_TRUE(avisos.mostrados[1].texto.startsWith(QStringLiteral("No se guardó el cuadro")));
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 0);
    // No receipt of 0,00 either: the save's words, its first sentence the receipt's.
    AbridorGuion abridor;
    // The button stays enabled because FrmRecPres is registered and there are rates. The refusal
    // comes on the click, with its reason.
    ASSERT_TRUE(v.cmdImprimnir->isEnabled());
    v.cmdImprimnir->click();
    EXPECT_TRUE(abridor.pedidos.empty());
    ASSERT_EQ(avisos.mostrados.size(), 3u);
    const QString guardar = avisos.mostrados[1].texto;
    // The expected text is the receipt's own first sentence followed by the save's message from
    // its first line break on. Both refusals therefore share the list of months, and a change to
    // that list must reach both.
    EXPECT_EQ(avisos.mostrados[2].texto,
              QStringLiteral("No se imprimieron los recibos: no se conoce el sueldo de estos meses.") +
                  guardar.mid(guardar.indexOf(QLatin1Char('\n'))));
}

// Choosing a worker keeps the months the clerk chose; a "Desde:" before his
// hire month moves to it, the window saying so with both months.
TEST_P(VentanaGarantia, ElegirTrabajadorNoCambiaElRango)
{
    tasas({2023, 2024, 2025});
    trabajador_101();
    // Hired on 10/02/2024, he divides the two cases below: 11/2024 lies after his hire month and
    // 01/2023 before it.
    sql("update trabajador set fecha_ing=? where id_trabajador=101", {QDate(2024, 2, 10)});
    FrmPrestFijo& v = abrir();
    AvisosGuion avisos;
    meses(v, 11, 12, QStringLiteral("2024"));
    v.txtcodigo->setText(QStringLiteral("101"));
    // buscar_nombre() turns the typed code into the name and then compares "Desde:" with the hire
    // month. November is later, so nothing moves and nothing is said.
    v.buscar_nombre();
    EXPECT_FALSE(v.txtNombre->text().isEmpty());
    EXPECT_EQ(v.mes_desde(), QStringLiteral("11/2024"));
    EXPECT_EQ(v.mes_hasta(), QStringLiteral("12/2024"));
    EXPECT_TRUE(avisos.mostrados.empty());

    // Index 0 with the year 2023 gives 01/2023, thirteen months before his hire month.
    v.cmbMesD->setCurrentIndex(0);
    v.CmbAnoD->setCurrentIndex(v.CmbAnoD->findText(QStringLiteral("2023")));
    v.buscar_nombre();
    // "Desde:" moves to the hire month itself, even though he came in on the 10th. "Hasta" keeps
    // the clerk's choice.
    EXPECT_EQ(v.mes_desde(), QStringLiteral("02/2024"));
    EXPECT_EQ(v.mes_hasta(), QStringLiteral("12/2024"));
    // A count of one also confirms that the first search was silent.
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    // The message carries the old month, the new one and the full hire date, so the clerk can see
    // why his choice was changed.
    EXPECT_EQ(avisos.mostrados[0].texto,
              QStringLiteral("«Desde:» pasó de 01/2023 a 02/2024: 01/2023 es anterior al mes de ingreso de ") +
                  v.txtNombre->text() + QStringLiteral(" (ingresó el 10/02/2024)."));
}

// A worker leaving on 10/12/2026 paid the fortnight to the 15th: the table
// counts it to his egress, and both "Ver" and "Guardar" name that run.
TEST_P(VentanaGarantia, GuardarNombraLaNominaPagadaTrasElEgreso)
{
    tasas({2026});
    trabajador_101();
    // Only the egress date is written. The worker stays 'Activo', the condition the window opens
    // with, so the filter still takes him in.
    sql("update trabajador set fecha_egr=? where id_trabajador=101", {QDate(2026, 12, 10)});
    // The program's fortnightly process and its salary concept.
    linea_nomina(101, 1, 3, QDate(2026, 12, 1), QDate(2026, 12, 15), 12, 2026, "150000");
    FrmPrestFijo& v = abrir();
    meses(v, 12, 12, QStringLiteral("2026"));
    // With the interest date filled in, the notice about months without interest and the question
    // on saving stay away. The counts of messages below depend on it.
    poner_fecha_opcional(v.DTPFecha, QDate(2026, 12, 1));
    v.txtcodigo->setText(QStringLiteral("101"));
    AvisosGuion avisos;
    v.verReporte();
    // This part is common to the notices of "Ver" and "Guardar". It leaves out the name of the
    // run, so both are searched for it instead of compared whole.
    const QString corrida =
        QStringLiteral(" del 01/12/2026 al 15/12/2026: cuenta 10 de sus 15 días, hasta el egreso del 10/12/2026");
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_TRUE(avisos.mostrados[0].texto.contains(corrida)) << avisos.mostrados[0].texto.toStdString();
    const int diciembre = fila_con(v, 1, QStringLiteral("12-2026"));
    ASSERT_GT(diciembre, 0);
    // 150000 over the 15 days of the run is 10000 a day. Setting the whole amount against the 10
    // days up to the egress would give 15000, so this value shows that only 10 days' worth was
    // counted.
    EXPECT_EQ(v.fpReporte->hoja().decimal(5, diciembre), Decimal(10000));
    v.guardar();
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    // The notice follows the success text after a blank line: the run is reported but does not
    // stop the save.
    EXPECT_TRUE(avisos.mostrados[1].texto.startsWith(QStringLiteral("Proceso Completado\n\n")));
    EXPECT_TRUE(avisos.mostrados[1].texto.contains(corrida)) << avisos.mostrados[1].texto.toStdString();
    // One worker and one month make one ledger row.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 1);
}

// Without "Tasa de interés a partir de" the table says it earns no
// interest, and the save asks first (No on Enter). Only a complete build is
// saved: none before the first, none after one that failed.
TEST_P(VentanaGarantia, SinFechaDeInteresLoDiceYPreguntaAlGuardar)
{
    tasas({2024});
    trabajador_101();
    // This process and its paid May make the salary known. The empty interest date is then the one
    // thing left for the window to speak about.
    proceso(21);
    concepto(21, "SUELDO", 2101, sueldo_integral);
    linea_nomina(101, 21, 2101, QDate(2024, 5, 1), QDate(2024, 5, 31), 5, 2024, "3000");
    FrmPrestFijo& v = abrir();
    meses(v, 5, 5, QStringLiteral("2024"));  // a quarter month
    AvisosGuion avisos;
    // The count is taken from the database on each call, so it shows what a save really wrote and
    // not what the window says.
    const auto guardados = [this] {
        return valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt();
    };
    // Saving before any table was built gets a message and no question.
    v.guardar();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto, aviso_sin_cuadro());
    v.verReporte();
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_TRUE(avisos.mostrados[1].texto.startsWith(
        QStringLiteral("«Tasa de interés a partir de» está vacía: ningún mes del cuadro gana intereses")))
        << avisos.mostrados[1].texto.toStdString();
    avisos.responder(false);
    v.guardar();
    // The question lands in preguntas_no, the list for questions whose default button is No. It is
    // recorded although the answer was No, and nothing is written.
    EXPECT_EQ(avisos.preguntas_no, std::vector<QString>{pregunta_sin_interes_garantia()});
    EXPECT_EQ(guardados(), 0);
    avisos.responder(true);
    v.guardar();
    // The same table, now answered with Yes, is written without building it again.
    EXPECT_EQ(guardados(), 1);
    EXPECT_EQ(avisos.mostrados.back().texto, QStringLiteral("Proceso Completado"));
    // With the date nothing is said or asked.
    poner_fecha_opcional(v.DTPFecha, QDate(2024, 1, 1));
    // The count is remembered so that silence can be checked whatever was shown before.
    const std::size_t mostrados = avisos.mostrados.size();
    v.verReporte();
    EXPECT_EQ(avisos.mostrados.size(), mostrados);
    v.guardar();
    // The two questions are the earlier No and Yes. The save with a date added none.
    EXPECT_EQ(avisos.preguntas_no.size(), 2u);
    EXPECT_EQ(avisos.mostrados.back().texto, QStringLiteral("Proceso Completado"));
    // A build refused (no rates any more) leaves nothing to save.
    sql("delete from trab_tasa_interes");
    // The rates vanish under an open window whose last build was good. That earlier build must be
    // dropped too, or the save would end in "Proceso Completado" once more.
    v.verReporte();
    v.guardar();
    EXPECT_EQ(avisos.mostrados.back().texto, aviso_sin_cuadro());
    // With nothing to save the question is not reached either, so the count stays at two.
    EXPECT_EQ(avisos.preguntas_no.size(), 2u);
}

TEST_P(VentanaGarantia, DiasAdicionalesDelMes)
{
    trabajador_101();
    AvisosGuion avisos;
    {
        // The dialog lives in its own block, so it is gone before the ledger row is changed by
        // hand and a second dialog reads it.
        FrmMDias d(QStringLiteral("101;03-2024"));
        // Opened by the guarantee window, under its menu.
        bajo_menu(c(), &d, QStringLiteral("11.003.004.003"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Días Adicionales"));
        EXPECT_EQ(d.fpAvanzado->item(0, 1)->text(), QStringLiteral("101"));
        EXPECT_EQ(d.fpAvanzado->item(1, 1)->text(), QStringLiteral("PEREZ ANA"));
        EXPECT_EQ(d.fpAvanzado->item(2, 1)->text(), QStringLiteral("03-2024"));
        // These are the values shown for a month that has no ledger row yet: -1 for days and
        // benefits, 0 for the salary.
        EXPECT_EQ(d.fpAvanzado->item(FrmMDias::fila_dias, 1)->text(), QStringLiteral("-1"));
        EXPECT_EQ(d.fpAvanzado->item(FrmMDias::fila_prestaciones, 1)->text(), QStringLiteral("-1"));
        EXPECT_EQ(d.fpAvanzado->item(FrmMDias::fila_sueldo, 1)->text(), QStringLiteral("0"));
        // A month the ledger does not hold gets its row.
        d.fpAvanzado->item(FrmMDias::fila_prestaciones, 1)->setText(QStringLiteral("0"));
        avisos.responder(true);
        // A save asks, writes, reports and then closes with Accepted, in that order. With the
        // answer No it stops after the question.
        d.actualizar();
        ASSERT_EQ(avisos.preguntas.size(), 1u);
        EXPECT_EQ(avisos.preguntas[0], QStringLiteral("¿Confirma Guardar la información?"));
        ASSERT_EQ(avisos.mostrados.size(), 1u);
        EXPECT_EQ(avisos.mostrados[0].texto, QStringLiteral("Proceso realizado con Éxito!!!"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The typed 0 is stored as a value of its own and not as the -1 the cell opened with. The
        // query needs no filter because this is the table's only row.
        EXPECT_EQ(valor_unico(c(), QStringLiteral("select ti_prestacionesm from trab_intereses")).toDouble(), 0);
    }
    // The row is given figures of its own, 15 days and 900, so that the end of the test can show
    // what a save of manual values does to them.
    sql("update trab_intereses set ti_dias=15,ti_prestaciones=900 where ti_id_trabajador=101");
    // The ledger window's "MM/YYYY" reads the same month.
    {
        FrmMDias d(QStringLiteral("101;03/2024"));
        bajo_menu(c(), &d, QStringLiteral("11.003.004.001"));
        // Decimals are typed with a comma, so "2,5" must reach the database as 2.5.
        d.fpAvanzado->item(FrmMDias::fila_dias, 1)->setText(QStringLiteral("2,5"));
        d.fpAvanzado->item(FrmMDias::fila_sueldo, 1)->setText(QStringLiteral("120"));
        avisos.responder(false);
        d.actualizar();
        // After No the ledger still has its 15 days. The dialog is not used up: the same object is
        // edited and saved again below.
        EXPECT_EQ(valor_unico(c(), QStringLiteral("select ti_dias from trab_intereses")).toInt(), 15);
        // The cell goes back to -1, which must replace the 0 stored by the first dialog.
        d.fpAvanzado->item(FrmMDias::fila_prestaciones, 1)->setText(QStringLiteral("-1"));
        // Clearing the list lets the next count refer to this save alone.
        avisos.mostrados.clear();
        avisos.responder(true);
        d.actualizar();
        ASSERT_EQ(avisos.mostrados.size(), 1u);
        EXPECT_EQ(avisos.mostrados[0].texto, QStringLiteral("Proceso realizado con Éxito!!!"));
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    // "03-2024" and "03/2024" led to the same month, so the second dialog updated the first one's
    // row instead of adding another.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 1);
    // Manual values go to columns apart, ti_diasm and ti_prestacionesm, while the salary goes to
    // ti_si.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ti_diasm from trab_intereses")).toDouble(), 2.5);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ti_prestacionesm from trab_intereses")).toDouble(), -1);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ti_si from trab_intereses")).toDouble(), 120);
    // Saving manual values sets the row's own ti_dias and ti_prestaciones to 0: the 15 and the 900
    // written above are gone.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ti_dias from trab_intereses")).toInt(), 0);
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select ti_prestaciones from trab_intereses")).toDouble(), 0);
    // Esc closes like "Salir", storing nothing.
    FrmMDias d(QStringLiteral("101;03/2024"));
    // The stored 2.5 is shown with a comma again, so what is read back can be saved without
    // retyping.
    EXPECT_EQ(d.fpAvanzado->item(FrmMDias::fila_dias, 1)->text(), QStringLiteral("2,5"));
    // The dialog must be visible first, or its being hidden at the end would prove nothing.
    d.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers the key before it returns, so the outcome can be read on the next line
    // without running an event loop.
    QCoreApplication::sendEvent(&d, &esc);
    // A QDialog's result is Rejected even before it closes, so the check on visibility is the one
    // that tells that Esc worked.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
}

TEST_P(VentanaGarantia, RegistradasEnLaSala)
{
    registrar_ventanas_benefits();
    for (const char* n : {"FrmPrestFijo", "FrmMDias"}) {
        // An unregistered name gives an empty text. The names are then added to ventanas_ because
        // this registration did not go through registrar(), and TearDown() forgets only what is
        // listed there.
        EXPECT_FALSE(ventana_registrada(QLatin1String(n)).isEmpty()) << n;
        ventanas_ << QLatin1String(n);
    }
}

}  // namespace
