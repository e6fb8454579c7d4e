// The pre-payroll run on both kinds: names written into the formulas,
// evaluation, signs, running sums, quantities, loans, the lines, the worker
// selection, failures that leave nothing, and the block evaluation giving
// the same lines as the plain one.
#include <atomic>

#include "apoyo_prenomina.h"
#include "bd/conexion.h"
#include "engine/prenomina.h"
#include "engine/variables_adicionales.h"
#include "support/herramientas.h"

class Prenomina : public PruebaPrenomina {
protected:
    void preparar() override
    {
        proceso(20);
        trabajador(7);
    }
};
TAZVEL_AMBOS_TIPOS(Prenomina);

TEST_P(Prenomina, NombresYValores)
{
    sql("insert into trab_constantes (id_constante,descripcion,tipo,valor_1,valor_3) values ('CTASA','Tasa',1,0.5,0)");
    sql("insert into trab_constantes (id_constante,descripcion,tipo,valor_1,valor_3) values ('CSI','Sí',3,NULL,-1)");
    struct Caso {
        const char* codigo;
        const char* formula;
        Decimal monto;
        int marcas = 0;
    };
    const bool servidor = es_servidor();
    const Caso casos[] = {
        {"P1", "10", 10_d},
        {"P10", "100", 100_d},
        {"PSUMA", "P10+P1", 110_d},           // each code its own value, no stray digit
        {"PMIN", "tsueldomes/2", 750.25_d},   // names letter case aside
        {"PCOMA", "0,12*100", 12_d},          // a decimal comma
        {"PIF", "IF(P1>5;1;2)", 1_d},         // ";" between arguments
        {"PD", "250", -250_d, deduccion},     // a deduction is negative...
        {"PDX", "PD*2", -500_d},              // ...in later formulas too
        {"PCERO", "P1-P1", 0_d},              // a zero still gives its line
        {"PRESTA", "5-PD", 255_d},            // a negative value never makes "--"
        {"PBLANCO", "ABONO 1+ABONO", 107_d},  // a name with a blank, and the shorter one
        {"PDOBLE", "X", 1_d},                 // the first family's value
        {"PCONST", "CTASA*10+CSI", 6_d},      // a number and a yes/no constant
        {"PDIV", "1000/30", 33.33_d},         // whole numbers divide as on the server
        {"PGRANDE", "round(1/3*3000000000;2)", servidor ? 999999999_d : 1000000000_d},
    };
    int id = 5100;
    for (const Caso& k : casos) {
        ++id;
        concepto_formula(20, k.codigo, id, id, k.formula, k.marcas);
    }
    auto trabajador_f = familia(OrdenFamilia::Trabajador, {"TSUELDOMES", "X"});
    trabajador_f->poner(0, 1500.5_d);
    trabajador_f->poner(1, 1_d);
    auto adicionales = familia(OrdenFamilia::Adicionales, {"ABONO", "ABONO 1"});
    adicionales->poner(0, 7_d);
    adicionales->poner(1, 100_d);
    auto periodo = familia(OrdenFamilia::Periodo, {"X"});
    periodo->poner(0, 2_d);

    const ResultadoPrenomina r = correr(corrida(20), {trabajador_f, adicionales, periodo});
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.mensaje, "Proceso Completado");
    EXPECT_EQ(r.trabajadores, 1);
    EXPECT_EQ(r.reevaluados, 0);  // each formula went in its block's statement
    id = 5100;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        const auto l = linea(7, ++id);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->monto, k.monto);
    }
    EXPECT_EQ(r.lineas, static_cast<int>(std::size(casos)));
}

