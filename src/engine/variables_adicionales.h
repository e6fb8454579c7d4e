#pragma once
// The worker's additional data as formula names: his additional fields of
// kind 1 (number) and 3 (yes/no) in trab_datos_adicionales, named by their
// id; a number gives valor_1, else the yes/no gives 1 when set and 0 when
// not. Read once per run for the whole selection; a worker without a field
// leaves its name to the families after this one.
#include <QHash>
#include <QStringList>
#include <map>
#include <vector>

#include "engine/familias_variables.h"

class VariablesAdicionales : public FamiliaVariables {
public:
    OrdenFamilia orden() const override { return OrdenFamilia::Adicionales; }
    Resultado<void> cargar(Conexion& cx, const CorridaPrenomina& corrida) override;
    // Every field id that some selected worker has, in the order first met.
    QStringList nombres() const override { return nombres_; }
    Resultado<PasoTrabajador> valores(const TrabajadorPrenomina& t,
                                      std::vector<std::optional<Decimal>>& valores) override;

private:
    QStringList nombres_;
    QHash<QString, int> posicion_;  // id (folded) -> position among nombres_
    std::map<int, std::vector<std::pair<int, Decimal>>> por_trabajador_;
};
