#pragma once
// The overdue vacations on the live liquidation sheet: one block per year of
// service whose vacation fell due and was never taken, valued at the
// current daily salary, before the settlement proper.
#include <QDate>
#include <QString>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
class HojaLiquidacion;

// The window's values the blocks are made of.
struct EntradaVacacionesVencidas {
    int id_trabajador = 0;   // txtcodigo
    QDate egreso;            // DtpEgreso: every block's enjoyment starts there
    int anios_servicio = 0;  // the year part of the service time
    Decimal periodos;        // txtvVenc: overdue periods
    Decimal sueldo;          // txtSueldo: monthly salary; the daily one is a thirtieth
    Decimal dias_vac_ley;    // the company's legal vacation days a year
    Decimal dias_bono_ley;   // and vacation-bonus days
    QString cuenta_faov;     // the housing fund's account, under which each block's FAOV is withheld
};

// The overdue years of service k the blocks are for: from the periods
// before the years of service (Y - (n - 1), to a whole number with halves
// to even) up to Y; none when the first comes after Y.
struct AniosVencidos {
    qint64 primero = 0;
    qint64 ultimo = -1;
    int cuantos() const { return ultimo >= primero ? static_cast<int>(ultimo - primero + 1) : 0; }
};
AniosVencidos anios_vencidos(int anios_servicio, const Decimal& periodos);

// Appends one block for each overdue year k, from the periods before the
// years of service (Y - (n - 1), to a whole number with halves to even) up
// to Y, in that order; none when the first comes after Y. A block: the
// heading "VACACIONES VENCIDAS <egress> Al <end>", the end being the last
// of the legal plus k - 1 working days from the egress (the shift's working
// week; Sundays and holidays passed over, Saturdays too for no week), and
// the column titles of the sheet's blocks; seven counted lines at the daily
// salary ("Salario Diario", the monthly salary over 30) with an empty
// account: legal vacation
// and bonus days, k - 1 additional vacation and bonus days, and the
// Saturdays, Sundays and holidays of the enjoyment; then the block's own
// "Total Asignaciones", its "FAOV" at 0.5 %, "Total Deducciones" and
// "Total Vacaciones". The daily salary is kept to the cent, as the lines
// show it: each line is its days times that figure.
//
// The seven lines carry the computed mark (they are stored with the
// liquidation, and pay); the four total rows are informative. The sheet's
// assignments total and payment lines take every block, so the net the
// sheet prints covers what its payment lines pay. The shift and the
// holidays are read once for all the blocks; a failing read is answered
// before any block is drawn.
Resultado<void> vacaciones_vencidas(Conexion& c, HojaLiquidacion& hoja, const EntradaVacacionesVencidas& e);

// The FAOV of a block whose lines total `asignaciones`: 0.5 %, in cents.
Decimal faov_vacaciones_vencidas(const Decimal& asignaciones);

// The close of one block whose lines run from row `primera_linea` to the
// last row and total `asignaciones`: their outline, "Total Asignaciones",
// the "FAOV" line (outlined), "Total Deducciones" and "Total Vacaciones"
// (the total less the FAOV). With `cuenta_faov` the FAOV (`faov`, positive)
// is withheld: a computed line of -faov under that account that lowers the
// assignments total and pays. Without it (a liquidation saved before the
// block's FAOV was withheld) the FAOV row is informative, 0.5 % of the
// total as it was shown then, in cents (faov_vacaciones_vencidas), and
// changes nothing; "Total Vacaciones" is the total less the FAOV shown. A saved liquidation
// closes its stored blocks with it.
void totales_vacaciones_vencidas(HojaLiquidacion& hoja, int primera_linea, const Decimal& asignaciones,
                                 const Decimal& faov, const std::optional<QString>& cuenta_faov);
