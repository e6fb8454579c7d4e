#include "liquidation/calculo_liquidacion.h"

#include <algorithm>
#include <optional>

#include "bd/conexion.h"
#include "bd/montos.h"
#include "common/contexto.h"
#include "common/fechas.h"
#include "common/formato.h"
#include "engine/antiguedad.h"
#include "engine/bases_salario.h"
#include "engine/busquedas.h"
#include "engine/vacaciones_prestamos.h"
#include "loans/prestamos_liquidados.h"
#include "hoja/hoja.h"
#include "hoja/impresion.h"
#include "liquidation/datos_liquidacion.h"
#include "liquidation/nomina_saldada.h"
#include "liquidation/registro_liquidacion.h"
#include "liquidation/recibo_liquidacion.h"
#include "liquidation/vacaciones_vencidas.h"
#include "liquidation/hoja_liquidacion.h"

namespace {

using namespace hoja_liq;

constexpr int dia_lunes = 2;  // weekday number, Sunday being 1

// Ledger account kinds (CuentaCbleLiq).
enum TipoCuenta {
    cuenta_vacaciones = 1,
    cuenta_bono,
    cuenta_utilidad,
    cuenta_cesta,
    cuenta_sso,
    cuenta_paro,
    cuenta_faov,
    cuenta_inces,
};

// Round(x, 2): halves to even.
Decimal redondo(const Decimal& x)
{
    return redondear(x, 2, Redondeo::MitadPar);
}

// A value written with "###,###.00" and read back: halves away from zero.
Decimal formateado(const Decimal& x)
{
    return redondear(x, 2, Redondeo::MitadLejosDeCero);
}

Resultado<Decimal> numero_caja(const QString& texto, const char* caja)
{
    if (const auto n = numero_escrito(texto))
        return *n;
    return Fallo::regla(QStringLiteral("Debe escribir un número en ") + QString::fromUtf8(caja));
}

// The boxes read as numbers.
struct Cajas {
    Decimal sueldo, dias_vacaciones, dias_bono, dias_utilidad, interes, dias_art80, dias_cesta, vencidas, anticipos,
        prestamos, abonos;
};

Resultado<Cajas> leer_cajas(const EntradaHojaLiquidacion& e)
{
    Cajas c;
    // The interest box counts only when typed: the ledger's figure is read.
    const QString sin_interes = QStringLiteral("0");
    // A box that pays (days, the salary, the interest) takes no negative: the
    // box shows a "-" typed, refused here naming it. The advances and the
    // loans are checked as deductions (deduccion_imposible). A box of money
    // holds cents: a third decimal is refused, never rounded into a line.
    const struct {
        const QString& texto;
        const char* caja;
        Decimal& valor;
        bool paga;
        bool dinero;
    } cajas[] = {
        {e.sueldo, "Sueldo Base", c.sueldo, true, true},
        {e.dias_vacaciones, "Días de Vacaciones", c.dias_vacaciones, true, false},
        {e.dias_bono, "Días de Bono Vacacional", c.dias_bono, true, false},
        {e.dias_utilidad, "Días de Utilidades", c.dias_utilidad, true, false},
        {e.interes ? *e.interes : sin_interes, "Int. Prestaciones", c.interes, true, true},
        {e.dias_art80, "ART. 80 LOTTT", c.dias_art80, true, false},
        {e.dias_cesta, "Días Cesta Tickets", c.dias_cesta, true, false},
        {e.vacaciones_vencidas, "Vacaciones Vencidas", c.vencidas, true, false},
        {e.anticipos, "Anticipos", c.anticipos, false, true},
        {e.prestamos, "Préstamos", c.prestamos, false, true},
        {e.abonos, "Abonos a Préstamos", c.abonos, false, true},
    };
    for (const auto& k : cajas) {
        const auto n = numero_caja(k.texto, k.caja);
        if (!n)
            return n.error();
        const QString caja = QString::fromUtf8(k.caja);
        if (k.paga) {
            if (const QString motivo = motivo_negativo(caja, *n, k.texto); !motivo.isEmpty())
                return Fallo::regla(motivo);
        }
        if (k.dinero) {
            if (const QString motivo = motivo_monto_columna(ColumnaNumero(), caja, *n, decimales_dinero);
                !motivo.isEmpty())
                return Fallo::regla(motivo);
        }
        k.valor = *n;
    }
    return c;
}

// The month whose salary, over 30, may pay the fractional vacation: the
// one before the period's end.
QDate mes_vacaciones(const PeriodoLiquidacion& p)
{
    return sumar_meses(p.hasta, -1);
}

// A vacation confirmed for the year of service in progress: more confirmed
// periods than whole years served. Its fraction was paid with it: the sheet
// takes back the twelfths not earned instead of paying the fraction again.
bool vacaciones_adelantadas(int confirmadas, int anios)
{
    return confirmadas > anios;
}

// A deduction the boxes or the record would turn into a payment: advances
// or a loan balance below 0, or the weekly contributions on a record's
// salary nobody gave (0 or below) over Mondays to withhold.
std::optional<Fallo> deduccion_imposible(const EntradaHojaLiquidacion& e, const Cajas& cajas, int lunes)
{
    const QString quien = e.nombre.trimmed();
    if (cajas.anticipos < 0)
        return Fallo::regla(QStringLiteral("«Anticipos:» es ") + formatear_monto(cajas.anticipos) +
                            QStringLiteral(": un anticipo por debajo de 0 se pagaría como deducción. Escriba en "
                                           "«Anticipos:» lo que ") +
                            quien + QStringLiteral(" recibió (0 o más) y vuelva a calcular."));
    if (cajas.prestamos + cajas.abonos < 0)
        return Fallo::regla(QStringLiteral("El saldo de préstamos de ") + quien + QStringLiteral(" («Préstamos:» ") +
                            formatear_monto(cajas.prestamos) + QStringLiteral(" más «Abonos a Préstamos:» ") +
                            formatear_monto(cajas.abonos) +
                            QStringLiteral(") está por debajo de 0 y se pagaría como deducción. Corrija esas cajas y "
                                           "vuelva a calcular."));
    if (lunes > 0 && e.sueldo_ficha <= 0)
        return Fallo::regla(
            QStringLiteral("No se conoce el sueldo de ficha de ") + quien + QStringLiteral(" (es ") +
            formatear_monto(e.sueldo_ficha) + QStringLiteral(", ni su ficha ni su historial de sueldos dan uno): el ") +
            QStringLiteral("Seguro Social Obligatorio y el Seguro Paro Forzoso de ") + QString::number(lunes) +
            QStringLiteral(
                " lunes tras la última nómina se retienen sobre él. Registre su sueldo en la ventana Trabajador "
                "(Maestros → Trabajadores, enlace «Sueldo:»), cargue de nuevo al trabajador y vuelva a "
                "calcular."));
    return std::nullopt;
}

// What the sheet reads from the database, all before it draws.
struct Lecturas {
    AcumuladoPrestaciones ledger;
    LiteralCLiquidacion literal_c;
    InteresPorPagar interes;  // what the ledger gives, to say which months the box's interest is
    DiasLeyEmpresa ley;
    int vacaciones_confirmadas = 0;
    UtilidadesPagadas utilidades;    // profit sharing paid in the fiscal year of the egress
    AnticiposLiquidacion anticipos;  // what the opening balance and the payroll advanced
    Decimal prestado;                // his loans as «Préstamos:» reads them
    Decimal abonado;                 // and his repayments as «Abonos a Préstamos:» (negative)
    Decimal sueldo_mes;              // J's month (H above 1)
    Decimal integral_periodo;        // S (H of 1 or less)
    Decimal sueldo_vacaciones;
    QString cuentas[cuenta_inces + 1];
    QVariant centro_costo;
    std::vector<CorridaTrasEgreso> nomina_tras_egreso;  // his processed payroll past the egress, settled
    QString cuenta_nomina;                              // the worker's own account, its lines'
};

template <typename T>
bool leer(Resultado<T>&& r, T& destino, std::optional<Fallo>& fallo)
{
    if (!r) {
        fallo = r.error();
        return false;
    }
    destino = std::move(*r);
    return true;
}

Resultado<Lecturas> lecturas(Conexion& c, int id, const EntradaHojaLiquidacion& e, const PeriodoLiquidacion& p,
                             int anios, const Decimal& h)
{
    Lecturas l;
    std::optional<Fallo> fallo;
    if (!leer(dias_ley_empresa(c), l.ley, fallo))
        return *fallo;
    if (!leer(prestaciones_para_liquidar(c, id, e.nombre, e.ingreso, e.egreso), l.ledger, fallo))
        return *fallo;
    if (!leer(literal_c_liquidacion(c, id, e.ingreso, e.egreso, e.bono_primer_anio, e.literal_c_sueldo_trabajador),
              l.literal_c, fallo))
        return *fallo;
    if (!leer(interes_por_pagar(c, id, e.ingreso, e.egreso, e.hoy.isValid() ? e.hoy : QDate::currentDate()), l.interes,
              fallo))
        return *fallo;
    if (!leer(contar_vacaciones(c, id), l.vacaciones_confirmadas, fallo))
        return *fallo;
    if (!leer(anticipos_liquidacion(c, id, e.egreso), l.anticipos, fallo))
        return *fallo;
    // His loans as the loans room reads them, this liquidation's own
    // deduction left out (it is what the sheet deducts again).
    SaldoPrestamosTrabajador prestamos;
    if (!leer(saldo_prestamos_trabajador(c, id, {false, e.id_liquidacion}), prestamos, fallo))
        return *fallo;
    l.prestado = prestamos.prestado;
    l.abonado = prestamos.abonado;
    const QDate inicio_fiscal = inicio_anio_fiscal(e.mes_fiscal, e.egreso);
    if (!leer(utilidades_pagadas(c, id, inicio_fiscal, inicio_fiscal.addYears(1).addDays(-1)), l.utilidades, fallo))
        return *fallo;
    if (h > 1) {
        if (!leer(sueldo_mes_periodo(c, mes_vacaciones(p), id, ParteSueldoMes::SinBonos), l.sueldo_mes, fallo))
            return *fallo;
    } else if (!leer(sueldo_integral_mes(c, p.desde, p.hasta, id, 0, false), l.integral_periodo, fallo)) {
        return *fallo;
    }
    if (vacaciones_adelantadas(l.vacaciones_confirmadas, anios) &&
        !leer(sueldo_vacaciones(c, id), l.sueldo_vacaciones, fallo))
        return *fallo;
    for (int tipo = cuenta_vacaciones; tipo <= cuenta_inces; ++tipo)
        if (!leer(CuentaCbleLiq(c, id, tipo), l.cuentas[tipo], fallo))
            return *fallo;
    if (!leer(nomina_tras_egreso(c, id, e.egreso), l.nomina_tras_egreso, fallo))
        return *fallo;
    if (!l.nomina_tras_egreso.empty() && !leer(CuentaCbleLiq(c, id, 0), l.cuenta_nomina, fallo))
        return *fallo;
    CentroCosto cc;
    if (!leer(centro_costo_trabajador(c, id), cc, fallo))
        return *fallo;
    if (cc.valor_intercambio)
        l.centro_costo = *cc.valor_intercambio;
    return l;
}

// No deduction takes more than he holds: advances above every advance he
// received (his opening balance's and his payroll's), or loans (the
// «Préstamos:» box plus «Abonos a Préstamos:») above his loan balance as
// his payroll gives it (lent less repaid), each named with that balance.
std::optional<Fallo> deduccion_sobre_saldo(const EntradaHojaLiquidacion& e, const Cajas& cajas, const Lecturas& l)
{
    const QString quien = e.nombre.trimmed();
    const Decimal& anticipos = cajas.anticipos;
    const Decimal recibidos = centimos(l.anticipos.total());
    if (anticipos > recibidos) {
        const QString origen = origen_anticipos(l.anticipos);
        return Fallo::regla(
            QStringLiteral("«Anticipos:» es ") + formatear_monto(anticipos) +
            QStringLiteral(", más que los anticipos de prestaciones que ") + quien + QStringLiteral(" recibió: ") +
            formatear_monto(recibidos) +
            (origen.isEmpty() ? QString() : QStringLiteral(" (") + origen + QLatin1Char(')')) +
            QStringLiteral(". Se le descontaría lo que no recibió: escriba en «Anticipos:» a lo sumo ") +
            formatear_monto(recibidos) + QStringLiteral(" y vuelva a calcular."));
    }
    const Decimal prestamos = cajas.prestamos + cajas.abonos;
    const Decimal saldo = centimos(l.prestado + l.abonado);
    if (prestamos > saldo)
        return Fallo::regla(
            QStringLiteral("«Préstamos:» ") + formatear_monto(cajas.prestamos) +
            QStringLiteral(" más «Abonos a Préstamos:» ") + formatear_monto(cajas.abonos) + QStringLiteral(" dan ") +
            formatear_monto(prestamos) + QStringLiteral(" que descontar, más que el saldo de préstamos de ") + quien +
            QStringLiteral(": ") + formatear_monto(saldo) + QStringLiteral(" (prestado ") +
            formatear_monto(l.prestado) + QStringLiteral(", abonado ") + formatear_monto(l.abonado.absoluto()) +
            QStringLiteral(" en nómina). Se le descontaría lo que no debe: corrija esas cajas («Recalcular» "
                           "las trae de la nómina) y vuelva a calcular."));
    return std::nullopt;
}

}  // namespace

