// The monthly interest-rate figures: years created whole and once, a year's
// months read in month order, and only the months given written back; every
// change in one transaction.
#include "bd/consulta.h"
#include "common/contexto.h"
#include "common/sesion.h"
#include "masters/tasa_interes.h"
#include "support/base_prueba.h"
#include "support/resultados.h"

class TasaInteres : public PruebaBD {
protected:
    EstadoBase estado_inicial() const override { return EstadoBase::PrimerIngreso; }
    // The company grants the law's 30 days of profit sharing.
    void preparar() override { ASSERT_TRUE(ejecutar_sql(c(), "update empresa set emp_utilidad=30")); }
    Contexto ctx() const { return contexto_de(sesion()); }

    qint64 meses(int anio)
    {
        return valor_unico(c(), "select count(*) from trab_tasa_interes where tasa_periodo=?", {anio}).toLongLong();
    }
    qint64 auditorias(const QString& accion)
    {
        return valor_unico(c(), "select count(*) from trab_auditoria where ta_accion=?", {accion}).toLongLong();
    }
    void mes(int anio, int m, const char* porc, const char* utilidad, const char* vacacion)
    {
        ASSERT_TRUE(ejecutar_sql(c(),
                                 QStringLiteral("insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_porc, "
                                                "tasa_utilidad, tasa_vacacion) values (?,?,%1,%2,%3)")
                                     .arg(QLatin1String(porc), QLatin1String(utilidad), QLatin1String(vacacion)),
                                 {anio, m}));
    }
    // (porc, utilidad, vacacion) of a stored month.
    std::tuple<Decimal, Decimal, Decimal> figuras(int anio, int m)
    {
        Consulta q(c(),
                   "select tasa_porc, tasa_utilidad, tasa_vacacion from trab_tasa_interes "
                   "where tasa_periodo=? and tasa_mes=?");
        EXPECT_TRUE(q.ejecutar({anio, m}) && q.siguiente()) << anio << "/" << m;
        return {q.decimal(0, 5).value_or(-1), q.decimal(1, 5).value_or(-1), q.decimal(2, 5).value_or(-1)};
    }
    // A trigger that makes the statements of `anio` fail (`accion`: INSERT
    // or UPDATE).
    void rechazar(const char* accion, int anio)
    {
        const QString sql =
            es_servidor() ? QStringLiteral(
                                "create trigger rechazo before %1 on trab_tasa_interes for each row begin "
                                "if new.tasa_periodo=%2 and new.tasa_mes=7 then signal sqlstate '45000' "
                                "set message_text='rechazado'; end if; end")
                          : QStringLiteral(
                                "create trigger rechazo before %1 on trab_tasa_interes when "
                                "new.tasa_periodo=%2 and new.tasa_mes=7 begin select raise(abort,'rechazado'); end");
        ASSERT_TRUE(ejecutar_sql(c(), sql.arg(QLatin1String(accion)).arg(anio)));
    }
};
TAZVEL_AMBOS_TIPOS(TasaInteres);

TEST_P(TasaInteres, CreaLosDoceMesesUnaSolaVez)
{
    Resultado<PeriodosCreados> r = crear_periodos(c(), ctx(), {2022}, "0,25", "");
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(r->anios, std::vector<int>{2022});
    // Their rate is 0 until typed: said, since a month at 0 % earns nothing.
    EXPECT_EQ(r->aviso,
              "Los meses creados (2022) tienen la tasa de interés (\"%\") en 0: escriba la de cada mes en esta "
              "ventana y guárdela. Un mes en 0 % no gana intereses: la garantía y el cuadro de prestaciones no lo "
              "calculan mientras siga en 0.");
    Consulta q(c(), "select tasa_mes from trab_tasa_interes where tasa_periodo=2022 order by tasa_mes");
    ASSERT_TRUE(q.ejecutar());
    for (int m = 1; m <= 12; ++m) {
        ASSERT_TRUE(q.siguiente());
        EXPECT_EQ(q.entero(0), m);
        EXPECT_EQ(figuras(2022, m), std::make_tuple(Decimal(0), 0.25_d, Decimal(0))) << m;
    }
    EXPECT_FALSE(q.siguiente());

    // Ticked again: nothing added, nothing said.
    r = crear_periodos(c(), ctx(), {2022}, "0,9", "9");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->anios.empty());
    EXPECT_EQ(r->aviso, "");
    EXPECT_EQ(meses(2022), 12);
    EXPECT_EQ(figuras(2022, 1), std::make_tuple(Decimal(0), 0.25_d, Decimal(0)));
    EXPECT_EQ(auditorias("Creó períodos para el calculo de intereses"), 2);
}