TEST_P(Prenomina, ValoresManualesYSumas)
{
    concepto_formula(20, "M0", 5201, 1, QString(), manual);
    concepto_formula(20, "MNEG", 5202, 2, QString(), manual | sueldo_integral | base_islr);
    concepto_formula(20, "MDED", 5203, 3, QString(), manual | deduccion | sueldo_integral);
    concepto_formula(20, "C1", 5211, 10, "TSUELDOINT");  // the sums reach formulas from the second concept
    concepto_formula(20, "C2", 5212, 11, "TSUELDOINT+TBISLR", sueldo_integral);
    concepto_formula(20, "C3", 5213, 12, "MDED+MNEG");  // manual values as stored, without sign
    concepto_formula(20, "C4", 5214, 13, "TSUELDOINT");
    valor_manual(7, 20, "M0", 5201, "0");
    valor_manual(7, 20, "MNEG", 5202, "-50");
    valor_manual(7, 20, "MDED", 5203, "30");

    const ResultadoPrenomina r = correr(corrida(20));
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    struct Caso {
        int concepto;
        std::optional<Decimal> monto;
    } casos[] = {
        {5201, 0_d},  // a manual 0 writes its line
        {5202, {}},   // a negative one writes none...
        {5203, -30_d},  {5211, 0_d},
        {5212, -130_d},                  // ...but counts in the sums: -50 - 30 + 0, and the ISLR base -50
        {5213, -20_d},  {5214, -210_d},  // -80 - 130
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.concepto);
        const auto l = linea(7, k.concepto);
        ASSERT_EQ(l.has_value(), k.monto.has_value());
        if (l) {
            EXPECT_EQ(l->monto, *k.monto);
            EXPECT_EQ(l->cantidad, 1_d);
        }
    }
    // Manual lines first, then the concepts in priority order.
    std::vector<int> orden;
    for (const LineaLeida& l : lineas())
        orden.push_back(l.concepto);
    EXPECT_EQ(orden, (std::vector<int>{5201, 5203, 5211, 5212, 5213, 5214}));
}

TEST_P(Prenomina, CantidadDelConceptoAnterior)
{
    trabajador(8);
    trabajador(9);
    concepto_formula(20, "PQ", 5301, 1, "QV", cantidad);
    concepto_formula(20, "PA", 5302, 2, "PQ*0+5");
    concepto_formula(20, "PB", 5303, 3, "PQ+PA");
    auto f = familia(OrdenFamilia::Trabajador, {"QV"});
    struct Caso {
        int trabajador;
        Decimal qv, cantidad, pb;
    } casos[] = {
        {7, 6_d, 6_d, 11_d},
        {8, 0_d, 1_d, 5_d},    // a quantity of 0 lends 1
        {9, -6_d, 6_d, -1_d},  // its absolute value
    };
    for (const Caso& k : casos)
        f->poner(k.trabajador, 0, k.qv);
    for (ModoEvaluacion modo : {ModoEvaluacion::Lotes, ModoEvaluacion::UnoAUno}) {
        sql("delete from trab_pre_nomina");
        ASSERT_TRUE(correr(corrida(20), {f}, modo, 2).completada());
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.trabajador);
            EXPECT_EQ(linea(k.trabajador, 5301)->cantidad, 1_d);  // the first concept
            EXPECT_EQ(linea(k.trabajador, 5302)->cantidad, k.cantidad);
            EXPECT_EQ(linea(k.trabajador, 5303)->cantidad, 1_d);
            // Each worker's results are his own.
            EXPECT_EQ(linea(k.trabajador, 5303)->monto, k.pb);
        }
    }
}

TEST_P(Prenomina, CuotasDePrestamo)
{
    trabajador(8);
    trabajador(9);
    concepto_formula(20, "PL", 5401, 1, "7", deduccion | prestamo);
    concepto_formula(20, "PN", 5402, 2, "PL*1");
    cuota(7, "PL", 20, QDate(2024, 3, 5), "100", 11);
    cuota(7, "PL", 20, QDate(2024, 3, 15), "50", 12);       // on the end date: due
    cuota(7, "PL", 20, QDate(2024, 3, 8), "30", 13, true);  // processed already
    cuota(7, "PL", 20, QDate(2024, 3, 16), "40", 14);       // after the period
    cuota(7, "PL", 21, QDate(2024, 3, 6), "60", 15);        // another process
    cuota(9, "PL", 20, QDate(2024, 3, 5), "100", 16);
    auto periodo = familia(OrdenFamilia::Periodo, {"qHabiles"});
    periodo->poner(0, 10_d);
    periodo->poner(9, 0, 0_d);  // no working day: the instalments are not looked at
    ASSERT_TRUE(correr(corrida(20), {periodo}).completada());
    struct Caso {
        int trabajador;
        Decimal monto;
        QVariant prestamo;
    } casos[] = {
        {7, -150_d, 12},
        {8, -7_d, QVariant()},
        {9, -7_d, QVariant()},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.trabajador);
        const auto l = linea(k.trabajador, 5401);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->monto, k.monto);
        EXPECT_EQ(l->id_prestamo, k.prestamo);
        EXPECT_EQ(linea(k.trabajador, 5402)->monto, k.monto);
        EXPECT_EQ(linea(k.trabajador, 5402)->id_prestamo, QVariant());
    }

    // A vacation run's days open the rule without working days.
    sql("delete from trab_pre_nomina");
    ParametrosPrenomina p = corrida(20);
    p.vacacion.dias_vacaciones = 15_d;
    ASSERT_TRUE(correr(p, {}).completada());
    EXPECT_EQ(linea(9, 5401)->monto, -100_d);
    EXPECT_EQ(linea(9, 5401)->id_prestamo, QVariant(16));
}

