// The bank and cash accounts: the list, an account read, saved (update of
// the matched row, else a new one of the thirteen columns) under the rights
// of the menu code given, and deleted only while nothing names it.
#include <gtest/gtest.h>

#include "apoyo_tesoreria.h"
#include "common/sesion.h"
#include "support/herramientas.h"
#include "treasury/cuentas_bancarias.h"

namespace {

// Exercises saving, reading, listing, balancing and deleting accounts against a test database,
// checking the returned result, the exact refusal text, the stored rows and the audit rows. The
// fixture's preparar signs in a user and grants him rights on the menu code below; tests about
// rights rewrite those flags before calling. Most saves start from cuenta_nueva, a complete
// account in which a test alters the fields it is about, so that a refusal can be traced to them.
// Where a save is refused, the row count shows that nothing was written.
const QString menu_cuentas = QStringLiteral("11.004.006");

class CuentasBancarias : public PruebaTesoreria {
protected:
    // The base set-up runs first, so the user and rights set here are the ones a test starts with.
    // The user's type and code, "V" and "000000000", must match the permisologia row written by
    // derechos_cuentas, or the rights would belong to somebody else.
    void preparar() override
    {
        PruebaTesoreria::preparar();
        sesion().usuario_tipo_codigo = QStringLiteral("V;000000000");
        // A flag is on at -1 and off at 0. The first one, lectura, means read-only, so it stays 0
        // here to leave the other three in force.
        derechos_cuentas(0, -1, -1, -1);
    }
    // The user's flags on the accounts' menu code.
    void derechos_cuentas(int lectura, int incluir, int modificar, int eliminar)
    {
        // The old row goes first, so a test can call this repeatedly and still have one row of
        // rights for the menu code.
        sql("delete from permisologia where men_id='11.004.006'");
        sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
            "values ('11.004.006','V','000000000',?,?,?,?)",
            {lectura, incluir, modificar, eliminar});
    }
    // Fills the required fields and gives the seven figures different values, so that two columns
    // swapped in a save or a read would show up in a comparison.
    static CuentaBancaria cuenta_nueva(const QString& codigo)
    {
        CuentaBancaria c;
        c.codigo = codigo;
        c.descripcion = "BANCO DEL SUR";
        c.id_banco = 1;
        c.cc_banco = "1.1.01";
        c.porc_tc = Decimal::literal("1.5");
        c.porc_td = Decimal::literal("0.75");
        c.porc_islr = Decimal::literal("0.5");
        c.monto_tr = Decimal::literal("12.34");
        c.min_ob = Decimal::literal("10000.5");
        c.min_bs = Decimal::literal("25");
        c.porc_ob = Decimal::literal("0.125");
        c.campus = 3;
        return c;
    }
    // Returns a count and not a yes or no, so a second row inserted by mistake shows as 2.
    qint64 cuentas(const QString& codigo)
    {
        return valor_unico(c(), "select count(*) from cuentas_bancarias where codigo=?", {codigo}).toLongLong();
    }
};
TAZVEL_AMBOS_TIPOS(CuentasBancarias);

