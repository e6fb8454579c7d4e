// Every benefits test runs with the room's extension point installed, as
// the program installs it at start: the ledger months a run's deletion
// takes with it.
#include <gtest/gtest.h>

#include "benefits/consultas_benefits.h"

namespace {

class EntornoBenefits : public ::testing::Environment {
public:
    void SetUp() override { registrar_consultas_benefits(); }
};

[[maybe_unused]] const ::testing::Environment* const entorno_benefits =
    ::testing::AddGlobalTestEnvironment(new EntornoBenefits);

}  // namespace
