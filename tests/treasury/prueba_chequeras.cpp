// The cheque books of an account: a series generated and listed, the
// numbers used by the movements shown only when asked, and the series that
// are refused.
#include <gtest/gtest.h>

#include "apoyo_ventanas_cuenta.h"
#include "treasury/chequeras.h"
#include "treasury/correlativos.h"

namespace {

// Fixture for cheque number series. The tests write with generar_chequera and read back through
// lista, whose single line of text lets a whole listing, order included, be checked in one
// comparison.
class Chequeras : public PruebaVentanasCuenta {
protected:
    void preparar() override
    {
        // The base class prepares first, then BAN9 is added as an account without cheque numbers,
        // so its listings hold just what a test puts in.
        PruebaVentanasCuenta::preparar();
        sql("insert into cuentas_bancarias (codigo, descripcion, caja, id_banco) values ('BAN9','NUEVE',0,1)");
    }
    // "numero:Si|No ..." of the listing.
    QString lista(const QString& cuenta, bool con_usados)
    {
        // A failed read becomes "FALLO", which no expected listing equals, so it cannot pass for
        // an account without numbers.
        const auto numeros = listar_chequera(c(), contexto(), cuenta, con_usados);
        if (!numeros)
            return QStringLiteral("FALLO");
        QStringList l;
        for (const NumeroChequera& n : *numeros)
            l << QString::number(n.numero) + (n.usado ? QStringLiteral(":Si") : QStringLiteral(":No"));
        return l.join(QLatin1Char(' '));
    }
};
TAZVEL_AMBOS_TIPOS(Chequeras);

TEST_P(Chequeras, GeneraListaYMuestraLosUsados)
{
    EXPECT_EQ(pregunta_serie_chequera("1001", "1005"), "¿Confirma Generar la Serie \ndesde 1001 al 1005?");
    const Resultado<void> r = generar_chequera(c(), contexto(), "BAN9", "1001", "1005");
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    // Generating asks nothing itself: the question is only a text built by
    // pregunta_serie_chequera, left to the caller to show.
    EXPECT_TRUE(avisos_->preguntas.empty());
    EXPECT_EQ(auditorias("Generó Chequeras BAN9 BAN9"), 1);
    EXPECT_EQ(lista("BAN9", false), "1001:No 1002:No 1003:No 1004:No 1005:No");
    EXPECT_EQ(auditorias("Visualizó Chequeras BAN9 BAN9"), 1);

    // A cheque expense takes the lowest unused number and marks it used.
    EXPECT_EQ(proximo_cheque(c(), "BAN9").valor_o(-1), 1001);
    // The mark is set here by hand, with -1 for yes. proximo_cheque only proposes a number: 1002
    // is still "No" in the last listing although it was returned.
    sql("update cb_nro_cheques set usado=-1 where id_cb='BAN9' and numero=1001");
    EXPECT_EQ(lista("BAN9", false), "1002:No 1003:No 1004:No 1005:No");
    EXPECT_EQ(lista("BAN9", true), "1001:Si 1002:No 1003:No 1004:No 1005:No");
    EXPECT_EQ(proximo_cheque(c(), "BAN9").valor_o(-1), 1002);

    // The same numbers for another account.
    EXPECT_TRUE(generar_chequera(c(), contexto(), "BANCO1", "1001", "1002").ok());
    EXPECT_EQ(lista("BANCO1", true), "1001:No 1002:No");
    EXPECT_EQ(lista("BAN9", true), "1001:Si 1002:No 1003:No 1004:No 1005:No");
}

TEST_P(Chequeras, UnaSerieQueSeSolapaNoGuardaNada)
{
    // 1003 lies in the middle of 1001 to 1005. The check on the next line still passes, as it does
    // not look at stored numbers; the clash appears on generating, and 1001 and 1002 must not stay
    // behind.
    sql("insert into cb_nro_cheques (id_cb, numero, usado) values ('BAN9', 1003, 0)");
    ASSERT_TRUE(verificar_serie_chequera(c(), contexto(), "BAN9", "1001", "1005").ok());
    const Resultado<void> r = generar_chequera(c(), contexto(), "BAN9", "1001", "1005");
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    EXPECT_EQ(lista("BAN9", true), "1003:No");
    EXPECT_EQ(auditorias("Generó Chequeras BAN9 BAN9"), 0);
}

TEST_P(Chequeras, SeriesRechazadas)
{
    struct Caso {
        const char* cuenta;
        const char* desde;
        const char* hasta;
        int lectura;
        int modificar;
        const char* error;
    };
    // The size limit is tried on both sides: 1 to 10001 is one number too many, while 1 to 10000
    // holds exactly 10000 and gets as far as the refusal for rights.
    const Caso casos[] = {
        {"BAN9", "150", "101", 0, -1, "El número inicial de la serie no puede ser mayor que el final"},
        {"BAN9", "1", "10001", 0, -1, "Una serie no puede tener más de 10000 números"},
        {"BAN9", "1", "10000", -1, -1, "No posee los suficientes permisos para realizar esta operación"},
        {"BAN9", "1", "10", 0, 0, "No posee los suficientes permisos para realizar esta operación"},
        {"BAN9", "1a", "10", 0, -1, "Los números de la serie deben ser números enteros"},
        {"BAN9", "1", "", 0, -1, "Los números de la serie deben ser números enteros"},
        {"NOHAY", "1", "10", 0, -1, "No se encontró la cuenta bancaria NOHAY"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.error);
        // Rights are set again for each row. A lectura of -1 refuses even with modificar at -1,
        // and so does a modificar of 0.
        derechos_cuenta(caso.lectura, caso.modificar, 0);
        EXPECT_EQ(verificar_serie_chequera(c(), contexto(), caso.cuenta, caso.desde, caso.hasta).error().mensaje(),
                  QString::fromUtf8(caso.error));
        // Generating repeats the checks and gives the same message, so it does not depend on the
        // caller having verified first.
        EXPECT_EQ(generar_chequera(c(), contexto(), caso.cuenta, caso.desde, caso.hasta).error().mensaje(),
                  QString::fromUtf8(caso.error));
    }
    // The count covers the whole table, so no refused series may leave a number under any account.
    EXPECT_EQ(cuantas("select count(*) from cb_nro_cheques"), 0);
}

}  // namespace
