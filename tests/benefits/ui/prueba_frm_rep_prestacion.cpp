// The social-benefit ledger window: the options an empty settings store
// gives, the year lists of the rate table, the start on an opening balance,
// the worker lookup and the run and save through the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cmath>
#include <memory>
#include <tuple>

#include "benefits/cuadro_prestaciones.h"
#include "benefits/seleccion_prestaciones.h"
#include "benefits/ui/frm_rep_prestacion.h"
#include "benefits/ui/frm_sip.h"
#include "benefits/ui/ventanas_benefits.h"
#include "common/sesion.h"
#include "common/ui/dialogo_archivo.h"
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

// Fixture for the ledger window. A test first fills the tables it needs, with tasas() for the rate
// years, and then calls abrir(), because the window picks its year lists and its starting month
// from what is stored. The fixture owns the window, so a test can drop it and open another over
// the same data.
class VentanaPrestaciones : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // Replaces the whole rate table, so the years given are the only ones the window can list. An
    // empty list leaves no rates, which is how the tests reach the window's state without years.
    void tasas(std::initializer_list<int> anios)
    {
        sql("delete from trab_tasa_interes");
        // The company's legal bonus days, which the months take.
        sql("update empresa set emp_bono_vac_ley=15");
        // One call for each year, with that year as both ends of the range, so the list may have
        // gaps.
        for (int anio : anios)
            anios_de_tasa(c(), anio, anio, Decimal(12));
    }

    // A line of the worker's salary history from `desde`.
    void salario_desde_ingreso(int id, const QDate& desde)
    {
        // The salary goes from 0 to 3000 on `desde`. VerYGuardar depends on this row: without it
        // the months have no known salary and the table cannot be stored.
        sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, ths_var_nom, ths_sdo_act) "
            "values (?, ?, 0, '', '', 3000)",
            {id, desde});
    }

    FrmRepPrestacion& abrir()
    {
        // The fixed date of 10 June 2024 keeps the defaults independent of the day the tests run;
        // it is why "Hasta:" starts on month 06. A second call destroys the earlier window, so
        // references to it must not be used afterwards.
        ventana_ = std::make_unique<FrmRepPrestacion>(nullptr, QDate(2024, 6, 10));
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.003.004.001"));
        return *ventana_;
    }

    void TearDown() override
    {
        // The window goes first, while the base fixture it was opened on is still up; then the
        // file dialog's scripted answer is removed so that it does not reach the next test.
        ventana_.reset();
        instalar_dialogo_archivo({});
        PruebaMotor::TearDown();
    }

    // The file the open-file dialog answers.
    void elegir(const QByteArray& contenido)
    {
        const QString ruta = archivo_de_prueba(dir_.path(), contenido);
        // The path is captured by value because the dialog runs later, after elegir() has
        // returned. The answer stays until the next elegir(), so the same file can be imported
        // twice.
        instalar_dialogo_archivo([ruta](const QString&, QWidget*) { return ruta; });
    }
    // Holds the files written by elegir(); the directory is removed when the fixture is destroyed,
    // so they last for the whole test.
    QTemporaryDir dir_;

    std::unique_ptr<FrmRepPrestacion> ventana_;
};
TAZVEL_SOLO_ESCRITORIO(VentanaPrestaciones);

