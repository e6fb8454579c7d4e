// The vouchers window: options kept in the settings and read back, the
// observation behind the supervisor key, and the print footer put back.
#include <QCheckBox>
#include <QPushButton>

#include "../apoyo_tesoreria.h"
#include "common/ajustes.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "treasury/reimpresion.h"
#include "treasury/ui/frm_c_ing_egr.h"

namespace {

// Opens the vouchers window on a seeded income, or on an expense that does not exist, and reads
// the sheet it lays out after each option is ticked, unticked or printed. The options live in the
// program's settings, outside the database, so they are set to "0" before and after each test. The
// key prompt and the print preview are replaced by lambdas, which must be in place before the tick
// or click that calls them.
class VentanaComprobantes : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        guardar_ajuste("SistFPW", "Reportes", "dCli", "0");
        guardar_ajuste("SistFPW", "Reportes", "dDoc", "0");
        // The supervisor whose key, 4321, opens the observation.
        sql("insert into vendedores (tipo, codigo, nombre, activo, id_clave) values ('1','S1','SUPERVISOR',1,'4321')");
        ingreso(5, QStringLiteral("BANCO1"), QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QStringLiteral("123"));
        // Gives the income a customer and an observation, which the sheet tests look for.
        sql("update enc_cxc set tipo='J', codcli='C1', observacion='OBS' where id_mov=5");
        sql("insert into ren_cxc (id_mov, descripcion, monto, cc_mov) values (5,'COBRO A',?,'1.1.01')", {200_d});
    }
    void TearDown() override
    {
        // Put back before the base fixture is taken down, so that no ticked option reaches the
        // next test.
        guardar_ajuste("SistFPW", "Reportes", "dCli", "0");
        guardar_ajuste("SistFPW", "Reportes", "dDoc", "0");
        PruebaTesoreria::TearDown();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaComprobantes);

TEST_P(VentanaComprobantes, OpcionesGuardadasYLeidasAlAbrir)
{
    // Stored before the window exists, because the boxes take their state from the settings as it
    // opens.
    guardar_ajuste("SistFPW", "Reportes", "dCli", "1");
    {
        FrmCIngEgr v(TipoComprobante::Ingreso, 5);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Comprobantes"));
        EXPECT_TRUE(v.ChkDetalles->isChecked());
        EXPECT_FALSE(v.chkdet->isChecked());
        // Held by reference, so the later readings see the sheet as laid out again after each
        // tick.
        const Hoja& h = v.fpReporte->hoja();
        // The sheet is read by column and then row: (1, 6) is column 1 of row 6.
        EXPECT_EQ(h.texto(1, 6), QStringLiteral("Comprobante de Ingreso Nro 5"));
        EXPECT_EQ(h.texto(1, 24), QStringLiteral("Saldo:"));
        EXPECT_EQ(v.cliente().tipo, QStringLiteral("J"));
        EXPECT_EQ(v.cliente().codigo, QStringLiteral("C1"));
        EXPECT_EQ(h.filas(), 28);

        // Ticking a box does two things at once: it stores the option and lays the sheet out
        // again.
        v.chkdet->setChecked(true);
        EXPECT_EQ(leer_ajuste("SistFPW", "Reportes", "dDoc"), QStringLiteral("1"));
        EXPECT_EQ(h.texto(1, 28), QStringLiteral("Recibí Conforme"));
        v.ChkDetalles->setChecked(false);
        EXPECT_EQ(leer_ajuste("SistFPW", "Reportes", "dCli"), QStringLiteral("0"));
        EXPECT_TRUE(h.texto(1, 24).isEmpty());
    }
    // The first window is gone by now, so what this one shows can only come from the settings:
    // dCli was left at 0 and dDoc at 1.
    FrmCIngEgr otra(TipoComprobante::Ingreso, 5);
    EXPECT_FALSE(otra.ChkDetalles->isChecked());
    EXPECT_TRUE(otra.chkdet->isChecked());
    EXPECT_EQ(otra.fpReporte->hoja().filas(), 32);
    EXPECT_TRUE(avisos_->textos().empty());
}

