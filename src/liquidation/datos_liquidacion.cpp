/*
 * Works out the figures a settlement starts from: service time, vacation and profit-sharing days,
 * salary base, advances, loans, guarantee, Literal C and interest. calcular_datos_liquidacion() is
 * arithmetic on values handed in, while the functions that take a Conexion run selects and pass
 * the first failure up as it came. The ones that need a span of service call fechas_imposibles()
 * first, so the arithmetic after it works on two valid dates in order. Ledger months are compared
 * as one number, year x 12 + month. Sums are built in Decimal and several are checked with
 * decimal_valido() before they leave.
 */
#include "liquidation/datos_liquidacion.h"

#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "benefits/cuadro_garantia.h"
#include "benefits/literal_c.h"
#include "benefits/sueldo_desconocido.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/bases_salario.h"
#include "engine/historial_sueldo.h"
#include "engine/lectura.h"
#include "engine/tasas.h"
#include "engine/vacaciones_prestamos.h"
#include "loans/prestamos_liquidados.h"
#include "liquidation/hoja_liquidacion.h"
#include "masters/catalogos.h"

namespace {

// Working precision of the fractions, and the places the profit-sharing
// days keep.
constexpr int decimales_calculo = Decimal::escala;
constexpr int decimales_utilidad = 5;

// a * b / c, exact to the working precision.
Decimal fraccion(const Decimal& a, const Decimal& b, int c)
{
    // Multiplying before dividing leaves a single division to round: 16 days x 7 months / 12 is
    // 112 / 12 = 9.333..., whereas rounding 16 / 12 first would multiply its error by seven.
    return dividir(a * b, Decimal(c), decimales_calculo, Redondeo::MitadPar);
}

// Years are tested as well as months, so that a service of some years whose month part is 0 is not
// taken for a short one.
bool menos_de_un_mes(const TiempoServicio& s)
{
    return s.meses == 0 && s.anios == 0;
}

// Profit-sharing days before the worker type's replacement and rounding.
// With a fiscal month and hire and egress in different years, the twelfths
// of the fiscal year run to the egress: MesesLiq from the first day of that
// month (in the egress's year, or the year before when it comes after the
// egress), or from the hire date when later.
Decimal utilidad_sin_tipo(const EntradaDatosLiquidacion& e, const TiempoServicio& s)
{
    // With fiscal month 1, a hire in 2020 and an egress on 15/06/2026, the count starts on
    // 01/01/2026: 165 days, 5.5 months, rounded to 6, so 30 days of profit sharing give 15. The
    // later of the two dates is the start because nobody earns twelfths before being hired.
    if (e.mes_fiscal >= 1 && e.ingreso.year() != e.egreso.year())
        return fraccion(e.utilidad, MesesLiq(std::max(inicio_anio_fiscal(e.mes_fiscal, e.egreso), e.ingreso), e.egreso),
                        12);
    // A fiscal month gets this far only when hire and egress fall in the same year; the service's
    // own months then serve as the twelfths.
    if (e.mes_fiscal >= 1 || !menos_de_un_mes(s))
        return fraccion(e.utilidad, s.meses, 12);
    // Left here is a service under a month with no fiscal month. The interest method decides its
    // share: 30 days give a whole twelfth, 2.5, or under method 2 one 360th, 0.08333.
    if (e.metodo_interes != 2)
        return fraccion(e.utilidad, 1, 12);
    return fraccion(e.utilidad, 1, 360);
}

// Days set for the worker type replace the computed ones outright, whatever the service; 0 or
// below means the type sets none. Both go through the same rounding, so the result has at most
// five decimals either way.
Decimal tipo_y_redondeo(const EntradaDatosLiquidacion& e, const Decimal& dias)
{
    const Decimal r = e.dias_utilidad_tipo > 0 ? e.dias_utilidad_tipo : dias;
    return r.redondeado(decimales_utilidad, Redondeo::MitadPar);
}

}  // namespace

Decimal dias_utilidad(const EntradaDatosLiquidacion& e, const TiempoServicio& s)
{
    return tipo_y_redondeo(e, utilidad_sin_tipo(e, s));
}

