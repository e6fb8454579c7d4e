#pragma once
// The receipt declaration that closes every liquidation sheet, the live
// one and the saved one: the paragraph in which the worker declares having
// received the net from the company, the two signature lines and his name,
// so that the printed sheet is the receipt he signs.
#include <QString>

#include "bd/decimal.h"
#include "bd/resultado.h"

class HojaLiquidacion;

struct DatosReciboLiquidacion {
    QString razon_social;  // the company's name
    QString ciudad;        // the company's town (may be empty)
    QString nombre;        // the window's name line: nationality, cédula, name
};

// Appends, under the net: two blank rows and the declaration, one cell
// joined over every column, wrapped, its row as tall as its text plus 2;
// two blank rows and the two signature lines (columns 2 and 5); their
// captions; the name line. The declaration names the net in words
// (monto_en_letras, given a copy) and as "(Bs. 1.234,56)". The rows are
// drawn in any case; a net too large to be written in words leaves the
// words out and comes back as the failure to show.
//
// A net of 0,00 or below (in cents) receives nothing: no declaration, signatures nor
// name, but the paragraph alone saying so and what he owes and why
// (sin_recibo_liquidacion of adeudo_liquidacion, from the sheet's payment
// lines); nothing comes back to show.
Resultado<void> texto_recibo_liquidacion(HojaLiquidacion& hoja, const Decimal& neto,
                                         const DatosReciboLiquidacion& datos);

// "Esta liquidación no tiene recibo de pago: el trabajador no recibe nada.
// El trabajador adeuda 4.629,21: los préstamos superan lo que se le paga."
QString sin_recibo_liquidacion(const QString& adeudo);
