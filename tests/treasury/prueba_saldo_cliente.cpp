// A client's pending balance on his sales documents: credit and debit notes,
// collected amounts, fiscal flag and municipal withholdings.
#include <functional>

#include "apoyo_tesoreria.h"
#include "bd/conexion.h"
#include "treasury/saldo_cliente.h"

namespace {

// Checks what a client still owes at a cut date, along with the queries for notes, collections,
// withholdings and seller. The fixture leaves client C1 with one partly collected invoice; helpers
// add documents, income lines and withholdings around it. Most balance checks go through saldo(),
// which uses this date as the cut, while other tests call the single queries with their own cut or
// with none. Amounts dated on the cut day count and later ones do not, so dates in the cases are
// chosen around 15 March.
const QDate dia_movimiento(2026, 3, 15);

// The helpers and the re-exported sql are public because the lambdas in the case table reach them
// through a SaldoCliente reference, from outside this class; protected members would not compile
// there.
class SaldoCliente : public PruebaTesoreria {
protected:
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sql("insert into trabajador (id_trabajador, nombre, apellido) values (7,'Ana','Pérez')");
        // C1 has worker 7 as seller and C2 has none, which the seller test relies on. C2 also
        // starts without documents, for the tests of a zero balance.
        sql("insert into clientes (tipo, codigo, razonsocial, juridico, fec_ncto, id_trab) values "
            "('J','C1','UNO',0,'2020-01-01',7),('J','C2','DOS',0,'2020-01-01',null)");
        // type: fiscal, credit note, debit note, to be paid
        tipo_doc("Z1", 1, 0, 0, 1);  // fiscal invoice
        tipo_doc("Z2", 1, 1, 0, 0);  // credit note
        tipo_doc("Z3", 1, 0, 1, 0);  // debit note
        tipo_doc("Z4", 1, 0, 1, 1);  // a debit-note type to be paid
        tipo_doc("Z5", 0, 0, 0, 1);  // non-fiscal delivery to be paid
        // The invoice: 560 with a VAT of 60 wholly withheld, 200 collected.
        documento("Z1", 1, "560", "60", "100");
        // 560 less the VAT withheld, 60 × 100 % = 60, and less this 200 leaves 300, the starting
        // point of every row in the case table.
        cobro(900, QDate(2026, 3, 1), "Z1", 1, "200");
    }

public:
    using PruebaTesoreria::sql;

