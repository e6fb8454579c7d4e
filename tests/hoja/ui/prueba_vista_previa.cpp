// The print preview of a sheet: page steps, quick print with copies and
// footer, a cancelled printer dialog, the page-range dialog and the margins
// dialog. The printer dialog is replaced by one that prints into PDF files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>
#include <optional>

#include "common/formato.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "hoja/ui/impresora.h"
#include "hoja/ui/vista_previa.h"
#include "support/avisos_guion.h"
#include "support/herramientas.h"
#include "support/impresora_pdf.h"

namespace {

// Runs the preview, print and margins dialogs without a real printer and checks what a user would
// see or get on paper. The fixture resets the shared session and print values, builds a numbered
// sheet and installs a printer that writes a PDF into a temporary folder. The tests call the
// dialogs' methods directly, then read back page numbers, button states, recorded notices and the
// text of the printed pages. Session values and printer settings must be in place before the
// dialog that uses them is opened or told to print.
class VistaPrevia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Session and print values outlive the fixture and tests below change them, so without
        // these resets a user footer or a margin would leak into the next test.
        reiniciar_sesion();
        reiniciar_valores_impresion();
        // A fatal failure here ends SetUp and the test body is not run, so nothing prints to a
        // path in a folder that was not created.
        ASSERT_TRUE(dir.isValid());
        impresora.ruta = dir.filePath("salida.pdf");
        instalar_impresora(&impresora);
        hoja(5);
    }
    // Runs before the fixture's members are destroyed, so the installed pointer is withdrawn while
    // the printer still exists.
    void TearDown() override { instalar_impresora(nullptr); }
    // A sheet of `paginas` pages of 10 rows, set up for printing.
    void hoja(int paginas)
    {
        // Replaces the previous sheet and destroys it, so a second call must come before any
        // window is opened on h.
        h = std::make_unique<Hoja>();
        preparar_hoja(*h, paginas * 10, 2);
        for (int f = 1; f <= h->filas(); ++f) {
            h->celda(1, f).texto(QStringLiteral("Fila %1").arg(f));
            // Five pages give 50 rows with breaks at 11, 21, 31 and 41. Row 1 is left out because
            // a break there would not separate two pages; a one-page sheet gets none.
            if (f > 1 && f % 10 == 1)
                h->poner_salto_fila(f);
        }
        configurar_impresion(*h);
    }
    bool habilitado(const FrmVistaPrevia& v, const char* boton)
    {
        // The name must be the button's object name: findChild returns null for an unknown one,
        // and the result is used directly.
        return v.findChild<QToolButton*>(boton)->isEnabled();
    }
    AvisosGuion avisos;
    // Declared before the printer, so the folder is removed only after the printer is gone.
    QTemporaryDir dir;
    ImpresoraPdf impresora;
    std::unique_ptr<Hoja> h;
};

}  // namespace

TEST_F(VistaPrevia, PasosDePagina)
{
    FrmVistaPrevia v(*h);
    v.show();
    EXPECT_EQ(v.windowTitle(), "Vista Previa");
    EXPECT_EQ(v.findChild<QToolButton*>("cmdMargenes")->toolTip(), "Ajusta los Margenes");
    ASSERT_EQ(v.vista()->total(), 5);
    // Both buttons start enabled; cmdAnt is expected to go off only once primera() lands on page
    // 1.
    EXPECT_TRUE(habilitado(v, "cmdSig") && habilitado(v, "cmdAnt"));
    EXPECT_EQ(h->impresion().pie, pie_pagina());

    for (int i = 0; i < 4; ++i)
        v.siguiente();
    EXPECT_EQ(v.pagina(), 5);
    EXPECT_FALSE(habilitado(v, "cmdSig"));
    v.anterior();
    EXPECT_EQ(v.pagina(), 4);
    EXPECT_TRUE(habilitado(v, "cmdSig"));
    v.primera();
    EXPECT_EQ(v.pagina(), 1);
    EXPECT_FALSE(habilitado(v, "cmdAnt"));

    // Two pages at once: 1, 3, 5, where "next" stops (5 >= 5 - 2 + 1).
    v.poner_paso(2);
    v.siguiente();
    EXPECT_EQ(v.pagina(), 3);
    EXPECT_TRUE(habilitado(v, "cmdSig"));
    v.siguiente();
    EXPECT_EQ(v.pagina(), 5);
    EXPECT_FALSE(habilitado(v, "cmdSig"));
    v.anterior();
    EXPECT_EQ(v.pagina(), 3);
    // The last page itself, 5, even with two pages at a time, not the 4 that would fill the pair 4
    // and 5.
    v.ultima();
    EXPECT_EQ(v.pagina(), 5);
    EXPECT_TRUE(habilitado(v, "cmdAnt"));

    // The page on screen is the page as printed.
    const QImage img = v.vista()->imagen_pagina(2, 48);
    ASSERT_FALSE(img.isNull());
    // Samples every other pixel both ways and stops at the first gray below 100 (0 is black, 255
    // white), so a blank page leaves this false.
    bool tinta = false;
    for (int y = 0; y < img.height() && !tinta; y += 2)
        for (int x = 0; x < img.width() && !tinta; x += 2)
            tinta = qGray(img.pixel(x, y)) < 100;
    EXPECT_TRUE(tinta);
}

