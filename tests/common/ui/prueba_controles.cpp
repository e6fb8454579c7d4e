// The Qt adaptors of the list fillers and the company label of a window.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QWidget>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/controles.h"
#include "support/base_prueba.h"

// Fills real Qt lists from SQL through ListaCombo and ListaWidget, two adaptors that let the same
// llenar_combo write into either widget and item_data_combo read back the id of the current row.
// The base fixture gives the connection and the recorder of warnings, which must stay empty on
// success and hold one entry for each failure. The company label test needs no table and takes its
// data from the shared session.
class Controles : public PruebaBD {};
TAZVEL_SOLO_ESCRITORIO(Controles);

TEST_P(Controles, ComboYListaGuardanElId)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table dpto (dpt_id int, dpt_des varchar(30))"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into dpto values (7,'Ventas'),(3,'Compras')"));
    QComboBox combo;
    ListaCombo lc(&combo);
    // The fixed entry goes in at index 0 and becomes current. Sorted by description, Compras (3)
    // is then at 1 and Ventas (7) at 2.
    llenar_combo(c(), "(Todos)", lc, "select dpt_id, dpt_des from dpto order by dpt_des");
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), 0);
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.currentText(), "Ventas");
    EXPECT_EQ(item_data_combo(lc), 7);

    QListWidget lista;
    ListaWidget lw(&lista);
    // An empty first text adds no entry, so only the two rows of the table are counted.
    llenar_combo(c(), "", lw, "select dpt_id, dpt_des from dpto order by dpt_id");
    ASSERT_EQ(lista.count(), 2);
    // Unlike the combo, the list has no current row after filling, and the id read is then -1.
    EXPECT_EQ(item_data_combo(lw), -1);
    lista.setCurrentRow(1);
    EXPECT_EQ(item_data_combo(lw), 7);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

// A filler that fails: the adaptor shows the failure in the warning box,
// the entries added before it stay.
TEST_P(Controles, UnFalloDelLlenadoSeMuestra)
{
    QComboBox combo;
    ListaCombo lc(&combo);
    llenar_combo(c(), "(Todos)", lc, "select x from no_existe");
    EXPECT_EQ(combo.count(), 1);
    llenar_combo_tabla(c(), lc, "no es tabla");
    ASSERT_EQ(avisos_->mostrados.size(), 2u);
    EXPECT_EQ(avisos_->mostrados[0].tipo, TipoAviso::Advertencia);
    EXPECT_EQ(avisos_->mostrados[0].titulo, "Tazvel Manager Advertencia");
    EXPECT_FALSE(avisos_->mostrados[0].texto.isEmpty());
    EXPECT_EQ(avisos_->mostrados[1].texto, "Nombre de tabla no válido: no es tabla");
}

TEST_P(Controles, EtiquetaDeEmpresaUnaSolaVez)
{
    sesion().empresa.empresa_rif = " J-1 ";
    sesion().empresa.empresa_razon_social = "ACME ";
    QWidget w;
    w.resize(600, 400);
    mostrar_empresa(&w);
    sesion().empresa.empresa_razon_social = "OTRA";
    mostrar_empresa(&w);
    const auto etiquetas = w.findChildren<QLabel*>("lblDinamic");
    // The second call finds the label already there and leaves it alone: still one label, with the
    // first name and not OTRA. Its text is both fields trimmed and joined by one space.
    ASSERT_EQ(etiquetas.size(), 1);
    EXPECT_EQ(etiquetas[0]->text(), "J-1 ACME");
}
