#pragma once
// Manual values: the number a user types for one worker and one concept of
// a payroll process (trab_valor_manual), kept until a run consumes it. The
// manual-value windows list, store and delete them here; the engine reads
// the rows when it evaluates the concepts.
//
// A row belongs to a worker, a concept code and a process; a concept's
// values follow its code (a code change moves them along).
//
// guardar_valor_manual runs on the connection given, inside whatever
// transaction the caller holds, and opens none of its own.
// Every operation answers its failure; the caller shows it. The two changes
// of the windows answer a failed statement as "Ha sucedido el siguiente
// error " and its description.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "bd/decimal.h"
#include "bd/resultado.h"
#include "workers/lista_trabajadores.h"

class Conexion;
struct Contexto;

// Stores `valor` as the worker's manual value of the concept code
// `id_concepto` in the process `id_tipo_nomina`. The row of a worker, code
// and process is the unit: a second save updates it, and the value it held
// moves to v_ant. The row carries the numeric id of the process's concept
// of that code (id_concepto_nomina), 0 while the process has none; the
// description is stored with a new row only.
Resultado<void> guardar_valor_manual(Conexion& c, int id_trabajador, const QString& id_concepto, const Decimal& valor,
                                     const QString& descripcion, int id_tipo_nomina);

// ---- The manual-values windows ----

// A manual concept of a process (valor_manual set): a column of the grid
// of a process, a row of one worker's dialog.
struct ConceptoManual {
    int id = 0;  // id_concepto_nomina
    QString codigo;
    QString descripcion;  // as stored
    QString tipo_concepto;
};

// The description a manual value is stored with: the concept's, blanks cut
// and in capitals, as both windows show it.
QString descripcion_manual(const ConceptoManual& c);

enum class OrdenConceptosManuales {
    TipoYPrioridad,  // assignments before deductions, each by priority
    Descripcion,
};

// The process's manual concepts; a kind ("Asignación", "Deducción") narrows
// them, empty or "(Todos)" does not.
Resultado<std::vector<ConceptoManual>> conceptos_manuales(Conexion& c, int id_proceso, const QString& tipo_concepto,
                                                          OrdenConceptosManuales orden);

// Which workers the grid lists.
struct FiltroValoresManuales {
    int id_tipo = -1;             // tipotrabajador (-1: none chosen, no row)
    bool con_vacaciones = false;  // also those on vacation, else active ones only
    int id_sucursal = 0;          // cla_id; 0: every branch
    int id_dpto = 0;              // 0: every department
    QString buscar;               // part of the id card, first or last names; blank: all
    int orden = 0;                // position in ordenes_trabajadores() (the worker list's keys)
};

struct TrabajadorManual {
    int id = 0;
    QString nombre;  // last names, a blank, first names, each trimmed
};

// The workers of the filter in its order.
Resultado<std::vector<TrabajadorManual>> trabajadores_valores_manuales(Conexion& c, const FiltroValoresManuales& f);

// The stored manual values of one process, by worker and concept code
// (letter case aside, as the table's key takes codes).
class ValoresProceso {
public:
    // 0 when none is stored (or it is empty).
    Decimal valor(int id_trabajador, const QString& codigo) const;
    void poner(int id_trabajador, const QString& codigo, const Decimal& valor);

private:
    std::map<std::pair<int, QString>, Decimal> valores_;
};

// The process's own values (those stored under the process), of every
// worker or of one.
Resultado<ValoresProceso> valores_manuales_proceso(Conexion& c, int id_proceso, int id_trabajador = 0);

// The range of an amount the windows take: -9,999,999,999.99 to
// 9,999,999,999.99.
bool monto_manual_valido(const Decimal& monto);

// One worker's amounts, one per concept in the order of the concepts given.
struct FilaValoresManuales {
    int id_trabajador = 0;
    std::vector<Decimal> valores;
};

// Stores every amount given, changed or not, as the worker's manual value
// of the concept in the process (guardar_valor_manual), all in one
// transaction with the audit row `auditoria` (none when empty): either
// every amount is stored or none is. Each concept is taken by its number,
// so a concept whose code changed since it was listed stores under its
// code now; one that the process no longer holds as a manual concept, or
// an amount out of range, refuses the whole save. `avance` is told the
// index of each row before it is stored.
Resultado<void> guardar_valores_manuales(Conexion& c, const Contexto& contexto, int id_proceso,
                                         const std::vector<ConceptoManual>& conceptos,
                                         const std::vector<FilaValoresManuales>& filas, const QString& auditoria,
                                         const std::function<void(size_t)>& avance = {});

// Deletes every manual value of the process of each worker given (of every
// concept, listed or not), with the context user's audit row, in one
// transaction.
Resultado<void> eliminar_valores_manuales(Conexion& c, const Contexto& contexto, int id_proceso,
                                          const std::vector<int>& trabajadores, const QString& auditoria);
