// The seeded EMPLEADOS process run over the first half of March 2024 for a
// small company with one worker of each situation, against lines worked
// out by hand.
#include <map>

#include "apoyo_prenomina.h"
#include "bd/conexion.h"
#include "engine/prenomina.h"

namespace {

// The seeded concepts of EMPLEADOS, by their numeric id.
enum ConceptoEmpleados {
    DNL = 1,
    TDL,
    TSI,
    TBP,
    CHD,
    THD,
    CHN,
    THN,
    CDF,
    TDF,
    TRA,
    TOA,
    LSS,
    TSS,
    CPF,
    TPF,
    FAO,
    CDI,
    TDI,
    TAP,
    TOD,
    ASS,
    APF,
    AFO,
    numero_conceptos = AFO
};

class CorridaEmpleados : public PruebaPrenomina {
protected:
    void preparar() override
    {
        for (int id = 1; id <= 6; ++id)
            trabajador(id);
        sql("update trabajador set sueldo=3000,diario=0,nfaov=0");
        // Every manual concept has its row for every worker, 0 unless set.
        const char* manuales[] = {"PNE_DNL", "PNE_TBP", "PNE_CHD", "PNE_CHN", "PNE_CDF",
                                  "PNE_TRA", "PNE_TOA", "PNE_CDI", "PNE_TAP", "PNE_TOD"};
        const int ids[] = {DNL, TBP, CHD, CHN, CDF, TRA, TOA, CDI, TAP, TOD};
        for (int t = 1; t <= 6; ++t) {
            for (size_t i = 0; i < std::size(ids); ++i)
                valor_manual(t, 1, QString::fromLatin1(manuales[i]), ids[i], "0");
        }
    }

    void manual(int trabajador, int concepto, const char* valor)
    {
        sql(QStringLiteral("update trab_valor_manual set valor=? where id_trabajador=? and id_concepto_nomina=?"),
            {*Decimal::de_sql(QString::fromLatin1(valor)), trabajador, concepto});
    }
};
TAZVEL_AMBOS_TIPOS(CorridaEmpleados);

TEST_P(CorridaEmpleados, LineasCalculadasAMano)
{
    // 1: a worker of the whole fortnight; 2: hired on Monday the 11th;
    // 3: back on the 6th from a vacation begun in February; 4: four hours
    // of day overtime; 5: two days of unjustified absence; 6: a loan
    // instalment of 250.
    sql("update trabajador set fecha_ing=? where id_trabajador=2", {QDate(2024, 3, 11)});
    sql("update trabajador set cond_laboral='Vacaciones' where id_trabajador=3");
    sql(QStringLiteral("insert into trab_vacaciones (tv_id_trabajador,tv_fecha_inicio,tv_fecha_regreso_col) "
                       "values (3,?,?)"),
        {QDateTime(QDate(2024, 2, 19), QTime(0, 0)), QDateTime(QDate(2024, 3, 6), QTime(0, 0))});
    sql(QStringLiteral("insert into trab_the (id_trabajador,fecha_hora,turno,fecha_nomina,total_hora,nota) "
                       "values (4,?,0,?,4,'')"),
        {QDate(2024, 3, 5), QDate(2024, 3, 15)});
    manual(4, CHD, "4");
    sql(QStringLiteral("insert into trab_permisos (tp_trab,tp_desde,tp_hasta,tp_hora,tp_proceso,tp_tipo,tp_nota) "
                       "values (5,?,?,0,NULL,4,'')"),
        {QDate(2024, 3, 7), QDate(2024, 3, 8)});
    manual(5, CDI, "2");
    manual(6, TAP, "250");

    // What differs from 0, by worker. The fortnight has two Mondays: the
    // social-security lines of a worker with both are 3000*12/52*2 times
    // 4%, 0.5%, 9% and 2%; with one (hired on the 11th, or the other one
    // on vacation), half of that.
    using Lineas = std::map<int, Decimal>;
    auto quincena = [](int dias, int lunes, const Decimal& integral) {
        const bool dos = lunes == 2;
        return Lineas{{TDL, Decimal(dias)},
                      {TSI, Decimal(dias * 100)},
                      {LSS, Decimal(-lunes)},  // quantities of deductions: negative
                      {TSS, dos ? -55.38_d : -27.69_d},
                      {CPF, Decimal(-lunes)},
                      {TPF, dos ? -6.92_d : -3.46_d},
                      {FAO, -dividir(integral, 100_d, 2)},
                      {ASS, dos ? -124.62_d : -62.31_d},
                      {APF, dos ? -27.69_d : -13.85_d},
                      {AFO, -dividir(integral * 2, 100_d, 2)}};
    };
    std::map<int, Lineas> esperadas = {
        {1, quincena(15, 2, 1500_d)}, {2, quincena(5, 1, 500_d)},   {3, quincena(10, 1, 1000_d)},
        {4, quincena(15, 2, 1575_d)}, {5, quincena(15, 2, 1500_d)}, {6, quincena(15, 2, 1500_d)},
    };
    esperadas[4][CHD] = 4_d;
    esperadas[4][THD] = 75_d;  // (12.5 + 50%) x 4
    esperadas[5][CDI] = -2_d;
    esperadas[5][TDI] = -200_d;
    esperadas[6][TAP] = -250_d;

    const ResultadoPrenomina r = correr(corrida(1), familias_prenomina());
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    std::map<int, int> por_trabajador;
    for (const LineaLeida& l : lineas()) {
        ++por_trabajador[l.trabajador];
        const Lineas& suyas = esperadas[l.trabajador];
        const auto e = suyas.find(l.concepto);
        EXPECT_EQ(l.monto, e == suyas.end() ? Decimal() : e->second)
            << "trabajador " << l.trabajador << ", concepto " << l.concepto;
    }
    for (int t = 1; t <= 6; ++t)
        EXPECT_EQ(por_trabajador[t], numero_conceptos) << "trabajador " << t;
}

TEST_P(CorridaEmpleados, UnSueldoMensualSePagaEnQuincenasDeQuinceDias)
{
    // Worker 1 the whole period; worker 2 hired on Wednesday 20 March 2024,
    // who works 20 to 30 on a 30-day month.
    sql("update trabajador set fecha_ing=? where id_trabajador=2", {QDate(2024, 3, 20)});
    const struct {
        QDate desde, hasta;
        int dias_1, dias_2;
    } casos[] = {
        {{2024, 3, 1}, {2024, 3, 15}, 15, 0},   {{2024, 3, 16}, {2024, 3, 31}, 15, 11},
        {{2024, 2, 16}, {2024, 2, 29}, 15, 0},  {{2025, 2, 16}, {2025, 2, 28}, 15, 0},
        {{2024, 4, 16}, {2024, 4, 30}, 15, 15},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.desde.toString(Qt::ISODate).toStdString());
        sql("delete from trab_pre_nomina");
        ParametrosPrenomina p = corrida(1);
        p.desde = k.desde;
        p.hasta = k.hasta;
        const ResultadoPrenomina r = correr(p, familias_prenomina());
        ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
        // 3000 a month: 100 a day, 1500 a fortnight.
        EXPECT_EQ(linea(1, TDL)->monto, Decimal(k.dias_1));
        EXPECT_EQ(linea(1, TSI)->monto, Decimal(k.dias_1 * 100));
        if (k.dias_2 > 0) {
            EXPECT_EQ(linea(2, TSI)->monto, Decimal(k.dias_2 * 100));
        }
    }
}

