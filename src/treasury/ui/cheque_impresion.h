#pragma once
// Printing a cheque with its egress voucher: the sheet of treasury/cheque.h
// painted on the program's printer (one job per call).
//
// The layout's sizes are those of a dot-matrix printer's resident 12 cpi
// font, which printing on Linux cannot select; the sheet prints in a
// fixed-pitch TrueType face with the same widths instead (setting
// "Impresion"/"FuenteCheque" of application "Tazvel", default "FreeMono":
// 10 points give 12 characters per inch).
#include <QString>

#include "treasury/cheque.h"

class QPainter;
class QPagedPaintDevice;

// The family the sheet prints in.
QString fuente_cheque();

// Paints the sheet on a painter already begun on `dispositivo`, in
// millimetres from the top-left of its printable area. A text is placed by
// its anchor, measured in the font it prints in; a Null coordinate takes the
// pen's, which after every text stands at the left edge one text line lower.
void pintar_cheque(QPainter& pintor, const QPagedPaintDevice& dispositivo, const HojaCheque& hoja,
                   const QString& familia);

// The first amount of the sheet (OperacionCheque::monto) that would fall
// outside the printable width of `dispositivo`, cut, measured as
// pintar_cheque places it; empty when every one fits.
QString monto_fuera_de_hoja(const QPagedPaintDevice& dispositivo, const HojaCheque& hoja, const QString& familia);

// The company's name, address and telephones and the user come from
// sesion(), whatever `datos` holds.
// One cheque as one print job on impresora_plataforma() (Letter paper; the
// printer, copies and other settings as the printer dialog left them). False
// when the account is not found, a read fails, its layout would cut an
// amount (armar_cheque, monto_fuera_de_hoja: the text says to set it with
// «Conf .Chequera») or the printer does not start the job; the reason in
// `error`, nothing printed.
bool imprimir_cheque(const DatosCheque& datos, QString& error);
