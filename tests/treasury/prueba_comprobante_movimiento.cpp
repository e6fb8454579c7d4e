// The movement voucher's sheet: the form, the lines and the rows they push
// down, the total, the client rows, the logo and receipt block, and the
// movement read from either kind of database.
#include <QBuffer>
#include <QImage>

#include "apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "hoja/hoja.h"
#include "treasury/comprobante_movimiento.h"

namespace {

// Builds the voucher's data in memory, so the sheet can be tested without a stored movement. Line
// i has account 6.1.i and amount 10 * i: three lines give 10, 20 and 30, a total of 60.
DatosComprobante comprobante_de_prueba(int lineas)
{
    DatosComprobante d;
    CabeceraComprobante e;
    e.banco = QStringLiteral("BANCO1");
    e.fecha = QDate(2026, 3, 5);
    e.tipo_mov = QStringLiteral("TR");
    e.nro_mov = QStringLiteral("778");
    e.beneficiario = QStringLiteral("PROVEEDOR UNO");
    e.concepto = QStringLiteral("PAGO DE FACTURA");
    e.observacion = QStringLiteral("URGENTE");
    d.cabecera = e;
    for (int i = 1; i <= lineas; ++i)
        d.lineas.push_back(
            {QStringLiteral("6.1.%1").arg(i), QStringLiteral("LINEA %1").arg(i), *Decimal::de_entero(10 * i)});
    return d;
}

// Everything the sheet shows, cell by cell, with its spans: two sheets that
// print alike give the same text.
QString volcado_comprobante(const Hoja& h)
{
    // The row count goes first, so two sheets that differ only in blank rows at the end still give
    // different texts.
    QStringList partes{QString::number(h.filas())};
    for (int f = 1; f <= h.filas(); ++f)
        for (int col = 1; col <= h.columnas(); ++col) {
            const Celda& x = h.ver(col, f);
            // A cell is written when it has content, a fill or a top border; the rest are skipped
            // to keep the text short.
            if (x.vacia() && !x.fondo.isValid() && x.borde(LadoSuperior).estilo == Qt::NoPen)
                continue;
            // The text and the formula go in through one arg() call: a percent marker inside the
            // cell's text is then not replaced by the formula.
            partes << QStringLiteral("%1,%2:%3|%4|%5|%6")
                          .arg(col)
                          .arg(f)
                          .arg(h.texto(col, f), x.formula())
                          .arg(x.negrita)
                          .arg(x.borde(LadoSuperior).estilo);
        }
    // Merges are written in the order the sheet holds them, so rebuilding must also create them in
    // the same order to give an equal text.
    for (const UnionCeldas& u : h.uniones())
        partes << QStringLiteral("u%1,%2,%3,%4").arg(u.col).arg(u.fila).arg(u.columnas).arg(u.filas);
    return partes.join(QLatin1Char('\n'));
}

// Fills the sheet as expense 41 with empty company data. The sheet may already hold a voucher:
// several tests pass the same one again to check that nothing of the earlier build remains.
void armar_egreso(Hoja& h, int lineas, const OpcionesComprobante& o = {},
                  const std::optional<ClienteComprobante>& cliente = std::nullopt)
{
    armar_comprobante(conexion(), DatosEmpresa(), h, TipoComprobante::Egreso, 41, comprobante_de_prueba(lineas), o,
                      cliente);
}

TEST(HojaComprobante, LineasTotalYFirmas)
{
    struct Caso {
        int lineas;
        int fila_total;
        const char* formula;
        int fila_firmas;
    };
    // Lines start at row 13, so the total falls on row 13 + n. The signatures stay at row 25 while
    // there is room, then keep two rows below the total: 10 lines give 23 and 25, 11 lines give 24
    // and 26, 20 lines give 33 and 35.
    const Caso casos[] = {
        {0, 13, "", 25},
        {10, 23, "SUM(H13:H22)", 25},
        {11, 24, "SUM(H13:H23)", 26},
        {12, 25, "SUM(H13:H24)", 27},
        {20, 33, "SUM(H13:H32)", 35},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.lineas);
        Hoja h;
        armar_egreso(h, caso.lineas);
        EXPECT_EQ(h.texto(6, caso.fila_total), QStringLiteral("Total a pagar:"));
        EXPECT_TRUE(h.ver(8, caso.fila_total).negrita);
        EXPECT_EQ(h.ver(8, caso.fila_total).formula(), QString::fromLatin1(caso.formula));
        // 10 + 20 + ... : five times n(n+1); no lines, 0 and no circular range.
        EXPECT_DOUBLE_EQ(h.numero(8, caso.fila_total), 5.0 * caso.lineas * (caso.lineas + 1));
        if (caso.lineas > 0) {
            EXPECT_EQ(h.texto(1, 12 + caso.lineas), QStringLiteral("6.1.%1").arg(caso.lineas));
            EXPECT_EQ(h.texto(2, 12 + caso.lineas), QStringLiteral("LINEA %1").arg(caso.lineas));
            // The merge is looked up from column 4, inside it, and must be the one that starts in
            // column 2 and spans five columns, 2 to 6. The pointer is null where there is no
            // merge, hence the assertion before it is read.
            const UnionCeldas* u = h.union_en(4, 12 + caso.lineas);
            ASSERT_TRUE(u);
            EXPECT_EQ(u->col, 2);
            EXPECT_EQ(u->columnas, 5);
        }
        // One blank row always separates the signature titles from what is above: with 20 lines,
        // row 34 between the total on 33 and the titles on 35.
        EXPECT_TRUE(h.texto(1, caso.fila_firmas - 1).isEmpty());
        EXPECT_EQ(h.texto(1, caso.fila_firmas), QStringLiteral("REALIZADO POR"));
        EXPECT_EQ(h.texto(3, caso.fila_firmas), QStringLiteral("REVISADO"));
        EXPECT_EQ(h.texto(5, caso.fila_firmas), QStringLiteral("AUTORIZADO POR"));
        EXPECT_EQ(h.texto(7, caso.fila_firmas), QStringLiteral("CONTABILIZADO"));
        // Looked up from the lower row of the box, which shows that the space to sign is two rows
        // high and starts right under its title.
        const UnionCeldas* firma = h.union_en(8, caso.fila_firmas + 2);
        ASSERT_TRUE(firma);
        EXPECT_EQ(firma->fila, caso.fila_firmas + 1);
        EXPECT_EQ(firma->filas, 2);
        // The sheet ends with a row holding just a dot, three rows below the signature titles: row
        // 28 when they are on row 25.
        EXPECT_EQ(h.filas(), caso.fila_firmas + 3);
        EXPECT_EQ(h.texto(1, h.filas()), QStringLiteral("."));
        EXPECT_TRUE(h.ver(2, 10).bloqueada);
    }
}

