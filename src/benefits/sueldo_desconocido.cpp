#include "benefits/sueldo_desconocido.h"

#include <QStringList>

#include "common/fechas.h"

void anotar_sin_sueldo(std::vector<SueldoDesconocido>& lista, int id_trabajador, const QString& nombre,
                       const QDate& mes)
{
    if (lista.empty() || lista.back().id_trabajador != id_trabajador)
        lista.push_back({id_trabajador, nombre, false, {}});
    lista.back().meses << mes;
}

QString lineas_sin_sueldo(const std::vector<SueldoDesconocido>& trabajadores)
{
    constexpr std::size_t tope = 20;
    QStringList lineas;
    for (std::size_t i = 0; i < trabajadores.size() && i < tope; ++i) {
        const SueldoDesconocido& t = trabajadores[i];
        QStringList meses;
        for (const QDate& m : t.meses)
            meses << m.toString(QStringLiteral("MM/yyyy"));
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
    return egreso.isValid() && (!hasta.isValid() || egreso < hasta) ? egreso : hasta;
}

bool tras_egreso(const QDate& mes, const QDate& egreso)
{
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
    return que + QLatin1Char('\n') + lineas_sin_sueldo(trabajadores) + QLatin1Char('\n') + donde + QLatin1Char('\n') +
           texto_saldo_inicial();
}

Fallo rechazo_sin_sueldo(const std::vector<SueldoDesconocido>& trabajadores, const QString& donde)
{
    return Fallo::regla(texto_sin_sueldo(
        QStringLiteral("No se guardó el cuadro: estos meses abonan días sin sueldo conocido."), trabajadores, donde));
}
