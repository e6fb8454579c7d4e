// Printing a cheque on the program's printer (set to write PDF files, as
// the printer dialog may leave it): the cheque with its voucher, one job
// per call, and an account that is not found reported.
#include <QDir>
#include <QFile>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>

#include "../apoyo_cheque.h"
#include "common/sesion.h"
#include "hoja/ui/dialogo_impresora_ventana.h"
#include "support/herramientas.h"
#include "treasury/ui/cheque_impresion.h"

namespace {

// The top-left corner, in millimetres from the page's, of each word of a
// one-page PDF as pdftotext places it (the first of equal words); empty when
// pdftotext is missing.
std::map<QString, QPointF> palabras_cheque_pdf(const QString& ruta)
{
    std::map<QString, QPointF> palabras;
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return palabras;
    QProcess p;
    p.start(programa, {QStringLiteral("-bbox"), ruta, QStringLiteral("-")});
    p.waitForFinished(30000);
    static const QRegularExpression palabra(
        QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re"));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    constexpr double mm_por_punto = 25.4 / 72;
    for (auto m = palabra.globalMatch(html); m.hasNext();) {
        const auto hallada = m.next();
        palabras.emplace(hallada.captured(3), QPointF(hallada.captured(1).toDouble() * mm_por_punto,
                                                      hallada.captured(2).toDouble() * mm_por_punto));
    }
    return palabras;
}

// The program's printer writing PDF files for as long as it lives; the
// platform's printer again afterwards.
class ImpresoraEnPdf {
public:
    ImpresoraEnPdf() { impresora_plataforma().setOutputFormat(QPrinter::PdfFormat); }
    ~ImpresoraEnPdf()
    {
        impresora_plataforma().setOutputFileName(QString());
        impresora_plataforma().setOutputFormat(QPrinter::NativeFormat);
    }
    ImpresoraEnPdf(const ImpresoraEnPdf&) = delete;
    ImpresoraEnPdf& operator=(const ImpresoraEnPdf&) = delete;

    // Prints the cheque as the window does, into the file `ruta`.
    bool imprimir(const DatosCheque& datos, const QString& ruta, QString& error)
    {
        impresora_plataforma().setOutputFileName(ruta);
        return imprimir_cheque(datos, error);
    }
};

}  // namespace

class ImpresionCheque : public PruebaCheque {
protected:
    void preparar() override
    {
        PruebaCheque::preparar();
        sql("update cuentas_bancarias set lineas=-1, pos_impreso_x=20, pos_impreso_y=205 where codigo='BANCO1'");
        sql("insert into ren_cxp (id_mov, cc_mov, descripcion, monto) values (7,'6.1.01','Honorarios',1500)");
        sesion().usuario_actual = QStringLiteral("ANA");
        sesion().empresa.empresa_razon_social = QStringLiteral("Empresa Demo");
        sesion().empresa.empresa_direccion = QStringLiteral("Av. Bolívar");
    }

    // The text of a one-page PDF; empty when pdftotext is missing (the test is then skipped).
    QString texto_pdf(const QString& ruta)
    {
        const auto paginas = paginas_pdf(ruta);
        if (!paginas)
            return QString();
        EXPECT_EQ(paginas->size(), 1);
        return paginas->join(QString());
    }

