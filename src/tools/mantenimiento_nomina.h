#pragma once
// The one-shot repairs of the payroll maintenance window and the copy of
// worker types, positions and departments from another company.
//
// Each data repair is one transaction: a failure changes nothing and
// answers the database's error. The schema repairs are upgrade steps
// (tools/datos/*.pasos) run by the upgrade runner in each kind's form: a
// second run finds them done and succeeds.
#include <QString>
#include <functional>

#include "bd/conexion.h"
#include "bd/resultado.h"

// Every positive line of a deduction concept (matched by process and
// concept id) turns negative, in the pre-payroll and in the processed
// payroll. Answers the lines changed.
Resultado<int> corregir_deducciones(Conexion& c);

// Period and year of the processed lines whose period is NULL or 0, from
// their start date. Answers the lines changed.
Resultado<int> corregir_periodo_anio(Conexion& c);

// The cost centre (id_par) of every processed line whose worker exists,
// by the worker's rule (centro_costo_de: his department's, else his
// type's); a line whose worker has none keeps its own. The lines are read
// with one statement; `progreso` gets each line's id as it is written.
// Answers the lines changed.
Resultado<int> corregir_centros_costo(Conexion& c, const std::function<void(qint64 id_principal)>& progreso = {});

// Schema repairs: the payment-date column of the processed lines, their two
// indexes of the totals, and the primary key of the custom lists
// (trab_personalizado: worker and vacation flag; on the desktop file the
// table is remade with its rows in one transaction).
Resultado<void> crear_fecha_pago(Conexion& c);
Resultado<void> crear_indices_nomina(Conexion& c);
Resultado<void> corregir_clave_personalizado(Conexion& c);

// How many workers the company holds.
Resultado<qint64> cantidad_trabajadores(Conexion& c);

// Replaces worker types, positions and departments by those of the company
// `origen` (server: its database name on the same server; desktop: its
// file), keys included, in one transaction. Refused while the company has
// workers ("Para realizar este proceso no deben existir trabajadores").
Resultado<void> importar_variables_empresa(Conexion& c, const QString& origen);
