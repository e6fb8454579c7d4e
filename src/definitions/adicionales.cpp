/*
 * Lists concepts by whether they are marked additional, and changes that mark through
 * marcar_conceptos. Both lists share one query and differ only in its condition. They come back
 * sorted by description, with the id settling ties.
 */
#include "definitions/adicionales.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

namespace {

// The condition is joined in as text, so it must be fixed; values go in valores, in the order of
// its "?" marks.
Resultado<std::vector<ConceptoBase>> leer(Conexion& c, const QString& condicion, const QVariantList& valores)
{
    Consulta q(c, QStringLiteral("select id_concepto_nomina,descripcion,tipo_concepto,aportes "
                                 "from trab_conceptos where ") +
                      condicion + QStringLiteral(" order by descripcion,id_concepto_nomina"));
    if (!q.ejecutar(valores))
        return q.fallo();
    std::vector<ConceptoBase> r;
    while (q.siguiente())
        r.push_back({q.valor(0).toInt(), q.texto(1), clase_concepto(q.texto(2), q.valor(3).toInt() != 0)});
    return r;
}

}  // namespace

Resultado<std::vector<ConceptoBase>> conceptos_no_adicionales(Conexion& c, int id_proceso)
{
    // Process 0 stands for no filter by process.
    if (id_proceso == 0)
        return leer(c, QStringLiteral("aportes=0 and adicional=0"), {});
    return leer(c, QStringLiteral("id_tipo_nomina=? and aportes=0 and adicional=0"), {id_proceso});
}

Resultado<std::vector<ConceptoBase>> conceptos_adicionales(Conexion& c)
{
    // The dialect supplies its own form of true.
    return leer(c, QStringLiteral("adicional=?"), {c.dialecto().valor_verdadero});
}

Resultado<void> marcar_adicionales(Conexion& c, const std::vector<int>& conceptos, bool adicional)
{
    return marcar_conceptos(c, QStringLiteral("adicional"), conceptos, adicional);
}
