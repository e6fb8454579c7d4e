// Profit-sharing values of a worker type, the monthly rate table and the
// agreements of a worker, on both kinds.
#include "apoyo_motor.h"
#include "bd/conexion.h"
#include "engine/tasas.h"

class Tasas : public PruebaMotor {
protected:
    void preparar() override
    {
        utilidad_tipo(3, {2012, 1, 1}, "120");
        utilidad_tipo(3, {2014, 1, 1}, "90.125");
        utilidad_tipo(4, {2010, 1, 1}, "0");  // in force, but 0
        utilidad_tipo(5, {2015, 1, 1}, "60");
        utilidad_tipo(5, {2015, 1, 1}, "65");  // the same date, entered later
        tasa(2011, 6, "33", "12.5", "40");
        tasa(2013, 3, "34", "13.25", "41");
        tasa(2015, 2, "35", "14", "");
    }

    void utilidad_tipo(int tipo, const QDate& desde, const char* valor)
    {
        sql("insert into uti_te (uti_te, uti_fecha, uti_monto) values (?,?,?)",
            {tipo, desde, *Decimal::de_sql(QString::fromLatin1(valor))});
    }
    // A month of the rate table; an empty vacation figure keeps the default.
    void tasa(int anio, int mes, const char* utilidad, const char* porcentaje, const char* vacacion)
    {
        sql("insert into trab_tasa_interes (tasa_periodo, tasa_mes, tasa_utilidad, tasa_porc) values (?,?,?,?)",
            {anio, mes, *Decimal::de_sql(QString::fromLatin1(utilidad)),
             *Decimal::de_sql(QString::fromLatin1(porcentaje))});
        if (*vacacion)
            sql("update trab_tasa_interes set tasa_vacacion=? where tasa_periodo=? and tasa_mes=?",
                {*Decimal::de_sql(QString::fromLatin1(vacacion)), anio, mes});
    }
    void convenio(int trabajador, const QDate& desde, const char* interes)
    {
        sql("insert into trab_convenio (con_trab, con_fecha, con_int) values (?,?,?)",
            {trabajador, desde, *Decimal::de_sql(QString::fromLatin1(interes))});
    }
};
TAZVEL_AMBOS_TIPOS(Tasas);

TEST_P(Tasas, ValorDelTipoVigenteGanaALaTablaDelMes)
{
    struct Caso {
        QDate fecha;
        int tipo;
        Decimal del_tipo, utilidad;
    } casos[] = {
        {{2013, 3, 10}, 3, 120_d, 120_d},  // the type's value wins over the month's 34
        {{2013, 12, 31}, 3, 120_d, 120_d}, {{2014, 1, 1}, 3, 90.125_d, 90.125_d},  // in force from its own date
        {{2011, 6, 15}, 3, 0_d, 33_d},                                             // none yet: the month table
        {{2011, 6, 15}, 4, 0_d, 33_d},                                             // a value of 0: the month table
        {{2013, 3, 1}, 0, 0_d, 34_d},                                              // no type
        {{2015, 2, 1}, 5, 65_d, 65_d},                                             // two of one date: the last entered
        {{2012, 7, 1}, 3, 120_d, 120_d},                                           // a month missing from the table
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fecha.toString(Qt::ISODate).toStdString() + " " + std::to_string(k.tipo));
        EXPECT_EQ(monto_utilidad_te(c(), k.tipo, k.fecha), k.del_tipo);
        EXPECT_EQ(tasas_utilidad(c(), k.fecha, ValorTasa::Utilidad, k.tipo), k.utilidad);
    }
}

