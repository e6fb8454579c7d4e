/*
 * Fills a combo with a process's payroll periods through a chain of fallbacks, and marks calendar
 * periods as processed or open. cargar_periodos runs one calendar query first and stops there if
 * it brings rows. Otherwise it tries the table the source names, and then the processed payroll of
 * the whole process. Each query goes through leer_periodos into one shared vector, which
 * agregar_periodos turns into entries. A query that fails ends the chain with its failure.
 */
#include "payroll/periodos_nomina.h"

#include <QDate>
#include <QVariantList>
#include <utility>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/periodos.h"

namespace {
using Periodo = std::pair<QDate, QDate>;

// The dates are cut to the day (date()) on both kinds, so a period stored
// with and without a time of day is one period.
const QString columnas_calendario =
    QStringLiteral("date(fecha_desde) as fecha_desde, date(fecha_hasta) as fecha_hasta");
// The payroll columns take the calendar's names, so the union and every order by can use
// fecha_desde and fecha_hasta whichever table the rows come from.
const QString columnas_nomina = QStringLiteral("date(fecha_inicio) as fecha_desde, date(fecha_fin) as fecha_hasta");

// Every period of a query of (start, end) rows.
Resultado<void> leer_periodos(Conexion& c, const QString& sql, const QVariantList& valores,
                              std::vector<Periodo>& periodos)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente())
        periodos.emplace_back(q.fecha(0), q.fecha(1));
    return {};
}

void agregar_periodos(ControlLista& combo, const std::vector<Periodo>& periodos)
{
    for (const Periodo& p : periodos)
        combo.agregar(entrada_periodo(p.first, p.second), QVariant());
}
}  // namespace

Resultado<void> cargar_periodos(Conexion& c, int id_proceso, ControlLista& combo, int modo, int fuente,
                                int id_trabajador)
{
    bool listado = false;
    std::vector<Periodo> periodos;
    Resultado<void> bien;
    if (modo == periodos_procesados) {
        // A plain union drops repeated rows, so a period held by both tables, or by many payroll
        // lines, comes out once. The order and the limit of 20 apply to the joined result, not to
        // its second half.
        bien = leer_periodos(c,
                             QStringLiteral("select ") + columnas_calendario +
                                 QStringLiteral(" from trab_proceso_calendario where id_proceso=? and procesado=? "
                                                "union select ") +
                                 columnas_nomina +
                                 QStringLiteral(" from trab_nomina where id_proceso=? "
                                                "order by fecha_desde desc, fecha_hasta desc limit 20"),
                             {id_proceso, c.dialecto().valor_verdadero, id_proceso}, periodos);
    } else {
        bien = leer_periodos(c,
                             QStringLiteral("select ") + columnas_calendario +
                                 QStringLiteral(" from trab_proceso_calendario where id_proceso=? and procesado=0 "
                                                "order by fecha_desde asc, fecha_hasta asc"),
                             {id_proceso}, periodos);
    }
    if (!bien)
        return bien;
    // Emptied only once the first query has succeeded. A failure in a later query therefore leaves
    // the combo empty.
    combo.limpiar();
    if (!periodos.empty()) {
        agregar_periodos(combo, periodos);
        return {};
    }

    if (fuente == fuente_pre_nomina || fuente == fuente_nomina) {
        // The pre-payroll source counts as listed even when it has nothing.
        if (fuente == fuente_pre_nomina)
            listado = true;
        QString sql =
            QStringLiteral("select distinct ") + columnas_nomina + QStringLiteral(" from ") +
            (fuente == fuente_pre_nomina ? QStringLiteral("trab_pre_nomina") : QStringLiteral("trab_nomina")) +
            QStringLiteral(" where id_proceso=?");
        QVariantList valores{id_proceso};
        // The condition and its value are added together, which keeps the placeholders and the
        // bound values in step.
        if (id_trabajador > 0) {
            sql += QStringLiteral(" and id_trabajador=?");
            valores << id_trabajador;
        }
        sql += QStringLiteral(" order by fecha_desde desc, fecha_hasta desc");
        if (const auto leidos = leer_periodos(c, sql, valores, periodos); !leidos)
            return leidos;
        agregar_periodos(combo, periodos);
        listado = listado || !periodos.empty();
    }

    // Reached with nothing listed when the source is neither table, or when processed payroll gave
    // no rows. This query has no worker condition: if worker 7 has no payroll lines, the combo
    // shows the periods of all the process's workers.
    if (!listado) {
        periodos.clear();
        const auto leidos = leer_periodos(c,
                                          QStringLiteral("select distinct ") + columnas_nomina +
                                              QStringLiteral(" from trab_nomina where id_proceso=? "
                                                             "order by fecha_desde desc, fecha_hasta desc"),
                                          {id_proceso}, periodos);
        if (!leidos)
            return leidos;
        agregar_periodos(combo, periodos);
    }
    return {};
}

Resultado<int> marcar_periodo_calendario(Conexion& c, int id_proceso, const QDate& desde, bool procesado)
{
    // The half-open range matches any time of day: for 16/01 it takes 16/01 00:00 up to, but not
    // including, 17/01 00:00.
    Consulta q(c, QStringLiteral("update trab_proceso_calendario set procesado=? where id_proceso=? and "
                                 "fecha_desde>=? and fecha_desde<?"));
    if (!q.ejecutar({procesado ? c.dialecto().valor_verdadero : 0, id_proceso, desde, desde.addDays(1)}))
        return q.fallo();
    return q.filas_afectadas();
}
