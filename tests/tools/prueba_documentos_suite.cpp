// The suite's document procedures on both kinds: the store-or-insert of a
// sales header and line, the VAT rate at a date, and the recomputation of
// sales and purchase headers from their lines.
#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "bd/consulta.h"
#include "support/base_prueba.h"
#include "support/filas_guardadas.h"
#include "support/resultados.h"
#include "support/textos_prueba.h"
#include "tools/documentos_suite.h"

namespace {

// Fixture for the tests that write documents and read the tables back. Results are compared as
// text, with the columns of a row joined by "|" and a null shown as NULL.
class DocumentosSuite : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::EmpresaDelPrograma; }

    // The rows the documents below refer to: the customer J 305678912 of encabezado(), the
    // supplier P1 of the purchases, and the articles ART-1, ART-2 and X of the lines.
    void preparar() override
    {
        sql(
            QStringLiteral("insert into clientes (tipo, codigo, juridico, fec_ncto, codcli) "
                           "values ('J','305678912',0,'2000-01-01','C1')"));
        sql(QStringLiteral("insert into proveedor (codprov, tipo, codigo) values ('P1','J','305678912')"));
        sql(
            QStringLiteral("insert into articulos (codigo, descripcion, venta, inactivo, descuento, foto, id) values "
                           "('ART-1','Uno',-1,0,0,'',1),('ART-2','Dos',-1,0,0,'',2),('X','Equis',-1,0,0,'',3)"));
    }

    void sql(const QString& texto, const QVariantList& valores = {})
    {
        Consulta q(c(), texto);
        ASSERT_TRUE(q.ejecutar(valores)) << q.error().toStdString() << "\n" << texto.toStdString();
    }

    // A header as the imports fill it, with the given type and number.
    static EncabezadoVenta encabezado(const char* tipo_doc, qint64 numero, qint64 numcontrol, int modo_control = 1)
    {
        // The VAT date is one day after the issue date so that a test can tell which of the two
        // was written. fecha_dec_iva and num_fact are left unset; tests that do not look at
        // control numbers pass 0 for numcontrol.
        EncabezadoVenta e;
        e.tipo_doc = QString::fromLatin1(tipo_doc);
        e.numero = numero;
        e.tipo = QStringLiteral("J");
        e.codcli = QStringLiteral("305678912");
        e.numcontrol = numcontrol;
        e.fecha_emision = QDate(2024, 4, 5);
        e.fecha_vence = QDate(2024, 5, 5);
        e.fecha_islr = QDate(2024, 4, 5);
        e.fecha_iva = QDate(2024, 4, 6);
        e.fecha_islr2 = QDate(1899, 12, 30);
        e.total = 100;
        e.modo_control = modo_control;
        return e;
    }

    // Control number registered under a type, not used yet.
    void control(qint64 nro, const char* serie)
    {
        sql(QStringLiteral("insert into tipo_doc_nro (td_nro, td_serie, td_numero) values (?,?,NULL)"),
            {nro, QString::fromLatin1(serie)});
    }

    // The list has one element for a stored document and is empty for an absent one. The columns
    // are pasted into the statement, while type and number are bound.
    QStringList fila(const QString& columnas, const char* tipo_doc, qint64 numero)
    {
        return filas_texto(c(), QStringLiteral("select %1 from encventa where tipo_doc=? and numero=?").arg(columnas),
                           {QString::fromLatin1(tipo_doc), numero});
    }

    // Reads the whole table, so a row added or changed by mistake breaks the comparison too.
    QStringList controles()
    {
        return filas_texto(c(), QStringLiteral("select td_nro, td_serie, td_numero from tipo_doc_nro order by td_nro"));
    }

    // Counters at zero are left out: a list with one entry proves that no other type's counter
    // moved.
    QStringList contadores()
    {
        return filas_texto(c(), QStringLiteral("select td_tipo, td_nro_control from tipo_doc where td_nro_control<>0 "
                                               "order by td_tipo"));
    }

    // Figures read at cents, joined by "|".
    QString cifras(const QString& consulta, const QVariantList& valores)
    {
        // Reads the first row only. A column without a value counts as Decimal(), so these figures
        // do not tell a null from a zero. When there is no row the text returned matches no
        // expected figures.
        Consulta q(c(), consulta);
        EXPECT_TRUE(q.ejecutar(valores)) << q.error().toStdString();
        if (!q.siguiente())
            return QStringLiteral("(sin fila)");
        QStringList r;
        for (int i = 0; i < q.columnas(); ++i)
            r << q.decimal(i, 2).value_or(Decimal()).texto_sql(2);
        return r.join(QLatin1Char('|'));
    }
};

