#include "payroll/ui/recibos_entregados.h"

#include "common/sesion.h"

SeleccionRecibos seleccion_recibos_entregada()
{
    const Sesion& s = sesion();
    SeleccionRecibos r;
    r.modo = s.modo_recibo == 2 ? 2 : 1;
    r.id_proceso = s.id_proceso_actual;
    r.id_nomina = s.id_nomina_actual;
    r.desde = s.fecha_desde_actual;
    r.hasta = s.fecha_hasta_actual;
    r.id_trabajador = s.id_trabajador_actual;
    r.id_dpto = s.id_dpto_actual;
    r.id_sucursal = s.id_sucursal_actual;
    r.filtro_web = s.filtro_web;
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
    vista(h, ventana);
    s.pie_con_usuario = pie_antes;
}
