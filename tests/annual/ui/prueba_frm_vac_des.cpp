// The additional-data dialog: what each mode shows, "Guardar" writing and
// closing, the refusal that keeps it open, "Salir" and Esc writing nothing,
// and its opening by name from the hand-over.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "annual/apoyo_datos_adicionales.h"
#include "annual/ui/frm_vac_des.h"
#include "annual/ui/ventanas_annual.h"
#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

// Named: the room's tests are built together.
namespace prueba_frm_vac_des {

// Each test starts from worker 7 with different values in two places: the run-list row that
// vacation mode edits ("Antes", 5 days) and the worker's own record that profit-sharing mode edits
// ("De reposo", 1200.5). A value loaded from or written to the wrong place therefore shows up in a
// comparison.
class VentanaDatosAdicionales : public PruebaDatosAdicionales {
protected:
    void preparar() override
    {
        // The row has to exist first, because the updates below change nothing if they match no
        // row. The flags are stored as -1 for true and 0 for false.
        empleado_lista(7);
        sql("update trabajador set dias_dctou=3,sueldou=1200.5,sdomesu=-1,sdomrep=0,observacion='De reposo' "
            "where id_trabajador=7");
        sql("update trab_personalizado set vac_dias=5, vac_obser='Antes' where id_trabajador=7 and vacacion<>0");
    }

    // The collective-vacation list's hand-over of the worker's row.
    static SeleccionDatosAdicionales de_vacaciones(bool solo_adicional)
    {
        // modo_datos_adic keeps its default, which gives vacation mode; the tests set it to -1 for
        // profit sharing. The salary 1500.5 differs from the stored sueldou of 1200.5, so the two
        // cannot be confused.
        SeleccionDatosAdicionales s;
        s.solo_dia_adicional = solo_adicional;
        s.dias_disfrutados_sel = QStringLiteral("5");
        s.observacion_sel = QStringLiteral("Antes");
        s.dias_pendientes_sel = 2.5_d;
        s.sueldo_ajustado_sel = 1500.5_d;
        return s;
    }

    // Nothing of worker 7 changed since preparar().
    void sin_cambios()
    {
        EXPECT_EQ(de_lista("vac_dias").toInt(), 5);
        EXPECT_EQ(de_lista("vac_obser").toString(), "Antes");
        // preparar() does not set sueldov, so 0 means that no vacation save has reached the
        // worker's record.
        EXPECT_EQ(decimal_de_trabajador("sueldov"), 0_d);
        EXPECT_EQ(decimal_de_trabajador("sueldou"), 1200.5_d);
        EXPECT_EQ(de_trabajador("observacion").toString(), "De reposo");
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaDatosAdicionales);

TEST_P(VentanaDatosAdicionales, VacacionesDesdeLaFilaDeLaLista)
{
    FrmVacDes w(de_vacaciones(true), 7);
    // Over the collective vacation list, under its menu.
    bajo_menu(c(), &w, "11.002.006");
    EXPECT_EQ(w.windowTitle(), "Datos Adicionales");
    EXPECT_EQ(w.lblTrab->text(), "Nombre7 Apellido7");
    EXPECT_EQ(w.lblPend->text(), "Días Cancelados");
    EXPECT_EQ(w.txtDias->text(), "5");
    // Decimals are shown with a comma: the 2.5 handed over reads "2,5".
    EXPECT_EQ(w.txtPend->text(), "2,5");
    EXPECT_EQ(w.txtSueldoV->text(), "1500,5");
    EXPECT_EQ(w.txtObser->toPlainText(), "Antes");
    // The profit-sharing frame keeps its design values.
    EXPECT_EQ(w.txtDdu->text(), "0");
    // The worker has 1200.5 and a true sdomesu stored, so "0" and the unchecked box show that
    // vacation mode does not load them.
    EXPECT_EQ(w.txtSueldoU->text(), "0");
    EXPECT_FALSE(w.chkRM->isChecked());
    EXPECT_TRUE(w.txtDdu->isEnabled());
    // Only solo_dia_adicional differs from the window above, so that flag alone changes the label.
    EXPECT_EQ(FrmVacDes(de_vacaciones(false), 7).lblPend->text(), "Días Adicionales:");

    w.txtDias->setText(QStringLiteral("abc"));
    w.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>{"Debe especificar una cantidad de dias"});
    // QDialog starts with result 0, which is also Rejected, so this shows that the save was not
    // accepted.
    EXPECT_EQ(w.result(), 0);
    sin_cambios();

