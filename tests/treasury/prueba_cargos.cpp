// Automatic bank-charge and tax movements, and the account settings they
// read, on both kinds.
#include "apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "treasury/cargos.h"

// Posts charges and transaction taxes through the treasury functions, then reads enc_cxp (headers)
// and ren_cxp (lines) back to see what was stored. A returned id above 0 is the header's id_mov,
// and 0 means that nothing was posted, which is a success and not an error. The fixture sets up
// the company's ledger accounts and four bank or cash accounts with different settings; its two
// builders fill a request whose remaining fields each test varies. Several tests post more than
// once, so their order of calls is part of what they check.
class CargosAutomaticos : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        pagados();
        // Four distinct accounts, so an expected value shows which setting was read: cc_tr for
        // charges, cc_igtf for the tax, cc_cxc and cc_cxp as the fallbacks for clients and
        // suppliers.
        sql("update empresa set cc_tr='6.1.01', cc_igtf='6.1.02', cc_cxc='1.1.03', cc_cxp='2.1.01'");
        // Only BANCO1 gets a standing amount; it is used when a charge is requested with amount 0.
        sql("update cuentas_bancarias set monto_tr=5 where codigo='BANCO1'");
        sql("insert into bancos (id_banco, descripcion) values (2,'BANCO DOS')");
        // BANCO3 and CAJA1 hold the same minimums and differ in caja and bank. Zeros read for
        // CAJA1 therefore come from its being a cash account, not from empty columns.
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco, min_ob, min_bs, porc_ob) values "
            "('BANCO3','TRES',0,2,10000,25,0.5),('CAJA1','CAJA',-1,1,10000,25,0.5)");
    }

    // Builds a charge with fixed date, number and paid party. A monto of 0 leaves the amount to
    // the account's monto_tr, and id_origen keeps its default unless the test sets it.
    static CargoBancario cargo(const QString& cuenta, const QString& concepto, const Decimal& monto,
                               const QString& otro_banco = QString())
    {
        CargoBancario k;
        k.cuenta = cuenta;
        k.otro_banco = otro_banco;
        k.concepto = concepto;
        k.fecha = QDate(2024, 7, 31);
        k.numero = "778";
        // Stored as tipo_benef 1 with the code in codprov, leaving id_benef Null. The tax
        // builder's {3, "7"} ends in id_benef instead.
        k.pagado = {1, "P-001"};
        k.beneficiario = "PROVEEDOR UNO";
        k.monto = monto;
        k.usuario = "ADMIN";
        return k;
    }

    static ImpuestoTransacciones impuesto(const QString& cuenta, qint64 padre, const Decimal& base)
    {
        ImpuestoTransacciones k;
        k.cuenta = cuenta;
        k.concepto = "Impuesto a las Grandes Transacciones Financieras TR 778";
        k.fecha = QDate(2024, 7, 31);
        k.numero = "778";
        k.base = base;
        // A percentage: a base of 1000 gives a tax of 20.
        k.tasa = 2_d;
        // The movement that the tax belongs to, stored in id_igtf; it decides whether a header is
        // created or reused.
        k.padre = padre;
        k.pagado = {3, "7"};
        k.beneficiario = "OTRO";
        k.usuario = "ADMIN";
        return k;
    }
};
TAZVEL_AMBOS_TIPOS(CargosAutomaticos);