TEST_P(CuentasBancarias, NuevaSeInsertaYGuardarlaOtraVezSoloLaActualiza)
{
    // The same steps for a bank account and a cash box; the flag is stored as 0 or -1 and read
    // back as a bool.
    for (const bool caja : {false, true}) {
        const QString codigo = caja ? "CAJA9" : "BAN9";
        CuentaBancaria cuenta = cuenta_nueva(codigo);
        cuenta.caja = caja;
        const auto r = guardar_cuenta_bancaria(c(), contexto(), cuenta, menu_cuentas);
        ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
        // The value inside a successful result tells the two outcomes apart: true when a row was
        // inserted, false when an existing one was updated, as the second save below shows.
        EXPECT_TRUE(*r);
        // The thirteen columns; the layout columns at their defaults.
        EXPECT_EQ(fila_texto("select descripcion, caja, id_banco, cc_banco, campus, pos_monto_ch_x, pos_fecha_x "
                             "from cuentas_bancarias where codigo=?",
                             {codigo}),
                  QString("BANCO DEL SUR|%1|1|1.1.01|3|NULL|0").arg(caja ? -1 : 0));
        // Two layers to check: the outer one says the read worked, the inner one that the account
        // exists.
        const auto leida = leer_cuenta_bancaria(c(), codigo);
        ASSERT_TRUE(leida && *leida);
        EXPECT_EQ((*leida)->caja, caja);
        EXPECT_EQ((*leida)->porc_tc, Decimal::literal("1.5"));
        EXPECT_EQ((*leida)->porc_td, Decimal::literal("0.75"));
        EXPECT_EQ((*leida)->porc_islr, Decimal::literal("0.5"));
        EXPECT_EQ((*leida)->monto_tr, Decimal::literal("12.34"));
        EXPECT_EQ((*leida)->min_ob, Decimal::literal("10000.5"));
        EXPECT_EQ((*leida)->min_bs, Decimal::literal("25"));
        EXPECT_EQ((*leida)->porc_ob, Decimal::literal("0.125"));
        EXPECT_EQ((*leida)->campus, 3);

        // The cheque layout is the layout editor's: a save leaves it.
        sql("update cuentas_bancarias set pos_monto_ch_x=5 where codigo=?", {codigo});
        const auto otra = guardar_cuenta_bancaria(c(), contexto(), cuenta, menu_cuentas);
        ASSERT_TRUE(otra.ok()) << otra.error().mensaje().toStdString();
        EXPECT_FALSE(*otra);
        EXPECT_EQ(cuentas(codigo), 1);
        EXPECT_EQ(importe("select pos_monto_ch_x from cuentas_bancarias where codigo=?", {codigo}), Decimal(5));
        // The two saves leave one audit row each, worded by outcome, so both counts must be
        // exactly 1.
        EXPECT_EQ(auditorias("Registró Cuentas Bancarias " + codigo), 1);
        EXPECT_EQ(auditorias("Modificó Cuentas Bancarias " + codigo), 1);
    }
}

// The account's number beside its code: its 20 digits, typed with or
// without dashes; none for a cash box; anything else refused before
// anything is written. The bank files read it by the code.
// The balance of each account: its incomes less its expenses (a payroll
// payment's deductions included), annulled movements aside, a line at an
// exchange divisor counted divided by it.
TEST_P(CuentasBancarias, SaldosTrasLosMovimientos)
{
    const QDateTime dia(QDate(2024, 1, 31), QTime(10, 0));
    ingreso(1, QStringLiteral("BANCO1"), dia);
    sql("insert into ren_cxc (id_mov, descripcion, monto) values (1,'DEPOSITO',500000)");
    egreso(1, QStringLiteral("BANCO1"), dia);
    linea_egreso(1, "110000");
    linea_egreso(1, "276206.96");
    // A negative line is a deduction, which lowers the expense: 110000 + 276206.96 - 10000 =
    // 376206.96.
    linea_egreso(1, "-10000");
    egreso(2, QStringLiteral("BANCO1"), dia);
    linea_egreso(2, "99");
    // Only the header is marked as annulled; the line of 99 stays in its table. Were it counted,
    // BANCO1 would end at 123694.04.
    sql("update enc_cxp set status='ANULADO' where id_mov=2");
    egreso(3, QStringLiteral("BANCO2"), dia);
    linea_egreso(3, "100");
    sql("update ren_cxp set preferencial=4 where id_mov=3");
    const auto saldos = saldos_cuentas_bancarias(c());
    ASSERT_TRUE(saldos) << mensaje_de(saldos);
    // With the two lookups below, a size of 2 shows that no other account has an entry.
    ASSERT_EQ(saldos->size(), 2u);
    // 500000 of income less 376206.96 of expense. BANCO2 has only its line of 100, divided by the
    // 4 set in preferencial, which leaves -25.
    EXPECT_EQ(saldos->at(QStringLiteral("BANCO1")), 123793.04_d);
    EXPECT_EQ(saldos->at(QStringLiteral("BANCO2")), -25_d);
}

