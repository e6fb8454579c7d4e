#pragma once
// The log-on: opens the chosen company, checks the login and password
// against vendedores, runs the start-up work (schema upgrade, company
// settings) and the right on the payroll module, and only then leaves the
// company on the shared connection with the user's values.
//
// A refused log-on leaves the shared connection, the session and the
// settings store as they were (a change of company that fails keeps the
// company in use).
#include <QString>
#include <functional>

#include "common/archivo_login.h"
#include "shell/inicio.h"

struct PeticionIngreso {
    PalabraInicio palabra = PalabraInicio::Vacia;
    // The company as the company box shows it, and the name to open it by
    // (the same but for server databases, shown in capitals).
    QString empresa;
    QString nombre_real;
    QString login;
    QString clave;
    // The data folder (desktop companies) and login.txt's fields (server).
    QString carpeta;
    DatosLogin datos_login;
};

enum class ResultadoIngreso {
    Ninguna,      // "(Ninguno)" chosen: nothing done
    Rechazado,    // no company, a company that does not open, an unknown user
    SinAcceso,    // a valid user without the payroll module's right
    Aceptado,
};

// The start-up work shown by the splash: it runs `actualizar` (the payroll
// schema upgrade) and then `cargar` (the company settings), in that order.
using Presentacion = std::function<void(const std::function<void()>& actualizar, const std::function<void()>& cargar)>;

// The connection parameters of the chosen company. False with the reason in
// *error when the word opens none or a data source cannot be read.
bool parametros_empresa(const PeticionIngreso& p, ParametrosConexion& destino, QString* error);

// The whole log-on. The messages go through the prompt service:
// "Debe Seleccionar una empresa para continuar"; "Ha sucedido el siguiente
// error " + CR + description when the company does not open; "Usuario no
// Existe " + CR + "Verifique el login y password" for an unknown login, a
// wrong password (letter case counts) or an inactive user; the module
// check's own message. Without `presentacion` the start-up work runs
// without a window.
ResultadoIngreso ingresar(const PeticionIngreso& p, const Presentacion& presentacion = {});
