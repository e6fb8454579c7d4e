#pragma once
// Additional ledger accounts: the kinds (cta_adicional, each with a default
// ledger account) and each worker's account for a kind (trab_cta).
#include <QString>
#include <optional>
#include <vector>

struct CuentaTrabajador {
    int cta_id = 0;
    QString cta_des;
    QString codigo;       // the worker's ledger account; empty when none
    QString descripcion;  // that account's description
};

// One row per kind, in id order, with the worker's account for it (a link
// whose account is not in plan_cuentas is not shown). nullopt when the read
// fails (ultimo_error()).
std::optional<std::vector<CuentaTrabajador>> leer_cuentas_trabajador(int id_trabajador);

// Stores the worker's account of every kind whose code is not empty (an
// empty code leaves a stored link as it was). Runs inside the caller's
// transaction when there is one; false with the reason in *error.
bool guardar_cuentas_trabajador(int id_trabajador, const std::vector<CuentaTrabajador>& cuentas, QString* error);

struct CuentaAdicional {
    int id = 0;  // 0: a new kind
    QString descripcion;
    QString cuenta;  // default ledger account; may be empty
};

// The kind; nullopt when there is none (*ok true) or the read fails.
std::optional<CuentaAdicional> leer_cuenta_adicional(int id, bool* ok = nullptr);

// The highest kind id; 0 when there is none, -1 on failure.
int ultima_cuenta_adicional();

struct ResultadoCuentaAdicional {
    bool hecho = false;
    int id = 0;  // the kind saved
    QString error;
};

// Saves the kind in one transaction: a new one (id 0) takes the highest id
// plus one. With `copiar` and a default account, every worker in condition
// "Activo" or "Vacaciones" gets that account for the kind (replacing the
// one he had). The description must not be empty ("Debe especificar una
// descripción").
ResultadoCuentaAdicional guardar_cuenta_adicional(const CuentaAdicional& cuenta, bool copiar);

// Deletes the kind and every worker's account of it, in one transaction.
ResultadoCuentaAdicional eliminar_cuenta_adicional(int id);