TEST_P(CuentasBancarias, NumeroDeCuentaDeVeinteDigitos)
{
    const struct {
        const char* tecleado;
        // The first number is 4 + 4 + 2 + 10 digits once its dashes are dropped. The fourth has 19
        // digits and is refused for its length, while the last is refused for its letters,
        // whatever its length.
        const char* guardado;  // or the refusal
    } casos[] = {
        {"0134-0001-11-0000222333", "01340001110000222333"},
        {" 01050000110000456789 ", "01050000110000456789"},
        {"", ""},
        {"0134000111000022233", "El número de cuenta «0134000111000022233» debe tener 20 dígitos"},
        {"BANESCO_NOM", "El campo Nro. Cuenta admite solo dígitos: «BANESCO_NOM»"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tecleado);
        // Each case starts without the account, so a count of 0 after a refusal proves that this
        // save wrote nothing.
        sql("delete from cuentas_bancarias where codigo='BANESCO_NOM'");
        CuentaBancaria cuenta = cuenta_nueva("BANESCO_NOM");
        cuenta.nro_cuenta = QString::fromLatin1(k.tecleado);
        const auto r = guardar_cuenta_bancaria(c(), contexto(), cuenta, menu_cuentas);
        // The branch follows what happened, not what the table expects. A wrong outcome still
        // fails, because a stored number is then compared with a refusal text or the reverse.
        if (!r) {
            EXPECT_EQ(r.error().mensaje(), QString::fromUtf8(k.guardado));
            EXPECT_EQ(cuentas("BANESCO_NOM"), 0);
            continue;
        }
        EXPECT_EQ(leer_cuenta_bancaria(c(), "BANESCO_NOM").valor_o(std::nullopt)->nro_cuenta,
                  QString::fromLatin1(k.guardado));
        EXPECT_EQ(numero_cuenta_bancaria(c(), "BANESCO_NOM").valor_o(QStringLiteral("?")),
                  QString::fromLatin1(k.guardado));
    }
    // An unknown account answers with an empty number, not a failure; the "?" would appear only if
    // the call had failed.
    EXPECT_EQ(numero_cuenta_bancaria(c(), "NINGUNA").valor_o(QStringLiteral("?")), "");
}

// The editor's figures as typed: what reads is stored exactly, an empty box
// is 0, what does not read refuses the save naming its box and nothing is
// written.
TEST_P(CuentasBancarias, CifrasEscritasSeLeenOSeRechazanNombrandoSuCaja)
{
    const struct {
        // Values go in the order porc_tc, porc_td, porc_islr, monto_tr, min_ob, min_bs, porc_ob.
        // "1.234,56" and "1234.56" both read as 1234.56, while the two commas of "10.000,5,0" make
        // it unreadable.
        CifrasEscritasCuenta escritas;
        const char* rechazo;  // empty: saved with porc_tc 1,5 and min_ob 1234,56
    } casos[] = {
        {{"1,5", "0,75", "", "12,34", "1.234,56", "25", "0,125"}, ""},
        {{"1.5", "", "0", "", "1234.56", "", ""}, ""},
        {{"1,5%", "", "", "", "", "", ""}, "El campo Tarjeta de Crédito (TC) % «1,5%» no es un número válido"},
        {{"1,5", "", "", "", "", "", "2 %"}, "El campo % del Recargo Fijo «2 %» no es un número válido"},
        {{"1,5", "", "", "", "10.000,5,0", "", ""}, "El campo A partir de «10.000,5,0» no es un número válido"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.escritas.porc_tc.toStdString() + " " + k.rechazo);
        sql("delete from cuentas_bancarias where codigo='BAN7'");
        CuentaBancaria cuenta = cuenta_nueva("BAN7");
        // Kept to show that a refused reading leaves the account as it was, with no figure half
        // applied. In the "2 %" case the empty min_ob would have become 0, but it must still be
        // 10000.5.
        const CuentaBancaria antes = cuenta;
        const auto leidas = leer_cifras_cuenta(k.escritas, cuenta);
        if (*k.rechazo) {
            ASSERT_FALSE(leidas);
            EXPECT_EQ(leidas.error().mensaje(), QString::fromUtf8(k.rechazo));
            EXPECT_EQ(cuenta.porc_tc, antes.porc_tc);
            EXPECT_EQ(cuenta.min_ob, antes.min_ob);
            continue;
        }
        ASSERT_TRUE(leidas);
        ASSERT_TRUE(guardar_cuenta_bancaria(c(), contexto(), cuenta, menu_cuentas));
        const auto leida = leer_cuenta_bancaria(c(), "BAN7");
        ASSERT_TRUE(leida && *leida);
        EXPECT_EQ((*leida)->porc_tc, Decimal::literal("1.5"));
        EXPECT_EQ((*leida)->min_ob, Decimal::literal("1234.56"));
        // The two accepted rows differ in these figures (0,75 and an empty box for porc_td), so
        // they are compared with what was read from the boxes and not with a constant.
        EXPECT_EQ((*leida)->porc_td, cuenta.porc_td);
        EXPECT_EQ((*leida)->porc_ob, cuenta.porc_ob);
    }
}

