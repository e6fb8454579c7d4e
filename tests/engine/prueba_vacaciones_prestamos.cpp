// Vacation counts, statutory days and loan sums on both kinds.
#include "apoyo_motor.h"
#include "bd/conexion.h"
#include "engine/vacaciones_prestamos.h"
#include "support/resultados.h"

// These tests write vacation, company and payroll rows through SQL, call the engine's lookup and
// sum functions on the same connection, and compare what comes back. The setup gives each test
// workers 7 and 8 and process 20, whose concepts differ in their flags. Vacation and payroll rows
// are added by each test through the two insert helpers. A worker without rows must yield 0, while
// absent company figures or a failing query must come back to the caller as a result carrying a
// message.
class VacacionesPrestamos : public PruebaMotor {
protected:
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        proceso(20);
        // The flags decide which sums a line enters, so each concept stands for one case: plain
        // loans, a loan deduction, an advance, an employer contribution and, with no flag,
        // ordinary pay.
        concepto(20, "PRE1", 601, prestamo);
        concepto(20, "PRE2", 602, prestamo);
        concepto(20, "ABONO", 603, prestamo | deduccion);
        concepto(20, "ANTICIPO", 604, anticipo);
        concepto(20, "APORTE", 605, prestamo | aportes);
        concepto(20, "SUELDO", 606);
    }

    // The salary text must parse as a Decimal, since the result is dereferenced unchecked. A
    // confirmed row takes the dialect's own true value, an unconfirmed one 0.
    void vacacion(int trabajador, const QDate& inicio, const char* sueldo, bool confirmada)
    {
        sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_sueldo, tv_confirmado) "
            "values (?,?,?,?)",
            {trabajador, inicio, *Decimal::de_sql(QString::fromLatin1(sueldo)),
             confirmada ? c().dialecto().valor_verdadero : 0});
    }
    // A processed payroll line of worker 7; `prestamo` the loan it repays.
    void linea(int concepto, const char* monto, QVariant prestamo = QVariant())
    {
        // Worker, process and dates are fixed, so worker 8 never has a line. Without a loan the
        // default QVariant stores null in id_prestamo.
        sql("insert into trab_nomina (id_proceso, id_nomina, id_trabajador, id_concepto, fecha_inicio, fecha_fin, "
            "cantidad, monto, id_prestamo) values (20,1,7,?,'2024-03-01','2024-03-15',1,?,?)",
            {concepto, *Decimal::de_sql(QString::fromLatin1(monto)), prestamo});
    }
};
TAZVEL_AMBOS_TIPOS(VacacionesPrestamos);

TEST_P(VacacionesPrestamos, VacacionesConfirmadas)
{
    vacacion(7, QDate(2024, 1, 10), "1500", true);
    vacacion(7, QDate(2023, 1, 10), "1200.5", true);
    vacacion(7, QDate(2022, 1, 10), "999", false);
    vacacion(8, QDate(2024, 1, 10), "700", false);
    EXPECT_EQ(contar_vacaciones(c(), 7), 2);
    EXPECT_EQ(sueldo_vacaciones(c(), 7), 1500_d);  // the latest confirmed one
    EXPECT_EQ(contar_vacaciones(c(), 8), 0);
    EXPECT_EQ(sueldo_vacaciones(c(), 8), 0_d);
    // Worker 9 is never created, yet the count is 0 and not a failure.
    EXPECT_EQ(contar_vacaciones(c(), 9), 0);
    // The set form also counts a mark that is neither true nor 0.
    sql("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_sueldo, tv_confirmado) "
        "values (8,'2021-01-10',0,1)");
    // Worker 8 now has marks 0 and 1 and must still appear with 0 confirmed and 1 nonzero, which
    // holds only while the dialect's true value is not 1.
    const auto cuentas = contar_vacaciones(c(), QStringLiteral("select id_trabajador from trabajador"), {});
    ASSERT_TRUE(cuentas);
    ASSERT_EQ(cuentas->size(), 2u);
    EXPECT_EQ(cuentas->at(7).confirmadas, 2);
    EXPECT_EQ(cuentas->at(7).no_cero, 2);
    EXPECT_EQ(cuentas->at(8).confirmadas, 0);
    EXPECT_EQ(cuentas->at(8).no_cero, 1);
}

