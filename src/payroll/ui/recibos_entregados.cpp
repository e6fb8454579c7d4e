/*
 * Turns a hand-over into the receipts' selection, takes the receipts' heading from the session's
 * company, and runs a preview with the session's footer switch off for its duration.
 */
#include "payroll/ui/recibos_entregados.h"

#include "common/sesion.h"

SeleccionRecibos seleccion_recibos_entregada(const EntregaRecibos& e)
{
    SeleccionRecibos r;
    // Modes other than 2 become 1, so an empty hand-over (0) selects the run's workers.
    r.modo = e.modo == 2 ? 2 : 1;
    r.id_proceso = e.id_proceso;
    r.id_nomina = e.id_nomina;
    r.desde = e.desde;
    r.hasta = e.hasta;
    r.id_trabajador = e.id_trabajador;
    r.id_dpto = e.id_dpto;
    r.id_sucursal = e.id_sucursal;
    r.filtro_web = e.filtro_web;
    return r;
}

FormatoRecibos formato_empresa_recibos()
{
    const DatosEmpresa& e = sesion().empresa;
    FormatoRecibos f;
    f.rif = e.empresa_rif;
    f.razon_social = e.empresa_razon_social;
    f.direccion = e.empresa_direccion;
    return f;
}

void imprimir_sin_usuario(Hoja& h, QWidget* ventana, const std::function<void(Hoja&, QWidget*)>& vista)
{
    Sesion& s = sesion();
    const int pie_antes = s.pie_con_usuario;
    s.pie_con_usuario = 0;
    // The switch belongs to the shared session, so the earlier value goes back once the preview
    // returns.
    vista(h, ventana);
    s.pie_con_usuario = pie_antes;
}