TEST_P(CuentasBancarias, CifrasQueSusColumnasGuardan)
{
    // Each figure as its column holds it (the largest reads back equal), or
    // refused naming its box: beyond the column, more decimals, below 0.
    const struct {
        // A pointer to member names the figure each case replaces, so one loop covers several
        // columns while the other figures keep their valid values.
        Decimal CuentaBancaria::*cifra;
        // Limits are tried from both sides: 99999999.99 is stored and 100000000, one cent more, is
        // refused. Extra decimals are refused and not rounded, as with 12.345 in a column of two
        // or 0.000001 in one of five.
        Decimal valor;
        const char* rechazo;  // empty: saved
    } casos[] = {
        {&CuentaBancaria::monto_tr, 99999999.99_d, ""},
        {&CuentaBancaria::monto_tr, 100000000_d, "El campo Monto Transferencia admite hasta 99.999.999,99"},
        {&CuentaBancaria::monto_tr, 12.345_d, "El campo Monto Transferencia admite 2 decimales"},
        {&CuentaBancaria::min_ob, 9999999999.99_d, ""},
        {&CuentaBancaria::min_bs, 10000000000_d, "El campo Monto. del Recargo admite hasta 9.999.999.999,99"},
        {&CuentaBancaria::min_bs, -1_d, "El campo Monto. del Recargo «-1» no puede ser negativo"},
        {&CuentaBancaria::porc_tc, 9999999999.99999_d, ""},
        {&CuentaBancaria::porc_ob, 0.000001_d, "El campo % del Recargo Fijo admite 5 decimales"},
        {&CuentaBancaria::porc_islr, -0.5_d, "El campo ISLR (TC) % «-0,5» no puede ser negativo"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valor.texto_sql().toStdString() + " " + k.rechazo);
        sql("delete from cuentas_bancarias where codigo='BAN7'");
        CuentaBancaria cuenta = cuenta_nueva("BAN7");
        cuenta.*k.cifra = k.valor;
        const auto guardada = guardar_cuenta_bancaria(c(), contexto(), cuenta, menu_cuentas);
        if (*k.rechazo) {
            ASSERT_FALSE(guardada);
            EXPECT_EQ(guardada.error().mensaje(), QString::fromUtf8(k.rechazo));
            EXPECT_EQ(cuentas("BAN7"), 0);
            continue;
        }
        ASSERT_TRUE(guardada) << guardada.error().mensaje().toStdString();
        const auto leida = leer_cuenta_bancaria(c(), "BAN7");
        ASSERT_TRUE(leida && *leida);
        // Compared exactly, so 9999999999.99999 coming back rounded to 10000000000 would fail.
        EXPECT_EQ((**leida).*k.cifra, k.valor);
    }
}

