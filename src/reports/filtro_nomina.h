#pragma once
// The filters of the payroll total reports (totals by concept, totals by
// worker) as values: what their shared filter frame holds. The windows fill
// it from their controls and hand it to the builders; the first entry of a
// list (0, an empty text) means no restriction.
#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

#include "bd/resultado.h"
#include "payroll/total_pagado.h"

class Conexion;

struct FiltroNomina {
    bool oficial = true;  // the processed payroll (trab_nomina), else the pre-payroll
    int id_proceso = 0;
    int id_nomina = 0;  // the worker type (the lines' id_nomina)
    QDate desde;
    QDate hasta;
    int id_trabajador = 0;
    int id_dpto = 0;
    int id_sucursal = 0;
    QString sucursal;    // the branch's name, for the title
    QString forma_pago;  // "CC", "CA", "DP", "EF", "OT", "CH"; empty: every form
    int id_banco = 0;
    QString banco;  // the bank's name, for the title

    // "trab_nomina" or "trab_pre_nomina".
    QString tabla() const;
    // The period's run for total_pagado_periodo.
    CorridaPago corrida() const;
    // The lines the payment-form totals take: those within the dates, as
    // the report's body, of the workers of the branch, the payment form and
    // the bank (never the worker or the department).
    FiltroTotalPagado pagos() const;
};

// The payment forms of the frame's list, after "(Todos)".
QStringList formas_pago();

class ConsultaReporte;
class ControlLista;

// A worker type or a department of the grouped layouts.
struct GrupoReporte {
    int id = 0;
    QString descripcion;
};
// The groups of a statement: the id in column `columna`, the description
// after it.
Resultado<std::vector<GrupoReporte>> leer_grupos(Conexion& c, const ConsultaReporte& q, int columna = 0);
// The departments of each worker type, of a statement that gives the type,
// then the department's id and its description.
Resultado<QHash<int, std::vector<GrupoReporte>>> leer_grupos_por_tipo(Conexion& c, const ConsultaReporte& q);

// The frame's list fillers (each empties the list first; a failure goes to
// the list, which keeps what was added):
// departments, "(Todos)" first;
void cargar_dptos_reporte(Conexion& c, ControlLista& lista);
// banks by description, "(Entidad Bancaria)" first;
void cargar_bancos_reporte(Conexion& c, ControlLista& lista);
// "(Todos)", then the workers of the worker type as surname, a blank and
// first name, their ids as data ("(Todos)" alone for type 0).
void cargar_trabajadores_tipo(Conexion& c, ControlLista& lista, int id_tipo);
