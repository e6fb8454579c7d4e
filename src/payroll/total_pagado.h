#pragma once
// The pay of a processed payroll run: the total of its lines of concepts
// that make up the pay (movement type "Total", no contribution concepts),
// for the workers a filter leaves, which the payment window shows and the
// bank files write. The run, the table and the filters are values; every
// one is bound, and the amounts are added exactly.
//
// What a worker is paid is one rule, lineas_del_neto: the receipts, the
// bank files, the payment and the conversion's question read it alone.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "bd/decimal.h"
#include "bd/resultado.h"

class Conexion;

// The lines of `tabla` (alias `a`) that make up a worker's net pay: the
// money lines he is paid or has withheld, of concepts of movement type
// "Total" that are no employer contribution (aportes 0); day and quantity
// counters ("Cantidad", "Monto") and contributions stay out. " from ...
// where ..." joining the lines' worker as `b`, their concept as `d` and the
// concept's process as `c`; the caller appends its conditions, each
// beginning " and ". `tabla` is a plain name the caller gives (checked by
// total_pagado_periodo when it comes from elsewhere). Of trab_nomina it
// leaves out a saved liquidation's loan repayments (id_liq,
// loans/prestamos_liquidados.h): the liquidation's, no payroll's, so no
// payment, file, receipt or run's net takes them.
QString lineas_del_neto(const QString& tabla);

// The same rule as a column over every line of `tabla` (alias `a`): " from
// ..." joining (left) their concept as `d` and its process as `c`, and the
// expression, 1 for a money line and 0 for any other. A line of a worker no
// longer on file is read with the others (lineas_del_neto leaves it out);
// the caller leaves out the liquidation's lines.
QString conceptos_del_neto(const QString& tabla);
QString es_linea_del_neto();

// A run of a payroll table: the process and the worker type (the lines'
// id_nomina), 0 standing for every one, and the period's two days.
struct CorridaPago {
    int id_proceso = 0;
    int id_nomina = 0;
    QDate desde;
    QDate hasta;
};

// The workers a payment takes, by their bank account: an account kind
// (trabajador.tipo_cb) among those listed, or, when a bank is given, that
// bank's workers of every kind (trabajador.id_banco); with `excluir` the
// workers whose kind is none of those listed (a worker without a kind is
// neither). Empty and 0: all.
struct FiltroCuentasTrabajadores {
    QStringList tipos_cuenta;
    qint64 id_banco = 0;
    bool excluir = false;
};

// The filter's conditions on the worker table under the alias `b`, each
// beginning " and ", with their values appended to `valores`; empty when
// it takes every worker.
QString condicion_trabajadores(const FiltroCuentasTrabajadores& filtro, QVariantList& valores);

// The run's process and worker type as conditions on the line table under
// the alias `a` (" and a.id_proceso=?", " and a.id_nomina=?"; 0 asks for a
// line that carries one, "<>0"), with their values appended.
QString condicion_corrida(const CorridaPago& corrida, QVariantList& valores);

// What else narrows the total.
struct FiltroTotalPagado {
    FiltroCuentasTrabajadores trabajadores;
    bool sin_pagar = false;    // only the lines without a payment date
    bool pagadas = false;      // only the lines with one
    qint64 id_trabajador = 0;  // the lines of that worker; 0: any
    QString forma_pago;        // the workers of that account kind (tipo_cb); empty: any
    qint64 id_sucursal = 0;    // the workers of that branch (trabajador.cla_id); 0: any
    // The workers of that bank (trabajador.id_banco) whatever the account
    // kinds say; none: any bank.
    std::optional<qint64> id_banco;
    QDate fecha_pago;  // the lines paid that day; invalid: any
    // The lines that fall within the run's two days (start on or after the
    // first, end on or before the second), as a report over a date range
    // takes them, instead of those of exactly that period.
    bool dentro_del_periodo = false;
};

// The filter's conditions on the lines (alias `a`) and their workers (alias
// `b`), each beginning " and ", with their values appended. The statement
// also joins the lines' concepts as `d` and their processes as `c`.
QString condicion_total_pagado(const FiltroTotalPagado& filtro, QVariantList& valores);

// The total of the run's lines in `tabla` ("trab_nomina", or another line
// table of the same columns) whose start and end fall on the run's two
// days (or within them, as the filter says); 0 when there is none. Fails on a table name that is no plain name
// and when the reading fails.
Resultado<Decimal> total_pagado_periodo(Conexion& c, const QString& tabla, const CorridaPago& corrida,
                                        const FiltroTotalPagado& filtro = {});
