// The sales and purchase document imports on both kinds: their prompts,
// markers, fixed values, tax-id rewriting, credit-note back-link, articles
// created for sales lines, headers recomputed, and lines passed over.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <vector>

#include "bd/consulta.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"
#include "support/resultados.h"
#include "tools/documentos_suite.h"
#include "tools/importaciones_documentos.h"

namespace {

// Each test writes a small text file, runs the real import on it and reads the stored rows back as
// text. preparar stores the client, supplier, article and article group the lines refer to; venta
// and compra build header lines, cargar loads them, and filas, cifras and fechas turn the result
// into strings to compare. Tests of line imports load the header first, because a line whose
// document is not stored is passed over.
class ImportacionesDocumentos : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // Runs before each test and inserts the rows that the default lines of venta and compra point
    // to. A header naming a client or supplier outside this set is refused, which the
    // missing-reference test relies on by using J-99999999-9 and P9.
    void preparar() override
    {
        // The codes are stored in the form the import rewrites a tax id to: J-30567891-2 is looked
        // up as 30567891-2 and E-8123456 as E812345-6. Stored as they are written in the files,
        // they would not be found.
        sql(
            QStringLiteral("insert into clientes (tipo, codigo, juridico, fec_ncto) values "
                           "('J','30567891-2',0,'2000-01-01'),('E','E812345-6',0,'2000-01-01')"));
        sql(QStringLiteral("insert into proveedor (codprov, tipo, codigo) values ('P1','J','305678912')"));
        // ART-1 is the article that already exists. ART-9 is left out on purpose, so that a sales
        // line naming it has to create it.
        sql(
            QStringLiteral("insert into articulos (codigo, descripcion, venta, inactivo, descuento, foto, id) "
                           "values ('ART-1','Uno',-1,0,0,'',1)"));
        // The group of the articles a sales line creates.
        sql(QStringLiteral("insert into tipoart (codigo, descripcion) values ('00001','GENERAL')"));
    }

    // ASSERT_TRUE returns from this helper alone: a failed statement marks the test as failed, but
    // the test body goes on with the next step.
    void sql(const QString& texto, const QVariantList& valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }

    // Returns the result without judging it, so the same helper serves the loads that must fail;
    // callers check estado themselves. With titulo the first line is skipped as a heading, and
    // with borrar the table is emptied before loading.
    ResultadoImportacion cargar(const Importacion& i, const QByteArray& contenido, bool titulo = false,
                                bool borrar = false)
    {
        // The counter gives each load of a test its own name, archivo1.txt, then archivo2.txt, so
        // a later load does not write over an earlier file.
        const QString ruta = dir_.filePath(QStringLiteral("archivo%1.txt").arg(++archivos_));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        // The import opens the file by its path, so the buffered bytes have to reach the disk
        // first.
        f.close();
        return cargar_archivo_importacion(c(), i, ruta, titulo, borrar);
    }

    // Columns are joined by "|" and a null reads as NULL. The lists are compared in order, so a
    // query that can give several rows needs its own order by.
    QStringList filas(const QString& consulta, std::initializer_list<QVariant> valores = {})
    {
        return filas_texto(c(), consulta, valores);
    }

    // Figures read at cents, joined by "|".
    QString cifras(const QString& consulta)
    {
        // Reads the first row only, which suits totals of a single document. Two decimals make the
        // text independent of how many the column stores: 25 reads as 25.00.
        Consulta q(c(), consulta);
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        // A missing row gives a text that no list of figures can equal, so the comparison fails
        // with a readable message.
        if (!q.siguiente())
            return QStringLiteral("(sin fila)");
        QStringList r;
        // A column that yields no decimal falls back to a default Decimal and does not fail here;
        // use filas where a null has to be told apart.
        for (int i = 0; i < q.columnas(); ++i)
            r << q.decimal(i, 2).value_or(Decimal()).texto_sql(2);
        return r.join(QLatin1Char('|'));
    }

    // Each row's dates, ISO, joined by "|".
    QStringList fechas(const QString& consulta)
    {
        // An invalid QDate turns into an empty text, so a missing date would show as nothing
        // between the bars.
        Consulta q(c(), consulta);
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        QStringList r;
        while (q.siguiente()) {
            QStringList fila;
            for (int i = 0; i < q.columnas(); ++i)
                fila << q.fecha(i).toString(Qt::ISODate);
            r << fila.join(QLatin1Char('|'));
        }
        return r;
    }