TEST_P(VentanaPrestaciones, OpcionesDeUnAlmacenVacio)
{
    // With no rate years, both year lists must be empty and the buttons that depend on a range
    // disabled.
    tasas({});
    FrmRepPrestacion& v = abrir();
    EXPECT_TRUE(v.chkLey->isChecked());
    EXPECT_TRUE(v.chkBono->isChecked());
    for (QCheckBox* c : {v.chk2doAdic, v.chkFijo, v.chkMes, v.chkMesAdic, v.chkNeg, v.chkSueldo, v.ChkTrim})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(v.cmbPrestacion->currentText(), QStringLiteral("(A partir del 3er mes)"));
    // An index of -1 means that no interest method is selected, which is not the same as the
    // "(Ninguno)" at index 0.
    EXPECT_EQ(v.cmbInteres->currentIndex(), -1);
    EXPECT_EQ(v.CmbAnoD->count(), 0);
    EXPECT_EQ(v.cmbAnoH->count(), 0);
    EXPECT_EQ(v.CmbMesH->currentText(), QStringLiteral("06"));
    for (QPushButton* b : {v.cmdLimpiar, v.cmdLiquidar, v.cmdInicial, v.cmdReporte})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Without years nothing runs, and the window says where to add them.
    AvisosGuion avisos;
    // Called directly, since a run must also be refused when it does not come from a button. The
    // text shown is the one the year list carries as its tooltip.
    v.verReporte();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_TRUE(avisos.mostrados[0].texto.startsWith(QStringLiteral("Registre los años en Tasa de Interés")))
        << avisos.mostrados[0].texto.toStdString();
    EXPECT_EQ(v.CmbAnoD->toolTip(), avisos.mostrados[0].texto);
    // A click is remembered.
    v.chkFijo->click();
    // The first window is destroyed before the second is built. abrir() alone would construct the
    // new one while the old one still existed, and the tick has to come from the settings store.
    ventana_.reset();
    EXPECT_TRUE(abrir().chkFijo->isChecked());
}

TEST_P(VentanaPrestaciones, UnMontoGrandeSeVeEntero)
{
    tasas({2016});
    sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
        "vendedor, instalador, cobrador, zurdo) values (101,'101','ANA','PEREZ',?,'Activo',1,0,0,0,0)",
        {QDate(2010, 3, 15)});
    // The months before the table: 150.000 and 195.000 of benefits, an
    // advance of 150.000 and 345.000 of interest.
    for (const auto& [mes, prestaciones, anticipo] : {std::tuple{1, 150000, 150000}, std::tuple{2, 195000, 0}})
        sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_dias, ti_prestaciones, "
            "ti_int_mensual, ti_prestamo, ti_diaslc, ti_montolc) values (101,?,2016,5,?,?,?,0,0)",
            {mes, prestaciones, mes == 1 ? 345000 : 0, anticipo});
    salario_desde_ingreso(101, QDate(2010, 3, 15));
    AvisosGuion avisos;
    FrmRepPrestacion& v = abrir();
    // The window gets a real size and is shown because this test compares the grid's column widths
    // with those of the sheet.
    v.resize(1366, 700);
    v.show();
    v.chkFijo->setChecked(true);
    v.txtcodigo->setText(QStringLiteral("101"));
    v.cmbMesD->setCurrentIndex(9);  // October 2016
    // 2016 is the only year in the table, so index 0 selects it in both lists. October to December
    // leaves January and February before the range, to be carried in "Acumulados".
    v.CmbAnoD->setCurrentIndex(0);
    v.CmbMesH->setCurrentIndex(11);
    v.cmbAnoH->setCurrentIndex(0);
    v.verReporte();
    // The streamed text is evaluated only when the assertion fails, so mostrados[0] is not read
    // while the list is empty.
    ASSERT_TRUE(avisos.mostrados.empty()) << avisos.mostrados[0].texto.toStdString();
    // Lets the pending layout and paint events run before the column widths are measured.
    QApplication::processEvents();
    const Hoja& h = v.fpReporte->hoja();
    int acumulados = 0;
    // Rows count from 1, so 0 can stand for "not found"; the loop stops at the first match.
    for (int f = 1; f <= h.filas() && !acumulados; ++f)
        if (h.texto(6, f) == QStringLiteral("Acumulados"))
            acumulados = f;
    ASSERT_GT(acumulados, 0);
    // The widths are measured with the sheet's own font in bold, which takes more room than the
    // regular face; a column that fits only regular digits would fail.
    QFont negrita = h.fuente();
    negrita.setBold(true);
    // The totals carried from January and February: 150.000 + 195.000 = 345.000 of benefits in
    // column 10, less the advance of 150.000 in column 11, leaves 195.000 in column 12. Column 14
    // has the 345.000 of interest.
    const struct {
        int col;
        const char* monto;
    } columnas[] = {{10, "345.000,00"}, {11, "150.000,00"}, {12, "195.000,00"}, {14, "345.000,00"}};
    for (const auto& k : columnas) {
        SCOPED_TRACE(k.col);
        EXPECT_EQ(h.texto(k.col, acumulados), QString::fromLatin1(k.monto));
        // Whole in its column, as the grid shows it.
        EXPECT_GE(h.ancho_columna(k.col), Hoja::ancho_texto(QString::fromLatin1(k.monto), negrita) + 4);
        // The sheet numbers its columns from 1 and the grid from 0, so sheet column 10 is grid
        // column 9. The sheet's width is rounded because the grid takes whole pixels.
        EXPECT_EQ(v.fpReporte->columnWidth(k.col - 1), std::lround(h.ancho_columna(k.col)));
    }
    EXPECT_TRUE(v.fpReporte->isColumnHidden(15));
}

