// Ledger accounts in batch: the workers of a type under a kind of additional
// account, and the concepts shown on receipts, on both kinds.
#include "accounting/cuentas_lote.h"

#include "apoyo_contabilidad.h"

// Fixture for assigning accounts to workers. Type 50 holds workers in each of the four conditions
// used here, and type 51 a single active one, who must stay out of the lists of type 50.
class CuentasLote : public PruebaContabilidad {
protected:
    void preparar() override
    {
        // Types, kinds, accounts and workers go in before trab_cta, whose rows refer to them while
        // the keys are on.
        sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable) values (50,'Obreros',0),"
            "(51,'Empleados',0)");
        sql("insert into cta_adicional (cta_id, cta_des) values (1,'Anticipos'),(2,'Préstamos')");
        cuenta_plan("1.1.01", "Caja");
        cuenta_plan("2.1.05", "Sueldos por pagar");
        // Carlos has the lowest id but the last name of the three workers listed, so a list
        // ordered by id would not match the expected order by name.
        trabajador(10, "Carlos", "Ruiz", "Activo", 50);
        trabajador(11, "Ana", "Paz", "Vacaciones", 50);
        trabajador(12, "Beto", "Gil", "Reposo", 50);
        trabajador(13, "Dora", "Luna", "Liquidado", 50);
        trabajador(14, "Eva", "Mar", "Activo", 51);
        trabajador(15, "Berta", "Sol", "Activo", 50);
        // Carlos holds his advance account already; Berta another kind.
        sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (10,1,'1.1.01'),(15,2,'1.1.01')");
    }
    // Renders each worker as "id name [account]". A failed look-up renders as an empty list, the
    // same as one without rows. The two texts go in through one arg call, so a percent sign in a
    // name is not taken for a marker.
    static QStringList filas(const Resultado<std::vector<TrabajadorCuenta>>& l)
    {
        QStringList r;
        if (l)
            for (const TrabajadorCuenta& t : *l)
                r << QStringLiteral("%1 %2 [%3]").arg(t.id).arg(t.nombre, t.cuenta);
        return r;
    }
    // Counting the rows exposes a duplicate, which codigo_cuenta would hide because it reads a
    // single value.
    qint64 filas_cuenta(int trabajador, int cta)
    {
        return valor("select count(*) from trab_cta where trc_trab=? and trc_cta=?", {trabajador, cta}).toLongLong();
    }
    QString codigo_cuenta(int trabajador, int cta)
    {
        return valor("select trc_cble from trab_cta where trc_trab=? and trc_cta=?", {trabajador, cta}).toString();
    }
};
TAZVEL_AMBOS_TIPOS(CuentasLote);

TEST_P(CuentasLote, TrabajadoresPorFiltroSoloActivosYDeVacaciones)
{
    // Berta counts as without account although she has a row, because hers is of kind 2 and the
    // list asks for kind 1. Beto and Dora are left out by their condition and Eva by her type,
    // under every filter.
    const struct {
        FiltroCuentas filtro;
        QStringList esperado;
    } casos[] = {
        {FiltroCuentas::SinCuentas, {"11 Ana Paz []", "15 Berta Sol []"}},
        {FiltroCuentas::ConCuentas, {"10 Carlos Ruiz [1.1.01]"}},
        {FiltroCuentas::Todos, {"11 Ana Paz []", "15 Berta Sol []", "10 Carlos Ruiz [1.1.01]"}},
    };
    for (const auto& k : casos) {
        // Kind 1 and type 50 stay fixed, so the filter alone makes the difference between cases.
        const auto l = trabajadores_cuenta(c(), 1, 50, k.filtro);
        ASSERT_TRUE(l) << mensaje_de(l);
        EXPECT_EQ(filas(l), k.esperado) << static_cast<int>(k.filtro);
    }
    // A kind and a single type must be chosen.
    EXPECT_EQ(rechazo_de(trabajadores_cuenta(c(), 0, 50, FiltroCuentas::Todos)), "Debe seleccionar una cuenta");
    EXPECT_EQ(rechazo_de(trabajadores_cuenta(c(), 1, 0, FiltroCuentas::Todos)), "Debe seleccionar un tipo de empleado");
}

