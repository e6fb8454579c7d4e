#pragma once
// A user's rights on each menu item of one module (permisologia, one row
// per user and menu code): whether the user has the item, and the four
// flags of the item's row. Each change is one statement, written at once.
#include <QString>
#include <vector>

#include "bd/resultado.h"
#include "shell/usuarios.h"

struct ItemMenu {
    QString codigo;          // "11.003.004"
    QString descripcion;     // as the menu catalogue has it
    QString texto;           // as listed: indented by its depth (texto_item_menu)
    bool principal = false;  // a group row
    bool marcado = false;    // the user has a row for it
    DerechosItem derechos;   // the flags of his row (all false without one)
};

// The text of an item as listed: as many blanks as its trimmed code has
// characters, one more, then the description ("11.003.004": 11 blanks).
QString texto_item_menu(const QString& codigo, const QString& descripcion);

// The items of a module (menu codes that begin with its code and are longer
// than two characters) in code order, each marked when the user has a row
// for it, with the row's flags.
Resultado<std::vector<ItemMenu>> items_modulo(Conexion& c, const QString& modulo, const QString& tipo,
                                              const QString& codigo);

// Ticking an item gives the user its row with the rights of a new item
// (lectura 0, incluir, modificar and eliminar -1; pedido the column's
// default); unticking deletes the row, whatever it held. Fails when the
// statement does (the row already there, ...).
Resultado<void> marcar_item(Conexion& c, const QString& menu, const QString& tipo, const QString& codigo, bool marcado);

// The four flags of the user's row for the item (pedido is not read); all
// unticked when there is no row.
Resultado<DerechosItem> derechos_item(Conexion& c, const QString& menu, const QString& tipo, const QString& codigo);

// Writes the four flags to the user's row for the item; a user without the
// row gets nothing written (no failure).
Resultado<void> guardar_derechos_item(Conexion& c, const QString& menu, const QString& tipo, const QString& codigo,
                                      const DerechosItem& d);
