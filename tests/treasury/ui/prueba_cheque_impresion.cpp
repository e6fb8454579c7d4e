// Printing a cheque: the PDF of a cheque with its voucher, one job per call
// on the program's printer, and an account that is not found reported.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../apoyo_cheque.h"
#include "common/sesion.h"
#include "hoja/ui/dialogo_impresora_ventana.h"
#include "support/herramientas.h"
#include "treasury/ui/cheque_impresion.h"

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
    QString error;
    ASSERT_TRUE(imprimir_cheque_pdf(datos, ruta, error)) << error.toStdString();
    const QString texto = texto_pdf(ruta);
    if (texto.isEmpty())
        GTEST_SKIP() << "pdftotext no está instalado";
    for (const char* esperado : {"*** 1.500,00 ***", "PEDRO PÉREZ", "00004567", "UN MIL QUINIENTOS CON 00/100",
                                 "HONORARIOS", "6.1.01", "Impreso por : ANA", "PEDRO PEREZ", "RECIBÍ CONFORME"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_P(ImpresionCheque, CadaLlamadaEsUnTrabajoYLaCuentaDesconocidaSeInforma)
{
    QPrinter& impresora = impresora_plataforma();
    impresora.setOutputFormat(QPrinter::PdfFormat);
    QString error;
    for (int i = 1; i <= 3; ++i) {
        impresora.setOutputFileName(carpeta.filePath(QStringLiteral("copia%1.pdf").arg(i)));
        ASSERT_TRUE(imprimir_cheque(datos, error)) << error.toStdString();
    }
    for (int i = 1; i <= 3; ++i) {
        const QString texto = texto_pdf(carpeta.filePath(QStringLiteral("copia%1.pdf").arg(i)));
        if (!texto.isEmpty()) {
            EXPECT_TRUE(texto.contains(QStringLiteral("00004567"))) << i;
        }
    }

    const QString ninguno = carpeta.filePath(QStringLiteral("ninguno.pdf"));
    impresora.setOutputFileName(ninguno);
    datos.codigo_cuenta = QStringLiteral("NO_EXISTE");
    EXPECT_FALSE(imprimir_cheque(datos, error));
    EXPECT_TRUE(error.contains(QStringLiteral("NO_EXISTE"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(ninguno));
    impresora.setOutputFileName(QString());
    impresora.setOutputFormat(QPrinter::NativeFormat);
}

TAZVEL_SOLO_ESCRITORIO(ImpresionCheque);
