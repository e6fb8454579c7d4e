#include "loans/lineas_prestamo.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "bd/conexion.h"
#include "common/formato.h"
#include "loans/cobertura_prestamo.h"
#include "loans/rebaja_plan.h"

namespace {

// One loan of a worker (0: all his loans) before and after the lines.
struct CambioLineas {
    int id_trabajador = 0;
    int id_prestamo = 0;
    CoberturaPrestamo antes;
    CoberturaPrestamo despues;
};

// The loans of a worker the lines may have changed, each of them first,
// then all of them together.
std::vector<CambioLineas> cambios_de(const CoberturasPrestamo& antes, const CoberturasPrestamo& despues, int trabajador)
{
    std::set<int> prestamos = antes.prestamos(trabajador);
    prestamos.merge(despues.prestamos(trabajador));
    std::vector<CambioLineas> r;
    for (const int p : prestamos)
        r.push_back({trabajador, p, antes.de(trabajador, p), despues.de(trabajador, p)});
    r.push_back({trabajador, 0, antes.de(trabajador, 0), despues.de(trabajador, 0)});
    return r;
}

// The balance the lines took below 0, lower than it was.
bool bajo_cero(const CambioLineas& k)
{
    return k.despues.prestado && k.despues.saldo < Decimal() && k.despues.saldo < k.antes.saldo;
}

// "Diana Pérez (7): el saldo de su préstamo «X» pasaría de 1.000,00 a
// -500,00: se le descontarían 500,00 más de lo que debe", one line per
// loan (all his loans only when no one of them is named).
std::optional<QString> rechazo_bajo_cero(const NombresPrestamos& nombres, const std::vector<CambioLineas>& cambios)
{
    QStringList lineas;
    std::set<int> dichos;
    for (const CambioLineas& k : cambios) {
        if (!bajo_cero(k) || (k.id_prestamo == 0 && dichos.count(k.id_trabajador)))
            continue;
        dichos.insert(k.id_trabajador);
        lineas << nombres.trabajadores.at(k.id_trabajador) + QStringLiteral(": el saldo de ") +
                      texto_de_prestamos({k.id_prestamo}, nombres.prestamos) + QStringLiteral(" pasaría de ") +
                      formatear_monto(k.antes.saldo) + QStringLiteral(" a ") + formatear_monto(k.despues.saldo) +
                      QStringLiteral(": se le descontarían ") +
                      formatear_monto(std::min(k.antes.saldo, Decimal()) - k.despues.saldo) +
                      QStringLiteral(" más de lo que debe");
    }
    if (lineas.isEmpty())
        return std::nullopt;
    return QStringLiteral("descontaría más de lo que se debe de un préstamo:\n") + lineas.join(QLatin1Char('\n'));
}

// After the lines: each loan's plan kept at its balance, then all the
// worker's; what was done, one line per worker and plan.
class AjusteLineas {
public:
    // Of those workers' plans.
    AjusteLineas(Conexion& c, const std::vector<int>& trabajadores, const CoberturasPrestamo& despues,
                 const NombresPrestamos& nombres, const QString& que)
        : c_(c), trabajadores_(trabajadores), despues_(despues), nombres_(nombres), que_(que)
    {
    }

    // Of one worker's loans, as cambios_de gives them.
    Resultado<void> ajustar(std::vector<CambioLineas> cambios);
    QString texto() const { return hecho_.join(QLatin1Char('\n')); }

private:
    // One loan: answers what its instalments to come gained (above 0) or
    // lost (below 0), or what is left "sin cuota" for want of a plan.
    Resultado<Decimal> ajustar(const CambioLineas& k);

