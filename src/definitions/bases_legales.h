#pragma once
// Which concepts count in each statutory base: the income-tax base
// (base_islr), the social-security base (base_ivss) and the housing-fund
// base (base_faov) of trab_conceptos. The engine adds the flagged concepts
// to the worker's bases; the statutory files read them.
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/resultado.h"
#include "definitions/conceptos.h"

class Conexion;

// The index of the choice "Asignar a:": 0 none, then the three bases.
enum class BaseLegal { Ninguna = 0, Islr = 1, Ivss = 2, Faov = 3 };
// "(Seleccione)", "Base ISLR", "Base IVSS", "Base FAOV", in that order.
QStringList opciones_base_legal();
// The kinds the available list is narrowed to: "(Todos)", "Asignación",
// "Deducción", "Sueldo Integral" (the concepts of the integral salary).
QStringList tipos_base_legal();

struct ConceptoBase {
    int id = 0;  // id_concepto_nomina
    QString descripcion;
    ClaseConcepto clase = ClaseConcepto::Asignacion;
};

struct ListasBase {
    // The concepts that do not count in the base (flag 0), narrowed to the
    // kind, and those that do (flag -1), whatever the kind; both in
    // priority order. A flag holding another value leaves the concept out
    // of both.
    std::vector<ConceptoBase> disponibles;
    std::vector<ConceptoBase> asignados;
};

// The concepts of the process (0: every process) narrowed to a kind of
// tipos_base_legal() ("(Todos)": every kind), in priority order. The
// concept filters offer these.
Resultado<std::vector<ConceptoBase>> listar_conceptos_tipo(Conexion& c, int id_proceso, const QString& tipo);

// The two lists for the process (0: every process) and the base; refused
// for no base ("Debe seleccionar una base").
Resultado<ListasBase> listar_conceptos_base(Conexion& c, int id_proceso, const QString& tipo, BaseLegal base);

// The concepts given count in the base (`cuenta`) or stop counting, all
// in one transaction.
Resultado<void> asignar_base(Conexion& c, const std::vector<int>& conceptos, BaseLegal base, bool cuenta);

// Sets a flag column of the concepts given (-1 when `marcado`, else 0), all
// in one transaction; the statutory bases and the additional mark go
// through it. A failed statement answers "Ha sucedido el siguiente error "
// and its description.
Resultado<void> marcar_conceptos(Conexion& c, const QString& columna, const std::vector<int>& conceptos, bool marcado);
