/*
 * Reads, checks and writes the monthly figures of trab_tasa_interes. Both ways of writing, saving
 * a year's months and creating new years, put the given figures through the column limits first
 * and the rechazo functions second, and write inside one transaction that counts only once
 * confirmar succeeds. The audit row comes after that confirmation. When new years are created with
 * the Utilidad text blank, the factor is derived from the company's days, and the result carries a
 * notice for the user.
 */
#include "masters/tasa_interes.h"

#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "common/auditoria.h"
#include "common/contexto.h"
#include "common/empresa.h"
#include "common/formato.h"

#include <algorithm>
#include <utility>

namespace {

// The three figures of a month as their columns hold them,
// named as the clerk finds them (the month when given).
Resultado<void> verificar_figuras(Conexion& c, const Decimal& porcentaje, const Decimal& utilidad,
                                  const Decimal& vacacion, int mes = 0)
{
    // With no month the suffix is empty, so the new years' figures are named plainly "%",
    // "Utilidad" and "Vacaciones".
    const QString del_mes = mes > 0 ? QStringLiteral(" del mes %1").arg(mes) : QString();
    return verificar_montos(c, QStringLiteral("trab_tasa_interes"),
                            {{QStringLiteral("tasa_porc"), QStringLiteral("%") + del_mes, porcentaje},
                             {QStringLiteral("tasa_utilidad"), QStringLiteral("Utilidad") + del_mes, utilidad},
                             {QStringLiteral("tasa_vacacion"), QStringLiteral("Vacaciones") + del_mes, vacacion}});
}

}  // namespace

std::optional<QString> rechazo_factor_utilidad(const Decimal& v, int mes)
{
    // Both ends are accepted: 0 for no profit sharing and 1 for a full 360 days. An invalid
    // decimal fails the first test and is refused like a figure out of range.
    if (v.valido() && v >= Decimal() && v <= Decimal(1))
        return std::nullopt;
    const QString donde = mes > 0 ? QStringLiteral("La Utilidad del mes %1").arg(mes) : QStringLiteral("La Utilidad");
    // The days the figure would be, as the ledger shows them, when they
    // could be days at all.
    QString ejemplo;
    // A figure of 90 is explained as 90 / 360 = 0.25. One such as 400 or -2 cannot be a count of
    // days in a 360-day year, so its refusal carries no example.
    if (v > Decimal(1) && v <= Decimal(360))
        ejemplo = QStringLiteral(" (") + numero_en_caja(v) + QStringLiteral(" días son ") +
                  numero_en_caja(dividir(v, Decimal(360), 5)) + QLatin1Char(')');
    return donde + QStringLiteral(" (") + numero_en_caja(v) +
           QStringLiteral(
               ") no es un factor de utilidades: escriba la fracción del año entre 0 y 1, los días "
               "entre 360") +
           ejemplo;
}

std::optional<QString> rechazo_tasa(const Decimal& v, int mes)
{
    // Only the lower end is bounded, so a rate above 100 passes here; an invalid decimal is
    // refused with the negatives.
    if (v.valido() && v >= Decimal())
        return std::nullopt;
    return QStringLiteral("La tasa de interés del mes %1 (%2) no puede ser menor que 0")
        .arg(mes)
        .arg(numero_en_caja(v));
}

std::optional<QString> rechazo_vacacion(const Decimal& v, int mes)
{
    if (v.valido() && v >= Decimal())
        return std::nullopt;
    const QString donde = mes > 0 ? QStringLiteral("La cifra de Vacaciones del mes %1").arg(mes)
                                  : QStringLiteral("La cifra de Vacaciones");
    // The arg call binds to this literal alone, because the month was already placed in donde.
    return donde + QStringLiteral(" (%1) no puede ser menor que 0").arg(numero_en_caja(v));
}

Resultado<std::vector<int>> periodos_tasa(Conexion& c)
{
    std::vector<int> r;
    // The table has a row per month, so without distinct a full year would come back twelve times.
    Consulta q(c, QStringLiteral("select distinct tasa_periodo from trab_tasa_interes order by tasa_periodo"));
    if (!q.ejecutar())
        return q.fallo();
    while (q.siguiente())
        r.push_back(static_cast<int>(q.entero(0)));
    return r;
}

