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
#include "common/sesion.h"
#include "common/ui/busqueda_ventana.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

namespace {
void ajustes_de_busqueda_ventana()
{
    static QTemporaryDir carpeta;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, carpeta.path());
}

// Runs `f` on the modal window once it shows; closes it after a while if
// `f` did not, so that no test can hang.
void tecla(QWidget* w, int k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

QStringList textos(QTreeWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        r << l->topLevelItem(i)->text(0);
    return r;
}
}  // namespace

class BusquedaVentana : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        ajustes_de_busqueda_ventana();
        guardar_todos_los_trabajadores(false);
        const char* cuenta = "insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, "
                             "banco_caja, aju_inf, depreciable) values (?,?,-1,0,0,0,0,0,0)";
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"42", "CAJA"}));
        ASSERT_TRUE(ejecutar_sql(c(), cuenta, {"A-7", "CAJA CHICA"}));
        const char* trabajador = "insert into trabajador (id_trabajador, nombre, apellido, cond_laboral, vendedor, "
                                 "instalador, cobrador, zurdo) values (?,?,?,?,0,0,0,0)";
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {1, "Ana", "Pérez", "Activo"}));
        ASSERT_TRUE(ejecutar_sql(c(), trabajador, {2, "Luis", "Arias", "Liquidado"}));
    }
};
TAZVEL_SOLO_ESCRITORIO(BusquedaVentana);

TEST_P(BusquedaVentana, VerCodigoYEleccionConEnter)
{
    al_mostrarse([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Buscar");
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        auto* ver = d->findChild<QCheckBox*>("chkVer");
        EXPECT_EQ(d->findChild<QLineEdit*>("txtBuscar")->text(), "caja");
        EXPECT_EQ(textos(lista), (QStringList{"00000042  -  CAJA", "A-7  -  CAJA CHICA"}));
        ver->click();
        EXPECT_EQ(textos(lista), (QStringList{"CAJA", "CAJA CHICA"}));
        lista->setCurrentItem(lista->topLevelItem(1));
        tecla(lista, Qt::Key_Return);
    });
    const auto e = elegir_busqueda(0, "caja");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->codigo, "A-7");
    EXPECT_EQ(e->tipo, "xx");
}

TEST_P(BusquedaVentana, EscapeYSalirNoEligen)
{
    al_mostrarse([](QDialog* d) {
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        lista->setCurrentItem(lista->topLevelItem(1));
        tecla(d->findChild<QLineEdit*>("txtBuscar"), Qt::Key_Escape);
    });
    EXPECT_FALSE(elegir_busqueda(0, ""));
    al_mostrarse([](QDialog* d) { d->findChild<QPushButton*>("CmdSalir")->click(); });
    EXPECT_FALSE(elegir_busqueda(0, ""));
}

TEST_P(BusquedaVentana, AceptarConListaVaciaNoCierra)
{
    // Kind 7 has no statement for a blank text.
    al_mostrarse([](QDialog* d) {
        EXPECT_EQ(d->findChild<QTreeWidget*>("Lista")->topLevelItemCount(), 0);
        d->findChild<QPushButton*>("cmdAceptar")->click();
        EXPECT_TRUE(d->isVisible());
        d->findChild<QPushButton*>("CmdSalir")->click();
    });
    EXPECT_FALSE(elegir_busqueda(7, " "));
}

TEST_P(BusquedaVentana, TodosLosTrabajadoresRecordadoYBuscado)
{
    al_mostrarse([](QDialog* d) {
        auto* lista = d->findChild<QTreeWidget*>("Lista");
        d->findChild<QCheckBox*>("chkVer")->click();
        EXPECT_EQ(textos(lista), QStringList{"Pérez Ana"});
        d->findChild<QCheckBox*>("ChkTrab")->click();
        // Refilled by the next search only.
        EXPECT_EQ(lista->topLevelItemCount(), 1);
        tecla(d->findChild<QLineEdit*>("txtBuscar"), Qt::Key_Return);
        EXPECT_EQ(textos(lista), (QStringList{"Arias Luis", "Pérez Ana"}));
        lista->setCurrentItem(lista->topLevelItem(0));
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    const auto e = elegir_busqueda(10, "");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->codigo, "2");
    EXPECT_TRUE(todos_los_trabajadores());
    FrmBusAsi otra;
    EXPECT_TRUE(otra.findChild<QCheckBox*>("ChkTrab")->isChecked());
    EXPECT_TRUE(otra.findChild<QCheckBox*>("chkVer")->isChecked());
}
