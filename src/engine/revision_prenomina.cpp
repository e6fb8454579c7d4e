/*
 * Works out which workers of a pre-payroll run can keep their stored lines, and deletes the lines
 * of those who must be calculated again. When the provider loads, it first completes the missing
 * manual-value rows and then runs the check; the ids to leave out stay in omitidos_, which is
 * consulted later worker by worker. The check sets the stored lines against the egress date, the
 * loan instalments and the manual values as they stand now. A separate entry removes the lines of
 * a given set of workers and reports who they were. Both deletions go through the same batched
 * delete.
 */
#include "engine/revision_prenomina.h"

#include <QSet>
#include <map>
#include <vector>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/dialecto.h"
#include "bd/lectura_masiva.h"
#include "engine/lectura.h"
#include "engine/prenomina.h"
#include "engine/soporte_prenomina.h"

namespace {
// Manual values are float(15,5), line amounts double(15,5).
constexpr int decimales_manual = 5;
constexpr int decimales_linea = 5;
// Worker ids per delete statement.
constexpr int ids_por_borrado = 500;

// The run's lines (the dates may carry a time on the desktop file).
const char* const lineas_de_la_corrida =
    " from trab_pre_nomina where id_proceso=? and fecha_inicio>=? "
    "and fecha_inicio<? and fecha_fin>=? and fecha_fin<?";

// The five values in the order of the placeholders: the process, then a half-open day range for
// each date. A start stored as `desde` at 15:30 is still found, since it lies between that
// midnight and the next.
QVariantList valores_corrida(int id_proceso, const QDate& desde, const QDate& hasta)
{
    return {id_proceso, desde, desde.addDays(1), hasta, hasta.addDays(1)};
}

// One manual value as the check needs it. id_concepto is filled from id_concepto_nomina, the
// number by which the lines are looked up, not from the concept's code.
struct ManualLeido {
    int id_concepto = 0;
    std::optional<Decimal> valor;  // nullopt: empty
    bool deduccion = false;
};

// Whether the worker's lines (amounts by concept) still say what his manual
// values would write.
bool lineas_al_dia(const std::vector<ManualLeido>& manuales, const std::multimap<int, Decimal>& lineas)
{
    // A worker without manual values passes at once, so only his egress and instalments decide
    // about him.
    for (const ManualLeido& m : manuales) {
        // An empty value can match no line, so a worker who has one is calculated again each time
        // the check finds lines of his.
        if (!m.valor)
            return false;
        const auto [primera, fin] = lineas.equal_range(m.id_concepto);
        // A negative value expects no line, and one line of the concept, whatever its amount, is
        // enough to fail. Zero does not belong here: it needs a line of amount 0.
        if (*m.valor < Decimal()) {
            if (primera != fin)
                return false;
            continue;
        }
        // A deduction of 150 is looked for as -150, an allowance of 150 as 150. A concept may have
        // several lines; one of exactly this amount is enough.
        const Decimal esperado = m.deduccion ? -*m.valor : *m.valor;
        bool hallada = false;
        for (auto i = primera; i != fin && !hallada; ++i)
            hallada = i->second == esperado;
        if (!hallada)
            return false;
    }
    return true;
}

// Deletes in batches because each id is a bound value of its own: 1200 ids give statements of 500,
// 500 and 200. An empty list runs nothing and succeeds. A failure stops the loop with the earlier
// batches already executed, so the caller's transaction has to undo them.
Resultado<void> borrar_lineas(Conexion& cx, int id_proceso, const QDate& desde, const QDate& hasta,
                              const std::vector<int>& ids)
{
    for (size_t inicio = 0; inicio < ids.size(); inicio += ids_por_borrado) {
        const size_t fin = std::min(ids.size(), inicio + ids_por_borrado);
        QString sql =
            QStringLiteral("delete") + QLatin1String(lineas_de_la_corrida) + QStringLiteral(" and id_trabajador in (?");
        QVariantList valores = valores_corrida(id_proceso, desde, hasta);
        // Fills the `?` already in the text; the loop condition guarantees that the batch has at
        // least this id.
        valores << ids[inicio];
        for (size_t i = inicio + 1; i < fin; ++i) {
            sql += QStringLiteral(",?");
            valores << ids[i];
        }
        sql += QLatin1Char(')');
        Consulta q(cx, sql);
        if (!q.ejecutar(valores))
            return q.fallo();
    }
    return {};
}
}  // namespace

