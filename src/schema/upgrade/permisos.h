#pragma once
// The menu catalogue that a new `menu` table receives, and the first rights
// that the users get on a new `permisologia` table.
#include <QString>
#include <vector>

class Actualizador;

struct FilaMenu {
    QString codigo;
    QString descripcion;
    int principal = 0;
};

// The catalogue of a script ("nomina": 303 rows, "suite": 313 rows), in the
// order that script inserts it.
std::vector<FilaMenu> catalogo_menu(const QString& script);

// Inserts the script's catalogue into `menu` in one statement (all or none).
bool semilla_menu(Actualizador& a, const QString& script);

// Fills the new `permisologia`: with exactly one user, every menu row for
// that user; otherwise, per module of each user in pro_usuario, the menu
// rows of that module's prefix (the payroll module also brings the
// pre-payroll item "79.599.430"). One transaction with bound values: on a
// failure nothing is granted and the new table is dropped, so that the next
// run creates it and grants again.
bool otorgar_permisos_iniciales(Actualizador& a);
