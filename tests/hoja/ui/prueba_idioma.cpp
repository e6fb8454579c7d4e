// Qt's own texts in Spanish once the program's language is installed: the
// print dialog (also the texts Qt's catalogue leaves in English), the file
// dialog and the calendar of a date box; and no English word in any dialog
// the program opens, Qt's or its own.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QAction>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "common/ui/caja_fecha.h"
#include "common/ui/idioma.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/ui/vista_previa.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"

namespace {

// Gathers captions at any depth, which reaches the inner widgets of Qt's dialogs. The "&" of a
// shortcut is kept, so callers must compare with "Im&primir" and not "Imprimir".
QStringList textos(const QWidget& w)
{
    QStringList r;
    for (const auto* b : w.findChildren<QAbstractButton*>())
        r << b->text();
    for (const auto* l : w.findChildren<QLabel*>())
        r << l->text();
    return r;
}

// Every text a window shows: captions of buttons and labels, group and tab
// titles, list entries and tool tips.
QStringList todos_los_textos(const QWidget& w)
{
    QStringList r = textos(w);
    // The search returns the descendants and not the window itself, so its title is missing here
    // and callers add it where they need it.
    for (const auto* c : w.findChildren<QWidget*>()) {
        if (!c->toolTip().isEmpty())
            r << c->toolTip();
        // The cast gives null for other kinds of widget, so one pass over the descendants serves
        // groups, tabs and lists alike.
        if (const auto* g = qobject_cast<const QGroupBox*>(c))
            r << g->title();
        if (const auto* t = qobject_cast<const QTabWidget*>(c))
            for (int i = 0; i < t->count(); ++i)
                r << t->tabText(i);
        if (const auto* l = qobject_cast<const QComboBox*>(c))
            for (int i = 0; i < l->count(); ++i)
                r << l->itemText(i);
    }
    return r;
}

}  // namespace

TEST(Idioma, DialogosYCalendarioEnEspanol)
{
    // Stops the test here when the translations cannot be installed, as the checks that follow
    // would fail for that same reason.
    ASSERT_TRUE(instalar_idioma()) << "faltan las traducciones de Qt (qt6-translations-l10n)";
    EXPECT_EQ(QLocale().name(), "es_VE");

    QPrinter impresora;
    QPrintDialog impresion(&impresora);
    EXPECT_EQ(impresion.windowTitle(), "Imprimir");
    const QStringList de_impresion = textos(impresion);
    // Compares whole captions, so a longer text that merely holds "Print" is not caught here;
    // DialogosSinPalabrasEnIngles looks word by word.
    EXPECT_FALSE(de_impresion.contains("Print")) << de_impresion.join('|').toStdString();
    for (const char* espanol : {"Im&primir", "Cancelar", "Imprimir todo", "Páginas desde"})
        EXPECT_TRUE(de_impresion.contains(QString::fromUtf8(espanol)))
            << espanol << ": " << de_impresion.join('|').toStdString();

    QFileDialog archivo(nullptr, QString());
    // A native dialog has no Qt widgets for textos to find, so Qt's own version is requested.
    archivo.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList de_archivo = textos(archivo);
    EXPECT_TRUE(de_archivo.contains("&Abrir") || de_archivo.contains("Abrir")) << de_archivo.join('|').toStdString();

    CajaFecha caja;
    caja.setDate(QDate(2026, 12, 1));
    QCalendarWidget* cal = caja.calendarWidget();
    // The page is set outright, so the month button reads "diciembre" whatever the day of the run.
    cal->setCurrentPage(2026, 12);
    // The button is internal to Qt and can be reached just by its object name; the assertion stops
    // the test if that name is not found.
    auto* mes = cal->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(mes, nullptr);
    EXPECT_EQ(mes->text(), "diciembre");
    // Qt numbers the days from Monday as 1, hence "lun".
    EXPECT_EQ(cal->locale().dayName(1, QLocale::ShortFormat), "lun");
}

// Qt's Spanish catalogue leaves the print dialog's two-sided printing, its
// page list and its properties partly in English: the program's own
// translation covers them.
TEST(Idioma, ImpresionSinTextosEnIngles)
{
    instalar_idioma();
    QPrinter impresora;
    QPrintDialog impresion(&impresora);
    impresion.show();
    QStringList vistos = todos_los_textos(impresion);
    QPushButton* propiedades = impresion.findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_NE(propiedades, nullptr);
    // The button may be disabled, depending on the printer. The properties are then left out and
    // the remaining texts are still checked.
    if (propiedades->isEnabled()) {
        // Registered before the click, because the properties dialog holds up click until it
        // closes. The callback reads its texts and rejects it, which lets the test go on.
        al_mostrarse([&](QDialog* d) {
            vistos << d->windowTitle() << todos_los_textos(*d);
            d->reject();
        });
        propiedades->click();
    }
    for (const char* ingles :
         {"Off", "Long side binding", "Short side binding", "Pages", "Double Sided Printing", "Advanced"})
        EXPECT_FALSE(vistos.contains(QString::fromLatin1(ingles))) << ingles;
    // These are long messages, so they are recognised by how they begin instead of by equality.
    for (const QString& t : vistos)
        EXPECT_FALSE(t.startsWith(QStringLiteral("Specify pages")) || t.startsWith(QStringLiteral("There are")))
            << t.toStdString();
    for (const char* espanol : {"Desactivada", "Encuadernado por el lado largo", "Encuadernado por el lado corto",
                                "Páginas", "Impresión a doble cara"})
        EXPECT_TRUE(vistos.contains(QString::fromUtf8(espanol))) << espanol;
    // The dialog's messages.
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Invalid Pages Definition"),
              QStringLiteral("Definición de páginas no válida"));
    EXPECT_EQ(QCoreApplication::translate("QPrintPropertiesWidget", "Advanced"), QStringLiteral("Avanzado"));
}