    // The flags come in the order fiscal, credit note, debit note, to be paid; the rest of the row
    // is the same for each type, a sales type without stock.
    void tipo_doc(const char* tipo, int fiscal, int nc, int nd, int pago)
    {
        sql("insert into tipo_doc (td_tipo, td_venta, td_fiscal, td_inventario, td_nc, td_nd, td_automatico, td_pago, "
            "td_ne) values (?,1,?,0,?,?,0,?,0)",
            {QString::fromLatin1(tipo), fiscal, nc, nd, pago});
    }
    // A sales document of the client, issued on 1 March unless said.
    void documento(const char* tipo, int numero, const char* total, const char* tiva = "0", const char* porc = "0",
                   const QVariant& tipo_doca = QVariant(), const QVariant& numeroa = QVariant(),
                   const char* codcli = "C1", const QDate& emision = QDate(2026, 3, 1),
                   const char* status = "PENDIENTE")
    {
        // The amounts are parsed and dereferenced unchecked, so callers must pass valid decimal
        // text. A note is tied to its invoice by tipo_doca and numeroa; left out, the document has
        // no origin.
        sql("insert into encventa (tipo_doc, numero, tipo, codcli, fecha_emision, total, tiva, porc_ret_iva, status, "
            "tipo_doca, numeroa, contado, inicial, fecha_islr2) values (?,?,'J',?,?,?,?,?,?,?,?,0,0,'2026-01-01')",
            {QString::fromLatin1(tipo), numero, QString::fromLatin1(codcli), emision,
             *Decimal::de_sql(QString::fromLatin1(total)), *Decimal::de_sql(QString::fromLatin1(tiva)),
             *Decimal::de_sql(QString::fromLatin1(porc)), QString::fromLatin1(status), tipo_doca, numeroa});
    }
    // An income movement with one line on the document.
    void cobro(int id, const QDate& fecha, const char* tipo, int numero, const char* monto)
    {
        // The header holds the date that the cut looks at, and the line below holds the document
        // and the amount, so a collection needs both. Each id must be new within the test; 900
        // belongs to the fixture.
        ingreso(id, QStringLiteral("BANCO1"), QDateTime(fecha, QTime(0, 0)));
        sql("insert into ren_cxc (id_mov, tipo_doc, numero, monto, cc_mov) values (?,?,?,?,'1.1.01')",
            {id, QString::fromLatin1(tipo), numero, *Decimal::de_sql(QString::fromLatin1(monto))});
    }
    // The amount withheld is base × porc / 100, so 100 at 10 gives 10. A sales document is found
    // by type and number; a purchase one by the supplier's number as text, nro_fc, plus codprov.
    void retencion_municipal(const char* tipo, int numero, const char* base, const char* porc,
                             const QDate& fecha = QDate(2026, 3, 2), const QVariant& nro_fc = QVariant(),
                             const QVariant& codprov = QVariant(), const QVariant& asiento = QVariant())
    {
        sql("insert into imp_mun (imp_td, imp_nro, imp_porc, imp_stndo, imp_nro_comp, imp_fecha, imp_base, "
            "imp_nro_fc, imp_codprov, nro_asi) values (?,?,?,0,'1',?,?,?,?,?)",
            {QString::fromLatin1(tipo), numero, *Decimal::de_sql(QString::fromLatin1(porc)), fecha,
             *Decimal::de_sql(QString::fromLatin1(base)), nro_fc, codprov, asiento});
    }
    // A failed query is reported here with its message and then returned as -1, which no case
    // expects. The check is not a fatal one because those cannot be used in a function that
    // returns a value.
    Decimal saldo(const char* codcli = "C1")
    {
        const auto s = saldo_cliente(c(), QStringLiteral("J"), QString::fromLatin1(codcli), dia_movimiento);
        EXPECT_TRUE(s) << s.error().mensaje().toStdString();
        return s.valor_o(Decimal::literal("-1"));
    }
};

TAZVEL_AMBOS_TIPOS(SaldoCliente);