// Egresses typed after the fortnight was calculated: the worker who leaves
// inside it is calculated again, to his egress, instead of kept as
// current, and so is the one liquidated since with his egress in it (his
// liquidation settles none of those days); the one whose egress is before
// it and the one liquidated without an egress on record lose their lines,
// named in the summary; nobody else is calculated again.
TEST_P(CorridaEmpleados, EgresosRegistradosDespuesDeCalcular)
{
    ResultadoPrenomina r = correr(corrida(1), familias_prenomina());
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    ASSERT_EQ(linea(1, TSI)->monto, 1500_d);
    sql("update trabajador set fecha_egr=? where id_trabajador=1", {QDate(2024, 3, 10)});
    sql("update trabajador set fecha_egr=? where id_trabajador=2", {QDate(2024, 2, 29)});
    sql("update trabajador set cond_laboral='Liquidado', fecha_egr=? where id_trabajador=3", {QDate(2024, 3, 12)});
    sql("update trabajador set cond_laboral='Liquidado' where id_trabajador=4");

    r = correr(corrida(1), familias_prenomina());
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.trabajadores, 2);
    EXPECT_EQ(r.omitidos, 2);
    EXPECT_EQ(r.egresados, (std::vector<int>{2, 4}));
    EXPECT_EQ(r.mensaje, QStringLiteral("Proceso Completado\nTrabajadores con su pre-nómina al día, no recalculados: "
                                        "2\nEgresados antes del período o liquidados, sus líneas eliminadas: Nombre2 "
                                        "Apellido2 (egreso 29/02/2024); Nombre4 Apellido4 (Liquidado)"));
    // Friday the 1st to Sunday the 10th; to Tuesday the 12th.
    EXPECT_EQ(linea(1, TDL)->monto, 10_d);
    EXPECT_EQ(linea(1, TSI)->monto, 1000_d);
    EXPECT_FALSE(linea(2, TSI));
    EXPECT_EQ(linea(3, TSI)->monto, 1200_d);
    EXPECT_FALSE(linea(4, TSI));
    EXPECT_EQ(cuenta_lineas(), 4 * numero_conceptos);

    // His lines carry the egress they were calculated with: current now.
    r = correr(corrida(1), familias_prenomina());
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.trabajadores, 0);
    EXPECT_EQ(r.omitidos, 4);
    EXPECT_TRUE(r.egresados.empty());
    // The egress taken back: the whole fortnight again.
    sql("update trabajador set fecha_egr=null where id_trabajador=1");
    r = correr(corrida(1), familias_prenomina());
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.trabajadores, 1);
    EXPECT_EQ(linea(1, TSI)->monto, 1500_d);
}

