#pragma once
// The worker's display name for the rooms below the worker record (the
// attendance windows here, the treasury's movements): the workers room owns
// the worker table and installs the reading (registrar_consultas_workers,
// workers/nombres_trabajador.h), which the program does at start.
#include <QString>
#include <functional>

#include "bd/resultado.h"

class Conexion;

// Reads "nombre apellido" of a worker; empty when he does not exist.
using LecturaNombreTrabajador = std::function<Resultado<QString>(Conexion&, int id_trabajador)>;

// Installs the reading (an empty function uninstalls it).
void instalar_nombre_trabajador(LecturaNombreTrabajador lectura);

// The worker's display name by the installed reading; its failure as it
// comes. Without one installed: "No está disponible la consulta de
// trabajadores".
Resultado<QString> nombre_trabajador(Conexion& c, int id_trabajador);
