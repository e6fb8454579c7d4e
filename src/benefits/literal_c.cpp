/*
 * Values a worker's years of service at a date: it settles a monthly salary, turns it into a daily
 * one, adds the profit-sharing and bonus shares and multiplies by the days due. The salary is
 * sought in turn from the payroll, the history and the worker's record, and the source recorded
 * along the way decides which checks and which divisor apply afterwards. Calculation touches only
 * the database and writing touches only the sheet, so comparativo_literal_c can run the first to
 * its end before any row is added.
 */
#include "benefits/literal_c.h"

#include <algorithm>

#include "bd/consulta.h"
#include "bd/datos.h"
#include "benefits/mes_parcial.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/antiguedad.h"
#include "engine/historial_sueldo.h"
#include "engine/nomina_convertida.h"
#include "engine/sueldo_integral.h"
#include "engine/tasas.h"
#include "engine/vacaciones_prestamos.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "workers/nombres_trabajador.h"

namespace {

// The worker's recorded egress; null when he has none.
Resultado<QDate> egreso_literal_c(Conexion& c, int id_trabajador)
{
    // A worker without a row and one without an egress both come back as a null date, which the
    // callers test with isValid; only a failed query is an error.
    Consulta q(c, QStringLiteral("select fecha_egr from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    return q.siguiente() && !q.es_nulo(0) ? q.fecha(0) : QDate();
}

}  // namespace

void dias_literal_c(const QDate& ingreso, const QDate& fecha, LiteralC& l)
{
    l.meses = antiguedad_meses(ingreso, fecha);
    // Calendar years are subtracted first, then the month part rounds up. Hired 01/12/2019 and
    // valued on 01/07/2020, the month part is 7, so the count is 1 + 1 = 2 and the days are 30 × 2
    // + 2 × 1 = 62.
    l.anios = fecha.year() - ingreso.year() + (l.meses >= 6 ? 1 : 0);
    l.dias = l.anios > 0 ? Decimal(30 * l.anios + l.anios * (l.anios - 1)) : Decimal();
}

Resultado<LiteralC> calcular_literal_c(Conexion& c, const QDate& ingreso, int id_trabajador, const QDate& fecha,
                                       bool bono_primer_anio, bool con_sueldo_trabajador)
{
    if (!ingreso.isValid() || !fecha.isValid())
        return Fallo::regla(QStringLiteral("El trabajador %1 no tiene fecha de ingreso").arg(id_trabajador));
    // The payroll branch below relies on the initial values: the source starts as the payroll and
    // the days served as 30.
    LiteralC l;
    // Kept beside l.sueldo because the daily salary of a payroll month is taken from this exact
    // pay; the other sources leave it unused.
    PagoServido pagado;
    // The month before the date's, and the last day of the date's month.
    const QDate anterior = primer_dia_mes(fecha).addMonths(-1);
    // Whole years for the bonus are counted to the month's end, not to the date itself: hired
    // 20/05/2018 and valued on 10/05/2021, he already has 3.
    const QDate fin_mes(fecha.year(), fecha.month(), fecha.daysInMonth());
    const auto utilidad = factor_utilidad_mes(c, anterior, id_trabajador);
    if (!utilidad)
        return utilidad.error();
    l.utilidad = *utilidad;
    const auto bono = bono_vacacional_ley(c);
    if (!bono)
        return bono.error();
    l.bono_ley = *bono;
    // A hire after the month's end would give a negative count and lower the bonus days, so it
    // stops at 0.
    l.anios_completos = std::max(0, anios_completos(ingreso, fin_mes));
    l.mes_sueldo = anterior;
    if (con_sueldo_trabajador) {
        l.fuente = FuenteSueldoLiteralC::Ficha;
        const auto sueldo = sueldo_trabajador(c, id_trabajador);
        if (!sueldo)
            return sueldo.error();
        l.sueldo = *sueldo;
    } else {
        // Each call returns the part under one value of the benefit flag; the month's salary is
        // the sum of both.
        for (bool prestaciones : {true, false}) {
            const auto parte = sueldo_integral_prestaciones(c, id_trabajador, anterior, 0, prestaciones);
            if (!parte)
                return parte.error();
            l.sueldo += *parte;
        }
        // A month he served in part (hired or leaving inside it): what its
        // payroll paid him for the days served, a run past his egress
        // counted to it.
        const auto egreso = egreso_literal_c(c, id_trabajador);
        if (!egreso)
            return egreso.error();
        // Stored before the days served are worked out, and used again when the unconverted
        // payroll spans are sought.
        l.egreso = *egreso;
        // These days become the divisor of the pay: 600 paid for 15 days served is 40 a day, where
        // dividing by 30 would give 20.
        l.dias_servidos = dias_servidos_mes(anterior, ingreso, l.egreso);
        if (l.egreso.isValid()) {
            const auto tras_egreso =
                NominaTrasEgreso::leer(c, QStringLiteral("?"), {id_trabajador}, anterior, anterior);
            if (!tras_egreso)
                return tras_egreso.error();
            pagado = tras_egreso->contado(id_trabajador, anterior, l.sueldo, [](const LineaTrasEgreso&) { return 1; });
            // The total is replaced too, since the tests for a missing salary below look at
            // l.sueldo and not at the exact pay.
            l.sueldo = pagado.monto();
        } else {
            pagado = PagoServido(l.sueldo);
        }
    }
    // Nothing posted (or recorded): the salary he is known to earn then, by
    // his history, else by his record.
    if (l.sueldo <= 0) {
        // Reached from either choice of salary, so an empty record also falls back to the history.
        // Changing the source here matters: it skips the payroll conversion check and makes the
        // divisor 30, as this is a full monthly salary and not pay for days served.
        const auto historial = sueldo_en_fecha(c, id_trabajador, ultimo_dia_mes(anterior), CambioEnFecha::UltimoHasta);
        if (!historial)
            return historial.error();
        l.sueldo = *historial;
        l.fuente = FuenteSueldoLiteralC::Historial;
    }
    // Not repeated when the record was the first choice, because it has already been read and gave
    // nothing.
    if (l.sueldo <= 0 && !con_sueldo_trabajador) {
        const auto sueldo = sueldo_trabajador(c, id_trabajador);
        if (!sueldo)
            return sueldo.error();
        l.sueldo = *sueldo;
        l.fuente = FuenteSueldoLiteralC::Ficha;
    }
    // A salary posted for the month is known once its payroll reaches the
    // month's end.
    std::vector<TramoSinConvertir> faltan;
    // For a salary from the history or the record the list stays empty, so missing payroll does
    // not refuse it.
    if (l.fuente == FuenteSueldoLiteralC::Nomina) {
        const auto convertida = NominaConvertida::leer(c, QStringLiteral("?"), {id_trabajador}, anterior, anterior);
        if (!convertida)
            return convertida.error();
        faltan = convertida->sin_convertir(id_trabajador, anterior, ingreso, l.egreso);
    }
    // Two different refusals share this block: a payroll salary still incomplete, and no salary
    // from any source. The name is read only here, when a message needs it.
    if (l.sueldo <= 0 || !faltan.empty()) {
        const auto nombre = nombre_trabajador_id(c, id_trabajador);
        if (!nombre)
            return nombre.error();
        const QString mes = anterior.toString(QStringLiteral("MM/yyyy"));
        // The outer trim leaves just the id when the name is blank.
        const QString quien = (QString::number(id_trabajador) + QLatin1Char(' ') + nombre->trimmed()).trimmed();
        if (!faltan.empty())
            return Fallo::regla(
                QStringLiteral("No se conoce el salario de %1 en %2, con el que se valora el Literal C (30 días de "
                               "salario integral por año de servicio): su nómina de ese mes no está convertida hasta "
                               "su fin (%3). Convierta esos periodos («Nómina» de la ventana Pre-Nómina) y vuelva a "
                               "calcular.")
                    .arg(quien, mes, texto_sin_convertir(faltan)));
        return Fallo::regla(
            QStringLiteral("No se conoce el salario de %1 en %2, con el que se valora el Literal C (30 días de "
                           "salario integral por año de servicio): no tiene nómina procesada ese mes, ni sueldo en su "
                           "historial de sueldos ni en su ficha. Procese su nómina de %2, o registre su sueldo en la "
                           "ventana Trabajador (Maestros → Trabajadores, enlace «Sueldo:») con la fecha desde la que "
                           "rige, y vuelva a calcular.")
                .arg(quien, mes));
    }
    // The payroll's month over the days he served in it (30 when whole),
    // from the exact pay, rounded once; a monthly salary over 30.
    l.diario = l.fuente == FuenteSueldoLiteralC::Nomina && l.dias_servidos > 0
                   ? pagado.diario(l.dias_servidos)
                   : dividir(l.sueldo, 30, 2, Redondeo::MitadPar);
    // The bonus factor (W + first year + B) / 12 / 30 is applied as one
    // quotient, so that the daily salary keeps its exact aliquot.
    const Decimal dias_bono = Decimal(l.anios_completos + (bono_primer_anio ? 1 : 0)) + l.bono_ley;
    // The integral salary is shown, and multiplied, to the cent: the days
    // times the figure on the sheet are the amount.
    l.salario_integral =
        (l.diario + l.diario * l.utilidad + dividir(l.diario * dias_bono, 360, Decimal::escala, Redondeo::MitadPar))
            .redondeado(2, Redondeo::MitadPar);
    // Must run before the amount, which multiplies the days it fills in.
    dias_literal_c(ingreso, fecha, l);
    l.tiempo_servicio = texto_antiguedad(ingreso, fecha);
    // With a daily salary of 40, a profit-sharing rate of 0.10 and 18 bonus days, the integral
    // salary is 40 + 4 + 40 × 18 / 360 = 46; over 62 days the amount is 2852.
    l.monto = l.dias * l.salario_integral;
    // Checked last, so that a figure decimal_valido rejects comes back as a failure and never
    // reaches the sheet.
    for (const Decimal& v : {l.salario_integral, l.monto}) {
        if (const auto valido = decimal_valido(v); !valido)
            return valido.error();
    }
    return l;
}

void escribir_literal_c(Hoja& h, const LiteralC& l, bool con_sueldo_trabajador)
{
    // Appends a row, labels it and returns its number. The calls below use it as the row argument
    // of celda, so the row exists before its value cell is asked for.
    const auto fila = [&h](const QString& etiqueta) {
        agregar_fila(h);
        const int f = h.filas();
        h.celda(1, f).texto(etiqueta).negrita();
        return f;
    };
    fila(QStringLiteral("Cuadro Comparativo Art. 142 Literal C"));
    agregar_fila(h);
    h.celda(4, fila(QStringLiteral("Tiempo de Servicio:"))).texto(l.tiempo_servicio);
    // The label tells the reader which salary was asked for, not which source finally supplied it:
    // a record that fell back to the history keeps the plain label.
    const QString salario =
        con_sueldo_trabajador ? QStringLiteral("Salario Integral:") : QStringLiteral("Último Salario Integral:");
    h.celda(4, fila(salario)).numero(l.salario_integral);
    h.celda(4, fila(QStringLiteral("Días:"))).numero(l.dias);
    h.celda(4, fila(QStringLiteral("Monto:"))).numero(l.monto);
}

Resultado<void> comparativo_literal_c(Conexion& c, Hoja& h, const QDate& ingreso, int id_trabajador, const QDate& fecha,
                                      bool bono_primer_anio, bool con_sueldo_trabajador)
{
    const auto l = calcular_literal_c(c, ingreso, id_trabajador, fecha, bono_primer_anio, con_sueldo_trabajador);
    if (!l)
        return l.error();
    // The same flag goes to both steps, so the label agrees with the choice the figures were
    // calculated under.
    escribir_literal_c(h, *l, con_sueldo_trabajador);
    return {};
}
