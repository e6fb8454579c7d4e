#pragma once
// Amounts checked against the column they go into, before anything is
// written: an amount the column cannot hold as it stands is refused with
// the field's caption, never cut to the column's largest value or rounded
// by the database (the server would store 9.999.999.999,99999 for any
// larger salary, and round 1.500,505 to 1.500,51 in a column of two
// decimals, while the desktop file kept what it was given).
//
//     if (auto v = verificar_montos(c, "trab_hist_sdo", {{"ths_sdo_act", "Sueldo Nuevo", nuevo},
//                                                      {"ths_sdo_ant", "Sueldo Anterior", anterior}}); !v)
//         return v;   // "El campo Sueldo Nuevo admite hasta 99.999.999,99"
//
// The digits are the database's own (Conexion::columnas_numero: "DOUBLE(10,2)"
// on either kind), so what is stored is what was given and reads back the
// same on both kinds, whatever writes it: a save, an import, a change of
// many rows.
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct ColumnaNumero;

// One amount and where it goes: the column of the table and the caption the
// user knows the field by.
struct MontoColumna {
    QString columna;
    QString campo;
    Decimal monto;
};

// Refuses the first amount that its column cannot hold as given:
// - "El campo <campo> admite hasta 99.999.999,99" when its whole part has
//   more digits than the column keeps before the point, "desde
//   -9.999.999,99" when a negative one has as many (the sign takes one:
//   the server's text of it would not read back);
// - "El campo <campo> admite 2 decimales" when it has more decimals than
//   the column keeps (never rounded: what was typed is what is stored);
// - "El campo <campo> no tiene un monto que se pueda guardar: ..." when it
//   is not valido() (a sum out of the range of amounts).
// A column that is not found, or declares no digits, takes any valid
// amount. Fails as well when the columns cannot be read.
Resultado<void> verificar_montos(Conexion& c, const QString& tabla, const std::vector<MontoColumna>& montos);
Resultado<void> verificar_monto(Conexion& c, const QString& tabla, const QString& columna, const QString& campo,
                                const Decimal& monto);

// Why the column refuses the amount, by the rules above (empty: it holds it).
QString motivo_monto_columna(const ColumnaNumero& columna, const QString& campo, const Decimal& monto);

// The largest amount the column holds ("DOUBLE(10,2)": 99999999.99);
// nullopt when it declares no digits.
Resultado<std::optional<Decimal>> monto_maximo(Conexion& c, const QString& tabla, const QString& columna);