TEST_P(CuentasBancarias, UnCodigoSeLeeSinMirarMayusculasYLosNulosSonCero)
{
    // Stored in lower case, with a null bank and no figures given, so the read by "BAN1" has to
    // match across case and turn what is absent into 0.
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('ban1','Banco Uno',0,null)");
    const auto leida = leer_cuenta_bancaria(c(), "BAN1");
    ASSERT_TRUE(leida && *leida);
    EXPECT_EQ((*leida)->descripcion, "Banco Uno");
    EXPECT_EQ((*leida)->id_banco, 0);
    EXPECT_EQ((*leida)->monto_tr, Decimal());
    EXPECT_EQ((*leida)->porc_tc, Decimal());
    // A code without a row is a successful read holding no account, which callers can tell from a
    // read that failed.
    const auto ninguna = leer_cuenta_bancaria(c(), "(Nuevo)");
    ASSERT_TRUE(ninguna.ok());
    EXPECT_FALSE(*ninguna);

    // Saved under its upper-case code it is the same account.
    const CuentaBancaria mayusculas = cuenta_nueva("BAN1");
    ASSERT_TRUE(guardar_cuenta_bancaria(c(), contexto(), mayusculas, menu_cuentas).ok());
    // Counted through upper() so that "ban1" and "BAN1" would both be found; 1 means the save
    // updated the row and did not add a second spelling.
    EXPECT_EQ(valor_unico(c(), "select count(*) from cuentas_bancarias where upper(codigo)='BAN1'").toInt(), 1);

    const auto lista = listar_cuentas_bancarias(c());
    ASSERT_TRUE(lista);
    // Without this flag the checks inside the loop would pass unnoticed if the list lacked the
    // account.
    bool hallada = false;
    for (const FilaCuentaBancaria& f : *lista) {
        if (f.codigo.compare("BAN1", Qt::CaseInsensitive) == 0) {
            hallada = true;
            EXPECT_EQ(f.descripcion, "BANCO DEL SUR");
            EXPECT_FALSE(f.caja);
        }
        if (f.codigo == "CAJA_CHICA") {
            EXPECT_TRUE(f.caja);
        }
    }
    EXPECT_TRUE(hallada);
}

TEST_P(CuentasBancarias, CamposObligatoriosEnSuOrden)
{
    struct Caso {
        const char* codigo;
        const char* descripcion;
        qint64 id_banco;
        bool caja;
        const char* aviso;
    };
    // The first row lacks everything and gets only the notice about the code, which fixes the
    // order: code, description, bank. Text made of blanks counts as missing, and a cash box needs
    // its bank too.
    const Caso casos[] = {
        {"", "", 0, false, "Debe colocar un código para continuar"},
        {"   ", "BANCO", 1, false, "Debe colocar un código para continuar"},
        {"BAN7", " ", 1, false, "Debe colocar una descripción para continuar"},
        {"BAN7", "BANCO", 0, false, "Debe colocar una entidad bancaria para continuar"},
        {"CAJA7", "CAJA", 0, true, "Debe colocar una entidad bancaria para continuar"},
    };
    for (const Caso& caso : casos) {
        CuentaBancaria cuenta = cuenta_nueva(caso.codigo);
        cuenta.descripcion = caso.descripcion;
        cuenta.id_banco = caso.id_banco;
        cuenta.caja = caso.caja;
        const auto r = guardar_cuenta_bancaria(c(), contexto(), cuenta, menu_cuentas);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().mensaje(), caso.aviso) << caso.codigo;
    }
    EXPECT_EQ(cuentas("BAN7") + cuentas("CAJA7"), 0);
}

