#pragma once
// The budget report of the cost centres ("Reporte Presupuesto"): for a year
// and one month or the whole year, each cost centre's budget of the month
// (trab_ppto_mes) against what was executed on it, from the purchases
// charged to it ("Administrativo") or from the journal lines posted to it on
// the ledger accounts that ctroc_ctac lists for it ("Contable"), one section
// per cost-centre type with its total row, and optionally the inventory
// outflows of the section's centres.
//
// Amounts are exact; a failed read answers its statement's failure.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;
struct DatosEmpresa;
class ControlLista;
class Hoja;

// "Enero" .. "Diciembre".
const QStringList& meses_presupuesto();

// "Cálculos:": purchases or journal entries.
enum class CalculoPresupuesto { Administrativo = 0, Contable = 1 };

// The budget of the centre for month `mes` (1..12) of the year: the row
// dated the month's last day; its tpm_mon when above 0, else its tpm_tot;
// 0 without a row.
Resultado<Decimal> monto_mes_partida(Conexion& c, int anio, int mes, int centro);
// What was executed on the centre in month `mes` of the year.
Resultado<Decimal> monto_mes_ejecutado(Conexion& c, int anio, int mes, int centro, CalculoPresupuesto calculo);
// What was executed on the centre from 1 January to the end of month `mes`.
Resultado<Decimal> saldo_mes_ejecutado(Conexion& c, int anio, int mes, int centro, CalculoPresupuesto calculo);

// The years of the payroll lines (trab_nomina.fecha_inicio), in order.
Resultado<QList<int>> anios_presupuesto(Conexion& c);
// "(Todos)" (id 0, selected) and the cost-centre types.
void cargar_tipos_centro(Conexion& c, ControlLista& control);
// "(Todos)" (id 0, selected) and the cost centres of the type, or of every
// type (0), each then read as its type, " / " and its description.
void cargar_centros_costo(Conexion& c, ControlLista& control, int tipo_centro);

struct FiltrosPresupuesto {
    int anio = 0;         // 0: not chosen
    int mes = 0;          // 1..12; 0: "(Todos)"
    int tipo_centro = 0;  // 0: every type
    int centro = 0;       // 0: every centre
    CalculoPresupuesto calculo = CalculoPresupuesto::Administrativo;
    bool inventario = false;  // "Incluir Movimientos de Inventarios"
};

// Lays the report on the sheet after cutting it back to its five heading
// rows: the company heading titled "Presupuesto año <year> mes <month or
// "Enero - Diciembre">", 34 columns for the whole year or 12 for one month,
// the first ten frozen, one section per type that has centres, and locks it.
// For the whole year the inventory block covers the year. Refused without
// a year ("Seleccione el año del presupuesto"), the sheet left as it was; a
// failure leaves the rows laid so far, unlocked.
Resultado<void> construir_presupuesto(Conexion& c, const DatosEmpresa& empresa, Hoja& h, const FiltrosPresupuesto& f,
                                      const QColor& fondo_ventana);
