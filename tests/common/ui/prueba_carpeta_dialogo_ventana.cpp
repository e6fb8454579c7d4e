// The folder window: the open folder comes back on "Aceptar", the starting
// value stays on "Cancelar".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "common/sesion.h"
#include "common/ui/carpeta_dialogo_ventana.h"
#include "support/herramientas.h"
#include "support/avisos_guion.h"

namespace {
// Drives the folder dialog from inside: each callback is handed to al_mostrarse before
// elegir_directorio runs, because that call returns only after the callback has closed the dialog.
// The fixture builds Reportes/Enero and Reportes/Febrero under a temporary root, and the tests
// compare the returned path with it. The helper here only highlights a row of the list; a Return
// key or a double click must follow to open that folder.
void elegir(QListWidget* l, const QString& texto)
{
    const auto items = l->findItems(texto, Qt::MatchExactly);
    // Exactly one match is required before items.first() is read. A failure here leaves this
    // helper only, not the callback that called it.
    ASSERT_EQ(items.size(), 1) << texto.toStdString();
    l->setCurrentItem(items.first());
}

}  // namespace

class CarpetaVentana : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciar_sesion();
        ASSERT_TRUE(QDir(dir_.path()).mkpath("Reportes/Enero"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("Reportes/Febrero"));
        // Resolved only after mkpath, since canonicalPath gives an empty string for a path that
        // does not exist. Links in the temporary path are gone from it.
        raiz_ = QDir(dir_.path()).canonicalPath();
    }
    QTemporaryDir dir_;
    QString raiz_;
    AvisosGuion avisos_;
};

TEST_F(CarpetaVentana, AceptarDevuelveLaCarpetaAbierta)
{
    al_mostrarse<FrmDirectorio>([](FrmDirectorio* d) {
        EXPECT_EQ(d->windowTitle(), "Directorio");
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    EXPECT_EQ(elegir_directorio(raiz_ + "/Reportes/Enero"), raiz_ + "/Reportes/Enero");

    // A highlighted folder is not the open one; a double click (or Enter)
    // opens it, ".." goes up.
    al_mostrarse<FrmDirectorio>([](FrmDirectorio* d) {
        auto* dir = d->findChild<QListWidget*>("Dir1");
        elegir(dir, "Febrero");
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    // The start has a trailing slash and the result has none.
    EXPECT_EQ(elegir_directorio(raiz_ + "/Reportes/"), raiz_ + "/Reportes");

    al_mostrarse<FrmDirectorio>([](FrmDirectorio* d) {
        auto* dir = d->findChild<QListWidget*>("Dir1");
        // From Reportes this goes up to the root, down into Reportes again and then into Febrero.
        // Each name is looked up afresh because opening a folder changes the rows.
        elegir(dir, "..");
        pulsar_tecla(dir, Qt::Key_Return);
        elegir(dir, "Reportes");
        pulsar_tecla(dir, Qt::Key_Return);
        elegir(dir, "Febrero");
        emit dir->itemDoubleClicked(dir->currentItem());
        d->findChild<QPushButton*>("cmdAceptar")->click();
    });
    EXPECT_EQ(elegir_directorio(raiz_ + "/Reportes"), raiz_ + "/Reportes/Febrero");
    EXPECT_TRUE(avisos_.mostrados.empty());
}

TEST_F(CarpetaVentana, CancelarNoDevuelveNinguna)
{
    al_mostrarse<FrmDirectorio>([](FrmDirectorio* d) {
        auto* dir = d->findChild<QListWidget*>("Dir1");
        elegir(dir, "Enero");
        pulsar_tecla(dir, Qt::Key_Return);
        // Enero is already open at this point, so the empty result shows that Esc discards the
        // navigation too.
        pulsar_tecla(dir, Qt::Key_Escape);
    });
    EXPECT_EQ(elegir_directorio(raiz_ + "/Reportes"), std::nullopt);
    al_mostrarse<FrmDirectorio>([](FrmDirectorio* d) { d->findChild<QPushButton*>("cmdCancelar")->click(); });
    EXPECT_EQ(elegir_directorio(raiz_ + "/Reportes"), std::nullopt);
}

TEST_F(CarpetaVentana, InicioVacioORaiz)
{
    // An empty or missing starting value opens the current folder, silently.
    for (const QString& inicio : {QString(), raiz_ + "/no/existe"}) {
        // Built directly and never shown, so no callback is needed to close it.
        FrmDirectorio d(inicio);
        EXPECT_EQ(d.carpeta_abierta(), QDir::current().absolutePath());
    }
    al_mostrarse<FrmDirectorio>([](FrmDirectorio* d) { d->findChild<QPushButton*>("cmdAceptar")->click(); });
    // The root keeps its slash, although a trailing one is dropped from longer paths.
    EXPECT_EQ(elegir_directorio("/"), "/");
    EXPECT_TRUE(avisos_.mostrados.empty());
}