QString descripcion_anticipos(const AnticiposLiquidacion& a, const Decimal& anticipos)
{
    const QString linea = QStringLiteral("Anticipo de Prestaciones");
    const QString origen = origen_anticipos(a);
    if (origen.isEmpty())
        return linea;
    if (centimos(anticipos) == centimos(a.total()))
        return linea + QStringLiteral(": ") + origen;
    return linea + QStringLiteral(": escrito a mano; el saldo inicial y la nómina dan ") + formatear_monto(a.total()) +
           QStringLiteral(" (") + origen + QLatin1Char(')');
}

QString texto_utilidades_pagadas(const QString& nominas)
{
    return QStringLiteral("Utilidades pagadas en nómina ") + nominas;
}

PeriodoLiquidacion periodo_liquidacion(const QDate& egreso)
{
    PeriodoLiquidacion p;
    p.hasta = egreso == ultimo_dia_mes(egreso) ? egreso : primer_dia_mes(egreso).addDays(-1);
    p.desde = primer_dia_mes(sumar_meses(primer_dia_mes(p.hasta), -2));
    return p;
}

FaltaHojaLiquidacion falta_hoja_liquidacion(const EntradaHojaLiquidacion& e)
{
    if (e.motivo <= 0)
        return FaltaHojaLiquidacion::Motivo;
    if (e.codigo.isEmpty())
        return FaltaHojaLiquidacion::Trabajador;
    return FaltaHojaLiquidacion::Ninguna;
}

