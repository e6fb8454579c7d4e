/*
 * Writes the date, a zero liquidation id and the worker into the shared session before opening the
 * window; code " 0045 " gives worker 45, "12a" gives 0.
 */
#include "common/ui/seleccion_liquidacion.h"

#include "common/sesion.h"
#include "common/ui/ventanas.h"

bool seleccion_liquidacion(const QString& codigo, const QString& nombre, const QDate& fecha)
{
    Sesion& s = sesion();
    s.fecha_liquidacion_sel = fecha;
    s.id_liquidacion_sel = 0;
    bool numero = false;
    const int id = codigo.trimmed().toInt(&numero);
    s.id_trabajador_actual = numero ? id : 0;
    return abrir_ventana(QStringLiteral("FrmLiquidacion"), Apertura::HijaSinContar, QString(),
                         SeleccionLiquidacion{codigo, nombre});
}
