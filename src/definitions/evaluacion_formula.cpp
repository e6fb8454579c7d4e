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

PlantillaFormula::PlantillaFormula(const QString& formula, const QStringList& nombres) : largo_(formula.size())
{
    // Longer names first; among names of one length, the order given.
    std::vector<int> orden;
    for (int i = 0; i < nombres.size(); ++i) {
        if (!nombres.at(i).isEmpty())
            orden.push_back(i);
    }
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b) { return nombres.at(a).size() > nombres.at(b).size(); });
    // Which name took each character (-1: none yet).
    std::vector<int> dueno(static_cast<size_t>(formula.size()), -1);
    struct Hallazgo {
        qsizetype desde;
        qsizetype largo;
        int nombre;
    };
    std::vector<Hallazgo> hallados;
    for (int i : orden) {
        const QString& n = nombres.at(i);
        for (qsizetype p = buscar_nombre(formula, n); p >= 0; p = buscar_nombre(formula, n, p + 1)) {
            bool libre = true;
            for (qsizetype k = p; k < p + n.size() && libre; ++k)
                libre = dueno[static_cast<size_t>(k)] < 0;
            if (!libre)
                continue;
            for (qsizetype k = p; k < p + n.size(); ++k)
                dueno[static_cast<size_t>(k)] = i;
            hallados.push_back({p, n.size(), i});
        }
    }
    std::sort(hallados.begin(), hallados.end(), [](const Hallazgo& a, const Hallazgo& b) { return a.desde < b.desde; });
    qsizetype desde = 0;
    for (const Hallazgo& h : hallados) {
        if (h.desde > desde)
            piezas_.push_back({formula.mid(desde, h.desde - desde), -1});
        piezas_.push_back({formula.mid(h.desde, h.largo), h.nombre});
        desde = h.desde + h.largo;
    }
    if (desde < formula.size())
        piezas_.push_back({formula.mid(desde), -1});
}

QString sustituir_nombres(const QString& formula, const std::vector<NombreValor>& nombres)
{
    QStringList lista;
    lista.reserve(static_cast<qsizetype>(nombres.size()));
    for (const NombreValor& n : nombres)
        lista << n.nombre;
    return PlantillaFormula(formula, lista).escribir(
        [&](int i) { return &nombres[static_cast<size_t>(i)].valor; });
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

namespace {

bool digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The expression with each whole-number literal written as a real.
QString literales_reales(const QString& e)
{
    QString r;
    r.reserve(e.size() + 16);
    const qsizetype n = e.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = e.at(i);
        qsizetype j = i + 1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A quoted text or name, a doubled quote inside it.
            while (j < n) {
                if (e.at(j) == c) {
                    if (j + 1 < n && e.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            r += QStringView(e).mid(i, j - i);
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (j < n && letra_de_nombre(e.at(j)))
                ++j;
            r += QStringView(e).mid(i, j - i);
        } else if (digito(c) || (c == QLatin1Char('.') && j < n && digito(e.at(j)))) {
            bool real = c == QLatin1Char('.');
            j = i;
            while (j < n && digito(e.at(j)))
                ++j;
            if (j < n && e.at(j) == QLatin1Char('.')) {
                real = true;
                ++j;
                while (j < n && digito(e.at(j)))
                    ++j;
            }
            if (j < n && (e.at(j) == QLatin1Char('e') || e.at(j) == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (e.at(k) == QLatin1Char('+') || e.at(k) == QLatin1Char('-')))
                    ++k;
                if (k < n && digito(e.at(k))) {
                    real = true;
                    j = k;
                    while (j < n && digito(e.at(j)))
                        ++j;
                }
            }
            if (j < n && letra_de_nombre(e.at(j))) {
                // Not a number (0x1F, 2abc): left as written.
                while (j < n && letra_de_nombre(e.at(j)))
                    ++j;
                real = true;
            }
            r += QStringView(e).mid(i, j - i);
            if (!real)
                r += QLatin1String(".0");
        } else {
            r += c;
        }
        i = j;
    }
    return r;
}

}  // namespace

QString expresion_de_formula(const QString& formula_sustituida, bool servidor)
{
    const QString e = traducir_separadores(formula_sustituida);
    return servidor ? e : literales_reales(e);
}

Evaluacion evaluar_formula(const QString& formula_sustituida)
{
    const QString motivo = motivo_expresion_rechazada(traducir_separadores(formula_sustituida));
    if (!motivo.isEmpty())
        return Fallo::regla(motivo);
    const QString texto = expresion_de_formula(formula_sustituida, conexion().es_servidor());
    Consulta q(conexion(), QStringLiteral("select round(") + texto + QStringLiteral(",2) as resultados"));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente() || q.es_nulo(0))
        return std::optional<Decimal>();
    const std::optional<Decimal> valor = q.decimal(0, 2);
    if (!valor)
        return q.fallo();
    return valor;
}

Resultado<void> evaluar_expresiones(const std::vector<QString>& expresiones,
                                    std::vector<std::optional<Decimal>>& valores)
{
    valores.assign(expresiones.size(), std::nullopt);
    if (expresiones.empty())
        return {};
    qsizetype largo = 8;
    for (const QString& e : expresiones)
        largo += e.size() + 12;
    QString sql;
    sql.reserve(largo);
    sql += QLatin1String("select ");
    for (size_t i = 0; i < expresiones.size(); ++i) {
        if (i > 0)
            sql += QLatin1Char(',');
        sql += QLatin1String("round(");
        sql += expresiones[i];
        sql += QLatin1String(",2)");
    }
    Consulta q(conexion(), sql);
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente())
        return Fallo::base_datos(QStringLiteral("La base de datos no devolvió el resultado de las fórmulas"));
    for (size_t i = 0; i < expresiones.size(); ++i) {
        const int columna = static_cast<int>(i);
        if (q.es_nulo(columna))
            continue;
        valores[i] = q.decimal(columna, 2);
        if (!valores[i])
            return q.fallo();
    }
    return {};
}