// The lists open on the opening balance. Choosing a worker keeps the months
// the clerk chose; a "Desde:" before his hire month moves to it, the window
// saying so with both months (and of a "Hasta:" left before it), and one
// whose hire year the list lacks stays, said why.
TEST_P(VentanaPrestaciones, AbreEnElSaldoInicialYElegirTrabajadorNoCambiaElRango)
{
    // 2018 is left out on purpose: the last case hires the worker in a year the lists do not
    // offer.
    tasas({2015, 2016, 2017});
    sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
        "vendedor, instalador, cobrador, zurdo) values (101,'101','ANA','PEREZ',?,'Activo',1,0,0,0,0)",
        {QDate(2016, 3, 15)});
    // This row marks September 2016 as an opening balance. The true value comes from the dialect
    // because databases write booleans differently.
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_esi) values (101,9,2016,?)",
        {c().dialecto().valor_verdadero});
    FrmRepPrestacion& v = abrir();
    // The start comes from the opening balance, 09/2016, while the end year is the last one of the
    // rate table, 2017.
    EXPECT_EQ(v.cmbMesD->currentText(), QStringLiteral("09"));
    EXPECT_EQ(v.CmbAnoD->currentText(), QStringLiteral("2016"));
    EXPECT_EQ(v.cmbAnoH->currentText(), QStringLiteral("2017"));
    const QString porque = QStringLiteral(" es anterior al mes de ingreso de ANA PEREZ (ingresó el 15/03/2016)");
    // With a hire date of 15/03/2016, 11/2016 stays and so does 03/2016, since the hire month
    // itself is not before the hire. 01/2015 moves to 03/2016. In the fourth case "Hasta:" 12/2015
    // is left before the new start, so the notice asks for another end month.
    const struct {
        const char* desde;  // "MM/YYYY" chosen before the worker
        const char* hasta;
        int ingreso_anio;
        const char* queda;  // "Desde:" after the choice
        QString aviso;      // empty: nothing said
    } casos[] = {
        {"11/2016", "12/2017", 2016, "11/2016", {}},
        {"03/2016", "12/2017", 2016, "03/2016", {}},
        {"01/2015", "12/2017", 2016, "03/2016",
         QStringLiteral("«Desde:» pasó de 01/2015 a 03/2016: 01/2015") + porque + QLatin1Char('.')},
        {"01/2015", "12/2015", 2016, "03/2016",
         QStringLiteral("«Desde:» pasó de 01/2015 a 03/2016: 01/2015") + porque +
             QStringLiteral(". «Hasta:» (12/2015) queda antes de él: elija el mes final.")},
        {"01/2015", "12/2017", 2018, "01/2015",
         QStringLiteral("«Desde:» quedó en 01/2015: 01/2015 es anterior al mes de ingreso de ANA PEREZ (ingresó el "
                        "15/03/2018), pero el año 2018 no está en la lista de años de la tabla de tasas.")},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.desde + std::string(" ") + k.hasta + " " + std::to_string(k.ingreso_anio));
        // The hire date is changed before the lookup, since buscar_nombre() decides from the
        // stored date whether "Desde:" must move.
        sql("update trabajador set fecha_ing=? where id_trabajador=101", {QDate(k.ingreso_anio, 3, 15)});
        const QString desde = QString::fromLatin1(k.desde);
        const QString hasta = QString::fromLatin1(k.hasta);
        // Each text is cut by position: "01/2015" gives "01" from left(2) and "2015" from mid(3),
        // past the slash.
        v.cmbMesD->setCurrentIndex(v.cmbMesD->findText(desde.left(2)));
        v.CmbAnoD->setCurrentIndex(v.CmbAnoD->findText(desde.mid(3)));
        v.CmbMesH->setCurrentIndex(v.CmbMesH->findText(hasta.left(2)));
        v.cmbAnoH->setCurrentIndex(v.cmbAnoH->findText(hasta.mid(3)));
        // Created anew for each case, so the count of notices starts from zero.
        AvisosGuion avisos;
        v.txtcodigo->setText(QStringLiteral("101"));
        v.buscar_nombre();
        EXPECT_EQ(v.txtNombre->text(), QStringLiteral("ANA PEREZ"));
        EXPECT_EQ(v.cmbMesD->currentText() + QLatin1Char('/') + v.CmbAnoD->currentText(), QString::fromLatin1(k.queda));
        // "Hasta:" is compared with what was chosen in every case: the lookup may move the start
        // but leaves the end alone, even when it falls before the start.
        EXPECT_EQ(v.CmbMesH->currentText() + QLatin1Char('/') + v.cmbAnoH->currentText(), hasta);
        if (k.aviso.isEmpty()) {
            EXPECT_TRUE(avisos.mostrados.empty());
        } else {
            ASSERT_EQ(avisos.mostrados.size(), 1u);
            EXPECT_EQ(avisos.mostrados[0].texto, k.aviso);
        }
    }
}

