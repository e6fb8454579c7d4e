// Salary bases over the posted payroll, on both kinds: month rows, ranges
// and months, the month loops, the housing-fund base and the additional
// data that count as salary.
#include "apoyo_motor.h"
#include "bd/conexion.h"
#include "engine/bases_salario.h"
#include "engine/nomina_convertida.h"

class BasesSalario : public PruebaMotor {
protected:
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        proceso(20);
        concepto(20, "SUELDO", 901, sueldo_integral);
        concepto(20, "BONO", 902, sueldo_integral | prestaciones);
        concepto(20, "DEDUC", 903, sueldo_integral | deduccion);
        concepto(20, "OTRO", 904);
        concepto(20, "HEXTRA", 905, sueldo_integral);
        concepto(20, "ADIC", 906, sueldo_integral);
        concepto(20, "VACA", 907, sueldo_integral);
        sql("update trab_conceptos set hora_extra=-1 where id_concepto_nomina=905");
        sql("update trab_conceptos set si_adic=-1 where id_concepto_nomina=906");
        sql("update trab_conceptos set vacaciones=-1 where id_concepto_nomina=907");
    }

    // A line of worker 7 in the run of the first half of that month of 2024.
    void quincena_bs(int concepto, int mes, const char* monto, int proceso = 20, int trabajador = 7)
    {
        linea_nomina(trabajador, proceso, concepto, {2024, mes, 1}, {2024, mes, 15}, mes, 2024, monto);
    }
};
TAZVEL_AMBOS_TIPOS(BasesSalario);

TEST_P(BasesSalario, MesesRangosYMesDelPeriodo)
{
    quincena_bs(901, 1, "1000");
    quincena_bs(902, 1, "200");
    quincena_bs(903, 1, "-50");
    quincena_bs(904, 1, "999");  // not integral
    quincena_bs(901, 2, "1100");
    quincena_bs(905, 2, "30");
    quincena_bs(906, 2, "20");
    quincena_bs(907, 2, "400");
    quincena_bs(901, 3, "1200", 20, 8);
    // A run that starts inside the range and ends after it.
    linea_nomina(7, 20, 901, {2024, 3, 16}, {2024, 4, 15}, 3, 2024, "5000");

    const auto meses = abrir_sueldos_mensuales(c(), {2024, 1, 1}, {2024, 3, 31}, 7);
    ASSERT_TRUE(meses);
    ASSERT_EQ(meses->size(), 2u);
    EXPECT_EQ((*meses)[0].anio, 2024);
    EXPECT_EQ((*meses)[0].mes, 1);
    EXPECT_EQ((*meses)[0].sueldo, 1150_d);
    EXPECT_EQ((*meses)[1].mes, 2);
    EXPECT_EQ((*meses)[1].sueldo, 1550_d);
    EXPECT_TRUE(abrir_sueldos_mensuales(c(), {2023, 1, 1}, {2023, 12, 31}, 7)->empty());

    EXPECT_EQ(sueldo_mes_fechas(c(), {2024, 1, 1}, {2024, 4, 15}, 7, false), 1150_d + 1550_d + 5000_d);
    EXPECT_EQ(sueldo_mes_fechas(c(), {2024, 1, 1}, {2024, 4, 14}, 7, false), 1150_d + 1550_d);
    EXPECT_EQ(sueldo_mes_fechas(c(), {2024, 1, 1}, {2024, 4, 15}, 7, true), 400_d);
    EXPECT_EQ(sueldo_mes_fechas(c(), {2024, 1, 1}, {2024, 4, 15}, 9, false), 0_d);

    struct Caso {
        int mes;
        ParteSueldoMes parte;
        Decimal total;
    } casos[] = {
        {1, ParteSueldoMes::SinBonos, 950_d},  // the bonus left out, the deduction in
        {2, ParteSueldoMes::Base, 1500_d},
        {2, ParteSueldoMes::HorasExtra, 30_d},
        {2, ParteSueldoMes::OtrasAsignaciones, 20_d},
        {3, ParteSueldoMes::Base, 5000_d},  // booked in March, whatever its dates
        {4, ParteSueldoMes::Base, 0_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mes);
        EXPECT_EQ(sueldo_mes_periodo(c(), {2024, k.mes, 10}, 7, k.parte), k.total);
    }
}

