// The import of semicolon files that every catalogue shares: lines at any
// line end and in either encoding, the title line, the delete, one
// transaction undone whole by a refused line (the prompts around it are the
// window's: ui/prueba_importacion_ventana.cpp).
#include <QTemporaryDir>

#include "apoyo_importacion.h"
#include "bd/consulta.h"
#include "common/importacion.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

namespace {

QStringList textos(const std::vector<LineaImportacion>& lineas)
{
    QStringList r;
    for (const LineaImportacion& l : lineas)
        r << QStringLiteral("%1:%2").arg(l.numero).arg(l.campos.join(QLatin1Char('|')));
    return r;
}

}  // namespace

TEST(LecturaImportacion, FinesDeLineaYCodificacion)
{
    struct Caso {
        QByteArray bytes;
        bool con_titulo;
        QStringList esperado;
    } casos[] = {
        {"a;b\r\nc;d\re;f\ng;h", false, {"1:a|b", "2:c|d", "3:e|f", "4:g|h"}},
        {"a;b\n", false, {"1:a|b"}},
        {"a;b\r\n\r\nc;d\r\n", false, {"1:a|b", "2:", "3:c|d"}},
        {"Código;Descripción\r\n1;Médico;sobra", true, {"2:1|Médico|sobra"}},
        {"Codigo;Descripcion", true, {}},
        {"", false, {}},
        // Windows-1252, as older files were written.
        {"1;M\xe9"
         "dico \x80\r\n2;Se\xf1or",
         false,
         {"1:1|Médico €", "2:2|Señor"}},
        // A UTF-8 byte-order mark is no part of the first code.
        {"\xef\xbb\xbf"
         "7;Ñandú",
         false,
         {"1:7|Ñandú"}},
    };
    QTemporaryDir dir;
    for (const Caso& caso : casos) {
        const QString ruta = archivo_de_prueba(dir.path(), caso.bytes);
        const auto lineas = leer_archivo_importacion(ruta, caso.con_titulo);
        ASSERT_TRUE(lineas) << caso.bytes.toStdString();
        EXPECT_EQ(textos(*lineas), caso.esperado) << caso.bytes.toStdString();
    }
    const auto falla = leer_archivo_importacion(dir.filePath("no_existe.txt"), false);
    ASSERT_FALSE(falla);
    EXPECT_TRUE(falla.error().mensaje().contains("no_existe.txt")) << falla.error().mensaje().toStdString();
}

// A file that is UTF-8 elsewhere is never read as Windows-1252 because of
// one damaged byte: it is refused, naming that byte's line.
TEST(LecturaImportacion, UnByteDanadoEnUnArchivoUtf8)
{
    struct Caso {
        QByteArray bytes;
        int linea;
    } casos[] = {
        {"1;Núñez\r\n2;Pe\xf1"
         "a\r\n",
         2},
        {"1;Pe\xf1"
         "a\n2;Núñez",
         1},
        {"\xef\xbb\xbf"
         "1;A\r2;B\r3;\x80",
         3},
        // A sequence cut short by the end of the file.
        {"1;Señor\n2;\xc3", 2},
    };
    QTemporaryDir dir;
    for (const Caso& k : casos) {
        const auto r = leer_archivo_importacion(archivo_de_prueba(dir.path(), k.bytes), false);
        ASSERT_FALSE(r) << k.bytes.toStdString();
        EXPECT_EQ(
            r.error().mensaje(),
            QStringLiteral("La línea %1 del archivo tiene un carácter dañado (no es texto UTF-8 válido)").arg(k.linea));
    }
}

// The loader and the frame on a table of code and description.
class CargaImportacion : public PruebaImportacionCatalogo {};
TAZVEL_AMBOS_TIPOS(CargaImportacion);

