#pragma once
// What a paying window hands to the movement window: the click on its
// button, and the expense the movement window opens on, read as shown and
// closed without recording anything.
#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QTreeWidget>

#include "support/herramientas.h"
#include "treasury/ui/frm_ing_egr.h"

struct EgresoMostrado {
    int lineas = -1;  // -1: the movement window did not open
    QString total;    // "Monto" as shown
    QString primera;  // the first line's description
};

inline EgresoMostrado egreso_al_pulsar(QAbstractButton* boton)
{
    EgresoMostrado e;
    al_mostrarse<FrmIngEgr>([&e](FrmIngEgr* d) {
        e.lineas = d->Lista->topLevelItemCount();
        e.total = d->txtMonto->text();
        e.primera = textos_fila(d->Lista, 0).value(1);
        d->reject();
    });
    boton->click();
    return e;
}