TEST_P(CorridaEmpleados, VacacionesDeVariosTrabajadoresEnUnaCorrida)
{
    // A vacation process whose concepts read each worker's own figures.
    proceso(30);
    concepto_formula(30, "V1", 9001, 1, "sDiasVacaD*TSUELDODIA");
    concepto_formula(30, "V2", 9002, 2, "TSDOINTV+sBonoVacaD+sDiasVacaT+sBonoVacaT+sConv1+sConv2");
    concepto_formula(30, "V3", 9003, 3, "sLunesPeriodo*1000+sSabados*100+sDomingos*10+sFeriados");
    ParametrosPrenomina comun;
    comun.desde = QDate(2024, 9, 2);
    comun.hasta = QDate(2024, 10, 6);
    comun.id_proceso = 30;
    comun.vacaciones = true;
    auto cifras = [](int n) {
        VacacionTrabajador v;
        v.cifras = {Decimal(15 + n), Decimal(7 + n), Decimal(n), Decimal(n), 2_d, 3_d, Decimal(4 + n), 4_d, 1_d};
        v.desde = QDate(2024, 9, 2);
        v.hasta = QDate(2024, 9, 20 + n);
        v.sueldo_integral = Decimal(1000 * n) + 0.35_d;
        v.sueldo_diario = dividir(v.sueldo_integral, 30_d, 2);
        return v;
    };
    ParametrosPrenomina juntos = comun;
    juntos.trabajadores_vacacion = {{2, cifras(2)}, {5, cifras(5)}};

    // One worker at a time, as a run of one.
    for (const int t : {2, 5}) {
        ParametrosPrenomina p = comun;
        p.id_trabajador = t;
        const VacacionTrabajador v = cifras(t);
        p.vacacion = v.cifras;
        p.vacacion_desde = v.desde;
        p.vacacion_hasta = v.hasta;
        p.sueldo_integral = v.sueldo_integral;
        p.sueldo_diario = v.sueldo_diario;
        ASSERT_TRUE(correr(p, familias_prenomina()).completada());
    }
    const QStringList uno_a_uno = lineas_completas();
    ASSERT_EQ(uno_a_uno.size(), 6);
    EXPECT_EQ(linea(5, 9001)->monto, 20_d * 166.68_d);
    EXPECT_EQ(linea(5, 9003)->monto, 4000_d + 900_d + 40_d + 1_d);  // four Mondays to 25 September
    sql("delete from trab_pre_nomina");

    ResultadoPrenomina r = correr(juntos, familias_prenomina());
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(r.trabajadores, 2);
    EXPECT_EQ(lineas_completas(), uno_a_uno);

    // Run again: each worker with lines on the start date is asked about
    // before anything is written; No keeps his lines and leaves him out.
    sql("update trab_pre_nomina set monto=99");
    std::vector<QString> preguntas;
    OpcionesPrenomina o;
    o.confirmar_recalculo = [&preguntas](const QString& pregunta) {
        preguntas.push_back(pregunta);
        return pregunta.contains("Nombre2");
    };
    r = calcular_prenomina(c(), juntos, o);
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    EXPECT_EQ(preguntas, (std::vector<QString>{
                             "El trabajador Nombre2 Apellido2 ya tiene una pre-nómina procesada, ¿desea re-calcular "
                             "los valores?",
                             "El trabajador Nombre5 Apellido5 ya tiene una pre-nómina procesada, ¿desea re-calcular "
                             "los valores?"}));
    EXPECT_EQ(r.trabajadores, 1);
    EXPECT_EQ(r.omitidos, 1);
    EXPECT_EQ(linea(2, 9001)->monto, 17_d * 66.68_d);
    EXPECT_EQ(linea(5, 9001)->monto, 99_d);
    EXPECT_EQ(cuenta_lineas(), 6);

    // Every one answered No: nothing to run, nothing changed.
    o.confirmar_recalculo = [](const QString&) {
        return false;
    };
    r = calcular_prenomina(c(), juntos, o);
    EXPECT_TRUE(r.cancelada);
    EXPECT_EQ(linea(5, 9001)->monto, 99_d);
}

}  // namespace
