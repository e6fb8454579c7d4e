#include "benefits/garantia_mes.h"

#include <cstdlib>

#include "common/fechas.h"
#include "common/formato.h"

namespace {

Decimal cociente(const Decimal& a, const Decimal& b)
{
    return dividir(a, b, Decimal::escala);
}

Decimal centimos(const Decimal& v)
{
    return redondear(v, 2, Redondeo::MitadPar);
}

// base_dias × rate / 365 / 100, the exact quotient taken to the cent.
Decimal interes_centimos(const Decimal& base_dias, const Decimal& tasa)
{
    return dividir(base_dias * tasa, 36500, 2, Redondeo::MitadPar);
}

bool mismo_mes(const QDate& a, const QDate& b)
{
    return a.isValid() && b.isValid() && a.year() == b.year() && a.month() == b.month();
}

// Months from the month of `a` to that of `b`.
int meses_entre(const QDate& a, const QDate& b)
{
    return (b.year() - a.year()) * 12 + b.month() - a.month();
}

// Column 2: the days of the month.
Decimal dias_del_mes(const QDate& mes, const QDate& ingreso, const QDate& liquidacion)
{
    if (primer_dia_mes(mes) < QDate(2014, 5, 1))
        return 30;
    int dias = mes.daysInMonth();
    if (liquidacion.isValid() && mismo_mes(mes, liquidacion))
        dias = liquidacion.day();
    if (liquidacion.isValid() && mismo_mes(mes, ingreso))
        dias = mes.daysInMonth() - ingreso.day() + 1;
    return dias;
}

// Column 8: the whole years of service at the month's end plus the base of
// the month.
Decimal dias_bono_vacacional(const QDate& mes, const QDate& ingreso)
{
    const QDate m = primer_dia_mes(mes);
    const int base = m < QDate(2012, 5, 1) ? 7 : m < QDate(2014, 12, 1) ? 15 : m < QDate(2015, 12, 1) ? 20 : 22;
    return Decimal(anios_completos(ingreso, ultimo_dia_mes(mes)) + base);
}

// The number of `columna` of the row `atras` rows above the new one; none
// above the worker's first month (heading rows).
std::optional<Decimal> arriba(std::span<const FilaGarantia> filas, std::size_t atras, int columna)
{
    if (atras > filas.size())
        return std::nullopt;
    return filas[filas.size() - atras].numero(columna);
}

}  // namespace

std::optional<Decimal> FilaGarantia::numero(int columna) const
{
    if (columna >= 0 && columna < 32 && (desconocidas & (1u << columna)) != 0)
        return std::nullopt;
    switch (columna) {
        case 2:
            return dias_mes;
        case 3:
            return devengado;
        case 4:
            return bono;
        case 5:
            return salario_diario;
        case 6:
            return dias_utilidad;
        case 7:
            return alicuota_utilidad;
        case 8:
            return dias_bono;
        case 9:
            return alicuota_bono;
        case 10:
            return salario_integral;
        case 11:
            return salario_promedio;
        case 12:
            return dias;
        case 13:
            return salario_adicional;
        case 14:
            return dias_adicionales;
        case 15:
            return total_dias;
        case 16:
            return garantia;
        case 17:
            return tasa;
        case 18:
            return intereses;
        case 19:
            return anticipos;
        case 20:
            return saldo;
        case 21:
            return Decimal(id_trabajador);
        default:
            return std::nullopt;
    }
}

QString FilaGarantia::periodo() const
{
    return texto_mes_garantia(mes);
}

QString texto_mes_garantia(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("MM-yyyy"));
}

QDate mes_de_periodo_garantia(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* patron : {"MM-yyyy", "MM/yyyy", "M-yyyy", "M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(patron));
        if (d.isValid())
            return d;
    }
    return {};
}