TEST_P(CuentasLote, AsignarActualizaOInsertaUnaFilaPorTrabajador)
{
    // Each call has one thing missing: first the account, as blanks count as none, then the
    // workers.
    EXPECT_EQ(rechazo_cuenta_trabajadores("  ", 2), "Debe especificar una cuenta contable");
    EXPECT_EQ(rechazo_cuenta_trabajadores("1.1.01", 0), "Debe seleccionar al menos un trabajador");
    // The assignment makes the same check itself, so a caller that skips the one above is still
    // refused.
    EXPECT_EQ(rechazo_de(asignar_cuenta_trabajadores(c(), 1, "", {10})), "Debe especificar una cuenta contable");

    // The first pass updates Carlos's row and inserts one for Ana and one for Berta. The second
    // finds all three rows there and must update them without adding any.
    for (int vez = 0; vez < 2; ++vez) {
        const auto r = asignar_cuenta_trabajadores(c(), 1, "2.1.05", {10, 11, 15});
        ASSERT_TRUE(r) << mensaje_de(r);
        for (int t : {10, 11, 15}) {
            EXPECT_EQ(filas_cuenta(t, 1), 1) << t << " vez " << vez;
            EXPECT_EQ(codigo_cuenta(t, 1), "2.1.05") << t;
        }
    }
    // The other kind is left alone.
    EXPECT_EQ(codigo_cuenta(15, 2), "1.1.01");
    // Without an account the processed workers leave the list; with one they
    // stay with the new code.
    EXPECT_TRUE(filas(trabajadores_cuenta(c(), 1, 50, FiltroCuentas::SinCuentas)).isEmpty());
    // The order still goes by name, whichever row was updated or inserted.
    EXPECT_EQ(filas(trabajadores_cuenta(c(), 1, 50, FiltroCuentas::ConCuentas)),
              QStringList({"11 Ana Paz [2.1.05]", "15 Berta Sol [2.1.05]", "10 Carlos Ruiz [2.1.05]"}));
}

TEST_P(CuentasLote, UnaFallaNoDejaNadaDeLaPasada)
{
    // A code the chart of accounts does not hold: refused by the key.
    auto r = asignar_cuenta_trabajadores(c(), 1, "9.9.99", {11, 10});
    EXPECT_TRUE(fallo_con_mensaje(r));
    // Carlos would be updated and Ana inserted, so the old code and the missing row show that
    // neither path left anything behind.
    EXPECT_EQ(codigo_cuenta(10, 1), "1.1.01");
    EXPECT_EQ(filas_cuenta(11, 1), 0);
    // A worker that does not exist after one that was given his row.
    r = asignar_cuenta_trabajadores(c(), 1, "2.1.05", {11, 10, 999});
    // The account is valid this time and 999 stands last, so an insert for 11 and an update for 10
    // are there to be undone.
    EXPECT_FALSE(r);
    EXPECT_EQ(filas_cuenta(11, 1), 0);
    EXPECT_EQ(codigo_cuenta(10, 1), "1.1.01");
}

