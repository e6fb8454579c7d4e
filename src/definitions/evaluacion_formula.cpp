#include "definitions/evaluacion_formula.h"

#include <QStringList>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/formulas.h"

namespace {

// Words that would make the expression more than one expression: the
// starts of statements and clauses, subqueries, and the functions that
// reach outside it (files, locks, delays).
const char* const palabras_rechazadas[] = {
    "select",   "from",          "into",    "union",       "where",   "insert",   "update",
    "delete",   "drop",    "create",      "alter",   "grant",    "revoke",
    "call",     "execute",       "prepare", "procedure",   "handler", "outfile",  "dumpfile",
    "load_file", "load_extension", "sleep", "benchmark",   "get_lock", "extractvalue", "updatexml",
    "attach",   "pragma",
};

const char* const comentarios[] = {"--", "#", "/*", "*/"};

}  // namespace

QString texto_valor_formula(const Decimal& valor)
{
    const QString t = valor.texto_sql();
    return valor.signo() < 0 ? QLatin1Char('(') + t + QLatin1Char(')') : t;
}

QString sustituir_nombres(const QString& formula, std::vector<NombreValor> nombres)
{
    std::stable_sort(nombres.begin(), nombres.end(),
                     [](const NombreValor& a, const NombreValor& b) { return a.nombre.size() > b.nombre.size(); });
    QString r = formula;
    for (const NombreValor& n : nombres)
        r = reemplazar_nombre(r, n.nombre, n.valor);
    return r;
}

QString traducir_separadores(const QString& formula)
{
    QString r = formula;
    r.replace(QLatin1Char(','), QLatin1Char('.'));
    r.replace(QLatin1Char(';'), QLatin1Char(','));
    return r;
}

QString motivo_expresion_rechazada(const QString& expresion)
{
    if (expresion.trimmed().isEmpty())
        return QStringLiteral("La fórmula está vacía");
    if (expresion.contains(QLatin1Char(';')))
        return QStringLiteral("La fórmula no puede tener más de una sentencia");
    for (const char* c : comentarios) {
        if (expresion.contains(QLatin1String(c)))
            return QStringLiteral("La fórmula no puede contener comentarios (%1)").arg(QLatin1String(c));
    }
    int profundidad = 0;
    for (const QChar c : expresion) {
        if (c == QLatin1Char('('))
            ++profundidad;
        else if (c == QLatin1Char(')') && --profundidad < 0)
            break;
    }
    if (profundidad != 0)
        return QStringLiteral("Los paréntesis de la fórmula no están balanceados");
    for (const char* p : palabras_rechazadas) {
        const QString palabra = QLatin1String(p);
        if (nombra(expresion, palabra))
            return QStringLiteral("La fórmula no puede contener la palabra %1").arg(palabra.toUpper());
    }
    return QString();
}

Evaluacion evaluar_formula(const QString& formula_sustituida)
{
    Evaluacion r;
    const QString expresion = traducir_separadores(formula_sustituida);
    r.error = motivo_expresion_rechazada(expresion);
    if (!r.error.isEmpty())
        return r;
    QString texto = expresion;
    // The desktop file divides whole numbers as whole numbers (12/52 is 0);
    // the server, as a payroll must, does not. A factor 1.0 before each
    // division makes the quotient the same on both kinds.
    if (!conexion().es_servidor())
        texto.replace(QLatin1Char('/'), QStringLiteral("*1.0/"));
    Consulta q(conexion(), QStringLiteral("select round(") + texto + QStringLiteral(",2) as resultados"));
    if (!q.ejecutar()) {
        r.error = q.error();
        return r;
    }
    if (q.siguiente() && !q.es_nulo(0)) {
        r.valor = q.decimal(0, 2);
        if (!r.valor) {
            r.error = ultimo_error();
            return r;
        }
    }
    r.hecho = true;
    return r;
}
