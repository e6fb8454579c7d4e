// The loan and advance balance report windows offscreen: registered by
// name, their starting filters, "Ver" through the toolbar's command, the
// shared "Incluir Abonos", the worker's name and the advances' "Anticipo:"
// that lists the reports again after the definitions window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "common/ajustes.h"
#include "common/ui/controles.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "loans/apoyo_saldos_prestamo.h"
#include "loans/ui/frm_rep_prestamo.h"
#include "loans/ui/ventanas_loans.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

// Drives the FrmRepPrestamo and FrmTrabAntRep windows through their own controls, then checks the
// filters they build and the cells they write. The fixture registers the windows and stores the
// shared setting first, because the tests build their windows by name through abrir and expect
// that state on opening. A report runs through ver_reporte, and its result is read by column, then
// row, from the Hoja behind fpReporte. Messages are checked through avisos_.
class VentanaSaldos : public PruebaSaldos {
protected:
    void preparar() override
    {
        PruebaSaldos::preparar();
        registrar_ventanas_loans();
        // Fixes the starting value that chkAbonos is expected to show, so a test that clicks the
        // box does not decide what the next one sees.
        guardar_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegPNO"), QStringLiteral("Abono"),
                       QStringLiteral("1"));
    }
    template <typename V>
    std::unique_ptr<V> abrir(const char* nombre)
    {
        // The cast gives null when the window built is not a V. EXPECT_TRUE only records that,
        // with the name, so callers still need their own ASSERT_TRUE before using the pointer.
        std::unique_ptr<V> v(qobject_cast<V*>(crear_ventana(QString::fromLatin1(nombre))));
        EXPECT_TRUE(v) << nombre;
        return v;
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaSaldos);

TEST_P(VentanaSaldos, PrestamosAbreConSusFiltrosYVe)
{
    const auto v = abrir<FrmRepPrestamo>("FrmRepPrestamo");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Préstamo a Trabajadores");
    EXPECT_EQ(v->lblPrestamos->text(), "Préstamo:");
    EXPECT_EQ(v->cmbNomina->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbPrestamos->currentText(), "(Todos)");
    EXPECT_EQ(v->cmbPrestamos->count(), 3);
    EXPECT_EQ(v->cmbOrdenar->currentText(), "Apellido");
    // An empty "from" date reads as an invalid QDate, meaning no lower limit, while the upper date
    // starts at today.
    EXPECT_FALSE(fecha_opcional(v->DTPDesde).isValid());
    EXPECT_EQ(fecha_opcional(v->DTPHasta), QDate::currentDate());
    EXPECT_TRUE(v->chkAbonos->isChecked());
    EXPECT_TRUE(v->ChkSaldo->isChecked());
    EXPECT_FALSE(v->chkResumen->isChecked());
    EXPECT_FALSE(v->chkTodos->isChecked());
    // Held by reference across ver_reporte: the report refills this same sheet, so the later
    // checks through h see the new cells.
    Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.columnas(), 7);  // the seventh, "Sin Cuota"
    EXPECT_EQ(h.filas(), 6);
    EXPECT_EQ(h.texto(1, 4), "Prestamo a Trabajadores");
    EXPECT_EQ(grid_reporte(v.get()), v->fpReporte);

    v->cmbPrestamos->setCurrentIndex(v->cmbPrestamos->findText(QStringLiteral("CONCEPTO CRE / PROCESO 30")));
    v->ChkSaldo->setChecked(false);
    // Chosen by position, so reordering the entries of cmbOrdenar breaks the check for
    // OrdenSaldos::Codigo below.
    v->cmbOrdenar->setCurrentIndex(2);
    v->txtcodigo->setText(QStringLiteral("8"));
    const FiltrosSaldos f = v->filtros();
    EXPECT_EQ(f.id_prestamo, 900);
    EXPECT_EQ(f.id_trabajador, 8);
    EXPECT_EQ(f.orden, OrdenSaldos::Codigo);
    EXPECT_FALSE(f.con_saldo);
    ver_reporte(v.get());
    // The 27 characters end just after "Al ", which leaves out the rest of the title and keeps the
    // check independent of the day it runs.
    EXPECT_EQ(h.texto(1, 4).left(27), "Préstamo a Trabajadores Al ");
    EXPECT_EQ(h.texto(1, 7), "8 Apellido8 Nombre8");
    EXPECT_EQ(h.texto(2, h.filas() - 1), "Total General:");

    // Only a whole number chooses a worker.
    v->txtcodigo->setText(QStringLiteral("8.5"));
    EXPECT_FALSE(v->filtros().id_trabajador);
    v->show();
    EXPECT_EQ(textos_cortados(v.get()), QStringList());
}

