// The field rules of the statutory file lines and the file written from a
// sheet's worker rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "statutory/archivo_legal.h"

// Each amount goes through a formatted cell and directly through centavos, and both must give the
// same digits: no separator, at least two digits, and no zero for the units, so 0.07 gives 07 and
// -0.5 gives -50.
TEST(ArchivoLegal, CentavosDeUnaCelda)
{
    Hoja h;
    h.poner_columnas(1);
    h.poner_filas(9);
    struct Caso {
        Decimal monto;
        const char* campo;
    } casos[] = {
        {2500_d, "250000"}, {0.07_d, "07"}, {-3.5_d, "-350"}, {1234567.8_d, "123456780"},
        {2.675_d, "268"},  // a half cent away from zero
        {12.5_d, "1250"},   {0.5_d, "50"},  {0_d, "00"},      {-0.5_d, "-50"},
    };
    int fila = 1;
    for (const Caso& k : casos) {
        formato_celda_numero(h, 1, fila, k.monto, false, 8, false, false);
        EXPECT_EQ(campo_centavos(h, 1, fila), k.campo) << k.campo;
        EXPECT_EQ(centavos(k.monto), k.campo);
        ++fila;
    }
    // A text cell passes unchanged; an empty cell gives an empty field.
    h.poner_filas(11);
    h.celda(1, 10).texto(QStringLiteral("SALARIO INT."));
    EXPECT_EQ(campo_centavos(h, 1, 10), "SALARIO INT.");
    EXPECT_EQ(campo_centavos(h, 1, 11), "");
}

TEST(ArchivoLegal, NombresFechasYCedula)
{
    using Partes = std::pair<QString, QString>;
    // The cut is at the first space, which is dropped. What follows stays whole in the second
    // part, and a leading space leaves the first part empty.
    EXPECT_EQ(partir_nombre(QStringLiteral("José Luis")), Partes("José", "Luis"));
    EXPECT_EQ(partir_nombre(QStringLiteral("Díaz")), Partes("Díaz", ""));
    EXPECT_EQ(partir_nombre(QStringLiteral(" Ana")), Partes("", "Ana"));
    EXPECT_EQ(partir_nombre(QStringLiteral("María de los Ángeles")), Partes("María", "de los Ángeles"));
    EXPECT_EQ(fecha_legal(QDate(2019, 7, 1)), "01072019");
    EXPECT_EQ(fecha_legal(QDate()), "");
    EXPECT_EQ(cedula_legal(QStringLiteral("81.234.567")), "81234567");
}

TEST(ArchivoLegal, UnaLineaPorFilaDeTrabajadorSinLaDeTotales)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("x.txt"));
    Hoja h;
    h.poner_columnas(1);
    h.poner_filas(filas_encabezado_legal);
    EXPECT_TRUE(hoja_legal_sin_listado(h));
    // Heading and totals: an empty file from row 7, the titles alone from row 6.
    h.poner_filas(7);
    h.celda(1, 6).texto(QStringLiteral("CÉDULA"));
    h.celda(1, 7).texto(QStringLiteral("Total"));
    const auto texto = [&h](int fila) {
        return h.texto(1, fila);
    };
    // The last row counts as the totals and is left out, so starting at row 7 of 7 writes no line,
    // yet the call succeeds and the file exists.
    ASSERT_TRUE(escribir_archivo_legal(ruta, h, 7, texto));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray());
    // QFile::open fails on an object that is still open, so the file is closed before it is
    // written and read again.
    f.close();
    ASSERT_TRUE(escribir_archivo_legal(ruta, h, 6, texto));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // É comes out as the single Latin-1 byte C9 and the line ends in CR LF. The literal is split
    // because D is a hexadecimal digit and would be taken into the escape.
    EXPECT_EQ(f.readAll(), QByteArray("C\xC9"
                                      "DULA\r\n"));
}
