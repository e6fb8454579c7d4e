#pragma once
// What a client owes on the suite's sales documents (`encventa`): the net
// totals of the credit and debit notes that refer to a document, the amount
// collected on it through income movements, whether its type is fiscal, the
// municipal tax withheld on a document, and the client's seller and pending
// balance that the movement voucher shows. They only read.
//
// A cut date (std::nullopt: none) counts what is dated on or before that day,
// whatever the time of day stored. Flags of `tipo_doc` are read as set when
// not 0. Each answers the failure of a failing read; an amount column that
// is Null reads 0.
#include <QDate>
#include <QString>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// Net of the credit notes (types with `td_nc`) that apply to the document:
// each note's total less its withholdings (income tax twice, the withheld
// share of its VAT) and its municipal withholding. With a cut date only
// notes issued by then count, and a withholding only when dated by then.
Resultado<Decimal> total_notas_credito(Conexion& c, const QString& tipo_doc, int numero,
                                       const std::optional<QDate>& corte);
// Net of the debit notes (types with `td_nd` and without `td_pago`) that
// apply to the document: total less the two income-tax withholdings and the
// withheld share of the VAT.
Resultado<Decimal> total_notas_debito(Conexion& c, const QString& tipo_doc, int numero,
                                      const std::optional<QDate>& corte);
// The sum of the income movement lines that name the document (an annulled
// movement's lines hold 0). 0 when none.
Resultado<Decimal> total_abonado_documento(Conexion& c, const QString& tipo_doc, int numero,
                                           const std::optional<QDate>& corte);
// Whether the document type is fiscal; false for a type that does not exist.
Resultado<bool> documento_fiscal(Conexion& c, const QString& tipo_doc);
// Municipal tax withheld on a document: base × rate / 100 less the amount
// subtracted, over its withholding rows. A purchase document (supplier code
// given) is matched on the supplier's document number and the supplier; a
// sales document on its number. `solo_sin_asiento`: only rows not yet posted
// to a journal entry. 0 when none.
Resultado<Decimal> retencion_municipal_documento(Conexion& c, const QString& tipo_doc, const QString& numero,
                                                 const std::optional<QDate>& corte, const QString& codigo_proveedor,
                                                 bool solo_sin_asiento);

// "<id> <first name> <last name>" of the client's seller (the worker of
// `clientes.id_trab`); empty when the client or the seller is missing.
Resultado<QString> vendedor_cliente(Conexion& c, const QString& tipo, const QString& codigo);

// The client's pending balance on the movement date: over his documents in
// status PENDIENTE issued by then, of types to be paid that are not credit
// notes, the sum of the positive pending amounts. A document's pending
// amount is its total plus its debit notes, less its withholdings and less
// what settled it (collected by the date minus its credit notes; a
// non-fiscal document that refers to a document of another type is settled
// by its own total), rounded to cents half to even.
Resultado<Decimal> saldo_cliente(Conexion& c, const QString& tipo, const QString& codigo, const QDate& fecha);