    // A sales header line: the given fields over a complete invoice.
    static QByteArray venta(std::initializer_list<std::pair<int, const char*>> cambios)
    {
        // The text splits into 29 fields, positions 0 to 28, the count the sales header import
        // declares. Positions 5, 20 and 24 hold the issue date and the two withholding dates; 15
        // and 16 the affected document, empty here.
        QStringList f = QString::fromUtf8(
                            "FV;310;J;J-30567891-2;4500;05/04/2024;12;0;100;12;112;X;05/05/2024;"
                            "Sin nota;00000001;;;0;75;9;01/05/2024;3;1;5;02/05/2024;Calle 1;0;0;OC-1")
                            .split(QLatin1Char(';'));
        // The position must lie within the split fields, as nothing checks it: {1, "311"} changes
        // the number, {28, "NULL"} the last field.
        for (const auto& [i, v] : cambios)
            f[i] = QString::fromUtf8(v);
        // The line carries its own ending, so several calls can be added together to make a file.
        return f.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }

    // A purchase header line, likewise.
    static QByteArray compra(std::initializer_list<std::pair<int, const char*>> cambios)
    {
        // Splits into 38 fields, positions 0 to 37, with the supplier code P1 at the end.
        // Positions 7, 10 and 23 are the exempt total, the total and ret_stndo, which the tests
        // replace; 31 to 33 are the reduced-rate figures.
        QStringList f = QString::fromUtf8(
                            "FC;0001;J;J-30567891-2;C-1;05/04/2024;16;40;100;16;156;X;05/05/2024;Nota;"
                            "Z;FC;0001;2;75;9;01/05/2024;3;1;7;02/05/2024;Calle;EXP;0;I-1;V-1;"
                            "07/04/2024;50;8;4;EXPO;0;0;P1")
                            .split(QLatin1Char(';'));
        for (const auto& [i, v] : cambios)
            f[i] = QString::fromUtf8(v);
        return f.join(QLatin1Char(';')).toUtf8() + "\r\n";
    }

    QTemporaryDir dir_;
    // Counts the files written so far; it starts again with each test, as the fixture is built
    // anew.
    int archivos_ = 0;
};

// The client form drops the dashes, keeps at most the last nine characters and puts a dash before
// the final one: J-30567891-2 gives 305678912, then 30567891-2. The supplier form has no dash and
// no cut to nine: J and V go, while E and G stay, so G-20000123-4 keeps ten characters. An empty
// field stays empty in both.
TEST(ImportacionesDocumentosRif, ClienteYProveedor)
{
    struct Caso {
        const char* campo;
        const char* cliente;
        const char* proveedor;
    } casos[] = {
        {"J-30567891-2", "30567891-2", "305678912"},
        {"V305678912", "30567891-2", "305678912"},
        {"E-8123456", "E812345-6", "E8123456"},
        {"G-20000123-4", "20000123-4", "G200001234"},  // the G falls outside the last nine
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(rif_cliente_importado(QString::fromLatin1(c.campo)), QString::fromLatin1(c.cliente)) << c.campo;
        EXPECT_EQ(rif_proveedor_importado(QString::fromLatin1(c.campo)), QString::fromLatin1(c.proveedor)) << c.campo;
    }
}

