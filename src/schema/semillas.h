#pragma once
// The starting rows of a new company: catalogues, the accounting user, the
// payroll set, cash accounts, states, cities and kinships.
#include <QString>
#include <QStringList>

#include "schema/creacion.h"

class Conexion;

// The login of the seeded user, the only user of a new company.
QString login_contable();  // "CONTABLE"

// The password the seeded user gets where nobody types one: the template
// the build makes (each company made from it gets the password its creator
// types) and unattended creations such as the tests' companies. The setting
// "creacion/clave_contable" of the program's settings, whose default is the
// suite's usual first password. The creation window never offers it.
QString clave_contable_inicial();

// The ordered INSERT statements (statement 1 first).
const QStringList& sentencias_semillas();

// Runs the seed statements in order; the first failure stops the script and
// is reported. `clave_contable` is the seeded user's password.
ResultadoScript insertar_datos_iniciales(Conexion& c, const QString& clave_contable);