TEST_F(VistaPrevia, UnaSolaPagina)
{
    hoja(1);
    FrmVistaPrevia v(*h);
    v.show();
    v.siguiente();
    EXPECT_EQ(v.pagina(), 1);
    EXPECT_FALSE(habilitado(v, "cmdSig"));
    v.anterior();
    EXPECT_EQ(v.pagina(), 1);
    EXPECT_FALSE(habilitado(v, "cmdAnt"));
}

TEST_F(VistaPrevia, ImpresionRapidaConCopiasYPieConUsuario)
{
    REQUIERE_PDFTOTEXT();
    // SetUp already configured the sheet without these values, so the footer checked below shows
    // that opening the window sets it again.
    sesion().pie_con_usuario = -1;
    sesion().usuario_actual = "LUIS";
    impresora.copias = 3;
    FrmVistaPrevia v(*h);
    v.show();
    EXPECT_EQ(h->impresion().pie, pie_con_fecha_usuario("LUIS"));
    v.imprimir();
    EXPECT_EQ(v.result(), QDialog::Accepted);
    EXPECT_TRUE(avisos.mostrados.empty());
    const auto paginas = impresora.paginas();
    ASSERT_TRUE(paginas.has_value());
    // Three copies of five pages. Copies come out as whole sets: index 7 is page 7 % 5 + 1 = 3 of
    // the second copy.
    ASSERT_EQ(paginas->size(), 15);
    const QString fecha = fecha_visible(QDate::currentDate());
    for (int i = 0; i < 15; ++i) {
        const QString t = (*paginas)[i].simplified();
        EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de 5 %2 LUIS").arg(i % 5 + 1).arg(fecha))) << i;
    }
}

TEST_F(VistaPrevia, DosVistasAbiertasCadaUnaImprimeSuHoja)
{
    REQUIERE_PDFTOTEXT();
    // The second window sets up its sheet after the first opened its preview.
    Hoja otra;
    preparar_hoja(otra, 2, 1);
    otra.celda(1, 1).texto(QStringLiteral("Otra hoja"));
    FrmVistaPrevia primera(*h);
    primera.show();
    // If both windows shared one print setup, it would now describe the other sheet, and the first
    // would not print its own five pages.
    configurar_impresion(otra);
    FrmVistaPrevia segunda(otra);
    segunda.show();

    primera.imprimir();
    auto paginas = impresora.paginas();
    ASSERT_TRUE(paginas.has_value());
    ASSERT_EQ(paginas->size(), 5);
    EXPECT_TRUE(paginas->first().contains("Fila 1"));
    EXPECT_FALSE(paginas->join(' ').contains("Otra hoja"));

    // The advanced print of the first preview prints the first sheet too.
    FrmImprimir avanzada(*h, 1, &primera);
    // Option 2 prints just the page handed to the constructor, here page 1.
    avanzada.opcion(2)->setChecked(true);
    avanzada.show();
    avanzada.imprimir();
    // One page, not six: a new print replaces the earlier output, so the pages are read after each
    // one.
    paginas = impresora.paginas();
    ASSERT_TRUE(paginas.has_value());
    ASSERT_EQ(paginas->size(), 1);
    EXPECT_TRUE(paginas->first().contains("Fila 1"));

    segunda.imprimir();
    paginas = impresora.paginas();
    ASSERT_TRUE(paginas.has_value());
    ASSERT_EQ(paginas->size(), 1);
    EXPECT_TRUE(paginas->first().contains("Otra hoja"));
    EXPECT_TRUE(avisos.mostrados.empty());
}

