// The repairs of the suite's data, on both kinds.
#include "tools/apoyo_suite.h"

#include "support/rechazo.h"
#include "support/resultados.h"
#include "tools/mantenimiento_suite.h"

namespace {

// The empty subclass gives these tests a suite name of their own, so the instantiation at the end
// of the file can run them for both kinds of company. The helpers they call, such as cliente,
// venta, compra and sql, are inherited from PruebaSuite.
class MantenimientoSuite : public PruebaSuite {};

// The digits are padded with zeros to nine and the dash goes before the last one: "12345678"
// becomes "012345678" and then "01234567-8". An empty optional means the code can't take that
// form, which is different from a code that already has it and comes back unchanged. No database
// is needed, so this is a plain TEST.
TEST(RifNormalizado, MascaraDeNueveDigitos)
{
    const std::vector<std::pair<const char*, std::optional<QString>>> casos{
        {"1234567-8", QStringLiteral("01234567-8")},   // eight digits with their dash
        {"12345678", QStringLiteral("01234567-8")},    // eight digits without one
        {"20111222-3", QStringLiteral("20111222-3")},  // already in the mask's form
        {"201112223", QStringLiteral("20111222-3")},
        {"0001", QStringLiteral("00000000-1")},
        {"J-123", std::nullopt},  // no number
        {"12a4", std::nullopt},
        {"", std::nullopt},
        {"1234567890", std::nullopt},  // "123456789-0" does not fit the column
    };
    for (const auto& [codigo, esperado] : casos) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(rif_normalizado(QString::fromLatin1(codigo)), esperado);
    }
}

// The cut-off is compared with the date of each purchase line and includes the day itself.
TEST_P(MantenimientoSuite, AduanaEnCeroDesdeLaFecha)
{
    proveedor("P1", "1");
    compra("1", "P1", QDate(2023, 6, 14));
    // One line lies before the cut-off, one on it and two after it, the last of these already at
    // zero.
    const std::pair<QDate, const char*> lineas[] = {
        {QDate(2023, 6, 14), "3"}, {QDate(2023, 6, 15), "2.5"}, {QDate(2024, 1, 10), "4"}, {QDate(2024, 2, 1), "0"}};
    for (const auto& [fecha, aduana] : lineas)
        sql(QStringLiteral("insert into rencompra (tipo_doc, numero, codprov, fecha, total_aduana) "
                           "values ('FC','1','P1',?,?)"),
            {fecha, monto(aduana)});
    // The lines of 2.5 and 4 are counted. The one of 1 February is past the cut-off too, but its
    // total is already zero, so it is no change.
    EXPECT_EQ(leido(anular_totales_aduana(c(), QDate(2023, 6, 15))), 2);
    EXPECT_EQ(filas("select total_aduana from rencompra order by fecha"), QStringList({"3", "0", "0", "0"}));
    // A repeated run finds no total left to clear and must say so with a zero.
    EXPECT_EQ(leido(anular_totales_aduana(c(), QDate(2023, 6, 15))), 0);
}

TEST_P(MantenimientoSuite, RifDeClientes)
{
    // One code needs the mask, one already has it, and one holds letters and can't be given it.
    cliente("V", "1234567-8");
    cliente("V", "20111222-3");
    cliente("J", "ABC-1");
    venta(1, "V", "1234567-8", "10");
    std::vector<QString> vistos;
    // The callback receives the normalized code of each customer that has one, including
    // 20111222-3, which needs no change. ABC-1 is not announced; it comes back in dejados instead.
    // So cambiados can be lower than the number of calls.
    const auto r = leido(corregir_rif_clientes(c(), [&](const QString& t) { vistos.push_back(t); }));
    EXPECT_EQ(r.cambiados, 1);
    EXPECT_EQ(r.dejados, QStringList({"ABC-1"}));
    EXPECT_EQ(vistos, std::vector<QString>({"01234567-8", "20111222-3"}));
    const QStringList esperados{"J|ABC-1", "V|01234567-8", "V|20111222-3"};
    EXPECT_EQ(filas("select tipo, codigo from clientes order by 1, 2"), esperados);
    // The sales document follows its customer's key.
    EXPECT_EQ(filas("select tipo, codcli from encventa"), QStringList({"V|01234567-8"}));

    // The callback may be left out. With the codes already corrected, the second run changes none,
    // and ABC-1 stays as it was.
    EXPECT_EQ(leido(corregir_rif_clientes(c())).cambiados, 0);
    EXPECT_EQ(filas("select tipo, codigo from clientes order by 1, 2"), esperados);
}

