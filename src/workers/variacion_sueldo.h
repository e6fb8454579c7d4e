#pragma once
// The mass salary change: many workers' monthly salary (trabajador.sueldo)
// or one numeric additional field (valor_1) set at once to the same amount
// or moved by a percentage, each change leaving its row in the salary
// history (trab_hist_sdo) and its audit row, all in one transaction.
//
//     FiltroVariacion f;                       // every worker not liquidated
//     auto filas = listar_variacion(f);        // current values, 2 decimals
//     Decimal n = nuevo_sueldo(2500_d, 8_d, true);   // 2700.00
//     procesar_variacion({{12, "Pérez", "Ana", 2500_d, n}}, {}, {}, {}, fecha);
#include <QDate>
#include <QString>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct Contexto;
class ControlLista;

struct FiltroVariacion {
    int tipo_trabajador = 0;  // 0: all
    int dpto = 0;             // 0: all
    int cargo = 0;            // 0: all
    QString texto;            // part of the name or surname; empty: all
    QString campo;            // the numeric additional field's id; empty: the salary
};

struct FilaVariacion {
    int id = 0;
    QString apellido;
    QString nombre;
    QDate fecha_ingreso;
    QString condicion;
    QString departamento;
    QString sexo;
    Decimal actual;  // the salary or the field's valor_1, at the 2 decimals shown (0 when null)
};

// The workers under the filter, by surname and name; liquidated workers are
// never listed, and in field mode only those with a row of the field.
Resultado<std::vector<FilaVariacion>> listar_variacion(Conexion& c, const FiltroVariacion& filtro);

// The numeric additional fields (kind 1) on file, distinct, by description.
struct CampoNumerico {
    QString id;
    QString descripcion;
};
Resultado<std::vector<CampoNumerico>> campos_numericos(Conexion& c);

// "(Todos)" (id 0) and the positions by description, each with its id_cargo.
void cargar_cargos_filtro(Conexion& c, ControlLista& control);

// The new value of a current value `actual` for the typed `valor`, at 2
// decimals (half away from zero): `valor` itself without `porcentaje`;
// with it, actual × (1 + valor/100) for a valor above 0 and
// actual ÷ (1 + |valor|/100) otherwise, so -10 undoes +10.
Decimal nuevo_sueldo(const Decimal& actual, const Decimal& valor, bool porcentaje);

struct CambioSueldo {
    int id_trabajador = 0;
    QString apellido;
    QString nombre;
    Decimal actual;
    Decimal nuevo;
};

// Refuses, before anything is written, a change whose amounts cannot go as
// they are: a new salary of 0 or less ("El campo Sueldo Nuevo de Pérez
// Ana «0» debe ser mayor que 0"), a new value the record's column (the
// salary, or the field's valor_1) or the history's cannot hold, or a
// current value the history cannot hold ("El campo Sueldo Nuevo de Pérez
// Ana admite hasta 99.999.999,99"). The window asks it before its question.
Resultado<void> verificar_variacion(Conexion& c, const std::vector<CambioSueldo>& cambios, const QString& campo);

// Applies the changes in one transaction: per change the salary (empty
// `campo`) or the field's valor_1, a history row dated `fecha` (actual to
// nuevo, ths_var = campo, ths_var_nom = descripcion) and the audit row
// (module "Sueldos") "Actualizó sueldo|bono del trabajador <apellido>
// <nombre> de <actual> a <nuevo>", with " " + `texto_campo` in field mode.
// What verificar_variacion refuses refuses the run before anything is
// written. Nothing stays of a run that fails.
Resultado<void> procesar_variacion(Conexion& c, const Contexto& contexto, const std::vector<CambioSueldo>& cambios,
                                   const QString& campo, const QString& descripcion, const QString& texto_campo,
                                   const QDate& fecha);
