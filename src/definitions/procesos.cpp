/*
 * Keeps the payroll processes: lists them, saves them with their audit row, deletes them when
 * nothing refers to them, and answers questions about their kind flags. New ids are worked out
 * here and not by the database, from the process table, the tables in `referencias` and the ids
 * written in the audit rows of creations. That makes the audit text part of the data:
 * guardar_proceso writes it and mayor_id_creado parses it back. The same `referencias` table
 * decides whether eliminar_proceso may delete, so id assignment and deletion look at the same
 * places.
 */
#include "definitions/procesos.h"

#include <QRegularExpression>
#include <algorithm>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/datos.h"
#include "bd/textos.h"
#include "common/auditoria.h"
#include "common/listas.h"
#include "definitions/rechazos.h"

namespace {

// Both the text written on creation and the prefix searched for afterwards. If it changed, the
// rows already stored would no longer match, and the id of a deleted process could be given again.
// The final space matters, as the id is expected right after it.
const QString texto_creacion = QStringLiteral("Creó el procesos de nómina ");

// What refers to a process by its id.
struct Referencia {
    // Table and column go into the SQL text and are read as Latin-1, so they must stay plain
    // ASCII; `que` is read as UTF-8 and may carry accents.
    const char* tabla;
    const char* columna;
    const char* que;  // as the refusal names it
};
// Read by siguiente_id_proceso and by eliminar_proceso: a row added here both reserves the ids
// that table carries and blocks the deletion of a process it uses. The column name differs between
// tables, so it is given for each.
constexpr Referencia referencias[] = {
    {"trab_conceptos", "id_tipo_nomina", "conceptos"},
    {"trab_proceso_calendario", "id_proceso", "períodos de calendario"},
    {"trab_pre_nomina", "id_proceso", "líneas de pre-nómina"},
    {"trab_nomina", "id_proceso", "líneas de nómina"},
    {"trab_valor_manual", "id_tipo_nomina", "valores manuales"},
    {"trab_dscto_prestamo", "id_proceso", "cuotas de préstamos"},
};

// The highest process id the audit rows of creations name; 0 when none.
Resultado<qint64> mayor_id_creado(Conexion& c)
{
    // The id is buried in the text of the audit row, so the rows are fetched and parsed here
    // instead of asking the database for a maximum.
    Consulta q(c, QStringLiteral("select ta_accion from trab_auditoria where ta_accion like ?"));
    if (!q.ejecutar({texto_creacion + QLatin1Char('%')}))
        return q.fallo();
    static const QRegularExpression numero(QStringLiteral("^(\\d+)"));
    qint64 mayor = 0;
    while (q.siguiente()) {
        const QString accion = q.texto(0);
        // A database's own comparison rules may let `like` match other spellings of the prefix.
        // The text is tested again because the cut below removes a fixed number of characters; a
        // difference in case alone does no harm to that cut.
        if (!accion.startsWith(texto_creacion, Qt::CaseInsensitive))
            continue;
        // From "Creó el procesos de nómina 12 Obreros" the rest is "12 Obreros", which gives 12. A
        // number too long for 64 bits converts to 0 and so leaves the maximum as it was.
        const auto m = numero.match(accion.mid(texto_creacion.size()));
        if (m.hasMatch())
            mayor = std::max(mayor, m.captured(1).toLongLong());
    }
    return mayor;
}

Resultado<int> siguiente_id_proceso(Conexion& c)
{
    const auto primero = proximo_id(c, QStringLiteral("id_tipo_nomina"), QStringLiteral("trab_tipo_nomina"));
    if (!primero)
        return primero.error();
    qint64 mayor = *primero;
    // Rows that still carry the id of a process count even when the process itself is gone;
    // otherwise a new process would inherit them.
    for (const Referencia& r : referencias) {
        const auto otro = proximo_id(c, QLatin1String(r.columna), QLatin1String(r.tabla));
        if (!otro)
            return otro.error();
        mayor = std::max(mayor, *otro);
    }
    // Covers a process that was deleted and left no row in the tables above: its creation row
    // still tells its id.
    const auto creado = mayor_id_creado(c);
    if (!creado)
        return creado.error();
    return static_cast<int>(std::max(mayor, *creado) + 1);
}

}  // namespace

QStringList periodicidades()
{
    return {QStringLiteral("Semanal"), QStringLiteral("Quincenal"), QStringLiteral("Mensual")};
}

