#pragma once
// Paper sizes of document types for the printer dialog (the dialog itself is
// hoja/ui/dialogo_impresora_ventana.h).
#include <QPageSize>
#include <QString>

class Conexion;

// tipo_doc.td_tamano of the document type: a platform paper code from 1 to
// 255; 0 when the type has no row, its size is NULL, not a number or out of
// that range, or the look-up fails (written to the log).
int tamano_papel_tipo_documento(Conexion& c, const QString& tipo);

// The page size of a platform paper code (1 Letter, 5 Legal, 9 A4, 11 A5,
// 20 envelope #10, ...); an invalid QPageSize for 0 or an unknown code.
QPageSize tamano_pagina(int codigo);
