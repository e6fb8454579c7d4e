// Every liquidation test runs with the room's extension points installed,
// as the program installs them at start: what the annulment of its payment
// puts back, and the liquidations that settle a run of processed payroll;
// the benefits room's, the ledger months a run's deletion takes; and the
// loans room's, what a conversion does to the loans it deducts.
#include <gtest/gtest.h>

#include "benefits/consultas_benefits.h"
#include "liquidation/consultas_liquidation.h"
#include "loans/consultas_loans.h"

namespace {

class EntornoLiquidation : public ::testing::Environment {
public:
    void SetUp() override
    {
        registrar_consultas_benefits();
        registrar_consultas_liquidation();
        registrar_consultas_loans();
    }
};

[[maybe_unused]] const ::testing::Environment* const entorno_liquidation =
    ::testing::AddGlobalTestEnvironment(new EntornoLiquidation);

}  // namespace