TEST_P(CargosAutomaticos, MontoCuentaYReglasDeOmision)
{
    struct Caso {
        const char* cuenta;
        const char* otro_banco;
        const char* concepto;
        Decimal monto;
        Decimal cargado;  // 0: nothing posted
    };
    // The order of the rows matters. The unknown account follows a charge of 5, so an amount
    // carried over from the previous call would show. BANCO3 repeats the concept of the first row
    // and is skipped although the account differs. BANCO1 belongs to bank 1, so other bank "1"
    // posts nothing and "2" posts 7.
    const Caso casos[] = {
        {"BANCO1", "", "EXPLICITO", 12.5_d, 12.5_d},        // the amount given wins over monto_tr
        {"BANCO2", "", "SIN MONTO PROPIO", 0_d, 0_d},       // monto_tr Null
        {"BANCO1", "", "DE LA CUENTA", 0_d, 5_d},           // monto_tr
        {"NO EXISTE", "", "CUENTA DESCONOCIDA", 0_d, 0_d},  // right after a charge of 5
        {"BANCO1", "1", "MISMO BANCO", 7_d, 0_d},
        {"BANCO1", "2", "OTRO BANCO", 7_d, 7_d},
        {"BANCO3", "", "EXPLICITO", 9_d, 0_d},  // the concept is already posted
        {"BANCO1", "", "NEGATIVO", -3_d, 0_d},
    };
    for (const Caso& k : casos) {
        // Taken before the call, so that a skipped charge can be shown to leave no header behind,
        // beyond merely returning 0.
        const int antes = valor_unico(c(), "select count(*) from enc_cxp").toInt();
        const auto id = registrar_cargo_bancario(c(), cargo(k.cuenta, k.concepto, k.monto, k.otro_banco));
        ASSERT_TRUE(id) << k.concepto << " " << id.error().mensaje().toStdString();
        if (k.cargado.es_cero()) {
            EXPECT_EQ(*id, 0) << k.concepto;
            EXPECT_EQ(valor_unico(c(), "select count(*) from enc_cxp").toInt(), antes) << k.concepto;
            continue;
        }
        EXPECT_EQ(importe("select sum(monto) from ren_cxp where id_mov=?", {*id}), k.cargado) << k.concepto;
        // The fields come back joined by "|", with a Null shown as NULL. An empty otro_banco must
        // be stored as Null in banco_mov, and the line must use the company's cc_tr account,
        // 6.1.01.
        EXPECT_EQ(fila_texto("select h.tipo_mov, h.banco, h.codprov, h.tipo_benef, h.id_benef, h.status, "
                             "coalesce(h.banco_mov,'NULL'), r.cc_mov, r.descripcion from enc_cxp h "
                             "join ren_cxp r on r.id_mov=h.id_mov where h.id_mov=?",
                             {*id}),
                  QString("ND|") + k.cuenta + "|P-001|1|NULL|PENDIENTE|" + (*k.otro_banco ? k.otro_banco : "NULL") +
                      "|6.1.01|" + k.concepto)
            << k.concepto;
    }
    EXPECT_TRUE(avisos_->textos().empty());
}

// A charge that fails inside the caller's transaction must undo its own writes only. The expense
// written before it stays, and the caller can still confirm.
TEST_P(CargosAutomaticos, UnCargoQueFallaNoDejaNadaYElMovimientoSigue)
{
    // Rejects only lines whose description starts with FALLA, so the expense's own line passes and
    // the charge's line fails. The two engines need different syntax to raise an error from a
    // trigger.
    const QString crear =
        es_servidor()
            ? "create trigger falla_linea_cargo before insert on ren_cxp for each row begin "
              "if new.descripcion like 'FALLA%' then signal sqlstate '45000' set message_text='linea rechazada'; "
              "end if; end"
            : "create trigger falla_linea_cargo before insert on ren_cxp when new.descripcion like 'FALLA%' "
              "begin select raise(abort, 'linea rechazada'); end";
    // Created before the transaction opens, since on MySQL-type servers a DDL statement commits
    // any open transaction implicitly. The drop waits until the block has ended for the same
    // reason.
    sql(crear);
    {
        Transaccion t(c());
        egreso(1, "BANCO1", QDateTime(QDate(2024, 7, 31), QTime(0, 0)));
        linea_egreso(1, "100");
        const auto r = registrar_cargo_bancario(c(), cargo("BANCO1", "FALLA DEL CARGO", 5_d));
        ASSERT_FALSE(r.ok());
        // The general message and the engine's own text travel separately: the first in mensaje,
        // the trigger's text in detalle.
        EXPECT_TRUE(r.error().mensaje().startsWith("No se pudo guardar el egreso: "))
            << r.error().mensaje().toStdString();
        EXPECT_TRUE(r.error().detalle().contains("linea rechazada")) << r.error().detalle().toStdString();
        // Returned to the caller, who shows it.
        EXPECT_TRUE(avisos_->textos().empty());
        // Would not succeed if the failed charge had broken the outer transaction.
        EXPECT_TRUE(t.confirmar());
    }
    sql("drop trigger falla_linea_cargo");
    // One header with id 1: the expense alone. A header left by the failed charge would make the
    // count 2.
    EXPECT_EQ(fila_texto("select count(*), min(id_mov) from enc_cxp"), "1|1");
    EXPECT_EQ(fila_texto("select count(*) from ren_cxp"), "1");
    EXPECT_EQ(c().transacciones_abiertas(), 0);
}

