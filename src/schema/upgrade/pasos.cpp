/*
 * Parses the line-based step text into a tree of `Paso` and keeps the trees of the built-in files
 * in a cache. One `Lector` walks the lines with a single cursor that its methods share: `bloque`
 * reads a keyword line, lets a helper or a recursive call consume the lines that belong to it, and
 * goes on after them. Bad lines are gathered in one error text while reading continues, and
 * `leer_pasos` refuses the result if that text is not empty. `pasos_de` reads a built-in file on
 * first request and serves the stored steps afterwards.
 */
#include "schema/upgrade/pasos.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace {

class Lector {
public:
    Lector(const QString& texto, const QString& origen, QString* error)
        : lineas_(texto.split(QLatin1Char('\n'))), origen_(origen), error_(error)
    {
    }

    // Reads steps until a line in `fin` (returned in *cierre) or the end.
    std::vector<Paso> bloque(const QStringList& fin, QString* cierre)
    {
        std::vector<Paso> pasos;
        while (i_ < lineas_.size()) {
            // Kept apart because `i_` moves on when a step takes more lines; reports must name the
            // line where the step starts.
            const int n = i_;
            const QString l = lineas_[i_++].trimmed();
            if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
                continue;
            // Checked before the keywords, so a closing word counts only in a block that expects
            // it; "then" inside a loop is reported as unreadable.
            if (fin.contains(l)) {
                if (cierre)
                    *cierre = l;
                return pasos;
            }
            Paso p;
            p.origen = QStringLiteral("%1:%2").arg(origen_).arg(n + 1);
            const QString palabra = l.section(QLatin1Char(' '), 0, 0);
            const QString resto = l.section(QLatin1Char(' '), 1).trimmed();
            if (palabra == QLatin1String("sql")) {
                p.tipo = TipoPaso::Sentencia;
                p.sql = resto.isEmpty() ? texto_largo() : resto;
            } else if (palabra == QLatin1String("escritorio")) {
                // The desktop form belongs to the statement just before it in the same block and
                // makes no step of its own, hence the `continue` past the push below.
                if (pasos.empty() || pasos.back().tipo != TipoPaso::Sentencia) {
                    fallo(n, l);
                    continue;
                }
                pasos.back().sql_escritorio = resto.isEmpty() ? texto_largo() : resto;
                continue;
            } else if (palabra == QLatin1String("add")) {
                p.tipo = TipoPaso::Agregar;
                p.tabla = resto.toLower();
                lineas_hasta_end([&p](const QString& c) {
                    auto col = leer_columna(c);
                    if (col)
                        p.columnas.push_back(*col);
                    return col.has_value();
                });
            } else if (palabra == QLatin1String("create")) {
                p.tipo = TipoPaso::Crear;
                p.nueva.nombre = resto.toLower();
                p.nueva.sin_si_no_existe = true;
                lineas_hasta_end([&p](const QString& c) { return leer_linea_tabla(p.nueva, c); });
            } else if (palabra == QLatin1String("index") || palabra == QLatin1String("unique")) {
                // Matched against the whole line, since "unique" comes before "index". "unique
                // index ventas ux (a, b)" gives table ventas, name ux and columns a and b; "-" in
                // place of the name leaves it empty.
                static const QRegularExpression re(
                    QStringLiteral(R"(^(unique\s+)?index\s+(\S+)\s+(\S+)\s*\(([^)]*)\)\s*$)"));
                const auto m = re.match(l);
                if (!m.hasMatch()) {
                    fallo(n, l);
                    continue;
                }
                p.tipo = TipoPaso::Indice;
                p.tabla = m.captured(2).toLower();
                p.indice.tipo = m.captured(1).isEmpty() ? TipoLlave::Indice : TipoLlave::Unica;
                p.indice.nombre = m.captured(3) == QLatin1String("-") ? QString() : m.captured(3);
                for (const QString& c : m.captured(4).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    p.indice.columnas << c.trimmed();
            } else if (l == QLatin1String("trigger")) {
                p.tipo = TipoPaso::Disparador;
                // A local that hides the parameter on purpose of scope: the closing word of this
                // inner block must not reach the caller's `cierre`, or `leer_pasos` would take it
                // for a stray one.
                QString cierre;
                p.disparo = bloque({QStringLiteral("then"), QStringLiteral("end")}, &cierre);
                // Closed by "then", the guard is followed by a second block up to "end"; closed by
                // "end", it has no follow-ups.
                if (cierre == QLatin1String("then"))
                    p.cuerpo = bloque({QStringLiteral("end")}, nullptr);
            } else if (palabra == QLatin1String("lookup") || palabra == QLatin1String("loop")) {
                p.tipo = palabra == QLatin1String("lookup") ? TipoPaso::Consulta : TipoPaso::Bucle;
                p.sql = resto;
                // The recursive call consumes its own "end", so blocks nest to any depth without a
                // counter.
                p.cuerpo = bloque({QStringLiteral("end")}, nullptr);
            } else if (palabra == QLatin1String("call")) {
                p.tipo = TipoPaso::Llamada;
                // "call f a b" gives the name f and the arguments a and b; an argument therefore
                // cannot contain a space.
                const QStringList partes = resto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                p.llamada = partes.value(0);
                p.argumentos = partes.mid(1);
            } else {
                fallo(n, l);
                continue;
            }
            pasos.push_back(std::move(p));
        }
        return pasos;
    }

private:
    // Hands each line of a block to `leer` up to its "end"; a line it
    // refuses is reported.
    template <typename F>
    void lineas_hasta_end(F leer)
    {
        while (i_ < lineas_.size()) {
            const int k = i_;
            const QString c = lineas_[i_++].trimmed();
            if (c.isEmpty() || c.startsWith(QLatin1Char('#')))
                continue;
            if (c == QLatin1String("end"))
                break;
            // The refused line is reported under its own number, and the block goes on to its
            // "end" so that later lines are checked too.
            if (!leer(c))
                fallo(k, c);
        }
    }

    // Unlike the step reader, this keeps blank lines and lines starting with "#": everything up to
    // ";;" is part of the statement.
    QString texto_largo()
    {
        QStringList partes;
        while (i_ < lineas_.size()) {
            const QString l = lineas_[i_++];
            if (l.trimmed() == QLatin1String(";;"))
                break;
            partes << l.trimmed();
        }
        return partes.join(QLatin1Char('\n'));
    }

    // `n` counts from 0 and reports count from 1.
    void fallo(int n, const QString& l)
    {
        if (error_)
            *error_ += QStringLiteral("%1:%2: %3\n").arg(origen_).arg(n + 1).arg(l);
    }

    QStringList lineas_;
    QString origen_;
    // Not owned; the string must outlive the reader.
    QString* error_;
    int i_ = 0;
};

}  // namespace

