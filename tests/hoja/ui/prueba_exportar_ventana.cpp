// The export from a report window: its grid "fpReporte", then the messages
// the window shows around the workbook (the file written, the key refused,
// a window without the grid).
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include "bd/consulta.h"
#include "hoja/hoja.h"
#include "hoja/ui/exportar_ventana.h"
#include "hoja/ui/hoja_grid.h"
#include "support/base_prueba.h"

namespace {
// Answers the export's questions from two fields, so a test chooses the key and the folder without
// opening a dialog.
class DialogosVentanaGuion final : public DialogosExportacion {
public:
    QString pedir_clave() override { return clave.trimmed(); }
    std::optional<QString> elegir_carpeta(const QString&) override { return carpeta; }
    QString clave;
    QString carpeta;
};
}  // namespace

class ExportarVentana : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        // Stores a known key for this seller, so that "nada" can be refused later.
        ASSERT_TRUE(ejecutar_sql(c(), "update vendedores set id_clave='s3cr3t' where codigo='000000000'"));
        ventana_.setObjectName("FrmNominaProcesada");
        ventana_.setWindowTitle("Nómina Procesada");
        // The window is the grid's parent and deletes it, so the fixture keeps no pointer to it.
        auto* grid = new GridHoja(&ventana_);
        // The export finds the grid by this name; without it the call ends as in the last part of
        // the test.
        grid->setObjectName("fpReporte");
        grid->hoja().poner_columnas(2);
        grid->hoja().poner_filas(2);
        grid->hoja().celda(1, 1).texto("Sueldo");
        dialogos_.carpeta = dir_.path();
    }
    QWidget ventana_;
    QTemporaryDir dir_;
    DialogosVentanaGuion dialogos_;
};
TAZVEL_SOLO_ESCRITORIO(ExportarVentana);

TEST_P(ExportarVentana, MensajesDeLaVentana)
{
    // With excel at 0 the export goes through although the scripted key is still empty; with -1,
    // further down, the key is checked.
    ASSERT_TRUE(ejecutar_sql(c(), "update empresa set excel=0"));
    EXPECT_EQ(exportar_excel(&ventana_, dialogos_), ResultadoExportacion::Exportado);
    // The file name is chosen by the export, so it is read from the folder. The count is asserted
    // because hechos[0] is used below.
    const QStringList hechos = QDir(dir_.path()).entryList(QDir::Files);
    ASSERT_EQ(hechos.size(), 1);
    // The notices pile up during the test, so each step expects one more and looks at the newest.
    ASSERT_EQ(avisos_->mostrados.size(), 1u);
    EXPECT_EQ(avisos_->mostrados[0].tipo, TipoAviso::Informacion);
    EXPECT_EQ(avisos_->mostrados[0].texto, "Documento generado en \n" + dir_.filePath(hechos[0]));
    EXPECT_TRUE(hechos[0].endsWith(".xlsx"));

    // The key refused: the warning, nothing written.
    ASSERT_TRUE(ejecutar_sql(c(), "update empresa set excel=-1"));
    dialogos_.clave = "nada";
    EXPECT_EQ(exportar_excel(&ventana_, dialogos_), ResultadoExportacion::Negado);
    ASSERT_EQ(avisos_->mostrados.size(), 2u);
    EXPECT_EQ(avisos_->mostrados[1].tipo, TipoAviso::Advertencia);
    EXPECT_EQ(avisos_->mostrados[1].texto, "CLAVE NO VÁLIDA");

    // A window without the report's grid.
    QWidget otra;
    // The key is still the wrong one, yet the result is Fallido and not Negado: the missing grid
    // is noticed before the key is refused.
    EXPECT_EQ(exportar_excel(&otra, dialogos_), ResultadoExportacion::Fallido);
    ASSERT_EQ(avisos_->mostrados.size(), 3u);
    EXPECT_EQ(avisos_->mostrados[2].texto, "La ventana no tiene la hoja del reporte (fpReporte)");
    // Still the single workbook of the first export; neither failed call left a file.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1);
}