// The tax is keyed by its parent. Posting again for the same parent keeps the header and replaces
// the line, so a corrected payment does not pile up taxes.
TEST_P(CargosAutomaticos, ImpuestoUnoPorPadreConSuLineaReemplazada)
{
    const auto id = registrar_igtf(c(), impuesto("BANCO1", 1, 1000_d));
    ASSERT_TRUE(id) << id.error().mensaje().toStdString();
    ASSERT_GT(*id, 0);
    // A Null cost centre reads as -1. Grouping with a count shows a leftover line, either as a
    // count above 1 or as another group.
    const QString linea =
        "select r.cc_mov, coalesce(r.id_cc,-1), count(*) from ren_cxp r where r.id_mov=? "
        "group by r.cc_mov, r.id_cc";
    EXPECT_EQ(fila_texto("select tipo_mov, id_igtf, id_benef, diferido from enc_cxp where id_mov=?", {*id}),
              "TF|1|7|0");
    EXPECT_EQ(importe("select monto from ren_cxp where id_mov=?", {*id}), 20_d);
    EXPECT_EQ(fila_texto(linea, {*id}), "6.1.02|-1|1");

    // Posted again with a new base and a cost centre: same header, one new line.
    sql("update empresa set igtf_cc=3");
    // The same id comes back, and the line now holds 512.5 at 2 percent, which is 10.25, with cost
    // centre 3 from igtf_cc.
    EXPECT_EQ(registrar_igtf(c(), impuesto("BANCO1", 1, 512.5_d)), *id);
    EXPECT_EQ(importe("select monto from ren_cxp where id_mov=?", {*id}), 10.25_d);
    EXPECT_EQ(fila_texto(linea, {*id}), "6.1.02|3|1");
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "1");

    // Nothing on a cash account; the earlier line stays.
    EXPECT_EQ(registrar_igtf(c(), impuesto("CAJA1", 1, 99_d)), 0);
    // Parent 2 has no tax yet, so this checks that a cash account creates no header either; the
    // call before had one it could have reused.
    EXPECT_EQ(registrar_igtf(c(), impuesto("CAJA1", 2, 99_d)), 0);
    EXPECT_EQ(importe("select monto from ren_cxp where id_mov=?", {*id}), 10.25_d);
    EXPECT_EQ(fila_texto("select count(*) from enc_cxp"), "1");

    struct Caso {
        Decimal tasa;
        // First day on which the tax applies; an invalid date means that no start is set.
        QDate desde;
        bool aplica;
    };
    const QDate dia(2024, 7, 31);
    // A rate of 0 never applies. The start day itself counts, so a start of 31 July applies on 31
    // July, while a start of 1 August does not yet.
    const Caso casos[] = {{0_d, QDate(), false}, {2_d, QDate(), true}, {2_d, dia, true}, {2_d, dia.addDays(1), false}};
    for (const Caso& k : casos)
        EXPECT_EQ(aplica_impuesto_transacciones(k.tasa, k.desde, dia), k.aplica) << k.desde.toString().toStdString();
}

TEST_P(CargosAutomaticos, MinimosYCuentasContables)
{
    const auto banco = minimos_cuenta_bancaria(c(), "BANCO3");
    ASSERT_TRUE(banco) << banco.error().mensaje().toStdString();
    EXPECT_EQ(banco->min_ob, 10000_d);
    EXPECT_EQ(banco->min_bs, 25_d);
    // Stored as the percentage 0.5 and returned as a fraction, 0.5 / 100 = 0.005. The two minimums
    // come back as stored.
    EXPECT_EQ(banco->porc_ob, 0.005_d);
    EXPECT_EQ(banco->id_banco, 2);
    // A cash account and an unknown one both succeed with all zeros, so callers cannot tell them
    // apart by this result.
    for (const char* cuenta : {"CAJA1", "NO EXISTE"}) {
        const auto m = minimos_cuenta_bancaria(c(), cuenta);
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->min_ob.es_cero() && m->min_bs.es_cero() && m->porc_ob.es_cero() && m->id_banco == 0) << cuenta;
    }
    EXPECT_EQ(tasas_cuenta_bancaria(c(), "BANCO1"), 5_d);
    // A Null monto_tr and an absent account both read as 0.
    EXPECT_EQ(tasas_cuenta_bancaria(c(), "BANCO2"), 0_d);
    EXPECT_EQ(tasas_cuenta_bancaria(c(), "NO EXISTE"), 0_d);

    sql("update clientes set cc_cxc='1.1.09' where tipo='J' and codigo='30123'");
    // A blank is not an account: this client must fall back to the company's cc_cxc, just as a
    // client without a row does.
    sql("update clientes set cc_cxc=' ' where tipo='V' and codigo='4711'");
    sql("update proveedor set cc_cxp='2.1.09' where codprov='P-001'");
    struct Caso {
        int tipo;
        const char* codigo;
        const char* cuenta;
    };
    // For type 1 the code is the client's tipo and codigo joined by a space; type 2 takes a
    // codprov. Types 6 and 7 ignore the party and read cc_tr and cc_igtf. Numbers outside the
    // known types, such as 0 and 8, give empty text.
    const Caso casos[] = {{1, "J 30123", "1.1.09"},
                          {1, "V 4711", "1.1.03"},
                          {1, "J 99", "1.1.03"},
                          {2, "P-001", "2.1.09"},
                          {2, "P-999", "2.1.01"},
                          {6, "", "6.1.01"},
                          {7, "", "6.1.02"},
                          {0, "", ""},
                          {8, "", ""}};
    for (const Caso& k : casos)
        EXPECT_EQ(cuenta_contable_tipo(c(), k.tipo, k.codigo), QString(k.cuenta)) << k.tipo << " " << k.codigo;
}