TEST_P(BasesSalario, BucleDeMeses)
{
    quincena_bs(901, 1, "1000");
    quincena_bs(902, 1, "200");
    quincena_bs(901, 2, "1100");
    quincena_bs(901, 3, "1200");
    // From 15 January to 10 March: the stepped date 15 March is after the end.
    EXPECT_EQ(sueldo_integral_mes(c(), {2024, 1, 15}, {2024, 3, 10}, 7, 0, false), 2300_d);
    EXPECT_EQ(sueldo_integral_mes(c(), {2024, 1, 15}, {2024, 3, 10}, 7, 0, true), 2100_d);
    EXPECT_EQ(sueldo_integral_mes(c(), {2024, 1, 31}, {2024, 3, 29}, 7, 0, false), 3500_d);  // 31/1, 29/2, 29/3
    EXPECT_EQ(sueldo_integral_mes(c(), {2024, 4, 1}, {2024, 3, 1}, 7, 0, false), 0_d);

    // The salary of the history at each month's end, plus the bonuses.
    sql("insert into trab_hist_sdo (ths_trab,ths_fecha,ths_sdo_ant,ths_var,ths_var_nom,ths_sdo_act) "
        "values (7,'2023-12-01',0,'','',3000)");
    sql("insert into trab_hist_sdo (ths_trab,ths_fecha,ths_sdo_ant,ths_var,ths_var_nom,ths_sdo_act) "
        "values (7,'2024-02-10',3000,'','',3600)");
    EXPECT_EQ(sueldo_integral_promedio(c(), {2024, 1, 1}, {2024, 2, 29}, 7, 0, false, false), 3000_d + 200_d + 3600_d);
    EXPECT_EQ(sueldo_integral_promedio(c(), {2024, 1, 1}, {2024, 2, 29}, 7, 0, true, false), 6600_d);
    // Prorated: February of a leap year counts 29 days over 30, of a common year 28.
    EXPECT_EQ(sueldo_integral_promedio(c(), {2024, 2, 1}, {2024, 2, 29}, 7, 0, false, true), 3480_d);
    EXPECT_EQ(sueldo_integral_promedio(c(), {2023, 2, 1}, {2023, 2, 28}, 7, 0, false, true), 0_d);
    sql("insert into trab_hist_sdo (ths_trab,ths_fecha,ths_sdo_ant,ths_var,ths_var_nom,ths_sdo_act) "
        "values (7,'2023-01-01',0,'','',1500)");
    EXPECT_EQ(sueldo_integral_promedio(c(), {2023, 2, 1}, {2023, 2, 28}, 7, 0, false, true), 1400_d);
}

