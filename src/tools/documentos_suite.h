#pragma once
// The suite's document procedures that the migration imports and the suite
// maintenance window call: the flags of a document type, the store-or-insert
// of a sales header and of a sales line, the VAT rate of a kind at a date,
// and the recomputation of a sales or purchase header from its lines.
//
// They run on the caller's connection inside the caller's transaction: they
// never begin or commit one, show nothing, and hand a failing statement's
// failure back unchanged, ending at it (what ran before stays in the
// caller's transaction). Every value is bound; the texts of a header or a
// line are checked against their live columns before anything of it is
// written (bd/textos.h): one a column cannot hold as it stands is refused
// naming the field and its width, never cut or changed.
#include <QDate>
#include <QString>
#include <optional>

#include "bd/clase_error.h"
#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// ---- Flags of a document type (tipo_doc) ----
// True when the type has a row whose flag is set (-1); a type without a row
// answers false.
Resultado<bool> es_nota_entrega(Conexion& c, const QString& tipo_doc);           // td_ne
Resultado<bool> es_aprobado_al_registrar(Conexion& c, const QString& tipo_doc);  // td_op
Resultado<bool> usa_control_propio(Conexion& c, const QString& tipo_doc);        // td_nci
Resultado<bool> es_nota_credito(Conexion& c, const QString& tipo_doc);           // td_nc
Resultado<bool> es_nota_debito(Conexion& c, const QString& tipo_doc);            // td_nd

// The invoice-number mask of a document type (tipo_doc.mask_factura), or an
// empty text when it has none or the type does not exist; a failing query
// is answered as the failure.
Resultado<QString> mascara_factura(Conexion& c, const QString& tipo_documento);

// ---- Sales header ----
// The values of one encventa row, named after its columns. Amounts, rates
// and discounts are Decimal; a std::optional left empty stands for Null.
struct EncabezadoVenta {
    QString tipo_doc;
    qint64 numero = 0;
    QString tipo;    // the customer's tax-id letter
    QString codcli;  // the customer's tax-id number
    qint64 numcontrol = 0;
    QDate fecha_emision;
    Decimal subtotal;
    Decimal total;
    Decimal tiva;
    QString direccion;
    QDate fecha_vence;
    QString comentarios;
    bool contado = false;
    Decimal texcenta;
    Decimal piva;
    QString tipo_doca;  // the document a note applies to
    qint64 numeroa = 0;
    qint64 ret_iva = 0;
    qint64 ret_islr = 0;
    Decimal porc_ret_iva;
    Decimal porc_ret_islr;
    QDate fecha_islr;
    QDate fecha_iva;
    qint64 vendedor = 0;    // below 0: Null
    qint64 instalador = 0;  // below 0: Null
    qint64 cobrador = 0;    // never stored: the column is always Null
    Decimal biva_red;
    Decimal piva_red;
    Decimal tiva_red;
    Decimal descuento;
    QString nro_fact_z;
    QString nro_maquina;
    QString tipo_ctto;  // written by the insert only
    QString nro_ctto;   // written by the insert only
    // Whose control-number counter a new document advances (when the type
    // does not keep its own): 1 its own type, 0 the applied type, any other
    // value the applied type for notes and its own for other documents.
    int modo_control = 1;
    int inicial = 0;
    qint64 ret_islr2 = 0;
    QDate fecha_islr2;
    Decimal porc_ret_islr2;
    std::optional<QString> nro_comp_islr;
    std::optional<QString> nro_comp_iva;
    std::optional<QString> nro_comp_islr2;
    // Null: the update leaves the column, the insert writes fecha_iva.
    std::optional<QDate> fecha_dec_iva;
    Decimal porc_dcto;
    Decimal total_islr;
    Decimal total_islr2;
    // "V-1234567": tipo_pac "V", cod_pac "1234567"; Null or empty: both Null.
    std::optional<QString> paciente;
    qint64 medico = 0;                    // 0: Null
    std::optional<QDate> fecha_aprobado;  // written by the insert only
    QString nro_orden;
    QString td_pre;   // insert only; empty: Null
    QString nro_pre;  // insert only; empty: Null
    std::optional<qint64> almacen;
    qint64 num_fact = 0;  // above 0: the invoice number; else numero (insert only, on the type's mask)
    int sel_precio = 1;
    QString condicion;
    QString vigencia;
    QString entrega;
    QString dirigido;
    Decimal dolar;
};