// The prompts are compared letter by letter, accents and trailing blanks included, because this is
// the text shown to the user before a file is chosen or a table emptied.
TEST(ImportacionesDocumentosTextos, PreguntasYCampos)
{
    struct Caso {
        Importacion importacion;
        const char* cargar;
        const char* borrar;
        int campos;
        const char* ultima;  // the prompt's last field line
    };
    const std::vector<Caso> casos{
        {importacion_encabezados_venta(QStringLiteral("ana")), "¿Desea cargar el encabezado de la venta?",
         "¿Confirma eliminar las Ventas?", 29, "(28) Número de OC\n"},
        {importacion_renglones_venta(), "¿Desea cargar los detalles de la venta?",
         "¿Confirma eliminar los renglones de Ventas?", 10, "(9) Fecha\n"},
        {importacion_encabezados_compra(), "¿Desea cargar el encabezado de la compra?",
         "¿Confirma eliminar las Compras?", 38, "(37) Código Proveedor\n"},
        {importacion_renglones_compra(), "¿Desea cargar los detalles de la compra?",
         "¿Confirma eliminar los renglones de Compras?", 10, "(9) Codigo Proveedor \n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cargar);
        EXPECT_EQ(c.importacion.pregunta_cargar, QString::fromUtf8(c.cargar));
        EXPECT_EQ(c.importacion.pregunta_borrar, QString::fromUtf8(c.borrar));
        EXPECT_EQ(c.importacion.pregunta_titulo_texto, QStringLiteral("¿El archivo tiene título?"));
        EXPECT_EQ(c.importacion.exito, QStringLiteral("Proceso Realizado con Éxito!!"));
        EXPECT_EQ(c.importacion.campos, c.campos);
        const QString texto = texto_campos_importacion(c.importacion);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("El archivo a migrar debe tener lo siguiente:\n(0) Tipo Doc\n")));
        EXPECT_TRUE(texto.endsWith(QString::fromUtf8(c.ultima))) << texto.toStdString();
        // One newline ends the heading and one ends each field: 29 fields, numbered 0 to 28, make
        // 30.
        EXPECT_EQ(texto.count(QLatin1Char('\n')), c.campos + 1);
    }
}

// Two headers cover the markers and the fallbacks. The first uses the words NULL and Null, the
// second blanks and empty fields, and both must end in the same stored defaults.
TEST_P(ImportacionesDocumentos, EncabezadoDeVentaConSusMarcas)
{
    const Importacion i = importacion_encabezados_venta(QStringLiteral("ana"));
    const auto r = cargar(i,
                          QByteArray("Titulo;;;J-1\r\n") +
                              venta({{13, "Don't"}, {14, "NULL"}, {20, "Null"}, {21, "NULL"}, {24, ""}, {28, "NULL"}}) +
                              venta({{1, "311"}, {3, "E-8123456"}, {2, "E"}, {14, " "}, {16, "x"}, {20, ""}, {21, ""}}),
                          true);
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    // The title line is not counted among the stored ones.
    EXPECT_EQ(r.guardadas, 2);
    // An apostrophe becomes an acute accent, and a blank or NULL voucher becomes a null. Without a
    // usable affected number ("" in the first, "x" in the second) the document points to itself:
    // FV 310 and FV 311. The user is the one given when the import was built.
    EXPECT_EQ(filas(QStringLiteral("select numero, tipo, codcli, comentarios, nro_comp_iva, ret_islr, nro_orden, "
                                   "tipo_doca, numeroa, status, ret_stndo, vendedor, usuario "
                                   "from encventa order by numero")),
              QStringList({"310|J|30567891-2|Don´t|NULL|0||FV|310|PENDIENTE|0|NULL|ana",
                           "311|E|E812345-6|Sin nota|NULL|0|OC-1|FV|311|PENDIENTE|0|NULL|ana"}));
    // "Null" or empty: the issue date.
    EXPECT_EQ(fechas(QStringLiteral("select fecha_iva, fecha_islr from encventa order by numero")),
              QStringList({"2024-04-05|2024-04-05", "2024-04-05|2024-05-02"}));

    // "NULL" is no date: nothing of the file stays, the emptying included.
    const auto mal = cargar(i, venta({{1, "312"}}) + venta({{1, "313"}, {20, "NULL"}}), false, true);
    // The marker is matched by its exact letters. In the sales header Null stands for the issue
    // date, while NULL is read as a date and refused; the purchase header takes NULL and refuses
    // null.
    EXPECT_FALSE(mal.estado);
    ASSERT_EQ(mal.rechazadas.size(), 1u);
    EXPECT_EQ(mal.rechazadas[0].numero, 2);
    // 312 was a good line and the table had been emptied before it, yet 310 and 311 are still
    // there: emptying and inserting stand or fall together.
    EXPECT_EQ(filas(QStringLiteral("select numero from encventa order by numero")), QStringList({"310", "311"}));
}

