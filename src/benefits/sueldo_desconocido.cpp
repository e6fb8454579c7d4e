/*
 * Collects the months a benefit table could not value, grouped by worker, and words them for the
 * user. A table walks its rows and notes each such month; the list then goes through the line
 * builder into a full message, which the refusal wraps as a rule failure. Two date helpers decide
 * where a worker's service ends and which months fall after he left. Months are compared and keyed
 * by their first day, so the day carried by a date does not matter.
 */
#include "benefits/sueldo_desconocido.h"

#include <QStringList>
#include <algorithm>

#include "common/fechas.h"

void anotar_sin_sueldo(std::vector<SueldoDesconocido>& lista, int id_trabajador, const QString& nombre,
                       const QDate& mes, const QString& sin_convertir)
{
    // Only the last entry is looked at, so the caller must note all months of one worker together;
    // a worker who comes back after another one gets a second entry, and so a second line.
    if (lista.empty() || lista.back().id_trabajador != id_trabajador)
        lista.push_back({id_trabajador, nombre, false, {}, {}});
    lista.back().meses << mes;
    // Keyed by the first day because lineas_sin_sueldo looks the month up the same way; a month
    // without an entry here is printed without a reason.
    if (!sin_convertir.isEmpty())
        lista.back().sin_convertir[primer_dia_mes(mes)] = sin_convertir;
}

QString lineas_sin_sueldo(const std::vector<SueldoDesconocido>& trabajadores)
{
    constexpr std::size_t tope = 20;
    QStringList lineas;
    // With 23 workers, 20 lines are written and the closing line says 3 more.
    for (std::size_t i = 0; i < trabajadores.size() && i < tope; ++i) {
        const SueldoDesconocido& t = trabajadores[i];
        QStringList meses;
        for (const QDate& m : t.meses) {
            const auto falta = t.sin_convertir.find(primer_dia_mes(m));
            meses << m.toString(QStringLiteral("MM/yyyy")) +
                         (falta == t.sin_convertir.end() ? QString()
                                                         : QStringLiteral(" (") + falta->second + QLatin1Char(')'));
        }
        QString linea = QString::number(t.id_trabajador) + QLatin1Char(' ') + t.nombre + QStringLiteral(": ") +
                        meses.join(QStringLiteral(", "));
        if (t.variable)
            linea +=
                QStringLiteral(" (sueldo variable: promedia la nómina procesada de los seis meses hasta cada mes)");
        lineas << linea;
    }
    if (trabajadores.size() > tope)
        lineas << QStringLiteral("… y %1 trabajadores más").arg(trabajadores.size() - tope);
    return lineas.join(QLatin1Char('\n'));
}

QDate fin_servicio(const QDate& hasta, const QDate& egreso)
{
    // An invalid `hasta` gives way to a valid leaving date, and an invalid leaving date leaves
    // `hasta` as it is, so the result is invalid only when both are. With `hasta` 31/12/2025 and a
    // leaving date of 15/06/2025 the answer is 15/06/2025.
    return egreso.isValid() && (!hasta.isValid() || egreso < hasta) ? egreso : hasta;
}

bool tras_egreso(const QDate& mes, const QDate& egreso)
{
    // The leaving month itself does not count as after: for a leaving date of 15/06/2025,
    // 30/06/2025 answers false and 01/07/2025 true. Without a valid leaving date no month is after
    // it.
    return egreso.isValid() && primer_dia_mes(mes) > primer_dia_mes(egreso);
}

QString texto_saldo_inicial()
{
    return QStringLiteral(
        "Si son meses de antes de que la empresa usara el programa, cargue lo acumulado hasta entonces como saldo "
        "inicial: «Inicial» de Ayuda → Ver Ayuda («Saldo Inicial Prestaciones») lee un archivo de texto con una "
        "línea por trabajador, Id_Trabajador;Mes;Año;Días Acumulado de prestaciones;Total de Prestaciones;"
        "Anticipos;Intereses Acumulados;-1 (saldo inicial). Luego procese sus prestaciones desde el mes "
        "siguiente.");
}

QString texto_sin_sueldo(const QString& que, const std::vector<SueldoDesconocido>& trabajadores, const QString& donde)
{
    // One worker with one unconverted month is enough to add the payroll paragraph, and it appears
    // once however many there are.
    const bool sin_convertir = std::any_of(trabajadores.begin(), trabajadores.end(),
                                           [](const SueldoDesconocido& t) { return !t.sin_convertir.empty(); });
    return que + QLatin1Char('\n') + lineas_sin_sueldo(trabajadores) + QLatin1Char('\n') +
           (sin_convertir ? texto_nomina_sin_convertir() + QLatin1Char('\n') : QString()) + donde + QLatin1Char('\n') +
           texto_saldo_inicial();
}

QString texto_nomina_sin_convertir()
{
    return QStringLiteral(
        "Un mes se valora, y se guarda, cuando su nómina está convertida hasta su fin (o hasta el egreso), abone "
        "días o no: de ella salen su sueldo y sus anticipos. Convierta los periodos «sin convertir» («Nómina» de la "
        "ventana Pre-Nómina) y vea el cuadro de nuevo, o véalo hasta el mes anterior.");
}

Fallo rechazo_sin_sueldo(const std::vector<SueldoDesconocido>& trabajadores, const QString& donde)
{
    return Fallo::regla(texto_sin_sueldo(
        QStringLiteral("No se guardó el cuadro: no se conoce el sueldo de estos meses."), trabajadores, donde));
}
