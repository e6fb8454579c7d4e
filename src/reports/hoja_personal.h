#pragma once
// The sheet of the personnel reports (audit trail, leave, listings of
// workers, family, sizes): the company heading in rows 2 to 4 without a
// logo, then rows appended one at a time; column headings bold on grey or
// on the 3-D light colour, with the design's widths; count rows "Total ...
// (n)" bold in column 1.
//
//     hoja_personal(c, contexto, h, 5, 6, titulo, fondo);
//     encabezados_personal(h, {{"Trabajador", 40}, {"Tipo Permiso", 15}});
//     ...
//     cuenta_personal(h, "Permisos", n);      // "Total Permisos (3)"
#include <QColor>
#include <QString>
#include <optional>
#include <vector>

#include "bd/resultado.h"
#include "common/consulta_reporte.h"

class Conexion;
class Hoja;
struct Contexto;

// A column heading and its design width (in digits, ancho_digitos).
struct ColumnaPersonal {
    QString titulo;
    double ancho = 0;  // 0: the width is left as it is
};

// Sizes the sheet (rows, columns) and writes the company heading with the
// title, without logo.
void hoja_personal(Conexion& c, const Contexto& contexto, Hoja& h, int filas, int columnas, const QString& titulo,
                   const QColor& fondo);
// The widths of the columns from column 1 on, in digits.
void anchos_personal(Hoja& h, const std::vector<double>& anchos);
// The headings on row `fila` from column 1, the whole row bold on `color`,
// and their widths.
void encabezados_en_fila(Hoja& h, int fila, const std::vector<ColumnaPersonal>& columnas, const QColor& color);
// The same on a new row appended at the end; answers its number.
int encabezados_personal(Hoja& h, const std::vector<ColumnaPersonal>& columnas, const QColor& color);
// One labelled value: the label bold in `col`, the value beside it.
void dato_personal(Hoja& h, int fila, int col, const QString& etiqueta, const QString& valor);
// "Total " + texto + " (" + n + ")", bold in column 1, on a new row.
int cuenta_personal(Hoja& h, const QString& texto, qint64 n);

// The order choice of the worker lists: 0 "Apellido", 1 "Nombre", 2
// "Código"; on trabajador, or on its alias "a".
extern const ClaveOrden orden_trabajador[3];
extern const ClaveOrden orden_trabajador_a[3];
// Part of the first name or of the surname, bound; nothing when empty.
void nombre_contiene(ConsultaReporte& q, const QString& texto);

// The worker code of a filter: none when empty, the number when the text is
// a whole number, else "Debe especificar un trabajador".
Resultado<std::optional<int>> codigo_personal(const QString& texto);
// A code bound of a range ("Desde:", "Hasta:"): the whole number, none for
// any other text.
std::optional<int> cota_codigo(const QString& texto);
