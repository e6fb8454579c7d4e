#pragma once
// Additional ledger accounts: the kinds (cta_adicional, each with a default
// ledger account) and each worker's account for a kind (trab_cta).
#include <QString>
#include <optional>
#include <vector>

#include "bd/resultado.h"

class Conexion;

struct CuentaTrabajador {
    int cta_id = 0;
    QString cta_des;
    QString codigo;       // the worker's ledger account; empty when none
    QString descripcion;  // that account's description
};

// One row per kind, in id order, with the worker's account for it (a link
// whose account is not in plan_cuentas is not shown).
Resultado<std::vector<CuentaTrabajador>> leer_cuentas_trabajador(Conexion& c, int id_trabajador);

// Stores the worker's account of every kind whose code is not empty (an
// empty code leaves a stored link as it was). Runs inside the caller's
// transaction when there is one.
Resultado<void> guardar_cuentas_trabajador(Conexion& c, int id_trabajador,
                                           const std::vector<CuentaTrabajador>& cuentas);

struct CuentaAdicional {
    int id = 0;  // 0: a new kind
    QString descripcion;
    QString cuenta;  // default ledger account; may be empty
};

// The kind; nullopt when there is none.
Resultado<std::optional<CuentaAdicional>> leer_cuenta_adicional(Conexion& c, int id);

// Saves the kind in one transaction and answers its id: a new one (id 0)
// takes the highest id plus one. With `copiar` and a default account, every
// worker in condition "Activo" or "Vacaciones" gets that account for the
// kind (replacing the one he had). The description must not be empty
// ("Debe especificar una descripción").
Resultado<int> guardar_cuenta_adicional(Conexion& c, const CuentaAdicional& cuenta, bool copiar);

// Deletes the kind and every worker's account of it, in one transaction.
Resultado<void> eliminar_cuenta_adicional(Conexion& c, int id);
