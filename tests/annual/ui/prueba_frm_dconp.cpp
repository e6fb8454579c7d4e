// The concept pick list: the concepts listed ticked, "Marcar Todos",
// "Aceptar" building the condition, Esc keeping the one before; the
// profit-sharing window empties it when it opens and opens the list from
// "Conceptos".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

#include "annual/apoyo_datos_adicionales.h"
#include "annual/ui/frm_dconp.h"
#include "annual/ui/frm_utilidades.h"
#include "annual/ui/ventanas_annual.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

// Named: the room's tests are built together.
namespace prueba_frm_dconp {

// Checks the pick list through the text it leaves in filtro_conceptos_si(), a value that outlives
// each window and that the profit-sharing window also changes. The fixture sets it to "previo", so
// a filter left alone, rewritten or emptied can be told apart. The windows are opened one after
// another, and each starts with its rows ticked whatever filter the one before left.
class VentanaConceptosUtilidad : public PruebaDatosAdicionales {
protected:
    void preparar() override
    {
        proceso(21);
        concepto(21, "SUELDO", 2101, sueldo_integral);
        concepto(21, "BONO", 2102, sueldo_integral);
        concepto(21, "EXTRA", 2103, sueldo_integral);
        concepto(21, "NUNCA", 2104, sueldo_integral);  // never with an amount
        trabajador(7);
        // Three of the four concepts get an amount; 2104 gets none and must stay out of the list,
        // hence the 3 rows expected below.
        for (int id : {2101, 2102, 2103})
            linea_nomina(7, 21, id, QDate(2024, 11, 1), QDate(2024, 11, 15), 11, 2024, "100");
        filtro_conceptos_si() = QStringLiteral("previo");
    }
};
TAZVEL_SOLO_ESCRITORIO(VentanaConceptosUtilidad);

TEST_P(VentanaConceptosUtilidad, AceptarMarcadosYEscSinCambios)
{
    {
        FrmdConp w;
        EXPECT_EQ(w.windowTitle(), "Conceptos");
        ASSERT_EQ(w.Lista->topLevelItemCount(), 3);
        EXPECT_EQ(textos_fila(w.Lista, 0), (QStringList{"2101", "CONCEPTO SUELDO / PROCESO 21"}));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.Lista->topLevelItem(i)->checkState(0), Qt::Checked);
        w.show();
        pulsar_tecla(w.Lista, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(filtro_conceptos_si(), "previo");
    }
    {
        // Accepted as it opens: every concept listed.
        FrmdConp w;
        w.OKButton->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // A comma follows each id and -1 closes the list, so the condition is valid SQL even with
        // nothing ticked, as in the next block.
        EXPECT_EQ(filtro_conceptos_si(), " and id_concepto_nomina in (\r\n2101,\r\n2102,\r\n2103,\r\n-1)");
    }
    {
        FrmdConp w;
        w.chkTodos->click();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.Lista->topLevelItem(i)->checkState(0), Qt::Unchecked);
        w.OKButton->click();
        EXPECT_EQ(filtro_conceptos_si(), " and id_concepto_nomina in (\r\n-1)");
    }
    FrmdConp w;
    // The filter holds only -1 by now, yet this window opens ticked: clearing row 1 leaves 2101
    // and 2103.
    w.Lista->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    w.OKButton->click();
    EXPECT_EQ(filtro_conceptos_si(), " and id_concepto_nomina in (\r\n2101,\r\n2103,\r\n-1)");
}

TEST_P(VentanaConceptosUtilidad, LaVentanaDeUtilidadesLoVaciaYAbreLaLista)
{
    registrar_ventanas_annual();
    AbridorGuion abridor;
    FrmUtilidades u;
    // The constructor alone empties it; no button has been pressed yet.
    EXPECT_TRUE(filtro_conceptos_si().isEmpty());
    ASSERT_TRUE(u.cmdConceptos->isEnabled());
    u.cmdConceptos->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmdConp");
    EXPECT_EQ(abridor.pedidos[0].como, Apertura::Modal);
}

}  // namespace prueba_frm_dconp
