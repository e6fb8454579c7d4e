/*
 * Finds which concept of a profit-sharing process pays, where its days come from and what daily
 * salary each worker was paid on, and words this in Spanish for the window and the receipt.
 * base_utilidades reads the company and the process into a BaseUtilidades, and the wording
 * functions work from that struct alone, without the database. diarios_pagados takes the paying
 * concept from the same struct, so it has to be filled first, and for the same process. Receipt
 * and window both get the source of the days from fuente_dias, which keeps them naming the same
 * formula.
 */
#include "annual/base_utilidades.h"

#include <set>

#include "bd/consulta.h"
#include "common/formato.h"
#include "common/formulas.h"
#include "engine/lectura.h"
#include "engine/soporte_prenomina.h"

namespace {
QString dias_texto(const Decimal& d)
{
    return numero_en_caja(d) + QStringLiteral(" días");
}

// Whether the company's record holds days the engine takes as they are.
bool registra_dias(const BaseUtilidades& b)
{
    // An empty record and a 0 both count as not registered. Code that dereferences
    // dias_registrados after this test relies on it being false for an empty one.
    return b.dias_registrados && *b.dias_registrados > 0;
}

// The company's box as it reads: "«Utilidad:» está en 0", "«Utilidad:»
// está vacía".
QString caja_utilidad(const BaseUtilidades& b)
{
    return b.dias_registrados ? QStringLiteral("«Utilidad:» está en ") + numero_en_caja(*b.dias_registrados)
                              : QStringLiteral("«Utilidad:» está vacía");
}

// The company's days where they are the ones paid: "30 días", or
// "«Utilidad:» está en 0: se toman 30 días".
QString dias_de_la_empresa(const BaseUtilidades& b)
{
    // dias_empresa already holds the default when nothing is registered, so both branches print
    // the days the engine takes; the second also says why they differ from the box.
    if (registra_dias(b))
        return dias_texto(b.dias_empresa);
    return caja_utilidad(b) + QStringLiteral(": se toman ") + dias_texto(b.dias_empresa);
}

// What the company's record holds, beside days that are not its own: "la
// empresa registra 30 días", or "la empresa no registra días de
// utilidades: «Utilidad:» está en 0".
QString registro_de_la_empresa(const BaseUtilidades& b)
{
    // Unlike dias_de_la_empresa, this leaves out the default days: it stands beside days another
    // formula gives, where the 30 are not what is paid.
    if (registra_dias(b))
        return QStringLiteral("la empresa registra ") + dias_texto(b.dias_empresa);
    return QStringLiteral("la empresa no registra días de utilidades: ") + caja_utilidad(b);
}
// The concept whose formula gives the days paid: the quantity concept right
// before the paying one, else the paying one itself (its formula multiplies
// its own days: the company's when it reads csUtilidad); none without a
// paying concept.
std::optional<DiasUtilidadProceso> fuente_dias(const BaseUtilidades& b)
{
    // Without a paying concept dias is empty too, since base_utilidades fills it only after
    // finding one, so this returns none.
    if (b.dias || !b.pago)
        return b.dias;
    const PagoUtilidadProceso& p = *b.pago;
    return DiasUtilidadProceso{p.codigo, p.descripcion, p.formula, nombra(p.formula, QStringLiteral("csUtilidad"))};
}
}  // namespace