// Saves one invoice several times and checks what the first save fills in, what later ones keep,
// and how many statements they take.
TEST_P(DocumentosSuite, FacturaNuevaYGuardadaOtraVez)
{
    // Seven zeros as the mask turn number 77 into the invoice text "0000077" expected below.
    sql(QStringLiteral("update tipo_doc set mask_factura='0000000' where td_tipo='FV'"));
    control(4500, "FV");
    EncabezadoVenta e = encabezado("FV", 77, 4500);
    ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("ana")));
    EXPECT_EQ(fila(QStringLiteral("status, num_fact, usuario, hr is not null, ret_stndo"), "FV", 77),
              QStringList({"PENDIENTE|0000077|ana|1|0"}));
    // No declaration date: the insert writes the VAT date.
    EXPECT_EQ(fila(QStringLiteral("fecha_dec_iva"), "FV", 77).value(0).left(10), QStringLiteral("2024-04-06"));
    // The free control number now carries the invoice's number, and the counter of FV has moved up
    // to 4500.
    EXPECT_EQ(controles(), QStringList({"4500|FV|77"}));
    EXPECT_EQ(contadores(), QStringList({"FV|4500"}));

    // Stored again: one update, what only the insert writes is kept.
    sql(QStringLiteral("update encventa set ret_stndo=5, status='PAGADO' where tipo_doc='FV' and numero=77"));
    // With the mask emptied here and num_fact set to 12 below, a save that worked out the invoice
    // text again would no longer give "0000077".
    sql(QStringLiteral("update tipo_doc set mask_factura='' where td_tipo='FV'"));
    const QStringList antes = fila(QStringLiteral("hr"), "FV", 77);
    e.total = 250;
    // Without a declaration date the insert took the VAT date, 6 April. The VAT date now moves to
    // the 7th, and the stored declaration date must stay on the 6th.
    e.fecha_dec_iva.reset();
    e.fecha_iva = QDate(2024, 4, 7);
    e.num_fact = 12;
    const qint64 sentencias = c().sentencias();
    ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("beto")));
    // A single statement means the update found its row: no insert followed, and neither the
    // control number nor the counter was touched.
    EXPECT_EQ(c().sentencias() - sentencias, 1);
    // The total follows the new header, while status, invoice text, login and ret_stndo stay as
    // stored: "ana" is kept although "beto" saves.
    EXPECT_EQ(fila(QStringLiteral("status, num_fact, usuario, ret_stndo, total"), "FV", 77),
              QStringList({"PAGADO|0000077|ana|5|250"}));
    EXPECT_EQ(fila(QStringLiteral("hr"), "FV", 77), antes);
    EXPECT_EQ(fila(QStringLiteral("fecha_dec_iva"), "FV", 77).value(0).left(10), QStringLiteral("2024-04-06"));
    // An empty stored login takes the new one.
    sql(QStringLiteral("update encventa set usuario='' where tipo_doc='FV' and numero=77"));
    ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("beto")));
    EXPECT_EQ(fila(QStringLiteral("usuario"), "FV", 77), QStringList({"beto"}));
    // Unchanged values: the row is still found, nothing else runs.
    const qint64 igual = c().sentencias();
    // MySQL by default counts as affected only the rows whose values change, so an identical save
    // can report zero. Taking that for an absent row would lead to an insert, which the count of
    // one statement rules out.
    ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("beto")));
    EXPECT_EQ(c().sentencias() - igual, 1);
}

