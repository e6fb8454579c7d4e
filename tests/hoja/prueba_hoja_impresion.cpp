// The company heading of a report sheet, and printing a sheet page by page
// into PDF files (read back with pdftotext from poppler-utils).
#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formato.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "hoja/hoja.h"
#include "hoja/hoja_pintura.h"
#include "hoja/impresion.h"
#include "support/base_prueba.h"
#include "support/herramientas.h"

// --- Heading ---

class Encabezado : public PruebaBD {
protected:
    void preparar() override
    {
        // The print values are reached through a free function and outlive the fixture, so what an
        // earlier test left there is put back before this one starts.
        reiniciar_valores_impresion();
        crear_tablas_prueba(c(), {"empresa"});
        // The logo column is added here because the tests write to foto by name: both the update
        // to NULL and poner_logo would fail on a table without it.
        ASSERT_TRUE(ejecutar_sql(c(), "alter table empresa add foto longblob"));
        ASSERT_TRUE(ejecutar_sql(c(),
                                 "insert into empresa (rif, razonsocial, val_inv, servicio) "
                                 "values ('J-1','ACME C.A.',0,0)"));
        // The stray blanks are deliberate: the heading has to trim the parts, so " J-1 " and "ACME
        // C.A. " come out as "J-1 ACME C.A.".
        e_.empresa_rif = " J-1 ";
        e_.empresa_razon_social = "ACME C.A. ";
        e_.empresa_direccion = " Av. Principal, Caracas ";
    }
    // Stores a small PNG in the company row. The uneven size, 8 by 6, lets the test recognise this
    // picture when it reads it back from the sheet.
    void poner_logo()
    {
        QImage img(8, 6, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QByteArray png;
        // The buffer writes straight into png, so the encoded bytes are there to bind to the
        // update without a file on disk.
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        ASSERT_TRUE(ejecutar_sql(c(), "update empresa set foto=?", {png}));
    }
    DatosEmpresa e_;
    Hoja h;
};
TAZVEL_SOLO_ESCRITORIO(Encabezado);

// The text column follows the request for a logo, not the photo found: with con_logo set the lines
// go to column 2 even when foto is NULL, and without it they go to column 1 although a photo is
// stored.
TEST_P(Encabezado, ConYSinLogo)
{
    struct Caso {
        bool con_logo;
        bool hay_foto;
        int columna;
    } casos[] = {{true, true, 2}, {true, false, 2}, {false, true, 1}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "logo " << k.con_logo << " foto " << k.hay_foto);
        // Clearing the photo first keeps the cases independent; otherwise the second would still
        // find the picture stored by the first.
        ASSERT_TRUE(ejecutar_sql(c(), "update empresa set foto=NULL"));
        if (k.hay_foto)
            poner_logo();
        // A new sheet for each case, so that lines written in column 2 by one case cannot be taken
        // for the result of the next.
        Hoja hoja;
        preparar_hoja(hoja, 6, 5);
        encabezado_empresa(c(), e_, hoja, "Reporte de Prueba ", 5, QColor(10, 20, 30), k.con_logo, 1, 1, 2, 3);
        const bool imagen = k.con_logo && k.hay_foto;
        // Comparing both sides as booleans also checks the two cases where the cell must not hold
        // a picture.
        EXPECT_EQ(hoja.ver(1, 2).tipo == TipoCelda::Imagen, imagen);
        if (imagen) {
            EXPECT_EQ(hoja.ver(1, 2).imagen().size(), QSize(8, 6));
            // The merge is looked up from row 4 although the picture sits in row 2: a merge of 3
            // rows that holds both covers rows 2 to 4, beside the three heading lines. The
            // assertion guards the pointer used next.
            ASSERT_NE(hoja.union_en(1, 4), nullptr);
            EXPECT_EQ(hoja.union_en(1, 4)->filas, 3);
        }
        const int col = k.columna;
        EXPECT_EQ(hoja.texto(col, 2), "J-1 ACME C.A.");
        EXPECT_EQ(hoja.texto(col, 3), "Av. Principal, Caracas");
        EXPECT_EQ(hoja.texto(col, 4), "Reporte de Prueba ");  // the title as given
        for (int f = 2; f <= 4; ++f) {
            const Celda& x = hoja.ver(col, f);
            EXPECT_TRUE(x.negrita && x.bloqueada) << f;
            EXPECT_EQ(x.alineacion_h, AlineacionH::Izquierda);
        }
        EXPECT_TRUE(hoja.texto(col, 1).isEmpty());
        EXPECT_EQ(hoja.color_exterior(), QColor(10, 20, 30));
        EXPECT_TRUE(hoja.desbordar());
    }
}

