#include "workers/regreso_vacaciones.h"

#include <QVariantList>

#include "bd/conexion.h"
#include "bd/consulta.h"

Resultado<int> actualizar_regreso_vacaciones(Conexion& c, const QDate& fecha, int tipo_trabajador)
{
    // Before the next day: a return date kept with its time of day still
    // counts on its own day, on either kind of database.
    QString sql = QStringLiteral(
        "update trabajador set cond_laboral='Activo' where cond_laboral='Vacaciones' "
        "and id_trabajador in (select tv_id_trabajador from trab_vacaciones group by tv_id_trabajador "
        "having max(tv_fecha_regreso_col)<?)");
    QVariantList valores{fecha.addDays(1)};
    if (tipo_trabajador > 0) {
        sql += QStringLiteral(" and tipotrabajador=?");
        valores << tipo_trabajador;
    }
    Consulta q(c, sql);
    if (!q.ejecutar(valores))
        return q.fallo();
    return q.filas_afectadas();
}