Resultado<BaseUtilidades> base_utilidades(Conexion& c, int id_proceso)
{
    BaseUtilidades r;
    // Two layers: the Resultado carries a failed read, the optional inside it an empty value. A
    // null column must not end as an error, because a company without days is a normal case.
    const auto dias = leer_primera_fila<std::optional<Decimal>>(
        c, QStringLiteral("select emp_utilidad from empresa"), {}, std::nullopt,
        [](const Consulta& q) -> Resultado<std::optional<Decimal>> {
            if (q.es_nulo(0))
                return std::optional<Decimal>();
            const auto d = leer_decimal(q, 0, decimales_dias);
            if (!d)
                return d.error();
            return std::optional<Decimal>(*d);
        });
    if (!dias)
        return dias.error();
    r.dias_registrados = *dias;
    // The double dereference goes through the Resultado and then the optional, which registra_dias
    // has just found to hold a value above 0. Otherwise dias_empresa keeps its initial 30.
    if (registra_dias(r))
        r.dias_empresa = **dias;
    // Without a process the company's days are the whole answer; con_proceso stays false, and
    // texto_base_utilidades tells by it that no process was chosen from one that has no paying
    // concept.
    if (id_proceso <= 0)
        return r;
    r.con_proceso = true;
    const auto conceptos = leer_conceptos_proceso(c, id_proceso);
    if (!conceptos)
        return conceptos.error();
    // Walks by index because the concept just before the total is needed as well. The order
    // leer_conceptos_proceso returns therefore decides both which total pays and which concept
    // gives its days.
    for (size_t k = 0; k < conceptos->size(); ++k) {
        const ConceptoPrenomina& total = (*conceptos)[k];
        if (!total.total() || !total.asignacion())
            continue;
        // The run hands the grid's figure as TSDOINTV, and as TSDOINTU when
        // above 0.
        const bool lee_salario =
            nombra(total.formula, QStringLiteral("TSDOINTV")) || nombra(total.formula, QStringLiteral("TSDOINTU"));
        r.pago = PagoUtilidadProceso{total.id, total.codigo.trimmed(), total.descripcion, total.formula, lee_salario};
        // Only the immediate neighbour counts. If the total comes first, or the concept before it
        // is not a quantity, dias stays empty and fuente_dias falls back on the paying formula.
        const ConceptoPrenomina* antes = k > 0 ? &(*conceptos)[k - 1] : nullptr;
        if (antes && antes->cantidad()) {
            r.dias = DiasUtilidadProceso{antes->codigo.trimmed(), antes->descripcion, antes->formula,
                                         nombra(antes->formula, QStringLiteral("csUtilidad"))};
        }
        // The first computed total assignment is the paying one; later totals of the process are
        // not looked at.
        break;
    }
    return r;
}

std::optional<Decimal> diario_de_linea(const Decimal& monto, const Decimal& cantidad)
{
    // Keeps a zero out of the division and gives no daily salary for negative days either. An
    // amount of 3300 over 110 days gives 30.
    if (cantidad <= Decimal())
        return std::nullopt;
    return dividir(monto, cantidad, Decimal::escala);
}

Resultado<std::map<int, Decimal>> diarios_pagados(Conexion& c, const BaseUtilidades& b, int id_proceso,
                                                  const QDate& fecha_pago)
{
    std::map<int, Decimal> r;
    // Nothing to look up is an empty map, not a failure, so callers can ask before a process or a
    // date is chosen.
    if (!b.pago || id_proceso <= 0 || !fecha_pago.isValid())
        return r;
    // The receipts' lines: of the process, not 0, within the payment date;
    // a worker's first line of the concept.
    Consulta q(c, QStringLiteral("select id_trabajador,cantidad,monto from trab_pre_nomina where id_proceso=? "
                                 "and id_concepto=? and monto<>0 and fecha_inicio>=? and fecha_fin<=? "
                                 "order by id_trabajador,id_pre_nomina"));
    // The payment date is bound twice, as lower limit of the start and upper limit of the end, so
    // a line that starts on or before its end matches only when both fall on that day.
    if (!q.ejecutar({id_proceso, b.pago->id, fecha_pago, fecha_pago}))
        return q.fallo();
    std::set<int> leidos;
    while (q.siguiente()) {
        const int id = static_cast<int>(q.entero(0));
        // The query sorts by worker and then by line id, so the first insert meets his lowest
        // line. He is marked before the quantity is read: if that line has no days he stays
        // missing, and a later line does not stand in for it.
        if (!leidos.insert(id).second)
            continue;
        const auto cantidad = leer_decimal(q, 1, decimales_monto);
        if (!cantidad)
            return cantidad.error();
        const auto monto = leer_decimal(q, 2, decimales_monto);
        if (!monto)
            return monto.error();
        if (const auto diario = diario_de_linea(*monto, *cantidad))
            r.emplace(id, *diario);
    }
    return r;
}

QString origen_diario_utilidad(const BaseUtilidades& b)
{
    // The empty text tells the caller that no formula can be named.
    if (!b.pago)
        return QString();
    return QStringLiteral("la fórmula de ") + b.pago->descripcion + QStringLiteral(" (") + b.pago->codigo +
           QLatin1Char(')');
}

