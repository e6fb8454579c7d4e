#pragma once
// The master-data imports of the suite maintenance window, on the shared
// import frame (common/importacion.h), and the copy of template component
// lines. Numbers are read by numero_escrito ("1.500,75" and "1500.75"),
// dates as DD/MM/YYYY; a field that does not read refuses the file before
// anything is written.
//  - retention concepts (ISLR and IVA, the same eight fields into ret_islr
//    or ret_iva): an id that exists is passed over and counted; the
//    minimum and the subtrahend are money, to the cent;
//  - component headers and lines: the article a row names is created
//    first when its code is not there (the code trimmed and without
//    blanks, "A", "Inventario", group "00001", price 0, sellable, the next
//    id), and the row names it by that code; a header's lot that is not a
//    number is 0; a line the database refuses is passed over and counted,
//    a header refused undoes the file;
//  - fixed assets: each asset with its instalments, the amount (to the
//    cent) divided by
//    the months at full scale, one step ("m" month, "w" week, "y" year,
//    "ww" fifteen days) apart from the depreciation date on; the emptying
//    takes the instalments with the assets;
//  - average cost: an article's movement lines and its record take the
//    cost (the unit cost only where it is 0); an empty code does nothing;
//  - menu items: a code that exists is passed over and counted.
#include <QString>
#include <functional>
#include <optional>

#include "bd/resultado.h"
#include "common/importacion.h"

class Conexion;

// The next article id (no group: the highest id plus one) or the next code
// of the group (its highest code plus one when it is a number, else the
// next code on the prefix's mask or by incrementar_codigo); "1" when there
// is none.
Resultado<QString> proximo_codigo_articulo(Conexion& c, const QString& grupo, const QString& prefijo);

// The description of the article with that code (empty when it has none);
// nullopt when no article has that code.
Resultado<std::optional<QString>> descripcion_articulo(Conexion& c, const QString& codigo);

// The code an imported row names its article by: the code as written when
// an article has it, else the code trimmed and without blanks, the article
// created with it (`descripcion`, or the code itself when empty, cleaned
// the same way) when missing.
Resultado<QString> articulo_importado(Conexion& c, const QString& codigo, const QString& descripcion = QString());

Importacion importacion_retenciones_islr();
Importacion importacion_retenciones_iva();
Importacion importacion_encabezados_componentes();
Importacion importacion_renglones_componentes();
Importacion importacion_activos_fijos();
// `al_leer` (optional) is told each line's article code as it is read.
Importacion importacion_costos_articulos(std::function<void(const QString&)> al_leer = {});
Importacion importacion_menu();

// Gives every component header whose article is not a template ("P-...")
// the lines of its template: the header of "P-" + its article code without
// dots, in the same lot. Lines are added to those it has (run twice, twice).
// One transaction; `progreso` (optional) is told each header's article
// code. Answers the lines written; a failure names the header and writes
// nothing.
Resultado<int> copiar_renglones_plantilla(Conexion& c, const std::function<void(const QString&)>& progreso = {});
