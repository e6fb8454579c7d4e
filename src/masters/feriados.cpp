/*
 * Lists, adds, removes and looks up the dates of trab_dia_feriado. Removal and look-up share the
 * same half-open range of one day, so both find the same rows whatever time these carry. Adding
 * and removing write their audit row only after the statement has succeeded.
 */
#include "masters/feriados.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/auditoria.h"
#include "common/contexto.h"

namespace {

QString dia_mes_anio(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

Resultado<std::vector<QDate>> listar_feriados(Conexion& c)
{
    Consulta q(c, QStringLiteral("select dia_feriado from trab_dia_feriado order by dia_feriado"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<QDate> r;
    while (q.siguiente())
        r.push_back(q.fecha(0));
    return r;
}

Resultado<void> agregar_feriado(Conexion& c, const Contexto& contexto, const QDate& fecha)
{
    // Stops an invalid date before the insert, with the same error wording a failed statement
    // gets.
    if (!fecha.isValid())
        return Fallo::regla(texto_error_sql(QStringLiteral("La fecha no es válida")));
    if (auto r = ejecutar_sql(c, QStringLiteral("insert into trab_dia_feriado (dia_feriado) values (?)"), {fecha}); !r)
        return fallo_sql(r.error());
    registrar_auditoria(c, contexto, QStringLiteral("Creó el dia feriado ") + dia_mes_anio(fecha), QString());
    return {};
}

// A date that has no row deletes nothing and still counts as done, audit row included.
Resultado<void> eliminar_feriado(Conexion& c, const Contexto& contexto, const std::optional<QDate>& fecha)
{
    if (!fecha || !fecha->isValid())
        return Fallo::regla(texto_error_sql(QStringLiteral("No hay ningún día feriado seleccionado")));
    // The whole day, so a row stored with a time of day goes too.
    if (auto r = ejecutar_sql(c, QStringLiteral("delete from trab_dia_feriado where dia_feriado>=? and dia_feriado<?"),
                              {*fecha, fecha->addDays(1)});
        !r)
        return fallo_sql(r.error());
    registrar_auditoria(c, contexto, QStringLiteral("Eliminó el dia feriado ") + dia_mes_anio(*fecha), QString());
    return {};
}

Resultado<bool> es_feriado(Conexion& c, const QDate& fecha)
{
    if (!fecha.isValid())
        return false;
    // A range of one day, so a row stored with a time of day still counts.
    Consulta q(c, QStringLiteral("select dia_feriado from trab_dia_feriado "
                                 "where dia_feriado>=? and dia_feriado<?"));
    if (!q.ejecutar({fecha, fecha.addDays(1)}))
        return q.fallo();
    // One row is enough for a yes. For 24/12 the range runs from 24/12 00:00 up to, but not
    // including, 25/12 00:00, so a row at 24/12 14:30 counts and one at 25/12 00:00 does not.
    return q.siguiente();
}
