#pragma once
// A worker's family members: rows of the suite's autcliente carrying the
// worker's id in id_trab (adicional 0), with their kinship from parentesco.
#include <QDate>
#include <QString>
#include <vector>

#include "bd/resultado.h"

class Conexion;
struct Contexto;
class ControlLista;

struct Familiar {
    int idaut = 0;  // 0: added in the window, not yet stored
    QString cedula;
    QString nombre;
    int codpar = 0;      // kinship; 0 when none
    QString parentesco;  // its description, "N/A" when none
    QDate fecha_nac;
    QString sexo;
    int edad = 0;  // whole years at `hoy`
};

// The worker's members in the order stored, their age worked out at `hoy`
// (anios_entre_fechas).
Resultado<std::vector<Familiar>> leer_familiares(Conexion& c, int id_trabajador, const QDate& hoy);

// Stores the members for the worker: a stored one (idaut above 0) updated,
// a new one inserted with the audit row "Agregó Familiares " + cédula + " "
// + name. A cédula, name or sex its column cannot hold as typed is refused
// first, naming the field and its width ("El campo Nombre del familiar
// admite 150 caracteres"), and no member is written. Runs inside the
// caller's transaction when there is one.
Resultado<void> guardar_familiares(Conexion& c, const Contexto& contexto, int id_trabajador,
                                   const std::vector<Familiar>& familiares);

// Deletes a stored member at once and writes the audit row "Eliminó
// Familiar " + name; a member not stored (idaut 0) deletes nothing and
// writes nothing.
Resultado<void> eliminar_familiar(Conexion& c, const Contexto& contexto, int idaut, const QString& nombre);

// The kinships by code: description, with the code as the entry's data.
Resultado<void> llenar_combo_parentesco(Conexion& c, ControlLista& control);
