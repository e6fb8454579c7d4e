#pragma once
// Choosing a movement's payee wherever a window asks for one (the movement
// window and the payment dialogs it serves, the payroll payment, the
// opening balances): what the clerk typed in the payee's code box, read as
// a code of the kind or as part of a name; whether the kind's search lists
// anybody for it; and what the search says when it lists nobody, offering
// the payees editor, where a payee of «Otros» is registered.
//
// Nothing here shows or asks anything.
#include <QString>

#include "bd/resultado.h"

class Conexion;

// What a payee's code box holds.
enum class EscritoPagado {
    Vacio,   // nothing
    Codigo,  // a code of the kind: its name is looked up
    Nombre,  // part of a name: it is searched for
};

// The text of the code box for the payee kind (0 client .. 3 «Otros»): a
// code in its kind's form (codigo_pagado_en_forma: "J 30123", a worker's or
// another payee's whole number) or, for a supplier, whose codes may be any
// text, the code of a supplier there is; anything else is part of a name.
// Fails only when the supplier's look-up fails.
Resultado<EscritoPagado> leer_escrito_pagado(Conexion& c, int tipo, const QString& texto);

// The text the kind's search starts from: part of a name as typed
// (trimmed); nothing for a code or an empty box, so that the search lists
// every payee of the kind.
QString filtro_busqueda_pagado(EscritoPagado escrito, const QString& texto);

// Whether the kind's search lists anybody for the text (a name that holds
// it; every payee of the kind for an empty text; the liquidated workers
// only with `todos_trabajadores`, as the search's "Todos los
// Trabajadores"), read as one count.
Resultado<bool> hay_pagados(Conexion& c, int tipo, const QString& texto, bool todos_trabajadores);

// What the search says when it lists nobody for the text, and its offer of
// the payees editor: "No hay beneficiarios de «Otros» registrados.\n¿Desea
// registrar uno en el editor de beneficiarios (F5)?", "No hay trabajadores
// que coincidan con «Torres».\n¿Desea registrar un beneficiario de «Otros»
// en el editor de beneficiarios (F5)?".
QString pregunta_sin_pagados(int tipo, const QString& texto);
