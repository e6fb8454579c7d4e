/*
 * Validates, stores and lists a worker's leave rows in trab_permisos. The window hands over the
 * hours as text; they are parsed and rounded to two decimals before the range check, so what is
 * checked is what is stored. Saving updates by id when there is one and inserts when no row
 * matched. The checks run in a fixed order and the first that fails gives the message, before any
 * statement changes the table.
 */
#include "masters/permisos_trabajador.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/textos.h"
#include "common/formato.h"

namespace {

const QString sin_tipo = QStringLiteral("Debe seleccionar un tipo de permiso");
// tp_hora is a FLOAT(10,2) on the server: up to seven digits come back as
// they were written.
const Decimal horas_maximas = 99999.99_d;

}  // namespace

QStringList tipos_permiso()
{
    return {QStringLiteral("Permisos"), QStringLiteral("Reposos"), QStringLiteral("Faltas Justificadas"),
            QStringLiteral("Faltas Injustificadas")};
}

QString nombre_tipo_permiso(int tipo)
{
    const QStringList tipos = tipos_permiso();
    // Codes start at 1 and positions at 0: code 2 reads position 1, "Reposos". Code 4 is not below
    // the size of 4, so it takes last(), the same name that codes outside the range get.
    return tipo >= 1 && tipo < tipos.size() ? tipos.at(tipo - 1) : tipos.last();
}

Resultado<std::vector<PermisoTrabajador>> listar_permisos(Conexion& c, int id_trabajador)
{
    Consulta q(c, QStringLiteral("select tp_id, tp_desde, tp_hasta, tp_tipo, tp_proceso, tp_hora, tp_nota "
                                 "from trab_permisos where tp_trab=? order by tp_desde, tp_tipo, tp_id"));
    if (!q.ejecutar({id_trabajador}))
        return q.fallo();
    std::vector<PermisoTrabajador> r;
    while (q.siguiente()) {
        PermisoTrabajador p;
        p.id = q.entero(0);
        p.desde = q.fecha(1);
        p.hasta = q.fecha(2);
        p.tipo = static_cast<int>(q.entero(3));
        // The NULL test keeps proceso empty for a row without a processing date; otherwise it
        // would hold a date value and no longer read as none.
        if (!q.es_nulo(4))
            p.proceso = q.fecha(4);
        const auto horas = q.decimal(5, 2);
        if (!horas)
            return q.fallo();
        p.horas = *horas;
        p.nota = q.texto(6);
        r.push_back(p);
    }
    return r;
}

std::optional<Decimal> horas_permiso(const QString& texto)
{
    const auto horas = numero_escrito(texto);
    if (!horas)
        return std::nullopt;
    return horas->redondeado(2);
}

Resultado<qint64> guardar_permiso(Conexion& c, const EntradaPermiso& e)
{
    if (e.tipo < 1 || e.tipo > tipos_permiso().size())
        return Fallo::regla(sin_tipo);
    const auto horas = horas_permiso(e.horas);
    if (!horas)
        return Fallo::regla(QStringLiteral("Debe colocar número en total horas"));
    // A missing processing date is fine, but one that is present must be valid.
    if (!e.desde.isValid() || !e.hasta.isValid() || (e.proceso && !e.proceso->isValid()))
        return Fallo::regla(QStringLiteral("La fecha no es válida"));
    // Equal dates pass: they are an absence of a single day.
    if (e.hasta < e.desde)
        return Fallo::regla(QStringLiteral("La fecha Hasta no puede ser anterior a la fecha Desde"));
    // The rounded value is compared: "99999,994" becomes 99999.99 and passes, while "99999,995"
    // becomes 100000.00 and is refused.
    if (*horas < 0 || *horas > horas_maximas)
        return Fallo::regla(QStringLiteral("Las horas deben estar entre 0 y 99.999,99"));
    if (auto v = verificar_texto(c, QStringLiteral("trab_permisos"), QStringLiteral("tp_nota"), QStringLiteral("Nota"),
                                 e.nota);
        !v)
        return v.error();

    const QVariant proceso = e.proceso ? QVariant(*e.proceso) : QVariant(QMetaType(QMetaType::QDate));  // NULL
    // The column takes no NULL: no note is an empty one.
    const QString nota = e.nota.isNull() ? QStringLiteral("") : e.nota;
    if (e.id > 0) {
        // The worker is not in the set list, so an edit leaves the row with the worker it already
        // had; e.trabajador counts only for the insert.
        Consulta q(c, QStringLiteral("update trab_permisos set tp_desde=?, tp_tipo=?, tp_hasta=?, "
                                     "tp_proceso=?, tp_hora=?, tp_nota=? where tp_id=?"));
        if (!q.ejecutar({e.desde, e.tipo, e.hasta, proceso, QVariant::fromValue(*horas), nota, e.id}))
            return q.fallo();
        // The server counts the rows matched, so an unchanged row counts.
        if (q.filas_afectadas() > 0)
            return e.id;
    }
    // Runs for an id of 0 or less, and for a positive id whose row is gone. The database gives the
    // number, so the id answered then differs from the one passed in.
    Consulta q(c, QStringLiteral("insert into trab_permisos (tp_trab, tp_desde, tp_tipo, tp_hasta, "
                                 "tp_proceso, tp_hora, tp_nota) values (?,?,?,?,?,?,?)"));
    if (!q.ejecutar({e.trabajador, e.desde, e.tipo, e.hasta, proceso, QVariant::fromValue(*horas), nota}))
        return q.fallo();
    return q.ultimo_id().toLongLong();
}

Resultado<void> eliminar_permiso(Conexion& c, qint64 id)
{
    if (id <= 0)
        return Fallo::regla(sin_tipo);
    return ejecutar_sql(c, QStringLiteral("delete from trab_permisos where tp_id=?"), {id});
}
