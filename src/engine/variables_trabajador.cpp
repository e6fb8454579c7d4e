#include "engine/variables_trabajador.h"

#include <utility>

#include "bd/conexion.h"
#include "engine/lectura.h"
#include "engine/prenomina.h"

namespace {

constexpr const char* nombres_slots[VariablesTrabajador::cantidadSlots] = {
    "TSUELDOMES", "TSUELDODIA", "THEDN", "THENO", "THBNN", "THBMN", "THEMM", "THEND", "THFFF",
    "TREPR",      "TINAA",      "TDOMINGO", "TFERIADO", "THEND", "THEDD", "TSUELDOMIN", "TDPE", "THPE",
    "TDFJ",       "THFJ",       "TDFI", "THFI", "TNFAO", "TIDTE", "TSDOBS", "TSDODL",
};

// A column of the worker's row; nullopt when it is NULL.
std::optional<Decimal> columna(const TrabajadorPrenomina& t, const char* nombre)
{
    const QVariant v = t.valor(QLatin1String(nombre));
    if (v.isNull())
        return std::nullopt;
    return Decimal::de_valor_sql(v);
}

}  // namespace

QStringList VariablesTrabajador::columnas() const
{
    return {QStringLiteral("sueldo"), QStringLiteral("diario"), QStringLiteral("sal_min"), QStringLiteral("nfaov"),
            QStringLiteral("tipoturno")};
}

QStringList VariablesTrabajador::nombres() const
{
    QStringList r;
    for (const char* n : nombres_slots)
        r << QLatin1String(n);
    return r;
}

bool VariablesTrabajador::cargar(const CorridaPrenomina& corrida)
{
    corrida_ = &corrida;
    const ParametrosPrenomina& p = *corrida.parametros;
    auto feriados = Feriados::leer(p.desde, p.hasta.addDays(1));
    if (!feriados)
        return false;
    feriados_ = std::move(*feriados);
    if (!asistencia_.cargar(corrida.sql_ids, corrida.valores_ids, p.desde, p.hasta))
        return false;
    const auto digitos = leer_primera_fila<int>(QStringLiteral("select sdo_dig from empresa"), {}, 2,
                                                [](const Consulta& q) -> std::optional<int> {
                                                    return static_cast<int>(q.entero(0));
                                                });
    if (!digitos)
        return false;
    digitos_sueldo_ = *digitos < 0 ? 0 : *digitos > Decimal::escala ? Decimal::escala : *digitos;
    return true;
}

std::optional<std::array<Decimal, VariablesTrabajador::cantidadSlots>>
VariablesTrabajador::calcular(const TrabajadorPrenomina& t) const
{
    const ParametrosPrenomina& p = *corrida_->parametros;
    const auto sueldo = columna(t, "sueldo");
    const auto nfaov = columna(t, "nfaov");
    if (!sueldo || !nfaov) {
        ultimo_error() = QStringLiteral("El trabajador %1 no tiene %2.")
                             .arg(t.id)
                             .arg(sueldo ? QStringLiteral("nfaov") : QStringLiteral("sueldo"));
        return std::nullopt;
    }
    std::array<Decimal, cantidadSlots> v{};
    v[TSUELDOMES] = *sueldo;
    const Decimal diario = columna(t, "diario").value_or(Decimal());
    if (p.sueldo_diario > Decimal())
        v[TSUELDODIA] = p.sueldo_diario;
    else if (diario > Decimal())
        v[TSUELDODIA] = diario;
    else
        v[TSUELDODIA] = dividir(*sueldo, Decimal(30), Decimal::escala).redondeado(digitos_sueldo_, Redondeo::MitadPar);

    // Overtime and Sundays from the run's start, the rest from his own.
    v[THEDN] = asistencia_.horas_extra_turno(t.id, p.desde, t.hasta, 0);
    v[THENO] = asistencia_.horas_extra_turno(t.id, p.desde, t.hasta, 1);
    v[TDOMINGO] = asistencia_.domingos_trabajados(t.id, p.desde, t.hasta);
    v[TFERIADO] = contar_feriados(t.desde, t.hasta.addDays(1), 2, false, false, feriados_);
    v[TSUELDOMIN] = columna(t, "sal_min").value_or(Decimal());

    const std::pair<Slot, TipoPermiso> permisos[] = {
        {TDPE, TipoPermiso::Permiso}, {TDFJ, TipoPermiso::FaltaJustificada}, {TDFI, TipoPermiso::FaltaInjustificada}};
    for (const auto& [dias, tipo] : permisos) {
        v[dias] = asistencia_.contar_permisos(t.id, t.desde, t.hasta, false, tipo);
        v[dias + 1] = asistencia_.contar_permisos(t.id, t.desde, t.hasta, true, tipo);
    }

    v[TNFAO] = *nfaov;
    v[TIDTE] = columna(t, "tipoturno").value_or(Decimal());
    v[TSDOBS] = *sueldo * corrida_->tasa;
    v[TSDODL] = dividir(*sueldo, corrida_->tasa, Decimal::escala);
    return v;
}

PasoTrabajador VariablesTrabajador::valores(const TrabajadorPrenomina& t, std::vector<std::optional<Decimal>>& valores)
{
    const auto v = calcular(t);
    if (!v)
        return PasoTrabajador::Fallar;
    for (size_t i = 0; i < valores.size() && i < v->size(); ++i)
        valores[i] = (*v)[i];
    return PasoTrabajador::Calcular;
}
