// A child window shown with its use counted.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>

#include "bd/consulta.h"
#include "common/permisos.h"
#include "common/sesion.h"
#include "common/ui/permisos_ventanas.h"
#include "support/base_prueba.h"

// Shows one child window twice through mostrar_formulario and then reads its row in mas_usados.
// The second call reuses the same widget, so the count must rise while the QMdiArea still holds a
// single subwindow. A second window, shown with false, must leave no row at all.
class PermisosVentanas : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
};
TAZVEL_SOLO_ESCRITORIO(PermisosVentanas);

TEST_P(PermisosVentanas, FormularioHijoContado)
{
    // Static because QSettings::setPath is process-wide: the directory has to outlive this test
    // body, as later settings would still be written there.
    static QTemporaryDir ajustes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    guardar_login("CONTABLE");

    QMainWindow principal;
    principal.setObjectName("MDIPrincipal");
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.show();

    // Created without a parent; the QMdiSubWindow that takes it as its widget becomes its owner,
    // so it is not deleted here.
    auto* ventana = new QWidget;
    ventana->setObjectName("FrmTrab");
    ventana->setWindowTitle("Trabajadores");
    mostrar_formulario(ventana, true);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().first()->widget(), ventana);
    EXPECT_TRUE(ventana->isVisible());

    mostrar_formulario(ventana, true);
    EXPECT_EQ(area->subWindowList().size(), 1);
    Consulta q(c(),
               "select uso, modal, nombre, sistema from mas_usados where id_login='CONTABLE' and formulario='FrmTrab'");
    ASSERT_TRUE(q.ejecutar() && q.siguiente());
    // Two counted calls give 2. The row is found by object name, but its nombre comes from the
    // window title.
    EXPECT_EQ(q.entero(0), 2);
    EXPECT_EQ(q.entero(1), 0);
    EXPECT_EQ(q.texto(2), "Trabajadores");
    EXPECT_EQ(q.texto(3), "Personal");

    // Shown without counting.
    QWidget otra;
    otra.setObjectName("FrmOtra");
    mostrar_formulario(&otra, false);
    EXPECT_EQ(valor_unico(c(), "select count(*) from mas_usados where formulario='FrmOtra'").toInt(), 0);
}
