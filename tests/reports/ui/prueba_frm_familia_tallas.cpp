// The family-group and sizes windows offscreen: their lists and sheets at
// opening, and a "Ver".
#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>

#include "common/ui/ventanas.h"
#include "hoja/impresion.h"
#include "hoja/ui/hoja_grid.h"
#include "reports/apoyo_reportes.h"
#include "reports/ui/frm_rep_gf.h"
#include "reports/ui/frm_rep_tallas.h"
#include "reports/ui/ventanas_reports.h"

// Opens the family-group and the sizes window by name, checks the state they start in, then runs
// each report and reads its sheet. A run counts as accepted when avisos_ stays empty. The total
// row is found through filas() where the number of rows depends on the data.
class VentanasFamiliaTallas : public PruebaReportes {
protected:
    void preparar() override
    {
        PruebaReportes::preparar();
        registrar_ventanas_reports();
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanasFamiliaTallas);

TEST_P(VentanasFamiliaTallas, GrupoFamiliar)
{
    std::unique_ptr<FrmRepGF> v(qobject_cast<FrmRepGF*>(crear_ventana(QStringLiteral("FrmRepGF"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Grupo Familiar");
    EXPECT_EQ(v->cmbCondicion->currentText(), "Activo");
    EXPECT_EQ(v->CmbSexo->currentText(), "(Todos)");
    const Hoja& h = v->fpReporte->hoja();
    // The heading carries the day of the run, so the expected text is worked out here instead of
    // being fixed.
    EXPECT_EQ(h.texto(1, 4), "LISTADO DE TRABAJADORES POR GRUPO FAMILIAR AL " +
                                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    v->verReporte();
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(h.texto(4, h.filas()), "Total General");
}

TEST_P(VentanasFamiliaTallas, Tallas)
{
    // The height has to be stored before the window is built, because its list is searched for
    // that value straight after opening.
    sql("update trabajador set estatura=? where id_trabajador=3", {*Decimal::de_sql(QStringLiteral("1.75"))});
    std::unique_ptr<FrmRepTallas> v(qobject_cast<FrmRepTallas*>(crear_ventana(QStringLiteral("FrmRepTallas"))));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->windowTitle(), "Tallas y Medidas");
    const int i = v->cmbEst->findText(QStringLiteral("1,75"));
    // findText gives -1 when the text is missing, and entry 0 is refused as well.
    ASSERT_GT(i, 0);
    const Hoja& h = v->fpReporte->hoja();
    EXPECT_TRUE(h.texto(1, 4).isEmpty());
    EXPECT_EQ(h.texto(11, 6), "Botas");
    v->cmbEst->setCurrentIndex(i);
    v->verReporte();
    EXPECT_TRUE(avisos_->mostrados.empty());
    EXPECT_EQ(h.texto(2, 7), "María Rojas");
    // One worker has the height 1,75, so the total follows directly in row 8.
    EXPECT_EQ(h.texto(1, 8), "Total trabajadores (1)");
}
