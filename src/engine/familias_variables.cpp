/*
 * Supplies pre-payroll variable values held in memory and builds the list of variable families.
 * The poner overloads store values by index, either common to all workers or for one worker, and
 * valores later lays them over the caller's vector.
 */
#include "engine/familias_variables.h"

#include "engine/revision_prenomina.h"
#include "engine/variables_adicionales.h"
#include "engine/variables_periodo.h"
#include "engine/variables_salario.h"
#include "engine/variables_trabajador.h"

QVariant TrabajadorPrenomina::valor(const QString& columna) const
{
    if (!indice)
        return {};
    // The name is lowered before the search, so the index must hold its keys in lower case.
    const auto i = indice->constFind(columna.toLower());
    return i == indice->constEnd() ? QVariant() : columnas.at(static_cast<size_t>(*i));
}

Resultado<PasoTrabajador> FamiliaEnMemoria::valores(const TrabajadorPrenomina& t,
                                                    std::vector<std::optional<Decimal>>& valores)
{
    for (size_t i = 0; i < comunes_.size() && i < valores.size(); ++i)
        valores[i] = comunes_[i];
    const auto propios = por_trabajador_.find(t.id);
    if (propios != por_trabajador_.end()) {
        for (size_t i = 0; i < propios->second.size() && i < valores.size(); ++i) {
            // Own values go over the common ones, and an unset own slot lets the common value
            // stand: common 5 and own 8 give 8.
            if (propios->second[i])
                valores[i] = propios->second[i];
        }
    }
    return PasoTrabajador::Calcular;
}

void FamiliaEnMemoria::poner(int i, const Decimal& valor)
{
    // Resizing to the number of names keeps values already stored and leaves new slots unset; an
    // index outside the names makes at() throw.
    comunes_.resize(static_cast<size_t>(nombres_.size()));
    comunes_.at(static_cast<size_t>(i)) = valor;
}

void FamiliaEnMemoria::poner(int id_trabajador, int i, const Decimal& valor)
{
    auto& v = por_trabajador_[id_trabajador];
    v.resize(static_cast<size_t>(nombres_.size()));
    v.at(static_cast<size_t>(i)) = valor;
}

std::vector<std::shared_ptr<FamiliaVariables>> familias_prenomina()
{
    // Each call creates new family objects, so values stored in one list do not show up in
    // another.
    return {std::make_shared<ValoresManualesPrenomina>(), std::make_shared<VariablesTrabajador>(),
            std::make_shared<VariablesSalario>(), std::make_shared<VariablesAdicionales>(),
            std::make_shared<VariablesPeriodo>()};
}
