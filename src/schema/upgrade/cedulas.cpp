/*
 * Reads the trabajador rows whose cedula holds a V, an E, a dash, a point or a space, parses them
 * all with leer_cedula, and only then writes the results. No transaction is opened when nothing
 * parsed. A failed read, update or confirmation makes the step return false.
 */
#include "schema/upgrade/cedulas.h"

#include <QStringList>

#include "common/identidad.h"
#include "common/registro.h"
#include "schema/upgrade/actualizacion.h"

bool limpiar_cedulas(Actualizador& a)
{
    Ejecutor& e = a.ejecutor();
    const QString origen = QStringLiteral("limpiar_cedulas");
    // The characters the rule takes out; LIKE ignores case on both kinds.
    const auto leidas =
        e.consultar(QStringLiteral("select id_trabajador as id, cedula, venezolano from trabajador where cedula like "
                                   "'%V%' or cedula like '%E%' or cedula like '%-%' or cedula like '%.%' or "
                                   "cedula like '% %' order by id_trabajador"),
                    {});
    if (!leidas) {
        a.fallo(origen, leidas.error());
        return false;
    }
    const std::vector<FilaConsulta>& filas = *leidas;
    struct Cambio {
        QVariant id;
        Identidad identidad;
    };
    std::vector<Cambio> cambios;
    QStringList ilegibles;
    for (const FilaConsulta& f : filas) {
        const QString cedula = f.valor(QStringLiteral("cedula")).toString();
        const auto identidad = leer_cedula(cedula, f.valor(QStringLiteral("venezolano")).toString());
        if (!identidad) {
            ilegibles << f.valor(QStringLiteral("id")).toString() + QStringLiteral(" «") + cedula + QStringLiteral("»");
            continue;
        }
        cambios.push_back({f.valor(QStringLiteral("id")), *identidad});
    }
    // Rows that cannot be parsed are only logged: they are not noted as a failure of the run and
    // do not change the return value.
    if (!ilegibles.isEmpty())
        qCWarning(registro_esquema).noquote()
            << "Cédulas que no se leen, dejadas como están:" << ilegibles.join(QStringLiteral(", "));
    if (cambios.empty())
        return true;
    // Only a transaction begun here is confirmed or undone here; when iniciar returns false, the
    // updates still run.
    const bool propia = e.iniciar();
    for (const Cambio& c : cambios) {
        // sentencia counts the statement and notes its failure itself, so fallo is called only for
        // the read and the confirmation.
        if (!a.sentencia(QStringLiteral("update trabajador set cedula=?, venezolano=? where id_trabajador=?"),
                         {c.identidad.cedula, c.identidad.nacionalidad, c.id}, origen)) {
            if (propia)
                e.deshacer();
            return false;
        }
    }
    if (propia && !e.confirmar()) {
        e.deshacer();
        a.fallo(origen, {QString(), QStringLiteral("no se pudo confirmar")});
        return false;
    }
    return true;
}
