// The manual-value rows a run gives its workers and the re-calculation
// check that leaves alone the workers whose lines are current, on both
// kinds.
#include "apoyo_prenomina.h"
#include "bd/conexion.h"
#include "engine/revision_prenomina.h"

class ValoresManualesCorrida : public PruebaPrenomina {
protected:
    void preparar() override
    {
        proceso(20);
        proceso(21);
        trabajador(7);
        trabajador(8);
        trabajador(9);
        concepto_formula(20, "MA", 7001, 2, QString(), manual);
        concepto_formula(20, "MB", 7002, 1, QString(), manual);
        concepto_formula(20, "MD", 7003, 3, QString(), manual | deduccion);
        concepto_formula(20, "C1", 7010, 10, "MA+MB");
        concepto_formula(21, "MA", 7101, 1, QString(), manual);
    }

    static QString seleccion_vm()
    {
        return QStringLiteral("select id_trabajador from trabajador where id_trabajador<>?");
    }

    // The manual-value rows as "worker/code/process=value description".
    QStringList filas_vm()
    {
        Consulta q(c(), QStringLiteral("select id_trabajador,id_concepto,id_tipo_nomina,valor,descripcion,"
                                       "id_concepto_nomina from trab_valor_manual "
                                       "order by id_trabajador,id_tipo_nomina,id_concepto"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1/%2/%3/%4=%5 %6")
                     .arg(q.texto(0), q.texto(1), q.texto(2), q.texto(5), q.decimal(3, 2)->texto_sql(2), q.texto(4));
        return r;
    }

    // The lines of the process as "worker:concept=amount" in the order they went in.
    QStringList montos_vm()
    {
        Consulta q(c(), QStringLiteral("select id_trabajador,id_concepto,monto,fecha_inicio from trab_pre_nomina "
                                       "order by id_pre_nomina"));
        EXPECT_TRUE(q.ejecutar());
        QStringList r;
        while (q.siguiente())
            r << QStringLiteral("%1:%2=%3%4")
                     .arg(q.texto(0), q.texto(1), q.decimal(2, 2)->texto_sql(2),
                          q.fecha(3).day() == 16 ? QStringLiteral(" (16)") : QString());
        return r;
    }

    ResultadoPrenomina correr_vm() { return correr(corrida(20), {std::make_shared<ValoresManualesPrenomina>()}); }
};
TAZVEL_AMBOS_TIPOS(ValoresManualesCorrida);

TEST_P(ValoresManualesCorrida, FilasQueFaltan)
{
    // Worker 7 has his row of MA (its value kept); 8 has MA of the other
    // process only; 9 is not selected.
    valor_manual(7, 20, "MA", 7001, "12.5");
    valor_manual(8, 21, "MA", 7101, "3");
    const auto escritas = crear_valores_manuales(c(), 20, seleccion_vm(), {9});
    ASSERT_TRUE(escritas) << mensaje_de(escritas);
    EXPECT_EQ(*escritas, 5);
    EXPECT_EQ(filas_vm(), (QStringList{
                              "7/MA/20/7001=12.50 CONCEPTO MA",
                              "7/MB/20/7002=0.00 CONCEPTO MB",
                              "7/MD/20/7003=0.00 CONCEPTO MD",
                              "8/MA/20/7001=0.00 CONCEPTO MA",  // his row of the other process is another row
                              "8/MB/20/7002=0.00 CONCEPTO MB",
                              "8/MD/20/7003=0.00 CONCEPTO MD",
                              "8/MA/21/7101=3.00 CONCEPTO MA",
                          }));
    // Nothing more to write the second time.
    EXPECT_EQ(crear_valores_manuales(c(), 20, seleccion_vm(), {9}), 0);
}

TEST_P(ValoresManualesCorrida, RevisionDeLaCorrida)
{
    valor_manual(7, 20, "MA", 7001, "10");
    valor_manual(7, 20, "MB", 7002, "5");
    valor_manual(7, 20, "MD", 7003, "2");
    valor_manual(8, 20, "MA", 7001, "1");
    valor_manual(8, 20, "MB", 7002, "1");
    valor_manual(8, 20, "MD", 7003, "-1");  // below 0: no line
    ResultadoPrenomina r = correr_vm();
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.trabajadores, 3);
    EXPECT_EQ(r.omitidos, 0);
    EXPECT_EQ(r.mensaje, "Proceso Completado");
    const QStringList primera{"7:7002=5.00", "7:7001=10.00", "7:7003=-2.00", "7:7010=15.00",
                              "8:7002=1.00", "8:7001=1.00",  "8:7010=2.00",  "9:7002=0.00",
                              "9:7001=0.00", "9:7003=0.00",  "9:7010=0.00"};
    EXPECT_EQ(montos_vm(), primera);

    // Nothing changed: every worker keeps his lines, the deduction's too.
    r = correr_vm();
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.trabajadores, 0);
    EXPECT_EQ(r.omitidos, 3);
    EXPECT_EQ(r.mensaje, "Proceso Completado\nTrabajadores con su pre-nómina al día, no recalculados: 3");
    EXPECT_EQ(montos_vm(), primera);

