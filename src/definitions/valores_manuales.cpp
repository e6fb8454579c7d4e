/*
 * Reads, stores and deletes the manual amounts kept in trab_valor_manual, and lists the concepts
 * and workers that make up a grid of them. Amounts are looked up by worker and concept code, while
 * the listed concepts are followed by their numeric id, since a code can change. A save first
 * checks all the amounts, then opens one transaction, reads the current codes and writes cell by
 * cell through guardar_valor_manual. Saves and deletes of whole lists both end in
 * confirmar_cambio, and an early return on failure never gets that far.
 */
#include "definitions/valores_manuales.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "bd/montos.h"
#include "definitions/rechazos.h"

namespace {
// The text must match the first entry of the windows' kind list; any other text is compared with
// tipo_concepto as it stands.
bool todos_los_tipos(const QString& tipo)
{
    return tipo.isEmpty() || tipo == QLatin1String("(Todos)");
}

// The columns the rows are ordered by, in the order of ordenes_trabajadores().
const char* const columnas_orden[] = {"apellido", "nombre", "id_trabajador", "cedula", "dpto"};

// The same bound that poner_monto_manual sets on the cells, repeated here so that it also holds
// for amounts that come from elsewhere.
constexpr Decimal limite_monto = 9999999999.99_d;
}  // namespace

// Updates first and inserts only when no row was touched. It opens no transaction of its own, so a
// caller storing several amounts must hold one around the calls.
Resultado<void> guardar_valor_manual(Conexion& c, int id_trabajador, const QString& id_concepto, const Decimal& valor,
                                     const QString& descripcion, int id_tipo_nomina)
{
    // The numeric id of the process's concept of that code, 0 when it has none.
    Consulta numero(
        c, QStringLiteral("select id_concepto_nomina from trab_conceptos where id_tipo_nomina=? and id_concepto=?"));
    if (!numero.ejecutar({id_tipo_nomina, id_concepto}))
        return numero.fallo();
    const qint64 id_concepto_nomina = numero.siguiente() ? numero.entero(0) : 0;

    // The worker's row of that code and process, whether or not the process
    // had the concept when it was stored. A value left empty moves on as 0
    // (v_ant takes no NULL).
    Consulta cambio(c,
                    QStringLiteral("update trab_valor_manual set v_ant=coalesce(valor,0),id_concepto_nomina=?,valor=? "
                                   "where id_trabajador=? and id_concepto=? and id_tipo_nomina=?"));
    // With 150 stored and 200 coming in, v_ant becomes 150 and valor 200. Storing 200 once more
    // makes both 200, so v_ant is the amount before the last save, not the last different one.
    if (!cambio.ejecutar({id_concepto_nomina, valor, id_trabajador, id_concepto, id_tipo_nomina}))
        return cambio.fallo();
    // The description is left as it was on an existing row; only the insert below writes it.
    if (cambio.filas_afectadas() > 0)
        return {};
    return ejecutar_sql(c,
                        QStringLiteral("insert into trab_valor_manual (id_trabajador,id_concepto,descripcion,valor,"
                                       "id_tipo_nomina,id_concepto_nomina) values (?,?,?,?,?,?)"),
                        {id_trabajador, id_concepto, descripcion, valor, id_tipo_nomina, id_concepto_nomina});
}

// This form goes into new rows, messages and the window's list, so a concept reads the same in all
// of them.
QString descripcion_manual(const ConceptoManual& c)
{
    return c.descripcion.trimmed().toUpper();
}

Resultado<std::vector<ConceptoManual>> conceptos_manuales(Conexion& c, int id_proceso, const QString& tipo_concepto,
                                                          OrdenConceptosManuales orden)
{
    QString sql = QStringLiteral(
        "select id_concepto_nomina,id_concepto,descripcion,tipo_concepto from trab_conceptos "
        "where valor_manual<>0 and id_tipo_nomina=?");
    // The values must be added in the order of the question marks, so each condition appended to
    // the text adds its own value right after it.
    QVariantList valores{id_proceso};
    if (!todos_los_tipos(tipo_concepto)) {
        sql += QStringLiteral(" and tipo_concepto=?");
        valores << tipo_concepto;
    }
    // The numeric id comes last in both orders to settle ties, so equal descriptions or priorities
    // come out in the same order at each listing.
    sql += orden == OrdenConceptosManuales::Descripcion
               ? QStringLiteral(" order by descripcion,id_concepto_nomina")
               : QStringLiteral(" order by tipo_concepto,prioridad,id_concepto_nomina");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<ConceptoManual> r;
    while (q.siguiente())
        r.push_back({q.valor(0).toInt(), q.texto(1), q.texto(2), q.texto(3)});
    return r;
}