// Follows one window through a refused run, a run that cannot be stored, a stored one and another
// refusal. A single AvisosGuion collects all the notices, so the expected count grows along the
// test and also shows which calls said nothing.
TEST_P(VentanaPrestaciones, VerYGuardar)
{
    tasas({2016, 2017});
    sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
        "vendedor, instalador, cobrador, zurdo) values (101,'101','ANA','PEREZ',?,'Activo',1,0,0,0,0)",
        {QDate(2010, 3, 15)});
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_esi) values (101,9,2016,?)",
        {c().dialecto().valor_verdadero});
    AvisosGuion avisos;
    FrmRepPrestacion& v = abrir();
    // The window opens on 09/2016, the month of the opening balance inserted above, and a table
    // cannot start there.
    v.verReporte();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_TRUE(avisos.mostrados[0].texto.startsWith(
        QStringLiteral("No se puede calcular el cuadro desde 09/2016: hay un saldo inicial de prestaciones")));
    v.cmbMesD->setCurrentIndex(9);  // October 2016
    v.CmbMesH->setCurrentIndex(11);
    // The end year has to be set too: the list opens on its last year, 2017, and the run would
    // otherwise reach December 2017.
    v.cmbAnoH->setCurrentIndex(v.cmbAnoH->findText(QStringLiteral("2016")));
    v.verReporte();
    EXPECT_EQ(v.desde_texto, QStringLiteral("10/2016"));
    EXPECT_EQ(v.hasta_texto, QStringLiteral("12/2016"));
    // October credits 15 days and no salary of hers is known: said after
    // the table, and the table is not stored.
    auto guardados = [this] {
        // Counts from October on, which leaves out the opening balance row of September; 0
        // therefore means that the run stored nothing.
        return valor_unico(c(), QStringLiteral("select count(*) from trab_intereses where ti_anio=2016 and "
                                               "ti_periodo>=10"))
            .toInt();
    };
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_TRUE(avisos.mostrados[1].texto.startsWith(
        QStringLiteral("No se conoce el sueldo de estos meses: el cuadro no lo muestra (o lo muestra en 0,00), no "
                       "valora sus días y no se puede guardar.\n101 PEREZ ANA: 10/2016\nNo hay nómina procesada")))
        << avisos.mostrados[1].texto;
    // The table is on screen, but one of its months lacks a salary, so saving is refused with a
    // notice of its own, the third.
    v.guardar();
    ASSERT_EQ(avisos.mostrados.size(), 3u);
    EXPECT_TRUE(avisos.mostrados[2].texto.startsWith(QStringLiteral("No se guardó el cuadro")));
    EXPECT_EQ(guardados(), 0);
    // With her salary in the history and "Sueldo Fijo" ticked.
    salario_desde_ingreso(101, QDate(2010, 3, 15));
    v.chkFijo->setChecked(true);
    // The run is repeated because the table held by the window was calculated before the salary
    // existed, and guardar() stores the last run.
    v.verReporte();
    v.guardar();
    // Only one notice more for two calls: the run has nothing to say now, and the save reports
    // that it is done.
    ASSERT_EQ(avisos.mostrados.size(), 4u);
    EXPECT_EQ(avisos.mostrados[3].texto, QStringLiteral("Proceso Completado"));
    // One row for each month from October to December.
    EXPECT_EQ(guardados(), 3);
    // A run refused leaves nothing to save, not the table before it.
    v.cmbMesD->setCurrentIndex(8);  // September, the opening balance's month
    v.verReporte();
    v.guardar();
    // Two notices more: the refused run and then the save that finds no table. The October to
    // December table of the earlier run must not be the one offered for saving.
    ASSERT_EQ(avisos.mostrados.size(), 6u);
    EXPECT_EQ(avisos.mostrados[5].texto, aviso_sin_cuadro());
}