TEST_P(MantenimientoSuite, RifDeProveedoresYSusCompras)
{
    proveedor("P1", "1234567-8");
    proveedor("P2", "20111222-3");
    // The purchases of P1 are made with "99" and with an empty text, so the repair has to
    // overwrite a wrong value as well as fill a blank one.
    compra("1", "P1", QDate(2024, 3, 1), 0, "Pendiente", "99");
    compra("2", "P1", QDate(2024, 3, 2), 0, "Pendiente", "");
    compra("3", "P2", QDate(2024, 3, 2), 0, "Pendiente", "20111222-3");
    const auto r = leido(corregir_rif_proveedores(c()));
    // The count is of suppliers, not of purchases: P1 is one change although two purchases follow
    // it.
    EXPECT_EQ(r.cambiados, 1);
    EXPECT_EQ(filas("select codprov, codigo from proveedor order by 1"),
              QStringList({"P1|01234567-8", "P2|20111222-3"}));
    // Each purchase takes the corrected code of the supplier its codprov names. Purchase 3 already
    // agreed with P2 and reads the same afterwards.
    EXPECT_EQ(filas("select numero, codcli from enccompra order by 1"),
              QStringList({"1|01234567-8", "2|01234567-8", "3|20111222-3"}));
}

TEST_P(MantenimientoSuite, CodigosDeClientesEnOrdenDeClave)
{
    // The customers go in as V, J, E, the reverse of the key order, so numbering by insertion
    // would give other codes.
    cliente("V", "20111222");
    cliente("J", "30111222");
    cliente("E", "81112223");
    const QStringList esperados{"E|81112223|00000001", "J|30111222|00000002", "V|20111222|00000003"};
    // The second round must give the same codes and count three again: the numbering starts over
    // from 00000001 and doesn't skip customers that already have a code.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(leido(numerar_clientes(c())), 3);
        EXPECT_EQ(filas("select tipo, codigo, codcli from clientes order by 3"), esperados);
    }
}

TEST_P(MantenimientoSuite, FalloAMitadDejaLosCodigos)
{
    cliente("V", "20111222");
    cliente("J", "30111222");
    cliente("E", "81112223");
    // A known old code in each row makes a half-done numbering visible.
    sql(QStringLiteral("update clientes set codcli='VIEJO'"));
    // The rejection is tied to the second code. Customer E can take 00000001 before J fails on
    // 00000002, so the failure comes with one row already written and the numbering has to be
    // undone as a whole.
    ASSERT_TRUE(rechazar_cambios(c(), "update", "clientes", QStringLiteral("new.codcli='00000002'")).ok());
    EXPECT_TRUE(fallo_con_mensaje(numerar_clientes(c())));
    EXPECT_EQ(filas("select codcli from clientes"), QStringList({"VIEJO", "VIEJO", "VIEJO"}));
}

// Purchases that share a petty cash number fall due together, one day after the latest date among
// them. For number 7 the dates are 1 and 5 March, so both fall due on 6 March; number 8 has just 9
// April and gives 10 April.
TEST_P(MantenimientoSuite, CajaChicaVenceTrasLaUltimaEmision)
{
    proveedor("P1", "1");
    // The later purchase is inserted first, so taking the date of the last row read would give the
    // wrong day.
    compra("2", "P1", QDate(2024, 3, 5), 7);
    compra("1", "P1", QDate(2024, 3, 1), 7);
    compra("3", "P1", QDate(2024, 4, 9), 8);
    // Zero means no petty cash number: this purchase is not counted and its due date stays at 1
    // February.
    compra("4", "P1", QDate(2024, 2, 1), 0);
    EXPECT_EQ(leido(vencer_compras_caja_chica(c())), 3);
    EXPECT_EQ(fechas("select numero, fecha_vence from enccompra order by numero"),
              QStringList({"1|2024-03-06", "2|2024-03-06", "3|2024-04-10", "4|2024-02-01"}));
}

