// The review sheet and the payments report offscreen: registered by name,
// each built from the run handed over; the review sheet once
// (it offers the toolbar no "Ver", and asked all the same leaves it), the
// payments again at each "Detallado".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <memory>

#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"
#include "hoja/ui/hoja_grid.h"
#include "hoja/ui/ventana_reporte.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_hoja_revision.h"
#include "reports/ui/frm_rpago.h"
#include "reports/ui/ventanas_reports.h"

// Hands the same run, corrida_, to two windows through crear_ventana and compares their sheets
// before and after asking for the report again. The database rows have to be in place before each
// window is created, since the sheet is already filled when the test first reads it. filas_hoja
// turns the rows from a given one on into strings with the cells joined by "|", so a whole sheet
// can be compared at once.
class VentanasRevisionPagos : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
        // desde() and hasta() are the limits of the run; the headings print them as 01/02/2024 and
        // 29/02/2024.
        corrida_ = EntregaCorrida{2, 0, desde(), hasta()};
    }
    EntregaCorrida corrida_;
};
TAZVEL_SOLO_ESCRITORIO(VentanasRevisionPagos);

TEST_P(VentanasRevisionPagos, HojaDeRevisionSeConstruyeUnaVez)
{
    // Copies the processed rows into the table that the review sheet is built from, so that the
    // sheet has figures to show.
    sql("insert into trab_pre_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
        "cantidad, monto) select id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
        "cantidad, monto from trab_nomina");
    std::unique_ptr<QWidget> v(crear_ventana(QStringLiteral("FrmHojaRevision"), nullptr, corrida_));
    ASSERT_TRUE(qobject_cast<FrmHojaRevision*>(v.get()));
    EXPECT_EQ(v->windowTitle(), "Hoja de Revisión");
    GridHoja* grid = grid_reporte(v.get());
    ASSERT_TRUE(grid);
    const Hoja& h = grid->hoja();
    EXPECT_EQ(h.texto(1, 4), "Hoja de Revisión Desde el 01/02/2024 Al 29/02/2024");
    // A copy of the rows, not a reference to the sheet, so it can be compared after the next
    // request.
    const QStringList antes = filas_hoja(h, 1);
    EXPECT_EQ(antes.last(), "|||Total General a Pagar||4236.00");
    EXPECT_EQ(acciones_ventana(v.get()), OrdenesVentana(OrdenVentana::Imprimir) | OrdenVentana::Exportar);
    // With the table emptied, a sheet that was built again would lose its rows; equal rows
    // afterwards prove that it was left alone.
    sql("delete from trab_pre_nomina");
    ver_reporte(v.get());
    EXPECT_EQ(filas_hoja(h, 1), antes);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanasRevisionPagos, PagosConDetalle)
{
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('0102-1','Nómina',0,1)");
    sql("insert into enc_cxp (id_mov, banco, fecha, nro_mov, tipo_mov, concepto, beneficiario, anticipo) "
        "values (51,'0102-1',?,'900','TR','Pago','Rojas María',0)",
        {QDate(2024, 3, 1)});
    sql("insert into ren_cxp (id_mov, descripcion, monto) values (51,'Nómina febrero',2220)");
    // Ties worker 3's payroll rows to payment 51, whose single line of 2220 is the one expected in
    // the detail.
    sql("update trab_nomina set id_mov=51 where id_trabajador=3");
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmRpago"), nullptr, corrida_));
    auto* v = qobject_cast<FrmRpago*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Reporte de Pagos ");
    EXPECT_FALSE(v->chkDet->isChecked());
    // A window never shown is not visible either, so without this the check after "Salir" would
    // prove nothing.
    v->show();
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4), "Detalles del pago de nómina periodo 01/02/2024 Al 29/02/2024");
    const QStringList resumen = filas_hoja(h, 6);
    EXPECT_EQ(resumen.size(), 5);
    // The click alone rebuilds the sheet; no separate run is asked for. A second click has to
    // bring back exactly the rows of the summary.
    v->chkDet->click();
    EXPECT_EQ(filas_hoja(h, 10).mid(0, 2), QStringList({"Detalle del Comprobante||||", "Nómina febrero||||2220.00"}));
    v->chkDet->click();
    EXPECT_EQ(filas_hoja(h, 6), resumen);
    v->cmdSalir->click();
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(avisos_->mostrados.empty());
}
