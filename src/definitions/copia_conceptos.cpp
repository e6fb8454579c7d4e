/*
 * Copies concepts between payroll processes in two steps: candidatos_copia proposes a new code for
 * each source concept, and copiar_conceptos writes the chosen ones. The write checks the new codes
 * before opening its transaction, inserts every copy with its source formula, then goes over the
 * copies again to put the new codes into those formulas. All of it is confirmed once at the end,
 * so an early return leaves no partial copy.
 */
#include "definitions/copia_conceptos.h"

#include <utility>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "definitions/conceptos.h"
#include "common/formulas.h"
#include "definitions/rechazos.h"

namespace {

// The width of the code column: a longer code would be cut on the server.

// The formula with every copied code that stands in it as a whole word
// replaced by its new code, in one pass from left to right, so that a new
// code is never taken for an old one.
QString nombrar_copias(const QString& formula, const std::vector<ConceptoACopiar>& copias)
{
    // With A1 to B1 and B1 to C1, the formula "A1*B1" becomes "B1*C1". Replacing one code after
    // another would turn it into "C1*C1".
    QString r;
    qsizetype desde = 0;
    for (;;) {
        qsizetype donde = -1;
        const ConceptoACopiar* cual = nullptr;
        for (const ConceptoACopiar& k : copias) {
            const qsizetype i = buscar_nombre(formula, k.codigo, desde);
            // The leftmost match wins, and at the same place the longer code, so a code that
            // begins another does not take its spot. cual is set whenever donde is not negative,
            // which keeps the last test from reading a null pointer.
            if (i >= 0 && (donde < 0 || i < donde || (i == donde && k.codigo.size() > cual->codigo.size()))) {
                donde = i;
                cual = &k;
            }
        }
        if (!cual)
            break;
        r += QStringView(formula).mid(desde, donde - desde);
        r += cual->codigo_nuevo;
        // The search goes on in the original formula, past the old code; the text already written
        // to r is not searched again.
        desde = donde + cual->codigo.size();
    }
    r += QStringView(formula).mid(desde);
    return r;
}

}  // namespace

QString codigo_con_prefijo(const QString& prefijo, const QString& codigo)
{
    // Prefix "B" turns "A01" into "B01". "B " counts as one character but is written whole, giving
    // "B 01". With "XYZ" and "AB" nothing is left of the code and the result is "XYZ".
    return prefijo + codigo.mid(prefijo.trimmed().size());
}

Resultado<std::vector<CandidatoCopia>> candidatos_copia(Conexion& c, int id_origen, const QString& prefijo)
{
    // A blank prefix has length 0 once trimmed, so it would replace nothing and only put blanks
    // before each code.
    if (prefijo.trimmed().isEmpty())
        return Fallo::regla(QStringLiteral("Debe especificar un caracter para reemplazo"));
    const auto conceptos = listar_conceptos(c, id_origen);
    if (!conceptos)
        return fallo_sql(conceptos.error());
    std::vector<CandidatoCopia> r;
    // These are proposals: length is checked later, in copiar_conceptos.
    for (const Concepto& k : *conceptos)
        r.push_back({k.codigo, k.descripcion, codigo_con_prefijo(prefijo, k.codigo)});
    return r;
}

Resultado<void> copiar_conceptos(Conexion& cx, int id_origen, int id_destino,
                                 const std::vector<ConceptoACopiar>& copias)
{
    if (copias.empty())
        return {};
    for (const ConceptoACopiar& k : copias) {
        if (k.codigo_nuevo.trimmed().isEmpty())
            return Fallo::regla(QStringLiteral("El concepto %1 no tiene código nuevo").arg(k.codigo));
        if (k.codigo_nuevo.size() > largo_codigo_concepto)
            return Fallo::regla(QStringLiteral("El código %1 tiene más de %2 caracteres")
                                    .arg(k.codigo_nuevo)
                                    .arg(largo_codigo_concepto));
    }
    Transaccion t(cx);
    if (!t.iniciada())
        return fallo_sql(t.fallo());
    {
        // Asked first so that a missing target is refused in words of its own; the block ends this
        // query before the inserts begin.
        Consulta destino(cx, QStringLiteral("select 1 from trab_tipo_nomina where id_tipo_nomina=?"));
        if (!destino.ejecutar({id_destino}))
            return fallo_sql(destino.fallo());
        if (!destino.siguiente())
            return Fallo::regla(QStringLiteral("El proceso de destino no existe"));
    }

    for (const ConceptoACopiar& k : copias) {
        // The first two selected values are the target process and the new code; the rest come
        // straight from the source row.
        Consulta q(cx,
                   QStringLiteral("insert into trab_conceptos (id_tipo_nomina,id_concepto,descripcion,tipo_concepto,"
                                  "tipo_movimiento,valor_manual,sueldo_integral,recibo,prioridad,formula,aportes,"
                                  "prestamo,prestaciones,vacaciones) "
                                  "select ?,?,descripcion,tipo_concepto,tipo_movimiento,valor_manual,"
                                  "sueldo_integral,recibo,prioridad,formula,aportes,prestamo,prestaciones,"
                                  "vacaciones from trab_conceptos where id_tipo_nomina=? and id_concepto=?"));
        if (!q.ejecutar({id_destino, k.codigo_nuevo, id_origen, k.codigo}))
            return fallo_sql(q.fallo());
        // An insert fed by a select that finds nothing succeeds with 0 rows, so the count is what
        // shows that the source concept is gone.
        if (q.filas_afectadas() != 1)
            return Fallo::regla(QStringLiteral("El concepto %1 no existe en el proceso de origen").arg(k.codigo));
    }

    for (const ConceptoACopiar& k : copias) {
        Consulta leida(cx, QStringLiteral("select id_concepto_nomina,formula from trab_conceptos "
                                          "where id_tipo_nomina=? and id_concepto=?"));
        if (!leida.ejecutar({id_destino, k.codigo_nuevo}) || !leida.siguiente())
            return fallo_sql(leida.fallo());
        // The update below goes by the key of the inserted row, so the source concept keeps its
        // formula.
        const int id = leida.valor(0).toInt();
        const QString antes = leida.texto(1);
        const QString formula = nombrar_copias(antes, copias);
        if (formula == antes)
            continue;
        // Longer new codes can make a formula outgrow its column. A refusal by rule is reworded to
        // name the concept, while a database failure passes through as it came.
        if (const auto cabe = verificar_formula(cx, formula); !cabe)
            return cabe.error().es_regla()
                       ? Fallo::regla(
                             QStringLiteral("La fórmula de %1 no cabe con los códigos nuevos").arg(k.codigo_nuevo))
                       : cabe.error();
        if (const auto r = ejecutar_sql(
                cx, QStringLiteral("update trab_conceptos set formula=? where id_concepto_nomina=?"), {formula, id});
            !r)
            return fallo_sql(r.error());
    }
    return confirmar_cambio(t);
}