QString origen_dias_utilidad(const BaseUtilidades& b)
{
    // Three outcomes: no paying concept, so only "las fórmulas del proceso" can be named; a
    // formula that reads csUtilidad, so the company's days are the ones paid; or a formula with
    // its own days, with the company's record in brackets for comparison.
    const auto d = fuente_dias(b);
    if (!d)
        return QStringLiteral("las fórmulas del proceso (") + registro_de_la_empresa(b) + QLatin1Char(')');
    if (d->de_la_empresa)
        return QStringLiteral("la Utilidad de la empresa (") + dias_de_la_empresa(b) + QLatin1Char(')');
    return QStringLiteral("la fórmula de ") + d->descripcion + QStringLiteral(" (") + registro_de_la_empresa(b) +
           QLatin1Char(')');
}

QString texto_base_utilidades(const BaseUtilidades& b, DisenoUtilidades diseno, bool salario_integral)
{
    QString salario;
    // The period layout is tested first because it has a single salary column: salario_integral
    // makes no difference there and only chooses between the two columns of the other layout.
    if (diseno == DisenoUtilidades::Periodo)
        salario = QStringLiteral("«Sueldo Integral», el sueldo del período entre sus días");
    else if (salario_integral)
        salario = QStringLiteral("«Salario Integral», el diario con la alícuota del bono vacacional");
    else
        salario = QStringLiteral("«Salario Diario», el Total General entre los meses con sueldo y entre 30");
    QString t =
        QStringLiteral("Salario diario (TSDOINTV) de cada trabajador: la columna ") + salario + QStringLiteral(". ");
    if (b.pago) {
        const PagoUtilidadProceso& p = *b.pago;
        t += QStringLiteral("Paga la fórmula de ") + p.descripcion + QStringLiteral(" (") + p.codigo +
             QStringLiteral("), ") + p.formula +
             (p.lee_salario ? QStringLiteral(", que puede pagar otro diario que el de esa columna")
                            : QStringLiteral(", que no lee esa columna")) +
             QStringLiteral(
                 ": el diario que paga a cada trabajador (su total entre sus días) aparece en «Diario "
                 "Pagado» tras la Pre-Nómina, y así en su recibo. ");
    }
    // The days named are those the run pays: none before a process is
    // chosen, whose formulas give them.
    if (!b.con_proceso)
        return t + QStringLiteral("Días: los da el proceso que se elija en «Proceso:».");
    // None here means a chosen process without a computed total assignment, since any paying
    // concept would at least give its own formula as the source.
    const auto dias = fuente_dias(b);
    if (!dias)
        return t + QStringLiteral("Días: el proceso no calcula un total que los pague; ") + registro_de_la_empresa(b) +
               QLatin1Char('.');
    const DiasUtilidadProceso& d = *dias;
    const QString concepto = d.descripcion + QStringLiteral(" (") + d.codigo + QLatin1Char(')');
    // The "Utilidad: " label goes in only with registered days, as in "(Utilidad: 30 días)".
    // Otherwise dias_de_la_empresa already names the box: "(«Utilidad:» está en 0: se toman 30
    // días)".
    if (d.de_la_empresa)
        return t + QStringLiteral("Días: los de la empresa (") +
               (registra_dias(b) ? QStringLiteral("Utilidad: ") : QString()) + dias_de_la_empresa(b) +
               QStringLiteral("), que lee la fórmula de ") + concepto + QLatin1Char('.');
    const QString registro = registra_dias(b)
                                 ? QStringLiteral("la empresa registra Utilidad: ") + dias_texto(b.dias_empresa)
                                 : registro_de_la_empresa(b);
    // An empty b.dias while fuente_dias gave a source means that the source is the paying concept
    // itself, so the sentence names the total's formula and not that of a concept before it.
    if (!b.dias)
        return t + QStringLiteral("Días: el proceso no los calcula antes de su total: los da su fórmula, la de ") +
               concepto + QStringLiteral("; ") + registro + QLatin1Char('.');
    return t + QStringLiteral("Días: los da la fórmula de ") + concepto + QStringLiteral(", ") + d.formula +
           QStringLiteral("; ") + registro + QLatin1Char('.');
}