    QTemporaryDir carpeta;
};

TEST_P(ImpresionCheque, ElPdfMuestraElChequeYSuComprobante)
{
    const QString ruta = carpeta.filePath(QStringLiteral("cheque.pdf"));
    ImpresoraEnPdf impresora;
    QString error;
    ASSERT_TRUE(impresora.imprimir(datos, ruta, error)) << error.toStdString();
    const QString texto = texto_pdf(ruta);
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext no está instalado";
    for (const char* esperado : {"*** 1.500,00 ***", "PEDRO PÉREZ", "00004567", "UN MIL QUINIENTOS CON 00/100",
                                 "HONORARIOS", "6.1.01", "Impreso por : ANA", "PEDRO PEREZ", "RECIBÍ CONFORME"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// A Null coordinate takes the pen's: the left edge, one text line below the
// text printed before (the cheque's number follows the year at (90, 42) and
// the town is at 20 mm from the left edge).
TEST_P(ImpresionCheque, UnaCoordenadaNulaTomaLaDeLaPluma)
{
    REQUIERE_PDFTOTEXT();
    ImpresoraEnPdf impresora;
    const struct {
        const char* columnas;
        double x_sobre_borde;  // mm from the left edge of the printable area
    } casos[] = {
        {"pos_numero_ch_x=Null, pos_numero_ch_y=Null", 0},
        {"pos_numero_ch_x=50, pos_numero_ch_y=Null", 50},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.columnas);
        sql(QStringLiteral("update cuentas_bancarias set %1 where codigo='BANCO1'").arg(QLatin1String(caso.columnas)));
        const QString ruta = carpeta.filePath(QStringLiteral("pluma.pdf"));
        QString error;
        ASSERT_TRUE(impresora.imprimir(datos, ruta, error)) << error.toStdString();
        const auto palabras = palabras_cheque_pdf(ruta);
        ASSERT_TRUE(palabras.count(QStringLiteral("112233")) && palabras.count(QStringLiteral("2024")) &&
                    palabras.count(QStringLiteral("VALENCIA")));
        const QPointF numero = palabras.at(QStringLiteral("112233"));
        const QPointF anio = palabras.at(QStringLiteral("2024"));
        const double borde = palabras.at(QStringLiteral("VALENCIA")).x() - 20;
        EXPECT_NEAR(numero.x() - borde, caso.x_sobre_borde, 0.5);
        // One line of the 10-point face lower: some 4 to 5 mm.
        EXPECT_GT(numero.y() - anio.y(), 3.5);
        EXPECT_LT(numero.y() - anio.y(), 6);
    }
}

// An amount that would fall off the page (its total right-aligned at 5 mm)
// is never printed cut: the cheque is refused saying where to set the
// layout, and nothing is printed.
TEST_P(ImpresionCheque, UnMontoQueNoCabeNoSeImprimeCortado)
{
    sql("update cuentas_bancarias set pos_total_importe_ch_x=5 where codigo='BANCO1'");
    ImpresoraEnPdf impresora;
    const QString ruta = carpeta.filePath(QStringLiteral("cortado.pdf"));
    QString error;
    EXPECT_FALSE(impresora.imprimir(datos, ruta, error));
    EXPECT_EQ(error,
              "El monto «1.500,00» saldría cortado con el formato de cheque de la cuenta BANCO1: ajústelo con "
              "«Conf .Chequera» de la cuenta en Cuentas Bancarias. No se imprimió el cheque.");
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_P(ImpresionCheque, CadaLlamadaEsUnTrabajoYLaCuentaDesconocidaSeInforma)
{
    ImpresoraEnPdf impresora;
    QString error;
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(impresora.imprimir(datos, carpeta.filePath(QStringLiteral("copia%1.pdf").arg(i)), error))
            << error.toStdString();
    for (int i = 1; i <= 3; ++i) {
        const QString texto = texto_pdf(carpeta.filePath(QStringLiteral("copia%1.pdf").arg(i)));
        if (!texto.isEmpty()) {
            EXPECT_TRUE(texto.contains(QStringLiteral("00004567"))) << i;
        }
    }

    const QString ninguno = carpeta.filePath(QStringLiteral("ninguno.pdf"));
    datos.codigo_cuenta = QStringLiteral("NO_EXISTE");
    EXPECT_FALSE(impresora.imprimir(datos, ninguno, error));
    EXPECT_TRUE(error.contains(QStringLiteral("NO_EXISTE"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(ninguno));
}

TAZVEL_SOLO_ESCRITORIO(ImpresionCheque);
