#pragma once
// Look-ups over the users' table (vendedores) that the common services
// need. The look-ups over the company's catalogues are in
// masters/catalogos.h, over the workers in workers/nombres_trabajador.h,
// over the payroll processes in definitions/procesos.h.
//
// A missing row is never an error: the look-up answers an empty text. A
// failure (a failing statement) is returned and shows nothing.
#include <QString>

#include "bd/resultado.h"

class Conexion;

// Name of the user whose key (vendedores.id_clave) is the one given; empty
// when the key belongs to no user. A blank key belongs to no user.
Resultado<QString> nombre_usuario_clave(Conexion& c, const QString& clave);
