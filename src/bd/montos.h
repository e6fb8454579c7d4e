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
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct ColumnaNumero;

// A column of another table an amount is copied to after it is written (a
// worker's salary goes to the salary history when his salary changes).
struct CopiaMonto {
    QString tabla;
    QString columna;
};

// A money amount is kept to the cent, whatever its column keeps: a field
// of money that enters (typed, read from a file, imported) passes this as
// its `decimales_vistos`, so that a third decimal is refused naming the
// field ("El campo Anticipos admite 2 decimales"), never stored to be
// shown, summed or paid rounded.
inline constexpr int decimales_dinero = 2;

// One amount and where it goes: the column of the table and the caption the
// user knows the field by. `decimales_vistos`: the decimals its box or cell
// shows, when fewer than its columns keep (a salary shown "###,###.00"):
// more are refused, never stored to be shown rounded; -1 for the column's.
// `copias`: the other tables' columns it is copied to later; it is checked
// against each, the narrowest winning (the fewest whole digits, the fewest
// decimals), so that what is typed once is never refused where it goes next.
struct MontoColumna {
    QString columna;
    QString campo;
    Decimal monto;
    int decimales_vistos = -1;
    std::vector<CopiaMonto> copias = {};
};

// Refuses the first amount that its column (and its copies' columns, and its
// box) cannot hold as given:
// - "El campo <campo> admite hasta 99.999.999,99" when its whole part has
//   more digits than the column keeps before the point, or it lies out of
//   the range of amounts; "desde -9.999.999,99" below 0, one digit fewer
//   (the server's driver cannot read back a negative amount that fills
//   every digit);
// - "El campo <campo> admite 2 decimales" when it has more decimals than
//   the column keeps or its box shows (never rounded: what was typed is
//   what is stored and shown);
// - "El campo <campo> no tiene un monto que se pueda guardar: ..." when it
//   is not valido() otherwise (a division by zero), and "El campo <campo>
//   es demasiado grande ..." out of range where no column declares digits.
// A column that is not found, or declares no digits, takes any valid
// amount (its box's decimals still count). Fails as well when the columns
// cannot be read.
Resultado<void> verificar_montos(Conexion& c, const QString& tabla, const std::vector<MontoColumna>& montos);
Resultado<void> verificar_monto(Conexion& c, const QString& tabla, const QString& columna, const QString& campo,
                                const Decimal& monto);

// Why the column refuses the amount, by the rules above (empty: it holds
// it); `decimales_vistos` as in MontoColumna.
QString motivo_monto_columna(const ColumnaNumero& columna, const QString& campo, const Decimal& monto,
                             int decimales_vistos = -1);

// The largest amount the column holds ("DOUBLE(10,2)": 99999999.99);
// nullopt when it declares no digits.
Resultado<std::optional<Decimal>> monto_maximo(Conexion& c, const QString& tabla, const QString& columna);

// The amounts among the values of a row about to be written (column and
// value, as a writer that builds its statement from them holds them; a
// value that is not a Decimal is passed over), each named by its column's
// caption in `campos` (by the column's name when it has none there).
std::vector<MontoColumna> montos_de_fila(const std::vector<std::pair<QString, QVariant>>& fila,
                                         const QHash<QString, QString>& campos);
