#pragma once
// The suite's sales and purchase document imports of the suite maintenance
// window, on the shared import frame (common/importacion.h): a window runs
// each through importar_archivo (common/ui/importacion_ventana.h).
//
//  - importacion_encabezados_venta ("enc_venta"): 29 fields a line, each
//    line stored by actualizar_encventa (tools/documentos_suite.h) after a
//    credit note is linked back into the document it applies to. Yes to
//    "¿Confirma eliminar las Ventas?" empties the headers and their lines.
//    Nothing is passed over: any refusal rolls the file back.
//  - importacion_renglones_venta ("ren_venta"): 10 fields a line; the
//    article is created when its code is new ("INVENTARIO", for sale, group
//    "00001"), the line inserted by actualizar_renventa; a line the database
//    refuses (its header missing) is left out and counted. Every header the
//    file touched is recomputed once after the last line (recalcular_venta)
//    at the rates of the date of its last line in the file.
//  - importacion_encabezados_compra ("enc_compra"): 38 fields a line; a
//    document with the same type, number and supplier is overwritten (its
//    status, discount and time of recording kept), another one inserted as
//    "PENDIENTE" with discount 0.
//  - importacion_renglones_compra ("ren_compra"): 10 fields a line, each
//    inserted; a line the database refuses is left out and counted.
//
// Numbers are read by numero_escrito ("100.00" and "100,00" both 100),
// whole numbers rounded from them, dates DD/MM/YYYY; a field that does not
// read refuses the file before anything is written, naming the line.
#include "common/importacion.h"

// `usuario`: the login written to the headers stored.
Importacion importacion_encabezados_venta(const QString& usuario);
Importacion importacion_renglones_venta();
Importacion importacion_encabezados_compra();
Importacion importacion_renglones_compra();

// The customer's tax-id number of a sales header file: "-", "V" and "J"
// removed, the last nine characters kept, a "-" before the last one
// ("J-30567891-2" and "V305678912" give "30567891-2", "E-8123456"
// "E812345-6"). Empty when nothing is left.
QString rif_cliente_importado(const QString& campo);
// The supplier's tax-id number of a purchase header file: "-", "V" and "J"
// removed ("J-30567891-2" gives "305678912", "G-20000123-4" "G200001234").
QString rif_proveedor_importado(const QString& campo);
