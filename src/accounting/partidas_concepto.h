#pragma once
// The budget items of a payroll concept (trab_conceptos_ppto): ledger
// account codes of the chart (plan_cuentas) under the concept's
// id_concepto_nomina, only inserted and deleted.
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;

struct PartidaConcepto {
    QString codigo;
    QString descripcion;
};

// The concept's items that the chart holds, with their descriptions, in
// code order.
Resultado<std::vector<PartidaConcepto>> partidas_concepto(Conexion& c, int id_concepto);

// Adds the code, as typed, to the concept's items. An empty code is refused
// ("Debe seleccionar una cuenta contable"); a code the concept holds
// already fails with the database's message.
Resultado<void> guardar_partida(Conexion& c, int id_concepto, const QString& codigo);

// Takes the code out of the concept's items.
Resultado<void> eliminar_partida(Conexion& c, int id_concepto, const QString& codigo);
