#include "treasury/periodos_sin_pagar.h"

#include "bd/conexion.h"
#include "bd/consulta.h"
#include "common/listas.h"
#include "common/periodos.h"

namespace {
// The dates are cut to the day (date()) on both kinds, so a period stored
// with and without a time of day is one period.
const QString columnas_nomina = QStringLiteral("date(fecha_inicio) as fecha_desde, date(fecha_fin) as fecha_hasta");
}  // namespace

void llenar_combo_periodos(Conexion& c, int id_proceso, ControlLista& combo)
{
    combo.limpiar();
    // A saved liquidation's loan repayments (id_liq) are no payroll to pay.
    Consulta q(c, QStringLiteral("select distinct ") + columnas_nomina +
                      QStringLiteral(" from trab_nomina where id_proceso=? and fecha_pago is null and id_liq is null "
                                     "order by fecha_desde desc, fecha_hasta desc"));
    if (!q.ejecutar({id_proceso})) {
        combo.fallo(q.fallo());
        return;
    }
    while (q.siguiente())
        combo.agregar(entrada_periodo(q.fecha(0), q.fecha(1)), QVariant());
}
