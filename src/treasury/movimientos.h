#pragma once
// The one writer of treasury movements: a header and its lines into
// enc_cxp/ren_cxp (expense) or enc_cxc/ren_cxc (income). The movement
// window, the bank-charge and tax movements, the opening balances and the
// payroll payment all write through it, each setting the columns it fills;
// the others take the table's defaults ('PENDIENTE' for status, ...).
//
// It runs inside the caller's open transaction and never begins or commits
// one: the id is the highest id of the header table plus one, drawn under
// the treasury lock (proximo_id_cxp/cxc), and the movement is registered
// with the multi-currency hook ("Egresos"/"Ingresos") right after its
// header. Every value is bound; column names must be plain identifiers.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/fallos_base.h"
#include "bd/resultado.h"

class Conexion;

enum class LadoMovimiento { Egreso, Ingreso };

// Columns and their values, in the order they are written.
using ColumnasMovimiento = std::vector<std::pair<QString, QVariant>>;

// Who a movement pays or comes from (tipo_benef): a client, a supplier, a
// worker, another beneficiary (beneficiarios).
inline constexpr int beneficiario_cliente = 0;
inline constexpr int beneficiario_proveedor = 1;
inline constexpr int beneficiario_trabajador = 2;
inline constexpr int beneficiario_otros = 3;
struct Pagado {
    int tipo = beneficiario_otros;
    QString codigo;
};

// Whether the code is in the form its kind expects (below), whoever it
// names: a client's type letter, a blank or a hyphen and his code; a
// worker's or another beneficiary's whole number above 0; a supplier's any
// text. A kind outside 0 to 3 takes any text.
bool codigo_pagado_en_forma(int tipo, const QString& codigo);

// The payee's code taken whole and naming a payee there is, or refused
// naming the box "Beneficiario" and the form its kind expects: a client's
// is its type letter, a blank (or a hyphen) and its code ("J 30123",
// "V-12345678"); a worker's and another beneficiary's a whole number (their
// ids); a supplier's any text. A code in its form that names no client,
// supplier, worker or beneficiary of "Otros" is refused too ("1" with no
// beneficiary 1). An empty code passes (no payee named). The windows ask it
// before their question; the writers below ask it again as they write.
Resultado<void> verificar_pagado(Conexion& c, const Pagado& pagado);

// The payee's columns: tipo_benef and the five code columns, the kind's own
// filled and the others Null. A client's code is its type letter, one
// separator and its code ("J 30123": tipo "J", codcli "30123"); a kind
// outside 0 to 3 fills none.
ColumnasMovimiento columnas_pagado(const Pagado& pagado);

struct MovimientoTesoreria {
    LadoMovimiento lado = LadoMovimiento::Egreso;
    // Header columns besides id_mov, tipo_benef and the payee's code
    // columns; its fecha is the date the currency hook takes.
    ColumnasMovimiento encabezado;
    std::optional<Pagado> pagado;
    bool con_hora = true;  // hr written as the database's now()
    // An expense that pays, refused when its lines total 0 or below
    // (verificar_total_egreso); false for the record of one made outside
    // the program (an opening balance, an imported payment).
    bool paga = true;
    // Each line's columns besides id_mov.
    std::vector<ColumnasMovimiento> lineas;
};

// The texts and amounts of a movement's header and lines checked against
// their live columns (verificar_textos, verificar_montos) before anything
// is written, named by the movement window's captions, a line's with its
// number ("El campo Concepto (línea 2) admite 150 caracteres", "El campo
// Monto (línea 3) admite hasta 9.999.999.999,99999"): a line's amount,
// typed or worked out (a charge, a payment), is stored as given or
// refused, never clipped or rounded by the database, and is money: beyond
// the cent it is refused whoever hands it over ("El campo Monto (línea 2)
// admite 2 decimales", decimales_dinero). The writers below call it; a
// writer of its own statement on these tables calls it first.
Resultado<void> verificar_columnas_movimiento(Conexion& c, LadoMovimiento lado, const ColumnasMovimiento& encabezado,
                                              const std::vector<ColumnasMovimiento>& lineas = {});

// An amount a payment records: to the cent, a half away from zero (0,005
// is 0,01, -0,005 is -0,01). Every road that pays something worked out (a
// payroll, contributions, a liquidation, trust deposits) records each line
// so, leaves out a line of 0,00 (it pays nothing), and takes as its total
// the sum of the lines so recorded: the total its question names, the one
// verificar_total_egreso judges and the one the movement adds up to are
// the same, cent for cent.
Decimal monto_egreso(const Decimal& monto);

// A movement keeps what the clerk types to the cent. `campo` names where it
// is typed ("Monto (línea 2)", "Monto (fila 3)"). An amount of more
// decimals is refused, never rounded, in verificar_montos' words: "El campo
// Monto (línea 2) admite 2 decimales".
Resultado<void> verificar_centimos(const QString& campo, const Decimal& monto);
// The caption of a movement line's amount: "Monto (línea 3)".
QString campo_monto_linea(int linea);
// An amount as typed, read by the one amount rule (numero_de_campo), kept
// to the cent: decimals after a point or a comma beyond two ("0.004",
// "1,2345") are refused as above; what is no number, or too large, as
// numero_de_campo refuses it, naming the field.
Resultado<Decimal> leer_monto_tecleado(const QString& campo, const QString& texto);

// An expense pays: one whose total is 0 or below is never recorded, on any
// road. The total is judged as recorded, in cents (monto_egreso: 0,004 is
// 0,00, refused); a movement's is the sum of its lines each to the cent.
// Refused in the words of what the clerk was doing
// (`operacion`, as a paying request declares it: "No se pudo pagar la
// liquidación: el egreso a Rodríguez José suma -7.139,86 ..."), naming the
// payee when given and the total. The writers below ask it of every
// expense they write, inside the operation declared on the connection; a
// paying window asks it before its confirmation question.
Resultado<void> verificar_total_egreso(const Decimal& total, const OperacionEscritura& operacion,
                                       const QString& beneficiario = QString());

// The expenses of one payment that writes several (a cheque run: one per
// worker), each with its payee and total.
struct TotalEgreso {
    QString beneficiario;
    Decimal total;
};
// Each of them judged as verificar_total_egreso judges one, and every one
// of 0 or below named with its total, in their order: "No se pudo pagar la
// nómina ...: los egresos a ARIAS Nombre2 (-30,50) y a ZAPATA Nombre1
// (0,00) suman 0,00 o menos, y un egreso se registra solo por un total
// mayor que 0,00; no se registró nada" (one alone reads as
// verificar_total_egreso's).
Resultado<void> verificar_totales_egreso(const std::vector<TotalEgreso>& egresos, const OperacionEscritura& operacion);

// Writes the movement and answers its new id; on a failure the caller
// rolls back. A text or amount its column cannot hold, a payee's code not
// in its kind's form or naming nobody (verificar_pagado), or an expense
// that pays whose lines total 0 or below (verificar_total_egreso, in the
// words of the operation declared on the connection, saving the expense
// when none is) refuses it before anything is written.
Resultado<qint64> escribir_movimiento(Conexion& c, const MovimientoTesoreria& movimiento);

// Only the lines of an existing movement (their texts and amounts checked
// first; an expense's, all its lines, total above 0 as above).
Resultado<void> escribir_lineas(Conexion& c, LadoMovimiento lado, qint64 id_mov,
                                const std::vector<ColumnasMovimiento>& lineas);
