#include "definitions/evaluacion_formula.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/lectura_masiva.h"
#include "bd/sentencia_nativa.h"
#include "common/formulas.h"

namespace {

// Words that would make the expression more than one expression: the
// starts of statements and clauses, subqueries, and the functions that
// reach outside it (files, locks, delays).
const char* const palabras_rechazadas[] = {
    "select",    "from",         "into",      "union",    "where",     "insert",         "update",  "delete",
    "drop",      "create",       "alter",     "grant",    "revoke",    "call",           "execute", "prepare",
    "procedure", "handler",      "outfile",   "dumpfile", "load_file", "load_extension", "sleep",   "benchmark",
    "get_lock",  "extractvalue", "updatexml", "attach",   "pragma",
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
    return PlantillaFormula(formula, lista).escribir([&](int i) { return &nombres[static_cast<size_t>(i)].valor; });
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

QString nombre_sin_valor(const QString& formula)
{
    static const char* const operadores[] = {"or",    "and",  "not",     "xor", "div",  "mod",  "is",   "null", "true",
                                             "false", "like", "between", "in",  "case", "when", "then", "else", "end"};
    const qsizetype n = formula.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = formula.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const qsizetype cierre = formula.indexOf(c, i + 1);
            i = cierre < 0 ? n : cierre + 1;
            continue;
        }
        if (!letra_de_nombre(c)) {
            ++i;
            continue;
        }
        qsizetype fin = i;
        while (fin < n && letra_de_nombre(formula.at(fin)))
            ++fin;
        const QString palabra = formula.mid(i, fin - i);
        // A number, its decimals and exponent included ("1.5", "2E3").
        const bool numero = c.isDigit();
        qsizetype siguiente = fin;
        while (siguiente < n && formula.at(siguiente).isSpace())
            ++siguiente;
        const bool funcion = siguiente < n && formula.at(siguiente) == QLatin1Char('(');
        bool operador = false;
        for (const char* o : operadores)
            operador = operador || palabra.compare(QLatin1String(o), Qt::CaseInsensitive) == 0;
        if (!numero && !funcion && !operador)
            return palabra;
        i = fin;
    }
    return QString();
}

QString aviso_nombre_sin_valor(const QString& nombre, const QString& codigo, const QString& descripcion)
{
    QString t = QStringLiteral("La fórmula ");
    if (!codigo.trimmed().isEmpty()) {
        t += QStringLiteral("del concepto ") +
             (descripcion.trimmed().isEmpty() ? QString() : descripcion.trimmed() + QStringLiteral(" (")) +
             codigo.trimmed() + (descripcion.trimmed().isEmpty() ? QStringLiteral(" ") : QStringLiteral(") "));
    }
    return t + QStringLiteral("nombra ") + nombre +
           QStringLiteral(
               ", que no es una variable del sistema, una constante, un dato adicional del trabajador, un "
               "valor manual, una variable acumuladora ni un concepto del proceso: créelo o corrija la "
               "fórmula");
}

namespace {

bool digito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A number of an expression: where it stands and how it is written.
struct Numero {
    qsizetype desde;
    qsizetype hasta;
    bool real;       // with a point or an exponent
    bool exponente;  // with an exponent
};

// Walks the expression as the database reads its numbers: `numero` for each
// number, `resto` for every other piece (a quoted text or name, a name, a
// character; a run of digits and letters such as 0x1F or 2abc, which is no
// number, as one piece).
template <typename EnNumero, typename EnResto>
void recorrer_expresion(const QString& e, EnNumero numero, EnResto resto)
{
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
            resto(i, j);
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            while (j < n && letra_de_nombre(e.at(j)))
                ++j;
            resto(i, j);
        } else if (digito(c) || (c == QLatin1Char('.') && j < n && digito(e.at(j)))) {
            bool real = c == QLatin1Char('.');
            bool exponente = false;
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
                    real = exponente = true;
                    j = k;
                    while (j < n && digito(e.at(j)))
                        ++j;
                }
            }
            if (j < n && letra_de_nombre(e.at(j))) {
                // Not a number (0x1F, 2abc): left as written.
                while (j < n && letra_de_nombre(e.at(j)))
                    ++j;
                resto(i, j);
            } else {
                numero(Numero{i, j, real, exponente});
            }
        } else {
            resto(i, j);
        }
        i = j;
    }
}