// With no RIF the separating blank stays, giving " ACME C.A.": the parts are trimmed, not the
// joined line. An empty title still leaves its row formatted.
TEST_P(Encabezado, SinRifYSinTitulo)
{
    e_.empresa_rif.clear();
    preparar_hoja(h, 5, 3);
    encabezado_empresa(c(), e_, h, "", 3, QColor(), false);
    EXPECT_EQ(h.texto(1, 2), " ACME C.A.");
    EXPECT_EQ(h.texto(1, 4), "");
    EXPECT_TRUE(h.ver(1, 4).negrita);
    EXPECT_TRUE(h.ver(1, 4).bloqueada);
    EXPECT_EQ(h.ver(1, 4).alineacion_h, AlineacionH::Izquierda);
}

// --- Printing into PDF files ---

namespace {

// Needs no database. The tests change the sheet or the context, call imprimir and compare the text
// of the pages it returns.
class ImpresionPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciar_sesion();
        reiniciar_valores_impresion();
        ASSERT_TRUE(dir.isValid());
        // Five pages: 50 rows, a page break every 10.
        preparar_hoja(h, 50, 3);
        // Page n starts at row (n - 1) * 10 + 1, so page 3 holds rows 21 to 30. Row 21 reads "Fila
        // 21" and 21010.5, which lets a test tell a page by its contents.
        for (int f = 1; f <= 50; ++f) {
            h.celda(1, f).texto(QStringLiteral("Fila %1").arg(f));
            h.celda(2, f).numero(f * 1000.5);
            // Breaks fall on rows 11, 21, 31 and 41. Row 1 also leaves remainder 1 and is
            // excluded, since it already begins the first page.
            if (f > 1 && f % 10 == 1)
                h.poner_salto_fila(f);
        }
        configurar_impresion(h);
        // Set after configurar_impresion, so this footer stands whatever that call put there.
        h.impresion().pie = pie_pagina();
    }
    // Prints through the print command into a new PDF file.
    std::optional<QStringList> imprimir(bool todas, bool rango, bool actual, const QString& desde, const QString& hasta,
                                        int copias, bool* ok = nullptr, QString* motivo = nullptr)
    {
        // The counter gives every call its own file; with a repeated name, the check for an
        // existing file could be met by an earlier print.
        const QString ruta = dir.filePath(QStringLiteral("p%1.pdf").arg(++n_));
        Resultado<void> impreso;
        {
            // The writer lives in its own block so that it is destroyed, and the file finished,
            // before paginas_pdf reads it. The result is declared outside to survive the block.
            QPdfWriter pdf(ruta);
            pdf.setResolution(96);
            pdf.setPageLayout(h.impresion().pagina);
            impreso = imprimir_grid(contexto_, h, todas, rango, actual, desde, hasta, copias, pdf);
        }
        if (ok)
            *ok = impreso.ok();
        if (motivo)
            *motivo = impreso ? QString() : impreso.error().mensaje();
        // A missing file is a valid answer, an empty list. An empty optional can come only from
        // paginas_pdf, so callers can tell "nothing printed" from "could not be read".
        if (!QFile::exists(ruta))
            return QStringList();
        return paginas_pdf(ruta);
    }
    AvisosGuion avisos;
    QTemporaryDir dir;
    Hoja h;
    // Left at its defaults, it gives a footer without date or user; PieConFechaYUsuario changes it
    // before printing.
    Contexto contexto_;
    int n_ = 0;
};

}  // namespace

