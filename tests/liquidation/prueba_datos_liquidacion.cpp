// The liquidation window's screen values: service time, fractional days,
// overdue periods, profit sharing, food-ticket days and the salary months.
#include "bd/conexion.h"
#include "common/formato.h"
#include "engine/apoyo_motor.h"
#include "liquidation/datos_liquidacion.h"

namespace {

EntradaDatosLiquidacion entrada(const QDate& ingreso, const QDate& egreso)
{
    EntradaDatosLiquidacion e;
    e.ingreso = ingreso;
    e.egreso = egreso;
    e.dias_vac_ley = 15;
    e.dias_bono_ley = 15;
    e.utilidad = 30;
    return e;
}

}  // namespace

TEST(DatosLiquidacion, ValoresDePantalla)
{
    struct Caso {
        const char* nombre;
        EntradaDatosLiquidacion e;
        int anios, meses, dias;
        Decimal adicionales, vacaciones, bono;
        int vencidas;
        Decimal utilidad;
        int cesta;
    };
    auto con = [](EntradaDatosLiquidacion e, auto cambio) {
        cambio(e);
        return e;
    };
    const QDate a(2021, 1, 31), b(2024, 3, 1);
    const Caso casos[] = {
        {"tres años y un mes", entrada(a, b), 3, 1, 2, 3_d, 1.5_d, 1.5_d, 3, 2.5_d, 1},
        {"once meses", entrada({2023, 5, 10}, {2024, 4, 25}), 0, 11, 16, 0_d, 13.75_d, 13.75_d, 0, 27.5_d, 25},
        {"día prestado del mes de ingreso", entrada({2020, 3, 15}, {2023, 9, 14}), 3, 5, 31, 3_d, 7.5_d, 7.5_d, 3,
         12.5_d, 14},
        // Under a month: / 12 / 30 times the days; the profit sharing of the
        // interest method 2 is the per-day rate.
        {"egreso el día de ingreso", entrada({2023, 5, 10}, {2023, 5, 10}), 0, 0, 1, 0_d, 0.041667_d, 0.041667_d, 0,
         0.08333_d, 10},
        {"menos de un mes, otro método",
         con(entrada({2023, 5, 10}, {2023, 5, 10}), [](auto& e) { e.metodo_interes = 1; }), 0, 0, 1, 0_d, 0.041667_d,
         0.041667_d, 0, 2.5_d, 10},
        {"aniversario exacto", entrada({2020, 3, 15}, {2023, 3, 15}), 3, 0, 1, 3_d, 0_d, 0_d, 3, 0_d, 15},
        {"un año, adicional desde el segundo",
         con(entrada({2022, 3, 15}, {2023, 4, 15}), [](auto& e) { e.segundo_adicional = true; }), 1, 1, 1, 0_d, 1.25_d,
         1.25_d, 1, 2.5_d, 15},
        {"un año, adicional desde el primero", entrada({2022, 3, 15}, {2023, 4, 15}), 1, 1, 1, 1_d, 1.333333_d,
         1.333333_d, 1, 2.5_d, 15},
        {"dos años, adicional desde el segundo",
         con(entrada({2021, 3, 15}, {2023, 4, 15}), [](auto& e) { e.segundo_adicional = true; }), 2, 1, 1, 2_d,
         1.416667_d, 1.416667_d, 2, 2.5_d, 15},
        {"más vacaciones confirmadas que años", con(entrada(a, b), [](auto& e) { e.vacaciones_confirmadas = 5; }), 3, 1,
         2, 3_d, 1.5_d, 1.5_d, 0, 2.5_d, 1},
        {"egreso un 31", entrada({2023, 1, 10}, {2024, 5, 31}), 1, 4, 22, 1_d, 5.333333_d, 5.333333_d, 1, 10_d, 31},
        {"días del tipo de trabajador", con(entrada(a, b), [](auto& e) { e.dias_utilidad_tipo = 45; }), 3, 1, 2, 3_d,
         1.5_d, 1.5_d, 3, 45_d, 1},
        // With a fiscal month: the twelfths of the fiscal year across years
        // (1 January to 1 March, 2), the months of service within one.
        {"mes fiscal, años distintos", con(entrada(a, b), [](auto& e) { e.mes_fiscal = 1; }), 3, 1, 2, 3_d, 1.5_d,
         1.5_d, 3, 5_d, 1},
        {"mes fiscal, un mismo año", con(entrada({2024, 1, 10}, {2024, 6, 10}), [](auto& e) { e.mes_fiscal = 1; }), 0,
         5, 1, 0_d, 6.25_d, 6.25_d, 0, 12.5_d, 10},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const DatosLiquidacion d = leido(calcular_datos_liquidacion(k.e));
        EXPECT_EQ(d.servicio.anios, k.anios);
        EXPECT_EQ(d.servicio.meses, k.meses);
        EXPECT_EQ(d.dias_servicio, k.dias);
        EXPECT_EQ(d.dias_adicionales, k.adicionales);
        EXPECT_EQ(d.dias_vacaciones, k.vacaciones);
        EXPECT_EQ(d.dias_bono, k.bono);
        EXPECT_EQ(d.vacaciones_vencidas, k.vencidas);
        EXPECT_EQ(d.dias_utilidad, k.utilidad);
        EXPECT_EQ(d.dias_cesta, k.cesta);
        EXPECT_EQ(d.utilidad_desde, k.e.egreso.addMonths(-12));
        EXPECT_EQ(d.utilidad_hasta, k.e.egreso);
    }
    // As the boxes show them.
    EXPECT_EQ(formatear_monto(leido(calcular_datos_liquidacion(entrada(a, b))).dias_vacaciones),
              QStringLiteral("1,50"));
}

