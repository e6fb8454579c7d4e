/*
 * Lists, adds and removes the links between a payroll concept and accounts of the chart, with a
 * single statement per call and no transaction opened here.
 */
#include "accounting/partidas_concepto.h"

#include "bd/conexion.h"
#include "bd/consulta.h"

Resultado<std::vector<PartidaConcepto>> partidas_concepto(Conexion& c, int id_concepto)
{
    Consulta q(c, QStringLiteral("select a.codigo, a.descripcion from plan_cuentas as a "
                                 "inner join trab_conceptos_ppto as b on a.codigo=b.id_par "
                                 "where b.id_con=? order by a.codigo"));
    if (!q.ejecutar({id_concepto}))
        return q.fallo();
    std::vector<PartidaConcepto> r;
    while (q.siguiente())
        r.push_back({q.texto(0), q.texto(1)});
    return r;
}

Resultado<void> guardar_partida(Conexion& c, int id_concepto, const QString& codigo)
{
    // The code is not trimmed, so blanks count as a code and go on to the table.
    if (codigo.isEmpty())
        return Fallo::regla(QStringLiteral("Debe seleccionar una cuenta contable"));
    return ejecutar_sql(c, QStringLiteral("insert into trab_conceptos_ppto (id_con, id_par) values (?,?)"),
                        {id_concepto, codigo});
}

Resultado<void> eliminar_partida(Conexion& c, int id_concepto, const QString& codigo)
{
    // A pair that is not there matches no row, which SQL does not count as an error.
    return ejecutar_sql(c, QStringLiteral("delete from trab_conceptos_ppto where id_con=? and id_par=?"),
                        {id_concepto, codigo});
}