// Collects the process's manual concepts, asks with one query whether some selected worker has too
// few rows, and only then inserts, concept by concept. Returns 0 without inserting when there are
// no manual concepts or the query finds nobody.
Resultado<int> crear_valores_manuales(Conexion& cx, int id_proceso, const QString& sql_ids,
                                      const QVariantList& valores_ids)
{
    Consulta conceptos(cx, QStringLiteral("select id_concepto,descripcion,id_concepto_nomina from trab_conceptos "
                                          "where valor_manual<>0 and id_tipo_nomina=? order by prioridad"));
    if (!conceptos.ejecutar({id_proceso}))
        return conceptos.fallo();
    struct Manual {
        QString codigo;
        QVariant descripcion;
        QVariant id_concepto_nomina;
    };
    std::vector<Manual> manuales;
    QSet<QString> vistos;
    while (conceptos.siguiente()) {
        const QString codigo = conceptos.texto(0);
        // Two concepts of one code would give the worker the same row twice.
        if (vistos.contains(codigo.trimmed().toCaseFolded()))
            continue;
        // Trimming and case folding make "A1 " and "a1" one code. The first by prioridad wins and
        // gives the row its description and id_concepto_nomina; the code is stored as it was read.
        vistos.insert(codigo.trimmed().toCaseFolded());
        manuales.push_back({codigo, conceptos.valor(1), conceptos.valor(2)});
    }
    // The query below takes front() for its first placeholder, so it needs at least one concept.
    if (manuales.empty())
        return 0;
    // Most runs find every row there already: one plain read says so, and
    // the inserts (which on the server lock the rows they read) are left out.
    {
        QString sql = QStringLiteral("s.id_trabajador from (") + sql_ids +
                      QStringLiteral(
                          ") s where (select count(*) from trab_valor_manual v "
                          "where v.id_trabajador=s.id_trabajador and v.id_tipo_nomina=? "
                          "and v.id_concepto in (?");
        // The subquery stands first in the text, so its values are bound before the process, the
        // codes and the count.
        QVariantList valores = valores_ids;
        valores << id_proceso << manuales.front().codigo;
        for (size_t i = 1; i < manuales.size(); ++i) {
            sql += QStringLiteral(",?");
            valores << manuales[i].codigo;
        }
        // With 4 codes, a worker who has 3 rows satisfies 3<4 and the inserts go ahead; one with 4
        // does not.
        sql += QStringLiteral("))<?");
        valores << static_cast<int>(manuales.size());
        Consulta faltan(cx, cx.dialecto().primera_fila(sql));
        if (!faltan.ejecutar(valores))
            return faltan.fallo();
        if (!faltan.siguiente())
            return 0;
    }
    // One statement, executed once per concept. `distinct` matters when the subquery repeats a
    // worker: `not exists` does not see the rows the same insert is adding. Rows already there
    // keep their values.
    Consulta insertar(cx, QStringLiteral("insert into trab_valor_manual (id_trabajador,id_concepto,descripcion,valor,"
                                         "id_tipo_nomina,id_concepto_nomina,v_ant) "
                                         "select distinct s.id_trabajador,?,?,0,?,?,0 from (") +
                              sql_ids +
                              QStringLiteral(") s where not exists (select 1 from trab_valor_manual v "
                                             "where v.id_trabajador=s.id_trabajador and v.id_concepto=? "
                                             "and v.id_tipo_nomina=?)"));
    int escritas = 0;
    for (const Manual& m : manuales) {
        // Code and process are bound twice: once for the new row and again, after the subquery's
        // values, for the `not exists` test.
        QVariantList valores{m.codigo, m.descripcion, id_proceso, m.id_concepto_nomina};
        valores << valores_ids;
        valores << m.codigo << id_proceso;
        if (!insertar.ejecutar(valores))
            return insertar.fallo();
        // A negative row count adds nothing instead of lowering the total.
        escritas += std::max(0, insertar.filas_afectadas());
    }
    return escritas;
}

