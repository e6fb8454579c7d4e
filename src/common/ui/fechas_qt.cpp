#include "common/ui/fechas_qt.h"

#include <QDateEdit>

#include "common/periodos.h"
#include "common/ui/controles.h"

void asignar_periodo(const ControlLista& combo, QDateEdit* desde, QDateEdit* hasta)
{
    QDate d = desde->date();
    QDate h = hasta->date();
    asignar_periodo(combo, d, h);
    desde->setDate(d);
    hasta->setDate(h);
}

void fijar_rango_fechas(QDateEdit* desde, QDateEdit* hasta, int modo)
{
    // A box that may be empty reads an invalid date while it is.
    QDate d = fecha_opcional(desde);
    QDate h = fecha_opcional(hasta);
    fijar_rango_fechas(d, h, modo);
    poner_fecha_opcional(desde, d);
    poner_fecha_opcional(hasta, h);
}
