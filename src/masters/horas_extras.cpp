/*
 * Reads and writes a worker's rows in trab_the. No row id is used: an entry is found by worker,
 * day and turno, so an edit needs the key the row had before the change as well as the new values.
 * Saving runs its checks first, then an update when an old key is given, then an insert if nothing
 * was updated. Failures travel back inside Resultado, and nothing is kept between calls.
 */
#include "masters/horas_extras.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "bd/textos.h"
#include "common/formato.h"

QStringList turnos_hora_extra()
{
    return {QStringLiteral("Diurno"), QStringLiteral("Nocturno")};
}

QString nombre_turno_hora_extra(int turno)
{
    // Position 0 for turno 0 and position 1 for any other value, -1 included, so the index stays
    // inside the two-item list.
    return turnos_hora_extra().at(turno == 0 ? 0 : 1);
}

std::optional<Decimal> horas_extras_escritas(const QString& texto)
{
    return numero_escrito(texto);
}

Resultado<std::vector<HoraExtra>> listar_horas_extras(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select fecha_hora, turno, fecha_nomina, total_hora, nota from trab_the "
                                 "where id_trabajador=? order by fecha_hora, turno"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    std::vector<HoraExtra> r;
    while (q.siguiente()) {
        // Hours that cannot be read end the listing with the failure; the rows gathered so far are
        // dropped.
        const auto horas = q.decimal(3, 5);
        if (!horas)
            return q.fallo();
        r.push_back({q.fecha(0), static_cast<int>(q.entero(1)), q.fecha(2), *horas, q.texto(4)});
    }
    return r;
}

Resultado<void> guardar_hora_extra(Conexion& c, int id_trabajador, const std::optional<ClaveHoraExtra>& editada,
                                   const HoraExtra& h)
{
    if (id_trabajador <= 0)
        return Fallo::regla(QStringLiteral("Debe seleccionar a un trabajador para continuar"));
    // A HoraExtra starts with turno -1, so one where no kind was chosen stops here.
    if (h.turno != 0 && h.turno != 1)
        return Fallo::regla(QStringLiteral("Debe seleccionar el turno de la hora extra"));
    if (h.horas.es_cero() || !h.horas.valido())
        return Fallo::regla(QStringLiteral("Debe colocar el total de horas extras"));
    if (auto v = verificar_monto(c, QStringLiteral("trab_the"), QStringLiteral("total_hora"), QStringLiteral("Horas"),
                                 h.horas);
        !v)
        return v;
    if (!h.dia.isValid() || !h.fecha_nomina.isValid())
        return Fallo::regla(QStringLiteral("La fecha no es válida"));
    if (auto v = verificar_texto(c, QStringLiteral("trab_the"), QStringLiteral("nota"), QStringLiteral("Nota"), h.nota);
        !v)
        return v;
    // The column takes no NULL: no note is an empty one.
    const QString nota = h.nota.isNull() ? QStringLiteral("") : h.nota;
    if (editada) {
        // The whole day, whatever time the row carries.
        Consulta q(c, QStringLiteral("update trab_the set fecha_hora=?,turno=?,fecha_nomina=?,total_hora=?,nota=? "
                                     "where id_trabajador=? and fecha_hora>=? and fecha_hora<? and turno=?"));
        // The new values fill the set list and the old key fills the where. For an old day of 7
        // May the range runs from 7 May up to, but not including, 8 May, so a row stored at 14:30
        // is found.
        if (!q.ejecutar({h.dia, h.turno, h.fecha_nomina, h.horas, nota, id_trabajador, editada->dia,
                         editada->dia.addDays(1), editada->turno}))
            return q.fallo();
        if (q.filas_afectadas() > 0)
            return {};
    }
    // Reached when no old key was given or the update matched no row; a failed update has already
    // returned above.
    return ejecutar_sql(c,
                        QStringLiteral("insert into trab_the (id_trabajador,fecha_hora,turno,fecha_nomina,total_hora,"
                                       "nota) values (?,?,?,?,?,?)"),
                        {id_trabajador, h.dia, h.turno, h.fecha_nomina, h.horas, nota});
}

Resultado<void> eliminar_hora_extra(Conexion& c, int id_trabajador, const ClaveHoraExtra& clave)
{
    return ejecutar_sql(c,
                        QStringLiteral("delete from trab_the where id_trabajador=? and fecha_hora>=? and fecha_hora<? "
                                       "and turno=?"),
                        {id_trabajador, clave.dia, clave.dia.addDays(1), clave.turno});
}
