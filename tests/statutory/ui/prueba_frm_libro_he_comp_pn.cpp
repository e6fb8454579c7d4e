// The overtime book window and the natural-person certificate dialog:
// opened by name, their defaults, "Ver", "Año Completo", "Imprimir".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "common/sesion.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"
#include "hoja/ui/hoja_grid.h"
#include "statutory/apoyo_ivss_rnet.h"
#include "statutory/comprobante_pn.h"
#include "statutory/libro_horas_extras.h"
#include "statutory/ui/frm_comp_pn.h"
#include "statutory/ui/frm_libro_he.h"
#include "statutory/ui/ventanas_statutory.h"

// Opens the overtime book and the natural-person certificate by name and checks what their sheets
// show for one worker, Ana Pérez. The book follows the month and year chosen in its boxes and is
// also built directly with a fixed date, so its opening month does not depend on the day of the
// run. The certificate receives the worker and a date as its argument. Its preview is replaced by
// a function that records the sheet, so no dialog has to be answered.
class VentanasLibroComprobante : public PruebaIvssRnet {
protected:
    void preparar() override
    {
        trabajador(1, QStringLiteral("V-12345678"), QStringLiteral("Pérez"), QStringLiteral("Ana"), "3600");
        registrar_ventanas_statutory();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasLibroComprobante);

TEST_P(VentanasLibroComprobante, LibroAbreEnElMesAnteriorYSigueElPeriodo)
{
    // Creation by name is checked for the type alone; the window examined below is built directly
    // so that it can be given its date.
    std::unique_ptr<QWidget> w(crear_ventana(QStringLiteral("FrmLibroHE")));
    ASSERT_TRUE(qobject_cast<FrmLibroHE*>(w.get()));
    // Opened in January: December of the current year.
    FrmLibroHE v(nullptr, QDate(2025, 1, 10));
    EXPECT_EQ(v.cmbMes->currentText(), "Diciembre");
    EXPECT_EQ(v.txtAnio->text(), "2025");
    const Hoja& h = v.fpReporte->hoja();
    EXPECT_EQ(h.texto(1, 4), "Libro de Horas Extras Periodo Diciembre / 2025");

    // One entry of three hours on 5 February 2024, which should give exactly one row below the
    // heading.
    sql(QStringLiteral("insert into trab_the (id_trabajador,fecha_hora,turno,fecha_nomina,total_hora,nota) "
                       "values (1,?,0,?,3,'')"),
        {QDate(2024, 2, 5), QDate(2024, 2, 5)});
    v.cmbMes->setCurrentIndex(2);
    v.txtAnio->setText(QStringLiteral("2024"));
    v.verReporte();
    EXPECT_EQ(h.texto(1, 4), "Libro de Horas Extras Periodo Febrero / 2024");
    EXPECT_EQ(h.filas(), filas_encabezado_libro_he + 1);
    EXPECT_EQ(h.texto(3, 10), "Ana Pérez");

    // Index 2 is February, so index 0 is no month. It does not stand for the whole year either:
    // the February entry disappears, the heading stays and nothing is said.
    v.cmbMes->setCurrentIndex(0);
    v.verReporte();
    EXPECT_EQ(h.filas(), filas_encabezado_libro_he);
    EXPECT_TRUE(avisos_->textos().empty());

    v.txtAnio->setText(QStringLiteral("dos mil"));
    v.verReporte();
    EXPECT_EQ(avisos_->textos(), std::vector<QString>({"Debe especificar un año"}));
}

TEST_P(VentanasLibroComprobante, ComprobanteAnioCompletoEImprimir)
{
    sesion().empresa.empresa_rif = QStringLiteral("J-1");
    // 1000 at 10 percent, so the total expected below is 100. It is dated in March, while the
    // window is opened for 15 April.
    sql(QStringLiteral("insert into trab_retencion (id_trab,fecha,monto,porc) values (1,?,1000,10)"),
        {QDateTime(QDate(2025, 3, 3), QTime(0, 0))});
    std::unique_ptr<QWidget> w(
        crear_ventana(QStringLiteral("FrmCompPN"), nullptr, ArgumentoComprobantePN{1, QDate(2025, 4, 15)}));
    auto* v = qobject_cast<FrmCompPN*>(w.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Comprobante Persona Natural");
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_EQ(h.texto(3, 20), "Ana Pérez");
    // The March row is empty, not zero, until the whole year is asked for.
    EXPECT_TRUE(h.valor(2, 31).isNull());

    v->ChkTodos->click();
    EXPECT_EQ(h.decimal(2, 31), Decimal(1000));
    EXPECT_EQ(h.decimal(5, fila_total_pn), Decimal(100));
    EXPECT_EQ(h.texto(2, 46), "RIF J-1");

    const Hoja* impresa = nullptr;
    // Takes the place of the preview and keeps the sheet's address, which must be that of the
    // window's own sheet and not of a copy.
    v->vista_previa = [&impresa](Hoja& hoja, QWidget*) {
        impresa = &hoja;
    };
    v->cmdImprimir->click();
    EXPECT_EQ(impresa, &h);

    // Shown first, since a window that was never shown would pass the check for being closed.
    w->show();
    v->cmdSalir->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(avisos_->textos().empty());
}
