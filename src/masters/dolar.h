#pragma once
// The history of the dollar rate (bolívares per dollar): the rows of the
// rate table iva whose kind (Tipoiva) is "$", each valid from its date
// (fechad); tasa_cambio reads the one valid on a date.
// The row entered last is the open one (fechah NULL); adding a rate closes
// the open one with the moment of the change.
//
// Saves and deletes follow the rights of the current menu item
// (permiso_accion: modificar for saves, eliminar for deletes).
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;

struct TasaDolar {
    qint64 id = 0;  // 0: a new rate
    QDate fecha;
    Decimal valor;
};

// Every rate, newest date first (the same date: the last entered first).
Resultado<std::vector<TasaDolar>> listar_tasas_dolar(Conexion& c);

// Saves the rate. Refused without the right, or when the rate is not
// greater than 0 ("El monto debe ser mayor a cero"). A rate of an id that
// exists takes the value and date ("Modificó el dólar con valor <typed>");
// otherwise, in one transaction, the open rate is closed (fechah now) and a
// new open row is added ("Registró el dólar con valor <typed>"). `escrito`
// is the rate as the user typed it, for the audit row. The rights are the
// context's user's on the menu item `menu`. Answers the row's id.
Resultado<qint64> guardar_tasa_dolar(Conexion& c, const Contexto& contexto, const QString& menu, const TasaDolar& tasa,
                                     const QString& escrito);

// The right to delete (refused without it). The window then passes over a
// rate not picked (id 0) and asks "¿confirma eliminar el registro?" before
// the delete.
Resultado<void> verificar_eliminacion_tasa_dolar(Conexion& c, const Contexto& contexto, const QString& menu);

// Deletes the rate (refused without the right; a rate not picked: nothing
// done), "Eliminó el dólar con valor <shown> de fecha DD/MM/YYYY". No older
// row is opened again.
Resultado<void> eliminar_tasa_dolar(Conexion& c, const Contexto& contexto, const QString& menu, const TasaDolar& tasa,
                                    const QString& mostrado);

// The rate as the list shows it: "###,###.0000".
QString formatear_tasa_dolar(const Decimal& valor);

// Dollar rate valid at the date: the newest "$" row of iva whose fechad is
// not after the date (ties: the highest id); 01/01/1900 means no limit.
// The rate comes back rounded to 4 decimals (half away from zero); 0 when
// there is none. Fails when it cannot be read.
Resultado<Decimal> tasa_cambio(Conexion& c, const QDate& fecha);