// Fills the window's proposed figures from the dates and the company's legal days. The additional
// days must be known before the vacation and bonus fractions, which include them.
Resultado<DatosLiquidacion> calcular_datos_liquidacion(const EntradaDatosLiquidacion& e)
{
    if (const auto imposibles = fechas_imposibles(e.ingreso, e.egreso, QString()))
        return *imposibles;
    DatosLiquidacion d;
    d.servicio = tiempo_servicio(e.ingreso, e.egreso);
    // The added day counts only in the under-a-month fractions below: with 14 in servicio.dias, 15
    // days over 360.
    d.dias_servicio = d.servicio.dias + 1;
    const TiempoServicio& s = d.servicio;
    // One additional day per year of service. With segundo_adicional the first year gives none but
    // the second gives both: 1 year is 0 days, 2 years are 2, 3 years are 3.
    d.dias_adicionales = Decimal(e.segundo_adicional && s.anios <= 1 ? 0 : s.anios);
    const Decimal vacaciones = e.dias_vac_ley + d.dias_adicionales;
    const Decimal bono = e.dias_bono_ley + d.dias_adicionales;
    // From a month on, the fraction goes by twelfths: 15 legal days plus 3 additional with 4
    // months are 18 x 4 / 12 = 6. Below a month that would give 0, so the days served over 360 are
    // used: 15 x 15 / 360 = 0.625.
    if (!menos_de_un_mes(s)) {
        d.dias_vacaciones = fraccion(vacaciones, s.meses, 12);
        d.dias_bono = fraccion(bono, s.meses, 12);
    } else {
        d.dias_vacaciones = fraccion(vacaciones, d.dias_servicio, 360);
        d.dias_bono = fraccion(bono, d.dias_servicio, 360);
    }
    // Five years with three confirmed periods leave 2 overdue. More confirmed periods than years
    // would go below 0, hence the floor.
    d.vacaciones_vencidas = std::max(s.anios - e.vacaciones_confirmadas, 0);
    d.dias_utilidad = dias_utilidad(e, s);
    // Calendar days of the egress month: an egress on the 17th gives 17.
    d.dias_cesta = e.egreso.day();
    d.utilidad_desde = e.egreso.addMonths(-12);
    d.utilidad_hasta = e.egreso;
    return d;
}

// Finds the latest start of the fiscal year that is not after the egress. For month 10, an egress
// on 15/06/2026 gives 01/10/2025, and one on 01/10/2026 gives that same day. A month outside 1 to
// 12 counts as January, whose first day can't fall after the egress.
QDate inicio_anio_fiscal(int mes_fiscal, const QDate& egreso)
{
    QDate inicio(egreso.year(), mes_fiscal >= 1 && mes_fiscal <= 12 ? mes_fiscal : 1, 1);
    if (inicio > egreso)
        inicio = inicio.addYears(-1);
    return inicio;
}

// Adds up the profit-sharing payrolls that ended between the two dates, both included, and
// collects their names for the line that takes them off. No row gives a total of 0 and an empty
// text.
Resultado<UtilidadesPagadas> utilidades_pagadas(Conexion& c, int id_trabajador, const QDate& desde, const QDate& hasta)
{
    // The money the worker was paid (no contributions, no counters) by
    // profit-sharing processes, one total per payroll.
    Consulta q(c, QStringLiteral("select p.descripcion,b.fecha_fin,b.monto from trab_nomina as b "
                                 "inner join trab_tipo_nomina as p on p.id_tipo_nomina=b.id_proceso "
                                 "inner join trab_conceptos as a on a.id_concepto_nomina=b.id_concepto "
                                 "and a.id_tipo_nomina=b.id_proceso "
                                 "where b.id_trabajador=? and p.utilidad<>0 and a.aportes=0 "
                                 "and a.tipo_movimiento='Total' and b.monto>0 and b.fecha_fin>=? and b.fecha_fin<? "
                                 "order by b.fecha_fin,p.descripcion"));
    // The upper bound is the day after `hasta`, compared with <, so a payroll ending on `hasta`
    // enters even if the column carries a time of day.
    if (!q.ejecutar({id_trabajador, desde, hasta.addDays(1)}))
        return q.fallo();
    UtilidadesPagadas r;
    QStringList nominas;
    while (q.siguiente()) {
        const auto monto = leer_decimal(q, 2, decimales_monto);
        if (!monto)
            return monto.error();
        r.monto += *monto;
        const QString nomina = q.texto(0).trimmed() + QStringLiteral(" del ") + fecha_visible(q.fecha(1));
        // Several rows can belong to one payroll, and each adds its amount, but the payroll is
        // named once.
        if (!nominas.contains(nomina))
            nominas << nomina;
    }
    r.nominas = nominas.join(QStringLiteral(", "));
    if (const auto valido = decimal_valido(r.monto); !valido)
        return valido.error();
    return r;
}

