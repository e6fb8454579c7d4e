/*
 * Date and shift-hour calculations without stored state. The date functions build on a few helpers
 * for month limits and weekday numbers, and several answer an invalid date with an empty result or
 * 0. The shift functions count whole hour marks one by one, after adding 24 to the times that fall
 * past midnight.
 */
#include "common/fechas.h"

#include <algorithm>

namespace {
// Quotient and remainder rounded towards minus infinity.
int division_piso(int a, int b)
{
    int q = a / b;
    // C++ division truncates towards zero: -1 / 12 gives 0, and this step makes it -1.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
}  // namespace

QDate fecha_serial(int anio, int mes, int dia)
{
    // Months are counted from zero: year 2024, month 0 gives 24287, which splits into year 2023
    // and month 12.
    const int meses = anio * 12 + (mes - 1);
    const int a = division_piso(meses, 12);
    const int m = meses - a * 12 + 1;
    const QDate primero(a, m, 1);
    if (!primero.isValid())
        return {};
    // Counting from the 1st carries the day either way: day 0 steps back one day.
    return primero.addDays(static_cast<qint64>(dia) - 1);
}

QDate sumar_meses(const QDate& fecha, int meses)
{
    return fecha.addMonths(meses);
}

QDate primer_dia_mes(const QDate& fecha)
{
    return fecha.isValid() ? QDate(fecha.year(), fecha.month(), 1) : QDate();
}

QDate ultimo_dia_mes(const QDate& fecha)
{
    return fecha.isValid() ? QDate(fecha.year(), fecha.month(), fecha.daysInMonth()) : QDate();
}

// Sunday, 7 in QDate, wraps to 0 and becomes 1; Saturday goes from 6 to 7.
int dia_semana(const QDate& fecha)
{
    // QDate counts Monday 1 .. Sunday 7.
    return fecha.isValid() ? fecha.dayOfWeek() % 7 + 1 : 0;
}

QString nombre_mes(int mes)
{
    static const char* const meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return mes >= 1 && mes <= 12 ? QLatin1String(meses[mes - 1]) : QString();
}

QString nombre_dia(const QDate& fecha, int dia)
{
    if (dia == 0)
        dia = dia_semana(fecha);
    switch (dia) {
        case 1:
            return QStringLiteral("Domingo");
        case 2:
            return QStringLiteral("Lunes");
        case 3:
            return QStringLiteral("Martes");
        case 4:
            return QStringLiteral("Miércoles");
        case 5:
            return QStringLiteral("Jueves");
        case 6:
            return QStringLiteral("Viernes");
        case 7:
            return QStringLiteral("Sábado");
        default:
            return {};
    }
}

int contar_dia_semana(const QDate& desde, const QDate& hasta, int dia)
{
    if (!desde.isValid() || !hasta.isValid() || desde > hasta || dia < 1 || dia > 7)
        return 0;
    const qint64 dias = desde.daysTo(hasta) + 1;
    // Days from `desde` to the first date that falls on that weekday.
    const int hasta_primero = (dia - dia_semana(desde) + 7) % 7;
    if (hasta_primero >= dias)
        return 0;
    // Monday to the Tuesday of the next week is 9 days; the first Tuesday is 1 day on, so (9 - 1 -
    // 1) / 7 + 1 = 2.
    return static_cast<int>((dias - hasta_primero - 1) / 7 + 1);
}

int dias_de_nomina(const QDate& desde, const QDate& hasta)
{
    if (!desde.isValid() || !hasta.isValid() || desde > hasta)
        return 0;
    int dias = 0;
    // After the first month each turn starts on the 1st. From 16/01 to 10/03 the months add 15, 30
    // and 10, which is 55.
    for (QDate d = desde; d <= hasta; d = primer_dia_mes(d).addMonths(1)) {
        const QDate fin = std::min(ultimo_dia_mes(d), hasta);
        const int hasta_dia = fin == ultimo_dia_mes(d) ? 30 : std::min(fin.day(), 30);
        dias += std::max(0, hasta_dia - std::min(d.day(), 31) + 1);
    }
    return dias;
}

TramoMes tramo_servido_mes(const QDate& mes, const QDate& ingreso, const QDate& egreso)
{
    // Starts with the whole month and only narrows it. A hire on 10/06 seen from May gives 10/06
    // to 31/05, so callers must check the order.
    TramoMes t{primer_dia_mes(mes), ultimo_dia_mes(mes)};
    if (ingreso.isValid())
        t.desde = std::max(t.desde, ingreso);
    if (egreso.isValid())
        t.hasta = std::min(t.hasta, egreso);
    return t;
}

int horas_entre(int inicio, int fin)
{
    // From 22 to 6 is 6 + 24 - 22 = 8; equal hours give 0.
    return fin >= inicio ? fin - inicio : fin + 24 - inicio;
}

int contar_horas_nocturnas(int inicio, int fin, int inicio_dia, int inicio_noche)
{
    if (fin < inicio) {
        // The period crosses midnight.
        fin += 24;
        // The starting mark is left out here. From 22 to 6, with day at 5 and night at 19, marks
        // 23 to 29 count: 7 hours.
        inicio += 1;
    }
    int horas = 0;
    for (int h = inicio; h <= fin; ++h) {
        if (h < inicio_dia || (h > inicio_noche && h <= inicio_dia + 24))
            ++horas;
    }
    return horas;
}

int contar_horas_rango(int inicio, int fin, int inicio_dia, int inicio_noche, int entrada, int salida)
{
    if (entrada > salida) {
        // The shift crosses midnight.
        salida += 24;
        fin += 24;
        inicio_dia += 24;
    }
    int horas = 0;
    for (int h = inicio; h <= fin; ++h) {
        if (entrada > inicio_noche) {
            if (h < inicio_noche)
                ++horas;
        } else if (entrada < inicio_noche) {
            // Working 7 to 19 on a shift of 8 to 17, with day at 5 and night at 19, counts mark 7
            // before the entry and 18 and 19 after the exit: 3 hours.
            if ((h >= inicio_dia && h < entrada) || (h > salida && h <= inicio_noche))
                ++horas;
        }
    }
    return horas;
}

int anios_completos(const QDate& desde, const QDate& hasta)
{
    int anios = hasta.year() - desde.year();
    int meses = hasta.month() - desde.month();
    // An unfinished month is taken off first, so 15/03/2020 to 14/03/2024 gives month -1 and 3
    // years.
    if (hasta.day() < desde.day())
        --meses;
    if (meses < 0)
        --anios;
    return anios;
}

QString anios_texto(const QDate& desde, const QDate& hasta)
{
    return QString::number(anios_completos(desde, hasta));
}

QString anios_entre_fechas(const QDate& desde, const QDate& hasta)
{
    return anios_texto(desde, hasta);
}

QString texto_antiguedad(const QDate& desde, const QDate& hasta)
{
    int dias = hasta.day() - desde.day();
    int meses = hasta.month() - desde.month();
    int anios = hasta.year() - desde.year();
    // Days are settled before months because the loan can make the months negative. From
    // 20/01/2020 to 16/11/2024 the days are 31 - 20 + 16 = 27, with 9 months and 4 years.
    if (dias < 0) {
        dias = desde.daysInMonth() - desde.day() + hasta.day();
        --meses;
    }
    if (meses < 0) {
        meses += 12;
        --anios;
    }
    const auto dos = [](int n) {
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    };
    return dos(anios) + QStringLiteral("Año(s) ") + dos(meses) + QStringLiteral(" Mes(es) ") + dos(dias) +
           QStringLiteral(" Día(s)  Trabajados ");
}
