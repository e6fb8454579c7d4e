/*
 * Turns the text of the key file into numbered ALTER TABLE statements and runs them on the server.
 * The text is parsed once into a cached list, which both the SQL rendering and the prediction of
 * which statements can succeed work from. Running them sends every statement, including those
 * predicted to fail, and uses the prediction only to tell an expected refusal from an unexpected
 * one. Order matters throughout, because the first statement to take a constraint name keeps it.
 */
#include "schema/llaves.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/registro.h"

// Bad lines are gathered instead of stopping at the first, so one error lists them all; any bad
// line refuses the whole text. Blank lines and lines starting with # are skipped but still counted
// in the line numbers.
Resultado<std::vector<SentenciaLlaves>> leer_llaves(const QString& texto)
{
    QString error;
    // <n> <table> <name> (<cols>) -> <parent> (<cols>) [on delete X] [on update Y]
    static const QRegularExpression re(
        QStringLiteral(
            R"(^(\d+)\s+(\S+)\s+(\S+)\s*\(([^)]*)\)\s*->\s*(\S+)\s*\(([^)]*)\)((?:\s+on\s+(?:delete|update)\s+(?:cascade|set null|restrict|no action))*)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<SentenciaLlaves> r;
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < lineas.size(); ++i) {
        const QString l = lineas[i].trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const auto m = re.match(l);
        if (!m.hasMatch()) {
            error += QStringLiteral("%1: %2\n").arg(i + 1).arg(l);
            continue;
        }
        LlaveForanea f;
        f.nombre = m.captured(3);
        for (const QString& c : m.captured(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
            f.columnas << c.trimmed();
        f.tabla_referida = m.captured(5).toLower();
        for (const QString& c : m.captured(6).split(QLatin1Char(','), Qt::SkipEmptyParts))
            f.columnas_referidas << c.trimmed();
        leer_acciones(m.captured(7), f);
        const int n = m.captured(1).toInt();
        // Only the previous statement is compared, so the clauses of one statement must stand on
        // consecutive lines: numbers 5, 5, 6 give two statements, the first with two clauses. The
        // table name is taken from the first line of each run.
        if (r.empty() || r.back().numero != n)
            r.push_back({n, m.captured(2).toLower(), {}});
        r.back().llaves.push_back(f);
    }
    if (!error.isEmpty())
        return Fallo::regla(error);
    return r;
}

const std::vector<SentenciaLlaves>& sentencias_llaves()
{
    static const std::vector<SentenciaLlaves> s = [] {
        QFile f(QStringLiteral(":/schema/base/llaves.foraneas"));
        // The file is a resource built into the program, so failing to read or parse it ends the
        // program instead of returning an error.
        if (!f.open(QIODevice::ReadOnly))
            qFatal("no se pueden leer las llaves foráneas");
        auto r = leer_llaves(QString::fromUtf8(f.readAll()));
        if (!r)
            qFatal("llaves foráneas no válidas:\n%s", qPrintable(r.error().mensaje()));
        return std::move(r).valor();
    }();
    return s;
}

QString sql_llaves_servidor(const SentenciaLlaves& s)
{
    QStringList partes;
    for (const LlaveForanea& f : s.llaves) {
        // The separator carries the inner backquotes: columns a and b join as a`,`b, and the
        // pattern supplies the outer pair.
        QString p = QStringLiteral("ADD CONSTRAINT `%1` FOREIGN KEY (`%2`) REFERENCES `%3` (`%4`)")
                        .arg(f.nombre, f.columnas.join(QStringLiteral("`,`")), f.tabla_referida,
                             f.columnas_referidas.join(QStringLiteral("`,`")));
        if (!f.al_borrar.isEmpty())
            p += QStringLiteral(" ON DELETE ") + f.al_borrar;
        if (!f.al_actualizar.isEmpty())
            p += QStringLiteral(" ON UPDATE ") + f.al_actualizar;
        partes << p;
    }
    return QStringLiteral("ALTER TABLE `%1` ").arg(s.tabla) + partes.join(QStringLiteral(", "));
}

// The pointers refer to the cached list, which lives until the program ends. Names are compared
// without regard to case.
std::vector<const SentenciaLlaves*> sentencias_llaves_efectivas()
{
    std::vector<const SentenciaLlaves*> r;
    QSet<QString> usados;
    for (const SentenciaLlaves& s : sentencias_llaves()) {
        bool repite = false;
        for (const LlaveForanea& f : s.llaves)
            repite = repite || usados.contains(f.nombre.toLower());
        // A skipped statement does not reserve its names, since it fails whole. If statement 1
        // adds A, 2 adds A and B, and 3 adds B, then 1 and 3 are effective.
        if (repite)
            continue;
        for (const LlaveForanea& f : s.llaves)
            usados.insert(f.nombre.toLower());
        r.push_back(&s);
    }
    return r;
}

ResultadoLlaves crear_llaves(Conexion& c)
{
    ResultadoLlaves r;
    if (!c.es_servidor())
        return r;
    QSet<int> efectivas;
    for (const SentenciaLlaves* s : sentencias_llaves_efectivas())
        efectivas.insert(s->numero);
    for (const SentenciaLlaves& s : sentencias_llaves()) {
        const auto hecha = ejecutar_sql(c, sql_llaves_servidor(s));
        if (hecha)
            continue;
        // Every refusal is counted, but only one from an effective statement is reported and
        // logged.
        ++r.fallidas;
        if (efectivas.contains(s.numero)) {
            ++r.inesperadas;
            r.detalles << QStringLiteral("sentencia %1: %2").arg(s.numero).arg(hecha.error().mensaje());
            qCWarning(registro_esquema).noquote() << "llaves, sentencia" << s.numero << ":" << hecha.error().detalle();
        }
    }
    return r;
}
