#pragma once
// "Listado de trabajadores tallas y medidas al <today>": the workers who are
// not liquidated with height, weight and clothing sizes, one row each from
// row 7 (size 8), then "Total trabajadores (n)". Every size and measure is
// also a filter, chosen from the distinct values of all workers.
//
// Sheet of 11 columns, designed: row 6 the headings on silver (192); the
// company heading is written by the first run. Not locked.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

struct FiltroTallas {
    int tipo_trabajador = 0;
    QString buscar;  // part of the first name or the surname
    QString sexo;    // "Femenino", "Masculino"; empty: "(Todos)"
    int sucursal = 0;
    int dpto = 0;
    int cargo = 0;
    int orden = 0;  // 0 "Apellido", 1 "Nombre", 2 "Código"
    std::optional<Decimal> estatura;
    std::optional<Decimal> peso;
    std::optional<QString> franela;
    std::optional<QString> chemise;
    std::optional<QString> camisa;
    std::optional<QString> pantalon;
    std::optional<QString> bota;
    QDate hoy;
};

// A list entry: the text shown and the value the filter takes (a Decimal
// for height and weight, else the text).
struct ValorTalla {
    QString texto;
    QVariant valor;
};
// The distinct values of a size or measure column of all workers (estatura,
// peso, pantalon, bota, franela, chemise, camisa); height and weight shown
// with the decimal comma ("1,75").
Resultado<std::vector<ValorTalla>> valores_talla(Conexion& c, const QString& columna);

// The designed sheet: 6 rows, 11 columns, the headings of row 6.
void preparar_tallas(Hoja& h);
Resultado<void> tallas_medidas(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroTallas& f,
                               const QColor& fondo);
