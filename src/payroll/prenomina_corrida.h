#pragma once
// The pre-payroll run in hand, as the pre-payroll window chooses it (a
// process, a worker type, a period and optionally a branch), and what that
// window does on it besides the engine's calculation and the conversion:
// the process's kind flags, the guards of the conversion, the run's
// observation, its deletion and the deletion of the payroll's custom worker
// list.
//
// Every statement binds its values. A run's lines are those of its process
// whose start and end fall on the run's two days (whatever time of day the
// database keeps with them).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "common/consulta_reporte.h"

class Conexion;

struct SeleccionPrenomina {
    int id_proceso = 0;
    // A worker type's id (its lines alone); 0 every type; -1 the custom
    // worker list, whose lines carry -1.
    int tipo_trabajador = 0;
    QDate desde;
    QDate hasta;
    // Above 0: the lines of that branch alone (suc_id).
    int id_sucursal = 0;
    // Above 0: that worker's lines alone (the worker window's run).
    int id_trabajador = 0;
    // Every line of the process, of any worker type and dates (the
    // collective vacation run); the type, dates, branch and worker above
    // are then not looked at.
    bool proceso_entero = false;
};

// The kind flags of a payroll process (trab_tipo_nomina).
struct FlagsProceso {
    bool vacacion = false;
    bool prestamo = false;
    bool utilidad = false;
};
// Reads the process's flags into `flags`; a process without row leaves
// them as they were. The statement's failure when it fails.
Resultado<void> cargar_flags_proceso(Conexion& c, int id_proceso, FlagsProceso& flags);

// A worker of the run whose net pay is negative: his net (his money lines,
// lineas_del_neto of payroll/total_pagado.h, added exactly and judged to
// the cent: one that rounds to 0,00 is no negative) and the deductions that
// take it below 0, the largest first.
struct DeduccionNegativa {
    QString concepto;
    Decimal monto;          // negative, as stored
    bool prestamo = false;  // a loan instalment (a deduction of a loan concept)
};
struct TrabajadorNegativo {
    int id = 0;
    QString nombre;  // "nombre apellido"
    Decimal neto;    // to the cent
    std::vector<DeduccionNegativa> deducciones;
};
// By name; read by a set statement for the run and one per block of those
// workers. Runs on the connection given (the conversion asks again inside
// its transaction).
Resultado<std::vector<TrabajadorNegativo>> trabajadores_negativos(Conexion& c, const SeleccionPrenomina& corrida);
// How many they are.
Resultado<int> trabajadores_en_negativo(Conexion& c, const SeleccionPrenomina& corrida);

// The processed payrolls, of any process, that start or end inside the
// period: one line each, "<worker type> Desde DD/MM/YYYY Hasta DD/MM/YYYY",
// each followed by a line break; empty when there are none.
Resultado<QString> nominas_superpuestas(Conexion& c, const QDate& desde, const QDate& hasta);

// Stores the observation, exactly as given, on every line of the run's
// process and dates (of the worker type when it is above 0; every type
// otherwise).
Resultado<void> guardar_observacion(Conexion& c, const SeleccionPrenomina& corrida, const QString& observacion);

// Deletes the run's lines: of the worker type when it is not 0 (the custom
// list's alone for -1), of every type for 0; every branch; the worker's
// alone when one is given.
Resultado<void> eliminar_prenomina(Conexion& c, const SeleccionPrenomina& corrida);

// A run of the custom list (worker type -1, the whole list) goes on only
// while the payroll's custom list holds a worker; with none it refuses
// saying so and what to do: choose "(Todos)" or a worker type in "Nómina:",
// or fill the list (choosing "Personalizada" there opens its window).
Resultado<void> exigir_lista_personalizada(Conexion& c, const SeleccionPrenomina& corrida);

// Empties the payroll's custom worker list; its workers stay in the
// vacation and the loans lists they stand in.
Resultado<void> eliminar_lista_personalizada(Conexion& c);

// The run as the audit rows name it: "<process> de la nómina <type> del
// período DD/MM/YYYY al DD/MM/YYYY".
QString descripcion_corrida(const QString& proceso, const QString& tipo, const QDate& desde, const QDate& hasta);

// The condition on a run's lines in a statement of the payroll room, the
// table named by `alias` ("a." before each column; empty: none): the
// process, the worker type when it is above 0, the two days, the worker
// when one is given and, with `con_sucursal`, the branch when one is
// chosen. Its values in order.
CondicionSql condicion_corrida(const SeleccionPrenomina& corrida, const QString& alias, bool con_sucursal);
