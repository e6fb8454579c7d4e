#pragma once
// A cheque and the egress voucher of its expense movement on one sheet, laid
// out by the paying account's stored layout (`formato_cheque`).
//
// The core reads the layout, the company's town, the movement's petty-cash
// relation and its lines, and builds the sheet as a list of drawing
// operations in millimetres from the top-left of the printable area. It
// measures nothing: a text's anchor (top-left, right edge, after its own
// width, centred) and the pen rule for a coordinate that is Null (left edge,
// one text line below the previous print) are the painter's, which knows the
// font (treasury/ui/cheque_impresion.h).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// One stored position; Null kept apart from 0.
struct PosicionCheque {
    std::optional<double> x;
    std::optional<double> y;
    // Both coordinates greater than 0 (a Null one never is).
    bool ambas() const { return x.value_or(0) > 0 && y.value_or(0) > 0; }
    // Either coordinate greater than 0.
    bool alguna() const { return x.value_or(0) > 0 || y.value_or(0) > 0; }
};

// The layout columns of a `cuentas_bancarias` row: 21 positions, the line
// spacing and three switches.
struct FormatoCheque {
    PosicionCheque monto_ch, benef_ch, monto_ch_lt, lugar_ch, dia_mes_ch, ano_ch, numero_ch, banco_ch, cta_emp,
        concepto, fecha, entidad, nro_cta, cta_end, comp_ch, cta_ch, descrip_ch, descrip_monto_ch, total_importe_ch,
        impreso, pagado;
    std::optional<int> pos_lineas;
    int debe_haber = 0;
    int proveedor = 0;
    int lineas = 0;
};

// The layout, the code and the bank's name (`entidad`) of an account.
struct CuentaCheque {
    QString codigo;
    QString entidad;
    FormatoCheque formato;
};

// The 46 layout columns in the order the layout editor writes them.
const QStringList& columnas_formato_cheque();
// A layout column's value: a position or the line spacing (nullopt for
// Null), or a switch's number. nullopt for a name that is no layout column.
std::optional<double> valor_formato_cheque(const FormatoCheque& formato, const QString& columna);
// Sets a layout column (a switch takes the whole number, Null as 0); false
// for a name that is no layout column.
bool poner_formato_cheque(FormatoCheque& formato, const QString& columna, std::optional<double> valor);

// The layout of an account read from its row alone (no bank needed);
// nullopt when there is no such account.
Resultado<std::optional<FormatoCheque>> leer_formato_cheque(Conexion& c, const QString& codigo_cuenta);
// Stores the 46 columns of the account's row in one statement and answers
// the rows the code matched (0: no such account).
Resultado<int> guardar_formato_cheque(Conexion& c, const QString& codigo_cuenta, const FormatoCheque& formato);

// The account by its code joined to its bank; refused with "No se encontró
// la cuenta bancaria <code>" when there is no such account or its bank is
// missing.
Resultado<CuentaCheque> leer_cuenta_cheque(Conexion& c, const QString& codigo_cuenta);

// What a cheque print is given: the twelve values of the movement and what
// the program knows of the company and the user.
struct DatosCheque {
    QString codigo_cuenta;
    Decimal monto_cheque;
    QString beneficiario_cheque;
    QDate fecha_cheque;
    qint64 id_movimiento = 0;
    QString numero_cheque;
    QString texto_cuenta;
    QString numero_comprobante;
    bool no_endosable = false;
    QString concepto_cheque;
    QString codigo_beneficiario;
    QString nombre_pagado;
    // Company name, fiscal address, telephone text and the logged-in user.
    QString empresa;
    QString direccion;
    QString telefonos;
    QString usuario;
};

enum class AnclaCheque {
    ArribaIzquierda,  // the text's top-left corner at x
    BordeDerecho,     // the text ends at x
    TrasSuAncho,      // the text starts at x plus its own printed width
    Centrado,         // the text's middle at x
};

// A text at a position (a Null coordinate: the pen's) or a dotted rule from
// (x, y) to (x2, y2).
struct OperacionCheque {
    enum class Tipo { Texto, Regla } tipo = Tipo::Texto;
    QString texto;
    std::optional<double> x;
    std::optional<double> y;
    double tamano = 10;  // points
    AnclaCheque ancla = AnclaCheque::ArribaIzquierda;
    double x2 = 0;
    double y2 = 0;
    // An amount (the cheque's, a line's, the total): printed whole or the
    // cheque is not printed (pintar_cheque's caller refuses it).
    bool monto = false;
};

struct HojaCheque {
    QList<OperacionCheque> operaciones;
};

// The sheet of one cheque with its voucher; `ancho_imprimible` is the width
// of the page's printable area in millimetres (the frame's rules end 10 mm
// before it and its centred texts sit in its middle). Fails when the
// account is not found or a read fails; refused, saying where to set it
// («Conf .Chequera» of the account in Cuentas Bancarias), when its layout
// gives no column to the right-aligned amounts (the lines' «Monto:», «Total
// Importe:»), which would print cut: "La cuenta BANCO1 no tiene
// configurado el formato de su cheque: sus montos saldrían cortados. ...".
Resultado<HojaCheque> armar_cheque(Conexion& c, const DatosCheque& datos, double ancho_imprimible);

// The pieces of a voucher line's description, each on a row of its own: up to
// 44 characters one piece in upper case; longer ones wrapped at the last
// blank of each 45-character window, in their stored case.
QStringList piezas_descripcion(const QString& descripcion);