Resultado<std::vector<TrabajadorManual>> trabajadores_valores_manuales(Conexion& c, const FiltroValoresManuales& f)
{
    QString sql = QStringLiteral(
        "select id_trabajador,rtrim(ltrim(nombre)),rtrim(ltrim(apellido)) from trabajador "
        "where tipotrabajador=?");
    QVariantList valores{f.id_tipo};
    sql += f.con_vacaciones ? QStringLiteral(" and cond_laboral in ('ACTIVO','Vacaciones')")
                            : QStringLiteral(" and cond_laboral='ACTIVO'");
    // An id of 0 or less means no condition, which lets the default entry of a filter cover all
    // branches; the department below works alike.
    if (f.id_sucursal > 0) {
        sql += QStringLiteral(" and cla_id=?");
        valores << f.id_sucursal;
    }
    if (f.id_dpto > 0) {
        sql += QStringLiteral(" and dpto=?");
        valores << f.id_dpto;
    }
    if (!f.buscar.trimmed().isEmpty()) {
        sql += QStringLiteral(" and (cedula like ? or nombre like ? or apellido like ?)");
        // The same pattern is bound three times, once per column: "per" becomes "%per%" and finds
        // the text anywhere in the id card, name or surname.
        const QString patron = QLatin1Char('%') + f.buscar + QLatin1Char('%');
        valores << patron << patron << patron;
    }
    // A column name cannot be bound as a parameter, so the order is an index into a fixed table.
    // Index 3 gives cedula; an index outside the table falls back to 0, the surname.
    const int orden = f.orden >= 0 && f.orden < static_cast<int>(std::size(columnas_orden)) ? f.orden : 0;
    sql += QStringLiteral(" order by ") + QLatin1String(columnas_orden[orden]) + QStringLiteral(",id_trabajador");
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<TrabajadorManual> r;
    // The surname is the third column of the query and goes first, so "Ana" and "Rojas" are listed
    // as "Rojas Ana".
    while (q.siguiente())
        r.push_back({q.valor(0).toInt(), q.texto(2) + QLatin1Char(' ') + q.texto(1)});
    return r;
}

// The code is case-folded here and in poner, so "a10" finds what was stored as "A10". A pair
// without a stored row is not an error and gives a default Decimal.
Decimal ValoresProceso::valor(int id_trabajador, const QString& codigo) const
{
    const auto i = valores_.find({id_trabajador, codigo.toCaseFolded()});
    return i == valores_.end() ? Decimal() : i->second;
}

// A second value for the same worker and code replaces the first, also when the codes differ only
// in case.
void ValoresProceso::poner(int id_trabajador, const QString& codigo, const Decimal& valor)
{
    valores_[{id_trabajador, codigo.toCaseFolded()}] = valor;
}

// Any id_trabajador of 0 or less reads the whole process in one query, which suits a grid of many
// workers; a positive one reads that worker alone.
Resultado<ValoresProceso> valores_manuales_proceso(Conexion& c, int id_proceso, int id_trabajador)
{
    QString sql =
        QStringLiteral("select id_trabajador,id_concepto,valor from trab_valor_manual where id_tipo_nomina=?");
    QVariantList valores{id_proceso};
    if (id_trabajador > 0) {
        sql += QStringLiteral(" and id_trabajador=?");
        valores << id_trabajador;
    }
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    ValoresProceso r;
    while (q.siguiente()) {
        // One amount that cannot be read fails the whole call, so the caller never shows a partial
        // set as if it were complete.
        const auto v = q.decimal(2, 5);
        if (!v)
            return q.fallo();
        r.poner(q.valor(0).toInt(), q.texto(1), *v);
    }
    return r;
}

// Validity is tested before the comparison, which refuses the unusable value monto_de_celda gives
// for a number out of range. The limit itself passes with either sign: 9999999999.99 is accepted,
// 10000000000 is not.
bool monto_manual_valido(const Decimal& monto)
{
    return monto.valido() && monto.absoluto() <= limite_monto;
}