// Linking works on both sides: the note stores the invoice it affects, and loading the note also
// changes the invoice to point back at it.
TEST_P(ImportacionesDocumentos, NotaDeCreditoEnlazaLaFactura)
{
    const Importacion i = importacion_encabezados_venta(QStringLiteral("ana"));
    const QByteArray factura = venta({});
    // Positions 15 and 16 name the affected document, here FV 310, which makes the import look for
    // that invoice.
    const QByteArray nota = venta({{0, "NC"}, {1, "12"}, {4, "0"}, {15, "FV"}, {16, "310"}});
    ASSERT_TRUE(cargar(i, factura).estado);
    ASSERT_TRUE(cargar(i, nota).estado);
    const QString enlaces = QStringLiteral("select tipo_doc, numero, tipo_doca, numeroa from encventa order by 1, 2");
    // Before the note was loaded the invoice pointed to itself as FV 310; now it carries NC 12.
    EXPECT_EQ(filas(enlaces), QStringList({"FV|310|NC|12", "NC|12|FV|310"}));

    // The note before its invoice, the table emptied: the invoice stays
    // unlinked; its lines went with the emptying.
    sql(
        QStringLiteral("insert into renventa (tipo_doc, numero, codart, tipo_iva, cantidad, precio, porc_iva) "
                       "values ('FV',310,'ART-1','A',1,1,12)"));
    const auto r = cargar(i, nota + factura, false, true);
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(filas(enlaces), QStringList({"FV|310|FV|310", "NC|12|FV|310"}));
    EXPECT_EQ(filas(QStringLiteral("select count(*) from renventa")), QStringList({"0"}));
}

// A figure the column cannot hold is refused and never rounded or cut. The header is loaded first
// so that the refusal can come only from the figure.
TEST_P(ImportacionesDocumentos, RenglonDeVentaQueSusColumnasNoGuardanNoEntra)
{
    ASSERT_TRUE(cargar(importacion_encabezados_venta(QStringLiteral("ana")), venta({})).estado);
    const struct {
        const char* linea;
        const char* motivo;
    } casos[] = {
        {"FV;310;ART-9;Tornillo;A;10;10.000.000.000;NULL;0;05/04/2024", "Precio admite hasta 9.999.999.999,99999"},
        {"FV;310;ART-9;Tornillo;A;1,000001;1;NULL;0;05/04/2024", "Cantidad admite 5 decimales"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linea);
        const auto r = cargar(importacion_renglones_venta(), QByteArray(k.linea) + "\r\n");
        EXPECT_FALSE(r.estado);
        ASSERT_EQ(r.rechazadas.size(), 1u);
        // Only the end of the message is compared; the text before it is left free.
        EXPECT_TRUE(r.rechazadas[0].motivo.endsWith(QString::fromUtf8(k.motivo)))
            << r.rechazadas[0].motivo.toStdString();
        EXPECT_EQ(filas(QStringLiteral("select count(*) from renventa")), QStringList({"0"}));
    }
}