TEST_P(Prenomina, UnFalloNoDejaLineas)
{
    trabajador(8);
    concepto_formula(20, "PBIEN", 5501, 1, "1");
    concepto_formula(20, "PSOLO", 5502, 2, "SOLO*2");
    auto f = familia(OrdenFamilia::Trabajador, {"SOLO"});
    f->poner(7, 0, 5_d);  // worker 8 has no such value: the name stays and the database refuses it
    for (ModoEvaluacion modo : {ModoEvaluacion::Lotes, ModoEvaluacion::UnoAUno}) {
        for (int por_bloque : {1, 400}) {
            SCOPED_TRACE(por_bloque);
            const ResultadoPrenomina r = correr(corrida(20), {f}, modo, por_bloque);
            EXPECT_TRUE(fallida(r));
            EXPECT_EQ(r.id_trabajador, 8);
            EXPECT_EQ(r.concepto, "PSOLO");
            EXPECT_EQ(r.formula, "SOLO*2");
            EXPECT_TRUE(mensaje_fallo(r).endsWith(" SOLO*2")) << mensaje_fallo(r).toStdString();
            // In the clerk's words, never the database's.
            EXPECT_TRUE(
                mensaje_fallo(r).startsWith("La fórmula del concepto CONCEPTO PSOLO (PSOLO) nombra SOLO, que "
                                            "no tiene valor para el trabajador"))
                << mensaje_fallo(r).toStdString();
            EXPECT_TRUE(r.mensaje.isEmpty());
            EXPECT_EQ(cuenta_lineas(), 0);
        }
    }
}

// A formula naming what gives no value is refused naming the name and the
// concept, whatever the block: a name nothing defines, another worker's
// additional datum, a later concept.
TEST_P(Prenomina, NombresSinValorEnPalabrasDelOficinista)
{
    trabajador(8);
    sql("insert into trab_datos_adicionales (id_trabajador,id_adicional,descripcion,tipo,valor_1,valor_3) "
        "values (7,'AAPV','ASIGNACION POR VEHICULO',1,NULL,0)");
    struct Caso {
        const char* formula;
        const char* mensaje;
    } casos[] = {
        {"NQAQ+1",
         "La fórmula del concepto CONCEPTO PX (PX) nombra NQAQ, que no es una variable del sistema, una constante, un "
         "dato adicional del trabajador, un valor manual, una variable acumuladora ni un concepto del proceso: créelo "
         "o corrija la fórmula NQAQ+1"},
        {"IF(AAPV>0;AAPV;1)",
         "La fórmula del concepto CONCEPTO PX (PX) nombra AAPV, un dato adicional que el trabajador Apellido8 Nombre8 "
         "no tiene: agrégueselo o corrija la fórmula IF(AAPV>0;AAPV;1)"},
        {"PTARDE*2",
         "La fórmula del concepto CONCEPTO PX (PX) nombra PTARDE, un concepto que se calcula después de este: cambie "
         "las prioridades o corrija la fórmula PTARDE*2"},
    };
    concepto_formula(20, "PX", 5701, 1, "0");
    concepto_formula(20, "PTARDE", 5702, 2, "1");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        sql("update trab_conceptos set formula=? where id_concepto_nomina=5701", {QString::fromUtf8(k.formula)});
        for (ModoEvaluacion modo : {ModoEvaluacion::Lotes, ModoEvaluacion::UnoAUno}) {
            const ResultadoPrenomina r = correr(corrida(20), {std::make_shared<VariablesAdicionales>()}, modo);
            ASSERT_TRUE(fallida(r));
            EXPECT_EQ(mensaje_fallo(r), QString::fromUtf8(k.mensaje));
            EXPECT_EQ(cuenta_lineas(), 0);
        }
    }
}

