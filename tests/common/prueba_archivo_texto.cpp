// The files for banks and state bodies: Windows-1252, CR LF after every
// line, written whole or not at all.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/archivo_texto.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"

TEST(ArchivoTexto, Windows1252ConFinesDeLinea)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BNom.txt"));
    // Latin-1 letters are their own byte; the code page's own (€, Š) come
    // after them in the same line.
    ASSERT_TRUE(escribir_lineas_windows_1252(ruta, {QStringLiteral("ñÑó €"), QString(), QStringLiteral("A"),
                                                    QStringLiteral("NÚÑEZ"), QStringLiteral("ÑANDÚ Š")}));
    EXPECT_EQ(contenido_archivo(ruta), QByteArray("\xF1\xD1\xF3 \x80\r\n\r\nA\r\nN\xDA\xD1"
                                                  "EZ\r\n\xD1"
                                                  "AND\xDA \x8A\r\n"));
    // No line, no byte.
    ASSERT_TRUE(escribir_lineas_windows_1252(ruta, {}));
    EXPECT_EQ(contenido_archivo(ruta), QByteArray());
}

TEST(ArchivoTexto, TodoONada)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ABONOS.txt"));
    // A character the code page lacks: no file, the line and the character named.
    auto r = escribir_lineas_windows_1252(ruta, {QStringLiteral("BIEN"), QStringLiteral("PETŐFI SÁNDOR")});
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().mensaje(), "La línea 2 tiene el carácter «Ő», que el archivo (Windows-1252) no admite");
    EXPECT_FALSE(QFile::exists(ruta));
    // A file of that name stays as it was.
    ASSERT_TRUE(escribir_lineas_windows_1252(ruta, {QStringLiteral("ANTES")}));
    EXPECT_FALSE(escribir_lineas_windows_1252(ruta, {QStringLiteral("DESPUÉS"), QStringLiteral("Ő")}));
    EXPECT_EQ(contenido_archivo(ruta), QByteArray("ANTES\r\n"));
    // A folder that does not exist: refused, naming the file.
    const QString sin_carpeta = dir.filePath(QStringLiteral("no/hay.txt"));
    r = escribir_lineas_windows_1252(sin_carpeta, {QStringLiteral("X")});
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().mensaje().startsWith(QStringLiteral("No se pudo escribir el archivo ") + sin_carpeta));
}

TEST(ArchivoTexto, LineasLeidasComoSeDieron)
{
    // Kept as the file's bytes, each line reads back as it was given (the
    // code page's own characters and one it lacks too); a line replaced moves
    // the ones after it.
    LineasWindows1252 l{QStringLiteral("ÑANDÚ"), QStringLiteral("PRECIO €"), QStringLiteral("PETŐFI"),
                        QStringLiteral("FIN")};
    l.reemplazar(0, QStringLiteral("CABECERA MÁS LARGA"));
    l.reemplazar(3, QString());
    EXPECT_EQ(l.lista(), QStringList({"CABECERA MÁS LARGA", "PRECIO €", "PETŐFI", ""}));
    EXPECT_EQ(l.value(4), QString());
    auto b = l.bytes();
    ASSERT_FALSE(b);
    EXPECT_EQ(b.error().mensaje(), "La línea 3 tiene el carácter «Ő», que el archivo (Windows-1252) no admite");
    l.reemplazar(2, QStringLiteral("PETOFI"));
    b = l.bytes();
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, QByteArray("CABECERA M\xC1S LARGA\r\nPRECIO \x80\r\nPETOFI\r\n\r\n"));
    EXPECT_EQ(l.lista(), QStringList({"CABECERA MÁS LARGA", "PRECIO €", "PETOFI", ""}));
}
