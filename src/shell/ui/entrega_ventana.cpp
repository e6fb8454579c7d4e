/*
 * Writes a hand-over's set values into the shared session; "Pre-Nómina" changes only the process
 * filter, leaving the earlier worker and dates standing.
 */
#include "shell/ui/entrega_ventana.h"

#include <QDate>

#include "common/sesion.h"

void entregar(Entrega entrega)
{
    const ValoresEntrega v = valores_entrega(entrega, QDate::currentDate());
    Sesion& s = sesion();
    if (v.filtro_procesos)
        s.filtro_procesos = *v.filtro_procesos;
    if (v.id_trabajador)
        s.id_trabajador_actual = *v.id_trabajador;
    if (v.desde)
        s.fecha_desde_actual = *v.desde;
    if (v.hasta)
        s.fecha_hasta_actual = *v.hasta;
}