TEST_P(TasaInteres, FigurasDeLosMesesNuevos)
{
    struct Caso {
        const char* utilidad;
        const char* vacacion;
        Decimal esperada_utilidad;
        Decimal esperada_vacacion;
    } casos[] = {
        {"", "", 0.08333_d, 0},  // the company's 30 days / 360
        {"0,5", "1,5", 0.5_d, 1.5_d}, {"", "2.5", 0.08333_d, 2.5_d}, {"0,12345", "", 0.12345_d, 0}, {"0", "", 0, 0},
    };
    int anio = 2000;
    for (const auto& caso : casos) {
        ++anio;
        const Resultado<PeriodosCreados> r = crear_periodos(c(), ctx(), {anio}, caso.utilidad, caso.vacacion);
        ASSERT_TRUE(r.ok()) << caso.utilidad << " " << r.error().mensaje().toStdString();
        EXPECT_EQ(figuras(anio, 12), std::make_tuple(Decimal(0), caso.esperada_utilidad, caso.esperada_vacacion))
            << caso.utilidad << " / " << caso.vacacion;
    }
    // A figure that is no number is refused naming its box before anything.
    EXPECT_EQ(rechazo_de(crear_periodos(c(), ctx(), {2020}, "1,2,3", "")),
              "El campo Utilidad «1,2,3» no es un número válido");
    EXPECT_EQ(rechazo_de(crear_periodos(c(), ctx(), {2020}, "", "no")),
              "El campo Vacaciones «no» no es un número válido");
    EXPECT_EQ(rechazo_de(crear_periodos(c(), ctx(), {2020}, "", "-1,25")),
              "La cifra de Vacaciones (-1,25) no puede ser menor que 0");
    // What the column cannot hold is refused, never rounded.
    EXPECT_EQ(rechazo_de(crear_periodos(c(), ctx(), {2020}, "0,123456", "")), "El campo Utilidad admite 5 decimales");
    EXPECT_EQ(rechazo_de(crear_periodos(c(), ctx(), {2020}, "", "10.000.000,000007")),
              "El campo Vacaciones admite 5 decimales");
    EXPECT_EQ(meses(2020), 0);
}

// "Utilidad" left empty takes the company's profit-sharing days over 360,
// and says so; a company that gives none either refuses, naming both
// places, and nothing is created (0 typed is a factor given).
TEST_P(TasaInteres, UtilidadVaciaTomaLosDiasDeLaEmpresa)
{
    const Resultado<PeriodosCreados> r = crear_periodos(c(), ctx(), {2026}, " ", "");
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(std::get<1>(figuras(2026, 7)), 0.08333_d);
    EXPECT_TRUE(r->aviso.startsWith(
        "La Utilidad de los meses creados es 0,08333: los 30 días de utilidades de la empresa (\"Utilidad:\" "
        "en la pestaña \"General\" de la ventana Empresa) entre 360, pues la casilla Utilidad quedó vacía.\nLos "
        "meses creados (2026) tienen la tasa de interés"))
        << r->aviso.toStdString();

    for (const char* dias : {"null", "0"}) {
        SCOPED_TRACE(dias);
        ASSERT_TRUE(ejecutar_sql(c(), QStringLiteral("update empresa set emp_utilidad=") + QLatin1String(dias)));
        EXPECT_EQ(mensaje_de(crear_periodos(c(), ctx(), {2025}, "", "")),
                  "Escriba la Utilidad de los años nuevos (el factor de utilidades: los días del año entre 360), o "
                  "los días de utilidades de la empresa en \"Utilidad:\" de la pestaña \"General\" de la ventana "
                  "Empresa (Configuración → Empresa): sin ninguno de los dos, sus meses tendrían factor 0 y el "
                  "salario integral no llevaría alícuota de utilidades. Si la empresa no paga utilidades, escriba 0 "
                  "en la Utilidad.");
        EXPECT_EQ(meses(2025), 0);
    }
    // Nothing to create: nothing asked of the company.
    EXPECT_TRUE(crear_periodos(c(), ctx(), {2026}, "", "").ok());
}