TEST_P(CuentasBancarias, DerechosDeGuardar)
{
    const QString sin_permiso = "No posee los suficientes permisos para realizar esta operación";
    struct Caso {
        int lectura, incluir, modificar;
        bool cambia, crea;
    };
    // Creating takes both incluir and modificar: the second row has incluir alone and can do
    // nothing, while modificar alone is enough to change an account.
    const Caso casos[] = {
        {-1, -1, -1, false, false},  // read-only, whatever else
        {0, -1, 0, false, false},
        {0, 0, -1, true, false},  // changes accounts, creates none
        {0, -1, -1, true, true},
    };
    for (const Caso& caso : casos) {
        derechos_cuentas(caso.lectura, caso.incluir, caso.modificar, 0);
        CuentaBancaria existente = cuenta_nueva("BANCO1");
        // The two refused cases carry different texts, "CAMBIO -1-1" and "CAMBIO 00", so a refused
        // save that was written anyway would be seen in the comparison below.
        existente.descripcion = QString("CAMBIO %1%2").arg(caso.lectura).arg(caso.modificar);
        const auto cambio = guardar_cuenta_bancaria(c(), contexto(), existente, menu_cuentas);
        EXPECT_EQ(cambio.ok(), caso.cambia);
        EXPECT_EQ(
            fila_texto("select descripcion from cuentas_bancarias where codigo='BANCO1'") == existente.descripcion,
            caso.cambia);
        if (!caso.cambia) {
            EXPECT_EQ(cambio.error().mensaje(), sin_permiso);
        }

        // The signs are flipped to build a code of plain digits, NUEVA111 for the first case and
        // NUEVA011 for the last. No two cases share a code, so an account created by one cannot
        // satisfy the count of another.
        const QString codigo = QString("NUEVA%1%2%3").arg(-caso.lectura).arg(-caso.incluir).arg(-caso.modificar);
        const auto nueva = guardar_cuenta_bancaria(c(), contexto(), cuenta_nueva(codigo), menu_cuentas);
        EXPECT_EQ(nueva.ok(), caso.crea);
        EXPECT_EQ(cuentas(codigo), caso.crea ? 1 : 0);
        if (!caso.crea) {
            EXPECT_EQ(nueva.error().mensaje(), sin_permiso);
            EXPECT_EQ(auditorias("Registró Cuentas Bancarias " + codigo), 0);
        }
    }
    // The rights of another menu code do not stand for these.
    derechos_cuentas(0, 0, 0, 0);
    sql("delete from permisologia where men_id='02.001'");
    sql("insert into permisologia (men_id, tipo, codigo, lectura, incluir, modificar, eliminar) "
        "values ('02.001','V','000000000',0,-1,-1,-1)");
    // The same save is refused or accepted purely by the menu code passed in, since the rights now
    // exist only under 02.001.
    EXPECT_FALSE(guardar_cuenta_bancaria(c(), contexto(), cuenta_nueva("BANCO1"), menu_cuentas).ok());
    EXPECT_TRUE(guardar_cuenta_bancaria(c(), contexto(), cuenta_nueva("BANCO1"), "02.001").ok());
}

TEST_P(CuentasBancarias, NoSeEliminaLoQueAlgoNombra)
{
    egreso(1, "BANCO1", QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO3','TRES',0,1)");
    sql("insert into cb_nro_cheques (id_cb, numero, usado) values ('BANCO3', 100, 0)");
    sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BANCO4','CUATRO',0,1)");
    ingreso(2, "BANCO4", QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    // Each account is held by one kind of reference: BANCO1 by an expense, BANCO3 by a cheque
    // number even though it is unused, BANCO4 by an income. Any one of them is enough to refuse.
    for (const char* codigo : {"BANCO1", "BANCO3", "BANCO4"}) {
        const auto r = eliminar_cuenta_bancaria(c(), contexto(), codigo, menu_cuentas);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.error().mensaje().startsWith("No se puede eliminar la cuenta bancaria"))
            << r.error().mensaje().toStdString();
        // The check on its own must refuse in the same words as the deletion, so a caller can warn
        // beforehand without contradicting it.
        EXPECT_EQ(verificar_eliminacion_cuenta_bancaria(c(), contexto(), codigo, menu_cuentas).error().mensaje(),
                  r.error().mensaje());
        EXPECT_EQ(cuentas(codigo), 1);
    }
    // Nothing names BANCO2, so the check passes; it deletes nothing itself, as the count of 1
    // further down confirms.
    EXPECT_TRUE(verificar_eliminacion_cuenta_bancaria(c(), contexto(), "BANCO2", menu_cuentas).ok());

    // Without the right to delete.
    derechos_cuentas(0, -1, -1, 0);
    auto r = eliminar_cuenta_bancaria(c(), contexto(), "BANCO2", menu_cuentas);
    EXPECT_EQ(r.error().mensaje(), "No posee los suficientes permisos para realizar esta operación");
    EXPECT_EQ(cuentas("BANCO2"), 1);

    // The right is given back first, or the next refusal would be about permissions and not about
    // the account that does not exist.
    derechos_cuentas(0, -1, -1, -1);
    r = eliminar_cuenta_bancaria(c(), contexto(), "NINGUNA", menu_cuentas);
    EXPECT_EQ(r.error().mensaje(), "La cuenta bancaria NINGUNA no existe");
    r = eliminar_cuenta_bancaria(c(), contexto(), "BANCO2", menu_cuentas);
    EXPECT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    // The deletion puts no question to the user by itself; asking for confirmation is left to
    // whoever calls it.
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(cuentas("BANCO2"), 0);
    EXPECT_EQ(auditorias("Eliminó Cuentas Bancarias BANCO2"), 1);
}

}  // namespace
