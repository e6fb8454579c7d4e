// The selection window: preselection, "Aceptar", "Salir" and the catalogue
// button that reloads the list.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "common/ui/seleccion_ventana.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

class SeleccionVentana : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    void preparar() override
    {
        ASSERT_TRUE(ejecutar_sql(c(), "insert into cta_adicional (cta_id, cta_des) values (3,'Anticipos'),"
                                      "(12,'Caja chica')"));
    }
    void TearDown() override
    {
        FrmvMaq::instalar_catalogo("Obras", {});
        PruebaBD::TearDown();
    }
};
TAZVEL_SOLO_ESCRITORIO(SeleccionVentana);

TEST_P(SeleccionVentana, PreseleccionYAceptar)
{
    PeticionSeleccion p;
    p.modo = 3;
    p.valor = 12;
    al_mostrarse([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Cuentas Contables");
        auto* combo = d->findChild<QComboBox*>("cmbMaquina");
        EXPECT_EQ(combo->currentText(), "Caja chica");
        combo->setCurrentIndex(combo->findText("Anticipos"));
        d->findChild<QPushButton*>("cmdAdd")->click();
    });
    EXPECT_EQ(elegir_seleccion(p), std::optional<QVariant>(QVariant("3")));
}

TEST_P(SeleccionVentana, SalirNoEligeNada)
{
    PeticionSeleccion p;
    p.modo = 7;
    p.valor = 2;
    al_mostrarse([](QDialog* d) {
        auto* combo = d->findChild<QComboBox*>("cmbMaquina");
        EXPECT_EQ(combo->currentText(), "Precio 3");
        combo->setCurrentIndex(0);
        d->findChild<QPushButton*>("cmdSalir")->click();
    });
    EXPECT_EQ(elegir_seleccion(p), std::nullopt);
}

TEST_P(SeleccionVentana, CatalogoRecargaLaLista)
{
    int abiertas = 0;
    FrmvMaq::instalar_catalogo("Obras", [&abiertas](QWidget*) {
        ++abiertas;
        (void)ejecutar_sql(conexion(), "insert into obras (obr_id, obr_des, obr_obs) values (7,'Techo','')");
    });
    PeticionSeleccion p;
    p.modo = 9;
    al_mostrarse([](QDialog* d) {
        auto* combo = d->findChild<QComboBox*>("cmbMaquina");
        auto* boton = d->findChild<QPushButton*>("cmdMaq");
        EXPECT_EQ(boton->text(), "Obras");
        EXPECT_EQ(combo->count(), 1);
        boton->click();
        ASSERT_EQ(combo->count(), 2);
        combo->setCurrentIndex(1);
        d->findChild<QPushButton*>("cmdAdd")->click();
    });
    EXPECT_EQ(elegir_seleccion(p), std::optional<QVariant>(QVariant("7")));
    EXPECT_EQ(abiertas, 1);
}
