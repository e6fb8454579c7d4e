#pragma once
// Outcomes in the expectations of the engine's, payroll's and accounting's
// tests: the shared helpers of every room's tests.
#include "support/resultados.h"
