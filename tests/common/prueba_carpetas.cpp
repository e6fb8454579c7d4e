// The folder of a kind of file for a bank or a state body: the one offered
// (remembered while it exists, else the documents folder), made before a
// file is written into it, and where the folder window opens for one still
// to be made.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/ajustes.h"
#include "common/carpeta_dialogo.h"
#include "common/carpetas.h"
#include "support/resultados.h"

TEST(Carpetas, RecordadaMientrasExiste)
{
    QTemporaryDir dir;
    const AjusteCarpeta clase = carpeta_de_clase(QStringLiteral("Prueba de carpetas"));
    EXPECT_EQ(clase.aplicacion, "Tazvel");
    EXPECT_EQ(clase.seccion, "Carpetas");
    EXPECT_EQ(carpeta_recordada(clase), carpeta_documentos());
    recordar_carpeta(clase, dir.path());
    EXPECT_EQ(carpeta_recordada(QStringLiteral("Prueba de carpetas")), dir.path());
    // A folder since removed is not offered.
    recordar_carpeta(clase, dir.filePath(QStringLiteral("borrada")));
    EXPECT_EQ(carpeta_recordada(clase), carpeta_documentos());
    // A kind kept under a key of its own.
    const AjusteCarpeta propia{QStringLiteral("SistNPW"), QStringLiteral("RegDsn"), QStringLiteral("RutaPrueba")};
    recordar_carpeta(propia, dir.path());
    EXPECT_EQ(leer_ajuste(QStringLiteral("SistNPW"), QStringLiteral("RegDsn"), QStringLiteral("RutaPrueba")),
              dir.path());
    EXPECT_EQ(carpeta_recordada(propia), dir.path());
}

TEST(Carpetas, LaCarpetaDelArchivoSeCrea)
{
    QTemporaryDir dir;
    const QString nueva = dir.filePath(QStringLiteral("Bancos/2025"));
    ASSERT_TRUE(preparar_carpeta(nueva + QStringLiteral("  ")));
    EXPECT_TRUE(QFileInfo(nueva).isDir());
    EXPECT_TRUE(preparar_carpeta(nueva));

    QFile archivo(dir.filePath(QStringLiteral("archivo.txt")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.close();
    const QString bajo_archivo = archivo.fileName() + QStringLiteral("/sub");
    const struct {
        QString carpeta;
        QString mensaje;
    } rechazos[] = {
        {QStringLiteral(" "), QStringLiteral("Indique la carpeta donde se guardará el archivo")},
        {QStringLiteral("Bancos"),
         QStringLiteral("Indique la carpeta completa donde se guardará el archivo, no «Bancos»")},
        {bajo_archivo,
         QStringLiteral("No se pudo crear la carpeta ") + bajo_archivo + QStringLiteral(": elija otra con \"...\"")},
    };
    for (const auto& r : rechazos) {
        const auto hecho = preparar_carpeta(r.carpeta);
        ASSERT_FALSE(hecho) << r.carpeta.toStdString();
        EXPECT_EQ(hecho.error().mensaje(), r.mensaje);
    }
}

TEST(Carpetas, LaExistenteMasCercana)
{
    QTemporaryDir dir;
    const QString raiz = QDir::cleanPath(dir.path());
    EXPECT_EQ(carpeta_existente(raiz), raiz);
    EXPECT_EQ(carpeta_existente(raiz + QStringLiteral("/no/hay/tal")), raiz);
    EXPECT_EQ(carpeta_existente(QString()), QDir::homePath());
    EXPECT_EQ(carpeta_existente(QStringLiteral("relativa")), QDir::homePath());
}
