/*
 * Fills a list control from one query, narrowed by the session's branch. The first entry goes in
 * before the query runs, so it is there even when the query fails.
 */
#include "common/almacenes.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/sesion.h"

bool cargar_almacenes(ControlLista& control, const QString& primera)
{
    QString sql = QStringLiteral("select id_alm, desc_alm from alm_art");
    QVariantList valores;
    const int campus = sesion().campus_actual;
    if (campus > 0) {
        // The condition and its value are added together, keeping the marks and the bound values
        // equal in number.
        sql += QStringLiteral(" where campus=?");
        valores << campus;
    }
    sql += QStringLiteral(" order by id_alm");
    control.limpiar();
    if (!primera.isEmpty())
        control.agregar(primera, 0);
    Consulta q(conexion(), sql);
    if (!q.ejecutar(valores))
        return false;
    while (q.siguiente())
        control.agregar(q.texto(1), static_cast<int>(q.entero(0)));
    if (!primera.isEmpty())
        control.seleccionar(0);
    return true;
}
