// The period variables of each worker: cut to his hire and egress dates,
// lessened by his vacation, and the vacation run's overrides.
#include <gtest/gtest.h>

#include <QHash>

#include "apoyo_prenomina.h"
#include "engine/variables_periodo.h"

namespace {

using S = VariablesPeriodo;

class PeriodoTrabajador : public PruebaPrenomina {
protected:
    void preparar() override { indice_.insert(QStringLiteral("variable"), 0); }

    void vacacion_periodo(int trabajador, const QDate& inicio, const QDate& regreso)
    {
        sql(QStringLiteral("insert into trab_vacaciones (tv_id_trabajador, tv_fecha_inicio, tv_fecha_regreso_col) "
                           "values (?,?,?)"),
            {trabajador, inicio, regreso});
    }

    // A worker of the run as the engine hands him over: his share cut to his
    // hire and egress dates.
    TrabajadorPrenomina obrero(int id, const QDate& ingreso, const QDate& egreso = {})
    {
        TrabajadorPrenomina t;
        t.id = id;
        t.fecha_ing = ingreso;
        t.fecha_egr = egreso;
        t.desde = ingreso > p_.desde ? ingreso : p_.desde;
        t.hasta = egreso.isValid() && egreso < p_.hasta ? egreso : p_.hasta;
        t.columnas = {QVariant(1)};
        t.indice = &indice_;
        return t;
    }

    // Loads the family for the run from `desde` to `hasta`.
    void cargar_periodo(const QDate& desde, const QDate& hasta)
    {
        p_.desde = desde;
        p_.hasta = hasta;
        corrida_.parametros = &p_;
        corrida_.tasa = *Decimal::de_sql(u"36.5");
        corrida_.ultima_nomina = 1;
        corrida_.dias_utilidad = Decimal(30);
        corrida_.sql_ids = QStringLiteral("select id_trabajador from trabajador");
        const auto cargada = familia_.cargar(c(), corrida_);
        ASSERT_TRUE(cargada) << mensaje_de(cargada);
    }