TEST_P(Tasas, UnMesQueLaTablaNoTieneNoSeTomaComoCero)
{
    // Without the type's own value the month's figures are needed: a month
    // the table lacks refuses, naming it and where to register its year.
    for (ValorTasa v : {ValorTasa::Utilidad, ValorTasa::Interes, ValorTasa::Vacacion}) {
        const auto r = tasas_utilidad(c(), {2012, 7, 1}, v, 0);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().mensaje(),
                  "La tabla de Tasa de Interés no tiene el mes 07/2012, que necesita el salario integral de ese mes: "
                  "sin él el factor de utilidad y la tasa de interés se tomarían como 0. Registre el año 2012 en "
                  "Configuración → Tasa de Interés (el botón \"+\" crea los doce meses de un año, con su factor de "
                  "utilidad) y vuelva a calcular.");
    }
    // The months of a range the table lacks, by year.
    const auto tasas = tasas_por_mes(c(), 2011, 2013, ValorTasa::Utilidad);
    ASSERT_TRUE(tasas);
    const QList<QDate> faltan = meses_sin_tasa(*tasas, {2013, 1, 20}, {2013, 4, 2});
    EXPECT_EQ(faltan, (QList<QDate>{{2013, 1, 1}, {2013, 2, 1}, {2013, 4, 1}}));
    EXPECT_TRUE(meses_sin_tasa(*tasas, {2013, 3, 1}, {2013, 3, 31}).isEmpty());
    EXPECT_TRUE(falta_tasa({{2012, 12, 1}, {2014, 1, 1}, {2014, 2, 1}}, QStringLiteral("la garantía"))
                    .mensaje()
                    .startsWith("La tabla de Tasa de Interés no tiene meses de 2012 y 2014, que necesita la garantía: "
                                "sin ellos"));
}

// A figure below 0 stored before the rate window refused it, and a
// profit-sharing factor of 0 while the company grants profit-sharing days,
// are refused as a missing month is, naming the month and the figure;
// without those days, or with an agreement's interest, a factor of 0 stands.
TEST_P(Tasas, CifraNegativaYFactorCeroSinDarSeRechazan)
{
    tasa(2024, 3, "0", "-24", "-1");
    tasa(2024, 4, "0", "12", "15");
    EXPECT_EQ(rechazo_de(tasas_utilidad(c(), {2024, 3, 10}, ValorTasa::Interes, 0)),
              "En la tabla de Tasa de Interés la tasa de interés (\"%\") es -24 en 03/2024, que necesita el salario "
              "integral de ese mes: una cifra menor que 0 restaría intereses o alícuotas al trabajador. Corríjala en "
              "Configuración → Tasa de Interés (el año 2024) y vuelva a calcular.");
    EXPECT_TRUE(rechazo_de(tasas_utilidad(c(), {2024, 3, 1}, ValorTasa::Vacacion, 0))
                    .startsWith("En la tabla de Tasa de Interés los días de vacaciones (\"Vacaciones\") son -1 en "
                                "03/2024"));

    convenio(7, {2024, 1, 1}, "0.08333");
    const QDate abril(2024, 4, 30);
    EXPECT_EQ(factor_utilidad_mes(c(), abril, 8), 0_d);  // the company grants no days
    sql("update empresa set emp_utilidad=30");
    EXPECT_EQ(rechazo_de(factor_utilidad_mes(c(), abril, 8)),
              "El factor de utilidad de 04/2024, que necesita el salario integral de ese mes, es 0 en la tabla de "
              "Tasa de Interés y ni un tipo de trabajador ni un convenio dan otro, aunque la empresa concede 30 días "
              "de utilidades al año (\"Utilidad:\" en la pestaña \"General\" de la ventana Empresa): el salario "
              "integral de ese mes quedaría sin su alícuota de utilidades. Escriba el factor (30 / 360 = 0,08333) en "
              "la columna \"Utilidad\" de ese mes en Configuración → Tasa de Interés (el año 2024) y vuelva a "
              "calcular.");
    EXPECT_EQ(factor_utilidad_mes(c(), abril, 7), 0.08333_d);  // his agreement gives one

    // Many months at once: runs of three or more as a span, a missing month
    // said as missing only, each kind of fault in its own sentence.
    RevisionTasas r(30);
    for (int mes : {1, 2, 3, 4, 5, 6, 9, 11})
        r.factor_utilidad({2025, mes, 1}, 0);
    const auto tasas = tasas_por_mes(c(), 2024, 2025, ValorTasa::Interes);
    ASSERT_TRUE(tasas);
    for (const QDate& mes : {QDate(2024, 3, 1), QDate(2024, 4, 1), QDate(2025, 11, 1)})
        r.mes(*tasas, ValorTasa::Interes, mes);
    const QStringList dice = r.fallo(QStringLiteral("la garantía")).mensaje().split('\n');
    ASSERT_EQ(dice.size(), 3);
    EXPECT_TRUE(dice[0].startsWith("La tabla de Tasa de Interés no tiene el mes 11/2025, que necesita la garantía"));
    EXPECT_TRUE(dice[1].startsWith("En la tabla de Tasa de Interés la tasa de interés (\"%\") es -24 en 03/2024,"));
    EXPECT_TRUE(
        dice[2].startsWith("El factor de utilidad de 01/2025 a 06/2025 y 09/2025, que necesita la garantía, "
                           "es 0"));
}