TEST_P(VentanaSaldos, UnaLecturaFallidaDejaElEncabezado)
{
    const auto v = abrir<FrmTrabAntRep>("FrmTrabAntRep");
    ASSERT_TRUE(v);
    // Dropped only after the window is open, so it is the report's own read that fails and not the
    // filling of the lists.
    sql("drop table trab_ant_per");
    ver_reporte(v.get());
    ASSERT_EQ(avisos_->textos().size(), 1u);
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.filas(), 6);
    EXPECT_EQ(h.texto(1, 4).left(37), "Anticipos de Nóminas a Trabajadores  ");
    EXPECT_FALSE(h.ver(1, 1).bloqueada);
}

TEST_P(VentanaSaldos, NombreDelTrabajadorPorSuCodigo)
{
    const auto v = abrir<FrmRepPrestamo>("FrmRepPrestamo");
    ASSERT_TRUE(v);
    v->txtcodigo->setText(QStringLiteral("7"));
    v->buscar_nombre();
    EXPECT_EQ(v->txtNombre->text(), "Nombre7 Apellido7");
    // Text that is not a whole number leaves the name untouched, whereas 99, a valid number with
    // no worker behind it, empties it.
    v->txtcodigo->setText(QStringLiteral("x7"));
    v->buscar_nombre();
    EXPECT_EQ(v->txtNombre->text(), "Nombre7 Apellido7");  // as it was
    v->txtcodigo->setText(QStringLiteral("99"));
    v->buscar_nombre();
    EXPECT_EQ(v->txtNombre->text(), "");
}

TEST_P(VentanaSaldos, IncluirAbonosEsElMismoEnAmbas)
{
    auto prestamos = abrir<FrmRepPrestamo>("FrmRepPrestamo");
    ASSERT_TRUE(prestamos);
    prestamos->chkAbonos->click();
    EXPECT_FALSE(prestamos->chkAbonos->isChecked());
    const auto anticipos = abrir<FrmTrabAntRep>("FrmTrabAntRep");
    ASSERT_TRUE(anticipos);
    EXPECT_FALSE(anticipos->chkAbonos->isChecked());
    anticipos->chkAbonos->click();
    // A window built anew is needed here, since the setting changed from the other window is
    // expected on opening.
    prestamos = abrir<FrmRepPrestamo>("FrmRepPrestamo");
    EXPECT_TRUE(prestamos->chkAbonos->isChecked());
}

TEST_P(VentanaSaldos, AnticipoListaLosReportesAlCerrarLasDefiniciones)
{
    const auto v = abrir<FrmTrabAntRep>("FrmTrabAntRep");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte de Anticipos de Nóminas");
    EXPECT_EQ(v->chkTodos->text(), "Incluir liquidados");
    EXPECT_EQ(v->fpReporte->hoja().texto(1, 4), "Anticipos de Nóminas a Trabajadores");
    EXPECT_EQ(v->cmbPrestamos->count(), 1);

    // With no report stored "(Todos)" reports nothing, without a message.
    ver_reporte(v.get());
    EXPECT_TRUE(avisos_->textos().empty());
    // Row 7 is where the loans report put its first worker; with nothing to list, the total takes
    // that row.
    EXPECT_EQ(v->fpReporte->hoja().texto(2, 7), "Total General:");

    AbridorGuion abridor;
    // Runs when the window is requested, standing in for a user who stores a report before closing
    // the definitions.
    abridor.al_abrir = [this] {
        sql("insert into trab_ant_per (id_pres,id_abon,des_reporte) values (801,802,'Vales')");
    };
    // Emits the label's signal directly, as a click on its link would. The request must be modal,
    // so that the reports are listed again only after the definitions are closed.
    emit v->lblPrestamos->linkActivated(QString());
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmTrabAnt");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
    ASSERT_EQ(v->cmbPrestamos->count(), 2);
    EXPECT_EQ(v->cmbPrestamos->currentIndex(), 0);
    v->cmbPrestamos->setCurrentIndex(1);
    v->ChkSaldo->setChecked(false);
    ver_reporte(v.get());
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4).left(10), "Vales  Al ");
    EXPECT_EQ(h.texto(5, 10), "-50,00");
    EXPECT_EQ(h.texto(6, 10), "150,00");
}