TEST_F(VistaPrevia, ImpresoraCanceladaAvisaYSigueAbierta)
{
    impresora.cancelar = true;
    FrmVistaPrevia v(*h);
    v.show();
    v.imprimir();
    EXPECT_EQ(impresora.llamadas, 1);
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto, "Impresión Cancelada");
    EXPECT_EQ(avisos.mostrados[0].tipo, TipoAviso::Advertencia);
    // A dialog's result is Rejected even before it closes, so visibility is what shows it stayed
    // open.
    EXPECT_TRUE(v.isVisible());
    EXPECT_NE(v.result(), QDialog::Accepted);
    EXPECT_FALSE(QFile::exists(impresora.ruta));
}

TEST_F(VistaPrevia, SinHojaSeCierra)
{
    FrmVistaPrevia v(*h);
    h.reset();  // the sheet it was handed is gone
    v.show();
    // Lets a close queued during show() run before the state is read.
    QApplication::processEvents();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Rejected);
    EXPECT_TRUE(avisos.mostrados.empty());
}

TEST_F(VistaPrevia, ImpresionAvanzada)
{
    REQUIERE_PDFTOTEXT();
    // With the user footer switched on, the absence of LUIS below means something.
    sesion().pie_con_usuario = -1;
    sesion().usuario_actual = "LUIS";
    // The boxes count only for option 3: option 0 prints all five pages although they say 1 to 1.
    struct Caso {
        int opcion;
        const char* desde;
        const char* hasta;
        std::vector<int> paginas;
    } casos[] = {
        {0, "1", "1", {1, 2, 3, 4, 5}},
        {2, "1", "1", {3}},  // the page the preview shows
        {3, "2", "4", {2, 3, 4}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.opcion);
        FrmImprimir d(*h, 3);
        EXPECT_TRUE(d.opcion(0)->isChecked());
        EXPECT_EQ(d.desde()->text(), "1");
        d.opcion(k.opcion)->setChecked(true);
        d.desde()->setText(k.desde);
        d.hasta()->setText(k.hasta);
        d.show();
        d.imprimir();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        const auto paginas = impresora.paginas();
        ASSERT_TRUE(paginas.has_value());
        ASSERT_EQ(paginas->size(), static_cast<qsizetype>(k.paginas.size()));
        for (size_t i = 0; i < k.paginas.size(); ++i) {
            const QString t = (*paginas)[static_cast<qsizetype>(i)];
            // Pages keep their number in the whole sheet: the range 2 to 4 starts at "Página 2 de
            // 5", not 1 of 3.
            EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de 5").arg(k.paginas[i])));
            EXPECT_FALSE(t.contains("LUIS"));  // the page footer only
        }
    }
    EXPECT_TRUE(avisos.mostrados.empty());
}

TEST_F(VistaPrevia, PaginasSinNumeroAvisaYNoImprime)
{
    FrmImprimir d(*h, 1);
    d.opcion(3)->setChecked(true);
    d.desde()->setText("");
    d.show();
    d.imprimir();
    ASSERT_EQ(avisos.mostrados.size(), 1u);
    EXPECT_EQ(avisos.mostrados[0].texto, "Escriba el número de la página");
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    // Nothing printed reads as a present but empty list; a missing value would mean the reading
    // failed.
    const auto paginas = impresora.paginas();
    EXPECT_TRUE(paginas.has_value() && paginas->isEmpty());
}

TEST_F(VistaPrevia, MargenesGuardaLoQueSeLee)
{
    // Set before the dialog is built, which fills its boxes from them.
    valores_impresion().margen_sup = 100;
    valores_impresion().margen_inf = 450;
    FrmMargenes m;
    EXPECT_EQ(m.windowTitle(), "Márgenes");
    EXPECT_EQ(m.caja(2)->text(), "100");
    m.caja(0)->setText("300");
    m.caja(2)->setText("abc");
    // Rejecting still saves: 300 is kept, while "abc" cannot be read and leaves the top margin at
    // 100.
    m.reject();  // Escape
    EXPECT_EQ(valores_impresion().margen_izq, 300);
    EXPECT_EQ(valores_impresion().margen_sup, 100);
    EXPECT_EQ(valores_impresion().margen_inf, 450);
    // The preview applies them to the sheet.
    aplicar_margenes(*h);
    EXPECT_EQ(h->impresion().margen_izq, 300);
}
