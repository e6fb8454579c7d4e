/*
 * Reads table descriptions from text files built into the program and writes the CREATE statements
 * for MariaDB and for SQLite from them. The text becomes Tabla values line by line, and bad lines
 * are gathered rather than stopping at the first. The first call of tablas_base reads and sorts
 * everything, resolves repeated statements and attaches the later foreign keys; from then on
 * callers share that one constant list. The server form stays close to the description, while the
 * desktop form translates types, keys and defaults to what SQLite accepts.
 */
#include "schema/esquema.h"

#include "schema/llaves.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// Strips the digits and the case: "DOUBLE(15,5)" gives "double". A type without parentheses is
// taken whole.
QString base_tipo(const QString& tipo)
{
    const int p = tipo.indexOf(QLatin1Char('('));
    return (p < 0 ? tipo : tipo.left(p)).trimmed().toLower();
}

// "a, b" gives a and b; the blanks have to go because the names are quoted later exactly as they
// stand here.
QStringList partir_columnas(const QString& lista)
{
    QStringList r;
    for (const QString& c : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        r << c.trimmed();
    return r;
}

// Backticks are MariaDB's identifier quotes: a and b give `a`,`b`.
QString lista_servidor(const QStringList& columnas)
{
    QStringList r;
    for (const QString& c : columnas)
        r << QLatin1Char('`') + c + QLatin1Char('`');
    return r.join(QLatin1Char(','));
}

// The same list in double quotes, the standard identifier quotes that SQLite takes.
QString lista_escritorio(const QStringList& columnas)
{
    QStringList r;
    for (const QString& c : columnas)
        r << QLatin1Char('"') + c + QLatin1Char('"');
    return r.join(QLatin1Char(','));
}

// One clause serves both databases, with the quote passed in. A key without a name gets no
// CONSTRAINT part, which leaves the naming to the database.
QString clausula_foranea(const LlaveForanea& f, QChar comilla)
{
    auto lista = [comilla](const QStringList& cols) {
        QStringList r;
        for (const QString& c : cols)
            r << comilla + c + comilla;
        return r.join(QLatin1Char(','));
    };
    QString s;
    if (!f.nombre.isEmpty())
        s = QStringLiteral("CONSTRAINT ") + comilla + f.nombre + comilla + QLatin1Char(' ');
    // %2 is the quote and stands on both sides of the table name %3. The four values go into a
    // single arg call, which replaces them at once, so a percent sign inside one is not taken for
    // a placeholder.
    s += QStringLiteral("FOREIGN KEY (%1) REFERENCES %2%3%2 (%4)")
             .arg(lista(f.columnas), QString(comilla), f.tabla_referida, lista(f.columnas_referidas));
    // An empty action writes nothing, and the database's own default applies.
    if (!f.al_borrar.isEmpty())
        s += QStringLiteral(" ON DELETE ") + f.al_borrar;
    if (!f.al_actualizar.isEmpty())
        s += QStringLiteral(" ON UPDATE ") + f.al_actualizar;
    return s;
}

}  // namespace

