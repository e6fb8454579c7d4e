// The printer dialog: presets from the document type, the settings applied
// on "Aceptar", the cancel mark and the printer left as it was.
#include "bd/consulta.h"
#include "common/sesion.h"
#include "hoja/impresion.h"
#include "hoja/ui/dialogo_impresora_ventana.h"
#include "hoja/ui/impresora.h"
#include "support/base_prueba.h"

namespace {
// Takes the place of the platform's dialog: mostrar notes the settings offered by
// dialogo_impresora, then accepts or cancels as the test has set.
class DialogoGuion final : public DialogoImpresoraPlataforma {
public:
    bool mostrar(QPrinter& ajustes, QWidget*) override
    {
        // Everything is noted before the changes below, so the fields hold what the user would
        // have seen on opening the dialog.
        ++veces;
        papel = ajustes.pageLayout().pageSize().id();
        orientacion = ajustes.pageLayout().orientation();
        copias = ajustes.copyCount();
        color = ajustes.colorMode();
        doble = ajustes.duplex();
        resolucion = ajustes.resolution();
        archivo = ajustes.outputFormat() == QPrinter::PdfFormat ? ajustes.outputFileName() : QString();
        if (!aceptar)
            return false;
        // These differ from the presets offered (1 copy, portrait, colour), so finding them on the
        // printer proves that the accepted settings were applied.
        ajustes.setCopyCount(3);
        ajustes.setPageOrientation(QPageLayout::Landscape);
        ajustes.setColorMode(QPrinter::GrayScale);
        return true;
    }
    bool aceptar = true;
    int veces = 0;
    QPageSize::PageSizeId papel = QPageSize::Custom;
    // This and the other starting values differ from the presets the tests expect, so a dialog
    // that was never shown cannot pass for a right one.
    QPageLayout::Orientation orientacion = QPageLayout::Landscape;
    int copias = 0;
    QPrinter::ColorMode color = QPrinter::GrayScale;
    QPrinter::DuplexMode doble = QPrinter::DuplexAuto;
    int resolucion = 0;
    QString archivo;  // the PDF file offered
};
}  // namespace

class DialogoImpresora : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
    void preparar() override
    {
        // The installed pointer refers to a member of the fixture, so TearDown must remove it
        // before the fixture is destroyed.
        instalar_dialogo_impresora(&guion_);
        ASSERT_TRUE(ejecutar_sql(c(), "insert into tipo_doc (td_tipo, td_desc, td_tamano) values ('CH','Cheque',5)"));
        QPrinter& p = impresora_plataforma();
        // A known start that differs from the presets: A4 against the Legal of "CH", and 2 copies
        // against the 1 offered.
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setPageOrientation(QPageLayout::Portrait);
        p.setCopyCount(2);
    }
    void TearDown() override
    {
        instalar_dialogo_impresora(nullptr);
        PruebaBD::TearDown();
    }
    DialogoGuion guion_;
};
TAZVEL_SOLO_ESCRITORIO(DialogoImpresora);

TEST_P(DialogoImpresora, AceptarAplicaLosAjustes)
{
    valores_impresion().tipo_doc_impresion = "CH";
    // Starts as cancelled, so the 0 checked later shows that accepting clears the mark.
    valores_impresion().impresora_cancelada = 1;
    dialogo_impresora(nullptr);
    // The paper comes from the document type: the row "CH" has td_tamano 5, which gives Legal in
    // place of the printer's A4.
    EXPECT_EQ(guion_.papel, QPageSize::Legal);
    EXPECT_EQ(guion_.orientacion, QPageLayout::Portrait);
    EXPECT_EQ(guion_.copias, 1);
    EXPECT_EQ(guion_.color, QPrinter::Color);
    EXPECT_EQ(guion_.doble, QPrinter::DuplexNone);
    EXPECT_EQ(guion_.resolucion, 600);
    EXPECT_EQ(valores_impresion().impresora_cancelada, 0);
    const QPrinter& p = impresora_plataforma();
    EXPECT_EQ(p.copyCount(), 3);
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::Legal);
    EXPECT_EQ(p.colorMode(), QPrinter::GrayScale);

    // A type without a row: the dialog keeps the printer's paper.
    valores_impresion().tipo_doc_impresion = "ZZ";
    dialogo_impresora(nullptr);
    // Legal is now the printer's own paper, left by the first call, and not a preset of "ZZ".
    EXPECT_EQ(guion_.papel, QPageSize::Legal);
}

TEST_P(DialogoImpresora, CancelarMarcaYDejaLaImpresora)
{
    guion_.aceptar = false;
    valores_impresion().tipo_doc_impresion = "CH";
    dialogo_impresora(nullptr);
    EXPECT_EQ(guion_.veces, 1);
    EXPECT_EQ(valores_impresion().impresora_cancelada, 1);
    const QPrinter& p = impresora_plataforma();
    // The copies go back to 1 even on cancel, though preparar set 2. The paper stays A4 although
    // Legal was offered, so the presets of a cancelled dialog do not reach the printer.
    EXPECT_EQ(p.copyCount(), 1);
    EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Portrait);
}

// A print into a PDF file offers the next document a file of its own in the
// same folder, never the last document's file.
TEST_P(DialogoImpresora, OtroDocumentoNoOfreceElUltimoPdf)
{
    QPrinter& p = impresora_plataforma();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QStringLiteral("/tmp/pagos/Recibos_20261201_080000.pdf"));
    valores_impresion().tipo_doc_impresion = "CH";
    dialogo_impresora(nullptr);
    // The name is built from td_desc, "Cheque", and the current time, so just its start and its
    // ending can be compared.
    EXPECT_TRUE(guion_.archivo.startsWith(QStringLiteral("/tmp/pagos/Cheque_"))) << guion_.archivo.toStdString();
    EXPECT_TRUE(guion_.archivo.endsWith(QStringLiteral(".pdf")));
    // The printer outlives this test and preparar does not set its output format, so the native
    // one is put back here.
    p.setOutputFormat(QPrinter::NativeFormat);

    // A fixed time makes the whole name predictable: 16 December 2026 at 9:30:05 gives
    // 20261216_093005.
    const QDateTime ahora(QDate(2026, 12, 16), QTime(9, 30, 5));
    // The folder comes from the previous file and the name from the document. Blanks and "/"
    // become "_", an empty document becomes "Documento", and without a previous file the result is
    // empty.
    const struct {
        const char *anterior, *documento, *nuevo;
    } casos[] = {
        {"/tmp/a/uno.pdf", "Recibos de Pago", "/tmp/a/Recibos_de_Pago_20261216_093005.pdf"},
        {"/tmp/a/uno.pdf", "", "/tmp/a/Documento_20261216_093005.pdf"},
        {"/tmp/a/uno.pdf", "Nómina 1/2", "/tmp/a/Nómina_1_2_20261216_093005.pdf"},
        {"", "Recibos", ""},
    };
    for (const auto& k : casos)
        EXPECT_EQ(nombre_pdf_nuevo(QString::fromUtf8(k.anterior), QString::fromUtf8(k.documento), ahora),
                  QString::fromUtf8(k.nuevo))
            << k.documento;
}
