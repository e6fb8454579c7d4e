// The benefit report by date range, the integral salary by month and its
// distribution as windows: the opening values, the range buttons, the
// double-clicks that open other windows and the split typed in the grid.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "engine/apoyo_tasas.h"
#include "benefits/prestaciones_lot.h"
#include "benefits/ui/frm_dist_si.h"
#include "benefits/ui/frm_prestacion_lot.h"
#include "benefits/ui/frm_si.h"
#include "benefits/ui/ventanas_benefits.h"
#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/controles.h"
#include "engine/apoyo_motor.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "support/avisos_guion.h"
#include "support/ventanas_guion.h"

namespace prueba_ventanas_sueldo_integral {

// The salary concept's id is shared by the payroll lines and the rows of trab_si, so that both
// refer to the concept created in preparar().
constexpr int sueldo_c = 2101;

// The fixture serves three windows over the same salary data: the report reads payroll lines,
// while the monthly table and its distribution read trab_si. Each test opens one of them and keeps
// it in its own pointer.
class VentanasSueldoIntegral : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        // The process goes in before the concept that belongs to it.
        proceso(21);
        concepto(21, "SUELDO", sueldo_c, sueldo_integral);
        sql("update empresa set emp_bono_vac_ley=15");
        // Rates end in 2024 on purpose. EneroReportaDiciembreDelAnioAnterior counts on December
        // 2025 having none.
        anios_de_tasa(c(), 2023, 2024);
    }

    void empleado(int id, const char* apellido)
    {
        // Workers differ only in id and surname. Their type is 1, the one the monthly table is
        // later asked for.
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
            "sueldo, vendedor, instalador, cobrador, zurdo) values (?,?,'ANA',?,?,'Activo',1,3000,0,0,0,0)",
            {id, QString::number(id), QString::fromLatin1(apellido), QDate(2018, 6, 15)});
    }

    void si(int id, const QDate& desde, const QDate& hasta, const char* monto)
    {
        // Writes one integral salary amount for a period, which may cross from one month into the
        // next. The amount must be a text de_sql() can read, such as "1000", since its result is
        // dereferenced directly.
        sql("insert into trab_si (si_trab, si_proceso, si_nomina, si_concepto, si_desde, si_hasta, si_monto) "
            "values (?,21,1,?,?,?,?)",
            {id, sueldo_c, desde, hasta, *Decimal::de_sql(QString::fromLatin1(monto))});
    }

    void TearDown() override
    {
        // Pointers a test did not fill are empty and resetting them does nothing. The open window
        // goes before the base fixture does.
        lot_.reset();
        frm_si_.reset();
        dist_.reset();
        PruebaMotor::TearDown();
    }

    std::unique_ptr<FrmPrestacionLot> lot_;
    std::unique_ptr<FrmSi> frm_si_;
    std::unique_ptr<FrmDistSI> dist_;
};
TAZVEL_SOLO_ESCRITORIO(VentanasSueldoIntegral);