TEST_P(TasaInteres, AnioConAlgunMesSeDejaComoEsta)
{
    mes(2021, 5, "1", "0", "0");
    const Resultado<PeriodosCreados> r = crear_periodos(c(), ctx(), {2021, 2020}, "", "");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->anios, std::vector<int>{2020});
    EXPECT_EQ(meses(2021), 1);
    EXPECT_EQ(meses(2020), 12);
    EXPECT_EQ(*periodos_tasa(c()), (std::vector<int>{2020, 2021}));
}

TEST_P(TasaInteres, UnaFallaNoDejaNingunAnio)
{
    rechazar("insert", 2021);
    const Resultado<PeriodosCreados> r = crear_periodos(c(), ctx(), {2020, 2021}, "", "");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error().mensaje().startsWith("Ha sucedido el siguiente error: "))
        << r.error().mensaje().toStdString();
    EXPECT_EQ(meses(2020), 0);
    EXPECT_EQ(meses(2021), 0);
}

TEST_P(TasaInteres, LeeEnOrdenDeMesYGuardaSoloLosMesesDados)
{
    mes(2023, 3, "3", "0.3", "30");
    mes(2023, 1, "1", "0.1", "10");
    mes(2023, 2, "2", "NULL", "20");
    const auto leidos = tasas_del_periodo(c(), 2023);
    ASSERT_TRUE(leidos);
    ASSERT_EQ(leidos->size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*leidos)[i].mes, i + 1);
    EXPECT_EQ((*leidos)[0].utilidad, 0.1_d);
    EXPECT_EQ((*leidos)[1].utilidad, 0);  // NULL
    EXPECT_EQ((*leidos)[2].vacacion, 30);
    EXPECT_TRUE(tasas_del_periodo(c(), 1999)->empty());

    // Months 1 and 2 written; month 3 untouched; month 4, which the year
    // lacks, not created.
    const Resultado<void> r =
        guardar_tasas(c(), ctx(), 2023, {{1, 1.5_d, 0.12345_d, 2}, {2, 0, 1, 1.25_d}, {4, 9, 0.5_d, 9}});
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(figuras(2023, 1), std::make_tuple(1.5_d, 0.12345_d, Decimal(2)));
    EXPECT_EQ(figuras(2023, 2), std::make_tuple(Decimal(0), Decimal(1), 1.25_d));
    EXPECT_EQ(figuras(2023, 3), std::make_tuple(Decimal(3), 0.3_d, Decimal(30)));
    EXPECT_EQ(meses(2023), 3);
    EXPECT_EQ(auditorias("Actualizó al formulario tasa de interes "), 1);
}

TEST_P(TasaInteres, GuardarFueraDeRangoOConFallaNoEscribeNada)
{
    for (int m = 1; m <= 12; ++m)
        mes(2024, m, "1", "1", "1");
    // What a column cannot hold is refused naming the figure, its month and
    // the limit, never rounded (a sixth decimal included).
    const Decimal enorme = 100000000_d * 10000000_d;
    const struct {
        TasaMes mes;
        const char* rechazo;
    } casos[] = {
        {{2, 10000000.000007_d, 0, 0}, "El campo % del mes 2 admite 5 decimales"},
        {{2, 10000000000_d, 0, 0}, "El campo % del mes 2 admite hasta 9.999.999.999,99999"},
        {{2, enorme, 0, 0}, "El campo % del mes 2 admite hasta 9.999.999.999,99999"},
        {{2, 0, 0, 10000000.000007_d}, "El campo Vacaciones del mes 2 admite 5 decimales"},
        {{2, 0, 0.123456_d, 0}, "El campo Utilidad del mes 2 admite 5 decimales"},
    };
    Resultado<void> r;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.rechazo);
        r = guardar_tasas(c(), ctx(), 2024, {{1, 5, 0.5_d, 5}, k.mes});
        EXPECT_EQ(mensaje_de(r), QString::fromUtf8(k.rechazo));
        EXPECT_EQ(figuras(2024, 1), std::make_tuple(Decimal(1), Decimal(1), Decimal(1)));
    }
    // A vacation figure below 0 is refused naming its month.
    r = guardar_tasas(c(), ctx(), 2024, {{1, 5, 0.5_d, 5}, {2, 5, 0.5_d, -1.25_d}});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().mensaje(), "La cifra de Vacaciones del mes 2 (-1,25) no puede ser menor que 0");
    EXPECT_EQ(figuras(2024, 1), std::make_tuple(Decimal(1), Decimal(1), Decimal(1)));

    // Month 7 fails: the six before it stay as they were.
    rechazar("update", 2024);
    std::vector<TasaMes> todos;
    for (int m = 1; m <= 12; ++m)
        todos.push_back({m, 5, 0.5_d, 5});
    r = guardar_tasas(c(), ctx(), 2024, todos);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error().mensaje().isEmpty());
    EXPECT_EQ(figuras(2024, 1), std::make_tuple(Decimal(1), Decimal(1), Decimal(1)));
    EXPECT_EQ(figuras(2024, 6), std::make_tuple(Decimal(1), Decimal(1), Decimal(1)));
    EXPECT_EQ(auditorias("Actualizó al formulario tasa de interes "), 0);

    // The column's own largest is a rate, stored as given.
    r = guardar_tasas(c(), ctx(), 2024, {{2, 9999999999.99999_d, 0, 0}});
    ASSERT_TRUE(r.ok()) << r.error().mensaje().toStdString();
    EXPECT_EQ(std::get<0>(figuras(2024, 2)), 9999999999.99999_d);
}

