// Export of a report sheet: the supervisor key, the folder, the audit rows,
// the file name, and the workbook as a real spreadsheet program reads it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/carpetas.h"
#include "common/clave.h"
#include "common/contexto.h"
#include "hoja/exportar.h"
#include "hoja/hoja.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

namespace {
// The prompts answered from a script: the key typed (FrmClave trims it) and
// the folder chosen, or a cancel.
class DialogosGuion final : public DialogosExportacion {
public:
    // Counts the request before answering, so a test can show that no key was asked for.
    QString pedir_clave() override
    {
        ++claves;
        return clave.trimmed();
    }
    // Keeps the folder the dialog was opened on and answers with the scripted one; no value means
    // the user cancelled, which differs from an empty path.
    std::optional<QString> elegir_carpeta(const QString& desde) override
    {
        ++carpetas;
        inicio = desde;
        if (aceptar)
            return carpeta;
        return std::nullopt;
    }
    QString clave;
    QString carpeta;
    bool aceptar = true;
    int claves = 0;
    int carpetas = 0;
    QString inicio;
};

// A fixed time makes the names predictable: 14:07:09 on 5 March 2026 ends the file name in
// 20260305140709.
const QDateTime momento(QDate(2026, 3, 5), QTime(14, 7, 9));

// Fills the sheet used by both the export and the LibreOffice tests. Cells are addressed by column
// and then row, so the two numbers at (2, 2) and (2, 3) are B2 and B3, and the formula totals
// 1234.5 + 10.25 = 1244.75.
void llenar(Hoja& h)
{
    h.poner_columnas(3);
    h.poner_filas(5);
    h.celda(1, 1).texto("Nómina, marzo").negrita().fondo(QColor(255, 255, 0));
    // Merges the title over columns 1 to 3 of the first row, the span of 3 looked for in the XML.
    h.bloque(1, 1, 3, 1).unir();
    h.celda(1, 2).texto("Sueldo");
    h.celda(2, 2).numero(1234.5).formato("#,##0.00");
    h.celda(1, 3).texto("Bono");
    h.celda(2, 3).numero(10.25).letra(QColor(204, 0, 0));
    h.celda(1, 4).texto("Total").negrita();
    h.celda(2, 4).formula("SUM(B2:B3)");
    h.celda(3, 5).texto("fin");
}

// Bare names of the files in the folder, without subfolders.
QStringList archivos(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files);
}
}  // namespace

// Runs the whole export with scripted prompts, a sheet from llenar and a temporary folder as the
// target. It does not ask for a database of its own, so preparar puts the rows the tests rely on
// into a known state.
class Exportar : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        contexto_.usuario = "CONTABLE";
        ASSERT_TRUE(ejecutar_sql(c(), "update vendedores set id_clave='s3cr3t' where codigo='000000000'"));
        // Leaves auditoria() with just the rows the test's own exports write.
        ASSERT_TRUE(ejecutar_sql(c(), "delete from trab_auditoria"));
        llenar(hoja_);
        guion_.carpeta = dir_.path();
    }
    // One "action|module" text per audit row, in the order of their ids, so tests can compare both
    // content and sequence.
    QStringList auditoria()
    {
        QStringList r;
        Consulta q(c(), "select ta_accion, ta_modulo from trab_auditoria order by ta_id");
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r << q.texto(0) + "|" + q.texto(1);
        return r;
    }
    // The export's outcome as the window reads it (hoja/ui/exportar_ventana.h):
    // the file written is kept in archivo_, a failure's message in motivo_.
    ResultadoExportacion exportar(const QDateTime& t = momento)
    {
        // Cleared first, so a second export in the same test cannot show the result of the one
        // before.
        archivo_.clear();
        motivo_.clear();
        const auto r =
            exportar_excel(c(), contexto_, hoja_, "FrmNominaProcesada", "Nómina Procesada", "Reportes", guion_, t);
        if (!r) {
            motivo_ = r.error().mensaje();
            // A refused key and a failed write both arrive as errors and are told apart by the
            // message text alone.
            return motivo_ == aviso_clave_no_valida() ? ResultadoExportacion::Negado : ResultadoExportacion::Fallido;
        }
        // Success without a path means the folder prompt was cancelled.
        if (!r->has_value())
            return ResultadoExportacion::Cancelado;
        // The first dereference opens the result, the second the optional path inside it.
        archivo_ = **r;
        return ResultadoExportacion::Exportado;
    }
    QString archivo_;
    QString motivo_;
    Contexto contexto_;
    Hoja hoja_;
    QTemporaryDir dir_;
    DialogosGuion guion_;
};
TAZVEL_SOLO_ESCRITORIO(Exportar);