TEST(HojaComprobante, EncabezadoYObservacion)
{
    Hoja h;
    armar_egreso(h, 2);
    // The labels fill rows 7 to 10 in this order, so row f takes entry f - 7: row 9 is the third,
    // "Banco/Caja:".
    const char* rotulos[] = {"Beneficiario:", "Movimiento:", "Banco/Caja:", "Concepto:"};
    for (int f = 7; f <= 10; ++f)
        EXPECT_EQ(h.texto(1, f), QString::fromUtf8(rotulos[f - 7]));
    EXPECT_EQ(h.texto(1, 6), QStringLiteral("Comprobante de Egreso Nro 41"));
    EXPECT_EQ(h.texto(2, 7), QStringLiteral("PROVEEDOR UNO"));
    EXPECT_EQ(h.texto(7, 7), QStringLiteral("Fecha:"));
    EXPECT_EQ(h.texto(8, 7), QStringLiteral("05/03/2026"));
    EXPECT_EQ(h.texto(2, 8), QStringLiteral("TR 778"));
    EXPECT_EQ(h.texto(2, 9), QStringLiteral("BANCO1"));
    EXPECT_EQ(h.texto(2, 10), QStringLiteral("PAGO DE FACTURA"));
    EXPECT_EQ(h.texto(1, 12), QStringLiteral("Detalles del Comprobante"));

    // With the option on, the observation goes before the concept in the same cell, joined by a
    // slash. The call before it left the concept alone.
    armar_egreso(h, 2, {.incluir_observacion = true});
    EXPECT_EQ(h.texto(2, 10), QStringLiteral("URGENTE / PAGO DE FACTURA"));
    // The title uses the stored voucher number when there is one, leading zeros included, and
    // falls back on the movement's number when it is empty.
    EXPECT_EQ(titulo_comprobante(TipoComprobante::Ingreso, QString(), 9),
              QStringLiteral("Comprobante de Ingreso Nro 9"));
    EXPECT_EQ(titulo_comprobante(TipoComprobante::Ingreso, QStringLiteral("0000000012"), 9),
              QStringLiteral("Comprobante de Ingreso Nro 0000000012"));
}

