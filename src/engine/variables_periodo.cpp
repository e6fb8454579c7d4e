/*
 * Computes the calendar, seniority and vacation figures that formulas can name, in a fixed array
 * of slots. Loading reads holidays and vacations and works out the counts common to the run; each
 * worker then starts from a copy of those and overwrites his own slots. The list of names and the
 * values handed out pass through the same filter, which keeps them aligned. Loading must come
 * before any worker is computed.
 */
#include "engine/variables_periodo.h"

#include <utility>

#include "common/fechas.h"
#include "engine/lectura.h"
#include "engine/prenomina.h"

namespace {

// Indexed by Slot, so an entry moved here must move in the enum too; the empty text holds the
// place of sinNombre.
constexpr const char* nombres_periodo[VariablesPeriodo::cantidadSlots] = {
    "sLunesMes",  "sLunesPeriodo", "csDias",     "csMeses",   "csAnos",     "sConv1",    "sConv2",    "sDiasVacaD",
    "sBonoVacaD", "sDiasVacaT",    "sBonoVacaT", "sDomingos", "sSabados",   "sFeriados", "sDiasCol1", "sDiasCol2",
    "sUltNomina", "sMartes",       "sMiercoles", "sJueves",   "sViernes",   "sHabiles",  "qHabiles",  "csUtilidad",
    "sLunesSig",  "mSabados",      "mDomingos",  "mFeriados", "esVariable", "",          "hFeriados", "mDias",
    "sDolar",
};

// Weekdays run from 1 (Sunday) to 7 (Saturday), so Monday to Friday is the unbroken range 2 to 6.
constexpr int domingo = 1;
constexpr int lunes = 2;
constexpr int viernes = 6;
constexpr int sabado = 7;

}  // namespace

bool VariablesPeriodo::nombrado(int slot) const
{
    if (slot == sinNombre)
        return false;
    // The range test relies on sConv1 to sBonoVacaT staying adjacent in the enum. Before a run is
    // loaded these slots count as unnamed.
    const bool de_vacacion = (slot >= sConv1 && slot <= sBonoVacaT) || slot == sDiasCol1 || slot == sDiasCol2;
    return !de_vacacion || (corrida_ && corrida_->parametros && corrida_->parametros->vacaciones);
}

QStringList VariablesPeriodo::nombres() const
{
    QStringList r;
    for (int s = 0; s < cantidadSlots; ++s) {
        if (nombrado(s))
            r << QLatin1String(nombres_periodo[s]);
    }
    return r;
}

Resultado<void> VariablesPeriodo::cargar(Conexion& cx, const CorridaPrenomina& corrida)
{
    // Only the address is kept, so the run must outlive every later call that computes or lists
    // values.
    corrida_ = &corrida;
    const ParametrosPrenomina& p = *corrida.parametros;
    // A run starting on 16 March gives 1 March, 1 April and 30 April.
    const QDate primero = primer_dia_mes(p.desde);
    const QDate siguiente = primero.addMonths(1);
    const QDate fin_siguiente = ultimo_dia_mes(siguiente);
    // The run's months and the next one, where every count of the run falls.
    auto feriados = Feriados::leer(cx, primero, fin_siguiente > p.hasta ? fin_siguiente : p.hasta);
    if (!feriados)
        return feriados.error();
    feriados_ = std::move(*feriados);
    vacaciones_ = VacacionesTrabajadores();
    if (const auto vacaciones = vacaciones_.cargar(cx, corrida.sql_ids, corrida.valores_ids); !vacaciones)
        return vacaciones.error();

    // Slots that no later step sets stay at 0, and nothing remains from an earlier load.
    de_la_corrida_.fill(Decimal());
    de_la_corrida_[sLunesMes] = contar_dia_semana(primero, ultimo_dia_mes(primero), lunes);
    de_la_corrida_[sLunesSig] = contar_dia_semana(siguiente, fin_siguiente, lunes);
    de_la_corrida_[mSabados] = contar_sabados(siguiente, fin_siguiente, 2);
    de_la_corrida_[mDomingos] = contar_domingos(siguiente, fin_siguiente);
    de_la_corrida_[mFeriados] = contar_feriados(siguiente, fin_siguiente.addDays(1), 2, false, false, feriados_);

    contrato1_ = Decimal();
    contrato2_ = Decimal();
    if (p.vacaciones) {
        // A company row without them counts 0 days.
        const auto contratos = leer_primera_fila<std::pair<Decimal, Decimal>>(
            cx, QStringLiteral("select emp_cont_1,emp_cont_2 from empresa"), {}, {},
            [](const Consulta& q) -> Resultado<std::pair<Decimal, Decimal>> {
                const auto c1 = leer_decimal(q, 0);
                if (!c1)
                    return c1.error();
                const auto c2 = leer_decimal(q, 1);
                if (!c2)
                    return c2.error();
                return std::pair{*c1, *c2};
            });
        if (!contratos)
            return contratos.error();
        contrato1_ = contratos->first;
        contrato2_ = contratos->second;
    }
    return {};
}

