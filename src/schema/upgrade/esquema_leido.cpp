/*
 * Turns statements of the server dialect into short descriptions of their effect on the schema and
 * compares them with a picture of the database held in memory. Rows of the information_schema
 * query enter through `agregar`; for a statement, `leer_cambio` matches the outer form and hands
 * the clauses of an ALTER TABLE to the clause reader one by one. `ya_hecho` checks that
 * description against the picture, and `anotar_cambio` writes it in, which is right only once the
 * statement has succeeded. Both count on the same normal form: column and index names in lower
 * case, table and constraint names as written.
 */
#include "schema/upgrade/esquema_leido.h"

#include <QRegularExpression>

QString EsquemaLeido::consulta()
{
    // The three selects share one row shape, so a single pass over the result can feed `agregar`.
    // The statistics view gives one row per column of an index, so a two-column index comes twice
    // and the set of names absorbs the repeat.
    return QStringLiteral(
        "select 'c' as k, table_name as t, column_name as n from information_schema.columns "
        "where table_schema=database() "
        "union all select 'i', table_name, index_name from information_schema.statistics "
        "where table_schema=database() "
        "union all select 'f', table_name, constraint_name from information_schema.table_constraints "
        "where table_schema=database() and constraint_type='FOREIGN KEY'");
}

// A table enters the map with its first row, since `tablas[tabla]` creates the entry. MySQL calls
// the primary key PRIMARY, which lower case turns into the "primary" that the clause reader notes.
// A class other than c, i or f is ignored.
void EsquemaLeido::agregar(const QString& clase, const QString& tabla, const QString& nombre)
{
    // Column and index names never depend on case; table and constraint
    // names may (lower_case_table_names=0): they are kept as written.
    if (clase == QLatin1String("c"))
        tablas[tabla].columnas.insert(nombre.toLower());
    else if (clase == QLatin1String("i"))
        tablas[tabla].indices.insert(nombre.toLower());
    else if (clase == QLatin1String("f"))
        foraneas[nombre] = tabla;
}

// "ADD a DECIMAL(10,2), ADD b INT" gives two clauses: the first comma is met at `nivel` 1 and
// stays in the text, the second at 0 and splits.
QStringList partir_clausulas(const QString& texto)
{
    QStringList r;
    int nivel = 0;
    bool comillas = false;
    QString actual;
    for (QChar c : texto) {
        // A doubled quote inside a literal flips the flag twice, so 'it''s' still ends closed.
        if (c == QLatin1Char('\''))
            comillas = !comillas;
        if (!comillas) {
            if (c == QLatin1Char('('))
                ++nivel;
            else if (c == QLatin1Char(')'))
                --nivel;
            else if (c == QLatin1Char(',') && nivel == 0) {
                // An empty piece between two commas is kept; no clause pattern matches it, so
                // `leer_cambio` then gives up on the whole statement.
                r << actual.trimmed();
                actual.clear();
                continue;
            }
        }
        actual += c;
    }
    if (!actual.trimmed().isEmpty())
        r << actual.trimmed();
    return r;
}

namespace {

const auto opciones = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;

// One clause of an ALTER TABLE into the change; false when it is not one of
// the known forms.
bool leer_clausula(const QString& c, CambioEsquema& r)
{
    static const QRegularExpression indice(
        QStringLiteral(R"(^ADD\s+(?:UNIQUE\s+(?:INDEX|KEY)?|INDEX|KEY)\s*(?:`?(\w+)`?)?\s*\()"), opciones);
    static const QRegularExpression primaria(QStringLiteral(R"(^ADD\s+PRIMARY\s+KEY\b)"), opciones);
    static const QRegularExpression foranea(QStringLiteral(R"(^ADD\s+(?:CONSTRAINT\s+`?(\w+)`?\s+)?FOREIGN\s+KEY\b)"),
                                            opciones);
    static const QRegularExpression reservada(
        QStringLiteral(
            R"(^ADD\s+(?:COLUMN\s+)?(?:CONSTRAINT|FOREIGN|PRIMARY|UNIQUE|INDEX|KEY|FULLTEXT|SPATIAL|CHECK|PERIOD|SYSTEM|IF)\b)"),
        opciones);
    static const QRegularExpression columna(QStringLiteral(R"(^ADD\s+(?:COLUMN\s+)?`?(\w+)`?\s+\w)"), opciones);
    static const QRegularExpression cambio(QStringLiteral(R"(^CHANGE\s+(?:COLUMN\s+)?`?(\w+)`?\s+`?(\w+)`?\s+\w)"),
                                           opciones);
    static const QRegularExpression modifica(QStringLiteral(R"(^MODIFY\s+(?:COLUMN\s+)?`?\w+`?\s+\w)"), opciones);
    if (primaria.match(c).hasMatch()) {
        r.indices << QStringLiteral("primary");
        return true;
    }
    if (auto m = foranea.match(c); m.hasMatch()) {
        if (!m.captured(1).isEmpty())
            r.foraneas << m.captured(1);
        return true;
    }
    // An unnamed index is a known form but leaves nothing to note, because the server picks its
    // name.
    if (auto m = indice.match(c); m.hasMatch()) {
        if (!m.captured(1).isEmpty())
            r.indices << m.captured(1).toLower();
        return true;
    }
    // Must come before the column pattern, which would read "ADD FULLTEXT INDEX x (a)" as a column
    // called fulltext. A quoted `key` still passes as a column, since the backtick keeps this
    // pattern from matching.
    if (reservada.match(c).hasMatch())
        return false;
    if (auto m = columna.match(c); m.hasMatch()) {
        r.columnas << m.captured(1).toLower();
        return true;
    }
    if (auto m = cambio.match(c); m.hasMatch()) {
        r.renombradas.append({m.captured(1).toLower(), m.captured(2).toLower()});
        return true;
    }
    // A MODIFY is accepted without noting anything: types are not part of the picture, so on its
    // own it never counts as done.
    return modifica.match(c).hasMatch();
}

}  // namespace

