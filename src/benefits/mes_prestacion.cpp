#include "benefits/mes_prestacion.h"

#include <QList>
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "common/fechas.h"
#include "common/formato.h"
#include "engine/antiguedad.h"

namespace {

// A quotient kept at Decimal's six places.
Decimal cociente(Decimal a, Decimal b)
{
    return dividir(a, b, Decimal::escala);
}

// An amount to the cent, halves to the even cent.
Decimal centimos(Decimal v)
{
    return redondear(v, 2, Redondeo::MitadPar);
}

// The guarantee and the interest: the exact product or quotient rounded
// once to cents, halves to the even cent.
Decimal centimos_producto(Decimal a, Decimal b)
{
    return multiplicar(a, b, 2, Redondeo::MitadPar);
}

Decimal centimos_cociente(Decimal a, Decimal b)
{
    return dividir(a, b, 2, Redondeo::MitadPar);
}

bool mismo_mes(const QDate& a, const QDate& b)
{
    return a.isValid() && b.isValid() && a.year() == b.year() && a.month() == b.month();
}

// The number in `columna` of the row `atras` rows above the new one (1: the
// row just above); 0 above the worker's first row and in a cell without one.
Decimal numero_arriba(std::span<const FilaPrestacion> filas, std::size_t atras, int columna)
{
    if (atras > filas.size())
        return Decimal();
    return filas[filas.size() - atras].numero(columna).value_or(Decimal());
}

// The statutory vacation-bonus days of the month (E): 7 before May 2012;
// then the month's figure in the rate table, or the company's days when the
// month has none; a whole number, halves to the even one.
Decimal dias_base_bono(const QDate& mes, const ServiciosMesPrestacion& servicios)
{
    if (mes < QDate(2012, 5, 1))
        return 7;
    Decimal dias = servicios.tasa_mes(mes, ValorTasa::Vacacion);
    if (dias.es_cero())
        dias = servicios.bono_vacacional_ley();
    return redondear(dias, 0, Redondeo::MitadPar);
}

// The liquidation month's days: the days from the last monthly anniversary
// of the hire to the liquidation date, at 5 for every 30, plus 10 or 5 by
// the months since the last month that credited days.
Decimal dias_liquidacion(const QDate& ingreso, const QDate& liquidacion, const Decimal& meses_sin_dias)
{
    const int anios = antiguedad_anios(ingreso, liquidacion);
    int dias = 0;
    if (liquidacion.day() > ingreso.day()) {
        dias = anios == 0 && mismo_mes(liquidacion, ingreso) ? liquidacion.day() - ingreso.day() + 1
                                                             : 30 + liquidacion.day() - ingreso.day();
    } else {
        dias = fecha_serial(liquidacion.year(), liquidacion.month() - 1, ingreso.day()).daysTo(liquidacion) + 1;
    }
    Decimal extra;
    if (anios >= 1)
        extra = meses_sin_dias == 3 ? 10 : meses_sin_dias == 2 ? 5 : 0;
    else
        extra = meses_sin_dias == 3 ? 5 : 0;
    return cociente(Decimal(dias) * 5, 30) + extra;
}

}  // namespace

std::optional<Decimal> FilaPrestacion::numero(int columna) const
{
    // Columns 2 to 18 (16, the worker id, apart), and those the opening row
    // fills: the ledger's totals.
    static constexpr Decimal FilaPrestacion::*columnas[] = {&FilaPrestacion::total_devengado,
                                                            &FilaPrestacion::bonos,
                                                            &FilaPrestacion::promedio_diario,
                                                            &FilaPrestacion::alicuota_bono,
                                                            &FilaPrestacion::alicuota_utilidades,
                                                            &FilaPrestacion::salario_base,
                                                            &FilaPrestacion::salario_promedio,
                                                            &FilaPrestacion::dias,
                                                            &FilaPrestacion::prestaciones,
                                                            &FilaPrestacion::anticipo,
                                                            &FilaPrestacion::prestaciones_acumuladas,
                                                            &FilaPrestacion::tasa,
                                                            &FilaPrestacion::intereses,
                                                            &FilaPrestacion::intereses_neto,
                                                            nullptr,
                                                            &FilaPrestacion::intereses_acumulados,
                                                            &FilaPrestacion::intereses_pagados};
    static constexpr int columnas_acumulados[] = {9, 10, 11, 12, 14, 15, 18};
    if (columna < 2 || columna > 18 || (desconocidas & (1u << columna)) != 0)
        return std::nullopt;
    if (tipo == Tipo::Acumulados && std::ranges::find(columnas_acumulados, columna) == std::end(columnas_acumulados))
        return std::nullopt;
    if (columna == 16)
        return Decimal(id_trabajador);
    return this->*columnas[columna - 2];
}

