/*
 * Traces the four vacation figures to the process concepts that pay them and words the outcome for
 * the window. The concepts are read once and then searched in memory for each figure, so only
 * pagos_vacacion touches the database. Its vector goes to texto_pagos_vacacion, which only formats
 * it.
 */
#include "annual/pago_vacaciones.h"

#include "common/formulas.h"
#include "engine/soporte_prenomina.h"

namespace {
struct Figura {
    const char* figura;
    const char* variable;
};
// The order here is the order of the result and of the lines of the text.
constexpr Figura figuras[] = {
    {"Días Ley", "sDiasVacaD"},
    {"Bono Vac.", "sBonoVacaD"},
    {"Días Adic Ley", "sDiasVacaT"},
    {"Bono Adic Ley", "sBonoVacaT"},
};
}  // namespace

// Works by tracking parenthesis depth over the formula without its blanks. "A*(B+1)*0" gives true,
// because its "+" sits at depth 1; "A+B*0" gives false at the "+", since only its last term is 0.
// A parenthesis left open, as in "(A*0", ends at depth 1 and also gives false.
bool multiplica_por_cero(const QString& formula)
{
    const QString f = QString(formula).remove(QLatin1Char(' '));
    if (!f.endsWith(QStringLiteral("*0")))
        return false;
    int profundidad = 0;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == QLatin1Char('('))
            ++profundidad;
        else if (c == QLatin1Char(')'))
            --profundidad;
        else if (profundidad == 0 && QStringLiteral("+-<>=;,").contains(c))
            return false;
    }
    return profundidad == 0 && !nombra(f, QStringLiteral("or")) && !nombra(f, QStringLiteral("and"));
}

Resultado<std::vector<PagoFiguraVacacion>> pagos_vacacion(Conexion& c, int id_proceso)
{
    std::vector<PagoFiguraVacacion> r;
    std::vector<ConceptoPrenomina> conceptos;
    // Without a process the concepts stay empty, yet all four figures still come back, each with
    // no paying concept.
    if (id_proceso > 0) {
        auto leidos = leer_conceptos_proceso(c, id_proceso);
        if (!leidos)
            return leidos.error();
        conceptos = std::move(*leidos);
    }
    for (const Figura& f : figuras) {
        PagoFiguraVacacion p;
        p.figura = QString::fromUtf8(f.figura);
        p.variable = QLatin1String(f.variable);
        // The concepts that carry the variable: those naming it, and the
        // concepts naming those.
        std::vector<QString> portan;
        for (const ConceptoPrenomina& k : conceptos) {
            if (nombra(k.formula, p.variable))
                portan.push_back(k.codigo.trimmed());
        }
        // The first match in reading order wins. The chain is followed one step only: if A names
        // the variable and total T names A, T pays it; a total that names only T is not found.
        for (const ConceptoPrenomina& k : conceptos) {
            if (!k.total() || !k.asignacion())
                continue;
            bool paga = nombra(k.formula, p.variable);
            for (const QString& codigo : portan)
                paga = paga || (codigo != k.codigo.trimmed() && nombra(k.formula, codigo));
            if (paga) {
                // The code replaces an empty description because texto_pagos_vacacion takes an
                // empty concepto to mean that nothing pays the figure.
                p.concepto = k.descripcion.isEmpty() ? k.codigo.trimmed() : k.descripcion;
                p.formula = k.formula;
                p.paga_cero = multiplica_por_cero(k.formula);
                break;
            }
        }
        r.push_back(p);
    }
    return r;
}

QString texto_pagos_vacacion(const std::vector<PagoFiguraVacacion>& pagos, bool dias_a_la_fecha, bool bono_a_la_fecha)
{
    QString t = QStringLiteral("Días Adic Ley: ") +
                (dias_a_la_fecha ? QStringLiteral("por años de servicio")
                                 : QStringLiteral("por las vacaciones confirmadas del trabajador (marque \"Calcular "
                                                  "días adicionales a la fecha\" para contarlos por años de "
                                                  "servicio)")) +
                QStringLiteral(". Bono Adic Ley: ") +
                (bono_a_la_fecha ? QStringLiteral("por años de servicio")
                                 : QStringLiteral("por las vacaciones confirmadas más una (marque \"Bono adicional a "
                                                  "la fecha\" para contarlo por años de servicio)")) +
                QLatin1Char('.');
    for (const PagoFiguraVacacion& p : pagos) {
        t += QLatin1Char('\n') + p.figura + QStringLiteral(" (") + p.variable + QStringLiteral("): ");
        if (p.concepto.isEmpty()) {
            t += QStringLiteral("ningún concepto del proceso los paga");
            continue;
        }
        t += QStringLiteral("los paga ") + p.concepto + QStringLiteral(" = ") + p.formula;
        if (p.paga_cero)
            t += QStringLiteral(" (multiplica por 0: no los paga; corrija la fórmula del concepto si deben pagarse)");
    }
    return t;
}
