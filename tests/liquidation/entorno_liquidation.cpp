// Every liquidation test runs with the room's extension points installed,
// as the program installs them at start: what the annulment of its payment
// puts back, and the liquidations that settle a run of processed payroll;
// and the benefits room's, the ledger months a run's deletion takes.
#include <gtest/gtest.h>

#include "benefits/consultas_benefits.h"
#include "liquidation/consultas_liquidation.h"

namespace {

class EntornoLiquidation : public ::testing::Environment {
public:
    void SetUp() override
    {
        registrar_consultas_benefits();
        registrar_consultas_liquidation();
    }
};

[[maybe_unused]] const ::testing::Environment* const entorno_liquidation =
    ::testing::AddGlobalTestEnvironment(new EntornoLiquidation);

}  // namespace
