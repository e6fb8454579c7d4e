/*
 * Builds a warehouse query from the kind and branch asked for and loads its rows into a list
 * control.
 */
#include "masters/almacenes.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"

Resultado<void> cargar_almacenes(Conexion& c, ControlLista& control, const QString& primera, int campus,
                                 TipoAlmacenes tipo)
{
    // The condition that is always true lets each filter below be appended with "and", whether or
    // not another came before it.
    QString sql = QStringLiteral("select id_alm, desc_alm from alm_art where 1=1");
    QVariantList valores;
    if (tipo == TipoAlmacenes::SinCompra)
        sql += QStringLiteral(" and id_alm in (select id_almacen from ubicacion where compra=0)");
    else if (tipo == TipoAlmacenes::Tipo2)
        sql += QStringLiteral(" and tipo_alm=2");
    if (campus > 0) {
        sql += QStringLiteral(" and campus=?");
        valores << campus;
    }
    sql += QStringLiteral(" order by id_alm");
    control.limpiar();
    if (!primera.isEmpty())
        control.agregar(primera, 0);
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    while (q.siguiente())
        control.agregar(q.texto(1), static_cast<int>(q.entero(0)));
    // Selected only once the rows are in; a failed query returns earlier, leaving the first entry
    // added but not selected.
    if (!primera.isEmpty())
        control.seleccionar(0);
    return {};
}
