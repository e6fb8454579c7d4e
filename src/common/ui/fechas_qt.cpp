#include "common/ui/fechas_qt.h"

#include <QDateEdit>

#include "common/periodos.h"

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
    QDate d = desde->date();
    QDate h = hasta->date();
    fijar_rango_fechas(d, h, modo);
    desde->setDate(d);
    hasta->setDate(h);
}