QString mensaje_falta(FaltaHojaLiquidacion falta)
{
    switch (falta) {
        case FaltaHojaLiquidacion::Motivo:
            return QStringLiteral("Debe seleccionar una forma de liquidación");
        case FaltaHojaLiquidacion::Trabajador:
            return QStringLiteral("Debe seleccionar una trabajador");
        case FaltaHojaLiquidacion::Ninguna:
            break;
    }
    return QString();
}

bool pregunta_vacaciones_vencidas(const EntradaHojaLiquidacion& e)
{
    const auto n = numero_escrito(e.vacaciones_vencidas);
    return n && redondear(*n, 0, Redondeo::MitadPar) > 0;
}

QString texto_pregunta_vencidas(const EntradaHojaLiquidacion& e)
{
    const int n = anios_vencidos(e.anios_servicio, numero_escrito(e.vacaciones_vencidas).value_or(Decimal())).cuantos();
    return QStringLiteral("El trabajador tiene vacaciones vencidas (") + QString::number(n) +
           (n == 1 ? QStringLiteral(" período") : QStringLiteral(" períodos")) +
           QStringLiteral("). ¿Desea incluirlas en la liquidación? Si responde No, no se le pagan en ella.");
}

Resultado<HojaCalculoLiquidacion> verReporte(Conexion& c, const Contexto& contexto, const EntradaHojaLiquidacion& e,
                                             Hoja& h, const QColor& fondo_ventana)
{
    HojaCalculoLiquidacion r;
    r.periodo = periodo_liquidacion(e.egreso);
    auto refusar = [&h](Fallo f) -> Resultado<HojaCalculoLiquidacion> {
        h.poner_filas(filas_encabezado);
        return f;
    };
    if (const auto falta = falta_hoja_liquidacion(e); falta != FaltaHojaLiquidacion::Ninguna)
        return refusar(Fallo::regla(mensaje_falta(falta)));
    bool es_numero = false;
    const int id = e.codigo.trimmed().toInt(&es_numero);
    if (!es_numero)
        return refusar(Fallo::regla(QStringLiteral("El código del trabajador debe ser un número")));
    if (const auto imposibles = fechas_imposibles(e.ingreso, e.egreso, e.nombre))
        return refusar(*imposibles);
    const auto leidas = leer_cajas(e);
    if (!leidas)
        return refusar(leidas.error());
    const Cajas& cajas = *leidas;
    const Decimal& m = cajas.sueldo;
    // Every salary line is valued on it: a salary nobody knows pays nothing.
    if (m <= 0)
        return refusar(Fallo::regla(
            QStringLiteral("No se conoce el sueldo de ") + e.nombre.trimmed() + QStringLiteral(": «Sueldo Base:» es ") +
            formatear_monto(m) +
            QStringLiteral(" (ni su ficha, ni su historial de sueldos, ni la nómina procesada del mes del egreso "
                           "dan uno), y cada línea de salario de la liquidación saldría en 0,00. Registre su sueldo "
                           "en la ventana Trabajador (Maestros → Trabajadores, enlace «Sueldo:») y cargue de nuevo "
                           "al trabajador, o escríbalo en «Sueldo Base:», y vuelva a calcular.")));
    r.anticipos = cajas.anticipos;
    r.prestamos = cajas.prestamos;
    r.abonos = cajas.abonos;

    // The quantities.
    r.anios = antiguedad_anios(e.ingreso, e.egreso);
    r.diario_bono = dividir(m * Decimal(390 + r.anios), 10800, calculo, Redondeo::MitadPar);
    const Decimal& d = r.diario_bono;
    r.dias_utilidad = cajas.dias_utilidad;
    const Decimal& hh = r.dias_utilidad;
    const auto leido = lecturas(c, id, e, r.periodo, r.anios, hh);
    if (!leido)
        return refusar(leido.error());
    const Lecturas& l = *leido;
    r.egreso = e.egreso;
    r.dias_vac_ley = l.ley.vacaciones;
    r.dias_bono_ley = l.ley.bono;
    r.dias_utilidad_ley = l.ley.utilidad;
    r.factor_bono = dividir(r.dias_bono_ley + e.dias_adicionales, 360, 6, Redondeo::MitadPar);
    const Decimal diario_mes = dividir(m, 30, calculo, Redondeo::MitadPar);
    if (hh > 1) {
        r.diario_vacaciones = dividir(l.sueldo_mes, 30, calculo, Redondeo::MitadPar);
        if (diario_mes > r.diario_vacaciones)
            r.diario_vacaciones = diario_mes;
    }
    r.diario_integral =
        e.salario_integral
            ? redondo(d + d * r.factor_bono + dividir(d * r.dias_utilidad_ley, 360, calculo, Redondeo::MitadPar))
            : redondo(d);
    // The salaries the days multiply are kept to the cent, as the sheet
    // shows them: a line is its days times the figure beside it.
    r.salario_fraccionadas = centimos(r.diario_vacaciones > 0 ? r.diario_vacaciones : d);
    r.salario_utilidad = centimos(hh > 1 ? d : l.integral_periodo);
    // Which salary each of them is, as the lines say.
    r.tipo_salario_fraccionadas = r.diario_vacaciones <= 0 ? tipos_salario::con_alicuota_bono()
                                  : r.diario_vacaciones > diario_mes
                                      ? tipos_salario::diario_de(mes_vacaciones(r.periodo))
                                      : tipos_salario::diario();
    r.tipo_salario_utilidad = hh > 1 ? tipos_salario::con_alicuota_bono() : tipos_salario::integral_trimestre();
    r.tipo_salario_integral = e.salario_integral ? tipos_salario::integral() : tipos_salario::con_alicuota_bono();
    r.lunes = contar_dia_semana(e.fecha_ultima_nomina.addDays(1), e.egreso, dia_lunes);
    r.acum_prest_dias = l.ledger.acum_prest_dias;
    r.acum_prest_monto = l.ledger.acum_prest_monto;
    r.prest_dias_lc = l.literal_c.dias;
    r.prest_monto_lc = l.literal_c.monto;
    r.prest_salario_lc = l.literal_c.salario;
    r.tipo_salario_lc = l.literal_c.tipo_salario;
    const Decimal& v = r.salario_fraccionadas;
    const Decimal& s = r.salario_utilidad;
    const Decimal& k = r.diario_integral;
    // No deduction becomes a payment: what would add to the net instead of
    // taking from it refuses the sheet before anything is asked.
    if (const auto negativa = deduccion_imposible(e, cajas, r.lunes))
        return refusar(*negativa);
    if (const auto excedida = deduccion_sobre_saldo(e, cajas, l))
        return refusar(*excedida);

    // The overdue vacations' question, once nothing read can refuse the
    // sheet any more.
    bool incluir_vencidas = e.incluir_vencidas;
    if (e.preguntar_vencidas && pregunta_vacaciones_vencidas(e))
        incluir_vencidas = e.preguntar_vencidas(texto_pregunta_vencidas(e));

    // The grid, from its first rows.
    h.poner_filas(filas_encabezado);
    HojaLiquidacion hl(h, l.centro_costo);
    encabezado_empresa(c, contexto.empresa, h, QString(), h.columnas(), fondo_ventana, false);
    hl.encabezado_liquidacion({e.nombre, e.ingreso, e.egreso, e.cargo, r.acum_prest_dias, m,
                               dividir(m, 30, calculo, Redondeo::MitadPar), std::nullopt, e.texto_motivo},
                              tamano_titulo);

    if (incluir_vencidas) {
        EntradaVacacionesVencidas vv;
        vv.id_trabajador = id;
        vv.egreso = e.egreso;
        vv.anios_servicio = e.anios_servicio;
        vv.periodos = cajas.vencidas;
        vv.sueldo = m;
        vv.dias_vac_ley = r.dias_vac_ley;
        vv.dias_bono_ley = r.dias_bono_ley;
        vv.cuenta_faov = l.cuentas[cuenta_faov];
        if (const auto hecho = vacaciones_vencidas(c, hl, vv); !hecho)
            r.avisos.push_back(hecho.error());
        else
            r.vencidas_pagadas = anios_vencidos(vv.anios_servicio, vv.periodos).cuantos();
    }

    // Article 142: the guarantee against the years of service.
    const QString& cc_pso = e.cuenta_prestaciones;
    const bool es_literal_c = r.prest_monto_lc > r.acum_prest_monto;
    hl.comparativo_art142(r.acum_prest_dias, r.acum_prest_monto, r.prest_dias_lc, r.prest_salario_lc, r.prest_monto_lc,
                          r.tipo_salario_lc, cc_pso, tamano_titulo);

    // Assignments: the overdue-vacation blocks above enter them as one
    // line, so that their total is the sum of the lines under it.
    hl.abrir_bloque(titulo_asignaciones(), tamano_titulo);
    int primera = hl.fila_actual() + 1;
    hl.linea_vacaciones_vencidas();
    // A line that pays 0,00 says why (`motivo`).
    auto asignacion = [&hl](const QString& descripcion, const DiasLinea& dias, const Decimal& salario,
                            const QString& tipo_salario, const Decimal& total, const QString& cuenta,
                            int marca = marca_calculada, const QString& motivo = QString()) {
        hl.detalle_reporte(descripcion, dias, total, true, false, salario, cuenta, marca, tipo_salario);
        if (centimos(total).es_cero() && !motivo.isEmpty())
            hl.motivo_cero(motivo);
    };
    const QString sin_dias_prestaciones = QStringLiteral("Sin días de prestaciones acreditados");
    // Literal D says which salary values it: the ledger's (A and B) or
    // Literal C's.
    asignacion(QStringLiteral("Prestación de Antiguedad ART. 142 LOTTT  Literal D "), r.acum_prest_dias,
               es_literal_c ? r.prest_salario_lc : salario_por_dia(r.acum_prest_monto, r.acum_prest_dias),
               es_literal_c ? r.tipo_salario_lc : tipos_salario::promedio_libro(), r.acum_prest_monto, cc_pso,
               marca_calculada, sin_dias_prestaciones);
    if (e.indemnizacion)
        asignacion(QStringLiteral("Indemnización ART.92 LOTTT "), Decimal(), Decimal(), QString(), r.acum_prest_monto,
                   cc_pso, marca_calculada, sin_dias_prestaciones);
    // The interest: the ledger's as it stands now, which months' it is or
    // why it is 0; a figure the clerk typed says so and names the ledger's.
    r.interes = formateado(e.interes ? cajas.interes : l.interes.monto);
    asignacion(QStringLiteral("Intereses Sobre Prestaciones Sociales ART. 143 LOTTT"), Decimal(), Decimal(), QString(),
               r.interes, cc_pso);
    hl.motivo_cero(motivo_interes(l.interes, e.interes.has_value()));
    // The housing fund's base: the fractional vacation, bonus and profit
    // sharing as their lines show them.
    Decimal& n = r.base_faov;
    r.vacaciones_adelantadas = vacaciones_adelantadas(l.vacaciones_confirmadas, r.anios);
    if (!r.vacaciones_adelantadas) {
        const QString sin_fraccion = QStringLiteral("Sin meses tras el último aniversario");
        asignacion(QStringLiteral("Vacaciones Fraccionadas ART. 196 LOTTT "), cajas.dias_vacaciones, v,
                   r.tipo_salario_fraccionadas, v * cajas.dias_vacaciones, l.cuentas[cuenta_vacaciones],
                   marca_calculada, sin_fraccion);
        n = centimos(v * cajas.dias_vacaciones);
        asignacion(QStringLiteral("Bono Vacacional Fraccionados "), cajas.dias_bono, v, r.tipo_salario_fraccionadas,
                   v * cajas.dias_bono, l.cuentas[cuenta_bono], marca_calculada, sin_fraccion);
        n += centimos(v * cajas.dias_bono);
    }
    asignacion(QStringLiteral("Utilidades ART. 131 LOTTT"), hh, s, r.tipo_salario_utilidad, s * hh,
               l.cuentas[cuenta_utilidad], marca_calculada,
               hh.es_cero()
                   ? QStringLiteral("Sin días de utilidades")
                   : QStringLiteral("Sin salario integral de ") + r.periodo.desde.toString(QStringLiteral("MM/yyyy")) +
                         QStringLiteral(" a ") + r.periodo.hasta.toString(QStringLiteral("MM/yyyy")));
    // What profit-sharing payrolls already paid him for the fiscal year comes
    // off the fraction, never below 0.
    const Decimal utilidad = centimos(s * hh);
    if (l.utilidades.monto > 0 && utilidad > 0) {
        r.utilidades_pagadas = std::min(centimos(l.utilidades.monto), utilidad);
        r.nominas_utilidades = l.utilidades.nominas;
        asignacion(texto_utilidades_pagadas(l.utilidades.nominas), DiasLinea(), Decimal(), QString(),
                   -r.utilidades_pagadas, l.cuentas[cuenta_utilidad]);
    }
    n += utilidad - r.utilidades_pagadas;
    if (e.motivo == 1 && cajas.dias_art80 > 0)
        asignacion(QStringLiteral("Indemnización Antiguedad ART 80 LOTTT"), cajas.dias_art80, k,
                   r.tipo_salario_integral, cajas.dias_art80 * k, cc_pso);
    if (cajas.dias_cesta > 0) {
        const Decimal cesta = centimos(e.empresa_monto_cesta);
        asignacion(QStringLiteral("Total Cesta Tickets"), cajas.dias_cesta, cesta, tipos_salario::por_dia(),
                   cajas.dias_cesta * cesta, l.cuentas[cuenta_cesta], marca_calculada,
                   QStringLiteral("«Hora Cesta Tickets:» de la empresa en 0"));
    }
    for (const LineaLiquidacion& o : e.otras_lineas)
        if (o.monto > 0)
            asignacion(o.descripcion, o.dias, salario_otra_linea(o), tipos_salario::por_dia(), o.monto, o.cuenta,
                       marca_otra_linea);
    r.total_asignaciones = hl.total_asignaciones();
    hl.cerrar_bloque(primera, rotulo_total_asignaciones(), r.total_asignaciones);

    // Deductions: each line shows the amount it takes off the net (t, the
    // total of the deductions as a positive sum), in cents, and pays it.
    hl.abrir_bloque(titulo_deducciones(), tamano_titulo);
    primera = hl.fila_actual() + 1;
    Decimal t;
    // A deduction below 0 would pay: the sheet is refused naming it.
    QString deduccion_negativa;
    auto deduccion = [&](const QString& descripcion, const DiasLinea& dias, const Decimal& salario,
                         const Decimal& descuento, const QString& cuenta, const QString& descripcion_pago,
                         int marca = marca_calculada, const QString& tipo_salario = QString()) {
        const Decimal monto = centimos(descuento);
        if (monto < 0 && deduccion_negativa.isEmpty())
            deduccion_negativa = QStringLiteral("«") + descripcion.trimmed() + QStringLiteral("» (") +
                                 formatear_monto(monto.absoluto()) + QLatin1Char(')');
        hl.detalle_reporte(descripcion, dias, -monto, false, false, salario, cuenta, marca, tipo_salario);
        t += monto;
        if (!monto.es_cero())
            hl.agregar_linea_pago(cuenta, descripcion_pago, -monto);
    };
    // Every advance he received, his opening balance's too (named), comes
    // off here: Literal D above is the guarantee as deposited.
    const QString anticipos = descripcion_anticipos(l.anticipos, cajas.anticipos);
    deduccion(anticipos, Decimal(), Decimal(), cajas.anticipos, e.cuenta_anticipos, anticipos);
    const Decimal saldo_prestamos = cajas.prestamos + cajas.abonos;
    deduccion(descripcion_prestamos(), Decimal(), Decimal(), saldo_prestamos, e.cuenta_prestamos,
              descripcion_prestamos());
    if (r.vacaciones_adelantadas) {
        // The twelfths of the year in progress not yet earned, at the salary
        // of the vacation confirmed for it.
        const int resto = 12 - antiguedad_meses(e.ingreso, e.egreso);
        const Decimal diario_vac = centimos(dividir(l.sueldo_vacaciones, 30, calculo, Redondeo::MitadPar));
        const Decimal adicionales = redondear(e.dias_adicionales, 0, Redondeo::MitadPar);
        const Decimal dv = formateado(
            dividir((r.dias_vac_ley + e.dias_adicionales) * Decimal(resto), 12, calculo, Redondeo::MitadPar));
        const Decimal db =
            formateado(dividir((adicionales + r.dias_bono_ley) * Decimal(resto), 12, calculo, Redondeo::MitadPar));
        const QString desc_vac = QStringLiteral("Vacaciones Fraccionadas ART. 196 LOTTT ");
        const QString desc_bono = QStringLiteral("Bono Vacacional Fraccionados ");
        deduccion(desc_vac, dv, diario_vac, dv * diario_vac, l.cuentas[cuenta_vacaciones], desc_vac, marca_calculada,
                  tipos_salario::de_vacaciones());
        deduccion(desc_bono, db, diario_vac, db * diario_vac, l.cuentas[cuenta_bono], desc_bono, marca_calculada,
                  tipos_salario::de_vacaciones());
        n -= centimos(dv * diario_vac);
        n -= centimos(db * diario_vac);
    }
    // The weekly contributions on the record's salary: / 30 x 7 a week, 4 %
    // and 0.5 %.
    const Decimal semanas = e.sueldo_ficha * Decimal(7 * r.lunes);
    const Decimal sso = dividir(semanas * 4, 3000, 2, Redondeo::MitadPar);
    const Decimal paro = dividir(semanas, 6000, 2, Redondeo::MitadPar);
    deduccion(QStringLiteral("Seguro Social Obligatorio"), Decimal(r.lunes), Decimal(), sso, l.cuentas[cuenta_sso],
              QStringLiteral("SEGURO SOCIAL OBLIGATORIO"));
    // No Monday after the last regular payroll: nothing to withhold, said.
    const QString sin_lunes =
        QStringLiteral("Sin lunes tras la última nómina (") + fecha_visible(e.fecha_ultima_nomina) + QLatin1Char(')');
    if (r.lunes == 0)
        hl.motivo_cero(sin_lunes);
    deduccion(QStringLiteral("Seguro Paro Forzoso"), Decimal(r.lunes), Decimal(), paro, l.cuentas[cuenta_paro],
              QStringLiteral("SEGURO PARO FORZOSO"));
    if (r.lunes == 0)
        hl.motivo_cero(sin_lunes);
    if (e.faov)
        // Vacation taken back beyond the fractions leaves no base: 0, never a payment.
        deduccion(QStringLiteral("Faov (1%)"), Decimal(), Decimal(),
                  dividir(std::max(n, Decimal()), 100, 2, Redondeo::MitadPar), l.cuentas[cuenta_faov],
                  QStringLiteral("FAOV"));
    deduccion(QStringLiteral("Inces (0.5%)"), Decimal(), Decimal(),
              redondo(dividir(utilidad - r.utilidades_pagadas, 200, calculo, Redondeo::MitadPar)),
              l.cuentas[cuenta_inces], QStringLiteral("Aportes INCES"));
    // The days his converted payroll paid him after the egress, each run on
    // a line of its own at the header's daily salary to the cent; the run
    // stays as it was paid.
    const Decimal diario = centimos(dividir(m, 30, calculo, Redondeo::MitadPar));
    for (const CorridaTrasEgreso& k : l.nomina_tras_egreso) {
        const NominaSaldada saldada = saldar_nomina(k);
        deduccion(saldada.descripcion, Decimal(saldada.dias), diario, Decimal(saldada.dias) * diario, l.cuenta_nomina,
                  saldada.descripcion, marca_calculada, tipos_salario::diario());
        h.celda(col_nomina, hl.fila_actual()).texto(clave_nomina_saldada(saldada));
        r.nominas_saldadas.push_back(saldada);
    }
    // Each on its own amount, whatever the deductions above add up to.
    for (const LineaLiquidacion& o : e.otras_lineas)
        if (o.monto < 0)
            deduccion(o.descripcion, o.dias, salario_otra_linea(o), o.monto.absoluto(), o.cuenta, o.descripcion,
                      marca_otra_linea, tipos_salario::por_dia());
    if (!deduccion_negativa.isEmpty())
        return refusar(Fallo::regla(QStringLiteral("La deducción ") + deduccion_negativa + QStringLiteral(" de ") +
                                    e.nombre.trimmed() +
                                    QStringLiteral(" sumaría al neto en vez de restarle: revise los valores de los que "
                                                   "sale y vuelva a calcular.")));
    r.total_deducciones = -t;
    hl.cerrar_bloque(primera, rotulo_total_deducciones(), r.total_deducciones);

    r.adeudo = hl.neto_a_pagar(r.neto(), tamano_titulo);
    if (const auto hecho = texto_recibo_liquidacion(hl, r.neto(), {e.empresa_razon_social, e.empresa_ciudad, e.nombre});
        !hecho)
        r.avisos.push_back(hecho.error());
    bloquear_hoja(h);
    r.lineas_pago = hl.lineas_pago();
    return r;
}
