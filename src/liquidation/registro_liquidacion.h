#pragma once
// The stored liquidations: one header in enc_liquidacion (number, worker,
// egress date, the sheet's credited days, monthly, daily and integral
// salary, reason) and its lines in ren_liquidacion (account, description,
// days, signed amount, mark: 0 a computed line, -1 an other line). Saving
// stores what the sheet on the grid shows; the lines go with their header
// when it is deleted (cascading key).
//
// Every value is bound: descriptions and reasons are stored as typed,
// apostrophes and trailing blanks included (cut to their column's length,
// 200 and 100 characters counted as the server counts them, so that both
// kinds keep the same); a character the column cannot hold (the server's
// latin1) or broken text refuses the save, naming the field. Amounts are
// read back at 2 decimals, days and salaries at 5; a value, typed or
// computed, that its column cannot hold as it stands (the header's
// 99.999.999,99, a line's amount of 99.999.999,99; money beyond the cent)
// refuses the save before anything is written, naming the header's caption
// or the line, never clipped or rounded by the database.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "liquidation/hoja_liquidacion.h"
#include "liquidation/nomina_saldada.h"

class Conexion;
class Hoja;
struct Contexto;

// The header's values that saving takes from the sheet.
struct ValoresLiquidacion {
    Decimal dias;      // "Días Acreditados"
    Decimal sueldo;    // "Sueldo Mensual"
    Decimal diario;    // "Salario Diario"
    Decimal integral;  // "Salario Integral"
    QString motivo;    // "Motivo"
};

// Writes the header of liquidation `id_liquidacion`: a new one (0) gets the
// highest number plus one, drawn inside the caller's transaction (a number
// another clerk took meanwhile makes it take the next); an existing one has
// its date and values rewritten, never its worker. Answers the number.
Resultado<int> guardar_liquidacion(Conexion& c, int id_liquidacion, int id_trabajador, const QDate& egreso,
                                   const ValoresLiquidacion& v);

// How the sheet showed a line: its salary (0: none) and that salary's name,
// and its block: the assignments, the deductions, or another block named by
// its heading (an overdue-vacation block, the comparison of Article 142). A
// line stored without it (an other line of the dialog) shows its amount
// over its days and stands in the block of its sign.
struct PuestoRenglon {
    Decimal salario;
    bool deduccion = false;
    QString bloque;  // the heading of a block other than the assignments and deductions
    QString tipo_salario;
    std::optional<NominaSaldada> nomina;  // the run of processed payroll it settles
};

// Why a line cannot be written as it stands: its days (by their whole
// part), amount or salary beyond its column ("El campo Monto de
// <descripción> admite hasta 99.999.999,99"), or its amount beyond the
// cent ("El campo Monto de Descuento Uniforme admite 2 decimales": money,
// whatever the column keeps). Asked by guardar_renglon_liquidacion, and by
// the other lines' dialog as they are typed.
Resultado<void> verificar_renglon_liquidacion(Conexion& c, const LineaLiquidacion& l,
                                              const std::optional<PuestoRenglon>& puesto = std::nullopt);

// Updates stored line `ren_id` (its mark stays), or, when `ren_id` is 0 or
// -1, inserts a line of liquidation `id_liquidacion` with that mark; with
// the place it had on the sheet, or none.
Resultado<void> guardar_renglon_liquidacion(Conexion& c, int id_liquidacion, int ren_id, const LineaLiquidacion& l,
                                            int marca, const std::optional<PuestoRenglon>& puesto = std::nullopt);
// Deletes stored line `ren_id` (0: none).
Resultado<void> eliminar_renglon_liquidacion(Conexion& c, int ren_id);

// The stored other lines (ren_man -1) of a liquidation, by line id.
struct RenglonLiquidacion {
    int ren_id = 0;
    LineaLiquidacion linea;
};
Resultado<std::vector<RenglonLiquidacion>> otras_lineas_guardadas(Conexion& c, int id_liquidacion);