// The line under the interest method says what it credits: with none
// selected, that no interest is computed.
TEST_P(VentanaPrestaciones, MetodoDeInteresDiceLoQueCalcula)
{
    tasas({2024});
    FrmRepPrestacion& v = abrir();
    ASSERT_EQ(v.cmbInteres->currentIndex(), -1);
    // The label and the combo share a parent, so the explanation stays in the same part of the
    // window as the method it describes.
    EXPECT_EQ(v.lblInteres->parentWidget(), v.cmbInteres->parentWidget());
    EXPECT_TRUE(v.lblInteres->text().startsWith(QStringLiteral("Sin método de intereses: no se calculan intereses")))
        << v.lblInteres->text();
    // "(Ninguno)" does calculate interest, on the previous month's balance. With the rate of 12
    // that tasas() stores, a month takes 12 / 12 = 1.
    v.cmbInteres->setCurrentIndex(0);
    EXPECT_TRUE(v.lblInteres->text().startsWith(QStringLiteral(
        "(Ninguno): intereses del saldo del mes anterior («Neto + Prestaciones») a la tasa del mes / 12")))
        << v.lblInteres->text();
    v.cmbInteres->setCurrentIndex(1);
    EXPECT_TRUE(v.lblInteres->text().startsWith(QStringLiteral("(Lineal)")));
}

TEST_P(VentanaPrestaciones, RegistradaPorSuNombre)
{
    registrar_ventanas_benefits();
    // The lookup ignores case and answers with the spelling used at registration.
    EXPECT_EQ(ventana_registrada(QStringLiteral("frmrepprestacion")), QStringLiteral("FrmRepPrestacion"));
    EXPECT_EQ(ventana_registrada(QStringLiteral("frmsip")), QStringLiteral("FrmSip"));
}

