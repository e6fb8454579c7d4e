// Every loans test runs with the room's extension points installed, as the
// program installs them at start (what a conversion does to the
// instalments it deducts, what a deletion gives back), and the benefits
// room's reading of the ledger months a run's deletion takes stood in for
// as the payroll tests stand it in: these tests lay no saved ledger month.
#include <gtest/gtest.h>

#include "loans/consultas_loans.h"
#include "payroll/apoyo_nomina_procesada.h"

namespace {

class EntornoLoans : public ::testing::Environment {
public:
    void SetUp() override
    {
        registrar_consultas_loans();
        instalar_libro_sin_meses();
    }
};

[[maybe_unused]] const ::testing::Environment* const entorno_loans =
    ::testing::AddGlobalTestEnvironment(new EntornoLoans);

}  // namespace
