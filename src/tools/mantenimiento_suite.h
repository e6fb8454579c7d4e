#pragma once
// The repairs of the suite's data that the suite maintenance window runs
// after a migration from an earlier system: customs amounts of purchase
// lines, tax ids of customers and suppliers, the customers' own codes, due
// dates of petty-cash purchases, the recomputation of purchases, the seller
// of sales documents, the status of treasury movements, the payment status
// of sales documents and the daily Z-report numbers.
//
// Each repair is one transaction: a failure changes nothing and answers the
// database's error. Walks go in primary-key order; `progreso`, when given,
// gets the text the window shows in its caption for each row.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "bd/conexion.h"
#include "bd/resultado.h"

using ProgresoSuite = std::function<void(const QString& texto)>;

// Customs amount 0 on every purchase line of `desde` or later whose amount
// is above 0. Answers the lines changed.
Resultado<int> anular_totales_aduana(Conexion& c, const QDate& desde);

// A tax id written as "00000000-0": its dashes removed, at least nine
// digits with leading zeros, a dash before the last one ("1234567-8" is
// "01234567-8", "20111222-3" stays). nullopt for a code that is no number
// once its dashes are gone, or that would not fit the ten characters of the
// column.
std::optional<QString> rif_normalizado(const QString& codigo);

struct ResultadoRif {
    int cambiados = 0;    // rows whose tax id changed
    QStringList dejados;  // codes left as they were (rif_normalizado: none)
};

// Every customer's tax id (clientes.codigo) through rif_normalizado; the
// sales documents follow the key. The progress shows each new code.
Resultado<ResultadoRif> corregir_rif_clientes(Conexion& c, const ProgresoSuite& progreso = {});
// Every supplier's tax id (proveedor.codigo), and the one its purchases
// carry (enccompra.codcli), whatever it was.
Resultado<ResultadoRif> corregir_rif_proveedores(Conexion& c, const ProgresoSuite& progreso = {});

// The customers' own codes (codcli): 00000001, 00000002, ... in the order of
// their key (tipo, codigo). The progress shows each tax id. Answers the
// customers numbered.
Resultado<int> numerar_clientes(Conexion& c, const ProgresoSuite& progreso = {});

// Every purchase of a petty-cash relation (id_rel above 0) falls due the
// day after the latest issue date of the relation's purchases. Answers the
// purchases changed.
Resultado<int> vencer_compras_caja_chica(Conexion& c);

// Every purchase document that is not annulled ("Anulado") recomputed from
// its lines (recalcular_compra) at its issue date, in key order. The
// progress shows "tipo_doc - numero". Answers the documents recomputed.
Resultado<int> recalcular_compras(Conexion& c, const ProgresoSuite& progreso = {});

// The seller of every sales document is its customer's (clientes.id_trab);
// a customer without one leaves its documents alone. The progress shows
// "tipo codigo" of each customer. Answers the documents changed.
Resultado<int> asignar_vendedores(Conexion& c, const ProgresoSuite& progreso = {});

// Income and expense movements without status become "PENDIENTE". On the
// server the status columns then become NOT NULL with that default (each
// change tried once; a failing one is passed over, the column stays as it
// was). Answers the movements changed.
Resultado<int> corregir_estado_movimientos(Conexion& c);

// "PAGADO" for every pending sales document that a migration loaded, and for
// every other pending one whose paid sum (total_documento_cxc, on the
// program's connection) reaches its total, to the cent. The progress shows
// "Procesando tipo numero". Answers the documents marked.
Resultado<int> marcar_documentos_pagados(Conexion& c, const ProgresoSuite& progreso = {});

// The daily Z reports made again: one row of cy_dia for each distinct
// non-blank `dirigido` and issue date of the sales documents, numbered from
// 1 in order of date and `dirigido`. Answers the rows written.
Resultado<int> numerar_reportes_z(Conexion& c);