// A charge is recorded once per expense: a standing charge of that concept
// on the same expense (on none, for one on none) stops it; an annulled
// charge, or one of another expense, does not. A payment not yet recorded
// brings its charges whatever charges others hold.
TEST_P(CargosAutomaticos, RegistradoSoloPorUnCargoVigenteDelMismoEgreso)
{
    // Both expenses share account, date and number, so only their ids can tell a charge of one
    // from a charge of the other.
    for (const int id : {1, 2}) {
        egreso(id, "BANCO1", QDateTime(QDate(2024, 7, 31), QTime(0, 0)), "778");
        linea_egreso(id, "100");
    }
    struct Caso {
        const char* caso;
        qint64 origen_previo;  // -1: no earlier charge
        bool previo_anulado;
        // Expense of the new charge; 0 means that it belongs to none.
        qint64 origen;
        bool registra;
    };
    const Caso casos[] = {
        {"sin cargo previo", -1, false, 1, true},       {"el mismo egreso", 1, false, 1, false},
        {"el mismo egreso, anulado", 1, true, 1, true}, {"otro egreso", 2, false, 1, true},
        {"ningún egreso", 0, false, 0, false},          {"ningún egreso, anulado", 0, true, 0, true},
    };
    // The transfer fee's concept, as the payment names it.
    const QString concepto = "Pago a Terceros Movimiento TR 778 monto 100,00";
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caso);
        // Removes the charges of the previous case and keeps expenses 1 and 2, which hold the two
        // lowest ids.
        sql("delete from ren_cxp where id_mov>2");
        sql("delete from enc_cxp where id_mov>2");
        if (k.origen_previo >= 0) {
            CargoBancario previo = cargo("BANCO1", concepto, 4_d);
            previo.id_origen = k.origen_previo;
            const auto id = registrar_cargo_bancario(c(), previo);
            // The earlier charge must really exist; otherwise a case that expects a new charge
            // would pass without testing anything.
            ASSERT_TRUE(id && *id > 0) << mensaje_de(id);
            if (k.previo_anulado)
                sql("update enc_cxp set status='ANULADO' where id_mov=?", {*id});
        }
        PagoConCargos pago;
        // Concept and amount are left empty because cargos_del_pago supplies the charge; the
        // concept is composed from identidad "TR 778" and the total, 100 printed as 100,00.
        pago.cargo = cargo("BANCO1", QString(), 0_d);
        pago.forma_pago = "TR";
        pago.total = 100_d;
        pago.identidad = "TR 778";
        const auto anunciados = cargos_del_pago(c(), pago);
        ASSERT_TRUE(anunciados) << mensaje_de(anunciados);
        // One charge is announced in all the cases, including those where a charge of that concept
        // already stands. Asserted first because front() needs an element.
        ASSERT_EQ(anunciados->size(), 1u);
        EXPECT_EQ(anunciados->front().concepto, concepto);
        CargoBancario nuevo = cargo("BANCO1", concepto, 4_d);
        nuevo.id_origen = k.origen;
        const auto id = registrar_cargo_bancario(c(), nuevo);
        ASSERT_TRUE(id) << mensaje_de(id);
        EXPECT_EQ(*id > 0, k.registra);
    }
}