int MesesLiq(const QDate& desde, const QDate& hasta)
{
    const qint64 dias = desde.daysTo(hasta);
    if (dias < 0)
        return 0;
    const Decimal meses = dividir(Decimal(static_cast<int>(dias)), Decimal(30), 0, Redondeo::MitadPar);
    return static_cast<int>(meses.parte_entera());
}

namespace {
// Carries its own leading space and is empty for a blank name, so the messages can append it
// without leaving a dangling "de".
QString de_quien(const QString& nombre)
{
    return nombre.trimmed().isEmpty() ? QString() : QStringLiteral(" de ") + nombre.trimmed();
}

Fallo fecha_faltante(bool egreso, const QString& nombre)
{
    return Fallo::regla(QStringLiteral("Falta la fecha de ") +
                        (egreso ? QStringLiteral("egreso") : QStringLiteral("ingreso")) + de_quien(nombre) +
                        QStringLiteral(": escríbala en «") +
                        (egreso ? QStringLiteral("Fecha Egreso:") : QStringLiteral("Fecha Ingreso:")) +
                        QStringLiteral("» y vuelva a calcular."));
}
}  // namespace

// Returns nothing when the dates can be liquidated. Validity is checked before order because an
// invalid QDate sorts before any valid one, and a missing egress would be reported as earlier than
// the hire. Equal dates pass: one day of service is still service.
std::optional<Fallo> fechas_imposibles(const QDate& ingreso, const QDate& egreso, const QString& nombre)
{
    const QString quien = de_quien(nombre);
    if (!ingreso.isValid())
        return fecha_faltante(false, nombre);
    if (!egreso.isValid())
        return fecha_faltante(true, nombre);
    if (egreso < ingreso)
        return Fallo::regla(QStringLiteral("La fecha de egreso (") + fecha_visible(egreso) +
                            QStringLiteral(") es anterior a la fecha de ingreso (") + fecha_visible(ingreso) +
                            QStringLiteral(")") + quien +
                            QStringLiteral(": no hay tiempo de servicio que liquidar. Corrija «Fecha Egreso:» o "
                                           "«Fecha Ingreso:» (y su ficha en Maestros → Trabajadores) y vuelva a "
                                           "calcular."));
    return std::nullopt;
}