// Follows one control number through each document type and control mode: the status the header
// gets, the type the number ends up under, and the counter that advances.
TEST_P(DocumentosSuite, EstadoNumeroDeControlYContadorPorTipo)
{
    // PA: approved when registered; PN: keeps its own control numbers.
    sql(
        QStringLiteral("insert into tipo_doc (td_tipo, td_desc, td_aplica, td_venta, td_fiscal, td_inventario, td_nc, "
                       "td_nd, td_automatico, td_pago, td_ne, td_op, td_nci) values "
                       "('PA','Pedido','',-1,0,0,0,0,0,0,0,-1,0),('PN','Nota propia','FV',-1,0,0,-1,0,0,0,0,0,-1)"));
    struct Caso {
        const char* tipo;
        int modo;
        const char* serie;  // under which the control number was registered
        std::optional<QDate> aprobado;
        const char* estado;
        const char* control;   // the control number's row afterwards
        const char* contador;  // the counter advanced
    };
    // In the first row, control number 4501 is registered under FV and used by note 9 in mode 0:
    // its row becomes ND with number 9, yet the counter of FV advances. In mode 1 the same note
    // advances ND's own counter. PN also applies to FV, but it is set up with td_nci and keeps its
    // own counter even in mode 0. PA without an approval date takes 5 April, the issue date; a
    // given date, 20 April, is kept.
    const std::vector<Caso> casos{
        {"ND", 0, "FV", {}, "CANCELADO|NULL", "4501|ND|9", "FV|4501"},
        {"ND", 1, "FV", {}, "CANCELADO|NULL", "4501|ND|9", "ND|4501"},
        {"ND", 2, "FV", {}, "CANCELADO|NULL", "4501|ND|9", "FV|4501"},  // a note: its applied type
        {"FV", 2, "FV", {}, "PENDIENTE|NULL", "4501|FV|9", "FV|4501"},  // an invoice: its own
        {"PA", 1, "PA", {}, "APROBADO|2024-04-05", "4501|PA|9", "PA|4501"},
        {"PA", 1, "PA", QDate(2024, 4, 20), "APROBADO|2024-04-20", "4501|PA|9", "PA|4501"},
        {"PN", 0, "PN", {}, "CANCELADO|NULL", "4501|PN|9", "PN|4501"},  // its own row and counter
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 modo %2").arg(QLatin1String(caso.tipo)).arg(caso.modo).toStdString());
        // Every case reuses document 9 and control number 4501, so the tables are emptied and the
        // counters zeroed first. Otherwise the save would be an update, or an earlier case's
        // counter would show.
        sql(QStringLiteral("delete from encventa"));
        sql(QStringLiteral("delete from tipo_doc_nro"));
        sql(QStringLiteral("update tipo_doc set td_nro_control=0"));
        control(4501, caso.serie);
        EncabezadoVenta e = encabezado(caso.tipo, 9, 4501, caso.modo);
        e.fecha_aprobado = caso.aprobado;
        ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("ana")));
        QStringList estado = fila(QStringLiteral("status, fecha_aprobado"), caso.tipo, 9);
        // A date column may come back with a time, so what follows the bar is cut to ten
        // characters; "NULL" is shorter and stays whole. The guard keeps an absent row from being
        // indexed and lets the comparison below report it.
        if (!estado.isEmpty())
            estado[0] = estado[0].section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') +
                        estado[0].section(QLatin1Char('|'), 1).left(10);
        EXPECT_EQ(estado, QStringList({QString::fromLatin1(caso.estado)}));
        EXPECT_EQ(controles(), QStringList({QString::fromLatin1(caso.control)}));
        EXPECT_EQ(contadores(), QStringList({QString::fromLatin1(caso.contador)}));
    }
}