TEST_P(MantenimientoSuite, RecalculaLasComprasNoAnuladas)
{
    proveedor("P1", "1");
    compra("1", "P1", QDate(2024, 3, 1));
    compra("2", "P1", QDate(2024, 3, 1), 0, "Anulado");
    compra("3", "P1", QDate(2024, 3, 1));
    // In SQL a comparison with NULL is neither true nor false, so a bare status<>'Anulado' would
    // drop this purchase. It has to be recalculated like purchase 1.
    sql(QStringLiteral("update enccompra set status=NULL where numero='3'"));
    // Each purchase gets one line of 2 x 50 with no tax and no discount, so a recalculated
    // subtotal and total are both 100.
    for (const char* numero : {"1", "2", "3"})
        sql(QStringLiteral("insert into rencompra (tipo_doc, numero, codprov, tipo_iva, cantidad, precio, porc_iva, "
                           "fecha, dcto) values ('FC',?,'P1','E',2,50,0,?,0)"),
            {QString::fromLatin1(numero), QDate(2024, 3, 1)});
    // The 7 is a deliberately wrong amount: where it remains, the document was not recalculated.
    sql(QStringLiteral("update enccompra set subtotal=7, total=7"));
    std::vector<QString> vistos;
    EXPECT_EQ(leido(recalcular_compras(c(), [&](const QString& t) { vistos.push_back(t); })), 2);
    // The callback names the recalculated documents by type and number; the annulled one is passed
    // over without a call.
    EXPECT_EQ(vistos, std::vector<QString>({"FC - 1", "FC - 3"}));
    EXPECT_EQ(filas("select numero, subtotal, total from enccompra order by 1"),
              QStringList({"1|100|100", "2|7|7", "3|100|100"}));
}

TEST_P(MantenimientoSuite, VendedorDelCliente)
{
    // The first customer has salesperson 5 and the second is created without one.
    cliente("V", "1", 5);
    cliente("V", "2");
    venta(1, "V", "1", "10");
    venta(2, "V", "2", "10");
    // Both documents start with 9, which is neither customer's salesperson, so the result shows
    // which of them was written.
    sql(QStringLiteral("update encventa set vendedor=9"));
    std::vector<QString> vistos;
    // Document 1 takes the 5 of its customer. Document 2 keeps its 9, since a customer without a
    // salesperson must not blank the one on the document, and it is neither counted nor announced.
    EXPECT_EQ(leido(asignar_vendedores(c(), [&](const QString& t) { vistos.push_back(t); })), 1);
    EXPECT_EQ(vistos, std::vector<QString>({"V 1"}));
    EXPECT_EQ(filas("select numero, vendedor from encventa order by 1"), QStringList({"1|5", "2|9"}));
}

TEST_P(MantenimientoSuite, EstadoDeMovimientosSinStatus)
{
    // An older company: the status columns take NULL.
    for (const char* tabla : {"enc_cxc", "enc_cxp"}) {
        // The server can relax the column in place. For the other kind the table is dropped and
        // created again with just the columns the repair and this test use.
        if (es_servidor()) {
            sql(QStringLiteral("alter table %1 modify status varchar(9) null").arg(QLatin1String(tabla)));
        } else {
            sql(QStringLiteral("drop table %1").arg(QLatin1String(tabla)));
            sql(QStringLiteral("create table %1 (id_mov integer primary key, anticipo int, status varchar(9))")
                    .arg(QLatin1String(tabla)));
        }
        // Movement 1 has no status and must get one; movement 2 is annulled and must stay so.
        sql(QStringLiteral("insert into %1 (id_mov, anticipo, status) values (1,0,NULL),(2,0,'ANULADO')")
                .arg(QLatin1String(tabla)));
    }
    // One movement is repaired in each of the two tables, and the count adds them up.
    EXPECT_EQ(leido(corregir_estado_movimientos(c())), 2);
    for (const char* tabla : {"enc_cxc", "enc_cxp"}) {
        SCOPED_TRACE(tabla);
        EXPECT_EQ(
            filas_texto(c(), QStringLiteral("select id_mov, status from %1 order by 1").arg(QLatin1String(tabla))),
            QStringList({"1|PENDIENTE", "2|ANULADO"}));
        if (es_servidor()) {
            // The column takes NULL no more; a new movement is pending.
            EXPECT_FALSE(ejecutar_sql(c(), QStringLiteral("insert into %1 (id_mov, anticipo, status) values (3,0,NULL)")
                                               .arg(QLatin1String(tabla)))
                             .ok());
            // Here status is left out of the insert instead of being given as NULL, so the
            // column's default has to supply the value.
            sql(QStringLiteral("insert into %1 (id_mov, anticipo) values (4,0)").arg(QLatin1String(tabla)));
            EXPECT_EQ(valor_unico(c(), QStringLiteral("select status from %1 where id_mov=4").arg(QLatin1String(tabla)))
                          .toString(),
                      QStringLiteral("PENDIENTE"));
        }
    }
}