std::optional<CambioEsquema> leer_cambio(const QString& sql)
{
    static const QRegularExpression crear(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(IF\s+NOT\s+EXISTS\s+)?`?(\w+)`?\s*\()"), opciones);
    static const QRegularExpression borrar(QStringLiteral(R"(^\s*DROP\s+TABLE\s+(IF\s+EXISTS\s+)?`?(\w+)`?\s*;?\s*$)"),
                                           opciones);
    static const QRegularExpression alterar(QStringLiteral(R"(^\s*ALTER\s+TABLE\s+`?(\w+)`?\s+(.*?)\s*;?\s*$)"),
                                            opciones);
    CambioEsquema r;
    // Only the head up to the opening parenthesis is read, so `columnas` stays empty here.
    if (auto m = crear.match(sql); m.hasMatch()) {
        r.tipo = CambioEsquema::Tipo::Crear;
        r.condicional = !m.captured(1).isEmpty();
        r.tabla = m.captured(2);
        return r;
    }
    if (auto m = borrar.match(sql); m.hasMatch()) {
        r.tipo = CambioEsquema::Tipo::Borrar;
        r.condicional = !m.captured(1).isEmpty();
        r.tabla = m.captured(2);
        return r;
    }
    const auto m = alterar.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    r.tabla = m.captured(1);
    const QStringList clausulas = partir_clausulas(m.captured(2));
    if (clausulas.isEmpty())
        return std::nullopt;
    // One unknown clause discards the whole statement; a partial description would make the
    // picture wrong.
    for (const QString& c : clausulas)
        if (!leer_clausula(c, r))
            return std::nullopt;
    return r;
}

bool ya_hecho(const EsquemaLeido& e, const CambioEsquema& c, bool* aceptada)
{
    *aceptada = false;
    const auto t = e.tablas.find(c.tabla);
    const bool existe = t != e.tablas.end();
    switch (c.tipo) {
        case CambioEsquema::Tipo::Crear:
            *aceptada = existe && c.condicional;
            return existe;
        case CambioEsquema::Tipo::Borrar:
            // DROP TABLE IF EXISTS of a missing table is not reported as done, so it is still
            // sent.
            return !existe && !c.condicional;
        case CambioEsquema::Tipo::Alterar:
            break;
    }
    // The server refuses the whole statement for one clause already done;
    // a table that is not there gets its own refusal from the server.
    if (!existe)
        return false;
    for (const QString& col : c.columnas)
        if (t->second.columnas.contains(col))
            return true;
    for (const QString& i : c.indices)
        if (t->second.indices.contains(i))
            return true;
    for (const QString& f : c.foraneas)
        if (auto k = e.foraneas.find(f); k != e.foraneas.end() && k->second == c.tabla)
            return true;
    return false;
}

void anotar_cambio(EsquemaLeido& e, const CambioEsquema& c)
{
    switch (c.tipo) {
        case CambioEsquema::Tipo::Crear:
            // Going on would add `c.columnas` to an older table that the statement left as it was.
            if (e.tablas.count(c.tabla) > 0)
                return;  // IF NOT EXISTS of a table that was there
            break;
        case CambioEsquema::Tipo::Borrar:
            e.tablas.erase(c.tabla);
            // The constraints go with their table; left behind, they would make a later ADD
            // CONSTRAINT on a recreated table look done.
            for (auto it = e.foraneas.begin(); it != e.foraneas.end();)
                it = it->second == c.tabla ? e.foraneas.erase(it) : std::next(it);
            return;
        case CambioEsquema::Tipo::Alterar:
            break;
    }
    EsquemaLeido::TablaLeida& t = e.tablas[c.tabla];
    // Renames go before additions: after "CHANGE a b INT, ADD a INT" both b and the new a must
    // remain. Removing before inserting also keeps a column whose CHANGE repeats its own name.
    for (const auto& [antes, despues] : c.renombradas) {
        t.columnas.remove(antes);
        t.columnas.insert(despues);
    }
    for (const QString& col : c.columnas)
        t.columnas.insert(col);
    for (const QString& i : c.indices)
        t.indices.insert(i);
    for (const QString& f : c.foraneas)
        e.foraneas[f] = c.tabla;
}