// Checks which header values are stored as NULL, on the insert and again on the update of the same
// document.
TEST_P(DocumentosSuite, ValoresNulosDelEncabezado)
{
    struct Caso {
        std::optional<QString> paciente;
        qint64 vendedor;
        qint64 medico;
        std::optional<QString> comprobante;
        const char* esperado;  // tipo_pac|cod_pac|vendedor|instalador|medico|cobrador|nro_comp_iva|td_pre|nro_pre
    };
    // "V-1234567" is split at the dash into type V and code 1234567. A seller of 0 is stored as 0
    // and -1 becomes NULL, whereas a medico of 0 is already NULL. The seller's value also goes to
    // instalador.
    const std::vector<Caso> casos{
        {QStringLiteral("V-1234567"), 0, 4, QStringLiteral("00000012"), "V|1234567|0|0|4|NULL|00000012|NULL|NULL"},
        {QStringLiteral(""), -1, 0, std::nullopt, "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL"},
        {std::nullopt, 3, 0, std::nullopt, "NULL|NULL|3|3|NULL|NULL|NULL|NULL|NULL"},
    };
    const QString columnas =
        QStringLiteral("tipo_pac, cod_pac, vendedor, instalador, medico, cobrador, nro_comp_iva, td_pre, nro_pre");
    qint64 numero = 20;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.esperado);
        // Counting up before use gives documents 21, 22 and 23, so the first save of each case is
        // an insert.
        EncabezadoVenta e = encabezado("FV", ++numero, 0);
        e.paciente = caso.paciente;
        e.vendedor = e.instalador = caso.vendedor;
        // Set to 5 in every case, yet the expected column is NULL: the value given for cobrador is
        // not stored.
        e.cobrador = 5;
        e.medico = caso.medico;
        e.nro_comp_iva = caso.comprobante;
        ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("ana")));  // insert
        EXPECT_EQ(fila(columnas, "FV", numero), QStringList({QString::fromLatin1(caso.esperado)}));
        // Fills the columns with other values so that the second save has to write the NULLs
        // itself. instalador is not changed here, so for it the second check shows just that the
        // update leaves the right value.
        sql(QStringLiteral("update encventa set tipo_pac='X', cod_pac='X', vendedor=9, medico=9, nro_comp_iva='X' "
                           "where tipo_doc='FV' and numero=?"),
            {numero});
        ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("ana")));  // update
        EXPECT_EQ(fila(columnas, "FV", numero), QStringList({QString::fromLatin1(caso.esperado)}));
    }
    // A blank patient: the update trims it (Null), the insert keeps it.
    EncabezadoVenta e = encabezado("FV", 40, 0);
    // On insert the first of the two blanks lands in tipo_pac as " ". The second save of the same
    // document goes through the update and leaves both patient columns NULL.
    e.paciente = QStringLiteral("  ");
    ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("ana")));
    EXPECT_EQ(fila(QStringLiteral("tipo_pac"), "FV", 40), QStringList({" "}));
    ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("ana")));
    EXPECT_EQ(fila(QStringLiteral("tipo_pac, cod_pac"), "FV", 40), QStringList({"NULL|NULL"}));
}

// A type that tipo_doc does not hold must come back as a failure with a message.
TEST_P(DocumentosSuite, TipoDesconocidoFalla)
{
    EXPECT_TRUE(fallo_con_mensaje(actualizar_encventa(c(), encabezado("ZZ", 1, 0), QStringLiteral("ana"))));
}

