#pragma once
// Payroll processes (trab_tipo_nomina): the kinds of payroll the company
// runs. Every concept, calendar period, payroll line and manual value
// belongs to one; other windows pick processes by the kind flags kept here
// (common/catalogos.h, llenar_combo_procesos).
//
// The operations answer their outcome and show nothing; each change runs in
// one transaction.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "definitions/resultado.h"

struct Proceso {
    int id = 0;              // id_tipo_nomina; 0 for a process not stored yet
    QString descripcion;     // the name every list of processes shows
    QString periodicidad;    // "Semanal", "Quincenal" or "Mensual"
    int dias = 0;            // as stored; a save derives it from the periodicity
    // Kind flags (-1/0 in the table).
    bool prestamo = false;
    bool vacacion = false;
    bool utilidad = false;
    bool prestacion = false;
    bool tickets = false;
    bool especial = false;
    bool periodica = false;
};

// The periodicities a process is paid with, as the window offers them.
QStringList periodicidades();
// Days of one period: "Quincenal" 15, "Mensual" 30, anything else 7.
int dias_periodicidad(const QString& periodicidad);

// A process can be saved when it has a name and a periodicity.
bool proceso_completo(const Proceso& p);

// Every process, by id; nullopt when the table cannot be read (the reason
// in ultimo_error()).
std::optional<std::vector<Proceso>> listar_procesos();

// Stores the process: a new one (id 0) takes the next id, an existing one
// is rewritten whole; `dias` follows the periodicity. The audit row
// "Creó el procesos de nómina <id> <name>" or "Actualizó el procesos de
// nómina <id> <name>" goes in the same transaction. A process without name
// or periodicity answers "Los Campos Azules son obligatorios".
//
// Ids are never given twice: a new process takes one more than the highest
// id that any process had (as the audit rows of their creation tell) or
// that any concept, calendar period, payroll or pre-payroll line, manual
// value or loan instalment still carries.
ResultadoDefinicion guardar_proceso(const Proceso& p);

// Deletes the process, unless concepts, calendar periods, payroll or
// pre-payroll lines, manual values or loan instalments refer to it: then
// nothing is deleted and the answer tells what holds it.
ResultadoDefinicion eliminar_proceso(int id);