TEST_P(VentanasSueldoIntegral, PrestacionesLotAlAbrir)
{
    // Opened on 10/10/2024, the window proposes the month before, September, with its year.
    lot_ = std::make_unique<FrmPrestacionLot>(nullptr, QDate(2024, 10, 10));
    FrmPrestacionLot& v = *lot_;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Prestaciones LOTTT"));
    EXPECT_EQ(v.cmbMov->currentText(), QStringLiteral("Septiembre"));
    EXPECT_EQ(v.txtAnio->text(), QStringLiteral("2024"));
    EXPECT_EQ(v.cmbNomina->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(v.cmbCondicion->currentText(), QStringLiteral("(Todos)"));
    EXPECT_EQ(v.cmbOrdenar->currentText(), QStringLiteral("Apellido"));
    EXPECT_FALSE(v.chkBono->isChecked());
    EXPECT_FALSE(fecha_opcional(v.DTPDesde).isValid());
    EXPECT_FALSE(fecha_opcional(v.DTPHasta).isValid());
    const Hoja& h = v.fpReporte->hoja();
    // The sheet starts with its eight heading rows, so the first worker of a report goes in row 9.
    EXPECT_EQ(h.filas(), 8);
    EXPECT_EQ(h.columnas(), columnas_prestaciones_lot);
    EXPECT_EQ(h.texto(13, 7), QStringLiteral("Contabilidad"));
    // The range buttons change the dates only.
    v.cmdMA->click();
    // The range buttons work from the real current date, not from the date given to the
    // constructor, so the expected values are computed here.
    const QDate hoy = QDate::currentDate();
    // Going to day 1 before stepping back keeps short months from shifting the date. From
    // 31/03/2024 it gives 01/03/2024 and then 01/02/2024.
    const QDate anterior = QDate(hoy.year(), hoy.month(), 1).addMonths(-1);
    EXPECT_EQ(fecha_opcional(v.DTPDesde), anterior);
    // The last day is the first of the next month less one day, for example 01/02/2024, then
    // 01/03/2024, then 29/02/2024.
    EXPECT_EQ(fecha_opcional(v.DTPHasta), anterior.addMonths(1).addDays(-1));
    v.cmdMS->click();
    // One month on from the range cmdMA had set is the current month.
    EXPECT_EQ(fecha_opcional(v.DTPDesde), anterior.addMonths(1));
    v.cmdDA->click();
    EXPECT_EQ(fecha_opcional(v.DTPDesde), hoy);
    EXPECT_EQ(fecha_opcional(v.DTPHasta), hoy);
    EXPECT_EQ(h.filas(), 8);
}

TEST_P(VentanasSueldoIntegral, EneroReportaDiciembreDelAnioAnterior)
{
    empleado(101, "PEREZ");
    // 3100 for the 31 days of December is chosen to give a round 100 a day.
    linea_nomina(101, 21, sueldo_c, {2023, 12, 1}, {2023, 12, 31}, 12, 2023, "3100");
    AvisosGuion avisos;
    lot_ = std::make_unique<FrmPrestacionLot>(nullptr, QDate(2024, 1, 10));
    FrmPrestacionLot& v = *lot_;
    // The month before January is 1 - 1 = 0, and index 0 is the "(seleccione)" entry. The report
    // takes it as December of the year before the one in txtAnio, so 2024 gives 31/12/2023.
    EXPECT_EQ(v.cmbMov->currentIndex(), 0);
    EXPECT_EQ(v.cmbMov->currentText(), QStringLiteral("(seleccione)"));
    v.verReporte();
    EXPECT_TRUE(avisos.mostrados.empty());
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4), QStringLiteral("Prestaciones LOTTT Al 31/12/2023"));
    EXPECT_EQ(h.texto(6, 8), QStringLiteral("(31 Días )"));
    EXPECT_EQ(h.decimal(5, 9), 3100_d);
    // 3100 / 31 = 100, so the division uses the days stated in the heading and not a fixed 30.
    EXPECT_EQ(h.decimal(6, 9), 100_d);
    // A year that is no number is said, not reported.
    v.txtAnio->setText(QStringLiteral("2O24"));
    // The second character is the letter O, not a zero, so the text does not convert to a number.
    v.verReporte();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto, QStringLiteral("El año debe ser un número entero"));
    // December 2025, which the rate table lacks: said, and no row left.
    v.txtAnio->setText(QStringLiteral("2026"));
    // The month is still at index 0, so 2026 asks for December 2025.
    v.verReporte();
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_TRUE(
        avisos.mostrados[1].texto.startsWith(QStringLiteral("La tabla de Tasa de Interés no tiene el mes 12/2025")));
    // The PEREZ row of the first report is gone as well: a refused report does not leave old
    // figures under new criteria.
    EXPECT_EQ(h.filas(), 8);
}

