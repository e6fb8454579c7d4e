/*
 * Reads, saves and deletes the family rows of one worker in autcliente and fills the kinship list.
 * Reading works out each age from the birth date and the day given, so the edad that a save stores
 * is never read back. Saving passes over the members twice, first to check their texts and then to
 * write them, and deletes nothing: a member dropped from the list stays stored until
 * eliminar_familiar is called for it.
 */
#include "workers/familiares.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/fechas.h"
#include "common/listas.h"

Resultado<std::vector<Familiar>> leer_familiares(Conexion& c, int id_trabajador, const QDate& hoy)
{
    // The left join keeps a member whose codpar is NULL; an inner join would drop him from the
    // list.
    Consulta q(c, QStringLiteral("select a.idaut, a.codcli, a.nomcli, a.codpar, p.despar, a.fechanac, "
                                 "a.sexo from autcliente as a left join parentesco as p on "
                                 "p.codpar=a.codpar where a.id_trab=? order by a.idaut"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    std::vector<Familiar> filas;
    while (q.siguiente()) {
        Familiar f;
        f.idaut = static_cast<int>(q.entero(0));
        f.cedula = q.texto(1);
        f.nombre = q.texto(2);
        f.codpar = q.es_nulo(3) ? 0 : static_cast<int>(q.entero(3));
        f.parentesco = q.es_nulo(3) ? QStringLiteral("N/A") : q.texto(4);
        f.fecha_nac = q.fecha(5);
        f.sexo = q.texto(6);
        // Without a birth date the age is 0, the same figure as for a child under one; fecha_nac
        // tells the two apart.
        f.edad = f.fecha_nac.isValid() ? anios_completos(f.fecha_nac, hoy) : 0;
        filas.push_back(f);
    }
    return filas;
}

Resultado<void> guardar_familiares(Conexion& c, const Contexto& contexto, int id_trabajador,
                                   const std::vector<Familiar>& familiares)
{
    // Every member's texts first: one its columns cannot hold stops the
    // save before any member is written.
    for (const Familiar& f : familiares) {
        if (auto v = verificar_textos(c, QStringLiteral("autcliente"),
                                      {{QStringLiteral("codcli"), QStringLiteral("Cédula del familiar"), f.cedula},
                                       {QStringLiteral("nomcli"), QStringLiteral("Nombre del familiar"), f.nombre},
                                       {QStringLiteral("sexo"), QStringLiteral("Sexo del familiar"), f.sexo}});
            !v)
            return v;
    }
    // Both statements are built once and run again for each member, so the order of the values
    // passed must follow the question marks: codcli comes first in the insert but sixth in the
    // update.
    Consulta cambia(c, QStringLiteral("update autcliente set nomcli=?, codpar=?, edad=?, fechanac=?, sexo=?, "
                                      "adicional=0, codcli=? where idaut=? and id_trab=?"));
    Consulta inserta(c, QStringLiteral("insert into autcliente (codcli, nomcli, codpar, fechanac, sexo, edad, "
                                       "adicional, id_trab) values (?,?,?,?,?,?,0,?)"));
    for (const Familiar& f : familiares) {
        // Kinship 0 and an invalid date are stored as NULL. leer_familiares turns a NULL codpar
        // back into 0 and "N/A", so a member without kinship survives a save and a reload
        // unchanged.
        const QVariant codpar = f.codpar > 0 ? QVariant(f.codpar) : QVariant();
        const QVariant nacimiento = f.fecha_nac.isValid() ? QVariant(f.fecha_nac) : QVariant();
        if (f.idaut > 0) {
            if (!cambia.ejecutar({f.nombre, codpar, f.edad, nacimiento, f.sexo, f.cedula, f.idaut, id_trabajador}))
                return cambia.fallo();
            if (cambia.filas_afectadas() > 0)
                continue;
        }
        if (!inserta.ejecutar({f.cedula, f.nombre, codpar, nacimiento, f.sexo, f.edad, id_trabajador}))
            return inserta.fallo();
        // Reached only after an insert; an update that found its row has already gone on to the
        // next member, so it leaves no audit row.
        registrar_auditoria(c, contexto, QStringLiteral("Agregó Familiares ") + f.cedula + QLatin1Char(' ') + f.nombre,
                            QString());
    }
    return {};
}

Resultado<void> eliminar_familiar(Conexion& c, const Contexto& contexto, int idaut, const QString& nombre)
{
    if (idaut <= 0)
        return {};
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from autcliente where idaut=?"), {idaut}); !r)
        return r;
    registrar_auditoria(c, contexto, QStringLiteral("Eliminó Familiar ") + nombre, QString());
    return {};
}

Resultado<void> llenar_combo_parentesco(Conexion& c, ControlLista& control)
{
    // Cleared before the query, so a failed read leaves the list empty and not with its earlier
    // entries.
    control.limpiar();
    Consulta q(c, QStringLiteral("select codpar, despar from parentesco order by codpar"));
    if (!q.ejecutar())
        return q.fallo();
    while (q.siguiente())
        control.agregar(q.texto(1), static_cast<int>(q.entero(0)));
    return {};
}
