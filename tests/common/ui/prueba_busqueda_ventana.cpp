// The search window: what it lists, how a choice comes back, and that a
// cancel or an empty list leaves the caller's values alone.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "bd/consulta.h"
#include "bd/dialecto.h"
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"
#include "support/ventanas_guion.h"

namespace {
// Puts the user's settings in a temporary folder, so the tests neither read nor change the real
// ones. The folder is static and lasts until the program ends, so every test here shares one
// store.
void ajustes_de_busqueda_ventana()
{
    static QTemporaryDir carpeta;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, carpeta.path());
}

}  // namespace

// A kind of the test's own over the users of letter Z: no statement for a
// blank text, all of them for "*"; with every worker asked, the inactive
// too.
constexpr int tipo_prueba_ventana = 90;
// Builds the statement for a search text. False means that there is nothing to run and the list
// stays empty; sql and valores are then left untouched.
bool usuarios_z_ventana(const Dialecto& d, const QString& texto, bool todos, QString* sql, QVariantList* valores)
{
    if (texto.trimmed().isEmpty())
        return false;
    *sql = "select codigo, nombre as descripcion, 'xx' as tipo from vendedores where tipo='Z' and nombre like ?";
    *valores = {patron_busqueda(texto == "*" ? QString() : texto)};
    // The marker and its value are added together, after those of the name, so the values keep the
    // order of the question marks. The order by has to wait until this condition is in.
    if (!todos) {
        *sql += " and activo=?";
        *valores << d.valor_verdadero;
    }
    *sql += " order by nombre";
    return true;
}

class BusquedaVentana : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        ajustes_de_busqueda_ventana();
        // The choice is remembered in the settings, and one of the tests below turns it on, so it
        // is put back to off before each test.
        guardar_todos_los_trabajadores(false);
        registrar_tipo_busqueda(tipo_prueba_ventana, usuarios_z_ventana);
        const char* usuario = "insert into vendedores (tipo, codigo, nombre, activo) values ('Z',?,?,?)";
        // The three users cover a numeric code, a code with letters and an inactive user, who is
        // listed only when all workers are asked for.
        ASSERT_TRUE(ejecutar_sql(c(), usuario, {"42", "CAJA", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), usuario, {"A-7", "CAJA CHICA", -1}));
        ASSERT_TRUE(ejecutar_sql(c(), usuario, {"2", "ARIAS", 0}));
    }
};
TAZVEL_SOLO_ESCRITORIO(BusquedaVentana);

TEST_P(BusquedaVentana, VerCodigoYEleccionConEnter)
{
    // The steps are set up before the window opens, because elegir_busqueda returns only once the
    // window has closed.
    al_mostrarse([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Buscar");
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        auto* ver = d->findChild<QCheckBox*>("chkVer");
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "caja");
        // A numeric code is shown padded to eight digits, 42 as 00000042, while A-7 is shown as it
        // is.
        EXPECT_EQ(textos_lista(lista), (QStringList{"00000042  -  CAJA", "A-7  -  CAJA CHICA"}));
        ver->click();
        EXPECT_EQ(textos_lista(lista), (QStringList{"CAJA", "CAJA CHICA"}));
        lista->setCurrentItem(lista->topLevelItem(1));
        // Enter on the list chooses the current row and closes the window; in the text box it
        // searches again.
        pulsar_tecla(lista, Qt::Key_Return);
    });
    const auto e = elegir_busqueda(tipo_prueba_ventana, "caja");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->codigo, "A-7");
    EXPECT_EQ(e->tipo, "xx");
}

TEST_P(BusquedaVentana, EscapeYSalirNoEligen)
{
    al_mostrarse([](QDialog* d) {
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        // A row is selected first, so the empty answer comes from Escape and not from a lack of
        // choice.
        lista->setCurrentItem(lista->topLevelItem(1));
        pulsar_tecla(d->findChild<QLineEdit*>("txtBuscar"), Qt::Key_Escape);
    });
    EXPECT_FALSE(elegir_busqueda(tipo_prueba_ventana, "*"));
    // The window opens a second time and needs its own steps.
    al_mostrarse([](QDialog* d) { d->findChild<QPushButton*>("CmdSalir")->click(); });
    EXPECT_FALSE(elegir_busqueda(tipo_prueba_ventana, "*"));
}

