// The import as the windows run it: the information box with the columns,
// the questions in their order, the file asked for only after a Yes, and
// the success or failure box after the load.
#include <QTemporaryDir>

#include "bd/consulta.h"
#include "common/sesion.h"
#include "../apoyo_importacion.h"
#include "common/ui/importacion_ventana.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

class ImportacionVentana : public PruebaImportacionCatalogo {};
TAZVEL_SOLO_ESCRITORIO(ImportacionVentana);

TEST_P(ImportacionVentana, PreguntasDelMarco)
{
    const QString ruta = archivo("Código;Descripción\n8;Ocho\n");
    const QString formato = "El archivo a migrar debe tener lo siguiente:\nCódigo\nDescripción\n";
    struct Caso {
        std::vector<bool> respuestas;  // load, title, delete
        QString ruta;
        std::vector<QString> mostrados;
        QStringList filas;
    } casos[] = {
        // No to loading, or no file: no success box, nothing written.
        {{false}, ruta, {formato}, {"1=Uno", "2=Dos"}},
        {{true}, QString(), {formato, "No seleccionó ningún archivo"}, {"1=Uno", "2=Dos"}},
        {{true, true, false}, ruta, {formato, "¡Proceso realizado con éxito!"}, {"1=Uno", "2=Dos", "8=Ocho"}},
    };
    for (const Caso& caso : casos) {
        avisos_->mostrados.clear();
        for (bool si : caso.respuestas)
            avisos_->responder(si);
        bool pedida = false;
        const ResultadoImportacion r = importar_archivo(importacion_, [&] {
            pedida = true;
            return caso.ruta;
        });
        EXPECT_EQ(pedida, caso.respuestas[0]);
        EXPECT_EQ(r.estado.ok(), caso.filas.size() == 3);
        EXPECT_EQ(avisos_->textos(), caso.mostrados);
        EXPECT_EQ(filas(), caso.filas);
    }
    EXPECT_EQ(avisos_->preguntas, (std::vector<QString>{"¿Desea cargar?", "¿Desea cargar?", "¿Desea cargar?",
                                                        "¿El archivo tiene título?", "¿Confirma borrar?"}));

    // A failure shows the line that stopped it, and no success box.
    avisos_->mostrados.clear();
    for (bool si : {true, false, true})
        avisos_->responder(si);
    const ResultadoImportacion r = importar_archivo(importacion_, [&] { return ruta; });
    EXPECT_FALSE(r.estado.ok());
    ASSERT_EQ(avisos_->mostrados.size(), 2u);
    EXPECT_EQ(avisos_->mostrados[1].tipo, TipoAviso::Advertencia);
    EXPECT_TRUE(avisos_->mostrados[1].texto.contains("Línea 1 «Código;Descripción»"))
        << avisos_->mostrados[1].texto.toStdString();
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos", "8=Ocho"}));
}

// Lines left out by the import's own rule: a warning with the count stored
// and those lines in place of the success text; a counting import says how
// many went in.
TEST_P(ImportacionVentana, OmisionesYCuenta)
{
    importacion_.pregunta_borrar.clear();
    importacion_.motivo_omision = [](const LineaImportacion& l) {
        return l.campo(0) == "9" ? QStringLiteral("nueve no") : QString();
    };
    for (bool si : {true, false})
        avisos_->responder(si);
    ResultadoImportacion r = importar_archivo(importacion_, [&] { return archivo("8;Ocho\n9;Nueve\n"); });
    ASSERT_TRUE(r.estado.ok());
    EXPECT_EQ(avisos_->preguntas, (std::vector<QString>{"¿Desea cargar?", "¿El archivo tiene título?"}));
    ASSERT_EQ(avisos_->mostrados.size(), 2u);
    EXPECT_EQ(avisos_->mostrados[1].tipo, TipoAviso::Advertencia);
    EXPECT_EQ(avisos_->mostrados[1].texto, describir_omisiones_importacion(r));

    importacion_.motivo_omision = {};
    importacion_.contar_guardadas = true;
    avisos_->mostrados.clear();
    for (bool si : {true, false})
        avisos_->responder(si);
    r = importar_archivo(importacion_, [&] { return archivo("10;Diez\n11;Once\n"); });
    ASSERT_TRUE(r.estado.ok());
    ASSERT_EQ(avisos_->mostrados.size(), 2u);
    EXPECT_EQ(avisos_->mostrados[1].tipo, TipoAviso::Informacion);
    EXPECT_EQ(avisos_->mostrados[1].texto, "¡Proceso realizado con éxito!\nRegistros importados: 2");
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos", "8=Ocho", "10=Diez", "11=Once"}));
}
