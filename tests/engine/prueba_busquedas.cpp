// Calendar periods, cost centres, additional accounts,
// receivable totals and the kinds of absence, on both kinds.
#include "apoyo_motor.h"
#include "bd/conexion.h"
#include "common/listas.h"
#include "engine/busquedas.h"
#include "engine/cuenta_linea_nomina.h"

// Runs the lookups against rows inserted by hand and compares what comes back when a row is found,
// is missing, holds NULL or cannot be read. The database tests lay their rows through sql, then go
// through a table of cases and query over c(). A lookup that finds nothing still succeeds with a
// fallback or an empty value; failure is kept for queries that cannot run, and one test drops
// tables and a column to cause it. The test of absence kinds fills a list in memory and needs no
// database.
class Busquedas : public PruebaMotor {
protected:
    void preparar() override
    {
        // Processes 20 and 21 get calendar rows in the period test, while 22 gets none, so a
        // lookup for 22 has to fall back.
        proceso(20);
        proceso(21);
        proceso(22);
    }
};
TAZVEL_AMBOS_TIPOS(Busquedas);

TEST_P(Busquedas, PeriodoCalendarioYSuRespaldo)
{
    // Processes 20 and 21 share the same dates but hold different periods, which proves that the
    // process is part of the match. The stored 5/2024 and 9/2030 differ from the month and year of
    // March 2024, so a value derived from the dates could not pass for a stored one.
    sql("insert into trab_proceso_calendario (id_proceso, fecha_desde, fecha_hasta, procesado, periodo, anio) values "
        "(20,'2024-03-01','2024-03-15',0,5,2024),(20,'2024-03-16','2024-03-31',0,NULL,NULL),"
        "(21,'2024-03-01','2024-03-15',0,9,2030)");
    // Both dates must match exactly: 1 to 14 March misses the row that ends on the 15th by one day
    // and yields 3/2024, taken from the start date.
    struct Caso {
        QDate desde, hasta;
        int proceso;
        int periodo, anio;
    } casos[] = {
        {{2024, 3, 1}, {2024, 3, 15}, 20, 5, 2024},  {{2024, 3, 1}, {2024, 3, 15}, 21, 9, 2030},
        {{2024, 3, 16}, {2024, 3, 31}, 20, 3, 2024},  // NULL columns: the start's month and year
        {{2024, 3, 1}, {2024, 3, 14}, 20, 3, 2024},   // no period with these very dates
        {{2025, 7, 1}, {2025, 7, 15}, 20, 7, 2025},  {{2024, 3, 1}, {2024, 3, 15}, 22, 3, 2024},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.desde.toString(Qt::ISODate).toStdString() + " " + std::to_string(k.proceso));
        const auto p = periodo_calendario(c(), k.desde, k.hasta, k.proceso);
        // The assertion leaves the test before a failed result is dereferenced below.
        ASSERT_TRUE(p);
        EXPECT_EQ(p->periodo, k.periodo);
        EXPECT_EQ(p->anio, k.anio);
    }
}

