#pragma once
// The benchmarks' MariaDB server, from TAZVEL_MYSQL_HOST/_PORT/_USER/_PASSWORD
// (as scripts/test exports them).
#include <QtGlobal>

#include "bd/conexion.h"

// False when no server is configured.
inline bool parametros_servidor(ParametrosConexion& p)
{
    p.tipo = TipoBase::Servidor;
    p.servidor = qEnvironmentVariable("TAZVEL_MYSQL_HOST");
    p.puerto = qEnvironmentVariableIntValue("TAZVEL_MYSQL_PORT");
    p.usuario = qEnvironmentVariable("TAZVEL_MYSQL_USER");
    p.clave = qEnvironmentVariable("TAZVEL_MYSQL_PASSWORD");
    return !p.servidor.isEmpty();
}
