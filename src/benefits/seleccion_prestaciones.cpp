/*
 * Turns a selection of workers into SQL text with positional marks, plus a list of the values
 * those marks take. Each branch that adds a mark appends its value at once, so marks and values
 * keep the same order. The id subquery reuses that condition, so it is bound with the same list.
 */
#include "benefits/seleccion_prestaciones.h"

FiltroTrabajadoresPrestaciones filtro_trabajadores_prestaciones(const SeleccionTrabajadoresPrestaciones& s)
{
    FiltroTrabajadoresPrestaciones f;
    if (s.id_nomina) {
        f.condicion = QStringLiteral(" where trab_tipo_empleado.id_tipo_e=?");
        f.valores << *s.id_nomina;
    } else {
        f.condicion = QStringLiteral(" where trab_tipo_empleado.id_tipo_e<>0");
    }
    if (s.sin_directivos)
        f.condicion += QStringLiteral(" and trabajador.directivo=0");
    // The three default states are literals and bind nothing; only a named state adds a mark and
    // its value.
    if (s.condicion.isEmpty()) {
        f.condicion += QStringLiteral(" and trabajador.cond_laboral in ('Activo','Vacaciones','Reposo')");
    } else {
        f.condicion += QStringLiteral(" and trabajador.cond_laboral=?");
        f.valores << s.condicion;
    }
    if (s.id_trabajador) {
        f.condicion += QStringLiteral(" and trabajador.id_trabajador=?");
        f.valores << *s.id_trabajador;
    }
    if (s.id_sucursal) {
        f.condicion += QStringLiteral(" and trabajador.cla_id=?");
        f.valores << *s.id_sucursal;
    }
    return f;
}

QString desde_trabajadores_prestaciones()
{
    return QStringLiteral(
        " from trab_tipo_empleado inner join trabajador on trab_tipo_empleado.id_tipo_e=trabajador.tipotrabajador");
}

QString ids_trabajadores_prestaciones(const FiltroTrabajadoresPrestaciones& f)
{
    return QStringLiteral("select trabajador.id_trabajador") + desde_trabajadores_prestaciones() + f.condicion;
}

QDate mes_de_texto(const QString& texto)
{
    // The pattern has no day, so Qt takes day 1: "05/2025" gives 01/05/2025.
    return QDate::fromString(texto.trimmed(), QStringLiteral("MM/yyyy"));
}

IdsEnlazados ids_enlazados(const std::set<int>& ids)
{
    IdsEnlazados r;
    for (int id : ids) {
        // The ids 9, 3 and 7 give "?,?,?" with the values 3, 7, 9; an empty set leaves both parts
        // empty.
        r.marcas += r.marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        r.valores << id;
    }
    return r;
}