TEST_P(Prenomina, FormulasQueFallan)
{
    struct Caso {
        const char* formula;
        const char* error;  // the start of the reason; empty: the database's
    } casos[] = {
        // The bases have no value before the first concept: said so.
        {"TBISLR*2", "La fórmula del concepto CONCEPTO PF (PF) nombra TBISLR, una base que suma"},
        {"1/0", "La fórmula no dio ningún valor"},
        {"(select count(*) from trabajador)", "La fórmula no puede contener la palabra SELECT"},
        {"1);delete from trab_conceptos;select (1", "Los paréntesis de la fórmula no están balanceados"},
        {"", "La fórmula está vacía"},
    };
    concepto_formula(20, "PF", 5601, 1, "0");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formula);
        sql("update trab_conceptos set formula=? where id_concepto_nomina=5601", {QString::fromUtf8(k.formula)});
        for (ModoEvaluacion modo : {ModoEvaluacion::Lotes, ModoEvaluacion::UnoAUno}) {
            const ResultadoPrenomina r = correr(corrida(20), {}, modo);
            EXPECT_TRUE(fallida(r));
            EXPECT_EQ(r.id_trabajador, 7);
            EXPECT_EQ(r.concepto, "PF");
            EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(k.error))) << r.error.toStdString();
            EXPECT_FALSE(r.error.isEmpty());
            EXPECT_EQ(cuenta_lineas(), 0);
        }
    }
    EXPECT_GT(valor_unico(c(), "select count(*) from trab_conceptos").toInt(), 1);
}

TEST_P(Prenomina, SeleccionYTipoDeLasLineas)
{
    trabajador(8, 2);
    trabajador(9, 1);
    trabajador(10, 1);
    trabajador(11, 1);
    sql("update trabajador set cla_id=5 where id_trabajador=9");
    sql("update trabajador set cond_laboral='Liquidado' where id_trabajador=10");
    sql("update trabajador set fecha_ing='2024-03-16' where id_trabajador=11");  // hired after the period
    sql("update trabajador set cond_laboral='Vacaciones' where id_trabajador=8");
    // The custom list: a snapshot of worker 7 as type 3, and worker 8 on the
    // vacation list (not a custom payroll's).
    sql("insert into trab_personalizado (id_trabajador,nombre,apellido,fecha_ing,cond_laboral,tipotrabajador,"
        "vendedor,cobrador,instalador,vacacion,prestamo) values (7,'N7','A7','2020-01-06','Activo',3,0,0,0,0,0)");
    sql("insert into trab_personalizado (id_trabajador,nombre,apellido,fecha_ing,cond_laboral,tipotrabajador,"
        "vendedor,cobrador,instalador,vacacion,prestamo) values (8,'N8','A8','2020-01-06','Activo',1,0,0,0,-1,0)");
    concepto_formula(20, "P1", 5701, 1, "1");
    struct Caso {
        int tipo;
        int sucursal;
        int trabajador;
        std::vector<std::pair<int, int>> lineas;  // worker and the type his line carries
    } casos[] = {
        {0, 0, 0, {{7, 1}, {8, 2}, {9, 1}}},
        {1, 0, 0, {{7, 1}, {9, 1}}},
        {-1, 0, 0, {{7, -1}}},
        {0, 5, 0, {{9, 1}}},
        {0, 0, 8, {{8, 2}}},
        // A selection without an active worker: a type, a branch, a worker.
        {3, 0, 0, {}},
        {0, 6, 0, {}},
        {0, 0, 10, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.tipo << " " << k.sucursal << " " << k.trabajador);
        sql("delete from trab_pre_nomina");
        ParametrosPrenomina p = corrida(20, k.tipo);
        p.id_sucursal = k.sucursal;
        p.id_trabajador = k.trabajador;
        const ResultadoPrenomina r = correr(p);
        std::vector<std::pair<int, int>> leidas;
        for (const LineaLeida& l : lineas())
            leidas.emplace_back(l.trabajador, l.id_nomina);
        EXPECT_EQ(leidas, k.lineas);
        if (k.lineas.empty()) {
            ASSERT_FALSE(r.completada());
            EXPECT_EQ(r.estado.error().tipo(), TipoFallo::Regla);
            EXPECT_EQ(r.estado.error().mensaje(), QStringLiteral("No hay trabajadores para procesar en la selección"));
            EXPECT_TRUE(r.mensaje.isEmpty());
            continue;
        }
        ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
        // Only a run of every selected worker says so.
        EXPECT_EQ(r.mensaje, k.trabajador ? QString() : QStringLiteral("Proceso Completado"));
    }
}

