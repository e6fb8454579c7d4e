#pragma once
// Payroll processes (trab_tipo_nomina): the kinds of payroll the company
// runs. Every concept, calendar period, payroll line and manual value
// belongs to one; other windows pick processes by the kind flags kept here
// (llenar_combo_procesos below).
//
// The operations answer their outcome and show nothing; each change runs in
// one transaction.
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/resultado.h"

class Conexion;
class ControlLista;
struct Contexto;

struct Proceso {
    int id = 0;            // id_tipo_nomina; 0 for a process not stored yet
    QString descripcion;   // the name every list of processes shows
    QString periodicidad;  // "Semanal", "Quincenal" or "Mensual"
    int dias = 0;          // as stored; a save derives it from the periodicity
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

// Every process, by id.
Resultado<std::vector<Proceso>> listar_procesos(Conexion& c);

// Stores the process and answers its id: a new one (id 0) takes the next
// id, an existing one is rewritten whole; `dias` follows the periodicity. The audit row
// "Creó el procesos de nómina <id> <name>" or "Actualizó el procesos de
// nómina <id> <name>" goes in the same transaction. A process without name
// or periodicity is refused: "Los Campos Azules son obligatorios". A failed
// statement answers "Ha sucedido el siguiente error " and its description.
//
// Ids are never given twice: a new process takes one more than the highest
// id that any process had (as the audit rows of their creation tell) or
// that any concept, calendar period, payroll or pre-payroll line, manual
// value or loan instalment still carries.
Resultado<int> guardar_proceso(Conexion& c, const Contexto& contexto, const Proceso& p);

// Deletes the process, unless concepts, calendar periods, payroll or
// pre-payroll lines, manual values or loan instalments refer to it: then
// nothing is deleted and the refusal tells what holds it.
Resultado<void> eliminar_proceso(Conexion& c, int id);

// ---- Kind of a process ----
// True when the process has the flag set; false when it has not or does
// not exist.
Resultado<bool> nomina_tickets(Conexion& c, int id_proceso);
Resultado<bool> nomina_vacacion(Conexion& c, int id_proceso);
Resultado<bool> nomina_utilidad(Conexion& c, int id_proceso);

// Filters of llenar_combo_procesos.
enum FiltroProcesos {
    procesos_todos = 0,
    procesos_vacacion = 1,
    procesos_prestamo = 2,
    procesos_ni_vacacion_ni_prestamo = 3,
    procesos_prestacion = 4,
    procesos_utilidad = 5,
    procesos_periodicos = 6,
};
// Empties the combo and fills it with the processes of the filter (another
// value lists them all), each entry with its id as data; with "(Todos)"
// (id 0) first and selected when asked, otherwise nothing selected. A
// failure goes to the combo, which keeps what was added.
void llenar_combo_procesos(Conexion& c, ControlLista& control, int filtro, bool con_todos);