TEST_P(CargaImportacion, TituloBorradoYUnaTransaccion)
{
    // The title line left out, the rows deleted first, every line stored.
    ResultadoImportacion r = cargar_archivo_importacion(
        c(), importacion_, archivo("Codigo;Nombre\r\n2;O'Higgins\r\n5;Cinco\r\n"), true, true);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 2);
    EXPECT_EQ(filas(), (QStringList{"2=O'Higgins", "5=Cinco"}));

    // A line the statements refuse undoes the delete and the lines before it.
    r = cargar_archivo_importacion(c(), importacion_, archivo("7;Siete\nocho;Ocho\n9;Nueve"), false, true);
    EXPECT_FALSE(r.estado.ok());
    EXPECT_EQ(r.guardadas, 0);
    ASSERT_EQ(r.rechazadas.size(), 1u);
    EXPECT_EQ(r.rechazadas[0].numero, 2);
    EXPECT_EQ(r.rechazadas[0].texto, "ocho;Ocho");
    EXPECT_EQ(r.rechazadas[0].motivo, "El código «ocho» no es un número");
    EXPECT_EQ(filas(), (QStringList{"2=O'Higgins", "5=Cinco"}));

    // Without the delete a code already there is refused: nothing stays.
    r = cargar_archivo_importacion(c(), importacion_, archivo("6;Seis\n5;Otra vez"), false, false);
    EXPECT_FALSE(r.estado.ok());
    ASSERT_EQ(r.rechazadas.size(), 1u);
    EXPECT_EQ(r.rechazadas[0].numero, 2);
    EXPECT_FALSE(r.rechazadas[0].motivo.isEmpty());
    EXPECT_EQ(filas(), (QStringList{"2=O'Higgins", "5=Cinco"}));
    EXPECT_EQ(c().transacciones_abiertas(), 0);
}

TEST_P(CargaImportacion, LineasMalFormadasSeNombranTodasSinEscribir)
{
    const ResultadoImportacion r =
        cargar_archivo_importacion(c(), importacion_, archivo("3;Tres\nsin separador\n\n4;Cuatro"), false, true);
    EXPECT_FALSE(r.estado.ok());
    ASSERT_EQ(r.rechazadas.size(), 2u);
    EXPECT_EQ(r.rechazadas[0].numero, 2);
    EXPECT_EQ(r.rechazadas[0].motivo, "La línea 2 tiene 1 campo; se esperan 2");
    EXPECT_EQ(r.rechazadas[1].numero, 3);
    EXPECT_EQ(r.rechazadas[1].motivo, "La línea está vacía");
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos"}));
    const QString aviso = describir_fallo_importacion(r);
    EXPECT_TRUE(aviso.contains("Línea 2 «sin separador»")) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains("Línea 3")) << aviso.toStdString();
}

TEST_P(CargaImportacion, CamposDeMasONingunaLinea)
{
    // A ";" at the end, or empty fields after the last, is harmless.
    ResultadoImportacion r =
        cargar_archivo_importacion(c(), importacion_, archivo("3;Tres;\n4;Cuatro;;"), false, false);
    ASSERT_TRUE(r.estado.ok()) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos", "3=Tres", "4=Cuatro"}));

    r = cargar_archivo_importacion(c(), importacion_, archivo("5;Cinco;sobra;\n6;Seis"), false, true);
    EXPECT_FALSE(r.estado.ok());
    ASSERT_EQ(r.rechazadas.size(), 1u);
    EXPECT_EQ(r.rechazadas[0].motivo, "La línea 1 tiene 3 campos; se esperan 2");

    // Nothing to import: said so, and the delete asked for is not run.
    for (const QByteArray& vacio : {QByteArray(), QByteArray("Codigo;Nombre\r\n"), QByteArray("\n\n")}) {
        r = cargar_archivo_importacion(c(), importacion_, archivo(vacio), !vacio.isEmpty(), true);
        EXPECT_FALSE(r.estado.ok());
        EXPECT_TRUE(r.rechazadas.empty());
        EXPECT_EQ(r.estado.error().mensaje(), "El archivo no tiene líneas para importar");
        EXPECT_TRUE(describir_fallo_importacion(r).endsWith("El archivo no tiene líneas para importar"));
    }
    EXPECT_EQ(filas(), (QStringList{"1=Uno", "2=Dos", "3=Tres", "4=Cuatro"}));
}
