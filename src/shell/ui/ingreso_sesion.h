#pragma once
// The log-on at the program's edge: the company opened and the user checked
// apart (shell/ingreso.h), the start-up work, then the company on the shared
// connection and the user's values and the company settings in the session,
// the right on the payroll module, and the company and login kept in the
// settings store.
//
// A refused log-on leaves the shared connection, the session and the
// settings store as they were (a change of company that fails keeps the
// company in use).
#include "bd/resultado.h"
#include "shell/ingreso.h"

// The whole log-on: Ninguna, SinAcceso or Aceptado, or the failure that
// refused it, whose message the start window shows as it stands (the
// refusals of abrir_empresa_ingreso; fallo_ingreso when the shared
// connection does not open on the company; the reason the company's
// settings could not be read; the module's right that could not be read).
// SinAcceso comes with the module check's message. Without `presentacion` the start-up work runs without a
// window.
Resultado<Ingreso> ingresar(const PeticionIngreso& p, const Presentacion& presentacion = {});