TEST_P(VentanasSueldoIntegral, DobleClicEnElCodigoAbreAlTrabajador)
{
    empleado(101, "PEREZ");
    // ALFA sorts ahead of PEREZ, so 102 takes row 9, 101 row 10 and the totals row 11. A window
    // that went by order of insertion would open the wrong worker.
    empleado(102, "ALFA");
    for (int id : {101, 102})
        linea_nomina(id, 21, sueldo_c, {2024, 9, 1}, {2024, 9, 30}, 9, 2024, "3000");
    lot_ = std::make_unique<FrmPrestacionLot>(nullptr, QDate(2024, 10, 10));
    lot_->verReporte();
    AbridorGuion abridor;
    // The 7 is a marker: if a click that should do nothing touched the session, it would change.
    sesion().id_trabajador_actual = 7;
    // Each pair is column and then row. The cells fail for different reasons: a column other than
    // the code's, a heading row, or the totals.
    const int celdas[][2] = {{2, 9}, {1, 8}, {5, 10}, {1, 11}};  // the last: the totals row
    for (const auto& celda : celdas)
        lot_->doble_clic(celda[0], celda[1]);
    EXPECT_TRUE(abridor.pedidos.empty());
    EXPECT_EQ(sesion().id_trabajador_actual, 7);
    lot_->doble_clic(1, 10);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("frmTrab"));
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    // frmTrab learns which worker to show from the session, so the id must be set by the time it
    // is requested.
    EXPECT_EQ(sesion().id_trabajador_actual, 101);
}

TEST_P(VentanasSueldoIntegral, SueldoIntegralPideElTipoYAbreLaDistribucion)
{
    empleado(101, "PEREZ");
    // The period runs from mid January to mid February, so it can be split between two months.
    si(101, {2024, 1, 16}, {2024, 2, 15}, "1000");
    AvisosGuion avisos;
    frm_si_ = std::make_unique<FrmSi>(nullptr, QDate(2024, 6, 1));
    FrmSi& v = *frm_si_;
    EXPECT_EQ(v.CmbAnoD->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(v.cmbNomina->currentIndex(), -1);
    v.verReporte();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto, QStringLiteral("Debe especificar un tipo de empleado"));
    // Without an employee type nothing is built, and the sheet keeps no rows at all.
    EXPECT_EQ(v.fpReporte->hoja().filas(), 0);
    v.cmbNomina->setCurrentIndex(v.cmbNomina->findData(1));
    v.verReporte();
    const Hoja& h = v.fpReporte->hoja();
    ASSERT_EQ(h.filas(), 1);
    // The whole 1000 stands in column 3, January, the month in which the period starts, although
    // it ends in February.
    EXPECT_EQ(h.decimal(3, 1), 1000_d);

    AbridorGuion abridor;
    // What the distribution would have saved.
    abridor.al_abrir = [this] {
        // The update happens while the modal window would be open. The amount now starts in
        // February, so a rebuilt table must show it one column further on.
        sql("update trab_si set si_desde=?, si_hasta=?, si_monto=400", {QDate(2024, 2, 1), QDate(2024, 2, 15)});
    };
    sesion().id_trabajador_actual = 0;
    // The first two columns open nothing. Column 9 does, even though its month holds no amount.
    v.doble_clic(1, 1);
    v.doble_clic(2, 1);
    EXPECT_TRUE(abridor.pedidos.empty());
    v.doble_clic(9, 1);
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, QStringLiteral("FrmDistSI"));
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    // The worker is handed over twice, in the session and in the argument, and both must agree.
    EXPECT_EQ(sesion().id_trabajador_actual, 101);
    const auto* entrega = argumento_ventana<EntregaTrabajador>(abridor.pedidos[0].argumento);
    ASSERT_TRUE(entrega);
    EXPECT_EQ(entrega->id_trabajador, 101);
    // Rebuilt when it closes.
    EXPECT_EQ(h.decimal(3, 1), 0_d);
    // h still refers to the same sheet, which was refilled in place.
    EXPECT_EQ(h.decimal(4, 1), 400_d);
}

