#pragma once
// The statements run on each connection: every run of a Consulta on it
// counts one, failed ones too. Tests compare the count before and after an
// operation to see that it reads in sets, whatever the number of rows.
#include <QtGlobal>

class Conexion;

qint64 sentencias_ejecutadas(const Conexion& c);