TEST_P(Exportar, SinClaveUnaFilaDeAuditoria)
{
    // With excel at 0 no key is asked for; the next test sets -1 to require it.
    ASSERT_TRUE(ejecutar_sql(c(), "update empresa set excel=0"));
    // Both switches start opposite to what the export sets, so the checks further down prove that
    // it changed them.
    hoja_.impresion().encabezados_fila = true;
    hoja_.impresion().borde = false;
    EXPECT_EQ(exportar(), ResultadoExportacion::Exportado);
    EXPECT_EQ(guion_.claves, 0);
    // The folder prompt opens on the data folder.
    EXPECT_EQ(guion_.inicio, carpeta_datos());
    const QString archivo = dir_.filePath("ReporteNominaProcesada20260305140709");
    EXPECT_EQ(archivos(dir_.path()), QStringList{"ReporteNominaProcesada20260305140709.xlsx"});
    EXPECT_EQ(auditoria(), QStringList{"Exportó archivo de excel en Nómina Procesada|Reportes"});
    // The file for the window's "Documento generado en" box; the core shows
    // nothing.
    EXPECT_EQ(archivo_, archivo + ".xlsx");
    EXPECT_TRUE(avisos_->mostrados.empty());
    // The print switches of the export stay on the sheet.
    EXPECT_FALSE(hoja_.impresion().encabezados_fila);
    EXPECT_TRUE(hoja_.impresion().borde);
    EXPECT_TRUE(hoja_.impresion().cuadricula);

    // A second export in the same hour whose seconds agree is another file.
    EXPECT_EQ(exportar(QDateTime(QDate(2026, 3, 5), QTime(14, 31, 9))), ResultadoExportacion::Exportado);
    // The names differ in the minutes, 140709 against 143109, so the first file is not
    // overwritten.
    EXPECT_EQ(archivos(dir_.path()).size(), 2);
}

TEST_P(Exportar, ClaveDeSupervisor)
{
    ASSERT_TRUE(ejecutar_sql(c(), "update empresa set excel=-1"));
    // A wrong key, one that trims to nothing, and one with quotes in it, which must be compared as
    // plain text.
    for (const char* mala : {"nada", "   ", "s3cr3t' or '1'='1"}) {
        guion_.clave = mala;
        EXPECT_EQ(exportar(), ResultadoExportacion::Negado) << mala;
        EXPECT_EQ(motivo_, "CLAVE NO VÁLIDA") << mala;
    }
    EXPECT_TRUE(avisos_->mostrados.empty());
    // The key is settled before the folder is asked for, so a refusal leaves no prompt, no file
    // and no audit row.
    EXPECT_EQ(guion_.carpetas, 0);
    EXPECT_TRUE(archivos(dir_.path()).isEmpty());
    EXPECT_TRUE(auditoria().isEmpty());

    guion_.clave = "  s3cr3t  ";
    EXPECT_EQ(exportar(), ResultadoExportacion::Exportado);
    // With a key there are two rows, the approval first and the export after it.
    EXPECT_EQ(auditoria(),
              (QStringList{"El usuario CONTABLE Aprobó exportar a excel en reporte de Nómina Procesada|Reportes",
                           "Exportó archivo de excel en Nómina Procesada|Reportes"}));
    EXPECT_EQ(archivos(dir_.path()).size(), 1);
}

