/*
 * Fills two tables of the upgraded database through the `Actualizador`: the menu rows, taken from
 * a text resource, and the first rights of the users on them. The menu goes in as one statement
 * built from the parsed catalogue. The rights are first collected in memory from queries and then
 * inserted row by row, inside a transaction when one can be started. Since they are read from
 * `menu`, that table must be filled before `otorgar_permisos_iniciales` runs.
 */
#include "schema/upgrade/permisos.h"

#include <QFile>
#include <QStringList>
#include <algorithm>

#include "schema/upgrade/actualizacion.h"

std::vector<FilaMenu> catalogo_menu(const QString& script)
{
    QFile f(QStringLiteral(":/schema/upgrade/menu.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const bool suite = script == QLatin1String("suite");
    std::vector<std::pair<int, FilaMenu>> filas;
    int orden = 0;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linea.isEmpty() || linea.startsWith(QLatin1Char('#')))
            continue;
        // The fields are code, description, `principal` for the other scripts, `principal` for
        // suite, and position in suite. A row "01.01|A|1|x|0" is thus left out of suite and has
        // `principal` 1 elsewhere.
        const QStringList p = linea.split(QLatin1Char('|'));
        if (p.size() != 5)
            continue;
        const QString principal = suite ? p[3] : p[2];
        if (principal == QLatin1String("x"))
            continue;
        ++orden;
        // Outside suite the sort key is a running count, so the sort below leaves the file's order
        // as it is.
        filas.push_back({suite ? p[4].toInt() : orden, {p[0], p[1], principal.toInt()}});
    }
    // Stable, so rows with the same position keep the order of the file.
    std::stable_sort(filas.begin(), filas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FilaMenu> r;
    for (auto& f : filas)
        r.push_back(std::move(f.second));
    return r;
}

bool semilla_menu(Actualizador& a, const QString& script)
{
    const std::vector<FilaMenu> filas = catalogo_menu(script);
    // Stops here because an INSERT with no value groups would not be valid SQL.
    if (filas.empty()) {
        a.fallo(QStringLiteral("semilla_menu"), {QString(), QStringLiteral("catálogo de menú vacío: ") + script});
        return false;
    }
    QStringList grupos;
    QVariantList valores;
    for (const FilaMenu& f : filas) {
        // Each row adds one group and three values in the same order; 303 rows make 909 bound
        // values.
        grupos << QStringLiteral("(?,?,?)");
        valores << f.codigo << f.descripcion << f.principal;
    }
    return a.sentencia(QStringLiteral("INSERT INTO `menu` (`codigo`, `descripcion`, `principal`) VALUES ") +
                           grupos.join(QLatin1Char(',')),
                       valores, QStringLiteral("semilla_menu ") + script);
}

namespace {

// A user is identified by both fields together.
struct Usuario {
    QString tipo;
    QString codigo;
};

// Module of pro_usuario and the menu prefix its users get, in grant order.
const std::pair<int, const char*> prefijos_modulo[] = {
    {2, "11"}, {3, "01"}, {4, "02"},  {5, "03"},  {6, "04"},  {7, "05"},
    {8, "06"}, {9, "07"}, {10, "09"}, {11, "10"}, {12, "08"},
};

}  // namespace

bool otorgar_permisos_iniciales(Actualizador& a)
{
    Ejecutor& e = a.ejecutor();
    const QString origen = QStringLiteral("otorgar_permisos_iniciales");
    // Reports a failed query under this function's name, so callers only have to decide whether to
    // stop.
    auto leer = [&](const QString& sql, const QVariantList& valores, std::vector<FilaConsulta>* filas) {
        auto leidas = e.consultar(sql, valores);
        if (!leidas) {
            a.fallo(origen, leidas.error());
            return false;
        }
        *filas = std::move(leidas).valor();
        return true;
    };
    std::vector<FilaConsulta> usuarios;
    if (!leer(QStringLiteral("select tipo, codigo from vendedores"), {}, &usuarios))
        return false;

    // (menu code, user) pairs to grant, in grant order.
    std::vector<std::pair<QString, Usuario>> derechos;
    // No user at all takes the other branch too, where the rights depend on `pro_usuario` alone.
    if (usuarios.size() == 1) {
        const Usuario u{usuarios[0].valor(QStringLiteral("tipo")).toString(),
                        usuarios[0].valor(QStringLiteral("codigo")).toString()};
        std::vector<FilaConsulta> menu;
        if (!leer(QStringLiteral("select codigo from menu"), {}, &menu))
            return false;
        for (const FilaConsulta& m : menu)
            derechos.push_back({m.valor(QStringLiteral("codigo")).toString(), u});
    } else {
        for (const auto& [modulo, prefijo] : prefijos_modulo) {
            std::vector<FilaConsulta> del_modulo;
            // `distinct` keeps a user listed twice in a module from getting the same rights twice.
            if (!leer(QStringLiteral("select distinct tipo, codigo from pro_usuario where id_pro=?"), {modulo},
                      &del_modulo))
                return false;
            if (del_modulo.empty())
                continue;
            std::vector<FilaConsulta> menu;
            // Module 3 has prefix 01, so the pattern is "01%".
            if (!leer(QStringLiteral("select codigo from menu where codigo like ?"),
                      {QString::fromLatin1(prefijo) + QLatin1Char('%')}, &menu))
                return false;
            if (modulo == 2) {
                // The pre-payroll item lies outside the payroll prefix.
                std::vector<FilaConsulta> pre;
                // If the item is not in `menu`, the query gives no row and nothing is added.
                if (leer(QStringLiteral("select codigo from menu where codigo='79.599.430'"), {}, &pre))
                    menu.insert(menu.end(), pre.begin(), pre.end());
            }
            // Every user of the module gets every row found: 2 users and 10 rows make 20 pairs.
            for (const FilaConsulta& u : del_modulo) {
                const Usuario usuario{u.valor(QStringLiteral("tipo")).toString(),
                                      u.valor(QStringLiteral("codigo")).toString()};
                for (const FilaConsulta& m : menu)
                    derechos.push_back({m.valor(QStringLiteral("codigo")).toString(), usuario});
            }
        }
    }

    // False when no transaction was started here; the inserts still run, but this function then
    // neither commits nor rolls back.
    const bool propia = e.iniciar();
    bool ok = true;
    for (const auto& [men_id, u] : derechos) {
        if (!a.sentencia(QStringLiteral("insert into permisologia(men_id,tipo,codigo) values(?,?,?)"),
                         {men_id, u.tipo, u.codigo}, origen)) {
            ok = false;
            break;
        }
    }
    // A failed commit is handled like a failed insert and goes through the same cleanup.
    if (ok && propia && !e.confirmar()) {
        a.fallo(origen, {QString(), QStringLiteral("no se pudo confirmar la asignación de permisos")});
        ok = false;
    }
    if (!ok) {
        // The rollback goes before the drop, because on MySQL a DROP TABLE commits the open
        // transaction by itself.
        if (propia)
            e.deshacer();
        // Nothing half-granted: the next run creates the table and grants again.
        a.sentencia(QStringLiteral("drop table permisologia"), {}, origen);
    }
    return ok;
}