TEST(DatosLiquidacion, UtilidadesDelAnioFiscal)
{
    // Across years, the twelfths from the start of the fiscal year that holds
    // the egress (the hire date when later) to the egress; within a year the
    // months of service. A click on the fiscal month gives the same as the
    // recalculation.
    struct Caso {
        const char* nombre;
        QDate ingreso, egreso;
        int mes_fiscal;
        Decimal utilidad;
    } casos[] = {
        // 1 January to 30 November 2026: 333 days, 11 months: 30 x 11/12.
        {"José: 15/03/2025 a 30/11/2026", {2025, 3, 15}, {2026, 11, 30}, 1, 27.5_d},
        {"un mismo año: los meses de servicio", {2024, 1, 10}, {2024, 6, 10}, 1, 12.5_d},
        // 1 March to 10 June: 101 days, 3 months.
        {"desde marzo", {2021, 1, 31}, {2024, 6, 10}, 3, 7.5_d},
        // October comes after the egress: the fiscal year began in October
        // 2023; 166 days, 6 months.
        {"el año fiscal empezó el año anterior", {2020, 3, 1}, {2024, 3, 15}, 10, 15_d},
        // Hired in that fiscal year: from the hire, 105 days, 3,5 months to 4.
        {"contratado dentro del año fiscal", {2023, 12, 1}, {2024, 3, 15}, 10, 10_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        EntradaDatosLiquidacion e = entrada(k.ingreso, k.egreso);
        e.mes_fiscal = k.mes_fiscal;
        const DatosLiquidacion d = leido(calcular_datos_liquidacion(e));
        EXPECT_EQ(d.dias_utilidad, k.utilidad);
        EXPECT_EQ(dias_utilidad(e, tiempo_servicio(e.ingreso, e.egreso)), k.utilidad);
        e.dias_utilidad_tipo = 45;
        EXPECT_EQ(dias_utilidad(e, d.servicio), 45_d);
    }
    EXPECT_EQ(leido(calcular_datos_liquidacion(entrada({2024, 1, 10}, {2024, 6, 10}))).dias_utilidad.texto(),
              QStringLiteral("12,5"));
}

TEST(DatosLiquidacion, MesesLiq)
{
    const QDate inicio(2024, 1, 1);
    struct Caso {
        int dias, meses;
    } casos[] = {{45, 2}, {75, 2}, {15, 0}, {0, 0}, {-20, 0}, {360, 12}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.dias);
        EXPECT_EQ(MesesLiq(inicio, inicio.addDays(k.dias)), k.meses);
    }
}

class DatosLiquidacionBD : public PruebaMotor {
protected:
    bool necesita_base_propia() const override { return false; }
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        proceso(20);
        concepto(20, "SUELDO", 1001, sueldo_integral);
        concepto(20, "INT", 1002, interes);
    }
};
TAZVEL_AMBOS_TIPOS(DatosLiquidacionBD);