Resultado<std::vector<Paso>> leer_pasos(const QString& texto, const QString& origen)
{
    QString error;
    Lector l(texto, origen, &error);
    QString cierre;
    // Both closing words are accepted at the top level just to catch one that has no open block;
    // it comes back in `cierre` and is reported as left over.
    auto pasos = l.bloque({QStringLiteral("end"), QStringLiteral("then")}, &cierre);
    if (!cierre.isEmpty())
        error += QStringLiteral("%1: '%2' sobrante\n").arg(origen, cierre);
    if (!error.isEmpty())
        return Fallo::regla(error);
    return pasos;
}

// The reference stays valid after the lock is released: entries are not removed, and each vector
// sits behind a shared pointer, so a growing hash moves the pointer and not the steps. The lock
// also covers the reading, so two threads cannot parse the same file at once.
const std::vector<Paso>& pasos_de(const QString& nombre)
{
    static QMutex m;
    static QHash<QString, std::shared_ptr<std::vector<Paso>>> cache;
    QMutexLocker bloqueo(&m);
    auto it = cache.find(nombre);
    if (it != cache.end())
        return **it;
    const QString ruta = QStringLiteral(":/schema/upgrade/%1.pasos").arg(nombre);
    QFile f(ruta);
    auto pasos = std::make_shared<std::vector<Paso>>();
    if (f.open(QIODevice::ReadOnly)) {
        auto leidos = leer_pasos(QString::fromUtf8(f.readAll()), ruta);
        // An unreadable step in a built-in file ends the program, whereas a file that cannot be
        // opened is cached as an empty list.
        if (!leidos)
            qFatal("pasos de actualización no válidos:\n%s", qPrintable(leidos.error().mensaje()));
        *pasos = std::move(leidos).valor();
    }
    cache.insert(nombre, pasos);
    return *pasos;
}