// Gathers the lines by worker, marks those whose egress or instalments differ, reads the manual
// values, and then sorts each worker with lines into left out or changed. Nothing is deleted until
// all the comparisons are done.
Resultado<std::set<int>> revisar_prenomina(Conexion& cx, int id_proceso, const QDate& desde, const QDate& hasta,
                                           const QString& sql_ids, const QVariantList& valores_ids)
{
    QVariantList valores = valores_corrida(id_proceso, desde, hasta);
    valores << valores_ids;
    // Each line with the egress it was calculated with and the one his
    // record holds now.
    LecturaMasiva lineas(cx, QStringLiteral("select l.id_trabajador,l.id_concepto,l.monto,l.fecha_egr_trab,w.fecha_egr,"
                                            "l.cuotas_trab "
                                            "from trab_pre_nomina l left join trabajador w "
                                            "on w.id_trabajador=l.id_trabajador where l.id_proceso=? "
                                            "and l.fecha_inicio>=? and l.fecha_inicio<? and l.fecha_fin>=? "
                                            "and l.fecha_fin<? and l.id_trabajador in (") +
                                 sql_ids + QLatin1Char(')'));
    if (!lineas.ejecutar(valores))
        return lineas.fallo();
    std::map<int, std::multimap<int, Decimal>> por_trabajador;
    std::set<int> egreso_cambiado;
    std::map<int, QString> cuotas_leidas;  // as his lines read them
    std::set<int> cuotas_cambiadas;
    while (lineas.siguiente()) {
        const auto monto = leer_decimal(lineas, 2, decimales_linea);
        if (!monto)
            return monto.error();
        const int id = lineas.valor(0).toInt();
        por_trabajador[id].emplace(lineas.valor(1).toInt(), *monto);
        // Two missing dates compare equal, so a worker with no egress on either side is not
        // marked, while a date on one side only is a change. The left join also keeps lines whose
        // worker has no record; their present egress reads as missing.
        if (lineas.fecha(3) != lineas.fecha(4))
            egreso_cambiado.insert(id);
        const QString cuotas = lineas.es_nulo(5) ? QString() : lineas.texto(5).trimmed();
        // The worker's first line sets the fingerprint that the rest must repeat. If two of his
        // lines disagree he is marked, even if one of them is current.
        if (const auto [leida, nueva] = cuotas_leidas.emplace(id, cuotas); !nueva && leida->second != cuotas)
            cuotas_cambiadas.insert(id);
    }
    // With no lines nobody can be left out; the empty answer has everyone calculated and saves the
    // remaining reads.
    if (por_trabajador.empty())
        return std::set<int>();
    // His loan instalments of the run as they stand now, against those his
    // lines were calculated with.
    CuotasPrestamo cuotas;
    if (const auto leidas = cuotas.cargar(cx, id_proceso, desde, hasta); !leidas)
        return leidas.error();
    // A worker without pending instalments has an empty fingerprint, equal to the null one of his
    // lines. An instalment added, altered or processed since then makes the two differ.
    for (const auto& [id, leida] : cuotas_leidas)
        if (leida != cuotas.huella(id))
            cuotas_cambiadas.insert(id);

    valores = {id_proceso};
    valores << valores_ids;
    LecturaMasiva manuales(cx, QStringLiteral("select v.id_trabajador,v.id_concepto_nomina,v.valor,b.tipo_concepto "
                                              "from trab_valor_manual v inner join trab_conceptos b "
                                              "on v.id_concepto_nomina=b.id_concepto_nomina where v.id_tipo_nomina=? "
                                              "and v.id_trabajador in (") +
                                   sql_ids + QLatin1Char(')'));
    if (!manuales.ejecutar(valores))
        return manuales.fallo();
    std::map<int, std::vector<ManualLeido>> manuales_de;
    while (manuales.siguiente()) {
        ManualLeido m;
        m.id_concepto = manuales.valor(1).toInt();
        if (!manuales.es_nulo(2)) {
            const auto valor = leer_decimal(manuales, 2, decimales_manual);
            if (!valor)
                return valor.error();
            m.valor = *valor;
        }
        // Any text other than exactly "Asignación" makes the concept a deduction, and its line is
        // then expected with the sign changed.
        m.deduccion = manuales.texto(3) != QStringLiteral("Asignación");
        manuales_de[manuales.valor(0).toInt()].push_back(m);
    }

    std::set<int> omitidos;
    std::vector<int> cambiados;
    static const std::vector<ManualLeido> ninguno;
    // Goes through workers with lines only. One without lines enters neither list: he has nothing
    // to delete, and his absence from the answer gets him calculated.
    for (const auto& [id, suyas] : por_trabajador) {
        const auto m = manuales_de.find(id);
        if (!egreso_cambiado.count(id) && !cuotas_cambiadas.count(id) &&
            lineas_al_dia(m == manuales_de.end() ? ninguno : m->second, suyas))
            omitidos.insert(id);
        else
            cambiados.push_back(id);
    }
    if (const auto borradas = borrar_lineas(cx, id_proceso, desde, hasta, cambiados); !borradas)
        return borradas.error();
    return omitidos;
}

