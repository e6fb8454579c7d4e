// Dates, weekdays and shift hours.
#include <gtest/gtest.h>

#include "common/fechas.h"

TEST(Fechas, FechaSerialYMeses)
{
    const struct {
        int anio, mes, dia;
        QDate fecha;
    } casos[] = {
        {2024, 3, 15, QDate(2024, 3, 15)}, {2024, 0, 15, QDate(2023, 12, 15)},  // month 0: December before
        {2024, -1, 1, QDate(2023, 11, 1)}, {2024, 13, 1, QDate(2025, 1, 1)},
        {2024, 3, 0, QDate(2024, 2, 29)},  // day 0: last day of the month before
        {2023, 3, 0, QDate(2023, 2, 28)},  {2024, 1, 0, QDate(2023, 12, 31)},
        {2024, 1, 32, QDate(2024, 2, 1)},  {2024, 13, 0, QDate(2024, 12, 31)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(fecha_serial(c.anio, c.mes, c.dia), c.fecha) << c.anio << "-" << c.mes << "-" << c.dia;

    EXPECT_EQ(sumar_meses(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(sumar_meses(QDate(2023, 1, 31), 1), QDate(2023, 2, 28));
    EXPECT_EQ(sumar_meses(QDate(2024, 3, 15), -3), QDate(2023, 12, 15));
    EXPECT_EQ(sumar_meses(QDate(2024, 2, 29), 12), QDate(2025, 2, 28));
    EXPECT_EQ(ultimo_dia_mes(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(primer_dia_mes(QDate(2024, 2, 10)), QDate(2024, 2, 1));
}

TEST(Fechas, NombreYCuentaDeDias)
{
    const QDate miercoles(2024, 3, 13);
    EXPECT_EQ(dia_semana(QDate(2024, 3, 10)), 1);  // a Sunday
    EXPECT_EQ(nombre_dia(miercoles), "Miércoles");
    EXPECT_EQ(nombre_dia(QDate(2024, 3, 16), 0), "Sábado");
    EXPECT_EQ(nombre_dia(QDate(2024, 3, 10), 4), "Miércoles");  // the number wins
    EXPECT_EQ(nombre_dia(miercoles, 1), "Domingo");
    EXPECT_EQ(nombre_dia(miercoles, 9), "");

    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(contar_dia_semana(QDate(2024, 3, 11), QDate(2024, 3, 17), d), 1) << d;
    EXPECT_EQ(contar_dia_semana(miercoles, miercoles, 4), 1);
    EXPECT_EQ(contar_dia_semana(miercoles, miercoles, 5), 0);
    EXPECT_EQ(contar_dia_semana(QDate(2024, 3, 14), miercoles, 4), 0);
    // March 2024 has five Fridays; a year has 52 or 53 of each day.
    EXPECT_EQ(contar_dia_semana(QDate(2024, 3, 1), QDate(2024, 3, 31), 6), 5);
    EXPECT_EQ(contar_dia_semana(QDate(2024, 3, 1), QDate(2024, 3, 31), 3), 4);
    EXPECT_EQ(contar_dia_semana(QDate(2024, 1, 1), QDate(2024, 12, 31), 2), 53);
    EXPECT_EQ(contar_dia_semana(QDate(2020, 1, 1), QDate(2029, 12, 31), 1), 522);
}

// Days as the payroll counts them: each month of 30 days.
TEST(Fechas, DiasDeNomina)
{
    const struct {
        QDate desde, hasta;
        int dias;
    } casos[] = {
        {{2026, 12, 11}, {2026, 12, 15}, 5},   // a fortnight's days after an egress on the 10th
        {{2026, 12, 16}, {2026, 12, 31}, 15},  // the 31st counts none
        {{2026, 12, 31}, {2026, 12, 31}, 0},  {{2025, 2, 21}, {2025, 2, 28}, 10},  // the end of February fills it to 30
        {{2024, 2, 16}, {2024, 2, 28}, 13},  // the 28th of a leap February is no end
        {{2026, 11, 20}, {2027, 1, 5}, 46},  // 11 + 30 + 5
        {{2026, 3, 15}, {2026, 3, 14}, 0},
    };
    for (const auto& k : casos)
        EXPECT_EQ(dias_de_nomina(k.desde, k.hasta), k.dias) << k.desde.toString().toStdString();
}

TEST(Fechas, HorasDeTurno)
{
    EXPECT_EQ(horas_entre(22, 6), 8);
    EXPECT_EQ(horas_entre(8, 17), 9);
    EXPECT_EQ(horas_entre(8, 8), 0);

    // Day starts at 5, night at 19.
    const struct {
        int inicio, fin, horas;
    } nocturnas[] = {{18, 2, 7}, {22, 6, 7}, {0, 6, 5}, {8, 17, 0}, {19, 23, 4}, {20, 20, 1}};
    for (const auto& c : nocturnas)
        EXPECT_EQ(contar_horas_nocturnas(c.inicio, c.fin, 5, 19), c.horas) << c.inicio << "-" << c.fin;

    // Day starts at 5, night at 19.
    const struct {
        int inicio, fin, entrada, salida, horas;
    } rangos[] = {
        {6, 18, 8, 17, 3},  // day shift: before the entry and after the exit
        {8, 17, 8, 17, 0},  {17, 19, 8, 17, 2},
        {4, 22, 8, 17, 5},   // nothing before the day start or after the night start
        {15, 21, 20, 4, 4},  // shift after the night start: hours before it
        {14, 23, 18, 2, 0},  // shift from before the night start past midnight
        {10, 20, 19, 3, 0},  // shift at the night start
        {12, 8, 8, 17, 0},   // worked end before its start
    };
    for (const auto& c : rangos)
        EXPECT_EQ(contar_horas_rango(c.inicio, c.fin, 5, 19, c.entrada, c.salida), c.horas)
            << c.inicio << "-" << c.fin << " turno " << c.entrada << "-" << c.salida;
}

TEST(Fechas, AniosEntreFechas)
{
    const struct {
        QDate desde, hasta;
        const char* anios;
    } casos[] = {
        {QDate(2000, 5, 15), QDate(2010, 5, 14), "9"},  {QDate(2000, 5, 15), QDate(2010, 5, 15), "10"},
        {QDate(2000, 5, 15), QDate(2010, 5, 16), "10"}, {QDate(2000, 5, 15), QDate(2010, 4, 30), "9"},
        {QDate(2000, 2, 29), QDate(2001, 2, 28), "0"},  {QDate(2000, 2, 29), QDate(2001, 3, 1), "1"},
        {QDate(2010, 5, 15), QDate(2010, 5, 14), "-1"}, {QDate(2010, 5, 15), QDate(2010, 5, 15), "0"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(anios_texto(c.desde, c.hasta), c.anios)
            << c.desde.toString().toStdString() << " " << c.hasta.toString().toStdString();
        EXPECT_EQ(anios_entre_fechas(c.desde, c.hasta), c.anios);
    }
}

TEST(Fechas, TextoAntiguedad)
{
    const struct {
        QDate desde, hasta;
        const char* texto;
    } casos[] = {
        // The days are lent by the month of the hire date (March: 31).
        {QDate(2010, 3, 15), QDate(2015, 1, 10), "04Año(s) 09 Mes(es) 26 Día(s)  Trabajados "},
        {QDate(2020, 6, 1), QDate(2020, 6, 1), "00Año(s) 00 Mes(es) 00 Día(s)  Trabajados "},
        {QDate(2019, 2, 28), QDate(2020, 3, 1), "01Año(s) 00 Mes(es) 01 Día(s)  Trabajados "},
        {QDate(1990, 12, 31), QDate(2021, 1, 30), "30Año(s) 00 Mes(es) 30 Día(s)  Trabajados "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(texto_antiguedad(c.desde, c.hasta), QString::fromUtf8(c.texto))
            << c.desde.toString().toStdString() << " " << c.hasta.toString().toStdString();
}
