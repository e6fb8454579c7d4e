// Imports that pass some database refusals over: a refused row is left out
// and counted only where its class is passed over; after an emptying, the
// clerk decides whether the rest stays. Both kinds: the classes come from
// each database's own codes.
#include "common/apoyo_importacion.h"

namespace {

class ImportacionClases : public PruebaImportacionCatalogo {
protected:
    void preparar() override
    {
        PruebaImportacionCatalogo::preparar();
        importacion_.guardar_linea = {};
        importacion_.guardar_linea_clasificada = [](Conexion& c, const LineaImportacion& l,
                                                    ClaseError& clase) -> Resultado<void> {
            // A duplicate code is a refused row; the code "x" names a column
            // the table lacks: a statement in error.
            Consulta q(c, l.campo(0) == QLatin1String("x") ? QStringLiteral("insert into cat (id, nada) values (?, ?)")
                                                           : QStringLiteral("insert into cat (id, des) values (?, ?)"));
            if (!q.ejecutar({l.campo(0).toInt(), l.campo(1)})) {
                clase = clase_error(q, c);
                return q.fallo();
            }
            return {};
        };
    }
};
TAZVEL_AMBOS_TIPOS(ImportacionClases);

TEST_P(ImportacionClases, FilaRechazadaSeOmiteSoloSiSuClaseSeOmite)
{
    const QString ruta = archivo("5;Cinco\n2;Otra vez\n6;Seis\n");
    // Not passed over: the file is undone and the line named.
    ResultadoImportacion r = cargar_archivo_importacion(c(), importacion_, ruta, false, false);
    EXPECT_FALSE(r.estado.ok());
    ASSERT_EQ(r.rechazadas.size(), 1u);
    EXPECT_EQ(r.rechazadas[0].numero, 2);
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos"}));

    // Statements in error passed over: a refused row still undoes the file.
    importacion_.clases_omitidas = {ClaseError::SentenciaErronea};
    r = cargar_archivo_importacion(c(), importacion_, ruta, false, false);
    EXPECT_FALSE(r.estado.ok());
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos"}));

    // Refused rows passed over: the line is left out and counted.
    importacion_.clases_omitidas = {ClaseError::FilaRechazada};
    r = cargar_archivo_importacion(c(), importacion_, ruta, false, false);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 2);
    EXPECT_EQ(r.rechazos_omitidos, 1);
    ASSERT_EQ(r.omitidas.size(), 1u);
    EXPECT_EQ(r.omitidas[0].numero, 2);
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos", "5=Cinco", "6=Seis"}));
    EXPECT_EQ(c().transacciones_abiertas(), 0);
}

TEST_P(ImportacionClases, SentenciaErroneaSeOmiteSoloSiSuClaseSeOmite)
{
    const QString ruta = archivo("7;Siete\nx;Mal\n");
    importacion_.clases_omitidas = {ClaseError::FilaRechazada};
    ResultadoImportacion r = cargar_archivo_importacion(c(), importacion_, ruta, false, false);
    EXPECT_FALSE(r.estado.ok());
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos"}));

    importacion_.clases_omitidas = {ClaseError::SentenciaErronea};
    r = cargar_archivo_importacion(c(), importacion_, ruta, false, false);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.rechazos_omitidos, 1);
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos", "7=Siete"}));
}

TEST_P(ImportacionClases, TrasVaciarConRechazosSePreguntaAntesDeGuardar)
{
    importacion_.clases_omitidas = {ClaseError::FilaRechazada};
    int preguntas = 0;
    bool respuesta = false;
    importacion_.guardar_con_rechazos = [&](const ResultadoImportacion& r) {
        ++preguntas;
        EXPECT_EQ(r.guardadas, 2);
        return respuesta;
    };
    const QString ruta = archivo("3;Tres\n3;Repetido\n4;Cuatro\n");
    // No: the emptying and the lines are undone.
    ResultadoImportacion r = cargar_archivo_importacion(c(), importacion_, ruta, false, true);
    EXPECT_TRUE(r.cancelada);
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos"}));
    // Without emptying nothing is asked.
    r = cargar_archivo_importacion(c(), importacion_, ruta, false, false);
    EXPECT_TRUE(r.estado.ok());
    EXPECT_EQ(preguntas, 1);
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos", "3=Tres", "4=Cuatro"}));
    // Yes: kept.
    respuesta = true;
    r = cargar_archivo_importacion(c(), importacion_, ruta, false, true);
    EXPECT_TRUE(r.estado.ok());
    EXPECT_EQ(preguntas, 2);
    EXPECT_EQ(filas(), (QStringList{"3=Tres", "4=Cuatro"}));
}

}  // namespace
