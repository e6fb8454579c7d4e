/*
 * Runs the upgrade scripts, lists of steps grouped in sections, against a company database of
 * either kind. Each step goes through paso(), which sends it, translates it for SQLite, or runs
 * the nested steps it controls; a failing step is counted and the next one still runs. One
 * Actualizador serves a whole run and holds its shared state: the counters, the schema read from
 * the server, and the definitions of the tables made so far. Those definitions let a later step
 * remake an SQLite table with a foreign key it lacked.
 */
#include "schema/upgrade/actualizacion.h"

#include <QRegularExpression>

#include "bd/conexion.h"
#include "common/registro.h"
#include "schema/upgrade/cedulas.h"
#include "schema/upgrade/doble_precision.h"
#include "schema/upgrade/permisos.h"

namespace {

QString nombre_columna_servidor(const QString& n)
{
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// Statements SQLite has no form of: passed over on the desktop kind without
// being sent, as a rejected statement, but not counted as unexpected.
bool sin_forma_escritorio(const QString& sql)
{
    // The words are searched in the whole statement, so one unsupported clause is enough to pass
    // over all of it. AFTER and FIRST count only at the end of the text, where they give a
    // column's position.
    static const QRegularExpression re(
        QStringLiteral(R"(\b(MODIFY|CHANGE)\b|\bADD\s+(CONSTRAINT|INDEX|KEY|UNIQUE|PRIMARY|FOREIGN|FULLTEXT)\b|)"
                       R"(\bDROP\s+(PRIMARY|FOREIGN|INDEX|KEY)\b|\bENGINE\s*=|\bAFTER\s+`?\w+`?\s*$|\bFIRST\b\s*$|)"
                       R"(^\s*ALTER\s+TABLE\s+\S+\s+(ADD\s+)?\(|\bCHARACTER\s+SET\b|\bCOLLATE\s+latin1|)"
                       R"(\bUPDATE\b[^;]*\bJOIN\b|\bDELIMITER\b|\bCREATE\s+(PROCEDURE|FUNCTION|TRIGGER)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

QString sin_comillas(QString n)
{
    n = n.trimmed();
    if (n.startsWith(QLatin1Char('`')) && n.endsWith(QLatin1Char('`')))
        n = n.mid(1, n.size() - 2);
    return n;
}

}  // namespace

// Rewrites a server ALTER TABLE as SQLite statements. It is all or nothing: a single clause that
// cannot be translated gives no result for the whole statement. By then `partes` may already hold
// the earlier clauses, so use it only when a list is returned.
std::optional<QStringList> traducir_alter_escritorio(const QString& sql, AlterEscritorio* partes)
{
    // ALTER TABLE t ADD [COLUMN] <column>, ADD [UNIQUE] INDEX|KEY [name] (cols), ...
    static const QRegularExpression cabeza(
        QStringLiteral(R"(^\s*ALTER\s+TABLE\s+(`?\w+`?)\s+(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The column list ends at the first closing parenthesis, which must also end the clause. A
    // prefix length, as in ADD INDEX n (a(10)), therefore does not match and the translation is
    // given up.
    static const QRegularExpression indice(
        QStringLiteral(R"(^ADD\s+(UNIQUE\s+)?(?:INDEX|KEY)?\s*(`?\w+`?)?\s*\(([^)]*)\)$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columna(
        QStringLiteral(R"(^ADD\s+(?:COLUMN\s+)?(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // These clauses are cut from a column's definition before it is read. Without AFTER or FIRST
    // the column simply goes last in the table.
    static const QRegularExpression sobrante(
        QStringLiteral(R"(\s+(CHARACTER\s+SET\s+\w+|COLLATE\s+\w+|AFTER\s+`?\w+`?|FIRST)(?=\s|$))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reservada(
        QStringLiteral(R"(^ADD\s+(CONSTRAINT|FOREIGN|PRIMARY|FULLTEXT|SPATIAL)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = cabeza.match(sql.trimmed().remove(QRegularExpression(QStringLiteral(";\\s*$"))));
    if (!m.hasMatch())
        return std::nullopt;
    const QString tabla = sin_comillas(m.captured(1)).toLower();
    if (partes)
        partes->tabla = tabla;
    QStringList columnas, indices;
    for (const QString& c : partir_clausulas(m.captured(2))) {
        if (reservada.match(c).hasMatch())
            return std::nullopt;
        // Tested before the column pattern, which takes whatever follows ADD and would read an
        // index clause as a column.
        static const QRegularExpression es_indice(QStringLiteral(R"(^ADD\s+(UNIQUE|INDEX|KEY)\b)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        if (es_indice.match(c).hasMatch()) {
            const auto i = indice.match(c);
            if (!i.hasMatch())
                return std::nullopt;
            QStringList cols;
            for (const QString& x : i.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
                cols << QLatin1Char('"') + sin_comillas(x) + QLatin1Char('"');
            // An index without a name takes that of its first column. SQLite index names are
            // shared by the whole database, so the table's name goes in front: an unnamed index on
            // column a of table t becomes t__a.
            const QString nombre = i.captured(2).isEmpty() ? sin_comillas(cols.value(0).remove(QLatin1Char('"')))
                                                           : sin_comillas(i.captured(2));
            // The caller gets the same key in structured form, to add to the remembered definition
            // of the table.
            if (partes) {
                Llave k;
                k.tipo = i.captured(1).isEmpty() ? TipoLlave::Indice : TipoLlave::Unica;
                k.nombre = nombre;
                for (const QString& x : i.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    k.columnas << sin_comillas(x);
                partes->indices.push_back(k);
            }
            indices << QStringLiteral("CREATE %1INDEX \"%2__%3\" ON \"%2\" (%4)")
                           .arg(i.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "), tabla, nombre,
                                cols.join(QLatin1Char(',')));
            continue;
        }
        if (auto k = columna.match(c); k.hasMatch()) {
            QString definicion = k.captured(1);
            definicion.remove(sobrante);
            auto col = leer_columna(definicion);
            if (!col)
                return std::nullopt;
            columnas << QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2").arg(tabla, columna_escritorio(*col));
            if (partes)
                partes->columnas.push_back(*col);
            continue;
        }
        return std::nullopt;
    }
    // Columns go first whatever their order in the statement, because an index may use a column
    // added beside it. ADD INDEX (a), ADD a INT gives the ALTER TABLE for a and then CREATE INDEX
    // "t__a".
    return columnas + indices;
}

Actualizador::Actualizador(Ejecutor& e, QDate hoy) : e_(e), hoy_(hoy)
{
    // The names under which a script's call steps find their functions. A step that names one not
    // registered is reported as an unexpected failure by paso().
    registrar(QStringLiteral("semilla_menu"),
              [](Actualizador& a, const QStringList& args) { return semilla_menu(a, args.value(0)); });
    registrar(QStringLiteral("otorgar_permisos_iniciales"),
              [](Actualizador& a, const QStringList&) { return otorgar_permisos_iniciales(a); });
    registrar(QStringLiteral("doble_precision"),
              [](Actualizador& a, const QStringList&) { return doble_precision(a); });
    registrar(QStringLiteral("limpiar_cedulas"),
              [](Actualizador& a, const QStringList&) { return limpiar_cedulas(a); });
}

bool Actualizador::fallo_esperado(const ErrorSql& e, const QString& sql)
{
    // Dropping what is already gone (SQLite says so in words).
    if (e.texto.contains(QLatin1String("no such table"), Qt::CaseInsensitive) &&
        sql.trimmed().startsWith(QLatin1String("DROP"), Qt::CaseInsensitive))
        return true;
    // Server error numbers: table exists, duplicate column, duplicate key
    // name, duplicate entry, duplicate key on write (a constraint name in
    // use), duplicate foreign key name, unknown table on drop, can't drop.
    static const QStringList codigos = {QStringLiteral("1050"), QStringLiteral("1060"), QStringLiteral("1061"),
                                        QStringLiteral("1062"), QStringLiteral("1022"), QStringLiteral("1826"),
                                        QStringLiteral("1051"), QStringLiteral("1091"), QStringLiteral("1068"),
                                        QStringLiteral("121")};
    if (codigos.contains(e.codigo))
        return true;
    // The wording is checked as well as the code, since SQLite reports a repeated table, column or
    // row in words.
    static const QRegularExpression texto(
        QStringLiteral("already exists|duplicate column|duplicate entry|duplicate key|UNIQUE constraint failed|"
                       "PRIMARY KEY must be unique|Duplicate foreign key"),
        QRegularExpression::CaseInsensitiveOption);
    return texto.match(e.texto).hasMatch();
}

// Counts a failure, and keeps its text only when it is not an expected one. Every unexpected
// failure is thus in both counters, and fallidos minus inesperados gives the expected ones.
void Actualizador::fallo(const QString& origen, const ErrorSql& error, const QString& sql)
{
    ++r_.fallidos;
    if (!fallo_esperado(error, sql)) {
        ++r_.inesperados;
        r_.detalles << origen + QStringLiteral(": ") + error.texto;
    }
}

bool Actualizador::sentencia(const QString& sql, const QVariantList& valores, const QString& origen)
{
    // The step counts before its outcome is known, so pasos includes the failed ones.
    ++r_.pasos;
    const auto hecho = e_.ejecutar(sql, valores);
    if (hecho)
        return true;
    fallo(origen, hecho.error(), sql);
    return false;
}

// Reads the server's schema the first time it is needed and keeps it. A failed read is remembered
// in sin_esquema_ and not tried again; the desktop kind always gets null. The pointer is valid
// only until esquema_ is reset.
EsquemaLeido* Actualizador::esquema()
{
    if (!esquema_ && !sin_esquema_) {
        EsquemaLeido e;
        if (e_.tipo() == TipoBase::Servidor && e_.leer_esquema(&e))
            esquema_ = std::move(e);
        else
            sin_esquema_ = true;
    }
    return esquema_ ? &*esquema_ : nullptr;
}

// On the server, answers a schema change from the schema already read when that settles the
// outcome, and sends the statement otherwise. A caller that knows the change passes it in
// `cambio`; without one it is read from the SQL. The desktop kind goes straight to sentencia().
bool Actualizador::sentencia_esquema(const QString& sql, const QVariantList& valores, const QString& origen,
                                     std::optional<CambioEsquema> cambio)
{
    if (e_.tipo() != TipoBase::Servidor)
        return sentencia(sql, valores, origen);
    if (!cambio)
        cambio = leer_cambio(sql);
    if (cambio) {
        if (const EsquemaLeido* e = esquema()) {
            bool aceptada = false;
            if (ya_hecho(*e, *cambio, &aceptada)) {
                // The statement is not sent but counts as if it had been. A change that would be
                // refused adds to fallidos and not to inesperados, just like an expected server
                // error.
                ++r_.pasos;
                if (!aceptada)
                    ++r_.fallidos;
                return aceptada;
            }
        }
    }
    const bool ok = sentencia(sql, valores, origen);
    // The copy in memory must follow each accepted change, or later steps would be judged against
    // an old schema. A change that was understood is noted in it; any other ALTER, CREATE, DROP or
    // RENAME discards the copy, while an UPDATE or INSERT leaves it alone.
    if (ok && esquema_) {
        static const QRegularExpression otro_cambio(QStringLiteral(R"(^\s*(ALTER|CREATE|DROP|RENAME)\b)"),
                                                    QRegularExpression::CaseInsensitiveOption);
        if (cambio)
            anotar_cambio(*esquema_, *cambio);
        else if (otro_cambio.match(sql).hasMatch())
            esquema_.reset();  // read again when next needed
    }
    return ok;
}

// Replaces the names in braces and collects the values to bind, in the order of their question
// marks. With a row whose id is 7, "where id={id} and f<={@hoy}" becomes "where id=? and f<=?"
// with the values 7 and the run's date.
QString Actualizador::preparar(const QString& sql, const FilaConsulta* fila, QVariantList* valores) const
{
    static const QRegularExpression re(QStringLiteral(R"(\{(@?[A-Za-z_][A-Za-z0-9_]*)\})"));
    QString r;
    int desde = 0;
    auto it = re.globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        r += sql.mid(desde, m.capturedStart() - desde);
        desde = m.capturedEnd();
        const QString n = m.captured(1);
        if (n == QLatin1String("@valor_verdadero")) {
            // Written into the text as a number and not bound, so a statement holding only this
            // marker still has no bound values and can be translated for SQLite.
            r += QString::number(Dialecto::de(e_.tipo()).valor_verdadero);
        } else if (n == QLatin1String("@hoy")) {
            r += QLatin1Char('?');
            *valores << hoy_;
        } else if (n == QLatin1String("@fin_mes")) {
            r += QLatin1Char('?');
            *valores << QDate(hoy_.year(), hoy_.month(), hoy_.daysInMonth());
        } else {
            // Any other name is a column of the current loop row; outside a loop a null value is
            // bound.
            r += QLatin1Char('?');
            *valores << (fila ? fila->valor(n) : QVariant());
        }
    }
    r += sql.mid(desde);
    return r;
}

bool Actualizador::agregar_columnas(const Paso& p)
{
    if (e_.tipo() == TipoBase::Servidor) {
        QStringList partes;
        for (const Columna& c : p.columnas)
            partes << QStringLiteral("ADD ") + columna_servidor(c);
        // One ALTER TABLE carries all the columns, so the server accepts or refuses them together.
        return sentencia_esquema(QStringLiteral("ALTER TABLE %1 %2")
                                     .arg(nombre_columna_servidor(p.tabla), partes.join(QStringLiteral(", "))),
                                 {}, p.origen);
    }
    // SQLite adds one column per statement: all of them in one transaction,
    // so that the step adds all or none, as on the server.
    QStringList sentencias;
    for (const Columna& c : p.columnas)
        sentencias << QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2").arg(p.tabla, columna_escritorio(c));
    if (!varias(sentencias, p.origen))
        return false;
    // Done only after the columns are in. If the table was made in this run, a later remake for a
    // foreign key must include them.
    if (auto it = creadas_.find(p.tabla); it != creadas_.end())
        for (const Columna& c : p.columnas)
            it->second.columnas.push_back(c);
    return true;
}

// Runs the statements in order and stops at the first failure. It undoes the earlier ones only
// when it started the transaction itself; if iniciar() returned false, nothing is confirmed or
// undone here.
bool Actualizador::varias(const QStringList& sentencias, const QString& origen)
{
    const bool propia = e_.iniciar();
    for (const QString& s : sentencias) {
        if (!sentencia(s, {}, origen)) {
            if (propia)
                e_.deshacer();
            return false;
        }
    }
    if (propia && !e_.confirmar()) {
        e_.deshacer();
        // The statements themselves went through, so this failure adds to fallidos without adding
        // a step.
        fallo(origen, {QString(), QStringLiteral("no se pudo confirmar")});
        return false;
    }
    return true;
}

bool Actualizador::crear_tabla(const Paso& p)
{
    if (e_.tipo() == TipoBase::Servidor) {
        // The new table's columns and named keys are known from the step.
        CambioEsquema cambio;
        cambio.tipo = CambioEsquema::Tipo::Crear;
        cambio.tabla = p.nueva.nombre;
        cambio.condicional = !p.nueva.sin_si_no_existe;
        for (const Columna& c : p.nueva.columnas)
            cambio.columnas << c.nombre.toLower();
        for (const Llave& k : p.nueva.llaves) {
            // The server names every primary key PRIMARY, whatever the step calls it. Other keys
            // without a name are left out, because the server chooses theirs.
            if (k.tipo == TipoLlave::Primaria)
                cambio.indices << QStringLiteral("primary");
            else if (!k.nombre.isEmpty())
                cambio.indices << k.nombre.toLower();
        }
        for (const LlaveForanea& f : p.nueva.foraneas)
            if (!f.nombre.isEmpty() && f.nombre != QLatin1String("-"))
                cambio.foraneas << f.nombre;
        return sentencia_esquema(sql_servidor(p.nueva), {}, p.origen, cambio);
    }
    // SQLite: foreign keys only towards a parent key that is primary or
    // unique (any other makes every insert into the child fail).
    QStringList omitir;
    for (const LlaveForanea& f : p.nueva.foraneas) {
        // The new table's own definition is passed too, for a key that refers to the table being
        // created, which is not in the database yet.
        if (!llave_unica_en_base(e_, f.tabla_referida, f.columnas_referidas, p.nueva))
            omitir << f.nombre;
    }
    Tabla t = p.nueva;
    if (!omitir.isEmpty()) {
        std::vector<LlaveForanea> quedan;
        for (const LlaveForanea& f : t.foraneas)
            if (!omitir.contains(f.nombre))
                quedan.push_back(f);
        t.foraneas = quedan;
    }
    if (!varias(sql_escritorio(t), p.origen))
        return false;
    // Remembers the table as it was really laid, without the omitted foreign keys, so that a
    // remake starts from what exists.
    creadas_[t.nombre] = t;
    return true;
}

// SQLite cannot add a foreign key to an existing table, so a table made in this run is dropped and
// created again with the key included. No value means the case does not apply and the caller goes
// on with the statement; true or false means it was dealt with here.
std::optional<bool> Actualizador::foranea_en_tabla_nueva(const QString& sql, const QString& origen)
{
    static const QRegularExpression cabeza(
        QStringLiteral(R"(^\s*ALTER\s+TABLE\s+`?(\w+)`?\s+(ADD\s+(CONSTRAINT|FOREIGN)\b.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression clausula(
        QStringLiteral(
            R"(^ADD\s+(?:CONSTRAINT\s+`?(\w+)`?\s+)?FOREIGN\s+KEY\s*(?:`?\w+`?\s*)?\(([^)]*)\)\s*REFERENCES\s+`?(\w+)`?\s*\(([^)]*)\)(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = cabeza.match(sql.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // A table from before this run has no remembered definition to rebuild it from, so it is left
    // to the caller.
    auto it = creadas_.find(m.captured(1).toLower());
    if (it == creadas_.end())
        return std::nullopt;
    auto columnas = [](const QString& lista) {
        QStringList r;
        for (QString c : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
            r << c.remove(QLatin1Char('`')).trimmed();
        return r;
    };
    // The keys are added to a copy. creadas_ takes it only after the remake succeeds, so a failure
    // leaves the remembered definition matching the real table.
    Tabla t = it->second;
    for (const QString& c : partir_clausulas(m.captured(2))) {
        const auto k = clausula.match(c);
        if (!k.hasMatch())
            return std::nullopt;
        LlaveForanea f;
        f.nombre = k.captured(1);
        f.columnas = columnas(k.captured(2));
        f.tabla_referida = k.captured(3).toLower();
        f.columnas_referidas = columnas(k.captured(4));
        leer_acciones(k.captured(5), f);
        // Only towards a primary or unique parent key, as everywhere on SQLite.
        if (!llave_unica_en_base(e_, f.tabla_referida, f.columnas_referidas, t)) {
            // One key without a suitable parent refuses the whole statement, including its other
            // keys. It counts as an expected failure, with no detail kept.
            ++r_.pasos;
            ++r_.fallidos;
            return false;
        }
        t.foraneas.push_back(f);
    }
    // The table is new in this run; remake it only while it has no rows.
    const auto filas = e_.consultar(QStringLiteral("select count(*) as n from \"%1\"").arg(t.nombre), {});
    // A count that cannot be read is treated like a table with rows: dropping it could lose data,
    // so the key is passed over.
    if (!filas || filas->empty() || filas->front().valor(QStringLiteral("n")).toInt() != 0) {
        ++r_.pasos;
        ++r_.fallidos;
        return false;
    }
    // Drop and creation go to varias() together, so a failed creation also brings back the dropped
    // table when the transaction is its own.
    QStringList sentencias{QStringLiteral("DROP TABLE \"%1\"").arg(t.nombre)};
    sentencias << sql_escritorio(t);
    if (!varias(sentencias, origen))
        return false;
    it->second = t;
    return true;
}

// Counts the query as a step but not its failure, which each caller records in its own way.
Resultado<std::vector<FilaConsulta>> Actualizador::leer_filas(const Paso& p, const FilaConsulta* fila)
{
    ++r_.pasos;
    QVariantList valores;
    const QString sql = preparar(p.sql, fila, &valores);
    return e_.consultar(sql, valores);
}

// Runs one step of any type and tells whether it succeeded. `fila` is the row of the nearest
// enclosing loop, or null outside one, and is handed down to nested steps so that their names in
// braces can be filled.
bool Actualizador::paso(const Paso& p, const FilaConsulta* fila)
{
    switch (p.tipo) {
        case TipoPaso::Sentencia: {
            QString texto = p.sql;
            if (e_.tipo() == TipoBase::Escritorio) {
                // sql_escritorio has three cases: empty means the desktop form is worked out from
                // the server's SQL, "-" means there is none, and any other text replaces it. The
                // foreign key is tried first, since sin_forma_escritorio() would pass over that
                // statement.
                if (p.sql_escritorio.isEmpty()) {
                    if (auto r = foranea_en_tabla_nueva(p.sql, p.origen))
                        return *r;
                }
                QVariantList ligados;
                const QString resuelto = preparar(p.sql, fila, &ligados);
                // varias() sends its statements without values, so only an ALTER with nothing
                // bound can take this path.
                if (p.sql_escritorio.isEmpty() && ligados.isEmpty() &&
                    resuelto.trimmed().startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive)) {
                    // ALTER TABLE ... ADD of columns and indexes: one column or
                    // index per SQLite statement, all in one transaction.
                    AlterEscritorio cambio;
                    if (auto partes = traducir_alter_escritorio(resuelto, &cambio)) {
                        if (!varias(*partes, p.origen))
                            return false;
                        // A table made in this run keeps its definition current,
                        // in case a foreign key remakes it later.
                        if (auto it = creadas_.find(cambio.tabla); it != creadas_.end()) {
                            for (const Columna& c : cambio.columnas)
                                it->second.columnas.push_back(c);
                            for (const Llave& k : cambio.indices)
                                it->second.llaves.push_back(k);
                        }
                        return true;
                    }
                }
                if (p.sql_escritorio == QLatin1String("-") ||
                    (p.sql_escritorio.isEmpty() && sin_forma_escritorio(p.sql))) {
                    // Not sent, but counted as a step and as an expected failure, which keeps the
                    // totals comparable between the two kinds.
                    ++r_.pasos;
                    ++r_.fallidos;
                    return false;
                }
                if (!p.sql_escritorio.isEmpty())
                    texto = p.sql_escritorio;
            }
            QVariantList valores;
            const QString sql = preparar(texto, fila, &valores);
            return sentencia_esquema(sql, valores, p.origen);
        }
        case TipoPaso::Agregar:
            return agregar_columnas(p);
        case TipoPaso::Crear:
            return crear_tabla(p);
        case TipoPaso::Indice: {
            if (e_.tipo() == TipoBase::Servidor) {
                QStringList cols;
                for (const QString& c : p.indice.columnas)
                    cols << nombre_columna_servidor(c);
                return sentencia_esquema(
                    QStringLiteral("ALTER TABLE %1 ADD %2INDEX %3(%4)")
                        .arg(nombre_columna_servidor(p.tabla),
                             p.indice.tipo == TipoLlave::Unica ? QStringLiteral("UNIQUE ") : QString(),
                             p.indice.nombre.isEmpty() ? QString()
                                                       : nombre_columna_servidor(p.indice.nombre) + QLatin1Char(' '),
                             cols.join(QLatin1Char(','))),
                    {}, p.origen);
            }
            QStringList cols;
            for (const QString& c : p.indice.columnas)
                cols << QLatin1Char('"') + c + QLatin1Char('"');
            // Named as in traducir_alter_escritorio(), so the same index gets the same name
            // whichever type of step creates it.
            const QString nombre = p.indice.nombre.isEmpty() ? p.indice.columnas.value(0) : p.indice.nombre;
            return sentencia(QStringLiteral("CREATE %1INDEX \"%2__%3\" ON \"%2\" (%4)")
                                 .arg(p.indice.tipo == TipoLlave::Unica ? QStringLiteral("UNIQUE ") : QString(),
                                      p.tabla, nombre, cols.join(QLatin1Char(','))),
                             {}, p.origen);
        }
        case TipoPaso::Disparador: {
            // The follow-ups run only when every trigger step succeeded.
            bool ok = true;
            // paso() stands before && on purpose: in the other order, the first failure would keep
            // the remaining trigger steps from running.
            for (const Paso& d : p.disparo)
                ok = paso(d, fila) && ok;
            if (ok)
                bloque(p.cuerpo, fila);
            return ok;
        }
        case TipoPaso::Consulta: {
            const auto filas = leer_filas(p, fila);
            const bool ok = filas.ok();
            // On the server an unreadable query goes through fallo() and may be reported; on the
            // desktop kind it is only counted. The nested steps run in both cases.
            if (!ok && e_.tipo() == TipoBase::Servidor)
                fallo(p.origen, filas.error());
            else if (!ok)
                ++r_.fallidos;
            // No row, or a query that cannot be read: the steps run.
            if (!ok || filas->empty())
                bloque(p.cuerpo, fila);
            return ok;
        }
        case TipoPaso::Bucle: {
            // All rows are in memory before the first pass, so the nested steps may change the
            // table the query read.
            const auto filas = leer_filas(p, fila);
            if (!filas) {
                fallo(p.origen, filas.error());
                return false;
            }
            // Each row replaces the outer one for the nested steps: in a loop within a loop, names
            // in braces refer to the inner row. Failures inside do not change the result, which
            // tells only whether the query could be read.
            for (const FilaConsulta& f : *filas)
                bloque(p.cuerpo, &f);
            return true;
        }
        case TipoPaso::Llamada: {
            auto it = llamadas_.find(p.llamada);
            if (it == llamadas_.end()) {
                ++r_.pasos;
                fallo(p.origen, {QString(), QStringLiteral("paso desconocido: ") + p.llamada});
                return false;
            }
            return it->second(*this, p.argumentos);
        }
    }
    return false;
}

// Runs all the steps even after a failure, for which paso() must stand before &&. The result is
// true only when every one succeeded, and so also for an empty list.
bool Actualizador::bloque(const std::vector<Paso>& pasos, const FilaConsulta* fila)
{
    bool todos = true;
    for (const Paso& p : pasos)
        todos = paso(p, fila) && todos;
    return todos;
}

void Actualizador::correr(const std::vector<Paso>& pasos)
{
    bloque(pasos, nullptr);
}

QStringList secciones_nomina()
{
    return {QStringLiteral("nomina_1"), QStringLiteral("nomina_2"), QStringLiteral("nomina_3")};
}

QStringList secciones_suite()
{
    return {QStringLiteral("suite_1"), QStringLiteral("suite_2"), QStringLiteral("suite_3"), QStringLiteral("suite_4")};
}

namespace {
// One Actualizador runs all the sections in order, so tables made in one section are still known
// in the next and the counters cover the whole run.
ResultadoActualizacion correr_secciones(Conexion& c, const QStringList& secciones, QDate hoy)
{
    EjecutorConexion e(c);
    Actualizador a(e, hoy);
    for (const QString& s : secciones)
        a.correr(pasos_de(s));
    // Columns may have been added or widened.
    c.olvidar_columnas();
    return a.resultado();
}
}  // namespace

ResultadoActualizacion actualizar_esquema(Conexion& c, QDate hoy)
{
    return correr_secciones(c, secciones_nomina(), hoy);
}

ResultadoActualizacion actualizar_base_datos(Conexion& c, QDate hoy)
{
    return correr_secciones(c, secciones_suite(), hoy);
}

// Writes the totals to the log. With 100 steps, 40 failures and 2 of them unexpected, the
// information line says 100 and 38, and a warning says 2, followed by one line for each detail.
// The 38 also include statements passed over on the desktop kind.
void anotar_actualizacion(const QString& script, const ResultadoActualizacion& r)
{
    // A step whose table, column, key or row is already there fails by
    // design at every run after the first: that is no warning.
    qCInfo(registro_esquema).noquote()
        << QStringLiteral("actualización %1: %2 pasos ejecutados, %3 ya estaban aplicados (fallo esperado)")
               .arg(script)
               .arg(r.pasos)
               .arg(r.fallidos - r.inesperados);
    if (r.inesperados == 0)
        return;
    qCWarning(registro_esquema).noquote()
        << QStringLiteral("actualización %1: %2 pasos fallaron sin esperarlo").arg(script).arg(r.inesperados);
    for (const QString& d : r.detalles)
        qCWarning(registro_esquema).noquote() << QStringLiteral("actualización %1: %2").arg(script, d);
}
