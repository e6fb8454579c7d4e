// The payment of benefits window: the list, totals and processes when it is
// first shown, "Procesar" with its messages and closing, and the print
// preview that leaves the list as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTreeWidget>

#include "benefits/ui/frm_pag_pres.h"
#include "common/ui/controles.h"
#include "engine/apoyo_motor.h"
#include "support/avisos_guion.h"
#include "support/ventanas_guion.h"

namespace {

// One id ties the fixture together: the process, its two concepts and the counts of trab_nomina in
// the tests all use it.
constexpr int proceso_ventana_pago = 30;

class VentanaPagoPrestaciones : public PruebaMotor {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    void preparar() override
    {
        proceso(proceso_ventana_pago);
        // This flag is what makes the process a benefits one. ListaAlMostrarse expects it as the
        // single entry of cmbProcesos, and ProcesarPideProcesoYFechaYCierra picks it by index 0.
        sql("update trab_tipo_nomina set prestacion=? where id_tipo_nomina=?",
            {c().dialecto().valor_verdadero, proceso_ventana_pago});
        concepto(proceso_ventana_pago, "INTP", 3001, interes);
        concepto(proceso_ventana_pago, "PRES", 3002);
        empleado(101, "PEREZ");
        empleado(102, "ALVAREZ");
        // Worker 101 gets three ledger months, 3 x 1000 = 3000 of benefits and 3 x 10 = 30 of
        // interest. Worker 102 gets none on purpose, to be the one whose sums are 0,00.
        for (int m = 1; m <= 3; ++m)
            sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_prestaciones, ti_int_mensual) "
                "values (101,?,2024,1000,10)",
                {m});
    }

    void empleado(int id, const char* apellido)
    {
        // The id doubles as the cedula and the first name is fixed, so 101 with "PEREZ" shows in
        // the window as "PEREZ ANA".
        sql("insert into trabajador (id_trabajador, cedula, nombre, apellido, fecha_ing, cond_laboral, tipotrabajador, "
            "vendedor, instalador, cobrador, zurdo) values (?,?,'ANA',?,?,'Activo',1,0,0,0,0)",
            {id, QString::number(id), QString::fromLatin1(apellido), QDate(2015, 3, 10)});
    }

    FrmPagPres& abrir()
    {
        // The months match the three ledger rows of preparar(), so nothing falls outside the
        // range. The worker filter is left at its defaults, which lets both workers in.
        ventana_ = std::make_unique<FrmPagPres>(
            SeleccionPagoPrestaciones{{}, QStringLiteral("01/2024"), QStringLiteral("03/2024")});
        // Opened by the ledger window, under its menu.
        bajo_menu(c(), ventana_.get(), QStringLiteral("11.003.004.001"));
        // The preview is replaced by a counter, so imprimir() can run to its end without anyone
        // closing a window. The hook captures the fixture and must not be called after it is gone.
        ventana_->vista_previa = [this](Hoja&, QWidget*) {
            ++vistas_previas_;
        };
        ventana_->show();
        return *ventana_;
    }

    void TearDown() override
    {
        // The window is destroyed while the base fixture still stands, since it was opened on the
        // base's data.
        ventana_.reset();
        PruebaMotor::TearDown();
    }

    std::unique_ptr<FrmPagPres> ventana_;
    int vistas_previas_ = 0;
};
TAZVEL_SOLO_ESCRITORIO(VentanaPagoPrestaciones);