// A worker who left, as his record says, loses his lines of the run even
// when nobody else is left to calculate: a custom list's row still
// "Activo" over a liquidated record, a worker's own run after his egress
// before the period. His lines of another period stay.
TEST_P(Prenomina, QuienEgresoPierdeSusLineas)
{
    concepto_formula(20, "P1", 5601, 1, "10");
    sql("insert into trab_personalizado (id_trabajador,nombre,apellido,fecha_ing,cond_laboral,tipotrabajador,"
        "vendedor,cobrador,instalador,vacacion,prestamo) values (7,'N7','A7','2020-01-06','Activo',1,0,0,0,0,0)");
    auto linea_vieja = [&](int tipo, const QDate& desde, const QDate& hasta) {
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio) values (20,?,7,5601,?,?,99,1,3,2024)",
            {tipo, desde, hasta});
    };
    struct Caso {
        int tipo;
        int trabajador;
        const char* ficha;  // his record
        const char* mensaje;
    } casos[] = {
        {-1, 0, "cond_laboral='Liquidado'",
         "Proceso Completado\nEgresados antes del período o liquidados, sus líneas eliminadas: Nombre7 Apellido7 "
         "(Liquidado)"},
        {0, 7, "fecha_egr='2024-02-29'",
         "Egresados antes del período o liquidados, sus líneas eliminadas: Nombre7 Apellido7 (egreso 29/02/2024)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        sql("delete from trab_pre_nomina");
        sql("update trabajador set cond_laboral='Activo', fecha_egr=null");
        sql(QStringLiteral("update trabajador set ") + QString::fromLatin1(k.ficha));
        linea_vieja(k.tipo, QDate(2024, 3, 1), QDate(2024, 3, 15));
        linea_vieja(k.tipo, QDate(2024, 2, 16), QDate(2024, 2, 29));
        ParametrosPrenomina p = corrida(20, k.tipo);
        p.id_trabajador = k.trabajador;
        const ResultadoPrenomina r = correr_respondiendo(p, true);
        ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
        EXPECT_EQ(r.trabajadores, 0);
        EXPECT_EQ(r.egresados, std::vector<int>{7});
        EXPECT_EQ(r.mensaje, QString::fromUtf8(k.mensaje));
        EXPECT_EQ(valor_unico(c(), "select count(*) from trab_pre_nomina where fecha_inicio<'2024-03-01'").toInt(), 1);
        EXPECT_EQ(cuenta_lineas(), 1);
    }
    // Nothing of his to take out: the selection without workers refuses.
    const ResultadoPrenomina r = correr(corrida(20, -1));
    EXPECT_TRUE(fallida(r));
    EXPECT_EQ(mensaje_fallo(r), QStringLiteral("No hay trabajadores para procesar en la selección"));
}

TEST_P(Prenomina, LoQueLlevaCadaLinea)
{
    sql("insert into dpto (dpt_id, dpt_des, dpt_cc) values (30,'Ventas',44)");
    sql("update trab_tipo_empleado set id_cc=55 where id_tipo_e=1");
    sql("update trabajador set dpto=30, islr=1.5, cla_id=5, id_obr=9 where id_trabajador=7");
    trabajador(8);  // no department, branch or cost centre
    sql("insert into trab_proceso_calendario (id_proceso,fecha_desde,fecha_hasta,procesado,periodo,anio,ult_nomina) "
        "values (20,'2024-03-01','2024-03-15',0,5,2023,-1)");
    sql("insert into iva (tipoiva, valor, fechad) values ('$', 36.5, '2024-02-01')");
    concepto_formula(20, "M1", 5801, 1, QString(), manual);
    concepto_formula(20, "P1", 5802, 2, "10,5");
    valor_manual(7, 20, "M1", 5801, "3");
    valor_manual(8, 20, "M1", 5801, "4");
    ParametrosPrenomina p = corrida(20);
    p.sueldo_promedio = 12.5_d;
    p.bono_promedio = 2.25_d;
    ASSERT_TRUE(correr(p).completada());
    EXPECT_EQ(
        lineas_completas(),
        (QStringList{
            "20|1|7|5801|2024-03-01|2024-03-15|3.00000|1.00000|5|2023|30|44|1.50000|5|NULL|0.00000|0.00000|36.50000|9",
            "20|1|7|5802|2024-03-01|2024-03-15|10.50000|1.00000|5|2023|30|44|1.50000|5|NULL|12.50000|2.25000|36.50000|"
            "9",
            "20|1|8|5801|2024-03-01|2024-03-15|4.00000|1.00000|5|2023|NULL|NULL|0.00000|NULL|NULL|0.00000|0.00000|36."
            "50000|0",
            "20|1|8|5802|2024-03-01|2024-03-15|10.50000|1.00000|5|2023|NULL|NULL|0.00000|NULL|NULL|12.50000|2.25000|36."
            "50000|0",
        }));
}

