// The shared open-file dialog: the windows' filters in Qt's form, the path
// chosen or an empty one, the folder of the last choice, and a replacement
// that tests install.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "common/ui/dialogo_archivo.h"
#include "support/herramientas.h"

namespace {

TEST(DialogoArchivo, FiltrosDeLasVentanas)
{
    const struct {
        const char* filtro;
        const char* esperado;
    } casos[] = {
        {"Imágenes (*.bmp;*.JPEG;*.JPG)|*.bmp;*.JPEG;*.JPG", "Imágenes (*.bmp *.JPEG *.JPG)"},
        {"(*.doc;*.docx,*.pdf,*.xls,*.xlsx)|*.doc;*.docx;*.pdf;*.xls;*.xlsx", "(*.doc *.docx *.pdf *.xls *.xlsx)"},
        {"(*.bmp;*.ico,*.jpeg,*.gif,*.jpg)|*.bmp;*.ico;*.jpeg;*.gif;*.jpg", "(*.bmp *.ico *.jpeg *.gif *.jpg)"},
        {"Texto|*.txt|Todos|*.*", "Texto (*.txt);;Todos (*.*)"},
        {"*.txt;*.csv", "(*.txt *.csv)"},
        {"", ""},
    };
    for (const auto& k : casos)
        EXPECT_EQ(filtro_qt(QString::fromUtf8(k.filtro)), QString::fromUtf8(k.esperado)) << k.filtro;
}

TEST(DialogoArchivo, ElegidoOVacioAlCancelar)
{
    QTemporaryDir dir;
    const QString ruta = QDir(dir.path()).filePath(QStringLiteral("foto.JPG"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    QStringList filtros;
    al_mostrarse<QFileDialog>([&](QFileDialog* d) {
        filtros = d->nameFilters();
        d->selectFile(ruta);
        QMetaObject::invokeMethod(d, "accept");
    });
    EXPECT_EQ(elegir_archivo(QStringLiteral("Imágenes (*.bmp;*.JPEG;*.JPG)|*.bmp;*.JPEG;*.JPG")), ruta);
    EXPECT_EQ(filtros, QStringList{QStringLiteral("Imágenes (*.bmp *.JPEG *.JPG)")});

    // The next one opens where the last file was chosen; a cancel is empty.
    QString carpeta;
    al_mostrarse<QFileDialog>([&](QFileDialog* d) {
        carpeta = d->directory().absolutePath();
        d->reject();
    });
    EXPECT_EQ(elegir_archivo(QString()), QString());
    EXPECT_EQ(carpeta, QDir(dir.path()).absolutePath());
}

TEST(DialogoArchivo, UnDialogoInstalado)
{
    QString pedido;
    instalar_dialogo_archivo([&](const QString& filtro, QWidget*) {
        pedido = filtro;
        return QStringLiteral("/tmp/elegido.txt");
    });
    EXPECT_EQ(elegir_archivo(QStringLiteral("Texto|*.txt")), QStringLiteral("/tmp/elegido.txt"));
    EXPECT_EQ(pedido, QStringLiteral("Texto|*.txt"));
    instalar_dialogo_archivo(nullptr);
}

}  // namespace