// The comparison is exact, case included, and "Semanal" reaches the final 7 like any unknown text.
// An entry added to periodicidades() needs its own branch here, or it is saved with 7 days.
int dias_periodicidad(const QString& periodicidad)
{
    if (periodicidad == QLatin1String("Quincenal"))
        return 15;
    if (periodicidad == QLatin1String("Mensual"))
        return 30;
    return 7;
}

bool proceso_completo(const Proceso& p)
{
    return !p.descripcion.isEmpty() && !p.periodicidad.isEmpty();
}

Resultado<std::vector<Proceso>> listar_procesos(Conexion& c)
{
    Consulta q(c, QStringLiteral("select id_tipo_nomina,descripcion,periodicidad,dias,prestamo,vacacion,"
                                 "utilidad,prestacion,tickets,especial,periodica from trab_tipo_nomina "
                                 "order by id_tipo_nomina"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<Proceso> r;
    while (q.siguiente()) {
        Proceso p;
        p.id = q.valor(0).toInt();
        p.descripcion = q.texto(1);
        p.periodicidad = q.texto(2);
        p.dias = q.valor(3).toInt();
        // The order must follow the select: entry 0 (prestamo) reads column 4 and entry 6
        // (periodica) reads column 10. A flag inserted in one list and not in the other would
        // shift the rest without any error.
        bool* marcas[] = {&p.prestamo, &p.vacacion, &p.utilidad, &p.prestacion, &p.tickets, &p.especial, &p.periodica};
        // Any value other than 0 counts as set, so -1 and 1 read alike.
        for (int i = 0; i < 7; ++i)
            *marcas[i] = q.valor(4 + i).toInt() != 0;
        r.push_back(p);
    }
    return r;
}

Resultado<int> guardar_proceso(Conexion& c, const Contexto& contexto, const Proceso& p)
{
    // Completeness and text checks come before the transaction, so these refusals write neither a
    // process nor an audit row.
    if (!proceso_completo(p))
        return Fallo::regla(QStringLiteral("Los Campos Azules son obligatorios"));
    if (auto v = verificar_textos(c, QStringLiteral("trab_tipo_nomina"),
                                  {{QStringLiteral("descripcion"), QStringLiteral("Nombre"), p.descripcion},
                                   {QStringLiteral("periodicidad"), QStringLiteral("Periodo"), p.periodicidad}});
        !v)
        return v.error();
    Transaccion t(c);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // The caller's p.dias is ignored; for "Quincenal" 15 is stored whatever it held.
    const int dias = dias_periodicidad(p.periodicidad);
    int id_guardado = 0;
    if (p.id != 0) {
        Consulta q(c, QStringLiteral("update trab_tipo_nomina set descripcion=?,periodicidad=?,dias=?,prestamo=?,"
                                     "vacacion=?,utilidad=?,prestacion=?,tickets=?,especial=?,periodica=? "
                                     "where id_tipo_nomina=?"));
        // Values are bound by position: the ten columns in the order of the statement, then the id
        // for the where clause.
        if (!q.ejecutar({p.descripcion, p.periodicidad, dias, p.prestamo, p.vacacion, p.utilidad, p.prestacion,
                         p.tickets, p.especial, p.periodica, p.id}))
            return fallo_sql(q.fallo());
        // Zero affected rows is taken as a process that is gone; the return comes before the audit
        // row, so no update is recorded for it.
        if (q.filas_afectadas() == 0)
            return Fallo::regla(QStringLiteral("El proceso de nómina %1 ya no existe").arg(p.id));
        id_guardado = p.id;
        registrar_auditoria(c, contexto,
                            QStringLiteral("Actualizó el procesos de nómina %1 %2").arg(id_guardado).arg(p.descripcion),
                            QString());
    } else {
        // The id is computed inside the transaction and then written explicitly by the insert. Its
        // failures come unworded and get their text from fallo_sql here.
        const auto id = siguiente_id_proceso(c);
        if (!id)
            return fallo_sql(id.error());
        if (const auto r = ejecutar_sql(c,
                                        QStringLiteral("insert into trab_tipo_nomina (id_tipo_nomina,descripcion,"
                                                       "periodicidad,dias,prestamo,vacacion,utilidad,prestacion,"
                                                       "tickets,especial,periodica) values (?,?,?,?,?,?,?,?,?,?,?)"),
                                        {*id, p.descripcion, p.periodicidad, dias, p.prestamo, p.vacacion, p.utilidad,
                                         p.prestacion, p.tickets, p.especial, p.periodica});
            !r)
            return fallo_sql(r.error());
        id_guardado = *id;
        // mayor_id_creado depends on this layout: the id directly after the prefix, then a space
        // before the name, so that a name starting with digits cannot run into the id.
        registrar_auditoria(c, contexto, texto_creacion + QStringLiteral("%1 %2").arg(id_guardado).arg(p.descripcion),
                            QString());
    }
    if (const auto r = confirmar_cambio(t); !r)
        return r.error();
    return id_guardado;
}

Resultado<void> eliminar_proceso(Conexion& c, int id)
{
    Transaccion t(c);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    QStringList usos;
    // Goes through every table without stopping at the first hit, so the refusal can name all that
    // holds the process, for instance "conceptos, valores manuales". One row per table is enough
    // to know, hence the query for a first row only.
    for (const Referencia& r : referencias) {
        Consulta q(c,
                   c.dialecto().primera_fila(
                       QStringLiteral("1 from %1 where %2=?").arg(QLatin1String(r.tabla), QLatin1String(r.columna))));
        if (!q.ejecutar({id}))
            return fallo_sql(q.fallo());
        if (q.siguiente())
            usos << QString::fromUtf8(r.que);
    }
    // The checks and the delete share one transaction, and the delete is reached only with no use
    // found.
    if (!usos.isEmpty())
        return Fallo::regla(QStringLiteral("No se puede eliminar el proceso de nómina: tiene ") +
                            usos.join(QStringLiteral(", ")));
    Consulta q(c, QStringLiteral("delete from trab_tipo_nomina where id_tipo_nomina=?"));
    if (!q.ejecutar({id}))
        return fallo_sql(q.fallo());
    return confirmar_cambio(t);
}

namespace {

// True when the process has the kind flag set. The flag is one of the fixed
// column names below, never a caller's text.
Resultado<bool> proceso_con_bandera(Conexion& c, const char* bandera, int id_proceso)
{
    const QString b = QLatin1String(bandera);
    // A column name cannot be bound as a parameter, so it is joined into the text; the id and the
    // flag's value are bound.
    Consulta q(c, QStringLiteral("select b.") + b + QStringLiteral(" from trab_tipo_nomina as b") +
                      QStringLiteral(" where b.id_tipo_nomina=? and b.") + b + QStringLiteral("=?"));
    // The flag must equal the dialect's value for true, a narrower test than the "not 0" of
    // listar_procesos and of the combo. A row coming back is itself the answer; its content is not
    // read.
    if (!q.ejecutar({id_proceso, c.dialecto().valor_verdadero}))
        return q.fallo();
    return q.siguiente();
}

}  // namespace

Resultado<bool> nomina_tickets(Conexion& c, int id_proceso)
{
    return proceso_con_bandera(c, "tickets", id_proceso);
}

Resultado<bool> nomina_vacacion(Conexion& c, int id_proceso)
{
    return proceso_con_bandera(c, "vacacion", id_proceso);
}

Resultado<bool> nomina_utilidad(Conexion& c, int id_proceso)
{
    return proceso_con_bandera(c, "utilidad", id_proceso);
}

void llenar_combo_procesos(Conexion& c, ControlLista& control, int filtro, bool con_todos)
{
    QString condicion;
    // The conditions are fixed texts chosen by number, so nothing of the caller's reaches the SQL.
    // The third filter needs both flags at 0: a loan process is left out even when it is not a
    // vacation one.
    switch (filtro) {
        case procesos_vacacion:
            condicion = QStringLiteral(" where vacacion<>0");
            break;
        case procesos_prestamo:
            condicion = QStringLiteral(" where prestamo<>0");
            break;
        case procesos_ni_vacacion_ni_prestamo:
            condicion = QStringLiteral(" where vacacion=0 and prestamo=0");
            break;
        case procesos_prestacion:
            condicion = QStringLiteral(" where prestacion<>0");
            break;
        case procesos_utilidad:
            condicion = QStringLiteral(" where utilidad<>0");
            break;
        case procesos_periodicos:
            condicion = QStringLiteral(" where periodica<>0");
            break;
        default:
            break;  // every process
    }
    const QString primera = con_todos ? QStringLiteral("(Todos)") : QString();
    control.limpiar();
    // Id 0 cannot be mistaken for a stored process, since 0 marks one not saved yet.
    if (!primera.isEmpty())
        control.agregar(primera, 0);
    Consulta q(c, QStringLiteral("select id_tipo_nomina, descripcion as nombre from trab_tipo_nomina") + condicion);
    if (!q.ejecutar()) {
        control.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        control.agregar(q.texto(1), q.valor(0).toInt());
    // Without a first entry nothing is selected, also in a combo box that
    // takes its first entry by itself.
    control.seleccionar(primera.isEmpty() ? -1 : 0);
}