TEST_P(Prenomina, RecalcularUnTrabajador)
{
    trabajador(8);
    concepto_formula(20, "P1", 5901, 1, "10");
    auto linea_vieja = [&](int trabajador, const QDate& desde, const QDate& hasta) {
        sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,"
            "monto,cantidad,periodo,anio) values (20,1,?,5901,?,?,99,1,3,2024)",
            {trabajador, desde, hasta});
    };
    linea_vieja(7, QDate(2024, 3, 1), QDate(2024, 3, 15));
    linea_vieja(7, QDate(2024, 2, 16), QDate(2024, 2, 29));  // another period
    linea_vieja(8, QDate(2024, 3, 1), QDate(2024, 3, 15));   // another worker
    ParametrosPrenomina p = corrida(20);
    p.id_trabajador = 7;
    auto montos = [&]() {
        QStringList r;
        Consulta q(c(), "select id_trabajador,monto from trab_pre_nomina order by id_trabajador,fecha_inicio");
        EXPECT_TRUE(q.ejecutar());
        while (q.siguiente())
            r << q.texto(0) + "=" + q.decimal(1, 2)->texto_sql(2);
        return r;
    };

    // The question goes to the caller; No, or no one to ask, changes nothing.
    std::vector<QString> preguntas;
    ResultadoPrenomina r = correr_respondiendo(p, false, &preguntas);
    EXPECT_TRUE(r.cancelada);
    EXPECT_FALSE(r.completada());
    ASSERT_EQ(preguntas.size(), 1u);
    EXPECT_EQ(preguntas[0],
              "El trabajador Nombre7 Apellido7 ya tiene una pre-nómina procesada, ¿desea re-calcular los valores?");
    EXPECT_EQ(montos(), (QStringList{"7=99.00", "7=99.00", "8=99.00"}));
    EXPECT_TRUE(correr(p).cancelada);
    EXPECT_TRUE(avisos_->preguntas.empty());

    // A run that fails after the answer leaves the old lines.
    sql("update trab_conceptos set formula='NADA' where id_concepto_nomina=5901");
    r = correr_respondiendo(p, true, &preguntas);
    EXPECT_TRUE(fallida(r));
    EXPECT_EQ(montos(), (QStringList{"7=99.00", "7=99.00", "8=99.00"}));

    sql("update trab_conceptos set formula='10' where id_concepto_nomina=5901");
    r = correr_respondiendo(p, true, &preguntas);
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.mensaje, QString());  // one worker: no message
    EXPECT_EQ(montos(), (QStringList{"7=99.00", "7=10.00", "8=99.00"}));
    EXPECT_EQ(preguntas.size(), 3u);
}

TEST_P(Prenomina, UnaCorridaALaVez)
{
    trabajador(8);
    concepto_formula(20, "P1", 6001, 1, "1");
    const ParametrosPrenomina p = corrida(20);
    // A second run while one runs, from its progress.
    std::vector<ResultadoPrenomina> segundas;
    OpcionesPrenomina o;
    o.familias = PruebaPrenomina::Familias{};
    o.avance = [&](const AvancePrenomina& a) {
        if (a.actual == 1)
            segundas.push_back(calcular_prenomina(c(), p));
        return true;
    };
    ASSERT_TRUE(calcular_prenomina(c(), p, o).completada());
    ASSERT_EQ(segundas.size(), 1u);
    EXPECT_FALSE(segundas[0].completada());
    EXPECT_TRUE(segundas[0].estado.error().es_regla());
    EXPECT_EQ(mensaje_fallo(segundas[0]), "Ya se está calculando una pre-nómina: espere a que termine");
    EXPECT_EQ(cuenta_lineas(), 2);

    // Cancelled at the first worker: nothing stays.
    sql("delete from trab_pre_nomina");
    std::vector<QString> textos;
    o.avance = [&](const AvancePrenomina& a) {
        textos.push_back(a.texto);
        return a.actual == 0;
    };
    const ResultadoPrenomina r = calcular_prenomina(c(), p, o);
    EXPECT_TRUE(r.cancelada);
    EXPECT_EQ(cuenta_lineas(), 0);
    EXPECT_EQ(textos, (std::vector<QString>{"PROCESANDO TRABAJADORES", "PROCESANDO 1 de 2 :Apellido7 Nombre7"}));
}

