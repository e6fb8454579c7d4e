/*
 * Derives the repair scripts from the base schema plus a text of differences, and runs them
 * against a connection. The text is first read whole into per-table changes, then these are
 * applied to a copy of each base table and to the base key statements, and last the names it
 * mentions are checked. The result is parsed once and cached. Running a script carries on past
 * failed statements and counts them, and the closing functions turn those counts into the final
 * message or error.
 */
#include "schema/reparacion.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <map>

#include "bd/conexion.h"
#include "schema/upgrade/actualizacion.h"
#include "schema/upgrade/ejecutor.h"

namespace {

// A column to insert, with the name of the existing column it must follow.
struct Despues {
    QString columna;
    Columna nueva;
};

// Position of the column, ignoring letter case, or -1 when the table lacks it.
int indice_columna(const Tabla& t, const QString& nombre)
{
    for (int i = 0; i < static_cast<int>(t.columnas.size()); ++i)
        if (t.columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool tiene_columnas(const Tabla& t, const QStringList& columnas)
{
    for (const QString& c : columnas)
        if (indice_columna(t, c) < 0)
            return false;
    return true;
}

}  // namespace

// Every problem is collected before refusing, so the result is either complete scripts or the full
// list of errors.
Resultado<ScriptsReparacion> leer_reparacion(const QString& texto)
{
    ScriptsReparacion scripts;
    std::vector<Tabla>* tablas = &scripts.tablas;
    std::vector<SentenciaLlaves>* llaves = &scripts.llaves;
    QString error;
    auto fallo = [&error](int n, const QString& linea) {
        error += QStringLiteral("reparacion:%1: %2\n").arg(n).arg(linea);
    };
    // All of these are keyed by lower-case table name except mas_llaves, which is keyed by key
    // statement number. Changes are only stored here, so the order of different directives in the
    // text does not matter.
    QSet<QString> omitir, con_juego;
    QMap<QString, QList<Columna>> cambiadas;
    QMap<QString, QList<Despues>> agregadas;
    QMap<QString, QString> ultima;
    std::map<QString, Tabla> propias;
    std::map<int, std::vector<LlaveForanea>> mas_llaves;

    const QStringList lineas = texto.split(QLatin1Char('\n'));
    for (int i = 0; i < lineas.size(); ++i) {
        const QString l = lineas[i].trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        // In "column t1 rif varchar(15)", palabra is "column", tabla is "t1" and definicion is
        // "rif varchar(15)". Directives of another shape, such as charset, key and table, work
        // from resto or the whole line.
        const QString palabra = l.section(QLatin1Char(' '), 0, 0);
        const QString resto = l.section(QLatin1Char(' '), 1).trimmed();
        const QString tabla = resto.section(QLatin1Char(' '), 0, 0).toLower();
        const QString definicion = resto.section(QLatin1Char(' '), 1).trimmed();
        if (palabra == QLatin1String("omit")) {
            omitir.insert(tabla);
        } else if (palabra == QLatin1String("charset")) {
            for (const QString& t : resto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                con_juego.insert(t.toLower());
        } else if (palabra == QLatin1String("column")) {
            const auto c = leer_columna(definicion);
            if (!c)
                fallo(i + 1, l);
            else
                cambiadas[tabla] << *c;
        } else if (palabra == QLatin1String("after")) {
            const QString columna = definicion.section(QLatin1Char(' '), 0, 0);
            const auto c = leer_columna(definicion.section(QLatin1Char(' '), 1));
            if (!c)
                fallo(i + 1, l);
            else
                agregadas[tabla] << Despues{columna, *c};
        } else if (palabra == QLatin1String("last")) {
            ultima[tabla] = definicion;
        } else if (palabra == QLatin1String("key")) {
            // What follows the word has the format of one key file line, so the same reader
            // serves; its number picks the statement to extend.
            const auto leidas = leer_llaves(resto);
            if (!leidas || leidas->size() != 1)
                fallo(i + 1, l);
            else
                for (const LlaveForanea& f : leidas->front().llaves)
                    mas_llaves[leidas->front().numero].push_back(f);
        } else if (palabra == QLatin1String("table")) {
            QString bloque = l + QLatin1Char('\n');
            // The block runs up to a line reading "end". If none is found, j reaches the end of
            // the text and the block is refused, even though an "end" is appended for the reader.
            int j = i + 1;
            for (; j < lineas.size() && lineas[j].trimmed() != QLatin1String("end"); ++j)
                bloque += lineas[j] + QLatin1Char('\n');
            bloque += QStringLiteral("end\n");
            const auto leidas = leer_tablas(bloque, QStringLiteral("reparacion"));
            if (!leidas || leidas->size() != 1 || j >= lineas.size())
                fallo(i + 1, l);
            else
                propias[leidas->front().nombre.toLower()] = leidas->front();
            // The loop's own increment then steps past the "end" line; this also happens after a
            // refused block, so its lines are not reported one by one.
            i = j;
        } else {
            fallo(i + 1, l);
        }
    }

    QSet<QString> vistas;
    for (const Tabla& base : tablas_base()) {
        const QString nombre = base.nombre.toLower();
        if (omitir.contains(nombre))
            continue;
        vistas.insert(nombre);
        Tabla t = base;
        // A table block replaces the base definition but keeps the base's statement number, repeat
        // mark and later foreign keys. The remaining changes then apply on top of it, in a fixed
        // order: changed columns, inserted columns, last column.
        if (auto p = propias.find(nombre); p != propias.end()) {
            t.columnas = p->second.columnas;
            t.llaves = p->second.llaves;
            t.foraneas = p->second.foraneas;
            t.sin_si_no_existe = p->second.sin_si_no_existe;
            t.auto_incremento_inicial = p->second.auto_incremento_inicial;
        }
        for (const Columna& c : cambiadas.value(nombre)) {
            const int k = indice_columna(t, c.nombre);
            if (k < 0)
                fallo(0, nombre + QStringLiteral(": sin columna ") + c.nombre);
            else
                t.columnas[k] = c;
        }
        for (const Despues& d : agregadas.value(nombre)) {
            // An existing column of that name is removed first, so the directive can also move
            // one. The target is looked up after the removal because positions may have shifted:
            // with a, b, c, placing b after c gives a, c, b.
            if (const int k = indice_columna(t, d.nueva.nombre); k >= 0)
                t.columnas.erase(t.columnas.begin() + k);
            const int k = indice_columna(t, d.columna);
            if (k < 0)
                fallo(0, nombre + QStringLiteral(": sin columna ") + d.columna);
            else
                t.columnas.insert(t.columnas.begin() + k + 1, d.nueva);
        }
        // Cuts off every column behind the named one: with a, b, c, d and last b, k is 1 and two
        // columns remain. It comes after the insertions, so these can be cut too.
        if (ultima.contains(nombre)) {
            const int k = indice_columna(t, ultima.value(nombre));
            if (k < 0)
                fallo(0, nombre + QStringLiteral(": sin columna ") + ultima.value(nombre));
            else
                t.columnas.resize(k + 1);
        }
        t.sin_juego_caracteres = !con_juego.contains(nombre);
        // On the desktop kind the table declares its keys: those whose
        // columns it still has, and the repair script's own.
        std::vector<LlaveForanea> posteriores;
        for (const LlaveForanea& f : t.foraneas_posteriores)
            if (tiene_columnas(t, f.columnas))
                posteriores.push_back(f);
        for (const auto& [numero, extra] : mas_llaves) {
            for (const SentenciaLlaves& s : sentencias_llaves()) {
                // Added keys belong to the table their statement alters. A repeated table
                // statement gets none of them.
                if (s.numero != numero || s.tabla != nombre || t.repite)
                    continue;
                for (const LlaveForanea& f : extra) {
                    const Tabla* padre = tabla_base(f.tabla_referida);
                    // SQLite needs the referenced columns to be a primary or unique key of the
                    // parent, so an added key without one is left out here. The server statements
                    // built below still include it.
                    if (padre && llave_unica(*padre, f.columnas_referidas) && tiene_columnas(t, f.columnas))
                        posteriores.push_back(f);
                }
            }
        }
        t.foraneas_posteriores = posteriores;
        tablas->push_back(t);
    }
    // A name no base table has would otherwise be ignored silently, since the loop above visits
    // base tables only.
    const QList<QString> nombradas = QList<QString>(omitir.begin(), omitir.end()) +
                                     QList<QString>(con_juego.begin(), con_juego.end()) + cambiadas.keys() +
                                     agregadas.keys() + ultima.keys();
    for (const QString& n : nombradas)
        if (!tabla_base(n))
            fallo(0, QStringLiteral("tabla desconocida ") + n);
    // Checked against the tables actually produced, so a table block for an omitted table is
    // refused as well.
    for (const auto& [n, t] : propias)
        if (!vistas.contains(n))
            fallo(0, QStringLiteral("tabla desconocida ") + n);

    for (const SentenciaLlaves& s : sentencias_llaves()) {
        SentenciaLlaves r = s;
        // Added clauses join the existing ALTER statement after its own, so the server accepts or
        // refuses them together.
        if (auto m = mas_llaves.find(s.numero); m != mas_llaves.end())
            r.llaves.insert(r.llaves.end(), m->second.begin(), m->second.end());
        llaves->push_back(r);
    }
    for (const auto& [numero, extra] : mas_llaves) {
        bool hallada = false;
        for (const SentenciaLlaves& s : sentencias_llaves())
            hallada = hallada || s.numero == numero;
        if (!hallada)
            fallo(0, QStringLiteral("sentencia de llaves desconocida %1").arg(numero));
    }
    if (!error.isEmpty())
        return Fallo::regla(error);
    return scripts;
}

namespace {

const ScriptsReparacion& scripts()
{
    static const ScriptsReparacion s = [] {
        QFile f(QStringLiteral(":/schema/datos/reparacion.txt"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("no se puede leer el script de reparación");
        auto r = leer_reparacion(QString::fromUtf8(f.readAll()));
        if (!r)
            qFatal("script de reparación no válido:\n%s", qPrintable(r.error().mensaje()));
        return std::move(r).valor();
    }();
    return s;
}

// Each failure is counted, but only those the upgrade code does not class as expected keep their
// text for the final message.
void anotar_fallo(ResultadoReparacion& r, const QString& origen, const ErrorSql& error)
{
    ++r.fallidas;
    if (!Actualizador::fallo_esperado(error)) {
        ++r.inesperadas;
        r.detalles << origen + QStringLiteral(": ") + error.texto;
    }
}

// Expected failures do not prevent success. Otherwise the error still opens with the completion
// text, because the script did run to its end.
Resultado<QString> cierre(const ResultadoReparacion& r, const QString& listo)
{
    if (r.inesperadas == 0)
        return listo;
    QString texto = listo + (r.inesperadas == 1 ? QStringLiteral(", pero 1 sentencia falló:")
                                                : QStringLiteral(", pero %1 sentencias fallaron:").arg(r.inesperadas));
    // At most ten details are shown: twelve give ten lines and then "...".
    const int mostrar = std::min<int>(r.detalles.size(), 10);
    for (int i = 0; i < mostrar; ++i)
        texto += QLatin1Char('\n') + r.detalles[i];
    if (r.detalles.size() > mostrar)
        texto += QStringLiteral("\n...");
    return Fallo::base_datos(texto);
}

}  // namespace

const std::vector<Tabla>& tablas_reparacion()
{
    return scripts().tablas;
}

const std::vector<SentenciaLlaves>& llaves_reparacion()
{
    return scripts().llaves;
}

ResultadoReparacion reparar_tablas(Conexion& c)
{
    ResultadoReparacion r;
    EjecutorConexion e(c);
    // On the desktop file one write to disk for the whole script; each
    // statement still stands by itself.
    const bool escritorio = !c.es_servidor();
    // Remembers whether the transaction was begun here, so the commit below is issued only in that
    // case.
    const bool propia = escritorio && c.iniciar_transaccion();
    for (const Tabla& t : tablas_reparacion()) {
        ++r.sentencias;
        // The desktop rendering may be several statements, the table followed by its indexes; the
        // server's is a single one.
        const QStringList sql = escritorio ? sql_escritorio(t) : QStringList{sql_servidor(t)};
        for (const QString& s : sql) {
            if (const auto hecho = e.ejecutar(s, {}); !hecho) {
                anotar_fallo(r, t.nombre, ErrorSql::de(hecho.error()));
                // After a failure the table's remaining statements are dropped, so a table counts
                // as one failure at most, just as it counts as one statement.
                break;
            }
        }
    }
    if (propia)
        c.confirmar_transaccion();
    return r;
}

ResultadoReparacion reparar_llaves(Conexion& c)
{
    ResultadoReparacion r;
    // On the desktop kind the keys are already declared inside CREATE TABLE, so the result stays
    // at zero.
    if (!c.es_servidor())
        return r;
    EjecutorConexion e(c);
    for (const SentenciaLlaves& s : llaves_reparacion()) {
        ++r.sentencias;
        if (const auto hecho = e.ejecutar(sql_llaves_servidor(s), {}); !hecho)
            anotar_fallo(r, s.tabla, ErrorSql::de(hecho.error()));
    }
    return r;
}

Resultado<QString> cierre_reparacion_tablas(const ResultadoReparacion& r)
{
    return cierre(r, QStringLiteral("listo"));
}

Resultado<QString> cierre_reparacion_llaves(const ResultadoReparacion& r)
{
    return cierre(r, QStringLiteral("Proceso Completado"));
}