// A comment or a line's note its column cannot hold as it stands is refused
// naming the field and its width, never cut or changed, and nothing of the
// document is written.
TEST_P(DocumentosSuite, TextosQueSuColumnaNoGuarda)
{
    // Goes up with each text, so every save is an insert of a new document, and the reader, which
    // shares the variable, looks at the one just written.
    qint64 numero = 500;
    probar_textos(
        es_servidor(), "Comentarios", 255,
        [&](const QString& comentario) {
            EncabezadoVenta e = encabezado("FV", ++numero, 0);
            e.comentarios = comentario;
            return actualizar_encventa(c(), e, QStringLiteral("ana"));
        },
        [&] { return fila(QStringLiteral("comentarios"), "FV", numero).value(0); },
        [&] { return valor_unico(c(), QStringLiteral("select count(*) from encventa")).toLongLong(); });
    // The document that the lines of the second round belong to.
    ASSERT_TRUE(actualizar_encventa(c(), encabezado("FV", 310, 0), QStringLiteral("ana")));
    probar_textos(
        es_servidor(), "Nota", 200,
        [&](const QString& nota) {
            RenglonVenta r;
            r.tipo_doc = QStringLiteral("FV");
            r.numero = 310;
            r.codart = QStringLiteral("ART-1");
            r.cantidad = 1;
            r.fecha = QDate(2024, 4, 5);
            // Makes every text a new line, so that the row count shows whether a refusal wrote
            // anything.
            r.solo_insertar = true;
            r.nota = nota;
            return actualizar_renventa(c(), r);
        },
        [&] {
            // The highest id comes first, so the value read is the note of the line just inserted.
            return valor_unico(c(), QStringLiteral("select nota from renventa order by id_renglon desc")).toString();
        },
        [&] { return valor_unico(c(), QStringLiteral("select count(*) from renventa")).toLongLong(); });
}

// Covers the three ways a line is saved: forced insert, update by id, and insert because the id
// names no line.
TEST_P(DocumentosSuite, RenglonesGuardadosOInsertados)
{
    ASSERT_TRUE(actualizar_encventa(c(), encabezado("FV", 310, 0), QStringLiteral("ana")));
    RenglonVenta r;
    r.tipo_doc = QStringLiteral("FV");
    r.numero = 310;
    r.codart = QStringLiteral("ART-1");
    r.desc_art = QStringLiteral("Tornillo");
    r.tipo_iva = QStringLiteral("A");
    r.cantidad = 10;
    r.precio = 2.5_d;
    r.porc_iva = 12;
    r.fecha = QDate(2024, 4, 5);
    // Zero is not treated alike: id_cod_alm keeps it, while id_ubicacion and id_cc store NULL. The
    // blank lot number below also becomes NULL.
    r.id_cod_alm = 0;
    r.id_ubicacion = 0;
    r.id_cc = 0;
    r.nro_lote = QStringLiteral("   ");
    r.solo_insertar = true;
    const QString columnas = QStringLiteral(
        "select id_renglon, tipo_doc, numero, codart, cantidad, cant_alm, id_cod_alm, id_ubicacion, id_cc, nro_lote, "
        "fecha from renventa order by id_renglon");
    auto renglones = [&] {
        QStringList filas = filas_texto(c(), columnas);
        // Drops the id, which the test does not choose, keeps fields 1 to 9 and cuts the date in
        // field 10 to its first ten characters.
        for (QString& f : filas)
            f = f.section(QLatin1Char('|'), 1, 9) + QLatin1Char('|') + f.section(QLatin1Char('|'), 10).left(10);
        return filas;
    };
    ASSERT_TRUE(actualizar_renventa(c(), r));
    // There is one line so far, so the highest id is its own; the later steps aim at it.
    const qint64 id = valor_unico(c(), QStringLiteral("select max(id_renglon) from renventa")).toLongLong();
    r.id_renglon = id;
    // solo_insertar wins over id_renglon: a second line appears and the first is left alone.
    // cant_alm was not given, and both lines take the quantity, 10.
    ASSERT_TRUE(actualizar_renventa(c(), r));  // inserts again over an existing id
    EXPECT_EQ(renglones(), QStringList({"FV|310|ART-1|10|10|0|NULL|NULL|NULL|2024-04-05",
                                        "FV|310|ART-1|10|10|0|NULL|NULL|NULL|2024-04-05"}));

    // The update keeps type, number and date, and writes cant_alm as given.
    r.solo_insertar = false;
    // Type, number and date are given other values on purpose: the line must still read FV, 310
    // and 2024-04-05 after the update.
    r.tipo_doc = QStringLiteral("ND");
    r.numero = 999;
    r.fecha = QDate(2030, 1, 1);
    r.codart = QStringLiteral("ART-2");
    r.cantidad = 3;
    r.id_ubicacion = 4;
    r.id_cc = 6;
    r.id_cod_alm.reset();
    r.nro_lote = QStringLiteral("L-1");
    const qint64 sentencias = c().sentencias();
    ASSERT_TRUE(actualizar_renventa(c(), r));
    EXPECT_EQ(c().sentencias() - sentencias, 1);
    // cant_alm reads 0 because the test never sets it and the update does not copy the quantity,
    // as the insert does. The second line keeps its values, so the update touched its own id only.
    EXPECT_EQ(renglones(), QStringList({"FV|310|ART-2|3|0|NULL|4|6|L-1|2024-04-05",
                                        "FV|310|ART-1|10|10|0|NULL|NULL|NULL|2024-04-05"}));

    // An id that names no line: a new line of the given document.
    r.tipo_doc = QStringLiteral("FV");
    r.numero = 310;
    // The update finds no line with this id, so an insert follows. It takes the date 2030-01-01
    // that the update had ignored, and cant_alm is again the quantity, 3.
    r.id_renglon = id + 100;
    ASSERT_TRUE(actualizar_renventa(c(), r));
    EXPECT_EQ(renglones().size(), 3);
    EXPECT_EQ(renglones().value(2), QStringLiteral("FV|310|ART-2|3|3|NULL|4|6|L-1|2030-01-01"));
}