TEST_P(DatosLiquidacionBD, ProcesarSueldoVariable)
{
    linea_nomina(7, 20, 1001, {2024, 3, 15}, {2024, 3, 15}, 3, 2024, "300");
    for (int mes = 4; mes <= 12; ++mes)
        linea_nomina(7, 20, 1001, {2023, mes, 1}, {2023, mes, 28}, mes, 2023, "100");
    struct Caso {
        const char* nombre;
        QDate desde, hasta;
        int meses;
        Decimal total, sueldo;
    } casos[] = {
        // Equal dates: no month boundary, the salary base is the total.
        {"fechas iguales", {2024, 3, 15}, {2024, 3, 15}, 0, 300_d, 300_d},
        {"doce meses", {2023, 3, 15}, {2024, 3, 15}, 12, 1200_d, 100_d},
        {"sin nómina", {2022, 1, 1}, {2022, 6, 30}, 5, 0_d, 0_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const SueldoVariable s = leido(procesar_sueldo_variable(c(), k.desde, k.hasta, 7));
        EXPECT_EQ(s.meses, k.meses);
        EXPECT_EQ(s.total, k.total);
        EXPECT_EQ(s.sueldo, k.sueldo);
    }
}

TEST_P(DatosLiquidacionBD, InteresPorPagarAlAbrir)
{
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_int_mensual) values "
        "(7,1,2024,30),(7,2,2024,20),(7,3,2024,99),(8,1,2024,10)");
    linea_nomina(7, 20, 1002, {2024, 1, 1}, {2024, 1, 31}, 1, 2024, "-15");
    linea_nomina(8, 20, 1002, {2024, 1, 1}, {2024, 1, 31}, 1, 2024, "25");
    const QDate hoy(2024, 6, 1);
    const QDate ingreso(2020, 1, 6);
    // The ledger up to the liquidation month, less the interest paid; the
    // line says which months it is, or why it is 0. A figure the clerk typed
    // says so and names the ledger's, as its stored line tells it apart.
    struct Caso {
        int trabajador;
        QDate egreso;
        Decimal monto;
        QString motivo;
        QString escrito;
    } casos[] = {
        {7,
         {2024, 2, 10},
         35_d,
         QStringLiteral("Intereses de 01/2024 a 02/2024 menos pagados en nómina"),
         QStringLiteral("Escrito a mano; libro 35,00 (01/2024-02/2024)")},
        {7,
         {2024, 1, 31},
         15_d,
         QStringLiteral("Intereses de 01/2024 menos pagados en nómina"),
         QStringLiteral("Escrito a mano; libro 15,00 (01/2024)")},
        {8,
         {2024, 2, 10},
         0_d,
         QStringLiteral("Pagados en nómina (25,00)"),
         QStringLiteral("Escrito a mano; libro 0,00")},
        {9,
         {2024, 2, 10},
         0_d,
         QStringLiteral("Sin meses en el libro de prestaciones"),
         QStringLiteral("Escrito a mano; libro 0,00")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.trabajador);
        const InteresPorPagar i = leido(interes_por_pagar(c(), k.trabajador, ingreso, k.egreso, hoy));
        EXPECT_EQ(i.monto, k.monto);
        EXPECT_EQ(motivo_interes(i, false), k.motivo);
        EXPECT_EQ(motivo_interes(i, true), k.escrito);
        EXPECT_TRUE(interes_escrito_a_mano(k.escrito));
        EXPECT_FALSE(interes_escrito_a_mano(k.motivo));
    }
    // What lines stored before said of any figure that differed from the
    // ledger's: no sign the clerk typed it.
    EXPECT_FALSE(interes_escrito_a_mano(QStringLiteral("Escrito a mano")));
    // A ledger month without interest.
    sql("insert into trab_intereses (ti_id_trabajador, ti_periodo, ti_anio, ti_int_mensual) values (9,1,2024,0)");
    EXPECT_EQ(motivo_interes(leido(interes_por_pagar(c(), 9, ingreso, {2024, 2, 10}, hoy)), false),
              QStringLiteral("Sin intereses en el libro hasta 01/2024"));
    // No egress: refused naming its box, not computed as nothing.
    EXPECT_TRUE(rechazo_de(interes_por_pagar(c(), 7, ingreso, {}, hoy)).contains(QStringLiteral("«Fecha Egreso:»")));
}