    w.txtDias->setText(QStringLiteral("3"));
    // The quotes would break a statement that pasted the text in; the note must come back
    // unchanged.
    w.txtObser->setPlainText(QStringLiteral("Dijo: 'vuelvo'"));
    w.txtPend->setText(QStringLiteral("2"));
    w.txtSueldoV->setText(QStringLiteral("1450,50"));
    w.cmdGuardar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(de_lista("vac_dias").toInt(), 3);
    EXPECT_EQ(de_lista("vac_obser").toString(), "Dijo: 'vuelvo'");
    // One save writes to two places: days and note go to the run-list row, pending days and
    // adjusted salary to the worker.
    EXPECT_EQ(decimal_de_trabajador("dias_pendientes"), 2_d);
    EXPECT_EQ(decimal_de_trabajador("sueldov"), 1450.5_d);
    EXPECT_EQ(decimal_de_trabajador("sueldou"), 1200.5_d);
    EXPECT_EQ(de_trabajador("observacion").toString(), "De reposo");
}

TEST_P(VentanaDatosAdicionales, UtilidadesDesdeElTrabajador)
{
    SeleccionDatosAdicionales s;
    s.modo_datos_adic = -1;
    // The same flag gave "Días Cancelados" in vacation mode; in this mode the label stays "Días
    // Adicionales:".
    s.solo_dia_adicional = true;
    s.dias_disfrutados_sel = QStringLiteral("0");
    FrmVacDes w(s, 7);
    bajo_menu(c(), &w, "11.002.007");
    EXPECT_EQ(w.lblTrab->text(), "Nombre7 Apellido7");
    EXPECT_EQ(w.lblPend->text(), "Días Adicionales:");
    EXPECT_EQ(w.txtDdu->text(), "3");
    EXPECT_EQ(w.txtSueldoU->text(), "1200,5");
    // sdomesu=-1 checks this box, and sdomrep=0 leaves the other unchecked.
    EXPECT_TRUE(w.chkRM->isChecked());
    EXPECT_FALSE(w.ChkRU->isChecked());
    EXPECT_EQ(w.txtObser->toPlainText(), "De reposo");
    EXPECT_EQ(w.txtDias->text(), "0");
    EXPECT_EQ(w.txtPend->text(), "0");

    w.txtDdu->setText(QStringLiteral("1,5"));
    w.txtSueldoU->setText(QStringLiteral("x"));
    w.chkRM->setChecked(false);
    w.ChkRU->setChecked(true);
    w.txtObser->setPlainText(QString());
    // A box that holds no number is named, nothing is saved.
    w.cmdGuardar->click();
    EXPECT_EQ(avisos_->textos().back(), "El campo Sueldo Ajustado «x» no es un número válido");
    EXPECT_EQ(w.result(), 0);
    // The "1,5" typed for the days was valid, yet 3 is still stored: one unreadable box holds back
    // the whole save.
    EXPECT_EQ(decimal_de_trabajador("dias_dctou"), 3_d);
    // An empty box, unlike "x", is accepted and saved as 0.
    w.txtSueldoU->clear();
    w.cmdGuardar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(decimal_de_trabajador("dias_dctou"), 1.5_d);
    EXPECT_EQ(decimal_de_trabajador("sueldou"), 0_d);
    // The two boxes were swapped, so each flag must land in its own column: sdomesu goes from -1
    // to 0 and sdomrep from 0 to -1.
    EXPECT_EQ(de_trabajador("sdomesu").toInt(), 0);
    EXPECT_EQ(de_trabajador("sdomrep").toInt(), -1);
    EXPECT_EQ(de_trabajador("observacion").toString(), "");
    // The run-list row stays as it was.
    EXPECT_EQ(de_lista("vac_dias").toInt(), 5);
    EXPECT_EQ(de_lista("vac_obser").toString(), "Antes");

    // A worker that is not there: the boxes keep their design texts.
    FrmVacDes nadie(s, 99);
    EXPECT_TRUE(nadie.lblTrab->text().isEmpty());
    EXPECT_EQ(nadie.txtSueldoU->text(), "0");
    EXPECT_EQ(nadie.txtObser->toPlainText(), ".");
}

TEST_P(VentanaDatosAdicionales, SalirYEscNoEscribenNada)
{
    for (bool con_esc : {false, true}) {
        FrmVacDes w(de_vacaciones(false), 7);
        w.txtDias->setText(QStringLiteral("9"));
        w.txtSueldoV->setText(QStringLiteral("999"));
        // Without showing it, the isVisible() check below would pass even if nothing had closed
        // the window.
        w.show();
        if (con_esc)
            pulsar_tecla(w.txtSueldoV, Qt::Key_Escape);
        else
            w.cmdSalir->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
        // Rejected equals the initial result 0, so this check is the one that proves the window
        // closed.
        EXPECT_FALSE(w.isVisible());
    }
    sin_cambios();
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VentanaDatosAdicionales, SeAbrePorSuNombreConLaEntrega)
{
    registrar_ventanas_annual();
    SeleccionDatosAdicionales s = de_vacaciones(true);
    // Opening by name takes no worker argument, so the id travels inside the hand-over.
    s.id_trabajador = 7;
    // Its command gives it no menu: it works under the list's.
    s.menu = QStringLiteral("11.002.006");
    std::unique_ptr<QWidget> v(crear_ventana(QStringLiteral("FrmVacDes"), nullptr, s));
    auto* w = qobject_cast<FrmVacDes*>(v.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(menu_de_ventana(w), "11.002.006");
    EXPECT_EQ(w->txtSueldoV->text(), "1500,5");
    EXPECT_EQ(w->lblPend->text(), "Días Cancelados");
    s.modo_datos_adic = -1;
    // reset() deletes the previous window, leaving w dangling until the cast below assigns it
    // again.
    v.reset(crear_ventana(QStringLiteral("FrmVacDes"), nullptr, s));
    w = qobject_cast<FrmVacDes*>(v.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtSueldoU->text(), "1200,5");
}

}  // namespace prueba_frm_vac_des