TEST_P(VentanaPrestaciones, SaldoInicialImportadoYLibroQueAbreEnEl)
{
    tasas({2019, 2020});
    sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
        "vendedor, instalador, cobrador, zurdo) values (102,'102','ANA','PEREZ',?,'Activo',1,0,0,0,0)",
        {QDate(2015, 3, 15)});
    AvisosGuion avisos;
    // Opened from the maintenance window, which stands under no menu: the
    // company's user, its administrator.
    sesion().usuario_tipo_codigo = usuario_de_prueba;
    FrmSip v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Saldo Inicial Prestaciones"));
    // A refused line: named, nothing listed.
    elegir("102;13;2019;90;9000,00;500,00;420,30;-1\r\n");
    // The answer stays in force for the questions that follow until responder() is called again.
    avisos.responder(true);
    v.cmdImportar->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    // The first notice is the question that describes the file's fields; the second is the result,
    // which names the line, quotes it and gives the reason, month 13.
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_TRUE(
        avisos.mostrados[0].texto.startsWith(QStringLiteral("El archivo a migrar debe tener lo siguiente:\n"
                                                            "Id_Trabajador\nMes\nAño\n")));
    EXPECT_EQ(
        avisos.mostrados[1].texto,
        QStringLiteral("No se importó ninguna línea del archivo.\nLínea 1 «102;13;2019;90;9000,00;500,00;420,30;-1»: "
                       "El campo Mes «13» no está entre 1 y 12"));
    // No: nothing read.
    elegir("102;12;2019;90;9000,00;500,00;420,30;-1\r\n");
    avisos.responder(false);
    // The file is valid this time, so an empty list can only come from the "No" given to the
    // question. The same file is imported right after with a "Yes".
    v.cmdImportar->click();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 0);
    avisos.responder(true);
    v.cmdImportar->click();
    // Asserted, because topLevelItem(0) is null on an empty list and the loop below reads through
    // it.
    ASSERT_EQ(v.Lista->topLevelItemCount(), 1);
    QStringList fila;
    for (int col = 0; col < v.Lista->columnCount(); ++col)
        fila << v.Lista->topLevelItem(0)->text(col);
    // The file's line has eight fields and the list nine columns: the name is not in the file and
    // is looked up from worker 102.
    EXPECT_EQ(fila, (QStringList{"102", "ANA PEREZ", "12", "2019", "90", "9000,00", "500,00", "420,30", "-1"}));
    // Not confirmed: nothing stored; confirmed: stored and said.
    avisos.responder(false);
    v.cmdConfirmar->click();
    // The test inserts no row of its own in trab_intereses, so the whole table can be counted.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 0);
    // The notices are counted from here, so the check does not depend on how many the earlier
    // imports and the declined confirmation left.
    const std::size_t antes = avisos.mostrados.size();
    avisos.responder(true);
    v.cmdConfirmar->click();
    ASSERT_EQ(avisos.mostrados.size(), antes + 1);
    EXPECT_EQ(avisos.mostrados.back().texto, QStringLiteral("Proceso Completado con Éxito!!"));
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_intereses")).toInt(), 1);
    // The ledger window opens on the opening balance's month.
    FrmRepPrestacion& p = abrir();
    // The imported row is for month 12 of 2019, and the ledger must start there although the rate
    // table reaches 2020.
    EXPECT_EQ(p.cmbMesD->currentText(), QStringLiteral("12"));
    EXPECT_EQ(p.CmbAnoD->currentText(), QStringLiteral("2019"));
}

// The windows the ledger hands over to, registered as stand-ins; a run of
// March to June 2024 for worker 101 on a type of its own.
class EntregasPrestaciones : public VentanaPrestaciones {
protected:
    // preparar() and TearDown() both go through this list, so a name added here is registered and
    // also forgotten.
    const QStringList ventanas{"FrmPagPres", "FrmFideicomiso", "FrmResFide", "FrmLiquidacion", "FrmMDias"};

