#pragma once
// The small questions treasury and accounting screens ask about a key they
// hold: names of clients, suppliers and beneficiaries, descriptions of cost
// centres, ledger accounts and bank accounts, a cost centre's id by its
// description, a bank account's ledger account or bank, and the pair of
// bank lists. (The income collected for a work is the masters room's
// total_abonado_obra; a document type's paper size is hoja's
// tamano_papel_tipo_documento, which the printer dialog reads.)
//
// Each reads one row (keys bound, taken as given), writes nothing and keeps
// no state. A key that matches no row and a row whose value is Null have
// their own answers; a Null name or description with no answer of its own
// reads as the empty text. A failing query answers its failure; the
// caller shows it.
#include <QString>
#include <QVariant>

#include "bd/resultado.h"

class Conexion;
class ControlLista;
struct Dialecto;

// Client razonsocial: "" with no row, "NO TIENE NOMBRE" when Null.
Resultado<QString> nombre_cliente(Conexion& c, const QString& tipo, const QString& codigo);
// Beneficiary benef_descrip: "" with no row or Null.
Resultado<QString> nombre_beneficiario(Conexion& c, qint64 id);
// Cost centre's description; a Null or empty id asks for centre 0.
Resultado<QString> descripcion_centro_costo(Conexion& c, const QVariant& id);
// First cost centre with that description; 0 when none.
Resultado<qint64> id_centro_costo(Conexion& c, const QString& descripcion);
// A ledger account's description is masters/catalogos' descripcion_cuenta.
// A bank account's ledger account (tipo 0) or its bank id as text (any
// other); "" with no row or Null.
Resultado<QString> cuenta_contable_banco(Conexion& c, const QString& codigo, int tipo);
// Supplier's name: "" with no row, "NO TIENE NOMBRE" when Null.
Resultado<QString> nombre_proveedor(Conexion& c, const QString& codprov);
// A bank account's description: "" with no row or Null.
Resultado<QString> descripcion_cuenta_bancaria(Conexion& c, const QString& codigo);

// The payee of the movement header aliased `e` (enc_cxp or enc_cxc) as a
// select's expression, for the sheets that name it: its `beneficiario`
// when it holds a name, else the name its kind and code give (the
// worker's "nombre apellido", the supplier's, the client's, the other
// payee's); Null when none.
QString sql_nombre_pagado(const Dialecto& d, const QString& e);

// Fills a pair of lists item for item: names into `nombres`, ids into
// `ids` (text and data alike) — banks (tipo 0: id_banco) or bank accounts
// (tipo 1: their code). The first item is "(Todos)"/"0" with `todos`,
// else empty in both. On a failure the items added so far stay.
Resultado<void> llenar_combo_bancos(Conexion& c, ControlLista& nombres, ControlLista& ids, int tipo, bool todos);