// The dialogs the program opens, Qt's and its own, once shown: their title
// and every text, action and tool tip hold no English word (those that Qt's
// dialogs would show untranslated; a paper size or "Color" reads the same
// in both languages).
TEST(Idioma, DialogosSinPalabrasEnIngles)
{
    instalar_idioma();
    AvisosGuion avisos;
    static const QStringList ingles = {
        "Page",     "Pages", "Range",     "to",       "from",     "Print",   "Setup",  "Preview", "Cancel",  "Open",
        "Save",     "Close", "File",      "Files",    "Folder",   "Options", "Side",   "Sided",   "binding", "Off",
        "Advanced", "Enter", "value",     "Specify",  "Yes",      "Apply",   "Reset",  "Help",    "Discard", "Retry",
        "Ignore",   "Abort", "All",       "Restore",  "Defaults", "Zoom",    "Fit",    "First",   "Last",    "Next",
        "Previous", "Show",  "Landscape", "Portrait", "Margins",  "Paper",   "Copies", "Name",    "Look"};
    // Shows a dialog, gathers its texts and looks for listed words. The second argument names the
    // dialog in a failure, since the same check runs on many.
    const auto revisar = [](QWidget& d, const char* cual) {
        d.show();
        QStringList vistos = todos_los_textos(d) << d.windowTitle();
        // The captions of actions, such as those of tool bars and context menus, are not labels or
        // buttons of their own and have to be asked from each widget.
        for (const QWidget* w : d.findChildren<QWidget*>())
            for (const QAction* a : w->actions())
                vistos << a->text() << a->toolTip();
        // Matches plain letters only, so an accent splits a Spanish word: "Página" gives "P" and
        // "gina", neither of which is in the list.
        static const QRegularExpression palabra(QStringLiteral("[A-Za-z]+"));
        for (const QString& t : vistos) {
            // The shortcut mark is removed first, or "Sa&ve" would be read as "Sa" and "ve" and
            // slip through. It is taken from a copy, because remove changes the string in place.
            for (auto m = palabra.globalMatch(QString(t).remove(QLatin1Char('&'))); m.hasNext();) {
                const QString w = m.next().captured();
                EXPECT_FALSE(ingles.contains(w)) << cual << ": «" << t.toStdString() << "»";
            }
        }
        d.close();
    };
    // Declared outside the blocks because three dialogs use it through a pointer, and it must
    // outlive them.
    QPrinter impresora;
    {
        QPrintDialog d(&impresora);
        revisar(d, "imprimir");
    }
    {
        QPageSetupDialog d(&impresora);
        revisar(d, "configurar página");
    }
    {
        QPrintPreviewDialog d(&impresora);
        revisar(d, "vista previa de Qt");
    }
    // Both modes are tried because the accept button changes its caption between opening and
    // saving.
    for (const auto modo : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QFileDialog d;
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(modo);
        revisar(d, "archivo");
    }
    {
        // One box with many standard buttons checks their captions in a single pass; it is shown
        // and closed, so no answer is needed.
        QMessageBox d(QMessageBox::Question, QStringLiteral("Pregunta"), QStringLiteral("¿Continuar?"),
                      QMessageBox::Ok | QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Open |
                          QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll |
                          QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore | QMessageBox::Close |
                          QMessageBox::Cancel | QMessageBox::Discard | QMessageBox::Help | QMessageBox::Apply |
                          QMessageBox::Reset | QMessageBox::RestoreDefaults);
        revisar(d, "mensaje");
    }
    // The input mode decides which editor the dialog builds, so text, whole and decimal numbers
    // are shown in turn.
    for (const auto modo : {QInputDialog::TextInput, QInputDialog::IntInput, QInputDialog::DoubleInput}) {
        QInputDialog d;
        d.setInputMode(modo);
        revisar(d, "entrada");
    }
    // The sheet's own preview and page-range dialog.
    Hoja h;
    preparar_hoja(h, 10, 2);
    // The sheet gets its rows and its print settings before the two dialogs are built on it.
    configurar_impresion(h);
    {
        FrmVistaPrevia d(h);
        revisar(d, "vista previa");
    }
    {
        FrmImprimir d(h, 1);
        revisar(d, "rango de páginas");
        // Finding an expected Spanish text proves that the dialog was really read; the word search
        // alone would also pass on a window without texts.
        EXPECT_TRUE(todos_los_textos(d).contains(QStringLiteral("Rango de páginas")));
    }
}
