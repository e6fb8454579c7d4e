// The salary in force at a date from the salary history, with the
// salary-type additional fields and the posted additions, on both kinds.
#include "apoyo_motor.h"
#include "bd/conexion.h"
#include "engine/historial_sueldo.h"

class HistorialSueldoBD : public PruebaMotor {
protected:
    void preparar() override
    {
        trabajador(7);
        trabajador(8);
        proceso(20);
        concepto(20, "EXTRA", 801, adicional);
        concepto(20, "SUELDO", 802);
    }

    // A change of the worker's base salary (`campo` empty) or of one of his
    // additional fields, entered in the order of the calls.
    void cambio(int trabajador, const QDate& fecha, const char* antes, const char* despues,
                const QString& campo = QStringLiteral(""))
    {
        sql("insert into trab_hist_sdo (ths_trab, ths_fecha, ths_sdo_ant, ths_var, ths_var_nom, ths_sdo_act) "
            "values (?,?,?,?,'',?)",
            {trabajador, fecha, *Decimal::de_sql(QString::fromLatin1(antes)), campo,
             *Decimal::de_sql(QString::fromLatin1(despues))});
    }

    void campo_adicional(int trabajador, const QString& id, bool sueldo)
    {
        sql("insert into trab_datos_adicionales (id_trabajador, id_adicional, descripcion, tipo, valor_1, valor_3, "
            "sueldo) values (?,?,?,1,0,0,?)",
            {trabajador, id, id, sueldo ? c().dialecto().valor_verdadero : 0});
    }

    // The salaries of workers 7 to 9, read at once as the benefit ledger
    // reads them, with the postings of 2022 to 2025.
    SueldosHistoricos sueldos()
    {
        auto s = SueldosHistoricos::leer(c(), QStringLiteral("?,?,?"), {7, 8, 9}, {2022, 1, 1}, {2025, 12, 31});
        EXPECT_TRUE(s) << mensaje_de(s);
        return s ? std::move(*s) : SueldosHistoricos();
    }
};
TAZVEL_AMBOS_TIPOS(HistorialSueldoBD);

TEST_P(HistorialSueldoBD, SueldoBaseAntesEnYDespuesDeUnCambio)
{
    cambio(7, {2023, 1, 10}, "0", "1000");
    cambio(7, {2024, 3, 15}, "1000", "1200");
    cambio(7, {2024, 3, 15}, "1200", "1250.5");  // corrected the same day
    cambio(7, {2024, 5, 1}, "1250.5", "0");
    cambio(8, {2025, 2, 5}, "0", "1300");
    cambio(8, {2025, 2, 20}, "1300", "1400");
    struct Caso {
        int trabajador;
        QDate fecha;
        Decimal sueldo;
    } casos[] = {
        {7, {2022, 6, 1}, 1000_d},     // nothing before: the salary known first
        {7, {2023, 1, 10}, 1000_d},    // set that day
        {7, {2024, 3, 14}, 1000_d},    // the day before a change
        {7, {2024, 3, 15}, 1250.5_d},  // two changes that day: the last one, not their sum
        {7, {2024, 4, 30}, 1250.5_d},  // after it
        {7, {2024, 5, 1}, 1250.5_d},   // a change to 0 on the day does not stop the search
        {8, {2025, 1, 1}, 1300_d},     // two later changes in a month: the first day's, not their sum
        {8, {2025, 2, 19}, 1300_d},   {8, {2025, 3, 1}, 1400_d}, {9, {2025, 3, 1}, 0_d},  // no history
    };
    const SueldosHistoricos s = sueldos();
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.trabajador) + " " + k.fecha.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(s.en_fecha(k.trabajador, k.fecha, false, true), k.sueldo);
    }
    EXPECT_EQ(s.en_fecha(7, {2024, 4, 30}, false, false), 0_d);
    EXPECT_TRUE(avisos_->mostrados.empty());
}