// The expression with each whole-number literal written as a real.
QString literales_reales(const QString& e)
{
    QString r;
    r.reserve(e.size() + 16);
    recorrer_expresion(
        e,
        [&](const Numero& x) {
            r += QStringView(e).mid(x.desde, x.hasta - x.desde);
            if (!x.real)
                r += QLatin1String(".0");
        },
        [&](qsizetype desde, qsizetype hasta) { r += QStringView(e).mid(desde, hasta - desde); });
    return r;
}

// What may stand right before and after a number taken out of an
// expression: a blank, an operator, a parenthesis or a comma, so that a bound
// value in its place is read as the number was (not as part of a name, a
// type, a quoted text or another number).
bool separa_numero(QChar c)
{
    switch (c.unicode()) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '(':
        case ')':
        case ',':
        case '+':
        case '-':
        case '*':
        case '/':
        case '%':
        case '<':
        case '>':
        case '=':
        case '!':
        case '|':
        case '&':
        case '~':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool forma_expresion(const QString& e, QString& forma, std::vector<QString>& numeros)
{
    forma.clear();
    numeros.clear();
    bool apta = true;
    recorrer_expresion(
        e,
        [&](const Numero& x) {
            const QStringView texto = QStringView(e).mid(x.desde, x.hasta - x.desde);
            bool fuera = !x.exponente && texto.size() <= 24 && (x.desde == 0 || separa_numero(e.at(x.desde - 1))) &&
                         (x.hasta == e.size() || separa_numero(e.at(x.hasta)));
            if (fuera) {
                fuera = false;
                for (const QChar c : texto)
                    fuera = fuera || (c != QLatin1Char('0') && c != QLatin1Char('.'));
            }
            if (!fuera) {
                forma += texto;
                if (!x.real)
                    forma += QLatin1String(".0");
                return;
            }
            forma += QLatin1Char('?');
            numeros.push_back(x.real ? texto.toString() : texto.toString() + QLatin1String(".0"));
        },
        [&](qsizetype desde, qsizetype hasta) {
            if (hasta == desde + 1) {
                const QChar c = e.at(desde);
                apta = apta && c != QLatin1Char('?') && c != QLatin1Char(':') && c != QLatin1Char('@') &&
                       c != QLatin1Char('$');
            }
            forma += QStringView(e).mid(desde, hasta - desde);
        });
    return apta;
}

QString expresion_de_formula(const QString& formula_sustituida, bool servidor)
{
    const QString e = traducir_separadores(formula_sustituida);
    return servidor ? e : literales_reales(e);
}

Evaluacion evaluar_formula(Conexion& c, const QString& formula_sustituida)
{
    const QString motivo = motivo_expresion_rechazada(traducir_separadores(formula_sustituida));
    if (!motivo.isEmpty())
        return Fallo::regla(motivo);
    const QString texto = expresion_de_formula(formula_sustituida, c.es_servidor());
    Consulta q(c, QStringLiteral("select round(") + texto + QStringLiteral(",2) as resultados"));
    if (!q.ejecutar())
        return q.fallo();
    if (!q.siguiente() || q.es_nulo(0))
        return std::optional<Decimal>();
    const std::optional<Decimal> valor = q.decimal(0, 2);
    if (!valor)
        return q.fallo();
    return valor;
}

Resultado<void> evaluar_expresiones(Conexion& c, const std::vector<QString>& expresiones,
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
    // One wide row: read through the bulk reader, whose server path reads
    // each value straight from the row.
    LecturaMasiva q(c, sql);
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

namespace {

// A quoted piece that ends with its closing quote.
bool comillas_cerradas(QStringView t)
{
    const QChar q = t.at(0);
    for (qsizetype j = 1; j < t.size(); ++j) {
        if (t.at(j) != q)
            continue;
        if (j + 1 < t.size() && t.at(j + 1) == q) {
            ++j;
            continue;
        }
        return j == t.size() - 1;
    }
    return false;
}

// A prepared shape and where each of its bound values comes from.
struct Forma {
    std::unique_ptr<SentenciaNativa> sentencia;  // null: SQLite refused the shape
    // Per bound value: >= 0, the value of that name of the template (counted
    // among its names); < 0, the constant -1 - k.
    std::vector<int> fuentes;
    std::vector<double> constantes;
};

// Runs a prepared shape with its values bound: its answer in `valor`
// (nullopt for NULL), or the failure.
std::optional<Fallo> correr_forma(SentenciaNativa& s, std::optional<Decimal>& valor)
{
    const auto fila = s.ejecutar();
    if (!fila)
        return fila.error();
    if (!*fila)
        return Fallo::base_datos(QStringLiteral("La base de datos no devolvió el resultado de las fórmulas"));
    std::optional<Fallo> fallo;
    if (!s.es_nulo(0)) {
        auto d = s.decimal(0, 2);
        if (d)
            valor = *d;
        else
            fallo = Fallo::base_datos(d.error().mensaje());
    }
    s.terminar();
    return fallo;
}

}  // namespace

// The desktop file's prepared shapes and the numbers read so far.
struct EvaluacionExpresiones::Formas {
    // Enough for the formulas of any process; past it they start again.
    static constexpr size_t maximo_formas = 4096;
    static constexpr qsizetype maximo_numeros = 1 << 20;
    // Shapes of one template (by which names have a value and their signs);
    // past it its expressions are written out.
    static constexpr size_t maximo_variantes = 256;
    // Values whose double is kept by itself: below it, two values apart
    // have doubles apart.
    static constexpr double maximo_valor = 4e9;

    // A piece of a template cut as a shape: the text with "?" for its
    // numbers taken out, and their texts.
    struct Trozo {
        QString forma;
        std::vector<QString> numeros;
    };
    struct Plantilla {
        struct Pieza {
            Trozo trozo;      // a text, or a name as written
            int nombre = -1;  // a name: its place among the template's names
        };
        std::vector<Pieza> piezas;
        std::vector<int> nombres;  // per name of the template: its position in the list
        std::unordered_map<std::string, Forma> formas;
    };

    explicit Formas(Conexion& c) : cx(c), lectura(c, QStringLiteral("select cast(? as real)")) {}

    // The prepared statement of a shape; null when SQLite refuses it.
    SentenciaNativa* sentencia(const QString& forma)
    {
        auto it = formas.find(forma);
        if (it == formas.end()) {
            if (formas.size() >= maximo_formas)
                formas.clear();
            auto s =
                std::make_unique<SentenciaNativa>(cx, QStringLiteral("select round(") + forma + QStringLiteral(",2)"));
            if (!s->preparada())
                s.reset();
            it = formas.emplace(forma, std::move(s)).first;
        }
        return it->second.get();
    }

    // The double SQLite reads from the number as written in a statement
    // (its text to REAL, as the parser reads a literal).
    Resultado<double> numero(const QString& texto)
    {
        const auto it = numeros.constFind(texto);
        if (it != numeros.cend())
            return *it;
        if (numeros.size() >= maximo_numeros)
            numeros.clear();
        const auto d = leer(texto);
        if (d)
            numeros.insert(texto, *d);
        return d;
    }

    Resultado<double> leer(const QString& texto)
    {
        lectura.texto(0, texto.toLatin1());
        const auto fila = lectura.ejecutar();
        if (!fila)
            return fila.error();
        if (!*fila)
            return Fallo::base_datos(QStringLiteral("La base de datos no leyó el número ") + texto);
        const double d = lectura.numero(0);
        lectura.terminar();
        return d;
    }

    // The double of a value written in a formula, taken out of "(-...)"
    // when negative; nullopt when it cannot be bound as it is.
    std::optional<double> valor(const Decimal& v)
    {
        if (!v.valido())
            return std::nullopt;
        const double clave = v.a_doble();
        if (!(std::fabs(clave) < maximo_valor))
            return std::nullopt;
        const auto it = valores.find(clave);
        if (it != valores.end())
            return it->second;
        QString t = texto_valor_formula(v);
        if (v.signo() < 0) {
            if (!t.startsWith(QLatin1String("(-")) || !t.endsWith(QLatin1Char(')')))
                return std::nullopt;
            t = t.mid(2, t.size() - 3);
        }
        bool punto = false;
        for (const QChar c : t) {
            if (c == QLatin1Char('.'))
                punto = true;
            else if (!digito(c))
                return std::nullopt;
        }
        if (t.isEmpty())
            return std::nullopt;
        if (!punto)
            t += QLatin1String(".0");
        const auto d = leer(t);
        if (!d)
            return std::nullopt;
        if (valores.size() >= static_cast<size_t>(maximo_numeros))
            valores.clear();
        valores.emplace(clave, *d);
        return *d;
    }

    // A text or a name as written, cut; nullopt when it holds a mark of a
    // bound value or a quote it does not close.
    static std::optional<Trozo> cortar(const QString& texto)
    {
        const QString t = traducir_separadores(texto);
        bool cerrado = true;
        recorrer_expresion(
            t, [](const Numero&) {},
            [&](qsizetype desde, qsizetype hasta) {
                const QChar c = t.at(desde);
                if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
                    cerrado = cerrado && comillas_cerradas(QStringView(t).mid(desde, hasta - desde));
            });
        Trozo r;
        if (!cerrado || !forma_expresion(t, r.forma, r.numeros))
            return std::nullopt;
        return r;
    }

    // The shape of a template for one pattern of its names ('a': no value,
    // 'z': 0, 'p': above 0, 'n': below 0).
    Forma forma_de(const Plantilla& p, const std::string& patron)
    {
        Forma f;
        QString forma;
        auto constantes = [&](const Trozo& t) {
            forma += t.forma;
            for (const QString& n : t.numeros) {
                const auto d = numero(n);
                if (!d)
                    return false;
                f.fuentes.push_back(-1 - static_cast<int>(f.constantes.size()));
                f.constantes.push_back(*d);
            }
            return true;
        };
        for (const Plantilla::Pieza& k : p.piezas) {
            bool bien = true;
            if (k.nombre < 0) {
                bien = constantes(k.trozo);
            } else {
                switch (patron[static_cast<size_t>(k.nombre)]) {
                    case 'a':
                        bien = constantes(k.trozo);
                        break;
                    case 'z':
                        bien = constantes(cero);
                        break;
                    case 'p':
                        forma += QLatin1Char('?');
                        f.fuentes.push_back(k.nombre);
                        break;
                    default:
                        forma += QLatin1String("(-?)");
                        f.fuentes.push_back(k.nombre);
                        break;
                }
            }
            if (!bien)
                return f;
        }
        f.sentencia =
            std::make_unique<SentenciaNativa>(cx, QStringLiteral("select round(") + forma + QStringLiteral(",2)"));
        if (!f.sentencia->preparada())
            f.sentencia.reset();
        return f;
    }

    Conexion& cx;
    SentenciaNativa lectura;
    std::unordered_map<QString, std::unique_ptr<SentenciaNativa>> formas;
    QHash<QString, double> numeros;
    std::unordered_map<double, double> valores;
    std::vector<Plantilla> plantillas;
    Trozo cero = *cortar(texto_valor_formula(Decimal()));
    // Buffers of the expression being evaluated.
    QString forma;
    std::vector<QString> textos;
    std::string patron;
};

EvaluacionExpresiones::EvaluacionExpresiones(Conexion& c) : conexion_(c)
{
    if (!c.es_servidor())
        formas_ = std::make_unique<Formas>(c);
    if (formas_ && !formas_->lectura.preparada())
        formas_.reset();
}

EvaluacionExpresiones::~EvaluacionExpresiones() = default;

int EvaluacionExpresiones::plantilla(const PlantillaFormula& p)
{
    if (!formas_)
        return -1;
    const auto& piezas = p.piezas();
    Formas::Plantilla r;
    for (size_t i = 0; i < piezas.size(); ++i) {
        const PlantillaFormula::Pieza& k = piezas[i];
        if (k.nombre >= 0) {
            // Between operators: a value never joins the text around it.
            const bool antes = i == 0 || (piezas[i - 1].nombre < 0 && !piezas[i - 1].texto.isEmpty() &&
                                          separa_numero(traducir_separadores(piezas[i - 1].texto.right(1)).at(0)));
            const bool despues =
                i + 1 == piezas.size() || (piezas[i + 1].nombre < 0 && !piezas[i + 1].texto.isEmpty() &&
                                           separa_numero(traducir_separadores(piezas[i + 1].texto.left(1)).at(0)));
            if (!antes || !despues)
                return -1;
        }
        auto trozo = Formas::cortar(k.texto);
        if (!trozo)
            return -1;
        Formas::Plantilla::Pieza pieza{std::move(*trozo), -1};
        if (k.nombre >= 0) {
            pieza.nombre = static_cast<int>(r.nombres.size());
            r.nombres.push_back(k.nombre);
        }
        r.piezas.push_back(std::move(pieza));
    }
    formas_->plantillas.push_back(std::move(r));
    return static_cast<int>(formas_->plantillas.size()) - 1;
}

const std::vector<int>& EvaluacionExpresiones::nombres_de(int f) const
{
    return formas_->plantillas[static_cast<size_t>(f)].nombres;
}

bool EvaluacionExpresiones::agregar_valores(int f)
{
    Formas& d = *formas_;
    Formas::Plantilla& p = d.plantillas[static_cast<size_t>(f)];
    d.patron.assign(valores_nombres_.size(), 'a');
    for (size_t i = 0; i < valores_nombres_.size(); ++i) {
        if (const Decimal* v = valores_nombres_[i]) {
            if (!v->valido())
                return false;
            d.patron[i] = v->es_cero() ? 'z' : v->signo() < 0 ? 'n' : 'p';
        }
    }
    auto it = p.formas.find(d.patron);
    if (it == p.formas.end()) {
        if (p.formas.size() >= Formas::maximo_variantes)
            return false;
        it = p.formas.emplace(d.patron, d.forma_de(p, d.patron)).first;
    }
    const Forma& forma = it->second;
    if (!forma.sentencia)
        return false;
    SentenciaNativa& s = *forma.sentencia;
    for (size_t k = 0; k < forma.fuentes.size(); ++k) {
        const int fuente = forma.fuentes[k];
        if (fuente < 0) {
            s.doble(static_cast<int>(k), forma.constantes[static_cast<size_t>(-1 - fuente)]);
            continue;
        }
        const auto x = d.valor(*valores_nombres_[static_cast<size_t>(fuente)]);
        if (!x)
            return false;
        s.doble(static_cast<int>(k), std::fabs(*x));
    }
    resultados_.emplace_back();
    if (!fallo_)
        fallo_ = correr_forma(s, resultados_.back());
    return true;
}

void EvaluacionExpresiones::agregar(const QString& expresion)
{
    resultados_.emplace_back();
    if (fallo_)
        return;
    if (formas_) {
        Formas& f = *formas_;
        if (SentenciaNativa* s = forma_expresion(expresion, f.forma, f.textos) ? f.sentencia(f.forma) : nullptr) {
            for (size_t k = 0; k < f.textos.size(); ++k) {
                const auto d = f.numero(f.textos[k]);
                if (!d) {
                    fallo_ = d.error();
                    return;
                }
                s->doble(static_cast<int>(k), *d);
            }
            fallo_ = correr_forma(*s, resultados_.back());
            return;
        }
    }
    escritas_.push_back(expresion);
    puestos_escritas_.push_back(resultados_.size() - 1);
}

void EvaluacionExpresiones::descartar()
{
    escritas_.clear();
    puestos_escritas_.clear();
    resultados_.clear();
    fallo_.reset();
}

Resultado<void> EvaluacionExpresiones::evaluar(std::vector<std::optional<Decimal>>& valores)
{
    Resultado<void> r;
    if (fallo_) {
        r = *fallo_;
    } else if (!escritas_.empty()) {
        std::vector<std::optional<Decimal>> suyos;
        r = evaluar_expresiones(conexion_, escritas_, suyos);
        if (r) {
            for (size_t k = 0; k < puestos_escritas_.size(); ++k)
                resultados_[puestos_escritas_[k]] = suyos[k];
        }
    }
    valores.swap(resultados_);
    descartar();
    if (!r)
        valores.assign(valores.size(), std::nullopt);
    return r;
}

Resultado<void> EvaluacionExpresiones::evaluar(const std::vector<QString>& expresiones,
                                               std::vector<std::optional<Decimal>>& valores)
{
    descartar();
    for (const QString& e : expresiones)
        agregar(e);
    return evaluar(valores);
}