TEST_P(BusquedaVentana, AceptarConListaVaciaNoCierra)
{
    // The kind has no statement for a blank text.
    al_mostrarse([](QDialog* d) {
        EXPECT_EQ(d->findChild<QTreeWidget*>("Lista")->topLevelItemCount(), 0);
        d->findChild<QPushButton*>("cmdAceptar")->click();
        EXPECT_TRUE(d->isVisible());
        // Accepting has left the window open, so the steps must close it themselves or
        // elegir_busqueda would not return.
        d->findChild<QPushButton*>("CmdSalir")->click();
    });
    EXPECT_FALSE(elegir_busqueda(tipo_prueba_ventana, " "));
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(BusquedaVentana, TodosLosTrabajadoresRecordadoYBuscado)
{
    al_mostrarse([](QDialog* d) {
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        // With the codes hidden, the lists below can be compared by name alone.
        d->findChild<QCheckBox*>("chkVer")->click();
        EXPECT_EQ(textos_lista(lista), (QStringList{"CAJA", "CAJA CHICA"}));
        d->findChild<QCheckBox*>("ChkTrab")->click();
        // Listed again at once, and by the next search.
        EXPECT_EQ(textos_lista(lista), (QStringList{"ARIAS", "CAJA", "CAJA CHICA"}));
        pulsar_tecla(d->findChild<QLineEdit*>("txtBuscar"), Qt::Key_Return);
        EXPECT_EQ(textos_lista(lista), (QStringList{"ARIAS", "CAJA", "CAJA CHICA"}));
        lista->setCurrentItem(lista->topLevelItem(0));
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    const auto e = elegir_busqueda(tipo_prueba_ventana, "*");
    ASSERT_TRUE(e);
    // The code comes back as stored, without the padding of the list.
    EXPECT_EQ(e->codigo, "2");
    EXPECT_TRUE(todos_los_trabajadores());
    // A new window takes both boxes from the settings, which shows that the choices outlive the
    // window that made them.
    FrmBusAsi otra;
    EXPECT_TRUE(otra.findChild<QCheckBox*>("ChkTrab")->isChecked());
    EXPECT_TRUE(otra.findChild<QCheckBox*>("chkVer")->isChecked());
}

// A kind whose table is gone: the window shows the database's message, and
// no list that would read as "nothing matches".
TEST_P(BusquedaVentana, LecturaFallidaMuestraElMensaje)
{
    ASSERT_TRUE(ejecutar_sql(c(), "create table lista_z (codigo varchar(10), descripcion varchar(50))"));
    ASSERT_TRUE(ejecutar_sql(c(), "insert into lista_z values ('1','UNO')"));
    // This kind ignores the text and needs no values, so a search with nothing typed also runs its
    // statement.
    registrar_tipo_busqueda(91, [](const Dialecto&, const QString&, bool, QString* sql, QVariantList*) {
        *sql = "select codigo, descripcion, 'xx' as tipo from lista_z";
        return true;
    });
    al_mostrarse([](QDialog* d) {
        EXPECT_EQ(d->findChild<QTreeWidget*>("Lista")->topLevelItemCount(), 1);
        // The table goes while the window is open: the first reading works and the next one fails.
        // The steps capture nothing, so they use conexion() rather than the fixture's c().
        ASSERT_TRUE(ejecutar_sql(conexion(), "drop table lista_z"));
        pulsar_tecla(d->findChild<QLineEdit*>("txtBuscar"), Qt::Key_Return);
        // The row read before is cleared, so old results do not stay beside the failure.
        EXPECT_EQ(d->findChild<QTreeWidget*>("Lista")->topLevelItemCount(), 0);
        d->findChild<QPushButton*>("CmdSalir")->click();
    });
    EXPECT_FALSE(elegir_busqueda(91, ""));
    // Only the second reading failed, so one notice is expected; the size is asserted before
    // front() is used.
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    const QString aviso = avisos_->textos().front();
    EXPECT_EQ(aviso,
              "Ha sucedido el siguiente error: no se pudieron leer los datos: la base de datos no pudo "
              "hacerlo; el detalle quedó anotado para el soporte técnico");
    // An empty handler replaces the one above, so kind 91 no longer leads to a table that is gone.
    registrar_tipo_busqueda(91, {});
}