TEST_P(HistorialSueldoBD, CamposAdicionalesDeSueldoYAdicionesDelMes)
{
    campo_adicional(7, "BONO", true);
    campo_adicional(7, "HORAS", true);
    campo_adicional(7, "TALLA", false);
    cambio(7, {2024, 1, 1}, "0", "1000");
    cambio(7, {2024, 1, 1}, "0", "100", "BONO");
    cambio(7, {2024, 3, 5}, "100", "150", "BONO");
    cambio(7, {2024, 3, 20}, "150", "180", "BONO");
    cambio(7, {2024, 2, 1}, "0", "50", "HORAS");
    cambio(7, {2024, 4, 1}, "50", "0", "HORAS");
    cambio(7, {2024, 1, 1}, "0", "999", "TALLA");  // no salary field
    const QDate abril(2024, 4, 1), marzo(2024, 3, 1), enero(2024, 1, 1);
    linea_nomina(7, 20, 801, abril, {2024, 4, 15}, 4, 2024, "75.5");
    linea_nomina(7, 20, 801, marzo, {2024, 3, 31}, 4, 2024, "24.25");  // booked to April
    linea_nomina(7, 20, 801, marzo, {2024, 3, 15}, 3, 2024, "60");
    linea_nomina(7, 20, 802, abril, {2024, 4, 15}, 4, 2024, "1000");  // no additional concept
    linea_nomina(8, 20, 801, abril, {2024, 4, 15}, 4, 2024, "500");   // another worker
    struct Caso {
        QDate fecha;
        bool adicionales, historial;
        Decimal sueldo;
    } casos[] = {
        // BONO: the last change of March, not the month's sum; HORAS set to 0
        // on the day stops there; the lines booked to April.
        {abril, true, false, 180_d + 0_d + 75.5_d + 24.25_d},
        {abril, true, true, 1000_d + 180_d + 75.5_d + 24.25_d},
        {abril, false, true, 1000_d},
        {{2024, 3, 31}, true, false, 180_d + 50_d + 60_d},
        {{2024, 3, 10}, true, false, 150_d + 50_d + 60_d},
        {{2023, 12, 1}, true, true, 100_d + 50_d + 1000_d},  // each history's first value
        {enero, true, false, 100_d + 50_d},                  // BONO set that day, HORAS known first later
        {abril, false, false, 0_d},
    };
    const SueldosHistoricos s = sueldos();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fecha.toString(Qt::ISODate).toStdString() + (k.adicionales ? " adicionales" : "") +
                     (k.historial ? " historial" : ""));
        EXPECT_EQ(s.en_fecha(7, k.fecha, k.adicionales, k.historial), k.sueldo);
    }
    // Worker 7's histories and lines are his alone.
    EXPECT_EQ(s.en_fecha(8, abril, true, true), 500_d);
}

TEST_P(HistorialSueldoBD, SueldoEnFechaPorLadoYOrden)
{
    cambio(7, {2024, 1, 10}, "900", "1000");
    cambio(7, {2024, 3, 15}, "1000", "1200");
    cambio(7, {2024, 3, 15}, "1200", "1250");
    cambio(7, {2024, 6, 1}, "1250", "1300");
    cambio(7, {2024, 2, 1}, "0", "5000", "BONO");  // an additional field's history
    const QDate cambio_doble(2024, 3, 15);
    struct Caso {
        QDate fecha;
        CambioEnFecha cambio;
        Decimal sueldo;
    } casos[] = {
        {cambio_doble, CambioEnFecha::UltimoHasta, 1250_d},   // after that day's changes
        {cambio_doble, CambioEnFecha::PrimeroDesde, 1000_d},  // before them
        {cambio_doble, CambioEnFecha::PrimeroHasta, 1000_d},  // set by the first change of all
        {cambio_doble, CambioEnFecha::UltimoDesde, 1250_d},   // replaced by the last change of all
        {{2024, 2, 29}, CambioEnFecha::UltimoHasta, 1000_d}, {{2024, 2, 29}, CambioEnFecha::PrimeroDesde, 1000_d},
        {{2024, 1, 9}, CambioEnFecha::UltimoHasta, 0_d},   // nothing on or before
        {{2024, 6, 2}, CambioEnFecha::PrimeroDesde, 0_d},  // nothing on or after
    };
    // The histories read at once for several workers answer the same.
    const auto historiales = HistorialesSueldo::leer(c(), QStringLiteral("?,?"), {7, 8});
    ASSERT_TRUE(historiales) << mensaje_de(historiales);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.fecha.toString(Qt::ISODate).toStdString() + " " + std::to_string(static_cast<int>(k.cambio)));
        EXPECT_EQ(sueldo_en_fecha(c(), 7, k.fecha, k.cambio), k.sueldo);
        EXPECT_EQ(historiales->en_fecha(7, k.fecha, k.cambio), k.sueldo);
    }
    EXPECT_EQ(sueldo_en_fecha(c(), 8, cambio_doble, CambioEnFecha::UltimoHasta), 0_d);
    EXPECT_EQ(historiales->en_fecha(8, cambio_doble, CambioEnFecha::UltimoHasta), 0_d);
}