TEST_P(Busquedas, CentroDeCostoDelDepartamentoOElTipo)
{
    // A centre, a NULL and a 0 are kept apart here, because a department's 0 is a real value and a
    // NULL passes the choice on to the employee type.
    sql("insert into dpto (dpt_id, dpt_des, dpt_cc) values (30,'Con centro',700),(31,'Sin centro',NULL),"
        "(32,'Centro cero',0)");
    sql("insert into trab_tipo_empleado (id_tipo_e, descripcion, variable, id_cc) values "
        "(40,'Con centro',0,55),(41,'Centro cero',0,0),(42,'Centro negativo',0,-3)");
    // The two sources treat 0 differently: worker 105 gets 0 from department 32 even though type
    // 40 offers 55, while worker 103 gets nothing from the 0 of type 41.
    struct Caso {
        int trabajador, tipo, dpto;
        std::optional<int> centro;
    } casos[] = {
        {101, 40, 30, 700},           // the department's wins
        {102, 40, 31, 55},            // else the type's
        {103, 41, 31, std::nullopt},  // a type's 0 is none
        {104, 42, 31, std::nullopt},  // and so is a negative one
        {105, 40, 32, 0},             // a department's centre counts whenever it is set
        {106, 40, 0, std::nullopt},   // no department: no row
    };
    for (const Caso& k : casos)
        trabajador(k.trabajador, k.tipo, k.dpto);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.trabajador);
        const auto cc = centro_costo_trabajador(c(), k.trabajador);
        ASSERT_TRUE(cc);
        // The outer result tells whether the query worked, and the optional inside it whether
        // there is a centre. The text keeps that difference: "0" for a centre of 0, empty for
        // none.
        EXPECT_EQ(cc->valor_intercambio, k.centro);
        EXPECT_EQ(cc->texto(), k.centro ? QString::number(*k.centro) : QString());
    }
    // No worker 999 exists, and that counts as a successful lookup without a centre, not as a
    // failure.
    const auto ninguno = centro_costo_trabajador(c(), 999);
    ASSERT_TRUE(ninguno);
    EXPECT_EQ(ninguno->valor_intercambio, std::nullopt);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(Busquedas, CuentaAdicionalDelTrabajador)
{
    trabajador(101);
    trabajador(102);
    sql("insert into cta_adicional (cta_id, cta_des) values (1,'Anticipos'),(2,'Préstamos')");
    sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, aju_inf, "
        "depreciable) values ('1.1.02','Caja chica',0,0,0,0,0,0,0),('1.1.01','Caja',0,0,0,0,0,0,0)");
    // The higher code goes in first, so returning the first row inserted would give 1.1.02 instead
    // of the expected 1.1.01.
    sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (101,1,'1.1.02'),(101,1,'1.1.01')");
    // The account 9.9.99 has no row in plan_cuentas, so its insert is enclosed between
    // llaves(false) and llaves(true); the valid rows above go in before the switch.
    llaves(false);
    sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (102,2,'9.9.99')");
    llaves(true);
    // Unlike the cost centre, this lookup gives the same empty text for a kind the worker lacks,
    // an unknown worker and a code absent from the chart.
    struct Caso {
        int cuenta, trabajador;
        const char* codigo;
    } casos[] = {
        {1, 101, "1.1.01"},  // the lowest of his accounts of that kind
        {2, 101, ""},
        {2, 102, ""},  // a code the chart of accounts does not hold
        {1, 999, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.trabajador);
        EXPECT_EQ(cuenta_adicional_trabajador(c(), k.cuenta, k.trabajador), QString::fromLatin1(k.codigo));
    }
}

TEST_P(Busquedas, CuentaDeUnaLineaSegunElOrdenDado)
{
    trabajador(101);
    sql("insert into cta_adicional (cta_id, cta_des) values (1,'Sindicato')");
    sql("insert into plan_cuentas (codigo, descripcion, movimiento, edo_resul, bal_gen, haber, banco_caja, aju_inf, "
        "depreciable) values ('2.1.07','Sindicato por pagar',0,0,0,0,0,0,0)");
    sql("insert into trab_cta (trc_trab, trc_cta, trc_cble) values (101,1,'2.1.07')");
    // Worker and candidate accounts stay fixed, so the flags and cta_adic alone decide the result.
    // "PRE " carries a trailing blank that the expected "PRE" lacks: the chosen account comes back
    // trimmed.
    auto linea = [](bool prestamo, bool anticipo, bool prestacion, int cta_adic) {
        LineaCuentaNomina l;
        l.id_trabajador = 101;
        l.prestamo = prestamo;
        l.anticipo = anticipo;
        l.prestacion = prestacion;
        l.cta_adic = cta_adic;
        l.cc_pre = QStringLiteral("PRE ");
        l.cc_ant = QStringLiteral("ANT");
        l.cc_pso = QStringLiteral("PSO");
        l.cc_pasivo = QStringLiteral("PASIVO");
        return l;
    };
    // By default a loan precedes an advance, an advance precedes prestacion, and the additional
    // account follows them. With all flags set and cta_adic 1, the default order gives PRE and the
    // payment order 2.1.07. A cta_adic of 0 means no additional account, so the second case gives
    // ANT in both orders.
    struct Caso {
        LineaCuentaNomina linea;
        const char* historial;
        const char* pago;
    } casos[] = {
        {linea(true, true, true, 1), "PRE", "2.1.07"},  // the additional account comes first only in the payment
        {linea(false, true, true, 0), "ANT", "ANT"},
        {linea(false, false, true, 1), "PSO", "2.1.07"},
        {linea(false, false, false, 1), "2.1.07", "2.1.07"},
        {linea(false, false, false, 2), "", ""},  // a kind the worker lacks: empty, no fallback
        {linea(false, false, false, 0), "PASIVO", "PASIVO"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.historial);
        EXPECT_EQ(cuenta_linea_nomina(c(), k.linea), QString::fromLatin1(k.historial));
        EXPECT_EQ(cuenta_linea_nomina(c(), k.linea, orden_cuenta_pago_nomina), QString::fromLatin1(k.pago));
    }
}

