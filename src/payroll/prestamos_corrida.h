#pragma once
// What the deletion of a processed run gives back to its workers' loans.
// Its lines repaid loans (a loans run's lent them) and its conversion left
// each loan's instalments to come at its balance: once the lines go, the
// balance and the instalments of the run's period change, and each plan
// must again sum its balance. A loan the run lent goes with its plan, and
// is not deleted while a repayment of it converted since stands.
//
// The loans room above owns the instalments and installs both readings
// (registrar_consultas_loans), which the program does at start; without
// them (a program without that room) the lines go alone and the question
// names no loan.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "bd/resultado.h"
#include "common/consulta_reporte.h"
#include "payroll/cuotas_conversion.h"

class Conexion;

// The run being deleted: its process and days, its workers, and the
// condition of its processed lines (alias "a"), which stand until the
// deletion deletes them.
struct CorridaEliminada {
    int id_proceso = 0;
    QDate desde;
    QDate hasta;
    std::vector<int> trabajadores;
    CondicionSql lineas;
};

// What the room above installs.
struct PrestamosCorrida {
    // For the question: each loan of its workers whose balance or plan the
    // deletion changes, one line per worker and loan, and what is done
    // with the plans ("" when none); refused by rule, naming them and the
    // road, while a loan the run lent has repayments converted since.
    std::function<Resultado<QString>(Conexion& c, const CorridaEliminada& corrida)> resumir;
    // Inside the deletion's transaction, under the conversion's lock on its
    // workers, before its lines go: reads their loans, and answers what the
    // deletion calls after they went, which keeps each plan at its balance
    // (a loan the run lent loses its plan) and answers what it did ("" when
    // nothing), or refuses by rule, nothing to be kept.
    std::function<Resultado<TrasLineasPrestamo>(Conexion& c, const CorridaEliminada& corrida)> revisar;
};

// Installs them (empty functions uninstall them).
void instalar_prestamos_corrida(PrestamosCorrida prestamos);

// By the installed reading; "" without one or without workers.
Resultado<QString> resumen_prestamos_corrida(Conexion& c, const CorridaEliminada& corrida);

// By the installed revision; without one, an "after" that does nothing.
Resultado<TrasLineasPrestamo> antes_de_eliminar_prestamos(Conexion& c, const CorridaEliminada& corrida);