    // A line of another period of the process does not count; a changed
    // value, a value gone below 0 and an emptied one do.
    sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,monto,"
        "periodo,anio) values (20,1,7,7001,'2024-02-16','2024-02-29',99,2,2024)");
    sql("update trab_valor_manual set valor=6 where id_trabajador=7 and id_concepto='MB'");
    sql("update trab_valor_manual set valor=-3 where id_trabajador=9 and id_concepto='MA'");
    r = correr_vm();
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.trabajadores, 2);
    EXPECT_EQ(r.omitidos, 1);
    EXPECT_EQ(montos_vm(), (QStringList{"8:7002=1.00", "8:7001=1.00", "8:7010=2.00", "7:7001=99.00 (16)", "7:7002=6.00",
                                        "7:7001=10.00", "7:7003=-2.00", "7:7010=16.00", "9:7002=0.00", "9:7003=0.00",
                                        "9:7010=-3.00"}));

    sql("update trab_valor_manual set valor=NULL where id_trabajador=8 and id_concepto='MB'");
    r = correr_vm();
    EXPECT_TRUE(fallida(r));  // calculated again, and his empty value is told
    EXPECT_EQ(r.id_trabajador, 8);
}

TEST_P(ValoresManualesCorrida, UnTrabajadorSeCalculaDeNuevo)
{
    valor_manual(7, 20, "MA", 7001, "10");
    ASSERT_TRUE(correr_vm().completada());
    // The worker's own run asks, deletes his lines and calculates him again.
    ParametrosPrenomina p = corrida(20);
    p.id_trabajador = 7;
    const ResultadoPrenomina r = correr_respondiendo(p, true, nullptr, {std::make_shared<ValoresManualesPrenomina>()});
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.trabajadores, 1);
    EXPECT_EQ(r.omitidos, 0);
    EXPECT_EQ(cuenta_lineas(), 3 * 4);
}

// A worker's lines are current only while his loan instalments of the run
// are as they were read: one moved out of the period, back into it, or
// changed calculates him again (and his repayment deducts them as they
// are); the others keep their lines, and an instalment of another process
// changes nothing.
TEST_P(ValoresManualesCorrida, CuotasCambiadasSeCalculanDeNuevo)
{
    concepto_formula(20, "AB", 7020, 20, "0", deduccion | prestamo);
    cuota(7, "AB", 20, QDate(2024, 3, 10), "100", 900);
    cuota(7, "AB", 21, QDate(2024, 3, 10), "100", 900);
    auto periodo = familia(OrdenFamilia::Periodo, {"qHabiles"});
    periodo->poner(0, 10_d);
    const auto correr_cuotas = [&] {
        return correr(corrida(20), {std::make_shared<ValoresManualesPrenomina>(), periodo});
    };
    const struct {
        const char* cambio;
        int calculados;
        Decimal abono;  // worker 7's
    } casos[] = {
        {nullptr, 3, -100_d},
        {nullptr, 0, -100_d},
        {"update trab_dscto_prestamo set fecha_dscto='2024-03-20' where id_proceso=20", 1, 0_d},
        {"update trab_dscto_prestamo set fecha_dscto='2024-03-10' where id_proceso=20", 1, -100_d},
        {"update trab_dscto_prestamo set monto=150 where id_proceso=20", 1, -150_d},
        {"update trab_dscto_prestamo set monto=50 where id_proceso=21", 0, -150_d},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cambio ? k.cambio : "sin cambio");
        if (k.cambio)
            sql(QString::fromLatin1(k.cambio));
        const ResultadoPrenomina r = correr_cuotas();
        ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
        EXPECT_EQ(r.trabajadores, k.calculados);
        EXPECT_EQ(r.omitidos, 3 - k.calculados);
        const auto abono = linea(7, 7020);
        ASSERT_TRUE(abono);
        EXPECT_EQ(abono->monto, k.abono);
    }
}