    void preparar() override
    {
        // A plain QWidget is enough, since these tests look at the request and its argument and
        // not at the window that would open.
        for (const QString& n : ventanas)
            registrar_ventana(n, [](QWidget*) -> QWidget* { return new QWidget; });
        tasas({2024});
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (40,'Empleado',0)");
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
            "vendedor, instalador, cobrador, zurdo) values (101,'101','ANA','PEREZ',?,'Vacaciones',40,0,0,0,0)",
            {QDate(2015, 3, 10)});
    }

    // The ledger goes before the names it may ask for are forgotten; the reset in the parent's
    // TearDown() then finds the pointer empty.
    void TearDown() override
    {
        ventana_.reset();
        for (const QString& n : ventanas)
            olvidar_ventana(n);
        VentanaPrestaciones::TearDown();
    }

    // March to June 2024.
    static void meses(FrmRepPrestacion& v)
    {
        // Month lists count from 0, so 2 is March and 5 is June; years are searched by their text,
        // which does not depend on their place in the list.
        v.cmbMesD->setCurrentIndex(2);
        v.CmbAnoD->setCurrentIndex(v.CmbAnoD->findText(QStringLiteral("2024")));
        v.CmbMesH->setCurrentIndex(5);
        v.cmbAnoH->setCurrentIndex(v.cmbAnoH->findText(QStringLiteral("2024")));
    }

    // The first row whose column holds the text; 0 when none does.
    static int fila_con(const FrmRepPrestacion& v, int col, const QString& texto)
    {
        const Hoja& h = v.fpReporte->hoja();
        for (int f = 1; f <= h.filas(); ++f) {
            if (h.texto(col, f) == texto)
                return f;
        }
        return 0;
    }
};
TAZVEL_SOLO_ESCRITORIO(EntregasPrestaciones);

TEST_P(EntregasPrestaciones, SinAniosDeTasaLosBotonesDicenPorQue)
{
    // Undoes the 2024 rates that preparar() stored, and must come before the window is opened.
    tasas({});
    FrmRepPrestacion& v = abrir();
    for (QPushButton* b : {v.cmdLimpiar, v.cmdInicial, v.cmdReporte}) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // A disabled button cannot answer a click, so its tooltip has to carry the reason.
        EXPECT_EQ(b->toolTip(), aviso_sin_anios_tasa());
    }
}

TEST_P(EntregasPrestaciones, ProcesarDeFechasEntregaLosTrabajadoresYLosMeses)
{
    FrmRepPrestacion& v = abrir();
    ASSERT_TRUE(v.cmdLimpiar->isEnabled());
    meses(v);
    AbridorGuion abridor;
    // Before a first table: the default condition, every worker.
    v.cmdLimpiar->click();
    // After a table of one condition and one worker, with a type chosen.
    v.cmbCondicion->setCurrentIndex(v.cmbCondicion->findText(QStringLiteral("Vacaciones")));
    v.txtcodigo->setText(QStringLiteral("101"));
    v.verReporte();
    // The type is chosen after the run and must still reach the second hand-over: it is read when
    // the button is clicked.
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(40));
    v.cmdLimpiar->click();
    ASSERT_EQ(abridor.pedidos.size(), 2u);
    for (const auto& p : abridor.pedidos) {
        EXPECT_EQ(p.nombre, QStringLiteral("FrmPagPres"));
        EXPECT_EQ(p.como, Apertura::Modal);
    }
    // The argument is asked for by type, and the pointer is checked before use so that a wrong
    // argument ends the test there.
    const auto* antes = argumento_ventana<SeleccionPagoPrestaciones>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(antes);
    EXPECT_EQ(antes->desde, QStringLiteral("03/2024"));
    EXPECT_EQ(antes->hasta, QStringLiteral("06/2024"));
    EXPECT_FALSE(antes->trabajadores.id_nomina);
    EXPECT_TRUE(antes->trabajadores.condicion.isEmpty());
    EXPECT_FALSE(antes->trabajadores.id_trabajador);
    const auto* despues = argumento_ventana<SeleccionPagoPrestaciones>(abridor.pedidos[1].argumento);
    ASSERT_TRUE(despues);
    EXPECT_EQ(despues->trabajadores.id_nomina, 40);
    EXPECT_EQ(despues->trabajadores.condicion, QStringLiteral("Vacaciones"));
    EXPECT_EQ(despues->trabajadores.id_trabajador, 101);
}

