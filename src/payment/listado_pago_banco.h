#pragma once
// The bank payment listing ("Reporte Pago"): the sheet that goes to the bank
// with a payment. A heading with the company, the document number, the
// send date, the account to debit and the total; a row per worker with his
// name, identity, account to credit and amount. Two variants on one design:
// the workers a bank file of a processed payroll run credits, and the
// ticked trust deposits of the trust window.
#include <QString>

#include "treasury/pago_banco.h"

class Hoja;

// The sheet's fixed design and its rows. Detail rows start at row 8.
class ListadoPagoBanco {
public:
    static constexpr int primera_fila_detalle = 8;

    explicit ListadoPagoBanco(Hoja& h) : h_(h) {}

    // The six columns and rows 1 to 7 with their fixed texts, the company
    // name and tax id (columns 2 to 4 joined), the label cells and headings
    // in light grey; the rows from 8 removed.
    void preparar(const QString& razon_social, const QString& rif);
    // Rows 3 to 5, column 6 (the document, the send date as shown) and row
    // 5, columns 2 (the account) and 6 (the total, two decimals).
    void documento(const QString& texto);
    void fecha(const QString& texto);
    void cuenta(const QString& texto);
    void total(const Decimal& monto);
    // One worker's row at the current row, which moves on: name (columns 1
    // and 2 joined), identity, account (columns 4 and 5 joined), amount.
    void detalle_reporte(const QString& nombre, const QString& cedula, const QString& cuenta, const Decimal& monto);
    // The footer row after the last worker: "Total Trabajadores " and the
    // count, bold.
    void pie_pagina();
    // After the footer, a blank row, then "Pagado con cheque, en efectivo o
    // desde otra cuenta (no va en el archivo)" bold and a row for each line,
    // as a worker's, counted in no total; nothing when there is none.
    void pagados_aparte(const std::vector<RegistroPagoBanco>& registros);

    int trabajadores() const { return trabajadores_; }

private:
    // A worker's columns on that row: name (1 and 2 joined), identity,
    // account (4 and 5 joined), amount.
    void escribir_fila(int fila, const QString& nombre, const QString& cedula, const QString& cuenta,
                       const Decimal& monto);

    Hoja& h_;
    int fila_actual_ = primera_fila_detalle;
    int trabajadores_ = 0;
};

// The payroll variant: the workers and amounts of the bank file the
// hand-over carries (seleccion_pago_banco), in the file's order, and the
// file's total; then the footer, and what was paid apart to those of the
// run (by cheque, in cash, or from another account), which the file does
// not credit.
void reporte_nomina(Hoja& h, const SeleccionPagoBanco& s, const QString& razon_social, const QString& rif);
// The trust variant: the ticked deposits, their total, "N/A" as document;
// no footer.
void reporte_fideicomiso(Hoja& h, const SeleccionPagoBanco& s, const QString& razon_social, const QString& rif);