// Compares without regard to case. The pointer is into this table's own list, so it lasts only
// while the table lives and its columns are not changed; null means there is no such column.
const Columna* Tabla::columna(const QString& n) const
{
    for (const Columna& c : columnas)
        if (c.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Reads one column whole or not at all: anything it does not understand gives nullopt. "monto
// double(15,5) not null default 0" gives the name monto, the type double(15,5), no_nulo set and
// the default 0.
std::optional<Columna> leer_columna(const QString& definicion)
{
    // name type [unsigned] [not null|null] [default <literal>] [auto_increment] [comment '<text>']
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*`?([A-Za-z_][A-Za-z0-9_]*)`?\s+([A-Za-z]+(?:\s*\([0-9 ,]+\))?)(.*)$)"));
    // The type's parentheses may hold only digits, commas and blanks. For "x enum('a')" the type
    // is read as enum and "('a')" stays in the rest, where no attribute matches and the column is
    // refused.
    const auto m = re.match(definicion);
    if (!m.hasMatch())
        return std::nullopt;
    Columna c;
    c.nombre = m.captured(1);
    // Blanks go so that "decimal(10, 2)" and "decimal(10,2)" are the same type.
    c.tipo = m.captured(2).remove(QLatin1Char(' '));
    QString resto = m.captured(3).trimmed();
    // Each pass takes one attribute off the front of resto or returns, so the loop ends and the
    // attributes may come in any order.
    while (!resto.isEmpty()) {
        const QString baja = resto.toLower();
        auto consume = [&](const QString& palabra) {
            // The word must end the text or be followed by a blank, so "nullable" is not read as
            // "null".
            if (baja.startsWith(palabra) && (baja.size() == palabra.size() || baja.at(palabra.size()).isSpace())) {
                resto = resto.mid(palabra.size()).trimmed();
                return true;
            }
            return false;
        };
        if (consume(QStringLiteral("unsigned"))) {
            c.sin_signo = true;
        } else if (consume(QStringLiteral("not null"))) {
            c.no_nulo = true;
        } else if (consume(QStringLiteral("null"))) {
            c.no_nulo = false;
        } else if (consume(QStringLiteral("auto_increment"))) {
            c.auto_incremento = true;
        } else if (consume(QStringLiteral("default")) || consume(QStringLiteral("comment"))) {
            // baja still holds the text from the start of this pass, though consume has already
            // cut resto, so it can tell which of the two words was taken.
            const bool es_comentario = baja.startsWith(QLatin1String("comment"));
            QString literal;
            if (resto.startsWith(QLatin1Char('\''))) {
                // Walks to the closing quote and steps over doubled ones. In 'it''s' the quotes at
                // 3 and 4 are taken as a pair, the one at 6 closes, and the literal is the first 7
                // characters.
                int i = 1;
                for (; i < resto.size(); ++i) {
                    if (resto.at(i) == QLatin1Char('\'')) {
                        if (i + 1 < resto.size() && resto.at(i + 1) == QLatin1Char('\''))
                            ++i;
                        else
                            break;
                    }
                }
                // The text ended with no closing quote.
                if (i >= resto.size())
                    return std::nullopt;
                literal = resto.left(i + 1);
                resto = resto.mid(i + 1).trimmed();
            } else {
                // A literal without quotes, such as 0, runs to the next blank or to the end.
                const int fin = resto.indexOf(QLatin1Char(' '));
                literal = fin < 0 ? resto : resto.left(fin);
                resto = fin < 0 ? QString() : resto.mid(fin).trimmed();
            }
            if (es_comentario) {
                // A comment loses its outer quotes and its doubled ones, since columna_servidor
                // puts both back. A default keeps its quotes because it is pasted into the SQL as
                // it stands.
                c.comentario = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
            } else if (literal.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0) {
                // "default null" leaves the default unset: a column that allows null gets it
                // without a clause.
                c.defecto = literal;
            }
        } else {
            return std::nullopt;
        }
    }
    return c;
}

// Only the actions named in the text are set; the other keeps the empty value of a new key.
void leer_acciones(const QString& texto, LlaveForanea& f)
{
    static const QRegularExpression re(
        QStringLiteral(R"(on\s+(delete|update)\s+(cascade|set null|restrict|no action))"),
        QRegularExpression::CaseInsensitiveOption);
    auto it = re.globalMatch(texto);
    while (it.hasNext()) {
        // The captured word picks the field to fill: "on delete set null on update cascade" puts
        // SET NULL in al_borrar and CASCADE in al_actualizar.
        const auto a = it.next();
        (a.captured(1).toLower() == QLatin1String("delete") ? f.al_borrar : f.al_actualizar) = a.captured(2).toUpper();
    }
}

// Tries the line as an option, a foreign key, a key and last a column. False means that none
// fitted and the table was left as it was; the caller reports the line.
bool leer_linea_tabla(Tabla& t, const QString& linea)
{
    static const QRegularExpression re_llave(
        QStringLiteral(R"(^(primary key|unique key|key)\s*([A-Za-z_][A-Za-z0-9_]*)?\s*\(([^)]*)\)$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression re_foranea(
        QStringLiteral(
            R"(^foreign\s+(\S+)\s*\(([^)]*)\)\s*->\s*(\S+)\s*\(([^)]*)\)((?:\s+on\s+(?:delete|update)\s+(?:cascade|set null|restrict|no action))*)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (linea.startsWith(QLatin1String("option "))) {
        const QStringList p = linea.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // value() gives an empty text for a word that is missing, so a bare option line falls
        // through to the refusal without a range check.
        if (p.value(1) == QLatin1String("plain_create"))
            t.sin_si_no_existe = true;
        else if (p.value(1) == QLatin1String("if_not_exists"))
            t.sin_si_no_existe = false;
        else if (p.value(1) == QLatin1String("no_charset"))
            t.sin_juego_caracteres = true;
        else if (p.value(1) == QLatin1String("auto_increment") && p.size() == 3)
            t.auto_incremento_inicial = p.value(2).toInt();
        else
            return false;
        return true;
    }
    if (auto m = re_foranea.match(linea); m.hasMatch()) {
        LlaveForanea f;
        // A dash in the place of the name marks a foreign key without one.
        f.nombre = m.captured(1) == QLatin1String("-") ? QString() : m.captured(1);
        f.columnas = partir_columnas(m.captured(2));
        // Lowered because tablas_base compares it with the table names exactly, case included.
        f.tabla_referida = m.captured(3).toLower();
        f.columnas_referidas = partir_columnas(m.captured(4));
        leer_acciones(m.captured(5), f);
        t.foraneas.push_back(f);
        return true;
    }
    if (auto m = re_llave.match(linea); m.hasMatch()) {
        Llave k;
        const QString clase = m.captured(1).toLower();
        k.tipo = clase == QLatin1String("primary key")  ? TipoLlave::Primaria
                 : clase == QLatin1String("unique key") ? TipoLlave::Unica
                                                        : TipoLlave::Indice;
        // Empty when the key has no name, as in "key (cod)"; sql_escritorio then makes one up from
        // the first column.
        k.nombre = m.captured(2);
        k.columnas = partir_columnas(m.captured(3));
        t.llaves.push_back(k);
        return true;
    }
    if (auto c = leer_columna(linea)) {
        t.columnas.push_back(*c);
        return true;
    }
    return false;
}

// Works in two states: outside a table it takes only "table" or "repeat" lines, and inside one
// everything up to "end" belongs to it. The origin is used only in the messages.
Resultado<std::vector<Tabla>> leer_tablas(const QString& texto, const QString& origen)
{
    std::vector<Tabla> tablas;
    std::optional<Tabla> actual;
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    QString error;
    // Adds one line per fault in the form origin:line: text, so a single run shows every bad line
    // of the file.
    auto fallo = [&](int n, const QString& linea) {
        error += QStringLiteral("%1:%2: %3\n").arg(origen).arg(n).arg(linea.trimmed());
    };
    static const QRegularExpression re_tabla(QStringLiteral(R"(^table\s+(\d+)\s+(\S+)$)"));
    static const QRegularExpression re_repite(QStringLiteral(R"(^repeat\s+(\d+)\s+(\S+)$)"));
    for (int i = 0; i < lineas.size(); ++i) {
        const QString linea = lineas.at(i).trimmed();
        // Skipped lines still advance i, so the numbers in the messages match the file.
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
            continue;
        if (!actual) {
            if (auto m = re_tabla.match(linea); m.hasMatch()) {
                actual = Tabla();
                actual->sentencia = m.captured(1).toInt();
                actual->nombre = m.captured(2);
            } else if (auto r = re_repite.match(linea); r.hasMatch()) {
                Tabla t;
                // A repeat is a single line with no body and no "end"; it is stored at once with
                // just its number and name.
                t.sentencia = r.captured(1).toInt();
                t.nombre = r.captured(2);
                t.repite = -1;  // resolved when all files are read
                tablas.push_back(t);
            } else {
                fallo(i + 1, linea);
            }
            continue;
        }
        // If an "end" is missing, the next "table 13 otra" is read as part of the open table, fits
        // no form and is reported.
        if (linea == QLatin1String("end")) {
            tablas.push_back(*actual);
            actual.reset();
        } else if (!leer_linea_tabla(*actual, linea)) {
            fallo(i + 1, linea);
        }
    }
    if (actual)
        fallo(lineas.size(), QStringLiteral("falta 'end' de ") + actual->nombre);
    // One bad line discards the whole file: no partial list is returned.
    if (!error.isEmpty())
        return Fallo::regla(error);
    return tablas;
}

const std::vector<Tabla>& tablas_base()
{
    // Filled once, on the first call. Nothing called inside may call tablas_base or tabla_base,
    // since entering a static's initialization again is undefined; llave_unica therefore takes the
    // table itself, not its name.
    static const std::vector<Tabla> tablas = [] {
        std::vector<Tabla> todas;
        QStringList archivos;
        QDirIterator it(QStringLiteral(":/schema/base"), {QStringLiteral("*.tablas")});
        while (it.hasNext())
            archivos << it.next();
        // The iterator promises no order; sorting keeps the error text the same from run to run.
        archivos.sort();
        QString errores;
        for (const QString& a : archivos) {
            QFile f(a);
            // The descriptions are part of the program, so one that cannot be read ends it instead
            // of being returned as a failure.
            if (!f.open(QIODevice::ReadOnly))
                qFatal("no se puede leer %s", qPrintable(a));
            const auto leidas = leer_tablas(QString::fromUtf8(f.readAll()), a);
            if (!leidas)
                errores += leidas.error().mensaje();
            else
                todas.insert(todas.end(), leidas->begin(), leidas->end());
        }
        if (!errores.isEmpty())
            qFatal("descripción de tablas no válida:\n%s", qPrintable(errores));
        // Statement numbers set the order of creation across files. The sort does not keep the
        // order of equal ones, so a number must be used once.
        std::sort(todas.begin(), todas.end(), [](const Tabla& a, const Tabla& b) { return a.sentencia < b.sentencia; });
        // A repeated statement is the same table again.
        for (Tabla& t : todas) {
            if (t.repite != -1)
                continue;
            for (const Tabla& o : todas) {
                // Only a table with a description of its own and a lower number can be the source,
                // never another repeat.
                if (o.repite == 0 && o.nombre == t.nombre && o.sentencia < t.sentencia) {
                    // Saved because the copy on the next line overwrites it. With x as statement 5
                    // and a repeat of x as 40, the copy ends with sentencia 40 and repite 5.
                    const int n = t.sentencia;
                    t = o;
                    t.sentencia = n;
                    t.repite = o.sentencia;
                    break;
                }
            }
        }
        // Foreign keys that the server creates, declared inside the desktop
        // tables when the parent columns are its primary key or a unique
        // key (SQLite refuses every insert into a child of any other key).
        for (const SentenciaLlaves* s : sentencias_llaves_efectivas()) {
            for (const LlaveForanea& f : s->llaves) {
                Tabla* hija = nullptr;
                const Tabla* padre = nullptr;
                // The pointers are into todas, which neither grows nor moves any more. Repeats are
                // passed over, so the key goes to the first statement of the child; the copies
                // were made earlier and do not receive it.
                for (Tabla& t : todas) {
                    if (t.repite != 0)
                        continue;
                    if (t.nombre == s->tabla)
                        hija = &t;
                    if (t.nombre == f.tabla_referida)
                        padre = &t;
                }
                // A key whose child or parent is not among these tables is left out as well.
                if (hija && padre && llave_unica(*padre, f.columnas_referidas))
                    hija->foraneas_posteriores.push_back(f);
            }
        }
        return todas;
    }();
    return tablas;
}

// Order does not matter: (a,b) equals (b,a). Comparing the sizes and looking one way is enough
// only when no name occurs twice in a list.
bool mismas_columnas(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (const QString& x : a) {
        bool hallada = false;
        for (const QString& y : b)
            hallada = hallada || x.compare(y, Qt::CaseInsensitive) == 0;
        if (!hallada)
            return false;
    }
    return true;
}

// The columns must be those of a whole key: with a primary key (a,b), asking for a alone gives
// false.
bool llave_unica(const Tabla& t, const QStringList& columnas)
{
    for (const Llave& k : t.llaves)
        if (k.tipo != TipoLlave::Indice && mismas_columnas(k.columnas, columnas))
            return true;
    // An auto-numbered column counts even without a declared key, because columna_escritorio makes
    // it the primary key.
    for (const Columna& c : t.columnas)
        if (c.auto_incremento && columnas.size() == 1 && columnas.first().compare(c.nombre, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Repeats are skipped, so the result is the table's first statement. The pointer stays good until
// the program ends, as the list is static and constant.
const Tabla* tabla_base(const QString& nombre)
{
    for (const Tabla& t : tablas_base())
        if (t.repite == 0 && t.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The order of the parts is the one MariaDB's grammar needs, with unsigned right after the type:
// `n` int(11) unsigned NOT NULL DEFAULT 0.
QString columna_servidor(const Columna& c)
{
    QString s = QLatin1Char('`') + c.nombre + QStringLiteral("` ") + c.tipo;
    if (c.sin_signo)
        s += QStringLiteral(" unsigned");
    if (c.no_nulo)
        s += QStringLiteral(" NOT NULL");
    if (c.defecto)
        s += QStringLiteral(" DEFAULT ") + *c.defecto;
    if (c.auto_incremento)
        s += QStringLiteral(" AUTO_INCREMENT");
    // Doubles the quotes again, undoing what leer_columna did. The text is copied first because
    // replace changes the string it is called on.
    if (!c.comentario.isEmpty())
        s += QStringLiteral(" COMMENT '") + QString(c.comentario).replace(QLatin1Char('\''), QStringLiteral("''")) +
             QLatin1Char('\'');
    return s;
}

// Builds the single statement that creates the table with its keys. The foraneas_posteriores are
// not written here: the server gets those from the separate key statements.
QString sql_servidor(const Tabla& t)
{
    QStringList partes;
    for (const Columna& c : t.columnas)
        partes << QStringLiteral("  ") + columna_servidor(c);
    for (const Llave& k : t.llaves) {
        QString s;
        switch (k.tipo) {
            case TipoLlave::Primaria:
                s = QStringLiteral("  PRIMARY KEY ");
                break;
            case TipoLlave::Unica:
                s = QStringLiteral("  UNIQUE KEY ");
                break;
            case TipoLlave::Indice:
                s = QStringLiteral("  KEY ");
                break;
        }
        if (!k.nombre.isEmpty())
            s += QLatin1Char('`') + k.nombre + QStringLiteral("` ");
        s += QLatin1Char('(') + lista_servidor(k.columnas) + QLatin1Char(')');
        partes << s;
    }
    for (const LlaveForanea& f : t.foraneas)
        partes << QStringLiteral("  ") + clausula_foranea(f, QLatin1Char('`'));
    QString sql = QStringLiteral("CREATE TABLE ");
    if (!t.sin_si_no_existe)
        sql += QStringLiteral("IF NOT EXISTS ");
    sql += QLatin1Char('`') + t.nombre + QStringLiteral("` (\n") + partes.join(QStringLiteral(",\n")) +
           QStringLiteral("\n) ENGINE=InnoDB");
    if (!t.sin_juego_caracteres)
        sql += QStringLiteral(" DEFAULT CHARSET=latin1");
    // Zero means that no starting number was declared.
    if (t.auto_incremento_inicial > 0)
        sql += QStringLiteral(" AUTO_INCREMENT=") + QString::number(t.auto_incremento_inicial);
    return sql;
}

namespace {
// Groups the server types by how SQLite is to hold them. Dates are stored as text but kept apart
// from it, since their default differs and they take no NOCASE.
enum class Afinidad { Entero, Real, Texto, Fecha, Binario };

Afinidad afinidad(const QString& tipo)
{
    const QString b = base_tipo(tipo);
    // The search for "int" covers tinyint, bigint and the like at once. A type that no test
    // recognises ends as text.
    if (b.contains(QLatin1String("int")) || b == QLatin1String("year") || b == QLatin1String("bit"))
        return Afinidad::Entero;
    if (b == QLatin1String("double") || b == QLatin1String("float") || b == QLatin1String("decimal") ||
        b == QLatin1String("real") || b == QLatin1String("numeric"))
        return Afinidad::Real;
    if (b == QLatin1String("datetime") || b == QLatin1String("date") || b == QLatin1String("time") ||
        b == QLatin1String("timestamp"))
        return Afinidad::Fecha;
    if (b.contains(QLatin1String("blob")) || b.contains(QLatin1String("binary")))
        return Afinidad::Binario;
    return Afinidad::Texto;
}
}  // namespace

// The default for a NOT NULL column that declares none: without it SQLite would refuse an insert
// that leaves the column out.
QString defecto_implicito(const QString& tipo)
{
    const QString b = base_tipo(tipo);
    switch (afinidad(tipo)) {
        case Afinidad::Entero:
        case Afinidad::Real:
            return QStringLiteral("0");
        case Afinidad::Binario:
            // An empty blob literal, so that the default has the column's own kind.
            return QStringLiteral("X''");
        case Afinidad::Fecha:
            if (b == QLatin1String("date"))
                return QStringLiteral("'0000-00-00'");
            if (b == QLatin1String("time"))
                return QStringLiteral("'00:00:00'");
            // Shared by datetime and timestamp, the two date types left at this point.
            return QStringLiteral("'0000-00-00 00:00:00'");
        case Afinidad::Texto:
            break;
    }
    return QStringLiteral("''");
}

QString columna_escritorio(const Columna& c)
{
    QString s = QLatin1Char('"') + c.nombre + QStringLiteral("\" ");
    // SQLite allows AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY, so the
    // server's type, default and NOT NULL are left out and the function returns here.
    if (c.auto_incremento)
        return s + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    switch (afinidad(c.tipo)) {
        case Afinidad::Entero:
            s += QStringLiteral("INTEGER");
            break;
        case Afinidad::Real: {
            // The digits are kept as declared ("DOUBLE(15,5)", real affinity
            // all the same): the data layer reads them to refuse an amount
            // the server could not hold as given.
            const QString b = base_tipo(c.tipo);
            // "double(15,5)" stays DOUBLE(15,5), while "decimal(10,2)" becomes REAL: SQLite would
            // give a column declared DECIMAL numeric affinity instead.
            const bool con_digitos =
                (b == QLatin1String("double") || b == QLatin1String("float")) && c.tipo.contains(QLatin1Char(','));
            s += con_digitos ? c.tipo.trimmed().toUpper() : QStringLiteral("REAL");
            break;
        }
        case Afinidad::Binario:
            s += QStringLiteral("BLOB");
            break;
        case Afinidad::Fecha:
            s += QStringLiteral("TEXT");
            break;
        case Afinidad::Texto: {
            // A width is kept as declared ("VARCHAR(50)", text affinity all the
            // same): the data layer reads it to refuse a longer text, as the
            // server would cut it.
            const QString b = base_tipo(c.tipo);
            const bool con_ancho =
                (b == QLatin1String("varchar") || b == QLatin1String("char")) && c.tipo.contains(QLatin1Char('('));
            s += con_ancho ? c.tipo.trimmed().toUpper() : QStringLiteral("TEXT");
            // Comparisons, and the keys and indexes on the column, then ignore case as the
            // server's default latin1 collation does. NOCASE does so for ASCII letters only.
            s += QStringLiteral(" COLLATE NOCASE");
            break;
        }
    }
    if (c.no_nulo)
        s += QStringLiteral(" NOT NULL");
    // A declared default wins over the implicit one. A column that allows null and declares none
    // gets no clause, so it defaults to null.
    if (c.defecto)
        s += QStringLiteral(" DEFAULT ") + *c.defecto;
    else if (c.no_nulo)
        s += QStringLiteral(" DEFAULT ") + defecto_implicito(c.tipo);
    return s;
}

// Returns several statements to be run in this order: the table, its indexes and, where needed,
// the starting number. The names in omitir are foreign keys to leave out; one without a name
// cannot be left out this way.
QStringList sql_escritorio(const Tabla& t, const QStringList& omitir)
{
    QStringList partes;
    // Found before the keys are read because it decides how the primary key is written.
    const Columna* autonum = nullptr;
    for (const Columna& c : t.columnas) {
        partes << QStringLiteral("  ") + columna_escritorio(c);
        if (c.auto_incremento)
            autonum = &c;
    }
    QStringList indices;
    // Names already used, in lower case because SQLite ignores the case of index names.
    QSet<QString> nombres;
    auto nombre_indice = [&](const Llave& k) {
        // A key without a name takes that of its first column, as on the server.
        QString base = k.nombre.isEmpty() ? k.columnas.value(0) : k.nombre;
        QString n = base;
        // The server names a second unnamed index on the same column "col_2".
        for (int i = 2; nombres.contains(n.toLower()); ++i)
            n = base + QLatin1Char('_') + QString::number(i);
        // Two unnamed keys on cod become cod and cod_2, and a third cod_3.
        nombres.insert(n.toLower());
        return n;
    };
    const QString si_no_existe = t.sin_si_no_existe ? QString() : QStringLiteral("IF NOT EXISTS ");
    for (const Llave& k : t.llaves) {
        if (k.tipo == TipoLlave::Primaria) {
            // Reserved so that a later index called "primary" becomes primary_2.
            nombres.insert(QStringLiteral("primary"));
            // The auto-numbered column is the table's key on SQLite; a key
            // over other columns stays unique.
            if (autonum && k.columnas.size() == 1 && k.columnas.first() == autonum->nombre)
                continue;
            // SQLite allows one primary key per table, and an auto-numbered column has already
            // taken it: a declared key over (a,b) is then written as UNIQUE.
            partes << (autonum ? QStringLiteral("  UNIQUE (") : QStringLiteral("  PRIMARY KEY (")) +
                          lista_escritorio(k.columnas) + QLatin1Char(')');
            continue;
        }
        const QString n = nombre_indice(k);
        // SQLite's index names are shared by the whole database, while the server's belong to the
        // table, so the table goes in front: key cod of table emp becomes emp__cod.
        indices << QStringLiteral("CREATE %1INDEX %2\"%3__%4\" ON \"%3\" (%5)")
                       .arg(k.tipo == TipoLlave::Unica ? QStringLiteral("UNIQUE ") : QString(), si_no_existe, t.nombre,
                            n, lista_escritorio(k.columnas));
    }
    // The later keys go inside the CREATE as well, because SQLite cannot add a foreign key to a
    // table that already exists.
    for (const auto* lista : {&t.foraneas, &t.foraneas_posteriores}) {
        for (const LlaveForanea& f : *lista) {
            if (!f.nombre.isEmpty() && omitir.contains(f.nombre))
                continue;
            partes << QStringLiteral("  ") + clausula_foranea(f, QLatin1Char('"'));
        }
    }
    QStringList r;
    r << QStringLiteral("CREATE TABLE %1\"%2\" (\n%3\n)")
             .arg(si_no_existe, t.nombre, partes.join(QStringLiteral(",\n")));
    r << indices;
    // sqlite_sequence holds the last number used, so a start of 1000 stores 999, and a start of 1
    // needs no row. SQLite makes that table with the first AUTOINCREMENT one, so this has to
    // follow the CREATE. The NOT EXISTS keeps a counter that is already running.
    if (autonum && t.auto_incremento_inicial > 1)
        r << QStringLiteral(
                 "INSERT INTO sqlite_sequence(name,seq) SELECT '%1',%2 WHERE NOT EXISTS "
                 "(SELECT 1 FROM sqlite_sequence WHERE name='%1')")
                 .arg(t.nombre)
                 .arg(t.auto_incremento_inicial - 1);
    return r;
}

// The server form is always one statement; the desktop form may be several, so the caller runs
// them all in order before counting the table as made.
QStringList sql_crear(const Tabla& t, TipoBase tipo)
{
    return tipo == TipoBase::Servidor ? QStringList{sql_servidor(t)} : sql_escritorio(t);
}