// A run on a second company's connection while the shared one stays open on
// the first: it reads that company's workers, concepts, manual values and
// salaries, writes its lines and manual-value rows there, and leaves the
// first company as it was; a run on the first then keeps to the first.
TEST_P(Prenomina, OtraEmpresa)
{
    QString motivo;
    const auto otra_base = BaseDePrueba::crear(GetParam(), &motivo, EstadoBase::PrimerIngreso);
    ASSERT_TRUE(otra_base) << motivo.toStdString();
    Conexion otra;
    ASSERT_TRUE(otra.abrir(otra_base->parametros())) << otra.ultimo_error().toStdString();

    // The same process in both, each with workers, salaries and manual
    // values of its own; worker 8 of the other company has no manual row yet.
    proceso(otra, 20);
    trabajador(otra, 8);
    trabajador(otra, 9);
    struct Empresa {
        Conexion& cx;
        int trabajador;
        int sueldo;
        const char* manual;
    };
    for (const Empresa& e : {Empresa{c(), 7, 1000, "3"}, Empresa{otra, 9, 2000, "5"}}) {
        sql(e.cx, QStringLiteral("update trabajador set sueldo=?,diario=0,nfaov=0"), {e.sueldo});
        concepto_formula(e.cx, 20, "M1", 5301, 1, QString(), manual);
        concepto_formula(e.cx, 20, "PS", 5302, 2, "TSUELDOMES/10+M1");
        valor_manual(e.cx, e.trabajador, 20, "M1", 5301, e.manual);
    }
    auto montos_de = [this](Conexion& cx) {
        QStringList m;
        for (const LineaLeida& l : lineas(cx))
            m << QStringLiteral("%1/%2=%3").arg(l.trabajador).arg(l.concepto).arg(l.monto.texto_sql(2));
        return m;
    };
    auto manuales = [](Conexion& cx) {
        return valor_unico(cx, QStringLiteral("select count(*) from trab_valor_manual")).toInt();
    };

    const ResultadoPrenomina r = calcular_prenomina(otra, corrida(20));
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.trabajadores, 2);
    const QStringList suyas{"8/5301=0.00", "8/5302=200.00", "9/5301=5.00", "9/5302=205.00"};
    EXPECT_EQ(montos_de(otra), suyas);
    EXPECT_EQ(manuales(otra), 2);  // worker 8's row made there
    EXPECT_EQ(montos_de(c()), QStringList());
    EXPECT_EQ(manuales(c()), 1);

    const ResultadoPrenomina propia = calcular_prenomina(c(), corrida(20));
    ASSERT_TRUE(propia.completada()) << mensaje_fallo(propia).toStdString();
    EXPECT_EQ(montos_de(c()), (QStringList{"7/5301=3.00", "7/5302=103.00"}));
    EXPECT_EQ(montos_de(otra), suyas);
}

// The desktop file's write transaction serialises runs by itself.
class PrenominaServidor : public Prenomina {};
TAZVEL_SOLO_SERVIDOR(PrenominaServidor);

TEST_P(PrenominaServidor, OtroUsuarioEnLaMismaCorrida)
{
    concepto_formula(20, "P1", 6101, 1, "1");
    const ParametrosPrenomina p = corrida(20);
    Conexion otra;
    ASSERT_TRUE(otra.abrir(c().parametros()));
    ASSERT_EQ(valor_unico(otra, "select get_lock(?,0)", {bloqueo_prenomina(c(), p)}).toInt(), 1);
    ResultadoPrenomina r = correr(p);
    EXPECT_EQ(r.estado.error().tipo(), TipoFallo::Ocupada);
    EXPECT_EQ(mensaje_fallo(r),
              "Otro usuario está calculando la pre-nómina de este proceso y período: espere a que termine");
    // Another period of the process is another run.
    ParametrosPrenomina otro_periodo = p;
    otro_periodo.desde = QDate(2024, 3, 16);
    otro_periodo.hasta = QDate(2024, 3, 31);
    EXPECT_TRUE(correr(otro_periodo).completada());
    valor_unico(otra, "select release_lock(?)", {bloqueo_prenomina(c(), p)});
    r = correr(p);
    EXPECT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
}