// The month loop for many workers in one statement answers what it answers
// worker by worker: special processes a month late, bonuses left out or
// not, one process or all.
TEST_P(BasesSalario, BucleDeMesesDeVariosTrabajadores)
{
    proceso(24, true);
    concepto(24, "ESPECIAL", 941, sueldo_integral);
    concepto(24, "EBONO", 942, sueldo_integral | prestaciones);
    for (int trabajador : {7, 8}) {
        quincena_bs(901, 1, "1000", 20, trabajador);
        quincena_bs(902, 1, "200.125", 20, trabajador);
        quincena_bs(901, 2, "1100", 20, trabajador);
        quincena_bs(903, 3, "-40", 20, trabajador);
        quincena_bs(941, 12, "70", 24, trabajador);
        linea_nomina(trabajador, 24, 941, {2023, 12, 1}, {2023, 12, 15}, 12, 2023, "300");
        linea_nomina(trabajador, 24, 942, {2024, 2, 1}, {2024, 2, 15}, 2, 2024, "45");
    }
    quincena_bs(901, 1, "7", 20, 8);
    const QString ids = QStringLiteral("select id_trabajador from trabajador where id_trabajador>=?");
    struct Caso {
        QDate desde, hasta;
        int proceso;
        bool excluir_bonos;
    } casos[] = {
        {{2024, 1, 15}, {2024, 3, 10}, 0, false},  {{2024, 1, 15}, {2024, 3, 10}, 0, true},
        {{2024, 1, 31}, {2024, 3, 29}, 0, false},  {{2024, 1, 1}, {2024, 3, 31}, 24, false},
        {{2024, 1, 1}, {2024, 12, 31}, 20, false}, {{2024, 4, 1}, {2024, 3, 1}, 0, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.desde.toString().toStdString() + " " + std::to_string(k.proceso));
        const auto sueldos = sueldo_integral_mes(c(), k.desde, k.hasta, ids, {7}, k.proceso, k.excluir_bonos);
        ASSERT_TRUE(sueldos) << mensaje_de(sueldos);
        for (int trabajador : {7, 8}) {
            const auto uno = sueldo_integral_mes(c(), k.desde, k.hasta, trabajador, k.proceso, k.excluir_bonos);
            ASSERT_TRUE(uno);
            EXPECT_EQ(sueldos->count(trabajador) ? sueldos->at(trabajador) : 0_d, *uno) << trabajador;
        }
    }
    // The special run of December counts in January.
    EXPECT_EQ(sueldo_integral_mes(c(), {2024, 1, 1}, {2024, 1, 31}, ids, {7}, 24, false)->at(7), 300_d);

    // The months with the history's salary: the same figures as worker by
    // worker, a worker with bonuses and no history included.
    sql("insert into trab_hist_sdo (ths_trab,ths_fecha,ths_sdo_ant,ths_var,ths_var_nom,ths_sdo_act) "
        "values (7,'2023-12-01',0,'','',3000)");
    sql("insert into trab_hist_sdo (ths_trab,ths_fecha,ths_sdo_ant,ths_var,ths_var_nom,ths_sdo_act) "
        "values (7,'2024-02-10',3000,'','',3600)");
    struct CasoPromedio {
        QDate desde, hasta;
        bool excluir_bonos, prorratear;
        CambioEnFecha cambio;
    } promedios[] = {
        {{2024, 1, 1}, {2024, 2, 29}, false, false, CambioEnFecha::UltimoHasta},
        {{2024, 1, 1}, {2024, 2, 29}, true, false, CambioEnFecha::UltimoHasta},
        {{2024, 2, 1}, {2024, 3, 31}, false, true, CambioEnFecha::UltimoHasta},
        {{2024, 1, 31}, {2024, 1, 31}, false, false, CambioEnFecha::PrimeroDesde},
        {{2024, 4, 1}, {2024, 3, 1}, false, false, CambioEnFecha::UltimoHasta},
    };
    for (const CasoPromedio& k : promedios) {
        SCOPED_TRACE(k.desde.toString().toStdString() + " " + std::to_string(k.prorratear));
        const auto sueldos =
            sueldo_integral_promedio(c(), k.desde, k.hasta, ids, {7}, 0, k.excluir_bonos, k.prorratear, k.cambio);
        ASSERT_TRUE(sueldos) << mensaje_de(sueldos);
        for (int trabajador : {7, 8}) {
            const auto uno =
                sueldo_integral_promedio(c(), k.desde, k.hasta, trabajador, 0, k.excluir_bonos, k.prorratear, k.cambio);
            ASSERT_TRUE(uno);
            EXPECT_EQ(sueldos->count(trabajador) ? sueldos->at(trabajador) : 0_d, *uno) << trabajador;
        }
    }
}

TEST_P(BasesSalario, AdicionalesDeSueldo)
{
    sql("insert into trab_datos_adicionales (id_trabajador,id_adicional,descripcion,tipo,valor_1,valor_3,sueldo) "
        "values (7,'A1','PRIMA',1,150.25,0,-1)");
    sql("insert into trab_datos_adicionales (id_trabajador,id_adicional,descripcion,tipo,valor_1,valor_3,sueldo) "
        "values (7,'A2','OTRO',1,99,0,0)");
    sql("insert into trab_datos_adicionales (id_trabajador,id_adicional,descripcion,tipo,valor_1,valor_3,sueldo) "
        "values (7,'A3','NULO',1,NULL,0,-1)");
    EXPECT_EQ(adicional_sueldo(c(), 7), 150.25_d);
    EXPECT_EQ(adicional_sueldo(c(), 8), 0_d);
}

TEST_P(BasesSalario, BaseFaov)
{
    concepto(20, "ISLRFAOV", 941);
    concepto(20, "FAOV", 942, deduccion);
    concepto(20, "IVSS", 943);
    sql("update trab_conceptos set base_islr=-1,base_faov=-1 where id_concepto_nomina=941");
    sql("update trab_conceptos set base_faov=-1 where id_concepto_nomina=942");
    sql("update trab_conceptos set base_ivss=-1 where id_concepto_nomina=943");
    quincena_bs(941, 3, "1000");
    quincena_bs(942, 3, "-40");
    quincena_bs(943, 3, "555");  // another base
    quincena_bs(941, 4, "900");
    quincena_bs(941, 3, "333", 20, 8);
    sql("insert into trab_pre_nomina (id_proceso,id_nomina,id_trabajador,id_concepto,fecha_inicio,fecha_fin,monto,"
        "periodo,anio) values (20,1,7,941,'2024-05-01','2024-05-15',777,5,2024)");
    struct Caso {
        ConsultaBases consulta;
        Decimal siete, ocho;
    } casos[] = {
        {{0, 0, true, 3, 2024, {}, {}}, 960_d, 333_d},  // a concept of two bases counts, one of another base not
        {{0, 0, true, 0, 0, {2024, 3, 1}, {2024, 4, 30}}, 1860_d, 333_d},
        {{0, 0, true, 0, 0, {2024, 3, 1}, {2024, 4, 14}}, 960_d, 333_d},
        {{21, 0, true, 3, 2024, {}, {}}, 0_d, 0_d},
        {{0, 2, true, 3, 2024, {}, {}}, 0_d, 0_d},     // lines of another worker type
        {{0, 0, false, 5, 2024, {}, {}}, 777_d, 0_d},  // the pre-payroll
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.consulta.periodo);
        const auto b = bases_faov(c(), k.consulta, QStringLiteral("?,?,?"), {7, 8, 9});
        ASSERT_TRUE(b) << mensaje_de(b);
        EXPECT_EQ(b->count(7) ? b->at(7) : 0_d, k.siete);
        EXPECT_EQ(b->count(8) ? b->at(8) : 0_d, k.ocho);
        EXPECT_FALSE(b->count(9));
    }
    // The workers the subquery leaves out.
    EXPECT_FALSE(bases_faov(c(), {0, 0, true, 3, 2024, {}, {}}, QStringLiteral("?"), {8})->count(7));
}