// Fixture for assigning accounts to concepts. Both processes hold a concept A1, so a code alone
// does not identify a concept and an update that ignored the process would show.
class ConceptosCuenta : public PruebaContabilidad {
protected:
    void preparar() override
    {
        proceso(40, "SEMANAL");
        proceso(41, "ESPECIAL");
        sql("insert into cta_adicional (cta_id, cta_des) values (3,'Anticipos')");
        cuenta_plan("2.1.05", "Sueldos por pagar");
        // Inserted out of order on purpose of the listing: within a process the expected order
        // follows the priority, so in process 41 B1 comes ahead of A1.
        concepto_recibo(41, "B1", 1);
        concepto_recibo(40, "A2", 2);
        concepto_recibo(40, "A1", 1);
        // Each of these three fails one condition only: CANT and MONTO have a movement type other
        // than Total, and OCULTO is a Total not shown on receipts.
        concepto_recibo(40, "CANT", 3, "Cantidad");
        concepto_recibo(40, "MONTO", 4, "Monto");
        concepto_recibo(40, "OCULTO", 5, "Total", false);
        concepto_recibo(41, "A1", 2);
        // One concept gets a ledger account and another a kind, since either is enough to count as
        // having an account.
        sql("update trab_conceptos set cc_pasivo='2.1.05' where id_tipo_nomina=41 and id_concepto='B1'");
        sql("update trab_conceptos set cta_adic=3 where id_tipo_nomina=40 and id_concepto='A2'");
    }
    // The rows of the two processes of the test (the seeded ones left out).
    QStringList filas(int proceso, FiltroCuentas filtro)
    {
        QStringList r;
        // Process 0 asks for all processes, and each text then starts with the process name, as in
        // "SEMANAL / C A1"; that prefix is what sets the seeded rows apart. For a single process
        // the text is just "C A1" and nothing is filtered.
        const auto l = conceptos_cuenta(c(), proceso, filtro);
        EXPECT_TRUE(l) << mensaje_de(l);
        if (l)
            for (const ConceptoCuenta& k : *l)
                if (proceso > 0 || k.texto.startsWith("SEMANAL / ") || k.texto.startsWith("ESPECIAL / "))
                    r << k.texto + "|" + k.cc_pasivo + "|" + k.cta_adicional;
        return r;
    }
    // Reads the table directly, so the stored code shows with its blanks. The "?" tells a missing
    // row or a failed query from an empty destination, which reads "|0".
    QString destino_de(int proceso, const QString& codigo)
    {
        Consulta q(c(), "select cc_pasivo, cta_adic from trab_conceptos where id_tipo_nomina=? and id_concepto=?");
        if (!q.ejecutar({proceso, codigo}) || !q.siguiente())
            return "?";
        return q.texto(0) + "|" + q.texto(1);
    }
};
TAZVEL_AMBOS_TIPOS(ConceptosCuenta);

TEST_P(ConceptosCuenta, ListaDeLosTotalesDelRecibo)
{
    // Each entry is text|ledger account|kind description. SEMANAL comes before ESPECIAL because
    // process 40 precedes 41, not by name.
    EXPECT_EQ(filas(0, FiltroCuentas::Todos), QStringList({"SEMANAL / C A1||", "SEMANAL / C A2||Anticipos",
                                                           "ESPECIAL / C B1|2.1.05|", "ESPECIAL / C A1||"}));
    // A2 has no ledger account either, but its kind 3 takes it out of this list.
    EXPECT_EQ(filas(40, FiltroCuentas::SinCuentas), QStringList({"C A1||"}));
    EXPECT_EQ(filas(0, FiltroCuentas::ConCuentas),
              QStringList({"SEMANAL / C A2||Anticipos", "ESPECIAL / C B1|2.1.05|"}));
}

TEST_P(ConceptosCuenta, CuentaOTipoSeExcluyenYSoloElConceptoMarcado)
{
    // A blank account with kind 0 is no destination at all; the next call has a destination but no
    // concept.
    EXPECT_EQ(rechazo_cuenta_conceptos({" ", 0}, 1), "Debe seleccionar una cuenta contable o cuenta adicional");
    EXPECT_EQ(rechazo_cuenta_conceptos({"2.1.05", 0}, 0), "Debe seleccionar al menos un concepto");
    EXPECT_EQ(rechazo_de(asignar_cuenta_conceptos(c(), {"", 0}, {id_concepto(40, "A1")})),
              "Debe seleccionar una cuenta contable o cuenta adicional");

    // A ledger account, stored as typed, puts the kind back to none; the
    // same code in the other process is left alone.
    auto r = asignar_cuenta_conceptos(c(), {" 2.1.05", 0}, {id_concepto(40, "A1"), id_concepto(40, "A2")});
    ASSERT_TRUE(r) << mensaje_de(r);
    EXPECT_EQ(destino_de(40, "A1"), " 2.1.05|0");
    // A2 held kind 3 until now, so the 0 shows that the ledger account replaced it.
    EXPECT_EQ(destino_de(40, "A2"), " 2.1.05|0");
    EXPECT_EQ(destino_de(41, "A1"), "|0");
    // A kind empties the ledger account.
    r = asignar_cuenta_conceptos(c(), {"2.1.05", 3}, {id_concepto(41, "B1")});
    ASSERT_TRUE(r) << mensaje_de(r);
    // B1 started with 2.1.05 and the call carried both a code and a kind: the kind wins and the
    // code is not kept.
    EXPECT_EQ(destino_de(41, "B1"), "|3");
}