TEST_P(DatosLiquidacionBD, TrabajadorComoLoCargaLaVentana)
{
    sql("update trabajador set sueldo=1000, venezolano='V', apellido=null where id_trabajador=8");
    sql("update trabajador set sueldo=1000, venezolano='E', cc_pso='2.1.01', cc_ant=null where id_trabajador=7");
    sql("insert into trab_datos_adicionales (id_trabajador, id_adicional, valor_1, valor_3, sueldo) values "
        "(7,'1',250,0,?)",
        {c().dialecto().valor_verdadero});
    const QDate egreso(2024, 3, 31);
    // The integral salary of the egress month below the record's: the
    // record's, with the additional salary data unless "Sueldo Ficha".
    linea_nomina(7, 20, 1001, {2024, 3, 1}, {2024, 3, 31}, 3, 2024, "900");
    const auto t = leido(leer_trabajador_liquidacion(c(), 7, egreso, false));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->nombre, QStringLiteral("Nombre7 Apellido7 E 7000"));
    EXPECT_EQ(t->sueldo_integral_egreso, 900_d);
    EXPECT_EQ(t->sueldo_base, 1250_d);
    EXPECT_EQ(t->cuenta_prestaciones, QStringLiteral("2.1.01"));
    EXPECT_EQ(t->cuenta_anticipos, QString());
    EXPECT_EQ(leido(leer_trabajador_liquidacion(c(), 7, egreso, true))->sueldo_base, 1000_d);
    // Above it: the integral salary.
    linea_nomina(7, 20, 1001, {2024, 3, 1}, {2024, 3, 31}, 3, 2024, "600");
    EXPECT_EQ(leido(leer_trabajador_liquidacion(c(), 7, egreso, false))->sueldo_base, 1500_d);
    // A missing surname leaves nationality and number.
    EXPECT_EQ(leido(leer_trabajador_liquidacion(c(), 8, egreso, false))->nombre, QStringLiteral("V 8000"));
    EXPECT_FALSE(leido(leer_trabajador_liquidacion(c(), 99, egreso, false)));
}

TEST_P(DatosLiquidacionBD, LasLlamadasRechazanFechasImposibles)
{
    // Whoever calls them: an egress before the hire, or none, is refused
    // naming the box, never computed.
    const QDate ingreso(2024, 3, 10), antes(2024, 2, 10);
    const QString anterior = QStringLiteral("es anterior a la fecha de ingreso (10/03/2024)");
    const QString sin_egreso = QStringLiteral("Falta la fecha de egreso");
    struct Caso {
        const char* llamada;
        QString rechazo;
        QString dice;
    } casos[] = {
        {"datos, egreso anterior", rechazo_de(calcular_datos_liquidacion(entrada(ingreso, antes))), anterior},
        {"datos, sin egreso", rechazo_de(calcular_datos_liquidacion(entrada(ingreso, {}))), sin_egreso},
        {"datos, sin ingreso", rechazo_de(calcular_datos_liquidacion(entrada({}, antes))),
         QStringLiteral("Falta la fecha de ingreso")},
        {"literal C, egreso anterior", rechazo_de(literal_c_liquidacion(c(), 7, ingreso, antes, true, false)),
         anterior},
        {"literal C, sin egreso", rechazo_de(literal_c_liquidacion(c(), 7, ingreso, {}, true, false)), sin_egreso},
        {"libro, sin egreso", rechazo_de(prestaciones_para_liquidar(c(), 7, QStringLiteral("Nombre7"), ingreso, {})),
         sin_egreso},
        // The dates first: no ledger months to process before the hire.
        {"libro, egreso anterior",
         rechazo_de(prestaciones_para_liquidar(c(), 7, QStringLiteral("Nombre7"), ingreso, antes)), anterior},
        {"interés, egreso anterior", rechazo_de(interes_por_pagar(c(), 7, ingreso, antes, antes)), anterior},
        {"interés, sin ingreso", rechazo_de(interes_por_pagar(c(), 7, {}, antes, antes)),
         QStringLiteral("«Fecha Ingreso:»")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.llamada);
        EXPECT_TRUE(k.rechazo.contains(k.dice)) << k.rechazo.toStdString();
    }
}