// Has three outcomes a caller must tell apart: a failure, an empty optional when the query finds
// no row, and the worker. The inner join means that a worker whose type is not in
// trab_tipo_empleado also comes back as not found.
Resultado<std::optional<TrabajadorLiquidacion>> leer_trabajador_liquidacion(Conexion& c, int id_trabajador,
                                                                            const QDate& egreso, bool solo_sueldo_ficha)
{
    Consulta q(c, QStringLiteral("select a.id_trabajador,a.nombre,a.apellido,a.venezolano,a.cedula,"
                                 "a.fecha_ing,a.tipotrabajador,a.sueldo,a.cc_pso,a.cc_ant,a.cc_pre,"
                                 "a.tipocargo,b.variable from trabajador as a inner join "
                                 "trab_tipo_empleado as b on a.tipotrabajador=b.id_tipo_e "
                                 "where a.id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente())
        return std::optional<TrabajadorLiquidacion>();
    TrabajadorLiquidacion t;
    t.id_trabajador = static_cast<int>(q.entero(0));
    // A missing name or surname leaves the nationality and identity number.
    t.nombre = q.texto(3) + QLatin1Char(' ') + q.texto(4);
    if (!q.es_nulo(1) && !q.es_nulo(2))
        t.nombre = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed() + QLatin1Char(' ') + t.nombre;
    t.fecha_ingreso = q.fecha(5);
    t.tipo_trabajador = static_cast<int>(q.entero(6));
    const auto sueldo = leer_decimal(q, 7, decimales_monto);
    if (!sueldo)
        return sueldo.error();
    t.sueldo_ficha = *sueldo;
    // A record without salary: the one his history gives at the egress.
    if (t.sueldo_ficha <= 0) {
        const auto historial = sueldo_en_fecha(c, t.id_trabajador, egreso, CambioEnFecha::UltimoHasta);
        if (!historial)
            return historial.error();
        t.sueldo_ficha = *historial;
    }
    t.cuenta_prestaciones = q.texto(8);
    t.cuenta_anticipos = q.texto(9);
    t.cuenta_prestamos = q.texto(10);
    const int cargo = static_cast<int>(q.entero(11));
    t.variable = q.entero(12) != 0;

    const auto descripcion = descripcion_cargo(c, cargo);
    if (!descripcion)
        return descripcion.error();
    t.cargo = *descripcion;
    const auto dias_tipo = monto_utilidad_te(c, t.tipo_trabajador, egreso);
    if (!dias_tipo)
        return dias_tipo.error();
    t.dias_utilidad_tipo = *dias_tipo;
    const auto integral = sueldo_integral_mes(c, egreso, egreso, t.id_trabajador, 0, false);
    if (!integral)
        return integral.error();
    t.sueldo_integral_egreso = *integral;
    // The base is the greater of the record's salary and the integral salary at the egress, and
    // the additional amount is added only when the record wins. With 9,000 on record, 8,500
    // integral and 600 additional the base is 9,600; with 9,000 integral it stays at 9,000, since
    // a tie goes to the integral. solo_sueldo_ficha leaves the additional out.
    if (t.sueldo_integral_egreso < t.sueldo_ficha) {
        t.sueldo_base = t.sueldo_ficha;
        if (!solo_sueldo_ficha) {
            const auto adicional = adicional_sueldo(c, t.id_trabajador);
            if (!adicional)
                return adicional.error();
            t.sueldo_base += *adicional;
        }
    } else {
        t.sueldo_base = t.sueldo_integral_egreso;
    }
    return std::optional<TrabajadorLiquidacion>(std::move(t));
}

// Advances come from two places: the opening-balance rows of the ledger (ti_esi) up to the egress,
// and payroll. The latest opening month divides them, since what payroll took back up to that
// month must not be subtracted from a balance loaded afterwards.
Resultado<AnticiposLiquidacion> anticipos_liquidacion(Conexion& c, int id_trabajador, const QDate& egreso)
{
    AnticiposLiquidacion a;
    // The year x 12 + month index makes months of different years comparable: 12/2025 is 24312 and
    // 01/2026 is 24313.
    Consulta q(c, QStringLiteral("select ti_anio,ti_periodo,ti_prestamo from trab_intereses where ti_id_trabajador=? "
                                 "and ti_esi<>0 and ti_anio*12+ti_periodo<=?"));
    if (!q.ejecutar({id_trabajador, egreso.year() * 12 + egreso.month()}))
        return q.fallo();
    while (q.siguiente()) {
        const auto prestamo = leer_decimal(q, 2, decimales_monto);
        if (!prestamo)
            return prestamo.error();
        a.saldo_inicial += *prestamo;
        // Starts as an invalid date, which sorts below any real one, so the first row sets it and
        // later rows only move it forward.
        a.mes_saldo_inicial =
            std::max(a.mes_saldo_inicial, QDate(static_cast<int>(q.entero(0)), static_cast<int>(q.entero(1)), 1));
    }
    const auto nomina = monto_prestamos(c, id_trabajador, true, a.mes_saldo_inicial);
    if (!nomina)
        return nomina.error();
    // Less what his payroll took back of them (an advance concept's lines
    // below 0; a loan concept's are the loans').
    QString sql = QStringLiteral(
        "select b.monto from trab_conceptos as a inner join trab_nomina as b on a.id_concepto_nomina=b.id_concepto "
        "where b.id_trabajador=? and a.anticipo<>0 and a.prestamo=0 and b.monto<0");
    QVariantList valores{id_trabajador};
    if (a.mes_saldo_inicial.isValid()) {
        sql += QStringLiteral(" and b.anio*12+b.periodo>?");
        valores << a.mes_saldo_inicial.year() * 12 + a.mes_saldo_inicial.month();
    }
    const auto devuelto = sumar_decimales(c, sql, valores, decimales_monto);
    if (!devuelto)
        return devuelto.error();
    // The take-backs are negative amounts, so adding them subtracts: 5,000 advanced and -1,200
    // returned leave 3,800.
    a.nomina = *nomina + *devuelto;
    if (const auto valido = decimal_valido(a.total()); !valido)
        return valido.error();
    return a;
}

// An empty result means there is no opening balance to explain. The payroll part is left out when
// advances and take-backs cancel to 0.
QString origen_anticipos(const AnticiposLiquidacion& a)
{
    if (a.saldo_inicial.signo() <= 0)
        return QString();
    QString texto = formatear_monto(a.saldo_inicial) + QStringLiteral(" del saldo inicial de ") +
                    a.mes_saldo_inicial.toString(QStringLiteral("MM/yyyy"));
    if (!a.nomina.es_cero())
        texto += QStringLiteral(" y ") + formatear_monto(a.nomina) + QStringLiteral(" de nómina");
    return texto;
}

// The cut-off dates differ: the last payroll is looked up with today, the advances with the
// egress. Swapping them would change the figures without any error showing.
Resultado<FigurasLiquidacion> leer_figuras_liquidacion(Conexion& c, int id_trabajador, const QDate& hoy,
                                                       const QDate& egreso, int id_liquidacion)
{
    FigurasLiquidacion f;
    const auto confirmadas = contar_vacaciones(c, id_trabajador);
    if (!confirmadas)
        return confirmadas.error();
    f.vacaciones_confirmadas = *confirmadas;
    const auto ultima = ultima_nomina_trabajador(c, id_trabajador, hoy);
    if (!ultima)
        return ultima.error();
    f.fecha_ultima_nomina = *ultima;
    const auto anticipos = anticipos_liquidacion(c, id_trabajador, egreso);
    if (!anticipos)
        return anticipos.error();
    // The breakdown is kept beside its total because the advances line names where the money came
    // from.
    f.origen_anticipos = *anticipos;
    f.anticipos = anticipos->total();
    // The liquidation's id goes along because what a reopened one recorded of the loans is what it
    // deducts again; 0 stands for a new one.
    const auto prestamos = saldo_prestamos_trabajador(c, id_trabajador, {false, id_liquidacion});
    if (!prestamos)
        return prestamos.error();
    f.prestamos = prestamos->prestado;
    f.abonos = prestamos->abonado;
    return f;
}

Resultado<Decimal> total_sueldos_mensuales(Conexion& c, const QDate& desde, const QDate& hasta, int id_trabajador)
{
    // The months' integral salary added up is the range's: the engine's sum.
    return sueldo_mes_fechas(c, desde, hasta, id_trabajador, false);
}

Resultado<SueldoVariable> procesar_sueldo_variable(Conexion& c, const QDate& desde, const QDate& hasta,
                                                   int id_trabajador)
{
    const auto total = total_sueldos_mensuales(c, desde, hasta, id_trabajador);
    if (!total)
        return total.error();
    SueldoVariable r;
    // The difference between calendar months, with the days ignored: 15/06/2025 to 15/06/2026 is
    // 12, so a total of 120,000 gives a salary of 10,000.
    r.meses = (hasta.year() - desde.year()) * 12 + hasta.month() - desde.month();
    r.total = *total;
    // Two dates in the same month differ by 0 months; the total then stands as the salary, which
    // also avoids a division by zero.
    r.sueldo = r.meses > 0 ? dividir(r.total, Decimal(r.meses), decimales_calculo, Redondeo::MitadPar) : r.total;
    return r;
}

namespace {
// The worker's ledger months up to the egress that hold a value below 0,
// each with the captions of those values: "10/2026 (Días -30, Total
// Prestaciones -9.000,00)".
Resultado<QStringList> meses_negativos(Conexion& c, int id_trabajador, const QDate& egreso)
{
    Consulta q(c, QStringLiteral("select ti_periodo,ti_anio,ti_dias,ti_prestaciones,ti_int_mensual,ti_prestamo "
                                 "from trab_intereses where ti_id_trabajador=? and ti_anio*12+ti_periodo<=? "
                                 "and (ti_dias<0 or ti_prestaciones<0 or ti_int_mensual<0 or ti_prestamo<0) "
                                 "order by ti_anio,ti_periodo"));
    if (!q.ejecutar({id_trabajador, egreso.year() * 12 + egreso.month()}))
        return q.fallo();
    // The order must follow the select: caption i belongs to column 2 + i, and the first is the
    // days, read without decimals and printed as a plain number.
    static const char* const columnas[] = {"Días", "Total Prestaciones", "Intereses", "Anticipos"};
    QStringList meses;
    while (q.siguiente()) {
        QStringList valores;
        for (int i = 0; i < 4; ++i) {
            const auto v = leer_decimal(q, 2 + i, i == 0 ? 0 : decimales_monto);
            if (!v)
                return v.error();
            // The query returns a month when one of its four values is negative, so each is tested
            // again and only the offending ones are named.
            if (*v < 0)
                valores << QString::fromUtf8(columnas[i]) + QLatin1Char(' ') +
                               (i == 0 ? v->texto() : formatear_monto(*v));
        }
        meses << QStringLiteral("%1/%2 (").arg(q.entero(0), 2, 10, QLatin1Char('0')).arg(q.entero(1)) +
                     valores.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return meses;
}
}  // namespace

Resultado<AcumuladoPrestaciones> prestaciones_acumuladas(Conexion& c, int id_trabajador, const QDate& fecha)
{
    return acumular_prestaciones(c, id_trabajador, fecha);
}

// An empty text means nothing to say: the record already holds this egress, or there is no such
// worker. A record with no egress date or with another one gets the message, and `para` ends its
// sentence with what registering it achieves.
Resultado<QString> egreso_sin_registrar(Conexion& c, int id_trabajador, const QDate& egreso, const QString& para)
{
    Consulta q(c, QStringLiteral("select nombre,apellido,fecha_egr from trabajador where id_trabajador=?"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    if (!q.siguiente() || (!q.es_nulo(2) && q.fecha(2) == egreso))
        return QString();
    return QStringLiteral("El egreso del ") + fecha_visible(egreso) +
           QStringLiteral(" no está registrado en la ficha de ") +
           (q.texto(0).trimmed() + QLatin1Char(' ') + q.texto(1).trimmed()).trimmed() +
           QStringLiteral(": regístrelo en «Fecha de Egreso:» de su ficha (Maestros → Trabajadores) para que ") + para +
           QLatin1Char('.');
}

// Hands the ledger over only if it can be paid from. The checks run from the cause to its effects:
// impossible dates, then negative months, then a ledger that stops short of the egress, then days
// stored without an amount. Each refusal names the months concerned and where to correct them.
Resultado<AcumuladoPrestaciones> prestaciones_para_liquidar(Conexion& c, int id_trabajador, const QString& nombre,
                                                            const QDate& ingreso, const QDate& egreso)
{
    // Dates that give no service to liquidate say so, not which ledger
    // months to process.
    if (const auto imposibles = fechas_imposibles(ingreso, egreso, nombre))
        return *imposibles;
    auto ledger = prestaciones_acumuladas(c, id_trabajador, egreso);
    if (!ledger)
        return ledger;
    const QString ventanas = QStringLiteral("Reportes → Prestaciones → Fideicomiso (o Garantía Literales A y B)");
    // A negative month would pay A and B, or Literal D's days, below 0.
    const auto negativos = meses_negativos(c, id_trabajador, egreso);
    if (!negativos)
        return negativos.error();
    if (!negativos->isEmpty())
        return Fallo::regla(QStringLiteral("El libro de prestaciones sociales de ") + nombre.trimmed() +
                            QStringLiteral(" guarda valores por debajo de 0, que ningún saldo puede tener, en ") +
                            negativos->join(QStringLiteral("; ")) +
                            QStringLiteral(". La liquidación no los paga ni los descuenta: corrija o elimine esos "
                                           "meses (un saldo inicial se carga de nuevo con valores de 0 o más), "
                                           "procese y guarde sus prestaciones en ") +
                            ventanas + QStringLiteral(" y vuelva a calcular la liquidación."));
    const QString mes = egreso.toString(QStringLiteral("MM/yyyy"));
    // Comparing with the first day of the egress month asks only that the month itself is stored:
    // for an egress on 15/06/2026 a ledger up to 05/2026 is refused and one that reaches 06/2026
    // passes.
    if (!ledger->ultimo_mes.isValid() || ledger->ultimo_mes < primer_dia_mes(egreso)) {
        const QString hasta = ledger->ultimo_mes.isValid() ? QStringLiteral("llega hasta ") +
                                                                 ledger->ultimo_mes.toString(QStringLiteral("MM/yyyy"))
                                                           : QStringLiteral("no tiene meses guardados");
        // The month of the egress counts to it only with the egress on his
        // record.
        const auto sin_registrar = egreso_sin_registrar(
            c, id_trabajador, egreso,
            QStringLiteral("el mes del egreso cuente hasta él (sin él se valora entero, y no se guarda mientras su "
                           "nómina no esté convertida hasta fin de mes)"));
        if (!sin_registrar)
            return sin_registrar.error();
        return Fallo::regla(
            QStringLiteral("El libro de prestaciones sociales de ") + nombre.trimmed() + QStringLiteral(" ") + hasta +
            QStringLiteral(" y la liquidación necesita el mes del egreso (") + mes + QStringLiteral("). ") +
            (sin_registrar->isEmpty() ? QString() : *sin_registrar + QLatin1Char(' ')) +
            QStringLiteral("Procese y guarde sus prestaciones hasta ") + mes + QStringLiteral(" en ") + ventanas +
            QStringLiteral(" y vuelva a calcular la liquidación. ") + texto_saldo_inicial());
    }
    // Days stored at no salary would pay the guarantee short, or as 0,00.
    if (!ledger->meses_sin_monto.isEmpty()) {
        QStringList meses;
        for (const QDate& m : ledger->meses_sin_monto)
            meses << m.toString(QStringLiteral("MM/yyyy"));
        return Fallo::regla(QStringLiteral("El libro de prestaciones sociales de ") + nombre.trimmed() +
                            QStringLiteral(" abona días con garantía 0,00 en ") + meses.join(QStringLiteral(", ")) +
                            QStringLiteral(": se guardaron sin sueldo conocido y la prestación de antigüedad se "
                                           "pagaría de menos. Vea de nuevo sus prestaciones de esos meses en ") +
                            ventanas +
                            QStringLiteral(", que dicen de dónde tomar el sueldo, guárdelas y vuelva a calcular la "
                                           "liquidación. ") +
                            texto_saldo_inicial());
    }
    return ledger;
}

Resultado<LiteralCLiquidacion> literal_c_liquidacion(Conexion& c, int id_trabajador, const QDate& ingreso,
                                                     const QDate& egreso, bool bono_primer_anio, bool sueldo_trabajador)
{
    if (const auto imposibles = fechas_imposibles(ingreso, egreso, QString()))
        return *imposibles;
    const auto l = calcular_literal_c(c, ingreso, id_trabajador, egreso, bono_primer_anio, sueldo_trabajador);
    if (!l)
        return l.error();
    LiteralCLiquidacion r;
    // Thirty days for each year anios_literal_c() counts, never below 0. Six years are 180 days,
    // and at a daily salary of 350.00 the amount is 63,000.00.
    r.dias = 30 * std::max(0, anios_literal_c(ingreso, egreso));
    r.salario = l->salario_integral;
    r.monto = Decimal(r.dias) * r.salario;
    // The name tells the reader of the sheet where the salary was taken from. There is no default
    // branch, so a source added to the enumeration needs its case here or the line goes without a
    // name.
    switch (l->fuente) {
        case FuenteSueldoLiteralC::Nomina:
            r.tipo_salario = tipos_salario::integral_prestaciones();
            break;
        case FuenteSueldoLiteralC::Historial:
            r.tipo_salario = tipos_salario::integral_historial(l->mes_sueldo);
            break;
        case FuenteSueldoLiteralC::Ficha:
            r.tipo_salario = tipos_salario::integral_ficha();
            break;
    }
    if (const auto valido = decimal_valido(r.monto); !valido)
        return valido.error();
    return r;
}

// The interest accrued in the ledger up to the liquidation date, less what payroll has paid of it
// as looked up with today. The months it came from are read too, for motivo_interes() to name.
Resultado<InteresPorPagar> interes_por_pagar(Conexion& c, int id_trabajador, const QDate& ingreso,
                                             const QDate& fecha_liquidacion, const QDate& hoy)
{
    if (const auto imposibles = fechas_imposibles(ingreso, fecha_liquidacion, QString()))
        return *imposibles;
    const auto acumulado = prestaciones_acumuladas(c, id_trabajador, fecha_liquidacion);
    if (!acumulado)
        return acumulado.error();
    const auto pagado = intereses_pagados_mes(c, id_trabajador, hoy, true);
    if (!pagado)
        return pagado.error();
    InteresPorPagar r;
    r.acumulado = acumulado->acum_prest_interes;
    // Taken without its sign, so the subtraction below holds whichever sign the look-up returns.
    r.pagado = pagado->absoluto();
    r.ultimo_mes = acumulado->ultimo_mes;
    const Decimal resto = r.acumulado - r.pagado;
    // Accrued 1,250 with 800 paid leaves 450. Accrued 1,250 with 1,300 paid leaves 0: an excess is
    // not charged to the worker here.
    r.monto = resto > 0 ? resto : Decimal();
    // The months the interest comes from.
    Consulta q(c, QStringLiteral("select min(ti_anio*12+ti_periodo),max(ti_anio*12+ti_periodo) from trab_intereses "
                                 "where ti_id_trabajador=? and ti_anio*12+ti_periodo<=? and ti_int_mensual<>0"));
    if (!q.ejecutar({id_trabajador, fecha_liquidacion.year() * 12 + fecha_liquidacion.month()}))
        return q.fallo();
    // An aggregate without grouping returns a row even when no month matches, with nulls in it, so
    // the null test is what detects that case and leaves both dates invalid.
    if (q.siguiente() && !q.es_nulo(0)) {
        // Undoes the month index. The 1 is taken off first because December is a multiple of 12:
        // 24312 becomes 24311, year 2025 and remainder 11, so month 12. Without it the result
        // would be month 0 of 2026.
        auto mes = [](qint64 indice) {
            return QDate(static_cast<int>((indice - 1) / 12), static_cast<int>((indice - 1) % 12) + 1, 1);
        };
        r.desde = mes(q.entero(0));
        r.hasta = mes(q.entero(1));
    }
    return r;
}

namespace {
// How a typed interest's line begins; what follows names the ledger's figure.
const QString escrito_a_mano = QStringLiteral("Escrito a mano; libro ");
}  // namespace

// Words the source of the interest line. A typed figure is tested first, because it may differ
// from the ledger's and the text must show both facts, as in "Escrito a mano; libro 450,00
// (01/2026-06/2026)".
QString motivo_interes(const InteresPorPagar& i, bool escrito)
{
    const auto mes = [](const QDate& m) {
        return m.toString(QStringLiteral("MM/yyyy"));
    };
    if (escrito) {
        // Short enough for the column the line's salary name is stored in.
        QString texto = escrito_a_mano + formatear_monto(i.monto);
        if (i.monto > 0 && i.desde.isValid())
            texto += QStringLiteral(" (") + mes(i.desde) +
                     (i.desde == i.hasta ? QString() : QLatin1Char('-') + mes(i.hasta)) + QLatin1Char(')');
        return texto;
    }
    // Nothing owed has three explanations, tried in this order: payroll already paid what accrued,
    // the ledger has months but no interest, or it has no months at all.
    if (i.monto.es_cero()) {
        if (i.acumulado > 0)
            return QStringLiteral("Pagados en nómina (") + formatear_monto(i.pagado) + QLatin1Char(')');
        return i.ultimo_mes.isValid() ? QStringLiteral("Sin intereses en el libro hasta ") + mes(i.ultimo_mes)
                                      : QStringLiteral("Sin meses en el libro de prestaciones");
    }
    QString texto = i.desde == i.hasta
                        ? QStringLiteral("Intereses de ") + mes(i.desde)
                        : QStringLiteral("Intereses de ") + mes(i.desde) + QStringLiteral(" a ") + mes(i.hasta);
    if (i.pagado > 0)
        texto += QStringLiteral(" menos pagados en nómina");
    return texto;
}

// Recognises a typed interest by the prefix motivo_interes() writes. Lines already stored carry
// that text, so rewording the prefix would make them read as the ledger's own figure.
bool interes_escrito_a_mano(const QString& motivo)
{
    return motivo.startsWith(escrito_a_mano);
}