// How far December 2024's payroll of worker 7 is converted, by his lines of
// integral-salary concepts and the calendar of their process.
TEST_P(BasesSalario, NominaConvertidaHastaElFinDelMes)
{
    proceso(30, true);  // special: not his salary's
    concepto(30, "ESP", 930, sueldo_integral);
    const QDate diciembre(2024, 12, 1);
    auto periodo = [this](const QDate& desde, const QDate& hasta, bool procesado) {
        sql("insert into trab_proceso_calendario (id_proceso,fecha_desde,fecha_hasta,procesado,periodo,anio,"
            "ult_nomina) values (20,?,?,?,12,2024,0)",
            {desde, hasta, procesado ? c().dialecto().valor_verdadero : 0});
    };
    auto faltan = [&](const QDate& egreso = QDate()) {
        const auto n = NominaConvertida::leer(c(), QStringLiteral("?"), {7}, diciembre, diciembre);
        EXPECT_TRUE(n) << mensaje_de(n);
        return n ? texto_sin_convertir(n->sin_convertir(7, diciembre, QDate(2020, 1, 6), egreso)) : QString();
    };
    const QString segunda = QStringLiteral("16/12/2024 - 31/12/2024 sin convertir");
    // No line of the month: not judged here.
    EXPECT_EQ(faltan(), QString());
    // The first fortnight alone, without a calendar; a special run or a
    // concept outside the integral salary fills nothing.
    linea_nomina(7, 20, 901, {2024, 12, 1}, {2024, 12, 15}, 12, 2024, "1000");
    linea_nomina(7, 30, 930, {2024, 12, 16}, {2024, 12, 31}, 12, 2024, "100");
    linea_nomina(7, 20, 904, {2024, 12, 16}, {2024, 12, 31}, 12, 2024, "100");
    EXPECT_EQ(faltan(), segunda);
    EXPECT_EQ(faltan({2024, 12, 15}), QString());  // he left on the 15th
    EXPECT_EQ(faltan({2024, 12, 20}), QStringLiteral("16/12/2024 - 20/12/2024 sin convertir"));
    // The calendar: its second period open, then converted without him.
    periodo({2024, 12, 1}, {2024, 12, 15}, true);
    periodo({2024, 12, 16}, {2024, 12, 31}, false);
    EXPECT_EQ(faltan(), segunda);
    sql("update trab_proceso_calendario set procesado=? where fecha_desde=?",
        {c().dialecto().valor_verdadero, QDate(2024, 12, 16)});
    EXPECT_EQ(faltan(), QString());
    // Without the calendar, his own line of the second fortnight.
    sql("delete from trab_proceso_calendario");
    linea_nomina(7, 20, 902, {2024, 12, 16}, {2024, 12, 31}, 12, 2024, "1000");
    EXPECT_EQ(faltan(), QString());
}

TEST_P(BasesSalario, FallosAlLlamador)
{
    sql("drop table trab_nomina");
    EXPECT_TRUE(fallo_con_mensaje(abrir_sueldos_mensuales(c(), {2024, 1, 1}, {2024, 3, 31}, 7)));
    EXPECT_TRUE(fallo_con_mensaje(sueldo_integral_mes(c(), {2024, 1, 1}, {2024, 3, 31}, 7, 0, false)));
    EXPECT_TRUE(fallo_con_mensaje(bases_faov(c(), {0, 0, true, 3, 2024, {}, {}}, QStringLiteral("?"), {7})));
}