// The rate is that of the latest row dated on or before the day asked for.
TEST_P(DocumentosSuite, TasaDelIvaALaFecha)
{
    // Only the rows of type A are replaced. The test writes none for C, whose 27 is expected
    // below.
    sql(QStringLiteral("delete from iva where Tipoiva='A'"));
    sql(
        QStringLiteral("insert into iva (Tipoiva, fechad, valor) values ('A','2010-01-01 00:00:00',12),"
                       "('A','2024-04-01 00:00:00',16),('E','2010-01-01 00:00:00',5)"));
    struct Caso {
        const char* tipo;
        QDate fecha;
        int esperado;
    };
    // For A, 31 March 2024 still gives 12 and 1 April, the first day of the new row, gives 16; a
    // day before the first row gives 0. Z has no rate and gives 0 as well. E gives 0 although its
    // row says 5.
    const std::vector<Caso> casos{
        {"A", QDate(2024, 3, 31), 12}, {"A", QDate(2024, 4, 1), 16}, {"A", QDate(2009, 12, 31), 0},
        {"C", QDate(2024, 4, 1), 27},  {"Z", QDate(2024, 4, 1), 0},  {"E", QDate(2024, 4, 1), 0},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(tasa_iva_fecha(c(), QString::fromLatin1(caso.tipo), caso.fecha), Decimal(caso.esperado))
            << caso.tipo << " " << caso.fecha.toString(Qt::ISODate).toStdString();
    const qint64 sentencias = c().sentencias();
    // Checks that the call succeeded, not that the rate differs from zero. The counter was read
    // just before, so a single query would show.
    ASSERT_TRUE(tasa_iva_fecha(c(), QStringLiteral("E"), QDate(2024, 4, 1)));
    EXPECT_EQ(c().sentencias(), sentencias);  // exempt: no query
}

// Puts the same lines on a sale and on a purchase and compares the headers worked out from them.
// The two do not follow the same rules on discounts or on the reduced rate.
TEST_P(DocumentosSuite, TotalesDeVentaYCompra)
{
    sql(QStringLiteral("delete from iva"));
    sql(
        QStringLiteral("insert into iva (Tipoiva, fechad, valor) values ('A','2020-01-01 00:00:00',16),"
                       "('B','2020-01-01 00:00:00',8),('C','2020-01-01 00:00:00',27)"));
    struct Linea {
        const char* tipo_iva;
        Decimal precio;
        int cantidad;
        int dcto;
        Decimal porc_iva;
    };
    struct Caso {
        const char* que;
        std::vector<Linea> lineas;
        int porc_dcto;
        // descuento|subtotal|texcenta|tiva|total|biva_red|tiva_red|piva_red
        const char* venta;
        // piva|subtotal|total_excento|tiva|total|biva_red|tiva_red|piva_red|piva_adi|tiva_adi|biva_adi
        const char* compra;
    };
    // In the first sale 2 x 250 less 10% is 450, and with the exempt 30 makes 480; 5% of that is
    // the discount, 24.00. What remains is 427.50 taxed and 28.50 exempt, the tax is 68.40 and the
    // total 524.40. The purchase ignores both discounts: 500 + 30 = 530, tax 80, total 610. For
    // the reduced rate the line says 9 and the table 8: tiva is 18.00 on both, but the sale's
    // reduced figures use the table (16.00) and the purchase's the line (18.00).
    const std::vector<Caso> casos{
        {"general y exenta con descuentos",
         {{"A", 250, 2, 10, 16}, {"E", 30, 1, 0, 0}},
         5,
         "24.00|427.50|28.50|68.40|524.40|0.00|0.00|0.00",
         "16.00|530.00|30.00|80.00|610.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"reducida",
         {{"B", 200, 1, 0, 9}},
         0,
         "0.00|200.00|0.00|18.00|218.00|200.00|16.00|8.00",
         "16.00|200.00|0.00|18.00|218.00|200.00|18.00|9.00|0.00|0.00|0.00"},
        {"adicional",
         {{"C", 100, 1, 0, 27}},
         0,
         "0.00|100.00|0.00|27.00|127.00|0.00|0.00|0.00",
         "16.00|100.00|0.00|27.00|127.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"descuento total",
         {{"A", 100, 1, 0, 16}, {"E", 40, 1, 0, 0}},
         100,
         "140.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
         "16.00|140.00|40.00|16.00|156.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"medio centimo al par",
         {{"A", 1.25_d, 1, 0, 10}},
         0,
         "0.00|1.25|0.00|0.12|1.38|0.00|0.00|0.00",
         "16.00|1.25|0.00|0.12|1.38|0.00|0.00|0.00|0.00|0.00|0.00"},
        {"sin lineas",
         {},
         0,
         "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
         "16.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
    };
    // Each case has its own document number, so lines of earlier cases do not enter its sums.
    qint64 numero = 500;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        ++numero;
        const QString nro = QString::number(numero);
        EncabezadoVenta e = encabezado("FV", numero, 0);
        e.porc_dcto = caso.porc_dcto;
        // Wrong figures on purpose: a column the recomputation did not write would still show 99.
        // The purchase header below is filled in the same way.
        e.subtotal = e.tiva = e.biva_red = e.tiva_red = e.piva_red = 99;
        ASSERT_TRUE(actualizar_encventa(c(), e, QStringLiteral("ana")));
        sql(QStringLiteral("insert into enccompra (tipo_doc, numero, codprov, fecha_islr2, subtotal, piva_adi, "
                           "tiva_adi, biva_adi, tiva_red) values ('FC',?,'P1','1899-12-30',99,9,9,9,99)"),
            {nro});
        // The VAT percentage is stored on the line itself and may differ from the table's.
        // Purchase lines also carry the supplier, and their number is text where the sale's is an
        // integer.
        for (const Linea& l : caso.lineas) {
            sql(QStringLiteral("insert into renventa (tipo_doc, numero, codart, tipo_iva, cantidad, precio, porc_iva, "
                               "dcto) values ('FV',?,'X',?,?,?,?,?)"),
                {numero, QString::fromLatin1(l.tipo_iva), l.cantidad, l.precio, l.porc_iva, l.dcto});
            sql(QStringLiteral("insert into rencompra (tipo_doc, numero, codprov, codart, tipo_iva, cantidad, precio, "
                               "porc_iva, dcto) values ('FC',?,'P1','X',?,?,?,?,?)"),
                {nro, QString::fromLatin1(l.tipo_iva), l.cantidad, l.precio, l.porc_iva, l.dcto});
        }
        // The date chooses the rates from the iva table; the rows dated 2020 apply to every case.
        ASSERT_TRUE(recalcular_venta(c(), QStringLiteral("FV"), numero, QDate(2024, 4, 5)));
        ASSERT_TRUE(recalcular_compra(c(), QStringLiteral("FC"), nro, QStringLiteral("P1"), QDate(2024, 4, 5)));
        // The half-cent case: 10% of 1.25 is 0.125, read as 0.12 because halves go to the even
        // digit, while the total 1.375 reads 1.38. Adding the rounded tax would give 1.37, so the
        // total has to come from the unrounded one.
        EXPECT_EQ(cifras(QStringLiteral("select descuento, subtotal, texcenta, tiva, total, biva_red, tiva_red, "
                                        "piva_red from encventa where tipo_doc='FV' and numero=?"),
                         {numero}),
                  QString::fromLatin1(caso.venta));
        // piva is 16.00 even for a purchase with no lines, since it is the general rate of the
        // table and not a sum. The three additional columns started at 9 and must end at zero,
        // also for lines of type C.
        EXPECT_EQ(cifras(QStringLiteral("select piva, subtotal, total_excento, tiva, total, biva_red, tiva_red, "
                                        "piva_red, piva_adi, tiva_adi, biva_adi from enccompra where tipo_doc='FC' "
                                        "and numero=? and codprov='P1'"),
                         {nro}),
                  QString::fromLatin1(caso.compra));
    }
}

}  // namespace

