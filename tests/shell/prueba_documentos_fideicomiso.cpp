// The trust window's run of custom documents through the merge the office
// room installs: one printer dialog for the run, one job per worker.
#include <QTemporaryDir>

#include "benefits/fideicomiso.h"
#include "common/ui/enlace_documentos.h"
#include "office/apoyo_documentos.h"
#include "office/ui/ventanas_office.h"

namespace {

// A Word template with two fields is merged for a list of workers, with the printer dialog and the
// print jobs replaced by recorders. The fixture writes the template and registers the office
// windows; each test then creates a merge, hands it to documentos_fideicomiso and counts dialogs
// and jobs. One merge object serves a whole run, which is how a single dialog answer covers all
// its documents.
class DocumentosFideicomiso : public PruebaDocumentos {
protected:
    void preparar() override
    {
        // This override replaces the base set-up, so the base version has to be called by name.
        PruebaDocumentos::preparar();
        registrar_ventanas_office();
        for (int id : {7, 8, 9})
            empleado(id, "1000");
        plantilla = carpeta.filePath(QStringLiteral("recibo.docx"));
        escribir_docx(plantilla, parrafo("Recibo de TAZVEL_NOMBRE_TRA, año TAZVEL_VAR01_TRA"), "");
    }
    QTemporaryDir carpeta;
    QString plantilla;
    DialogoImpresoraDocumentos dialogo;
    ImpresionGrabada impresion;
};
TAZVEL_SOLO_ESCRITORIO(DocumentosFideicomiso);

TEST_P(DocumentosFideicomiso, UnDialogoYUnTrabajoPorTrabajador)
{
    ASSERT_TRUE(hay_combinacion_documentos());
    dialogo.copias = 2;
    auto combinacion = crear_combinacion_documentos({2024, 6, 30}, nullptr);
    ASSERT_TRUE(combinacion);
    const auto impresos = documentos_fideicomiso(plantilla, {7, 8, 9}, {2024, 6, 30}, *combinacion);
    ASSERT_TRUE(impresos.ok()) << mensaje_de(impresos).toStdString();
    EXPECT_EQ(*impresos, 3);
    EXPECT_EQ(dialogo.veces, 1);
    ASSERT_EQ(impresion.trabajos.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Jobs follow the order of the ids, so job 0 must carry Nombre7 and job 2 Nombre9. The
        // year comes from the 2024-06-30 date.
        EXPECT_NE(impresion.trabajos[i].xml.find("Recibo de Nombre" + std::to_string(7 + i) + ", año 2024"),
                  std::string::npos)
            << impresion.trabajos[i].xml;
        EXPECT_EQ(impresion.trabajos[i].copias, 2);
    }
}

TEST_P(DocumentosFideicomiso, UnDialogoCanceladoNoImprimeNada)
{
    dialogo.cancelar = true;
    auto combinacion = crear_combinacion_documentos({2024, 6, 30}, nullptr);
    const auto impresos = documentos_fideicomiso(plantilla, {7, 8, 9}, {2024, 6, 30}, *combinacion);
    ASSERT_FALSE(impresos.ok());
    EXPECT_EQ(impresos.error().mensaje(), "Impresión Cancelada");
    EXPECT_EQ(dialogo.veces, 1);
    EXPECT_TRUE(impresion.trabajos.empty());

    // An unknown worker stops the run before his document.
    dialogo.cancelar = false;
    // The second run gets its own merge, since the first one ended in a cancelled dialog.
    combinacion = crear_combinacion_documentos({2024, 6, 30}, nullptr);
    const auto parcial = documentos_fideicomiso(plantilla, {7, 99, 8}, {2024, 6, 30}, *combinacion);
    ASSERT_FALSE(parcial.ok());
    EXPECT_EQ(parcial.error().mensaje(), "El trabajador 99 no existe");
    // The cancelled run left no job, so the one counted is worker 7's: it stays printed, and
    // worker 8 after the unknown 99 is not reached.
    EXPECT_EQ(impresion.trabajos.size(), 1u);
}

}  // namespace