TEST(HojaComprobante, DetallesDelClienteJuntoAlTotal)
{
    Hoja h;
    // Ten lines put the total on row 23. The client's first row shares that row, using columns 1
    // and 2 while the total starts in column 6, and the balance takes row 24.
    armar_egreso(h, 10, {.detalles_cliente = true}, ClienteComprobante{QStringLiteral("7 Ana Pérez"), 300_d});
    EXPECT_EQ(h.texto(1, 23), QStringLiteral("Vendedor:"));
    EXPECT_EQ(h.texto(2, 23), QStringLiteral("7 Ana Pérez"));
    EXPECT_EQ(h.texto(6, 23), QStringLiteral("Total a pagar:"));
    EXPECT_EQ(h.texto(1, 24), QStringLiteral("Saldo:"));
    EXPECT_EQ(h.texto(2, 24), QStringLiteral("300,00"));
    EXPECT_EQ(h.ver(2, 24).alineacion_h, AlineacionH::Derecha);
    EXPECT_TRUE(h.ver(2, 24).negrita);

    // The client rows stay off when the box is clear, whatever was given.
    armar_egreso(h, 10, {}, ClienteComprobante{QStringLiteral("7 Ana Pérez"), 300_d});
    EXPECT_TRUE(h.texto(1, 23).isEmpty());
}

// Rebuilding must clear the sheet completely. Each build goes over the one before, and a cell,
// border or merge left from other options would change the dump.
TEST(HojaComprobante, CambiarOpcionesYVolverDaLaMismaHoja)
{
    const ClienteComprobante cliente{QStringLiteral("7 Ana Pérez"), 1234.5_d};
    Hoja h;
    armar_egreso(h, 15);
    const QString primera = volcado_comprobante(h);
    armar_egreso(h, 15, {.detalles_cliente = true}, cliente);
    armar_egreso(h, 15, {.detalles_cliente = true, .incluir_detalles = true, .incluir_observacion = true}, cliente);
    // Proves that the dump does notice the options; without it, the equality below could hold for
    // a dump that misses them.
    EXPECT_NE(volcado_comprobante(h), primera);
    // The client is passed with its option off and the result must still equal the first build,
    // which had no client at all.
    armar_egreso(h, 15, {}, cliente);
    EXPECT_EQ(volcado_comprobante(h), primera);

    armar_egreso(h, 15, {.incluir_detalles = true});
    const QString con_recibo = volcado_comprobante(h);
    // A shorter voucher comes in between: the total moves from row 28 up to 16 and the signatures
    // from 30 to 25, and then everything must go back down.
    armar_egreso(h, 3, {.detalles_cliente = true}, cliente);
    armar_egreso(h, 15, {.incluir_detalles = true});
    EXPECT_EQ(volcado_comprobante(h), con_recibo);
}

// Adds nothing to the base fixture; it gives the tests that need a database their own suite name,
// so they can run for both kinds of database.
class ComprobanteMovimiento : public PruebaTesoreria {};

TAZVEL_AMBOS_TIPOS(ComprobanteMovimiento);