std::array<Decimal, VariablesPeriodo::cantidadSlots> VariablesPeriodo::calcular(const TrabajadorPrenomina& t) const
{
    const ParametrosPrenomina& p = *corrida_->parametros;
    std::array<Decimal, cantidadSlots> v = de_la_corrida_;
    const QDate inicio = p.desde;  // the vacation overlap counts from the run's start
    const QDate desde = t.desde;
    const QDate hasta = t.hasta;

    // His vacation's weekdays within the period.
    const auto v1 = vacaciones_.en_periodo(inicio, hasta, t.id, FechaVacacion::Inicio);
    const auto v2 = vacaciones_.en_periodo(inicio, hasta, t.id, FechaVacacion::UltimoDia);
    std::array<int, 8> de_vacacion{};
    // Only the overlap is deducted: with a run from the 16th to the 30th, v1 on the 10th and v2 on
    // the 20th, the count goes from the 16th to the 20th. If either date is missing nothing is
    // deducted.
    if (v1 && v2) {
        const QDate a = *v1 >= inicio ? *v1 : inicio;
        const QDate b = *v2 <= hasta ? *v2 : hasta;
        for (int w = domingo; w <= sabado; ++w)
            de_vacacion[static_cast<size_t>(w)] = contar_dia_semana(a, b, w);
    }
    auto dias = [&](int w) {
        return contar_dia_semana(desde, hasta, w) - de_vacacion[static_cast<size_t>(w)];
    };

    const QVariant variable = t.valor(QStringLiteral("variable"));
    v[esVariable] = variable.isNull() ? 0 : variable.toInt();
    // Both ends count: the 1st to the 15th is 14 days apart and gives 15.
    v[mDias] = static_cast<int>(desde.daysTo(hasta)) + 1;
    // The weekday slots are not adjacent in the enum, so this list maps weekdays 2 to 6 to them.
    const Slot habiles[] = {sLunesPeriodo, sMartes, sMiercoles, sJueves, sViernes};
    int suma = 0;
    for (int w = lunes; w <= viernes; ++w) {
        const int n = dias(w);
        v[habiles[w - lunes]] = n;
        suma += n;
    }
    v[sDomingos] = dias(domingo);
    v[sSabados] = dias(sabado);
    v[sFeriados] = contar_feriados(desde, hasta, 0, false, false, feriados_);
    v[hFeriados] = contar_feriados_semana(desde, hasta, feriados_);
    v[sHabiles] = suma;
    // Starts from the working days and adjusts by the end date as if the month had 30 days: an end
    // on the 31st takes one off unless a vacation date falls before it, 28 February adds two and
    // 29 February adds one. A sum of 10 ending on 28 February gives 12.
    int q = suma;
    if (hasta.day() == 31) {
        const bool antes = (v1 && *v1 < hasta) || (v2 && *v2 < hasta);
        q -= antes ? 0 : 1;
    } else if (hasta.month() == 2) {
        q += hasta.day() == 28 ? 2 : hasta.day() == 29 ? 1 : 0;
    }
    v[qHabiles] = q < 0 ? 0 : q;
    v[sDolar] = corrida_->tasa;

    const QDate referencia = p.fecha_antiguedad.isValid() ? p.fecha_antiguedad : p.desde;
    const int anios = antiguedad_anios(t.fecha_ing, referencia);
    const int meses = antiguedad_meses(t.fecha_ing, referencia);
    v[csDias] = antiguedad_dias(t.fecha_ing, referencia);
    v[csMeses] = meses;
    v[csAnos] = anios;
    // Below one year the days are prorated by whole months: 5 months with 30 days gives 150 / 12 =
    // 12.5.
    v[csUtilidad] = anios >= 1 ? corrida_->dias_utilidad
                               : dividir(Decimal(meses) * corrida_->dias_utilidad, Decimal(12), Decimal::escala);

    // This must follow the general counts because it replaces some of them. The working-day totals
    // were already summed, so they keep the earlier Monday count.
    if (p.vacaciones) {
        const VacacionTrabajador vt = p.vacacion_de(t.id);
        const CifrasVacacion& c = vt.cifras;
        v[sConv1] = c.convenio_1;
        v[sConv2] = c.convenio_2;
        v[sLunesPeriodo] = contar_dia_semana(vt.desde, vt.hasta, lunes);
        v[sDiasVacaD] = c.dias_vacaciones;
        v[sBonoVacaD] = c.bono_vacacional;
        v[sDiasVacaT] = c.dias_vacaciones_servicio;
        v[sBonoVacaT] = c.bono_vacacional_servicio;
        v[sDomingos] = c.domingos;
        v[sSabados] = c.sabados;
        // A figure of 0 leaves the holidays counted from the calendar in place.
        if (c.feriados > 0)
            v[sFeriados] = c.feriados;
        v[sDiasCol1] = contrato1_;
        v[sDiasCol2] = contrato2_;
    }
    v[sUltNomina] = corrida_->ultima_nomina;
    return v;
}

Resultado<PasoTrabajador> VariablesPeriodo::valores(const TrabajadorPrenomina& t,
                                                    std::vector<std::optional<Decimal>>& valores)
{
    const auto v = calcular(t);
    size_t i = 0;
    for (int s = 0; s < cantidadSlots && i < valores.size(); ++s) {
        // The position advances on named slots only, as in nombres(). Outside a vacation run
        // sDomingos, slot 11, therefore lands at position 5, since the six slots before it are
        // skipped.
        if (nombrado(s))
            valores[i++] = v[static_cast<size_t>(s)];
    }
    return PasoTrabajador::Calcular;
}