QString texto_metodo_interes(MetodoInteres metodo)
{
    switch (metodo) {
        case MetodoInteres::Ninguno:
            return QStringLiteral(
                "(Ninguno): intereses del saldo del mes anterior («Neto + Prestaciones») a la tasa "
                "del mes / 12; el primer mes de prestaciones no gana intereses.");
        case MetodoInteres::Lineal:
            return QStringLiteral(
                "(Lineal): intereses de las prestaciones acumuladas a la tasa del mes / 12, desde el "
                "primer mes de prestaciones.");
        case MetodoInteres::MesAnterior:
            return QStringLiteral(
                "(Mes Anterior): intereses del saldo del mes anterior a la tasa de ese mes, por sus "
                "días / 365.");
        case MetodoInteres::PrestacionAcumulada:
            return QStringLiteral(
                "(Prestación Acumulada): intereses de las prestaciones acumuladas a la tasa del mes "
                "/ 12, desde el segundo mes de prestaciones.");
        case MetodoInteres::SinSeleccion:
            break;
    }
    return QStringLiteral(
        "Sin método de intereses: no se calculan intereses («Intereses s/Pres. Mens.» queda en "
        "0,00). Elija uno en la lista.");
}

Decimal ServiciosMesPrestacion::tasas_utilidad(const QDate& fecha, ValorTasa valor, int id_tipo_empleado) const
{
    if (valor == ValorTasa::Utilidad && id_tipo_empleado > 0) {
        const Decimal del_tipo = monto_utilidad_te(id_tipo_empleado, fecha);
        if (!del_tipo.es_cero())
            return del_tipo;
    }
    return tasa_mes(fecha, valor);
}