    ParametrosPrenomina p_;
    CorridaPrenomina corrida_;
    VariablesPeriodo familia_;
    QHash<QString, int> indice_;
};
TAZVEL_AMBOS_TIPOS(PeriodoTrabajador);

// The weekdays of a worker's share: Sunday, Monday ... Friday, Saturday,
// then sHabiles, qHabiles and mDias.
struct DiasEsperados {
    const char* que;
    int dom, lun, mar, mie, jue, vie, sab, habiles, q, dias;
};

void comparar_dias(const std::array<Decimal, S::cantidadSlots>& v, const DiasEsperados& e)
{
    const std::pair<S::Slot, int> pares[] = {
        {S::sDomingos, e.dom}, {S::sLunesPeriodo, e.lun}, {S::sMartes, e.mar},  {S::sMiercoles, e.mie},
        {S::sJueves, e.jue},   {S::sViernes, e.vie},      {S::sSabados, e.sab}, {S::sHabiles, e.habiles},
        {S::qHabiles, e.q},    {S::mDias, e.dias},
    };
    for (const auto& [slot, n] : pares)
        EXPECT_EQ(v[slot], Decimal(n)) << e.que << ", slot " << slot;
}

// 16 March 2025 is a Sunday; 31 March a Monday.
TEST_P(PeriodoTrabajador, CortesPorIngresoEgresoYVacaciones)
{
    for (int id = 1; id <= 10; ++id)
        trabajador(id);
    vacacion_periodo(2, QDate(2025, 3, 24), QDate(2025, 3, 29));  // inside: 24 to 28 March
    vacacion_periodo(3, QDate(2025, 3, 27), QDate(2025, 4, 5));   // runs past the end
    vacacion_periodo(4, QDate(2025, 3, 10), QDate(2025, 3, 19));  // began before: to 18 March
    vacacion_periodo(5, QDate(2025, 3, 1), QDate(2025, 4, 5));    // covers the period
    vacacion_periodo(8, QDate(2025, 3, 10), QDate(2025, 3, 20));  // began before his hire
    cargar_periodo(QDate(2025, 3, 16), QDate(2025, 3, 31));
    const QDate antes(2020, 1, 6);
    const std::pair<TrabajadorPrenomina, DiasEsperados> casos[] = {
        {obrero(1, antes), {"sin vacación", 3, 3, 2, 2, 2, 2, 2, 11, 10, 16}},
        {obrero(2, antes), {"vacación dentro", 3, 2, 1, 1, 1, 1, 2, 6, 6, 16}},
        {obrero(3, antes), {"pasa del fin", 2, 2, 2, 2, 1, 1, 1, 8, 8, 16}},
        {obrero(4, antes), {"empezó antes", 2, 2, 1, 2, 2, 2, 2, 9, 9, 16}},
        {obrero(5, antes), {"cubre el periodo", 0, 0, 0, 0, 0, 0, 0, 0, 0, 16}},
        {obrero(6, QDate(2025, 3, 20)), {"ingreso el 20", 2, 2, 1, 1, 2, 2, 2, 8, 7, 12}},
        {obrero(7, antes, QDate(2025, 3, 20)), {"egreso el 20", 1, 1, 1, 1, 1, 0, 0, 4, 4, 5}},
        {obrero(9, antes, QDate(2025, 3, 10)), {"egreso antes del periodo", 0, 0, 0, 0, 0, 0, 0, 0, 0, -5}},
        // His vacation counts from the run's start, before his hire.
        {obrero(8, QDate(2025, 3, 27)), {"vacación antes del ingreso", 0, 0, -1, -1, 1, 1, 1, 0, 0, 5}},
    };
    for (const auto& [t, e] : casos)
        comparar_dias(familia_.calcular(t), e);

    const auto v = familia_.calcular(obrero(1, antes));
    EXPECT_EQ(v[S::sLunesMes], 5_d);
    EXPECT_EQ(v[S::sLunesSig], 4_d);
    EXPECT_EQ(v[S::mSabados], 4_d);
    EXPECT_EQ(v[S::mDomingos], 4_d);
    EXPECT_EQ(v[S::sFeriados], 0_d);  // kind 0 counts no holiday
    EXPECT_EQ(v[S::esVariable], 1_d);
    EXPECT_EQ(v[S::sDolar], *Decimal::de_sql(u"36.5"));
    EXPECT_EQ(v[S::sUltNomina], 1_d);
    EXPECT_EQ(v[S::csAnos], 5_d);
    EXPECT_EQ(v[S::csMeses], 2_d);
    EXPECT_EQ(v[S::csDias], 10_d);
    EXPECT_EQ(v[S::csUtilidad], 30_d);
    // Seven months of service earn 7 × 30 / 12 profit-sharing days.
    EXPECT_EQ(familia_.calcular(obrero(10, QDate(2024, 8, 16)))[S::csUtilidad], *Decimal::de_sql(u"17.5"));
}

TEST_P(PeriodoTrabajador, FeriadosYFinDeFebrero)
{
    for (const QDate d :
         {QDate(2025, 2, 17), QDate(2025, 2, 22), QDate(2025, 3, 3), QDate(2025, 3, 4), QDate(2025, 3, 8)})
        sql(QStringLiteral("insert into trab_dia_feriado (dia_feriado) values (?)"), {QDateTime(d, QTime(0, 0))});
    trabajador(1);
    trabajador(2);
    vacacion_periodo(2, QDate(2025, 2, 10), QDate(2025, 3, 3));  // the whole fortnight
    cargar_periodo(QDate(2025, 2, 16), QDate(2025, 2, 28));
    const auto v = familia_.calcular(obrero(1, QDate(2020, 1, 6)));
    EXPECT_EQ(v[S::sHabiles], 10_d);
    EXPECT_EQ(v[S::qHabiles], 12_d);
    EXPECT_EQ(v[S::hFeriados], 1_d);  // 17 February; 22 February is a Saturday
    EXPECT_EQ(v[S::mFeriados], 2_d);  // 3 and 4 March; 8 March is a Saturday
    const auto w = familia_.calcular(obrero(2, QDate(2020, 1, 6)));
    EXPECT_EQ(w[S::sHabiles], 0_d);
    EXPECT_EQ(w[S::qHabiles], 2_d);  // which still opens the loan rule
}

TEST_P(PeriodoTrabajador, CorridaDeVacaciones)
{
    sql(QStringLiteral("update empresa set emp_cont_1=?, emp_cont_2=?"), {Decimal(5), Decimal(3)});
    p_.vacaciones = true;
    p_.vacacion_desde = QDate(2025, 3, 17);
    p_.vacacion_hasta = QDate(2025, 3, 28);
    p_.vacacion.dias_vacaciones = Decimal(15);
    p_.vacacion.sabados = Decimal(2);
    p_.vacacion.domingos = Decimal(1);
    p_.vacacion.feriados = Decimal(1);
    p_.vacacion.convenio_1 = Decimal(4);
    cargar_periodo(QDate(2025, 3, 16), QDate(2025, 3, 31));
    const QStringList nombres = familia_.nombres();
    EXPECT_EQ(nombres.size(), 32);  // every slot but the one without a name
    EXPECT_TRUE(nombres.contains(QStringLiteral("sDiasVacaD")));
    const auto v = familia_.calcular(obrero(1, QDate(2020, 1, 6)));
    EXPECT_EQ(v[S::sLunesPeriodo], 2_d);  // of the vacation's dates
    EXPECT_EQ(v[S::sDiasVacaD], 15_d);
    EXPECT_EQ(v[S::sSabados], 2_d);
    EXPECT_EQ(v[S::sDomingos], 1_d);
    EXPECT_EQ(v[S::sFeriados], 1_d);
    EXPECT_EQ(v[S::sConv1], 4_d);
    EXPECT_EQ(v[S::sDiasCol1], 5_d);
    EXPECT_EQ(v[S::sDiasCol2], 3_d);
    EXPECT_EQ(v[S::sHabiles], 11_d);  // still the worker's period
    EXPECT_EQ(v[S::qHabiles], 10_d);

    // Outside a vacation run its figures keep no name, nor does slot 29.
    VariablesPeriodo otra;
    ParametrosPrenomina p = p_;
    p.vacaciones = false;
    CorridaPrenomina c = corrida_;
    c.parametros = &p;
    ASSERT_TRUE(otra.cargar(this->c(), c));
    EXPECT_EQ(otra.nombres().size(), 24);
    EXPECT_FALSE(otra.nombres().contains(QStringLiteral("sDiasVacaD")));
    EXPECT_FALSE(otra.nombres().contains(QString()));
}

// The run writes them into its formulas by default.
TEST_P(PeriodoTrabajador, LaCorridaLasEscribe)
{
    trabajador(7);
    sql("update trabajador set sueldo=1000");
    proceso(20);
    concepto_formula(20, QStringLiteral("PDIAS"), 701, 1, QStringLiteral("qHabiles*100+mDias+csAnos/10"));
    OpcionesPrenomina o;
    ParametrosPrenomina p = corrida(20);  // 1 to 15 March 2024, hired 6 January 2020
    const ResultadoPrenomina r = calcular_prenomina(c(), p, o);
    ASSERT_TRUE(r.completada()) << mensaje_fallo(r).toStdString();
    const auto l = linea(7, 701);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->monto, *Decimal::de_sql(u"1115.4"));
}

}  // namespace
