// The selection window: preselection, "Aceptar", "Salir" and the catalogue
// button that reloads the list.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "bd/consulta.h"
#include "common/listas.h"
#include "common/sesion.h"
#include "common/ui/seleccion_ventana.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

namespace {
// A mode of the test's own over the users of letter Z, its value
// preselected, its catalogue button "Usuarios".
constexpr int modo_prueba_ventana = 90;
// Builds the list for the test's mode. The catalogue button's reload is expected to pick up new
// rows through this same query. Preselection runs only for a numeric valor: 12 is bound as the
// second placeholder and selects "Caja chica".
AspectoSeleccion usuarios_z_ventana(Conexion& c, ControlLista& lista, const PeticionSeleccion& p)
{
    AspectoSeleccion a;
    a.titulo = "Usuarios Z";
    a.boton = "Usuarios";
    llenar_lista_seleccion(c, lista, "select codigo, nombre from vendedores where tipo=? order by codigo", {"Z"});
    if (es_valor_numerico(p.valor))
        preseleccionar_seleccion(c, lista, "select codigo, nombre from vendedores where tipo=? and codigo=?",
                                 {"Z", p.valor});
    return a;
}
// The type is fixed to 'Z' so that each inserted row falls inside the list's filter; the
// placeholders are code and name.
const char* usuario_z = "insert into vendedores (tipo, codigo, nombre, activo) values ('Z',?,?,-1)";
}  // namespace

// Gives each test the registered mode and two users of type Z. The combo can hold more entries
// than those two, so the users are looked up by text, not by a fixed index.
class SeleccionVentana : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    void preparar() override
    {
        registrar_modo_seleccion(modo_prueba_ventana, usuarios_z_ventana);
        ASSERT_TRUE(ejecutar_sql(c(), usuario_z, {"12", "Caja chica"}));
        ASSERT_TRUE(ejecutar_sql(c(), usuario_z, {"3", "Anticipos"}));
    }
    void TearDown() override
    {
        // The catalogue test installs a lambda holding a reference to its local counter, so it is
        // replaced here before that reference can be used again.
        FrmvMaq::instalar_catalogo("Usuarios", {});
        PruebaBD::TearDown();
    }
};
TAZVEL_SOLO_ESCRITORIO(SeleccionVentana);

TEST_P(SeleccionVentana, PreseleccionYAceptar)
{
    PeticionSeleccion p;
    p.modo = modo_prueba_ventana;
    p.valor = 12;
    // Set up before elegir_seleccion, which returns only once the dialog has closed; the callback
    // must therefore end by pressing a button that closes it.
    al_mostrarse([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Usuarios Z");
        auto* combo = d->findChild<QComboBox*>("cmbMaquina");
        EXPECT_EQ(combo->currentText(), "Caja chica");
        combo->setCurrentIndex(combo->findText("Anticipos"));
        d->findChild<QPushButton*>("cmdAdd")->click();
    });
    // The result is the code as text, "3", not the name shown in the combo.
    EXPECT_EQ(elegir_seleccion(p), std::optional<QVariant>(QVariant("3")));
}

TEST_P(SeleccionVentana, SalirNoEligeNada)
{
    PeticionSeleccion p;
    // This mode is not one the fixture registers. Value 2 preselects "Precio 3", so the value is
    // not the number in the label.
    p.modo = 7;
    p.valor = 2;
    al_mostrarse([](QDialog* d) {
        auto* combo = d->findChild<QComboBox*>("cmbMaquina");
        EXPECT_EQ(combo->currentText(), "Precio 3");
        // Touches the selection before leaving, so the nullopt below shows that "cmdSalir"
        // discards it.
        combo->setCurrentIndex(0);
        d->findChild<QPushButton*>("cmdSalir")->click();
    });
    EXPECT_EQ(elegir_seleccion(p), std::nullopt);
}

TEST_P(SeleccionVentana, CatalogoRecargaLaLista)
{
    int abiertas = 0;
    // Plays the catalogue window: it adds a user while the selection dialog is still open.
    FrmvMaq::instalar_catalogo("Usuarios", [&abiertas](QWidget*) {
        ++abiertas;
        (void)ejecutar_sql(conexion(), usuario_z, {"7", "Techo"});
    });
    PeticionSeleccion p;
    p.modo = modo_prueba_ventana;
    al_mostrarse([](QDialog* d) {
        auto* combo = d->findChild<QComboBox*>("cmbMaquina");
        auto* boton = d->findChild<QPushButton*>("cmdMaq");
        EXPECT_EQ(boton->text(), "Usuarios");
        EXPECT_EQ(combo->count(), 3);
        boton->click();
        // Read straight after click(), so the reload must finish within the click: 3 entries plus
        // "Techo" make 4.
        ASSERT_EQ(combo->count(), 4);
        combo->setCurrentIndex(combo->findText("Techo"));
        d->findChild<QPushButton*>("cmdAdd")->click();
    });
    EXPECT_EQ(elegir_seleccion(p), std::optional<QVariant>(QVariant("7")));
    EXPECT_EQ(abiertas, 1);
}