// The totals of the header follow its stored lines, whatever the header file said. Each load below
// adds lines and reads the header again.
TEST_P(ImportacionesDocumentos, RenglonesDeVentaRecalculanSuEncabezado)
{
    ASSERT_TRUE(cargar(importacion_encabezados_venta(QStringLiteral("ana")), venta({})).estado);
    const Importacion i = importacion_renglones_venta();
    const QByteArray primera = "FV;310;ART-9;Tornillo 3/8;A;10;2,50;NULL;0;05/04/2024\r\n";
    auto r = cargar(i, primera);
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    EXPECT_TRUE(r.omitidas.empty()) << describir_omisiones_importacion(r).toStdString();
    EXPECT_EQ(filas(QStringLiteral("select codigo, descripcion, tipoart, venta, gruart from articulos "
                                   "where codigo='ART-9'")),
              QStringList({"ART-9|Tornillo 3/8|INVENTARIO|-1|00001"}));
    // The line brought NULL as its percentage and is stored with 12.
    EXPECT_EQ(filas(QStringLiteral("select codart, porc_iva, cantidad from renventa")), QStringList({"ART-9|12|10"}));
    const QString totales =
        QStringLiteral("select subtotal, tiva, total from encventa where tipo_doc='FV' and numero=310");
    // The header came in with 100, 12 and 112. After the load it holds the sum of its lines: 10 ×
    // 2,50 = 25, its 12 % = 3, together 28.
    EXPECT_EQ(cifras(totales), QStringLiteral("25.00|3.00|28.00"));

    // A second line adds to the header; an existing article is passed over;
    // a line whose header is missing is left out and counted.
    const QByteArray mas =
        "FV;310;ART-9;Otra 'cosa';A;2;5;12;0;06/04/2024\r\n"
        "FV;999;ART-1;Sin encabezado;A;1;1;12;0;06/04/2024\r\n";
    r = cargar(i, mas);
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    // A missing header does not undo a line file: the good line is stored and estado stays true,
    // unlike a missing client in a header file.
    EXPECT_EQ(r.guardadas, 1);
    ASSERT_EQ(r.omitidas.size(), 1u);
    EXPECT_EQ(r.omitidas[0].numero, 2);
    EXPECT_EQ(r.omitidas[0].motivo, "La línea 2: el documento «FV 999» no existe");
    EXPECT_EQ(r.rechazos_omitidos, 1);
    // The second line called ART-9 by another description; that text goes to the line alone and
    // the article keeps its first one.
    EXPECT_EQ(filas(QStringLiteral("select descripcion from articulos where codigo='ART-9'")),
              QStringList({"Tornillo 3/8"}));
    EXPECT_EQ(filas(QStringLiteral("select desc_art from renventa order by id_renglon")),
              QStringList({"Tornillo 3/8", "Otra ´cosa´"}));
    // 25 + 2 × 5 = 35, the tax 3 + 1.20 = 4.20, together 39.20. The line of FV 999 adds nothing.
    EXPECT_EQ(cifras(totales), QStringLiteral("35.00|4.20|39.20"));

    // The line import only inserts: the same file again doubles its lines.
    ASSERT_TRUE(cargar(i, primera + mas).estado);
    EXPECT_EQ(filas(QStringLiteral("select count(*) from renventa where tipo_doc='FV' and numero=310")),
              QStringList({"4"}));
    EXPECT_EQ(cifras(totales), QStringLiteral("70.00|8.40|78.40"));
}

// Unlike the line imports, a purchase header that is already stored is updated in place, so
// loading a corrected file does not duplicate it.
TEST_P(ImportacionesDocumentos, EncabezadoDeCompraGuardaOInserta)
{
    const Importacion i = importacion_encabezados_compra();
    // hr is read as "is not null" because its value is the time of the run and cannot be compared
    // with a fixed text.
    const QString columnas = QStringLiteral(
        "select tipo_doc, numero, codprov, codcli, status, descuento, hr is not null, total_excento, ret_stndo, "
        "ret_islr, biva_red, piva_red, tiva_red, total from enccompra");
    // A UTF-8 file with its mark and no title line.
    auto r = cargar(i, QByteArray("\xEF\xBB\xBF") + compra({{7, "abc"}, {20, "NULL"}, {21, "NULL"}, {23, "abc"}}));
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    // The byte mark has to be dropped, or the first field would not read as FC. Amounts that are
    // no number, abc or NULL, are stored as 0, while the reduced-rate figures come through as 50,
    // 8 and 4.
    EXPECT_EQ(filas(columnas), QStringList({"FC|0001|P1|305678912|PENDIENTE|0|1|0|0|0|50|8|4|156"}));
    EXPECT_EQ(fechas(QStringLiteral("select fecha_iva, fecha_islr from enccompra")),
              QStringList({"2024-04-05|2024-05-02"}));

    // The same document again: its columns overwritten, status, discount and
    // time of recording kept.
    sql(QStringLiteral("update enccompra set status='PAGADO', descuento=5, hr='2020-01-01 10:00:00'"));
    r = cargar(i, compra({{10, "200"}, {23, "7,5"}, {31, "60"}, {32, "9"}, {33, "5,4"}}));
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    // The exempt total goes from 0 to the 40 of the default line, so an update also writes the
    // fields that were unreadable the first time. The discount of 5 was set by hand and survives.
    EXPECT_EQ(cifras(QStringLiteral("select total, ret_stndo, biva_red, piva_red, tiva_red, descuento, "
                                    "total_excento from enccompra")),
              QStringLiteral("200.00|7.50|60.00|9.00|5.40|5.00|40.00"));
    EXPECT_EQ(filas(QStringLiteral("select count(*), status from enccompra group by status")),
              QStringList({"1|PAGADO"}));
    Consulta hr(c(), QStringLiteral("select hr from enccompra"));
    ASSERT_TRUE(hr.ejecutar() && hr.siguiente());
    EXPECT_EQ(hr.fecha_hora(0), QDateTime(QDate(2020, 1, 1), QTime(10, 0)));

    // "null" is no marker: the file is refused and nothing changes.
    const auto mal = cargar(i, compra({{1, "0002"}}) + compra({{1, "0003"}, {20, "null"}}), false, true);
    EXPECT_FALSE(mal.estado);
    ASSERT_EQ(mal.rechazadas.size(), 1u);
    EXPECT_EQ(mal.rechazadas[0].numero, 2);
    // The file had asked for the table to be emptied and its first line was good; 0001 alone
    // remains because the refusal undoes both.
    EXPECT_EQ(filas(QStringLiteral("select numero from enccompra")), QStringList({"0001"}));
}

