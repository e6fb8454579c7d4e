#pragma once
// What the two receipt windows share: the selection the processed-payroll
// window hands over in the session, the company heading of the receipts
// and their print through the preview without the user's footer.
#include <functional>

#include "payroll/recibos_nomina.h"

class Hoja;
class QWidget;

// modo_recibo, id_proceso_actual, id_nomina_actual, fecha_desde_actual,
// fecha_hasta_actual, id_trabajador_actual, id_dpto_actual,
// id_sucursal_actual and filtro_web of the session.
SeleccionRecibos seleccion_recibos_entregada();

// The receipts' format with the company's tax id, name and address.
FormatoRecibos formato_empresa_recibos();

// Clears pie_con_usuario, shows the preview of the sheet (`vista`: the
// page set-up and the preview), then puts the switch back as it was.
void imprimir_sin_usuario(Hoja& h, QWidget* ventana, const std::function<void(Hoja&, QWidget*)>& vista);