Resultado<std::vector<TasaMes>> tasas_del_periodo(Conexion& c, int anio)
{
    Consulta q(c, QStringLiteral("select tasa_mes, tasa_porc, tasa_utilidad, tasa_vacacion "
                                 "from trab_tasa_interes where tasa_periodo=? order by tasa_mes"));
    if (!q.ejecutar({anio}))
        return q.fallo();
    std::vector<TasaMes> r;
    while (q.siguiente()) {
        TasaMes m;
        m.mes = static_cast<int>(q.entero(0));
        const auto porcentaje = q.decimal(1, 5);
        const auto utilidad = q.decimal(2, 5);
        const auto vacacion = q.decimal(3, 5);
        // A figure that cannot be read ends the whole read with the query's failure, so the caller
        // never gets a year with a month half filled.
        if (!porcentaje || !utilidad || !vacacion)
            return q.fallo();
        m.porcentaje = *porcentaje;
        m.utilidad = *utilidad;
        m.vacacion = *vacacion;
        r.push_back(m);
    }
    return r;
}

Resultado<void> guardar_tasas(Conexion& c, const Contexto& contexto, int anio, const std::vector<TasaMes>& meses)
{
    // Every month is checked before the transaction opens, so a bad figure in month 12 is refused
    // before month 1 is written. Within a month the first refusal wins: column limits, Utilidad,
    // rate, then Vacaciones.
    for (const TasaMes& m : meses) {
        if (auto v = verificar_figuras(c, m.porcentaje, m.utilidad, m.vacacion, m.mes); !v)
            return v;
        if (const auto rechazo = rechazo_factor_utilidad(m.utilidad, m.mes))
            return Fallo::regla(*rechazo);
        if (const auto rechazo = rechazo_tasa(m.porcentaje, m.mes))
            return Fallo::regla(*rechazo);
        if (const auto rechazo = rechazo_vacacion(m.vacacion, m.mes))
            return Fallo::regla(*rechazo);
    }
    Transaccion t(c);
    if (!t.iniciada())
        return t.fallo();
    // Leaving this loop early skips confirmar, which is what keeps the months already updated from
    // being saved without the rest.
    for (const TasaMes& m : meses) {
        if (auto r = ejecutar_sql(c,
                                  QStringLiteral("update trab_tasa_interes set tasa_porc=?, tasa_utilidad=?, "
                                                 "tasa_vacacion=? where tasa_periodo=? and tasa_mes=?"),
                                  {m.porcentaje, m.utilidad, m.vacacion, anio, m.mes});
            !r)
            return r;
    }
    if (auto r = t.confirmar(); !r)
        return r;
    // Placed after the confirmation so that a refused or failed save leaves no audit row claiming
    // it.
    registrar_auditoria(c, contexto, QStringLiteral("Actualizó al formulario tasa de interes "), QString());
    return {};
}

std::vector<int> anios_periodos(int anio_actual)
{
    std::vector<int> r;
    // For 1999 this gives 1999, 1998, 1997; a year before 1997 gives an empty list.
    for (int a = anio_actual; a >= 1997; --a)
        r.push_back(a);
    return r;
}

namespace {

// The profit-sharing factor of new months whose "Utilidad" box was left
// empty: the company's days over 360, with what the window says of it.
Resultado<std::pair<Decimal, QString>> utilidad_de_la_empresa(Conexion& c)
{
    const auto dias = dias_utilidad_empresa(c);
    if (!dias)
        return dias.error();
    // Zero days count as not configured. A typed 0 does not reach this point, since crear_periodos
    // asks for the company's factor only when the box is blank.
    if (dias->es_cero())
        return Fallo::regla(QStringLiteral(
            "Escriba la Utilidad de los años nuevos (el factor de utilidades: los días del año entre 360), o los "
            "días de utilidades de la empresa en \"Utilidad:\" de la pestaña \"General\" de la ventana Empresa "
            "(Configuración → Empresa): sin ninguno de los dos, sus meses tendrían factor 0 y el salario integral "
            "no llevaría alícuota de utilidades. Si la empresa no paga utilidades, escriba 0 en la Utilidad."));
    // 90 days give 0.25. More than 360 days give a factor above 1, which the caller refuses.
    const Decimal factor = dividir(*dias, Decimal(360), 5);
    return std::make_pair(factor, QStringLiteral("La Utilidad de los meses creados es ") + numero_en_caja(factor) +
                                      QStringLiteral(": los ") + numero_en_caja(*dias) +
                                      QStringLiteral(" días de utilidades de la empresa (\"Utilidad:\" en la "
                                                     "pestaña \"General\" de la ventana Empresa) entre 360, "
                                                     "pues la casilla Utilidad quedó vacía."));
}

}  // namespace

