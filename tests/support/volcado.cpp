#include "support/volcado.h"

#include <QMap>
#include <QStringList>

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace {

// Each block appends to the same per-table lists, so the order of the blocks is the order of the
// output: columns, then indexes, then foreign keys. Moving a block changes the dumps.
Resultado<QString> volcar_servidor(Conexion& c)
{
    // Three queries for the whole database (information_schema is slow to
    // ask table by table), grouped by table here.
    QMap<QString, QStringList> por_tabla;
    {
        Consulta q(c, QStringLiteral("select table_name from information_schema.tables where table_schema=database()"));
        if (auto r = q.ejecutar(); !r)
            return r.error();
        // Naming the key is enough: operator[] creates an empty list, so a table has its heading
        // even if the later queries bring no rows for it.
        while (q.siguiente())
            por_tabla[q.texto(0).toLower()];
    }
    {
        Consulta col(c,
                     QStringLiteral("select table_name, column_name, column_type, is_nullable, column_default, extra "
                                    "from information_schema.columns where table_schema=database() "
                                    "order by table_name, ordinal_position"));
        if (auto r = col.ejecutar(); !r)
            return r.error();
        // The rows come by ordinal_position and are appended as they come, which keeps the columns
        // in table order.
        while (col.siguiente()) {
            const QString d = col.es_nulo(4) ? QStringLiteral("NULL") : col.texto(4);
            // All the pieces go in one arg call, which fills the places in a single pass, so a
            // "%1" inside a default is not taken for a place. The extra text brings its own
            // leading blank, so a column that has none leaves no blank at the end of the line.
            por_tabla[col.texto(0).toLower()]
                << QStringLiteral("  %1 %2 %3 default=%4%5")
                       .arg(col.texto(1), col.texto(2),
                            col.texto(3) == QLatin1String("YES") ? QStringLiteral("null") : QStringLiteral("not null"),
                            d, col.texto(5).isEmpty() ? QString() : QLatin1Char(' ') + col.texto(5));
        }
    }
    {
        Consulta idx(c, QStringLiteral("select table_name, index_name, non_unique, group_concat(column_name order by "
                                       "seq_in_index) from information_schema.statistics where table_schema=database() "
                                       "group by table_name, index_name, non_unique order by table_name, index_name"));
        if (auto r = idx.ejecutar(); !r)
            return r.error();
        // group_concat has already joined an index's columns in index order, one row per index.
        // non_unique "0" gives "unique", which is how the primary key shows too: "unique PRIMARY
        // (id)".
        while (idx.siguiente())
            por_tabla[idx.texto(0).toLower()]
                << QStringLiteral("  %1 %2 (%3)")
                       .arg(idx.texto(2) == QLatin1String("0") ? QStringLiteral("unique") : QStringLiteral("key"),
                            idx.texto(1), idx.texto(3));
    }
    {
        // key_column_usage lists primary and unique keys as well; the test on
        // referenced_table_name leaves the foreign ones. Both group_concat calls use the same
        // order, so the n-th local column pairs with the n-th referenced one.
        Consulta fk(
            c, QStringLiteral(
                   "select k.table_name, k.constraint_name, group_concat(k.column_name order by k.ordinal_position), "
                   "k.referenced_table_name, group_concat(k.referenced_column_name order by k.ordinal_position), "
                   "r.delete_rule, r.update_rule from information_schema.key_column_usage k join "
                   "information_schema.referential_constraints r on r.constraint_schema=k.constraint_schema and "
                   "r.constraint_name=k.constraint_name and r.table_name=k.table_name "
                   "where k.table_schema=database() and k.referenced_table_name is not null "
                   "group by k.table_name, k.constraint_name, k.referenced_table_name, r.delete_rule, "
                   "r.update_rule order by k.table_name, k.constraint_name"));
        if (auto r = fk.ejecutar(); !r)
            return r.error();
        while (fk.siguiente())
            por_tabla[fk.texto(0).toLower()]
                << QStringLiteral("  foreign %1 (%2) -> %3 (%4) delete=%5 update=%6")
                       .arg(fk.texto(1), fk.texto(2), fk.texto(3).toLower(), fk.texto(4), fk.texto(5), fk.texto(6));
    }
    QStringList lineas;
    // A QMap is walked in key order, so the tables come sorted by lower-case name whatever order
    // the server gave them in.
    for (auto it = por_tabla.begin(); it != por_tabla.end(); ++it) {
        lineas << QStringLiteral("table ") + it.key();
        lineas << it.value();
    }
    return lineas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

Resultado<QString> volcar_escritorio(Conexion& c)
{
    QStringList lineas;
    QStringList tablas;
    {
        Consulta q(c, QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite_%' "
                                     "order by lower(name)"));
        if (auto r = q.ejecutar(); !r)
            return r.error();
        while (q.siguiente())
            tablas << q.texto(0);
    }
    for (const QString& t : tablas) {
        lineas << QStringLiteral("table ") + t.toLower();
        // PRAGMA statements take no bound values; the names come from
        // sqlite_master itself.
        const QString nombre = QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\""));
        Consulta col(c, QStringLiteral("PRAGMA table_info(\"%1\")").arg(nombre));
        if (auto r = col.ejecutar(); !r)
            return r.error();
        // table_info gives name, type, not-null flag, default and place in the primary key. That
        // place is 0 outside the key, and a key of two columns prints " pk1" and " pk2".
        while (col.siguiente()) {
            const QString d = col.es_nulo(4) ? QStringLiteral("NULL") : col.texto(4);
            lineas << QStringLiteral("  %1 %2 %3 default=%4%5")
                          .arg(col.texto(1), col.texto(2),
                               col.entero(3) ? QStringLiteral("not null") : QStringLiteral("null"), d,
                               col.entero(5) ? QStringLiteral(" pk%1").arg(col.entero(5)) : QString());
        }
        // Keyed by shown name plus columns, so the lines come out in that order and not in the one
        // index_list uses.
        QMap<QString, QString> indices;
        Consulta idx(c, QStringLiteral("PRAGMA index_list(\"%1\")").arg(nombre));
        if (auto r = idx.ejecutar(); !r)
            return r.error();
        while (idx.siguiente()) {
            const QString n = idx.texto(1);
            QStringList cols;
            Consulta ic(c, QStringLiteral("PRAGMA index_info(\"%1\")")
                               .arg(QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\""))));
            if (auto r = ic.ejecutar(); !r)
                return r.error();
            while (ic.siguiente())
                cols << ic.texto(2);
            // SQLite numbers the indexes it makes itself, so that name would vary with the order
            // of the constraints. They all show as "(auto)", and the columns in the map key keep
            // several of them apart.
            QString visible = n.startsWith(QLatin1String("sqlite_autoindex")) ? QStringLiteral("(auto)") : n;
            indices.insert(visible + cols.join(QLatin1Char(',')),
                           QStringLiteral("  %1 %2 (%3)")
                               .arg(idx.entero(2) ? QStringLiteral("unique") : QStringLiteral("key"), visible,
                                    cols.join(QLatin1Char(','))));
        }
        for (const QString& l : indices)
            lineas << l;
        Consulta fk(c, QStringLiteral("PRAGMA foreign_key_list(\"%1\")").arg(nombre));
        if (auto r = fk.ejecutar(); !r)
            return r.error();
        // foreign_key_list gives one row per column, and the columns of one key share an id. The
        // maps gather them by that id; the update rule comes before the delete rule in the row.
        QMap<int, QStringList> foraneas;
        QMap<int, QStringList> de, a;
        QMap<int, QString> destino, borrar, actualizar;
        while (fk.siguiente()) {
            const int id = static_cast<int>(fk.entero(0));
            destino[id] = fk.texto(2).toLower();
            de[id] << fk.texto(3);
            a[id] << fk.texto(4);
            actualizar[id] = fk.texto(5);
            borrar[id] = fk.texto(6);
        }
        QStringList fks;
        for (auto it = destino.begin(); it != destino.end(); ++it)
            fks << QStringLiteral("  foreign (%1) -> %2 (%3) delete=%4 update=%5")
                       .arg(de[it.key()].join(QLatin1Char(',')), it.value(), a[it.key()].join(QLatin1Char(',')),
                            borrar[it.key()], actualizar[it.key()]);
        // The ids follow SQLite's own numbering, so the finished lines are sorted as text to be
        // independent of it.
        fks.sort();
        lineas << fks;
    }
    return lineas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace

// The two layouts differ: the desktop one marks primary key columns with "pk" and prints foreign
// keys unnamed. A dump can therefore be compared only with one of the same kind.
Resultado<QString> volcar_esquema(Conexion& c)
{
    return c.es_servidor() ? volcar_servidor(c) : volcar_escritorio(c);
}