// Formulas that name no result of the concepts evaluated with them, nor a
// running sum those change, go in the same statement of a block; naming one
// starts another statement.
TEST_P(PrenominaServidor, ConceptosIndependientesEnUnaSentencia)
{
    trabajador(8);
    auto sentencias = [&](const std::vector<const char*>& formulas, int marcas_primero) {
        sql("delete from trab_pre_nomina");
        sql("delete from trab_conceptos where id_tipo_nomina=20");
        for (size_t i = 0; i < formulas.size(); ++i) {
            const int n = static_cast<int>(i);
            concepto_formula(20, QStringLiteral("Q%1").arg(n), 5400 + n, 1 + n, formulas[i],
                             n == 0 ? marcas_primero : 0);
        }
        const qint64 antes = c().sentencias();
        const ResultadoPrenomina r = correr(corrida(20));
        EXPECT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
        EXPECT_EQ(r.reevaluados, 0);
        return c().sentencias() - antes;
    };
    const qint64 una = sentencias({"1"}, 0);
    struct Caso {
        std::vector<const char*> formulas;
        int marcas_primero;
        qint64 mas;  // statements more than one concept's run
    } casos[] = {
        {{"1", "2", "3*4", "5"}, 0, 0},
        {{"1", "Q0*2", "Q1+1", "5"}, 0, 2},
        {{"1", "TSUELDOINT"}, 0, 0},
        {{"1", "TSUELDOINT"}, sueldo_integral, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.formulas[1]);
        EXPECT_EQ(sentencias(k.formulas, k.marcas_primero), una + k.mas);
    }
    // Each formula has the results before it.
    sentencias({"1", "Q0*2", "Q1+1", "5"}, 0);
    const auto l = linea(8, 5402);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->monto, 3_d);
}

// The seeded EMPLEADOS process over workers of different salaries and
// manual values: the block evaluation writes exactly the lines of the one by
// one evaluation, blocks of several workers across the run.
TEST_P(Prenomina, LotesComoUnoAUno)
{
    struct Manual {
        const char* codigo;
        int id;
    } manuales[] = {{"PNE_DNL", 1},  {"PNE_CHD", 5},  {"PNE_CHN", 7},  {"PNE_CDF", 9}, {"PNE_TBP", 4},
                    {"PNE_TRA", 11}, {"PNE_TOA", 12}, {"PNE_CDI", 18}, {"PNE_TOD", 21}};
    auto trab = familia(OrdenFamilia::Trabajador, {"TSUELDOMES", "TSUELDODIA", "TDIASTRAB"});
    sql("delete from trabajador where id_trabajador=7");  // no manual values
    // The fortnight's days: 11 working days, 2 Saturdays and 2 Sundays.
    auto periodo = familia(OrdenFamilia::Periodo, {"sLunesPeriodo", "qHabiles", "sSabados", "sDomingos"});
    periodo->poner(0, 2_d);
    periodo->poner(1, 11_d);
    periodo->poner(2, 2_d);
    periodo->poner(3, 2_d);
    {
        Transaccion t(c());
        for (int i = 1; i <= 23; ++i) {
            const int id = 1000 + i;
            trabajador(id, 1 + i % 3);
            const Decimal sueldo = *Decimal::de_sql(QString::number(1000 + i * 137.37, 'f', 2));
            trab->poner(id, 0, sueldo);
            trab->poner(id, 1, dividir(sueldo, 30, 2));
            trab->poner(id, 2, 15_d);
            for (const Manual& m : manuales) {
                const QByteArray v = QByteArray::number(i % 4 == 0 ? 0 : (i * 3 + m.id) % 7);
                valor_manual(id, 1, m.codigo, m.id, i % 5 == 0 && m.id == 11 ? "-12.5" : v.constData());
            }
        }
        ASSERT_TRUE(t.confirmar());
    }
    // A computed loan concept, and one worker with an instalment due.
    concepto_formula(1, "PNE_XPR", 6200, 25, "TSUELDODIA*0", deduccion | prestamo);
    cuota(1005, "PNE_XPR", 1, QDate(2024, 3, 10), "75.5", 3);
    const ResultadoPrenomina r = correr(corrida(1), {trab, periodo}, ModoEvaluacion::Lotes, 5);
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.reevaluados, 0);  // no block evaluated again one by one
    const QStringList lotes = lineas_completas();
    EXPECT_EQ(lotes.size(), 23 * 24 - 4);  // no line of a negative manual value (every fifth worker)
    EXPECT_TRUE(lotes.filter("|1005|6200|").first().contains("|-75.50000|"))
        << lotes.filter("|1005|6200|").join(' ').toStdString();
    sql("delete from trab_pre_nomina");
    ASSERT_TRUE(correr(corrida(1), {trab, periodo}, ModoEvaluacion::UnoAUno).completada());
    EXPECT_EQ(lineas_completas(), lotes);
}