TEST_P(VentanaComprobantes, ObservacionConClaveDeSupervisor)
{
    FrmCIngEgr v(TipoComprobante::Ingreso, 5);
    QString tecleada;
    // Captures tecleada by reference, so a new value assigned later is what the next prompt
    // returns.
    v.pedir_clave = [&](QWidget*) {
        return tecleada;
    };
    const Hoja& h = v.fpReporte->hoja();

    // The key does not match the supervisor's, so the box unticks itself and the sheet keeps the
    // concept alone.
    v.chkObs->setChecked(true);
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"CLAVE NO VÁLIDA"});
    EXPECT_FALSE(v.chkObs->isChecked());
    EXPECT_EQ(h.texto(2, 10), QStringLiteral("COBRO"));

    tecleada = QStringLiteral("4321");
    v.chkObs->setChecked(true);
    EXPECT_TRUE(v.chkObs->isChecked());
    // The observation goes in front of the concept, with a slash between them.
    EXPECT_EQ(h.texto(2, 10), QStringLiteral("OBS / COBRO"));
    // Still the one warning from the first attempt: the right key adds none.
    EXPECT_EQ(avisos_->textos().size(), 1u);

    v.chkObs->setChecked(false);
    EXPECT_EQ(h.texto(2, 10), QStringLiteral("COBRO"));
}

TEST_P(VentanaComprobantes, ImprimirDevuelveElPie)
{
    FrmCIngEgr v(TipoComprobante::Egreso, 77);
    // No such expense: the form with no lines and a total of 0.
    EXPECT_EQ(v.fpReporte->hoja().texto(6, 13), QStringLiteral("Total a pagar:"));
    EXPECT_DOUBLE_EQ(v.fpReporte->hoja().numero(8, 13), 0.0);

    sesion().pie_con_usuario = 1;
    // Neither -1 nor the null pointer below can come from a print, so they would show that the
    // preview was not called.
    int pie_al_imprimir = -1;
    const Hoja* impresa = nullptr;
    v.vista_previa = [&](Hoja& h, QWidget*) {
        pie_al_imprimir = sesion().pie_con_usuario;
        impresa = &h;
    };
    // The footer option is 0 while the preview runs and back at 1 once the click returns.
    v.cmdImprimir->click();
    EXPECT_EQ(pie_al_imprimir, 0);
    // The preview gets the window's own sheet and not a copy.
    EXPECT_EQ(impresa, &v.fpReporte->hoja());
    EXPECT_EQ(sesion().pie_con_usuario, 1);
}

// A voucher sent to print counts as printed: the movement window asks
// before it prints it again. Each kind of movement keeps its own mark.
TEST_P(VentanaComprobantes, ImprimirMarcaElComprobante)
{
    FrmCIngEgr v(TipoComprobante::Ingreso, 5);
    // A preview that does nothing: the mark comes from the print button, whatever is done in the
    // preview.
    v.vista_previa = [](Hoja&, QWidget*) {
    };
    EXPECT_FALSE(*comprobante_impreso(c(), TipoComprobante::Ingreso, 5));
    v.cmdImprimir->click();
    EXPECT_TRUE(*comprobante_impreso(c(), TipoComprobante::Ingreso, 5));
    // An expense with the same number 5 stays unmarked.
    EXPECT_FALSE(*comprobante_impreso(c(), TipoComprobante::Egreso, 5));
}

TEST_P(VentanaComprobantes, PreguntaTrasUnEgresoSinCheque)
{
    // A cheque expense gets no offer and no question.
    EXPECT_FALSE(ofrecer_comprobante_egreso(77, QStringLiteral("CH")));
    EXPECT_TRUE(avisos_->preguntas.empty());
    // Answered No, and the call still returns true: the result says that the question was asked,
    // not that the voucher was wanted.
    avisos_->responder(false);
    EXPECT_TRUE(ofrecer_comprobante_egreso(77, QStringLiteral("EF")));
    EXPECT_EQ(avisos_->preguntas, std::vector<QString>{"¿Desea imprimir comprobante de egreso?"});
}

}  // namespace