Resultado<PeriodosCreados> crear_periodos(Conexion& c, const Contexto& contexto, const std::vector<int>& anios,
                                          const QString& utilidad, const QString& vacacion)
{
    const QString prefijo = QStringLiteral("Ha sucedido el siguiente error ");
    // Empty figures are 0 (Utilidad: the company's, below); one that is no
    // number is refused naming its box.
    const auto u = numero_de_campo(QStringLiteral("Utilidad"), utilidad, Decimal());
    if (!u)
        return u.error();
    const auto v = numero_de_campo(QStringLiteral("Vacaciones"), vacacion, Decimal());
    if (!v)
        return v.error();
    Decimal figura_utilidad = *u;
    const Decimal figura_vacacion = *v;
    // The rate is passed as zero because new months are inserted with that rate. Rule refusals are
    // returned as they are, while other errors get the prefix.
    if (auto cifras = verificar_figuras(c, Decimal(), figura_utilidad, figura_vacacion); !cifras)
        return cifras.error().es_regla() ? cifras.error() : fallo_sql(cifras.error(), prefijo);
    if (const auto rechazo = rechazo_factor_utilidad(figura_utilidad))
        return Fallo::regla(*rechazo);
    if (const auto rechazo = rechazo_vacacion(figura_vacacion))
        return Fallo::regla(*rechazo);

    // Opened before looking for existing years, so the lookup and the inserts that rely on it
    // share one transaction.
    Transaccion t(c);
    if (!t.iniciada())
        return fallo_sql(t.fallo(), prefijo);
    PeriodosCreados r;
    for (const int anio : anios) {
        Consulta hay(c,
                     c.dialecto().primera_fila(QStringLiteral("tasa_mes from trab_tasa_interes where tasa_periodo=?")));
        if (!hay.ejecutar({anio}))
            return fallo_sql(hay.fallo(), prefijo);
        // The search in r.anios drops repeated years: nothing is inserted until later, so for 2024
        // given twice the query finds no row either time, and without the search 24 rows would be
        // inserted.
        if (!hay.siguiente() && std::find(r.anios.begin(), r.anios.end(), anio) == r.anios.end())
            r.anios.push_back(anio);
    }
    // The text is tested instead of the parsed figure, because blank and a typed 0 both parse to
    // zero and only blank asks for the company's factor. With no year to create the company is not
    // consulted, so its missing days cannot cause a refusal.
    if (!r.anios.empty() && utilidad.trimmed().isEmpty()) {
        const auto de_la_empresa = utilidad_de_la_empresa(c);
        if (!de_la_empresa)
            return de_la_empresa.error();
        // The derived factor was not known when the typed one was checked, so it needs the same
        // test here: 400 days would give about 1.11 and be refused before any insert.
        if (const auto rechazo = rechazo_factor_utilidad(de_la_empresa->first))
            return Fallo::regla(*rechazo);
        figura_utilidad = de_la_empresa->first;
        r.aviso = de_la_empresa->second;
    }
    // r.anios holds just the years found without rows, so two of them mean 24 inserts. A failure
    // in any one returns before confirmar.
    for (const int anio : r.anios) {
        for (int mes = 1; mes <= 12; ++mes) {
            if (auto e = ejecutar_sql(c,
                                      QStringLiteral("insert into trab_tasa_interes (tasa_periodo, tasa_mes, "
                                                     "tasa_porc, tasa_utilidad, tasa_vacacion) values (?,?,?,?,?)"),
                                      {anio, mes, Decimal(), figura_utilidad, figura_vacacion});
                !e)
                return fallo_sql(e.error(), prefijo);
        }
    }
    if (auto e = t.confirmar(); !e)
        return fallo_sql(e.error(), prefijo);
    registrar_auditoria(c, contexto, QStringLiteral("Creó períodos para el calculo de intereses"), QString());
    if (!r.anios.empty()) {
        // This local list hides the parameter of the same name: the notice must name the years
        // created, not the years requested.
        QStringList anios;
        for (const int anio : r.anios)
            anios << QString::number(anio);
        const QString sin_tasa =
            QStringLiteral("Los meses creados (") + anios.join(QStringLiteral(", ")) +
            QStringLiteral(
                ") tienen la tasa de interés (\"%\") en 0: escriba la de cada mes en esta ventana y guárdela. Un mes "
                "en 0 % no gana intereses: la garantía y el cuadro de prestaciones no lo calculan mientras siga en "
                "0.");
        // When the factor came from the company, its explanation stays first and the rate notice
        // follows on a new line.
        r.aviso = r.aviso.isEmpty() ? sin_tasa : r.aviso + QLatin1Char('\n') + sin_tasa;
    }
    return r;
}