TEST_P(VentanaPagoPrestaciones, ListaAlMostrarse)
{
    FrmPagPres& v = abrir();
    EXPECT_EQ(v.txtDesde->text(), QStringLiteral("01/2024"));
    EXPECT_EQ(v.txtPeriodo->text(), QStringLiteral("03/2024"));
    ASSERT_EQ(v.Lista->topLevelItemCount(), 2);
    // Rows go by surname, so ALVAREZ is row 0 and PEREZ row 1 although 101 was inserted first.
    EXPECT_EQ(textos_fila(v.Lista, 1).mid(0, 4), (QStringList{"PEREZ ANA", "3.000,00", "30,00", "101"}));
    EXPECT_EQ(textos_fila(v.Lista, 1).at(7), QStringLiteral("30,00"));
    EXPECT_EQ(textos_fila(v.Lista, 0).at(1), QStringLiteral("0,00"));
    // The totals equal the PEREZ row because ALVAREZ adds nothing to them.
    EXPECT_EQ(v.t1->text(), QStringLiteral("3.000,00"));
    EXPECT_EQ(v.t3->text(), QStringLiteral("30,00"));
    // Only the benefits processes, none chosen; no pay date.
    EXPECT_EQ(v.cmbProcesos->count(), 1);
    EXPECT_EQ(v.cmbProcesos->currentIndex(), -1);
    EXPECT_FALSE(fecha_opcional(v.DTPDesde).isValid());
}

TEST_P(VentanaPagoPrestaciones, ProcesarPideProcesoYFechaYCierra)
{
    AvisosGuion avisos;
    FrmPagPres& v = abrir();
    // The first call has no process and the second no date. Each must stop at its own warning,
    // before any question is asked.
    v.procesar();
    v.cmbProcesos->setCurrentIndex(0);
    v.procesar();
    poner_fecha_opcional(v.DTPDesde, QDate(2024, 3, 31));
    // The question comes with a process and a date; No (its default) writes
    // nothing and leaves the window open.
    avisos.responder(false);
    v.procesar();
    EXPECT_EQ(
        avisos.preguntas_no,
        (std::vector<QString>{QStringLiteral("¿Confirma procesar el pago de prestaciones de 01/2024 a 03/2024 en ") +
                              v.cmbProcesos->currentText() + QStringLiteral("?")}));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(
        valor_unico(c(), QStringLiteral("select count(*) from trab_nomina where id_proceso=?"), {proceso_ventana_pago})
            .toInt(),
        0);
    avisos.responder(true);
    v.procesar();
    // Two refusals and the closing message make three. The call answered No adds none, and
    // questions are recorded apart from messages.
    ASSERT_EQ(avisos.mostrados.size(), 3u);
    EXPECT_EQ(avisos.mostrados[0].texto, QStringLiteral("Seleccione un proceso para continuar"));
    EXPECT_EQ(avisos.mostrados[1].texto, QStringLiteral("Seleccione una fecha de pago"));
    // ALVAREZ, whose months come to 0,00, is named and left out.
    EXPECT_EQ(avisos.mostrados[2].texto,
              QStringLiteral("Proceso Realizado con Éxito!!, Consulte la Nómina para continuar\n\nLo que suma 0,00 o "
                             "menos no paga nada y no se registró en la nómina:\n102 ALVAREZ ANA: intereses 0,00; "
                             "prestaciones 0,00"));
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_FALSE(v.isVisible());
    // PEREZ gets one row for each concept of the process, INTP and PRES.
    EXPECT_EQ(
        valor_unico(c(), QStringLiteral("select count(*) from trab_nomina where id_proceso=? and id_trabajador=101"),
                    {proceso_ventana_pago})
            .toInt(),
        2);
    // The same count without the worker filter shows that ALVAREZ got no row.
    EXPECT_EQ(
        valor_unico(c(), QStringLiteral("select count(*) from trab_nomina where id_proceso=?"), {proceso_ventana_pago})
            .toInt(),
        2);
}

TEST_P(VentanaPagoPrestaciones, ImprimirYVolverDejaLaLista)
{
    FrmPagPres& v = abrir();
    // CASTRO enters the database after the list was filled. He is the probe: any reload would
    // bring the list to three rows.
    empleado(103, "CASTRO");
    v.imprimir();
    EXPECT_EQ(vistas_previas_, 1);
    // Hiding and showing again stands for coming back from the preview. The list is filled on the
    // first showing, and the second must not repeat it.
    v.hide();
    v.show();
    EXPECT_EQ(v.Lista->topLevelItemCount(), 2);
    EXPECT_EQ(v.fpReporte.texto(5, 9), QStringLiteral("Totales"));
}

}  // namespace