TEST_P(HistorialSueldoBD, SueldoNegativoGuardadoEsUnSueldoQueNadieDio)
{
    // Rows stored before salaries were checked: a base salary below 0 reads
    // as no salary (0), by every reader, as a 0 stored there does.
    cambio(7, {2024, 1, 10}, "0", "1000");
    cambio(7, {2024, 3, 1}, "1000", "-1500");
    cambio(8, {2024, 3, 1}, "-1500", "-1500");
    const auto historiales = HistorialesSueldo::leer(c(), QStringLiteral("?,?"), {7, 8});
    ASSERT_TRUE(historiales) << mensaje_de(historiales);
    const SueldosHistoricos s = sueldos();
    const QDate marzo(2024, 3, 20);
    struct Caso {
        int trabajador;
        CambioEnFecha cambio;
        QDate fecha;
        Decimal sueldo;
    } casos[] = {
        {7, CambioEnFecha::UltimoHasta, marzo, 0_d},
        {8, CambioEnFecha::UltimoHasta, marzo, 0_d},
        {8, CambioEnFecha::PrimeroDesde, {2024, 2, 1}, 0_d},
        {7, CambioEnFecha::UltimoHasta, {2024, 2, 1}, 1000_d},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.trabajador) + " " + k.fecha.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(sueldo_en_fecha(c(), k.trabajador, k.fecha, k.cambio), k.sueldo);
        EXPECT_EQ(historiales->en_fecha(k.trabajador, k.fecha, k.cambio), k.sueldo);
    }
    EXPECT_EQ(s.en_fecha(7, marzo, false, true), 0_d);
    EXPECT_EQ(s.en_fecha(8, marzo, false, true), 0_d);
    EXPECT_EQ(s.en_fecha(7, {2024, 2, 1}, false, true), 1000_d);
}

TEST_P(HistorialSueldoBD, FallosAlLlamador)
{
    llaves(false);
    // Each of the three statements, the last one first.
    auto leer = [this] {
        return SueldosHistoricos::leer(c(), QStringLiteral("?"), {7}, {2024, 1, 1}, {2024, 12, 31});
    };
    sql("drop table trab_nomina");
    EXPECT_TRUE(fallo_con_mensaje(leer()));
    EXPECT_EQ(sueldo_en_fecha(c(), 7, {2024, 4, 1}, CambioEnFecha::UltimoHasta), 0_d);
    sql("drop table trab_hist_sdo");
    EXPECT_TRUE(fallo_con_mensaje(leer()));
    EXPECT_TRUE(fallo_con_mensaje(sueldo_en_fecha(c(), 7, {2024, 4, 1}, CambioEnFecha::UltimoHasta)));
    EXPECT_TRUE(fallo_con_mensaje(HistorialesSueldo::leer(c(), QStringLiteral("?"), {7})));
    sql("drop table trab_datos_adicionales");
    EXPECT_TRUE(fallo_con_mensaje(leer()));
    EXPECT_TRUE(avisos_->mostrados.empty());
}
