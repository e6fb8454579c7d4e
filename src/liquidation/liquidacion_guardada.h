#pragma once
// A stored liquidation drawn again on the window's grid, in the layout of
// the calculation sheet, without recomputing any amount: the header values
// and every line come back as they were stored, its overdue-vacation blocks
// and its comparison of Article 142 in their places. Only what describes
// the worker today (his name line, hire date, position and accounts, which
// the window loads before it draws) is taken afresh, and the comparison of
// a liquidation stored before its lines kept their places (from the ledger
// at the stored egress date).
#include <QColor>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "liquidation/hoja_liquidacion.h"
#include "liquidation/nomina_saldada.h"

class Conexion;
class Hoja;
struct Contexto;

// The header of a stored liquidation and its worker.
struct EncabezadoLiquidacion {
    int id = 0;
    int id_trabajador = 0;
    QDate egreso;
    QString motivo;
    Decimal dias, sueldo, diario, integral;
};
// nullopt when no liquidation has that number (one deleted meanwhile) or its
// worker is gone.
Resultado<std::optional<EncabezadoLiquidacion>> leer_encabezado_liquidacion(Conexion& c, int id_liquidacion);

// What the saved sheet takes from the window once it has loaded the worker
// of the liquidation.
struct EntradaLiquidacionGuardada {
    int id_liquidacion = 0;                      // the liquidation open in the window
    QString nombre;                              // txtNombre: the name line
    QDate ingreso;                               // DTPIngreso
    QString cargo;                               // his position's description
    QString cuenta_prestaciones;                 // cc_pso: the comparison's account
    std::vector<LineaLiquidacion> otras_lineas;  // other lines not stored yet
    QString empresa_razon_social;
    QString empresa_ciudad;
};

// The six boxes the stored lines set: the later assignment whose
// description contains the box's text wins; nullopt: none (the box shows
// "0,00").
struct CajasLiquidacionGuardada {
    std::optional<Decimal> interes;     // txtIntPres: "Intereses Sobre Prestaciones", its amount
    std::optional<Decimal> vacaciones;  // txtDV: "Vacaciones Fraccionadas", its days
    std::optional<Decimal> bono;        // txtDBV: "Bono Vacacional"
    std::optional<Decimal> cesta;       // txtCT: "Cesta Tickets"
    std::optional<Decimal> art80;       // txt80Lott: "Indemnización"
    std::optional<Decimal> utilidad;    // txtUtil: "Utilidades ART."
    // txtvVenc: the overdue-vacation blocks it stores, each a period paid;
    // nullopt for a liquidation stored before its lines kept their blocks.
    std::optional<int> vencidas;
    // The interest line says the clerk typed its figure
    // (interes_escrito_a_mano); otherwise it was the ledger's.
    bool interes_escrito = false;
};

struct HojaLiquidacionGuardada {
    Decimal total_asignaciones;
    Decimal total_deducciones;  // negative
    Decimal neto() const { return total_asignaciones + total_deducciones; }
    // One per stored line of either sign and per other line not yet
    // stored, with its account, description and amount.
    std::vector<LineaPago> lineas_pago;
    // The runs of processed payroll its lines settle (nomina_saldada.h).
    std::vector<NominaSaldada> nominas_saldadas;
    CajasLiquidacionGuardada cajas;
    // A net of 0 or below: what the worker owes (adeudo_liquidacion), said
    // under the net; empty otherwise.
    QString adeudo;
    // The net in words that could not be written (one too large), for the
    // window to show.
    std::vector<Fallo> avisos;
};

// Draws the saved sheet of e.id_liquidacion (nothing for a number below
// 1): the company heading; the header block with the stored days, salaries
// (the integral salary's row hidden when 0, as the live sheet had it) and
// reason; each stored overdue-vacation block (its lines counted and paying,
// its totals and FAOV drawn again from them) and the stored comparison of
// Article 142, or, for a liquidation stored before lines kept their places,
// the comparison from the ledger when it has a Literal C amount above 0 at
// the stored egress date; the stored assignments by line id, then the other
// lines above 0 (mark -1), counted; the stored deductions, then the other
// lines below 0, each paying its amount; the plain totals, the net and the
// receipt declaration. The sheet is not locked. Writes the audit row
// "Visualizó liquidación nro N del trabajador <nombre>".
//
// Everything is read before anything is drawn: a failure (the liquidation
// gone meanwhile) leaves the grid cut back to its first 5 rows.
Resultado<HojaLiquidacionGuardada> ver_liquidacion(Conexion& c, const Contexto& contexto,
                                                   const EntradaLiquidacionGuardada& e, Hoja& h,
                                                   const QColor& fondo_ventana);