TEST_P(VacacionesPrestamos, DiasDeLey)
{
    // Whole days, halves to even; unset, 0 or no company row is a figure
    // nobody gave: refused naming the box and its tab, never 0.
    const QString dias_falta = QStringLiteral(
        "Los datos de la empresa no indican los días de vacaciones por ley.\nLlene \"Vacaciones por Ley:\" en la "
        "pestaña \"Vacaciones\" de la ventana Empresa (Configuración → Empresa).");
    const QString bono_falta = QStringLiteral(
        "Los datos de la empresa no indican los días de bono vacacional por ley.\nLlene \"Bono Vacaciones por "
        "Ley:\" en la pestaña \"Vacaciones\" de la ventana Empresa (Configuración → Empresa).");
    struct Caso {
        QVariant dias, bono;
        std::optional<Decimal> dias_esperados, bono_esperado;
    } casos[] = {
        {QVariant(), QVariant(), std::nullopt, std::nullopt},
        {20, 7, 20_d, 7_d},
        {0, 0, std::nullopt, std::nullopt},
        {15, 0, 15_d, std::nullopt},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.dias.toString().toStdString());
        // The update has no where clause, so each case overwrites the one before. The case 15 and
        // 0 shows that each figure is accepted or refused by itself.
        sql("update empresa set emp_dias_vac_ley=?, emp_bono_vac_ley=?", {k.dias, k.bono});
        const auto dias = dias_vacaciones_ley(c());
        const auto bono = bono_vacacional_ley(c());
        if (k.dias_esperados)
            EXPECT_EQ(dias, *k.dias_esperados);
        else
            EXPECT_EQ(mensaje_de(dias), dias_falta);
        if (k.bono_esperado)
            EXPECT_EQ(bono, *k.bono_esperado);
        else
            EXPECT_EQ(mensaje_de(bono), bono_falta);
    }
    // With the row gone the update above would match nothing, so this check has to follow the
    // loop.
    sql("delete from empresa");
    EXPECT_EQ(mensaje_de(dias_vacaciones_ley(c())), dias_falta);
    EXPECT_EQ(mensaje_de(bono_vacacional_ley(c())), bono_falta);
}

TEST_P(VacacionesPrestamos, SaldosDePrestamos)
{
    linea(601, "1000");         // lent under loan 601
    linea(603, "-200", 601);    // repaid
    linea(603, "-300.5", 601);  // repaid
    linea(601, "0");
    linea(602, "400.25");  // lent under loan 602, nothing repaid yet
    linea(604, "250");     // an advance
    linea(604, "-50");     // repaid
    linea(605, "70");      // employer contribution under a loan flag
    linea(606, "3000");    // ordinary pay
    struct Caso {
        // Loan 0 asks for all loans together: 1000 + 400.25 - 200 - 300.5 = 899.75. For 601 alone,
        // the repayments are tied to it by id_prestamo: 1000 - 500.5 = 499.5.
        int trabajador, prestamo;
        Decimal saldo;
    } casos[] = {
        {7, 601, 499.5_d},
        {7, 602, 400.25_d},
        {7, 605, 0_d},                                // employer contributions never count
        {7, 606, 0_d},                                // no loan concept
        {7, 0, 1000_d + 400.25_d - 200_d - 300.5_d},  // every loan concept, both signs
        {8, 0, 0_d},
        {8, 601, 0_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.prestamo);
        EXPECT_EQ(totales_prestamo(c(), k.trabajador, k.prestamo), k.saldo);
    }
    // Unlike the balances above, this sum takes in the employer's 70, giving 1470.25.
    EXPECT_EQ(monto_prestamos(c(), 7, false), 1000_d + 400.25_d + 70_d);
    // The -50 repaid is not netted here; it enters the next sum, where loan and advance repayments
    // together make -550.5.
    EXPECT_EQ(monto_prestamos(c(), 7, true), 250_d);
    EXPECT_EQ(monto_descuentos_prestamos(c(), 7), -200_d - 300.5_d - 50_d);
    EXPECT_EQ(monto_prestamos(c(), 8, false), 0_d);
    EXPECT_EQ(monto_descuentos_prestamos(c(), 8), 0_d);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(VacacionesPrestamos, FallosAlLlamador)
{
    llaves(false);
    sql("drop table trab_nomina");
    sql("drop table trab_vacaciones");
    // Loan 601 and loan 0 are both tried, so a failed query cannot pass for a zero balance in
    // either form.
    EXPECT_TRUE(fallo_con_mensaje(totales_prestamo(c(), 7, 601)));
    EXPECT_TRUE(fallo_con_mensaje(totales_prestamo(c(), 7, 0)));
    EXPECT_TRUE(fallo_con_mensaje(monto_prestamos(c(), 7, true)));
    EXPECT_TRUE(fallo_con_mensaje(monto_descuentos_prestamos(c(), 7)));
    EXPECT_TRUE(fallo_con_mensaje(contar_vacaciones(c(), 7)));
    EXPECT_TRUE(fallo_con_mensaje(sueldo_vacaciones(c(), 7)));
    EXPECT_TRUE(avisos_->mostrados.empty());
}
