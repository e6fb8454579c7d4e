// The trust window's run of custom documents through the merge the office
// room installs: one printer dialog for the run, one job per worker.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "benefits/fideicomiso.h"
#include "common/sesion.h"
#include "benefits/ui/frm_fideicomiso.h"
#include "benefits/ui/ventanas_benefits.h"
#include "engine/ui/enlace_documentos.h"
#include "office/apoyo_documentos_ui.h"
#include "office/documentos_personalizados.h"
#include "office/ui/frm_lst_doc.h"
#include "office/ui/ventanas_office.h"
#include "support/ventanas_guion.h"

namespace {

// Prints one template for a list of workers through documentos_fideicomiso and checks what reached
// the printer. The fixture lays the workers 7, 8 and 9 and writes the template to a temporary
// folder. A test sets the answer of the scripted dialog before the run, because the run asks it,
// and afterwards reads how often it was shown and which jobs were recorded. The last test reaches
// the same printing through the window's button, with a scripted opener playing the clerk in the
// document list.
class DocumentosFideicomiso : public PruebaDocumentos {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }
    void preparar() override
    {
        PruebaDocumentos::preparar();
        registrar_ventanas_office();
        for (int id : {7, 8, 9})
            empleado(id, "1000");
        // Two marks for the merge to fill: the worker's name and the year of the date. For worker
        // 7 at 30/06/2024 the text becomes "Recibo de Nombre7, año 2024".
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
    dialogo.copias = 2;
    auto combinacion = crear_combinacion_documentos({2024, 6, 30}, nullptr);
    ASSERT_TRUE(combinacion);
    const auto impresos = documentos_fideicomiso(plantilla, {7, 8, 9}, {2024, 6, 30}, *combinacion);
    ASSERT_TRUE(impresos.ok()) << mensaje_de(impresos).toStdString();
    // Counts documents, not sheets: three workers at two copies give 3, not 6.
    EXPECT_EQ(*impresos, 3);
    EXPECT_EQ(dialogo.veces, 1);
    ASSERT_EQ(impresion.trabajos.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Jobs keep the order of the ids handed in, so job i is worker 7 + i: the last, i = 2,
        // must read "Recibo de Nombre9, año 2024".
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
    // One showing for three workers: the cancel ends the run instead of asking again at worker 8.
    EXPECT_EQ(dialogo.veces, 1);
    EXPECT_TRUE(impresion.trabajos.empty());

    // An unknown worker stops the run before his document.
    dialogo.cancelar = false;
    combinacion = crear_combinacion_documentos({2024, 6, 30}, nullptr);
    const auto parcial = documentos_fideicomiso(plantilla, {7, 99, 8}, {2024, 6, 30}, *combinacion);
    ASSERT_FALSE(parcial.ok());
    EXPECT_EQ(parcial.error().mensaje(), "El trabajador 99 no existe");
    // Worker 7 is already printed when 99 fails, and that job stays; worker 8, after the failure,
    // is not reached.
    EXPECT_EQ(impresion.trabajos.size(), 1u);
}

// The trust window's "Documentos": the list opened by name, the template
// chosen there with "Fideicomiso", one document per ticked worker with the
// end month's year; "Salir" prints nothing.
TEST_P(DocumentosFideicomiso, LaVentanaDeFideicomisoImprimeLosMarcados)
{
    registrar_ventanas_benefits();
    ASSERT_TRUE(guardar_documento(c(), {0, QStringLiteral("Recibo"), plantilla, {}}, tipo_documento_sel).ok());
    std::unique_ptr<FrmFideicomiso> v(qobject_cast<FrmFideicomiso*>(
        crear_ventana(QStringLiteral("FrmFideicomiso"), nullptr,
                      SeleccionFideicomiso{QStringLiteral("04/2024"), QStringLiteral("06/2024"), 0, 0})));
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->cmdDocumentos->isEnabled());
    for (int id : {7, 8, 9}) {
        auto* fila = new QTreeWidgetItem(v->lwTxt, {QStringLiteral("linea"), QString::number(id)});
        // 7 and 9 are ticked and 8 is not, so the second click below must give two jobs.
        fila->setCheckState(0, id == 8 ? Qt::Unchecked : Qt::Checked);
    }
    AbridorGuion abridor;
    bool elegir = false;
    // The lambda holds elegir by reference, so the same script leaves the list on the first click
    // and chooses the template on the second.
    abridor.al_abrir = [&] {
        std::unique_ptr<FrmlstDoc> lista(qobject_cast<FrmlstDoc*>(
            crear_ventana(abridor.pedidos.back().nombre, nullptr, abridor.pedidos.back().argumento)));
        ASSERT_TRUE(lista);
        // The saved template is on the second row of the list, index 1.
        lista->Lista->setCurrentItem(lista->Lista->topLevelItem(1));
        if (elegir)
            lista->cmdFideicomiso->click();
        else
            lista->cmdSalir->click();
    };
    v->cmdDocumentos->click();
    ASSERT_EQ(abridor.pedidos.size(), 1u);
    EXPECT_EQ(abridor.pedidos[0].nombre, "FrmlstDoc");
    EXPECT_EQ(dialogo.veces, 0);
    EXPECT_TRUE(impresion.trabajos.empty());

    elegir = true;
    v->cmdDocumentos->click();
    // The window turns its end month "06/2024" into that month's last day and leaves it in the
    // session.
    EXPECT_EQ(sesion().fecha_hasta_actual, QDate(2024, 6, 30));
    EXPECT_EQ(dialogo.veces, 1);
    // The first click added no job, so both belong to the second one.
    ASSERT_EQ(impresion.trabajos.size(), 2u);
    EXPECT_NE(impresion.trabajos[0].xml.find("Recibo de Nombre7, año 2024"), std::string::npos);
    EXPECT_NE(impresion.trabajos[1].xml.find("Recibo de Nombre9, año 2024"), std::string::npos);
    EXPECT_TRUE(avisos_->textos().empty());
}

}  // namespace
