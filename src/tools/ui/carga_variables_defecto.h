#pragma once
// "Cargar Variables por Defecto": asks "¿Confirma inicializar la
// información?", then, only when processed payroll lines exist, "Ya hay
// nómina procesadas, ¿Desea continuar?", replaces the payroll definitions by
// the default set-up and shows the outcome. Nothing changes unless both
// answers are Yes. Answers whether the set-up was written.
bool ejecutar_carga_variables_defecto();