TEST_P(VentanasSueldoIntegral, DistribucionRellenaElRestoYGuarda)
{
    empleado(101, "PEREZ");
    si(101, {2024, 1, 16}, {2024, 2, 15}, "1000");
    AvisosGuion avisos;
    dist_ = std::make_unique<FrmDistSI>(nullptr, 101);
    bajo_menu(c(), dist_.get(), QStringLiteral("11.002.012"));
    FrmDistSI& v = *dist_;
    ASSERT_EQ(v.cmbProCan->count(), 1);
    // The worker's stored period is offered as one entry, written with both its dates.
    EXPECT_EQ(v.cmbProCan->itemText(0), QStringLiteral("16/01/2024  Al  15/02/2024"));
    v.cmbProCan->setCurrentIndex(0);
    v.cargar_lineas();
    // Loading the lines also puts the chosen period in the session.
    EXPECT_EQ(sesion().fecha_desde_actual, QDate(2024, 1, 16));
    EXPECT_EQ(sesion().fecha_hasta_actual, QDate(2024, 2, 15));
    Hoja& h = v.fpReporte->hoja();
    ASSERT_EQ(h.filas(), 1);
    // The period touches two months, so the sheet gets one column for each, titled with month and
    // year.
    EXPECT_EQ(h.titulo_columna(4), QStringLiteral("01/2024"));
    EXPECT_EQ(h.titulo_columna(5), QStringLiteral("02/2024"));
    EXPECT_EQ(h.texto(2, 1), QStringLiteral("CONCEPTO SUELDO"));
    // Only the split is typed: the month's cell is open while column 3 beside it is locked.
    EXPECT_FALSE(h.ver(4, 1).bloqueada);
    EXPECT_TRUE(h.ver(3, 1).bloqueada);

    // Left at 0 and 0, the row is refused and nothing changes.
    avisos.responder(true);
    // The answer is already set to Yes, so the refusal comes from the check of the row and not
    // from the question.
    v.guardar();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_TRUE(avisos.mostrados[0].texto.startsWith(QStringLiteral("En la fila 1 ")));
    // The original row is still there, so the check ran before anything was deleted or written.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_si")).toInt(), 1);

    // 600 typed under January; leaving the cell gives February the rest.
    h.activar(4, 1);
    h.celda(4, 1).numero(600_d);
    // Moving to another cell is what triggers the fill: 1000 - 600 = 400 goes to February. Writing
    // the number alone would not do it, so the order of activating, writing and leaving matters.
    h.activar(2, 1);
    EXPECT_EQ(h.decimal(5, 1), 400_d);
    avisos.responder(true);
    v.guardar();
    ASSERT_EQ(avisos.mostrados.size(), 2u);
    EXPECT_EQ(avisos.mostrados[1].texto, QStringLiteral("Proceso Realizado con Éxito!!"));
    EXPECT_EQ(v.result(), QDialog::Accepted);
    // The part that ends on 15/02/2024 keeps the period's end and holds February's 400.
    EXPECT_EQ(
        valor_unico(c(), QStringLiteral("select sum(si_monto) from trab_si where si_hasta=?"), {QDate(2024, 2, 15)})
            .toDouble(),
        400);
    // The single row of 1000 has become two, one for each month, and no copy of the old one is
    // left to be counted again.
    EXPECT_EQ(valor_unico(c(), QStringLiteral("select count(*) from trab_si")).toInt(), 2);
}

TEST_P(VentanasSueldoIntegral, RegistradasPorSuNombre)
{
    registrar_ventanas_benefits();
    // The lookup is made in lower case and must return the spelling used to register, so names are
    // found whatever their case.
    for (const char* nombre : {"FrmPrestacionLot", "FrmSi", "FrmDistSI"})
        EXPECT_EQ(ventana_registrada(QString::fromLatin1(nombre).toLower()), QString::fromLatin1(nombre));
}

}  // namespace prueba_ventanas_sueldo_integral
