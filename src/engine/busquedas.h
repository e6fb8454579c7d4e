#pragma once
// Look-ups the engine and other subsystems share: the period number and
// year of a calendar period, a worker's cost centre and additional ledger
// account, the total of a receivable document, and the kinds of absence for
// a list. (The highest priority of a process's concepts is the
// definitions' siguiente_prioridad, definitions/conceptos.h; manual values
// are stored and found in definitions/valores_manuales.h.)
//
// The look-ups answer the failure of their statement when it fails; the
// caller shows it. None writes.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

class ControlLista;

// The period number and year of the process's calendar period
// (trab_proceso_calendario) that has exactly these dates, compared by their
// parts. With no such period, or where its column is NULL, the start date's
// month stands for the period and its year for the year.
struct PeriodoCalendario {
    int periodo = 0;
    int anio = 0;
};
Resultado<PeriodoCalendario> periodo_calendario(Conexion& cx, const QDate& desde, const QDate& hasta, int id_proceso);

// A worker's cost centre: his department's (dpto.dpt_cc) when it is set,
// else his worker type's (trab_tipo_empleado.id_cc) when above 0, else none.
// None as well when the worker, his department or his type is missing.
struct CentroCosto {
    // The cost centre found; empty when none.
    std::optional<int> valor_intercambio;
    // As the payroll lines store it (id_par): the number as text, or empty.
    QString texto() const { return valor_intercambio ? QString::number(*valor_intercambio) : QString(); }
};
Resultado<CentroCosto> centro_costo_trabajador(Conexion& cx, int id_trabajador);
// The same rule on values a set read gave: whether the worker's department
// exists, its dpt_cc and his type's id_cc (NULL: a null QVariant).
CentroCosto centro_costo_de(bool hay_dpto, const QVariant& dpt_cc, const QVariant& id_cc);

// The code of the ledger account (plan_cuentas.codigo) of the worker's
// additional account of the kind `cta_adicional` (trab_cta); empty when he
// has none, or when its code is not in the chart of accounts. The lowest
// code when he has several of that kind.
Resultado<QString> cuenta_adicional_trabajador(Conexion& cx, int cta_adicional, int id_trabajador);

// The total of a receivable document (ren_cxc lines of the type and
// number): each line's amount divided by its preferential rate when that
// rate is above 0, else the amount itself; the sum rounded to 2 decimals,
// halves to the even one. 0 when the document has no line.
Resultado<Decimal> total_documento_cxc(Conexion& cx, const QString& tipo_doc, int numero);

// Fills the control with the kinds of absence: "(Todos)" with `modo` 1, else
// "(Seleccione)" (data 0), then "Permisos", "Reposos", "Faltas
// Justificadas" and "Faltas Injustificadas", whose data 1 to 4 is their code
// in trab_permisos.tp_tipo; the first entry selected.
void cargar_tipos_permiso(ControlLista& control, int modo);
