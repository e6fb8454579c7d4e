#pragma once
// The history of the dollar rate (bolívares per dollar): the rows of the
// rate table iva whose kind (Tipoiva) is "$", each valid from its date
// (fechad); tasa_cambio (common/empresa.h) reads the one valid on a date.
// The row entered last is the open one (fechah NULL); adding a rate closes
// the open one with the moment of the change.
//
// Saves and deletes follow the rights of the current menu item
// (permiso_accion: modificar for saves, eliminar for deletes).
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "masters/resultado_catalogo.h"

struct TasaDolar {
    qint64 id = 0;  // 0: a new rate
    QDate fecha;
    Decimal valor;
};

// Every rate, newest date first (the same date: the last entered first);
// nullopt when they cannot be read.
std::optional<std::vector<TasaDolar>> listar_tasas_dolar();

// Saves the rate. Refused without the right, or when the rate is not
// greater than 0 ("El monto debe ser mayor a cero"). A rate of an id that
// exists takes the value and date ("Modificó el dólar con valor <typed>");
// otherwise, in one transaction, the open rate is closed (fechah now) and a
// new open row is added ("Registró el dólar con valor <typed>"). `escrito`
// is the rate as the user typed it, for the audit row. Answers the row's id.
ResultadoCatalogo guardar_tasa_dolar(const TasaDolar& tasa, const QString& escrito);

// Deletes the rate after the right and the question "¿confirma eliminar el
// registro?" (No: nothing done, no error); "Eliminó el dólar con valor
// <shown> de fecha DD/MM/YYYY". No older row is opened again.
ResultadoCatalogo eliminar_tasa_dolar(const TasaDolar& tasa, const QString& mostrado);

// The rate as the list shows it: "###,###.0000".
QString formatear_tasa_dolar(const Decimal& valor);
