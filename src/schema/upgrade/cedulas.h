#pragma once
// Cédulas kept with their nationality in front, or with points and dashes
// ("V-12.345.678"), as older versions and hand-typed rows stored them: each
// is stored as its digits, its letter moved to trabajador.venezolano, by
// the rule every save and import follows (leer_cedula, common/identidad.h).
// A cédula that rule refuses (another letter) is left as it is and named
// in the log. Rows of digits alone are not touched; one statement per
// changed row, all in one transaction.
class Actualizador;

// The call step "limpiar_cedulas": true when every row that reads was
// stored (or none had to be).
bool limpiar_cedulas(Actualizador& a);