TEST_P(Exportar, CarpetaCanceladaOSinEscritura)
{
    ASSERT_TRUE(ejecutar_sql(c(), "update empresa set excel=0"));
    // Cancelling is not an error: no file, no audit row, no message.
    guion_.aceptar = false;
    EXPECT_EQ(exportar(), ResultadoExportacion::Cancelado);
    EXPECT_TRUE(archivos(dir_.path()).isEmpty());
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_TRUE(avisos_->mostrados.empty());

    guion_.aceptar = true;
    // A folder that does not exist makes the write fail. The reason names the path, and no export
    // is recorded for a file that was not written.
    guion_.carpeta = dir_.filePath("no/existe");
    EXPECT_EQ(exportar(), ResultadoExportacion::Fallido);
    EXPECT_TRUE(motivo_.contains("no/existe")) << motivo_.toStdString();
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST(ExportarArchivo, NombreDelArchivo)
{
    struct Caso {
        const char* carpeta;
        const char* ventana;
        const char* esperado;
    };
    // The prefix Frm is replaced by Reporte, with case respected, so frmTrab stays whole. A
    // trailing slash is not doubled, and the root folder keeps its single one. The extension is
    // not part of this name.
    const Caso casos[] = {
        {"/datos", "FrmNominaProcesada", "/datos/ReporteNominaProcesada20260305140709"},
        {"/datos/", "FrmX", "/datos/ReporteX20260305140709"},
        {"/", "FrmX", "/ReporteX20260305140709"},
        {"/datos", "frmTrab", "/datos/frmTrab20260305140709"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(archivo_excel_reporte(k.carpeta, k.ventana, momento), k.esperado);
}

// The workbook opened by LibreOffice: converted to CSV it gives back the
// values and the SUM's total; converted to its own XML it shows the formula,
// the span, the bold and struck-through texts and the colours.
TEST(ExportarArchivo, LibreOfficeLeeElLibro)
{
    // Stands before the lookup, since findExecutable gives an empty path when the program is not
    // installed.
    REQUIERE_PROGRAMA("soffice", "libreoffice-calc-nogui");
    const QString soffice = QStandardPaths::findExecutable("soffice");
    QTemporaryDir dir;
    Hoja h;
    llenar(h);
    // llenar strikes nothing through, so the text for that check is set here.
    h.celda(3, 5).tachar();
    const QString libro = dir.filePath("ReporteX.xlsx");
    const auto escrito = escribir_xlsx(h, libro, "ReporteX");
    ASSERT_TRUE(escrito) << escrito.error().mensaje().toStdString();

    // Converts the workbook into the same folder, where the result keeps the base name ReporteX.
    // The profile inside the temporary folder keeps the run apart from the user's own LibreOffice
    // settings and open instance. Up to 180000 ms, three minutes, are allowed.
    const auto convertir = [&](const QString& formato) {
        QProcess p;
        p.start(soffice, {"-env:UserInstallation=file://" + dir.filePath("perfil"), "--headless", "--norestore",
                          "--convert-to", formato, "--outdir", dir.path(), libro});
        EXPECT_TRUE(p.waitForFinished(180000)) << p.errorString().toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    // Raw values (not as shown), UTF-8, comma-separated.
    convertir("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false");
    QFile csv(dir.filePath("ReporteX.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    // The title is quoted because it holds a comma, and the cells merged under it come out empty.
    // 1244.75 shows that the formula was calculated and not just stored.
    EXPECT_EQ(lineas, (QStringList{"\"Nómina, marzo\",,", "Sueldo,1234.5,", "Bono,10.25,", "Total,1244.75,", ",,fin"}));

    convertir("fods");
    QFile fods(dir.filePath("ReporteX.fods"));
    ASSERT_TRUE(fods.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(fods.readAll());
    EXPECT_TRUE(xml.contains("table:formula=\"of:=SUM([.B2:.B3])\""));
    EXPECT_TRUE(xml.contains("table:number-columns-spanned=\"3\""));
    EXPECT_TRUE(xml.contains("fo:font-weight=\"bold\""));
    EXPECT_TRUE(xml.contains("style:text-line-through-style=\"solid\""));
    EXPECT_TRUE(xml.contains("fo:background-color=\"#ffff00\""));
    EXPECT_TRUE(xml.contains("fo:color=\"#cc0000\""));
    // The thousands format may appear as its code or as a grouping attribute, and either one is
    // accepted.
    EXPECT_TRUE(xml.contains("#,##0.00") || xml.contains("number:grouping=\"true\""));
}
