// Every payroll test runs with the benefits room's extension point filled
// by a stand-in, as the program fills it at start: this room's tests lay
// no saved ledger month, so a run's deletion takes none and waits for no
// payment (the benefits tests run the room's own, and one test here runs
// the deletion without any).
#include <gtest/gtest.h>

#include "payroll/apoyo_nomina_procesada.h"

namespace {

class EntornoPayroll : public ::testing::Environment {
public:
    void SetUp() override { instalar_libro_sin_meses(); }
};

[[maybe_unused]] const ::testing::Environment* const entorno_payroll =
    ::testing::AddGlobalTestEnvironment(new EntornoPayroll);

}  // namespace