// Does not look at the egress date to choose: whoever `sql_ids` selects loses his lines. The
// egress and condition are read only for the answer, and an empty selection deletes nothing.
Resultado<std::vector<EgresadoPrenomina>> quitar_egresados(Conexion& cx, int id_proceso, const QDate& desde,
                                                           const QDate& hasta, const QString& sql_ids,
                                                           const QVariantList& valores_ids)
{
    QVariantList valores = valores_ids;
    valores << valores_corrida(id_proceso, desde, hasta);
    Consulta q(cx, QStringLiteral("select w.id_trabajador,w.nombre,w.apellido,w.fecha_egr,w.cond_laboral "
                                  "from trabajador w where w.id_trabajador in (") +
                       sql_ids + QStringLiteral(") and exists (select 1") + QLatin1String(lineas_de_la_corrida) +
                       QStringLiteral(" and trab_pre_nomina.id_trabajador=w.id_trabajador) "
                                      "order by w.apellido,w.nombre,w.id_trabajador"));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<EgresadoPrenomina> r;
    std::vector<int> ids;
    while (q.siguiente()) {
        EgresadoPrenomina e;
        e.id_trabajador = static_cast<int>(q.entero(0));
        e.nombre = q.texto(1).trimmed() + QLatin1Char(' ') + q.texto(2).trimmed();
        e.egreso = q.fecha(3);
        e.condicion = q.texto(4).trimmed();
        ids.push_back(e.id_trabajador);
        r.push_back(std::move(e));
    }
    // The list has to be complete before this point, because the query finds the workers by the
    // very lines that go now.
    if (const auto borradas = borrar_lineas(cx, id_proceso, desde, hasta, ids); !borradas)
        return borradas.error();
    return r;
}

// The rows must be created before the check. A concept that has just become manual gets a row of
// 0, the check finds no line of 0 for it, and the worker is calculated again instead of being left
// out.
Resultado<void> ValoresManualesPrenomina::cargar(Conexion& cx, const CorridaPrenomina& corrida)
{
    const ParametrosPrenomina& p = *corrida.parametros;
    // Emptied first, so that a load that fails does not leave the ids of an earlier run in force.
    omitidos_.clear();
    if (const auto creadas = crear_valores_manuales(cx, p.id_proceso, corrida.sql_ids, corrida.valores_ids); !creadas)
        return creadas.error();
    auto omitidos = revisar_prenomina(cx, p.id_proceso, p.desde, p.hasta, corrida.sql_ids, corrida.valores_ids);
    if (!omitidos)
        return omitidos.error();
    omitidos_ = std::move(*omitidos);
    return {};
}

// Relies on cargar having run: with an empty set every worker is calculated. The vector of values
// is left untouched, as the provider has no names to fill.
Resultado<PasoTrabajador> ValoresManualesPrenomina::valores(const TrabajadorPrenomina& t,
                                                            std::vector<std::optional<Decimal>>&)
{
    return omitidos_.count(t.id) ? PasoTrabajador::Omitir : PasoTrabajador::Calcular;
}
