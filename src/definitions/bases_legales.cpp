/*
 * Builds the lists of concepts that count or do not count in a statutory base, and switches their
 * flags in trab_conceptos. columna_base turns a BaseLegal into a column name, where an empty name
 * means that no base was chosen. Reads pass through leer_conceptos, which composes the SQL, and
 * leer_lista, which turns rows into ConceptoBase; writes end in marcar_conceptos and its single
 * transaction.
 */
#include "definitions/bases_legales.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "definitions/rechazos.h"

namespace {

// There is no default case: a BaseLegal without a column ends in the empty name, which
// listar_conceptos_base and asignar_base refuse.
QString columna_base(BaseLegal base)
{
    switch (base) {
        case BaseLegal::Islr:
            return columna_marca(marca_base_islr);
        case BaseLegal::Ivss:
            return columna_marca(marca_base_ivss);
        case BaseLegal::Faov:
            return columna_marca(marca_base_faov);
        case BaseLegal::Ninguna:
            break;
    }
    return QString();
}

Resultado<std::vector<ConceptoBase>> leer_lista(Conexion& c, const QString& sql, const QVariantList& valores)
{
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<ConceptoBase> r;
    while (q.siguiente()) {
        ConceptoBase k;
        k.id = q.valor(0).toInt();
        k.descripcion = q.texto(1);
        // The columns are read by position, so the caller's select must keep tipo_concepto third
        // and aportes fourth.
        k.clase = clase_concepto(q.texto(2), q.valor(3).toInt() != 0);
        r.push_back(k);
    }
    return r;
}

}  // namespace

// The position of each text is the number of its BaseLegal value, so both orders must change
// together.
QStringList opciones_base_legal()
{
    return {QStringLiteral("(Seleccione)"), QStringLiteral("Base ISLR"), QStringLiteral("Base IVSS"),
            QStringLiteral("Base FAOV")};
}

QStringList tipos_base_legal()
{
    return {QStringLiteral("(Todos)"), tipo_asignacion(), tipo_deduccion(), QStringLiteral("Sueldo Integral")};
}

namespace {

// The concepts whose flag `columna` holds `valor` (none: whatever it holds),
// of the process (0: every process), narrowed to the kind when asked, in
// priority order.
Resultado<std::vector<ConceptoBase>> leer_conceptos(Conexion& c, const QString& columna, const QVariant& valor,
                                                    int id_proceso, const QString& tipo)
{
    // The condition 1=1 lets each later part start with "and". For base_ivss, value 0, process 3
    // and "Deducción", valores ends as 0, 3, "Deducción", in the order of the question marks.
    QString sql = QStringLiteral(
        "select id_concepto_nomina,descripcion,tipo_concepto,aportes "
        "from trab_conceptos where 1=1");
    QVariantList valores;
    if (!columna.isEmpty()) {
        sql += QStringLiteral(" and %1=?").arg(columna);
        valores << valor;
    }
    if (id_proceso > 0) {
        sql += QStringLiteral(" and id_tipo_nomina=?");
        valores << id_proceso;
    }
    if (tipo == tipo_asignacion() || tipo == tipo_deduccion()) {
        sql += QStringLiteral(" and tipo_concepto=?");
        valores << tipo;
    } else if (tipo == QLatin1String("Sueldo Integral")) {
        sql += QStringLiteral(" and sueldo_integral<>0");
    }
    return leer_lista(c, sql + QStringLiteral(" order by prioridad,id_concepto_nomina"), valores);
}

}  // namespace

Resultado<std::vector<ConceptoBase>> listar_conceptos_tipo(Conexion& c, int id_proceso, const QString& tipo)
{
    return leer_conceptos(c, QString(), QVariant(), id_proceso, tipo);
}

Resultado<ListasBase> listar_conceptos_base(Conexion& c, int id_proceso, const QString& tipo, BaseLegal base)
{
    const QString columna = columna_base(base);
    if (columna.isEmpty())
        return Fallo::regla(QStringLiteral("Debe seleccionar una base"));
    auto disponibles = leer_conceptos(c, columna, 0, id_proceso, tipo);
    if (!disponibles)
        return disponibles.error();
    // The true value comes from the dialect. A NULL flag equals neither value, so its concept
    // appears in neither list.
    auto asignados = leer_conceptos(c, columna, c.dialecto().valor_verdadero, id_proceso, QString());
    if (!asignados)
        return asignados.error();
    ListasBase r;
    r.disponibles = std::move(*disponibles);
    r.asignados = std::move(*asignados);
    return r;
}

Resultado<void> asignar_base(Conexion& c, const std::vector<int>& conceptos, BaseLegal base, bool cuenta)
{
    const QString columna = columna_base(base);
    if (columna.isEmpty())
        return Fallo::regla(QStringLiteral("Debe seleccionar una base"));
    return marcar_conceptos(c, columna, conceptos, cuenta);
}

Resultado<void> marcar_conceptos(Conexion& c, const QString& columna, const std::vector<int>& conceptos, bool marcado)
{
    Transaccion t(c);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    // A column name cannot be bound as a parameter and is pasted into the statement, so it must
    // pass as an identifier first.
    if (!es_identificador(columna))
        return fallo_sql(Fallo::base_datos(QStringLiteral("Nombre de columna no válido: ") + columna));
    const QString sql = QStringLiteral("update trab_conceptos set %1=? where id_concepto_nomina=?").arg(columna);
    // The first failure returns before confirmar_cambio, so the marks already set are not
    // committed.
    for (const int concepto : conceptos) {
        if (const auto r = ejecutar_sql(c, sql, {marcado, concepto}); !r)
            return fallo_sql(r.error());
    }
    return confirmar_cambio(t);
}
