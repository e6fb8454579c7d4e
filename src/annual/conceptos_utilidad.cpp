/*
 * Reads the concepts a clerk can pick for profit sharing and turns the picked ids into a condition
 * to append to a where clause. The two share nothing but the concept ids.
 */
#include "annual/conceptos_utilidad.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

Resultado<std::vector<ConceptoUtilidad>> conceptos_utilidad(Conexion& c)
{
    // The subquery keeps out concepts that have no payroll line with an amount other than 0.
    Consulta q(c, QStringLiteral("select a.id_concepto_nomina,a.descripcion,b.descripcion as proceso "
                                 "from trab_conceptos as a inner join trab_tipo_nomina as b "
                                 "on a.id_tipo_nomina=b.id_tipo_nomina "
                                 "where a.sueldo_integral<>0 and a.tipo_movimiento='Total' "
                                 "and a.id_concepto_nomina in "
                                 "(select distinct id_concepto from trab_nomina where monto<>0) "
                                 "order by a.id_concepto_nomina"));
    if (!q.ejecutar())
        return q.fallo();
    std::vector<ConceptoUtilidad> r;
    while (q.siguiente())
        r.push_back({static_cast<int>(q.entero(0)), q.texto(1) + QStringLiteral(" / ") + q.texto(2)});
    return r;
}

QString filtro_conceptos(const std::vector<int>& ids)
{
    const QString crlf = QStringLiteral("\r\n");
    QString r = QStringLiteral(" and id_concepto_nomina in (") + crlf;
    // The comma after each id is closed by the final -1: ids 5 and 8 give "5,", "8," and "-1)" on
    // separate lines.
    for (int id : ids)
        r += QString::number(id) + QLatin1Char(',') + crlf;
    return r + QStringLiteral("-1)");
}