std::array<int, 4> trimestres_desde(int mes)
{
    std::array<int, 4> r{};
    for (int i = 0; i < 4; ++i)
        r[static_cast<std::size_t>(i)] = (mes - 1 + 3 * i) % 12 + 1;
    return r;
}

Decimal verificar_dias(int id_trabajador, const QDate& mes, const Decimal& defecto, EstadoGarantia& estado,
                       const FuenteMesGarantia& fuente)
{
    const auto manual = fuente.dias_manuales(id_trabajador, mes);
    if (!manual || *manual < 0)
        return defecto;
    if (*manual > 0)
        estado.meses_trimestre = trimestres_desde(mes.month());
    return *manual;
}

Decimal verificar_prestacion(int id_trabajador, const QDate& mes, const Decimal& defecto,
                             const FuenteMesGarantia& fuente)
{
    const auto manual = fuente.prestacion_manual(id_trabajador, mes);
    return manual && *manual >= 0 ? *manual : defecto;
}

FilaGarantia calcular_mes_fijo(const EntradaMesGarantia& e, std::span<const FilaGarantia> filas,
                               const OpcionesGarantia& o, EstadoGarantia& estado, const FuenteMesGarantia& fuente)
{
    FilaGarantia r;
    const QDate& M = e.mes;
    const QDate& liquidacion = o.fecha_liquidacion;
    const QDate primero = primer_dia_mes(M);
    r.mes = M;
    r.id_trabajador = e.id_trabajador;
    // A payroll not converted to the month's end gives no salary of the
    // month: what comes from it is not shown, and counts 0.
    const bool desconocido = !e.sin_convertir.isEmpty();
    r.sin_convertir = e.sin_convertir;
    if (desconocido) {
        for (int c : {3, 4, 5, 6, 7, 8, 9, 10})
            r.desconocidas |= 1u << c;
    }
    // 2. and 3.
    r.dias_mes = dias_del_mes(M, e.ingreso, liquidacion);
    r.devengado = desconocido ? Decimal() : e.sueldo + e.extras;
    r.bono = desconocido ? Decimal() : e.bono;
    // The pay of the days served taken exact: the daily salary is rounded once.
    const PagoServido pagado = (e.pagado ? *e.pagado : PagoServido(e.sueldo + e.extras)) + PagoServido(e.bono);
    const Decimal w = desconocido ? Decimal() : pagado.diario(e.dias_servidos > 0 ? e.dias_servidos : 30);
    r.salario_diario = w;
    // 4. to 6.: the aliquots, each taken to the cent as the cell shows it.
    r.dias_utilidad =
        centimos((fuente.tasa_mes(M, ValorTasa::Utilidad) + fuente.interes_convenio(e.id_trabajador, M)) * 360);
    r.alicuota_utilidad = centimos(cociente(w * r.dias_utilidad, 360));
    const Decimal tasa = fuente.tasa_mes(M, ValorTasa::Interes);
    r.dias_bono = dias_bono_vacacional(M, e.ingreso);
    r.alicuota_bono = centimos(cociente(w * r.dias_bono, 360));
    // 7. and 8. The manual values.
    const Decimal s = verificar_dias(e.id_trabajador, M, e.dias, estado, fuente);
    const Decimal L = verificar_prestacion(e.id_trabajador, M, Decimal(-1), fuente);
    const Decimal& a = e.dias_adicionales;
    // The integral daily salary: the sum of three amounts in cents.
    const Decimal N = w + r.alicuota_utilidad + r.alicuota_bono;
    // 9. One month away from the liquidation month.
    if (liquidacion.isValid() && std::abs(meses_entre(liquidacion, M)) == 1) {
        estado.base_liquidacion = N * 15;
        const Decimal D = arriba(filas, 1, 2).value_or(s);
        estado.interes_liquidacion = interes_centimos(estado.base_liquidacion * D, tasa);
    }
    // 10. to 12. Every integral daily salary is taken to the cent, halves to
    // the even cent, before it is multiplied by days: what the cells show and
    // the ledger keeps (ti_si), so that a stored month gives the same again.
    r.salario_integral = N;
    Decimal P;
    bool P_desconocido = false;
    if (primero >= QDate(2016, 1, 1) && a > 0) {
        if (primero >= QDate(2017, 2, 1)) {
            P = N;
            P_desconocido = desconocido;
        } else {
            P = centimos(cociente(
                fuente.sueldo_integral_promedio(sumar_meses(M, -11), ultimo_dia_mes(M), e.id_trabajador), 365));
        }
    }
    Decimal S;
    bool S_desconocido = false;
    if (primero >= QDate(2016, 1, 1) && s > 0) {
        const Decimal guardado = centimos(fuente.sueldo_integral_guardado(e.id_trabajador, M));
        const bool tercer_mes = mismo_mes(M, sumar_meses(e.ingreso, 2));
        S = tercer_mes ? N : guardado;
        if (S.es_cero()) {
            // Its own salary and the five months above that had one (a
            // month whose salary is not known has none).
            Decimal suma = N;
            int cuenta = N > 0 ? 1 : 0;
            for (std::size_t atras = 1; atras <= 5; ++atras) {
                const Decimal v = arriba(filas, atras, col_integral_garantia).value_or(Decimal());
                suma += v;
                if (v > 0)
                    ++cuenta;
            }
            if (cuenta > 0)
                S = centimos(cociente(suma, cuenta));
        }
        // Without the month's salary only one entered by hand is known.
        S_desconocido = desconocido && (tercer_mes || guardado.es_cero());
        if (S_desconocido) {
            S = Decimal();
            r.desconocidas |= 1u << 11;
        }
    }
    r.salario_promedio = S;
    if (P_desconocido)
        r.desconocidas |= 1u << 13;
    // 13.
    r.dias = s;
    r.salario_adicional = a > 0 ? P : Decimal();
    r.dias_adicionales = a;
    r.total_dias = a + s;
    // 14. The guarantee and the extra days' amount E, each to the cent.
    const bool mes_liquidacion = mismo_mes(M, liquidacion);
    Decimal E;
    Decimal cuota;  // the guarantee of the regular days, or the amount entered by hand
    const Decimal diario_base = cociente(estado.base_liquidacion, 15);
    bool garantia_desconocida = false;
    if (mes_liquidacion) {
        E = centimos((a + s) * diario_base);
        r.garantia = centimos((a + s) * (S > 0 ? S : diario_base));
    } else {
        if (L < 0)
            E = centimos(P * a);
        cuota = L >= 0 ? centimos(L) : centimos(s * (S > 0 ? S : N));
        garantia_desconocida = L < 0 && desconocido && ((s > 0 && S.es_cero()) || (a > 0 && P_desconocido));
        if (garantia_desconocida) {
            cuota = Decimal();
            E = Decimal();
        }
        r.garantia = cuota + E;
    }
    if (garantia_desconocida)
        r.desconocidas |= 1u << 16;
    // 15. The interest.
    Decimal I;
    if (o.fecha_interes.isValid() && primero >= primer_dia_mes(o.fecha_interes)) {
        const Decimal base = estado.base_liquidacion > 0 ? estado.base_liquidacion : estado.saldo_anterior;
        I = estado.interes_liquidacion > 0 ? estado.interes_liquidacion : interes_centimos(base * 30, tasa);
        r.tasa = tasa;
        r.intereses = I;
    }
    // 16. and 17.
    r.anticipos = e.anticipos;
    if (mes_liquidacion) {
        estado.saldo = estado.saldo - e.anticipos + I + E;
        estado.base_liquidacion = Decimal();
    } else {
        estado.saldo = estado.saldo + cuota - e.anticipos + I + E;
    }
    estado.saldo_anterior = estado.saldo;
    r.saldo = estado.saldo;
    // 18.
    estado.interes_liquidacion = Decimal();
    return r;
}