TEST_P(Busquedas, TotalDeDocumentoPorCobrar)
{
    // The log-on upgrade lays the preferential rate NOT NULL; a peer program
    // may have laid it nullable, as here.
    sql("alter table ren_cxc drop column preferencial");
    sql("alter table ren_cxc add preferencial double(15,5)");
    // The NC line shares number 12 with two FA lines; the total of FA 12 stays at 150, so the type
    // is matched as well as the number.
    sql("insert into ren_cxc (tipo_doc, numero, monto, preferencial) values "
        "('FA',12,100,0),('FA',12,200,4),('NC',12,1000,0),('FA',13,10,3),('FA',14,0.125,NULL),('FA',15,7,-2)");
    // A rate above 0 divides its own line before the sum, while 0, a negative or NULL leaves the
    // amount as it is. A document without lines totals 0.
    struct Caso {
        const char* tipo;
        int numero;
        Decimal total;
    } casos[] = {
        {"FA", 12, 150_d},   // 100 + 200 / 4
        {"FA", 13, 3.33_d},  // 10 / 3
        {"FA", 14, 0.12_d},  // halves to the even cent
        {"FA", 15, 7_d},     // a rate not above 0 leaves the amount
        {"FA", 16, 0_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.numero);
        EXPECT_EQ(total_documento_cxc(c(), QString::fromLatin1(k.tipo), k.numero), k.total);
    }
}

TEST_P(Busquedas, FallosAlLlamador)
{
    llaves(false);
    for (const char* tabla : {"trab_proceso_calendario", "dpto", "trab_cta", "trab_conceptos"})
        sql(QStringLiteral("drop table ") + QLatin1String(tabla));
    EXPECT_TRUE(fallo_con_mensaje(periodo_calendario(c(), {2024, 3, 1}, {2024, 3, 15}, 20)));
    // Worker 1 is not created here, but an unknown worker alone would be a success, as 999 shows
    // above; the failure comes from the missing table.
    EXPECT_TRUE(fallo_con_mensaje(centro_costo_trabajador(c(), 1)));
    EXPECT_TRUE(fallo_con_mensaje(cuenta_adicional_trabajador(c(), 1, 1)));
    // A company whose receivable lines have no preferential rate.
    sql("alter table ren_cxc drop column preferencial");
    // A document without lines would total 0, so this failure can come only from the dropped
    // column.
    EXPECT_TRUE(fallo_con_mensaje(total_documento_cxc(c(), "FA", 12)));
    // Errors travel back in the results, and none is shown to the user along the way.
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST(TiposPermiso, PrimeraEntradaSegunElModo)
{
    for (int modo : {1, 0, 2}) {
        SCOPED_TRACE(modo);
        ListaEnMemoria lista;
        // The old entry is missing from the expected texts, so loading has to empty the list
        // before filling it.
        lista.agregar("vieja", 9);
        cargar_tipos_permiso(lista, modo);
        EXPECT_EQ(lista.textos(), QStringList({modo == 1 ? "(Todos)" : "(Seleccione)", "Permisos", "Reposos",
                                               "Faltas Justificadas", "Faltas Injustificadas"}));
        // The data equals the position: 0 for the leading entry, then 1 for Permisos up to 4 for
        // Faltas Injustificadas. Reordering the texts would change the stored kind.
        for (int i = 0; i < lista.cantidad(); ++i)
            EXPECT_EQ(lista.dato(i).toInt(), i);
        EXPECT_EQ(lista.indice(), 0);
    }
}
