/*
 * Reads the worker of a report row and hands him to a window. The session is set before the modal
 * window opens, so the window already finds him there.
 */
#include "benefits/ui/trabajador_fila.h"

#include "common/sesion.h"
#include "common/ui/argumentos_nomina.h"
#include "common/ui/ventanas.h"
#include "hoja/hoja.h"

bool abrir_con_trabajador_de_fila(const Hoja& h, int fila, const QString& ventana)
{
    bool numero = false;
    const int id = h.texto(1, fila).trimmed().toInt(&numero);
    if (!numero)
        return false;
    sesion().id_trabajador_actual = id;
    abrir_ventana(ventana, Apertura::Modal, QString(), EntregaTrabajador{id});
    return true;
}
