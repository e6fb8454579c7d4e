// Every loans test runs with the room's extension point installed, as the
// program installs it at start: what a conversion does to the instalments
// it deducts.
#include <gtest/gtest.h>

#include "loans/consultas_loans.h"

namespace {

class EntornoLoans : public ::testing::Environment {
public:
    void SetUp() override { registrar_consultas_loans(); }
};

[[maybe_unused]] const ::testing::Environment* const entorno_loans =
    ::testing::AddGlobalTestEnvironment(new EntornoLoans);

}  // namespace