// Where interest is counted a rate of 0 is a rate nobody gave ("+" creates
// the months at 0): refused as a missing month is, naming the months; a
// month at 0 where no interest is counted stands.
TEST_P(Tasas, TasaCeroDondeSeCuentanInteresesSeRechaza)
{
    for (int mes : {5, 6})
        tasa(2024, mes, "0.08333", "0", "");
    tasa(2024, 7, "0.08333", "12", "");
    const auto tasas = tasas_por_mes(c(), 2024, 2024, ValorTasa::Interes);
    ASSERT_TRUE(tasas);
    RevisionTasas r;
    r.mes(*tasas, ValorTasa::Interes, {2024, 5, 1});
    EXPECT_TRUE(r.vacia());
    for (int mes : {5, 6, 7, 8})
        r.interes(*tasas, {2024, mes, 10});
    const QStringList dice = r.fallo(QStringLiteral("la garantía")).mensaje().split('\n');
    ASSERT_EQ(dice.size(), 2);
    EXPECT_TRUE(dice[0].startsWith("La tabla de Tasa de Interés no tiene el mes 08/2024, que necesita la garantía"));
    EXPECT_EQ(dice[1],
              "La tasa de interés (\"%\") de 05/2024 y 06/2024 es 0 en la tabla de Tasa de Interés, y esos meses "
              "ganan intereses en la garantía: nadie escribió esa tasa (el botón \"+\" crea los meses con tasa 0), y "
              "los intereses se tomarían como 0. Escriba la tasa de esos meses en Configuración → Tasa de Interés (el "
              "año 2024) y vuelva a calcular.");
}

TEST_P(Tasas, TasaDeInteresYBonoVacacionalDelMes)
{
    struct Caso {
        QDate fecha;
        Decimal interes, vacacion;
    } casos[] = {
        {{2011, 6, 30}, 12.5_d, 40_d}, {{2013, 3, 1}, 13.25_d, 41_d}, {{2015, 2, 28}, 14_d, 0_d},  // not set
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fecha.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(tasas_utilidad(c(), k.fecha, ValorTasa::Interes, 0), k.interes);
        EXPECT_EQ(tasas_utilidad(c(), k.fecha, ValorTasa::Vacacion, 0), k.vacacion);
        // A worker type's profit-sharing value never stands for a rate.
        EXPECT_EQ(tasas_utilidad(c(), k.fecha, ValorTasa::Interes, 3), k.interes);
        EXPECT_EQ(tasas_utilidad(c(), k.fecha, ValorTasa::Vacacion, 3), k.vacacion);
    }
}

TEST_P(Tasas, ConvenioVigenteDelTrabajador)
{
    convenio(7, {2020, 1, 1}, "1.5");
    convenio(7, {2022, 6, 1}, "2.25125");
    convenio(8, {2019, 1, 1}, "9");
    struct Caso {
        int trabajador;
        QDate fecha;
        Decimal interes;
    } casos[] = {
        {7, {2019, 12, 31}, 0_d},  // before its start
        {7, {2020, 1, 1}, 1.5_d},     {7, {2022, 5, 31}, 1.5_d},
        {7, {2022, 6, 1}, 2.25125_d},  // the later one in force wins
        {7, {2030, 1, 1}, 2.25125_d}, {9, {2030, 1, 1}, 0_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.trabajador) + " " + k.fecha.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(interes_convenio(c(), k.trabajador, k.fecha), k.interes);
    }
}

TEST_P(Tasas, FallosAlLlamador)
{
    sql("drop table uti_te");
    sql("drop table trab_convenio");
    const QDate fecha(2013, 3, 1);
    EXPECT_TRUE(fallo_con_mensaje(monto_utilidad_te(c(), 3, fecha)));
    EXPECT_TRUE(fallo_con_mensaje(tasas_utilidad(c(), fecha, ValorTasa::Utilidad, 3)));
    EXPECT_TRUE(fallo_con_mensaje(interes_convenio(c(), 7, fecha)));
    EXPECT_EQ(tasas_utilidad(c(), fecha, ValorTasa::Utilidad, 0), 34_d);  // no type: the table alone
    EXPECT_TRUE(avisos_->mostrados.empty());
}
