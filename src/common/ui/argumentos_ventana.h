#pragma once
// What a window hands a window of a room it does not see (common/ui/ventanas.h):
// the opener builds one of these and passes it to abrir_ventana; the opened
// window's factory reads it with argumento_ventana<T>().
#include <QDate>
#include <QString>
#include <memory>

// The worker note the worker window's notes list opens ("FrmNotasTrab"):
// the note (ren_notas.id_mov; 0 or less: a new one) and its worker.
struct PedidoNotaTrabajador {
    int id_mov = 0;
    int id_trabajador = 0;
};

// The custom documents list ("FrmlstDoc"): the worker it values, the period
// end of the benefit rows (invalid: today) and, for the trust window, where
// "Fideicomiso" leaves the path of the template chosen (untouched when none
// is).
struct ListaDocumentos {
    int id_trabajador = 0;
    QDate hasta;
    std::shared_ptr<QString> plantilla_fideicomiso;
};