TEST_P(SaldoCliente, PendientePorDocumento)
{
    struct Caso {
        const char* nombre;
        std::function<void(SaldoCliente&)> datos;
        Decimal esperado;
    };
    // Must stay declared before the table and outlive it: the lambdas capture it by reference and
    // run later, in the loop.
    const QString z1 = QStringLiteral("Z1");
    // Each row changes the fixture's invoice or adds to it. The notes are stored as PAGADA, so
    // they are not pending documents themselves and can move the balance only through Z1, their
    // origin: a debit note of 30 gives 300 + 30 = 330. Z4 is flagged both as a debit note and as
    // to be paid, and the second flag keeps it out of the notes.
    const Caso casos[] = {
        {"factura con IVA retenido y 200 cobrados", [](SaldoCliente&) {}, 300.00_d},
        // The credit note is taken off the collected part: the pending amount grows.
        {"nota de crédito",
         [&](SaldoCliente& p) { p.documento("Z2", 10, "50", "0", "0", z1, 1, "C1", QDate(2026, 3, 2), "PAGADA"); },
         350.00_d},
        {"nota de crédito con retención municipal",
         [&](SaldoCliente& p) {
             p.documento("Z2", 10, "50", "0", "0", z1, 1, "C1", QDate(2026, 3, 2), "PAGADA");
             // The withholding, 100 × 10 % = 10, lowers the note from 50 to 40, so the balance is
             // 300 + 40 = 340.
             p.retencion_municipal("Z2", 10, "100", "10");
         },
         340.00_d},
        {"nota de débito",
         [&](SaldoCliente& p) { p.documento("Z3", 20, "30", "0", "0", z1, 1, "C1", QDate(2026, 3, 2), "PAGADA"); },
         330.00_d},
        {"nota de un tipo a pagar no es nota de débito",
         [&](SaldoCliente& p) { p.documento("Z4", 20, "30", "0", "0", z1, 1, "C1", QDate(2026, 3, 2), "PAGADA"); },
         300.00_d},
        {"ingreso anulado",
         [](SaldoCliente& p) {
             p.cobro(901, QDate(2026, 3, 2), "Z1", 1, "0");
             p.sql("update enc_cxc set status='ANULADO' where id_mov=901");
         },
         300.00_d},
        {"cobro posterior al movimiento no cuenta",
         [](SaldoCliente& p) { p.cobro(902, QDate(2026, 3, 16), "Z1", 1, "100"); }, 300.00_d},
        {"cobro del mismo día cuenta", [](SaldoCliente& p) { p.cobro(903, dia_movimiento, "Z1", 1, "100"); }, 200.00_d},
        {"documento no fiscal de otro tipo se cancela solo",
         [&](SaldoCliente& p) { p.documento("Z5", 5, "80", "0", "0", z1, 1); }, 300.00_d},
        {"documento no fiscal sin documento de origen", [](SaldoCliente& p) { p.documento("Z5", 6, "80"); }, 380.00_d},
        {"documento emitido después de la fecha",
         [](SaldoCliente& p) { p.documento("Z5", 7, "80", "0", "0", {}, {}, "C1", QDate(2026, 3, 16)); }, 300.00_d},
        {"documento pagado en exceso no resta",
         [](SaldoCliente& p) {
             p.documento("Z5", 8, "80");
             // 80 - 100 = -20 counts as zero for this document; otherwise the overpayment would
             // bring the client down to 280.
             p.cobro(904, QDate(2026, 3, 2), "Z5", 8, "100");
         },
         300.00_d},
        {"documento ya no pendiente", [](SaldoCliente& p) { p.sql("update encventa set status='PAGADA'"); }, 0.00_d},
        {"medio céntimo al par", [](SaldoCliente& p) { p.documento("Z5", 9, "10.125"); }, 310.12_d},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.datos(*this);
        // In the last row 300 + 10.125 = 310.125 comes back as 310.12, since half a cent goes to
        // the even digit.
        EXPECT_EQ(saldo(), caso.esperado);
        // Back to the fixture's invoice and its one collection.
        sql("delete from imp_mun");
        // The rows share one database, so whatever a case added has to go before the next one; 900
        // is the collection made in preparar.
        sql("delete from ren_cxc where id_mov<>900");
        sql("delete from enc_cxc where id_mov<>900");
        sql("delete from encventa where not (tipo_doc='Z1' and numero=1)");
        // One case marks the invoice as PAGADA; without this reset the row after it would start
        // from 0 instead of 300.
        sql("update encventa set status='PENDIENTE'");
    }
}

TEST_P(SaldoCliente, ClienteSoloConNotasDeCreditoOSinDocumentos)
{
    EXPECT_EQ(saldo("C2"), Decimal());
    // The note is pending but its type is not one to be paid, so it neither adds 50 nor leaves the
    // client with a credit of 50.
    documento("Z2", 11, "50", "0", "0", QStringLiteral("Z1"), 1, "C2");
    EXPECT_EQ(saldo("C2"), Decimal());
}

TEST_P(SaldoCliente, NotasDeCreditoConCorte)
{
    // A note issued before the cut whose VAT withholding is dated after it
    // keeps the VAT; a note issued after the cut does not count.
    documento("Z2", 10, "112", "12", "100", QStringLiteral("Z1"), 1, "C1", QDate(2026, 3, 10));
    // At the 15 March cut this withholding has not happened yet and the note counts for its full
    // 112; from the 20th on it counts for 112 - 12 = 100.
    sql("update encventa set fecha_iva='2026-03-20' where tipo_doc='Z2' and numero=10");
    documento("Z2", 12, "40", "0", "0", QStringLiteral("Z1"), 1, "C1", QDate(2026, 3, 20));
    const QString z1 = QStringLiteral("Z1");
    EXPECT_EQ(total_notas_credito(c(), z1, 1, dia_movimiento), 112_d);
    // Both notes are now inside the cut: 100 + 40 = 140, the same as with no cut at all.
    EXPECT_EQ(total_notas_credito(c(), z1, 1, QDate(2026, 3, 25)), 140_d);
    EXPECT_EQ(total_notas_credito(c(), z1, 1, std::nullopt), 140_d);
    // The notes name invoice number 1, so number 2 finds none and gives zero, not an error.
    EXPECT_EQ(total_notas_credito(c(), z1, 2, std::nullopt), Decimal());
    EXPECT_EQ(total_notas_debito(c(), z1, 1, std::nullopt), Decimal());
    EXPECT_EQ(total_abonado_documento(c(), z1, 1, std::nullopt), 200_d);
    // The cut falls one day before the collection of 1 March, so the 200 drops out.
    EXPECT_EQ(total_abonado_documento(c(), z1, 1, QDate(2026, 2, 28)), Decimal());
}