// Rows and concepts form a table: filas[i].valores[j] belongs to conceptos[j]. One amount refused
// anywhere stops the save before the first write.
Resultado<void> guardar_valores_manuales(Conexion& cx, const Contexto& contexto, int id_proceso,
                                         const std::vector<ConceptoManual>& conceptos,
                                         const std::vector<FilaValoresManuales>& filas, const QString& auditoria,
                                         const std::function<void(size_t)>& avance)
{
    for (const FilaValoresManuales& f : filas) {
        // The loops index both lists with the same j, so a shorter row would be read past its end
        // and a longer one would lose amounts.
        if (f.valores.size() != conceptos.size())
            return Fallo::regla(QStringLiteral("Los montos no corresponden a los conceptos listados"));
        for (size_t j = 0; j < conceptos.size(); ++j) {
            if (!monto_manual_valido(f.valores[j]))
                return Fallo::regla(QStringLiteral("El monto del trabajador %1 en %2 está fuera del rango permitido")
                                        .arg(f.id_trabajador)
                                        .arg(descripcion_manual(conceptos[j])));
            // Never rounded by the database: the decimals it keeps, or refused.
            if (auto v = verificar_monto(
                    cx, QStringLiteral("trab_valor_manual"), QStringLiteral("valor"),
                    QStringLiteral("%1 del trabajador %2").arg(descripcion_manual(conceptos[j])).arg(f.id_trabajador),
                    f.valores[j]);
                !v)
                return v;
        }
    }
    // Opened only after the checks, so a refused amount leaves no transaction behind. The codes
    // are read inside it, together with the writes that use them.
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // Each column's concept as it stands now: its code may have changed
    // since it was listed; one gone from the process, or no longer manual,
    // stores nothing anywhere.
    QStringList codigos;
    // One code is added per concept, in order, so codigos[j], conceptos[j] and valores[j] speak of
    // the same column in the loop below.
    for (const ConceptoManual& c : conceptos) {
        Consulta q(cx, QStringLiteral("select id_concepto from trab_conceptos where id_concepto_nomina=? and "
                                      "id_tipo_nomina=? and valor_manual<>0"));
        if (!q.ejecutar({c.id, id_proceso}))
            return fallo_sql(q.fallo());
        if (!q.siguiente())
            return Fallo::regla(
                QStringLiteral("El concepto %1 ya no es un valor manual del proceso; vuelva a ver la lista")
                    .arg(descripcion_manual(c)));
        codigos << q.texto(0);
    }
    for (size_t i = 0; i < filas.size(); ++i) {
        // The callback is optional and gets the index from 0 before that row is written: three
        // rows report 0, 1 and 2, and none reports the end.
        if (avance)
            avance(i);
        const FilaValoresManuales& f = filas[i];
        for (size_t j = 0; j < conceptos.size(); ++j) {
            // The code is the one just read, but the description is still the one from the
            // listing.
            if (const auto r = guardar_valor_manual(cx, f.id_trabajador, codigos[static_cast<qsizetype>(j)],
                                                    f.valores[j], descripcion_manual(conceptos[j]), id_proceso);
                !r)
                return fallo_sql(r.error());
        }
    }
    // The writes become final only through this call, which also receives the audit text.
    return confirmar_cambio(t, cx, contexto, auditoria);
}

// The deletes of eliminar_valores_manuales, inside the caller's transaction.
static Resultado<void> borrar_valores_manuales(Conexion& cx, int id_proceso, const std::vector<int>& trabajadores)
{
    // Each worker's rows of the process go, whatever their concept, including concepts no longer
    // manual. An empty list runs no statement, and a worker with no rows is not a failure.
    for (const int id : trabajadores) {
        if (const auto r = ejecutar_sql(
                cx, QStringLiteral("delete from trab_valor_manual where id_trabajador=? and id_tipo_nomina=?"),
                {id, id_proceso});
            !r)
            return fallo_sql(r.error());
    }
    return {};
}

Resultado<void> eliminar_valores_manuales(Conexion& cx, const Contexto& contexto, int id_proceso,
                                          const std::vector<int>& trabajadores, const QString& auditoria)
{
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // The first failed delete returns before the confirmation, so the workers already handled are
    // not confirmed on their own.
    if (const auto r = borrar_valores_manuales(cx, id_proceso, trabajadores); !r)
        return r;
    return confirmar_cambio(t, cx, contexto, auditoria);
}
