#pragma once
// The payment and advance imports of the suite maintenance window, on the
// shared import frame (common/importacion.h): a file of customer payments of
// an earlier system, eight fields a line ("Tipo Doc;Numero;codigo
// cliente;nombre del cliente;fecha;monto;código banco;cuenta contable"),
// becomes pending treasury movements written by the one movement writer
// (treasury/movimientos.h):
//  - payments: a row whose amount is above 0 is an income (enc_cxc) with
//    one line naming the sales document paid;
//  - advances: a row whose amount is below 0 is an expense (enc_cxp) of
//    that negative amount with one line and no document; the customer's
//    code is padded to four digits ("7" is "0007") when it is a number.
// Every movement is "TR", numbered with its date "ddmmyyyy", of the concept
// "ABONOS A FACTURAS ANTERIORES", the customer as payee (the tax id of
// buscar_rif), no voucher, "PENDIENTE", the given user and the time.
// Rows of the other sign are passed over in silence. Each movement is
// written in a savepoint of its own: a row whose customer does not exist
// or whose movement the database refuses leaves nothing and is listed
// among the lines left out, the other rows committed. A field that does
// not read (amount, date, the document number of a payment) refuses the
// file before anything is written. Ids are drawn by the writer inside the
// import's write transaction, one after the other in file order.
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/importacion.h"
#include "treasury/movimientos.h"

class Conexion;

// The concept of every imported movement.
inline const QString concepto_abonos = QStringLiteral("ABONOS A FACTURAS ANTERIORES");

// The customer's tax id by its own code (clientes.codcli): its kind letter,
// one blank and its number ("V 14567890"); nullopt when no customer has
// that code.
Resultado<std::optional<QString>> buscar_rif(Conexion& c, const QString& codigo_cliente);

// One movement as the imports hand it to the writer.
struct MovimientoImportado {
    QString cuenta;  // banco: the bank or cash account
    QDate fecha;
    QString tipo_mov;
    QString numero;  // nro_mov
    QString concepto;
    QString beneficiario;
    Pagado pagado;
    QString comprobante = QStringLiteral("N/A");  // "N/A": none (Null)
    Decimal monto;
    QString cuenta_contable;  // cc_mov of the line
    QString tipo_documento;   // of the line; income only
    qint32 numero_documento = 0;
    QString usuario;
};

// Writes the movement (header and its one line) and answers its id: an
// income into enc_cxc/ren_cxc, an expense into enc_cxp/ren_cxp (its line
// carries no document). Inside the caller's transaction.
Resultado<qint64> insertar_cxc(Conexion& c, const MovimientoImportado& m);
Resultado<qint64> insertar_cxp(Conexion& c, const MovimientoImportado& m);

// The last movement an import wrote (0 and empty before the first), for the
// movement window to open.
struct UltimoMovimiento {
    qint64 id = 0;
    QString concepto;
};

// The two imports ("Pagos en Lotes", "Anticipo en Lotes"); `usuario` is the
// name the movements carry, `ultimo` (optional) receives the last movement
// written once the import is committed.
Importacion importacion_pagos(const QString& usuario, std::shared_ptr<UltimoMovimiento> ultimo = {});
Importacion importacion_anticipos(const QString& usuario, std::shared_ptr<UltimoMovimiento> ultimo = {});