TEST_P(ComprobanteMovimiento, LogoYRecibo)
{
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    sql("update empresa set foto=?", {png});
    // An update on an empty table succeeds without changing a row, so this makes sure that the
    // logo was really stored before the sheet is judged.
    ASSERT_EQ(importe("select count(*) from empresa where foto is not null"), 1_d);

    Hoja h;
    armar_egreso(h, 0, {.incluir_detalles = true});
    EXPECT_EQ(h.ver(1, 2).tipo, TipoCelda::Imagen);
    // The logo covers columns 1 and 2 on rows 2 to 4, which is why the heading moves to column 3
    // when it is shown.
    const UnionCeldas* logo = h.union_en(1, 2);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->columnas, 2);
    EXPECT_EQ(logo->filas, 3);
    EXPECT_EQ(h.texto(3, 4), QStringLiteral("Comprobante de Bancos"));
    // The receipt block below the signature boxes.
    EXPECT_EQ(h.texto(1, 28), QStringLiteral("Recibí Conforme"));
    ASSERT_TRUE(h.union_en(8, 28));
    EXPECT_EQ(h.texto(1, 29), QStringLiteral("NOMBRE"));
    EXPECT_EQ(h.texto(3, 29), QStringLiteral("CÉDULA"));
    EXPECT_EQ(h.texto(5, 29), QStringLiteral("FECHA"));
    EXPECT_EQ(h.texto(6, 29), QStringLiteral("FIRMA"));
    // Looked up from its lower right corner: the space for the signature covers columns 6 to 8 on
    // rows 30 and 31.
    const UnionCeldas* firma = h.union_en(8, 31);
    ASSERT_TRUE(firma);
    EXPECT_EQ(firma->col, 6);
    EXPECT_EQ(firma->fila, 30);
    // The lower line is checked in all eight columns, those inside merges too, since a border set
    // on just the first cell of a merge would leave a gap.
    for (int col = 1; col <= 8; ++col)
        EXPECT_EQ(h.ver(col, 31).borde(LadoInferior).estilo, Qt::SolidLine) << col;
    // The receipt takes rows 28 to 31 and pushes the closing dot from row 28 to 32.
    EXPECT_EQ(h.filas(), 32);
    EXPECT_EQ(h.texto(1, 32), QStringLiteral("."));

    // Without the option the heading starts in column 1 and there is no logo.
    armar_egreso(h, 0);
    // The sheet is the one that just held the logo, so this also shows that a rebuild removes the
    // picture.
    EXPECT_NE(h.ver(1, 2).tipo, TipoCelda::Imagen);
    EXPECT_EQ(h.texto(1, 4), QStringLiteral("Comprobante de Bancos"));
    EXPECT_EQ(h.filas(), 28);
}