TEST_P(EntregasPrestaciones, FideicomisoResumenYLiquidacion)
{
    FrmRepPrestacion& v = abrir();
    meses(v);
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(40));
    AbridorGuion abridor;
    // The trust window receives positions in the combos, while the summary further down receives
    // ids: for the same choice one gets the current index and the other gets 40.
    v.cmdInicial->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmFideicomiso"));
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    const auto* f = argumento_ventana<SeleccionFideicomiso>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->desde, QStringLiteral("03/2024"));
    EXPECT_EQ(f->hasta, QStringLiteral("06/2024"));
    EXPECT_EQ(f->indice_nomina, v.cmbNomina->currentIndex());
    EXPECT_EQ(f->indice_sucursal, 0);

    v.cmdReporte->click();
    ASSERT_EQ(abridor.pedidos.size(), 2u);
    EXPECT_EQ(abridor.pedidos[1].nombre, QStringLiteral("FrmResFide"));
    // Unlike the other hand-overs checked here, the summary is not modal, so the ledger can hand
    // it new choices while it is open.
    EXPECT_EQ(abridor.pedidos[1].como, Apertura::HijaSinContar);
    const auto* resumen = argumento_ventana<SeleccionResumenFideicomiso>(abridor.pedidos[1].argumento);
    ASSERT_TRUE(resumen);
    EXPECT_EQ(resumen->id_nomina, 40);
    EXPECT_EQ(resumen->id_sucursal, 0);
    EXPECT_EQ(resumen->desde, QDate(2024, 3, 1));
    // The summary's months travel as dates on their first day: 06/2024 becomes 1 June and not 30
    // June.
    EXPECT_EQ(resumen->hasta, QDate(2024, 6, 1));

    // "Ver" of "Liquidar" waits for a run with a date.
    EXPECT_FALSE(v.cmdLiquidar->isEnabled());
    v.verReporte();
    // A run without a date in DtpFecha does not enable the button.
    EXPECT_FALSE(v.cmdLiquidar->isEnabled());
    poner_fecha_opcional(v.DtpFecha, QDate(2024, 6, 30));
    v.txtcodigo->setText(QStringLiteral("101"));
    // The run has to be repeated: the date and the worker count once a table has been made with
    // them.
    v.verReporte();
    ASSERT_TRUE(v.cmdLiquidar->isEnabled());
    v.cmdLiquidar->click();
    ASSERT_EQ(abridor.pedidos.size(), 3u);
    EXPECT_EQ(abridor.pedidos[2].nombre, QStringLiteral("FrmLiquidacion"));
    const auto* liquidacion = argumento_ventana<SeleccionLiquidacion>(abridor.pedidos[2].argumento);
    ASSERT_TRUE(liquidacion);
    EXPECT_EQ(liquidacion->fecha, QDate(2024, 6, 30));
    EXPECT_EQ(liquidacion->id_trabajador, 101);
}

TEST_P(EntregasPrestaciones, DobleClicEnUnMes)
{
    FrmRepPrestacion& v = abrir();
    meses(v);
    v.verReporte();
    // The row of May is found before the double click, because the same number is compared again
    // after the table is rebuilt.
    const int mayo = fila_con(v, 1, QStringLiteral("05/2024"));
    const int acumulados = fila_con(v, 6, QStringLiteral("Acumulados"));
    ASSERT_GT(mayo, 0);
    ASSERT_GT(acumulados, 0);
    AbridorGuion abridor;
    // Heading lines and "Acumulados" open nothing.
    for (int f : {acumulados - 4, acumulados - 2, acumulados})
        v.doble_clic(3, f);
    EXPECT_TRUE(abridor.pedidos.empty());
    // A month row hands over its worker and month and builds the table anew.
    abridor.al_abrir = [&v] {
        // Runs when the window is asked for and cuts the sheet to one row. Finding May again in
        // its old row at the end therefore proves that the table was rebuilt after the hand-over
        // and did not merely stay in place.
        v.fpReporte->hoja().poner_filas(1);
    };
    v.doble_clic(3, mayo);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmMDias"));
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    const auto* seleccion = argumento_ventana<QString>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(seleccion);
    // Worker and month travel in one text, separated by a semicolon.
    EXPECT_EQ(*seleccion, QStringLiteral("101;05/2024"));
    EXPECT_EQ(fila_con(v, 1, QStringLiteral("05/2024")), mayo);
}

}  // namespace
