/*
 * Packs a worker and a date for the liquidation window; the code " 12 " gives the id 12, while
 * "A12" gives 0.
 */
#include "benefits/ui/seleccion_liquidacion.h"

#include "common/ui/ventanas.h"

bool seleccion_liquidacion(const QString& codigo, const QString& nombre, const QDate& fecha)
{
    bool numero = false;
    const int id = codigo.trimmed().toInt(&numero);
    return abrir_ventana(QStringLiteral("FrmLiquidacion"), Apertura::HijaSinContar, QString(),
                         SeleccionLiquidacion{codigo, nombre, numero ? id : 0, fecha});
}
