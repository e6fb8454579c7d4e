// The multi-currency hook: inert while off; when on, the calls of the
// suite's procedures with their arguments in order (stub procedures made by
// the test record what they get).
#include "apoyo_tesoreria.h"
#include "treasury/multimonedas.h"

TEST(ConvertirMoneda, MultiplicaODivideConTasaPositiva)
{
    struct Caso {
        Decimal factor;
        const char* operacion;
        Decimal monto;
        Decimal esperado;
    };
    // The lowercase «multiplica» gives 10/4 = 2.5: the word is compared exactly and that one
    // divides. A factor of 0 or below leaves the amount as it was, which also avoids dividing by
    // 0. 10/3 is kept to six decimals.
    const Caso casos[] = {
        {4, "Multiplica", 2.5_d, 10}, {4, "Divide", 10, 2.5_d},  {4, "multiplica", 10, 2.5_d},
        {-3, "Divide", 9, 9},         {0, "Multiplica", 10, 10}, {3, "Divide", 10, 3.333333_d},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(convertir_moneda(k.factor, k.operacion, k.monto), k.esperado) << k.operacion << " " << k.factor;
}

// The tests that need calls make stub procedures, turn the hook on and compare the texts those
// stubs leave in registro_mm with the ones expected, in order. The switch outlives a test and the
// monedas database is shared by the server, so TearDown() has to put both back.
class Multimonedas : public PruebaTesoreria {
protected:
    void TearDown() override
    {
        // Done first and whatever the state of the connection, so that a test that failed halfway
        // doesn't leave the hook on for the next one.
        activar_multimonedas(false);
        if (es_servidor() && c().abierta()) {
            (void)ejecutar_sql(c(), "drop procedure if exists registrar_multimonedas");
            (void)ejecutar_sql(c(), "drop procedure if exists consultarMMValor");
            // The "monedas" database is the server's, not this test's copy:
            // only the test that made it takes it away, so a test running
            // alongside never loses it halfway.
            if (monedas_creada_)
                (void)ejecutar_sql(c(), "drop database if exists monedas");
        }
        // The base goes last, as the drops above still need the connection.
        PruebaTesoreria::TearDown();
    }

    // Stays false in a test that never calls procedimientos_de_prueba(), whose TearDown() then
    // leaves the shared database alone.
    bool monedas_creada_ = false;

    // How many statements this session has sent, its own query included; -1 if it can't be read.
    // Two failed reads would differ by 0, not by the 1 expected, so they can't pass for a quiet
    // hook.
    qint64 preguntas_enviadas()
    {
        Consulta q(c(), "show session status like 'Questions'");
        return q.ejecutar() && q.siguiente() ? q.entero(1) : -1;
    }

    // Procedures that note their arguments in registro_mm. Rates are in
    // force from 2024 on: 1 "Multiplica" 4.5 and 2 "Divide" 2.
    void procedimientos_de_prueba()
    {
        // consultarMMActual lives in the monedas database, so it must name this test's database to
        // write in its registro_mm.
        const QString base = base_->parametros().base;
        // The automatic n keeps the order of the calls, by which llamadas() reads them.
        sql("create table registro_mm (n int auto_increment primary key, texto varchar(500))");
        // The column is v_id_2 because the procedure has a parameter id_2: inside it that name
        // means the parameter, and «id_2=id_2» would match every row.
        sql("create table valores_mm (v_id_2 int, mon_id int, mon_des varchar(20), mon_sim varchar(5), "
            "mm_fac varchar(20), mm_valor decimal(20,6), valor decimal(20,6))");
        sql("create database if not exists monedas");
        monedas_creada_ = true;
        // Dates are compared as text, which works because year, month and day come in that order.
        // Before 2024-01-01 it gives no row, which is how a test gets a date without rates.
        sql(QStringLiteral("create procedure monedas.consultarMMActual(in opcion int, in fecha varchar(20)) begin "
                           "insert into `%1`.registro_mm (texto) values (concat_ws('|','actual',opcion,fecha)); "
                           "select 'P' as mm_pri, 1 as mm_con, 'Dolar' as mon_des, 'Multiplica' as mm_fac, "
                           "'$' as sim_mm, 4.5 as valor from dual where fecha>='2024-01-01' union all "
                           "select 'P', 2, 'Euro', 'Divide', 'E', 2 from dual where fecha>='2024-01-01'; end")
                .arg(base));
        // concat_ws keeps empty texts but skips nulls, so an argument sent as null would shorten
        // the noted text and the comparison would fail.
        sql("create procedure registrar_multimonedas(in modulo varchar(50), in tipo varchar(10), "
            "in documento varchar(50), in id_1 int, in codigo varchar(50), in id_2 int, in fecha varchar(20), "
            "in mm_con int, in mm_fac varchar(20), in valor decimal(20,6)) "
            "insert into registro_mm (texto) values "
            "(concat_ws('|','registrar',modulo,tipo,documento,id_1,codigo,id_2,fecha,mm_con,mm_fac,valor))");
        // Here codigo comes before id_1, while registrar_multimonedas takes id_1 first; a swap
        // between the two shows in the noted text.
        sql("create procedure consultarMMValor(in modulo varchar(50), in tipo varchar(10), in documento varchar(50), "
            "in codigo varchar(50), in id_1 varchar(20), in id_2 int, in monto decimal(20,6), in opcion int) begin "
            "insert into registro_mm (texto) values "
            "(concat_ws('|','valor',modulo,tipo,documento,codigo,id_1,id_2,monto,opcion)); "
            "select mon_id, mon_des, mon_sim, mm_fac, mm_valor, valor from valores_mm where v_id_2=id_2; end");
    }

    // What the procedures noted, and forgets it.
    QStringList llamadas()
    {
        QStringList r;
        Consulta q(c(), "select texto from registro_mm order by n");
        EXPECT_TRUE(q.ejecutar()) << q.error().toStdString();
        while (q.siguiente())
            r << q.texto(0);
        // Emptying the table makes each expectation cover only the calls made since the previous
        // one.
        sql("delete from registro_mm");
        return r;
    }
};
TAZVEL_SOLO_SERVIDOR(Multimonedas);

TEST_P(Multimonedas, ApagadoNoLlegaNadaAlServidor)
{
    ClaveMultimoneda clave;
    clave.modulo = "Egresos";
    clave.id_2 = 7;
    // This count already includes its own query. If it gives 20, the next gives 21 when nothing
    // else was sent, hence the difference of 1 expected at the end.
    const qint64 antes = preguntas_enviadas();
    EXPECT_TRUE(registrar_monedas_documento(c(), "Egresos", "", "", "", 0, 7, QDate(2024, 7, 31)));
    EXPECT_TRUE(registrar_monedas_asiento(c(), "Contabilidad", 3, QDate(2024, 7, 31), clave));
    EXPECT_TRUE(registrar_monedas_tasa(c(), clave, QDate(2024, 7, 31), {}));
    EXPECT_TRUE(leido(consultar_monedas(c(), QDate(2024, 7, 31))).empty());
    const auto valores = consultar_valor_moneda(c(), clave, QDate(2024, 7, 31));
    ASSERT_TRUE(valores);
    EXPECT_TRUE(valores->empty());
    EXPECT_EQ(preguntas_enviadas() - antes, 1);  // the status query itself
}

TEST_P(Multimonedas, EncendidoLlamaConLosArgumentosEnOrden)
{
    procedimientos_de_prueba();
    activar_multimonedas(true);
    // Two dates are at play: rates are asked for at the document's date, but they are registered
    // with today's.
    const QString hoy = QDate::currentDate().toString("yyyy-MM-dd");

    // The id is negative to check that its sign reaches the procedure unchanged.
    const auto registrado = registrar_monedas_documento(c(), "Egresos", "", "", "", 0, -7, QDate(2024, 7, 31));
    ASSERT_TRUE(registrado) << registrado.error().mensaje().toStdString();
    EXPECT_EQ(llamadas(),
              QStringList({"actual|0|2024-07-31", "registrar|Egresos|||0||-7|" + hoy + "|1|Multiplica|4.500000",
                           "registrar|Egresos|||0||-7|" + hoy + "|2|Divide|2.000000"}));

    // The values the server holds for the document.
    sql("insert into valores_mm values (7,1,'Dolar','$','Multiplica',5,50)");
    ClaveMultimoneda clave;
    clave.modulo = "Ventas";
    clave.tipo = "FA";
    clave.codigo = "C1";
    clave.id_1 = 12;
    clave.id_2 = 7;
    clave.monto = 10;
    const auto guardados = consultar_valor_moneda(c(), clave, QDate(2024, 7, 31));
    ASSERT_TRUE(guardados) << guardados.error().mensaje().toStdString();
    ASSERT_EQ(guardados->size(), 1u);
    EXPECT_EQ((*guardados)[0].mm_valor, 5);
    EXPECT_EQ((*guardados)[0].valor, 50);
    // Since the server held a value, no «actual» call follows: the rates in force are not asked
    // for.
    EXPECT_EQ(llamadas(), QStringList({"valor|Ventas|FA||C1|12|7|10.000000|0"}));

    // None held: the rates in force at the date, or today's.
    clave.id_2 = 8;
    // The first date has rates. The second, in 2023, has none, so a second «actual» with today's
    // date must follow.
    for (const QDate& fecha : {QDate(2024, 7, 31), QDate(2023, 1, 1)}) {
        const auto vigentes = consultar_valor_moneda(c(), clave, fecha);
        ASSERT_TRUE(vigentes);
        ASSERT_EQ(vigentes->size(), 2u);
        // An amount of 10 at the stub's rates: 10 x 4.5 = 45 in the currency that multiplies, and
        // 10 / 2 = 5 in the one that divides.
        EXPECT_EQ((*vigentes)[0].valor, 45);
        EXPECT_EQ((*vigentes)[1].valor, 5);
    }
    EXPECT_EQ(llamadas(),
              QStringList({"valor|Ventas|FA||C1|12|8|10.000000|0", "actual|0|2024-07-31",
                           "valor|Ventas|FA||C1|12|8|10.000000|0", "actual|0|2023-01-01", "actual|0|" + hoy}));

    // Rates corrected for a document, and a journal entry at the rates of
    // the document it comes from.
    MonedaDocumento euro;
    // Only the id and the rate are filled in: «Divide» must come from the rates in force, and
    // currency 1, not being corrected, keeps its 4.5.
    euro.mon_id = 2;
    euro.mm_valor = 3;
    ASSERT_TRUE(registrar_monedas_tasa(c(), clave, QDate(2024, 7, 31), {euro}));
    EXPECT_EQ(llamadas(),
              QStringList({"actual|0|2024-07-31", "registrar|Ventas|FA||12|C1|8|" + hoy + "|1|Multiplica|4.500000",
                           "registrar|Ventas|FA||12|C1|8|" + hoy + "|2|Divide|3.000000"}));
    clave.id_2 = 7;
    // Document 7 holds a rate of 5 for currency 1 only, so the entry takes that 5 and, for
    // currency 2, the 2 in force. The key only serves to find the rates: what is registered is
    // entry 55, without the document's type or code.
    ASSERT_TRUE(registrar_monedas_asiento(c(), "Contabilidad", 55, QDate(2024, 7, 31), clave));
    EXPECT_EQ(llamadas(), QStringList({"valor|Ventas|FA||C1|12|7|10.000000|0", "actual|0|2024-07-31",
                                       "registrar|Contabilidad|||0||55|" + hoy + "|1|Multiplica|5.000000",
                                       "registrar|Contabilidad|||0||55|" + hoy + "|2|Divide|2.000000"}));

    // A failing call reaches the caller.
    sql("drop procedure registrar_multimonedas");
    // The rates can still be read, so the failure comes from the registration itself.
    EXPECT_FALSE(registrar_monedas_documento(c(), "Egresos", "", "", "", 0, 9, QDate(2024, 7, 31)));
}