TEST_P(ComprobanteMovimiento, LeeElMovimientoDeCadaClase)
{
    // The income and the expense below share the number 5 but live in enc_cxc and enc_cxp. The
    // reader must choose the table by the kind of voucher, not by the number alone.
    ingreso(5, QStringLiteral("BANCO1"), QDateTime(QDate(2026, 3, 5), QTime(0, 0)), QStringLiteral("123"));
    sql("update enc_cxc set tipo='J', codcli='C1', observacion='OBS' where id_mov=5");
    for (const auto& [descripcion, monto] : {std::pair{"COBRO A", 150.25_d}, std::pair{"COBRO B", 49.75_d}})
        sql("insert into ren_cxc (id_mov, descripcion, monto, cc_mov) values (5,?,?,'1.1.01')",
            {QString::fromLatin1(descripcion), monto});
    egreso(5, QStringLiteral("BANCO2"), QDateTime(QDate(2026, 3, 6), QTime(0, 0)), QStringLiteral("9"),
           QStringLiteral("TR"), QStringLiteral("0000000044"));

    const auto ing = leer_comprobante(c(), TipoComprobante::Ingreso, 5);
    ASSERT_TRUE(ing) << ing.error().mensaje().toStdString();
    ASSERT_TRUE(ing->cabecera);
    EXPECT_EQ(ing->cabecera->comprobante, QString());
    EXPECT_EQ(ing->cabecera->tipo_cliente, QStringLiteral("J"));
    EXPECT_EQ(ing->cabecera->codigo_cliente, QStringLiteral("C1"));
    EXPECT_EQ(ing->cabecera->fecha, QDate(2026, 3, 5));
    ASSERT_EQ(ing->lineas.size(), 2u);
    // Adding both amounts, 150.25 + 49.75 = 200, leaves the order of the lines open.
    EXPECT_EQ(ing->lineas[0].monto + ing->lineas[1].monto, 200_d);

    Hoja h;
    armar_comprobante(conexion(), DatosEmpresa(), h, TipoComprobante::Ingreso, 5, *ing, {}, std::nullopt);
    EXPECT_EQ(h.texto(1, 6), QStringLiteral("Comprobante de Ingreso Nro 5"));
    EXPECT_EQ(h.texto(2, 10), QStringLiteral("COBRO"));
    // Two lines put the total on row 13 + 2 = 15.
    EXPECT_DOUBLE_EQ(h.numero(8, 15), 200.0);

    const auto egr = leer_comprobante(c(), TipoComprobante::Egreso, 5);
    ASSERT_TRUE(egr && egr->cabecera);
    EXPECT_EQ(egr->cabecera->comprobante, QStringLiteral("0000000044"));
    // The expense was given no lines; finding any here would mean that those of income 5 had been
    // read.
    EXPECT_TRUE(egr->lineas.empty());

    // A movement that does not exist is a successful read with no header, so callers must test
    // cabecera as well as the result.
    const auto nada = leer_comprobante(c(), TipoComprobante::Egreso, 99);
    ASSERT_TRUE(nada);
    EXPECT_FALSE(nada->cabecera);
}

// The payee on the voucher: the name the movement stored, else the one its
// kind and code give, never a blank "Beneficiario:".
TEST_P(ComprobanteMovimiento, ElBeneficiarioSinNombreSeNombraPorSuCodigo)
{
    sql("insert into trabajador (id_trabajador, nombre, apellido, vendedor, instalador, cobrador, zurdo) "
        "values (15,'María','Rojas',0,0,0,0)");
    sql("insert into beneficiarios (benef_id, benef_descrip) values (4,'BANAVIH')");
    // Kind 2 looks for the name in trabajador and kind 3 in beneficiarios. An empty and a Null
    // stored name both lead to that search, a stored name wins over it, and a code without a row
    // gives an empty name.
    const struct {
        const char* caso;
        const char* columnas;  // what the header holds
        const char* beneficiario;
    } casos[] = {
        {"trabajador", "tipo_benef=2, id_trabajador=15, beneficiario=''", "María Rojas"},
        {"otro", "tipo_benef=3, id_benef=4, beneficiario=null", "BANAVIH"},
        {"nombre guardado", "tipo_benef=2, id_trabajador=15, beneficiario='A MANO'", "A MANO"},
        {"nadie", "tipo_benef=2, id_trabajador=99, beneficiario=null", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        // Each case stores movement 5 again, so the one from the case before has to go first.
        sql("delete from enc_cxp");
        egreso(5, QStringLiteral("BANCO1"), QDateTime(QDate(2026, 3, 6), QTime(0, 0)), QStringLiteral("9"));
        // The assignments are joined into the statement because column names cannot be bound as
        // parameters; they come from the fixed table above.
        sql(QStringLiteral("update enc_cxp set %1 where id_mov=5").arg(QString::fromLatin1(k.columnas)));
        const auto leido = leer_comprobante(c(), TipoComprobante::Egreso, 5);
        ASSERT_TRUE(leido && leido->cabecera);
        EXPECT_EQ(leido->cabecera->beneficiario, QString::fromUtf8(k.beneficiario));
        Hoja h;
        armar_comprobante(conexion(), DatosEmpresa(), h, TipoComprobante::Egreso, 5, *leido, {}, std::nullopt);
        EXPECT_EQ(h.texto(2, 7), QString::fromUtf8(k.beneficiario));
    }
}

}  // namespace