TEST_P(MantenimientoSuite, PagadoCuandoLoCobradoAlcanzaElTotal)
{
    cliente("V", "1");
    // One sales document with its collections and the payment status expected after the run.
    struct Caso {
        int numero;
        int mig;
        const char* total;
        std::vector<std::pair<const char*, const char*>> cobros;  // amount, preferential rate
        const char* esperado;
    };
    // The collections of a document are added up and reaching the total is enough: 600 + 400 =
    // 1000 is paid, 500.24 against 500.25 is not. A preferential rate of zero leaves the amount as
    // it is. A document with mig at -1 is paid without any collection.
    const std::vector<Caso> casos{
        {1, -1, "1000", {}, "PAGADO"},                           // migrated
        {2, 0, "1000", {{"600", "0"}}, "PENDIENTE"},             // partly paid
        {3, 0, "1000", {{"600", "0"}, {"400", "0"}}, "PAGADO"},  // paid in two
        {4, 0, "1000", {}, "PENDIENTE"},                         // no income line
        {5, 0, "500.25", {{"1000.5", "2"}}, "PAGADO"},           // at the preferential rate
        {6, 0, "500.25", {{"500.24", "0"}}, "PENDIENTE"},        // a cent short
    };
    // The movement number runs on across all the documents, so no two collections share one.
    int mov = 0;
    for (const Caso& k : casos) {
        // All of them start as PENDIENTE, the migrated one too, so each PAGADO read later was
        // written by the call.
        venta(k.numero, "V", "1", k.total, "PENDIENTE", k.mig);
        for (const auto& [importe, tasa] : k.cobros)
            cobro(++mov, k.numero, importe, tasa);
    }
    std::vector<QString> vistos;
    // Documents 1, 3 and 5 are marked. The callback follows another rule: it names the documents
    // that have collections, paid or not, so document 1 is marked without being announced and
    // document 4 is neither.
    EXPECT_EQ(leido(marcar_documentos_pagados(c(), [&](const QString& t) { vistos.push_back(t); })), 3);
    EXPECT_EQ(vistos,
              std::vector<QString>({"Procesando FV 2", "Procesando FV 3", "Procesando FV 5", "Procesando FV 6"}));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.numero);
        EXPECT_EQ(
            valor_unico(c(), QStringLiteral("select sta_pago from encventa where numero=?"), {k.numero}).toString(),
            QString::fromLatin1(k.esperado));
    }
}

TEST_P(MantenimientoSuite, ReportesZNumeradosDesdeUno)
{
    cliente("V", "1");
    // The documents are entered out of order. Documents 3 and 4 share day and register and make a
    // single report; 5 and 6 have a blank or empty register and make none.
    venta(1, "V", "1", "1", "PENDIENTE", 0, QDate(2024, 3, 2), "CAJA2");
    venta(2, "V", "1", "1", "PENDIENTE", 0, QDate(2024, 3, 1), "CAJA2");
    venta(3, "V", "1", "1", "PENDIENTE", 0, QDate(2024, 3, 1), "CAJA1");
    venta(4, "V", "1", "1", "PENDIENTE", 0, QDate(2024, 3, 1), "CAJA1");
    venta(5, "V", "1", "1", "PENDIENTE", 0, QDate(2024, 3, 1), "  ");
    venta(6, "V", "1", "1", "PENDIENTE", 0, QDate(2024, 3, 1), "");
    // This earlier report must disappear: the table is filled anew, and numbering does not go on
    // from 40.
    sql(QStringLiteral("insert into cy_dia (id, codart, fecha) values (40,'VIEJO',?)"), {QDate(2020, 1, 1)});
    // Reports are numbered by date first and by register within the date, so CAJA2 of 1 March
    // comes before CAJA2 of 2 March.
    const QStringList esperados{"1|CAJA1|2024-03-01", "2|CAJA2|2024-03-01", "3|CAJA2|2024-03-02"};
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_EQ(leido(numerar_reportes_z(c())), 3);
        Consulta q(c(), QStringLiteral("select id, codart, fecha from cy_dia order by id"));
        ASSERT_TRUE(q.ejecutar());
        QStringList leidas;
        // The date is formatted here, so the comparison doesn't depend on the text each kind would
        // give for it.
        while (q.siguiente())
            leidas << q.texto(0) + QLatin1Char('|') + q.texto(1) + QLatin1Char('|') +
                          q.fecha(2).toString(QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(leidas, esperados);
    }
}

// The TEST_P cases get their company kinds from this instantiation and would not run without it.
// RifNormalizado is a plain TEST and runs once.
TAZVEL_AMBOS_TIPOS(MantenimientoSuite);

}  // namespace