// TEST_P bodies run only with the parameters an instantiation gives them, so a new fixture needs a
// line like this one.
TAZVEL_AMBOS_TIPOS(DocumentosSuite);

// Starts from a different state than the fixture above, one where tipo_doc has no mask_factura
// column yet; the test depends on that for its first check.
class MascaraFactura : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::Esquema; }
};
TAZVEL_AMBOS_TIPOS(MascaraFactura);

TEST_P(MascaraFactura, MascaraDelTipoDeDocumento)
{
    // Without the column (laid by the upgrade) the failure comes back.
    EXPECT_TRUE(fallo_con_mensaje(mascara_factura(c(), "FC")));

    // From here on the same call must succeed, so what failed before was the column and not the
    // type asked for.
    ASSERT_TRUE(ejecutar_sql(c(), "alter table tipo_doc add mask_factura varchar(15) default ''"));
    const char* tipo =
        "insert into tipo_doc (td_tipo, td_venta, td_fiscal, td_inventario, td_nc, td_nd, "
        "td_automatico, td_pago, td_ne, mask_factura) values (?,0,0,0,0,0,0,0,0,?)";
    // Three masks: a real one, one of blanks and a null. The last two must both read as an empty
    // text.
    ASSERT_TRUE(ejecutar_sql(c(), tipo, {"FC", "FC-000000"}));
    ASSERT_TRUE(ejecutar_sql(c(), tipo, {"NC", "   "}));
    ASSERT_TRUE(ejecutar_sql(c(), tipo, {"ND", QVariant()}));
    EXPECT_EQ(leido(mascara_factura(c(), "FC")), "FC-000000");
    EXPECT_EQ(leido(mascara_factura(c(), "NC")), "");
    EXPECT_EQ(leido(mascara_factura(c(), "ND")), "");
    // A type with no row gives an empty mask and no failure, unlike the column that did not exist.
    EXPECT_EQ(leido(mascara_factura(c(), "XX")), "");
    EXPECT_EQ(mascara_factura(c(), "FC"), QStringLiteral("FC-000000"));
    EXPECT_EQ(mascara_factura(c(), "XX"), QString());
    // The type has to be compared as a value. Pasted between quotes, this text would make a
    // condition that is true for every row, and a mask could come back instead of the empty text.
    EXPECT_EQ(leido(mascara_factura(c(), "' or ''='")), "");
    // The failure at the start went back to the caller through the result, without a notice being
    // shown.
    EXPECT_TRUE(avisos_->mostrados.empty());
}