Resultado<FilaPrestacion> calcular_mes_prestacion(const EntradaMesPrestacion& e, std::span<const FilaPrestacion> filas,
                                                  AcumuladosPrestacion& acumulados,
                                                  const ServiciosMesPrestacion& servicios)
{
    if (!e.mes.isValid())
        return Fallo::regla(
            QStringLiteral("Falta el mes de la fila de prestaciones del trabajador %1.").arg(e.id_trabajador));
    if (!e.fecha_ingreso.isValid())
        return Fallo::regla(QStringLiteral("El trabajador %1 no tiene fecha de ingreso.").arg(e.id_trabajador));
    const OpcionesMesPrestacion& o = e.opciones;
    AcumuladosPrestacion a = acumulados;
    FilaPrestacion f;
    f.tipo = FilaPrestacion::Tipo::Mes;
    f.mes = e.mes;
    f.id_trabajador = e.id_trabajador;
    f.total_devengado = e.sueldo;
    f.bonos = e.bonos;
    f.dias = e.dias;

    // Months since the last month that credited days.
    a.meses_sin_dias = e.dias.es_cero() ? a.meses_sin_dias + 1 : Decimal();

    // The liquidation month credits the days up to the liquidation date;
    // under a quarterly company credit, 15 days on the salary of the month
    // above.
    const bool mes_liquidacion = o.fecha_liquidacion.isValid() && mismo_mes(e.mes, o.mes_final);
    if (mes_liquidacion) {
        if (a.meses_sin_dias.es_cero())
            a.meses_sin_dias = cociente(e.dias, 5);
        f.dias = dias_liquidacion(e.fecha_ingreso, o.fecha_liquidacion, a.meses_sin_dias);
        if (o.mes_abono_empresa > 0) {
            f.dias = 15;
            f.total_devengado = numero_arriba(filas, 1, 2);
            f.bonos = numero_arriba(filas, 1, 3);
        }
    }
    a.acum_dias += f.dias;

    const Decimal utilidad = servicios.tasas_utilidad(e.mes, ValorTasa::Utilidad, e.id_tipo_empleado) +
                             servicios.interes_convenio(e.id_trabajador, e.mes);
    f.tasa = servicios.tasa_mes(e.mes, ValorTasa::Interes);

    // A payroll not converted to the month's end gives no salary of the
    // month: what comes from it is not shown, and counts 0.
    const bool desconocido = !e.sin_convertir.isEmpty();
    f.sin_convertir = e.sin_convertir;
    if (desconocido) {
        f.total_devengado = Decimal();
        f.bonos = Decimal();
        for (int c : {2, 3, 4, 5, 6, 7, 8})
            f.desconocidas |= 1u << c;
    }

    // Daily salary: the month's, or a sixth of the last six months'; like
    // the aliquots, to the cent, as the cells show it.
    // A month of part service: the salary of the days he served over those
    // days (the quarterly credit's liquidation month takes a whole month's).
    // The pay of the days served is taken exact, so that the daily salary
    // is rounded once.
    const bool mes_de_arriba = mes_liquidacion && o.mes_abono_empresa > 0;
    const int dias_salario = e.dias_servidos > 0 && !mes_de_arriba ? e.dias_servidos : 30;
    const PagoServido pagado = e.pagado && !mes_de_arriba ? *e.pagado : PagoServido(f.total_devengado + f.bonos);
    if (!desconocido)
        f.promedio_diario = e.variable == 0
                                ? pagado.diario(dias_salario)
                                : centimos(cociente(servicios.sueldo_integral_mes(sumar_meses(e.mes, -5), e.mes,
                                                                                  e.id_trabajador, o.id_proceso),
                                                    180));
    const Decimal& diario = f.promedio_diario;

    // Vacation-bonus days B: the statutory days plus the years of service
    // (the first one only when it counts), 30 at most.
    const int anios = anios_completos(e.fecha_ingreso, ultimo_dia_mes(e.mes));
    const int anios_bono = o.bono_primer_anio ? (anios > 0 ? anios : 0) : (anios > 1 ? anios - 1 : 0);
    Decimal dias_bono = dias_base_bono(e.mes, servicios) + anios_bono;
    if (dias_bono > 30)
        dias_bono = 30;

    if (o.gobierno == 0) {
        const bool cuarenta = o.metodo_interes == MetodoInteres::MesAnterior && e.lefp != 0;
        f.alicuota_bono = centimos(cociente((cuarenta ? Decimal(40) : dias_bono) * diario, 360));
        f.alicuota_utilidades = centimos(diario * utilidad);
    } else if (o.gobierno == -1) {
        // A government body credits 40 days a year, but the hire month of
        // a later year brings the whole bonus outside the statute.
        const bool aniversario =
            e.mes.month() == e.fecha_ingreso.month() && e.mes.year() > e.fecha_ingreso.year() && e.lefp != -1;
        f.alicuota_bono =
            centimos(aniversario ? cociente(dias_bono * diario, 30) : cociente(Decimal(40) * diario, 360));
        f.alicuota_utilidades = centimos(cociente(diario * utilidad, 100));
    }
    // The integral daily salary: the sum of three amounts in cents.
    f.salario_base = diario + f.alicuota_bono + f.alicuota_utilidades;

    // The quarter average over this row and the two above, dividing by the
    // months that had a salary (one not known has none), to the cent.
    if (f.dias > 0 && o.promediar_trimestre) {
        Decimal suma;
        int meses = 0;
        for (const Decimal& v : {f.salario_base, numero_arriba(filas, 1, 7), numero_arriba(filas, 2, 7)}) {
            suma += v;
            if (v > 0)
                ++meses;
        }
        f.salario_promedio = centimos(meses > 0 ? cociente(suma, meses) : suma);
    }

    // The guarantee: 15 days of an integral salary in cents are what a
    // clerk multiplies by hand. Without the month's salary it is not known.
    f.prestaciones = centimos_producto(f.salario_promedio > 0 ? f.salario_promedio : f.salario_base, f.dias);
    if (desconocido && f.dias > 0) {
        f.prestaciones = Decimal();
        f.desconocidas |= 1u << 10;
    }
    a.total_prestaciones_periodo += f.prestaciones;
    f.anticipo = e.anticipos;
    a.acum_neto += f.prestaciones - e.anticipos;
    a.acum_anticipos += e.anticipos;
    f.prestaciones_acumuladas = a.acum_neto;

    // "(Mes Anterior)" applies the rate shown in the month above.
    Decimal tasa = f.tasa;
    if (o.metodo_interes == MetodoInteres::MesAnterior && !filas.empty()) {
        if (const auto arriba = filas.back().numero(13))
            tasa = *arriba;
    }

    // The month's interest; P is the balance of the row above, read for the
    // interest from the second month of benefits on.
    Decimal saldo_arriba;
    Decimal interes;
    const Decimal lineal = centimos_cociente(tasa * a.acum_neto, 1200);
    if (mismo_mes(e.mes, a.fecha_inicio_prestaciones)) {
        if (f.dias > 0 && o.metodo_interes == MetodoInteres::Lineal)
            interes = lineal;
    } else {
        saldo_arriba = numero_arriba(filas, 1, 15);
        if (a.acum_neto > 0 && saldo_arriba >= 0) {
            const int dias_mes_anterior = primer_dia_mes(e.mes).addDays(-1).day();
            switch (o.metodo_interes) {
                case MetodoInteres::Ninguno:
                    interes = centimos_cociente(saldo_arriba * tasa, 1200);
                    break;
                case MetodoInteres::Lineal:
                case MetodoInteres::PrestacionAcumulada:
                    interes = lineal;
                    break;
                case MetodoInteres::MesAnterior:
                    interes = centimos_cociente(Decimal(dias_mes_anterior) * saldo_arriba * tasa, 36500);
                    break;
                case MetodoInteres::SinSeleccion:
                    break;
            }
        }
    }
    // A liquidation month without a balance above earns "(Mes Anterior)"
    // interest on its own guarantee for its own days.
    if (mes_liquidacion && saldo_arriba.es_cero() && o.metodo_interes == MetodoInteres::MesAnterior)
        interes = centimos_cociente(Decimal(e.mes.daysInMonth()) * f.prestaciones * tasa, 36500);
    f.intereses = interes;

    // The balance always goes on from the row above, also in the first
    // month of benefits: an opening balance ("Acumulados") carries through.
    a.acum_int_mensual += interes - e.intereses_pagados;
    f.intereses_neto = numero_arriba(filas, 1, 15) + interes + f.prestaciones - e.intereses_pagados - e.anticipos;
    f.intereses_acumulados = a.acum_int_mensual;
    f.intereses_pagados = e.intereses_pagados;
    a.acum_int_pagados += e.intereses_pagados;

    // Nothing leaves the month with an amount out of range.
    QList<Decimal> valores{a.acum_dias, a.acum_anticipos, a.acum_int_pagados, a.total_prestaciones_periodo,
                           a.meses_sin_dias};
    for (int c = 2; c <= 18; ++c)
        valores.append(f.numero(c).value_or(Decimal()));
    for (const Decimal& v : valores) {
        if (!v.valido())
            return Fallo::regla(QStringLiteral("No se pudo calcular el mes %1 del trabajador %2: %3")
                                    .arg(e.mes.toString(QStringLiteral("MM/yyyy")))
                                    .arg(e.id_trabajador)
                                    .arg(v.motivo()));
    }
    acumulados = a;
    return f;
}
