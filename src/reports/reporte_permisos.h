#pragma once
// "Reporte de Permisos ...": the leave, rest and absences (trab_permisos)
// whose first day falls in a period, plainly (one row per record and
// "Total Permisos (n)"), by worker (a block per worker ending in "Total
// Permisos (n)") or by kind (a block per kind found in the period ending in
// "Total Trabajadores (n)", the records of the block counted); every block
// is followed by an empty row. Kinds 1 "Permisos", 2 "Reposos", 3 "Faltas
// Justificadas", any other "Faltas Injustificadas". The quantity is the
// hours ("4,5 Horas") or, with 0 hours, the days from first to last both
// included ("3 Días").
//
// The kind's blocks come from the kinds of the period alone, so a worker
// type that none of a kind's records has still leaves that kind's block
// with the count 0. The sheet is never locked.
//
// Two statements whatever the number of workers and kinds.
#include <QColor>
#include <QDate>
#include <QString>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class Hoja;

enum class GrupoPermisos { Ninguno, Trabajador, Tipo };

struct FiltroPermisos {
    int tipo = 0;             // 0: "(Todos)"; else tp_tipo
    int tipo_trabajador = 0;  // 0: "(Todos)"
    QString codigo;           // the worker code as typed; empty: every worker
    QDate desde;
    QDate hasta;
    GrupoPermisos grupo = GrupoPermisos::Ninguno;
};

QString titulo_permisos(const FiltroPermisos& f);
// The sheet of a window that just opened: no row, 4 columns.
void preparar_permisos(Hoja& h);
// A worker code that is not a whole number is refused with "Debe
// especificar un trabajador" before anything is written.
Resultado<void> reporte_permisos(Conexion& c, const Contexto& contexto, Hoja& h, const FiltroPermisos& f,
                                 const QColor& fondo);