TEST_F(ImpresionPdf, PaginasCopiasYPie)
{
    REQUIERE_PDFTOTEXT();
    struct Caso {
        // When set, the page limits are ignored: the first case passes "1" to "1" and still
        // expects five pages.
        bool todas;
        QString desde, hasta;
        int copias;
        // The expected pages in print order. Two copies come out as 1 to 5 and again 1 to 5, not
        // as 1, 1, 2, 2; and "5" to "9" stops at the last page, 5.
        std::vector<int> paginas;
    } casos[] = {
        {true, "1", "1", 1, {1, 2, 3, 4, 5}},
        {false, "2", "3", 1, {2, 3}},
        {false, "4", "2", 1, {2, 3, 4}},  // typed backwards
        {false, "5", "9", 1, {5}},
        {true, "1", "1", 2, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
        {false, "3", "3", 3, {3, 3, 3}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.desde.toStdString() << "-" << k.hasta.toStdString() << " x" << k.copias);
        const auto paginas = imprimir(k.todas, false, false, k.desde, k.hasta, k.copias);
        ASSERT_TRUE(paginas.has_value());
        ASSERT_EQ(paginas->size(), static_cast<qsizetype>(k.paginas.size()));
        for (size_t i = 0; i < k.paginas.size(); ++i) {
            const int n = k.paginas[i];
            const QString& texto = (*paginas)[static_cast<qsizetype>(i)];
            EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de 5").arg(n))) << texto.toStdString();
            // The blank after the number matters: on page 1, "Fila 1" alone would also match "Fila
            // 10". For page 3 the test finds "Fila 21 " and, below, must not find "Fila 31 ".
            EXPECT_TRUE(texto.contains(QStringLiteral("Fila %1 ").arg((n - 1) * 10 + 1)));
            EXPECT_TRUE(texto.contains(formatear_numero(Decimal((n - 1) * 10 + 1) * 1000.5_d, "#,##0.00")));
            EXPECT_FALSE(texto.contains(QStringLiteral("Fila %1 ").arg(n * 10 + 1)));
            EXPECT_FALSE(texto.contains(fecha_visible(QDate::currentDate())));
        }
    }
}

TEST_F(ImpresionPdf, PieConFechaYUsuario)
{
    REQUIERE_PDFTOTEXT();
    contexto_.pie_con_usuario = true;
    contexto_.usuario = "ANA TORRES";
    const auto paginas = imprimir(false, false, false, "2", "2", 1);
    ASSERT_TRUE(paginas.has_value());
    ASSERT_EQ(paginas->size(), 1);
    // Collapses the gaps between the pieces of the footer, so they can be compared as one run of
    // text.
    const QString pie = paginas->first().simplified();
    EXPECT_TRUE(pie.contains(QStringLiteral("Página 2 de 5 ") + fecha_visible(QDate::currentDate()) +
                             QStringLiteral(" ANA TORRES")))
        << pie.toStdString();
}

TEST_F(ImpresionPdf, PaginaActualYRango)
{
    REQUIERE_PDFTOTEXT();
    // Row 25 lies in rows 21 to 30, hence page 3. The page limits may be empty here because the
    // current page is asked for.
    h.activar(1, 25);
    auto paginas = imprimir(false, false, true, "", "", 1);
    ASSERT_TRUE(paginas.has_value());
    ASSERT_EQ(paginas->size(), 1);
    EXPECT_TRUE(paginas->first().contains("Página 3 de 5"));

    // The selected block alone, laid out on its own pages.
    h.poner_seleccion(RangoCeldas{1, 12, 1, 14});
    // Rows 12 to 14 of column 1 hold no page break, so they make one page, and the footer counts
    // the block's pages instead of the sheet's five.
    paginas = imprimir(false, true, false, "", "", 1);
    ASSERT_TRUE(paginas.has_value());
    ASSERT_EQ(paginas->size(), 1);
    EXPECT_TRUE(paginas->first().contains("Fila 12"));
    EXPECT_TRUE(paginas->first().contains("Fila 14"));
    EXPECT_FALSE(paginas->first().contains("Fila 15"));
    EXPECT_FALSE(paginas->first().contains("1.000,50"));  // column 2 is outside the block
    EXPECT_TRUE(paginas->first().contains("Página 1 de 1"));
}

TEST_F(ImpresionPdf, PaginaQueNoEsNumero)
{
    // Starts as true, so the check below proves that the refusal was reported.
    bool ok = true;
    QString motivo;
    const auto paginas = imprimir(false, false, false, "", "3", 1, &ok, &motivo);
    EXPECT_FALSE(ok);
    EXPECT_EQ(motivo, "Escriba el número de la página");
    EXPECT_TRUE(paginas.has_value() && paginas->isEmpty());  // nothing printed
    // A number past the last page is cut, as "9" is in PaginasCopiasYPie, but one above 32767 is
    // refused with a message.
    imprimir(false, false, false, "1", "99999", 1, &ok, &motivo);
    EXPECT_FALSE(ok);
    EXPECT_EQ(motivo, "La página 99999 está fuera del rango de páginas (hasta 32767)");
}

TEST_F(ImpresionPdf, PaginadorRespetaColumnasOcultasYAjuste)
{
    // Columns wider than the page go on later pages, unless the page rule
    // fits them to the width.
    Hoja ancha;
    preparar_hoja(ancha, 3, 12);
    for (int c = 1; c <= 12; ++c) {
        ancha.poner_ancho_columna(c, 150);
        ancha.celda(c, 1).texto(QStringLiteral("C%1").arg(c));
    }
    // Width 0 hides the column. The eleven others still add up to 1650, too wide for one page
    // without the fit.
    ancha.poner_ancho_columna(5, 0);
    ancha.impresion().ajustar_pagina = false;
    PaginadorHoja sin_ajuste(ancha, ancha.impresion().pagina);
    EXPECT_GT(sin_ajuste.total(), 1);
    for (const PaginaHoja& p : sin_ajuste.paginas())
        EXPECT_FALSE(p.col1 == 5);
    ancha.impresion().ajustar_pagina = true;
    // A second paginator is built because the first was laid out before the rule changed. The
    // scale below 1 shows that the columns were shrunk to fit.
    PaginadorHoja con_ajuste(ancha, ancha.impresion().pagina);
    EXPECT_EQ(con_ajuste.total(), 1);
    EXPECT_EQ(con_ajuste.diseno().orientation(), QPageLayout::Landscape);
    EXPECT_LT(con_ajuste.escala_ajuste(), 1);
    EXPECT_EQ(PaginadorHoja::pie_de_pagina(pie_pagina(), 2, 5).at(0), " Página 2 de 5");
}