// What "Guardar" stores: the liquidation open in the window (0 a new one),
// the worker code as typed, the egress date, the name line for the audit
// row, and the sheet. Rows 11 to 15 give the header; every row below it
// (from 16: an overdue-vacation block's first lines stand on rows 18 and
// 19) whose mark (column 10) is a number of at least -1 gives a line, and
// so does each line of the comparison of Article 142 (mark -2, stored with
// it so that the liquidation reopens with the comparison it was paid by):
// column 9 the account, 2 the description, 5 the days, 6 the salary, 8 its
// name, 7 the amount (a cell without a number gives 0), 11 the run it
// settles (clave_nomina_saldada), and its block by the heading
// above it (the deductions below "DEDUCCIONES"; an overdue-vacation block
// and the comparison by their headings). Totals rows are not stored.
struct GuardadoLiquidacion {
    int id_liquidacion = 0;
    QString codigo;
    QDate egreso;
    QString nombre;
};
// In one write transaction: the header, the liquidation's lines replaced by
// the sheet's (new line ids), its loans recorded in them, the audit row
// "Actualizó liquidación nro N del trabajador <nombre>". Answers the
// number. Refused before writing when the code is no whole number or the
// sheet has no header block; and, first in the transaction, under the
// conversion's lock on him (tomar_trabajador_conversion, as his payment, a
// conversion and a repayment take it), as a conflict with nothing written
// when his processed payroll past the egress is not what the sheet settles
// (texto_nomina_sin_saldar of liquidation/pago_liquidacion.h: a run it
// settles deleted, calculated again or converted over since the sheet was
// built, or a run converted since that it does not settle), then " No se
// guardó nada.".
//
// What the sheet deducts of loans (prestamos_de_hoja) is the save's: a
// saved liquidation (its worker stays) first gives back what it recorded
// before (loans/prestamos_liquidados.h), then the deduction meets his loan
// balance as it stands under the lock (exigir_prestamos_en_saldo: a
// repayment or a run converted since the sheet was drawn refuses it) and
// is recorded in his loans, their plans lowered; with a net below 0, what
// he still owes stays owed on them (the loans less the debt are recorded). `prestamos_hecho`, when
// given, receives what that did (texto_prestamos_guardados, then the
// plans' changes; empty when it deducts none).
Resultado<int> guardar_hoja_liquidacion(Conexion& c, const Contexto& contexto, const GuardadoLiquidacion& g,
                                        const Hoja& hoja, QString* prestamos_hecho = nullptr);

// What a drawn sheet (a calculation or a saved liquidation) deducts of
// loans: its computed loans line of the deductions, «Préstamos:» plus
// «Abonos a Préstamos:» (descripcion_prestamos; an other line the clerk
// named so is his own deduction, not the loans'), in cents; 0 when none.
// The save records it and the payment pays it.
Decimal prestamos_de_hoja(const Hoja& hoja);

// "Los 600,00 de préstamos que descuenta quedan abonados a sus préstamos
// desde que se guarda: ...": what saving says of a sheet deducting loans.
QString texto_prestamos_guardados(const Decimal& prestamos);

// What "Guardar" asks before its question, as it asks again in its
// transaction: the worker's processed payroll past the egress is what the
// sheet settles (`saldadas`: a run it settles deleted or calculated again
// elsewhere since the sheet was drawn, or one converted since, refuses by
// rule with texto_nomina_sin_saldar, then " No se guardó nada."). A code
// that is no whole number asks nothing (the save refuses it).
Resultado<void> verificar_guardado_liquidacion(Conexion& c, const QString& codigo, const QDate& egreso,
                                               const std::vector<NominaSaldada>& saldadas);

// What "Guardar" says beside its outcome when the worker (the code as
// typed) has pre-payroll still waiting to be converted whose days run past
// the egress: "Tiene pre-nómina sin convertir después de su egreso del
// DD/MM/YYYY: <process> del ... al ..., neto ...; .... Calcúlela de nuevo
// en Pre-Nómina antes de convertirla: no se le pagan días después de su
// egreso."; empty when there is none (or the code is no whole number).
Resultado<QString> aviso_prenomina_pendiente(Conexion& c, const QString& codigo, const QDate& egreso);

// The saved list, newest egress first.
struct LiquidacionListada {
    int id = 0;
    QDate egreso;
    QString trabajador;  // nombre + a blank + apellido
};
Resultado<std::vector<LiquidacionListada>> listar_liquidaciones(Conexion& c);

// The saved liquidation of the worker for that egress date (the latest
// numbered when there are several); 0 when there is none.
Resultado<int> liquidacion_guardada_de(Conexion& c, int id_trabajador, const QDate& egreso);

// The egress on record for the worker, which the liquidation window loads
// when he is chosen: his record's egress date (set when a liquidation of
// his is paid) unless it comes before his hire (an earlier employment),
// with the reason of his liquidation saved for that date (empty: none
// saved); with none on his record, the egress and reason of his latest
// liquidation saved for his employment. nullopt: neither (or no such
// worker).
struct EgresoEnFicha {
    QDate egreso;
    QString motivo;
};
Resultado<std::optional<EgresoEnFicha>> egreso_en_ficha(Conexion& c, int id_trabajador);

// What the deletion's question says of the liquidation's loans: "Descuenta
// 600,00 de sus préstamos: al eliminarla vuelven a deberse, ..."; empty
// when it recorded none.
Resultado<QString> texto_eliminar_liquidacion(Conexion& c, int id_liquidacion);

// Deletes the liquidation (its lines with it), gives back what it recorded
// of his loans (loans/prestamos_liquidados.h: their lines and the
// instalments it took) and writes the audit row "Eliminó liquidación nro N
// del trabajador <trabajador>", in one transaction, under the conversion's
// lock on its worker. One that recorded loans while the payment of his
// employment stands is refused naming it (rechazo_liquidacion_pagada: that
// payment deducted them; annul it first). `prestamos_hecho`, when given,
// receives what went back ("Vuelven a deberse 600,00 de sus préstamos,
// ..."; empty: nothing).
Resultado<void> eliminar_liquidacion(Conexion& c, const Contexto& contexto, int id_liquidacion,
                                     const QString& trabajador, QString* prestamos_hecho = nullptr);
