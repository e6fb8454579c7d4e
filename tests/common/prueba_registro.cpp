// The program's log: the categories' messages, dated, in the log file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/registro.h"

// Installs the log on a file, sends one message through each of two categories and reads the lines
// back.
TEST(Registro, MensajesDeLasCategoriasEnElArchivo)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so installing the log has to create it.
    const QString ruta = dir.filePath("sub/tazvel.log");
    ASSERT_TRUE(instalar_registro(ruta));
    qCWarning(registro_esquema).noquote() << "paso fallido";
    qCInfo(registro_ingreso).noquote() << "ingreso";
    // Qt's own handler comes back before the temporary folder goes away.
    qInstallMessageHandler(nullptr);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].endsWith("tazvel.esquema advertencia: paso fallido")) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[1].endsWith("tazvel.ingreso información: ingreso")) << lineas[1].toStdString();
    EXPECT_EQ(lineas[0].indexOf(' '), 10);  // "yyyy-MM-dd HH:mm:ss"
}