// A purchase document is identified by type, number and supplier, so its lines carry the supplier
// code in the last field and the message for a missing one names all three.
TEST_P(ImportacionesDocumentos, RenglonesDeCompraSoloInsertan)
{
    ASSERT_TRUE(cargar(importacion_encabezados_compra(), compra({})).estado);
    const auto r = cargar(importacion_renglones_compra(),
                          "Tipo;Numero;Art;Desc;IVA;Cant;Precio;Porc;Fecha;Prov\r\n"
                          "FC;0001;ART-1;Uno;A;2;10,5;16;05/04/2024;P1\r\n"
                          "FC;0009;ART-1;Sin encabezado;A;1;1;16;05/04/2024;P1\r\n",
                          true);
    ASSERT_TRUE(r.estado) << describir_fallo_importacion(r).toStdString();
    EXPECT_EQ(r.guardadas, 1);
    EXPECT_EQ(r.rechazos_omitidos, 1);
    ASSERT_EQ(r.omitidas.size(), 1u);
    EXPECT_EQ(r.omitidas[0].motivo, "La línea 3: el documento «FC 0009 P1» no existe");
    EXPECT_EQ(filas(QStringLiteral("select tipo_doc, numero, codprov, codart, cantidad, precio, porc_iva, dcto, "
                                   "id_cc from rencompra")),
              QStringList({"FC|0001|P1|ART-1|2|10.5|16|0|NULL"}));
}

// Header files are all or nothing: one line with an unknown client, document type or supplier
// refuses the file, and the message names the value as it was looked up, such as J 99999999-9.
TEST_P(ImportacionesDocumentos, UnaReferenciaQueFaltaSeNombraYNoSeGuardaNada)
{
    struct Caso {
        Importacion importacion;
        QByteArray archivo;
        const char* motivo;
        const char* tabla;
    };
    const std::vector<Caso> casos{
        {importacion_encabezados_venta(QStringLiteral("ana")), venta({}) + venta({{1, "311"}, {3, "J-99999999-9"}}),
         "La línea 2: el cliente «J 99999999-9» no existe", "encventa"},
        {importacion_encabezados_venta(QStringLiteral("ana")), venta({{0, "ZZ"}}),
         "La línea 1: el tipo de documento «ZZ» no existe", "encventa"},
        {importacion_encabezados_compra(), compra({}) + compra({{1, "0002"}, {37, "P9"}}),
         "La línea 2: el proveedor «P9» no existe", "enccompra"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.motivo);
        const auto r = cargar(k.importacion, k.archivo);
        EXPECT_FALSE(r.estado);
        ASSERT_EQ(r.rechazadas.size(), 1u);
        EXPECT_EQ(r.rechazadas[0].motivo, QString::fromUtf8(k.motivo));
        // A table name cannot be bound as a value, so it is put into the text. The count of 0 also
        // covers the good first line that two of the files carry.
        EXPECT_EQ(filas(QStringLiteral("select count(*) from %1").arg(QLatin1String(k.tabla))), QStringList({"0"}));
    }
}

}  // namespace

// The TEST_P bodies above run only through this instantiation, once for each kind of database.
TAZVEL_AMBOS_TIPOS(ImportacionesDocumentos);