// "Utilidad" is the share of the year paid as profit sharing: 30 typed as
// days would make the ledger pay thirty years' pay a year. It is refused,
// with the factor of those days, and nothing is written.
TEST_P(TasaInteres, UtilidadQueNoEsUnFactor)
{
    for (int m = 1; m <= 12; ++m)
        mes(2024, m, "1", "0.08333", "15");
    struct Caso {
        Decimal utilidad;
        const char* mensaje;  // empty: taken
    } casos[] = {
        {30,
         "La Utilidad del mes 3 (30) no es un factor de utilidades: escriba la fracción del año entre 0 y 1, los "
         "días entre 360 (30 días son 0,08333)"},
        {-0.1_d,
         "La Utilidad del mes 3 (-0,1) no es un factor de utilidades: escriba la fracción del año entre 0 y 1, "
         "los días entre 360"},
        {0.33333_d, ""},
        {0, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.utilidad.texto().toStdString());
        const Resultado<void> r = guardar_tasas(c(), ctx(), 2024, {{2, 1, 0.1_d, 15}, {3, 1, k.utilidad, 15}});
        EXPECT_EQ(mensaje_de(r), QString::fromUtf8(k.mensaje));
        const Decimal guardada = std::get<1>(figuras(2024, 2));
        EXPECT_EQ(guardada, *k.mensaje ? 0.08333_d : 0.1_d);
    }
    const Resultado<PeriodosCreados> r = crear_periodos(c(), ctx(), {2025}, "30", "15");
    EXPECT_EQ(mensaje_de(r),
              "La Utilidad (30) no es un factor de utilidades: escriba la fracción del año entre 0 y "
              "1, los días entre 360 (30 días son 0,08333)");
    EXPECT_EQ(meses(2025), 0);
}

// A rate below 0 would take interest from the worker: refused naming the
// month, nothing written; 0 is a rate.
TEST_P(TasaInteres, TasaNegativa)
{
    for (int m = 1; m <= 12; ++m)
        mes(2024, m, "12", "0.08333", "15");
    const Resultado<void> r = guardar_tasas(c(), ctx(), 2024, {{2, 0, 0.1_d, 15}, {3, -24, 0.1_d, 15}});
    EXPECT_EQ(mensaje_de(r), "La tasa de interés del mes 3 (-24) no puede ser menor que 0");
    EXPECT_EQ(figuras(2024, 2), std::make_tuple(Decimal(12), 0.08333_d, Decimal(15)));
    EXPECT_EQ(figuras(2024, 3), std::make_tuple(Decimal(12), 0.08333_d, Decimal(15)));
    ASSERT_TRUE(guardar_tasas(c(), ctx(), 2024, {{2, 0, 0.1_d, 15}}).ok());
    EXPECT_EQ(figuras(2024, 2), std::make_tuple(Decimal(0), 0.1_d, Decimal(15)));
}

TEST(AniosPeriodos, DelActualA1997)
{
    const std::vector<int> a = anios_periodos(2024);
    ASSERT_EQ(a.size(), 28u);
    EXPECT_EQ(a.front(), 2024);
    EXPECT_EQ(a.back(), 1997);
    EXPECT_EQ(anios_periodos(1997), std::vector<int>{1997});
}
