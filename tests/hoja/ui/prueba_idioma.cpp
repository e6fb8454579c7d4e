// Qt's own texts in Spanish once the program's language is installed: the
// print dialog, the file dialog and the calendar of a date box.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include "common/ui/caja_fecha.h"
#include "common/ui/idioma.h"

namespace {

QStringList textos(const QWidget& w)
{
    QStringList r;
    for (const auto* b : w.findChildren<QAbstractButton*>())
        r << b->text();
    for (const auto* l : w.findChildren<QLabel*>())
        r << l->text();
    return r;
}

}  // namespace

TEST(Idioma, DialogosYCalendarioEnEspanol)
{
    ASSERT_TRUE(instalar_idioma()) << "faltan las traducciones de Qt (qt6-translations-l10n)";
    EXPECT_EQ(QLocale().name(), "es_VE");

    QPrinter impresora;
    QPrintDialog impresion(&impresora);
    EXPECT_EQ(impresion.windowTitle(), "Imprimir");
    const QStringList de_impresion = textos(impresion);
    EXPECT_FALSE(de_impresion.contains("Print")) << de_impresion.join('|').toStdString();
    for (const char* espanol : {"Im&primir", "Cancelar", "Imprimir todo", "Páginas desde"})
        EXPECT_TRUE(de_impresion.contains(QString::fromUtf8(espanol)))
            << espanol << ": " << de_impresion.join('|').toStdString();

    QFileDialog archivo(nullptr, QString());
    archivo.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList de_archivo = textos(archivo);
    EXPECT_TRUE(de_archivo.contains("&Abrir") || de_archivo.contains("Abrir")) << de_archivo.join('|').toStdString();

    CajaFecha caja;
    caja.setDate(QDate(2026, 12, 1));
    QCalendarWidget* cal = caja.calendarWidget();
    cal->setCurrentPage(2026, 12);
    auto* mes = cal->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text(), "diciembre");
    EXPECT_EQ(cal->locale().dayName(1, QLocale::ShortFormat), "lun");
}