    Conexion& c_;
    const std::vector<int>& trabajadores_;
    const CoberturasPrestamo& despues_;
    const NombresPrestamos& nombres_;
    QString que_;
    std::optional<ReplaneoCuotas> replaneo_;
    QStringList hecho_;
};

Resultado<Decimal> AjusteLineas::ajustar(const CambioLineas& k)
{
    const QString quien = nombres_.trabajadores.at(k.id_trabajador) + QStringLiteral(": ");
    if (const Decimal exceso = exceso_anadido(k.antes, k.despues); exceso > Decimal()) {
        const auto rebaja =
            rebajar_exceso(c_, despues_, {k.id_trabajador, {k.id_prestamo}, k.antes, k.despues}, {}, exceso, que_);
        if (!rebaja)
            return rebaja.error().es_regla()
                       ? rebaja.error().con_mensaje(quien + QStringLiteral("lo que queda por descontar ") +
                                                    rebaja.error().mensaje() + QLatin1Char('.'))
                       : rebaja.error();
        if (!*rebaja)
            return Decimal();
        hecho_ << quien + texto_rebaja(**rebaja);
        return -(*rebaja)->rebajado();
    }
    const Decimal falta = (k.despues.sin_cuota() - k.antes.sin_cuota()).redondeado(decimales_cuota_plan);
    if (falta <= Decimal())
        return Decimal();
    if (!replaneo_) {
        auto leido = ReplaneoCuotas::leer(c_, trabajadores_);
        if (!leido)
            return leido.error();
        replaneo_ = std::move(*leido);
    }
    const auto plan = replaneo_->plan_de(k.id_trabajador, k.id_prestamo > 0 ? QVariant(k.id_prestamo) : QVariant());
    if (!plan) {
        // Counted as placed: all his loans do not place it again.
        hecho_ << quien + QStringLiteral("Los ") + formatear_monto(falta) +
                      QStringLiteral(" que quedaron sin cuota de ") +
                      texto_de_prestamos({k.id_prestamo}, nombres_.prestamos) +
                      QStringLiteral(" no tienen plan al que pasar: «Generar», en sus préstamos, los reparte.");
        return falta;
    }
    const auto nueva = replaneo_->replanear(c_, despues_, *plan, falta);
    if (!nueva)
        return nueva.error().es_regla() ? nueva.error().con_mensaje(quien + nueva.error().mensaje()) : nueva.error();
    hecho_ << quien + texto_replaneo(*nueva);
    return nueva->monto;
}

Resultado<void> AjusteLineas::ajustar(std::vector<CambioLineas> cambios)
{
    // The loans come first; what went to or came off their plans counts
    // in all of them.
    Decimal movido;
    for (CambioLineas& k : cambios) {
        if (k.id_prestamo == 0)
            k.despues.pendiente += movido;
        const auto hecho = ajustar(k);
        if (!hecho)
            return hecho.error();
        movido += *hecho;
    }
    return {};
}

}  // namespace

Resultado<QString> ajustar_lineas_prestamo(Conexion& cx, const CoberturasPrestamo& antes,
                                           const std::vector<int>& trabajadores, const QString& que)
{
    const auto despues = CoberturasPrestamo::leer(cx, trabajadores);
    if (!despues)
        return despues.error();
    std::vector<std::vector<CambioLineas>> cambios;
    std::vector<int> cambiados;
    std::set<int> prestamos;
    for (const int t : trabajadores) {
        std::vector<CambioLineas> suyos = cambios_de(antes, *despues, t);
        const bool cambio = std::any_of(suyos.begin(), suyos.end(), [](const CambioLineas& k) {
            return k.antes.saldo != k.despues.saldo || k.antes.pendiente != k.despues.pendiente;
        });
        if (!cambio)
            continue;
        cambiados.push_back(t);
        for (const CambioLineas& k : suyos)
            prestamos.insert(k.id_prestamo);
        cambios.push_back(std::move(suyos));
    }
    if (cambios.empty())
        return QString();
    prestamos.erase(0);
    const auto nombres = nombres_prestamos(cx, cambiados, {prestamos.begin(), prestamos.end()});
    if (!nombres)
        return nombres.error();
    std::vector<CambioLineas> todos;
    for (const auto& suyos : cambios)
        todos.insert(todos.end(), suyos.begin(), suyos.end());
    if (const auto rechazo = rechazo_bajo_cero(*nombres, todos))
        return Fallo::regla(*rechazo);
    AjusteLineas ajuste(cx, cambiados, *despues, *nombres, que);
    for (auto& suyos : cambios)
        if (auto v = ajuste.ajustar(std::move(suyos)); !v)
            return v.error();
    return ajuste.texto();
}

Resultado<TrasLineasPrestamo> revisar_lineas_prestamo(Conexion& c, const std::vector<int>& trabajadores,
                                                      const QString& que)
{
    auto leido = CoberturasPrestamo::leer(c, trabajadores);
    if (!leido)
        return leido.error();
    auto antes = std::make_shared<const CoberturasPrestamo>(std::move(*leido));
    return TrasLineasPrestamo(
        [antes, trabajadores, que](Conexion& cx) { return ajustar_lineas_prestamo(cx, *antes, trabajadores, que); });
}