TEST_P(SaldoCliente, RetencionMunicipalYTipoFiscal)
{
    retencion_municipal("Z1", 1, "100", "10");
    // Withholds 50 × 2 % = 1. Its later date and its nro_asi set it apart from the 10 above, so
    // the cut and the last argument can each be seen to leave it out.
    retencion_municipal("Z1", 1, "50", "2", QDate(2026, 3, 20), {}, {}, QStringLiteral("20260320-0001"));
    // A purchase document: the supplier's number as text and the supplier.
    retencion_municipal("FC", 0, "200", "5", QDate(2026, 3, 2), QStringLiteral("A-77"), QStringLiteral("P1"));
    const QString z1 = QStringLiteral("Z1");
    // No cut and no filter: 10 + 1 = 11.
    EXPECT_EQ(retencion_municipal_documento(c(), z1, QStringLiteral("1"), std::nullopt, QString(), false), 11_d);
    EXPECT_EQ(retencion_municipal_documento(c(), z1, QStringLiteral("1"), dia_movimiento, QString(), false), 10_d);
    // With true as the last argument the row that has a nro_asi is skipped, leaving 10.
    EXPECT_EQ(retencion_municipal_documento(c(), z1, QStringLiteral("1"), std::nullopt, QString(), true), 10_d);
    EXPECT_EQ(retencion_municipal_documento(c(), QStringLiteral("FC"), QStringLiteral("A-77"), std::nullopt,
                                            QStringLiteral("P1"), false),
              10_d);
    // Same number but another supplier: the 200 × 5 % = 10 of P1 must not be found, as two
    // suppliers may use the same number.
    EXPECT_EQ(retencion_municipal_documento(c(), QStringLiteral("FC"), QStringLiteral("A-77"), std::nullopt,
                                            QStringLiteral("P2"), false),
              Decimal());
    EXPECT_EQ(documento_fiscal(c(), z1), true);
    EXPECT_EQ(documento_fiscal(c(), QStringLiteral("Z5")), false);
    // A type that is not in the table counts as non-fiscal rather than as a failure.
    EXPECT_EQ(documento_fiscal(c(), QStringLiteral("QQ")), false);
}

TEST_P(SaldoCliente, VendedorDelCliente)
{
    EXPECT_EQ(vendedor_cliente(c(), QStringLiteral("J"), QStringLiteral("C1")), QStringLiteral("7 Ana Pérez"));
    // A client without a seller and, below, a code with no client both give an empty text.
    EXPECT_EQ(vendedor_cliente(c(), QStringLiteral("J"), QStringLiteral("C2")), QString());
    EXPECT_EQ(vendedor_cliente(c(), QStringLiteral("J"), QStringLiteral("NO")), QString());
}

// Working out a balance (here of a client with no document, whose zero
// once came back through an MMX register) may not spoil the numbers the same
// process writes afterwards: a compiler that left the x87 stack full turned
// 1000.5 and 12.5 into NULL on the desktop file.
TEST_P(SaldoCliente, CifrasEscritasDespuesDelSaldo)
{
    EXPECT_EQ(saldo("C2"), Decimal());
    // The amounts stand in the statement as literals, not bound as Decimal values as in cobro, so
    // the database engine has to convert them itself.
    sql("insert into ren_cxc (id_mov, descripcion, monto, cc_mov) values (900,'UNO',1000.5,'1.1.01'),"
        "(900,'DOS',0.25,null)");
    sql("update cuentas_bancarias set pos_monto_ch_x=12.5, pos_entidad_x=3 where codigo='BANCO1'");
    EXPECT_EQ(importe("select monto from ren_cxc where id_mov=900 and descripcion='UNO'"), 1000.5_d);
    EXPECT_EQ(importe("select monto from ren_cxc where id_mov=900 and descripcion='DOS'"), 0.25_d);
    EXPECT_EQ(importe("select pos_monto_ch_x from cuentas_bancarias where codigo='BANCO1'"), 12.5_d);
}

}  // namespace