// Stores a sales header: an update of (tipo_doc, numero) first; only when it
// matched no row, the insert, then the currency record of the new document,
// its approval for a type with td_op ("APROBADO", fecha_aprobado the issue
// date when none is given), the control number marked as used in
// tipo_doc_nro (moved from the applied type to a note's own type) and the
// counter td_nro_control advanced. A new document is "CANCELADO" for credit
// and debit notes, else "PENDIENTE"; num_fact is its number on the type's
// invoice mask (tipo_doc.mask_factura). `usuario` is the login written to
// the row (an update keeps a stored one that is not empty). A type without
// a tipo_doc row is refused naming it, after the insert ran.
Resultado<void> actualizar_encventa(Conexion& c, const EncabezadoVenta& e, const QString& usuario);

// ---- Sales line ----
struct RenglonVenta {
    QString tipo_doc;   // insert only
    qint64 numero = 0;  // insert only
    QString codart;
    QString desc_art;
    QString tipo_iva;
    Decimal cantidad;
    Decimal precio;
    Decimal porc_iva;
    QDate fecha;  // insert only
    std::optional<qint64> id_cod_alm;
    // Not false: inserted as a new line without trying the update.
    bool solo_insertar = false;
    qint64 id_renglon = 0;               // the line the update looks for
    std::optional<qint64> id_ubicacion;  // Null or 0: Null
    Decimal dcto;
    QString nota;
    std::optional<qint64> id_cc;  // Null or 0: Null
    std::optional<qint64> cod_uni;
    std::optional<qint64> cod_aux;
    Decimal cant_alm;  // 0 on insert: cantidad
    QString nro_lote;  // blank: Null
    std::optional<QDate> fecha_vcto;
    qint64 alerta = 0;
    std::optional<QString> cod_pre;  // Null or blank: Null
    Decimal cant_pre;
    QString requisicion;
    qint64 id_comi = 0;
    Decimal comision;
    Decimal descontar;
    Decimal dolar_ref;
};

// Stores a sales line: unless solo_insertar, an update of the line
// id_renglon (type, number and date kept); when it matched no row, or with
// solo_insertar, an insert of a new line of (tipo_doc, numero). On a
// failure, `clase` (when given) says how the database refused it.
Resultado<void> actualizar_renventa(Conexion& c, const RenglonVenta& r, ClaseError* clase = nullptr);

// ---- Totals and VAT bands ----
// The rate in percent of a VAT kind at a date: the newest rate of that kind
// in the table iva that starts on or before the day; 0 for "E" (no query)
// and when none has started.
Resultado<Decimal> tasa_iva_fecha(Conexion& c, const QString& tipo_iva, const QDate& fecha);

// Rewrites the figures of a sales header from its lines at the rates of the
// date: subtotal (taxable net, after line and general discounts), texcenta
// (exempt), descuento (the general discount porc_dcto taken), tiva, total,
// and the reduced band biva_red, tiva_red, piva_red (a kind other than "E"
// and "A" whose line rate is below the general rate, at the table's rate
// for that kind). Rounded to cents, halves to even, after the last line.
Resultado<void> recalcular_venta(Conexion& c, const QString& tipo_doc, qint64 numero, const QDate& fecha);

// Rewrites the figures of a purchase header from its lines (no discounts):
// piva the general rate at the date, subtotal (all lines), total_excento,
// tiva, total, the reduced band at the lines' own rates, and the additional
// band piva_adi, tiva_adi, biva_adi as 0.
Resultado<void> recalcular_compra(Conexion& c, const QString& tipo_doc, const QString& numero, const QString& codprov,
                                  const QDate& fecha);
