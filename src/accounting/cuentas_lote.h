#pragma once
// Ledger accounts given in batch: one ledger account under a kind of
// additional account (cta_adicional) to many workers of one type (trab_cta),
// and one ledger account (cc_pasivo) or one kind of additional account
// (cta_adic) to many payroll concepts (trab_conceptos).
//
// Lists answer their statement's failure when they cannot be read; a pass
// runs in one transaction and a failure leaves nothing of it. A refusal
// carries the message the window shows as it stands.
#include <QString>
#include <QStringList>
#include <vector>

#include "bd/resultado.h"

class Conexion;
class ControlLista;

// "Filtrar por:": rows without an account, with one, or all.
enum class FiltroCuentas { SinCuentas = 0, ConCuentas = 1, Todos = 2 };

// The texts of "Filtrar por:", in the order of FiltroCuentas.
const QStringList& textos_filtro_cuentas();

// ---- Workers ----

struct TrabajadorCuenta {
    int id = 0;
    QString nombre;  // first name, a blank, surname
    QString cuenta;  // his code under the kind; empty when he has none
};

// The workers of the type (its id, above 0) whose condition is "Activo" or
// "Vacaciones", by first name, with their code under the kind (its id,
// above 0), narrowed by the filter to those without a row for the kind or
// with one. A kind or type of 0 is refused ("Debe seleccionar una cuenta",
// "Debe seleccionar un tipo de empleado").
Resultado<std::vector<TrabajadorCuenta>> trabajadores_cuenta(Conexion& c, int cta_id, int tipo_trabajador,
                                                             FiltroCuentas filtro);

// The refusal of "Actualizar" before its question, or empty: the code
// (trimmed) empty, no worker checked.
QString rechazo_cuenta_trabajadores(const QString& codigo, int marcados);

// Gives each worker the code, as typed, under the kind: his row updated
// when it exists, inserted otherwise. One transaction; the code must be
// accepted by the table's reference to the chart of accounts.
Resultado<void> asignar_cuenta_trabajadores(Conexion& c, int cta_id, const QString& codigo,
                                            const std::vector<int>& trabajadores);

// ---- Concepts ----

struct ConceptoCuenta {
    int id = 0;             // id_concepto_nomina
    QString codigo;         // id_concepto
    QString texto;          // "process / concept" for every process, else the concept
    QString cc_pasivo;      // empty when Null
    QString cta_adicional;  // description of the kind of cta_adic; empty when none
};

// The concepts of movement type "Total" shown on receipts, of the process
// (0: every process), by process and priority, narrowed by the filter to
// those without ledger account nor kind, or with either.
Resultado<std::vector<ConceptoCuenta>> conceptos_cuenta(Conexion& c, int id_proceso, FiltroCuentas filtro);

// What the checked concepts receive: a ledger account (cta_adic back to 0)
// when `cta_id` is 0, else the kind (cc_pasivo emptied).
struct DestinoCuenta {
    QString codigo;
    int cta_id = 0;
};

// The refusal of "Actualizar" before its question, or empty.
QString rechazo_cuenta_conceptos(const DestinoCuenta& destino, int marcados);

// Sets the target on each concept (by id_concepto_nomina), in one transaction.
Resultado<void> asignar_cuenta_conceptos(Conexion& c, const DestinoCuenta& destino, const std::vector<int>& conceptos);

// The kinds of additional account, by description, each carrying its id;
// "(Seleccione)" (id 0) first and selected. A failure shows the warning box.
void cargar_tipos_cuenta_adicional(Conexion& c, ControlLista& control);
